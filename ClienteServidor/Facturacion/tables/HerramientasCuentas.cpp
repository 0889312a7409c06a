/*
 * Each public function runs its SQL on a transaction of its own, opened by a TransactionGuard and
 * committed only after its last statement. The account codes and values go in as named parameters,
 * while the ledger roots of kMayores are written into the statement text. Primero reads a single
 * value for LeeCodigo and for Repetido. RealizaCambio calls Repetido for every ledger before its
 * first update, then moves each ledger's accounts in two steps on the same transaction.
 */
#include "ClienteServidor/Facturacion/tables/HerramientasCuentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/EjecutaSentencia.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace HerramientasCuentas {

namespace {

// The first column of the first row; null when there is none.
fb::Value Primero(fb::Attachment& db, fb::Transaction& tr, const SentenciaSQL& sentencia) {
    fb::Statement s(&db, &tr);
    AsignaSentencia(s, sentencia);
    s.execQuery();
    // With no row the result is a null Value, which LeeCodigo returns as it is and Repetido reads
    // as no clash.
    fb::Value v = s.eof() ? fb::Value() : s.field(0);
    s.close();
    return v;
}

// The ledgers renumbered and the letter each moves its accounts to first, so that a new code never
// meets an old one half-way.
struct Mayor {
    const char* Raiz;
    const char* Letra;
};
// Raiz is the ledger being renumbered; Letra replaces its first character while the accounts are
// set aside.
constexpr Mayor kMayores[] = {{"430", "C"}, {"400", "P"}};

// The ledgers are the program's constants, never typed: they go in the text.
QString Nueva(const Mayor& m, const char* alias) {
    // The new code in SQL: for ledger "430" and a CodigoP of "12" it gives "430000012".
    return QStringLiteral("'%1' || padleft( %2codigop, 6, '0' )").arg(QLatin1String(m.Raiz), QLatin1String(alias));
}
QString Mueve(const Mayor& m, const char* alias) {
    // Selects the accounts that move: those under the ledger whose CodigoP is not blank.
    return QStringLiteral("%2CodigoCuentas starting with '%1' and trimm( %2CodigoP ) <> ''")
        .arg(QLatin1String(m.Raiz), QLatin1String(alias));
}

// A new code that two moving accounts share, or that an account staying where it is holds.
QString Repetido(fb::Attachment& db, fb::Transaction& tr, const Mayor& m) {
    // First check: a new code produced by more than one moving account.
    SentenciaSQL doble;
    doble << QStringLiteral("select %1 from Cuentas").arg(Nueva(m, ""))
          << QStringLiteral("where %1").arg(Mueve(m, "")) << QStringLiteral("group by 1")
          << QStringLiteral("having count(*) > 1");
    fb::Value v = Primero(db, tr, doble);
    if (!v.isNull()) return v.asString().trimmed();
    // Second check: a new code that already belongs to an account that does not move.
    SentenciaSQL ocupado;
    ocupado << QStringLiteral("select %1 from Cuentas M").arg(Nueva(m, "M."))
            << QStringLiteral("where %1").arg(Mueve(m, "M."))
            << QStringLiteral("  and exists( select 1 from Cuentas O")
            << QStringLiteral("               where O.CodigoCuentas = %1").arg(Nueva(m, "M."))
            << QStringLiteral("                 and not ( %1 ) )").arg(Mueve(m, "O."));
    v = Primero(db, tr, ocupado);
    return v.isNull() ? QString() : v.asString().trimmed();
}

}  // namespace

void AsignaTipo(fb::Attachment& Db, const QStringList& Cuentas, const QString& Tipo) {
    // The commit comes after the loop, so the accounts are updated together on one transaction.
    fb::TransactionGuard g(Db);
    for (const QString& cuenta : Cuentas) {
        SentenciaSQL s;
        s << QStringLiteral("update Cuentas") << QStringLiteral("   set TipoCuenta = :InTipoCuenta")
          << QStringLiteral(" where CodigoCuentas = :InCodigoCuentas");
        s.Parametro(QStringLiteral("InTipoCuenta"), fb::Value(Tipo));
        s.Parametro(QStringLiteral("InCodigoCuentas"), fb::Value(cuenta));
        EjecutaSentencia(Db, g.transaction(), s);
    }
    g.commit();
}

void RecuperaMagnitudes(fb::Attachment& Db, const QStringList& Cuentas) {
    fb::TransactionGuard g(Db);
    for (const QString& cuenta : Cuentas) {
        // A new statement for each account, closed before the update runs on the same transaction.
        fb::Statement maestro(&Db, &g.transaction());
        SentenciaSQL lee;
        lee << QStringLiteral("select Masa, Gasto from MaestroCuentas")
            << QStringLiteral("where CodigoMaestro = :InCodigoMaestro");
        // The master row is looked up by the first four characters, so "430000012" reads "4300";
        // with no master row, empty strings are written, not nulls.
        lee.Parametro(QStringLiteral("InCodigoMaestro"), fb::Value(cuenta.left(4)));
        AsignaSentencia(maestro, lee);
        maestro.execQuery();
        QString masa, gasto;
        if (!maestro.eof()) {
            masa = maestro.field(0).asString().trimmed();
            gasto = maestro.field(1).asString().trimmed();
        }
        maestro.close();
        SentenciaSQL pon;
        pon << QStringLiteral("update Cuentas") << QStringLiteral("   set Masa = :InMasa, Gasto = :InGasto")
            << QStringLiteral(" where CodigoCuentas = :InCodigoCuentas");
        pon.Parametro(QStringLiteral("InMasa"), fb::Value(masa));
        pon.Parametro(QStringLiteral("InGasto"), fb::Value(gasto));
        pon.Parametro(QStringLiteral("InCodigoCuentas"), fb::Value(cuenta));
        EjecutaSentencia(Db, g.transaction(), pon);
    }
    g.commit();
}

fb::Value LeeCodigo(fb::Attachment& Db, const QString& Cuenta) {
    SentenciaSQL s;
    s << QStringLiteral("select Codigo from Cuentas") << QStringLiteral(" where CodigoCuentas = :InCodigoCuentas");
    s.Parametro(QStringLiteral("InCodigoCuentas"), fb::Value(Cuenta));
    // The read gets its own transaction, which is committed right after the value is read.
    fb::TransactionGuard g(Db);
    fb::Value v = Primero(Db, g.transaction(), s);
    g.commit();
    return v;
}

void PonCodigo(fb::Attachment& Db, const QString& Cuenta, const fb::Value& Codigo) {
    SentenciaSQL s;
    s << QStringLiteral("update Cuentas") << QStringLiteral("set Codigo = :InCodigo")
      << QStringLiteral(" where CodigoCuentas = :InCodigoCuentas");
    s.Parametro(QStringLiteral("InCodigo"), Codigo);
    s.Parametro(QStringLiteral("InCodigoCuentas"), fb::Value(Cuenta));
    fb::TransactionGuard g(Db);
    EjecutaSentencia(Db, g.transaction(), s);
    g.commit();
}

Renumeracion RealizaCambio(fb::Attachment& Db) {
    fb::TransactionGuard g(Db);
    Renumeracion r;
    // Both ledgers are checked before anything is updated; the first clash found is returned
    // without a commit.
    for (const Mayor& m : kMayores) {
        r.Repetido = Repetido(Db, g.transaction(), m);
        if (!r.Realizado()) return r;  // rolled back: nothing was changed
    }
    for (const Mayor& m : kMayores) {
        SentenciaSQL aparta;
        // Example: "430000012" becomes "C30000012". The moving accounts leave the ledger, so no
        // new code written in the next step can meet an old code that has not moved yet.
        aparta << QStringLiteral("update Cuentas")
               << QStringLiteral("set CodigoCuentas = '%1' || substring( codigocuentas from 2 for 8 )")
                      .arg(QLatin1String(m.Letra))
               << QStringLiteral("where %1").arg(Mueve(m, ""));
        EjecutaSentencia(Db, g.transaction(), aparta);
        SentenciaSQL pon;
        // Takes the accounts set aside under the letter and writes their new codes from CodigoP.
        pon << QStringLiteral("update Cuentas") << QStringLiteral("set CodigoCuentas = %1").arg(Nueva(m, ""))
            << QStringLiteral("where CodigoCuentas starting with '%1'").arg(QLatin1String(m.Letra))
            << QStringLiteral("  and trimm( CodigoP ) <> ''");
        EjecutaSentencia(Db, g.transaction(), pon);
    }
    g.commit();
    return r;
}

void BorraRemuneraciones(fb::Attachment& Db) {
    SentenciaSQL s;
    // There is no where clause, so every row the view returns is set to zero.
    s << QStringLiteral("update VRemuneraciones") << QStringLiteral("set Nomina = 0, Irpf = 0");
    fb::TransactionGuard g(Db);
    EjecutaSentencia(Db, g.transaction(), s);
    g.commit();
}

}  // namespace HerramientasCuentas
