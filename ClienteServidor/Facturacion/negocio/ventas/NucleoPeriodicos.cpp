/*
 * The bodies of the shared periodic-run steps. Prepara builds the run's Contexto once. LeeItems
 * walks a selection and hands each row, with its common columns already read, to the caller's
 * callback. Cabecera takes a number and inserts the header, EscribeLinea prices and inserts each
 * line, and Corre wraps a run's whole work under the series lock. The Contexto's Factura flag
 * picks both the numbering (invoice or delivery note) and the header's number and date columns, so
 * one run uses one Contexto across TomaNumero, Cabecera and EscribeLinea.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/NucleoPeriodicos.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodica.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace periodicos {

Contexto Prepara(const QString& Serie, const QString& FechaDocumento, bool Factura) {
    Contexto c;
    c.Periodo = TAp().Periodo;
    // Only the first character of the trimmed series is kept: "  B2" becomes "B", and an empty
    // entry stays empty.
    c.Serie = Serie.trimmed().left(1);
    c.Fecha = FacturacionPeriodica::FechaRun(FechaDocumento);
    // The document date is stored as day and month only, for example the 5th of the third month
    // gives "0503".
    c.FechaDocumento = c.Fecha.toString(QStringLiteral("ddMM"));
    c.Factura = Factura;
    c.Retenciones = FuncionesTexto::EsSi(OpVentas().RetencionCV.texto());
    c.Ajustes = TDMFactu::AjustesLineaVentas();
    // A DecimalImporte of 0 from the line settings is replaced by 2 before any line is priced.
    if (c.Ajustes.DecimalImporte == 0) c.Ajustes.DecimalImporte = 2;
    return c;
}

Cliente LeeCliente(const fb::Statement& s, const char* ColumnaNombre) {
    Cliente c;
    // The Cliente column is read as a number and converted to qint64, which drops any fractional
    // part.
    c.Codigo = qint64(filas::Numero(s, "Cliente"));
    c.Cuenta = filas::Texto(s, "CodigoCuentas");
    c.Nombre = filas::Texto(s, ColumnaNombre);
    // FormaPago stays the raw column value, so a null payment method reaches the header as null.
    c.FormaPago = s.field(QStringLiteral("FormaPago"));
    return c;
}

void LeeItems(fb::Transaction& tr, const SentenciaSQL& Seleccion,
              const std::function<void(const fb::Statement& s, const Item& i)>& Lee) {
    using filas::Numero;
    using filas::Texto;
    fb::Statement s(tr.database(), &tr);
    AsignaSentencia(s, Seleccion);
    for (s.execQuery(); !s.eof(); s.next()) {
        Item i;
        // The customer's name comes from DenominacionN; the customer columns read by LeeCliente
        // plus the three below are filled for every item.
        i.Cli = LeeCliente(s, "DenominacionN");
        i.Cli.RecEquivalencia = Texto(s, "RecEquivalencia");
        i.Cli.Representante = s.field(QStringLiteral("Representante"));
        i.Cli.Colaborador = s.field(QStringLiteral("Colaborador"));
        i.Articulo = Texto(s, "Articulo");
        i.Texto = Texto(s, "Texto");
        i.Ventas = Texto(s, "Ventas");
        i.Retencion = Texto(s, "Retencion");
        // Iva arrives as text and is converted to a number here.
        i.Iva = FuncionesTexto::TextoToReal(Texto(s, "Iva"));
        i.Unidades = Numero(s, "Unidades");
        i.Precio = Numero(s, "Precio");
        i.Descuento = Numero(s, "Descuento");
        // The callback gets the statement still positioned on the current row, so it may read its
        // own extra columns. Those values are valid only during the call, because the loop
        // advances right after.
        Lee(s, i);
    }
    s.close();
}

// Runs the query in a transaction of its own on DataFactu and reads only the first column of the
// first row.
std::optional<double> Suma(const SentenciaSQL& q) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    AsignaSentencia(s, q);
    s.execQuery();
    std::optional<double> total;
    // No row, or a null first column (a sum over no rows), gives an empty optional rather than 0.
    if (!s.eof() && !s.field(0).isNull()) total = s.field(0).asDouble();
    s.close();
    g.commit();
    return total;
}

QString TomaNumero(DocumentosVentas& Ventas, fb::Transaction& tr, const Contexto& c, const QString& Serie) {
    // The Factura flag of the run chooses the invoice numbering or the delivery-note numbering of
    // the series.
    return Ventas.TomaSiguiente(tr, c.Factura ? NumeracionSeries::Factura : NumeracionSeries::Albaran, Serie,
                                c.Periodo);
}

double Cabecera(DocumentosVentas& Ventas, fb::Transaction& tr, const Contexto& c, const QString& Serie,
                const Cliente& p, const filas::Columnas& Extra, QString& Numero) {
    // The number is taken in tr before the header is inserted, so rolling tr back also undoes the
    // number's registration.
    Numero = TomaNumero(Ventas, tr, c, Serie);
    // The number and date columns are Factura/FechaFra for invoices and Albaran/FechaAlb for
    // delivery notes. The name is cut to 40 characters, and the yes/no text of RecEquivalencia is
    // stored as 1 or 0.
    filas::Columnas cab{{c.Factura ? QStringLiteral("Factura") : QStringLiteral("Albaran"), fb::Value(Numero)},
                        {c.Factura ? QStringLiteral("FechaFra") : QStringLiteral("FechaAlb"),
                         fb::Value(Momento(c.Fecha))},
                        {QStringLiteral("Denominacion"), fb::Value(p.Nombre.left(kDenominacionCabecera))},
                        {QStringLiteral("FechaDocumento"), fb::Value(c.FechaDocumento)},
                        {QStringLiteral("Codigo"), fb::Value(p.Codigo)},
                        {QStringLiteral("Cliente"), fb::Value(p.Cuenta)},
                        {QStringLiteral("FormaPago"), p.FormaPago},
                        {QStringLiteral("Representante"), p.Representante},
                        {QStringLiteral("Colaborador"), p.Colaborador},
                        {QStringLiteral("RecEquivalencia"),
                         fb::Value(qint64(FuncionesTexto::EsSi(p.RecEquivalencia) ? 1 : 0))},
                        {QStringLiteral("Periodo"), fb::Value(c.Periodo)}};
    // The run's own columns go after the common ones.
    cab.insert(cab.end(), Extra.begin(), Extra.end());
    // The key returned by InsertaCabecera is what the lines of this document are written under.
    return Ventas.InsertaCabecera(tr, std::move(cab));
}

void EscribeLinea(DocumentosVentas& Ventas, fb::Transaction& tr, const Contexto& c, double Documento, const Linea& l) {
    TDMFactu::TLineaImportes a;
    a.Unidades = l.Unidades;
    // At most three levels are used, into Cantidades[1] to [3]; a null level prices as 0, and any
    // level beyond the third is ignored.
    for (size_t n = 0; n < l.Niveles.size() && n < 3; ++n)
        a.Cantidades[n + 1] = l.Niveles[n].isNull() ? 0 : l.Niveles[n].asDouble();
    a.Precio = l.Precio;
    a.Descuento = l.Descuento;
    a.TantoRetencion = l.TantoRetencion;
    // The line's Iva is mapped through IvaDelPeriodo before pricing, and TipoIva below is derived
    // from that mapped rate.
    a.Iva = FacturacionPeriodica::IvaDelPeriodo(l.Iva);
    // Fills the derived amounts of a (TotalUnidades, Importe, Retencion, CuotaIva, Total and the
    // VAT-included figures) from the inputs and the run's decimal settings.
    TDMFactu::ImportesLineaVentas(a, c.Ajustes);
    filas::Columnas v{{QStringLiteral("Documento"), fb::Value(Documento)},
                      {QStringLiteral("Articulo"), fb::Value(l.Articulo)},
                      {QStringLiteral("Denominacion"), fb::Value(l.Denominacion.left(kDenominacionLinea))},
                      {QStringLiteral("TantoRetencion"), fb::Value(a.TantoRetencion)},
                      {QStringLiteral("Texto"), fb::Value(l.Texto)},
                      {QStringLiteral("Unidades"), fb::Value(a.Unidades)},
                      {QStringLiteral("Precio"), fb::Value(a.Precio)},
                      {QStringLiteral("Descuento"), fb::Value(a.Descuento)},
                      {QStringLiteral("Iva"), fb::Value(a.Iva)},
                      {QStringLiteral("TipoIva"), fb::Value(FacturacionPeriodica::TipoIvaPeriodico(a.Iva))},
                      {QStringLiteral("ContraPartida"), fb::Value(l.Ventas)},
                      {QStringLiteral("Periodo"), fb::Value(c.Periodo)},
                      {QStringLiteral("TotalUnidades"), fb::Value(a.TotalUnidades)},
                      {QStringLiteral("Importe"), fb::Value(a.Importe)},
                      {QStringLiteral("Retencion"), fb::Value(a.Retencion)},
                      {QStringLiteral("CuotaIva"), fb::Value(a.CuotaIva)},
                      {QStringLiteral("Total"), fb::Value(a.Total)},
                      {QStringLiteral("PrecioConIva"), fb::Value(a.PrecioConIva)},
                      {QStringLiteral("TotalIvaIncluido"), fb::Value(a.TotalIvaIncluido)}};
    // The level columns are written with their raw values, null included, and only as many as the
    // line has (up to three). The pricing above treats null as 0.
    static const char* const kNiveles[] = {"UnidadesA", "UnidadesB", "UnidadesC"};
    for (size_t n = 0; n < l.Niveles.size() && n < 3; ++n)
        v.emplace_back(QString::fromLatin1(kNiveles[n]), l.Niveles[n]);
    Ventas.InsertaLinea(tr, std::move(v));
}

QString Corre(const QString& Periodo, const QString& Serie, const char* Nombre,
              const std::function<void(fb::Transaction&)>& Trabajo) {
    try {
        // Trabajo runs inside EnCerrojoSerie, which holds the period's series lock.
        FacturacionAlbaranes::EnCerrojoSerie(Periodo, Serie, Trabajo);
        // An empty message means the work was committed.
        return QString();
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        // A used-up series is logged under the run's Nombre, and its message is returned to the
        // caller instead of being thrown.
        qCWarning(lcNegocio, "%s no hecha: %s", Nombre, qUtf8Printable(e.mensaje()));
        return e.mensaje();
    } catch (const fb::Error& e) {
        // A database error is logged and returned the same way.
        qCWarning(lcNegocio, "%s no hecha, nada grabado: %s", Nombre, qUtf8Printable(e.message()));
        return e.message();
    }
}

}  // namespace periodicos
