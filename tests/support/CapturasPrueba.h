// The pictures of forms that tests take for a person to look at, and the folder they go to.
#pragma once

#include <QString>

class QWidget;

namespace pruebas {

QString CarpetaCapturas();
// Shows the widget (offscreen or on a virtual display), lets it paint, saves "<nombre>.png" in
// the captures folder; the file's path, empty when it could not be written.
QString Captura(QWidget& w, const QString& nombre);

}  // namespace pruebas
