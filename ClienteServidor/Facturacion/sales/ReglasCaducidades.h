// The expiry dates of one document line without their window: the rows of one side (purchase or
// sales) read in expiry order, and a new row stored with its key, line, article and side.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class ModulosDatos;

struct FilaCaducidad {
    qint64 Primario = 0;
    QDateTime FechaCaducidad;
    double Compras = 0, Ventas = 0;
};

class ReglasCaducidades {
public:
    enum Lado : quint8 { Compra = 0, Venta = 1 };

    explicit ReglasCaducidades(ModulosDatos& modulos);

    // "C" on the purchase side, "V" on the sales side.
    static QString Tipo(quint8 lado) { return lado == Compra ? QStringLiteral("C") : QStringLiteral("V"); }
    // The rows of one line and side, by expiry date and key.
    static QStringList Sentencia(quint8 lado);
    std::vector<FilaCaducidad> Filas(qint32 linea, quint8 lado) const;
    // A new row: its key from the key procedure, in the same transaction as the insert. The quantity
    // goes to the side's own column; the other one stays empty. Returns the key; throws fb::Error.
    qint64 Anade(qint32 linea, quint8 lado, const QString& articulo, const QDateTime& fecha, double cantidad);
    void Borra(qint64 primario);

private:
    ModulosDatos& modulos_;
};
