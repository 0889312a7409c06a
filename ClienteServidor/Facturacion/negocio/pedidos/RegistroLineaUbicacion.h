// One record of "LinPedidosVentas.Ext", the file between the split of an order over the storage
// locations and the delivery note made from it: 1000 bytes, no header. Numbers are little-endian
// doubles; a text is a length byte and its characters in the Windows code page (1252), cut to its
// capacity. Bytes no field covers are zero.
#pragma once

#include <QByteArray>
#include <QString>

struct RegistroLineaUbicacion {
    static constexpr int Tamano = 1000;

    QString Articulo;      // 20
    QString Denominacion;  // 50
    QString Texto;         // 150
    QString Ubicacion;     // 30
    double Unidades = 0;
    double Piezas = 0;
    double MetrosCuadrados = 0;
    double Cajas = 0;
    double Peso = 0;
    double Palets = 0;
    double Precio = 0;  // written twice; the second copy is never read
    double Descuento = 0;
    double DtoCascada[5] = {};
    double Cantidad = 0;
    double UnidadesAH[8] = {};  // UnidadesA to UnidadesH
    QString Tarifa;             // 255
    double TipoIva = 0;
    double Iva = 0;
    QString Tono;     // 10
    QString Calibre;  // 10
    QString Factor;   // 255

    // The record's 1000 bytes.
    QByteArray Bytes() const;
    // The record in the first 1000 bytes of Datos; a text takes only as many characters as its
    // length byte says (at most its capacity). False when Datos is shorter than a record.
    static bool Lee(const QByteArray& Datos, RegistroLineaUbicacion& Registro);
};
