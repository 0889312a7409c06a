/*
 * Keypad edits of a counter line recompute its amounts through LineaTicket, and the closing's
 * special lines are written through PagosMixtosTicket, each in a transaction of its own. Bancos
 * rows are listed, created, changed and deleted as the till's cash payments, all dated by a
 * business day that starts at 06:00, so an entry at 03:00 on the 5th is dated the 4th. Every
 * database call here opens its own transaction and commits it before returning; the reads open
 * theirs read-only. The dye and operator of a work line are read directly and written through
 * LineasTrabajo::Actualiza.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/LineasTactil.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace LineasTactil {

namespace {

using negocio::kSoloLectura;

// Keeps the last two digits, zero-padded: a year 2024 gives "24", a month 7 gives "07".
QString DosCifras(int v) { return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')); }

// Changes one Bancos column of the row of key Primario in a transaction of its own. The column
// name goes into the SQL text while the value is bound, and this file's callers pass only literal
// names.
void Actualiza(fb::Attachment& db, double Primario, const QString& Columna, const fb::Value& Valor) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("update Bancos set %1 = :InValor").arg(Columna),
                         QStringLiteral(" where Primario = :InPrimario")});
    s.param(QStringLiteral("InValor")).setValue(Valor);
    s.param(QStringLiteral("InPrimario")).setDouble(Primario);
    s.execQuery();
    g.commit();
}

}  // namespace

double Numero(const QString& Valor) { return FuncionesTexto::TextoToReal(Valor); }

void PonUnidades(TLineaTicket& l, double Unidades) {
    l.Unidades = Unidades;
    // The amounts are worked out again from the new units.
    LineaTicket::CalculaLinea(l);
}

void PonPrecio(TLineaTicket& l, double Precio, bool IvaIncluido, int Decimales, const double (&Tipos)[5]) {
    l.Precio = Precio;
    // With IvaIncluido the keyed price is the gross one, and PrecioSinIva turns it into the net
    // price at the line's VAT class; otherwise the price is taken as net and only the amounts are
    // worked out.
    if (IvaIncluido)
        LineaTicket::PrecioSinIva(l, Precio, Decimales, Tipos);
    else
        LineaTicket::CalculaLinea(l);
}

void PonVarios(TLineaTicket& l, double Precio, bool IvaIncluido, int Decimales, const double (&Tipos)[5]) {
    // Article "$", text "Varios" and 1 unit are set before the price, so the price step works on
    // the line already marked as the miscellaneous one.
    l.Articulo = QStringLiteral("$");
    l.Denominacion = kVarios;
    l.Unidades = 1;
    PonPrecio(l, Precio, IvaIncluido, Decimales, Tipos);
}

double LineaCambioFormaPago(fb::Attachment& db, const TDestinoLinea& Destino, double Importe, int Unidades,
                            const TTasasIva& Tasas) {
    fb::TransactionGuard g(db);
    // The line is written by PagosMixtosTicket in this transaction, which is committed only after
    // that call returns.
    const double p = PagosMixtosTicket::LineaCambioFormaPago(g.transaction(), Destino, Importe, Unidades, Tasas);
    g.commit();
    return p;
}

double LineaDescuentoTicket(fb::Attachment& db, const TDestinoLinea& Destino, const QString& Articulo, double Total,
                            double& Descuento, const TTasasIva& Tasas) {
    TCobroTicket c;
    // Descuento goes in through DescuentoBusqueda and is copied back from it after the commit, so
    // the caller sees what the closing left there.
    c.DescuentoBusqueda = Descuento;
    fb::TransactionGuard g(db);
    const double p = PagosMixtosTicket::LineaDescuentoTicket(g.transaction(), Destino, Articulo, Total, c, Tasas);
    g.commit();
    Descuento = c.DescuentoBusqueda;
    return p;
}

TFechasPago FechasPago(const QDateTime& Momento) {
    const QDate d = Momento.date();
    // The small hours belong to the day before; the short ticket date keeps the calendar day.
    const QDate negocio = Momento.time().hour() < 6 ? d.addDays(-1) : d;
    TFechasPago f;
    // At 03:30 on 1 March 2024, FechaTicketCorta is "010324" from the calendar day and
    // FechaEmision "29/02/24" from the business day.
    f.FechaTicketCorta = DosCifras(d.day()) + DosCifras(d.month()) + DosCifras(d.year());
    f.FechaEmision = DosCifras(negocio.day()) + QLatin1Char('/') + DosCifras(negocio.month()) + QLatin1Char('/') +
                     DosCifras(negocio.year());
    return f;
}

std::vector<TPagoCaja> Pagos(fb::Attachment& db, const QDateTime& Momento, const QString& Tesoreria) {
    // The same 06:00 rule as FechasPago, kept as a date to bind in the query.
    const QDate d = Momento.time().hour() < 6 ? Momento.date().addDays(-1) : Momento.date();
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    // A company without its cash account stores the rows without one (see NuevoPago).
    const bool sinCuenta = Tesoreria.trimmed().isEmpty();
    s.setSql(QStringList{QStringLiteral("select Primario, Observaciones, Importe, FechaEmision from Bancos"),
                         QStringLiteral(" where FechaEmision = :InFechaEmision"),
                         sinCuenta ? QStringLiteral("   and Tesoreria is null")
                                   : QStringLiteral("   and Tesoreria = :InCaja"),
                         QStringLiteral(" order by Primario")});
    s.param(QStringLiteral("InFechaEmision")).setValue(fb::Value(d));
    if (!sinCuenta) s.param(QStringLiteral("InCaja")).setString(Tesoreria.trimmed());
    std::vector<TPagoCaja> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        TPagoCaja p;
        p.Primario = s.field(0).asDouble();
        p.Observaciones = s.field(1).asString().trimmed();
        // A null amount reads as 0 and a null date as empty text, so each listed payment has both.
        p.Importe = s.field(2).isNull() ? 0 : s.field(2).asDouble();
        p.FechaEmision = s.field(3).isNull() ? QString() : s.field(3).asDate().toString(QStringLiteral("dd/MM/yy"));
        r.push_back(p);
    }
    s.close();
    t.commit();
    return r;
}

double NuevoPago(fb::Attachment& db, const QString& Observaciones, const QDateTime& Momento, const QString& Tesoreria,
                 int Caja) {
    // Dated by the business day, the same day Pagos looks up, so a payment entered before 06:00
    // appears in that day's list.
    const QDate d = Momento.time().hour() < 6 ? Momento.date().addDays(-1) : Momento.date();
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringLiteral("execute procedure PrNuevoBanco"));
    s.execQuery();
    // The key is drawn by PrNuevoBanco and read from its COD output before the row is inserted
    // with it.
    const double primario = s.field(QStringLiteral("COD")).asDouble();
    s.close();
    s.setSql(
        QStringList{QStringLiteral("insert into Bancos( Primario, Observaciones, FechaEmision, Tesoreria, Caja )"),
                    QStringLiteral("values( :InPrimario, :InObservaciones, :InFechaEmision, :InTesoreria, :InCaja )")});
    s.param(QStringLiteral("InPrimario")).setDouble(primario);
    // The text is cut to 50 characters, the same limit CambiaObservaciones keeps.
    s.param(QStringLiteral("InObservaciones")).setString(Observaciones.left(50));
    s.param(QStringLiteral("InFechaEmision")).setValue(fb::Value(d));
    // A company without its cash account set leaves the row without one rather than refuse it.
    if (Tesoreria.trimmed().isEmpty())
        s.param(QStringLiteral("InTesoreria")).setNull();
    else
        s.param(QStringLiteral("InTesoreria")).setString(Tesoreria.trimmed());
    s.param(QStringLiteral("InCaja")).setInteger(Caja);
    s.execQuery();
    g.commit();
    return primario;
}

void CambiaObservaciones(fb::Attachment& db, double Primario, const QString& Observaciones) {
    Actualiza(db, Primario, QStringLiteral("Observaciones"), fb::Value(Observaciones.left(50)));
}

void PonImportePago(fb::Attachment& db, double Primario, double Importe) {
    Actualiza(db, Primario, QStringLiteral("Importe"), fb::Value(Importe));
}

// Deletes in a transaction of its own; a key with no row deletes nothing.
void BorraPago(fb::Attachment& db, double Primario) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringLiteral("delete from Bancos where Primario = :InPrimario"));
    s.param(QStringLiteral("InPrimario")).setDouble(Primario);
    s.execQuery();
    g.commit();
}

TExtrasPeluqueria ExtrasPeluqueria(fb::Attachment& db, double Primario) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringLiteral("select Complemento1, Usuario from Tickets where Primario = :InPrimario"));
    s.param(QStringLiteral("InPrimario")).setDouble(Primario);
    s.execQuery();
    TExtrasPeluqueria e;
    // With no line of that key, or null columns, the dye stays empty and the operator 0.
    if (!s.eof()) {
        e.Tinte = s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
        e.Operario = s.field(1).isNull() ? 0 : s.field(1).asInteger();
    }
    s.close();
    t.commit();
    return e;
}

void PonExtrasPeluqueria(fb::Attachment& db, double Primario, const TExtrasPeluqueria& Extras) {
    fb::TransactionGuard g(db);
    TLineaTrabajo cambios;
    // Only Complemento1 and Usuario are set, so Actualiza rewrites those two columns and no other;
    // the dye is cut to 30 characters.
    cambios.Complemento1 = Extras.Tinte.left(30);
    cambios.Usuario = Extras.Operario;
    LineasTrabajo::Actualiza(g.transaction(), Primario, cambios);
    g.commit();
}

}  // namespace LineasTactil
