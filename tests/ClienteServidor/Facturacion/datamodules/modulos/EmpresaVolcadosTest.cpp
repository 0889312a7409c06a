// Record text dumps: values that cannot travel in the format, and the treasury bills read into
// another company with an account it lacks. The invoice read back is the business layer's.
#include <gtest/gtest.h>

#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/db/Error.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/VolcadosPrueba.h"

namespace {

using EmpresaVolcadosTest = pruebas::VolcadosPrueba;

TEST_F(EmpresaVolcadosTest, ValorConSeparadorNoSeEscribe) {
    empresa.ejecuta("update Articulos set Denominacion = 'Tornillo | largo' where CodigoArticulos = 'A2'");
    QFile::remove(fichero);
    EXPECT_FALSE(DMProcesos().SacaUnaFactura("A00001"));
    EXPECT_FALSE(QFile::exists(fichero));
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("AR_DENOMINACION"));
}

TEST_F(EmpresaVolcadosTest, TesoreriaConCuentaNueva) {
    // The account exists here and not in the company that loads the file.
    empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                    "values ('430000099', 99, 'CLI', 'Cliente nuevo')");
    empresa.ejecuta("insert into Tesoreria (Primario, CodigoCuenta, Denominacion, Cobro, FormaPago, MedioPago) "
                    "values (1, '430000099', 'Cliente nuevo', 12.5, 5, 'Pagaré')");
    ASSERT_TRUE(DMProcesos().SacaTesoreria());
    OtraEmpresa();
    const TDMProcesos::TResultadoCarga r = DMProcesos().CargaTesoreria();
    EXPECT_EQ(r.Fallidas + r.Omitidas, 0) << r.Incidencias.join("\n").toStdString();
    EXPECT_EQ(En("select Cobro, FormaPago, MedioPago from Tesoreria where CodigoCuenta = '430000099'"),
              QStringList{"12,5;0;"});
    EXPECT_EQ(En("select Denominacion from Cuentas where CodigoCuentas = '430000099'"), QStringList{"Cliente nuevo"});
}

}  // namespace
