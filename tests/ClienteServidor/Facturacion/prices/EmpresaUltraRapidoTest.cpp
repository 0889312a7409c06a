// The quick article maintenance on a copy of the template company: what it reads of the article
// and its stock of the working period, the save (article, last purchase price and stock value of
// that period only, the family's percentages last), the proposal with the article's own VAT rate,
// the refusal of a margin of 100, and a failure half-way that leaves everything as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasUltraRapido.h"
#include "ClienteServidor/Facturacion/prices/THARTICULOSULTRARAPIDO.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Lista = pruebas::FilasTexto;

// Article UR1: VAT 21, family FAM (whose rate 2 is 25 % over the last purchase price), margins
// 30 on rate 1; 4 units at a last purchase price of 10 in 2026, 7 in 2025.
class EmpresaUltraRapido : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasPrecios();
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Referencia, Barras, Familia, Iva, Periodo, "
            "UnidadesI, Tarifa1, Tarifa2, Tarifa3, Dto1, Puntos1, Tanto1, Canon ) "
            "values( 'UR1', 'TORNILLO', 'REF-1', '8400000000011', 'FAM', 21, '2026', 3, 11, 12, 13, 5, 2, 30, 0.5 )");
        Stock("2026", 10, 4);
        Stock("2025", 7, 9);
        empresa.ejecuta("delete from TarifasFamilia");
        empresa.ejecuta(
            "insert into TarifasFamilia( CodigoTarifa, Denominacion, Familia, TantoT1, TantoT2, Cambios ) "
            "values( 1, 'FAMILIA', 'FAM', 0, 25, 'Si' )");
    }
    void TearDown() override {
        forma.reset();
        ConModulosEmpresa::TearDown();
    }
    void Stock(const char* periodo, double ultima, double unidades) {
        empresa.ejecuta(QStringLiteral("update or insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC, UnidadesA, "
                                       "UnidadesC, FechaUltimaCompra ) values( 'UR1', '%1', %2, %3, %3, '%1-02-01' ) "
                                       "matching( CodigoStocks, Periodo )")
                            .arg(QLatin1String(periodo))
                            .arg(ultima)
                            .arg(unidades));
    }
    // The form as the masters hub opens it.
    THARTICULOSULTRARAPIDO& Forma(const QString& codigo = "UR1") {
        forma.reset();
        TAp().Iva1 = 10;
        TAp().Iva2 = 21;
        TAp().Iva3 = 4;
        DMFactu().CodigoBusqueda = codigo;
        forma = std::make_unique<THARTICULOSULTRARAPIDO>();
        return *forma;
    }
    Lista Textos(const QString& sql) { return pruebas::TextosConPunto(empresa.db(), sql); }
    Lista Articulo() {
        return Textos("select Denominacion, Referencia, Familia, Tarifa1, Tarifa2, Tarifa3, Dto1, Tanto1 from Articulos "
                      "where CodigoArticulos = 'UR1'");
    }
    Lista Stocks(const char* periodo) {
        return Textos(QStringLiteral("select PrecioUltimaC, PrecioA from Stocks where CodigoStocks = 'UR1' and Periodo = '%1'")
                          .arg(QLatin1String(periodo)));
    }
    // Prices with VAT on the sales lines, read again by new modules.
    void IvaIncluido() {
        empresa.ejecuta(
            "update or insert into Configuracion( Usuario, CodigoItem, ValorItem ) "
            "values( 'SYSDBA', 'IvaIncluidoLineasLV', 'Si' ) matching( Usuario, CodigoItem )");
        Conecta();
    }

    std::unique_ptr<THARTICULOSULTRARAPIDO> forma;
};

TEST_F(EmpresaUltraRapido, LeeElArticuloYSuStockDelPeriodo) {
    THARTICULOSULTRARAPIDO& f = Forma();
    EXPECT_EQ(f.ECodigo->text(), "UR1");
    EXPECT_FALSE(f.ECodigo->isEnabled());
    EXPECT_EQ(f.EDenominacion->text(), "TORNILLO");
    EXPECT_EQ(f.EFamilia->text(), "FAM");
    EXPECT_DOUBLE_EQ(f.EPrecioUltimaC->Valor(), 10);
    EXPECT_DOUBLE_EQ(f.EActuales->Valor(), 4);
    EXPECT_DOUBLE_EQ(f.ECompras->Valor(), 4);
    EXPECT_DOUBLE_EQ(f.EIniciales->Valor(), 3);  // the article's own initial units
    EXPECT_EQ(f.EFechaUltimaC->text(), "01/02/26");
    EXPECT_DOUBLE_EQ(f.TipoIva(), 21);
    EXPECT_EQ(f.CIva->currentText(), "21,00");
    // Opened without VAT in the prices: rate 1 proposed at once from its margin on the sale.
    EXPECT_EQ(f.ETarifa[0]->text(), "14,29");
    EXPECT_DOUBLE_EQ(f.ETarifa[1]->Valor(), 12);  // no margin: as read
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // An article without a stock row in the period reads as an empty form.
    THARTICULOSULTRARAPIDO& vacio = Forma("NOEXISTE");
    EXPECT_TRUE(vacio.ECodigo->text().isEmpty());
}

TEST_F(EmpresaUltraRapido, GrabaArticuloPrecioDelPeriodoYTarifasDeFamilia) {
    const Lista anterior = Stocks("2025");
    THARTICULOSULTRARAPIDO& f = Forma();
    f.show();
    f.EPrecioUltimaC->PonValor(12);
    f.ETarifa[2]->PonValor(99);
    f.ETarifa[1]->PonValor(50);  // the family's 25 % wins over what is typed
    f.CalculaTarifas();
    EXPECT_EQ(f.ETarifa[0]->text(), "17,14");  // 12 / 0.70
    pruebas::Captura(f, "THARTICULOSULTRARAPIDO");
    // The description typed as a user does (the field takes back an untyped text on leaving),
    // then End takes the user to "Grabar".
    f.EDenominacion->setFocus();
    QTest::keyClicks(f.EDenominacion, "TORNILLO INOX");
    QTest::keyClick(f.EDenominacion, Qt::Key_End);
    EXPECT_TRUE(f.BGrabar->hasFocus() || !f.isActiveWindow());
    EXPECT_EQ(f.EDenominacion->text(), "TORNILLO INOX");
    EXPECT_EQ(f.Datos().Denominacion, "TORNILLO INOX");

    ASSERT_TRUE(f.BGrabarClick());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Articulo(), Lista{"TORNILLO INOX|REF-1|FAM|17.14|15|99|5|30"});
    // Only the working period's stock takes the new price and is valued at it.
    EXPECT_EQ(Stocks("2026"), Lista{"12|48"});
    EXPECT_EQ(Stocks("2025"), anterior);
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "UR1");
    EXPECT_EQ(QString(DMFactu().FamiliaBusqueda), "FAM");
}

TEST_F(EmpresaUltraRapido, ConIvaIncluidoSumaElIvaDelArticulo) {
    IvaIncluido();
    empresa.ejecuta("update Articulos set Iva = 10 where CodigoArticulos = 'UR1'");
    THARTICULOSULTRARAPIDO& f = Forma();
    // 10 + 30 % = 13.00, with the article's 10 % = 14.30 (never the fixed 16 %).
    EXPECT_EQ(f.ETarifa[0]->text(), "14,30");
    f.EPrecioUltimaC->setText(QString());
    f.CalculaTarifas();
    EXPECT_EQ(f.ETarifa[0]->text(), "0,05");
}

TEST_F(EmpresaUltraRapido, MargenDeCienNoSeProponeNiSeGraba) {
    THARTICULOSULTRARAPIDO& f = Forma();
    const QString antes = f.ETarifa[3]->text();
    f.EMargen[3]->PonValor(100);
    f.CalculaTarifas();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->textos().front().contains("Tarifa 4")) << mensajes->textos().front().toStdString();
    EXPECT_EQ(f.ETarifa[3]->text(), antes);

    f.EDenominacion->setText("CAMBIADO");
    EXPECT_FALSE(f.BGrabarClick());
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(Articulo(), Lista{"TORNILLO|REF-1|FAM|11|12|13|5|30"});
    EXPECT_EQ(f.EDenominacion->text(), "CAMBIADO");  // what was typed stays
}

TEST_F(EmpresaUltraRapido, UnFalloAMitadNoCambiaNada) {
    // The stock step fails after the article's update has run in the same transaction.
    empresa.ejecuta("create exception ExPruebaUltraRapido 'fallo de prueba'");
    empresa.ejecuta(
        "create trigger TrPruebaUltraRapido for Stocks before update as begin "
        "if ( new.PrecioUltimaC = 666 ) then exception ExPruebaUltraRapido; end");
    Conecta();
    const Lista antes = Stocks("2026");
    THARTICULOSULTRARAPIDO& f = Forma();
    f.EDenominacion->setText("NO DEBE QUEDAR");
    f.EPrecioUltimaC->PonValor(666);
    EXPECT_FALSE(f.BGrabarClick());
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_FALSE(mensajes->mensajes.empty());
    EXPECT_TRUE(mensajes->textos().back().startsWith(ReglasUltraRapido::ErrorGrabando));
    EXPECT_EQ(Articulo(), Lista{"TORNILLO|REF-1|FAM|11|12|13|5|30"});
    EXPECT_EQ(Stocks("2026"), antes);
}

TEST_F(EmpresaUltraRapido, FamiliaConControlB) {
    THARTICULOSULTRARAPIDO& f = Forma();
    int tipo = -1;
    f.BuscaGeneral = [&tipo](const PeticionBusqueda& p) {
        tipo = p.TipoBusqueda;
        ResultadoBusqueda r;
        r.FamiliaBusqueda = QStringLiteral("OTRA");
        return std::optional(r);
    };
    f.show();
    f.EFamilia->setFocus();
    QTest::keyClick(f.EFamilia, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(tipo, 15);
    EXPECT_EQ(f.EFamilia->text(), "OTRA");
}

TEST_F(EmpresaUltraRapido, SeAbrePorSuNombre) {
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THARTICULOSULTRARAPIDO"));
    DMFactu().CodigoBusqueda = QStringLiteral("UR1");
    std::unique_ptr<QWidget> w(RegistroFormularios::instancia().Crea("THARTICULOSULTRARAPIDO"));
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->findChild<QWidget*>("TGeneral"), nullptr);
    EXPECT_NE(w->findChild<QWidget*>("ECanon"), nullptr);
}

}  // namespace
