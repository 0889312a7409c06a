// The long texts of an article ("partidas") in Spanish, English and French, stored as plain text
// in the picture store under the article code. They are written at the article's save.
#pragma once

#include <QString>
#include <QStringList>

struct TextosArticulo {
    QStringList Partidas, PartidasIn, PartidasFr;

    // The three texts of the article, line by line; an empty list where none is stored.
    static TextosArticulo Lee(const QString& codigo);
    // A memo's text as the lines the save stores: none for an empty memo.
    static QStringList Lineas(const QString& texto);
};
