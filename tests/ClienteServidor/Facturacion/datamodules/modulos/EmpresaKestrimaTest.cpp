// The laboratory data module on a company database: the code proposed under a root, the current
// records the loaders fill, the range defaults of the listings and the bill-of-materials check.
// Every lookup leaves its statement's transaction ended.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture for the laboratory module tests. Each test gets a fresh fixture, so the two counters
// below restart at zero. TearDown fails any test that showed a message or left an internal
// transaction open.
class EmpresaKestrimaTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Accounts use a root of three characters and a counter of six digits, which is why the
        // expected patient, clinic and doctor codes are nine characters long, as in PAC000008.
        OpModulos().RaizClientesPR = 3;
        OpModulos().CadenciaClientesPR = 6;
        // Articles use a root of two and a counter of four, giving six-character material and
        // product codes such as MA0042.
        OpModulos().RaizAlmacenPR = 2;
        OpModulos().CadenciaAlmacenPR = 4;
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->mensajes.empty());  // lookups never show a box
        // These checks run after every test, including the one whose connection is cut. Each of
        // the five current-record views and the bill-of-materials and representatives datasets
        // must have ended its internal transaction.
        TDMKestrima& k = DMKestrima();
        for (TIBDataGet* d : {&k.VPaciente, &k.VClinica, &k.VDoctor, &k.VMaterial, &k.VProducto,
                              &DMFactu().FEscandallos, &DMTablas().FRepresentantes})
            EXPECT_FALSE(d->TRSQLInterno.active()) << d->NombreTabla.toStdString();
        ConModulosEmpresa::TearDown();
    }

    // Patients, clinics and doctors are accounts of their kind; the account number only has to
    // be unique.
    void Cuenta(const QString& tipo, const QString& codigo, const QString& resto = {}, const QString& valores = {}) {
        // The counter is incremented first, so the first account made in a test is number 1. Its
        // Codigo is 1 and its CodigoCuentas is '43' plus 1 padded to seven digits, '430000001', as
        // LeeLosRegistrosActuales expects.
        ++cuentas;
        // The optional column and value lists are spliced in with a leading comma, so an empty
        // resto or valores leaves only the five fixed columns. Periodo is always '2026'.
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, CodigoP, Periodo%1)"
                                " values ('43%2', %3, '%4', '%5', '2026'%6)")
                            .arg(resto.isEmpty() ? QString() : ", " + resto)
                            .arg(cuentas, 7, 10, QLatin1Char('0'))
                            .arg(cuentas)
                            .arg(tipo, codigo, valores.isEmpty() ? QString() : ", " + valores));
    }
    // Materials are articles keyed by their own code; products by Barras2.
    void Articulo(const QString& codigo, bool producto, const QString& resto = {}, const QString& valores = {}) {
        ++articulos;
        // For a material, the code goes to CodigoArticulos and Barras2 is empty. For a product,
        // CodigoArticulos is ART plus the counter, Barras2 holds the code and Producto is 'Si'.
        // For example, Articulo("PR0009", true) as the second article inserts 'ART2', 'PR0009',
        // 'Si'.
        empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Barras2, Producto, Periodo%1)"
                                " values ('%2', '%3', '%4', '2026'%5)")
                            .arg(resto.isEmpty() ? QString() : ", " + resto,
                                 producto ? QString("ART%1").arg(articulos) : codigo, producto ? codigo : QString(),
                                 producto ? "Si" : "No", valores.isEmpty() ? QString() : ", " + valores));
    }

    int cuentas = 0;
    int articulos = 0;
};

// Each generator leaves the proposed code in the matching current record. A root with no codes yet
// starts the counter at 1, as PAX000001 and DOX000001 show.
TEST_F(EmpresaKestrimaTest, CodigoNuevoBajoUnaRaiz) {
    // Only patients filter by length: the other kinds take the highest code under the root.
    Cuenta("PAC", "PAC000007");
    Cuenta("PAC", "PAC0000099");  // longer than root + counter: not a patient code of the root
    Cuenta("ILC", "CLI000004");
    Cuenta("ILC", "CLI0000090");
    Cuenta("DOC", "DOC000012");
    Articulo("MA0041", false);
    Articulo("PR0009", true);
    Articulo("PR0100", false);  // a material: not among the products

    TDMKestrima& k = DMKestrima();
    k.NuevoCodigoPaciente("PAC");
    EXPECT_EQ(QString(k.PacienteActual.Codigo), "PAC000008");
    k.NuevoCodigoPaciente("PAX");
    EXPECT_EQ(QString(k.PacienteActual.Codigo), "PAX000001");
    // CLI0000090 sorts above CLI000004 as text. The expected CLI000010 matches the six characters
    // after the root, 000009, plus one.
    k.NuevoCodigoClinica("CLI");
    EXPECT_EQ(QString(k.ClinicaActual.Codigo), "CLI000010");  // the longer CLI0000090 is the highest
    k.NuevoCodigoDoctor("DOC");
    EXPECT_EQ(QString(k.DoctorActual.Codigo), "DOC000013");
    k.NuevoCodigoDoctor("DOX");
    EXPECT_EQ(QString(k.DoctorActual.Codigo), "DOX000001");
    k.NuevoCodigoMaterial("MA");
    EXPECT_EQ(QString(k.MaterialActual.Codigo), "MA0042");
    // PR0100 is a material, so the highest product code under PR is PR0009 and the next one is
    // PR0010 rather than PR0101.
    k.NuevoCodigoProducto("PR");
    EXPECT_EQ(QString(k.ProductoActual.Codigo), "PR0010");
}

// With PAC999999 present the counter cannot go higher within six digits, so the lowest unused
// number is taken. Numbers 1, 2 and 4 are in use and 3 is free, giving PAC000003.
TEST_F(EmpresaKestrimaTest, PacienteConElContadorAgotadoTomaElPrimerLibre) {
    for (const char* c : {"PAC999999", "PAC000001", "PAC000002", "PAC000004"}) Cuenta("PAC", c);
    DMKestrima().NuevoCodigoPaciente("PAC");
    EXPECT_EQ(QString(DMKestrima().PacienteActual.Codigo), "PAC000003");
}

TEST_F(EmpresaKestrimaTest, LeeLosRegistrosActuales) {
    // Puerta comes back as the patient's Clinica and DenEnvio as its Color. Tarifa is stored as
    // the text '2' and read back as the integer 2.
    Cuenta("PAC", "PAC000001",
           "Denominacion, Puerta, DtoComercial, FormaPago, Tarifa, FormatoFactura, VerObservaciones, Obs1, DenEnvio",
           "'Ana Ruiz', 'CLI000001', 5.5, 3, '2', 'F1', 'Si', 'alergia', 'A2'");
    Cuenta("ILC", "CLI000001", "Denominacion, TipoFacturacion, Idioma, DtoProntoPago", "'Clinica Sol', '1', 2, 1.25");
    Cuenta("DOC", "DOC000001", "Denominacion, Obs4", "'Dr. Gil', 'turno tarde'");
    // For a material, Obs1 comes back as UltimoLote and Peso as Merma. Tarifa2 is left null to
    // check that it reads 0.
    Articulo("MA0001", false, "Denominacion, Tarifa1, Tarifa6, Obs1, Peso, VerObservaciones",
             "'Cromo', 10.5, 60, 'L-77', 2.5, 'No'");
    // The product is looked up by its Barras2 code. Its Obs1 is read as Terapeutica and kept as
    // the raw text ',1,,3,'.
    Articulo("PR0001", true, "Denominacion, Tarifa2, Obs1", "'Corona', 80, ',1,,3,'");
    empresa.ejecuta("insert into Representantes (CodigoRepresentantes, Denominacion) values (7, 'Luis')");

    TDMKestrima& k = DMKestrima();
    k.LeePaciente("PAC000001");
    const TPacienteActual& p = k.PacienteActual;
    EXPECT_EQ(QString(p.Codigo), "PAC000001");
    EXPECT_EQ(QString(p.Denominacion), "Ana Ruiz");
    EXPECT_EQ(QString(p.CodigoCuentas), "430000001");
    EXPECT_EQ(QString(p.Clinica), "CLI000001");
    EXPECT_DOUBLE_EQ(p.DtoComercial, 5.5);
    EXPECT_DOUBLE_EQ(p.DtoProntoPago, 0);  // null reads 0
    EXPECT_EQ(p.FormaPago, 3);
    EXPECT_EQ(p.Tarifa, 2);
    EXPECT_EQ(p.CodigoCliente, 1);
    EXPECT_EQ(QString(p.FormatoFactura), "F1");
    EXPECT_EQ(QString(p.VerObservaciones), "Si");
    EXPECT_EQ(QString(p.Obs1), "alergia");
    EXPECT_EQ(QString(p.Color), "A2");

    k.LeeClinica("CLI000001");
    EXPECT_EQ(QString(k.ClinicaActual.Denominacion), "Clinica Sol");
    EXPECT_EQ(QString(k.ClinicaActual.TipoFacturacion), "1");
    EXPECT_EQ(k.ClinicaActual.Idioma, 2);
    EXPECT_DOUBLE_EQ(k.ClinicaActual.DtoProntoPago, 1.25);

    k.LeeDoctor("DOC000001");
    EXPECT_EQ(QString(k.DoctorActual.Denominacion), "Dr. Gil");
    EXPECT_EQ(QString(k.DoctorActual.Obs4), "turno tarde");

    k.LeeMaterial("MA0001");
    EXPECT_EQ(QString(k.MaterialActual.Denominacion), "Cromo");
    EXPECT_DOUBLE_EQ(k.MaterialActual.Tarifa1, 10.5);
    EXPECT_DOUBLE_EQ(k.MaterialActual.Tarifa2, 0);
    EXPECT_DOUBLE_EQ(k.MaterialActual.Tarifa6, 60);
    EXPECT_EQ(QString(k.MaterialActual.UltimoLote), "L-77");
    EXPECT_DOUBLE_EQ(k.MaterialActual.Merma, 2.5);
    EXPECT_EQ(QString(k.MaterialActual.VerObservaciones), "No");

    k.LeeProducto("PR0001");
    EXPECT_EQ(QString(k.ProductoActual.Denominacion), "Corona");
    EXPECT_EQ(QString(k.ProductoActual.Terapeutica), ",1,,3,");
    EXPECT_DOUBLE_EQ(k.ProductoActual.Tarifa2, 80);

    k.LeeOperario(7);
    EXPECT_EQ(k.OperarioActual.Codigo, 7);
    EXPECT_EQ(QString(k.OperarioActual.Denominacion), "Luis");

    // A code that does not exist leaves nothing of the record loaded before.
    k.LeePaciente("PAC000099");
    // The requested code is kept even though no row matched, while every other field goes back to
    // empty or zero.
    EXPECT_EQ(QString(p.Codigo), "PAC000099");
    EXPECT_TRUE(QString(p.Denominacion).isEmpty());
    EXPECT_TRUE(QString(p.Clinica).isEmpty());
    EXPECT_DOUBLE_EQ(p.DtoComercial, 0);
    EXPECT_EQ(p.FormaPago, 0);
    EXPECT_EQ(p.CodigoCliente, 0);
    k.LeeProducto("PR9999");
    EXPECT_EQ(QString(k.ProductoActual.Codigo), "PR9999");
    EXPECT_TRUE(QString(k.ProductoActual.Terapeutica).isEmpty());
    EXPECT_DOUBLE_EQ(k.ProductoActual.Tarifa2, 0);
    k.LeeOperario(8);
    EXPECT_TRUE(QString(k.OperarioActual.Denominacion).isEmpty());
}

TEST_F(EmpresaKestrimaTest, LimitesDeLosRangos) {
    TDMKestrima& k = DMKestrima();
    using Rango = QString (TDMKestrima::*)();
    const struct {
        const char* nombre;
        Rango primero, ultimo;
        const char* desde;
        const char* hasta;
    } casos[] = {
        {"clinicas", &TDMKestrima::PrimeraClinica, &TDMKestrima::UltimaClinica, "CLI000002", "CLI000009"},
        {"doctores", &TDMKestrima::PrimerDoctor, &TDMKestrima::UltimoDoctor, "DOC000003", "DOC000005"},
        {"pacientes", &TDMKestrima::PrimerPaciente, &TDMKestrima::UltimoPaciente, "PAC000001", "PAC000002"},
        {"productos", &TDMKestrima::PrimerProducto, &TDMKestrima::UltimoProducto, "PR0002", "PR0003"},
        {"materiales", &TDMKestrima::PrimerMaterial, &TDMKestrima::UltimoMaterial, "MA0005", "MA0006"},
    };
    // Empty views give empty defaults.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE((k.*c.primero)().isEmpty());
        EXPECT_TRUE((k.*c.ultimo)().isEmpty());
    }
    // Rows are inserted highest first, so the defaults follow the order of the codes and not the
    // order of insertion. The first of a range is the lowest code and the last is the highest.
    for (const char* c : {"CLI000009", "CLI000002"}) Cuenta("ILC", c);
    for (const char* c : {"DOC000005", "DOC000003"}) Cuenta("DOC", c);
    for (const char* c : {"PAC000002", "PAC000001"}) Cuenta("PAC", c);
    for (const char* c : {"PR0003", "PR0002"}) Articulo(c, true);
    for (const char* c : {"MA0006", "MA0005"}) Articulo(c, false);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ((k.*c.primero)(), c.desde);
        EXPECT_EQ((k.*c.ultimo)(), c.hasta);
    }
}

// The Escandallos row names the product by its Barras2 code PR0001, not by its ART1 article code.
// PR0002 does not exist and counts as having no components.
TEST_F(EmpresaKestrimaTest, ProductoConEscandallo) {
    Articulo("MA0001", false);
    Articulo("PR0001", true);
    empresa.ejecuta(
        "insert into Escandallos (Primario, Producto, Articulo, Unidades) values (1, 'PR0001', 'MA0001', 2)");
    EXPECT_TRUE(DMKestrima().CuentaComponentesProducto("PR0001"));
    EXPECT_FALSE(DMKestrima().CuentaComponentesProducto("PR0002"));
}

TEST_F(EmpresaKestrimaTest, UnaConsultaFallidaNoCambiaNadaYTerminaSuTransaccion) {
    TDMKestrima& k = DMKestrima();
    k.PacienteActual.Codigo = QStringLiteral("PREVIO");
    k.ClinicaActual.Codigo = QStringLiteral("PREVIA");
    // Cutting the module's connection makes every lookup below fail. The codes set beforehand show
    // that a failed generator leaves the current records untouched. TearDown still requires no
    // message and no open transaction.
    DMFactu().DataFactu.disconnect();
    k.NuevoCodigoPaciente("PAC");
    k.NuevoCodigoClinica("CLI");
    EXPECT_EQ(QString(k.PacienteActual.Codigo), "PREVIO");
    EXPECT_EQ(QString(k.ClinicaActual.Codigo), "PREVIA");
    EXPECT_TRUE(k.PrimeraClinica().isEmpty());
    EXPECT_THROW(k.CuentaComponentesProducto("PR0001"), std::exception);  // the caller's to show
}

TEST_F(EmpresaKestrimaTest, DatasetsDelModulo) {
    TDMKestrima& k = DMKestrima();
    EXPECT_EQ(k.VEscandallo.TipoTransaccion, ttCommitRetaining);
    EXPECT_EQ(k.VAlbPendiente.TipoTransaccion, ttCommitRetaining);
    EXPECT_EQ(k.VClinica.TipoTransaccion, ttCommit);
    k.VAlbPendiente.open();
    EXPECT_EQ(k.VAlbPendiente.fieldByName("Orden").displayLabel, "Orden");
    k.VAlbPendiente.close();
    k.VControlLote.open();
    k.VControlLote.close();
    // TPNuevoArticulo is started before the procedure runs and rolled back afterwards, so the
    // positive COD it returns is read without keeping any work.
    k.TPNuevoArticulo.start();
    k.SPNuevoArticulo.ExecProc();
    EXPECT_GT(k.SPNuevoArticulo.Salida("COD").asDouble(), 0);
    k.TPNuevoArticulo.rollback();
}

}  // namespace
