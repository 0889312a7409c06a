// The foreign keys between documents, lines, stock and the masters of articles and accounts, added
// again after every clean-up. One statement per run: a key the server refuses (rows pointing at a
// missing code) is reported by the script's handlers and the others still go in.
#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "IBObjetos/db/Script.h"

namespace esquema {

namespace {

// One run of the script: a foreign key, or a column type change between two of them.
QStringList ClaveAjena(const char* tabla, const char* columna, const char* referida, const char* columnaReferida,
                       bool cascada) {
    const QString sentencia = QStringLiteral("alter table %1 add foreign key( %2 ) references %3( %4 )")
                                  .arg(QLatin1String(tabla), QLatin1String(columna), QLatin1String(referida),
                                       QLatin1String(columnaReferida));
    // "on update cascade": a renamed code follows into the rows that use it.
    if (cascada) return {sentencia, QStringLiteral("on update cascade;")};
    return {sentencia + QLatin1Char(';')};
}

const std::vector<QStringList>& Sentencias() {
    static const std::vector<QStringList> sentencias = {
        ClaveAjena("Stocks", "CodigoStocks", "Articulos", "CodigoArticulos", true),
        ClaveAjena("MultiAlmacen", "Articulo", "Articulos", "CodigoArticulos", true),
        ClaveAjena("Escandallos", "Articulo", "Articulos", "CodigoArticulos", true),
        ClaveAjena("RegulaStocks", "Articulo", "Articulos", "CodigoArticulos", true),
        ClaveAjena("MultiCodigos", "Articulo", "Articulos", "CodigoArticulos", true),
        ClaveAjena("Traspases", "Articulo", "Articulos", "CodigoArticulos", true),
        ClaveAjena("CabVentas", "Cliente", "Cuentas", "CodigoCuentas", true),
        ClaveAjena("TotVentas", "Documento", "CabVentas", "Documento", false),
        ClaveAjena("LinVentas", "Documento", "CabVentas", "Documento", false),
        ClaveAjena("LinVentas", "Articulo", "Articulos", "CodigoArticulos", true),
        ClaveAjena("CabCompras", "Proveedor", "Cuentas", "CodigoCuentas", true),
        ClaveAjena("TotCompras", "Documento", "CabCompras", "Documento", false),
        ClaveAjena("LinCompras", "Documento", "CabCompras", "Documento", false),
        ClaveAjena("LinCompras", "Articulo", "Articulos", "CodigoArticulos", true),
        ClaveAjena("LinCompras", "Producto", "Articulos", "CodigoArticulos", true),
        ClaveAjena("Produccion", "Articulo", "Articulos", "CodigoArticulos", true),
        ClaveAjena("Produccion", "Material", "Articulos", "CodigoArticulos", true),
        ClaveAjena("Apuntes", "Codigo", "Cuentas", "CodigoCuentas", true),
        ClaveAjena("Tesoreria", "CodigoCuenta", "Cuentas", "CodigoCuentas", true),
        // The delivery dates of order headers become eight-character texts.
        {QStringLiteral("alter table CabPedidosCompras alter FechaEntrega type varchar( 8 );")},
        ClaveAjena("CabPedidosCompras", "Proveedor", "Cuentas", "CodigoCuentas", true),
        ClaveAjena("LinPedidosCompras", "Documento", "CabPedidosCompras", "Documento", false),
        ClaveAjena("LinPedidosCompras", "Articulo", "Articulos", "CodigoArticulos", true),
        ClaveAjena("LinPedidosCompras", "Producto", "Articulos", "CodigoArticulos", true),
        ClaveAjena("CabPedidosVentas", "Cliente", "Cuentas", "CodigoCuentas", true),
        {QStringLiteral("alter table CabPedidosVentas alter FechaEntrega type varchar( 8 );")},
        ClaveAjena("LinPedidosVentas", "Documento", "CabPedidosVentas", "Documento", false),
        ClaveAjena("LinPedidosVentas", "Articulo", "Articulos", "CodigoArticulos", true),
        ClaveAjena("LinPedidosVentas", "Producto", "Articulos", "CodigoArticulos", true),
        ClaveAjena("LinOrdenPro", "Documento", "CabOrdenPro", "Documento", false),
        ClaveAjena("LinOrdenPro", "Producto", "Articulos", "CodigoArticulos", true),
        ClaveAjena("LinOrdenPro", "Material", "Articulos", "CodigoArticulos", true),
        ClaveAjena("Autonomos", "Codigo", "Cuentas", "CodigoCuentas", true),
        ClaveAjena("Bancos", "Tesoreria", "Cuentas", "CodigoCuentas", true),
        ClaveAjena("Accesos", "Codigo", "Cuentas", "CodigoCuentas", true),
    };
    return sentencias;
}

}  // namespace

void ScriptIntegridadReferencial(fb::Attachment& /*db*/, const QString& /*passwordAdministrador*/, fb::Script& script) {
    for (const QStringList& lineas : Sentencias()) {
        script.clear();
        script.setScript(lineas);
        script.execute();
    }
}

}  // namespace esquema
