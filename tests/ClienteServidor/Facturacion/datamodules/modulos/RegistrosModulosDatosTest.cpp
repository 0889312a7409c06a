// The company record and the option records belong to the data-module set: a new set starts from
// the defaults whatever an earlier one changed, nothing reaches them without a set, and the loaders
// fill the records of the set in place.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// One field of each record, none of which the modules set when they are made.
void CambiaTodo() {
    OpVentas().TicketCV = QStringLiteral("Si");
    OpVentas().DepartamentoCV = 7;
    OpVentas().ClaveBorraTicketCV = QStringLiteral("#clave");
    OpCompras().ArticuloCostesLC = QStringLiteral("PORTES");
    OpCompras().RetencionCunicultorLC = 2.5;
    OpModulos().TextilTX = QStringLiteral("Si");
    OpModulos().HoraIniFA = 13;
    Formatos().DecimalImporteLV = 3;
    Formatos().TipoPicturePrecioLV = tpDecimal4;
    TAp().NombreEmpresa = QStringLiteral("Azulejos Levante SL");
    TAp().Iva1 = 21;
    TAp().Comodin = QStringLiteral("%");
    TAp().CodigoUsuario = 9;
    TAp().PortapapelesFilas << QStringLiteral("1|uno");
}

void EsperaValoresPorDefecto() {
    EXPECT_TRUE(OpVentas().TicketCV.texto().isEmpty());
    EXPECT_EQ(OpVentas().DepartamentoCV, 0);
    EXPECT_TRUE(OpVentas().ClaveBorraTicketCV.isEmpty());
    EXPECT_TRUE(OpCompras().ArticuloCostesLC.texto().isEmpty());
    EXPECT_EQ(OpCompras().RetencionCunicultorLC, 0);
    EXPECT_TRUE(OpModulos().TextilTX.texto().isEmpty());
    EXPECT_EQ(OpModulos().HoraIniFA, 0);
    EXPECT_EQ(Formatos().DecimalImporteLV, 0);
    EXPECT_EQ(Formatos().TipoPicturePrecioLV, tpSinPicture);
    EXPECT_TRUE(TAp().NombreEmpresa.isEmpty());
    EXPECT_EQ(TAp().Iva1, 0);
    EXPECT_TRUE(TAp().Comodin.texto().isEmpty());
    EXPECT_EQ(TAp().CodigoUsuario, 0);
    EXPECT_TRUE(TAp().PortapapelesFilas.isEmpty());
}

void EsperaSinJuego() {
    EXPECT_THROW(TAp(), std::logic_error);
    EXPECT_THROW(OpVentas(), std::logic_error);
    EXPECT_THROW(OpCompras(), std::logic_error);
    EXPECT_THROW(OpModulos(), std::logic_error);
    EXPECT_THROW(Formatos(), std::logic_error);
}

class RegistrosModulosDatosTest : public ::testing::Test {
protected:
    void SetUp() override { core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0))); }
    void TearDown() override { core::Reloj::libera(); }

    pruebas::CarpetaPrueba carpeta;
};

TEST_F(RegistrosModulosDatosTest, CadaJuegoEmpiezaDeLosValoresPorDefecto) {
    EsperaSinJuego();
    {
        ModulosDatos primero;
        EXPECT_EQ(&TAp(), &primero.Ap());
        EXPECT_EQ(&OpVentas(), &primero.OpVentas());
        EXPECT_EQ(&OpCompras(), &primero.OpCompras());
        EXPECT_EQ(&OpModulos(), &primero.OpModulos());
        EXPECT_EQ(&Formatos(), &primero.Formatos());
        CambiaTodo();
        primero.RecargaTrasAjuste = true;
    }
    EsperaSinJuego();
    ModulosDatos segundo;
    EsperaValoresPorDefecto();
    EXPECT_FALSE(segundo.RecargaTrasAjuste);
    // What the main module sets at creation is there again, from the clock.
    EXPECT_EQ(TAp().Periodo, "2026");
    EXPECT_EQ(TAp().FechaTrabajo.texto(), "05/03/26");
    EXPECT_EQ(segundo.PeriodoTrabajo, 2026);
}

TEST_F(RegistrosModulosDatosTest, UnSegundoJuegoFallidoNoTocaLosRegistrosDelPrimero) {
    ModulosDatos primero;
    CambiaTodo();
    EXPECT_THROW(ModulosDatos otro, std::logic_error);
    EXPECT_EQ(&TAp(), &primero.Ap());
    EXPECT_EQ(OpVentas().TicketCV.texto(), "Si");
    EXPECT_EQ(TAp().NombreEmpresa, "Azulejos Levante SL");
}

class EmpresaRegistrosTest : public pruebas::ParametrosPrueba {
protected:
    // As the start-up does it: the company parameters (and with them the display formats), then
    // every option loader.
    void CargaTodo() {
        CargaParametros();
        TDMFactu& f = DMFactu();
        f.CargaOpcionesVentas();
        f.CargaOpcionesCompras();
        f.CargaParametrosTextil();
        f.CargaParametrosFabricacion();
        f.CargaParametrosProtesis();
    }
};

TEST_F(EmpresaRegistrosTest, LosCargadoresLlenanLosRegistrosDelJuegoActual) {
    Empresa("TicketCV", "Si");
    Empresa("ArticuloGastosLC", "PORTES");
    Empresa("TextilTX", "Si");
    Empresa("HoraIniFA", "13");
    Empresa("DecimalImporteLV", "3");
    Empresa("NombreEmpresa", "Azulejos Levante SL");

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "first set" : "second set");
        Arranca();
        EsperaValoresPorDefecto();
        CargaTodo();
        const ModulosDatos& m = *modulos;
        EXPECT_EQ(m.OpVentas().TicketCV.texto(), "Si");
        EXPECT_EQ(m.OpCompras().ArticuloCostesLC.texto(), "PORTES");
        EXPECT_EQ(m.OpModulos().TextilTX.texto(), "Si");
        EXPECT_EQ(m.OpModulos().HoraIniFA, 13);
        EXPECT_EQ(m.Formatos().DecimalImporteLV, 3);
        EXPECT_EQ(m.Ap().NombreEmpresa, "Azulejos Levante SL");
        // Copies between the records of one set follow the sales items.
        EXPECT_EQ(m.OpCompras().CanonLC.texto(), m.OpVentas().CanonLV.texto());
        EXPECT_EQ(m.OpCompras().BuscaCodigosLC.texto(), m.OpVentas().BuscaCodigosLV.texto());
        // The next set reads the table again; what this one changed by hand is not carried over.
        OpVentas().DepartamentoCV = 99;
        TAp().CodigoUsuario = 9;
    }
    EXPECT_EQ(OpVentas().DepartamentoCV, 99);
}

}  // namespace
