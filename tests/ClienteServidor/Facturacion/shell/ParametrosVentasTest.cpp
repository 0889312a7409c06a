// The sales header and sales line pages of the configuration parameters form: their items against
// the page lists, the encodings of their lists, masks and ticket keys, and every item set in the
// real form, saved, read back from "Configuracion" and shown again.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <map>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"
#include "ClienteServidor/Facturacion/shell/ReglasParametros.h"
#include "ClienteServidor/Facturacion/shell/THPARAMETROS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBEquisGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

using parametros::Codificacion;
using parametros::ItemConfiguracion;
using parametros::ReglasParametros;
using parametros::TipoControl;

namespace {

// Tests the two sales pages of the parameters form, header (TabCabVentas) and lines
// (TabLinVentas): their item lists and groups in the catalogue, the list, mask and ticket key
// encodings, and a round trip of every item through the real form. kPaginas feeds
// ItemsDeLasPaginas, which joins both pages' items in page order for the catalogue test, the
// deletion helper and the round trip. In the round trip every control is set, Ok saves, and the
// rows are checked against each item's encoding: keys hashed, list positions saved as indexes. The
// program's own reader then needs AbreConfiguracion before LeeItem and CierraConfiguracion after,
// and a second form must show the same values again.
const QStringList kPaginas = {"TabCabVentas", "TabLinVentas"};

// Header items first, then line items, each page in catalogue order.
std::vector<const ItemConfiguracion*> ItemsDeLasPaginas() {
    std::vector<const ItemConfiguracion*> items;
    for (const QString& p : kPaginas) {
        const auto de = parametros::ItemsPagina(p);
        items.insert(items.end(), de.begin(), de.end());
    }
    return items;
}

// Item names of one page, in catalogue order, to compare with the literal lists.
QStringList Nombres(const QString& pagina) {
    QStringList n;
    for (const ItemConfiguracion* i : parametros::ItemsPagina(pagina)) n << i->Item;
    return n;
}

// Throws std::logic_error for a name not in the catalogue, so a misspelt item fails the test
// instead of dereferencing null.
const ItemConfiguracion& Item(const char* nombre) {
    const ItemConfiguracion* i = parametros::BuscaItem(QString::fromLatin1(nombre));
    if (!i) throw std::logic_error(std::string("sin item ") + nombre);
    return *i;
}

// ---------------------------------------------------------------- the catalogue

TEST(CatalogoParametrosVentas, LasPaginasTienenSusItemsEnOrden) {
    // The pages' lists, in page order, written from the item tables.
    const QStringList cabeceras = QStringLiteral(
        "AlbaranCV FormaPagoCV RepresentanteCV ColaboradorCV CentroCosteCV ReferenciaClienteCV "
        "ReferenciaClientePeriodicaCV ZonaVentaCV DivisaCV CambioCV AgenciaTTeCV DescuentoGeneralCV TicketCV "
        "VehiculoCV BarcoCV DiscoCV AzulejoCV AridosCV ProntoPagoCV PortesCV ACuentaCV ListaCierraCV "
        "ObservacionesCV ExportacionCV VencimientosPedidosCV FacturaRecibosCV ObjetivosCV MensajeriaCV CtaTPVCV "
        "PuertoCajonCV AperturaCajonCV SerieTpvCV SerieTpvFraCV SumaTotalACV SumaTotalBCV SumaTotalCCV "
        "SumaTotalDCV RetencionCV TantoRetencionCV SuPedidoCV PantallaTactilCV PantallaVehiculoCV MesasTactilCV "
        "NoVerTicketsCV EstudiosCV ClaveBorraTicketCV ClaveTotalTicketCV NumeroSalasCV NumeroMesasCV "
        "FamiliaPrensaCV ProformaCV ReservaCV PresupuestoCV ReparacionCV MontadoresCV ParqueInfantilCV "
        "OperarioCV EnvioSMSCV AutoVentaCV CajaCV TarifaTPV DescuentoTPV ParadaTPV FuerzaImpresionTPV "
        "NoImprimeTicketTPV TicketComprimidoTPV NoImpresoraTicketTPV CopiasTicketTPV SinCambioTPV CortePapelTPV "
        "ControlCamareroTPV FuerzaPrimeraTPV ImprimeDirectoTPV AnchoPapelTPV PantallaDescuentoTPV CocinaTPV "
        "NombreFuenteTPV TarifaActivaTPV")
                                    .split(' ');
    const QStringList lineas = QStringLiteral(
        "FechaLV AlbaranLV TextosLV DescuentoArticuloLV DescuentoClienteLV DescuentoCascadaLV TarifaLV CantidadLV "
        "UnidadesALV UnidadesBLV UnidadesCLV UnidadesDLV UnidadesELV UnidadesFLV UnidadesGLV UnidadesHLV TallasLV "
        "TonosLV BarrasLV NombreArticuloLV ReferenciaLV IvaIncluidoLV VariosALV VariosBLV CajasLV PesoLV PaletsLV "
        "ContenedorLV MetrosCuadradosLV PiezasLV UbicacionLV GarantiaLV NumeroSerieLV ParadaLV VerTotalesLV "
        "VehiculoLV CostesLV BolsaFotosLV PrecioConIvaLV MultiCodigosLV ReferenciaCliLV TipoMaterialLV "
        "BuscaCodigosLV ProveedorLV TantoIvaLV AnchoTextosLV AnchoTextosPLV NoPermiteNegativosLV FormulaLV "
        "AvisaBajoMinimosLV PrecioReferenciaLV PrecioPiezaLV TarifaFamiliaLV CanonLV ArticuloAbonoLV "
        "ArticuloACuentaLV ArticuloCertificacionLV ArticuloDescuentoLV ArticuloEpigrafeLV LotesLV LotesAutoLV "
        "LotesSuperLV CajonesLV OtroEnvaseLV OperarioLV ObservacionesLV FechasCaducidadLV RegistroLV ColorLV "
        "SeccionLV OrigenDestinoLV ComisionLV DecimalImporteLV MascaraUnidadesLV MascaraPrecioLV MascaraCantidadLV "
        "MascaraUnidadesALV MascaraUnidadesBLV MascaraUnidadesCLV OperacionCantidadLV OperacionUnidadesALV "
        "OperacionUnidadesBLV OperacionUnidadesCLV")
                                 .split(' ');
    // These counts guard the literal lists against a lost or doubled word before they are compared
    // with the catalogue.
    ASSERT_EQ(cabeceras.size(), 78);
    ASSERT_EQ(lineas.size(), 83);
    EXPECT_EQ(Nombres("TabCabVentas"), cabeceras);
    EXPECT_EQ(Nombres("TabLinVentas"), lineas);

    // Counter-sale items ending in "TPV" load with the counter sale, the rest with the sales.
    int contado = 0;
    for (const ItemConfiguracion* i : ItemsDeLasPaginas()) {
        // An item ending in "TPV" belongs to group 5 and any other to group 3.
        const int grupo = i->Item.endsWith(QLatin1String("TPV")) ? 5 : 3;
        EXPECT_EQ(i->Grupo, grupo) << i->Item.toStdString();
        // Every item on these pages must name the frame it is laid out in.
        EXPECT_FALSE(i->Marco.isEmpty()) << i->Item.toStdString();
        contado += grupo == 5;
    }
    // 18 of the 161 items end in "TPV".
    EXPECT_EQ(contado, 18);
}

// ---------------------------------------------------------------- encodings

struct Caso {
    const char* item;
    const char* guardado;
    const char* pantalla;
    const char* regrabado;
};

TEST(CodificacionParametrosVentas, ListasYMascarasLeenYGrabanSuTexto) {
    // A list item shows its stored text only when it matches an entry without regard to case, as
    // "com2" gives "COM2"; otherwise, as with "LPT3:", "10" or "/", it falls back to the first
    // entry, which may be empty. A switch is ticked only by the exact "Si", so "SI" shows "No".
    const Caso casos[] = {
        {"PuertoCajonCV", "com2", "COM2", "COM2"},  // a list stored in another case
        {"PuertoCajonCV", "LPT3:", "", ""},         // not an entry: the empty first one
        {"PuertoCajonCV", "", "", ""},
        {"NumeroSalasCV", "", "1", "1"},
        {"NumeroSalasCV", "10", "1", "1"},
        {"CopiasTicketTPV", "3", "3", "3"},
        {"OperacionUnidadesBLV", "+", "+", "+"},
        {"OperacionUnidadesBLV", "/", "", ""},
        {"TarifaActivaTPV", "3", "Tarifa 3", "3"},
        {"TarifaActivaTPV", "Tarifa 3", "Articulo", "0"},  // a text that is no number
        {"MascaraUnidadesLV", "", "#,###,###", "#,###,###"},
        {"MascaraPrecioLV", "", "#,###,##0.00", "#,###,##0.00"},
        {"MascaraCantidadLV", "", "####", "####"},
        {"MascaraUnidadesCLV", "##0.0", "##0.0", "##0.0"},
        {"GarantiaLV", "Si", "Si", "Si"},
        {"GarantiaLV", "SI", "No", "No"},
        {"ClaveTotalTicketCV", "", "", ""},  // no key set stays unset
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.item) + " <" + c.guardado + ">");
        // Screen value from the stored text, then the resaved value from that screen value.
        const QString pantalla = ReglasParametros::ValorPantalla(Item(c.item), QString::fromUtf8(c.guardado));
        EXPECT_EQ(pantalla, QString::fromUtf8(c.pantalla));
        EXPECT_EQ(ReglasParametros::ValorGuardado(Item(c.item), pantalla), QString::fromUtf8(c.regrabado));
    }
}

TEST(CodificacionParametrosVentas, LasClavesDeTicketSeGuardanCifradas) {
    for (const char* nombre : {"ClaveBorraTicketCV", "ClaveTotalTicketCV"}) {
        SCOPED_TRACE(nombre);
        const ItemConfiguracion& item = Item(nombre);
        // The saved text of a key must not contain the plain text, yet ClaveTicketCorrecta must
        // accept the plain text against it.
        const QString guardada = ReglasParametros::ValorGuardado(item, "Borra 12");
        EXPECT_FALSE(guardada.contains("Borra 12"));
        EXPECT_TRUE(ClaveTicketCorrecta("Borra 12", guardada));
        // Shown and saved again unchanged, the hash stays the same key.
        EXPECT_EQ(ReglasParametros::ValorGuardado(item, ReglasParametros::ValorPantalla(item, guardada)), guardada);
    }
}

// ---------------------------------------------------------------- the form on the company

class EmpresaParametrosVentas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
    }

    // The company's rows, item upper-cased to value.
    std::map<QString, QString> FilasSysdba() {
        std::map<QString, QString> filas;
        for (const auto& fila : pruebas::Filas(empresa.db(),
                                               "select Upper(CodigoItem), ValorItem from Configuracion "
                                               "where Usuario = 'SYSDBA'"))
            filas[fila[0].asString().trimmed()] = fila[1].asString();
        return filas;
    }
    // As the program reads it.
    QString LeeItem(const QString& item) {
        // Reads through the application object's own reader, setting its user and item first, as
        // the program does; the configuration must be open, as the round trip does before calling
        // it.
        TIBAplicacion& ap = *DMFactu().Aplicacion;
        ap.Usuario = QStringLiteral("sysdba");
        ap.CodigoItem = item;
        return ap.LeeValor();
    }
    void BorraItemsDeLasPaginas() {
        QStringList nombres;
        // One delete for all 161 items, upper-cased and for every user, so both pages start with
        // nothing stored.
        for (const ItemConfiguracion* i : ItemsDeLasPaginas()) nombres << "'" + i->Item.toUpper() + "'";
        empresa.ejecuta("delete from Configuracion where Upper(CodigoItem) in (" + nombres.join(',') + ")");
    }
    void Pon(const QString& item, const QString& valor) {
        // Removes every row of the item in any spelling and for any user before inserting one
        // SYSDBA row.
        empresa.ejecuta("delete from Configuracion where Upper(CodigoItem) = '" + item.toUpper() + "'");
        empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', '" + item +
                        "', '" + valor + "')");
    }
    static void Abre(THPARAMETROS& f) {
        // Titles, shows and activates the form, then waits until it is active so keys reach it.
        f.setWindowTitle("Configuración Sistema");
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    static QString Muestra(THPARAMETROS& f, const ItemConfiguracion& item) {
        // Reads each control the way its kind shows a value: a switch as "Si" or "No", a list as
        // its current text, a field as its text; anything else gives "<sin control>", which makes
        // the comparison fail readably.
        QWidget* c = f.Control(item.Item);
        if (auto* equis = qobject_cast<TIBEquisGet*>(c)) return equis->isChecked() ? "Si" : "No";
        if (auto* lista = qobject_cast<TIBXComboGet*>(c)) return lista->currentText();
        if (auto* campo = qobject_cast<TIBEditGet*>(c)) return campo->text();
        return "<sin control>";
    }
};

// What the test types into a field: something its picture takes and its reader keeps.
QString TextoDePrueba(const ItemConfiguracion& item) {
    // Fields whose picture or reader needs a particular text, such as an account starting 430 for
    // CtaTPVCV or a small number for widths and decimals.
    static const std::map<QString, QString> propios = {
        {"CtaTPVCV", "430000123"},          {"SerieTpvCV", "T"},
        {"SerieTpvFraCV", "F"},             {"AperturaCajonCV", "27|112|0|10|100"},
        {"NumeroMesasCV", "12"},            {"DecimalImporteLV", "3"},
        {"AnchoTextosLV", "40"},            {"AnchoTextosPLV", "60"},
        {"AnchoPapelTPV", "58"},            {"MascaraUnidadesLV", "###,##0.000"},
        {"MascaraPrecioLV", "#,##0.0000"},  {"ClaveBorraTicketCV", "Borra 12"},
        {"ClaveTotalTicketCV", "Total 34"},
    };
    const auto p = propios.find(item.Item);
    if (p != propios.end()) return p->second;
    // Other masks get "##0.0".
    if (item.Item.startsWith(QLatin1String("Mascara"))) return QStringLiteral("##0.0");
    // Any other field gets its first three letters and "-x", so a name beginning "Alb" gives
    // "Alb-x".
    return item.Item.left(3) + QStringLiteral("-x");
}

TEST_F(EmpresaParametrosVentas, CadaItemSeGrabaSeLeeYSeVuelveAMostrar) {
    BorraItemsDeLasPaginas();
    const auto items = ItemsDeLasPaginas();
    // 161 = 78 header items + 83 line items.
    ASSERT_EQ(items.size(), 161u);

    THPARAMETROS f;
    Abre(f);
    // Nothing stored: switches off, lists on their first entry, fields empty or their default.
    for (const ItemConfiguracion* i : items) {
        // Unset values: switches show "No", lists their first entry and fields their catalogue
        // default.
        const QString vacio = i->Tipo == TipoControl::Interruptor ? "No"
                              : i->Tipo == TipoControl::Lista     ? i->Entradas.front()
                                                                  : i->Defecto;
        EXPECT_EQ(Muestra(f, *i), vacio) << i->Item.toStdString();
    }

    // Every control to a value of its kind that is not the one shown: switches ticked, lists on
    // their last entry, fields typed.
    std::map<QString, QString> tecleado;
    for (const ItemConfiguracion* i : items) {
        QWidget* c = f.Control(i->Item);
        ASSERT_TRUE(c) << i->Item.toStdString();
        // Each control's object name must be the item's NombreControl.
        EXPECT_EQ(c->objectName(), i->NombreControl());
        if (auto* equis = qobject_cast<TIBEquisGet*>(c)) {
            equis->setChecked(true);
            tecleado[i->Item] = "Si";
        } else if (auto* lista = qobject_cast<TIBXComboGet*>(c)) {
            // The last entry is chosen so it differs from the first entry shown while nothing was
            // stored.
            lista->setCurrentIndex(lista->count() - 1);
            tecleado[i->Item] = lista->currentText();
        } else if (auto* campo = qobject_cast<TIBEditGet*>(c)) {
            campo->setText(TextoDePrueba(*i));
            tecleado[i->Item] = TextoDePrueba(*i);
        } else {
            ADD_FAILURE() << "control desconocido: " << i->Item.toStdString();
        }
    }
    // Clicking Ok saves; CtaTPVCV was typed as "430000123", so the account check passes.
    f.BOk->click();
    ASSERT_FALSE(f.isVisible()) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();

    // Stored by the encoding of each control, one company row each.
    const auto filas = FilasSysdba();
    // The program's reader needs the configuration open for LeeItem; it is closed after the loop.
    DMFactu().Aplicacion->AbreConfiguracion();
    std::map<QString, QString> guardado;
    for (const ItemConfiguracion* i : items) {
        SCOPED_TRACE(i->Item.toStdString());
        const QString leido = LeeItem(i->Item);
        guardado[i->Item] = leido;
        const auto fila = filas.find(i->Item.toUpper());
        ASSERT_NE(fila, filas.end());
        // The raw row and the program's reader must agree.
        EXPECT_EQ(fila->second, leido);
        const QString& v = tecleado[i->Item];
        // A key is stored hashed, and ClaveTicketCorrecta must accept the typed text against it.
        if (i->Codigo == Codificacion::Clave) {
            EXPECT_FALSE(leido.contains(v));
            EXPECT_TRUE(ClaveTicketCorrecta(v, leido));
        } else if (i->Codigo == Codificacion::PosicionLista) {
            // A list saved by position stores the entry's index, so the last entry of a
            // three-entry list is stored as "2".
            EXPECT_EQ(leido, QString::number(i->Entradas.indexOf(v)));
        } else {
            EXPECT_EQ(leido, v);
        }
    }
    DMFactu().Aplicacion->CierraConfiguracion();

    // The sales options were loaded again from what was saved.
    const OpcionesVentas& op = OpVentas();
    EXPECT_EQ(op.PresupuestoCV.texto(), "Si");
    EXPECT_EQ(op.GarantiaLV.texto(), "Si");
    EXPECT_EQ(op.ObservacionesLV.texto(), "Si");
    EXPECT_EQ(op.CtaTpvCV.texto(), "430000123");
    EXPECT_EQ(op.SerieTPVCV.texto(), "T");
    EXPECT_EQ(op.SerieTPVFraCV.texto(), "F");
    EXPECT_EQ(op.NumeroSalasCV.texto(), "9");
    EXPECT_EQ(op.NumeroMesasCV.texto(), "12");
    EXPECT_EQ(op.OperacionUnidadesCLV.texto(), "+");
    EXPECT_EQ(op.AnchoTextosPLV, 60);
    EXPECT_EQ(op.ArticuloEpigrafeLV.texto(), tecleado["ArticuloEpigrafeLV"]);
    // The loaded ticket key holds the hash, checked against the typed "Total 34".
    EXPECT_TRUE(ClaveTicketCorrecta("Total 34", op.ClaveTotalTicketCV));

    // Opened again, every control shows what was saved.
    THPARAMETROS otra;
    Abre(otra);
    for (const ItemConfiguracion* i : items) {
        // Keys show the stored hash again, and every other control what was set before saving.
        const QString esperado = i->Codigo == Codificacion::Clave ? guardado[i->Item] : tecleado[i->Item];
        EXPECT_EQ(Muestra(otra, *i), esperado) << i->Item.toStdString();
    }
    // The keys never show as text.
    EXPECT_EQ(qobject_cast<TIBEditGet*>(otra.Control("ClaveBorraTicketCV"))->echoMode(), QLineEdit::Password);
    // reject closes the second form without saving.
    otra.reject();
}

TEST_F(EmpresaParametrosVentas, LoGuardadoFueraDeLasListasYLasClavesEnClaroSeCorrigenAlGrabar) {
    // Stored texts outside their lists, a key left in plain text and an empty key; the account is
    // valid so Ok can save.
    Pon("PuertoCajonCV", "LPT3:");
    Pon("CopiasTicketTPV", "copias");
    Pon("OperacionCantidadLV", "*");
    Pon("TarifaActivaTPV", "3");
    Pon("NumeroSalasCV", "4");
    Pon("ClaveBorraTicketCV", "1234");  // left in clear by an older form
    Pon("ClaveTotalTicketCV", "");
    Pon("CtaTPVCV", "430000001");

    THPARAMETROS f;
    Abre(f);
    f.MCParametros->EjecutaAccion("Cabeceras Ventas");
    EXPECT_EQ(f.PaginaActual(), "TabCabVentas");
    EXPECT_EQ(Muestra(f, Item("PuertoCajonCV")), "");
    // "copias" is not an entry of CopiasTicketTPV, so its first entry "1" is shown.
    EXPECT_EQ(Muestra(f, Item("CopiasTicketTPV")), "1");
    EXPECT_EQ(Muestra(f, Item("OperacionCantidadLV")), "*");
    EXPECT_EQ(Muestra(f, Item("TarifaActivaTPV")), "Tarifa 3");
    EXPECT_EQ(Muestra(f, Item("NumeroSalasCV")), "4");

    // Saved untouched with the keys.
    QTest::keyClick(f.Control("CtaTPVCV"), Qt::Key_End);
    QTest::keyClick(f.BOk, Qt::Key_Space);
    ASSERT_FALSE(f.isVisible()) << mensajes->textos().join('\n').toStdString();
    const auto filas = FilasSysdba();
    // The texts outside their lists are saved as what the form showed.
    EXPECT_EQ(filas.at("PUERTOCAJONCV"), "");
    EXPECT_EQ(filas.at("COPIASTICKETTPV"), "1");
    EXPECT_EQ(filas.at("OPERACIONCANTIDADLV"), "*");
    EXPECT_EQ(filas.at("TARIFAACTIVATPV"), "3");
    EXPECT_EQ(filas.at("NUMEROSALASCV"), "4");
    // An empty key stays empty instead of being hashed.
    EXPECT_EQ(filas.at("CLAVETOTALTICKETCV"), "");
    // The plain "1234" is replaced by its hash, which still accepts "1234".
    EXPECT_NE(filas.at("CLAVEBORRATICKETCV"), "1234");
    EXPECT_TRUE(ClaveTicketCorrecta("1234", filas.at("CLAVEBORRATICKETCV")));
}

TEST_F(EmpresaParametrosVentas, LasDosPaginasSeVen) {
    THPARAMETROS f;
    Abre(f);
    // A fixed size, so the layout and the captured images are the same on every run.
    f.resize(1024, 740);
    for (const auto& [entrada, pagina, fichero] :
         {std::tuple{"Cabeceras Ventas", "TabCabVentas", "ParametrosCabecerasVentas"},
          std::tuple{"Lineas Ventas", "TabLinVentas", "ParametrosLineasVentas"}}) {
        f.MCParametros->EjecutaAccion(entrada);
        EXPECT_EQ(f.PaginaActual(), pagina);
        // The capture must give back a non-empty result.
        EXPECT_FALSE(pruebas::Captura(f, fichero).isEmpty());
        // Every control of the page is laid out inside it, none on top of another.
        QWidget* hoja = f.Pagina(pagina);
        std::vector<QRect> sitios;
        for (const ItemConfiguracion* i : parametros::ItemsPagina(pagina)) {
            QWidget* c = f.Control(i->Item);
            ASSERT_TRUE(c->isVisibleTo(hoja)) << i->Item.toStdString();
            // The control's rectangle in the page's coordinates, so controls inside different
            // frames can be compared.
            const QRect r(c->mapTo(hoja, QPoint(0, 0)), c->size());
            // Each rectangle is checked against every one placed before it, so any two overlapping
            // controls fail, named by the later item.
            for (const QRect& otro : sitios) EXPECT_FALSE(r.intersects(otro)) << i->Item.toStdString();
            sitios.push_back(r);
        }
    }
    // reject closes the form without saving.
    f.reject();
}

}  // namespace
