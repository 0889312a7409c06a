/*
 * Plans and applies customer or supplier numbers for a list of accounts. Planifica turns the typed
 * first number into one number for each account, or an error text. Aplica then checks every number
 * inside one transaction: it is refused when an account outside the list holds it or when it
 * cannot be registered. Only after every check passes are the accounts updated and the transaction
 * committed. An empty return means success; any refusal returns before the commit, so nothing
 * changes.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/NumeracionCodigos.h"

#include <QSet>
#include <limits>

#include "ClienteServidor/Facturacion/negocio/maestros/GrabaCuenta.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace NumeracionCodigos {

namespace {

GrabaCuenta::Numeracion NumeracionDe(Clase c) {
    // Any class other than Clientes takes the suppliers' numbering.
    return c == Clase::Clientes ? GrabaCuenta::Numeracion::Clientes : GrabaCuenta::Numeracion::Proveedores;
}

QString Vista(Clase c) { return c == Clase::Clientes ? QStringLiteral("VClientes") : QStringLiteral("VProveedores"); }

// The typed first number: a whole number from 1 on, so that n numbers from it stay in 32 bits.
bool LeePrimero(const QString& texto, qsizetype cuantos, qint32& numero) {
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    // With "100" and 3 accounts the numbers are 100 to 102; the end is computed in 64 bits, so a
    // start near the 32-bit limit is refused rather than overflowing.
    if (!ok || v < 1 || v + cuantos - 1 > std::numeric_limits<qint32>::max()) return false;
    numero = static_cast<qint32>(v);
    return true;
}

// The accounts of the view that hold the number now.
QStringList Titulares(fb::Attachment& db, fb::Transaction& tr, Clase c, qint32 numero) {
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{QStringLiteral("Select CodigoCuentas From ") + Vista(c),
                         QStringLiteral("Where Codigo = :InNumero")});
    s.param(QStringLiteral("InNumero")).setInteger(numero);
    QStringList cuentas;
    // Codes are trimmed so that they compare with the trimmed accounts of the set of accounts
    // being renumbered.
    for (s.execQuery(); !s.eof(); s.next()) cuentas << s.field(0).asString().trimmed();
    s.close();
    return cuentas;
}

bool DeOtro(const QStringList& titulares, const QSet<QString>& propias) {
    // Any holder outside the renumbered set makes the number another's; no holders at all return
    // false.
    for (const QString& t : titulares)
        if (!propias.contains(t)) return true;
    return false;
}

}  // namespace

QString TextoNumeroExiste(qint32 Numero) {
    return QStringLiteral("Número ") + QString::number(Numero) + QStringLiteral(" ya Existe ...");
}

QString TextoNumeroErroneo() { return QStringLiteral("Primer Número Erroneo ..."); }

Plan Planifica(Clase C, const QStringList& Cuentas, const QString& PrimerNumero) {
    Plan p;
    // An empty first number or no accounts give an empty plan with no message.
    if (PrimerNumero.trimmed().isEmpty() || Cuentas.isEmpty()) return p;
    if (Cuentas.size() == 1 && C == Clase::Clientes) {
        // The counter part of the account code names the customer.
        p.Asignaciones.push_back({Cuentas.first(), FuncionesTexto::TextoToEntero(Cuentas.first().mid(4, 5))});
        return p;
    }
    qint32 primero = 0;
    if (!LeePrimero(PrimerNumero, Cuentas.size(), primero)) {
        p.Mensaje = TextoNumeroErroneo();
        return p;
    }
    // Numbers go up by one in the order the accounts were given.
    for (const QString& cuenta : Cuentas) p.Asignaciones.push_back({cuenta, primero++});
    return p;
}

QString Aplica(fb::Attachment& Db, Clase C, const std::vector<Asignacion>& Asignaciones) {
    // An empty plan opens no transaction and reports success.
    if (Asignaciones.empty()) return {};
    QSet<QString> propias;
    // Every account in the plan counts as its own, so numbers swapped among the renumbered
    // accounts are not refused.
    for (const Asignacion& a : Asignaciones) propias.insert(a.Cuenta.trimmed());

    fb::TransactionGuard g(Db);
    for (const Asignacion& a : Asignaciones) {
        QStringList titulares = Titulares(Db, g, C, a.Numero);
        if (DeOtro(titulares, propias)) {
            qCInfo(lcMaestros, "Numera Códigos: el número %d es de %s; no se cambia nada", a.Numero,
                   qUtf8Printable(titulares.join(u',')));
            // Returning here skips the commit, so no number registered earlier in the loop is
            // kept.
            return TextoNumeroExiste(a.Numero);
        }
        if (GrabaCuenta::RegistraNumero(Db, g, NumeracionDe(C), a.Numero, a.Cuenta.trimmed())) continue;
        // Not registered: held by another of the renumbered accounts, which keeps it taken until
        // the commit; held by no one, another workstation is storing a record with it right now.
        titulares = Titulares(Db, g, C, a.Numero);
        if (titulares.isEmpty() || DeOtro(titulares, propias)) {
            qCInfo(lcMaestros, "Numera Códigos: el número %d lo está tomando otro puesto", a.Numero);
            return TextoNumeroExiste(a.Numero);
        }
    }
    // The update is only reached once every number has passed; one statement is rebound for each
    // account and all updates commit together.
    fb::Statement u(&Db, &g.transaction());
    u.setSql(QStringList{QStringLiteral("update Cuentas set Codigo = :InNumero"),
                         QStringLiteral(" where CodigoCuentas = :InCuenta")});
    for (const Asignacion& a : Asignaciones) {
        u.param(QStringLiteral("InNumero")).setInteger(a.Numero);
        u.param(QStringLiteral("InCuenta")).setString(a.Cuenta);
        u.execQuery();
    }
    g.commit();
    return {};
}

}  // namespace NumeracionCodigos
