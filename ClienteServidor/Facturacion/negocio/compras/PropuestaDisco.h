// The record-shop below-minimum proposal, without the window: the run that fills the work table
// PedidosBajoMinimos with the articles whose stock on hand is below their minimum, the review's
// saves (quantities to the table, minimums to the article) and the one purchase order the whole
// proposal becomes. Each user's proposal is kept apart by Usuario, so that two runs never mix.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class IBQReportGet;

// What the record-shop page holds when "Procesar" is pressed; empty "to" fields count as open.
struct TFiltroPropuestaDisco {
    QString ArticuloD, ArticuloH, FamiliaD, FamiliaH, ReferenciaD, ReferenciaH;
    qint32 ProveedorD = 0, ProveedorH = 99999;
    int Mes = 0;  // the current month; the three monthly sales columns run up to it
};

// A month whose sales fill one of the columns M11, M12, M13.
struct TMesPropuesta {
    QString Periodo;
    int Mes = 0;
    bool operator==(const TMesPropuesta&) const = default;
};

// One row of the proposal as the review shows it.
struct TFilaPropuestaDisco {
    double Primario = 0;
    QString Articulo, Grupo, Denominacion, Referencia, Estilo;
    qint32 TarifaActiva = 0, Proveedor = 0;
    double APedir = 0, APedir1 = 0, APedir2 = 0, Actual = 0, HistoricoVenta = 0, Minimos = 0;
    double M11 = 0, M12 = 0, M13 = 0;
    QDate FechaUltimaCompra, FechaUltimaVenta, FechaLanzamiento;
    double PrecioUltimaCompra = 0, PrecioUltimaVenta = 0, Margen = 0, TipoIva = 0;
};

// The order dialog's answers: series letter, order day and month ("dd/mm" or "ddmm") and the
// delivery date ("dd/mm/yy" or "ddmmyy").
struct TDatosPedidoPropuesta {
    QString Serie, FechaPedido, FechaEntrega;
};

// What the order run made. Refused by ValidaPedido it throws negocio::Rechazo; a run that wrote
// nothing throws negocio::FalloRun with the message to show.
struct TResultadoPedidoPropuesta {
    QString Pedido;  // the order number made; empty when the proposal had no row
    double Documento = 0;
    int Lineas = 0;
};

class PropuestaDisco : public negocio::ServicioModulos<PropuestaDisco> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kPreparado, kMinimosAjustados, kTituloListado;

    // The months of M11, M12 and M13 for the current month Mes of Periodo: from March on the two
    // months before and Mes itself; in January and February back from Mes into the previous
    // period. Below 1: none (the columns stay 0).
    static std::vector<TMesPropuesta> Meses(int Mes, const QString& Periodo);
    // The margin in percent of a sale price over the last purchase price; 0 without that price.
    static double Margen(double PrecioVenta, double PrecioUltimaC);

    // Replaces the proposal of Usuario with the articles of the ranges whose stock on hand in the
    // working period is below their minimum, in one transaction; the rows written. Throws on a
    // failure, leaving the earlier proposal as it was.
    int Prepara(const TFiltroPropuestaDisco& Filtro, qint32 Usuario);

    // The proposal of Usuario in name order. A failed read throws.
    std::vector<TFilaPropuestaDisco> Filas(qint32 Usuario);
    // The quantities of a row saved. Throws on a failure.
    void GrabaFila(double Primario, double APedir, double APedir1, double APedir2);
    // The minimum typed on a row goes to the article, as a whole number, when it is not the one
    // the edit began with; true when written. Throws on a failure.
    bool AjustaMinimo(const QString& Articulo, qint64 MinimoEditado, qint64 Minimo);

    // The message that refuses the order data, empty when they hold.
    static QString ValidaPedido(const TDatosPedidoPropuesta& Datos, const QString& Periodo);
    // The whole proposal of Usuario as one purchase order for the supplier of its first row (one
    // line per row), in one transaction: a failure leaves no header and no line.
    TResultadoPedidoPropuesta GeneraPedido(qint32 Usuario, const TDatosPedidoPropuesta& Datos);

    // The proposal of Usuario listed; EligeSalida picks the output (false: nothing printed).
    // True when printed. Throws on a failure.
    bool Imprime(qint32 Usuario, const std::function<bool(IBQReportGet&)>& EligeSalida);
};
