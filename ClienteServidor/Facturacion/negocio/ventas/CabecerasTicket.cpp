/*
 * Builds the counter's read of a ticket's CabVentas header and the updates it makes to it, all in
 * a transaction the caller owns, so nothing here commits. Most changes by ticket go through
 * ActualizaTicket, which joins the assignments, the ticket-and-period condition and an optional
 * extra condition, binds the named values and then the trimmed ticket and the period. AnotaCobro
 * picks its where clause by how the header is named (ticket, invoice or key) and returns the rows
 * it changed, as CambiaClienteFactura does. The updates by key or by invoice write their own
 * statements.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/CabecerasTicket.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace CabecerasTicket {

namespace {

void ParametrosTicket(fb::Statement& s, const QString& Ticket, const QString& Periodo) {
    // The ticket is trimmed before binding, so a number padded by a list still matches; the period
    // is bound as given.
    s.param(QStringLiteral("InTicket")).setString(Ticket.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
}

// "update CabVentas set <Asignaciones> where Ticket = :InTicket and Periodo = :InPeriodo <Y>" with
// the values by name; the ticket trimmed, as the counter keeps it.
using Valores = std::vector<std::pair<QString, fb::Value>>;
void ActualizaTicket(fb::Transaction& t, const QString& Ticket, const QString& Periodo, const QString& Asignaciones,
                     const Valores& v, const QString& Y = QString()) {
    fb::Statement s(t.database(), &t);
    QStringList sql{QStringLiteral("update CabVentas set ") + Asignaciones, QStringLiteral(" where Ticket = :InTicket"),
                    QStringLiteral("   and Periodo = :InPeriodo")};
    // Y is appended after the period condition, so it must begin with "and"; CambiaFechas passes
    // one to reach only headers that already have an invoice date.
    if (!Y.isEmpty()) sql << Y;
    s.setSql(sql);
    // The caller's values are bound before the ticket and period, so those two parameters always
    // end up holding the ticket and period.
    for (const auto& [nombre, valor] : v) s.param(nombre).setValue(valor);
    ParametrosTicket(s, Ticket, Periodo);
    s.execQuery();
}

using filas::Numero;
using filas::Texto;

}  // namespace

std::optional<TCabeceraTicket> Lee(fb::Transaction& t, const QString& Ticket, const QString& Periodo) {
    fb::Statement s(t.database(), &t);
    // The left join keeps a header that has no TotVentas row; its Totales and DocumentoCerrado
    // then come through as null, read as 0 and empty.
    s.setSql(QStringList{QStringLiteral(
                             "select CV.Documento, CV.Ticket, CV.Factura, CV.Fase, CV.FechaDocumento, CV.Comensales,"),
                         QStringLiteral("       CV.FormaPago, CV.Chico, TV.Totales, TV.DocumentoCerrado"),
                         QStringLiteral("  from CabVentas CV left join TotVentas TV on TV.Documento = CV.Documento"),
                         QStringLiteral(" where CV.Ticket = :InTicket"),
                         QStringLiteral("   and CV.Periodo = :InPeriodo"), QStringLiteral(" order by CV.Documento")});
    ParametrosTicket(s, Ticket, Periodo);
    s.execQuery();
    std::optional<TCabeceraTicket> c;
    // Only the first row is read, and rows come by Documento, so a repeated ticket number yields
    // its lowest key; the statement is closed whether a row was found or not.
    if (!s.eof()) {
        c.emplace();
        c->Documento = Numero(s.field(0));
        c->Ticket = Texto(s.field(1));
        c->Factura = Texto(s.field(2));
        c->Fase = Texto(s.field(3));
        c->FechaDocumento = Texto(s.field(4));
        // Integer columns come back from Numero as double and are narrowed to qint32.
        c->Comensales = qint32(Numero(s.field(5)));
        c->FormaPago = qint32(Numero(s.field(6)));
        c->Chico = qint32(Numero(s.field(7)));
        c->Totales = Numero(s.field(8));
        c->DocumentoCerrado = Texto(s.field(9));
    }
    s.close();
    return c;
}

int AnotaCobro(fb::Transaction& t, const TCabecera& c, const TCobroCabecera& Cobro) {
    QStringList sql{QStringLiteral("update CabVentas"), QStringLiteral("   set ACuenta = :InACuenta,")};
    // The FormaPago assignment and its parameter are both added only when the charge carries one,
    // so otherwise the stored method is kept; its trailing comma works because Representante
    // always follows.
    if (Cobro.FormaPago) sql << QStringLiteral("       FormaPago = :InFormaPago,");
    sql << QStringLiteral("       Representante = :InRepresentante");
    // A ticket or invoice is found by number within the period, a key alone; the ticket's number
    // goes in InNumero, and unlike ActualizaTicket it is bound untrimmed.
    switch (c.Columna) {
        case TCabecera::Por::Ticket:
            sql << QStringLiteral(" where Ticket = :InNumero") << QStringLiteral("   and Periodo = :InPeriodo");
            break;
        case TCabecera::Por::Factura:
            sql << QStringLiteral(" where Factura = :InFactura") << QStringLiteral("   and Periodo = :InPeriodo");
            break;
        case TCabecera::Por::Documento: sql << QStringLiteral(" where Documento = :InDocumento"); break;
    }
    fb::Statement s(t.database(), &t);
    s.setSql(sql);
    s.param(QStringLiteral("InACuenta")).setDouble(Cobro.ACuenta);
    if (Cobro.FormaPago) s.param(QStringLiteral("InFormaPago")).setInteger(*Cobro.FormaPago);
    s.param(QStringLiteral("InRepresentante")).setInteger(Cobro.Representante);
    if (c.Columna == TCabecera::Por::Documento) {
        s.param(QStringLiteral("InDocumento")).setDouble(c.Clave);
    } else {
        s.param(c.Columna == TCabecera::Por::Ticket ? QStringLiteral("InNumero") : QStringLiteral("InFactura"))
            .setString(c.Numero);
        s.param(QStringLiteral("InPeriodo")).setString(c.Periodo);
    }
    s.execQuery();
    // The count lets the caller tell whether any header matched: 0 means none did.
    return s.rowsAffected();
}

void PonFormaPago(fb::Transaction& t, const QString& Ticket, const QString& Periodo, qint32 FormaPago) {
    // The method is widened to qint64 to build the fb::Value.
    ActualizaTicket(t, Ticket, Periodo, QStringLiteral("FormaPago = :InFormaPago"),
                    {{QStringLiteral("InFormaPago"), fb::Value(qint64(FormaPago))}});
}

void PonACuenta(fb::Transaction& t, const QString& Ticket, const QString& Periodo, double ACuenta) {
    ActualizaTicket(t, Ticket, Periodo, QStringLiteral("ACuenta = :InACuenta"),
                    {{QStringLiteral("InACuenta"), fb::Value(ACuenta)}});
}

void DejaCobrado(fb::Transaction& t, const QString& Ticket, const QString& Periodo, double Importe) {
    // Entrega and ACuenta both take Importe and Devuelta is zeroed: an Importe of 12.50 leaves
    // 12.50 handed over, 12.50 on account and 0 change.
    ActualizaTicket(t, Ticket, Periodo, QStringLiteral("Entrega = :InEntrega, Devuelta = 0, ACuenta = :InACuenta"),
                    {{QStringLiteral("InEntrega"), fb::Value(Importe)},
                     {QStringLiteral("InACuenta"), fb::Value(Importe)}});
}

int CambiaClienteFactura(fb::Transaction& t, const QString& Factura, const QString& Periodo, qint32 Codigo,
                         const QString& Denominacion, const QString& Cuenta) {
    fb::Statement s(t.database(), &t);
    // Matches by invoice number and period, untrimmed; Cuenta is written to the Cliente column.
    s.setSql(QStringList{QStringLiteral("update CabVentas"), QStringLiteral("   set Codigo = :InCodigo,"),
                         QStringLiteral("       Denominacion = :InDenominacion,"),
                         QStringLiteral("       Cliente = :InCliente"), QStringLiteral(" where Factura = :InFactura"),
                         QStringLiteral("   and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.param(QStringLiteral("InDenominacion")).setString(Denominacion);
    s.param(QStringLiteral("InCliente")).setString(Cuenta);
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    return s.rowsAffected();
}

void CambiaNumero(fb::Transaction& t, const QString& Ticket, const QString& Nuevo, const QString& Periodo) {
    // Only the old number is trimmed for the match; Nuevo is stored exactly as given.
    ActualizaTicket(t, Ticket, Periodo, QStringLiteral("Ticket = :InNuevo"),
                    {{QStringLiteral("InNuevo"), fb::Value(Nuevo)}});
}

void PonReferenciaCliente(fb::Transaction& t, const QString& Ticket, const QString& Periodo, const QString& Cliente) {
    // The reference is stored trimmed.
    ActualizaTicket(t, Ticket, Periodo, QStringLiteral("ReferenciaCliente = :InCliente"),
                    {{QStringLiteral("InCliente"), fb::Value(Cliente.trimmed())}});
}

void PonFechaTicket(fb::Transaction& t, double Documento, const QDateTime& Fecha) {
    fb::Statement s(t.database(), &t);
    // Matches by key alone, so no period is needed.
    s.setSql(QStringList{QStringLiteral("update CabVentas set FechaTic = :InFecha"),
                         QStringLiteral(" where Documento = :InDocumento")});
    s.param(QStringLiteral("InFecha")).setValue(fb::Value(Fecha));
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
}

void CambiaFechas(fb::Transaction& t, const QString& Ticket, const QString& Periodo, const QDateTime& Fecha) {
    // The day-month is Fecha's date in "ddMM", so 5 March gives "0503".
    ActualizaTicket(t, Ticket, Periodo, QStringLiteral("FechaTic = :InFecha, FechaDocumento = :InDiaMes"),
                    {{QStringLiteral("InFecha"), fb::Value(Fecha)},
                     {QStringLiteral("InDiaMes"), fb::Value(Fecha.date().toString(QStringLiteral("ddMM")))}});
    // A second update sets the invoice date only where one already exists, so a null invoice date
    // stays null; the first update leaves Ticket unchanged, so this one still finds the same
    // headers.
    ActualizaTicket(t, Ticket, Periodo, QStringLiteral("FechaFra = :InFecha"),
                    {{QStringLiteral("InFecha"), fb::Value(Fecha)}}, QStringLiteral("   and FechaFra is not null"));
}

void QuitaDeFacturacion(fb::Transaction& t, double Documento) {
    fb::Statement s(t.database(), &t);
    // Both marks are set to 0 on the header with this key.
    s.setSql(QStringList{QStringLiteral("update CabVentas"), QStringLiteral("   set Seleccion = 0,"),
                         QStringLiteral("       ReferenciaCliente = 0"),
                         QStringLiteral(" where Documento = :InDocumento")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
}

}  // namespace CabecerasTicket
