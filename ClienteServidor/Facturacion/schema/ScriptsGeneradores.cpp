// Generators are created only when missing and never dropped or reset: the key procedures have been
// drawing from them, and a recompilation must not hand out a key twice.
#include <QRegularExpression>
#include <QString>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace esquema {

namespace {

// The name goes into the DDL text itself (DDL takes no parameters), so it must be a plain
// identifier.
bool EsIdentificador(const QString& nombre) {
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    return identificador.match(nombre).hasMatch();
}

}  // namespace

void AseguraGenerador(fb::Attachment& db, const QString& nombre) {
    if (!EsIdentificador(nombre)) throw fb::Error(QStringLiteral("Nombre de generador no válido: %1").arg(nombre));

    fb::TransactionGuard tr(db);
    bool falta = true;
    {
        fb::Statement busca(&db, &tr.transaction());
        busca.setSql(QStringList{QStringLiteral("select rdb$generator_name from rdb$generators"),
                                 QStringLiteral("where Upper( rdb$generator_name ) = :InGenerador")});
        busca.param(QStringLiteral("InGenerador")).setString(nombre.toUpper());
        busca.execQuery();
        falta = busca.eof() || busca.field(0).asString().trimmed().isEmpty();
        busca.close();
    }
    if (falta) {
        fb::Statement crea(&db, &tr.transaction());
        crea.setParamCheck(false);
        crea.setSql(QStringLiteral("create generator ") + nombre);
        Observa(crea.sql());
        crea.execQuery();
    }
    tr.commit();
}

void CreaGeneradoresContabilidad(fb::Attachment& db) {
    static const char* const generadores[] = {"GeTesoreria", "GeApunte",       "GeAnterior",        "GeExtractos",
                                              "GeBanco",     "GeAmortizacion", "GeHistoricoRemesa", "GePredefinido",
                                              "GeAccesos",   "GeRiesgoCliente"};
    for (const char* nombre : generadores) AseguraGenerador(db, QString::fromLatin1(nombre));
}

}  // namespace esquema
