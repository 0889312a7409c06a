#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// The value of the named column; nothing when it is not among them.
const fb::Value* Columna(const filas::Columnas& c, const char* nombre) {
    for (const auto& [n, v] : c)
        if (n.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}

}  // namespace

double DocumentosCompras::InsertaCabecera(fb::Transaction& t, const filas::Columnas& c) {
    const fb::Value* clave = Columna(c, "Documento");
    // A header without its key would be a row no one can find again.
    if (!clave || clave->isNull()) throw fb::Error(QStringLiteral("Cabecera de compras sin Documento"));
    filas::Inserta(t, QStringLiteral("CabCompras"), c);
    return clave->asDouble();
}

double DocumentosCompras::InsertaLinea(fb::Transaction& t, filas::Columnas c) {
    double primario = 0;
    if (const fb::Value* clave = Columna(c, "Primario"); clave && !clave->isNull()) {
        primario = clave->asDouble();
    } else {
        primario = claves::Nueva(t, DMProcesos().SPNuevaLineaCompras);
        c.emplace_back(QStringLiteral("Primario"), fb::Value(primario));
    }
    filas::Inserta(t, QStringLiteral("LinCompras"), c);
    return primario;
}

int DocumentosCompras::ActualizaLinea(fb::Transaction& t, double Primario, const filas::Columnas& c) {
    // The column names are the program's own; every value goes in as a parameter.
    QStringList asignaciones;
    for (const auto& [n, v] : c) asignaciones << n + QStringLiteral(" = :In") + n;
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update LinCompras"),
                         QStringLiteral("set ") + asignaciones.join(QStringLiteral(", ")),
                         QStringLiteral("where Primario = :InPrimario")});
    for (const auto& [n, v] : c) s.param(QStringLiteral("In") + n).setValue(v);
    s.param(QStringLiteral("InPrimario")).setDouble(Primario);
    s.execQuery();
    return s.rowsAffected();
}
