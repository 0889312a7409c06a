/*
 * Declares one dataset: catalogue columns when the table is known, else only the table name, then
 * its ending, 100-row pages and select, then Loaded.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"

#include "ClienteServidor/Facturacion/catalogo/Catalogo.h"

void DeclaraConjunto(TIBDataGet& conjunto, const QString& tabla, TTipoTransaccion fin, const QStringList& select) {
    if (const catalogo::DeclaracionTabla* t = catalogo::Busca(tabla))
        catalogo::Declara(conjunto, *t);
    else
        conjunto.NombreTabla = tabla;
    conjunto.TipoTransaccion = fin;
    conjunto.FilasPagina = 100;
    conjunto.selectSql = select;
    conjunto.Loaded();
}
