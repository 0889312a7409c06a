// The rules of a sales order header without its window: the number columns (the next number of a
// series, numbers kept unique, the number the kind needs), the coded columns checked against their
// tables, the customer as loading it reads it, the dates, what a header receives just before its
// post and the kind the screen follows after it. A refusal hands back the text the grid shows in
// its warning box; the boxes that are no grid texts have been shown already.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"  // TCampoCabecera, TEstadoCabecera

class TDMFactu;

// What a number check looks at besides the typed number.
struct TContextoNumero {
    TEstadoCabecera Estado = TEstadoCabecera::Insertando;
    QString Anterior;  // the column's number when the edit began
    TTipoPedido Tipo = TTipoPedido::Pedido;
    // The header's other numbers as they stand.
    QString Pedido, Presupuesto, Proforma;
    // The header grid: whether it has a Reserva column and shows the Pedido column.
    bool ConReserva = false, PedidoVisible = true;
};

using pedidos::TClientePedido;

class ReglasCabeceraPedidos {
public:
    ReglasCabeceraPedidos(TDMFactu& dm, PedidosVentas pedidos);

    // The number column of a grid column (upper-cased name); false when it is none.
    static bool ColumnaNumero(const QString& Columna, TNumeroPedido& c);
    // "Pedido ya Existe ..." and the like: the refusal of a number another header has.
    static QString YaExiste(TNumeroPedido c);
    // Numero is the cell's text: a series with a counter 0 becomes the next number of the series
    // over all periods; otherwise it must be free (unless it is the header's own), and the number
    // of the header's own kind may not stay empty (its box shown). A used-up series is refused with
    // its text; a failed read throws.
    TCampoCabecera ValidaNumero(TNumeroPedido c, QString& Numero, const TContextoNumero& x);

    // The coded columns (ALMACEN, FORMAPAGO, REPRESENTANTE, COLABORADOR, CENTROCOSTE, ZONAVENTA,
    // AGENCIATTE, DIVISA, FORMATO): the search kind an empty code opens (-1: not a coded column)
    // and the check of the code, typed or chosen (FORMATO's code is text).
    static int TipoBusquedaColumna(const QString& Columna);
    TCampoCabecera ValidaCodigoColumna(const QString& Columna, const QString& Codigo);
    // The customer reference must exist and not be 0; its payment method, when not 0, goes into
    // FormaPago.
    TCampoCabecera ValidaReferenciaCliente(qint32 Codigo, qint32& FormaPago);
    // The vehicle must exist; its customer, when not 0, becomes Codigo and its plate Matricula.
    TCampoCabecera ValidaVehiculo(qint32 Flota, qint32& Codigo, QString& Matricula);
    // An operator 0 is refused with its box.
    static TCampoCabecera ValidaOperario(qint32 Operario);
    static double ValidaCambio(double Cambio) { return Cambio == 0 ? 1 : Cambio; }

    // The observations of a customer that asks for them to be shown, joined by line ends (at most
    // 255 characters); empty otherwise.
    static QString Observaciones(const TClientePedido& c);

    // Dates. The order date is day and month of the period's year; the delivery date day, month
    // and year.
    static TCampoCabecera ValidaFecha(const QString& Fecha, const QString& Periodo);
    static TCampoCabecera ValidaFechaEntrega(const QString& FechaEntrega);
    // The date of "ddmm" in the year of the period, or of "ddmmyy" in the period's century;
    // invalid when it is no date.
    static QDate FechaDelPeriodo(const QString& Fecha, const QString& Periodo);
    // What entering FECHA offers on a new header: day and month of the working date, and the
    // delivery date with the period's year besides (none for repair orders).
    static QString FechaInicial(const QDate& Hoy);
    static QString FechaEntregaInicial(const QDate& Hoy, const QString& Periodo, TTipoPedido Tipo);

    // The kind the screen follows after a post, for the kinds that follow their numbers (order,
    // quote, proforma, reservation); the others stay.
    static TTipoPedido TipoTrasGrabar(TTipoPedido Tipo, const TNumerosPedido& n);
    // Whether a document number differs from the one the edit began with.
    static bool NumerosCambiados(const TNumerosPedido& antes, const TNumerosPedido& ahora);

private:
    TDMFactu& dm_;
    PedidosVentas pedidos_;
};
