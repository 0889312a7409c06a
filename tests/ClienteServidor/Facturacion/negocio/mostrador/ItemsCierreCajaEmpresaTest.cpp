// The closing sheet's configuration items on a company database: the value the SYSDBA user keeps,
// whatever the case the item is asked or stored in, trimmed; nothing for an item only another user
// keeps, or no one.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionCierreCaja.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

TEST(ItemsCierreCajaEmpresa, ElValorDelSysdbaSinMirarMayusculas) {
    pruebas::EmpresaPrueba empresa;
    const auto pon = [&](const char* usuario, const char* item, const char* valor) {
        empresa.ejecuta(
            QStringLiteral("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( '%1', '%2', '%3' )")
                .arg(QLatin1String(usuario), QLatin1String(item), QLatin1String(valor)));
    };
    pon("SYSDBA", "NifPruebaCierre", " B12345678 ");
    pon("ANA", "NifPruebaCierre", "X0000000X");
    pon("ANA", "PoblacionPruebaCierre", "Lugo");
    pon("sysdba", "PostalPruebaCierre", "27001");

    const struct {
        const char* Item;
        const char* Esperado;
    } casos[] = {
        {"NIFPRUEBACIERRE", "B12345678"},  // the SYSDBA row, not the other user's
        {"nifpruebacierre", "B12345678"},
        {"PostalPruebaCierre", "27001"},  // the user's name in lower case is the same user
        {"POBLACIONPRUEBACIERRE", ""},    // only another user keeps it
        {"NOHAYPRUEBACIERRE", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ImpresionCierreCaja::ItemSysdba(empresa.db(), QLatin1String(c.Item)), QLatin1String(c.Esperado))
            << c.Item;
}

}  // namespace
