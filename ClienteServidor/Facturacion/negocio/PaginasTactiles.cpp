/*
 * Reads what the touch sales screen shows, each read in a read-only transaction of its own that is
 * committed at the end. Paginas lists the pages: families of plain articles, families of
 * sub-articles, then article groups. ArticulosPagina lists a page's articles, matching the title
 * first as a family and then as a group. ArticulosMesa lists the articles on a table's ticket
 * lines. ProductoConAditivos tells whether a product has "$" lines in Escandallos. All four
 * article queries share kVisibles, and the article lists are filled through Columnas and
 * LeeArticulos.
 */
#include "ClienteServidor/Facturacion/negocio/PaginasTactiles.h"

#include <QStringList>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace PaginasTactiles {

namespace {

// read_committed with rec_version reads the last committed version of each row; nowait makes a
// lock conflict fail at once rather than block the screen.
const QStringList kLectura{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                           QStringLiteral("read")};

// The server's own trim, not a stored function: these conditions run on every article of a
// scan. A missing flag counts as blank, as the stored function gives it.
const QString kVisibles = QStringLiteral("   and coalesce( trim( A.Visible ), '' ) <> 'No'\n"
                                         "   and coalesce( trim( A.Obsoleto ), '' ) <> 'Si'\n"
                                         "   and trim( A.Denominacion ) <> ''");

// A column equal to a trimmed value: the plain comparison uses the column's index (trailing blanks
// never count); the rare value stored with leading blanks is caught by the second branch, which
// the index also serves.
QString IgualRecortado(const QString& columna, const QString& parametro) {
    // For example, column "A.Familia" with parameter "InClave" gives "( A.Familia = :InClave or (
    // A.Familia starting with ' ' and trim( A.Familia ) = :InClave ) )". Both placeholders bind
    // the same parameter.
    return QStringLiteral("( %1 = :%2 or ( %1 starting with ' ' and trim( %1 ) = :%2 ) )").arg(columna, parametro);
}

// SubArticulos counts the articles whose TipoPro is this article's code. Foto takes the first
// graphic of the article by Primario, and needs :InTipoGrafico bound whenever conFotos is true.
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

// Appends to r without clearing it, so that several passes can add to one list. The statement is
// closed at the end so the caller can give it new SQL.
void LeeArticulos(fb::Statement& s, bool conFotos, bool delGrupo, std::vector<TArticuloPagina>& r) {
    for (s.execQuery(); !s.eof(); s.next()) {
        TArticuloPagina a;
        a.Codigo = s.field(QStringLiteral("CodigoArticulos")).asString().trimmed();
        a.Denominacion = s.field(QStringLiteral("Denominacion")).asString().trimmed();
        a.Caduca = s.field(QStringLiteral("Caduca")).asString().trimmed();
        a.Producto = s.field(QStringLiteral("Producto")).asString().trimmed();
        a.Grupo = s.field(QStringLiteral("Obs4")).asString().trimmed();
        a.SubArticulos = s.field(QStringLiteral("SubArticulos")).asInteger();
        if (conFotos && !s.field(QStringLiteral("Foto")).isNull()) a.Foto = s.field(QStringLiteral("Foto")).asBytes();
        a.DelGrupo = delGrupo;
        r.push_back(std::move(a));
    }
    s.close();
}

}  // namespace

std::vector<TPaginaTactil> Paginas(fb::Attachment& db) {
    std::vector<TPaginaTactil> r;
    fb::TransactionGuard t(db, kLectura);
    fb::Statement s(&db, &t.transaction());
    // Two passes: false gives the families of articles with a blank TipoPro, and true gives those
    // with a TipoPro. A family that has both kinds appears twice, once as a Familia page and once
    // as a SubArticulos page (Tag 1, no tab).
    for (const bool sub : {false, true}) {
        s.setSql(QStringList{QStringLiteral("select trim( A.Familia ) as Familia from Articulos A"),
                             QStringLiteral(" where trim( A.Familia ) <> ''"), kVisibles,
                             sub ? QStringLiteral("   and trim( A.TipoPro ) <> ''")
                                 : QStringLiteral("   and coalesce( trim( A.TipoPro ), '' ) = ''"),
                             QStringLiteral(" group by 1"), QStringLiteral(" order by 1")});
        for (s.execQuery(); !s.eof(); s.next()) {
            TPaginaTactil p;
            p.Titulo = s.field(QStringLiteral("Familia")).asString().trimmed();
            p.Tipo = sub ? TPaginaTactil::SubArticulos : TPaginaTactil::Familia;
            // Only family pages show a tab, and a family titled "Z" in either case hides it.
            p.PestanaVisible = !sub && p.Titulo.toUpper() != QLatin1String("Z");
            p.Tag = sub ? 1 : 0;
            r.push_back(p);
        }
        s.close();
    }
    // The groups in name order, so the pages keep their places from one day to the next.
    s.setSql(QStringList{QStringLiteral("select distinct trim( A.Obs4 ) as Obs4 from Articulos A"),
                         QStringLiteral(" where trim( A.Obs4 ) <> ''"), QStringLiteral("   and trim( A.Familia ) <> ''"),
                         kVisibles, QStringLiteral(" order by 1")});
    for (s.execQuery(); !s.eof(); s.next()) {
        TPaginaTactil p;
        p.Titulo = s.field(QStringLiteral("Obs4")).asString().trimmed();
        p.Tipo = TPaginaTactil::Grupo;
        r.push_back(p);
    }
    s.close();
    t.commit();
    return r;
}

std::vector<TArticuloPagina> ArticulosPagina(fb::Attachment& db, const QString& titulo, bool conFotos) {
    std::vector<TArticuloPagina> r;
    const QString clave = titulo.trimmed();
    // A blank title matches no page, so the database is not read.
    if (clave.isEmpty()) return r;
    fb::TransactionGuard t(db, kLectura);
    fb::Statement s(&db, &t.transaction());
    // Family matches come first, then group matches marked DelGrupo. An article whose family and
    // group both equal the title is listed twice.
    for (const bool grupo : {false, true}) {
        s.setSql(QStringList{Columnas(conFotos),
                             QStringLiteral(" where ") + IgualRecortado(grupo ? QStringLiteral("A.Obs4")
                                                                              : QStringLiteral("A.Familia"),
                                                                        QStringLiteral("InClave")),
                             kVisibles, QStringLiteral(" order by A.Peso, A.CodigoArticulos")});
        s.param(QStringLiteral("InClave")).setString(clave);
        if (conFotos) s.param(QStringLiteral("InTipoGrafico")).setString(kFotoArticulo);
        LeeArticulos(s, conFotos, grupo, r);
    }
    t.commit();
    return r;
}

std::vector<TArticuloPagina> ArticulosMesa(fb::Attachment& db, int mesa, qint64 documento, int caja) {
    std::vector<TArticuloPagina> r;
    fb::TransactionGuard t(db, kLectura);
    fb::Statement s(&db, &t.transaction());
    // The subquery lists each article once, however many lines of the ticket carry it, and photos
    // are always read here.
    s.setSql(QStringList{
        Columnas(true),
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

bool ProductoConAditivos(fb::Attachment& db, const QString& producto) {
    fb::TransactionGuard t(db, kLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select Count( Primario ) as Contador from Escandallos"),
                         QStringLiteral("where Producto = :InProducto"), QStringLiteral("and Articulo = :InArticulo")});
    s.param(QStringLiteral("InProducto")).setString(producto);
    // Counts only the product's lines whose Articulo is "$".
    s.param(QStringLiteral("InArticulo")).setString(QStringLiteral("$"));
    s.execQuery();
    // The count returns one row even when nothing matches, so the field is read without an eof
    // check.
    const bool hay = s.field(QStringLiteral("Contador")).asInteger() > 0;
    s.close();
    t.commit();
    return hay;
}

}  // namespace PaginasTactiles
