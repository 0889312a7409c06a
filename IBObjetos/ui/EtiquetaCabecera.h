// The bold, larger heading that forms show above their pages.
#pragma once

class QLabel;
class QString;
class QWidget;

QLabel* EtiquetaCabecera(QWidget* padre, const QString& texto, const char* nombre);
