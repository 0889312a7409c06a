#include "ClienteServidor/Facturacion/orders/ReglasProduccionLineas.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace pedidos {

ReglasProduccionLineas::ReglasProduccionLineas(TDMFactu& factu) : factu_(factu) {}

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

bool ReglasProduccionLineas::Existe(TTablaProduccion t, int codigo) {
    // Only reads: the guard rolls it back, also when the read fails.
    fb::TransactionGuard tr(factu_.DataFactu);
    fb::Statement q(&factu_.DataFactu, &tr.transaction());
    q.setSql(t == TTablaProduccion::Linea ? QStringList{QStringLiteral("select Denominacion from LineasPro"),
                                                        QStringLiteral("where CodigoLinea = :InCodigo")}
                                          : QStringList{QStringLiteral("select Denominacion from MaquinasPro"),
                                                        QStringLiteral("where CodigoMaquina = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setInteger(codigo);
    q.execQuery();
    const bool hay = !q.eof();
    q.close();
    return hay;
}

}  // namespace pedidos
