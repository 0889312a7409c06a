// Joins PDF files into one: the pages of every file, in the order given.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class JuntaPdf {
public:
    // Writes the pages of `entradas` into `salida`, aside first and then moved over it; false
    // with the reason when there is nothing to join, an input cannot be read as a PDF or the
    // output cannot be written (the output is not touched then).
    static bool Junta(const QStringList& entradas, const QString& salida, QString* error = nullptr);
    // The same for documents held in memory, as the listings' writer paints them in parts; the
    // first one's properties (title, creator, date) are the output's.
    static bool JuntaPartes(const std::vector<QByteArray>& partes, const QString& salida, QString* error = nullptr);
};
