/*
 * Proposes the account code and number for a new customer, supplier or creditor, and maps each
 * kind to its card, caption and default account. Calcula picks two aggregate selects for the kind
 * and runs both through Valor in one transaction. It then passes the highest account to
 * SiguienteCuenta. Nothing is written.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/PropuestasContacto.h"

#include <QStringList>

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace PropuestasContacto {

namespace {

// The one value of a one-row select; null when there is none.
fb::Value Valor(fb::Attachment& Db, fb::Transaction& Tr, const QStringList& Lineas) {
    // Only the first column of the first row is taken; further rows are ignored.
    fb::Statement s(&Db, &Tr);
    s.setSql(Lineas);
    s.execQuery();
    fb::Value v = s.eof() ? fb::Value() : s.field(0);
    s.close();
    return v;
}

}  // namespace

QString Formulario(Tipo t) {
    // Every kind except Cliente opens the suppliers card, Acreedor included.
    return t == Tipo::Cliente ? QStringLiteral("THCLIENTES") : QStringLiteral("THPROVEEDORES");
}

QString Titulo(Tipo t) {
    switch (t) {
        case Tipo::Cliente: return QStringLiteral("Altas Clientes ");
        case Tipo::Proveedor: return QStringLiteral("Altas Proveedores ");
        // Acreedor leaves the switch, so it shares the final return with any value outside the
        // three enumerators.
        case Tipo::Acreedor: break;
    }
    return QStringLiteral("Altas Acreedores ");
}

QString CuentaPorDefecto(Tipo t) {
    switch (t) {
        case Tipo::Cliente: return QStringLiteral("430000001");
        case Tipo::Proveedor: return QStringLiteral("400000001");
        case Tipo::Acreedor: break;
    }
    return QStringLiteral("410000001");
}

QString SiguienteCuenta(Tipo t, const QString& Maxima) {
    const QString m = Maxima.trimmed();
    // An account of blanks only counts as none. For example, with no customers the proposal is
    // "430000001".
    return m.isEmpty() ? CuentaPorDefecto(t) : FuncionesTexto::SiguienteDocumentoSerie(m);
}

Propuesta Calcula(fb::Attachment& Db, Tipo t) {
    QStringList cuenta, numero;
    switch (t) {
        case Tipo::Cliente:
            cuenta << QStringLiteral("select Max( CodigoCuentas ) as UltimoCliente from VClientes");
            numero << QStringLiteral("select Max( Codigo ) + 1 as UltimoCliente from VClientes");
            break;
        case Tipo::Proveedor:
            // Suppliers and creditors share VProveedores and are told apart only by the account
            // prefix, 4000 or 4100.
            cuenta << QStringLiteral("select Max( CodigoCuentas ) as UltimoProveedor from VProveedores")
                   << QStringLiteral("where CodigoCuentas starting with '4000'");
            // The number has no prefix filter, so suppliers and creditors take the next number
            // from one shared sequence.
            numero << QStringLiteral("select Max( Codigo ) + 1 as UltimoProveedor from VProveedores");
            break;
        case Tipo::Acreedor:
            cuenta << QStringLiteral("select Max( CodigoCuentas ) as UltimoAcreedor from VProveedores")
                   << QStringLiteral("where CodigoCuentas starting with '4100'");
            numero << QStringLiteral("select Max( Codigo ) + 1 as UltimoAcreedor from VProveedores");
            break;
    }
    fb::TransactionGuard guard(Db);
    Propuesta p;
    p.Cuenta = SiguienteCuenta(t, Valor(Db, guard.transaction(), cuenta).asString());
    const fb::Value n = Valor(Db, guard.transaction(), numero);
    p.Numero = n.asInteger();  // 0 when the view has no record
    // Only reads were made, so this commit changes nothing in the database.
    guard.commit();
    return p;
}

}  // namespace PropuestasContacto
