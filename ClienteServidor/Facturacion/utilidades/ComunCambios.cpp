/*
 * Shared helpers for the change utilities. EnTransaccion runs a change's work inside a guarded
 * transaction and turns any failure into its message. Ejecuta takes the transaction that
 * EnTransaccion hands to that work, so several statements of one change can share it. Existe
 * answers with a short read transaction of its own. Reemplaza builds the rename update, and
 * MuestraErrorBaseDatos reports a failure once the change's transaction is gone.
 */
#include "ClienteServidor/Facturacion/utilidades/ComunCambios.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/CursorEspera.h"

namespace cambios {

std::optional<QString> EnTransaccion(fb::Attachment& Db, const std::function<void(fb::Transaction&)>& Trabajo) {
    CursorEspera espera;
    try {
        // An exception leaves the block before commit, and the guard goes with the transaction
        // uncommitted. The caller then gets only the returned message.
        fb::TransactionGuard g(Db);
        Trabajo(g.transaction());
        // The commit comes last, so either every statement of the work stays or none does.
        g.commit();
    } catch (const fb::Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

int Ejecuta(fb::Attachment& Db, fb::Transaction& Tr, const SentenciaSQL& Sentencia) {
    fb::Statement q(&Db, &Tr);
    AsignaSentencia(q, Sentencia);
    q.execQuery();
    return q.rowsAffected();
}

bool Existe(fb::Attachment& Db, const SentenciaSQL& Sentencia) {
    fb::TransactionGuard g(Db);
    fb::Statement q(&Db, &g.transaction());
    AsignaSentencia(q, Sentencia);
    q.execQuery();
    // The cursor is at its end right after opening only when the select returned no rows.
    const bool hay = !q.eof();
    q.close();
    g.commit();
    return hay;
}

SentenciaSQL Reemplaza(const QString& Tabla, const QString& Columna, const QString& Origen, const QString& Destino) {
    SentenciaSQL s;
    // Tabla and Columna are pasted into the text, while both values travel as parameters.
    s << QStringLiteral("update ") + Tabla << QStringLiteral("   set ") + Columna + QStringLiteral(" = :InDestino")
      << QStringLiteral(" where ") + Columna + QStringLiteral(" = :InOrigen");
    s.Parametro(QStringLiteral("InDestino"), Destino).Parametro(QStringLiteral("InOrigen"), Origen);
    return s;
}

void MuestraErrorBaseDatos(TDMFactu& Factu, const QString& Mensaje) {
    // A statement of its own, on a transaction of its own, for the look-up of a broken key's table:
    // the change's transaction is gone by now.
    fb::Transaction tr(&Factu.DataFactu);
    fb::Statement consulta(&Factu.DataFactu, &tr);
    Factu.TrataErrorBaseDatos(Mensaje, nullptr, &consulta);
}

}  // namespace cambios
