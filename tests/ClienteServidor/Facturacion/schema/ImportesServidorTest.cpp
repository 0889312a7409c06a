// The server's own refusal of numbers that are no amounts in the documents and the stock, whatever
// wrote them: a NaN, an infinity, 1e300 or more digits than a double keeps, bound as a parameter
// as the program does, leave every row as it was. Rows stored before the checks existed do not
// stop the checks from going in.
#include <gtest/gtest.h>

#include <QtNumeric>

#include "ClienteServidor/Facturacion/schema/ScriptsImportes.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ImportesPrueba.h"

namespace {

using pruebas::ConValor;
using pruebas::Textos;

class EmpresaImportes : public ::testing::Test {
protected:
    void SetUp() override {
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'A1', 'Articulo', '2026' )");
        e.ejecuta("insert into Stocks( CodigoStocks, Periodo, UnidadesI ) values( 'A1', '2027', 5 )");
        e.ejecuta("insert into CabVentas( Documento, Periodo, Albaran ) values( 1, '2026', 'A00001' )");
        e.ejecuta(
            "insert into LinVentas( Primario, Documento, Periodo, Articulo, Unidades, TotalUnidades, Precio, "
            "Importe ) values( 1, 1, '2026', 'A1', 2, 2, 5, 10 )");
        e.ejecuta("insert into CabPedidosVentas( Documento ) values( 1 )");
        e.ejecuta(
            "insert into LinPedidosVentas( Primario, Documento, Articulo, Unidades, Precio ) "
            "values( 1, 1, 'A1', 3, 4 )");
    }
    // What the checks guard.
    pruebas::FilasTexto Foto() { return pruebas::FotoImportes(e.db()); }
    pruebas::EmpresaPrueba e;
};

TEST_F(EmpresaImportes, NingunaEscrituraGuardaLoQueNoEsUnImporte) {
    const pruebas::FilasTexto antes = Foto();
    ASSERT_FALSE(antes.empty());
    // The server's bound is strict: the bound itself is refused too.
    std::vector<pruebas::ImporteMalo> malos = pruebas::ImportesMalos();
    malos.push_back({"el tope", 1e15});
    const char* const escrituras[] = {
        "insert into LinVentas( Primario, Documento, Periodo, Articulo, Unidades, Precio ) values( 2, 1, '2026', 'A1', "
        "1, :V )",
        "update LinVentas set Unidades = :V where Primario = 1",
        "update LinVentas set Importe = :V where Primario = 1",
        "update CabVentas set TantoGeneral = :V where Documento = 1",
        "update TotVentas set Importes = :V where Documento = 1",
        "update Stocks set UnidadesI = :V where CodigoStocks = 'A1' and Periodo = '2027'",
        "update LinPedidosVentas set Precio = :V where Primario = 1",
    };
    for (const auto& m : malos) {
        for (const char* sql : escrituras) {
            SCOPED_TRACE(std::string(m.que) + ": " + sql);
            EXPECT_THROW(ConValor(e.db(), QString::fromLatin1(sql), m.valor), fb::Error);
            EXPECT_EQ(Foto(), antes);
        }
    }
    // An amount inside the bound is taken, down to the last digit a double keeps.
    ConValor(e.db(), "update LinVentas set Precio = :V where Primario = 1", 999999999999.99);
    ConValor(e.db(), "update Stocks set UnidadesI = :V where CodigoStocks = 'A1' and Periodo = '2027'", -123456.5);
    EXPECT_EQ(pruebas::TextosConPunto(e.db(), "select Precio from LinVentas where Primario = 1"),
              pruebas::FilasTexto{"999999999999.99"});
}

TEST_F(EmpresaImportes, UnNaNGuardadoAntesNoImpideLasComprobaciones) {
    const QString restriccion = esquema::RestriccionImportes("LinVentas");
    e.ejecuta("alter table LinVentas drop constraint " + restriccion);
    ConValor(e.db(), "update LinVentas set Precio = :V where Primario = 1", qQNaN());
    esquema::ScriptImportesValidos(e.db());
    EXPECT_EQ(Textos(e.db(),
                     "select count(*) from rdb$relation_constraints where rdb$constraint_name = '" + restriccion + "'"),
              pruebas::FilasTexto{"1"});
    EXPECT_THROW(ConValor(e.db(), "update LinVentas set Unidades = :V where Primario = 1", qQNaN()), fb::Error);
    // Run again, each check is rebuilt rather than added twice.
    esquema::ScriptImportesValidos(e.db());
    EXPECT_EQ(Textos(e.db(),
                     "select count(*) from rdb$relation_constraints where rdb$constraint_name starting with "
                     "'IMPORTES_'"),
              pruebas::FilasTexto{std::to_string(esquema::TablasImportes().size())});
}

}  // namespace
