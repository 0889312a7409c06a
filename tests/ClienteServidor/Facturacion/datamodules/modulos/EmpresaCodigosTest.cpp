// Master codes and lookups on a company database: the code a master screen proposes, whether a
// code is taken and the value behind a code. A lookup that fails leaves no transaction open.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// TearDown checks after every test that no message box was raised and that the billing module's
// auxiliary transaction is closed, before the base fixture tears down.
class EmpresaCodigosTest : public pruebas::ConModulosEmpresa {
protected:
    void TearDown() override {
        EXPECT_TRUE(mensajes->mensajes.empty());  // lookups never show a box
        EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
        ConModulosEmpresa::TearDown();
    }

    // Inserts one account for period 2026; the last arg call fills both the name and the VAT type
    // placeholders in one step.
    void Cuenta(const QString& cuenta, int codigo, const QString& denominacion = "X", const QString& tipoIva = "1") {
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, Denominacion, TipoIva, Periodo)"
                                " values ('%1', %2, '%3', '%4', '2026')")
                            .arg(cuenta)
                            .arg(codigo)
                            .arg(denominacion, tipoIva));
    }
    // Inserts one article for period 2026, with code, name and family filled by a single arg call.
    void Articulo(const QString& codigo, const QString& denominacion = "A", const QString& familia = "1") {
        empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion, Familia, Periodo)"
                                " values ('%1', '%2', '%3', '2026')")
                            .arg(codigo, denominacion, familia));
    }
};

TEST_F(EmpresaCodigosTest, CodigoCuentaDelMayor) {
    Cuenta("430700003", 700003);
    Cuenta("430700007", 700007);
    Cuenta("430899999", 899999);
    Cuenta("440712345", 0);  // another ledger
    struct Caso {
        const char* mayor;
        const char* cuenta;
    };
    const Caso casos[] = {
        {"4307", "430700008"},  // the highest plus one, gaps not reused
        {"4308", "430800000"},  // the counter wraps to five zeros
        {"4309", "430900000"},  // a ledger with no account: no increment
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mayor);
        QString cuenta;
        // The proposed account is the ledger followed by five counter digits: the highest account
        // under 4307 is 430700007, and its counter 00007 plus one gives 430700008.
        DMFactu().GeneraCodigoCuenta(c.mayor, cuenta);
        EXPECT_EQ(cuenta, c.cuenta);
    }
    EXPECT_TRUE(DMFactu().ExisteCuenta("430700003"));
    // ExisteCuenta matches the full code only, so a free gap in the series is not taken.
    EXPECT_FALSE(DMFactu().ExisteCuenta("430700004"));

    // A counter that is not a number is a conversion error for the caller, and ends the lookup.
    Cuenta("4306ABCDE", 0);
    QString cuenta = "previa";
    // The highest account under 4306 is now 4306ABCDE, whose counter ABCDE cannot be read as a
    // number.
    EXPECT_THROW(DMFactu().GeneraCodigoCuenta("4306", cuenta), FuncionesTexto::ErrorConversion);
    EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
}

TEST_F(EmpresaCodigosTest, ClientesYProveedoresPorSuNumero) {
    Cuenta("430009000", 9000, "Ceramicas Sur");
    Cuenta("400009500", 9500, "Arcillas Norte");
    // The next customer and supplier numbers are each the highest plus one within their own kind:
    // 9000 gives 9001 and 9500 gives 9501.
    EXPECT_EQ(DMFactu().GeneraCodigoCliente(), 9001);
    EXPECT_EQ(DMFactu().GeneraCodigoProveedor(), 9501);
    EXPECT_TRUE(DMFactu().ExisteCliente(9000));
    EXPECT_FALSE(DMFactu().ExisteCliente(9500));  // a supplier is no customer
    EXPECT_TRUE(DMFactu().ExisteProveedor(9500));
    EXPECT_FALSE(DMFactu().ExisteProveedor(9000));

    QString nombre = "previo";
    DMFactu().SacaDenominacionCliente(9000, nombre);
    EXPECT_EQ(nombre, "Ceramicas Sur");
    DMFactu().SacaDenominacionCliente(9500, nombre);
    // Asking for a number that is not a customer empties the output rather than keeping the
    // previous name.
    EXPECT_EQ(nombre, "");

    EXPECT_EQ(DMFactu().SacaClienteCuenta("430009000"), 9000);
    // SacaClienteCuenta answers 0 both for an account with no row and for an account that exists
    // but belongs to a supplier.
    EXPECT_EQ(DMFactu().SacaClienteCuenta("430009999"), 0);
    EXPECT_EQ(DMFactu().SacaClienteCuenta("400009500"), 0);
    // The customer lookups run on the customers view, whose transaction is closed afterwards.
    EXPECT_FALSE(DMVistas().VClientes.IBSQLInterno.transaction()->active());
}

// The integer-coded tables: the highest code plus one, and whether a code is taken.
TEST_F(EmpresaCodigosTest, TablasDeCodigoEntero) {
    using Genera = qint32 (TDMFactu::*)();
    using ExisteCod = bool (TDMFactu::*)(qint32);
    // Each entry pairs a table and its code column with the two member functions under test, so
    // one loop runs the same checks on every table.
    struct Tabla {
        const char* tabla;
        const char* columna;
        Genera genera;
        ExisteCod existe;
    };
    const Tabla tablas[] = {
        {"AgenciasTTe", "CodigoAgenciasTTe", &TDMFactu::GeneraCodigoAgencia, &TDMFactu::ExisteAgencia},
        {"Almacenes", "CodigoAlmacenes", &TDMFactu::GeneraCodigoAlmacen, &TDMFactu::ExisteAlmacen},
        {"CentrosCoste", "CodigoCentrosCoste", &TDMFactu::GeneraCodigoCentroCoste, &TDMFactu::ExisteCentroCoste},
        {"Divisas", "CodigoDivisas", &TDMFactu::GeneraCodigoDivisa, &TDMFactu::ExisteDivisa},
        {"FormasPago", "CodigoFormasPago", &TDMFactu::GeneraCodigoFormaPago, &TDMFactu::ExisteFormaPago},
        {"ReferenciasClientes", "CodigoReferenciasClientes", &TDMFactu::GeneraCodigoReferenciaCliente,
         &TDMFactu::ExisteReferenciaCliente},
        {"Representantes", "CodigoRepresentantes", &TDMFactu::GeneraCodigoRepresentante,
         &TDMFactu::ExisteRepresentante},
        {"ZonasVenta", "CodigoZonasVentas", &TDMFactu::GeneraCodigoZonaVenta, &TDMFactu::ExisteZonaVenta},
        {"Usuarios", "CodigoUsuarios", &TDMFactu::GeneraCodigoUsuario, &TDMFactu::ExisteUsuario},
    };
    for (const Tabla& t : tablas) {
        SCOPED_TRACE(t.tabla);
        const QString tabla = t.tabla;
        const QString columna = t.columna;
        // Emptying the table first is what makes the first generated code 1.
        empresa.ejecuta("delete from " + tabla);
        EXPECT_EQ((DMFactu().*t.genera)(), 1);
        for (int codigo : {1, 2, 7})
            empresa.ejecuta(QString("insert into %1 (%2) values (%3)").arg(tabla, columna).arg(codigo));
        // Codes 1, 2 and 7 give 8: the highest plus one, with the gap at 3 left unused.
        EXPECT_EQ((DMFactu().*t.genera)(), 8);
        EXPECT_TRUE((DMFactu().*t.existe)(7));
        EXPECT_FALSE((DMFactu().*t.existe)(3));
        // Each generation and existence check closes the auxiliary transaction it used.
        EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
    }
}

TEST_F(EmpresaCodigosTest, CodigoArticuloBajoLaRaiz) {
    Articulo("10000041");
    Articulo("10000007");
    Articulo("300ABC");
    struct Caso {
        int raiz;
        int cadencia;
        const char* raizTexto;
        const char* codigo;
    };
    // raiz is the length of the root at the start of the code and cadencia the number of counter
    // digits after it; for root 100 with five digits, 10000041 has counter 00041, so the next code
    // is 10000042.
    const Caso casos[] = {
        {3, 5, "100", "10000042"}, {3, 5, "200", "20000001"},  // nothing under the root yet
        {3, 5, "300", "30000001"},                             // a counter of letters counts as 0
        {3, 0, "100", "100"},                                  // no counter digits: the root alone
        {3, 0, "200", "200"},      {2, 5, "10", "1000042"},    // the counter is what follows the root's length
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.raizTexto) + " " + std::to_string(c.cadencia));
        // Both settings are global to the application and are kept between cases, so each case
        // sets both before generating.
        TAp().RaizArticulo = static_cast<quint16>(c.raiz);
        TAp().CadenciaArticulo = static_cast<quint16>(c.cadencia);
        QString codigo;
        // With a root of length 2, the counter of 10000041 is 000041, read as 41, so root 10 gets
        // 41 plus one written in five digits: 1000042.
        DMFactu().GeneraCodigoArticulo(c.raizTexto, codigo);
        EXPECT_EQ(codigo, c.codigo);
    }
}

TEST_F(EmpresaCodigosTest, ArticuloNombreYFamilia) {
    Articulo("ART1", "Gres rustico", "F7");
    EXPECT_TRUE(DMFactu().ExisteArticulo("ART1"));
    EXPECT_FALSE(DMFactu().ExisteArticulo("ART"));
    QString texto = "previo";
    // BuscaArticulo copies the code into the output when the article exists and empties the output
    // when it does not.
    DMFactu().BuscaArticulo("ART1", texto);
    EXPECT_EQ(texto, "ART1");
    DMFactu().BuscaArticulo("ART2", texto);
    EXPECT_EQ(texto, "");
    DMFactu().SacaDenominacionArticulo("ART1", texto);
    EXPECT_EQ(texto, "Gres rustico");
    DMFactu().SacaDenominacionArticulo("ART2", texto);
    EXPECT_EQ(texto, "");
    DMFactu().SacaFamiliaArticulo("ART1", texto);
    EXPECT_EQ(texto, "F7");
    DMFactu().SacaFamiliaArticulo("ART2", texto);
    EXPECT_EQ(texto, "");
    // The article lookups leave the transaction of the articles dataset closed.
    EXPECT_FALSE(DMFactu().FArticulos.IBSQLInterno.transaction()->active());
}

TEST_F(EmpresaCodigosTest, LookupsDeNombre) {
    empresa.ejecuta("insert into Representantes (CodigoRepresentantes, Denominacion) values (41, 'Luis Mora')");
    empresa.ejecuta("insert into Vehiculo (CodigoFlota, Matricula) values (3, '1234-BCD')");
    empresa.ejecuta("insert into MaestroCuentas (CodigoMaestro, Masa, Gasto) values ('6299', 'AB', '0')");
    empresa.ejecuta("insert into MaestroCuentas (CodigoMaestro, Masa, Gasto) values ('6298', 'CD', 'G1')");
    // Account 465000001 with VAT type 2 serves both the remuneration name lookup and the VAT type
    // lookup.
    Cuenta("465000001", 0, "Ana Ruiz", "2");
    QString texto = "previo";
    DMFactu().SacaDenominacionRepresentante(41, texto);
    EXPECT_EQ(texto, "Luis Mora");
    DMFactu().SacaDenominacionRepresentante(42, texto);
    // Every name lookup empties its output when the code is not found.
    EXPECT_EQ(texto, "");
    DMFactu().SacaMatriculaVehiculo(3, texto);
    EXPECT_EQ(texto, "1234-BCD");
    DMFactu().SacaMatriculaVehiculo(4, texto);
    EXPECT_EQ(texto, "");
    DMFactu().SacaDenominacionRemuneracion("465000001", texto);
    EXPECT_EQ(texto, "Ana Ruiz");
    DMFactu().SacaDenominacionRemuneracion("465000002", texto);
    EXPECT_EQ(texto, "");
    DMFactu().SacaTipoIvaCuenta("465000001", texto);
    EXPECT_EQ(texto, "2");
    // The vehicle and remuneration lookups run on other data modules, and each leaves its own
    // transaction closed.
    EXPECT_FALSE(DMTablas().FVehiculo.IBSQLInterno.transaction()->active());
    EXPECT_FALSE(DMVistas().VRemuneraciones.IBSQLInterno.transaction()->active());

    QString masa = "m";
    QString gasto = "g";
    // The ledger master is found, so the call answers true and writes the mass and the expense
    // code.
    EXPECT_TRUE(DMFactu().SacaDatosMaestroCuentas("6299", masa, gasto));
    EXPECT_EQ(masa, "AB");
    EXPECT_EQ(gasto, "");  // "0" means none
    // With 1 and 1, the texts come back cut to their first character: CD gives C and G1 gives G.
    EXPECT_TRUE(DMFactu().SacaDatosMaestroCuentas("6298", masa, gasto, 1, 1));
    EXPECT_EQ(masa, "C");
    EXPECT_EQ(gasto, "G");
    masa = "m";
    gasto = "g";
    // An absent ledger answers false and leaves both outputs as they were.
    EXPECT_FALSE(DMFactu().SacaDatosMaestroCuentas("6297", masa, gasto));
    EXPECT_EQ(masa, "m");
    EXPECT_EQ(gasto, "g");
}

TEST_F(EmpresaCodigosTest, CodigosDeAzulejo) {
    empresa.ejecuta("insert into Azulejo (Primario, Codigo, Denominacion, Tipo) values (1, 'F30', '30x30', 'FOR')");
    empresa.ejecuta("insert into Azulejo (Primario, Codigo, Denominacion, Tipo) values (2, 'BL', 'Blanco', 'COL')");
    empresa.ejecuta("insert into Azulejo (Primario, Codigo, Denominacion, Tipo) values (3, 'P1', 'Primera', 'CAL')");
    using Busca = void (TDMFactu::*)(const QString&, QString&);
    struct Caso {
        Busca busca;
        const char* codigo;
        const char* encontrado;
    };
    // Each search matches a code only among tiles of its own type, FOR, COL or CAL, so a code of
    // another type gives the empty text.
    const Caso casos[] = {
        {&TDMFactu::BuscaFormato, "F30", "F30"}, {&TDMFactu::BuscaFormato, "BL", ""},
        {&TDMFactu::BuscaColor, "BL", "BL"},     {&TDMFactu::BuscaColor, "P1", ""},
        {&TDMFactu::BuscaCalidad, "P1", "P1"},   {&TDMFactu::BuscaCalidad, "F30", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The output is preset so that an empty result proves the search cleared it.
        QString encontrado = "previo";
        (DMFactu().*c.busca)(c.codigo, encontrado);
        EXPECT_EQ(encontrado, c.encontrado);
    }
}

// A code longer than its column makes the server refuse the statement. Every lookup gives the
// error to the caller (none answers the empty text as if the row were absent), its output
// untouched, with the lookup's transaction ended, so the next lookup works.
TEST_F(EmpresaCodigosTest, ConsultaFallidaNoDejaTransaccionAbierta) {
    Cuenta("465000001", 0, "Ana Ruiz", "2");
    // Ten characters, one more than the account codes stored in this test.
    const QString larga = "4650000010";
    QString texto = "previo";
    EXPECT_THROW(DMFactu().SacaDenominacionRemuneracion(larga, texto), fb::Error);
    EXPECT_EQ(texto, "previo");
    EXPECT_FALSE(DMVistas().VRemuneraciones.IBSQLInterno.transaction()->active());
    EXPECT_THROW(DMFactu().SacaTipoIvaCuenta(larga, texto), fb::Error);
    EXPECT_EQ(texto, "previo");
    EXPECT_FALSE(DMFactu().FCuentas.IBSQLInterno.transaction()->active());

    EXPECT_THROW(DMFactu().ExisteCuenta(larga), fb::Error);
    EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
    EXPECT_THROW(DMFactu().SacaClienteCuenta(larga), fb::Error);
    EXPECT_FALSE(DMVistas().VClientes.IBSQLInterno.transaction()->active());
    // An article code of 21 characters makes the articles lookup fail in the same way.
    EXPECT_THROW(DMFactu().SacaFamiliaArticulo(QString(21, 'X'), texto), fb::Error);
    EXPECT_FALSE(DMFactu().FArticulos.IBSQLInterno.transaction()->active());

    // After all the failures, the same lookups still work on the row that exists.
    EXPECT_TRUE(DMFactu().ExisteCuenta("465000001"));
    DMFactu().SacaDenominacionRemuneracion("465000001", texto);
    EXPECT_EQ(texto, "Ana Ruiz");
}

}  // namespace
