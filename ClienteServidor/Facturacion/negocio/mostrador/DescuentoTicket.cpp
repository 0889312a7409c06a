/*
 * Writes a ticket's closing discount and its customer card, and reads cards and their written
 * tickets. Aplica derives the discount from the ticket amount and the agreed total, then writes it
 * as one line through PagosMixtosTicket. It also stamps the card on the ticket's Tickets rows, all
 * in one transaction. The card lookups read the Chicos table both ways, and Extracto lists a
 * card's sales from CabVentas joined to TotVentas. The readers never commit.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/DescuentoTicket.h"

#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace DescuentoTicket {

double TotalConPorcentaje(double Importe, double Porcentaje) {
    // Example: Importe 33.33 at 10% gives a discount of 3.333, rounded to 3.33, so the total is
    // 30.00.
    return FuncionesTexto::Redondea(Importe - FuncionesTexto::Redondea(Porcentaje / 100 * Importe, 2), 2);
}

double Aplica(fb::Attachment& db, const TDescuento& d, const TTasasIva& Tasas) {
    // Example: Importe 25.40 with Total 20 gives a 5.40 discount. A Total equal to Importe gives
    // 0, and then no line is written.
    const double descuento = d.Total ? FuncionesTexto::Redondea(d.Importe - *d.Total, 2) : 0;
    // Thrown before the transaction opens, so nothing is written.
    if (descuento < 0) throw fb::Error(QString::fromUtf8(kTotalMayor));
    fb::TransactionGuard g(db);
    double primario = 0;
    if (descuento > 0) {
        // The closing's discount line: all of the amount given, as a percentage of itself.
        TCobroTicket c;
        c.DescuentoBusqueda = 100;
        primario = PagosMixtosTicket::LineaDescuentoTicket(g.transaction(), d.Destino, d.Articulo, descuento, c, Tasas);
    }
    // The card goes on every row carrying the ticket's Documento, in the same transaction as the
    // discount line.
    if (d.Chico != 0) {
        fb::Statement s(&db, &g.transaction());
        s.setSql(QStringList{QStringLiteral("update Tickets set Chico = :InChico"),
                             QStringLiteral(" where Documento = :InDocumento")});
        s.param(QStringLiteral("InChico")).setInteger(d.Chico);
        s.param(QStringLiteral("InDocumento")).setDouble(d.Destino.Documento);
        s.execQuery();
    }
    g.commit();
    return primario;
}

std::optional<qint32> ChicoDeTarjeta(fb::Attachment& db, const QString& Tarjeta) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select CodigoChico from Chicos"), QStringLiteral(" where Tarjeta = :InTarjeta")});
    s.param(QStringLiteral("InTarjeta")).setString(Tarjeta.trimmed());
    s.execQuery();
    std::optional<qint32> r;
    // The card code is read as a double and truncated to qint32. Only the first matching card is
    // used.
    if (!s.eof()) r = qint32(s.field(0).asDouble());
    s.close();
    return r;
}

std::optional<QString> TarjetaDeChico(fb::Attachment& db, qint32 Chico) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select Tarjeta from Chicos"),
                         QStringLiteral(" where CodigoChico = :InCodigoChico")});
    s.param(QStringLiteral("InCodigoChico")).setInteger(Chico);
    s.execQuery();
    std::optional<QString> r;
    // A card that exists with a null Tarjeta gives an empty string, which the caller can tell
    // apart from none (no such card).
    if (!s.eof()) r = s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
    s.close();
    return r;
}

qint32 ChicoDelTicket(fb::Attachment& db, double Documento) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select max( Chico ) from Tickets"),
                         QStringLiteral(" where Documento = :InDocumento")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    // Max over no rows returns a null, which gives 0.
    const qint32 r = s.eof() || s.field(0).isNull() ? 0 : qint32(s.field(0).asDouble());
    s.close();
    return r;
}

std::vector<TTicketTarjeta> Extracto(fb::Attachment& db, qint32 Chico) {
    std::vector<TTicketTarjeta> r;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select CV.Ticket, CV. FechaTic, TV.Totales"),
                         QStringLiteral("  from CabVentas CV, TotVentas TV"),
                         QStringLiteral(" where CV.Documento = TV.Documento"), QStringLiteral("   and CV.Chico = :InChico"),
                         QStringLiteral(" order by CV.FechaTic desc")});
    s.param(QStringLiteral("InChico")).setInteger(Chico);
    for (s.execQuery(); !s.eof(); s.next()) {
        TTicketTarjeta t;
        t.Ticket = s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
        // A null date leaves FechaTic as a default QDate, which is invalid. A null total gives 0.
        if (!s.field(1).isNull()) t.FechaTic = s.field(1).asDate();
        t.Totales = s.field(2).isNull() ? 0 : s.field(2).asDouble();
        r.push_back(t);
    }
    s.close();
    return r;
}

}  // namespace DescuentoTicket
