// The bills maintenance service on a company copy: the undo of a collection, a posting and the
// user's marks, each all or nothing; the list's filters as parameters; and the rules of a bill's
// side and settlement.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/TesoreriaMantenimiento.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/ClienteServidor/Facturacion/treasury/TesoreriaFilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using T = TesoreriaMantenimiento;

// Fixture on a company copy with the treasury accounts and three bills, each collected or paid,
// remitted, posted and marked by user 9, so that every undo starts from the full settled state.
class EmpresaTesoreriaServicio : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::CuentasTesoreria(empresa);
        // Arguments are key, amount, Pago and Cobrado: bills 1 and 3 are receivables of account
        // 430000003 and bill 2 a payable of 400000007, all three carrying remittance 12 and mark
        // 9.
        pruebas::Vencimiento(empresa, 1, 100, false, true);
        pruebas::Vencimiento(empresa, 2, 250.5, true, true);
        pruebas::Vencimiento(empresa, 3, 80, false, true);
    }
    // Reads the twelve settlement columns of every bill, ordered by key, as text with a decimal
    // point; the tests compare it with kCobrados to tell which rows an undo touched.
    pruebas::FilasTexto Estado() {
        return pruebas::TextosConPunto(empresa.db(),
                                       "select Primario, Cobrado, Pagado, FechaCP, Tesoreria, Contabilizado, "
                                       "NumeroRemesa, Grupo, FechaRemesa, Norma, RecibidoDocumento, ISeleccion "
                                       "from Tesoreria order by Primario");
    }
};

// The state right after SetUp: dates print as dd/mm/yy and absent values as "null"; the
// receivables hold their amount in Cobrado and the payable holds it in Pagado.
const pruebas::FilasTexto kCobrados{"1|100|null|02/04/26|572000001|Si|12|HP|20/03/26|N19|Si|9",
                                    "2|null|250.5|02/04/26|572000001|Si|12|HP|20/03/26|N19|Si|9",
                                    "3|80|null|02/04/26|572000001|Si|12|HP|20/03/26|N19|Si|9"};

TEST_F(EmpresaTesoreriaServicio, DeshacerCobroPagoSoloLasElegidasYSinTocarLaMarca) {
    ASSERT_EQ(Estado(), kCobrados);
    // Only bills 1 and 2 are undone, so bill 3 must still equal kCobrados[2]; RecibidoDocumento
    // goes back to "No" while ISeleccion keeps 9.
    T::DeshaceCobroPago({1, 2});
    EXPECT_EQ(Estado(), (pruebas::FilasTexto{"1|null|null|null|null|null|null|null|null|null|No|9",
                                             "2|null|null|null|null|null|null|null|null|null|No|9",
                                             kCobrados[2]}));
    // The amounts themselves stay: the bill is pending again.
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(), "select Cobro, Pago from Tesoreria where Primario in (1, 2) "
                                                    "order by Primario"),
              (pruebas::FilasTexto{"100|null", "null|250.5"}));
}

TEST_F(EmpresaTesoreriaServicio, DeshacerContabilizadoSoloQuitaLaMarcaDeContabilizado) {
    // Only Contabilizado on bill 3 becomes null; its settlement and remittance columns stay as in
    // kCobrados.
    T::DeshaceContabilizado({3});
    pruebas::FilasTexto esperado = kCobrados;
    esperado[2] = "3|80|null|02/04/26|572000001|null|12|HP|20/03/26|N19|Si|9";
    EXPECT_EQ(Estado(), esperado);
}

TEST_F(EmpresaTesoreriaServicio, DeshacerSeleccionSoloLasDelUsuario) {
    // Bill 2 is now marked by user 4, so undoing user 9's marks must clear bills 1 and 3 and leave
    // bill 2 at 4.
    empresa.ejecuta("update Tesoreria set ISeleccion = 4 where Primario = 2");
    T::DeshaceSeleccion(9);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario, ISeleccion from Tesoreria order by Primario"),
              (pruebas::FilasTexto{"1|null", "2|4", "3|null"}));
}

// A failure at the second bill leaves the first one as it was: one transaction for the lot.
TEST_F(EmpresaTesoreriaServicio, UnFalloAMitadNoCambiaNada) {
    {
        // The failure is armed on statements matching "update Tesoreria" only inside this block;
        // disparados() confirms it fired exactly once before Estado is read.
        fb::FalloPruebaArmado fallo(QStringLiteral("update Tesoreria"), 1, 1);
        EXPECT_THROW(T::DeshaceCobroPago({1, 2, 3}), std::exception);
        EXPECT_EQ(fb::FallosPrueba::disparados(), 1);
    }
    EXPECT_EQ(Estado(), kCobrados);
    {
        // The same kind of failure on the posting undo; Estado still equal to kCobrados shows that
        // bills already updated were rolled back with the rest.
        fb::FalloPruebaArmado fallo(QStringLiteral("update Tesoreria"), 1, 2);
        EXPECT_THROW(T::DeshaceContabilizado({1, 2, 3}), std::exception);
    }
    EXPECT_EQ(Estado(), kCobrados);
}

// The one-account list: typed texts are values, never SQL; the year and the invoice narrow it.
TEST_F(EmpresaTesoreriaServicio, ListaDeUnaCuentaConSusFiltrosComoParametros) {
    // Two pending receivables of the same account: bill 4 is invoiced in 2025, and bill 5 in 2026
    // under invoice F00002.
    pruebas::Vencimiento(empresa, 4, 60, false, false, "F00002", "2025-12-30");
    pruebas::Vencimiento(empresa, 5, 70, false, false, "F00002");
    TIBDataGet& t = DMTeso().FTesoreria;
    // Runs SentenciaLista(f) on the treasury dataset and returns the listed keys joined by commas,
    // closing the dataset so the next call starts from a new select.
    const auto claves = [&](const T::Filtro& f) {
        t.NuevaSelect();
        AsignaSentencia(t, T::SentenciaLista(f));
        t.open();
        QStringList r;
        for (t.first(); !t.eof(); t.next()) r << t.fieldByName("Primario").asString();
        t.close();
        return r.join(',');
    };
    // Filter fields are start key, account, invoice and year: for account 430000003 in 2026 it
    // lists 1, 3 and 5, since bill 2 belongs to the supplier and bill 4 to 2025.
    EXPECT_EQ(claves({0, "430000003", "", "2026"}), "1,3,5");
    EXPECT_EQ(claves({0, "430000003", "F00002", "2026"}), "5");
    EXPECT_EQ(claves({0, "430000003", "", "2025"}), "4");
    // Texts holding quotes match no account or invoice and list nothing, whereas pasted into the
    // SQL their "or 1=1" would widen the list.
    EXPECT_EQ(claves({0, "4' or 1=1", "", "2026"}), "");
    EXPECT_EQ(claves({0, "430000003", "F' or 1=1 --", "2026"}), "");
    // Normal mode: from the key given on.
    EXPECT_EQ(claves({3, "", "", ""}), "3,4,5");
    EXPECT_EQ(claves({0, "", "", ""}), "1,2,3,4,5");
}

// Each case gives the side, the four amounts and whether the bill is settled: 100.004 against
// 100.00 counts as settled at two decimals, 100.005 does not, and an empty side with equal amounts
// is not settled.
TEST(TesoreriaReglas, SaldadaADosDecimales) {
    struct Caso {
        const char* er;
        double cobro, cobrado, pago, pagado;
        bool saldado;
    } casos[] = {
        {"Emitido", 100.004, 100.00, 0, 0, true},  {"Emitido", 100.005, 100.00, 0, 0, false},
        {"Emitido", 100, 0, 0, 0, false},          {"Recibido", 0, 0, 50.5, 50.5, true},
        {"Recibido", 0, 0, 50.5, 0, false},        {"", 100, 100, 0, 0, false},
    };
    // The streamed values name the failing case in the test output.
    for (const Caso& c : casos)
        EXPECT_EQ(T::Saldado(c.er, c.cobro, c.cobrado, c.pago, c.pagado), c.saldado)
            << c.er << " " << c.cobro << " " << c.cobrado << " " << c.pago << " " << c.pagado;
}

TEST(TesoreriaReglas, LadoDelVencimientoYAlPortador) {
    // A payment makes the side "Recibido" even alongside a collection; a collection alone gives
    // "Emitido" whatever side is passed; with both amounts zero the given side stays.
    EXPECT_EQ(T::EmitidoRecibido(10, 0, "Recibido"), "Emitido");
    EXPECT_EQ(T::EmitidoRecibido(0, 10, "Emitido"), "Recibido");
    EXPECT_EQ(T::EmitidoRecibido(10, 10, ""), "Recibido");  // a payment wins
    EXPECT_EQ(T::EmitidoRecibido(0, 0, "Emitido"), "Emitido");
    // Case and surrounding spaces are ignored, but a longer name containing the words is not the
    // bearer.
    EXPECT_TRUE(T::EsAlPortador(" al PORTADOR "));
    EXPECT_FALSE(T::EsAlPortador("Al Portador S.L."));
}

}  // namespace
