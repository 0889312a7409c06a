/*
 * Builds one insert from column and value pairs, names each parameter after its column, and runs
 * it in the caller's transaction.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"

#include <QStringList>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace filas {

void Inserta(fb::Transaction& t, const QString& Tabla, const Columnas& c) {
    QStringList nombres, parametros;
    for (const auto& [nombre, valor] : c) {
        nombres << nombre;
        // Columns Codigo and Nombre give "insert into T( Codigo, Nombre ) values( :Codigo, :Nombre
        // )".
        parametros << QLatin1Char(':') + nombre;
    }
    fb::Statement s(t.database(), &t);
    s.setSql(QStringLiteral("insert into %1( %2 ) values( %3 )")
                 .arg(Tabla, nombres.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
    for (const auto& [nombre, valor] : c) s.param(nombre).setValue(valor);
    s.execQuery();
}

}  // namespace filas
