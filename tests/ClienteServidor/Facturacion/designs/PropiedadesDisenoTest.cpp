// The property dialogs of the designer: what each shows of a placed object, what "Grabar" writes
// into it and what "Cancelar" and Escape leave, the sources and fields of the field dialog, the
// "Font" button per paper, the dot-matrix styles, the picture files and the box colour; and
// pictures of the dialogs for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ClienteServidor/Facturacion/designs/DialogosDiseno.h"
#include "ClienteServidor/Facturacion/designs/THFUENTESMATRICIALES.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESCAMPOS.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESCUADROS.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESGRAFICO.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESTEXTOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBDibujoDisenos.h"
#include "IBObjetos/print/IBObjetoDisenos.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// The default context is a sales invoice on A4, so the field dialog offers TemCabVentas and
// TemLinVentas and the Font button opens the Windows font chooser.
const ContextoDiseno kVentasFactura{"Ventas", "Factura", piA4};

// Objects are created as children of `pagina`, so Qt deletes them with the fixture. Each test gets
// a fresh message registry, so the message counts below start from zero.
class PropiedadesDiseno : public ::testing::Test {
protected:
    void SetUp() override {
        // ServicioMensajes takes the registry over; `mensajes` keeps a plain pointer for reading
        // what the code under test reported.
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
    }

    // A placed field, text or picture as the designer leaves it.
    TIBObjetoDisenos& Objeto(TTipoObjeto tipo, const QString& caption, TTipoParte parte = tpCabecera) {
        // The parent `pagina` owns the object; callers get a reference and never delete it.
        auto* o = new TIBObjetoDisenos(&pagina);
        o->TipoObjeto = tipo;
        o->setText(caption);
        o->Parte = parte;
        // Courier New is the font the Font-button tests expect to find preset in the chooser.
        o->setFont(QFont("Courier New", 9));
        return *o;
    }
    // Red colour, pen 2 and shadow 3 are the values the box tests expect back after a cancel.
    TIBDibujoDisenos& Cuadro(TTipoCuadro tipo) {
        auto* c = new TIBDibujoDisenos(&pagina);
        c->PonTipoCuadro(tipo);
        c->Lapiz = 2;
        c->PonSombra(3);
        c->Color = QColor(255, 0, 0);
        return *c;
    }

    // The field list of a source without a database: two columns named after it.
    static QStringList Columnas(const QString& fuente) { return {"CODIGO", "NOMBRE", fuente.toUpper()}; }

    // ListaCampos must be set before Prepara, which already asks for the fields of the part's
    // first source. Each request is logged in fuentesLeidas in order, so no database is needed.
    std::unique_ptr<THPROPIEDADESCAMPOS> DialogoCampo(TIBObjetoDisenos& o, const ContextoDiseno& c = kVentasFactura) {
        auto d = std::make_unique<THPROPIEDADESCAMPOS>();
        d->ListaCampos = [this](const QString& f) {
            fuentesLeidas << f;
            return Columnas(f);
        };
        d->Prepara(o, c);
        return d;
    }

    // The combo box texts, in display order.
    static QStringList Elementos(const QComboBox& c) {
        QStringList l;
        for (int i = 0; i < c.count(); ++i) l << c.itemText(i);
        return l;
    }

    // The user picks with the keyboard: the box takes the focus and the arrow moves it.
    static void Baja(QComboBox& c, int veces = 1) {
        // The box takes focus first so the key reaches it; from no selection, the first Down picks
        // item 0.
        c.setFocus();
        for (int i = 0; i < veces; ++i) QTest::keyClick(&c, Qt::Key_Down);
    }
    // selectAll makes the typed text replace the value instead of adding to it.
    static void Teclea(QSpinBox& n, const QString& texto) {
        n.setFocus();
        n.selectAll();
        QTest::keyClicks(&n, texto);
    }

    QWidget pagina;
    core::RegistroMensajes* mensajes = nullptr;
    // Every source the field dialog asked ListaCampos for, in order.
    QStringList fuentesLeidas;
};

}  // namespace

// Situa moves a dialog left or up just enough to end inside 800 × 600, each axis on its own. At
// (700, 500) a 300 × 200 dialog would end at (1000, 700), so it goes to (500, 400); at (790, 100)
// only x moves.
TEST(DialogosDiseno, SeRetiranParaAcabarDentroDe800Por600) {
    struct Caso {
        QPoint deseado;
        QSize tamano;
        QPoint esperado;
    };
    const Caso casos[] = {
        {{100, 100}, {300, 200}, {100, 100}},  // fits
        {{500, 400}, {300, 200}, {500, 400}},  // ends exactly at 800 by 600
        {{700, 500}, {300, 200}, {500, 400}},  // near the bottom-right corner
        {{790, 100}, {300, 200}, {500, 100}}, {{100, 590}, {300, 200}, {100, 400}},
    };
    for (const Caso& c : casos) EXPECT_EQ(DialogosDiseno::Situa(c.deseado, c.tamano), c.esperado) << c.deseado.x();
}

// ---- Field dialog

TEST_F(PropiedadesDiseno, ElCampoOfreceLasFuentesDeSuParteYSusCampos) {
    TIBObjetoDisenos& o = Objeto(toCampo, "Nuevo ...");
    auto d = DialogoCampo(o);
    // The header of a sales invoice offers one source, already chosen, and lists its columns with
    // none picked.
    EXPECT_EQ(Elementos(*d->CTabla), QStringList{"TemCabVentas"});
    EXPECT_EQ(d->CTabla->currentIndex(), 0);
    EXPECT_EQ(Elementos(*d->CCampos), Columnas("TemCabVentas"));
    EXPECT_EQ(d->CCampos->currentIndex(), -1);  // the object has no field yet
    EXPECT_EQ(d->ETitulo->text(), "");          // nor a title

    // The body offers only the line source, with its fields; the footer the header's again.
    Baja(*d->CParte);
    // The part box runs header, lines, footer.
    EXPECT_EQ(d->CParte->currentText(), "Lineas");
    EXPECT_EQ(Elementos(*d->CTabla), QStringList{"TemLinVentas"});
    EXPECT_EQ(Elementos(*d->CCampos), Columnas("TemLinVentas"));
    // Changing the part picks the first field of the new source and rewrites the title from it.
    EXPECT_EQ(d->ETitulo->text(), "  CODIGO<-TemLinVentas");
    Baja(*d->CParte);
    EXPECT_EQ(d->CParte->currentText(), "Pie");
    EXPECT_EQ(Elementos(*d->CTabla), QStringList{"TemCabVentas"});
    // Fields are read again for each part shown, the header's twice, so nothing is cached between
    // parts.
    EXPECT_EQ(fuentesLeidas, (QStringList{"TemCabVentas", "TemLinVentas", "TemCabVentas"}));
}

TEST_F(PropiedadesDiseno, ElegirElCampoNombrePoneSuTitulo) {
    TIBObjetoDisenos& o = Objeto(toCampo, "Nuevo ...");
    auto d = DialogoCampo(o);
    Baja(*d->CCampos, 2);  // from none: CODIGO, then NOMBRE
    EXPECT_EQ(d->CCampos->currentText(), "NOMBRE");
    // Picking a field rewrites the title as two spaces, the field, "<-" and the source, the same
    // text Titulo builds.
    EXPECT_EQ(d->ETitulo->text(), "  NOMBRE<-TemCabVentas");
    EXPECT_EQ(THPROPIEDADESCAMPOS::Titulo("NOMBRE", "TemCabVentas"), "  NOMBRE<-TemCabVentas");
}

// A purchase receipt's header has no source, so both lists stay empty and ListaCampos is never
// called. Accepting then clears the stored source and field.
TEST_F(PropiedadesDiseno, UnaCabeceraDeReciboDeComprasGrabaFuenteYCampoVacios) {
    TIBObjetoDisenos& o = Objeto(toCampo, "  NOMBRE<-TemCabCompras");
    o.PonTabla("TemCabCompras");
    o.PonCampo("NOMBRE");
    auto d = DialogoCampo(o, {"Compras", "Recibo", piA4});
    EXPECT_EQ(d->CTabla->count(), 0);
    EXPECT_EQ(d->CCampos->count(), 0);
    EXPECT_TRUE(fuentesLeidas.isEmpty());
    d->BOkClick();
    EXPECT_EQ(o.Tabla(), "");
    EXPECT_EQ(o.Campo(), "");
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

// What the dialog shows of a field, and that only "Grabar" writes the boxes into it.
TEST_F(PropiedadesDiseno, ElCampoCambiaSoloAlGrabar) {
    // Stored values the dialog must show on opening and keep unless "Grabar" is pressed.
    const auto prepara = [&](TIBObjetoDisenos& o) {
        o.PonTabla("TemLinVentas");
        o.PonCampo("NOMBRE");
        o.Picture = tpDecimal2;
        o.Justificado = tjDerecha;
        o.Columna = 12;
        o.Fila = 3;
        o.Anchura = 17;
    };
    for (const char* cierre : {"Escape", "Cancelar", "Grabar"}) {
        SCOPED_TRACE(cierre);
        TIBObjetoDisenos& o = Objeto(toCampo, "  NOMBRE<-TemLinVentas", tpLinea);
        prepara(o);
        auto d = DialogoCampo(o);
        // The dialog is shown so keys and clicks reach a visible dialog and isVisible can confirm
        // it closed.
        d->show();
        EXPECT_EQ(d->CParte->currentText(), "Lineas");
        EXPECT_EQ(d->CTabla->currentText(), "TemLinVentas");
        EXPECT_EQ(d->CCampos->currentText(), "NOMBRE");
        EXPECT_EQ(d->CPicture->currentText(), "Decimal2");
        EXPECT_EQ(d->CJustificado->currentText(), "Derecha");
        EXPECT_EQ(d->UColumna->value(), 12);
        EXPECT_EQ(d->UFila->value(), 3);
        EXPECT_EQ(d->UAnchura->value(), 17);
        EXPECT_EQ(d->ETitulo->text(), "  NOMBRE<-TemLinVentas");

        // One down from NOMBRE is the third column, named after the source.
        Baja(*d->CCampos);  // TEMLINVENTAS
        Baja(*d->CPicture, 3);
        Baja(*d->CJustificado);
        Teclea(*d->UColumna, "20");
        Teclea(*d->UFila, "7");
        Teclea(*d->UAnchura, "9");
        d->CParte->setFocus();
        // Going back to the header reloads its source and fields and drops the field picked above,
        // so after "Grabar" the object holds CODIGO of TemCabVentas.
        QTest::keyClick(d->CParte, Qt::Key_Up);  // the header: its source and fields
        if (QByteArray(cierre) == "Escape")
            QTest::keyClick(d.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(QByteArray(cierre) == "Grabar" ? d->BOk : d->BCancelar, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());

        // Escape and "Cancelar" reject and leave every value and the caption as they were.
        if (QByteArray(cierre) != "Grabar") {
            EXPECT_EQ(d->result(), QDialog::Rejected);
            EXPECT_EQ(o.Parte, tpLinea);
            EXPECT_EQ(o.Tabla(), "TemLinVentas");
            EXPECT_EQ(o.Campo(), "NOMBRE");
            EXPECT_EQ(o.Picture, tpDecimal2);
            EXPECT_EQ(o.Justificado, tjDerecha);
            EXPECT_EQ(o.Columna, 12);
            EXPECT_EQ(o.Fila, 3);
            EXPECT_EQ(o.Anchura, 17);
            EXPECT_EQ(o.text(), "  NOMBRE<-TemLinVentas");
            continue;
        }
        // "Grabar" writes the part, source, field and boxes, and rewrites the caption in the title
        // format.
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(o.Parte, tpCabecera);
        EXPECT_EQ(o.Tabla(), "TemCabVentas");
        EXPECT_EQ(o.Campo(), "CODIGO");
        EXPECT_EQ(o.text(), "  CODIGO<-TemCabVentas");
        EXPECT_EQ(o.Picture, tpNumerico);  // three down from Decimal2
        EXPECT_EQ(o.Justificado, tjCentro);
        EXPECT_EQ(o.Columna, 20);
        EXPECT_EQ(o.Fila, 7);
        EXPECT_EQ(o.Anchura, 9);
    }
}

// A stored field missing from the source's columns and a picture the box does not offer are both
// shown unselected. Accepting writes an empty field and tpSinPicture but keeps the caption.
TEST_F(PropiedadesDiseno, UnCampoQueLaFuenteNoTieneQuedaSinElegir) {
    TIBObjetoDisenos& o = Objeto(toCampo, "  VIEJO<-TemCabVentas");
    o.PonCampo("VIEJO");
    o.Picture = tpCtaMayor;  // not among the pictures offered
    auto d = DialogoCampo(o);
    EXPECT_EQ(d->CCampos->currentIndex(), -1);
    EXPECT_EQ(d->CPicture->currentIndex(), -1);
    d->BOkClick();
    EXPECT_EQ(o.Campo(), "");
    EXPECT_EQ(o.Picture, tpSinPicture);
    EXPECT_EQ(o.text(), "  VIEJO<-TemCabVentas");
}

// ---- Text dialog

TEST_F(PropiedadesDiseno, ElTextoCambiaSoloAlGrabar) {
    // The same edits are made on both passes; only the key that closes the dialog decides whether
    // they reach the object. Fila and Anchura are never edited and stay either way.
    for (bool graba : {false, true}) {
        SCOPED_TRACE(graba);
        TIBObjetoDisenos& o = Objeto(toTexto, "Nuevo ...", tpPie);
        o.Columna = 4;
        o.Fila = 2;
        o.Anchura = 10;
        THPROPIEDADESTEXTOS d;
        d.Prepara(o, kVentasFactura);
        d.show();
        EXPECT_EQ(d.ETitulo->text(), "");
        EXPECT_EQ(d.CParte->currentText(), "Pie");
        // An object with no justification set shows Izquierda; three down from it is Espaciado.
        EXPECT_EQ(d.CJustificado->currentText(), "Izquierda");
        d.ETitulo->setFocus();
        QTest::keyClicks(d.ETitulo, "TOTAL FACTURA");
        Teclea(*d.UColumna, "60");
        Baja(*d.CJustificado, 3);
        QTest::keyClick(d.CParte, Qt::Key_Up);
        // Enter in the text saves; Escape leaves.
        d.ETitulo->setFocus();
        QTest::keyClick(d.ETitulo, graba ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(o.text(), graba ? "TOTAL FACTURA" : "Nuevo ...");
        EXPECT_EQ(o.Columna, graba ? 60 : 4);
        EXPECT_EQ(o.Fila, 2);
        EXPECT_EQ(o.Anchura, 10);
        EXPECT_EQ(o.Justificado, graba ? tjEspaciado : tjIzquierda);
        EXPECT_EQ(o.Parte, graba ? tpLinea : tpPie);
    }
}

// ---- The "Font" button

// Windows-printer papers choose a font that the object takes at once; dot-matrix papers open the
// dot-matrix dialog; "Custom" does nothing. The text dialog closes once the choice ends.
TEST_F(PropiedadesDiseno, ElBotonFontSegunElPapel) {
    // Which chooser the Font button opened, if any.
    enum Abre { Ninguno, Windows, Matricial };
    struct Caso {
        TPapelImpresora papel;
        Abre abre;
    };
    const Caso casos[] = {{piA4, Windows},
                          {piFolio, Windows},
                          {piDeclaracionConformidad, Windows},
                          {piA5, Windows},
                          {piRolloTicketW, Windows},
                          {piMediaDensidad, Windows},
                          {pi6Pulgadas, Matricial},
                          {pi11Pulgadas, Matricial},
                          {pi12Pulgadas, Matricial},
                          {pi8_5Pulgadas, Matricial},
                          {piRolloTicket, Matricial},
                          {piReciboNormalizado, Matricial},
                          {piTalon, Matricial},
                          {PiPagare, Matricial},
                          {pi8Pulgadas, Matricial},
                          {pi10Pulgadas, Matricial},
                          {piCustom, Ninguno}};
    // The font the Windows chooser hands back.
    const QFont elegida("DejaVu Sans", 14, QFont::Bold);
    for (const Caso& c : casos) {
        for (bool texto : {false, true}) {
            SCOPED_TRACE(std::string(texto ? "texto " : "campo ") + std::to_string(c.papel));
            TIBObjetoDisenos& o = Objeto(texto ? toTexto : toCampo, "UNO");
            // Starting at Normal lets a dot-matrix choice show up as Negrita.
            o.PonEpsonEstilo("Normal");
            Abre abierto = Ninguno;
            EleccionFuentes fuentes;
            QPoint donde;
            // This Windows chooser records the position of the widget it gets as parent, checks
            // the preset font, returns `elegida` and reports acceptance.
            fuentes.EligeFuente = [&](QWidget* padre, QFont& f) {
                abierto = Windows;
                donde = padre->pos();
                EXPECT_EQ(f.family(), "Courier New");  // preset with the object's font
                f = elegida;
                return true;
            };
            // This dot-matrix chooser ticks bold and accepts, so the object's style becomes
            // Negrita.
            fuentes.MuestraMatricial = [&](THFUENTESMATRICIALES& m) {
                abierto = Matricial;
                m.KNegrita->setChecked(true);
                m.BOkClick();
                return true;
            };
            const ContextoDiseno contexto{"Ventas", "Factura", c.papel};
            THPROPIEDADESCAMPOS campo;
            THPROPIEDADESTEXTOS textos;
            // Both dialogs are prepared on the same object; only the one under test is shown and
            // clicked.
            QDialog& d = texto ? static_cast<QDialog&>(textos) : campo;
            campo.ListaCampos = Columnas;
            campo.Fuentes = fuentes;
            textos.Fuentes = fuentes;
            campo.Prepara(o, contexto);
            textos.Prepara(o, contexto);
            d.show();
            // The dialog is moved after showing, so the checks below prove the font choice leaves
            // it where it is.
            d.move(40, 30);
            QTest::mouseClick(texto ? textos.BFuente : campo.BFuente, Qt::LeftButton);

            EXPECT_EQ(abierto, c.abre);
            EXPECT_EQ(o.font().family(), c.abre == Windows ? "DejaVu Sans" : "Courier New");
            EXPECT_EQ(o.EpsonEstilo(), c.abre == Matricial ? "Negrita" : "Normal");
            if (c.abre == Windows) {
                EXPECT_EQ(donde, QPoint(550, 300));
            }
            EXPECT_EQ(d.pos(), QPoint(40, 30));
            // A completed Windows or dot-matrix choice closes the text dialog as accepted, while
            // the field dialog stays open. With Custom nothing opens, so both stay open.
            EXPECT_EQ(d.isVisible(), !texto || c.abre == Ninguno);
            if (texto && c.abre != Ninguno) {
                EXPECT_EQ(d.result(), QDialog::Accepted);
            }
            if (texto) continue;
            // The font stays though the field dialog is cancelled.
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_EQ(o.font().family(), c.abre == Windows ? "DejaVu Sans" : "Courier New");
        }
    }
}

// The chooser accepts the first time and refuses the second. The refused choice is dropped even
// though it changed the font passed in, and each click sets the text dialog's result to match.
TEST_F(PropiedadesDiseno, UnaFuenteCanceladaDejaLaQueTenia) {
    TIBObjetoDisenos& o = Objeto(toTexto, "UNO");
    THPROPIEDADESTEXTOS d;
    int veces = 0;
    d.Fuentes.EligeFuente = [&](QWidget*, QFont& f) {
        if (++veces == 1) {
            f = QFont("DejaVu Sans", 12);
            return true;
        }
        f = QFont("DejaVu Serif", 20);  // what the dialog showed when cancelled
        return false;
    };
    d.Prepara(o, kVentasFactura);
    d.BFuenteClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.BFuenteClick();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(o.font().family(), "DejaVu Sans");
    EXPECT_EQ(o.font().pointSize(), 12);
}

// ---- Dot-matrix dialog

TEST_F(PropiedadesDiseno, LosEstilosMatriciales) {
    // A stored style, the two boxes as ticked, and the style written.
    struct Caso {
        const char* antes;
        bool negrita, italica;
        const char* despues;
    };
    // Bold ticked always writes Negrita; both unticked write Normal; italic alone keeps the stored
    // style, the empty one included.
    const Caso casos[] = {
        {"Negrita", false, true, "Negrita"},  // "Italica" alone leaves it as it was
        {"Normal", false, true, "Normal"},   {"", false, true, ""},
        {"Negrita", false, false, "Normal"}, {"Normal", true, false, "Negrita"},
        {"Normal", true, true, "Negrita"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + (c.negrita ? " N" : "") + (c.italica ? " I" : ""));
        TIBObjetoDisenos& o = Objeto(toCampo, "UNO");
        o.PonEpsonEstilo(c.antes);
        o.PonEpsonAncho("Comprimido");
        // The dialog is bound to the object when built; Prepara loads the boxes from it and OK
        // writes them back.
        THFUENTESMATRICIALES m(o);
        m.Prepara();
        // The bold box is ticked only for a stored style of exactly "Negrita".
        EXPECT_EQ(m.KNegrita->isChecked(), QByteArray(c.antes) == "Negrita");
        EXPECT_EQ(m.CTamano->currentText(), "Comprimido");
        m.KNegrita->setChecked(c.negrita);
        m.KItalica->setChecked(c.italica);
        // One down from Comprimido is DobleAncho.
        Baja(*m.CTamano);
        m.BOkClick();
        EXPECT_EQ(o.EpsonEstilo(), c.despues);
        EXPECT_EQ(o.EpsonAncho(), "DobleAncho");
    }
}

TEST_F(PropiedadesDiseno, ElDialogoMatricialCanceladoNoCambiaNada) {
    TIBObjetoDisenos& o = Objeto(toTexto, "UNO");  // texts start with no dot-matrix settings
    // With no stored style or width, the box is unticked and the size has no selection. Escape
    // writes nothing, though bold was ticked.
    THFUENTESMATRICIALES m(o);
    m.Prepara();
    EXPECT_FALSE(m.KNegrita->isChecked());
    EXPECT_EQ(m.CTamano->currentIndex(), -1);
    m.show();
    m.KNegrita->setChecked(true);
    QTest::keyClick(&m, Qt::Key_Escape);
    EXPECT_EQ(o.EpsonEstilo(), "");
    EXPECT_EQ(o.EpsonAncho(), "");
}

// ---- Picture dialog

TEST_F(PropiedadesDiseno, ElTipoDeGraficoSeGrabaComoTipoDeObjeto) {
    struct Caso {
        TTipoObjeto antes;
        const char* mostrado;
        int baja;  // 0 stays, 1 down, -1 up
        TTipoObjeto despues;
    };
    // "Siempre" is listed above "Solo Pantalla", so Up and Down switch between the two kinds. OK
    // writes the kind and keeps the part.
    const Caso casos[] = {{toGraficoSoloPantalla, "Solo Pantalla", -1, toGrafico},
                          {toGrafico, "Siempre", 1, toGraficoSoloPantalla},
                          {toGraficoSoloPantalla, "Solo Pantalla", 0, toGraficoSoloPantalla},
                          {toGrafico, "Siempre", 0, toGrafico}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mostrado + std::to_string(c.baja));
        TIBObjetoDisenos& o = Objeto(c.antes, "", tpPie);
        THPROPIEDADESGRAFICO d;
        d.Prepara(o);
        EXPECT_EQ(d.CTipoGrafico->currentText(), c.mostrado);
        d.CTipoGrafico->setFocus();
        if (c.baja) QTest::keyClick(d.CTipoGrafico, c.baja > 0 ? Qt::Key_Down : Qt::Key_Up);
        d.BOkClick();
        EXPECT_EQ(o.TipoObjeto, c.despues);
        EXPECT_EQ(o.Parte, tpPie);
    }
}

TEST_F(PropiedadesDiseno, UnFicheroQueNoEsGraficoAvisaYElNombreQueda) {
    QTemporaryDir dir;
    const QString bueno = dir.filePath("logo.bmp"), malo = dir.filePath("texto.bmp");
    // A real 8 × 6 BMP, and a file with a .bmp name holding plain text.
    QImage imagen(8, 6, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    ASSERT_TRUE(imagen.save(bueno, "BMP"));
    QFile f(malo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es un grafico");
    f.close();

    TIBObjetoDisenos& o = Objeto(toGrafico, "Vacio ...");
    THPROPIEDADESGRAFICO d;
    QString respuesta, inicial;
    // This file chooser records the name it starts from and returns `respuesta`; an empty answer
    // is a cancelled choice.
    d.EligeFichero = [&](QWidget*, const QString& desde) {
        inicial = desde;
        return respuesta;
    };
    d.Prepara(o);
    d.show();  // the first activation tries the name quietly
    EXPECT_TRUE(d.Imagen->pixmap().isNull());
    EXPECT_TRUE(mensajes->mensajes.empty());

    // A cancelled choice tries the unchanged name again, and says so.
    d.BGraficoClick();
    // The chooser starts from the caption. On cancel the same name is loaded again, this time with
    // one Error naming it.
    EXPECT_EQ(inicial, "Vacio ...");
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Vacio ..."));

    respuesta = bueno;
    // A readable picture puts its path in the title and shows the image, adding no message.
    d.BGraficoClick();
    EXPECT_EQ(d.ETitulo->text(), bueno);
    EXPECT_FALSE(d.Imagen->pixmap().isNull());
    EXPECT_EQ(mensajes->mensajes.size(), 1u);

    respuesta = malo;
    // An unreadable file keeps its name in the title, clears the picture, adds a second message
    // naming the file and leaves the dialog open.
    d.BGraficoClick();
    EXPECT_EQ(d.ETitulo->text(), malo);
    EXPECT_TRUE(d.Imagen->pixmap().isNull());
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_TRUE(mensajes->mensajes[1].texto.contains(malo));
    EXPECT_TRUE(d.isVisible());

    // Still usable: the name is stored as it stands.
    QTest::mouseClick(d.BOk, Qt::LeftButton);
    EXPECT_EQ(o.text(), malo);

    // A dialog opened on a good file shows it.
    THPROPIEDADESGRAFICO otro;
    o.setText(bueno);
    otro.Prepara(o);
    // This dialog is not shown, so FormActivate is called by hand to run the load done on opening.
    otro.FormActivate();
    EXPECT_FALSE(otro.Imagen->pixmap().isNull());
}

// ---- Box dialog

TEST_F(PropiedadesDiseno, LosTiposDeCuadroVanPorSuNombre) {
    // Each box kind has a fixed position in the type box. tcNinguno has none (-1), and position 6,
    // one past the last, maps back to tcNinguno.
    const std::pair<TTipoCuadro, int> tipos[] = {{tcRectoSinSombra, 0},   {tcRectoConSombra, 1},
                                                 {tcRedondoSinSombra, 2}, {tcRedondoConSombra, 3},
                                                 {tcLineaHorizontal, 4},  {tcLineaVertical, 5}};
    for (auto [tipo, indice] : tipos) {
        SCOPED_TRACE(indice);
        EXPECT_EQ(THPROPIEDADESCUADROS::IndiceTipo(tipo), indice);
        EXPECT_EQ(THPROPIEDADESCUADROS::TipoIndice(indice), tipo);
        TIBDibujoDisenos& c = Cuadro(tipo);
        THPROPIEDADESCUADROS d;
        d.Prepara(c);
        EXPECT_EQ(d.CTipoCuadro->currentIndex(), indice);
        // OK on an unchanged dialog writes the same kind back.
        d.BOkClick();
        EXPECT_EQ(c.TipoCuadro(), tipo);
    }
    EXPECT_EQ(THPROPIEDADESCUADROS::IndiceTipo(tcNinguno), -1);
    EXPECT_EQ(THPROPIEDADESCUADROS::TipoIndice(6), tcNinguno);
}

// The box takes the colour chosen in the colour dialog; a cancelled colour or a cancelled
// dialog keeps the one it had.
TEST_F(PropiedadesDiseno, ElColorDelCuadroEsElElegido) {
    struct Caso {
        const char* nombre;
        bool eligeColor;
        bool graba;
        QColor esperado;
    };
    const Caso casos[] = {{"elegido y grabado", true, true, QColor(0, 0, 255)},
                          {"color cancelado", false, true, QColor(255, 0, 0)},
                          {"dialogo cancelado", true, false, QColor(255, 0, 0)}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TIBDibujoDisenos& c = Cuadro(tcRectoConSombra);
        THPROPIEDADESCUADROS d;
        QColor presentado;
        QPoint donde;
        // The colour chooser records the colour it was given and its parent's position, sets blue
        // and returns the case's answer. The colour reaches the box only on a true answer followed
        // by "Grabar".
        d.EligeColor = [&](QWidget* padre, QColor& color) {
            presentado = color;
            donde = padre->pos();
            color = QColor(0, 0, 255);
            return caso.eligeColor;
        };
        d.Prepara(c);
        d.show();
        d.move(40, 30);
        QTest::mouseClick(d.BColor, Qt::LeftButton);
        EXPECT_EQ(presentado, QColor(255, 0, 0));
        EXPECT_EQ(donde, QPoint(550, 300));
        EXPECT_EQ(d.pos(), QPoint(40, 30));
        Teclea(*d.ULapiz, "5");
        Teclea(*d.USombra, "0");
        Baja(*d.CTipoCuadro, 3);  // RectoConSombra to LineaHorizontal
        // Two down from the header is the footer.
        Baja(*d.CParte, 2);
        if (caso.graba)
            QTest::mouseClick(d.BOk, Qt::LeftButton);
        else
            QTest::keyClick(&d, Qt::Key_Escape);
        // Unlike the font on the field dialog, the colour waits for "Grabar": a cancelled dialog
        // keeps red even after blue was accepted.
        EXPECT_EQ(c.Color, caso.esperado);
        EXPECT_EQ(c.Lapiz, caso.graba ? 5 : 2);
        EXPECT_EQ(c.Sombra(), caso.graba ? 0 : 3);
        EXPECT_EQ(c.TipoCuadro(), caso.graba ? tcLineaHorizontal : tcRectoConSombra);
        EXPECT_EQ(c.Parte, caso.graba ? tpPie : tpCabecera);
    }
}

// ---- Opened as the designer opens them

TEST_F(PropiedadesDiseno, LosDialogosSeAbrenConSuTituloYSuSitio) {
    using Abre = std::function<bool(QWidget*, const QPoint&)>;
    TIBObjetoDisenos& campo = Objeto(toCampo, "UNO");
    TIBObjetoDisenos& texto = Objeto(toTexto, "DOS");
    TIBObjetoDisenos& grafico = Objeto(toGrafico, "");
    TIBDibujoDisenos& cuadro = Cuadro(tcRectoSinSombra);
    // A design without sources: the field dialog needs no database.
    const ContextoDiseno sinFuentes{"Generico", "Declaracion", piA4};
    // Each title is paired with the DialogosDiseno call that opens that dialog modally; the call
    // returns true after OK and false after Escape.
    const std::pair<const char*, Abre> dialogos[] = {
        {"Componente Base Datos",
         [&](QWidget* p, const QPoint& d) { return DialogosDiseno::PropiedadesCampo(p, d, campo, sinFuentes); }},
        {"Componente Textos",
         [&](QWidget* p, const QPoint& d) { return DialogosDiseno::PropiedadesTexto(p, d, texto, sinFuentes); }},
        {"Componente Gráfico",
         [&](QWidget* p, const QPoint& d) { return DialogosDiseno::PropiedadesGrafico(p, d, grafico); }},
        {"Componente Cuadro",
         [&](QWidget* p, const QPoint& d) { return DialogosDiseno::PropiedadesCuadro(p, d, cuadro); }},
    };
    for (const auto& [titulo, abre] : dialogos) {
        for (bool graba : {false, true}) {
            SCOPED_TRACE(std::string(titulo) + (graba ? " grabar" : " escape"));
            QString visto;
            QPoint sitio;
            QSize tamano;
            // The opener blocks in the dialog's own loop, so a zero timer runs inside it. The
            // timer finds the active modal dialog, records its title, position and size, and
            // closes it with the "BOk" button or Escape.
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!d) return;
                visto = d->windowTitle();
                sitio = d->pos();
                tamano = d->size();
                if (graba)
                    QTest::mouseClick(d->findChild<QPushButton*>("BOk"), Qt::LeftButton);
                else
                    QTest::keyClick(d, Qt::Key_Escape);
            });
            // The dialog is asked for at (780, 590), near the corner, so it must be pulled back to
            // end at 800 × 600.
            EXPECT_EQ(abre(&pagina, QPoint(780, 590)), graba);
            EXPECT_EQ(visto, QString::fromUtf8(titulo));
            EXPECT_EQ(sitio, QPoint(800 - tamano.width(), 600 - tamano.height()));
        }
    }
}

// ---- Pictures for a person to look at

TEST_F(PropiedadesDiseno, Capturas) {
    // Each dialog is prepared with typical values and captured under its class name; the test
    // checks only that a capture was made.
    TIBObjetoDisenos& campo = Objeto(toCampo, "  NOMBRE<-TemCabVentas");
    campo.PonCampo("NOMBRE");
    campo.Columna = 12;
    campo.Fila = 3;
    campo.Anchura = 17;
    auto dc = DialogoCampo(campo);
    // The title is set by hand to match the one DialogosDiseno gives when it opens the dialog.
    dc->setWindowTitle("Componente Base Datos");
    EXPECT_FALSE(pruebas::Captura(*dc, "THPROPIEDADESCAMPOS").isEmpty());

    TIBObjetoDisenos& texto = Objeto(toTexto, "TOTAL FACTURA");
    THPROPIEDADESTEXTOS dt;
    dt.Prepara(texto, kVentasFactura);
    EXPECT_FALSE(pruebas::Captura(dt, "THPROPIEDADESTEXTOS").isEmpty());

    QTemporaryDir dir;
    QImage imagen(80, 60, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    ASSERT_TRUE(imagen.save(dir.filePath("logo.bmp"), "BMP"));
    // The caption is the picture's path, which the picture dialog loads on activation.
    TIBObjetoDisenos& grafico = Objeto(toGraficoSoloPantalla, dir.filePath("logo.bmp"));
    THPROPIEDADESGRAFICO dg;
    dg.Prepara(grafico);
    EXPECT_FALSE(pruebas::Captura(dg, "THPROPIEDADESGRAFICO").isEmpty());

    THPROPIEDADESCUADROS dq;
    dq.Prepara(Cuadro(tcRedondoConSombra));
    EXPECT_FALSE(pruebas::Captura(dq, "THPROPIEDADESCUADROS").isEmpty());

    // Bold and compressed, so the dot-matrix capture shows a ticked box and a chosen width.
    campo.PonEpsonEstilo("Negrita");
    campo.PonEpsonAncho("Comprimido");
    THFUENTESMATRICIALES dm(campo);
    dm.Prepara();
    EXPECT_FALSE(pruebas::Captura(dm, "THFUENTESMATRICIALES").isEmpty());
}
