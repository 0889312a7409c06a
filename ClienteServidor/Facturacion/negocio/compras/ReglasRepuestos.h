// A spare-part move as the utilities window records it: a purchase delivery note of the internal
// spare-parts supplier with two lines, the origin article with negative units and the destination
// article with positive ones. Plain values in and out; the writes throw fb::Error and, being one
// transaction each, leave nothing behind when they fail.
#pragma once

#include <QString>
#include <QtGlobal>

class ModulosDatos;

struct TMovimientoRepuesto {
    QString Albaran;
    QString Fecha;  // day and month, "dd/mm" or "ddmm"
    QString Origen, NombreOrigen, Destino, NombreDestino;
    QString Texto;
    double Unidades = 0, Precio = 0, Descuento = 0, Importe = 0;
    qint32 CentroCosteOrigen = 0, CentroCosteDestino = 0;
    // The keys of a move read back for editing.
    double Documento = 0, PrimarioOrigen = 0, PrimarioDestino = 0;
};

class ReglasRepuestos {
public:
    explicit ReglasRepuestos(ModulosDatos& modulos);

    // The next delivery-note number of the spare-parts series (option SerieRepuestosCC).
    QString SiguienteAlbaran();
    // The move stored under the document key; false when it has not its two lines.
    bool Carga(double Documento, TMovimientoRepuesto& Movimiento);

    // The article's name; empty when there is no such article.
    QString NombreArticulo(const QString& Codigo);
    // Whether the cost centre exists. A lookup that fails does not hold the user up (logged).
    bool CentroCosteValido(qint32 Codigo);

    // Units as Enter leaves them in a new move: empty or 0 become "1".
    static QString UnidadesConfirmadas(const QString& Tecleadas);
    // The line amount: price by units, the discount not applied.
    static double ImporteLinea(double Precio, double Unidades);
    // The day and month as the delivery-note date "dd/mm/yy" of the period; empty when that day
    // does not exist in the period's year.
    static QString FechaAlbaran(const QString& Fecha, const QString& Periodo);

    // A new move: the header and its two lines in one transaction. The new document key.
    double GrabaNuevo(const TMovimientoRepuesto& Movimiento);
    // An edited move: its two lines rewritten in one transaction; the header stays.
    void GrabaEdicion(const TMovimientoRepuesto& Movimiento);

private:
    ModulosDatos& modulos_;
};
