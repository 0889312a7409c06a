/*
 * Saves pictures of widgets as PNG files in a captures folder. That folder is DALMURO_CAPTURAS
 * when set, otherwise 'capturas' under the build folder.
 */
#include "tests/support/CapturasPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include "tests/support/RutasPrueba.h"

namespace pruebas {

QString CarpetaCapturas() {
    const QString propia = qEnvironmentVariable("DALMURO_CAPTURAS");
    if (!propia.isEmpty()) return propia;
    return CarpetaConstruccion() + QStringLiteral("/capturas");
}

QString Captura(QWidget& w, const QString& nombre) {
    w.show();
    // A few rounds of events let the shown widget lay out and paint before it is grabbed.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QDir().mkpath(CarpetaCapturas());
    const QString ruta = QDir(CarpetaCapturas()).filePath(nombre + QStringLiteral(".png"));
    return w.grab().save(ruta) ? ruta : QString();
}

}  // namespace pruebas
