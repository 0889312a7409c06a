/*
 * Fills the code-and-name combos of the purchase pages. Each public function passes a fixed select
 * to Lee and returns its rows in the order that select asks for, which is code order for all four
 * lists.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ListasCompras.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Runs the given statement on the invoicing database and turns every row into a code and name
// pair. The first column must hold the code and the second the name, with both trimmed.
std::vector<TCodigoLista> Lee(const QStringList& Sql) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(Sql);
    std::vector<TCodigoLista> r;
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back(
            {s.field(0).asString().trimmed(), s.field(1).isNull() ? QString() : s.field(1).asString().trimmed()});
    s.close();
    return r;
}

}  // namespace

namespace ListasCompras {

std::vector<TCodigoLista> Almacenes() {
    return Lee({QStringLiteral("select CodigoAlmacenes, Denominacion from Almacenes"),
                QStringLiteral(" order by CodigoAlmacenes")});
}

std::vector<TCodigoLista> FormasPago() {
    return Lee({QStringLiteral("select CodigoFormasPago, Denominacion from FormasPago"),
                QStringLiteral(" order by CodigoFormasPago")});
}

std::vector<TCodigoLista> Bancos() {
    // Only the 572 accounts from VBanco are offered, so the list holds the treasury banks and not
    // every bank account.
    return Lee({QStringLiteral("select CodigoBanco, Denominacion from VBanco"),
                QStringLiteral("where CodigoBanco starting with '572'"), QStringLiteral(" order by CodigoBanco")});
}

std::vector<TCodigoLista> Representantes() {
    return Lee({QStringLiteral("select CodigoRepresentantes, Denominacion from Representantes"),
                QStringLiteral(" order by CodigoRepresentantes")});
}

}  // namespace ListasCompras
