// The next-charge-date run: selection, simulation and the documents, every value a parameter.
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodicaB.h"

#include <QDateTime>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodica.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FechasTecleadas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NucleoPeriodicos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using periodicos::kFechaIncorrecta;
using periodicos::kSerieObligatoria;
using periodicos::Momento;

// The ranges, the limit date and the active flag: the selection and the simulation share them.
void Condiciones(SentenciaSQL& q, const TFiltroPeriodicosB& f) {
    // Every condition refers only to `Periodicos` columns, so the simulation can use it with
    // `Periodicos` alone in its from clause. An item is due when its next charge date is on or
    // before the limit date and its trimmed `Activo` is not 'No'.
    q << QStringLiteral("where PE.Cliente between :InClienteD and :InClienteH")
      << QStringLiteral("  and PE.Articulo between :InArticuloD and :InArticuloH")
      << QStringLiteral("  and PE.FechaSigCargo <= :InFecha") << QStringLiteral("  and TrimM( PE.Activo ) <> 'No'");
    q.Parametro(QStringLiteral("InClienteD"), fb::Value(f.ClienteD))
        .Parametro(QStringLiteral("InClienteH"), fb::Value(f.ClienteH))
        .Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD.trimmed()))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH.trimmed()))
        .Parametro(QStringLiteral("InFecha"), fb::Value(Momento(FacturacionPeriodicaB::FechaTope(f.FechaTope))));
}

// `Codigo` identifies the row that `MueveCargo` updates. `PeriodicidadMes` and `FechaSigCargo`
// give that row its new next charge date.
struct Item : periodicos::Item {
    qint64 Codigo = 0;
    QString PonerMes;
    int PeriodicidadMes = 0;
    QDate FechaSigCargo;
};

std::vector<Item> LeeItems(fb::Transaction& tr, const SentenciaSQL& q) {
    std::vector<Item> items;
    periodicos::LeeItems(tr, q, [&items](const fb::Statement& s, const periodicos::Item& comun) {
        Item i;
        static_cast<periodicos::Item&>(i) = comun;
        i.Codigo = qint64(filas::Numero(s, "CodigoPeriodicos"));
        i.PonerMes = filas::Texto(s, "PonerMes");
        i.PeriodicidadMes = int(filas::Numero(s, "PeriodicidadMes"));
        i.FechaSigCargo = s.field(QStringLiteral("FechaSigCargo")).asDate();
        items.push_back(std::move(i));
    });
    return items;
}

// A document of the run: the due items of one customer; its lines are written one by one.
double NuevaCabeceraPeriodicaB(DocumentosVentas& ventas, fb::Transaction& tr, const periodicos::Contexto& c,
                               const Item& p, QString& Numero) {
    return periodicos::Cabecera(ventas, tr, c, c.Serie, p.Cli, {}, Numero);
}

void NuevaLineaPeriodicaB(DocumentosVentas& ventas, fb::Transaction& tr, const periodicos::Contexto& c,
                          double Documento, const Item& i) {
    periodicos::Linea l;
    l.Articulo = i.Articulo;
    // The line's name comes from the item's own text, not the article's name, so the rents check
    // in `TantoRetencionLinea` looks at that text.
    l.Denominacion =
        FacturacionPeriodicaB::DenominacionLinea(i.Texto, FuncionesTexto::EsSi(i.PonerMes), c.Fecha.month());
    l.TantoRetencion = FacturacionPeriodica::TantoRetencionLinea(c.Retenciones, i.Retencion, l.Denominacion);
    l.Texto = i.Texto;
    l.Ventas = i.Ventas;
    l.Iva = i.Iva;
    l.Unidades = i.Unidades;
    l.Precio = i.Precio;
    l.Descuento = i.Descuento;
    periodicos::EscribeLinea(ventas, tr, c, Documento, l);
}

// The item charged: its last charge is the one just made, its next one period on.
void MueveCargo(fb::Transaction& tr, const Item& i) {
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

// An empty digit string, or a date conversion that throws, gives an invalid date. `Valida` reports
// that as a wrong date.
QDate FacturacionPeriodicaB::FechaTope(const QString& Texto) {
    const QString t = ventas::fechas::Cifras(Texto, 6);
    if (t.isEmpty()) return {};
    try {
        return FuncionesFechas::StrToDate(FuncionesFechas::AmpliaAno(FuncionesFechas::PonBarrasFecha(t)));
    } catch (const FuncionesTexto::ErrorConversion&) {
        return {};
    }
}

// Checks run in this order: document date, series, then limit date. Only the first failure is
// reported.
QString FacturacionPeriodicaB::Valida(const TFiltroPeriodicosB& Filtro) {
    if (!FacturacionPeriodica::FechaRun(Filtro.FechaDocumento).isValid()) return kFechaIncorrecta;
    if (Filtro.Serie.trimmed().isEmpty()) return kSerieObligatoria;
    if (!FechaTope(Filtro.FechaTope).isValid()) return kFechaIncorrecta;
    return QString();
}

// Ordering by customer and then code keeps each customer's items adjacent. The run opens a new
// header on each change of customer, so it depends on this order.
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

// Unlike `Seleccion`, there is no join to customers or articles here, and items without a
// periodicity are included in the sum.
std::optional<double> FacturacionPeriodicaB::SimulaPeriodicosB(const TFiltroPeriodicosB& Filtro) {
    SentenciaSQL q;
    q << QStringLiteral("select Sum( ( Z( PE.Precio ) * Z( PE.Unidades ) ) -")
      << QStringLiteral("  ( Z( PE.Precio ) * Z( PE.Unidades ) * Z( PE.Descuento ) / 100 ) ) as Importe")
      << QStringLiteral("  From Periodicos PE");
    Condiciones(q, Filtro);
    return periodicos::Suma(q);
}

// Adds the month after the document's month. For example, a March document gives the text followed
// by the upper-cased name of month 4, and December wraps to month 1.
QString FacturacionPeriodicaB::DenominacionLinea(const QString& Texto, bool PonerMes, int MesDocumento) {
    const QString texto = Texto.trimmed();
    if (!PonerMes || MesDocumento < 1 || MesDocumento > 12) return texto;
    return texto + QLatin1Char(' ') + FuncionesFechas::NombreMes(MesDocumento % 12 + 1).toUpper();
}

// There are no per-document savepoints in this run, so an error in any header, line or update
// leaves the whole body.
TResultadoPeriodicaB FacturacionPeriodicaB::FacturaPeriodicosB(const TFiltroPeriodicosB& Filtro) {
    if (const QString rechazo = Valida(Filtro); !rechazo.isEmpty()) throw negocio::Rechazo(rechazo);
    TResultadoPeriodicaB r;

    const periodicos::Contexto c = periodicos::Prepara(Filtro.Serie, Filtro.FechaDocumento, Filtro.Factura);
    const SentenciaSQL seleccion = Seleccion(Filtro);
    DocumentosVentas ventas = DocumentosVentas::Actual();

    const QString error = periodicos::Corre(c.Periodo, c.Serie, "Facturación periódica B", [&](fb::Transaction& tr) {
        // Run again whole after another workstation's lock: start the count afresh.
        r = TResultadoPeriodicaB();
        const std::vector<Item> items = LeeItems(tr, seleccion);
        // The flag makes the first charged item open a header whatever its customer code is.
        bool hayCliente = false;
        qint64 cliente = 0;
        double documento = 0;
        for (const Item& i : items) {
            // No periodicity, no next date: charging it would repeat it on every run.
            if (i.PeriodicidadMes < 1) {
                ++r.Omitidos;
                qCInfo(lcNegocio, "Periódico %lld sin periodicidad: no se factura", static_cast<long long>(i.Codigo));
                continue;
            }
            // A new header is opened only when the customer changes. A customer whose items are
            // all skipped gets no document.
            if (!hayCliente || i.Cli.Codigo != cliente) {
                QString numero;
                documento = NuevaCabeceraPeriodicaB(ventas, tr, c, i, numero);
                hayCliente = true;
                cliente = i.Cli.Codigo;
                ++r.Documentos;
                r.Numeros << numero;
            }
            NuevaLineaPeriodicaB(ventas, tr, c, documento, i);
            // The item's dates are moved only after its line is written, so an item that was
            // skipped keeps its dates.
            MueveCargo(tr, i);
        }
    });
    if (!error.isEmpty()) throw negocio::FalloRun(error);
    qCInfo(lcNegocio, "Facturación periódica B: %d documentos, %d sin periodicidad", r.Documentos, r.Omitidos);
    return r;
}

// For example, 3 documents and none skipped give only "3 Creados Satisfactoriamente ...". The
// second line appears only when items were skipped.
QString FacturacionPeriodicaB::TextoFinal(const TResultadoPeriodicaB& Resultado) {
    QString t = QString::number(Resultado.Documentos) + QStringLiteral(" Creados Satisfactoriamente ...");
    if (Resultado.Omitidos > 0)
        t += QLatin1Char('\n') + QString::number(Resultado.Omitidos) +
             QStringLiteral(" Periódicos Sin Periodicidad No Facturados ...");
    return t;
}
