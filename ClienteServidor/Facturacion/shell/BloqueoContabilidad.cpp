/*
 * Reads, stores and clears the accounting lock date, keeping the company's configuration table and
 * the data module's configuration cache in step.
 */
#include "ClienteServidor/Facturacion/shell/BloqueoContabilidad.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kItem = QStringLiteral("FechaBloqueoContabilidad");

// Writes the item as the SYSDBA row through its own TIBAplicacion on FConfiguracion, committed
// before the dataset is closed.
void Escribe(TDMFactu& dm, const QString& valor) {
    TIBAplicacion conf(dm.FConfiguracion);
    conf.AbreConfiguracion();
    fb::TransactionGuard t(*dm.FConfiguracion.transaction());
    conf.Usuario = QStringLiteral("SYSDBA");
    conf.CodigoItem = kItem;
    conf.ValorItem = valor;
    conf.GrabaValor();
    t.commit();
    dm.FConfiguracion.close();
}

}  // namespace

namespace BloqueoContabilidad {

QString Lee(TDMFactu& dm) { return dm.SacaItemConfiguracion(kItem).trimmed(); }

// The cache changes only after Escribe returns, so a write that throws leaves the old date in
// memory.
void Graba(TDMFactu& dm, const QString& DiaMes) {
    Escribe(dm, DiaMes);
    dm.PonItemCache(kItem, DiaMes);
}

void Olvida(TDMFactu& dm) { dm.PonItemCache(kItem, QString()); }

void Desbloquea(TDMFactu& dm) {
    {
        // The delete commits in its own scope, before the memory is cleared and the empty item is
        // written.
        fb::TransactionGuard t(dm.DataFactu);
        fb::Statement s(&dm.DataFactu, &t.transaction());
        s.setSql(QStringList{QStringLiteral("delete from Configuracion"),
                             QStringLiteral(" where CodigoItem = :InFechaBloqueo")});
        s.param(QStringLiteral("InFechaBloqueo")).setString(kItem);
        s.execQuery();
        t.commit();
    }
    Olvida(dm);
    Escribe(dm, QString());
}

}  // namespace BloqueoContabilidad
