// The month-mask run: selection, simulation and the documents, all statements with parameters.
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodica.h"

#include <QDateTime>
#include <map>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FechasTecleadas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NucleoPeriodicos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ReglasPeriodicos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using periodicos::Momento;

// Compared against the trimmed filter type: this value, like an empty one, adds no type condition.
// It matches the default `Tipo` of `TFiltroPeriodicos`.
const QString kSinTipo = QStringLiteral("Sin Tipo");
// Name of the savepoint set around each document. One name serves every document because each
// savepoint is released or rolled back before the next is set.
const QString kPunto = QStringLiteral("DOCPERIODICO");
// The line text's width: a longer one is cut, as the document screens do.
constexpr int kTextoLinea = 150;

// The conditions shared by the selection and the simulation.
void Condiciones(SentenciaSQL& q, const TFiltroPeriodicos& f, const QDate& fecha, const QString& parametroFin) {
    // Appends only the from and where clauses, so the caller must already have written the select
    // list. `parametroFin` lets each caller name the end-date parameter, for example "InFechaTope"
    // in `Seleccion` and "InFin" in the simulation.
    q << QStringLiteral("from Periodicos PE, VClientes CL, Articulos AR")
      << QStringLiteral("where PE.Cliente between :InClienteD and :InClienteH")
      << QStringLiteral("  and PE.Articulo between :InArticuloD and :InArticuloH");
    q.Parametro(QStringLiteral("InClienteD"), fb::Value(f.ClienteD))
        .Parametro(QStringLiteral("InClienteH"), fb::Value(f.ClienteH))
        .Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD.trimmed()))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH.trimmed()));
    // `Mes` 0, or any value outside 1 to 12, adds no month condition. For example, `Mes` 3 keeps
    // only the rows whose third character of `Facturar` is '1'.
    if (f.Mes >= 1 && f.Mes <= 12) {
        // The month is the combo's own index, never typed text.
        q << QStringLiteral("  and SubString( PE.Facturar from %1 for 1 ) = '1'").arg(f.Mes);
    }
    if (!f.Tipo.trimmed().isEmpty() && f.Tipo.trimmed() != kSinTipo) {
        q << QStringLiteral("  and TrimM( PE.Tipo ) = :InTipo");
        q.Parametro(QStringLiteral("InTipo"), fb::Value(f.Tipo.trimmed()));
    }
    // `Almacen` and `SubCoste` 0 mean every value, so no condition or parameter is added for them.
    if (f.Almacen != 0) {
        q << QStringLiteral("  and Z( PE.Almacen ) = :InAlmacen");
        q.Parametro(QStringLiteral("InAlmacen"), fb::Value(f.Almacen));
    }
    if (f.SubCoste != 0) {
        q << QStringLiteral("  and CL.SubCoste = :InSubCoste");
        q.Parametro(QStringLiteral("InSubCoste"), fb::Value(f.SubCoste));
    }
    // The end-date test keeps charges with no end date and charges ending on or after the run
    // date. A charge ending the day before the run date is left out.
    q << QStringLiteral("  and PE.Cliente = CL.Codigo and PE.Articulo = AR.CodigoArticulos")
      << QStringLiteral("  and ( PE.Fin >= :%1 or PE.Fin is null )").arg(parametroFin);
    q.Parametro(parametroFin, fb::Value(Momento(fecha)));
}

// One item of the selection as the run reads it.
struct Item : periodicos::Item {
    // These values are copied from the row as they stand, with no conversion. `EscribeDocumento`
    // passes them on as extra header columns and line levels.
    fb::Value ZonaVenta, Nivel1, Nivel2, Nivel3, ReferenciaCliente;
    // `Referencia` is the numeric reading of `ReferenciaCliente` and is used only to compare items
    // when grouping them into documents.
    qint64 Almacen = 0, Referencia = 0;
    QString NombreArticulo, Tipo;
    // Empty when the `Cuota` column is null. In SQL, null plus one is null, so this happens when
    // the instalment count is null.
    std::optional<qint64> Cuota;
};

std::vector<Item> LeeItems(fb::Transaction& tr, const SentenciaSQL& q) {
    using filas::Numero;
    using filas::Texto;
    std::vector<Item> items;
    periodicos::LeeItems(tr, q, [&items](const fb::Statement& s, const periodicos::Item& comun) {
        Item i;
        static_cast<periodicos::Item&>(i) = comun;
        // Pairs each column name with the field it fills, so the five raw values are read by one
        // loop.
        const std::pair<const char*, fb::Value*> tal[] = {{"ZonaVenta", &i.ZonaVenta},
                                                          {"Nivel1", &i.Nivel1},
                                                          {"Nivel2", &i.Nivel2},
                                                          {"Nivel3", &i.Nivel3},
                                                          {"ReferenciaCliente", &i.ReferenciaCliente}};
        for (const auto& [campo, valor] : tal) *valor = s.field(QString::fromLatin1(campo));
        i.Almacen = qint64(Numero(s, "Almacen"));
        i.Referencia = qint64(Numero(s, "ReferenciaCliente"));
        i.NombreArticulo = Texto(s, "DenominacionA");
        i.Tipo = Texto(s, "Tipo");
        if (!s.field(QStringLiteral("Cuota")).isNull()) i.Cuota = qint64(Numero(s, "Cuota"));
        items.push_back(std::move(i));
    });
    return items;
}

// Runs a statement with no parameters inside the run's transaction. The run uses it for the
// savepoint commands.
void Ejecuta(fb::Transaction& tr, const QString& sql) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(sql);
    s.execQuery();
}

// The invoice series of a warehouse; the typed one when the warehouse has none.
QString SerieAlmacen(fb::Transaction& tr, qint64 Almacen, const QString& Tecleada) {
    // Looks up the warehouse's invoice series and keeps only its first character, so "AB" gives
    // "A". If there is no warehouse row or its series is empty, the typed series is returned
    // instead.
    const std::vector<filas::Fila> f =
        filas::Consulta(tr, {QStringLiteral("select SerieFactura from Almacenes where CodigoAlmacenes = :InAlmacen")},
                        {{QStringLiteral("InAlmacen"), fb::Value(Almacen)}});
    const QString s = f.empty() ? QString() : f.front().T("SerieFactura");
    return s.isEmpty() ? Tecleada : s.left(1);
}

// The shared run context extended with what this run adds to headers and lines. Each field is
// filled once in `FacturaPeriodicos` before the transaction starts.
struct Contexto : periodicos::Contexto {
    QString Observaciones;
    bool Almacenes = false, Referencias = false;
    qint64 SubCoste = 0;
};

// One document: the header and the lines of its items. Returns its number.
QString EscribeDocumento(DocumentosVentas& ventas, fb::Transaction& tr, const Contexto& c,
                         const std::vector<const Item*>& items) {
    // The header is built from the first item alone. Grouping guarantees that every item in
    // `items` has the same customer, warehouse and reference.
    const Item& p = *items.front();
    // A warehouse's own series is used only for invoices, and only when the company has
    // warehouses. Delivery notes always take the typed series.
    const QString serie = c.Factura && c.Almacenes ? SerieAlmacen(tr, p.Almacen, c.Serie) : c.Serie;
    // Sales zone is always an extra header column. Warehouse, customer reference and sub-centre
    // are added only when their option or filter is set.
    filas::Columnas extra{{QStringLiteral("ZonaVenta"), p.ZonaVenta}};
    if (c.Almacenes) extra.emplace_back(QStringLiteral("Almacen"), fb::Value(p.Almacen));
    if (c.Referencias) extra.emplace_back(QStringLiteral("ReferenciaCliente"), p.ReferenciaCliente);
    if (c.SubCoste != 0) extra.emplace_back(QStringLiteral("SubCoste"), fb::Value(c.SubCoste));
    QString numero;
    const double documento = periodicos::Cabecera(ventas, tr, c, serie, p.Cli, extra, numero);

    for (const Item* i : items) {
        periodicos::Linea l;
        l.Articulo = i->Articulo;
        l.Denominacion = i->NombreArticulo;
        // The withholding is decided from the article's name before the instalment text is
        // appended, so the "ALQUILER" check sees only the article name.
        l.TantoRetencion = FacturacionPeriodica::TantoRetencionLinea(c.Retenciones, i->Retencion, l.Denominacion);
        if (i->Cuota)
            l.Denominacion +=
                QStringLiteral(" Nº Cuota: ") + QString::number(FacturacionPeriodica::CuotaMostrada(i->Tipo, i->Cuota));
        // Item text, one space and the run's observations, cut to 150 characters. For example, 140
        // characters of text and 20 of observations keep only the first 9 characters of the
        // observations.
        l.Texto = (i->Texto + QLatin1Char(' ') + c.Observaciones).left(kTextoLinea);
        l.Ventas = i->Ventas;
        l.Iva = i->Iva;
        l.Unidades = i->Unidades;
        l.Precio = i->Precio;
        l.Descuento = i->Descuento;
        l.Niveles = {i->Nivel1, i->Nivel2, i->Nivel3};
        periodicos::EscribeLinea(ventas, tr, c, documento, l);
    }
    return numero;
}

}  // namespace

const QStringList& FacturacionPeriodica::TiposFacturacion() { return ReglasPeriodicos::Tipos(); }

// The list index is the filter's `Mes` value: 0 means any month and 1 to 12 are January to
// December. A combo's selected index can therefore be passed straight to the filter.
const QStringList& FacturacionPeriodica::Meses() {
    static const QStringList m{QStringLiteral("Cualquiera"), QStringLiteral("Enero"),   QStringLiteral("Febrero"),
                               QStringLiteral("Marzo"),      QStringLiteral("Abril"),   QStringLiteral("Mayo"),
                               QStringLiteral("Junio"),      QStringLiteral("Julio"),   QStringLiteral("Agosto"),
                               QStringLiteral("Septiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"),
                               QStringLiteral("Diciembre")};
    return m;
}

// The year comes from the working period in `TAp`. The typed text supplies only the day and the
// month.
QDate FacturacionPeriodica::FechaRun(const QString& FechaDocumento) {
    return ventas::fechas::DiaMesDelPeriodo(FechaDocumento, TAp().Periodo);
}

// The date is checked before the series, so when both are wrong only the date message is returned.
QString FacturacionPeriodica::Valida(const TFiltroPeriodicos& Filtro) {
    if (!FechaRun(Filtro.FechaDocumento).isValid()) return periodicos::kFechaIncorrecta;
    if (Filtro.Serie.trimmed().isEmpty()) return periodicos::kSerieObligatoria;
    return QString();
}

// Each query selects the code first and the name second, which is the column order the read loop
// below expects.
std::vector<TElementoCombo> FacturacionPeriodica::LeeCombo(Combo Lista) {
    QStringList sql;
    switch (Lista) {
        case Combo::Almacenes:
            sql = {QStringLiteral("select CodigoAlmacenes, Denominacion from Almacenes"),
                   QStringLiteral("order by CodigoAlmacenes")};
            break;
        case Combo::Representantes:
            sql = {QStringLiteral("select CodigoRepresentantes, Denominacion from Representantes"),
                   QStringLiteral("order by CodigoRepresentantes")};
            break;
        case Combo::SubCostes:
            sql = {QStringLiteral("select CodigoCentrosCoste, Denominacion from CentrosCoste"),
                   QStringLiteral("where TrimM( Denominacion ) <> ''"), QStringLiteral("order by CodigoCentrosCoste")};
            break;
    }
    // The combo read uses its own transaction on the invoicing database, committed once every row
    // has been read.
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(sql);
    s.execQuery();
    std::vector<TElementoCombo> elementos;
    for (; !s.eof(); s.next()) elementos.push_back({filas::Texto(s, 0), filas::Texto(s, 1)});
    s.close();
    g.commit();
    return elementos;
}

// Builds the statement only; nothing is executed here. The run executes it later inside its own
// transaction.
SentenciaSQL FacturacionPeriodica::Seleccion(const TFiltroPeriodicos& Filtro) {
    const QDate fecha = FechaRun(Filtro.FechaDocumento);
    SentenciaSQL q;
    // The `Importe` column is price times units minus the discount percentage of that product. For
    // example, price 100, 2 units and discount 10 give 200 − 20 = 180.
    q << QStringLiteral("select PE.Cliente, CL.TipoFacturacion, CL.Denominacion as DenominacionN, CL.CodigoCuentas,")
      << QStringLiteral("       CL.FormaPago, CL.Representante, CL.Colaborador, CL.RecEquivalencia, CL.ZonaVenta,")
      << QStringLiteral("       AR.Iva, AR.Ventas, AR.Retencion, PE.Almacen, PE.Nivel1, PE.Nivel2, PE.Nivel3,")
      << QStringLiteral("       PE.Principio, PE.Fin, PE.Tipo,")
      << QStringLiteral("       ( select OuCuotas from PrNumeroCuotas( PE.Principio, :InActual ) ) + 1 as Cuota,")
      << QStringLiteral("       PE.Articulo, AR.Denominacion as DenominacionA, PE.Texto, PE.Unidades, PE.Precio,")
      << QStringLiteral("       PE.Descuento, PE.ReferenciaCliente,")
      << QStringLiteral("       ( Z( PE.Precio ) * Z( PE.Unidades ) ) -")
      << QStringLiteral("       ( Z( PE.Precio ) * Z( PE.Unidades ) * Z( PE.Descuento ) / 100 ) as Importe");
    // `InActual` and the end-date parameter both carry the run date, one for the instalment count
    // and one for the end-date condition.
    q.Parametro(QStringLiteral("InActual"), fb::Value(Momento(fecha)));
    Condiciones(q, Filtro, fecha, QStringLiteral("InFechaTope"));
    // Ordering by customer and reference keeps each customer's items with one reference next to
    // each other, which the run's grouping loop relies on.
    q << QStringLiteral("order by CL.Codigo, PE.ReferenciaCliente");
    return q;
}

// Uses the same conditions as `Seleccion` plus the agent filter, which exists only here. The
// documents themselves are never filtered by agent.
std::optional<double> FacturacionPeriodica::SimulaPeriodicos(const TFiltroPeriodicos& Filtro) {
    SentenciaSQL q;
    q << QStringLiteral("select Sum( ( Z( PE.Precio ) * Z( PE.Unidades ) ) -")
      << QStringLiteral("  ( Z( PE.Precio ) * Z( PE.Unidades ) * Z( PE.Descuento ) / 100 ) ) as Importe");
    Condiciones(q, Filtro, FechaRun(Filtro.FechaDocumento), QStringLiteral("InFin"));
    // Agent 0 means every agent, so no condition is added.
    if (Filtro.Representante != 0) {
        q << QStringLiteral("  and Z( CL.Representante ) = :InRepresentante");
        q.Parametro(QStringLiteral("InRepresentante"), fb::Value(Filtro.Representante));
    }
    return periodicos::Suma(q);
}

// With no total, only the label is returned, with nothing after it.
QString FacturacionPeriodica::TextoSimulacion(std::optional<double> Total) {
    return QStringLiteral("Total Facturación Seleccionada: ") +
           (Total ? fb::formatNumber(*Total, QStringLiteral("###,###.##")) : QString());
}

// A missing `Cuota` counts as 0. Types other than the three named ones return the count unchanged.
qint64 FacturacionPeriodica::CuotaMostrada(const QString& Tipo, std::optional<qint64> Cuota) {
    const qint64 cuota = Cuota.value_or(0);
    const QString t = Tipo.trimmed();
    int n = 0;
    if (t == QLatin1String("Trimestral"))
        n = 3;
    else if (t == QLatin1String("Semestral"))
        n = 6;
    else if (t == QLatin1String("Anual"))
        n = 12;
    if (n == 0) return cuota;
    // For example, a "Trimestral" item at instalment 7 gives (7 − 1) / 3 = 2, plus one, so 3 is
    // shown.
    return FuncionesTexto::RedondeaEntero(double(cuota - 1) / n) + 1;
}

// Each test overwrites the previous one, and comparisons are exact. If `Iva1` and `Iva3` are both
// 21, a rate of 21 gives "3".
QString FacturacionPeriodica::TipoIvaPeriodico(double Iva) {
    const TRegistroAp& ap = TAp();
    QString tipo;
    if (Iva == ap.Iva1) tipo = QStringLiteral("1");
    if (Iva == ap.Iva2) tipo = QStringLiteral("2");
    if (Iva == ap.Iva3) tipo = QStringLiteral("3");
    if (ap.Iva4 != 0 && Iva == ap.Iva4) tipo = QStringLiteral("4");
    if (ap.Iva5 != 0 && Iva == ap.Iva5) tipo = QStringLiteral("5");
    return tipo;
}

// Only period "2010" with `TramoPeriodo` 1 maps 18 to 16 and 8 to 7. Every other rate and period
// is returned as it is.
double FacturacionPeriodica::IvaDelPeriodo(double Iva) {
    if (TAp().Periodo == QLatin1String("2010") && TAp().TramoPeriodo == 1) {
        if (Iva == 18) return 16;
        if (Iva == 8) return 7;
    }
    return Iva;
}

double FacturacionPeriodica::TantoRetencionLinea(bool RetencionCV, const QString& RetencionArticulo,
                                                 const QString& Denominacion) {
    // When either flag is off the result is 0. Otherwise "alquiler" in any letter case selects the
    // rents rate, because the name is upper-cased before the search.
    if (!RetencionCV || !FuncionesTexto::EsSi(RetencionArticulo)) return 0;
    return Denominacion.toUpper().contains(QStringLiteral("ALQUILER")) ? TAp().RetencionAlquileres
                                                                       : TAp().RetencionProfesionales;
}

QString FacturacionPeriodica::TomaAlbaran(fb::Transaction& tr, const QString& Periodo, const QString& Serie) {
    return DocumentosVentas::Actual().TomaSiguiente(tr, NumeracionSeries::Albaran, Serie, Periodo);
}

// A filter that fails `Valida` throws before any transaction or database write starts.
TResultadoPeriodica FacturacionPeriodica::FacturaPeriodicos(const TFiltroPeriodicos& Filtro) {
    if (const QString rechazo = Valida(Filtro); !rechazo.isEmpty()) throw negocio::Rechazo(rechazo);
    TResultadoPeriodica r;

    Contexto c;
    // The base context is copied from `Prepara`. The fields this run adds are then filled from the
    // filter and the company options.
    static_cast<periodicos::Contexto&>(c) = periodicos::Prepara(Filtro.Serie, Filtro.FechaDocumento, Filtro.Factura);
    c.Observaciones = Filtro.Observaciones;
    c.Almacenes = TAp().NumeroAlmacenes != 0;
    c.Referencias = FuncionesTexto::EsSi(OpVentas().ReferenciaClientePeriodicaCV.texto());
    c.SubCoste = Filtro.SubCoste;
    // The selection and the sales object are built once, outside the transaction, and reused each
    // time `Corre` runs the body.
    const SentenciaSQL seleccion = Seleccion(Filtro);
    DocumentosVentas ventas = DocumentosVentas::Actual();

    const QString error = periodicos::Corre(c.Periodo, c.Serie, "Facturación periódica", [&](fb::Transaction& tr) {
        // Resets the counts so that a repeated run of the body does not add to the results of an
        // earlier attempt.
        r = TResultadoPeriodica();
        // The yearly price-index update goes with the documents: both or neither.
        fb::Statement precio(tr.database(), &tr);
        precio.setSql(QStringLiteral(
            "execute procedure prCambiaPrecioPeriodicos( :InFechaCambio, :InTanto, :InClienteD, :InClienteH )"));
        precio.param(QStringLiteral("InFechaCambio")).setDateTime(Momento(c.Fecha));
        precio.param(QStringLiteral("InTanto")).setDouble(TAp().IPC);
        precio.param(QStringLiteral("InClienteD")).setDouble(double(Filtro.ClienteD));
        precio.param(QStringLiteral("InClienteH")).setDouble(double(Filtro.ClienteH));
        // The update runs in the same transaction before the items are read, so the selection sees
        // whatever prices it has changed.
        precio.execQuery();

        const std::vector<Item> items = LeeItems(tr, seleccion);
        // `i` is moved past each group inside the loop body, so the loop header does not advance
        // it.
        for (size_t i = 0; i < items.size();) {
            // Consecutive items of one customer, warehouse and reference make one document.
            std::vector<const Item*> grupo{&items[i]};
            size_t j = i + 1;
            for (; j < items.size() && items[j].Cli.Codigo == items[i].Cli.Codigo &&
                   items[j].Almacen == items[i].Almacen && items[j].Referencia == items[i].Referencia;
                 ++j)
                grupo.push_back(&items[j]);
            i = j;
            // Each document gets its own savepoint. A rollback to it removes only that document's
            // header and lines, leaving the price update and earlier documents in place.
            Ejecuta(tr, QStringLiteral("savepoint ") + kPunto);
            try {
                const QString numero = EscribeDocumento(ventas, tr, c, grupo);
                Ejecuta(tr, QStringLiteral("release savepoint ") + kPunto);
                ++r.Documentos;
                r.Numeros << numero;
            } catch (const fb::Error& e) {
                // Another workstation's lock or a lost connection is the whole run's business.
                if (fb::classifyWriteFailure(e) != fb::WriteFailure::Other) throw;
                // Other database errors drop just this document: the error text is recorded and
                // the loop goes on to the next group.
                Ejecuta(tr, QStringLiteral("rollback to savepoint ") + kPunto);
                r.Errores << e.message();
                qCWarning(lcNegocio, "Periódicos: documento del cliente %lld sin hacer: %s",
                          static_cast<long long>(grupo.front()->Cli.Codigo), qUtf8Printable(e.message()));
            }
        }
    });
    // Throws only when `Corre` returns an error message. Documents dropped inside the loop do not
    // cause it.
    if (!error.isEmpty()) throw negocio::FalloRun(error);
    qCInfo(lcNegocio, "Facturación periódica: %d documentos, %lld sin hacer", r.Documentos,
           static_cast<long long>(r.Errores.size()));
    return r;
}
