/*
 * Turns a production number typed on an order line into the action to take, and gives the column
 * name, search kind and not-found warning for the line table or the machine table. Existe is the
 * only member that reads data: it queries the data module's connection through LecturasPedidos.
 */
#include "ClienteServidor/Facturacion/orders/ReglasProduccionLineas.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"

namespace pedidos {

ReglasProduccionLineas::ReglasProduccionLineas(TDMFactu& factu) : factu_(factu) {}

// Any non-zero number is a code and wins over the product type. For example, 5 gives Busca
// whatever the type. For 0, type 2 gives Deja and any other type, such as 1, gives AbreBusqueda.
TAccionProduccion ReglasProduccionLineas::Accion(int numero, int tipoProductoLinea) {
    if (numero != 0) return TAccionProduccion::Busca;
    return tipoProductoLinea == 2 ? TAccionProduccion::Deja : TAccionProduccion::AbreBusqueda;
}

QString ReglasProduccionLineas::Columna(TTablaProduccion t) {
    return t == TTablaProduccion::Linea ? QStringLiteral("LINEAPRODUCCION") : QStringLiteral("MAQUINAPRODUCCION");
}

int ReglasProduccionLineas::TipoBusqueda(TTablaProduccion t) { return t == TTablaProduccion::Linea ? 74 : 75; }

QString ReglasProduccionLineas::NoEncontrada(TTablaProduccion t) {
    return t == TTablaProduccion::Linea ? QStringLiteral("Linea No Encontrada ...")
                                        : QStringLiteral("Maquina No Encontrada ...");
}

// Each call builds a new LecturasPedidos on factu_.DataFactu and maps this enum onto
// TTablaProduccionPedido. Read errors are not caught here.
bool ReglasProduccionLineas::Existe(TTablaProduccion t, int codigo) {
    return LecturasPedidos(factu_.DataFactu)
        .ExisteProduccion(t == TTablaProduccion::Linea ? TTablaProduccionPedido::Linea
                                                       : TTablaProduccionPedido::Maquina,
                          codigo);
}

}  // namespace pedidos
