/*
 * Builds the touch pages and their buttons from Articulos. Paginas makes one grouped scan and
 * sorts the rows into three ordered sets. ArticulosPagina and ArticulosMesa build their select
 * from Columnas and read the rows through LeeArticulos, which appends to the caller's vector and
 * closes the statement so it can be reused. Each read runs in a read-only transaction committed at
 * the end. kVisibles filters Paginas and ArticulosPagina but not a table's articles.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/PaginasTactiles.h"

#include <QStringList>
#include <set>

#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace PaginasTactiles {

namespace {

using negocio::kSoloLectura;

// The server's own trim, not a stored function: these conditions run on every article of a
// scan. A missing flag counts as blank, as the stored function gives it.
const QString kVisibles = QStringLiteral(
    "   and coalesce( trim( A.Visible ), '' ) <> 'No'\n"
    "   and coalesce( trim( A.Obsoleto ), '' ) <> 'Si'\n"
    "   and trim( A.Denominacion ) <> ''");

// A column equal to a trimmed value: the comparison ignores trailing blanks and uses the column's
// index. (A "starting with ' '" branch for leading blanks would scan the whole index: the engine
// drops the blank from the key.)
QString IgualRecortado(const QString& columna, const QString& parametro) {
    // Produces text such as "A.Obs4 = :InClave"; the parameter name is passed without its colon.
    return QStringLiteral("%1 = :%2").arg(columna, parametro);
}

// SubArticulos counts the articles whose TipoPro is this code. With pictures, Foto is the first
// Graficos row by Primario, and the caller must then bind InTipoGrafico.
QString Columnas(bool conFotos) {
    QString c = QStringLiteral(
        "select A.CodigoArticulos, A.Denominacion, A.Caduca, A.Producto, A.Obs4,\n"
        "       ( select count( * ) from Articulos S where S.TipoPro = A.CodigoArticulos ) as SubArticulos");
    if (conFotos)
        c += QStringLiteral(
            ",\n       ( select first 1 G.Grafico from Graficos G where G.TipoGrafico = :InTipoGrafico"
            "\n            and G.Descripcion = A.CodigoArticulos order by G.Primario ) as Foto");
    return c + QStringLiteral("\nfrom Articulos A");
}

void LeeArticulos(fb::Statement& s, bool conFotos, bool delGrupo, std::vector<TArticuloTactil>& r) {
    for (s.execQuery(); !s.eof(); s.next()) {
        TArticuloTactil a;
        a.Codigo = s.field(QStringLiteral("CodigoArticulos")).asString().trimmed();
        a.Denominacion = s.field(QStringLiteral("Denominacion")).asString().trimmed();
        a.Caduca = s.field(QStringLiteral("Caduca")).asString().trimmed();
        a.Producto = s.field(QStringLiteral("Producto")).asString().trimmed();
        a.Grupo = s.field(QStringLiteral("Obs4")).asString().trimmed();
        a.SubArticulos = s.field(QStringLiteral("SubArticulos")).asInteger();
        // Foto stays empty when pictures were not asked for or when no picture row exists.
        if (conFotos && !s.field(QStringLiteral("Foto")).isNull()) a.Foto = s.field(QStringLiteral("Foto")).asBytes();
        a.DelGrupo = delGrupo;
        // Rows are appended and r is never cleared, so successive passes accumulate in it.
        r.push_back(std::move(a));
    }
    // Closed so the same statement can take new SQL.
    s.close();
}

}  // namespace

std::vector<TPaginaTactil> Paginas(fb::Attachment& db) {
    // One pass over the articles gives the three lists: families, sub-article families, groups.
    std::set<QString> familias, subFamilias, grupos;
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    // Grouping by 1, 2, 3 yields each distinct triple of family, sub flag and group. Articles with
    // a blank family are left out, so their groups make no page.
    s.setSql(
        QStringList{QStringLiteral("select trim( A.Familia ) as Familia,"),
                    QStringLiteral("       case when coalesce( trim( A.TipoPro ), '' ) = '' then 0 else 1 end as Sub,"),
                    QStringLiteral("       coalesce( trim( A.Obs4 ), '' ) as Grupo"),
                    QStringLiteral("  from Articulos A"), QStringLiteral(" where trim( A.Familia ) <> ''"), kVisibles,
                    QStringLiteral(" group by 1, 2, 3")});
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString familia = s.field(QStringLiteral("Familia")).asString().trimmed();
        (s.field(QStringLiteral("Sub")).asInteger() ? subFamilias : familias).insert(familia);
        const QString grupo = s.field(QStringLiteral("Grupo")).asString().trimmed();
        if (!grupo.isEmpty()) grupos.insert(grupo);
    }
    s.close();
    t.commit();
    // In code order, as the server sorts these Latin-1 texts; the groups too, so the pages keep
    // their places from one day to the next.
    std::vector<TPaginaTactil> r;
    for (const QString& f : familias) {
        TPaginaTactil p;
        p.Titulo = f;
        // toUpper hides the tab for "z" as well as "Z".
        p.PestanaVisible = f.toUpper() != QLatin1String("Z");
        r.push_back(p);
    }
    for (const QString& f : subFamilias) {
        TPaginaTactil p;
        p.Titulo = f;
        p.Tipo = TPaginaTactil::SubArticulos;
        // Sub-article pages show no tab and carry Tag 1; group pages keep the default values.
        p.PestanaVisible = false;
        p.Tag = 1;
        r.push_back(p);
    }
    for (const QString& g : grupos) {
        TPaginaTactil p;
        p.Titulo = g;
        p.Tipo = TPaginaTactil::Grupo;
        r.push_back(p);
    }
    return r;
}

// A blank caption returns nothing without a read, and " X " is searched as "X". The same statement
// runs twice, family first and then group. An article whose family and group both equal the
// caption therefore appears twice, the second time with DelGrupo set.
std::vector<TArticuloTactil> ArticulosPagina(fb::Attachment& db, const QString& titulo, bool conFotos) {
    std::vector<TArticuloTactil> r;
    const QString clave = titulo.trimmed();
    if (clave.isEmpty()) return r;
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    for (const bool grupo : {false, true}) {
        s.setSql(QStringList{Columnas(conFotos),
                             QStringLiteral(" where ") +
                                 IgualRecortado(grupo ? QStringLiteral("A.Obs4") : QStringLiteral("A.Familia"),
                                                QStringLiteral("InClave")),
                             kVisibles, QStringLiteral(" order by A.Peso, A.CodigoArticulos")});
        s.param(QStringLiteral("InClave")).setString(clave);
        // Bound only when pictures are asked for, since only then does Columnas add the
        // placeholder.
        if (conFotos) s.param(QStringLiteral("InTipoGrafico")).setString(kFotoArticulo);
        LeeArticulos(s, conFotos, grupo, r);
    }
    t.commit();
    return r;
}

std::vector<TArticuloTactil> ArticulosMesa(fb::Attachment& db, int mesa, qint64 documento, int caja) {
    std::vector<TArticuloTactil> r;
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    // The IN subquery gives each article once, however many lines it has. Articles come in code
    // order, always with pictures and with DelGrupo false.
    s.setSql(QStringList{Columnas(true),
                         QStringLiteral("where A.CodigoArticulos in ( select Ti.Articulo from Tickets Ti"),
                         QStringLiteral("                              where Ti.Mesa = :InMesa"),
                         QStringLiteral("                                and Ti.Documento = :InDocumento"),
                         QStringLiteral("                                and z( Ti.Caja ) = :InCaja )"),
                         QStringLiteral("order by A.CodigoArticulos")});
    s.param(QStringLiteral("InTipoGrafico")).setString(kFotoArticulo);
    s.param(QStringLiteral("InMesa")).setInteger(mesa);
    s.param(QStringLiteral("InDocumento")).setInteger(documento);
    s.param(QStringLiteral("InCaja")).setInteger(caja);
    LeeArticulos(s, true, false, r);
    t.commit();
    return r;
}

// Counts the product's Escandallos rows whose Articulo is "$"; any such row makes the result true.
bool ProductoConAditivos(fb::Attachment& db, const QString& producto) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select Count( Primario ) as Contador from Escandallos"),
                         QStringLiteral("where Producto = :InProducto"), QStringLiteral("and Articulo = :InArticulo")});
    s.param(QStringLiteral("InProducto")).setString(producto);
    s.param(QStringLiteral("InArticulo")).setString(QStringLiteral("$"));
    s.execQuery();
    const bool hay = s.field(QStringLiteral("Contador")).asInteger() > 0;
    s.close();
    t.commit();
    return hay;
}

}  // namespace PaginasTactiles
