// The line composer of matrix output: pieces of a row (column, start codes, end codes, text),
// joined in the order they were added, each padded out to its column without counting the
// printer codes as columns.
#pragma once

#include <QString>
#include <QStringList>

class TImprimeCadena {
public:
    // Stored as one text "column|start|end|text".
    void Anade(int columna, const QString& inicio, const QString& fin, const QString& texto);
    // The row: every piece appended with its codes once the row reaches its column. A piece
    // whose column lies inside text already placed follows it at once.
    QString Compone();
    void Limpia();

    const QStringList& Piezas() const { return piezas_; }
    const QString& Linea() const { return linea_; }

private:
    QStringList piezas_;
    QString linea_;
};
