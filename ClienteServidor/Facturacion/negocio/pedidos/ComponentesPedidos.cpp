/*
 * Reads the master data used to develop order lines. Componentes returns a product's bill of
 * materials joined to the period's stock row and to the article, filtered by the article's
 * production kind and optional language, and ordered as TFiltro asks. LeeArticulo returns an
 * article's names and its eight tariffs. TipoIvaCliente returns a customer's VAT kind. Every
 * function runs on the caller's transaction, which it neither starts nor ends. Texts are read as
 * stored, and only some fields are trimmed explicitly.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/ComponentesPedidos.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace ComponentesPedidos {

namespace {

// Untrimmed, unlike the common reader: the components keep their texts as stored.
QString Texto(const fb::Statement& q, int i) { return q.field(i).isNull() ? QString() : q.field(i).asString(); }
using filas::Numero;

}  // namespace

// The statement is built clause by clause. Flags record which kind codes the added clauses
// mention, so only those parameters are bound.
std::vector<TComponente> Componentes(fb::Transaction& t, const QString& Producto, const QString& Periodo,
                                     const TFiltro& f) {
    using T = TFiltro::Tipos;
    QStringList sql{QStringLiteral("select ES.Articulo, ES.Denominacion, ES.Unidades, ES.Linea, ES.Visible,"),
                    QStringLiteral("       ES.ManoObra, ES.MaquinaPro, St.PrecioUltimaC, Ar.Estilo as Multiplicador,"),
                    QStringLiteral("       ES.Tipo, ES.Medidas, ES.Observaciones, ES.Facturable, AR.Iva"),
                    QStringLiteral("       from Escandallos Es, Stocks St, Articulos AR"),
                    QStringLiteral(" where ES.Producto = :InProducto"),
                    QStringLiteral("   and ES.Articulo = St.CodigoStocks"),
                    QStringLiteral("   and Ar.CodigoArticulos = St.CodigoStocks"),
                    QStringLiteral("   and St.Periodo = :InPeriodo")};
    // Each flag set here must match a :In parameter in the clause added with it, because only
    // flagged parameters are bound below.
    bool ventas = false, material = false, operacion = false;
    switch (f.Tipo) {
        case T::Todos: break;
        case T::VentasOFacturables:
            // The parentheses keep the "or" inside the chain of "and" conditions.
            sql << QStringLiteral("   and (     Ar.TipoPro = :InVentas")
                << QStringLiteral("          or Es.Facturable = 'Si' )");
            ventas = true;
            break;
        case T::MaterialUOperacion:
            sql << QStringLiteral("   and (     Ar.TipoPro = :InMaterial")
                << QStringLiteral("          or Ar.TipoPro = :InOperacion )");
            material = operacion = true;
            break;
        case T::NiOperacionNiVentas:
            // Components whose kind is neither the operation code nor the sales code; the stored
            // kind is trimmed before it is compared.
            sql << QStringLiteral("   and TrimM( Ar.TipoPro ) <> :InOperacion")
                << QStringLiteral("   and TrimM( Ar.TipoPro ) <> :InVentas");
            ventas = operacion = true;
            break;
        case T::NoVentas:
            sql << QStringLiteral("   and TrimM( Ar.TipoPro ) <> :InVentas");
            ventas = true;
            break;
    }
    // The language filter is added only when a language is given; otherwise every language's rows
    // are kept.
    if (f.Idioma) sql << QStringLiteral("   and z(ES.Idioma) = :InIdioma");
    // Every ordering ends on ES.Primario, so rows with the same kind or article keep their order
    // in the bill of materials.
    switch (f.Por) {
        case TFiltro::Orden::Primario: sql << QStringLiteral(" order by ES.Primario"); break;
        case TFiltro::Orden::TipoYPrimario: sql << QStringLiteral(" order by AR.TipoPro, ES.Primario"); break;
        case TFiltro::Orden::ArticuloYPrimario: sql << QStringLiteral(" order by ES.Articulo, ES.Primario"); break;
    }

    // The statement uses the database of the transaction it is given.
    fb::Statement q(t.database(), &t);
    q.setSql(sql);
    q.param(QStringLiteral("InProducto")).setString(Producto);
    q.param(QStringLiteral("InPeriodo")).setString(Periodo);
    // The kind codes are trimmed before binding, to match the trimmed columns.
    if (ventas) q.param(QStringLiteral("InVentas")).setString(f.Ventas.trimmed());
    if (material) q.param(QStringLiteral("InMaterial")).setString(f.Material.trimmed());
    if (operacion) q.param(QStringLiteral("InOperacion")).setString(f.Operacion.trimmed());
    if (f.Idioma) q.param(QStringLiteral("InIdioma")).setInteger(*f.Idioma);
    std::vector<TComponente> filas;
    for (q.execQuery(); !q.eof(); q.next()) {
        TComponente c;
        c.Articulo = Texto(q, 0).trimmed();
        c.Denominacion = Texto(q, 1);
        c.Unidades = Numero(q, 2);
        c.Linea = Texto(q, 3).trimmed();
        c.Visible = Texto(q, 4).trimmed();
        c.ManoObra = Texto(q, 5);
        c.MaquinaPro = Texto(q, 6).trimmed();
        c.PrecioUltimaC = Numero(q, 7);
        c.Tipo = Texto(q, 9);
        c.Medidas = Texto(q, 10);
        c.Observaciones = Texto(q, 11);
        c.Facturable = Texto(q, 12).trimmed();
        // The VAT is read as text and converted to a number; a null reaches TextoToReal as an
        // empty text.
        c.Iva = FuncionesTexto::TextoToReal(Texto(q, 13));
        filas.push_back(c);
    }
    q.close();
    return filas;
}

std::optional<TArticulo> LeeArticulo(fb::Transaction& t, const QString& Articulo) {
    fb::Statement q(t.database(), &t);
    q.setSql(
        QStringList{QStringLiteral("select Denominacion, FormatoPro, Producto, Estilo as Multiplicador,"),
                    QStringLiteral("       Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5, Tarifa6, Tarifa7, Tarifa8"),
                    QStringLiteral("  from Articulos where CodigoArticulos = :InCodigoArticulos")});
    q.param(QStringLiteral("InCodigoArticulos")).setString(Articulo);
    q.execQuery();
    // An unknown code gives no article, rather than an article with empty fields.
    if (q.eof()) return std::nullopt;
    TArticulo a;
    a.Denominacion = Texto(q, 0);
    a.FormatoPro = Texto(q, 1);
    a.Producto = Texto(q, 2).trimmed();
    a.Multiplicador = Texto(q, 3);
    // Tarifa1 to Tarifa8 sit in result columns 4 to 11 and go into Tarifas[0] to Tarifas[7].
    for (int i = 0; i < 8; ++i) a.Tarifas[i] = Numero(q, 4 + i);
    q.close();
    return a;
}

QString TipoIvaCliente(fb::Transaction& t, qint32 Codigo) {
    fb::Statement q(t.database(), &t);
    q.setSql(QStringList{QStringLiteral("select TipoIva from VClientes"), QStringLiteral(" where Codigo = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    q.execQuery();
    // A missing customer gives an empty kind, the same as a customer whose kind is blank.
    const QString tipo = q.eof() ? QString() : Texto(q, 0).trimmed();
    q.close();
    return tipo;
}

}  // namespace ComponentesPedidos
