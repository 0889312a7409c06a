// Bank accounts: the ledger check, the check digits of known accounts, the suffix and the order of
// the save's checks; on the template company the code proposed from a ledger, the codes refused on
// leaving the field, the raising past taken codes, and the card's save of a new and a changed bank.
#include <gtest/gtest.h>

#include <QApplication>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/tables/ReglasBanco.h"
#include "ClienteServidor/Facturacion/tables/THBANCO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/SalidaCodigoPrueba.h"

namespace {

using F = ReglasBanco::Fallo;

TEST(ReglasBanco, LosMayoresDeBancos) {
    // Bank ledgers and accounts that must be accepted.
    for (const char* c : {"572000001", "5700", "520000003", "5201", "57"})
        EXPECT_TRUE(ReglasBanco::EsMayorBanco(c)) << c;
    // Other ledgers, the empty string and a one-digit code must be refused.
    for (const char* c : {"430000001", "4300", "5202", "5230", "", "1"})
        EXPECT_FALSE(ReglasBanco::EsMayorBanco(c)) << c;
}

TEST(ReglasBanco, DigitosDeControlDeCuentasConocidas) {
    struct Caso {
        const char* entidad;
        const char* sucursal;
        const char* cuenta;
        const char* digitos;
    };
    // The first two accounts have known check digits. An empty or blank account number gives empty
    // digits instead of a computed value.
    const Caso casos[] = {
        {"2100", "0418", "0200051332", "45"},
        {"2077", "0024", "3102575766", "00"},
        {"2100", "0418", "", ""},
        {"2100", "0418", "   ", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        EXPECT_EQ(ReglasBanco::DigitoControl(c.entidad, c.sucursal, c.cuenta), c.digitos);
    }
    // A blank or empty suffix becomes "000". A given suffix is kept.
    EXPECT_EQ(ReglasBanco::Sufijo(""), "000");
    EXPECT_EQ(ReglasBanco::Sufijo("  "), "000");
    EXPECT_EQ(ReglasBanco::Sufijo("001"), "001");
}

TEST(ReglasBanco, ElOrdenDeLasComprobaciones) {
    struct Caso {
        const char* nombre;
        const char* codigo;
        bool riesgo;
        const char* cuentaRiesgo;
        F fallo;
        const char* texto;
    };
    // Each case fixes one more field than the one before, which shows the order of the checks:
    // name, then code, then ledger, then the risk account. The risk account is required only when
    // riesgo is true and none is given.
    const Caso casos[] = {
        {"", "", true, "", F::Nombre, "Nombre Banco InCorrecto ..."},
        {"BANCO", " ", true, "", F::Codigo, "Código Banco InCorrecto ..."},
        {"BANCO", "430000001", true, "", F::Mayor, "Código Mayor Banco InCorrecto ..."},
        {"BANCO", "572000001", true, "", F::Riesgo, "Obligado Cuenta Riesgo ..."},
        {"BANCO", "572000001", false, "", F::Ninguno, ""},
        {"BANCO", "572000001", true, "520100001", F::Ninguno, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const F f = ReglasBanco::Valida(c.nombre, c.codigo, c.riesgo, c.cuentaRiesgo);
        EXPECT_EQ(f, c.fallo);
        EXPECT_EQ(ReglasBanco::TextoFallo(f), QString::fromUtf8(c.texto));
    }
}

// ---- On the template company: banks 572000001 and 572000002 of ledger 5720, a risk account.

class EmpresaBanco : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Two banks of ledger 5720 and the risk account 520100001.
        for (const char* c : {"572000001", "572000002", "520100001"}) Cuenta(c, "BANCO " + QString(c));
    }
    void TearDown() override {
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }
    void Cuenta(const QString& codigo, const QString& nombre) {
        // The account is deleted first so the insert cannot collide with a template row that has
        // the same code.
        empresa.ejecuta("delete from Cuentas where CodigoCuentas = '" + codigo + "'");
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", codigo}, {"Denominacion", nombre}, {"Periodo", TAp().Periodo}});
    }
    TIBDataGet& Bancos() { return DMVistas().VBanco; }
    // For a new bank the view is opened on an empty selection and put into insert. Otherwise it is
    // opened on the one code and put into edit. The code editor is enabled only for a new bank.
    THBANCO& Abre(bool alta, const QString& codigo = {}) {
        formulario.reset();
        Bancos().close();
        Bancos().selectSql = alta ? QStringList{"Select * From VBanco", "where CodigoBanco is null"}
                                  : QStringList{"Select * From VBanco", "where CodigoBanco = '" + codigo + "'"};
        Bancos().Abre();
        if (alta)
            Bancos().Nuevo();
        else
            Bancos().Modifica();
        formulario = std::make_unique<THBANCO>();
        // The fixture's riesgo is read each time the form asks, so a test can set it before
        // saving.
        formulario->RiesgoBancario = [this] { return riesgo; };
        formulario->ECodigo->setEnabled(alta);
        return *formulario;
    }
    // The value is written to both the editor and the dataset field, so the save sees it even
    // without the editor copying it across.
    void PonTexto(TIBGet* e, const QString& valor) {
        e->setText(valor);
        Bancos().fieldByName(e->DataField()).setString(valor);
    }
    // Grabar is called by name through the meta-object system.
    void Grabar(THBANCO& f) { QMetaObject::invokeMethod(&f, "Grabar"); }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }

    bool riesgo = false;
    std::unique_ptr<THBANCO> formulario;
};

TEST_F(EmpresaBanco, ElCodigoAlSalirDelCampo) {
    ReglasBanco r(DMFactu());
    // Each row gives the typed code, the code expected (or none when it is refused) and the
    // messages expected. Ledger 5720 proposes 572000003 because 01 and 02 are taken. A full code
    // that is free is kept as typed.
    pruebas::CompruebaSalidasCodigo(*mensajes, r,
                                    {
                                        {"5720", QString("572000003"), {}},
                                        {"5700", QString("570000002"), {}},  // the template's cash account is 570000001
                                        {"5200", QString("520000000"), {}},
                                        {"4300", std::nullopt, {"Código Banco InCorrecto ..."}},
                                        {"430000009", std::nullopt, {"Código Banco InCorrecto ..."}},
                                        {"572000002", std::nullopt, {"Banco ya Existe ..."}},
                                        {"572000050", QString("572000050"), {}},
                                    });
    // The save steps over the accounts taken since.
    EXPECT_EQ(r.Libera("572000001"), "572000003");
    EXPECT_EQ(r.Libera("572000009"), "572000009");
}

TEST_F(EmpresaBanco, LaCuentaDeRiesgoConIntro) {
    ReglasBanco r(DMFactu());
    // "5201.1" expands to 520100001, with zeros filling up to nine digits. When the flag is false,
    // neither emptiness nor existence is checked and no message is shown.
    EXPECT_EQ(r.CuentaRiesgo("5201.1", true), QString("520100001"));
    EXPECT_EQ(r.CuentaRiesgo("", false), QString());
    EXPECT_EQ(r.CuentaRiesgo("5201.7", false), QString("520100007"));
    EXPECT_TRUE(mensajes->mensajes.empty());
    // With the flag true, an empty account asks for one, and 520100007 is refused because it does
    // not exist. Each refusal gives nullopt and one message.
    EXPECT_EQ(r.CuentaRiesgo("", true), std::nullopt);
    EXPECT_EQ(r.CuentaRiesgo("5201.7", true), std::nullopt);
    EXPECT_EQ(mensajes->textos(), (QStringList{"Obligado Cuenta Riesgo ...", "Cuenta Riesgo NO Existe ..."}));
}

TEST_F(EmpresaBanco, UnAltaSeGrabaConMasaPeriodoYFormatos) {
    THBANCO& f = Abre(true);
    // 572000002 is already taken, so the save moves the new bank on to 572000003.
    PonTexto(f.ECodigo, "572000002");  // taken since it was checked
    PonTexto(f.EDenominacion, "BANCO NUEVO");
    PonTexto(f.EEntidad, "2100");
    PonTexto(f.ESucursal, "0418");
    PonTexto(f.ECuenta, "0200051332");
    f.EDigitoControlEnter();
    // These are the known check digits of account 2100 0418 0200051332.
    EXPECT_EQ(f.EDigitoControl->text(), "45");
    f.ESufijoExit();
    f.CFormatoTalon->setCurrentIndex(f.CFormatoTalon->findText("3"));
    Grabar(f);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_TRUE(f.Guardada());
    // The saved row gets Masa D, an empty suffix stored as 000, FormatoTalon 3, a null
    // FormatoPagare and the current period.
    EXPECT_EQ(Textos("select CodigoBanco, Denominacion, DigitoControl, Sufijo, Masa, FormatoTalon, FormatoPagare, "
                     "Periodo from VBanco where CodigoBanco = '572000003'"),
              pruebas::FilasTexto{"572000003|BANCO NUEVO|45|000|D|3|null|" + TAp().Periodo.toStdString()});
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "572000003");
}

// Both saves are refused, yet the dataset stays in insert with the typed name and no account row
// is written.
TEST_F(EmpresaBanco, LosRechazosDejanLaFichaConLoTecleado) {
    riesgo = true;
    THBANCO& f = Abre(true);
    PonTexto(f.ECodigo, "430000001");
    PonTexto(f.EDenominacion, "NO ES BANCO");
    Grabar(f);
    EXPECT_EQ(mensajes->textos(), QStringList{"Código Mayor Banco InCorrecto ..."});
    PonTexto(f.ECodigo, "572000007");
    mensajes->limpia();
    Grabar(f);
    EXPECT_EQ(mensajes->textos(), QStringList{"Obligado Cuenta Riesgo ..."});
    EXPECT_FALSE(f.Guardada());
    EXPECT_EQ(Bancos().state(), fb::DataSetState::Insert);
    EXPECT_EQ(Bancos().fieldByName("Denominacion").asString(), "NO ES BANCO");
    EXPECT_EQ(Textos("select count(*) from Cuentas where CodigoCuentas in ('430000001', '572000007')"),
              pruebas::FilasTexto{"0"});
}

TEST_F(EmpresaBanco, UnCambioReescribeMasaYFormatos) {
    // The view shows CopiasAlbaranes as FormatoPagare, so the combo starts at 4.
    empresa.ejecuta("update Cuentas set Masa = 'A', CopiasAlbaranes = 4 where CodigoCuentas = '572000001'");
    THBANCO& f = Abre(false, "572000001");
    EXPECT_EQ(f.CFormatoPagare->currentText(), "4");
    // Choosing the first entry saves FormatoPagare as null, and the save rewrites Masa from A to
    // D.
    f.CFormatoPagare->setCurrentIndex(0);
    PonTexto(f.ENif, "B12345678");
    Grabar(f);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Textos("select Nif, Masa, FormatoPagare from VBanco where CodigoBanco = '572000001'"),
              pruebas::FilasTexto{"B12345678|D|null"});
    pruebas::Captura(f, "THBANCO");
}

}  // namespace
