#include "ClienteServidor/Facturacion/sales/FilaCodigo.h"

#include <ibase.h>
#include <iberror.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

std::optional<std::vector<fb::Value>> FilaCodigo(TDMFactu& dm, const QStringList& sql, const fb::Value& codigo) {
    fb::TransactionGuard guard(dm.DataFactu);
    fb::Statement s(&dm.DataFactu, &guard.transaction());
    s.setSql(sql);
    s.param(QStringLiteral("InCodigo")).setValue(codigo);
    try {
        s.execQuery();
    } catch (const fb::Error& e) {
        // A typed code longer than the column it is looked for in cannot be there: it is unknown, as
        // any other code the table lacks. Every other failure is the caller's to show.
        if (codigo.isString() && e.hasGds(isc_string_truncation)) return std::nullopt;
        throw;
    }
    if (s.eof()) return std::nullopt;
    std::vector<fb::Value> fila;
    for (int i = 0; i < s.fieldCount(); ++i) fila.push_back(s.field(i));
    s.close();
    return fila;
}
