// The configuration parameters form: its item catalogue, the encodings of the stored values, the
// counter-sale account check, the touch-screen order of articles, and the form itself on a copy of
// the template company, saving and reloading items of every encoding.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <set>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/ReglasParametros.h"
#include "ClienteServidor/Facturacion/shell/THPARAMETROS.h"
#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBEquisGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

using parametros::BuscaItem;
using parametros::ReglasParametros;
using parametros::ValoresParametros;

namespace {

// Tests the configuration parameters form from the catalogue inward: page counts and groups of the
// items, the two-way encoding between stored and shown values in ReglasParametros, the colour,
// counter-sale account and printer rules, and the up and down moves of the touch order. The
// EmpresaParametros fixture then runs ReglasParametros on a company database: AbreConfiguracion
// must come before Activa and Graba, and CierraConfiguracion after them. Helpers read the
// Configuracion rows back, matching item names without regard to case. The last group drives a
// shown THPARAMETROS with keys and clicks, with message answers queued through mensajes.
QString CarpetaCapturas() {
    const QString propia = qEnvironmentVariable("DALMURO_CAPTURAS");
    return propia.isEmpty() ? QCoreApplication::applicationDirPath() : propia;
}

// Looks an item up in the catalogue and throws std::logic_error when the name is not there, so a
// misspelt name fails the test at once instead of dereferencing a null pointer.
const parametros::ItemConfiguracion& Item(const char* nombre) {
    const parametros::ItemConfiguracion* i = BuscaItem(QString::fromLatin1(nombre));
    if (!i) throw std::logic_error(std::string("sin item ") + nombre);
    return *i;
}

// ---------------------------------------------------------------- the catalogue

TEST(CatalogoParametros, CadaPaginaTieneSusItemsUnaVez) {
    // Items are counted per page, and names are kept upper-cased so that two items differing only
    // in case count as a repeat.
    std::map<QString, int> porPagina;
    std::set<QString> nombres;
    for (const parametros::ItemConfiguracion& i : parametros::CatalogoConfiguracion()) {
        ++porPagina[i.Pagina];
        // insert().second is false when the upper-cased name was already seen, which flags the
        // duplicate.
        EXPECT_TRUE(nombres.insert(i.Item.toUpper()).second) << "repetido: " << i.Item.toStdString();
        EXPECT_GE(i.Grupo, 1);
        EXPECT_LE(i.Grupo, parametros::NumeroGrupos);
        // A list control with no entries would have nothing to show, so any such item fails.
        EXPECT_FALSE(i.Tipo == parametros::TipoControl::Lista && i.Entradas.isEmpty()) << i.Item.toStdString();
    }
    // Exact counts per page: adding an item to a page or moving one off it means changing these
    // numbers.
    EXPECT_EQ(porPagina["TabGeneral"], 79);
    EXPECT_EQ(porPagina["TabTesoreria"], 12);
    EXPECT_EQ(porPagina["TabGeneralDocumentos"], 19);
    EXPECT_EQ(porPagina["TabCopiasSeguridad"], 7);
    EXPECT_EQ(porPagina["TabPDAS"], 12);
    EXPECT_EQ(porPagina["TabCabCompras"], 33);
    EXPECT_EQ(porPagina["TabLinCompras"], 64);
    EXPECT_EQ(porPagina["TabOtrosGeneral"], 38);
    // The rates are group 1, the counter-sale account is read with the sales and its rate with
    // the counter sale.
    for (int n = 1; n <= 5; ++n) {
        // The lowercase "recargo" spelling relies on BuscaItem finding names without regard to
        // case; the result is dereferenced unchecked.
        EXPECT_EQ(BuscaItem(QStringLiteral("Iva%1").arg(n))->Grupo, 1);
        EXPECT_EQ(BuscaItem(QStringLiteral("recargo%1").arg(n))->Grupo, 1);
    }
    // The control name is the item name behind a one-letter prefix, and the prefix differs by
    // item, as these pairs show.
    EXPECT_EQ(Item("CtaTPVCV").NombreControl(), "CCtaTPVCV");
    EXPECT_EQ(Item("CtaTPVCV").Pagina, "TabCabVentas");
    EXPECT_EQ(Item("TarifaActivaTPV").Grupo, 5);
    EXPECT_EQ(Item("FacturaPDA02").NombreControl(), "EFacturaPDA02");
    EXPECT_EQ(Item("TipoFacturacionCV").NombreControl(), "CTipoFacturacionCV");
    EXPECT_EQ(Item("Deriviviz").NombreControl(), "EDeriviviz");
}

TEST(CatalogoParametros, ComprasYOtrosGeneralVanEnSusGrupos) {
    std::map<int, int> otros;
    // Histogram of groups on TabOtrosGeneral: 3 + 1 + 22 + 12 = 38, the page's count checked in
    // the catalogue test above.
    for (const auto* i : parametros::ItemsPagina("TabOtrosGeneral")) ++otros[i->Grupo];
    EXPECT_EQ(otros, (std::map<int, int>{{2, 3}, {3, 1}, {5, 22}, {9, 12}}));
    // The first three with the general items, the counter sale's with its own, the trades last.
    EXPECT_EQ(Item("TipoIvaCompensacionRegimenAgrario").Grupo, 2);
    EXPECT_EQ(Item("NavieraCV").Grupo, 3);
    EXPECT_EQ(Item("MinimosPuntos").Grupo, 5);
    EXPECT_EQ(Item("Peluqueria").Grupo, 9);
    // Every item on both purchase pages must be in group 4; the item name is streamed so a failure
    // names it.
    for (const char* pagina : {"TabCabCompras", "TabLinCompras"})
        for (const auto* i : parametros::ItemsPagina(pagina)) EXPECT_EQ(i->Grupo, 4) << i->Item.toStdString();

    // Names of the components the page buttons and the masks' defaults rely on.
    const std::pair<const char*, const char*> controles[] = {
        {"ColorLC", "EColorLC"},
        {"MascaraUnidadesLC", "CMascaraUnidadesLC"},
        {"OperacionUnidadesBLC", "COperacionUnidadesBLC"},
        {"variosBLC", "XvariosBLC"},
        {"ImagenFondo", "EImagenFondo"},
        {"Impresora6TPV", "CImpresora6TPV"},
        {"TipoImpresora1TPV", "CTipoImpresora1TPV"},
        {"FuenteImpresora3", "EFuenteImpresora3"},
        {"OrdenadorBarra", "EOrdenadorBarra"},
    };
    // Each pair is item name and expected component name; Item throws if the item is missing from
    // the catalogue.
    for (const auto& [item, control] : controles) EXPECT_EQ(Item(item).NombreControl(), control);
}

TEST(CatalogoParametros, ElMenuTieneLasEntradasDeSuEdicionEnOrden) {
    // With false, the full menu of 15 entries in page order, the count the form test checks on its
    // menu when EdicionCompleta is 0.
    EXPECT_EQ(parametros::EntradasMenu(false),
              (QStringList{"General", "Cabeceras Ventas", "Lineas Ventas", "Cabeceras Compras", "Lineas Compras",
                           "General Documentos", "Copias Seguridad", "Producción", "Aridos", "Textil",
                           "Orden Articulos Táctil", "Fichero Inicialización", "Tesoreria", "Otros General",
                           "PDAs y Propagación"}));
    // With true, only four entries; the laboratory form test sees this count when EdicionCompleta
    // is 1.
    EXPECT_EQ(parametros::EntradasMenu(true),
              (QStringList{"General", "Kestrima", "Copias Seguridad", "Fichero Inicialización"}));
}

// ---------------------------------------------------------------- encodings

struct Codificacion {
    // Catalogue name of the item the case is about, passed to Item.
    const char* item;
    const char* guardado;   // stored text (or null: nothing to read)
    const char* pantalla;   // what the control shows for it
    const char* regrabado;  // what saving that screen value stores
};

TEST(CodificacionParametros, CadaControlLeeYGrabaSuTexto) {
    // Each case goes stored text to screen text and then back, so the stored and resaved columns
    // may differ: TarifaActivaTPV stored "12" shows "Articulo" and saves "0", and Iva4 stored "0"
    // shows empty but saves "0" again.
    const Codificacion casos[] = {
        {"Agenda", "Si", "Si", "Si"},
        {"Agenda", "No", "No", "No"},
        {"Agenda", "si", "No", "No"},  // ticked only by the exact text
        {"Agenda", "", "No", "No"},
        {"ConfirmacionCV", "solo al final", "Solo al Final", "Solo al Final"},
        {"ConfirmacionCV", "Otra Cosa", "Sin Confirmación", "Sin Confirmación"},
        {"AutomaticaCopiaCS", "", "Si", "Si"},  // a list without value shows its first entry
        {"SerieTraspaseAutomatico", "T", "T", "T"},
        {"Iva1", "1.5", "1,5", "1.5"},
        {"Iva4", "0", "", "0"},
        {"Recargo3", "", "", "0"},
        {"Recargo1", "5,2", "5,2", "5.2"},  // written with a comma by some older tool
        {"TarifaActivaTPV", "3", "Tarifa 3", "3"},
        {"TarifaActivaTPV", "x", "Articulo", "0"},
        {"TarifaActivaTPV", "12", "Articulo", "0"},
        {"PerdidasGanancias", "", "129000001", "129000001"},
        {"SoportadoIntracomunitarioInversion", "", "472000005", "472000005"},
        {"SoportadoImportacionInversion", "472000009", "472000009", "472000009"},
        {"Comodin", "", "*", "*"},
        {"MascaraUnidadesLC", "", "#,###,###", "#,###,###"},
        {"MascaraPrecioLC", "", "#,###,##0.00", "#,###,##0.00"},
        {"MascaraUnidadesCLC", "", "####", "####"},
        {"MascaraPrecioLC", "##0.000", "##0.000", "##0.000"},
        {"OperacionUnidadesALC", "+", "+", "+"},
        {"OperacionCantidadLC", "/", "", ""},
        {"TipoImpresora3TPV", "matricial,ticket", "Matricial,Ticket", "Matricial,Ticket"},
        {"Peluqueria", "si", "Si", "Si"},  // a list compares without regard to case
        {"Cunicultor", "", "No", "No"},
        {"UbicacionLC", "Si", "Si", "Si"},
        {"PiezasLC", "No", "No", "No"},
        {"EurosPuntos", "0,0125", "0,0125", "0,0125"},
    };
    for (const Codificacion& c : casos) {
        // The same item appears in several cases, so the trace carries the stored text too to tell
        // them apart.
        SCOPED_TRACE(std::string(c.item) + " <" + c.guardado + ">");
        const auto& item = Item(c.item);
        // The screen value comes from the stored text without any list of installed printers.
        const QString pantalla = ReglasParametros::ValorPantalla(item, QString::fromUtf8(c.guardado));
        EXPECT_EQ(pantalla, QString::fromUtf8(c.pantalla));
        // The resaved value is computed from the screen value just produced, not from the stored
        // text.
        EXPECT_EQ(ReglasParametros::ValorGuardado(item, pantalla), QString::fromUtf8(c.regrabado));
    }
}

TEST(CodificacionParametros, LosTantosTecleadosSeGrabanConPunto) {
    // A typed rate is saved with a dot: "1.234,5" drops the thousands dot and turns the comma into
    // a dot, giving "1234.5"; an empty or blank entry saves "0"; trailing zeros such as "16,50"
    // are kept.
    const std::pair<const char*, const char*> casos[] = {{"16,5", "16.5"}, {"16,50", "16.50"},    {"", "0"},
                                                         {"  ", "0"},      {"1.234,5", "1234.5"}, {"16.5", "16.5"}};
    for (const auto& [tecleado, guardado] : casos)
        EXPECT_EQ(ReglasParametros::ValorGuardado(Item("Iva2"), tecleado), guardado) << tecleado;
    // "tarifa 8" matches the entry "Tarifa 8" without regard to case and is stored as its number
    // alone.
    EXPECT_EQ(ReglasParametros::ValorGuardado(Item("TarifaActivaTPV"), "tarifa 8"), "8");
    // A list value not among the entries is saved as the first entry's text.
    EXPECT_EQ(ReglasParametros::ValorGuardado(Item("GastosPG"), "Quizá"), "No");
}

TEST(CodificacionParametros, LasListasDeImpresorasOfrecenLasInstaladas) {
    // Printer items take the installed printers as a third argument; the printer type item is an
    // ordinary list and does not.
    const auto& impresora = Item("Impresora2TPV");
    EXPECT_TRUE(ReglasParametros::ListaImpresoras(impresora));
    EXPECT_FALSE(ReglasParametros::ListaImpresoras(Item("TipoImpresora2TPV")));
    const QStringList entradas = {"", "Ticket Barra", "Cocina"};
    // The stored "cocina" is shown as the installed entry "Cocina", so the match ignores case.
    EXPECT_EQ(ReglasParametros::ValorPantalla(impresora, "cocina", entradas), "Cocina");
    EXPECT_EQ(ReglasParametros::ValorGuardado(impresora, "Cocina", entradas), "Cocina");
    // One no longer installed: shown and saved empty.
    EXPECT_EQ(ReglasParametros::ValorPantalla(impresora, "Antigua", entradas), "");
    EXPECT_EQ(ReglasParametros::ValorGuardado(impresora, "Antigua", entradas), "");
    // Without a list of installed printers every stored name shows empty.
    EXPECT_EQ(ReglasParametros::ValorPantalla(impresora, "Cocina"), "");  // no printer at all
}

TEST(CodificacionParametros, ElColorEsUnEnteroConElRojoAbajo) {
    // The stored integer puts red in the lowest byte: 255 is pure red, 65280 = 255 × 256 is green
    // and 16711680 = 255 × 65536 is blue.
    const std::pair<const char*, QColor> casos[] = {
        {"255", QColor(255, 0, 0)}, {"16711680", QColor(0, 0, 255)}, {"0", QColor(0, 0, 0)},
        {"65280", QColor(0, 255, 0)}, {"16777215", QColor(255, 255, 255)}};
    for (const auto& [texto, color] : casos) {
        EXPECT_EQ(ReglasParametros::ColorDeTexto(texto), color) << texto;
        // The reverse conversion must give back the same decimal text for each colour.
        EXPECT_EQ(ReglasParametros::TextoDeColor(color), texto);
    }
    // Empty text, a word, a negative number and one past 16777215 all give an invalid QColor.
    for (const char* malo : {"", "rojo", "-1", "16777216"}) EXPECT_FALSE(ReglasParametros::ColorDeTexto(malo).isValid()) << malo;
}

TEST(CodificacionParametros, LaCuentaTPVHaDeSerDelMayor430) {
    // Both a full account and the short "4300" pass, so the rule is about the leading "430".
    EXPECT_TRUE(ReglasParametros::CuentaTPVCorrecta("430000001"));
    EXPECT_TRUE(ReglasParametros::CuentaTPVCorrecta("4300"));
    // A leading space already fails, so the account is not trimmed; "43" is too short to hold the
    // prefix.
    for (const char* mala : {"", "43", "431000001", " 430000001", "570000001"})
        EXPECT_FALSE(ReglasParametros::CuentaTPVCorrecta(mala)) << mala;
}

TEST(OrdenArticulosParametros, SubirYBajarIntercambianConElVecino) {
    // Rows are numbered from 1; elegida is the row the move returns for selection afterwards.
    struct Caso {
        QStringList antes;
        int fila;
        bool sube;
        QStringList despues;
        int elegida;
    };
    // Moving row 2 of A,B,C up swaps it with row 1 and returns 1; moving it down swaps with row 3
    // and returns 3. At either end nothing moves and the same row comes back, and an empty list
    // with row 0 returns 0.
    const Caso casos[] = {
        {{"A"}, 1, true, {"A"}, 1},  // one article: nothing moves
        {{"A"}, 1, false, {"A"}, 1},
        {{"A", "B", "C"}, 1, true, {"A", "B", "C"}, 1},   // the first row cannot go up
        {{"A", "B", "C"}, 3, false, {"A", "B", "C"}, 3},  // nor the last one down
        {{"A", "B", "C"}, 2, true, {"B", "A", "C"}, 1},
        {{"A", "B", "C"}, 2, false, {"A", "C", "B"}, 3},
        {{}, 0, true, {}, 0},
    };
    for (const Caso& c : casos) {
        QStringList l = c.antes;
        const int elegida = c.sube ? ReglasParametros::SubeLinea(l, c.fila) : ReglasParametros::BajaLinea(l, c.fila);
        EXPECT_EQ(l, c.despues) << c.antes.join(',').toStdString() << " fila " << c.fila;
        EXPECT_EQ(elegida, c.elegida);
    }
}

TEST(FicheroInicializacionParametros, LaRutaLlegaComoUnSoloArgumento) {
    // The path is quoted so that splitting the command line gives it back as one argument,
    // whatever spaces, quotes, semicolons, ampersands or $() it holds.
    for (const QString& ruta :
         {QStringLiteral("/datos/Dalmuro.Ini"), QStringLiteral("/mis datos/\"raro\" dir/Dalmuro.Ini"),
          QStringLiteral("/d/a;b & c $(x)/Dalmuro.Ini")})
        EXPECT_EQ(QProcess::splitCommand(ReglasParametros::ArgumentoFichero(ruta)), QStringList{ruta})
            << ruta.toStdString();
}

// ---------------------------------------------------------------- on the company

class EmpresaParametros : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base class sets up the company's modules first, since the rules are built on
        // DMFactu.
        ConModulosEmpresa::SetUp();
        reglas = std::make_unique<ReglasParametros>(DMFactu());
    }
    void TearDown() override {
        // The rules are destroyed before the base class tears down the modules they were built on.
        reglas.reset();
        ConModulosEmpresa::TearDown();
    }

    // The rows of one item, "USUARIO|CodigoItem|ValorItem", whatever the case of its name.
    pruebas::FilasTexto Filas(const QString& item) {
        // Upper on both sides finds rows of the item in any case, for every user, ordered by
        // Usuario.
        return pruebas::Textos(empresa.db(),
                               "select Usuario, CodigoItem, ValorItem from Configuracion where "
                               "Upper(CodigoItem) = '" +
                                   item.toUpper() + "' order by Usuario");
    }
    std::string Valor(const QString& item) {
        const auto f = Filas(item);
        // With exactly one row, the text after the last '|' is the value, so "SYSDBA|Iva1|1.5"
        // gives "1.5"; with none or several, "<n filas>" makes the comparison fail and shows the
        // count.
        return f.size() == 1 ? f.front().substr(f.front().rfind('|') + 1) : "<" + std::to_string(f.size()) + " filas>";
    }
    pruebas::FilasTexto TodaLaTabla() {
        return pruebas::Textos(empresa.db(),
                               "select Usuario, CodigoItem, ValorItem from Configuracion order by Usuario, CodigoItem");
    }
    void Pon(const QString& item, const QString& valor) {
        // Removes every row of the item, in any spelling and for any user, so the insert below
        // leaves it with exactly one SYSDBA row.
        empresa.ejecuta("delete from Configuracion where Upper(CodigoItem) = '" + item.toUpper() + "'");
        empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', '" + item +
                        "', '" + valor + "')");
    }

    // Created afresh in SetUp for each test.
    std::unique_ptr<ReglasParametros> reglas;
};

TEST_F(EmpresaParametros, LeeYGrabaLosItemsDeCadaCodificacion) {
    // Seeds stored texts that the screen shows differently, so the read and the resave can both be
    // checked.
    Pon("Iva1", "1.5");
    Pon("Agenda", "si");
    Pon("ConfirmacionCV", "solo al final");
    Pon("TarifaActivaTPV", "3");
    Pon("SerieTraspaseAutomatico", "T");
    // Written by another tool in other cases: the same items.
    Pon("CONCEPTOVARIOS", "77");
    // The row is renamed to a mixed spelling that differs from the catalogue's "ConceptoVarios",
    // so reading and saving must match names without regard to case.
    empresa.ejecuta("update Configuracion set CodigoItem = 'Conceptovarios' where CodigoItem = 'CONCEPTOVARIOS'");
    // Only another user's row: read all the same, and saving adds the company's.
    empresa.ejecuta("delete from Configuracion where Upper(CodigoItem) = 'DERIVIVIZ'");
    // Deriviviz is left with only a row for user OTRO.
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('OTRO', 'DERIVIVIZ', 'D1')");

    reglas->AbreConfiguracion();
    ValoresParametros v = reglas->Activa();
    // Stored "1.5" is shown with a comma.
    EXPECT_EQ(v["Iva1"], "1,5");
    EXPECT_EQ(v["Iva4"], "");  // the template's "0"
    // "si" is not the exact ticked text, so the switch shows "No".
    EXPECT_EQ(v["Agenda"], "No");
    EXPECT_EQ(v["ConfirmacionCV"], "Solo al Final");
    EXPECT_EQ(v["TarifaActivaTPV"], "Tarifa 3");
    EXPECT_EQ(v["ConceptoVarios"], "77");
    EXPECT_EQ(v["Deriviviz"], "D1");
    EXPECT_EQ(v["SerieTraspaseAutomatico"], "T");
    EXPECT_EQ(v["CtaTPVCV"], "430999999");

    v["Iva2"] = "16,5";
    v["Iva3"] = "";
    v["Agenda"] = "Si";
    v["TarifaActivaTPV"] = "Tarifa 5";
    v["ConceptoVarios"] = "78";
    // Saving passes the counter-sale account check because CtaTPVCV reads as "430999999".
    EXPECT_EQ(reglas->Graba(v), ReglasParametros::Resultado::Grabado);
    reglas->CierraConfiguracion();

    EXPECT_EQ(Valor("Iva1"), "1.5");
    EXPECT_EQ(Valor("Iva2"), "16.5");
    // The emptied rate is stored as "0".
    EXPECT_EQ(Valor("Iva3"), "0");
    EXPECT_EQ(Valor("Agenda"), "Si");
    EXPECT_EQ(Valor("ConfirmacionCV"), "Solo al Final");
    // "Tarifa 5" is stored as its number alone.
    EXPECT_EQ(Valor("TarifaActivaTPV"), "5");
    EXPECT_EQ(Valor("SerieTraspaseAutomatico"), "T");  // kept as it was
    // The existing row keeps its mixed spelling and gets the new value; no second row is added.
    EXPECT_EQ(Filas("ConceptoVarios"), (pruebas::FilasTexto{"SYSDBA|Conceptovarios|78"}));
    // The other user's row is left as it was, and saving adds a SYSDBA row with the same value.
    EXPECT_EQ(Filas("Deriviviz"), (pruebas::FilasTexto{"OTRO|DERIVIVIZ|D1", "SYSDBA|DERIVIVIZ|D1"}));
    // The company parameters were loaded again.
    EXPECT_DOUBLE_EQ(TAp().Iva2, 16.5);
    // The message list is printed on failure to show what the save reported.
    EXPECT_EQ(mensajes->mensajes.size(), 0u) << mensajes->textos().join('\n').toStdString();

    // Read again, the values come back as they were saved.
    ValoresParametros otra = reglas->Activa();
    // Reading again after CierraConfiguracion still works here, and each edited item comes back as
    // the screen text that was saved.
    for (const char* item : {"Iva2", "Iva3", "Agenda", "TarifaActivaTPV", "ConceptoVarios", "ConfirmacionCV"})
        EXPECT_EQ(otra[item], v[item]) << item;
}

TEST_F(EmpresaParametros, UnaImpresoraQueYaNoEstaSeLeeYGrabaVacia) {
    Pon("Impresora1TPV", "ticket barra");
    Pon("Impresora2TPV", "Antigua");
    Pon("TipoImpresora2TPV", "Grafica,Media");
    // The installed printers must be set before the configuration is read, since reading maps
    // stored names onto them.
    reglas->PonImpresoras({"Ticket Barra", "Cocina"});
    reglas->AbreConfiguracion();
    ValoresParametros v = reglas->Activa();
    // "ticket barra" is matched to the installed "Ticket Barra" without regard to case.
    EXPECT_EQ(v["Impresora1TPV"], "Ticket Barra");
    // "Antigua" is not installed, so it shows empty.
    EXPECT_EQ(v["Impresora2TPV"], "");
    EXPECT_EQ(v["TipoImpresora2TPV"], "Grafica,Media");
    v["Impresora3TPV"] = "Cocina";
    ASSERT_EQ(reglas->Graba(v), ReglasParametros::Resultado::Grabado);
    reglas->CierraConfiguracion();
    // Impresora1TPV is rewritten with the installed spelling.
    EXPECT_EQ(Valor("Impresora1TPV"), "Ticket Barra");
    EXPECT_EQ(Valor("Impresora3TPV"), "Cocina");
    // The store keeps an empty value as null.
    EXPECT_EQ(Valor("Impresora2TPV"), "null");
    reglas->AbreConfiguracion();
    v = reglas->Activa();
    reglas->CierraConfiguracion();
    EXPECT_EQ(v["Impresora2TPV"], "");
    EXPECT_EQ(v["Impresora3TPV"], "Cocina");
}

TEST_F(EmpresaParametros, UnaCuentaTPVFueraDel430NoGrabaNada) {
    // Both an empty account and one outside 430 must be refused.
    for (const char* cuenta : {"", "431000001"}) {
        SCOPED_TRACE(cuenta);
        // Messages are cleared for each case so the single-message check below counts only this
        // attempt.
        mensajes->limpia();
        // Snapshot of the whole table to prove that nothing at all, not even the rate or the
        // series also edited here, gets written.
        const pruebas::FilasTexto antes = TodaLaTabla();
        reglas->AbreConfiguracion();
        ValoresParametros v = reglas->Activa();
        v["CtaTPVCV"] = cuenta;
        v["Iva2"] = "99";
        v["SerieAsientoCV"] = "Z";
        // Graba refuses the whole save rather than saving the other items.
        EXPECT_EQ(reglas->Graba(v), ReglasParametros::Resultado::CuentaTPVIncorrecta);
        reglas->CierraConfiguracion();
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        EXPECT_EQ(mensajes->mensajes.front().texto, "Código Cuenta TPV Incorrecto, Mayor 430 ...");
        EXPECT_EQ(TodaLaTabla(), antes);
    }
}

TEST_F(EmpresaParametros, SinFilasMuestraLosDefectosYGrabaCadaItem) {
    // With the table empty every value comes from the catalogue's defaults.
    empresa.ejecuta("delete from Configuracion");
    reglas->AbreConfiguracion();
    ValoresParametros v = reglas->Activa();
    // Activa returns one value for each catalogue item.
    EXPECT_EQ(v.size(), parametros::CatalogoConfiguracion().size());
    EXPECT_EQ(v["Agenda"], "No");
    EXPECT_EQ(v["ConfirmacionCC"], "Sin Confirmación");
    EXPECT_EQ(v["GastosPG"], "No");
    EXPECT_EQ(v["TarifaActivaTPV"], "Articulo");
    EXPECT_EQ(v["Iva1"], "");
    EXPECT_EQ(v["PerdidasGanancias"], "129000001");
    EXPECT_EQ(v["SoportadoImportacionInversion"], "472000006");
    EXPECT_EQ(v["Comodin"], "*");
    EXPECT_EQ(v["CtaTPVCV"], "");

    // The default account is empty and would fail the 430 check, so one is set before saving.
    v["CtaTPVCV"] = "430000009";
    EXPECT_EQ(reglas->Graba(v), ReglasParametros::Resultado::Grabado);
    reglas->CierraConfiguracion();
    // Count(*) and Count(distinct Upper(CodigoItem)) both equal to the catalogue size mean one row
    // for each item and no duplicates in any case; min and max of Usuario equal mean all rows
    // belong to SYSDBA.
    const auto filas = pruebas::Filas(empresa.db(),
                                      "select Count(*), Count(distinct Upper(CodigoItem)), "
                                      "Min(Usuario), Max(Usuario) from Configuracion");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0].asInteger(), qint64(parametros::CatalogoConfiguracion().size()));
    EXPECT_EQ(filas[0][1].asInteger(), qint64(parametros::CatalogoConfiguracion().size()));
    EXPECT_EQ(filas[0][2].asString(), "SYSDBA");
    EXPECT_EQ(filas[0][3].asString(), "SYSDBA");
    EXPECT_EQ(Valor("PerdidasGanancias"), "129000001");
    // The reloaded company parameters take the investment accounts under the form's names.
    EXPECT_EQ(TAp().SoportadoIntracomunitarioInversiones.texto(), "472000005");
    EXPECT_EQ(TAp().SoportadoImportacionInversiones.texto(), "472000006");
    // Empty rate and unticked switch are stored as "0" and "No"; the "Articulo" rate entry is
    // stored as "0".
    EXPECT_EQ(Valor("Iva1"), "0");
    EXPECT_EQ(Valor("Agenda"), "No");
    EXPECT_EQ(Valor("TarifaActivaTPV"), "0");
    EXPECT_EQ(Valor("CtaTPVCV"), "430000009");
    // FacturaPDA02 also has exactly one row.
    EXPECT_EQ(Filas("FacturaPDA02").size(), 1u);
}

TEST_F(EmpresaParametros, ElOrdenTactilSeGrabaEnElPeso) {
    // Three visible, current articles of family FZ1 with weights 1 to 3, in Peso order ALFA, BETA,
    // GAMMA.
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, Familia, Peso, Visible, Obsoleto) "
        "values ('PA1', 'ALFA', 'FZ1', 1, 'Si', 'No')");
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, Familia, Peso, Visible, Obsoleto) "
        "values ('PA2', 'BETA', 'FZ1', 2, 'Si', 'No')");
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, Familia, Peso, Visible, Obsoleto) "
        "values ('PA3', 'GAMMA', 'FZ1', 3, 'Si', 'No')");
    // Hidden and obsolete articles are not ordered.
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, Familia, Peso, Visible, Obsoleto) "
        "values ('PA4', 'OCULTO', 'FZ1', 4, 'No', 'No')");
    // FZ2 holds only an obsolete article, so it should not be offered as a family.
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, Familia, Peso, Visible, Obsoleto) "
        "values ('PA5', 'VIEJO', 'FZ2', 1, 'Si', 'Si')");

    const QStringList familias = reglas->FamiliasTactil();
    EXPECT_TRUE(familias.contains("FZ1"));
    EXPECT_FALSE(familias.contains("FZ2"));
    // Articles come back by denomination in Peso order, without the hidden PA4.
    QStringList lineas = reglas->ArticulosFamilia("FZ1");
    ASSERT_EQ(lineas, (QStringList{"ALFA", "BETA", "GAMMA"}));
    // Moving row 1 down gives BETA, ALFA, GAMMA and returns row 2.
    EXPECT_EQ(ReglasParametros::BajaLinea(lineas, 1), 2);
    // The new positions are written as weights: BETA gets 1, ALFA 2 and GAMMA 3; the hidden PA4
    // and the FZ2 article keep theirs.
    ASSERT_TRUE(reglas->GrabaOrdenArticulos("FZ1", lineas));
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select CodigoArticulos, Peso from Articulos where Familia in ('FZ1', "
                              "'FZ2') order by CodigoArticulos"),
              (pruebas::FilasTexto{"PA1|2", "PA2|1", "PA3|3", "PA4|4", "PA5|1"}));
    // Reading the family again returns the saved order.
    EXPECT_EQ(reglas->ArticulosFamilia("FZ1"), (QStringList{"BETA", "ALFA", "GAMMA"}));
}

TEST_F(EmpresaParametros, BorraSoloLasParrillasGuardadas) {
    // One saved grid (PARRILLA) and one row of another type, with keys high enough to stay apart
    // from the template's rows.
    empresa.ejecuta("insert into Graficos (Primario, TipoGrafico, Descripcion) values (900001, 'PARRILLA', 'P1')");
    empresa.ejecuta("insert into Graficos (Primario, TipoGrafico, Descripcion) values (900002, 'Correos', 'C1')");
    ASSERT_TRUE(reglas->BorraParrillas());
    // Only the Correos row is left, so only rows of type PARRILLA are deleted.
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select TipoGrafico, Descripcion from Graficos where Primario >= 900001"),
              (pruebas::FilasTexto{"Correos|C1"}));
}

// ---------------------------------------------------------------- the form

class EmpresaFormularioParametros : public EmpresaParametros {
protected:
    // The standard edition unless a test says otherwise (the program's title makes it the
    // laboratory's).
    void SetUp() override {
        EmpresaParametros::SetUp();
        TAp().EdicionCompleta = 0;
    }
    template <class T>
    T* Hijo(THPARAMETROS& f, const char* nombre) {
        // Looks the child up by object name; a missing one is recorded as a non-fatal failure and
        // returned as null, so callers check it with ASSERT_TRUE before use.
        T* w = f.findChild<T*>(QString::fromLatin1(nombre));
        if (!w) ADD_FAILURE() << "sin " << nombre;
        return w;
    }
};

TEST_F(EmpresaFormularioParametros, ConLasTeclasGrabaLaFilaYRechazaLaCuentaTPV) {
    // An empty counter-sale account makes the first Ok fail the 430 check.
    Pon("CtaTPVCV", "");
    Pon("SerieTraspaseAutomatico", "T");
    THPARAMETROS f;
    f.setWindowTitle("Configuración Sistema");
    f.show();
    f.activateWindow();
    // Keys are sent only once the window is active, so they reach the focused control.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.PaginaActual(), "TabGeneral");
    // 15 menu entries, the standard edition's list.
    EXPECT_EQ(f.MCParametros->Lista()->count(), 15);

    // The page menu's entry runs its action: the page shows and its field has the focus.
    f.MCParametros->EjecutaAccion("General Documentos");
    EXPECT_EQ(f.PaginaActual(), "TabGeneralDocumentos");
    auto* serie = Hijo<TIBEditGet>(f, "ESerieTraspaseAutomatico");
    ASSERT_TRUE(serie);
    EXPECT_EQ(serie->text(), "T");
    serie->setFocus();
    // Selecting all first makes the typed "TR" replace the stored "T".
    serie->selectAll();
    QTest::keyClicks(serie, "TR");
    auto* tanto = Hijo<TIBEditGet>(f, "EIva2");
    ASSERT_TRUE(tanto);
    tanto->setFocus();
    tanto->selectAll();
    QTest::keyClicks(tanto, "16,5");
    // End: the focus to Ok, whatever control has it.
    QTest::keyClick(tanto, Qt::Key_End);
    EXPECT_EQ(f.focusWidget(), f.BOk);

    // The empty counter-sale account: refused, its page shown and nothing saved.
    QTest::keyClick(f.BOk, Qt::Key_Space);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.PaginaActual(), "TabCabVentas");
    // The refused account leaves the focus on its own control on the header sales page.
    EXPECT_EQ(f.focusWidget(), f.Control("CtaTPVCV"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Código Cuenta TPV Incorrecto, Mayor 430 ..."});
    // Nothing saved: the series is still "T".
    EXPECT_EQ(Valor("SerieTraspaseAutomatico"), "T");

    QTest::keyClicks(f.Control("CtaTPVCV"), "430000002");
    // End again takes the focus back to Ok before it is pressed the second time.
    QTest::keyClick(f.Control("CtaTPVCV"), Qt::Key_End);
    QTest::keyClick(f.BOk, Qt::Key_Space);
    // The second Ok passes the check, saves and closes the form as accepted.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Valor("SerieTraspaseAutomatico"), "TR");
    EXPECT_EQ(Valor("CtaTPVCV"), "430000002");
    EXPECT_EQ(Valor("Iva2"), "16.50");  // the field shows its picture's two decimals once left
    // In the standard edition closing does not end the program.
    EXPECT_FALSE(DMFactu().FinAplicacion);
}

TEST_F(EmpresaFormularioParametros, EscCierraSinGrabar) {
    Pon("SerieTraspaseAutomatico", "T");
    THPARAMETROS f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* serie = Hijo<TIBEditGet>(f, "ESerieTraspaseAutomatico");
    ASSERT_TRUE(serie);
    serie->setFocus();
    QTest::keyClicks(serie, "X");
    // Typing pending: Escape asks as the close button does; "No" leaves without saving.
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(serie, Qt::Key_Escape);
    // Exactly one message, the exit question.
    EXPECT_EQ(mensajes->textos(), QStringList{core::TextoPreguntaSalida()});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Answering "No" leaves the typed "X" unsaved.
    EXPECT_EQ(Valor("SerieTraspaseAutomatico"), "T");

    // "Si" saves through Ok and leaves; nothing typed: no question.
    mensajes->limpia();
    // A second form, on the same company, for the "Si" answer.
    THPARAMETROS g;
    g.show();
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    auto* otra = Hijo<TIBEditGet>(g, "ESerieTraspaseAutomatico");
    otra->setFocus();
    otra->selectAll();
    QTest::keyClicks(otra, "TZ");
    mensajes->respuestas = {core::Respuesta::Si};
    QTest::keyClick(otra, Qt::Key_Escape);
    EXPECT_EQ(mensajes->textos(), QStringList{core::TextoPreguntaSalida()});
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.result(), QDialog::Accepted);
    // Answering "Si" saves the typed "TZ" and the form ends accepted, as with Ok.
    EXPECT_EQ(Valor("SerieTraspaseAutomatico"), "TZ");
    mensajes->limpia();
    // A third form with nothing typed: Escape closes it and no question is asked.
    THPARAMETROS h;
    h.show();
    h.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
    QTest::keyClick(Hijo<TIBEditGet>(h, "ESerieTraspaseAutomatico"), Qt::Key_Escape);
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaFormularioParametros, LasPaginasSeVenYSeCapturan) {
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, Familia, Peso, Visible, Obsoleto) "
        "values ('PA1', 'ALFA', 'FZ1', 1, 'Si', 'No')");
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, Familia, Peso, Visible, Obsoleto) "
        "values ('PA2', 'BETA', 'FZ1', 2, 'Si', 'No')");
    // Two articles give the touch order page a family to show.
    THPARAMETROS f;
    f.setWindowTitle("Configuración Sistema");
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Images go to the folder in DALMURO_CAPTURAS, or to the test program's folder when that is
    // unset.
    f.grab().save(CarpetaCapturas() + "/ParametrosGeneral.png");
    for (const auto& [entrada, fichero] :
         {std::pair{"Copias Seguridad", "ParametrosCopias"}, std::pair{"General Documentos", "ParametrosDocumentos"},
          std::pair{"Tesoreria", "ParametrosTesoreria"}, std::pair{"PDAs y Propagación", "ParametrosPDA"}}) {
        f.MCParametros->EjecutaAccion(entrada);
        // Pending events are processed so the page change is painted before the grab.
        QCoreApplication::processEvents();
        f.grab().save(CarpetaCapturas() + "/" + fichero + ".png");
    }
    // The handheld page's action left the focus on its first field.
    EXPECT_EQ(f.focusWidget(), f.Control("FacturaPDA01"));
    // The backup page's buttons.
    f.MCParametros->EjecutaAccion("Copias Seguridad");
    // The folder picker is replaced with a lambda, so no dialog opens and the click gets a fixed
    // path; the lambda also checks the picker's title.
    f.EligeCarpeta = [](const QString& titulo, const QString&) {
        EXPECT_EQ(titulo, "Seleccione Carpeta ...");
        return QStringLiteral("/copias/uno");
    };
    // This button fills the first backup folder from the picker; SpeedButton16 then empties it.
    f.SPDirectorioCopia1->click();
    EXPECT_EQ(qobject_cast<TIBEditGet*>(f.Control("DirectorioCopiaCS1"))->text(), "/copias/uno");
    f.SpeedButton16->click();
    EXPECT_EQ(qobject_cast<TIBEditGet*>(f.Control("DirectorioCopiaCS1"))->text(), "");
    // SpeedButton3 fills the backup computer field with some non-empty text.
    f.SpeedButton3->click();
    EXPECT_FALSE(qobject_cast<TIBEditGet*>(f.Control("EquipoCopiaCS"))->text().isEmpty());

    // The touch order: the family's articles in their order, moved with the buttons.
    f.MCParametros->EjecutaAccion("Orden Articulos Táctil");
    EXPECT_EQ(f.PaginaActual(), "TabArticulos");
    // Choosing FZ1 loads its articles in Peso order.
    f.CFamilia->setCurrentIndex(f.CFamilia->findText("FZ1"));
    EXPECT_EQ(f.LineasArticulos(), (QStringList{"ALFA", "BETA"}));
    // The down button swaps ALFA with BETA.
    f.SPAbajo->click();
    EXPECT_EQ(f.LineasArticulos(), (QStringList{"BETA", "ALFA"}));
    f.grab().save(CarpetaCapturas() + "/ParametrosOrdenArticulos.png");
    // Saving writes the new weights and reports success with a message.
    f.SPGrabar->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Nuevo ORDEN Grabado Satisfactoriamente ..."});
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select CodigoArticulos, Peso from Articulos where Familia = 'FZ1' "
                              "order by CodigoArticulos"),
              (pruebas::FilasTexto{"PA1|2", "PA2|1"}));
    // reject closes the form; the touch order was already saved by its own button.
    f.reject();
}

TEST_F(EmpresaFormularioParametros, EnElLaboratorioCerrarTerminaElPrograma) {
    // EdicionCompleta 1 is the laboratory edition.
    TAp().EdicionCompleta = 1;
    THPARAMETROS f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The laboratory edition opens on TKestrima with its four menu entries, and Deriviviz is not
    // shown.
    EXPECT_EQ(f.PaginaActual(), "TKestrima");
    EXPECT_EQ(f.MCParametros->Lista()->count(), 4);
    EXPECT_FALSE(f.Control("Deriviviz")->isVisibleTo(&f));
    // Closing in this edition warns that the program must be loaded again and sets FinAplicacion.
    f.reject();
    EXPECT_EQ(mensajes->textos(), QStringList{"Vuelva a Cargar la Aplicación ..."});
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Aviso);
    EXPECT_TRUE(DMFactu().FinAplicacion);
}

TEST_F(EmpresaFormularioParametros, ElRegistroAbreElFormulario) {
    // Registers the form's creator under its name, so the registry can build it.
    RegistraTHPARAMETROS();
    // The created widget is owned by the unique_ptr and destroyed at the end of the test.
    std::unique_ptr<QWidget> f(RegistroFormularios::instancia().Crea("THPARAMETROS"));
    EXPECT_NE(qobject_cast<THPARAMETROS*>(f.get()), nullptr);
    // The registration is removed so it does not outlast the test.
    RegistroFormularios::instancia().Quita("THPARAMETROS");
}

}  // namespace
