/*
 * Builds a purchases-by-article statistics report through the Estadisticas work table. Ejecuta
 * sets the order: NuevoNumero takes a run number from a generator, and Llena fills rows tagged
 * with it by one insert-select over LinCompras, CabCompras and Articulos. Prepara sets the
 * report's reading query, columns and subtotals, and Borra removes the run's rows afterwards, also
 * when something fails. The text helpers give the screen's choice lists, the default supplier
 * range and the filter lines printed on the report. Almacenes, Representantes and
 * ReferenciasClientes read code and text pairs for the screen's pickers.
 */
#include "ClienteServidor/Facturacion/negocio/compras/EstadisticaComprasArticulos.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadoCompras.h"

#include <QHash>
#include <memory>

#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace EstadisticaComprasArticulos {

// Twenty Z characters, the same width Recortado cuts codes to.
const QString kHasta = QString(20, QLatin1Char('Z'));

namespace {

// The month names double as column names of Estadisticas, read back by name in Lectura and
// Prepara, so their spelling must match the table's columns; kTitulosMeses holds only the printed
// headings.
const char* const kMeses[12] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
const char* const kTitulosMeses[12] = {"Enero", "Febrero", "Marzo",    "Abril",   "Mayo",      "Junio",
                                       "Julio", "Agosto",  "Septiem.", "Octubre", "Noviembre", "Diciembre"};

QString L(const char* t) { return QString::fromLatin1(t); }

// The code column of the work table: the grouping's code, as text.
QString ColumnaCodigo(TAgrupar a) {
    switch (a) {
        case TAgrupar::SinAgrupar: return QStringLiteral("G.Articulo");
        case TAgrupar::Familia: return QStringLiteral("G.Familia");
        // Supplier and agent codes are numbers cast to text, so every grouping fills the same text
        // code column; a null agent becomes 0.
        case TAgrupar::Proveedor: return QStringLiteral("cast( G.Codigo as varchar( 20 ) )");
        case TAgrupar::Representante: return QStringLiteral("cast( coalesce( G.Representante, 0 ) as varchar( 20 ) )");
    }
    return {};
}

// The description: the greatest line text of the group for articles, else the name of the code
// (empty when the code has none).
QString ColumnaDenominacion(TAgrupar a) {
    switch (a) {
        // The article line's own text is cut to 50 characters; the other cases look up the name
        // with a first-row subselect.
        case TAgrupar::SinAgrupar: return QStringLiteral("substring( G.Denominacion from 1 for 50 )");
        case TAgrupar::Familia:
            return QStringLiteral(
                "coalesce( ( select first 1 substring( TF.Denominacion from 1 for 50 ) from TarifasFamilia TF"
                " where TrimM( TF.Familia ) = TrimM( G.Familia ) ), '' )");
        case TAgrupar::Proveedor:
            return QStringLiteral(
                "coalesce( ( select first 1 substring( VP.Denominacion from 1 for 50 ) from VProveedores VP"
                " where VP.Codigo = G.Codigo ), '' )");
        case TAgrupar::Representante:
            return QStringLiteral(
                "coalesce( ( select first 1 substring( RE.Denominacion from 1 for 50 ) from Representantes RE"
                " where RE.CodigoRepresentantes = coalesce( G.Representante, 0 ) ), '' )");
    }
    return {};
}

// The inner select's own columns and grouping. Articles keep the line's supplier, dates and agent
// in the grouping, so that each such group brings its own greatest description.
QStringList SelectInterior(TAgrupar a, bool Meses) {
    // With Meses, CC.Mes joins both the selected columns and the grouping, so each month is summed
    // apart.
    const QString mes = Meses ? QStringLiteral(" CC.Mes as Mes,") : QString();
    const QString grupoMes = Meses ? QStringLiteral(" CC.Mes,") : QString();
    QStringList s;
    switch (a) {
        case TAgrupar::SinAgrupar:
            // Codigo and Representante are carried for articles so that Relleno can put the
            // supplier or agent in Tercero.
            s << QStringLiteral("  from ( select LC.Articulo as Articulo,") + mes
              << QStringLiteral("                CC.Codigo as Codigo, CC.Representante as Representante,")
              << QStringLiteral("                Max( LC.Denominacion ) as Denominacion,");
            break;
        case TAgrupar::Familia: s << QStringLiteral("  from ( select AR.Familia as Familia,") + mes; break;
        case TAgrupar::Proveedor: s << QStringLiteral("  from ( select CC.Codigo as Codigo,") + mes; break;
        case TAgrupar::Representante:
            s << QStringLiteral("  from ( select CC.Representante as Representante,") + mes;
            break;
    }
    s << QStringLiteral("                Sum( LC.TotalUnidades ) as Unidades, Sum( LC.Importe ) as Importe");
    s << QStringLiteral("           from LinCompras LC, CabCompras CC, Articulos AR");
    // The where clause stops here, as Condiciones appends lines that each begin with and.
    s << QStringLiteral("          where TrimM( LC.Articulo ) = AR.CodigoArticulos and LC.Documento = CC.Documento");
    return s;
}

QString GrupoInterior(TAgrupar a, bool Meses) {
    const QString mes = Meses ? QStringLiteral(" CC.Mes,") : QString();
    switch (a) {
        case TAgrupar::SinAgrupar:
            // The article grouping also splits by FechaFra and FechaAlb, so one article can give
            // several rows; Lectura's group by sums them again.
            return QStringLiteral("          group by LC.Articulo,") + mes +
                   QStringLiteral(" CC.Codigo, CC.FechaFra, CC.FechaAlb, CC.Representante ) G");
        case TAgrupar::Familia: return QStringLiteral("          group by") + mes + QStringLiteral(" AR.Familia ) G");
        case TAgrupar::Proveedor: return QStringLiteral("          group by") + mes + QStringLiteral(" CC.Codigo ) G");
        case TAgrupar::Representante:
            return QStringLiteral("          group by") + mes + QStringLiteral(" CC.Representante ) G");
    }
    return {};
}

// Codes are compared trimmed and cut to 20 characters.
QString Recortado(const QString& t) { return t.trimmed().left(20); }

}  // namespace

QStringList ItemsOrden() {
    return {L("Articulos"),     L("Familia"),         L("Referencia"),     L("Proveedor"),
            L("Representante"), L("A.B.C. Unidades"), L("A.B.C. Importes")};
}
QStringList ItemsAgrupar() { return {L("Sin Agrupar"), L("Por Familia"), L("Por Proveedor"), L("Por Representante")}; }
QStringList ItemsColumnas() { return {L("Fechas"), L("Meses")}; }
QStringList ItemsTipo() { return {L("Totales"), L("Detalle")}; }
// An empty first entry, then 1 to 20; Prepara applies a cut only when Corte is above zero.
QStringList ItemsCorte() {
    QStringList l{QString()};
    for (int i = 1; i <= 20; ++i) l << QString::number(i);
    return l;
}

qint32 ProveedorDesde(const QString& Texto) {
    const qint32 n = FuncionesTexto::TextoToEntero(Texto.trimmed());
    // A zero result becomes 1 as the lower supplier bound.
    return n == 0 ? 1 : n;
}

qint32 ProveedorHasta(const QString& Texto) {
    const qint32 n = FuncionesTexto::TextoToEntero(Texto.trimmed());
    // A zero result becomes 999999, so an open upper bound takes every supplier up to that code.
    return n == 0 ? 999999 : n;
}

std::pair<QDate, QDate> Fechas(const TFiltro& f) {
    // DiaMes maps each date text with the period; if either one is invalid, an fb::Error is thrown
    // before any SQL runs.
    const QDate d = FechasCompras::DiaMes(f.FechaD, f.Periodo);
    const QDate h = FechasCompras::DiaMes(f.FechaH, f.Periodo);
    if (!d.isValid() || !h.isValid()) throw fb::Error(QStringLiteral("Fecha Incorrecta ..."));
    return {d, h};
}

SentenciaSQL Condiciones(const TFiltro& f) {
    // Fechas runs first, so an invalid date throws before any line is added.
    const auto [desde, hasta] = Fechas(f);
    SentenciaSQL s;
    s << QStringLiteral("            and TrimM( LC.Articulo ) >= :InArticuloD and TrimM( LC.Articulo ) <= :InArticuloH")
      << QStringLiteral("            and TrimM( AR.Familia ) >= :InFamiliaD and TrimM( AR.Familia ) <= :InFamiliaH")
      << QStringLiteral(
             "            and TrimM( AR.Referencia ) >= :InReferenciaD and TrimM( AR.Referencia ) <= :InReferenciaH")
      << QStringLiteral("            and CC.Codigo >= :InProveedorD and CC.Codigo <= :InProveedorH")
      // A document counts by its invoice date when it has one, else by its delivery-note date.
      << QStringLiteral(
             "            and ( ( CC.FechaFra >= :InFechaD and CC.FechaFra <= :InFechaH and CC.FechaFra is not null )")
      << QStringLiteral(
             "               or ( CC.FechaAlb >= :InFechaD and CC.FechaAlb <= :InFechaH and CC.FechaFra is null ) )");
    // Text bounds are trimmed and cut to 20 characters; supplier bounds pass as they are, e.g. 1
    // to 999999 from empty fields.
    s.Parametro(QStringLiteral("InArticuloD"), fb::Value(Recortado(f.ArticuloD)))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(Recortado(f.ArticuloH)))
        .Parametro(QStringLiteral("InFamiliaD"), fb::Value(Recortado(f.FamiliaD)))
        .Parametro(QStringLiteral("InFamiliaH"), fb::Value(Recortado(f.FamiliaH)))
        .Parametro(QStringLiteral("InReferenciaD"), fb::Value(Recortado(f.ReferenciaD)))
        .Parametro(QStringLiteral("InReferenciaH"), fb::Value(Recortado(f.ReferenciaH)))
        .Parametro(QStringLiteral("InProveedorD"), fb::Value(f.ProveedorD))
        .Parametro(QStringLiteral("InProveedorH"), fb::Value(f.ProveedorH))
        .Parametro(QStringLiteral("InFechaD"), fb::Value(desde))
        .Parametro(QStringLiteral("InFechaH"), fb::Value(hasta));
    // Each optional filter adds both its condition and its parameter; an empty optional leaves the
    // condition out.
    if (f.Almacen) {
        s << QStringLiteral("            and Z( CC.Almacen ) = :InAlmacen");
        s.Parametro(QStringLiteral("InAlmacen"), fb::Value(*f.Almacen));
    }
    // The client reference and agent filter only when the flag is on and a value is set; the flag
    // alone adds nothing.
    if (f.ConReferenciaCliente && f.ReferenciaCliente) {
        s << QStringLiteral("            and Z( LC.ReferenciaCliente ) = :InReferenciaCliente");
        s.Parametro(QStringLiteral("InReferenciaCliente"), fb::Value(*f.ReferenciaCliente));
    }
    if (f.ConRepresentante && f.Representante) {
        s << QStringLiteral("            and Z( CC.Representante ) = :InRepresentante");
        s.Parametro(QStringLiteral("InRepresentante"), fb::Value(*f.Representante));
    }
    return s;
}

namespace {

// Each call opens its own transaction and reads the columns CODIGO and TEXTO, so each select
// aliases its columns to those names.
std::vector<TEleccion> Lee(fb::Attachment& Db, const QStringList& Sql) {
    fb::TransactionGuard t(Db);
    std::vector<TEleccion> r;
    for (const filas::Fila& f : filas::Consulta(t.transaction(), Sql, {}))
        r.push_back({static_cast<qint32>(f.N("CODIGO")), f.T("TEXTO")});
    return r;
}

}  // namespace

std::vector<TEleccion> Almacenes(fb::Attachment& Db) {
    return Lee(Db, {QStringLiteral("select CodigoAlmacenes as Codigo, Denominacion as Texto from Almacenes"),
                    QStringLiteral("order by CodigoAlmacenes")});
}

std::vector<TEleccion> Representantes(fb::Attachment& Db) {
    return Lee(Db, {QStringLiteral("select CodigoRepresentantes as Codigo, Denominacion as Texto from Representantes"),
                    QStringLiteral("order by CodigoRepresentantes")});
}

std::vector<TEleccion> ReferenciasClientes(fb::Attachment& Db) {
    auto r = Lee(Db, {QStringLiteral("select CodigoReferenciasClientes as Codigo, Denominacion as Texto"),
                      QStringLiteral("  from ReferenciasClientes order by Denominacion")});
    // Example: code 7 named Obra becomes "7 Obra"; the list stays ordered by name, not by code.
    for (TEleccion& e : r) e.Texto = QString::number(e.Codigo) + QLatin1Char(' ') + e.Texto;
    return r;
}

qint32 NuevoNumero(fb::Attachment& Db) {
    fb::TransactionGuard t(Db);
    fb::Statement s(&Db, &t.transaction());
    // A Firebird generator advances outside the transaction, so each call gets a fresh number even
    // while another run is in progress.
    s.setSql(QStringLiteral("select gen_id( GeEstadisticas, 1 ) from rdb$database"));
    s.execQuery();
    // The work table keeps the number in an integer column: the generator goes round past it.
    const qint64 n = s.field(0).asInt64() % 2147483647;
    s.close();
    t.commit();
    return static_cast<qint32>(n);
}

SentenciaSQL Relleno(const TPeticion& p, qint32 Numero) {
    const bool meses = p.Columnas == TColumnas::Meses;
    SentenciaSQL s;
    if (meses) {
        s << QStringLiteral(
            "insert into Estadisticas( Usuario, Codigo, Denominacion, Enero, Febrero, Marzo, Abril, Mayo,"
            " Junio, Julio, Agosto, Septiembre, Octubre, Noviembre, Diciembre )");
        QString columnas;
        for (int m = 1; m <= 12; ++m)
            columnas += QStringLiteral(", case when TrimM( G.Mes ) = '%1' then G.Importe end").arg(m);
        s << QStringLiteral("select cast( :InUsuario as integer ), ") + ColumnaCodigo(p.Agrupar) +
                 QStringLiteral(", ") + ColumnaDenominacion(p.Agrupar) + columnas;
    } else {
        // Articles without grouping, ordered by supplier or agent, keep that code beside the line.
        QString tercero = QStringLiteral("cast( null as varchar( 20 ) )");
        // Both checks need SinAgrupar, since only that inner select carries Codigo and
        // Representante.
        if (p.Agrupar == TAgrupar::SinAgrupar && p.Orden == TOrden::Proveedor)
            tercero = QStringLiteral("cast( G.Codigo as varchar( 20 ) )");
        if (p.Agrupar == TAgrupar::SinAgrupar && p.Orden == TOrden::Representante)
            tercero = QStringLiteral("cast( coalesce( G.Representante, 0 ) as varchar( 20 ) )");
        s << QStringLiteral("insert into Estadisticas( Usuario, Codigo, Denominacion, Unidades, Importe, Tercero )");
        s << QStringLiteral("select cast( :InUsuario as integer ), ") + ColumnaCodigo(p.Agrupar) +
                 QStringLiteral(", ") + ColumnaDenominacion(p.Agrupar) + QStringLiteral(", G.Unidades, G.Importe, ") +
                 tercero;
    }
    // The pieces follow in order: insert header, outer select, inner select with its from and
    // where, the filter conditions, then the inner group by that closes the derived table G.
    s << SelectInterior(p.Agrupar, meses);
    s << Condiciones(p.Filtro);
    s << GrupoInterior(p.Agrupar, meses);
    // Every row carries the run number in Usuario, which Lectura and Borra filter on.
    s.Parametro(QStringLiteral("InUsuario"), fb::Value(Numero));
    return s;
}

void Llena(fb::Attachment& Db, const TPeticion& p, qint32 Numero) {
    // The statement is built before the transaction opens, so a bad date throws before it does.
    const SentenciaSQL sql = Relleno(p, Numero);
    fb::TransactionGuard t(Db);
    fb::Statement s(&Db, &t.transaction());
    AsignaSentencia(s, sql);
    s.execQuery();
    t.commit();
}

SentenciaSQL Lectura(const TPeticion& p, qint32 Numero) {
    SentenciaSQL s;
    QStringList sumas;
    // The sums of all twelve months are selected in both layouts, so those field names exist
    // whichever columns the report prints.
    for (const char* m : kMeses) sumas << QStringLiteral("Sum( %1 ) as %1").arg(L(m));
    if (p.Columnas == TColumnas::Meses) {
        // The month layout is always ordered by code, whatever Orden asks for.
        s << QStringLiteral("select Usuario, Codigo, Denominacion, Tercero, ") + sumas.join(QStringLiteral(", ")) +
                 QStringLiteral(", Sum( Unidades ) as Unidades, Sum( Importe ) as Importe")
          << QStringLiteral("  from Estadisticas") << QStringLiteral(" where Usuario = :InUsuario")
          << QStringLiteral(" group by Usuario, Codigo, Denominacion, Tercero") << QStringLiteral(" order by Codigo");
    } else {
        // Column 2 is the code, 4 the units, 5 the amount, 6 the supplier or agent.
        s << QStringLiteral(
                 "select Usuario, Codigo, Denominacion, Sum( Unidades ) as Unidades, Sum( Importe ) as Importe,"
                 " Tercero as Tercero, ") +
                 sumas.join(QStringLiteral(", "))
          << QStringLiteral("  from Estadisticas") << QStringLiteral(" where Usuario = :InUsuario")
          << QStringLiteral(" group by Usuario, Codigo, Denominacion, Tercero");
        // Proveedor and Representante orders sort by Tercero only without grouping; when grouped
        // they get no order by at all.
        switch (p.Orden) {
            case TOrden::Articulos:
            case TOrden::Familia:
            case TOrden::Referencia: s << QStringLiteral(" order by 2"); break;
            case TOrden::Proveedor:
            case TOrden::Representante:
                if (p.Agrupar == TAgrupar::SinAgrupar) s << QStringLiteral(" order by 6, 2");
                break;
            // ABC orders sort by units or amount, largest first.
            case TOrden::ABCUnidades: s << QStringLiteral(" order by 4 desc"); break;
            case TOrden::ABCImportes: s << QStringLiteral(" order by 5 desc"); break;
        }
    }
    s.Parametro(QStringLiteral("InUsuario"), fb::Value(Numero));
    return s;
}

void Borra(fb::Attachment& Db, qint32 Numero) {
    fb::TransactionGuard t(Db);
    fb::Statement s(&Db, &t.transaction());
    s.setSql(QStringLiteral("delete from Estadisticas where Usuario = :InUsuario"));
    s.param(QStringLiteral("InUsuario")).setValue(fb::Value(Numero));
    s.execQuery();
    t.commit();
}

QStringList CondicionesA(const TFiltro& f) {
    // Only the first 14 characters of each bound are printed.
    return {L("Articulos: "),   f.ArticuloD.left(14),   f.ArticuloH.left(14),
            L("Familias: "),    f.FamiliaD.left(14),    f.FamiliaH.left(14),
            L("Referencias: "), f.ReferenciaD.left(14), f.ReferenciaH.left(14)};
}

QStringList CondicionesB(const TFiltro& f, bool ConFechasAlFinal) {
    // Without an agent, the printed code is 0.
    const QString agente = f.Representante ? QString::number(*f.Representante) : QStringLiteral("0");
    QStringList l{L("Proveedores: "), QString::number(f.ProveedorD), QString::number(f.ProveedorH)};
    // Prepara asks for the dates last; the other order also prints the client reference text.
    if (!ConFechasAlFinal) {
        l << L("Fechas: ") << f.FechaD << f.FechaH;
        if (f.ConRepresentante) l << L("Representantes: ") << agente;
        if (f.ConReferenciaCliente) l << f.TextoReferenciaCliente;
        return l;
    }
    if (f.ConRepresentante) l << L("Representantes: ") << agente;
    l << L("Fechas: ") << f.FechaD << f.FechaH;
    return l;
}

namespace {

// The name of a supplier or agent of the printed line, read once per code.
QString Nombre(fb::Attachment& Db, bool Proveedor, const QString& Codigo) {
    // The code text is turned into an integer with TextoToEntero; when no row matches, the name is
    // empty.
    const QStringList sql = Proveedor ? QStringList{QStringLiteral("select first 1 Denominacion from VProveedores"),
                                                    QStringLiteral(" where Codigo = :InCodigo")}
                                      : QStringList{QStringLiteral("select first 1 Denominacion from Representantes"),
                                                    QStringLiteral(" where CodigoRepresentantes = :InCodigo")};
    fb::TransactionGuard t(Db);
    const auto f = filas::Consulta(t.transaction(), sql,
                                   {{QStringLiteral("InCodigo"), fb::Value(FuncionesTexto::TextoToEntero(Codigo))}});
    return f.empty() ? QString() : f.front().T("DENOMINACION");
}

QString Campo(const IBQReportGet& l, const char* Nombre) {
    // A missing query, a missing field or a null value all give an empty string; other values are
    // trimmed.
    const fb::Field* c = l.Consulta ? l.Consulta->findField(QString::fromLatin1(Nombre)) : nullptr;
    return c && !c->isNull() ? c->asString().trimmed() : QString();
}

}  // namespace

void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TPeticion& p, qint32 Numero, const QString& Empresa) {
    ListadoCompras::ConsultaNueva(Listado, Db, Lectura(p, Numero), Empresa, p.Filtro.Periodo,
                                  QStringLiteral("ARTICULOS EN COMPRAS"));
    Listado.ImpresionWindows = true;
    Listado.TamanoLetra = 7;
    Listado.OrientacionPapel = opPortrait;
    Listado.CondicionesA = CondicionesA(p.Filtro);
    Listado.CondicionesB = CondicionesB(p.Filtro, true);

    QString titulo = QStringLiteral("Articulo");
    int ancho = 14;
    switch (p.Agrupar) {
        case TAgrupar::SinAgrupar: break;
        case TAgrupar::Familia: titulo = QStringLiteral("Familia"); break;
        // The comma operator sets both the title and the width in one statement.
        case TAgrupar::Proveedor: titulo = QStringLiteral("Proveedor"), ancho = 5; break;
        case TAgrupar::Representante: titulo = QStringLiteral("Re"), ancho = 3; break;
    }
    IBQReportGet* l = &Listado;
    // The month layout has only code, description and twelve month columns, with no subtotal, and
    // returns before the other layouts are set up.
    if (p.Columnas == TColumnas::Meses) {
        Listado.AnadeColumna(QStringLiteral("Codigo"), titulo, tpSinPicture, ancho, false, false, true);
        Listado.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 14, false,
                             false, true);
        for (int m = 0; m < 12; ++m)
            Listado.AnadeColumna(L(kMeses[m]), L(kTitulosMeses[m]), tpEntero, 7, false, true, true);
        return;
    }

    const bool porTercero =
        p.Agrupar == TAgrupar::SinAgrupar && (p.Orden == TOrden::Proveedor || p.Orden == TOrden::Representante);
    if (porTercero) {
        const bool proveedor = p.Orden == TOrden::Proveedor;
        // Both columns read Tercero: the first prints the code, and the second has its text
        // replaced by the name through AlPintar.
        Listado.AnadeColumna(QStringLiteral("Tercero"),
                             proveedor ? QStringLiteral("Proveedor") : QStringLiteral("Rep."), tpSinPicture,
                             proveedor ? 8 : 4, false, false, false);
        Listado.AnadeColumna(QStringLiteral("Tercero"), QStringLiteral("Denominación"), tpSinPicture, 20, false, false,
                             false);
        // The cache is shared by the copies of the lambda and lives as long as they do, so each
        // code is looked up once per report.
        auto nombres = std::make_shared<QHash<QString, QString>>();
        fb::Attachment* db = &Db;
        // The handler goes on the column just added, the last one in GetCamposReport.
        Listado.GetCamposReport[Listado.GetCamposReport.Count() - 1].AlPintar =
            [l, db, proveedor, nombres](QObject*, const QString&, QString& Valor) {
                const QString codigo = Campo(*l, "TERCERO");
                if (!nombres->contains(codigo)) nombres->insert(codigo, Nombre(*db, proveedor, codigo));
                Valor = nombres->value(codigo);
            };
        // A subtotal closes each run of lines that share Tercero, which relies on the order by 6,
        // 2 set in Lectura.
        Listado.SubTotal = [l](QObject*) { l->ValorSubTotal = Campo(*l, "TERCERO"); };
    } else if (p.Agrupar == TAgrupar::SinAgrupar && p.Orden == TOrden::Articulos && p.Corte > 0) {
        // "Cortar a " N: a subtotal closes each run of codes sharing their first N characters.
        const int corte = p.Corte;
        // Example: with corte 3, the codes ABC01, ABC02 and ABD01 give a subtotal after ABC02,
        // since Lectura orders by code.
        Listado.SubTotal = [l, corte](QObject*) { l->ValorSubTotal = Campo(*l, "CODIGO").left(corte); };
    }
    Listado.AnadeColumna(QStringLiteral("Codigo"), titulo, tpSinPicture, ancho, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 40, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("Unidades"), QStringLiteral("Unidades"), tpDecimal2, 11, false, true, true);
    Listado.AnadeColumna(QStringLiteral("Importe"), QStringLiteral("Importe"), tpEuros, 11, false, true, true);
}

bool Ejecuta(fb::Attachment& Db, const TPeticion& p, const QString& Empresa, IBQReportGet& Listado,
             const std::function<bool(IBQReportGet&)>& EligeSalida) {
    // The number is taken before the try, so a failure there leaves no rows to remove.
    const qint32 numero = NuevoNumero(Db);
    bool impreso = false;
    try {
        Llena(Db, p, numero);
        Prepara(Listado, Db, p, numero, Empresa);
        // Without EligeSalida, or when it returns false, nothing is printed, and false is returned
        // after the rows are removed.
        if (EligeSalida && EligeSalida(Listado)) {
            Listado.Imprime();
            impreso = true;
        }
    } catch (...) {
        // The run's rows go whatever stopped it; the first failure is the one the caller tells.
        try {
            Borra(Db, numero);
        } catch (const std::exception& e) {
            qCWarning(lcNegocio, "Filas de la estadística %d sin borrar: %s", numero, e.what());
        }
        throw;
    }
    // The removal after success sits outside the try, so a failure here is thrown without a second
    // attempt.
    Borra(Db, numero);
    return impreso;
}

}  // namespace EstadisticaComprasArticulos
