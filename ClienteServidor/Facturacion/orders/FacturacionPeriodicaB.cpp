// The next-charge-date run: selection, simulation and the documents, every value a parameter.
#include "ClienteServidor/Facturacion/orders/FacturacionPeriodicaB.h"

#include <QDateTime>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/orders/CamposSentencia.h"
#include "ClienteServidor/Facturacion/orders/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/orders/FacturacionPeriodica.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filas::Columnas;
using filas::Inserta;
using filas::NuevaClave;

// Valida returns this message for both a bad document date and a bad limit date.
const QString kFechaIncorrecta = QStringLiteral("Formato Fecha Incorrecto ... ");
const QString kSerieObligatoria = QStringLiteral("Obligatorio Serie Factura ... ");
// Column widths of the sales tables: longer texts are cut, as the document screens do.
constexpr int kDenominacionCabecera = 40;
constexpr int kDenominacionLinea = 60;

// The dates are bound as midnight timestamps.
QDateTime Momento(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// The ranges, the limit date and the active flag: the selection and the simulation share them.
void Condiciones(SentenciaSQL& q, const TFiltroPeriodicosB& f) {
    // This opens the where clause, so Seleccion adds its join conditions after it with "and". Only
    // the article bounds are trimmed.
    q << QStringLiteral("where PE.Cliente between :InClienteD and :InClienteH")
      << QStringLiteral("  and PE.Articulo between :InArticuloD and :InArticuloH")
      << QStringLiteral("  and PE.FechaSigCargo <= :InFecha")
      << QStringLiteral("  and TrimM( PE.Activo ) <> 'No'");
    // An invalid limit date is never bound here, because Valida rejects it before any statement is
    // built.
    q.Parametro(QStringLiteral("InClienteD"), fb::Value(f.ClienteD))
        .Parametro(QStringLiteral("InClienteH"), fb::Value(f.ClienteH))
        .Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD.trimmed()))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH.trimmed()))
        .Parametro(QStringLiteral("InFecha"), fb::Value(Momento(FacturacionPeriodicaB::FechaTope(f.FechaTope))));
}

// One selected row: a periodic charge joined with its customer and its article.
struct Item {
    qint64 Codigo = 0, Cliente = 0;
    QString Cuenta, Nombre, RecEquivalencia;
    fb::Value FormaPago, Representante, Colaborador;
    QString Articulo, Texto, Ventas, Retencion, PonerMes;
    double Iva = 0, Unidades = 0, Precio = 0, Descuento = 0;
    int PeriodicidadMes = 0;
    QDate FechaSigCargo;
};

using campos::Numero;
using campos::Texto;

// All rows are read and the cursor is closed before anything is written, so the inserts and
// updates below never run over an open selection.
std::vector<Item> LeeItems(fb::Transaction& tr, const SentenciaSQL& q) {
    fb::Statement s(tr.database(), &tr);
    AsignaSentencia(s, q);
    s.execQuery();
    std::vector<Item> items;
    for (; !s.eof(); s.next()) {
        Item i;
        i.Codigo = qint64(Numero(s, "CodigoPeriodicos"));
        i.Cliente = qint64(Numero(s, "Cliente"));
        i.Cuenta = Texto(s, "CodigoCuentas");
        i.Nombre = Texto(s, "DenominacionN");
        i.RecEquivalencia = Texto(s, "RecEquivalencia");
        i.FormaPago = s.field(QStringLiteral("FormaPago"));
        i.Representante = s.field(QStringLiteral("Representante"));
        i.Colaborador = s.field(QStringLiteral("Colaborador"));
        i.Articulo = Texto(s, "Articulo");
        i.Texto = Texto(s, "Texto");
        i.Ventas = Texto(s, "Ventas");
        i.Retencion = Texto(s, "Retencion");
        i.PonerMes = Texto(s, "PonerMes");
        // The article's VAT arrives as text and is converted to a number.
        i.Iva = FuncionesTexto::TextoToReal(Texto(s, "Iva"));
        i.Unidades = Numero(s, "Unidades");
        i.Precio = Numero(s, "Precio");
        i.Descuento = Numero(s, "Descuento");
        i.PeriodicidadMes = int(Numero(s, "PeriodicidadMes"));
        i.FechaSigCargo = s.field(QStringLiteral("FechaSigCargo")).asDate();
        items.push_back(std::move(i));
    }
    s.close();
    return items;
}

// Run-wide values, shared by every header and line of one run.
struct Contexto {
    QString Periodo, Serie, FechaDocumento;
    QDate Fecha;
    int Mes = 0;
    bool Factura = false, Retenciones = false;
    TDMFactu::TAjustesLinea Ajustes;
};

// The customer's document: its number in the series, the header row. Returns the new key.
double NuevaCabeceraPeriodicaB(fb::Transaction& tr, const Contexto& c, const Item& p, QString& Numero) {
    // The number comes from the invoice series or from the delivery-note series, according to
    // Factura. It is handed back through Numero for the result list.
    Numero = c.Factura ? FacturacionAlbaranes::TomaFactura(tr, c.Periodo, c.Serie)
                       : FacturacionPeriodica::TomaAlbaran(tr, c.Periodo, c.Serie);
    const double documento = NuevaClave(tr, DMProcesos().SPNuevaCabeceraVentas);
    // The number and date columns switch with Factura: Factura and FechaFra for invoices, Albaran
    // and FechaAlb otherwise.
    Inserta(tr, QStringLiteral("CabVentas"),
            {{QStringLiteral("Documento"), fb::Value(documento)},
             {c.Factura ? QStringLiteral("Factura") : QStringLiteral("Albaran"), fb::Value(Numero)},
             {c.Factura ? QStringLiteral("FechaFra") : QStringLiteral("FechaAlb"), fb::Value(Momento(c.Fecha))},
             {QStringLiteral("Denominacion"), fb::Value(p.Nombre.left(kDenominacionCabecera))},
             {QStringLiteral("FechaDocumento"), fb::Value(c.FechaDocumento)},
             {QStringLiteral("Codigo"), fb::Value(p.Cliente)},
             {QStringLiteral("Cliente"), fb::Value(p.Cuenta)},
             {QStringLiteral("FormaPago"), p.FormaPago},
             {QStringLiteral("Representante"), p.Representante},
             {QStringLiteral("Colaborador"), p.Colaborador},
             {QStringLiteral("RecEquivalencia"), fb::Value(qint64(FuncionesTexto::EsSi(p.RecEquivalencia) ? 1 : 0))},
             {QStringLiteral("Periodo"), fb::Value(c.Periodo)}});
    return documento;
}

void NuevaLineaPeriodicaB(fb::Transaction& tr, const Contexto& c, double Documento, const Item& i) {
    // The description may carry a month name. The retention percentage is derived from it together
    // with the run's retention flag and the article's retention.
    const QString denominacion =
        FacturacionPeriodicaB::DenominacionLinea(i.Texto, FuncionesTexto::EsSi(i.PonerMes), c.Mes);
    TDMFactu::TLineaImportes a;
    a.Unidades = i.Unidades;
    a.Precio = i.Precio;
    a.Descuento = i.Descuento;
    a.TantoRetencion = FacturacionPeriodica::TantoRetencionLinea(c.Retenciones, i.Retencion, denominacion);
    a.Iva = FacturacionPeriodica::IvaDelPeriodo(i.Iva);
    // This fills the totals of a from its units, price, discount and VAT, using the run's rounding
    // settings.
    TDMFactu::ImportesLineaVentas(a, c.Ajustes);
    Inserta(tr, QStringLiteral("LinVentas"),
            {{QStringLiteral("Primario"), fb::Value(NuevaClave(tr, DMProcesos().SPNuevaLineaVentas))},
             {QStringLiteral("Documento"), fb::Value(Documento)},
             {QStringLiteral("Articulo"), fb::Value(i.Articulo)},
             {QStringLiteral("Denominacion"), fb::Value(denominacion.left(kDenominacionLinea))},
             {QStringLiteral("TantoRetencion"), fb::Value(a.TantoRetencion)},
             {QStringLiteral("Texto"), fb::Value(i.Texto)},
             {QStringLiteral("Unidades"), fb::Value(a.Unidades)},
             {QStringLiteral("Precio"), fb::Value(a.Precio)},
             {QStringLiteral("Descuento"), fb::Value(a.Descuento)},
             {QStringLiteral("Iva"), fb::Value(a.Iva)},
             {QStringLiteral("TipoIva"), fb::Value(FacturacionPeriodica::TipoIvaPeriodico(a.Iva))},
             {QStringLiteral("ContraPartida"), fb::Value(i.Ventas)},
             {QStringLiteral("Periodo"), fb::Value(c.Periodo)},
             {QStringLiteral("TotalUnidades"), fb::Value(a.TotalUnidades)},
             {QStringLiteral("Importe"), fb::Value(a.Importe)},
             {QStringLiteral("Retencion"), fb::Value(a.Retencion)},
             {QStringLiteral("CuotaIva"), fb::Value(a.CuotaIva)},
             {QStringLiteral("Total"), fb::Value(a.Total)},
             {QStringLiteral("PrecioConIva"), fb::Value(a.PrecioConIva)},
             {QStringLiteral("TotalIvaIncluido"), fb::Value(a.TotalIvaIncluido)}});
}

// The item charged: its last charge is the one just made, its next one period on.
void MueveCargo(fb::Transaction& tr, const Item& i) {
    // The old next date becomes the last charge. The new next date is the old next date moved on
    // by PeriodicidadMes months through SumaMes.
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("update Periodicos"), QStringLiteral("   set FechaUltCargo = FechaSigCargo,"),
                         QStringLiteral("       FechaSigCargo = :InFechaSigCargo"),
                         QStringLiteral("  where CodigoPeriodicos = :InCodigoPeriodicos")});
    s.param(QStringLiteral("InFechaSigCargo"))
        .setDateTime(Momento(FuncionesFechas::SumaMes(i.FechaSigCargo, i.PeriodicidadMes)));
    s.param(QStringLiteral("InCodigoPeriodicos")).setValue(fb::Value(i.Codigo));
    s.execQuery();
}

}  // namespace

// Only six digits are accepted once slashes are removed, in the form "ddmmyy". For example,
// "dd/mm/yyyy" leaves eight digits and gives an invalid date, as does any conversion error.
QDate FacturacionPeriodicaB::FechaTope(const QString& Texto) {
    QString t = Texto.trimmed();
    t.remove(u'/');
    if (t.size() != 6) return {};
    for (const QChar ch : t)
        if (!ch.isDigit()) return {};
    try {
        return FuncionesFechas::StrToDate(FuncionesFechas::AmpliaAno(FuncionesFechas::PonBarrasFecha(t)));
    } catch (const FuncionesTexto::ErrorConversion&) {
        return {};
    }
}

// The document date is checked first, then the series, then the limit date. The first failure is
// the one reported.
QString FacturacionPeriodicaB::Valida(const TFiltroPeriodicosB& Filtro) {
    if (!FacturacionPeriodica::FechaRun(Filtro.FechaDocumento).isValid()) return kFechaIncorrecta;
    if (Filtro.Serie.trimmed().isEmpty()) return kSerieObligatoria;
    if (!FechaTope(Filtro.FechaTope).isValid()) return kFechaIncorrecta;
    return QString();
}

// Rows are ordered by customer and then by code, so each customer's rows are consecutive and share
// one document.
SentenciaSQL FacturacionPeriodicaB::Seleccion(const TFiltroPeriodicosB& Filtro) {
    SentenciaSQL q;
    q << QStringLiteral("select PE.CodigoPeriodicos, PE.Cliente, CL.Denominacion as DenominacionN, CL.CodigoCuentas,")
      << QStringLiteral("       CL.FormaPago, CL.Representante, CL.Colaborador, CL.RecEquivalencia,")
      << QStringLiteral("       AR.Iva, AR.Ventas, AR.Retencion, PE.Articulo, AR.Denominacion as DenominacionA,")
      << QStringLiteral("       PE.Texto, PE.Facturar, PE.PeriodicidadMes, PE.DiaCargo, PE.Activo, PE.Fecha1Cargo,")
      << QStringLiteral("       PE.FechaSigCargo, PE.FechaUltCargo, PE.DiaFacturacion, PE.PonerMes, PE.Unidades,")
      << QStringLiteral("       PE.Precio, PE.Descuento,")
      << QStringLiteral("       ( Z( PE.Precio ) * Z( PE.Unidades ) ) -")
      << QStringLiteral("       ( Z( PE.Precio ) * Z( PE.Unidades ) * Z( PE.Descuento ) / 100 ) as Importe")
      << QStringLiteral("from Periodicos PE, VClientes CL, Articulos AR");
    Condiciones(q, Filtro);
    q << QStringLiteral("  and PE.Cliente = CL.Codigo and PE.Articulo = AR.CodigoArticulos")
      << QStringLiteral("order by PE.Cliente, PE.CodigoPeriodicos");
    return q;
}

// The selection's conditions are reused without its joins. No rows, or a null sum, give an empty
// optional. The sum is read in its own transaction, which is committed afterwards.
std::optional<double> FacturacionPeriodicaB::SimulaPeriodicosB(const TFiltroPeriodicosB& Filtro) {
    SentenciaSQL q;
    q << QStringLiteral("select Sum( ( Z( PE.Precio ) * Z( PE.Unidades ) ) -")
      << QStringLiteral("  ( Z( PE.Precio ) * Z( PE.Unidades ) * Z( PE.Descuento ) / 100 ) ) as Importe")
      << QStringLiteral("  From Periodicos PE");
    Condiciones(q, Filtro);
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    AsignaSentencia(s, q);
    s.execQuery();
    std::optional<double> total;
    if (!s.eof() && !s.field(0).isNull()) total = s.field(0).asDouble();
    s.close();
    g.commit();
    return total;
}

// The month added is the one after the document's month, as MesDocumento % 12 + 1 shows: 5 gives 6
// and 12 gives 1. A month outside 1 to 12, or PonerMes off, leaves only the trimmed text.
QString FacturacionPeriodicaB::DenominacionLinea(const QString& Texto, bool PonerMes, int MesDocumento) {
    const QString texto = Texto.trimmed();
    if (!PonerMes || MesDocumento < 1 || MesDocumento > 12) return texto;
    return texto + QLatin1Char(' ') + FuncionesFechas::NombreMes(MesDocumento % 12 + 1).toUpper();
}

TResultadoPeriodicaB FacturacionPeriodicaB::FacturaPeriodicosB(const TFiltroPeriodicosB& Filtro) {
    TResultadoPeriodicaB r;
    r.Error = Valida(Filtro);
    if (!r.Error.isEmpty()) return r;

    Contexto c;
    c.Periodo = TAp().Periodo;
    // Only the first character of the trimmed series is used.
    c.Serie = Filtro.Serie.trimmed().left(1);
    c.Fecha = FacturacionPeriodica::FechaRun(Filtro.FechaDocumento);
    // FechaDocumento holds the day and month as "ddMM".
    c.FechaDocumento = c.Fecha.toString(QStringLiteral("ddMM"));
    c.Mes = c.Fecha.month();
    c.Factura = Filtro.Factura;
    c.Retenciones = FuncionesTexto::EsSi(OpVentas().RetencionCV.texto());
    c.Ajustes = TDMFactu::AjustesLineaVentas();
    // A setting of 0 decimals for amounts is taken as 2.
    if (c.Ajustes.DecimalImporte == 0) c.Ajustes.DecimalImporte = 2;
    const SentenciaSQL seleccion = Seleccion(Filtro);

    try {
        FacturacionAlbaranes::EnCerrojoSerie(c.Periodo, c.Serie, [&](fb::Transaction& tr) {
            // Run again whole after another workstation's lock: start the count afresh.
            r = TResultadoPeriodicaB();
            const std::vector<Item> items = LeeItems(tr, seleccion);
            bool hayCliente = false;
            qint64 cliente = 0;
            double documento = 0;
            // A new header is opened on the first item charged and on each change of customer.
            // Skipped items never open a document.
            for (const Item& i : items) {
                // No periodicity, no next date: charging it would repeat it on every run.
                if (i.PeriodicidadMes < 1) {
                    ++r.Omitidos;
                    qCInfo(lcPedidos, "Periódico %lld sin periodicidad: no se factura",
                           static_cast<long long>(i.Codigo));
                    continue;
                }
                if (!hayCliente || i.Cliente != cliente) {
                    QString numero;
                    documento = NuevaCabeceraPeriodicaB(tr, c, i, numero);
                    hayCliente = true;
                    cliente = i.Cliente;
                    ++r.Documentos;
                    r.Numeros << numero;
                }
                NuevaLineaPeriodicaB(tr, c, documento, i);
                // The charge is moved only after its line is written, in the same transaction, so
                // a failure leaves both unwritten.
                MueveCargo(tr, i);
            }
        });
        // Hecho is set only when EnCerrojoSerie returns without throwing.
        r.Hecho = true;
        qCInfo(lcPedidos, "Facturación periódica B: %d documentos, %d sin periodicidad", r.Documentos, r.Omitidos);
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        // The counts and numbers of the failed attempt are cleared, so only the message is
        // returned.
        r = TResultadoPeriodicaB();
        r.Error = e.mensaje();
        qCWarning(lcPedidos, "Facturación periódica B no hecha: %s", qUtf8Printable(e.mensaje()));
    } catch (const fb::Error& e) {
        r = TResultadoPeriodicaB();
        r.Error = e.message();
        qCWarning(lcPedidos, "Facturación periódica B no hecha, nada grabado: %s", qUtf8Printable(e.message()));
    }
    return r;
}

// The skipped count is added on a second line only when some items were skipped.
QString FacturacionPeriodicaB::TextoFinal(const TResultadoPeriodicaB& Resultado) {
    QString t = QString::number(Resultado.Documentos) + QStringLiteral(" Creados Satisfactoriamente ...");
    if (Resultado.Omitidos > 0)
        t += QLatin1Char('\n') + QString::number(Resultado.Omitidos) +
             QStringLiteral(" Periódicos Sin Periodicidad No Facturados ...");
    return t;
}
