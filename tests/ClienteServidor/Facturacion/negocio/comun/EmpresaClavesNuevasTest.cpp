// A new key from a key procedure: drawn in the caller's transaction (left to the caller, by the
// procedure's name or its data-module object alike), or on the procedure's own transaction,
// committed at once. A procedure the database lacks is a failure, never a key of 0.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

TEST(EmpresaClavesNuevas, EnLaTransaccionDelLlamanteYConfirmadas) {
    pruebas::EmpresaPrueba empresa;
    for (const char* procedimiento : {"PrNuevoTicket", "PrNuevaLineaCompras", "PrNuevoTesoreria"}) {
        SCOPED_TRACE(procedimiento);
        fb::TransactionGuard g(empresa.db());
        TProcedimiento p(&g.transaction(), procedimiento);
        const double porNombre = claves::Nueva(g.transaction(), QString::fromLatin1(procedimiento));
        const double porObjeto = claves::Nueva(g.transaction(), p);
        EXPECT_GT(porNombre, 0);
        EXPECT_GT(porObjeto, porNombre);
        EXPECT_TRUE(g.transaction().active()) << "the caller's transaction is the caller's to end";

        // On its own transaction the key is committed before returning, and it still grows.
        fb::Transaction propia(&empresa.db());
        TProcedimiento q(&propia, procedimiento);
        const fb::Value confirmada = claves::NuevaConfirmada(q);
        EXPECT_GT(confirmada.asDouble(), porObjeto);
        EXPECT_FALSE(propia.active());
    }

    fb::TransactionGuard g(empresa.db());
    EXPECT_THROW(claves::Nueva(g.transaction(), QStringLiteral("PrNoExiste")), fb::Error);
    fb::Transaction propia(&empresa.db());
    TProcedimiento falta(&propia, "PrNoExiste");
    EXPECT_THROW(claves::NuevaConfirmada(falta), fb::Error);
    EXPECT_FALSE(propia.active()) << "a failed draw leaves nothing open";
}

}  // namespace
