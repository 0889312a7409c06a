// The quality module on a company database: next codes of incident types and areas, their names,
// the numbering of incident reports and the day-month display of the incident date.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDCalidad.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// SetUp empties the incident reports and then the incident types and areas, so each test starts
// with no quality rows in the company database.
class EmpresaCalidadTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        for (const char* tabla : {"Incidencia", "TipoIncidencia", "AreaIncidencia"})
            empresa.ejecuta(QString("delete from ") + tabla);
    }
};

TEST_F(EmpresaCalidadTest, SiguienteCodigoYNombreDeTiposYAreas) {
    TDMDCalidad& q = DMDCalidad();
    // With no row to add one to, the next code of an empty table is 1.
    EXPECT_EQ(q.UltimoTipoIncidencia(), 1);
    EXPECT_EQ(q.UltimaAreaIncidencia(), 1);
    for (int codigo : {1, 2, 7}) {
        empresa.ejecuta(
            QString("insert into TipoIncidencia (CodigoTipoIncidencia, Denominacion) values (%1, 'Tipo %1')")
                .arg(codigo));
        empresa.ejecuta(
            QString("insert into AreaIncidencia (CodigoAreaIncidencia, Denominacion) values (%1, 'Area %1')")
                .arg(codigo * 2));
    }
    // The next code is the highest plus one and gaps are never filled: types 1, 2 and 7 give 8,
    // and areas 2, 4 and 14 give 15.
    EXPECT_EQ(q.UltimoTipoIncidencia(), 8);
    EXPECT_EQ(q.UltimaAreaIncidencia(), 15);
    EXPECT_EQ(q.SacaNombreTipoIncidencia(7), "Tipo 7");
    // A code with no row answers the empty text rather than raising an error.
    EXPECT_EQ(q.SacaNombreTipoIncidencia(3), "");
    EXPECT_EQ(q.SacaNombreAreaIncidencia(4), "Area 4");
    EXPECT_EQ(q.SacaNombreAreaIncidencia(5), "");
    // Each lookup ends the internal transaction of its dataset before it returns.
    for (TIBDataGet* d : {&q.FTipoIncidencia, &q.FAreaIncidencia}) EXPECT_FALSE(d->TRSQLInterno.active());

    // These have no handler: the error reaches the caller, with nothing left open.
    DMFactu().DataFactu.disconnect();
    EXPECT_ANY_THROW(q.UltimoTipoIncidencia());
    EXPECT_ANY_THROW(q.SacaNombreAreaIncidencia(4));
}

TEST_F(EmpresaCalidadTest, NumeracionDePartes) {
    TDMDCalidad& q = DMDCalidad();
    // With no report for the prefix, the answer is the prefix and five zeros, so the next document
    // of the series is number 1.
    EXPECT_EQ(q.UltimoParteIncidencia("P"), "P00000");
    EXPECT_EQ(FuncionesTexto::SiguienteDocumento(q.UltimoParteIncidencia("P")), "P00001");
    int primario = 0;
    for (const char* parte : {"P00003", "P00002", "Q00009"})
        empresa.ejecuta(QString("insert into Incidencia (Primario, Parte, Fecha) values (%1, '%2', '0503')")
                            .arg(++primario)
                            .arg(parte));
    // The highest number under each prefix wins whatever the insertion order, and reports of
    // another prefix are not counted.
    EXPECT_EQ(q.UltimoParteIncidencia("P"), "P00003");
    EXPECT_EQ(q.UltimoParteIncidencia("Q"), "Q00009");
    EXPECT_FALSE(q.FIncidencia.TRSQLInterno.active());
    DMFactu().DataFactu.disconnect();
    EXPECT_ANY_THROW(q.UltimoParteIncidencia("P"));  // never the empty text that restarts the series
}

TEST_F(EmpresaCalidadTest, FechaDelParteConSeparadorAlNavegar) {
    TDMDCalidad& q = DMDCalidad();
    empresa.ejecuta("insert into Incidencia (Primario, Parte, Fecha) values (1, 'P00001', '0503')");
    // The dataset is opened by hand: its select is set and its transaction started before open,
    // and the transaction is rolled back at the end so the test writes nothing.
    q.FIncidencia.selectSql = QStringList{"select * from Incidencia"};
    q.FIncidencia.transaction()->startIfNeeded();
    q.FIncidencia.open();
    EXPECT_EQ(q.FIncidencia.fieldByName("Fecha").displayText(), "05/03");
    q.FIncidencia.edit();
    // While editing, the field shows the four stored characters with no separator.
    EXPECT_EQ(q.FIncidencia.fieldByName("Fecha").displayText(), "0503");
    q.FIncidencia.cancel();
    q.FIncidencia.transaction()->rollback();
}

}  // namespace
