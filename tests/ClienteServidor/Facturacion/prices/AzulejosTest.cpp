// The tile article card on a seeded tile company: the description built from the parts, the code
// of a new tile against the root length, the names of the parts, the save of a new tile and of a
// changed one with the refusals (nothing stored, the typed row kept), a save the database refuses
// half-way, the card through the form registry with its keys, and its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasAzulejos.h"
#include "ClienteServidor/Facturacion/prices/THAZULEJO.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/prices/AzulejosSemilla.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using R = ReglasAzulejos::Resultado;
using Estado = fb::DataSetState;

// Five parts joined by single spaces, each part trimmed. " MARMOL " becomes "MARMOL", an empty
// quality leaves two spaces between its neighbours, and five empty parts give four spaces.
TEST(Azulejos, DenominacionDeLasPartes) {
    const struct {
        const char *modelo, *color, *formato, *calidad, *tipo, *esperada;
    } casos[] = {
        {"MARMOL", "BLANCO", "30X30", "PRIMERA", "SUELO", "MARMOL BLANCO 30X30 PRIMERA SUELO"},
        {" MARMOL ", "BLANCO ", "30X30", "", "SUELO", "MARMOL BLANCO 30X30  SUELO"},  // an empty part keeps its blank
        {"", "", "", "", "", "    "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ReglasAzulejos::Denominacion(c.modelo, c.color, c.formato, c.calidad, c.tipo), c.esperada);
}

// A company seeded with the tile data and the price forms registered. The rules object works on
// DMFactu's article dataset.
class EmpresaAzulejos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The price forms are registered here, which lets the last test open THAZULEJO by class
        // name through the registry.
        RegistraFormasPrecios();
        pruebas::SiembraAzulejos(empresa);
        Prepara();
    }
    // The company's settings the cases count on, and the rules on the modules' articles.
    void Prepara() {
        // Default VAT class 2 with Iva2 at 21, so a saved tile is expected to get Iva 21 and
        // TipoIva 2. A root of 0 means no root coding unless a case sets one.
        TAp().IvaDefecto = 2;
        TAp().Iva2 = 21;
        TAp().RaizArticulo = 0;
        // The rules are rebuilt on each Prepara, so a reconnect gets rules bound to the new
        // modules.
        reglas = std::make_unique<ReglasAzulejos>(DMFactu(), A());
    }
    void TearDown() override {
        // The card is destroyed before the rules and the company.
        formulario.reset();
        reglas.reset();
        ConModulosEmpresa::TearDown();
    }
    TIBDataGet& A() { return DMFactu().FArticulos; }

    // The query matches no row, because no code is null, so the dataset opens empty and appends a
    // new row.
    void Nuevo() {
        A().close();
        A().selectSql = QStringList{"select * from Articulos", "where CodigoArticulos is null"};
        A().Abre();
        A().Nuevo();
    }
    // The article is opened by code and put in edit; the assertion inside ends only this helper,
    // not the test.
    void Cambio(const char* codigo) {
        A().close();
        A().selectSql = QStringList{"select * from Articulos", QString("where CodigoArticulos = '%1'").arg(codigo)};
        A().Abre();
        ASSERT_FALSE(A().isEmpty());
        A().Modifica();
    }
    // A new tile of model, format, colour, quality, type and supplier; null leaves it empty.
    void Tile(const char* codigo, const char* modelo, const char* formato, const char* color, const char* calidad,
              const char* tipo, const char* proveedor) {
        Nuevo();
        const std::pair<const char*, const char*> valores[] = {{"CodigoArticulos", codigo}, {"Modelo", modelo},
                                                               {"Formato", formato},        {"Color", color},
                                                               {"Calidad", calidad},        {"Tipo", tipo},
                                                               {"Proveedor1", proveedor}};
        // Only the parts that are given are written; a null leaves that field as the new row has
        // it.
        for (const auto& [campo, valor] : valores)
            if (valor) A().fieldByName(campo).setString(valor);
    }
    // Only the first row of the result is used, its columns joined with '|' as the expectations
    // show. "<ninguna>" is returned when the query yields no row.
    QString Uno(const QString& sql) {
        const auto f = pruebas::Textos(empresa.db(), sql);
        return f.empty() ? QString("<ninguna>") : QString::fromStdString(f.front());
    }
    QStringList Mensajes() const { return mensajes->textos(); }

    std::unique_ptr<ReglasAzulejos> reglas;
    std::unique_ptr<THAZULEJO> formulario;
};

TEST_F(EmpresaAzulejos, AltaGrabaLaFilaConDescripcionIvaYStock) {
    Tile("AZ100", "GRANITO", "3030", "RO", "PR", "SUELO", "5");
    A().fieldByName("Iva").setString("4");  // the combo's choice gives way to the default class
    // The four values are stored as NombreUnidades "Pzs." and the Si/Si/No flags; the stored row
    // is expected to show Stock Si, Visible Si and Obsoleto No.
    ASSERT_EQ(reglas->Graba({"Pzs.", "Si", "Si", "No"}), R::Grabado) << Mensajes().join('|').toStdString();
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join('|').toStdString();
    // The description is built from the part names: RO becomes ROJO and 3030 becomes 30X30, giving
    // "GRANITO ROJO 30X30 PRIMERA SUELO".
    EXPECT_EQ(Uno("select Denominacion, Iva, TipoIva, NombreUnidades, Stock, Visible, Obsoleto, Periodo, Proveedor1 "
                  "from Articulos where CodigoArticulos = 'AZ100'"),
              QString("GRANITO ROJO 30X30 PRIMERA SUELO|21|2|Pzs.|Si|Si|No|%1|5").arg(TAp().Periodo));
    EXPECT_EQ(
        Uno(QString("select count(*) from Stocks where CodigoStocks = 'AZ100' and Periodo = '%1'").arg(TAp().Periodo)),
        "1");
    // After the save, the new code is left in CodigoBusqueda and the VAzulejo view is open on the
    // new tile.
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "AZ100");
    TIBDataGet& v = DMVistas().VAzulejo;
    ASSERT_TRUE(v.active());
    EXPECT_EQ(v.fieldByName("CodigoArticulos").asString().trimmed(), "AZ100");
}

TEST_F(EmpresaAzulejos, CambioSaltaElDuplicadoYReconstruyeLaDescripcion) {
    // AZ001 keeps its other parts, so the duplicate check must not count the article against
    // itself. The description is rebuilt with SEGUNDA.
    Cambio("AZ001");
    A().fieldByName("Calidad").setString("SE");
    A().fieldByName("PiezasCaja").setString("16");
    ASSERT_EQ(reglas->Graba({}), R::Grabado) << Mensajes().join('|').toStdString();
    EXPECT_EQ(Uno("select Denominacion, PiezasCaja from Articulos where CodigoArticulos = 'AZ001'"),
              "MARMOL BLANCO 30X30 SEGUNDA SUELO|16");
}

TEST_F(EmpresaAzulejos, RechazosNoGrabanYConservanLoTecleado) {
    const struct {
        const char *codigo, *modelo, *formato, *color, *calidad, *tipo, *proveedor;
        R resultado;
        const char* mensaje;
    } casos[] = {
        // The parts and supplier of AZ001 under another code.
        {"AZ100", "MARMOL", "3030", "BL", "PR", "SUELO", "5", R::Duplicado, "Articulo Aparentemente DUPLICADO ..."},
        {"AZ100", "GRANITO", "3030", "BL", "PR", "SUELO", nullptr, R::FaltaProveedor, "Proveedor InCorrecto ..."},
        {nullptr, "GRANITO", "3030", "BL", "PR", "SUELO", "5", R::FaltaCodigo, "Código Articulo InCorrecto ..."},
        {"AZ002", "GRANITO", "3030", "BL", "PR", "SUELO", "5", R::CodigoExiste, "Código Articulo Ya Existe ..."},
    };
    // Count and latest UPStamp together show whether any refused save wrote or touched an article.
    const QString antes = Uno("select count(*), max( UPStamp ) from Articulos");
    for (const auto& c : casos) {
        mensajes->limpia();
        Tile(c.codigo, c.modelo, c.formato, c.color, c.calidad, c.tipo, c.proveedor);
        EXPECT_EQ(reglas->Graba({}), c.resultado) << c.mensaje;
        EXPECT_EQ(Mensajes(), QStringList{QString::fromUtf8(c.mensaje)});
        // After each refusal the row stays in insert with the typed model. It is then cancelled
        // before the next case.
        EXPECT_EQ(A().state(), Estado::Insert) << c.mensaje;
        EXPECT_EQ(A().fieldByName("Modelo").asString().trimmed(), c.modelo) << c.mensaje;
        EXPECT_EQ(Uno("select count(*), max( UPStamp ) from Articulos"), antes) << c.mensaje;
        A().Cancela();
    }
    // A duplicate with one part left empty matches nothing: empty parts are nulls.
    mensajes->limpia();
    Tile("AZ101", "MARMOL", "3030", "BL", "PR", nullptr, "5");
    EXPECT_EQ(reglas->Graba({}), R::Grabado) << Mensajes().join('|').toStdString();
}

// The database refuses the insert half-way: nothing stored, the card keeps what was typed and
// saves once the fault is gone.
TEST_F(EmpresaAzulejos, FalloDeLaBaseDeDatosDejaLaFilaTecleada) {
    // The trigger fails the Stocks insert for AZ100 only while a FALLO row exists in Azulejo. No
    // AZ100 article is expected afterwards, so the article insert is undone with it.
    empresa.ejecuta("create exception ExPruebaAzulejo 'fallo de prueba'");
    empresa.ejecuta(
        "create trigger TrPruebaAzulejo for Stocks before insert as begin "
        "  if (new.CodigoStocks = 'AZ100' and exists( select 1 from Azulejo where Codigo = 'FALLO' )) "
        "  then exception ExPruebaAzulejo; end");
    empresa.ejecuta("insert into Azulejo( Primario, Codigo, Tipo ) values( 99, 'FALLO', 'XXX' )");
    // A workstation that connects after the trigger is made.
    reglas.reset();
    Conecta();
    Prepara();
    Tile("AZ100", "GRANITO", "3030", "RO", "PR", "SUELO", "5");
    A().fieldByName("PiezasMetro").setString("9");
    // One message reports the fault; the row stays in insert with its code and PiezasMetro 9.
    EXPECT_EQ(reglas->Graba({}), R::FalloBaseDatos);
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Uno("select count(*) from Articulos where CodigoArticulos = 'AZ100'"), "0");
    EXPECT_EQ(A().state(), Estado::Insert);
    EXPECT_EQ(A().fieldByName("CodigoArticulos").asString().trimmed(), "AZ100");
    EXPECT_DOUBLE_EQ(A().fieldByName("PiezasMetro").asFloat(), 9);

    // With the FALLO row gone, the same pending row saves, and PiezasMetro 9 is stored.
    empresa.ejecuta("delete from Azulejo where Codigo = 'FALLO'");
    EXPECT_EQ(reglas->Graba({}), R::Grabado) << Mensajes().join('|').toStdString();
    EXPECT_EQ(Uno("select PiezasMetro from Articulos where CodigoArticulos = 'AZ100'"), "9");
}

TEST_F(EmpresaAzulejos, CodigoNuevoSegunLaRaiz) {
    using S = ReglasAzulejos::SalidaCodigo;
    // With a root of 4 and a cadence of 3, a full code has 7 characters. Typing the root "AZ00"
    // yields AZ00008, the counter after AZ007. AZ002 exists, so it is reported as such before any
    // length check; AZ999 is new but not root plus counter.
    TAp().RaizArticulo = 4;
    TAp().CadenciaArticulo = 3;
    const struct {
        const char* tecleado;
        S salida;
        const char* queda;
        const char* mensaje;
    } casos[] = {
        {"AZ00", S::Generado, "AZ00008", nullptr},  // the root's counter goes on from AZ007
        {"AZ002", S::Existe, "AZ002", "Articulo ya Existe ..."},
        {"AZ999", S::NoHomogeneo, "AZ999", "&Procure Generar Códigos homogeneos ..."},
    };
    for (const auto& c : casos) {
        mensajes->limpia();
        // Only the code and a model are set, which is enough for the code check.
        Tile(c.tecleado, "M", nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(reglas->SalidaCodigoArticulo(), c.salida) << c.tecleado;
        EXPECT_EQ(A().fieldByName("CodigoArticulos").asString().trimmed(), c.queda);
        EXPECT_EQ(Mensajes(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        A().Cancela();
    }
}

TEST_F(EmpresaAzulejos, NombresDeLasPartes) {
    using P = ReglasAzulejos::Parte;
    // XX is not a seeded colour, while 3030 and PR are.
    Tile("AZ100", "M", "3030", "XX", "PR", nullptr, "6");
    // Known parts return their names, 30X30 and PRIMERA. The unknown colour returns nothing and
    // says "Color no Existe ...".
    EXPECT_EQ(reglas->SalidaParte(P::Formato).value_or("-"), "30X30");
    EXPECT_EQ(reglas->SalidaParte(P::Calidad).value_or("-"), "PRIMERA");
    EXPECT_FALSE(reglas->SalidaParte(P::Color).has_value());
    EXPECT_EQ(Mensajes(), QStringList{"Color no Existe ..."});
    mensajes->limpia();
    // The check of a part reports with its own text, and only for the failing colour.
    EXPECT_FALSE(reglas->CompruebaParte(P::Color));
    EXPECT_TRUE(reglas->CompruebaParte(P::Formato));
    EXPECT_EQ(Mensajes(), QStringList{"Error en Color ..."});
    // A supplier number with no account gives an empty name.
    EXPECT_EQ(reglas->NombreProveedor(6), "AZULEJOS LEVANTE");
    EXPECT_EQ(reglas->NombreProveedor(99), "");
    EXPECT_EQ(reglas->UnidadesDeTipo("SUELO"), "Mts.");
    // The list of types starts with an empty entry, then PARED and SUELO.
    EXPECT_EQ(reglas->Tipos(), (QStringList{"", "PARED", "SUELO"}));
}

TEST_F(EmpresaAzulejos, FichaGrabaConTeclasYSeCierraConOk) {
    // The card opens on an empty new row.
    Tile(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    formulario = std::make_unique<THAZULEJO>();
    THAZULEJO& f = *formulario;
    // The search stub returns no result, so no search window opens during the typing.
    f.AbreBusqueda = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
    f.DesconectaCamposMarcados();
    f.show();
    // The card is made the active window and waited for, so the key clicks below reach its fields.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.ECodigo->setFocus();
    QTest::keyClicks(f.ECodigo, "AZ200");
    QTest::keyClick(f.ECodigo, Qt::Key_Tab);
    QTest::keyClicks(f.EModelo, "PIZARRA");
    f.EFormato->setFocus();
    QTest::keyClicks(f.EFormato, "2020");
    // Return on the format fills its name, 20X20, from the attribute table.
    QTest::keyClick(f.EFormato, Qt::Key_Return);
    EXPECT_EQ(f.ENombreFormato->text(), "20X20");
    f.EColor->setFocus();
    QTest::keyClicks(f.EColor, "RO");
    QTest::keyClick(f.EColor, Qt::Key_Return);
    f.ECalidad->setFocus();
    QTest::keyClicks(f.ECalidad, "SE");
    QTest::keyClick(f.ECalidad, Qt::Key_Return);
    f.ETipo->setFocus();
    QTest::keyClicks(f.ETipo, "PARED");
    f.EProveedor->setFocus();
    QTest::keyClicks(f.EProveedor, "6");
    QTest::keyClick(f.EProveedor, Qt::Key_Return);
    EXPECT_EQ(f.ENombreProveedor->text(), "AZULEJOS LEVANTE");
    // The PARED type proposes "Pzs." as units.
    EXPECT_EQ(f.CUnidades->currentText(), "Pzs.");  // proposed by the type
    pruebas::Captura(f, "THAZULEJO");
    // PageDown moves to the extended page and End to the last page. Space on OK then saves and
    // accepts the card.
    QTest::keyClick(f.EProveedor, Qt::Key_PageDown);
    EXPECT_EQ(f.PAzulejos->currentWidget(), f.TExtendidos);
    pruebas::Captura(f, "THAZULEJO_extendidos");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    QTest::keyClick(f.EProveedor, Qt::Key_End);
    EXPECT_EQ(f.PAzulejos->currentWidget(), f.TFin);
    QTest::keyClick(f.BOk, Qt::Key_Space);
    EXPECT_EQ(f.result(), QDialog::Accepted) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Uno("select Denominacion, Proveedor1 from Articulos where CodigoArticulos = 'AZ200'"),
              "PIZARRA ROJO 20X20 SEGUNDA PARED|6");
}

TEST_F(EmpresaAzulejos, EscapeConElDesplegableDeTiposNoCierra) {
    // Stock is set to 12 before the card opens, so the units field must show it for AZ001 of the
    // period.
    empresa.ejecuta("update Stocks set UnidadesA = 12 where CodigoStocks = 'AZ001'");
    Cambio("AZ001");
    formulario = std::make_unique<THAZULEJO>();
    THAZULEJO& f = *formulario;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.ENombreColor->text(), "BLANCO");
    EXPECT_EQ(f.ENombreProveedor->text(), "CERAMICAS DEL ESTE");
    // The stock row of the period follows the article.
    auto* actuales = f.findChild<TIBGet*>("EUnidadesA");
    ASSERT_NE(actuales, nullptr);
    EXPECT_TRUE(actuales->TextoPintado().startsWith("12")) << actuales->TextoPintado().toStdString();
    f.ETipo->setFocus();
    // Ctrl+B on the type opens its dropdown.
    QTest::keyClick(f.ETipo, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(f.CTipo->isVisible());
    pruebas::Captura(f, "THAZULEJO_tipos");
    // The first Escape closes only the dropdown. The second closes the card as rejected, and the
    // pending edit is cancelled back to browse.
    QTest::keyClick(f.CTipo, Qt::Key_Escape);
    EXPECT_FALSE(f.CTipo->isVisible());
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(f.ETipo, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(A().state(), Estado::Browse);  // the pending row cancelled
}

// As the masters hub and the compound search open it: by class name, with its code field.
TEST_F(EmpresaAzulejos, RegistradaConSuCampoDeCodigo) {
    // AZ002 is put in edit before the card is opened by class name.
    Cambio("AZ002");
    // The callback gets the dialog before it runs. ECodigo must be found by object name and
    // DesconectaCamposMarcados must be invocable by name. The zero-delay timer rejects the dialog
    // once its modal loop has started, so the run returns Rejected.
    const int r = RegistroFormularios::instancia().EjecutaModal("THAZULEJO", nullptr, [](QDialog& d) {
        QWidget* codigo = d.findChild<QWidget*>("ECodigo");
        ASSERT_NE(codigo, nullptr);
        codigo->setEnabled(false);
        EXPECT_TRUE(QMetaObject::invokeMethod(&d, "DesconectaCamposMarcados"));
        QTimer::singleShot(0, &d, [&d] { d.reject(); });
    });
    EXPECT_EQ(r, QDialog::Rejected);
}

}  // namespace
