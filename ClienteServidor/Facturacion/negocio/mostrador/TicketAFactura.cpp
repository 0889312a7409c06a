// The conversion of a written ticket into a credit invoice and an invoice, in one transaction.
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAFactura.h"

#include <QDateTime>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/FacturacionTickets.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

// These texts go into TFacturaDeTicket::Aviso. kFaseFacturado followed by the invoice number is
// the mark written on a converted ticket's headers.
const QString TicketAFactura::kYaFacturado = QStringLiteral("Ticket YA FACTURADO ...");
const QString TicketAFactura::kNoEncontrado = QStringLiteral("Ticket NO ENCONTRADO ...");
const QString TicketAFactura::kSinLineas = QStringLiteral("Ticket SIN LINEAS ...");
const QString TicketAFactura::kFaseFacturado = QStringLiteral("Facturado ");

namespace {

// This is the length that each copied line's Denominacion is cut to.
constexpr int kDenominacionLinea = 60;

// One CabVentas header of the ticket. The fb::Value fields are copied unchanged into both new
// headers, Documento locates the row to mark, and Fase is kept trimmed for the check.
struct Cabecera {
    double Documento = 0;
    fb::Value Codigo, Cliente, Denominacion, Representante, Caja;
    QString Fase;
};

// The fb::Value fields are copied as they are. The doubles are the quantities and amounts that
// EscribeDocumento multiplies by the sign.
struct Linea {
    fb::Value Articulo, Iva, Precio, PrecioConIva, PrecioIvaIncluido;
    QString Denominacion, TipoIva;
    double Unidades = 0, Importe = 0, CuotaIva = 0, Total = 0, TotalIvaIncluido = 0;
};

using filas::Numero;

// Gets every header of the ticket in the period, in the caller's transaction. The order by
// Documento makes front() the lowest Documento, and that header supplies the customer data.
std::vector<Cabecera> LeeCabeceras(fb::Transaction& tr, const QString& Ticket, const QString& Periodo) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("select Documento, Codigo, Cliente, Denominacion, Representante, Caja, Fase"),
                         QStringLiteral("  from CabVentas"), QStringLiteral(" where Ticket = :InTicket"),
                         QStringLiteral("   and Periodo = :InPeriodo"), QStringLiteral(" order by Documento")});
    s.param(QStringLiteral("InTicket")).setString(Ticket);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    std::vector<Cabecera> c;
    for (s.execQuery(); !s.eof(); s.next())
        c.push_back({Numero(s.field(0)), s.field(1), s.field(2), s.field(3), s.field(4), s.field(5),
                     s.field(6).asString().trimmed()});
    s.close();
    return c;
}

// Gets the lines of all the ticket's headers, by header and then by Primario. For example, headers
// with 3 and 2 lines give 5 lines, in that order, in each new document.
std::vector<Linea> LeeLineas(fb::Transaction& tr, const QString& Ticket, const QString& Periodo) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{
        QStringLiteral("select LV.Articulo, LV.Denominacion, LV.Unidades, LV.Precio, LV.Importe, LV.Iva, LV.CuotaIva,"),
        QStringLiteral("       LV.Total, LV.TipoIva, LV.PrecioConIva, LV.PrecioIvaIncluido, LV.TotalIvaIncluido"),
        QStringLiteral("  from CabVentas CV, LinVentas LV"), QStringLiteral(" where CV.Documento = LV.Documento"),
        QStringLiteral("   and CV.Ticket = :InTicket"), QStringLiteral("   and CV.Periodo = :InPeriodo"),
        QStringLiteral(" order by CV.Documento, LV.Primario")});
    s.param(QStringLiteral("InTicket")).setString(Ticket);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    std::vector<Linea> l;
    for (s.execQuery(); !s.eof(); s.next()) {
        Linea x;
        x.Articulo = s.field(0);
        x.Denominacion = s.field(1).asString().left(kDenominacionLinea);
        x.Unidades = Numero(s.field(2));
        x.Precio = s.field(3);
        x.Importe = Numero(s.field(4));
        x.Iva = s.field(5);
        x.CuotaIva = Numero(s.field(6));
        x.Total = Numero(s.field(7));
        // A class that reads as nothing is class "0", so the totals still place the line.
        x.TipoIva = s.field(8).asString().trimmed();
        if (FuncionesTexto::TextoToReal(x.TipoIva) == 0) x.TipoIva = QStringLiteral("0");
        x.PrecioConIva = s.field(9);
        x.PrecioIvaIncluido = s.field(10);
        x.TotalIvaIncluido = Numero(s.field(11));
        l.push_back(std::move(x));
    }
    s.close();
    return l;
}

// Holds the number drawn from the series and the Documento key that InsertaCabecera returned.
struct Escrito {
    QString Numero;
    double Documento = 0;
};

Escrito EscribeDocumento(fb::Transaction& tr, const TTicketAFactura& d, const QString& Periodo, const QString& Serie,
                         const Cabecera& c, const std::vector<Linea>& lineas, double signo) {
    DocumentosVentas ventas = DocumentosVentas::Actual();
    Escrito e;
    // The number is drawn inside the same transaction as the rows that use it.
    e.Numero = ventas.TomaSiguiente(tr, NumeracionSeries::Factura, Serie, Periodo);
    filas::Columnas cab{
        {QStringLiteral("Factura"), fb::Value(e.Numero)},
        {QStringLiteral("FechaFra"), fb::Value(d.FechaTicket)},
        {QStringLiteral("Codigo"), c.Codigo},
        {QStringLiteral("Cliente"), c.Cliente},
        {QStringLiteral("Denominacion"), c.Denominacion},
        {QStringLiteral("FormaPago"), fb::Value(qint64(1))},
        {QStringLiteral("Representante"), c.Representante},
        {QStringLiteral("ACuenta"), fb::Value(0.0)},
        {QStringLiteral("FechaDocumento"), fb::Value(d.FechaTicket.toString(QStringLiteral("ddMM")))},
        {QStringLiteral("Periodo"), fb::Value(Periodo)},
        {QStringLiteral("Caja"), c.Caja},
    };
    // Almacen is added only with more than one warehouse and a user warehouse that reads as
    // non-zero; otherwise the column is left out.
    if (d.NumeroAlmacenes > 1 && FuncionesTexto::TextoToEntero(d.AlmacenUsuario) != 0)
        cab.emplace_back(QStringLiteral("Almacen"), fb::Value(qint64(FuncionesTexto::TextoToEntero(d.AlmacenUsuario))));
    if (d.ReferenciaCliente) cab.emplace_back(QStringLiteral("ReferenciaCliente"), fb::Value(qint64(1)));
    e.Documento = ventas.InsertaCabecera(tr, cab);
    // Quantities and amounts take the sign while prices keep theirs. For example, 2 units and
    // Importe 6 become -2 and -6 on the credit and 2 and 6 on the invoice.
    for (const Linea& l : lineas) {
        ventas.InsertaLinea(tr, {
                                    {QStringLiteral("Documento"), fb::Value(e.Documento)},
                                    {QStringLiteral("Periodo"), fb::Value(Periodo)},
                                    {QStringLiteral("Articulo"), l.Articulo},
                                    {QStringLiteral("Denominacion"), fb::Value(l.Denominacion)},
                                    {QStringLiteral("Unidades"), fb::Value(signo * l.Unidades)},
                                    {QStringLiteral("TotalUnidades"), fb::Value(signo * l.Unidades)},
                                    {QStringLiteral("Precio"), l.Precio},
                                    {QStringLiteral("Importe"), fb::Value(signo * l.Importe)},
                                    {QStringLiteral("Iva"), l.Iva},
                                    {QStringLiteral("CuotaIva"), fb::Value(signo * l.CuotaIva)},
                                    {QStringLiteral("Total"), fb::Value(signo * l.Total)},
                                    {QStringLiteral("TipoIva"), fb::Value(l.TipoIva)},
                                    {QStringLiteral("PrecioConIva"), l.PrecioConIva},
                                    {QStringLiteral("PrecioIvaIncluido"), l.PrecioIvaIncluido},
                                    {QStringLiteral("TotalIvaIncluido"), fb::Value(signo * l.TotalIvaIncluido)},
                                });
    }
    return e;
}

}  // namespace

QString TicketAFactura::Pregunta(const QString& Ticket) {
    return QStringLiteral("Esta Ud. Seguro de Convertir el Ticket ") + Ticket + QStringLiteral(" en Factura");
}

// Gathers the program's settings at call time, so Convierte depends only on the values it is
// passed.
TTicketAFactura TicketAFactura::DelPrograma(const QString& Ticket, const QString& SerieAbono,
                                            const QString& SerieFactura, const QDate& FechaTicket) {
    TTicketAFactura d;
    d.Ticket = Ticket;
    d.SerieAbono = SerieAbono;
    d.SerieFactura = SerieFactura;
    d.FechaTicket = FechaTicket;
    d.NumeroAlmacenes = TAp().NumeroAlmacenes;
    d.AlmacenUsuario = TAp().AlmacenUsuario;
    d.ReferenciaCliente = FuncionesTexto::EsSi(OpVentas().ReferenciaClienteCV);
    return d;
}

TFacturaDeTicket TicketAFactura::Convierte(const TTicketAFactura& Datos, const QString& Periodo) {
    const QString ticket = Datos.Ticket.trimmed();
    const QString serieAbono = Datos.SerieAbono.trimmed().toUpper();
    const QString serieFactura = Datos.SerieFactura.trimmed().toUpper();
    TFacturaDeTicket r;
    // The series must be a single character after trimming. For example, " a" becomes "A" and is
    // accepted, while "" or "AB" returns kSerieOFactura and writes nothing.
    if (serieAbono.size() != 1 || serieFactura.size() != 1) {
        r.Aviso = FacturacionTickets::kSerieOFactura;
        return r;
    }
    // The invoices take the ticket's day in the working period's year.
    TTicketAFactura d = Datos;
    // Only the year changes. For example, a ticket dated 29 February under Periodo "2023" gives an
    // invalid date, so the result is kFecha.
    d.FechaTicket = Datos.FechaTicket.isValid() ? QDate(FuncionesTexto::TextoToEntero(Periodo),
                                                        Datos.FechaTicket.month(), Datos.FechaTicket.day())
                                                : QDate();
    if (!d.FechaTicket.isValid()) {
        r.Aviso = FacturacionTickets::kFecha;
        return r;
    }
    // The lambda runs with a transaction under the lock on the invoice series, and it may run more
    // than once.
    FacturacionAlbaranes::EnCerrojoSerie(Periodo, serieFactura, [&](fb::Transaction& tr) {
        // Resets the result so that a warning or numbers from an earlier run do not carry over.
        r = TFacturaDeTicket();
        const std::vector<Cabecera> cabeceras = LeeCabeceras(tr, ticket, Periodo);
        if (ticket.isEmpty() || cabeceras.empty()) {
            r.Aviso = kNoEncontrado;
            return;
        }
        // If any one of the ticket's headers is already marked, the whole conversion is refused.
        for (const Cabecera& c : cabeceras)
            if (c.Fase.startsWith(kFaseFacturado)) {
                r.Aviso = kYaFacturado;
                return;
            }
        const std::vector<Linea> lineas = LeeLineas(tr, ticket, Periodo);
        if (lineas.empty()) {
            r.Aviso = kSinLineas;
            return;
        }
        // The credit first, so that with one series for both the invoice follows it.
        const Escrito abono = EscribeDocumento(tr, d, Periodo, serieAbono, cabeceras.front(), lineas, -1);
        const Escrito factura = EscribeDocumento(tr, d, Periodo, serieFactura, cabeceras.front(), lineas, 1);

        // The mark is written on the rows read: another workstation converting the same ticket
        // meets their lock, runs again and finds it.
        for (const Cabecera& c : cabeceras) DocumentosVentas::PonFase(tr, c.Documento, kFaseFacturado + factura.Numero);
        // Both numbers and both Documento keys are returned. Lineas is the count copied into each
        // document.
        r.Abono = abono.Numero;
        r.DocumentoAbono = abono.Documento;
        r.Factura = factura.Numero;
        r.DocumentoFactura = factura.Documento;
        r.Lineas = int(lineas.size());
    });
    // Logs only a conversion that produced documents.
    if (r.Aviso.isEmpty())
        qCInfo(lcNegocio, "Ticket %s facturado: abono %s, factura %s", qUtf8Printable(ticket), qUtf8Printable(r.Abono),
               qUtf8Printable(r.Factura));
    return r;
}

void TicketAFactura::PonDenominacion(fb::Attachment& db, const QString& Factura, const QString& Periodo,
                                     const QString& Denominacion) {
    fb::TransactionGuard g(db);
    // The invoice's name is cut to 40 characters and written in a transaction of its own.
    DocumentosVentas::PonDenominacionFactura(g.transaction(), Factura, Periodo, Denominacion.left(40));
    g.commit();
}

double TicketAFactura::DocumentoFactura(fb::Attachment& db, const QString& Factura, const QString& Periodo) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select Documento from CabVentas"),
                         QStringLiteral(" where Factura = :InFactura"), QStringLiteral("   and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    // Gives 0 when no header has that invoice number in the period.
    const double d = s.eof() ? 0 : Numero(s.field(0));
    s.close();
    g.commit();
    return d;
}
