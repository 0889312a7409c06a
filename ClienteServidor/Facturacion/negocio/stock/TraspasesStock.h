// The transfers between warehouses, without the window: the lines of a page or of one transfer,
// each line saved or deleted in a writing transaction of its own (several at once in one, their
// statements prepared once for all), the expansion of a product line into its components, the
// bulk move of every warehouse into warehouse 1, and the two transfer listings. The triggers of
// Traspases move the warehouse counters of MultiAlmacen; nothing here touches them. Refusals throw
// fb::Error with the system's message; a failed read throws.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class IBQReportGet;

struct TLineaTraspase {
    qint64 Primario = 0;  // 0: a new line
    QString Traspase, Articulo, Denominacion, Talla, Color;
    qint32 Origen = 0, Destino = 0;
    double Unidades = 0;
    QString FechaTraspase;  // "ddmm" as typed
    QDate Fecha;            // from FechaTraspase in the period's year; invalid when no date
    qint32 UpUsuario = 0;
    QString Parada, Periodo;
    // Shown, not stored.
    QString NombreOrigen, NombreDestino;
};

struct TMovimientoAlmacenes {
    std::vector<QString> Traspases;  // one per warehouse that had stock
    int Filas = 0;
};

class TraspasesStock : public negocio::ServicioModulos<TraspasesStock> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kCodigoNoExiste, kAlmacenNoValido, kOperarioNoValido, kColorNoCorrecto, kErrorListando,
        kTitulo, kPreguntaProducto, kPreguntaMover, kPreguntaMoverVerdad, kErrorMover;

    // The lines of the period from Desde on (only those of transfer Desde when Solo), ordered by
    // transfer and key; an empty Desde gives every line of the period. Ultimas: only that many of
    // the last lines (the last page).
    std::vector<TLineaTraspase> Lee(const QString& Desde, bool Solo, const QString& Periodo, int Ultimas = 0) const;
    // What refuses a line before it is saved; empty when it may be.
    static QString Valida(const TLineaTraspase& l);
    // A line saved: a new one takes its key and, without one, the working period; Fecha follows
    // FechaTraspase.
    void Graba(TLineaTraspase& l) const;
    // Several lines saved in one transaction: all or none.
    void Graba(std::vector<TLineaTraspase>& Lineas) const;
    void Borra(const std::vector<qint64>& Primarios) const;
    // The components of the product of a saved line as new lines of its transfer (units times the
    // line's); components without a stock row in the period are left out. The lines written.
    int Desarrolla(const TLineaTraspase& Producto) const;
    // The whole stock of every warehouse from 2 to NumeroAlmacenes moved into warehouse 1: one
    // transfer of series "0" per warehouse with stock, one line per article; one transaction.
    TMovimientoAlmacenes MueveAlmacenesAl1(int NumeroAlmacenes, const QString& Periodo,
                                           const QString& FechaTrabajo) const;
    // The listing of transfer Traspase: the plain one (printed twice) or, for the record shop,
    // the one with the stock of warehouses 1 and 2. EligeSalida picks the output (false: nothing
    // printed). True when printed; a failure throws.
    bool Imprime(const QString& Traspase, const QString& Fecha, bool Disco,
                 const std::function<bool(IBQReportGet&)>& EligeSalida) const;
};
