// A picture read from the picture store: the stored bytes, the picture they decode to and the
// format they are in, so that whoever writes it out keeps the original bytes and the right
// extension.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

struct TGrafico {
    QImage Imagen;
    QByteArray Datos;  // the bytes as stored
    QString Formato;   // "JPG", "BMP" or "PNG"
};
