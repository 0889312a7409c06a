// The accounting procedures module: its components against the schema.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

// Runs the base setup, Arranca, and fixes the period to "2026" before each test.
class EmpresaProcesosContaTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().Periodo = "2026";
    }
};

TEST_F(EmpresaProcesosContaTest, LosComponentesLlamanAProcedimientosDelEsquema) {
    auto componentes = DMProcesosConta().Procedimientos();
    // Fixes the number of procedure components at 24, so adding or removing one needs this count
    // changed.
    EXPECT_EQ(componentes.size(), 24u);
    for (TProcedimiento* sp : componentes) {
        SCOPED_TRACE(sp->StoredProcName.toStdString());
        QStringList entradas;
        ASSERT_NO_THROW(entradas = sp->Entradas());
        qsizetype desde = 0;
        for (const QString& d : sp->Declarados) {
            // A declared name must be found after the previous match; a missing one yields -1 and
            // resets desde to 0.
            const qsizetype i = entradas.indexOf(d, desde);
            EXPECT_GE(i, 0) << d.toStdString();
            desde = i + 1;
        }
    }
}

}  // namespace
