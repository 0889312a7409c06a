// Changes to stored sales documents made inside a writer's own transaction: the counter's charge
// amounts, loyalty card, diners and lines of a ticket written again, stages, names, a ticket removed,
// lines hidden from a print and put back, and the park tickets' columns.
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"

#include <initializer_list>
#include <utility>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/Value.h"

namespace {

// "update CabVentas set Columna = :InColumna" on the headers whose keys hold those values, every
// key compared as "Clave = :InClave".
void PonColumnaCabecera(fb::Transaction& t, const QString& Columna, const fb::Value& Valor,
                        std::initializer_list<std::pair<QString, fb::Value>> Claves) {
    // The first two list entries are the update and its set clause. The first key is therefore
    // added while the size is still 2 and takes " where", and every later key takes "   and".
    // PonSalidaParque yields "update CabVentas / set Precinto = :InPrecinto / where Ticket =
    // :InTicket / and Periodo = :InPeriodo".
    QStringList sql{QStringLiteral("update CabVentas"), QStringLiteral("   set %1 = :In%1").arg(Columna)};
    for (const auto& [clave, valor] : Claves)
        sql << (sql.size() == 2 ? QStringLiteral(" where %1 = :In%1") : QStringLiteral("   and %1 = :In%1")).arg(clave);
    fb::Statement s(t.database(), &t);
    s.setSql(sql);
    // Parameters are named "In" plus the column or key name. A key equal to Columna would
    // therefore share its parameter.
    s.param(QStringLiteral("In") + Columna).setValue(Valor);
    for (const auto& [clave, valor] : Claves) s.param(QStringLiteral("In") + clave).setValue(valor);
    s.execQuery();
}

}  // namespace

// All three amounts are always written. Redondeo moves the rounding to two decimals into the SQL
// through Round(), and the bound values stay as given.
void DocumentosVentas::PonImportesCobro(fb::Transaction& t, double Documento, const TImportesCobro& i) {
    fb::Statement s(t.database(), &t);
    QStringList sql{QStringLiteral("update CabVentas"),
                    i.Redondeo ? QStringLiteral("   set ACuenta = Round( :InACuenta, 2 ),")
                               : QStringLiteral("   set ACuenta = :InACuenta,"),
                    i.Redondeo ? QStringLiteral("       Entrega = Round( :InEntrega, 2 ),")
                               : QStringLiteral("       Entrega = :InEntrega,"),
                    i.Redondeo ? QStringLiteral("       Devuelta = Round( :InDevuelta, 2 )")
                               : QStringLiteral("       Devuelta = :InDevuelta")};
    // The comma operator adds the missing comma to the Devuelta line and then appends the
    // FormaPago line. Without a payment method the set clause ends at Devuelta with no trailing
    // comma.
    if (i.FormaPago) sql.last() += QLatin1Char(','), sql << QStringLiteral("       FormaPago = :InFormaPago");
    sql << QStringLiteral(" where Documento = :InDocumento");
    s.setSql(sql);
    s.param(QStringLiteral("InACuenta")).setDouble(i.ACuenta);
    s.param(QStringLiteral("InEntrega")).setDouble(i.Entrega);
    s.param(QStringLiteral("InDevuelta")).setDouble(i.Devuelta);
    // The parameter is bound only when its line was added, so the bound parameters match the SQL
    // in both cases.
    if (i.FormaPago) s.param(QStringLiteral("InFormaPago")).setInteger(*i.FormaPago);
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
}

void DocumentosVentas::PonFideliza(fb::Transaction& t, double Documento, qint32 Tarjeta) {
    // The qint32 is widened to qint64 to build the fb::Value, and the update goes through
    // PonColumnaCabecera keyed by Documento alone.
    PonColumnaCabecera(t, QStringLiteral("Fideliza"), fb::Value(qint64(Tarjeta)),
                       {{QStringLiteral("Documento"), fb::Value(Documento)}});
}

void DocumentosVentas::PonComensales(fb::Transaction& t, double Documento, qint32 Comensales) {
    PonColumnaCabecera(t, QStringLiteral("Comensales"), fb::Value(qint64(Comensales)),
                       {{QStringLiteral("Documento"), fb::Value(Documento)}});
}

// Every line whose Documento matches is removed, and the header is not touched.
void DocumentosVentas::BorraLineasDocumento(fb::Transaction& t, double Documento) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("delete from LinVentas"), QStringLiteral("where Documento = :InDocumento")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
}

// The park columns are set on every header with this ticket in this period.
int DocumentosVentas::PonDatosParque(fb::Transaction& t, const QString& Ticket, const QString& Periodo,
                                     const TDatosParque& d) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update CabVentas set Chico = :InChico, Terapeutica = :InTerapeutica,"),
                         QStringLiteral(
                             "  Contenedor = :InContenedor, Precinto = :InPrecinto, Obs1 = :InObs1, Obs2 = :InObs2,"),
                         QStringLiteral("  Obs3 = :InObs3, Obs4 = :InObs4"),
                         QStringLiteral(" where Ticket = :InTicket"), QStringLiteral("   and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InChico")).setInteger(d.Chico);
    s.param(QStringLiteral("InTerapeutica")).setString(d.Terapeutica);
    s.param(QStringLiteral("InContenedor")).setString(d.Contenedor);
    s.param(QStringLiteral("InPrecinto")).setString(d.Precinto);
    s.param(QStringLiteral("InObs1")).setString(d.Obs1);
    s.param(QStringLiteral("InObs2")).setString(d.Obs2);
    s.param(QStringLiteral("InObs3")).setString(d.Obs3);
    s.param(QStringLiteral("InObs4")).setString(d.Obs4);
    s.param(QStringLiteral("InTicket")).setString(Ticket);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    // The rows changed are returned, which is 0 when no header of the period carries the ticket.
    return s.rowsAffected();
}

// Only one line is changed: the line with the lowest Primario among the lines of the headers with
// this ticket and period. When no such line exists, the subquery yields no key and nothing is
// updated.
void DocumentosVentas::PonLineaParque(fb::Transaction& t, const QString& Ticket, const QString& Periodo,
                                      const TLineaParque& l) {
    fb::Statement s(t.database(), &t);
    // Units and total units are fixed at 1 and TipoIva at '2'. The amounts come from the caller as
    // already worked out, and none is recomputed here.
    s.setSql(QStringList{QStringLiteral("update LinVentas set"),
                         QStringLiteral("Denominacion = :InDenominacion, Unidades = 1, TotalUnidades = 1,"),
                         QStringLiteral("Precio = :InPrecio, PrecioIvaIncluido = :InPrecioIvaIncluido,"),
                         QStringLiteral("TipoIva = '2', Iva = :InIva, Periodo = :InPeriodo,"),
                         QStringLiteral("Importe = :InImporte, CuotaIva = :InCuotaIva, Total = :InTotal,"),
                         QStringLiteral("PrecioConIva = :InPrecioConIva, TotalIvaIncluido = :InTotalIvaIncluido"),
                         QStringLiteral(" where Primario = ( select first 1 L.Primario from LinVentas L, CabVentas CV"),
                         QStringLiteral("   where L.Documento = CV.Documento and CV.Ticket = :InTicket"),
                         QStringLiteral("     and CV.Periodo = :InPeriodo2 order by L.Primario )")});
    s.param(QStringLiteral("InDenominacion")).setString(l.Denominacion);
    s.param(QStringLiteral("InPrecio")).setDouble(l.Precio);
    s.param(QStringLiteral("InPrecioIvaIncluido")).setDouble(l.PrecioIvaIncluido);
    s.param(QStringLiteral("InIva")).setDouble(l.Iva);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.param(QStringLiteral("InImporte")).setDouble(l.Importe);
    s.param(QStringLiteral("InCuotaIva")).setDouble(l.CuotaIva);
    s.param(QStringLiteral("InTotal")).setDouble(l.Total);
    s.param(QStringLiteral("InPrecioConIva")).setDouble(l.PrecioConIva);
    s.param(QStringLiteral("InTotalIvaIncluido")).setDouble(l.TotalIvaIncluido);
    s.param(QStringLiteral("InTicket")).setString(Ticket);
    // The period is bound twice under two names. InPeriodo sets the line's own Periodo, and
    // InPeriodo2 narrows the subquery's headers.
    s.param(QStringLiteral("InPeriodo2")).setString(Periodo);
    s.execQuery();
}

void DocumentosVentas::PonSalidaParque(fb::Transaction& t, const QString& Ticket, const QString& Periodo,
                                       const QString& Salida) {
    // The pick-up time is written into the header's Precinto column, keyed by ticket and period
    // together.
    PonColumnaCabecera(t, QStringLiteral("Precinto"), fb::Value(Salida),
                       {{QStringLiteral("Ticket"), fb::Value(Ticket)},
                        {QStringLiteral("Periodo"), fb::Value(Periodo)}});
}

// This overwrites whatever stage the header had, unlike MarcaFaseLibre.
void DocumentosVentas::PonFase(fb::Transaction& t, double Documento, const QString& Fase) {
    PonColumnaCabecera(t, QStringLiteral("Fase"), fb::Value(Fase),
                       {{QStringLiteral("Documento"), fb::Value(Documento)}});
}

// Only headers whose Fase is null or empty after TrimM are set. Running it again therefore leaves
// an already marked ticket as it was and returns 0.
int DocumentosVentas::MarcaFaseLibre(fb::Transaction& t, const QString& Ticket, const QString& Periodo,
                                     const QString& Fase) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update CabVentas"), QStringLiteral("   set Fase = :InFase"),
                         QStringLiteral(" where Ticket = :InTicket"), QStringLiteral("   and Periodo = :InPeriodo"),
                         QStringLiteral("   and ( Fase is null or TrimM( Fase ) = '' )")});
    s.param(QStringLiteral("InFase")).setString(Fase);
    s.param(QStringLiteral("InTicket")).setString(Ticket);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    return s.rowsAffected();
}

void DocumentosVentas::PonDenominacionFactura(fb::Transaction& t, const QString& Factura, const QString& Periodo,
                                              const QString& Denominacion) {
    // Every header of the period with this invoice number takes the name.
    PonColumnaCabecera(t, QStringLiteral("Denominacion"), fb::Value(Denominacion),
                       {{QStringLiteral("Factura"), fb::Value(Factura)},
                        {QStringLiteral("Periodo"), fb::Value(Periodo)}});
}

// The three charge amounts are set to 0 on every header of the ticket in the period, and the
// payment method is left as it was.
void DocumentosVentas::AnulaEntregas(fb::Transaction& t, const QString& Ticket, const QString& Periodo) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update CabVentas"),
                         QStringLiteral("set Entrega = 0, Devuelta = 0, ACuenta = 0"),
                         QStringLiteral("where Ticket = :InTicket"), QStringLiteral("  and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InTicket")).setString(Ticket);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
}

// The delete is by key, so an unknown Documento deletes nothing and raises no error.
void DocumentosVentas::BorraCabecera(fb::Transaction& t, double Documento) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringLiteral("delete from CabVentas where Documento = :InDocumento"));
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
}

// The statement is prepared once and run once per line with only Primario bound. The values read
// into each TLineaVisible are not used here; they are kept for ReponLineas.
void DocumentosVentas::OcultaLineas(fb::Transaction& t, const std::vector<TLineaVisible>& Lineas) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update LinVentas"), QStringLiteral("   set Visible = 'No',"),
                         QStringLiteral("       Unidades = 0, TotalUnidades = 0, Importe = 0, CuotaIva = 0,"),
                         QStringLiteral("       Total = 0, TotalIvaIncluido = 0"),
                         QStringLiteral(" where Primario = :InPrimario")});
    // An empty vector runs no update.
    for (const TLineaVisible& l : Lineas) {
        s.param(QStringLiteral("InPrimario")).setDouble(l.Primario);
        s.execQuery();
    }
}

// Each column is set from the fb::Value as it was read, so the line takes back exactly the
// visibility and amounts it had before OcultaLineas.
void DocumentosVentas::ReponLineas(fb::Transaction& t, const std::vector<TLineaVisible>& Lineas) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update LinVentas"), QStringLiteral("   set Visible = :InVisible,"),
                         QStringLiteral("       Unidades = :InUnidades, TotalUnidades = :InTotalUnidades,"),
                         QStringLiteral("       Importe = :InImporte, CuotaIva = :InCuotaIva, Total = :InTotal,"),
                         QStringLiteral("       TotalIvaIncluido = :InTotalIvaIncluido"),
                         QStringLiteral(" where Primario = :InPrimario")});
    for (const TLineaVisible& l : Lineas) {
        s.param(QStringLiteral("InVisible")).setValue(l.Visible);
        s.param(QStringLiteral("InUnidades")).setValue(l.Unidades);
        s.param(QStringLiteral("InTotalUnidades")).setValue(l.TotalUnidades);
        s.param(QStringLiteral("InImporte")).setValue(l.Importe);
        s.param(QStringLiteral("InCuotaIva")).setValue(l.CuotaIva);
        s.param(QStringLiteral("InTotal")).setValue(l.Total);
        s.param(QStringLiteral("InTotalIvaIncluido")).setValue(l.TotalIvaIncluido);
        s.param(QStringLiteral("InPrimario")).setDouble(l.Primario);
        s.execQuery();
    }
}
