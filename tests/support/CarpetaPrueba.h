// A private folder for one test: it is also the program's data and settings folder
// (DALMURO_DIR) while the test runs, and it is removed afterwards.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace pruebas {

class CarpetaPrueba {
public:
    CarpetaPrueba();
    ~CarpetaPrueba();
    CarpetaPrueba(const CarpetaPrueba&) = delete;
    CarpetaPrueba& operator=(const CarpetaPrueba&) = delete;

    QString ruta() const { return dir_.path(); }
    QString fichero(const QString& nombre) const { return dir_.filePath(nombre); }

private:
    QTemporaryDir dir_;
    QByteArray anterior_;
    bool habia_ = false;
};

}  // namespace pruebas
