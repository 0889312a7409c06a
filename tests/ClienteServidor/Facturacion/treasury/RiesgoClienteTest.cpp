// The customer risk files window on a company copy, driven through its grid: the numbering of a
// file by series (also against another workstation holding the series), the customer and currency
// checks, the panel; and the remittance bank-data dialog with its refusals.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStackedWidget>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/DatosRemesa.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ExpedientesRiesgo.h"
#include "ClienteServidor/Facturacion/treasury/THDATOSREMESA.h"
#include "ClienteServidor/Facturacion/treasury/THRIESGOCLIENTE.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIAFILTRO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/ClienteServidor/Facturacion/treasury/TesoreriaFilasPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

class EmpresaRiesgoCliente : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::CuentasTesoreria(empresa);
        empresa.ejecuta("insert into Divisas( CodigoDivisas, Denominacion ) values( 2, 'Dolar' )");
        Fichero(1, "A00041", 3);
        Fichero(2, "A00007", 3);
        Fichero(3, "B00003", 0);
        empresa.ejecuta("set generator GeRiesgoCliente to 100");
    }
    void TearDown() override {
        delete ventana.data();
        ConModulosEmpresa::TearDown();
    }
    void Fichero(int Primario, const char* Expediente, int Cliente) {
        empresa.ejecuta(QString("insert into RiesgoCliente( Primario, Expediente, Cliente, Factura, DivisaFra, DivisaFin ) "
                                "values( %1, '%2', %3, 'F00001', 2, 2 )")
                            .arg(Primario)
                            .arg(Expediente)
                            .arg(Cliente));
    }
    THRIESGOCLIENTE& Ventana() {
        ventana = new THRIESGOCLIENTE;
        ventana->Busca = [this](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            busquedas << p.TipoBusqueda;
            return respuesta;
        };
        ventana->MuestraRiesgos();
        return *ventana;
    }
    // A new file of customer 3 with the number typed, posted as the grid posts it.
    bool Nuevo(const QString& Expediente) {
        TIBDataGet& t = ventana->Riesgos();
        TIBGridGet& g = *ventana->BRiesgoCliente;
        if (t.state() != fb::DataSetState::Browse) g.CancelaEdicion();
        ventana->NRiesgoCliente->AlInsertar(nullptr);
        if (!pruebas::TecleaColumna(g, t, "Cliente", "3")) return false;
        if (!pruebas::TecleaColumna(g, t, "Expediente", Expediente)) return false;
        g.GuardaValoresFila();
        g.GrabaRegistro();
        return t.state() == fb::DataSetState::Browse;
    }
    pruebas::FilasTexto Expedientes() {
        return pruebas::Textos(empresa.db(), "select Expediente from RiesgoCliente order by Primario");
    }

    QPointer<THRIESGOCLIENTE> ventana;
    QList<int> busquedas;
    std::optional<ResultadoBusqueda> respuesta;
};

// The list leaves out files without a customer; a series letter alone, or nothing, draws the next
// file of the series; a typed number stays as typed, even one that exists.
TEST_F(EmpresaRiesgoCliente, NumeracionPorSerie) {
    THRIESGOCLIENTE& v = Ventana();
    EXPECT_EQ(v.Riesgos().recordCount(), 2);
    EXPECT_EQ(v.EDenominacion->text(), "Cliente Tres");
    EXPECT_EQ(v.EDivisa->text(), "Dolar");
    EXPECT_EQ(v.ENombreDivisaFinanciacion->text(), "Dolar");
    struct Caso {
        QString tecleado, numero;
    };
    const Caso casos[] = {{"A", "A00042"}, {"A", "A00043"}, {"C", "C00001"}, {"", "000001"}, {"A00007", "A00007"}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(Nuevo(c.tecleado)) << c.tecleado.toStdString() << " " << mensajes->textos().join('|').toStdString();
        EXPECT_EQ(Expedientes().back(), c.numero.toStdString()) << c.tecleado.toStdString();
    }
    EXPECT_EQ(mensajes->textos().join('|'), "");
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*), min(Primario) from RiesgoCliente where Primario > 3"),
              (pruebas::FilasTexto{"5|101"}));
}

// Another workstation holding series A: the post is refused and says so, nothing is written and
// the row stays typed; once the other has saved A00042, the same row is saved as A00043.
TEST_F(EmpresaRiesgoCliente, OtroPuestoConLaSerie) {
    empresa.ejecuta("insert into NumerosCuentas( Clase, Numero ) values( 'RCA', 0 )");
    THRIESGOCLIENTE& v = Ventana();
    fb::Transaction otro(&empresa.db());
    otro.setParams(fb::Transaction::defaultParams());
    otro.start();
    fb::Statement s(&empresa.db(), &otro);
    s.setSql("update NumerosCuentas set Numero = Numero where Clase = 'RCA' and Numero = 0");
    s.execQuery();
    s.setSql("insert into RiesgoCliente( Primario, Expediente, Cliente ) values( 50, 'A00042', 3 )");
    s.execQuery();

    EXPECT_FALSE(Nuevo("A"));
    EXPECT_NE(mensajes->textos().join('|'), "");
    EXPECT_EQ(v.Riesgos().state(), fb::DataSetState::Insert);
    otro.commit();
    mensajes->limpia();
    v.BRiesgoCliente->GrabaRegistro();
    EXPECT_EQ(mensajes->textos().join('|'), "");
    EXPECT_EQ(Expedientes(), (pruebas::FilasTexto{"A00041", "A00007", "B00003", "A00042", "A00043"}));
}

// The customer: 0 opens the search, a cancelled or unknown one leaves the column refused and empty;
// the currency: an unknown code is refused with its message, 0 takes the search's choice.
TEST_F(EmpresaRiesgoCliente, ClienteYDivisa) {
    THRIESGOCLIENTE& v = Ventana();
    TIBDataGet& t = v.Riesgos();
    TIBGridGet& g = *v.BRiesgoCliente;
    v.NRiesgoCliente->AlInsertar(nullptr);
    EXPECT_FALSE(pruebas::TecleaColumna(g, t, "Cliente", "0"));
    EXPECT_EQ(busquedas, QList<int>{0});
    EXPECT_TRUE(t.fieldByName("Cliente").isNull());
    EXPECT_FALSE(pruebas::TecleaColumna(g, t, "Cliente", "99"));
    EXPECT_TRUE(t.fieldByName("Cliente").isNull());
    respuesta = ResultadoBusqueda{};
    respuesta->ClienteBusqueda = 3;
    EXPECT_TRUE(pruebas::TecleaColumna(g, t, "Cliente", "0"));
    EXPECT_EQ(t.fieldByName("Cliente").asInteger(), 3);
    EXPECT_EQ(v.EDenominacion->text(), "Cliente Tres");

    g.MensajeValidacion.clear();
    EXPECT_FALSE(pruebas::TecleaColumna(g, t, "DivisaFra", "9"));
    EXPECT_EQ(g.MensajeValidacion, ExpedientesRiesgo::kDivisaNoValida);
    respuesta->EnteroBusqueda = 2;
    EXPECT_TRUE(pruebas::TecleaColumna(g, t, "DivisaFra", "0"));
    EXPECT_EQ(t.fieldByName("DivisaFra").asInteger(), 2);
    EXPECT_EQ(v.EDivisa->text(), "Dolar");
    EXPECT_EQ(busquedas, (QList<int>{0, 0, 22}));
}

// The panel edits the file shown and "Grabar" saves it; the financing currency's Enter searches
// when empty. Escape while editing cancels, while browsing closes.
TEST_F(EmpresaRiesgoCliente, PanelYCaptura) {
    THRIESGOCLIENTE& v = Ventana();
    v.resize(1000, 600);
    v.show();
    TIBDataGet& t = v.Riesgos();
    t.first();
    v.EBL->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(t.state(), fb::DataSetState::Edit);
    v.EBL->setText("BL-77");
    v.EDivisaFinanciamiento->setText("");
    respuesta = ResultadoBusqueda{};
    respuesta->EnteroBusqueda = 2;
    v.EDivisaFinanciamiento->setFocus();
    QTest::keyClick(v.EDivisaFinanciamiento, Qt::Key_Return);
    EXPECT_EQ(v.ENombreDivisaFinanciacion->text(), "Dolar");
    v.BGrabarClick();
    EXPECT_EQ(t.state(), fb::DataSetState::Browse);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select BL, DivisaFin from RiesgoCliente where Primario = 1"),
              (pruebas::FilasTexto{"BL-77|2"}));
    EXPECT_FALSE(pruebas::Captura(v, "THRIESGOCLIENTE").isEmpty());

    v.EBanco->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(t.state(), fb::DataSetState::Edit);
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_EQ(t.state(), fb::DataSetState::Browse);
    EXPECT_TRUE(v.isVisible());
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
}

class EmpresaDatosRemesa : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '572000011', 0, 'Banco Once' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '572000012', 0, 'Banco Doce' )");
        DMTeso().RemesaNumero = -1;
        DMTeso().RemesaFecha = QStringLiteral("antes");
        DMTeso().RemesaTesoreria = QStringLiteral("antes");
    }
};

// The banks of the bank accounts; a preset account selects its bank on entering the list, leaving
// it writes the bank's account; OK refuses a missing date or account and an impossible date, and
// hands back the number (0 when empty), the date and the account; Esc hands back nothing.
TEST_F(EmpresaDatosRemesa, DatosYRechazos) {
    THDATOSREMESA d;
    ASSERT_GE(d.CBanco->findData("572000012"), 0);
    d.ETesoreria->setText("572000012");
    d.CBancoEnter();
    EXPECT_EQ(d.CBanco->currentText(), "Banco Doce");
    d.CBanco->setCurrentIndex(d.CBanco->findData("572000011"));
    d.CBancoExit();
    EXPECT_EQ(d.ETesoreria->text(), "572000011");
    d.ETesoreria->setText("999999999");
    d.ETesoreriaExit();
    EXPECT_EQ(d.CBanco->currentIndex(), -1);

    EXPECT_FALSE(d.EFechaRemesaEnter());
    EXPECT_EQ(mensajes->textos().join('|'), DatosRemesa::kFechaNoValida);
    mensajes->limpia();
    d.BOkClick();
    EXPECT_EQ(mensajes->textos().join('|'), DatosRemesa::kDatosIncorrectos);
    d.EFechaRemesa->setText("31/02/26");
    mensajes->limpia();
    d.BOkClick();
    EXPECT_EQ(mensajes->textos().join('|'), DatosRemesa::kFechaNoValida);
    EXPECT_EQ(DMTeso().RemesaNumero, -1);
    EXPECT_EQ(d.result(), QDialog::Rejected);

    d.ETesoreria->setText("572000011");
    d.EFechaRemesa->setText("15/03/26");
    d.ENumeroRemesa->setText("");
    mensajes->limpia();
    d.BOkClick();
    EXPECT_EQ(mensajes->textos().join('|'), "");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(DMTeso().RemesaNumero, 0);
    EXPECT_EQ(QString(DMTeso().RemesaFecha), "15/03/26");
    EXPECT_EQ(QString(DMTeso().RemesaTesoreria), "572000011");
    EXPECT_EQ(DatosRemesa::Numero("  17 "), 17);
    EXPECT_EQ(DatosRemesa::Numero("1x"), 0);
}

TEST_F(EmpresaDatosRemesa, EscapeNoDevuelveNada) {
    THDATOSREMESA d;
    d.show();
    d.ENumeroRemesa->setText("5");
    d.ETesoreria->setText("572000011");
    d.EFechaRemesa->setText("15/03/26");
    EXPECT_FALSE(pruebas::Captura(d, "THDATOSREMESA").isEmpty());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(DMTeso().RemesaNumero, -1);
    EXPECT_EQ(QString(DMTeso().RemesaTesoreria), "antes");
}

}  // namespace

namespace {

// The filter's risk page: every typed value is a parameter, empty numbers take the first and last
// file, a pair of dates or customers counts only whole, an impossible date is refused.
TEST(FiltroRiesgoCliente, SentenciaConParametros) {
    TFiltroRiesgo f;
    f.ExpedienteH = "A' or 1=1 --";
    f.FechaFacturaD = "01/01/26";
    f.Vto1D = "01/01/26";
    f.Vto1H = "31/12/26";
    f.ClienteD = 3;
    f.Banco = "Banco'; drop table RiesgoCliente";
    const SentenciaSQL s = ExpedientesRiesgo::SentenciaFiltro(f, "2026");
    const QString texto = s.Lineas.join('\n');
    EXPECT_FALSE(texto.contains("1=1"));
    EXPECT_FALSE(texto.contains("drop"));
    EXPECT_FALSE(texto.contains("FechaFra"));
    EXPECT_FALSE(texto.contains("Cliente >="));
    EXPECT_TRUE(texto.contains("VencimientoFin1 >= :InVto1D"));
    EXPECT_TRUE(texto.contains("TrimM( Banco ) = :InBanco"));
    EXPECT_TRUE(texto.contains("/*starter at*/"));
    EXPECT_EQ(s.ValorParametro("InExpedienteD").asString(), "000001");
    EXPECT_EQ(s.ValorParametro("InFacturaH").asString(), "Z99999");
    EXPECT_EQ(s.ValorParametro("InExpedienteH").asString(), "A' or 1=1 --");
    f.Vto1H = "45/13/26";
    EXPECT_THROW(ExpedientesRiesgo::SentenciaFiltro(f, "2026"), fb::Error);
}

// The risk files window's filter: the dialog's page leaves its select, the list pages it.
TEST_F(EmpresaRiesgoCliente, FiltroDesdeElDialogo) {
    empresa.ejecuta("update RiesgoCliente set Banco = 'Banco Uno', VencimientoFin1 = '2026-05-01' where Primario = 2");
    THRIESGOCLIENTE& v = Ventana();
    THTESORERIAFILTRO d;
    d.MuestraRiesgoCliente();
    EXPECT_EQ(d.PFiltro->currentWidget(), d.TabRiesgoCliente);
    d.ERBanco->setText("Banco Uno");
    d.ERVto1D->setText("01/04/26");
    d.ERVto1H->setText("31/05/26");
    d.BProcesarRiesgoClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    v.FiltraRiesgos();
    TIBDataGet& t = v.Riesgos();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.fieldByName("Expediente").asString(), "A00007");
    d.ERVto1H->setText("99/99/26");
    d.BProcesarRiesgoClick();
    EXPECT_EQ(mensajes->textos().join('|'), ExpedientesRiesgo::kFechaNoCorrecta);
}

}  // namespace
