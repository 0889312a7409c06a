// Serving a sales order into a delivery note, without the window: the order's lines become the
// lines of one delivery note (new, or an existing one of the period), and the order keeps what was
// served. The whole run is one transaction: a failure leaves neither a note without its lines nor
// an order half written back.
#pragma once

#include <QString>
#include <array>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

// What the serving page holds when "Genera" is pressed.
struct TCondicionesServir {
    QString Serie;         // series of a new note; empty counts as "0"
    QString AlbaranFijo;   // number of an existing note of the period the lines join; empty: a new note
    QString FechaAlbaran;  // day and month of the new note, "dd/mm" or "ddmm"
    QString Tipo;          // "Completo", "Parcial" or "No Servir"
    // The codes chosen in the condition combos; each is written only under its sales switch.
    qint32 FormaPago = 0, Representante = 0, CentroCoste = 0, AgenciaTTe = 0, ZonaVenta = 0;
    QString Pedido;  // the order reference shown in "Pedido/Reserva" (production rows)
};

// What a serving that was done made.
struct TResultadoServir {
    QString Albaran;     // the note the lines went into
    bool Nuevo = false;  // the note was made by this run (not a fixed one)
};

// The conditions of a customer's or supplier's account the conversions copy; zeros when the
// account is not found.
struct TCondicionesCuenta {
    qint32 RecEquivalencia = 0;
    double DtoComercial = 0;
    double DtoProntoPago = 0;
    qint32 Colaborador = 0;
};

namespace fb {
class Attachment;
class Transaction;
}

struct TRegistroAp;

class ServirPedidoVentas : public negocio::ServicioModulos<ServirPedidoVentas> {
public:
    using ServicioModulos::ServicioModulos;

    // Serves the order whose CabPedidosVentas key is Documento: all its lines, or, with Usuario
    // above 0, only the lines marked by that user (Seleccion). The note made or joined is in the
    // result; the search fields of the screen that opens next are the caller's to set. Bad
    // conditions, a missing order or a fixed note that does not fit throw negocio::Rechazo; a
    // failed run throws negocio::FalloRun; either way nothing is written.
    TResultadoServir GeneraAlbaranVenta(double Documento, const TCondicionesServir& Condiciones,
                                        qint32 Usuario = 0);

    // The account's conditions, read in the caller's transaction.
    static TCondicionesCuenta CondicionesCuenta(fb::Transaction& t, const QString& Cuenta);
    // The same in a read of its own.
    static TCondicionesCuenta CondicionesCuenta(fb::Attachment& db, const QString& Cuenta);
    // The VAT class of a rate: "1" to "5" for the company rates Iva1 to Iva5 (the last match
    // wins), "0" for no VAT; any other rate keeps Actual.
    static QString TipoIvaDeIva(double Iva, const QString& Actual, const std::array<double, 5>& IvasEmpresa);
    // The company rates Iva1 to Iva5 of a company record.
    static std::array<double, 5> IvasEmpresa(const TRegistroAp& Ap);
    // The day and month of a new note, "dd/mm" or "ddmm", as its four digits; empty when it is no
    // day of the period's year.
    static QString DiaMesAlbaran(const QString& Fecha, const QString& Periodo);
    // The next delivery-note number of the series in the period, taken under the series lock in
    // the caller's transaction (its end decides).
    static QString NuevoNumeroAlbaran(fb::Attachment& db, fb::Transaction& t, const QString& Serie,
                                      const QString& Periodo);
    // "Tipo" preset of an order: "Parcial" when some units were marked served and they are not
    // all the units, else "Completo".
    static QString TipoInicial(double Servidas, double Unidades);
};
