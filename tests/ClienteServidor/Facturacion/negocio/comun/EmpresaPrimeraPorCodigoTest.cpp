// The code look-up the sales and order headers share: a row found is left on the statement, a code
// the table lacks is absent, so is a typed text longer than its column (it cannot be there), and
// any other failed read is thrown, never taken for an absent code.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

const QStringList kSql{QStringLiteral("Select CodigoFormato, Denominacion From FormatosPro"),
                       QStringLiteral("Where CodigoFormato = :InCodigo")};

TEST(EmpresaPrimeraPorCodigo, HalladoAusenteYDemasiadoLargo) {
    pruebas::EmpresaPrueba empresa;
    empresa.ejecuta("insert into FormatosPro( CodigoFormato, Denominacion ) values( '12', 'Doce' )");
    struct Caso {
        fb::Value codigo;
        bool hallado;
    };
    const Caso casos[] = {
        {fb::Value(QStringLiteral("12")), true},
        {fb::Value(QStringLiteral("13")), false},
        {fb::Value(QStringLiteral("12345678901234567890123456789012345678901234567890")), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.asString().toStdString());
        fb::TransactionGuard g(empresa.db());
        fb::Statement s(&empresa.db(), &g.transaction());
        EXPECT_EQ(filas::PrimeraPorCodigo(s, kSql, c.codigo), c.hallado);
        if (c.hallado) {
            EXPECT_EQ(s.field(QStringLiteral("Denominacion")).asString().trimmed(), "Doce");
        }
    }

    // A read that fails for any other reason is the caller's to show.
    fb::TransactionGuard g(empresa.db());
    fb::Statement s(&empresa.db(), &g.transaction());
    fb::FalloPruebaArmado fallo(QStringLiteral("From FormatosPro"));
    EXPECT_THROW(filas::PrimeraPorCodigo(s, kSql, fb::Value(QStringLiteral("12"))), fb::Error);
}

}  // namespace
