// The daily closing's pending tickets and their invoicing, one invoice per day and payment method.
#include "ClienteServidor/Facturacion/negocio/ventas/CierreDiarioVentas.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RecibosVentasTransaccion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Midnight at the start of the day. It opens a range, and with addDays(1) and addMSecs(-1) it
// gives a day's last millisecond: for 15 March that is 16 March 00:00:00.000 minus 1 ms, or 15
// March 23:59:59.999.
QDateTime Momento(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

using filas::Entero;
using filas::Numero;
using filas::Texto;

// Raised inside an invoice's transaction when its tickets are gone (another workstation took
// them): the transaction rolls back, so no number is spent on an empty invoice.
struct SinTickets {};

// The tickets an invoice of the closing takes: those of the ticket series, the warehouse, the
// period, without invoice. The group read and the procedure must agree on them.
const QStringList kCondicionTickets{
    QStringLiteral("   and CV.Periodo = :InPeriodo"),
    QStringLiteral("   and TrimM(CV.Factura) = ''"),
    QStringLiteral("   and TrimM(CV.Ticket) <> ''"),
    QStringLiteral("   and CV.Ticket between :InTicketD and :InTicketH"),
    QStringLiteral("   and coalesce( CV.Almacen, 0 ) = :InAlmacen"),
};

// With NumeroAlmacenes 0 the invoices take warehouse 0, which matches tickets whose warehouse is
// null through the coalesce in kCondicionTickets. Otherwise they take the user's warehouse:
// NumeroAlmacenes 3 and AlmacenUsuario 2 give 2.
int AlmacenFacturas(const TAjustesCierre& a) { return a.NumeroAlmacenes == 0 ? 0 : a.AlmacenUsuario; }

}  // namespace

// Reads the headers of the period that have a ticket number but no invoice, joined to their totals
// row for the closed flag. Each row is copied into a TPendienteCierre, in ticket date and then
// ticket number order.
std::vector<TPendienteCierre> CierreDiarioVentas::PendientesCierre(fb::Attachment& db, const QString& Periodo,
                                                                   int Caja) {
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    QStringList sql{QStringLiteral("Select CV.Documento as Documento,"),
                    QStringLiteral("       CV.Factura as Factura,"),
                    QStringLiteral("       CV.Ticket as Ticket,"),
                    QStringLiteral("       CV.Codigo as Codigo,"),
                    QStringLiteral("       CV.Denominacion as Denominacion,"),
                    QStringLiteral("       CV.FechaFra as FechaFra,"),
                    QStringLiteral("       CV.FechaTic as FechaTic,"),
                    QStringLiteral("       CV.FormaPago as FormaPago,"),
                    QStringLiteral("       CV.Representante as Representante,"),
                    QStringLiteral("       CV.Almacen as Almacen,"),
                    QStringLiteral("       TV.DocumentoCerrado as DocumentoCerrado,"),
                    QStringLiteral("       CV.Caja"),
                    QStringLiteral("  From CabVentas CV, TotVentas TV"),
                    QStringLiteral(" where CV.Documento = TV.Documento"),
                    QStringLiteral("   and TrimM(CV.Factura) = ''"),
                    QStringLiteral("   and TrimM(CV.Ticket) <> ''"),
                    QStringLiteral("   and CV.Periodo = :InPeriodo")};
    // The till condition and its InCaja parameter are added under the same test, so the statement
    // never has one without the other; 0 reads every till.
    if (Caja != 0) sql << QStringLiteral("   and CV.Caja = :InCaja");
    sql << QStringLiteral("order by FechaTic, Ticket");
    s.setSql(sql);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    if (Caja != 0) s.param(QStringLiteral("InCaja")).setInteger(Caja);
    std::vector<TPendienteCierre> filas;
    for (s.execQuery(); !s.eof(); s.next()) {
        TPendienteCierre p;
        p.Documento = Numero(s, "Documento");
        p.Factura = Texto(s, "Factura");
        p.Ticket = Texto(s, "Ticket");
        p.Codigo = qint64(Numero(s, "Codigo"));
        p.Denominacion = Texto(s, "Denominacion");
        p.FechaFra = s.field(QStringLiteral("FechaFra")).asDate();
        p.FechaTic = s.field(QStringLiteral("FechaTic")).asDate();
        p.FormaPago = Entero(s, "FormaPago");
        p.Representante = Entero(s, "Representante");
        p.Almacen = Entero(s, "Almacen");
        p.Caja = Entero(s, "Caja");
        p.DocumentoCerrado = Texto(s, "DocumentoCerrado");
        filas.push_back(std::move(p));
    }
    s.close();
    return filas;
}

QDate CierreDiarioVentas::DiaDelPeriodo(const QString& Dia, const QString& Periodo) {
    return FacturacionParticular::FechaFactura(Dia, Periodo);
}

// Takes the first character of the warehouse's SerieFacturaTPV. An empty value stays empty after
// left(1), and FacturaTicketsHasta turns that into "Serie de Facturas No Definida".
QString CierreDiarioVentas::SerieFacturaAlmacen(fb::Attachment& db, int Almacen) {
    return filas::LeeTexto(db,
                           {QStringLiteral("Select SerieFacturaTPV From Almacenes"),
                            QStringLiteral("where CodigoAlmacenes = :InAlmacen")},
                           {{QStringLiteral("InAlmacen"), fb::Value(Almacen)}})
        .left(1);
}

QString CierreDiarioVentas::SerieFactura(fb::Attachment& db, const TAjustesCierre& Ajustes) {
    return Ajustes.NumeroAlmacenes > 0 ? SerieFacturaAlmacen(db, Ajustes.AlmacenUsuario)
                                       : Ajustes.SerieTPVFraCV.trimmed().left(1);
}

QString CierreDiarioVentas::MensajeFallo(const TFacturaDiaria& f) {
    return QStringLiteral("Error Facturando Tickets del Día ") + FuncionesFechas::FechaCorta(f.FechaTic) +
           QStringLiteral(" Forma de Pago ") + QString::number(f.FormaPago) + QStringLiteral(" ...\n") + f.Error;
}

// Works in two phases. First, one read-only pass groups the pending tickets into (stamp, payment
// method) pairs from 1 January up to the chosen day. Then each pair gets its own locked
// transaction, which takes a number, runs prFacturaTickets, counts what it took, updates the
// receivables and sets the listed mark.
std::vector<TFacturaDiaria> CierreDiarioVentas::FacturaTicketsHasta(
    fb::Attachment& db, const TAjustesCierre& Ajustes, const QString& Dia,
    const std::function<void(const TFacturaDiaria&)>& Avance) {
    const QDate hasta = DiaDelPeriodo(Dia, Ajustes.Periodo);
    if (!hasta.isValid()) throw fb::Error(QStringLiteral("Fecha No Correcta ..."));
    const QString serie = SerieFactura(db, Ajustes);
    if (serie.isEmpty()) throw fb::Error(QStringLiteral("Serie de Facturas No Definida ..."));
    // The ticket range is the series' first character followed by 00001 to 99999, compared as text
    // by the between condition; a series " T" gives "T00001" to "T99999".
    const QString serieTicket = Ajustes.SerieTPVCV.trimmed().left(1);
    const QString ticketD = serieTicket + QStringLiteral("00001");
    const QString ticketH = serieTicket + QStringLiteral("99999");
    const int almacen = AlmacenFacturas(Ajustes);
    // Binds the four parameters of kCondicionTickets. The group read and the procedure call both
    // go through it, so they select the same tickets.
    const auto condicion = [&](fb::Statement& s) {
        s.param(QStringLiteral("InPeriodo")).setString(Ajustes.Periodo);
        s.param(QStringLiteral("InTicketD")).setString(ticketD);
        s.param(QStringLiteral("InTicketH")).setString(ticketH);
        s.param(QStringLiteral("InAlmacen")).setInteger(almacen);
    };

    std::vector<TFacturaDiaria> facturas;
    std::vector<fb::Value> momentos;  // the exact stamps, which the procedure matches
    {
        fb::TransactionGuard g(db);  // a read: rolled back on the way out
        fb::Statement s(&db, &g.transaction());
        // The grouping is on the stored stamp, so tickets of one day stamped with different times
        // give separate entries and separate invoices.
        s.setSql(QStringList{QStringLiteral("Select CV.FechaTic, CV.FormaPago"), QStringLiteral("  From CabVentas CV"),
                             QStringLiteral(" where CV.FechaTic >= :InFechaD"),
                             QStringLiteral("   and CV.FechaTic <= :InFechaH")} +
                 kCondicionTickets +
                 QStringList{QStringLiteral("   and CV.FormaPago is not null"),
                             QStringLiteral("group by CV.FechaTic, CV.FormaPago"),
                             QStringLiteral("order by CV.FechaTic, CV.FormaPago")});
        // The range starts on 1 January of the chosen day's year, so pending tickets of earlier
        // days are invoiced in the same run.
        s.param(QStringLiteral("InFechaD")).setDateTime(Momento(QDate(hasta.year(), 1, 1)));
        // The whole chosen day, whatever time a ticket was stamped with.
        s.param(QStringLiteral("InFechaH")).setDateTime(Momento(hasta.addDays(1)).addMSecs(-1));
        condicion(s);
        for (s.execQuery(); !s.eof(); s.next()) {
            TFacturaDiaria f;
            // FechaTic keeps only the date, while momentos keeps the field itself at the same
            // index. Both are pushed together so that momentos[i] always belongs to facturas[i].
            f.FechaTic = s.field(0).asDate();
            f.FormaPago = Entero(s.field(1));
            facturas.push_back(f);
            momentos.push_back(s.field(0));
        }
        s.close();
    }

    for (size_t i = 0; i < facturas.size(); ++i) {
        TFacturaDiaria& f = facturas[i];
        // Avance hears of the entry before its transaction, while Factura is still empty.
        if (Avance) Avance(f);
        try {
            FacturacionAlbaranes::EnCerrojoSerie(db, Ajustes.Periodo, serie, [&](fb::Transaction& tr) {
                // The number and count are set only at the end of the body, so an entry carries a
                // number only when every step before it went through.
                f.Factura.clear();
                f.Tickets = 0;
                const QString numero = FacturacionAlbaranes::TomaFactura(tr, Ajustes.Periodo, serie);
                fb::Statement s(tr.database(), &tr);
                s.setSql(
                    QStringLiteral("execute procedure prFacturaTickets( :InPeriodo, :InAlmacen, :InFactura, "
                                   ":InTicketD, :InTicketH, :InFechaTic, :InFormaPago )"));
                condicion(s);
                s.param(QStringLiteral("InFactura")).setString(numero);
                s.param(QStringLiteral("InFechaTic")).setValue(momentos[i]);
                s.param(QStringLiteral("InFormaPago")).setInteger(f.FormaPago);
                s.execQuery();
                s.close();
                // Counts the period's headers now bearing the new number, to tell whether the
                // procedure found any tickets. No row reads as 0, and 0 raises SinTickets.
                s.setSql(QStringList{QStringLiteral("select count(*) from CabVentas"),
                                     QStringLiteral(" where Periodo = :InPeriodo and Factura = :InFactura")});
                s.param(QStringLiteral("InPeriodo")).setString(Ajustes.Periodo);
                s.param(QStringLiteral("InFactura")).setString(numero);
                s.execQuery();
                const int tickets = s.eof() ? 0 : Entero(s.field(0));
                s.close();
                if (tickets == 0) throw SinTickets{};
                // Runs inside tr, so a failure here takes the whole invoice back with it.
                ActualizaRecibosFacturaVentas(tr, numero);
                // The listed mark may refuse (receivables not matching the documents): the invoice
                // stands without it, as it always has.
                try {
                    s.setSql(QStringLiteral("execute procedure prListadaFacturaCabVentas( :InPeriodo, :InFactura )"));
                    s.param(QStringLiteral("InPeriodo")).setString(Ajustes.Periodo);
                    s.param(QStringLiteral("InFactura")).setString(numero);
                    s.execQuery();
                    s.close();
                } catch (const fb::Error& e) {
                    qCWarning(lcNegocio, "Cierre diario: marca de listada de %s: %s", qUtf8Printable(numero),
                              qUtf8Printable(e.message()));
                }
                f.Factura = numero;
                f.Tickets = tickets;
            });
        } catch (const SinTickets&) {
            // The pair had no tickets left: its entry keeps an empty number and error, and the
            // loop goes on to the next pair.
            continue;
        } catch (const std::exception& e) {
            f.Factura.clear();
            f.Tickets = 0;
            const auto* error = dynamic_cast<const fb::Error*>(&e);
            f.Error = error ? error->message() : QString::fromLocal8Bit(e.what());
            qCWarning(lcNegocio, "%s", qUtf8Printable(MensajeFallo(f)));
            facturas.resize(i + 1);
            break;
        }
        // Reached only for an invoice that was made, since the two handlers above leave through
        // continue or break.
        qCInfo(lcNegocio, "Cierre diario: factura %s, %d tickets del %s, forma de pago %d", qUtf8Printable(f.Factura),
               f.Tickets, qUtf8Printable(f.FechaTic.toString(Qt::ISODate)), f.FormaPago);
    }
    // Drops the SinTickets entries, the only ones with neither number nor error. For pairs A made,
    // B empty and C failed, the result is A and C.
    std::erase_if(facturas, [](const TFacturaDiaria& f) { return f.Factura.isEmpty() && f.Error.isEmpty(); });
    return facturas;
}

// Works in three steps. It collects the period's invoices not yet marked listed, then gives each
// one its own committed transaction for the listed mark and the treasury update. Finally one
// transaction closes the year's documents up to the day. Any failure is thrown out, and the
// invoices already committed stay.
void CierreDiarioVentas::CierraFacturasSucursal(fb::Attachment& db, const TAjustesCierre& Ajustes, const QString& Dia) {
    const QDate dia = DiaDelPeriodo(Dia, Ajustes.Periodo);
    if (!dia.isValid()) throw fb::Error(QStringLiteral("Fecha No Correcta ..."));
    const int anio = dia.year();
    // By default the invoice dates run from 1 January of the day's year to the day itself.
    QDate desde(anio, 1, 1), hasta = dia;
    bool filtra = true;
    // The 2010 period was split in two sections.
    if (Ajustes.Periodo == QStringLiteral("2010")) {
        // Section 1 stops at 30 June and section 2 starts on 1 July; for the day 15 September that
        // gives 01/01–30/06 or 01/07–15/09. Any other section drops the date filter, and the date
        // parameters with it.
        if (Ajustes.TramoPeriodo == QStringLiteral("1")) {
            if (dia > QDate(anio, 6, 30)) hasta = QDate(anio, 6, 30);
        } else if (Ajustes.TramoPeriodo == QStringLiteral("2")) {
            desde = QDate(anio, 7, 1);
        } else {
            filtra = false;
        }
    }
    QStringList facturas;
    {
        fb::TransactionGuard g(db);
        fb::Statement s(&db, &g.transaction());
        QStringList sql{QStringLiteral("Select CV.Factura, Max( TV.ListadaFactura ), Cv.Periodo"),
                        QStringLiteral("  From CabVentas CV, TotVentas TV"),
                        QStringLiteral(" where CV.Documento = TV.Documento"),
                        QStringLiteral("   and TrimM( CV.Factura ) <> ''"),
                        QStringLiteral("   and TrimM( TV.ListadaFactura ) <> 'Si'")};
        if (filtra)
            sql << QStringLiteral("   and CV.FechaFra >= :InFechaD")
                << QStringLiteral("   and CV.FechaFra <= :InFechaH");
        sql << QStringLiteral("   and CV.Periodo = :InPeriodo") << QStringLiteral("group by CV.Periodo, CV.Factura ")
            << QStringLiteral("order by CV.Periodo, CV.Factura");
        s.setSql(sql);
        if (filtra) {
            s.param(QStringLiteral("InFechaD")).setDateTime(Momento(desde));
            s.param(QStringLiteral("InFechaH")).setDateTime(Momento(hasta.addDays(1)).addMSecs(-1));
        }
        s.param(QStringLiteral("InPeriodo")).setString(Ajustes.Periodo);
        for (s.execQuery(); !s.eof(); s.next()) facturas << s.field(0).asString().trimmed();
        s.close();
    }
    for (const QString& factura : facturas) {
        // Each invoice has its own transaction, committed at the end of the iteration. A throw
        // before the commit leaves the guard to roll back only that invoice.
        fb::TransactionGuard g(db);
        fb::Statement s(&db, &g.transaction());
        s.setSql(QStringLiteral("execute procedure prListadaFacturaCabVentas( :InPeriodo, :InFactura )"));
        s.param(QStringLiteral("InPeriodo")).setString(Ajustes.Periodo);
        s.param(QStringLiteral("InFactura")).setString(factura);
        s.execQuery();
        s.close();
        s.setSql(
            QStringLiteral("execute procedure prActualizaVentasTesoreria( :InPeriodo, :InFacturaD, :InFacturaH, "
                           ":InFechaD, :InFechaH, :InCaja )"));
        s.param(QStringLiteral("InPeriodo")).setString(Ajustes.Periodo);
        s.param(QStringLiteral("InFacturaD")).setString(factura);
        s.param(QStringLiteral("InFacturaH")).setString(factura);
        // The treasury update covers the whole calendar year of the day, not the section's range.
        s.param(QStringLiteral("InFechaD")).setDateTime(Momento(QDate(anio, 1, 1)));
        s.param(QStringLiteral("InFechaH")).setDateTime(Momento(QDate(anio, 12, 31).addDays(1)).addMSecs(-1));
        s.param(QStringLiteral("InCaja")).setString(Ajustes.Caja);
        s.execQuery();
        s.close();
        g.commit();
    }
    // Runs once after every invoice, over the literal invoice range and from 1 January to the end
    // of the chosen day.
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(
        QStringLiteral("execute procedure PrCierraDocumentosVentas( :InFacturaD, :InFacturaH, :InFechaD, :InFechaH )"));
    s.param(QStringLiteral("InFacturaD")).setString(QStringLiteral("000001"));
    s.param(QStringLiteral("InFacturaH")).setString(QStringLiteral("Z99999"));
    s.param(QStringLiteral("InFechaD")).setDateTime(Momento(QDate(anio, 1, 1)));
    s.param(QStringLiteral("InFechaH")).setDateTime(Momento(dia.addDays(1)).addMSecs(-1));
    s.execQuery();
    s.close();
    g.commit();
}
