// "Ver Lineas" of the yield page: the wildcard-article lines viewer opened modally on the yield
// page's dates ("from" empty: both stay empty and the viewer lists the whole period).
#pragma once

#include <QString>

class QWidget;

void VerLineasRendimiento(QWidget* padre, const QString& RFechaD, const QString& RFechaH);
