/*
 * Runs a stock inventory listing through a work table. NuevaEjecucion takes a run number that
 * stands in the Usuario column. LlenaInventario fills the Inventario rows for that number with one
 * of four stored procedures, and Consulta groups and orders them. Prepara builds the report's
 * heading and columns, with callbacks that look up names while painting. Ejecuta keeps this order,
 * prints, and always deletes the run's rows through BorraInventario. Date fields are day-and-month
 * texts completed with the period's year; any bad date throws std::runtime_error with
 * kRevisaFechas.
 */
#include "ClienteServidor/Facturacion/negocio/stock/InventarioStock.h"

#include <QDate>
#include <map>
#include <memory>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/EjecutaSentencia.h"
#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace InventarioStock {

namespace {

const QString kRevisaFechas = QStringLiteral("Revise las Fechas del Inventario ...");

// The period must be a whole number and the field exactly four digits ddmm after removing slashes:
// "15/03" with "2026" gives 15 March 2026, while "3002" or "153" throws. An empty field or "0000"
// takes diaVacio and mesVacio.
QDate FechaDiaMes(const QString& DiaMes, const QString& Periodo, int diaVacio, int mesVacio) {
    QString t = DiaMes;
    t.remove(QLatin1Char('/'));
    t = t.trimmed();
    bool okAno = false;
    const int ano = Periodo.trimmed().toInt(&okAno);
    if (!okAno) throw std::runtime_error(kRevisaFechas.toStdString());
    if (t.isEmpty() || t == QLatin1String("0000")) return QDate(ano, mesVacio, diaVacio);
    bool okD = false, okM = false;
    const int d = t.left(2).toInt(&okD), m = t.mid(2, 2).toInt(&okM);
    // An unreadable day or month becomes 0, which makes the date invalid and throws below.
    const QDate f(ano, okM ? m : 0, okD ? d : 0);
    if (t.size() != 4 || !f.isValid()) throw std::runtime_error(kRevisaFechas.toStdString());
    return f;
}

// Each heading value is cut to 14 characters.
QString Corta14(const QString& t) { return t.left(14); }

// A range in the heading: the "zzz..." an empty "to" field takes stands for no bound and prints
// empty, and a range open at both ends prints as everything.
QStringList Rango(const QString& Etiqueta, const QString& Desde, const QString& Hasta, const QString& Todo) {
    const QString h = Hasta.trimmed();
    // Only nine or more characters that are all 'z', of either case, count as no upper bound;
    // "zzz" prints as given.
    const bool abierto = h.size() >= 9 && h.count(QLatin1Char('z'), Qt::CaseInsensitive) == h.size();
    if (!abierto) return {Etiqueta, Corta14(Desde), Corta14(Hasta)};
    return {Etiqueta, Desde.trimmed().isEmpty() ? Todo : Corta14(Desde), QString()};
}

// A supplier's name, read once per code for the run.
class NombresProveedores {
public:
    // The attachment is held by reference, so it must outlive this object and every report
    // callback that shares it.
    explicit NombresProveedores(fb::Attachment& db) : db_(db) {}
    QString Nombre(qint64 codigo) {
        const auto i = cache_.find(codigo);
        // Unknown codes are cached too, as an empty name, so each code is queried at most once per
        // instance.
        if (i != cache_.end()) return i->second;
        fb::TransactionGuard t(db_);
        const auto f = filas::Consulta(t.transaction(),
                                       {QStringLiteral("select Denominacion from VProveedores"),
                                        QStringLiteral("where Codigo = :InCodigo")},
                                       {{QStringLiteral("InCodigo"), fb::Value(codigo)}});
        const QString n = f.empty() ? QString() : f.front().T("DENOMINACION");
        cache_.emplace(codigo, n);
        return n;
    }

private:
    fb::Attachment& db_;
    std::map<qint64, QString> cache_;
};

// Not cached: each painted family row runs its own query, matching the trimmed code against
// TrimM(Familia).
QString NombreFamilia(fb::Attachment& db, const QString& familia) {
    fb::TransactionGuard t(db);
    const auto f = filas::Consulta(t.transaction(),
                                   {QStringLiteral("select Denominacion from TarifasFamilia"),
                                    QStringLiteral("where TrimM(Familia) = :InFamilia")},
                                   {{QStringLiteral("InFamilia"), fb::Value(familia.trimmed())}});
    return f.empty() ? QString() : f.front().T("DENOMINACION");
}

// Not cached either; the location is read per painted row by trimmed article code.
QString UbicacionArticulo(fb::Attachment& db, const QString& articulo) {
    fb::TransactionGuard t(db);
    const auto f = filas::Consulta(t.transaction(),
                                   {QStringLiteral("select Ubicacion from Articulos"),
                                    QStringLiteral("where TrimM(CodigoArticulos) = :InArticulo")},
                                   {{QStringLiteral("InArticulo"), fb::Value(articulo.trimmed())}});
    return f.empty() ? QString() : f.front().T("UBICACION");
}

const fb::Field* Campo(IBQReportGet* l, const char* nombre) {
    // Null when the report has no query open or the field name is not found; the names passed are
    // the upper-case field names.
    return l->Consulta ? l->Consulta->findField(QString::fromLatin1(nombre)) : nullptr;
}

QString TextoCampo(IBQReportGet* l, const char* nombre) {
    const fb::Field* c = Campo(l, nombre);
    // Trimmed text, or empty for a missing or null field.
    return c && !c->isNull() ? c->asString().trimmed() : QString();
}

}  // namespace

qint32 NuevaEjecucion(fb::Attachment& Db) {
    fb::TransactionGuard t(Db);
    const auto f = filas::Consulta(t.transaction(), {QStringLiteral("select gen_id( GeInventario, 1 ) as Numero from rdb$database")}, {});
    // Committed at once, so the number stays taken even when the run later fails.
    t.commit();
    // The work table keeps an integer: past its range the numbers start again from 1.
    const qint64 n = f.empty() ? 0 : qint64(f.front().N("NUMERO"));
    // For example 2147483648 becomes 1; an empty result, or exactly 2147483647, gives 0.
    return qint32(n % 2147483647);
}

// An empty "from" field means 1 January and an empty "to" field 31 December of the period's year.
QDate FechaDesde(const QString& DiaMes, const QString& Periodo) { return FechaDiaMes(DiaMes, Periodo, 1, 1); }
QDate FechaHasta(const QString& DiaMes, const QString& Periodo) { return FechaDiaMes(DiaMes, Periodo, 31, 12); }

void LlenaInventario(fb::Attachment& Db, const TFiltroInventario& f, qint32 Usuario) {
    const bool fechas = f.Tipo == TipoListado::EntreFechas;
    const bool almacen = f.Almacen != 0;
    fb::TransactionGuard t(Db);
    // For textile data PrRecuperaProveedor runs first, in the same transaction as the fill.
    if (f.Textil) EjecutaSentencia(Db, t.transaction(), SentenciaSQL{{QStringLiteral("execute procedure PrRecuperaProveedor")}, {}});
    SentenciaSQL s;
    // Four procedures cover the two listing types, each with and without a warehouse.
    const QString nombre = fechas ? (almacen ? QStringLiteral("prInventarioFechasAlmacen") : QStringLiteral("prInventarioFechas"))
                                  : (almacen ? QStringLiteral("PrInventarioSimpleAlmacen") : QStringLiteral("prInventarioSimple"));
    // The argument order must match each procedure's parameter list: dates after the families only
    // between dates, and the warehouse last only when it is not 0.
    QString args = QStringLiteral(":InArticuloD, :InArticuloH, :InReferenciaD, :InReferenciaH, :InFamiliaD, :InFamiliaH, ");
    if (fechas) args += QStringLiteral(":InFechaD, :InFechaH, ");
    args += QStringLiteral(":InProveedorD, :InProveedorH, :InUsuario, :InPeriodo");
    if (almacen) args += QStringLiteral(", :InAlmacen");
    s << QStringLiteral("execute procedure ") + nombre + QStringLiteral("( ") + args + QStringLiteral(" )");
    s.Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH))
        .Parametro(QStringLiteral("InReferenciaD"), fb::Value(f.ReferenciaD))
        .Parametro(QStringLiteral("InReferenciaH"), fb::Value(f.ReferenciaH))
        .Parametro(QStringLiteral("InFamiliaD"), fb::Value(f.FamiliaD))
        .Parametro(QStringLiteral("InFamiliaH"), fb::Value(f.FamiliaH))
        .Parametro(QStringLiteral("InProveedorD"), fb::Value(f.ProveedorD))
        .Parametro(QStringLiteral("InProveedorH"), fb::Value(f.ProveedorH))
        .Parametro(QStringLiteral("InUsuario"), fb::Value(Usuario))
        .Parametro(QStringLiteral("InPeriodo"), fb::Value(f.Periodo));
    if (fechas) {
        // Dates are checked here too, so a bad date throws before the fill procedure runs.
        s.Parametro(QStringLiteral("InFechaD"), fb::Value(FechaDesde(f.FechaD, f.Periodo)));
        s.Parametro(QStringLiteral("InFechaH"), fb::Value(FechaHasta(f.FechaH, f.Periodo)));
    }
    if (almacen) s.Parametro(QStringLiteral("InAlmacen"), fb::Value(f.Almacen));
    EjecutaSentencia(Db, t.transaction(), s);
    // One commit covers both procedures.
    t.commit();
}

void BorraInventario(fb::Attachment& Db, qint32 Usuario) {
    fb::TransactionGuard t(Db);
    SentenciaSQL s;
    s << QStringLiteral("execute procedure prInventarioSimpleBorra( :InUsuario )");
    s.Parametro(QStringLiteral("InUsuario"), fb::Value(Usuario));
    EjecutaSentencia(Db, t.transaction(), s);
    t.commit();
}

// Counts the rows of the run, whose number stands in the Usuario column.
int FilasInventario(fb::Attachment& Db, qint32 Usuario) {
    fb::TransactionGuard t(Db);
    const auto f = filas::Consulta(t.transaction(),
                                   {QStringLiteral("select count(*) as N from Inventario where Usuario = :InUsuario")},
                                   {{QStringLiteral("InUsuario"), fb::Value(Usuario)}});
    return f.empty() ? 0 : int(f.front().N("N"));
}

// Grouping by family always orders by family; grouping by supplier orders by name between dates
// and by family otherwise; only an ungrouped listing keeps the chosen order.
Orden OrdenTrasAgrupar(const TFiltroInventario& f) {
    switch (f.Agrupar) {
        case Agrupacion::PorFamilia: return Orden::Familia;
        case Agrupacion::PorProveedor: return f.Tipo == TipoListado::EntreFechas ? Orden::Denominacion : Orden::Familia;
        case Agrupacion::SinAgrupar: break;
    }
    return f.Ordenar;
}

SentenciaSQL Consulta(const TFiltroInventario& f, qint32 Usuario) {
    const bool fechas = f.Tipo == TipoListado::EntreFechas;
    const QStringList sumas{QStringLiteral("  Sum( UnidadesI ) as UnidadesI,"), QStringLiteral("  Sum( PrecioI ) as PrecioI,"),
                            QStringLiteral("  Sum( UnidadesC ) as UnidadesC,"), QStringLiteral("  Sum( PrecioC ) as PrecioC,"),
                            QStringLiteral("  Sum( UnidadesV ) as UnidadesV,"), QStringLiteral("  Sum( PrecioV ) as PrecioV,"),
                            QStringLiteral("  Sum( UnidadesA ) as UnidadesA, ")};
    // Production is the sum of DeProducto minus the sum of AProducto over the grouped rows.
    const QString produccion = QStringLiteral("  Sum( z(DeProducto) ) - Sum( z(AProducto) ) as Produccion");
    SentenciaSQL s;
    QStringList condiciones;
    // Ordering by location drops rows whose trimmed location is empty.
    if (f.Ordenar == Orden::Ubicacion) condiciones << QStringLiteral("       and TrimM( Ubicacion ) <> ''");
    if (f.Azulejo) {
        const std::pair<const char*, QString> tiles[] = {
            {"InFormato", f.Formato}, {"InCalidad", f.Calidad}, {"InColor", f.Color}, {"InTipoAzulejo", f.TipoAzulejo}};
        // Each non-empty tile entry adds its own "containing" test on the name and binds its
        // parameter; empty entries add nothing.
        for (const auto& [p, v] : tiles)
            if (!v.isEmpty()) {
                condiciones << QStringLiteral("  and Denominacion containing :") + QLatin1String(p);
                s.Parametro(QLatin1String(p), fb::Value(v));
            }
    }
    const QString donde = QStringLiteral("  where Z(Usuario) = :InUsuario");
    switch (f.Agrupar) {
        case Agrupacion::SinAgrupar:
            s << QStringLiteral("select Articulo, ") << QStringLiteral("  Max( Denominacion ) as Denominacion, ")
              << QStringLiteral("  Referencia, ") << QStringLiteral("  Familia, ")
              << (f.Ordenar == Orden::Proveedor ? QStringLiteral("  Proveedor,") : QStringLiteral("  Max( Proveedor ) as Proveedor, "))
              << QStringLiteral("  TrimM( Ubicacion ) as Ubicacion, ") << sumas
              << (fechas ? QStringLiteral("  Sum( PrecioA ) as PrecioA,") : QStringLiteral("  Max( PrecioA ) as PrecioA,"))
              << produccion << QStringLiteral("  from Inventario") << donde << condiciones
              << (f.Ordenar == Orden::Proveedor ? QStringLiteral("  group by Articulo, Familia, Referencia, Ubicacion, Proveedor")
                                                : QStringLiteral("  group by Articulo, Familia, Referencia, Ubicacion"));
            break;
        case Agrupacion::PorFamilia:
            s << QStringLiteral("select Familia, ");
            if (fechas)
                s << QStringLiteral("  Max( Articulo ) as Articulo, ") << QStringLiteral("  Max( Denominacion ) as Denominacion, ")
                  << QStringLiteral("  Max( Referencia ) as Referencia, ") << QStringLiteral("  Max( Proveedor ) as Proveedor, ")
                  << QStringLiteral("  Max( Ubicacion ) as Ubicacion, ");
            s << sumas << QStringLiteral("  Sum( PrecioA ) as PrecioA,") << produccion << QStringLiteral("  from Inventario")
              << donde << condiciones << QStringLiteral("  group by Familia");
            break;
        case Agrupacion::PorProveedor:
            s << QStringLiteral("select Proveedor, ");
            if (fechas)
                s << QStringLiteral("  Max( Articulo ) as Articulo, ") << QStringLiteral("  Max( Denominacion ) as Denominacion, ")
                  << QStringLiteral("  Max( Referencia ) as Referencia, ") << QStringLiteral("  Max( Familia ) as Familia, ")
                  << QStringLiteral("  Max( Ubicacion ) as Ubicacion, ");
            s << sumas << QStringLiteral("  Sum( PrecioA ) as PrecioA,") << produccion << QStringLiteral("  from Inventario")
              << donde << condiciones << QStringLiteral("  group by Proveedor");
            break;
    }
    s.Parametro(QStringLiteral("InUsuario"), fb::Value(Usuario));
    // A grouped current inventory keeps the grouping's order; the others order by the choice the
    // grouping leaves. The tile entries give no order of their own.
    const Orden o = OrdenTrasAgrupar(f);
    // A grouped permanent inventory gets no order clause, so its rows come as the database groups
    // them.
    if (fechas || f.Agrupar == Agrupacion::SinAgrupar) {
        switch (o) {
            case Orden::Articulos: s << QStringLiteral(" order by Articulo"); break;
            // In the ungrouped select, column 2 is Denominacion and column 5 Proveedor.
            case Orden::Denominacion: s << QStringLiteral(" order by 2"); break;
            case Orden::Familia: s << QStringLiteral(" order by Familia"); break;
            case Orden::Referencia: s << QStringLiteral(" order by Referencia"); break;
            case Orden::Proveedor: s << QStringLiteral(" order by 5"); break;
            case Orden::Ubicacion:
                // Between dates a location order adds no clause.
                if (!fechas) s << QStringLiteral(" order by Ubicacion");
                break;
            default: break;
        }
    }
    return s;
}

bool LineaVisible(FiltroUnidades Unidades, double UnidadesA) {
    switch (Unidades) {
        // A zero stock is hidden by both restricted choices.
        case FiltroUnidades::SoloConStock: return UnidadesA > 0;
        case FiltroUnidades::SoloNegativos: return UnidadesA < 0;
        case FiltroUnidades::Todos: break;
    }
    return true;
}

QStringList CondicionesA(fb::Attachment& Db, const TFiltroInventario& f) {
    const QString todos = QStringLiteral("Todos"), todas = QStringLiteral("Todas");
    QStringList c = Rango(QStringLiteral("Articulos: "), f.ArticuloD, f.ArticuloH, todos);
    // Between dates families and references are always listed, open or not, and suppliers go to
    // CondicionesB.
    if (f.Tipo == TipoListado::EntreFechas) {
        c << Rango(QStringLiteral("Familias: "), f.FamiliaD, f.FamiliaH, todas)
          << Rango(QStringLiteral("Referencias: "), f.ReferenciaD, f.ReferenciaH, todas);
        return c;
    }
    if (!f.FamiliaD.isEmpty()) c << Rango(QStringLiteral("Familias: "), f.FamiliaD, f.FamiliaH, todas);
    if (!f.ReferenciaD.isEmpty()) c << Rango(QStringLiteral("Referencias: "), f.ReferenciaD, f.ReferenciaH, todas);
    // A "from" supplier of 1 leaves suppliers out of the heading; one single supplier prints its
    // name, a range its two codes.
    if (f.ProveedorD != 1) {
        c << QStringLiteral("Proveedores: ");
        if (f.ProveedorD != f.ProveedorH)
            c << QString::number(f.ProveedorD) << QString::number(f.ProveedorH);
        else
            c << NombresProveedores(Db).Nombre(f.ProveedorD);
    }
    return c;
}

QStringList CondicionesB(const TFiltroInventario& f) {
    QStringList c;
    if (f.Tipo == TipoListado::EntreFechas)
        c << QStringLiteral("Fechas: ") << f.FechaD << f.FechaH << QStringLiteral("Proveedores: ")
          << QString::number(f.ProveedorD) << QString::number(f.ProveedorH);
    if (f.Almacen != 0) c << f.NombreAlmacen;
    // Tile entries print only for the permanent inventory; empty ones are left out.
    if (f.Tipo == TipoListado::Permanente && f.Azulejo) {
        const std::pair<const char*, QString> tiles[] = {
            {"Formato: ", f.Formato}, {"Calidad: ", f.Calidad}, {"Color: ", f.Color}, {"Tipo: ", f.TipoAzulejo}};
        for (const auto& [etiqueta, v] : tiles)
            if (!v.isEmpty()) c << QString::fromLatin1(etiqueta) << v;
    }
    return c;
}

QString Titulo(TipoListado Tipo) {
    return Tipo == TipoListado::Permanente ? QStringLiteral("INVENTARIO PERMANENTE") : QStringLiteral("INVENTARIO ENTRE FECHAS");
}

void Prepara(IBQReportGet& l, fb::Attachment& Db, const TFiltroInventario& f, qint32 Usuario, const QString& Empresa,
             TTipoPicture Unidades) {
    // The query is opened first, and any earlier columns are cleared before new ones are added.
    ConsultaListado::Prepara(l, Db, Consulta(f, Usuario));
    l.GetCamposReport.Clear();
    l.OrientacionPapel = opPortrait;
    l.TamanoLetra = 7;
    l.Cuadricula = false;
    l.Empresa = Empresa;
    l.Periodo = f.Periodo;
    l.TituloListado = Titulo(f.Tipo);
    l.CondicionesA = CondicionesA(Db, f);
    l.CondicionesB = CondicionesB(f);

    const Orden orden = OrdenTrasAgrupar(f);
    const bool todas = f.Columnas == ColumnasListado::Todas;
    // Each call adds a column and returns it, so a callback can be attached to it; columns print
    // in the order added.
    auto columna = [&l](const QString& campo, const char* titulo, TTipoPicture p, int ancho, bool acumula,
                        bool repite = true) -> TGetCampoReport& {
        l.AnadeColumna(campo, QString::fromUtf8(titulo), p, ancho, false, acumula, repite);
        return l.GetCamposReport[l.GetCamposReport.Count() - 1];
    };
    // One supplier cache is shared by the description column and the field-painting callback, so
    // each code is read once per report.
    auto nombres = std::make_shared<NombresProveedores>(Db);
    // The callbacks keep raw pointers to the report and the attachment, so both must outlive the
    // printing.
    IBQReportGet* pl = &l;
    fb::Attachment* db = &Db;
    switch (f.Agrupar) {
        case Agrupacion::SinAgrupar:
            if (orden == Orden::Proveedor) {
                if (!todas) {
                    // These supplier columns have no field; AlPintarCadaCampo fills them by title.
                    columna(QString(), "Cod.", tpSinPicture, 7, false, false);
                    columna(QString(), "Proveedor", tpSinPicture, 25, false, false);
                } else {
                    columna(QString(), "Proveedor", tpSinPicture, 10, false, false);
                }
            }
            // With all columns the text columns narrow to leave room for the figures.
            columna(QStringLiteral("Articulo"), "Articulo", tpSinPicture, todas ? 10 : 20, false);
            columna(QStringLiteral("Denominacion"), "Denominación", tpSinPicture, todas ? 18 : 40, false);
            columna(QStringLiteral("Referencia"), "Referencia", tpSinPicture, todas ? 10 : 20, false);
            columna(QStringLiteral("Familia"), "Familia", tpSinPicture, 8, false);
            break;
        case Agrupacion::PorFamilia: {
            columna(QStringLiteral("Familia"), "Familia", tpSinPicture, 8, false);
            columna(QString(), "Descripción", tpSinPicture, 20, false).AlPintar = [pl, db](QObject*, const QString&,
                                                                                           QString& v) {
                const QString familia = TextoCampo(pl, "FAMILIA");
                v = familia.isEmpty() ? QString() : NombreFamilia(*db, familia);
            };
            break;
        }
        case Agrupacion::PorProveedor:
            columna(QStringLiteral("Proveedor"), "Cod.", tpSinPicture, 5, false, false);
            columna(QString(), "Descripción", tpSinPicture, 30, false).AlPintar = [pl, nombres](QObject*, const QString&,
                                                                                                QString& v) {
                const fb::Field* c = Campo(pl, "PROVEEDOR");
                // A null supplier paints an empty description.
                v = c && !c->isNull() ? nombres->Nombre(c->asInt64()) : QString();
            };
            break;
    }
    if (todas || f.Columnas == ColumnasListado::InicialesActualesImporte)
        columna(QStringLiteral("UnidadesI"), "Uni.Ini.", tpEuros, 7, true);
    columna(QStringLiteral("UnidadesA"), "Actuales", Unidades, 10, true);
    if (f.Columnas != ColumnasListado::SoloActuales) columna(QStringLiteral("PrecioA"), "Importe", tpEuros, 9, true);
    if (todas) {
        columna(QStringLiteral("Produccion"), "Produc.", Unidades, 7, true);
        columna(QStringLiteral("UnidadesC"), "Unid.C", Unidades, 7, true);
        columna(QStringLiteral("PrecioC"), "Imp.C", tpEuros, 9, true);
        columna(QStringLiteral("UnidadesV"), "Uni.V", Unidades, 7, true);
        columna(QStringLiteral("PrecioV"), "Imp.V", tpEuros, 9, true);
        if (orden == Orden::Ubicacion)
            columna(QString(), "Ubicación", tpSinPicture, 10, false).AlPintar = [pl, db](QObject*, const QString&,
                                                                                          QString& v) {
                const QString articulo = TextoCampo(pl, "ARTICULO");
                v = articulo.isEmpty() ? QString() : UbicacionArticulo(*db, articulo);
            };
    }
    if (f.Azulejo) {
        // Tile data hides these columns by title and widens the name to 40.
        for (const char* t : {"Familia", "Produc.", "Referencia"}) l.OcultaColumna(QString::fromLatin1(t));
        for (int i = 0; i < l.GetCamposReport.Count(); ++i)
            if (l.GetCamposReport[i].Titulo == QStringLiteral("Denominación")) l.GetCamposReport[i].Ancho = 40;
    }

    l.AlPintarCadaCampo = [pl, nombres](QObject*, const QString& titulo, QString& v) {
        // Columns are told apart by title, so renaming "Proveedor" or "Cod." stops them from being
        // filled.
        if (titulo != QLatin1String("Proveedor") && titulo != QLatin1String("Cod.")) return;
        const fb::Field* c = Campo(pl, "PROVEEDOR");
        if (!c || c->isNull()) return;
        v = titulo == QLatin1String("Proveedor") ? nombres->Nombre(c->asInt64()) : QString::number(c->asInt64());
    };
    l.SubTotal = [pl, orden, agrupar = f.Agrupar](QObject*) {
        // Subtotals break by supplier only in an ungrouped listing ordered by supplier; other
        // listings leave ValorSubTotal untouched.
        if (orden == Orden::Proveedor && agrupar == Agrupacion::SinAgrupar) pl->ValorSubTotal = TextoCampo(pl, "PROVEEDOR");
    };
    const FiltroUnidades unidades = f.Unidades;
    l.LineaVirtual = [pl, unidades](QObject*, bool& pinta) {
        if (unidades == FiltroUnidades::Todos) return;
        const fb::Field* c = Campo(pl, "UNIDADESA");
        // A missing or null stock counts as 0, which both restricted choices hide.
        pinta = LineaVisible(unidades, c && !c->isNull() ? c->asFloat() : 0);
    };
}

TEjecucionInventario Ejecuta(IBQReportGet& l, fb::Attachment& Db, const TFiltroInventario& f, const QString& Empresa,
                             TTipoPicture Unidades, const std::function<bool(IBQReportGet&)>& EligeSalida) {
    TEjecucionInventario r;
    r.OrdenFinal = OrdenTrasAgrupar(f);
    if (f.Tipo == TipoListado::EntreFechas) {
        // A bad date stops before anything is written.
        FechaDesde(f.FechaD, f.Periodo);
        FechaHasta(f.FechaH, f.Periodo);
    }
    r.Usuario = NuevaEjecucion(Db);
    // The run's rows go whatever happens once they are written; a failed delete only leaves rows
    // no other run reads, so it is logged and the run's own outcome stands.
    auto limpia = [&Db, usuario = r.Usuario] {
        try {
            BorraInventario(Db, usuario);
        } catch (const std::exception& e) {
            qCWarning(lcNegocio) << "Inventario: no se borraron las filas de la ejecución" << usuario << e.what();
        }
    };
    try {
        LlenaInventario(Db, f, r.Usuario);
        Prepara(l, Db, f, r.Usuario, Empresa, Unidades);
        // Without a chooser the report prints directly; a chooser returning false skips printing
        // and Impreso stays false.
        if (!EligeSalida || EligeSalida(l)) {
            l.Imprime();
            // Impreso is true only when printing was not cancelled.
            r.Impreso = !l.Cancelado();
        }
    } catch (...) {
        limpia();
        throw;
    }
    // The rows are deleted after a normal end as well, so no run leaves rows behind.
    limpia();
    return r;
}

}  // namespace InventarioStock
