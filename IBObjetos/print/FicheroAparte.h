// A file written under a hidden name of its own in the destination's folder and then moved over
// the destination in one step, so that a failure half-way leaves the previous file whole. For the
// writers that take a file name (C libraries) rather than a device.
#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

class FicheroAparte {
public:
    explicit FicheroAparte(const QString& destino);
    // Makes the file aside; false with "No se puede escribir en <folder>: <reason>".
    bool Prepara(QString* error);
    // Its path, encoded for the file system.
    QByteArray Nombre() const { return QFile::encodeName(aparte_.fileName()); }
    // Moves it over the destination, with the destination's permissions when it existed.
    bool Sustituye(QString* error);

private:
    QFileInfo destino_;
    QTemporaryFile aparte_;
};
