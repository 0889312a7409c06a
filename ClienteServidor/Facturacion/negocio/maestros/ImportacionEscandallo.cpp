/*
 * Adds a product's bill of materials from spreadsheet rows inside one transaction. Names are
 * looked up with a private helper; the product must have one before any row is read. Each row's
 * units are checked, then its component's name is looked up: components without a name are
 * collected and reported through the callback, and the others are inserted with that name. The
 * commit comes only after the last row, so any exception leaves the bill as it was.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ImportacionEscandallo.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ImportacionEscandallo {

namespace {

// The name of an article; empty when there is none.
QString Denominacion(fb::Attachment& db, fb::Transaction& tr, const QString& articulo) {
    SentenciaSQL s;
    s << QStringLiteral("select Denominacion from Articulos")
      << QStringLiteral(" where CodigoArticulos = :InCodigoArticulos");
    s.Parametro(QStringLiteral("InCodigoArticulos"), fb::Value(articulo));
    fb::Statement q(&db, &tr);
    AsignaSentencia(q, s);
    q.execQuery();
    // The name is trimmed, so an article whose Denominacion is only blanks counts as having no
    // name, the same as an article that does not exist.
    const QString nombre = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return nombre;
}

}  // namespace

Resultado Importa(fb::Attachment& Db, const QString& Producto, const std::vector<Linea>& Lineas,
                  const std::function<void(const QString&)>& NoExiste) {
    Resultado r;
    fb::TransactionGuard g(Db);
    r.ProductoExiste = !Denominacion(Db, g.transaction(), Producto).isEmpty();
    // Returning here skips the commit, so the guard ends with nothing written and Anadidas stays
    // 0.
    if (!r.ProductoExiste) return r;
    for (const Linea& l : Lineas) {
        // A sheet's cell may hold anything the engine would read as a number (NaN, 1e300): refused
        // before it is stored, all the sheet's lines with it.
        bool numero = false;
        const double unidades = l.Unidades.trimmed().toDouble(&numero);
        // The check runs before the component is looked up, so a bad amount on a row whose
        // component does not exist still throws and stops the whole import.
        if (numero) core::CompruebaImporte(unidades, QStringLiteral("Unidades"), QStringLiteral("Fila %1").arg(l.Fila));
        const QString nombre = Denominacion(Db, g.transaction(), l.Articulo);
        if (nombre.isEmpty()) {
            r.NoExisten << l.Articulo;
            if (NoExiste) NoExiste(l.Articulo);
            continue;
        }
        SentenciaSQL s;
        // Primario comes from the GeEscandallos generator; Visible is always 'Si' and Facturable
        // always 'No' for imported lines.
        s << QStringLiteral("insert into Escandallos( Primario, Producto, Articulo, ")
          << QStringLiteral("                         Denominacion, Unidades, Visible, Facturable )")
          << QStringLiteral("                 values( Gen_Id( GeEscandallos, 1 ), :InProducto, :InArticulo, ")
          << QStringLiteral("                         :InDenominacion, :InUnidades, :InVisible, 'No' )");
        s.Parametro(QStringLiteral("InProducto"), fb::Value(Producto));
        s.Parametro(QStringLiteral("InArticulo"), fb::Value(l.Articulo));
        s.Parametro(QStringLiteral("InDenominacion"), fb::Value(nombre));
        // The units go in as the text read from the sheet, untrimmed, not as the parsed double;
        // text that is no number is left for the database to reject.
        s.Parametro(QStringLiteral("InUnidades"), fb::Value(l.Unidades));
        s.Parametro(QStringLiteral("InVisible"), fb::Value(QStringLiteral("Si")));
        fb::Statement q(&Db, &g.transaction());
        AsignaSentencia(q, s);
        q.execQuery();
        q.close();
        // Only inserted rows count: a file of 10 rows with 2 unknown components gives Anadidas 8
        // and NoExisten with those 2 codes.
        ++r.Anadidas;
    }
    g.commit();
    return r;
}

}  // namespace ImportacionEscandallo
