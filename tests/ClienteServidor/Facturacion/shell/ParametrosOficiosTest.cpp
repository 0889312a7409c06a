// The trade pages of the configuration parameters form: laboratory ("Kestrima"), production,
// aggregates and textile. Every item set in the real form, saved, found in "Configuracion" and
// shown again by a new form; the laboratory's own defaults; and the start-up loaders reading
// the items under the names the form writes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <iterator>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"
#include "ClienteServidor/Facturacion/shell/THPARAMETROS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBEquisGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

using parametros::BuscaItem;
using parametros::ItemConfiguracion;
using parametros::TipoControl;

namespace {

// The three pages the company edition saves in one go; their 34 + 20 + 9 items give the 63 values
// asserted later. The laboratory page is tested apart, because in its edition every close of the
// form ends the program.
const QStringList kPaginasEstandar = {"TabProduccion", "TabAridos", "TabTextil"};

// ---------------------------------------------------------------- the catalogue

TEST(CatalogoParametrosOficios, PaginasGruposYComponentes) {
    // Item counts per page, 92 in all. The 29 on the laboratory page must match the count asserted
    // when that page is saved, and the whole table feeds the loader count at the end.
    const std::pair<const char*, size_t> paginas[] = {{"TKestrima", 29},
                                                      {"TabProduccion", 34},
                                                      {"TabAridos", 20},
                                                      {"TabTextil", 9}};
    // The page name is streamed into the failure message so a wrong count says which page it
    // belongs to.
    for (const auto& [pagina, cuantos] : paginas) EXPECT_EQ(parametros::ItemsPagina(pagina).size(), cuantos) << pagina;

    // The laboratory, textile and production pages are groups of their own; the module
    // switches go with the general group, the aggregates with the sales.
    for (const ItemConfiguracion* i : parametros::ItemsPagina("TKestrima")) EXPECT_EQ(i->Grupo, 6);
    for (const ItemConfiguracion* i : parametros::ItemsPagina("TabTextil")) EXPECT_EQ(i->Grupo, 7);
    for (const ItemConfiguracion* i : parametros::ItemsPagina("TabAridos")) EXPECT_EQ(i->Grupo, 3);
    for (const ItemConfiguracion* i : parametros::ItemsPagina("TabProduccion")) {
        // Only these three production items are module switches, so they take the general group 2;
        // every other production item must be in group 8.
        const bool modulo = QStringList{"MoldesCeramicosPR", "ProduccionPR", "MontajePR"}.contains(i->Item);
        EXPECT_EQ(i->Grupo, modulo ? 2 : 8) << i->Item.toStdString();
    }

    // Control names do not follow mechanically from item names: CopiasOrdenPR maps to
    // ECopiasOrdenPr, but TipoFacturacionPR keeps "PR" in CTipoFacturacionPR. So each pair is
    // listed by hand.
    const std::pair<const char*, const char*> componentes[] = {
        {"CopiasOrdenPR", "ECopiasOrdenPr"},
        {"CopiasAlbaranPR", "ECopiasAlbaranPr"},
        {"CopiasFacturaPR", "ECopiasFacturaPr"},
        {"CopiasDeclaracionPR", "ECopiasDeclaracionPr"},
        {"DeclaracionPR", "CDeclaracionPr"},
        {"ValoracionDocumentoPR", "CValoracionDocumentoPr"},
        {"TipoFacturacionPR", "CTipoFacturacionPR"},
        {"FormatoOrdenPR", "CFormatoOrdenPr"},
        {"FormatoAlbaranPPR", "CFormatoAlbaranPPr"},
        {"FormatoAlbaranDPR", "CFormatoAlbaranDPr"},
        {"FormatoFacturaPR", "CFormatoFacturaPr"},
        {"ImprimirLiquidacionPR", "XImprimirLiquidacionPR"},
        {"TextoMarcadoCEE", "ETextoMarcadoCEE"},
        {"ValesTX", "XValesTX"},
        {"FechaFA", "CFechaFA"},
    };
    // The item name is streamed into the message so a mismatch names its item.
    for (const auto& [item, componente] : componentes) EXPECT_EQ(BuscaItem(item)->NombreControl(), componente) << item;

    // The first entry is what an empty item shows.
    EXPECT_EQ(BuscaItem("TipoFacturacionPR")->Entradas, (QStringList{"Clínica", "Paciente", "Doctor"}));
    // The order matters: the empty laboratory form is expected to show "Albarán + Declaración",
    // the first entry.
    EXPECT_EQ(BuscaItem("DeclaracionPR")->Entradas,
              (QStringList{"Albarán + Declaración", "Factura + Declaración", "Declaración"}));
    EXPECT_EQ(BuscaItem("OrdenBusquedaPR")->Entradas,
              (QStringList{"Por Albarán", "Por Paciente", "Por Factura", "Por Orden"}));
    // The order format list holds 29 entries.
    EXPECT_EQ(BuscaItem("FormatoOrdenPR")->Entradas.size(), 29);
    // Distintos takes the last entry of a list, so this list gets "29" when every item is set.
    EXPECT_EQ(BuscaItem("FormatoAlbaranPPR")->Entradas.last(), "29");
    // Likewise the delivery-note format with declaration gets "9".
    EXPECT_EQ(BuscaItem("FormatoAlbaranDPR")->Entradas.last(), "9");
    // FechaFA is a list, not a switch, and an empty value shows "Si".
    EXPECT_EQ(BuscaItem("FechaFA")->Entradas.first(), "Si");
    EXPECT_EQ(BuscaItem("EscandalloComprasFA")->Entradas.first(), "Si");
    // In contrast to the two "Si" lists above, the scanner list shows "No" when empty.
    EXPECT_EQ(BuscaItem("PistolaScanerFA")->Entradas.first(), "No");
    // The copy items default to "1", which the empty laboratory form is expected to show.
    for (const char* copias : {"CopiasOrdenPR", "CopiasAlbaranPR", "CopiasDeclaracionPR", "CopiasFacturaPR"})
        EXPECT_EQ(BuscaItem(copias)->Defecto, "1") << copias;
}

// ---------------------------------------------------------------- on the company

class EmpresaParametrosOficios : public pruebas::ConModulosEmpresa {
protected:
    // Each test starts from the company fixture and then chooses the edition.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // With edition 0, closing the form leaves FinAplicacion false, which the standard-pages
        // test checks.
        TAp().EdicionCompleta = 0;
    }

    // Matches the code without regard to case. Anything but exactly one row turns into text such
    // as "<0 filas>" or "<2 filas>", so a missing or duplicated item fails with a readable value.
    std::string Valor(const QString& item) {
        const auto f = pruebas::Textos(empresa.db(), "select ValorItem from Configuracion where Upper(CodigoItem) = '" +
                                                         item.toUpper() + "'");
        return f.size() == 1 ? f.front() : "<" + std::to_string(f.size()) + " filas>";
    }
    // Deletes any row for the item first, so Valor then finds exactly one row.
    void Pon(const QString& item, const QString& valor) {
        Quita(item);
        empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', '" + item +
                        "', '" + valor + "')");
    }
    // Deletes in any case spelling, the same way Valor matches.
    void Quita(const QString& item) {
        empresa.ejecuta("delete from Configuracion where Upper(CodigoItem) = '" + item.toUpper() + "'");
    }

    // What a control shows, in the form's terms ("Si"/"No", the entry, the text).
    static QString Muestra(QWidget* control) {
        // Checks the switch type first, then the list, then the text field. Any other control
        // records a non-fatal failure and returns an empty string, so the remaining comparisons
        // still run.
        if (auto* equis = qobject_cast<TIBEquisGet*>(control)) return equis->isChecked() ? "Si" : "No";
        if (auto* lista = qobject_cast<TIBXComboGet*>(control)) return lista->currentText();
        if (auto* campo = qobject_cast<TIBEditGet*>(control)) return campo->text();
        ADD_FAILURE() << "control desconocido";
        return {};
    }

    // A value for each item of the pages that no empty database shows: switches ticked, lists
    // on their last entry, fields with a text of their own.
    static parametros::ValoresParametros Distintos(const QStringList& paginas) {
        // Builds values that differ from what an empty database shows: empty switches show "No"
        // and empty lists show their first entry.
        parametros::ValoresParametros v;
        // The counter runs across all pages given, so every text value is unique; the fifth item
        // overall gets "V5".
        int n = 0;
        for (const QString& pagina : paginas) {
            for (const ItemConfiguracion* i : parametros::ItemsPagina(pagina)) {
                ++n;
                switch (i->Tipo) {
                    case TipoControl::Interruptor: v[i->Item] = "Si"; break;
                    case TipoControl::Lista: v[i->Item] = i->Entradas.last(); break;
                    case TipoControl::Texto:
                        // An item with a Picture gets a decimal in the form's comma format, such
                        // as "5,25"; one without gets free text.
                        v[i->Item] = i->Picture.isEmpty() ? QString("V%1").arg(n) : QString("%1,25").arg(n);
                        break;
                }
            }
        }
        return v;
    }

    // Waits until the window is active, so the key clicks that follow reach the focused widget.
    void Abre(THPARAMETROS& f) {
        f.setWindowTitle("Configuración Sistema");
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }

    // Sets every value in the form and saves with the keys: End to Ok, space.
    void PonYGraba(const parametros::ValoresParametros& valores) {
        THPARAMETROS f;
        Abre(f);
        // Puts the values into the controls only; nothing is written until Ok.
        f.PonControles(valores);
        // Confirms each control shows its value before saving, so a later mismatch points at
        // saving or loading, not at setting.
        for (const auto& [item, valor] : valores) ASSERT_EQ(Muestra(f.Control(item)), valor) << item.toStdString();
        // End is handled by the form and moves focus to Ok. Asserting the focus before pressing
        // space keeps the save going through the keyboard path.
        QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_End);
        ASSERT_EQ(f.focusWidget(), f.BOk);
        QTest::keyClick(f.BOk, Qt::Key_Space);
        // If the form stays open, the messages it raised are printed to show why.
        ASSERT_FALSE(f.isVisible()) << mensajes->textos().join('\n').toStdString();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }

    // A new form shows each value.
    void CompruebaMostrados(const parametros::ValoresParametros& valores) {
        // A fresh form reads the values back from Configuracion, not from the form that saved
        // them.
        THPARAMETROS f;
        Abre(f);
        for (const auto& [item, valor] : valores) EXPECT_EQ(Muestra(f.Control(item)), valor) << item.toStdString();
        // Closes without saving, so nothing is written again.
        f.reject();
    }
};

TEST_F(EmpresaParametrosOficios, CadaItemDeProduccionAridosYTextilSeGrabaYSeVuelveAVer) {
    const parametros::ValoresParametros v = Distintos(kPaginasEstandar);
    // 34 + 20 + 9 items from the three pages.
    ASSERT_EQ(v.size(), 63u);
    PonYGraba(v);
    // Each item is stored with exactly the text the control showed.
    for (const auto& [item, valor] : v) EXPECT_EQ(Valor(item), valor.toStdString()) << item.toStdString();
    CompruebaMostrados(v);
    // In edition 0, saving does not end the program.
    EXPECT_FALSE(DMFactu().FinAplicacion);
}

TEST_F(EmpresaParametrosOficios, LosCamposDeImporteYLasListasDeVehiculosConLasTeclas) {
    // Stored before the form opens, so the form shows it on loading.
    Pon("TipoVehiculoCV", "Bañera");
    THPARAMETROS f;
    Abre(f);
    // Switches page through the menu action, as the user would.
    f.MCParametros->EjecutaAccion("Aridos");
    EXPECT_EQ(f.PaginaActual(), "TabAridos");
    auto* vehiculos = qobject_cast<TIBEditGet*>(f.Control("TipoVehiculoCV"));
    ASSERT_TRUE(vehiculos);
    // The action leaves the focus on the page's first field.
    EXPECT_EQ(f.focusWidget(), vehiculos);
    EXPECT_EQ(vehiculos->text(), "Bañera");
    // End belongs to the form (focus to Ok): the cursor goes to the end by hand.
    vehiculos->end(false);
    // The typed text is appended after the existing value, giving "Bañera,Volquete".
    QTest::keyClicks(vehiculos, ",Volquete");
    pruebas::Captura(f, "ParametrosAridos");

    f.MCParametros->EjecutaAccion("Textil");
    EXPECT_EQ(f.PaginaActual(), "TabTextil");
    auto* saldo = f.Control("SaldoInicialCajaTX");
    saldo->setFocus();
    // "1234,5" goes into a field with a picture.
    QTest::keyClicks(saldo, "1234,5");
    // Tab leaves the field, so the form applies its formatting. The text is read only after that,
    // and the stored value is compared with what is shown rather than with a fixed string.
    QTest::keyClick(saldo, Qt::Key_Tab);
    const QString saldoMostrado = Muestra(saldo);
    pruebas::Captura(f, "ParametrosTextil");

    f.MCParametros->EjecutaAccion("Producción");
    EXPECT_EQ(f.PaginaActual(), "TabProduccion");
    pruebas::Captura(f, "ParametrosProduccion");
    // End from whatever field has focus on the production page moves focus to Ok, as on the other
    // pages.
    QTest::keyClick(f.focusWidget(), Qt::Key_End);
    QTest::keyClick(f.BOk, Qt::Key_Space);
    ASSERT_FALSE(f.isVisible());

    // The appended text is stored as shown, with no reformatting.
    EXPECT_EQ(Valor("TipoVehiculoCV"), "Bañera,Volquete");
    EXPECT_EQ(QString::fromStdString(Valor("SaldoInicialCajaTX")), saldoMostrado);
    // Guards against an empty or zero result, since the exact formatting is left to the field.
    EXPECT_TRUE(saldoMostrado.startsWith("1")) << saldoMostrado.toStdString();
    // Only these two items are checked on reopening; the others were not touched.
    CompruebaMostrados({{"TipoVehiculoCV", "Bañera,Volquete"}, {"SaldoInicialCajaTX", saldoMostrado}});
}

// The laboratory edition: the form opens on its page and every close ends the program.
class EmpresaParametrosLaboratorio : public EmpresaParametrosOficios {
protected:
    void SetUp() override {
        EmpresaParametrosOficios::SetUp();
        // Edition 1 is the laboratory: the form opens on its page and every close ends the
        // program.
        TAp().EdicionCompleta = 1;
    }
    // Each close said so and ended the program; ready for the next form.
    void CompruebaFin() {
        // Exactly one message, so a second close message or any extra warning fails.
        EXPECT_EQ(mensajes->textos(), QStringList{"Vuelva a Cargar la Aplicación ..."});
        EXPECT_TRUE(DMFactu().FinAplicacion);
        // Clears the message and the flag, so a second close in the same test is checked on its
        // own.
        mensajes->limpia();
        DMFactu().FinAplicacion = false;
    }
};

TEST_F(EmpresaParametrosLaboratorio, SinValoresMuestraUnaCopiaYLaPrimeraEntradaYLasGraba) {
    // Removes every laboratory item, so the form shows only its own defaults.
    for (const ItemConfiguracion* i : parametros::ItemsPagina("TKestrima")) Quita(i->Item);
    THPARAMETROS f;
    Abre(f);
    // In this edition the form starts on the laboratory page, with no menu action.
    EXPECT_EQ(f.PaginaActual(), "TKestrima");
    // Empty values show as follows: copies take Defecto "1", lists their first entry, switches
    // "No", free texts an empty string.
    const parametros::ValoresParametros esperados = {
        {"CopiasOrdenPR", "1"},
        {"CopiasAlbaranPR", "1"},
        {"CopiasDeclaracionPR", "1"},
        {"CopiasFacturaPR", "1"},
        {"DeclaracionPR", "Albarán + Declaración"},
        {"ValoracionDocumentoPR", "Materiales"},
        {"TipoFacturacionPR", "Clínica"},
        {"FormatoOrdenPR", "1"},
        {"FormatoAlbaranPPR", "1"},
        {"FormatoAlbaranDPR", "1"},
        {"FormatoFacturaPR", "1"},
        {"OrdenBusquedaPR", "Por Albarán"},
        {"RellenaHuecosPR", "No"},
        {"ImprimirLiquidacionPR", "No"},
        {"SerieOrdenPR", ""},
        {"RetencionPR", ""},
    };
    for (const auto& [item, valor] : esperados) EXPECT_EQ(Muestra(f.Control(item)), valor) << item.toStdString();
    pruebas::Captura(f, "ParametrosKestrima");

    // Saving unchanged defaults still writes them, as the checks below show.
    QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_End);
    QTest::keyClick(f.BOk, Qt::Key_Space);
    ASSERT_FALSE(f.isVisible());
    // Saving in this edition raises the reload message and ends the program.
    CompruebaFin();
    // The store keeps an empty text as null.
    for (const auto& [item, valor] : esperados)
        EXPECT_EQ(Valor(item), valor.isEmpty() ? "null" : valor.toStdString()) << item.toStdString();
}

TEST_F(EmpresaParametrosLaboratorio, CadaItemSeGrabaYSeVuelveAVer) {
    // Every value differs from the defaults, so a value that was not written shows up.
    const parametros::ValoresParametros v = Distintos({"TKestrima"});
    // The 29 items of the laboratory page.
    ASSERT_EQ(v.size(), 29u);
    PonYGraba(v);
    CompruebaFin();
    for (const auto& [item, valor] : v) EXPECT_EQ(Valor(item), valor.toStdString()) << item.toStdString();
    // Reopening and rejecting the form also ends the program, hence the second check.
    CompruebaMostrados(v);
    CompruebaFin();
}

TEST_F(EmpresaParametrosLaboratorio, LasCopiasDeFacturaNoTocanLasDeAlbaran) {
    // Invoice and delivery-note copies start with different values. A save that wrote one into the
    // other would show up below.
    Pon("CopiasAlbaranPR", "2");
    Pon("CopiasFacturaPR", "5");
    // Lower-case stored text is expected to select the "Doctor" entry.
    Pon("TipoFacturacionPR", "doctor");  // entries match without regard to case
    THPARAMETROS f;
    Abre(f);
    EXPECT_EQ(Muestra(f.Control("TipoFacturacionPR")), "Doctor");
    auto* factura = qobject_cast<TIBEditGet*>(f.Control("CopiasFacturaPR"));
    ASSERT_TRUE(factura);
    factura->setFocus();
    // Selecting all first makes the typed "3" replace the "5".
    factura->selectAll();
    QTest::keyClicks(factura, "3");
    // End moves focus to Ok.
    QTest::keyClick(factura, Qt::Key_End);
    QTest::keyClick(f.BOk, Qt::Key_Space);
    ASSERT_FALSE(f.isVisible());
    CompruebaFin();
    EXPECT_EQ(Valor("CopiasFacturaPR"), "3");
    EXPECT_EQ(Valor("CopiasAlbaranPR"), "2");
    // The untouched declaration copies still read "1".
    EXPECT_EQ(Valor("CopiasDeclaracionPR"), "1");
    // The entry is saved in its own spelling, not in the stored lower case.
    EXPECT_EQ(Valor("TipoFacturacionPR"), "Doctor");
}

// The start-up loaders read what the form writes: each item under its form's name.
TEST_F(EmpresaParametrosOficios, LosCargadoresLeenCadaItemDelFormulario) {
    using Lee = std::function<QString()>;
    // Numeric fields are compared through their text form, so a loaded 7 reads "7".
    const auto num = [](auto v) { return QString::number(v); };
// Each entry pairs the name the form writes with a lambda that reads the loaded field only when
// called, after the loaders below have run. M is for text fields of the module options.
#define M(item, campo)                                   \
    {                                                    \
        item, [&] { return QString(OpModulos().campo); } \
    }
// N is for numeric fields of the module options, turned into text with num.
#define N(item, campo)                               \
    {                                                \
        item, [&] { return num(OpModulos().campo); } \
    }
// V is for aggregates, whose fields are read from the sales options.
#define V(item, campo)                                  \
    {                                                   \
        item, [&] { return QString(OpVentas().campo); } \
    }
    // Several field names differ from the item names in case, such as FormatoOrdenPR loading into
    // FormatoOrdenPr, so the pairing cannot be derived.
    const std::pair<const char*, Lee> cargados[] = {
        // Laboratory.
        N("RaizClientesPR", RaizClientesPR),
        N("CadenciaClientesPR", CadenciaClientesPR),
        N("RaizAlmacenPR", RaizAlmacenPR),
        N("CadenciaAlmacenPR", CadenciaAlmacenPR),
        N("CopiasOrdenPR", CopiasOrdenPR),
        N("CopiasAlbaranPR", CopiasAlbaranPR),
        N("CopiasDeclaracionPR", CopiasDeclaracionPR),
        N("CopiasFacturaPR", CopiasFacturaPR),
        M("DeclaracionPR", DeclaracionPR),
        M("ValoracionDocumentoPR", ValoracionDocumentoPR),
        N("FormatoOrdenPR", FormatoOrdenPr),
        N("FormatoPresupuestoPR", FormatoPresupuestoPr),
        N("FormatoAlbaranPPR", FormatoAlbaranPPr),
        N("FormatoAlbaranDPR", FormatoAlbaranDPr),
        N("FormatoFacturaPR", FormatoFacturaPr),
        M("RellenaHuecosPR", RellenaHuecosPr),
        M("SerieOrdenPR", SerieOrdenPr),
        M("SerieAlbaranPR", SerieAlbaranPr),
        M("SerieFacturaPR", SerieFacturaPr),
        M("ImprimirLiquidacionPR", ImprimirLiquidacionPR),
        M("OrdenBusquedaPR", OrdenBusquedaPr),
        M("ConservaPacientesPR", ConservaPacientesPr),
        M("OperarioPR", OperarioPR),
        M("TrabajoParcialPR", TrabajoParcialPR),
        M("DescuentoTramoPR", DescuentoTramoPR),
        M("TipoFacturacionPR", TipoFacturacionPR),
        // Textile.
        M("TextilTX", TextilTX),
        M("CodigoTallasColoresTX", CodigoTallasColoresTX),
        M("CodigoTX", CodigoTX),
        M("TallaTX", TallaTX),
        M("ColorTX", ColorTX),
        M("ValesTX", ValesTX),
        N("SaldoInicialCajaTX", SaldoInicialCajaTX),
        N("DescuentoTarjetaClienteTX", DescuentoTarjetaClienteTX),
        N("DescuentoPromocionTX", DescuentoPromocionTX),
        // Production.
        M("MoldesCeramicosPR", MoldesCeramicosPR),
        M("ProduccionPR", ProduccionPR),
        M("MontajePR", MontajePR),
        M("EscandalloVentasFA", EscandalloVentasFa),
        M("EscandalloPedidosVentasFA", EscandalloPedidosVentasFa),
        M("EscandalloComprasFA", EscandalloComprasFa),
        M("EscandalloPedidosComprasFA", EscandalloPedidosComprasFa),
        M("PedidoClienteFA", PedidoClienteFA),
        M("CodigoClienteFA", CodigoClienteFA),
        M("MaterialReferenciaFA", MaterialReferenciaFA),
        M("ProductoReferenciaFA", ProductoReferenciaFA),
        M("CosteFA", CosteFA),
        M("ManoObraFA", ManoObraFA),
        M("SerieFicharFA", SerieFicharFA),
        M("MaterialLineaFA", MaterialLineaFA),
        M("ProductoLineaFA", ProductoLineaFA),
        M("ProductoFincaFA", ProductoFincaFA),
        M("OrdenPermanenteFA", OrdenPermanenteFA),
        M("EsqueletoFA", EsqueletoFA),
        M("TipoArticuloOperacionFA", TipoArticuloOperacionFA),
        M("TipoArticuloMaterialFA", TipoArticuloMaterialFA),
        M("TipoArticuloVentasFA", TipoArticuloVentasFA),
        M("ArticuloPreparacionFA", ArticuloPreparacionFA),
        M("GeneraParteAutomaticoFA", GeneraParteAutomaticoFA),
        M("SeriePedidoProduccionFA", SeriePedidoProduccionFA),
        N("HoraIniFA", HoraIniFA),
        N("MinutoIniFA", MinutoIniFA),
        N("HoraFinFA", HoraFinFA),
        N("MinutoFinFA", MinutoFinFA),
        M("ServiciosFA", ServiciosFA),
        M("OrdenPorFamiliaFA", OrdenPorFamiliaFA),
        M("PistolaScanerFA", PistolaScanerFA),
        // Aggregates, with the sales options.
        V("ArticuloPortesCV", ArticuloPortesCV),
        V("FamiliaCostesCV", FamiliaCostesCV),
        V("FamiliaGranelCV", FamiliaGranelCV),
        V("FamiliaEnsacadoCV", FamiliaEnsacadoCV),
        V("SerieAlbaranGranelCV", SerieAlbaranGranelCV),
        V("SerieAlbaranEnsacadoCV", SerieAlbaranEnsacadoCV),
        V("FormatoFacturaGranelCV", FormatoFacturaGranelCV),
        V("FormatoFacturaEnsacadoCV", FormatoFacturaEnsacadoCV),
        V("FormatoAlbaranGranelCV", FormatoAlbaranGranelCV),
        V("FormatoAlbaranEnsacadoCV", FormatoAlbaranEnsacadoCV),
        V("FormatoAlbaranGranelContadoCV", FormatoAlbaranGranelContadoCV),
        V("FormatoAlbaranEnsacadoContadoCV", FormatoAlbaranEnsacadoContadoCV),
        V("CodigoReferenciaPlantaCV", CodigoReferenciaPlantaCV),
        V("CodigoVehiculoPlantaCV", CodigoVehiculoPlantaCV),
    };
#undef M
#undef N
#undef V
    // Every item of the pages but those the Part keeps out of the start-up.
    const QStringList fuera = {"FormatoAlbaranPIngPR",
                               "FormatoAlbaranDIngPR",
                               "RetencionPR",
                               "TipoVehiculoCV",
                               "TextoMarcadoCEE",
                               "TrayectoCV",
                               "ArticuloNoDescuentoCV",
                               "SerieFacturaGranelCV",
                               "SerieFacturaEnsacadoCV",
                               "SerieParteAutomaticoFA",
                               "FechaFA"};
    // Counts the items on the four pages that are not kept out. It must equal the table size, so a
    // page item added without a loader entry fails here.
    int enPaginas = 0;
    for (const char* pagina : {"TKestrima", "TabProduccion", "TabAridos", "TabTextil"})
        for (const ItemConfiguracion* i : parametros::ItemsPagina(pagina)) enPaginas += fuera.contains(i->Item) ? 0 : 1;
    // With the 92 items of the catalogue test, this leaves 81 entries, if all 11 excluded items
    // sit on these pages.
    EXPECT_EQ(std::size(cargados), size_t(enPaginas));

    // A one-character value every kind of field keeps; the items' names as the form writes them.
    for (const auto& [item, lee] : cargados) {
        // Fails early if a name in the table is not in the catalogue.
        ASSERT_TRUE(BuscaItem(item)) << item;
        // Stores the row under the catalogue's spelling, not the table's, so the loaders are
        // tested against the names the form writes.
        Pon(BuscaItem(item)->Item, "7");
    }
    // The configuration cache is emptied before loading, so the loaders see the rows just
    // inserted.
    DMFactu().VaciaCacheConfiguracion();
    // Each of the four loaders fills its own part of the options, covering laboratory, textile,
    // production and aggregates.
    DMFactu().CargaParametrosProtesis();
    DMFactu().CargaParametrosTextil();
    DMFactu().CargaParametrosFabricacion();
    DMFactu().CargaOpcionesVentas();
    // Every loaded field must read back the "7" put under its item.
    for (const auto& [item, lee] : cargados) EXPECT_EQ(lee(), "7") << item;
}

}  // namespace
