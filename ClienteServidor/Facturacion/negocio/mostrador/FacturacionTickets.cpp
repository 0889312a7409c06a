// The invoicing of a customer's tickets: the list, the totals it shows, and the two documents.
#include "ClienteServidor/Facturacion/negocio/mostrador/FacturacionTickets.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CabecerasTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

// The per-customer page's words: both pages refuse alike.
const QString FacturacionTickets::kSerieOFactura = QStringLiteral("Serie o Factura No Correcta ...");
const QString FacturacionTickets::kFecha = QStringLiteral("Fecha No Correcta ...");

namespace {

// Descriptions are cut to 40 characters for a header and 60 for a line.
constexpr int kDenominacionCabecera = 40;
constexpr int kDenominacionLinea = 60;

// One row as read: the table's own column names, in field order, with their values. The new
// documents are made of these, so every column not named by the rules is the ticket's.
struct Fila {
    QStringList Columnas;
    std::vector<fb::Value> Valores;

    // Names are compared in upper case, as LeeFilas stores them. If the row lacks the column, Pon
    // does nothing, so setting a column the table doesn't have writes nothing.
    void Pon(const QString& Columna, const fb::Value& Valor) {
        const int i = Columnas.indexOf(Columna.toUpper());
        if (i >= 0) Valores[size_t(i)] = Valor;
    }
    // Returns 0 both for a missing column and for a null value.
    double Numero(const char* Columna) const {
        const int i = Columnas.indexOf(QString::fromLatin1(Columna).toUpper());
        return i < 0 || Valores[size_t(i)].isNull() ? 0 : Valores[size_t(i)].asDouble();
    }
    fb::Value Valor(const char* Columna) const {
        const int i = Columnas.indexOf(QString::fromLatin1(Columna).toUpper());
        return i < 0 ? fb::Value() : Valores[size_t(i)];
    }
    QString Texto(const char* Columna) const {
        const int i = Columnas.indexOf(QString::fromLatin1(Columna).toUpper());
        return i < 0 ? QString() : Valores[size_t(i)].asString().trimmed();
    }
};

// The ticket's description is used only when the line is written into the credit.
struct LineaTicket {
    Fila Linea;
    QString Descripcion;  // the ticket and its date
};

// Column names are taken once from the statement's description and shared by every row. Values are
// matched to them by position.
std::vector<Fila> LeeFilas(fb::Statement& s) {
    std::vector<Fila> filas;
    QStringList columnas;
    for (const fb::Column& c : s.columns()) columnas << c.name.trimmed().toUpper();
    for (s.execQuery(); !s.eof(); s.next()) filas.push_back({columnas, s.row()});
    s.close();
    return filas;
}

// The row as the service's named columns; the names come from the database's own description of
// the row, never from typed text.
filas::Columnas Columnas(const Fila& f) {
    filas::Columnas c;
    for (int i = 0; i < f.Columnas.size(); ++i) c.emplace_back(f.Columnas[i], f.Valores[size_t(i)]);
    return c;
}

// The line's amounts worked out again from its units and prices, as the sales lines do.
void CalculaLinea(Fila& l, const TDMFactu::TAjustesLinea& a) {
    // The amounts are recomputed from the line's units, quantities, price, discounts, VAT, pieces,
    // currency, levy, transport price and withholding. Only the derived amounts are written back.
    // Precio is replaced only when the price comes from pieces.
    TDMFactu::TLineaImportes i;
    i.Unidades = l.Numero("Unidades");
    i.Cantidades[0] = l.Numero("Cantidad");
    i.Cantidades[1] = l.Numero("UnidadesA");
    i.Cantidades[2] = l.Numero("UnidadesB");
    i.Cantidades[3] = l.Numero("UnidadesC");
    i.Precio = l.Numero("Precio");
    i.Descuento = l.Numero("Descuento");
    static const char* const cascada[5] = {"DtoCascada1", "DtoCascada2", "DtoCascada3", "DtoCascada4", "DtoCascada5"};
    for (int k = 0; k < 5; ++k) i.DtoCascada[k] = l.Numero(cascada[k]);
    i.Iva = l.Numero("Iva");
    i.Piezas = l.Numero("Piezas");
    i.PrecioPieza = l.Numero("PrecioPieza");
    i.PrecioDivisa = l.Numero("PrecioDivisa");
    i.Canon = l.Numero("Canon");
    i.PrecioPorte = l.Numero("PrecioPorte");
    i.TantoRetencion = l.Numero("TantoRetencion");
    // The article's family is looked up only when there is a transport price and Aridos is set.
    if (i.PrecioPorte != 0 && a.Aridos) DMFactu().SacaFamiliaArticulo(l.Texto("Articulo"), i.FamiliaArticulo);
    TDMFactu::ImportesLineaVentas(i, a);
    l.Pon(QStringLiteral("TotalUnidades"), fb::Value(i.TotalUnidades));
    if (i.PrecioDePiezas) l.Pon(QStringLiteral("Precio"), fb::Value(i.Precio));
    l.Pon(QStringLiteral("Importe"), fb::Value(i.Importe));
    l.Pon(QStringLiteral("ImporteDivisa"), fb::Value(i.ImporteDivisa));
    l.Pon(QStringLiteral("Retencion"), fb::Value(i.Retencion));
    l.Pon(QStringLiteral("CuotaIva"), fb::Value(i.CuotaIva));
    l.Pon(QStringLiteral("Total"), fb::Value(i.Total));
    l.Pon(QStringLiteral("PrecioConIva"), fb::Value(i.PrecioConIva));
    l.Pon(QStringLiteral("TotalIvaIncluido"), fb::Value(i.TotalIvaIncluido));
}

struct Documento {
    QString Numero;
    double Clave = 0;
};

// A new header from the first ticket's, with its number and the invoice date; then its lines.
Documento EscribeDocumento(fb::Transaction& tr, const QString& Periodo, const QString& Serie, const QDate& Fecha,
                           Fila Cabecera, const std::vector<LineaTicket>& Lineas, bool Abono, const Fila* Cliente) {
    // A decimal count of 0 in the settings is raised to 2 amount decimals.
    const TDMFactu::TAjustesLinea ajustes = [] {
        TDMFactu::TAjustesLinea a = TDMFactu::AjustesLineaVentas();
        if (a.DecimalImporte == 0) a.DecimalImporte = 2;
        return a;
    }();
    DocumentosVentas ventas = DocumentosVentas::Actual();
    Documento d;
    // The number comes from the invoice numbering of the given series and period, and the key is a
    // new header key. Because Cabecera is taken by value, each call edits its own copy of the
    // first ticket's header.
    d.Numero = ventas.TomaSiguiente(tr, NumeracionSeries::Factura, Serie, Periodo);
    d.Clave = ventas.NuevaClaveCabecera(tr);
    Cabecera.Pon(QStringLiteral("Documento"), fb::Value(d.Clave));
    Cabecera.Pon(QStringLiteral("Factura"), fb::Value(d.Numero));
    // The ticket number is cleared, the amount on account is zeroed, the selection mark is nulled
    // and diners are set to 0. The new document therefore has no ticket number, and its diners
    // don't count again in the diners per day.
    Cabecera.Pon(QStringLiteral("Ticket"), fb::Value(QString()));
    Cabecera.Pon(QStringLiteral("ACuenta"), fb::Value(0.0));
    // The document date is the invoice date as day and month: 5 March gives "0503".
    Cabecera.Pon(QStringLiteral("FechaDocumento"), fb::Value(Fecha.toString(QStringLiteral("ddMM"))));
    Cabecera.Pon(QStringLiteral("FechaFra"), fb::Value(QDateTime(Fecha, QTime(0, 0))));
    Cabecera.Pon(QStringLiteral("Seleccion"), fb::Value());
    Cabecera.Pon(QStringLiteral("Comensales"), fb::Value(qint64(0)));
    Cabecera.Pon(QStringLiteral("Periodo"), fb::Value(Periodo));
    if (Cliente) {
        Cabecera.Pon(QStringLiteral("Codigo"), fb::Value(qint64(Cliente->Numero("Codigo"))));
        Cabecera.Pon(QStringLiteral("Denominacion"),
                     fb::Value(Cliente->Texto("Denominacion").left(kDenominacionCabecera)));
        Cabecera.Pon(QStringLiteral("Cliente"), fb::Value(Cliente->Texto("CodigoCuentas")));
        const int i = Cliente->Columnas.indexOf(QStringLiteral("FORMAPAGO"));
        // The payment method is copied as read, so a null stays null instead of becoming 0.
        // Customer data is set only when Cliente is given, which is the invoice.
        Cabecera.Pon(QStringLiteral("FormaPago"), i < 0 ? fb::Value() : Cliente->Valores[size_t(i)]);
    }
    ventas.InsertaCabecera(tr, Columnas(Cabecera));
    for (const LineaTicket& t : Lineas) {
        Fila l = t.Linea;
        // Each copied line gets a new line key and points at the new header. The ticket's own line
        // is left as it is.
        l.Pon(QStringLiteral("Primario"), fb::Value(ventas.NuevaClaveLinea(tr)));
        l.Pon(QStringLiteral("Documento"), fb::Value(d.Clave));
        // A credit line gets the article "$" and the ticket-and-date description, and its units
        // are negated before CalculaLinea recomputes the amounts from them.
        if (Abono) {
            l.Pon(QStringLiteral("Articulo"), fb::Value(QStringLiteral("$")));
            l.Pon(QStringLiteral("Denominacion"), fb::Value(t.Descripcion.left(kDenominacionLinea)));
            l.Pon(QStringLiteral("Unidades"), fb::Value(-t.Linea.Numero("Unidades")));
        }
        CalculaLinea(l, ajustes);
        ventas.InsertaLinea(tr, Columnas(l));
    }
    return d;
}

// Runs a select with one bound parameter in tr and returns all its rows, closing the statement.
std::vector<Fila> Consulta(fb::Transaction& tr, const QStringList& Sql, const QString& Parametro,
                           const fb::Value& Valor) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(Sql);
    s.param(Parametro).setValue(Valor);
    return LeeFilas(s);
}

}  // namespace

// Uses the same conditions as Factura's ticket select, except the user's selection mark, so it
// lists the customer's tickets in the period ordered by ticket.
SentenciaSQL FacturacionTickets::SentenciaTickets(qint64 Codigo, const QString& Periodo) {
    SentenciaSQL q;
    q << QStringLiteral("select * from CabVentas") << QStringLiteral("where ReferenciaCliente = :InCodigo")
      << QStringLiteral("  and Z(ReferenciaCliente) <> 0") << QStringLiteral("  and TrimM( Ticket ) <> ''")
      << QStringLiteral("  and Periodo = :InPeriodo") << QStringLiteral(" order by Ticket");
    q.Parametro(QStringLiteral("InCodigo"), fb::Value(Codigo))
        .Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return q;
}

// Maps each ticket document's key to its total with VAT. It omits the Z(ReferenciaCliente) test
// that SentenciaTickets has.
QHash<double, double> FacturacionTickets::TotalesTickets(qint64 Codigo, const QString& Periodo) {
    QHash<double, double> totales;
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select CV.Documento, TV.TotalIvaIncluido from CabVentas CV, TotVentas TV"),
                         QStringLiteral(" where CV.Documento = TV.Documento"),
                         QStringLiteral("   and CV.ReferenciaCliente = :InCodigo"),
                         QStringLiteral("   and TrimM( CV.Ticket ) <> ''"),
                         QStringLiteral("   and CV.Periodo = :InPeriodo")});
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    for (s.execQuery(); !s.eof(); s.next()) totales.insert(s.field(0).asDouble(), s.field(1).asDouble());
    s.close();
    g.commit();
    return totales;
}

QString FacturacionTickets::Valida(const TFacturaTickets& Datos, const QString& Periodo) {
    // Each series has to be exactly one character after trimming: " A " passes and "AB" is
    // refused. An empty result means the data is accepted.
    if (Datos.SerieAbono.trimmed().size() != 1 || Datos.SerieFactura.trimmed().size() != 1) return kSerieOFactura;
    if (!FacturacionParticular::FechaFactura(Datos.FechaFactura, Periodo).isValid()) return kFecha;
    return QString();
}

QString FacturacionTickets::DescripcionAbono(const QString& Ticket, const QDate& Fecha) {
    // With an invalid date the text ends in " de Fecha " with nothing after it.
    return Ticket.trimmed() + QStringLiteral(" de Fecha ") +
           (Fecha.isValid() ? FuncionesFechas::FechaCorta(Fecha) : QString());
}

TResultadoTickets FacturacionTickets::Factura(const TFacturaTickets& Datos, const QString& Periodo, qint32 Usuario) {
    const QString serieAbono = Datos.SerieAbono.trimmed().toUpper();
    const QString serieFactura = Datos.SerieFactura.trimmed().toUpper();
    const QDate fecha = FacturacionParticular::FechaFactura(Datos.FechaFactura, Periodo);
    TResultadoTickets r;
    // Only the invoice series is locked, although the credit's number is also taken inside this
    // body. r is reset at the start, so if the body runs more than once only the last run's
    // results remain.
    FacturacionAlbaranes::EnCerrojoSerie(Periodo, serieFactura, [&](fb::Transaction& tr) {
        r = TResultadoTickets();
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{QStringLiteral("select Documento, Ticket, FechaTic from CabVentas"),
                             QStringLiteral("where ReferenciaCliente = :InCodigo"),
                             QStringLiteral("  and Z(ReferenciaCliente) <> 0"),
                             QStringLiteral("  and TrimM( Ticket ) <> ''"),
                             QStringLiteral("  and Periodo = :InPeriodo"),
                             QStringLiteral("  and Seleccion = :InUsuario"), QStringLiteral(" order by Ticket")});
        s.param(QStringLiteral("InCodigo")).setInteger(Datos.Codigo);
        s.param(QStringLiteral("InPeriodo")).setString(Periodo);
        // Only tickets whose Seleccion holds this user are taken.
        s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
        const std::vector<Fila> tickets = LeeFilas(s);
        // With no tickets nothing is written and r stays empty. Its empty Factura also skips the
        // log line.
        if (tickets.empty()) return;

        // The header template is the first ticket's, the lowest ticket number because of the
        // ordering.
        const std::vector<Fila> cabecera =
            Consulta(tr, {QStringLiteral("select * from CabVentas"), QStringLiteral(" where Documento = :InDocumento")},
                     QStringLiteral("InDocumento"), fb::Value(tickets.front().Numero("Documento")));
        if (cabecera.empty()) return;
        std::vector<LineaTicket> lineas;
        // Lines are gathered in ticket order, and within each ticket in Primario order. The same
        // list feeds both documents.
        for (const Fila& t : tickets) {
            const QString descripcion = DescripcionAbono(t.Texto("Ticket"), t.Valor("FechaTic").asDate());
            for (Fila& l :
                 Consulta(tr,
                          {QStringLiteral("select * from LinVentas"), QStringLiteral(" where Documento = :InDocumento"),
                           QStringLiteral(" order by Primario")},
                          QStringLiteral("InDocumento"), fb::Value(t.Numero("Documento"))))
                lineas.push_back({std::move(l), descripcion});
            r.Tickets.push_back(t.Numero("Documento"));
        }
        const std::vector<Fila> cliente =
            Consulta(tr,
                     {QStringLiteral("select Codigo, CodigoCuentas, Denominacion, FormaPago from VClientes"),
                      QStringLiteral(" where Codigo = :InCodigo")},
                     QStringLiteral("InCodigo"), fb::Value(Datos.Codigo));
        // This throw happens before any document is written.
        if (cliente.empty())
            throw fb::Error(QStringLiteral("Cliente ") + QString::number(Datos.Codigo) +
                            QStringLiteral(" No Encontrado ..."));

        // The credit first: the invoice's number, in the same series, then comes after it.
        const Documento abono =
            EscribeDocumento(tr, Periodo, serieAbono, fecha, cabecera.front(), lineas, true, nullptr);
        const Documento factura =
            EscribeDocumento(tr, Periodo, serieFactura, fecha, cabecera.front(), lineas, false, &cliente.front());

        // Tickets are taken out of invoicing only after both documents are written, in the same
        // transaction.
        for (double d : r.Tickets) CabecerasTicket::QuitaDeFacturacion(tr, d);
        r.Abono = abono.Numero;
        r.DocumentoAbono = abono.Clave;
        r.Factura = factura.Numero;
        r.DocumentoFactura = factura.Clave;
        r.Lineas = int(lineas.size());
    });
    // Only an invoice actually written is logged.
    if (!r.Factura.isEmpty())
        qCInfo(lcNegocio, "Tickets del cliente %lld: abono %s, factura %s, %d tickets",
               static_cast<long long>(Datos.Codigo), qUtf8Printable(r.Abono), qUtf8Printable(r.Factura),
               int(r.Tickets.size()));
    return r;
}
