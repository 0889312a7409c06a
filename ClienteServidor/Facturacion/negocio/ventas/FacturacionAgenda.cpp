// The agenda run: every statement with parameters, all of it in one transaction.
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAgenda.h"

#include <QDateTime>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodica.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NucleoPeriodicos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ProyeccionRepresentantes.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// The refusal Valida returns when "Servicios Hasta" is no real day.
const QString kCierreIncorrecto = QStringLiteral("Fecha Servicios Hasta Incorrecta ... ");
// Only these order codes are services to invoice.
const QString kOrdenD = QStringLiteral("000001");
// Both bounds are compared as text with the trimmed InOrden, so any code that falls between them
// in string order counts.
const QString kOrdenH = QStringLiteral("Z99999");

// A service failing to go in names its material: the user finds the record by it.
struct ErrorServicio {
    QString Material;
    // FacturaAgenda shows the material and this reason on two lines as the run's error.
    QString Motivo;
};

using filas::Numero;
using filas::Texto;
using periodicos::kDenominacionCabecera;
using periodicos::kDenominacionLinea;
// The agenda's header takes the customer's code, account, name and payment only.
using ClienteAgenda = periodicos::Cliente;

// Descuento always has a value for contract lines, so Linea writes a Descuento column for them;
// services pass none.
struct LineaContrato {
    QString Articulo, Denominacion;
    double Unidades = 0, Precio = 0, Descuento = 0, Iva = 0;
};

// One attempt of the run inside the series' transaction. The passes write headers and lines
// through Ventas in tr and record each invoice in r, which the caller returns.
struct Run {
    fb::Transaction& tr;
    DocumentosVentas& Ventas;
    const periodicos::Contexto& Ctx;
    // The closing day at 00:00, bound as InFechaCierre in both the service select and the
    // no-contract select.
    QDateTime Cierre;
    TResultadoAgenda& r;

    // The customer's invoice of this run, made now when it has none.
    const TDocumentoAgenda& Cabecera(const ClienteAgenda& c) {
        // A linear search by customer code. The first call for a customer takes a number and
        // inserts its header; later calls return that same entry.
        if (const TDocumentoAgenda* d = FacturacionAgenda::DocumentoAgenda(r.Documentos, c.Codigo)) return *d;
        TDocumentoAgenda d;
        d.Cliente = c.Codigo;
        // The agenda's header has fewer columns than the other runs': only the number is shared.
        d.Factura = periodicos::TomaNumero(Ventas, tr, Ctx, Ctx.Serie);
        d.Documento =
            Ventas.InsertaCabecera(tr,
                                   {{QStringLiteral("Codigo"), fb::Value(c.Codigo)},
                                    {QStringLiteral("Cliente"), fb::Value(c.Cuenta)},
                                    {QStringLiteral("Denominacion"), fb::Value(c.Nombre.left(kDenominacionCabecera))},
                                    {QStringLiteral("FormaPago"), c.FormaPago},
                                    {QStringLiteral("Factura"), fb::Value(d.Factura)},
                                    {QStringLiteral("FechaDocumento"), fb::Value(Ctx.FechaDocumento)},
                                    {QStringLiteral("FechaFra"), fb::Value(Ctx.Fecha)},
                                    {QStringLiteral("Periodo"), fb::Value(Ctx.Periodo)}});
        // Recorded before returning so that the next call for this customer finds it and writes no
        // second header.
        r.Documentos.push_back(d);
        return r.Documentos.back();
    }

    // Unidades fills both unit columns. The amount uses the discount, or 0 when there is none, so
    // 3 units at 12.50 with no discount give 37.50.
    void Linea(double Documento, const QString& Articulo, const QString& Denominacion, double Unidades, double Precio,
               std::optional<double> Descuento, double Iva, const QString& TipoIva, const fb::Value& Fecha) {
        filas::Columnas l{{QStringLiteral("Documento"), fb::Value(Documento)},
                          {QStringLiteral("Articulo"), fb::Value(Articulo)},
                          {QStringLiteral("Denominacion"), fb::Value(Denominacion.left(kDenominacionLinea))},
                          {QStringLiteral("Unidades"), fb::Value(Unidades)},
                          {QStringLiteral("TotalUnidades"), fb::Value(Unidades)},
                          {QStringLiteral("Precio"), fb::Value(Precio)},
                          {QStringLiteral("Importe"),
                           fb::Value(FacturacionAgenda::ImporteLinea(Unidades, Precio, Descuento.value_or(0)))},
                          {QStringLiteral("Iva"), fb::Value(Iva)},
                          {QStringLiteral("TipoIva"), TipoIva.isEmpty() ? fb::Value() : fb::Value(TipoIva)}};
        // Optional columns are added only when known. Services pass no discount and contract lines
        // pass a null date, so each kind omits that column.
        if (Descuento) l.emplace_back(QStringLiteral("Descuento"), fb::Value(*Descuento));
        if (!Fecha.isNull()) l.emplace_back(QStringLiteral("Fecha"), Fecha);
        Ventas.InsertaLinea(tr, std::move(l));
    }

    void LineaDeContrato(const ClienteAgenda& c, const LineaContrato& l) {
        const TDocumentoAgenda& d = Cabecera(c);
        // A rate that matches none of the company's three gives an empty type, which Linea writes
        // as null.
        Linea(d.Documento, l.Articulo, l.Denominacion, l.Unidades, l.Precio, l.Descuento, l.Iva,
              FacturacionAgenda::TipoIvaAgenda(l.Iva), fb::Value());
    }

    // The customer's pending services into its invoice, then marked with its number. A customer
    // with nothing to invoice gets no header.
    void Servicios(const ClienteAgenda& c) {
        struct Servicio {
            qint64 Primario;
            QString Material, Denominacion;
            double Unidades, Precio;
            fb::Value Fecha;
        };
        // All services are read and the select is closed before any write, so a customer with none
        // gets no header.
        std::vector<Servicio> servicios;
        {
            fb::Statement s(tr.database(), &tr);
            // Selects services not yet invoiced (empty ExOrden), with an order code within the
            // bounds, for this customer, produced no later than the closing moment and with a
            // material. They come oldest first, so the lines follow production order.
            s.setSql(
                QStringList{QStringLiteral("select * from Produccion"), QStringLiteral(" where TrimM( ExOrden ) = '' "),
                            QStringLiteral("   and TrimM( InOrden ) >= :InOrdenD"),
                            QStringLiteral("   and TrimM( InOrden ) <= :InOrdenH"),
                            QStringLiteral("   and Cliente = :InCliente"),
                            QStringLiteral("   and FechaPro <= :InFechaCierre"),
                            QStringLiteral("   and TrimM( Material )<> '' "), QStringLiteral(" order by FechaPro")});
            s.param(QStringLiteral("InOrdenD")).setValue(fb::Value(kOrdenD));
            s.param(QStringLiteral("InOrdenH")).setValue(fb::Value(kOrdenH));
            s.param(QStringLiteral("InCliente")).setValue(fb::Value(c.Codigo));
            s.param(QStringLiteral("InFechaCierre")).setValue(fb::Value(Cierre));
            s.execQuery();
            for (; !s.eof(); s.next())
                servicios.push_back({qint64(Numero(s, "Primario")), Texto(s, "Material"), Texto(s, "Denominacion"),
                                     Numero(s, "InUnidades"), Numero(s, "PrecioCoste"),
                                     s.field(QStringLiteral("FechaDocumento"))});
            s.close();
        }
        if (servicios.empty()) return;
        const TDocumentoAgenda d = Cabecera(c);
        // Every service line takes the company's Iva2 rate with type "2".
        const double iva2 = TAp().Iva2;
        for (const Servicio& v : servicios) {
            try {
                Linea(d.Documento, v.Material, v.Denominacion, v.Unidades, v.Precio, std::nullopt, iva2,
                      QStringLiteral("2"), v.Fecha);
            } catch (const fb::Error& e) {
                // Failures classified as anything but Other go up unchanged. An Other failure
                // becomes ErrorServicio, which FacturaAgenda catches around Corre so that it can
                // name the material.
                if (fb::classifyWriteFailure(e) != fb::WriteFailure::Other) throw;
                throw ErrorServicio{v.Material, e.message()};
            }
        }
        // Marking happens only after every line has gone in. Writing the invoice number into
        // ExOrden takes each service out of the empty-ExOrden filter of later runs.
        fb::Statement marca(tr.database(), &tr);
        marca.setSql(QStringList{QStringLiteral("update Produccion"), QStringLiteral("   set ExOrden = :InFactura"),
                                 QStringLiteral(" where Primario = :InPrimario")});
        for (const Servicio& v : servicios) {
            // The one prepared update is run again for each service with that service's own key.
            marca.param(QStringLiteral("InFactura")).setValue(fb::Value(d.Factura));
            marca.param(QStringLiteral("InPrimario")).setValue(fb::Value(v.Primario));
            marca.execQuery();
        }
        // Counts records, not invoices: a customer with four services adds 4.
        r.Servicios += int(servicios.size());
    }

    // The bounds and visibility conditions both passes share.
    static QStringList Visibles() {
        // Hides articles and customers marked not visible or obsolete, through the AR and VC
        // aliases that both passes use.
        return {QStringLiteral("   and TrimM( AR.Visible ) <> 'No' "),
                QStringLiteral("   and TrimM( AR.Obsoleto ) <> 'Si' "),
                QStringLiteral("   and TrimM( VC.Visible ) <> 'No' "),
                QStringLiteral("   and TrimM( VC.Obsoleto ) <> 'Si' ")};
    }

    // Reads every contract item within the bounds, keeps those due in the chosen month, writes
    // them all, and only then adds the services of those customers.
    void PasoContratos(const TFiltroAgenda& f) {
        SentenciaSQL q;
        // Named columns: customers and articles share names (Denominacion, Visible ...).
        q << QStringLiteral("select PE.Cliente, PE.Texto, PE.Facturar, VC.CodigoCuentas,")
          << QStringLiteral("       VC.Denominacion as NombreCliente, VC.FormaPago, AR.CodigoArticulos, AR.Iva,")
          << QStringLiteral("       AR.Denominacion as NombreArticulo,")
          << QStringLiteral("       PE.Unidades as UnidadesPer, PE.Precio as PrecioPer, PE.Descuento as DtoPer")
          << QStringLiteral("  from Periodicos PE, VClientes VC, Articulos AR")
          << QStringLiteral(" where VC.Codigo = PE.Cliente")
          << QStringLiteral("   and PE.Articulo = AR.CodigoArticulos")
          << QStringLiteral("   and PE.Cliente between :InCodigoD and :InCodigoH")
          << QStringLiteral("   and PE.Articulo between :InArticuloD and :InArticuloH") << Visibles();
        Limites(q, f);
        // Invoice numbers follow the customers in a fixed order, whatever the server returns first.
        q << QStringLiteral(" order by PE.Cliente, PE.CodigoPeriodicos");
        struct Fila {
            ClienteAgenda c;
            LineaContrato l;
        };
        std::vector<Fila> filas;
        {
            fb::Statement s(tr.database(), &tr);
            AsignaSentencia(s, q);
            s.execQuery();
            for (; !s.eof(); s.next()) {
                // Facturar holds one character per month: with Mes 3 the third character must be
                // "1". A shorter text gives nothing here, and the item is skipped.
                if (Texto(s, "Facturar").mid(f.Mes - 1, 1) != QLatin1String("1")) continue;
                Fila x;
                x.c = periodicos::LeeCliente(s, "NombreCliente");
                x.l.Articulo = Texto(s, "CodigoArticulos");
                const QString texto = Texto(s, "Texto");
                // The contract's own text replaces the article's name when it has one.
                x.l.Denominacion = texto.isEmpty() ? Texto(s, "NombreArticulo") : texto;
                x.l.Unidades = Numero(s, "UnidadesPer");
                x.l.Precio = Numero(s, "PrecioPer");
                x.l.Descuento = Numero(s, "DtoPer");
                // The article's rate comes as text and is turned into a number here.
                x.l.Iva = FuncionesTexto::TextoToReal(Texto(s, "Iva"));
                filas.push_back(std::move(x));
            }
            s.close();
        }
        // Every contract line first; then each invoiced customer's services after its lines.
        std::vector<const ClienteAgenda*> clientes;
        for (const Fila& x : filas) {
            // A customer is listed only on its first item, before LineaDeContrato gives it a
            // header. The pointers stay valid because filas is not changed after this point.
            if (!FacturacionAgenda::DocumentoAgenda(r.Documentos, x.c.Codigo)) clientes.push_back(&x.c);
            LineaDeContrato(x.c, x.l);
        }
        // A customer none of whose items are due this month never reaches this list, so it gets no
        // services in this pass.
        for (const ClienteAgenda* c : clientes) Servicios(*c);
    }

    // Lists customers with pending services up to the closing moment. The outer join and the
    // is-null test keep only those with no matched CodigoPeriodicos, and distinct leaves one row
    // per customer.
    void PasoSinContrato(const TFiltroAgenda& f) {
        SentenciaSQL q;
        q << QStringLiteral("select distinct PR.Cliente, VC.Denominacion, VC.FormaPago,")
          << QStringLiteral("       VC.CodigoCuentas, PE.CodigoPeriodicos")
          << QStringLiteral("  from Produccion PR, Articulos AR, VClientes VC")
          << QStringLiteral("left outer join Periodicos PE on PE.Cliente = VC.Codigo")
          << QStringLiteral(" where VC.Codigo = PR.Cliente")
          << QStringLiteral("   and PR.Material = AR.CodigoArticulos")
          << QStringLiteral("   and PR.Cliente between :InCodigoD and :InCodigoH")
          << QStringLiteral("   and PR.Material between :InArticuloD and :InArticuloH")
          << QStringLiteral("   and PR.FechaPro <= :InFechaCierre") << Visibles()
          << QStringLiteral("   and PE.CodigoPeriodicos is null") << QStringLiteral("   and TrimM( PR.ExOrden ) = '' ");
        Limites(q, f);
        q.Parametro(QStringLiteral("InFechaCierre"), fb::Value(Cierre));
        std::vector<ClienteAgenda> clientes;
        {
            fb::Statement s(tr.database(), &tr);
            AsignaSentencia(s, q);
            s.execQuery();
            for (; !s.eof(); s.next()) clientes.push_back(periodicos::LeeCliente(s, "Denominacion"));
            s.close();
        }
        // Servicios reads each customer's services again under its own conditions, so a customer
        // listed here may still end with no invoice.
        for (const ClienteAgenda& c : clientes) Servicios(c);
    }

    // Customer bounds go as given; article bounds are trimmed first.
    static void Limites(SentenciaSQL& q, const TFiltroAgenda& f) {
        q.Parametro(QStringLiteral("InCodigoD"), fb::Value(f.ClienteD))
            .Parametro(QStringLiteral("InCodigoH"), fb::Value(f.ClienteH))
            .Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD.trimmed()))
            .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH.trimmed()));
    }
};

}  // namespace

// Built once: the periodic run's month list with its first entry replaced, so an entry's position
// equals TFiltroAgenda::Mes.
const QStringList& FacturacionAgenda::Meses() {
    static const QStringList m = [] {
        QStringList l = FacturacionPeriodica::Meses();
        l[0] = QStringLiteral("Sin Contrato");
        return l;
    }();
    return m;
}

QDate FacturacionAgenda::FechaCierre(const QString& Texto) { return ProyeccionRepresentantes::Fecha(Texto); }

// Checks run in this order and the first failure wins: a bad document date together with an empty
// series returns only the date message.
QString FacturacionAgenda::Valida(const TFiltroAgenda& Filtro) {
    if (!FacturacionPeriodica::FechaRun(Filtro.FechaDocumento).isValid()) return periodicos::kFechaIncorrecta;
    if (!FechaCierre(Filtro.FechaCierre).isValid()) return kCierreIncorrecto;
    if (Filtro.Serie.trimmed().isEmpty()) return periodicos::kSerieObligatoria;
    return QString();
}

// For example, 3 units at 12.50 with 10 percent: 37.50 less 3.75 gives 33.75.
double FacturacionAgenda::ImporteLinea(double Unidades, double Precio, double Descuento) {
    const double bruto = Unidades * Precio;
    return FuncionesTexto::Redondea(bruto - bruto * Descuento / 100, 2);
}

QString FacturacionAgenda::TipoIvaAgenda(double Iva) {
    const TRegistroAp& ap = TAp();
    QString tipo;
    // Rates are compared exactly with the company's rates. With Iva1 and Iva2 both 21, a rate of
    // 21 gives "2".
    if (Iva == ap.Iva1) tipo = QStringLiteral("1");
    if (Iva == ap.Iva2) tipo = QStringLiteral("2");
    if (Iva == ap.Iva3) tipo = QStringLiteral("3");
    return tipo;
}

const TDocumentoAgenda* FacturacionAgenda::DocumentoAgenda(const std::vector<TDocumentoAgenda>& Lista, qint64 Cliente) {
    for (const TDocumentoAgenda& d : Lista)
        if (d.Cliente == Cliente) return &d;
    return nullptr;
}

// A refused filter throws before any database work. Corre runs the callback with the series'
// transaction and returns an error text. That text, or an ErrorServicio caught here, becomes
// negocio::FalloRun; otherwise the counts are logged and the result is returned.
TResultadoAgenda FacturacionAgenda::FacturaAgenda(const TFiltroAgenda& Filtro) {
    if (const QString rechazo = Valida(Filtro); !rechazo.isEmpty()) throw negocio::Rechazo(rechazo);
    TResultadoAgenda r;
    const periodicos::Contexto ctx = periodicos::Prepara(Filtro.Serie, Filtro.FechaDocumento, true);
    DocumentosVentas ventas = DocumentosVentas::Actual();
    QString error;
    try {
        error = periodicos::Corre(ctx.Periodo, ctx.Serie, "Facturación de agenda", [&](fb::Transaction& tr) {
            // Each call of the callback starts from an empty result, so a repeated attempt keeps
            // no entries from an earlier one.
            r = TResultadoAgenda();
            Run run{tr, ventas, ctx, QDateTime(FechaCierre(Filtro.FechaCierre), QTime(0, 0)), r};
            // Months 1 to 12 run the contract pass; 0, or any other value, runs the no-contract
            // pass.
            if (Filtro.Mes >= 1 && Filtro.Mes <= 12)
                run.PasoContratos(Filtro);
            else
                run.PasoSinContrato(Filtro);
        });
    } catch (const ErrorServicio& e) {
        // The material comes first and the reason on the next line, as the user sees it.
        error = e.Material + QLatin1Char('\n') + e.Motivo;
        qCWarning(lcNegocio, "Facturación de agenda no hecha, servicio %s: %s", qUtf8Printable(e.Material),
                  qUtf8Printable(e.Motivo));
    }
    if (!error.isEmpty()) throw negocio::FalloRun(error);
    qCInfo(lcNegocio, "Facturación de agenda: %d facturas, %d servicios", int(r.Documentos.size()), r.Servicios);
    return r;
}
