// The expiry dates of one document line: the rows of one side (purchase or sales) read in expiry
// order, the tables' dataset opened on them for the window's grid, a new row's key, and a new row
// stored with its key, line, article and side. Failures are thrown (fb::Error).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class ModulosDatos;
class TIBDataGet;

struct FilaCaducidad {
    qint64 Primario = 0;
    QDateTime FechaCaducidad;
    double Compras = 0, Ventas = 0;
};

class CaducidadesLinea {
public:
    enum Lado : quint8 { Compra = 0, Venta = 1 };

    explicit CaducidadesLinea(ModulosDatos& modulos);

    // "C" on the purchase side, "V" on the sales side.
    static QString Tipo(quint8 lado) { return lado == Compra ? QStringLiteral("C") : QStringLiteral("V"); }
    // The rows of one line and side, by expiry date and key.
    static QStringList Sentencia(quint8 lado);
    std::vector<FilaCaducidad> Filas(qint32 linea, quint8 lado) const;
    // A new row: its key from the key procedure, in the same transaction as the insert. The quantity
    // goes to the side's own column; the other one stays empty. Returns the key; throws fb::Error.
    qint64 Anade(qint32 linea, quint8 lado, const QString& articulo, const QDateTime& fecha, double cantidad);
    void Borra(qint64 primario);
    // The rows of one line and side opened on the dataset (the window's grid).
    static void Abre(TIBDataGet& caducidad, qint32 linea, quint8 lado);
    // A new row's key from the key procedure, for a row the grid posts.
    qint64 NuevaClave();

private:
    ModulosDatos& modulos_;
};
