/*
 * Tests TIBEditGet, a typed line edit, by placing it between two plain line edits in a window.
 * Keys, clicks and focus moves go through QTest, and the test then checks the text, the focus and
 * the messages recorded. Each VentanaEditGet resets the UI environment, fixes the clock and
 * installs a message recorder before it creates the field. Its destructor undoes these steps and
 * empties the word carried between spaced fields, so no case sees state from an earlier one. Most
 * tests run a table of cases, each on a new window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// A window with a plain field before and after the one under test, so focus moves can be seen.
struct VentanaEditGet {
    // Owns the three edits through Qt parenting, so the raw pointers below stay valid for as long
    // as the struct lives.
    QWidget ventana;
    QLineEdit* antes;
    TIBEditGet* campo;
    QLineEdit* despues;
    // Not owned: ServicioMensajes holds the recorder after instala. The pointer is valid until the
    // destructor installs nullptr.
    core::RegistroMensajes* mensajes;

    // The environment is reset first, and the recorder is installed before the field is built.
    // Anything the field reads or reports while it is being created then sees the test's own
    // state.
    explicit VentanaEditGet(TTipoPicture picture, TTipoPeticion peticion = tpSinPeticion,
                            const QString& etiqueta = QString()) {
        EntornoUI::reinicia();
        // With the clock fixed at 20 May 2026, the date range ends in
        // RangoVacioTomaElExtremoDeSuPicture are fixed values: 01/01/26 for tpFecha6 and
        // 31/12/2026 for tpFecha8.
        core::Reloj::fija(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        auto* capa = new QVBoxLayout(&ventana);
        antes = new QLineEdit(&ventana);
        campo = new TIBEditGet(&ventana, picture, etiqueta, peticion);
        despues = new QLineEdit(&ventana);
        capa->addWidget(antes);
        capa->addWidget(campo);
        capa->addWidget(despues);
        ventana.show();
        // The window must be active for setFocus to make QApplication::focusWidget() report a
        // widget. The focus checks in every test depend on this.
        QApplication::setActiveWindow(&ventana);
        ventana.activateWindow();
    }
    // Runs in the reverse order of the constructor. Clearing the static PalabraArrastrada stops a
    // word moved by spaced mode from reaching a later test.
    ~VentanaEditGet() {
        core::ServicioMensajes::instala(nullptr);
        core::Reloj::libera();
        EntornoUI::reinicia();
        TIBEditGet::PalabraArrastrada().clear();
    }
    // ASSERT_EQ inside a void helper only leaves the helper, so the calling test goes on after a
    // failure here.
    void entra() {
        campo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), campo);
    }
    // Sends each character as its own press and release, so the field's key filter judges them one
    // at a time.
    void teclea(const QString& teclas) { QTest::keyClicks(campo, teclas); }
    void intro() { QTest::keyClick(campo, Qt::Key_Return); }
    void tab() { QTest::keyClick(campo, Qt::Key_Tab); }
    QWidget* foco() const { return QApplication::focusWidget(); }
};

}  // namespace

// Every picture typed and shown: the key filter while typing and the normalisation on leaving.
TEST(TIBEditGet, CadaPictureTecleadaYMostrada) {
    // tecleando is the text right after typing, which shows the key filter. alSalir is the text
    // after Tab, which shows the normalisation on exit.
    struct Caso {
        TTipoPicture picture;
        const char* teclas;
        const char* tecleando;
        const char* alSalir;
    };
    const Caso casos[] = {
        {tpEuros, "1234.5", "1234,5", "1.234,50"},
        {tpEuros, "1.2.3", "1,23", "1,23"},      // a second '.' is refused
        {tpEuros, ",5", ",5", "0,50"},           // the ',' key types the separator too
        {tpEuros, "1,2,3", "1,23", "1,23"},      // a second separator is refused
        {tpEuros, "0", "0", ""},                 // a numeric field never shows 0
        {tpEuros, "12x-", "12-", ""},            // '-' always passes; "12-" is no number
        {tpEntero, "1234567", "1234567", "1.234.567"},
        {tpEntero, "-5", "-5", "-5"},
        {tpEntero, "1.5", "15", "15"},           // no decimals: '.' refused
        {tpDecimal1, "1.25", "1,25", "1,3"},     // surplus decimals rounded away on exit
        {tpDecimal3, "-1.5", "-1,5", "-1,500"},
        {tpDecimal5, "2.5", "2.5", "2,50000"},   // '.' kept as typed in the wide pictures
        {tpDecimal6, "1234.123", "1234.123", "1.234,123000"},
        {tpCliProInt, "0042", "0042", "0042"},
        {tpCliPro, "12", "12", "000012"},
        {tpCtaMayor, "43", "43", "4300"},
        {tpCtaDetalle, "43.12", "43.12", "430000012"},
        {tpCtaDetalle, "4300001", "4300001", "430000001"},
        {tpCtaDetalle, "43", "43", "430000000"},
        {tpSerie, "A12", "A12", "A00012"},
        {tpFecha4, "1503", "1503", "15/03"},
        {tpFecha6, "010203", "010203", "01/02/03"},
        {tpFecha6, "01/02/03", "01/02/03", "01/02/03"},
        {tpFecha8, "29022024", "29022024", "29/02/2024"},
        {tpSinPicture, " hola ", " hola ", "hola"},
    };
    for (const Caso& c : casos) {
        // The picture's enum value and the keys typed identify the failing row in the output.
        SCOPED_TRACE(std::string("picture ") + std::to_string(int(c.picture)) + " " + c.teclas);
        VentanaEditGet v(c.picture);
        v.entra();
        v.teclea(QString::fromUtf8(c.teclas));
        EXPECT_EQ(v.campo->text(), QString::fromUtf8(c.tecleando));
        v.tab();
        EXPECT_EQ(v.foco(), v.despues);
        EXPECT_EQ(v.campo->text(), QString::fromUtf8(c.alSalir));
        // No case in this table raises a message. Even a non-number such as "12-" is emptied
        // without a warning.
        EXPECT_TRUE(v.mensajes->mensajes.empty());
    }
}

// Range fields left empty take the lowest or highest value of their picture.
TEST(TIBEditGet, RangoVacioTomaElExtremoDeSuPicture) {
    // peticion picks the end: tpDesde takes the lowest value, tpHasta the highest, and
    // tpSinPeticion leaves the field empty.
    struct Caso {
        TTipoPicture picture;
        TTipoPeticion peticion;
        const char* teclas;
        const char* alSalir;
    };
    const Caso casos[] = {
        {tpDecimal1, tpHasta, "", "999.999.999,9"},
        {tpEuros, tpDesde, "", "-99.999.999,99"},
        {tpEntero, tpHasta, "", "999.999.999"},
        {tpDecimal6, tpHasta, "", "999.999.999,999990"},
        {tpEntero, tpSinPeticion, "", ""},
        {tpSerie, tpDesde, "", "000001"},
        {tpSerie, tpHasta, "", "Z99999"},
        {tpSerie, tpHasta, "B", "B99999"},
        {tpSerie, tpDesde, "B", "B00001"},
        {tpCliPro, tpDesde, "", "000000"},
        {tpCliPro, tpHasta, "", "999999"},
        {tpCtaMayor, tpHasta, "", "9999"},
        {tpCtaDetalle, tpDesde, "", "100000001"},
        {tpCtaDetalle, tpHasta, "", "999999999"},
        {tpCliProInt, tpDesde, "0", "1"},
        {tpCliProInt, tpHasta, "", "999999"},
        {tpFecha4, tpDesde, "", "01/01"},
        {tpFecha6, tpDesde, "", "01/01/26"},
        {tpFecha8, tpHasta, "", "31/12/2026"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("picture ") + std::to_string(int(c.picture)) + " '" + c.teclas
                     + "'");
        VentanaEditGet v(c.picture, c.peticion);
        v.entra();
        v.teclea(QString::fromUtf8(c.teclas));
        v.tab();
        EXPECT_EQ(v.campo->text(), QString::fromUtf8(c.alSalir));
    }
    // A free-text field has no picture range. Its highest value is 'z' repeated up to the maximum
    // length, so a length of 5 gives "zzzzz".
    VentanaEditGet z(tpSinPicture, tpHasta);
    z.campo->setMaxLength(5);
    z.entra();
    z.tab();
    EXPECT_EQ(z.campo->text(), "zzzzz");
    VentanaEditGet blanco(tpSerie, tpDesde);
    // PermiteBlanco lets a range field stay empty instead of taking the end of its range.
    blanco.campo->PermiteBlanco = true;
    blanco.entra();
    blanco.tab();
    EXPECT_EQ(blanco.campo->text(), "");
}

// Dates are checked against the calendar on Enter (the focus stays on a bad one) and when the
// field is left by Tab (a bad date goes back to the entry text, or is emptied).
TEST(TIBEditGet, FechasContraElCalendarioConIntroYConTab) {
    // One table drives both ways of leaving the field: Enter and Tab.
    struct Caso {
        TTipoPicture picture;
        const char* periodo;
        const char* digitos;
        const char* mostrada;  // empty: invalid
    };
    const Caso casos[] = {
        {tpFecha6, "", "290224", "29/02/24"},
        {tpFecha6, "", "290223", ""},
        {tpFecha6, "", "310424", ""},   // April has 30 days
        {tpFecha6, "", "300424", "30/04/24"},
        {tpFecha6, "", "011324", ""},   // month 13
        {tpFecha6, "", "0102", ""},     // day and month only: not for this field
        {tpFecha6, "", "0a0224", ""},
        {tpFecha4, "2024", "2902", "29/02"},
        {tpFecha4, "2025", "2902", ""},  // working year decides
        {tpFecha4, "2025", "3202", ""},
        {tpFecha8, "", "29022000", "29/02/2000"},
        {tpFecha8, "", "29022100", ""},
        {tpFecha8, "", "290220", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitos) + " periodo " + c.periodo);
        // The first character of mostrada decides validity: an empty string marks a date the
        // calendar refuses.
        const bool valida = *c.mostrada != 0;
        {  // Enter
            VentanaEditGet v(c.picture);
            // Set after construction, because the constructor resets the environment. tpFecha4
            // takes its year from Periodo, so 29/02 passes with 2024 and fails with 2025.
            Entorno().Periodo = QString::fromUtf8(c.periodo);
            v.entra();
            v.teclea(QString::fromUtf8(c.digitos));
            v.intro();
            if (valida) {
                EXPECT_EQ(v.foco(), v.despues);
                EXPECT_EQ(v.campo->text(), QString::fromUtf8(c.mostrada));
                EXPECT_TRUE(v.mensajes->mensajes.empty());
            } else {
                // On a refused Enter the focus stays, the typed digits are kept unformatted, and
                // exactly one warning with an Ok button is recorded.
                EXPECT_EQ(v.foco(), v.campo);
                EXPECT_EQ(v.campo->text(), QString::fromUtf8(c.digitos));
                ASSERT_EQ(v.mensajes->textos(), QStringList{"Formato Fecha no Correcto ...,"});
                EXPECT_EQ(v.mensajes->mensajes[0].tipo, core::TipoMensaje::Aviso);
                EXPECT_EQ(v.mensajes->mensajes[0].botones, core::Botones::Ok);
            }
        }
        {  // Tab, from a field that held a good date
            VentanaEditGet v(c.picture);
            Entorno().Periodo = QString::fromUtf8(c.periodo);
            // A valid date in the picture's own format, set before entering. It becomes the entry
            // text that a bad date falls back to on Tab.
            const QString anterior = c.picture == tpFecha4   ? "01/03"
                                     : c.picture == tpFecha6 ? "01/03/24"
                                                             : "01/03/2024";
            v.campo->setText(anterior);
            v.entra();
            v.teclea(QString::fromUtf8(c.digitos));
            v.tab();
            EXPECT_EQ(v.foco(), v.despues);  // the exit is never refused
            EXPECT_EQ(v.campo->text(), valida ? QString::fromUtf8(c.mostrada) : anterior);
            EXPECT_EQ(v.mensajes->mensajes.size(), valida ? 0u : 1u);
        }
    }
    // Entered empty, left with a bad date: nothing good to go back to.
    VentanaEditGet v(tpFecha6);
    v.entra();
    v.teclea("310223");
    v.tab();
    EXPECT_EQ(v.campo->text(), "");
    EXPECT_EQ(v.mensajes->textos(), QStringList{"Formato Fecha no Correcto ...,"});
}

// An empty, required date calls AlBuscar twice: once for Enter, and again when the focus move that
// Enter causes runs the exit checks. PermiteBlanco suppresses both calls.
TEST(TIBEditGet, FechaVaciaObligatoriaBuscaConIntroYAlSalir) {
    VentanaEditGet v(tpFecha4);
    int busquedas = 0;
    v.campo->AlBuscar = [&](QObject* s) {
        EXPECT_EQ(s, v.campo);
        ++busquedas;
    };
    v.entra();
    v.intro();
    EXPECT_EQ(busquedas, 2);  // Enter, then the exit that Enter's move brings
    EXPECT_EQ(v.foco(), v.despues);
    EXPECT_TRUE(v.mensajes->mensajes.empty());

    VentanaEditGet blanco(tpFecha4);
    blanco.campo->PermiteBlanco = true;
    int ninguna = 0;
    blanco.campo->AlBuscar = [&](QObject*) { ++ninguna; };
    blanco.entra();
    blanco.intro();
    EXPECT_EQ(ninguna, 0);
    EXPECT_EQ(blanco.campo->text(), "");
}

// '+' gives back the entry text and moves on; the Up arrow gives it back and moves back;
// leaving untouched restores it even after a paste; Ctrl+B searches.
TEST(TIBEditGet, MasFlechaArribaYCtrlB) {
    VentanaEditGet v(tpEuros);
    // PonValor shows thousands separators. Entering the field removes them for editing, as the
    // next check shows.
    v.campo->PonValor(1234.5);
    v.entra();
    EXPECT_EQ(v.campo->text(), "1234,50");  // no thousands while editing
    // The "99" is typed after the entry text. '+' throws it away, restores the value and moves on,
    // so the value is shown with thousands again.
    v.teclea("99+");
    EXPECT_EQ(v.foco(), v.despues);
    EXPECT_EQ(v.campo->text(), "1.234,50");

    v.entra();
    v.teclea("77");
    QTest::keyClick(v.campo, Qt::Key_Up);
    EXPECT_EQ(v.foco(), v.antes);
    EXPECT_EQ(v.campo->text(), "1.234,50");

    v.entra();
    // setText does not go through the keys, so the field still counts as untouched and restores
    // its entry text on Tab.
    v.campo->setText("5");  // as a paste: nothing typed
    v.tab();
    EXPECT_EQ(v.campo->text(), "1.234,50");

    int busquedas = 0;
    v.campo->AlBuscar = [&](QObject*) { ++busquedas; };
    v.entra();
    // Ctrl+B calls the search without leaving the field, so the text keeps its editing form.
    QTest::keyClick(v.campo, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(busquedas, 1);
    EXPECT_EQ(v.foco(), v.campo);
    EXPECT_EQ(v.campo->text(), "1234,50");

    // The keypad's decimal key types the decimal comma whatever the layout gives.
    VentanaEditGet teclado(tpEuros);
    teclado.entra();
    teclado.teclea("3");
    // The same ',' key sent with KeypadModifier must give the separator, just as '.' does in the
    // first table.
    QTest::keyClick(teclado.campo, ',', Qt::KeypadModifier);
    teclado.teclea("5");
    EXPECT_EQ(teclado.campo->text(), "3,5");

    // '+' never enters the text, also in a free-text field.
    VentanaEditGet libre(tpSinPicture);
    libre.entra();
    libre.teclea("a+");
    EXPECT_EQ(libre.campo->text(), "");
    EXPECT_EQ(libre.foco(), libre.despues);
}

// With AutoSelect off the field empties on entry. Leaving untouched restores "000123", and a typed
// "7" is padded to tpCliPro's six figures.
TEST(TIBEditGet, SinAutoSelectSeVaciaAlEntrarYRecuperaSuTexto) {
    VentanaEditGet v(tpCliPro);
    v.campo->AutoSelect = false;
    v.campo->setText("000123");
    v.entra();
    EXPECT_EQ(v.campo->text(), "");
    v.tab();
    EXPECT_EQ(v.campo->text(), "000123");
    v.entra();
    v.teclea("7");
    v.intro();
    EXPECT_EQ(v.campo->text(), "000007");
}

// OnKeyPress gets each key by reference. Changing it alters what is typed and nulling it drops the
// key, so "axb" becomes "Ab". OnExit sees the final text.
TEST(TIBEditGet, EventosDelFormularioYTeclaCambiada) {
    VentanaEditGet v(tpSinPicture);
    QStringList traza;
    v.campo->OnEnter = [&](QObject*) { traza << "enter"; };
    v.campo->OnExit = [&](QObject*) { traza << "exit:" + v.campo->text(); };
    v.campo->OnKeyPress = [&](QObject*, QChar& k) {
        if (k == u'a') k = u'A';
        if (k == u'x') k = QChar();
    };
    v.entra();
    v.teclea("axb");
    v.intro();
    EXPECT_EQ(traza, (QStringList{"enter", "exit:Ab"}));
}

// Three digits with no '.' are refused. After ".7" the text is "430.7": the part before the point
// is followed by zeros and the part after is right-aligned to nine figures, giving 430000007.
TEST(TIBEditGet, CuentaCortaSinPuntoSeRechazaConIntro) {
    VentanaEditGet v(tpCtaDetalle);
    v.entra();
    v.teclea("430");
    v.intro();
    EXPECT_EQ(v.foco(), v.campo);
    EXPECT_EQ(v.mensajes->textos(), QStringList{"Código de Cta no Correcto ...,"});
    v.teclea(".7");
    v.intro();
    EXPECT_EQ(v.foco(), v.despues);
    EXPECT_EQ(v.campo->text(), "430000007");
}

TEST(TIBEditGet, ValorLeeYEscribeElNumero) {
    VentanaEditGet v(tpEuros);
    v.campo->PonValor(1234.5);
    EXPECT_EQ(v.campo->text(), "1.234,50");
    EXPECT_DOUBLE_EQ(v.campo->Valor(), 1234.5);
    // -0.004 rounds to zero at two decimals, and a numeric field never shows zero, so the text is
    // blank and Valor reads 0.
    v.campo->PonValor(-0.004);
    EXPECT_EQ(v.campo->text(), "");
    EXPECT_DOUBLE_EQ(v.campo->Valor(), 0);
    // Text that is not a number reads as 0 instead of failing.
    v.campo->setText("abc");
    EXPECT_DOUBLE_EQ(v.campo->Valor(), 0);
    v.campo->CambiaPicture(tpEntero);
    v.campo->PonValor(1234567);
    EXPECT_EQ(v.campo->text(), "1.234.567");
    EXPECT_DOUBLE_EQ(v.campo->Valor(), 1234567);
    // Formatting twice keeps the number.
    v.campo->FormateaTexto();
    EXPECT_EQ(v.campo->text(), "1.234.567");
    v.campo->CambiaPicture(tpDecimal2);
    v.campo->PonValor(1.5);
    // ValidaPicture on a value that fits the picture leaves "1,50" unchanged.
    v.campo->ValidaPicture();
    EXPECT_EQ(v.campo->text(), "1,50");
}

// A click asks the shell for the keypad with "caption|text" and the field's position.
TEST(TIBEditGet, ClicPideElTecladoEnPantalla) {
    VentanaEditGet v(tpSinPicture, tpSinPeticion, "Cliente");
    v.campo->setText("Ana");
    QWidget* pedido = nullptr;
    QString pista, pistaPrincipal;
    QPoint posicion;
    Entorno().PideTeclado = [&](QWidget* c, const QString& p, QPoint pos) {
        pedido = c;
        pista = p;
        posicion = pos;
    };
    Entorno().PonPista = [&](const QString& p) { pistaPrincipal = p; };
    int clics = 0;
    v.campo->OnClick = [&](QObject*) { ++clics; };
    QTest::mouseClick(v.campo, Qt::LeftButton);
    EXPECT_EQ(pedido, v.campo);
    EXPECT_EQ(pista, "Cliente|Ana");
    EXPECT_EQ(pistaPrincipal, "Cliente|Ana");
    // The position passed is campo->pos(), which is in the parent window's coordinates.
    EXPECT_EQ(posicion, v.campo->pos());
    EXPECT_EQ(clics, 1);

    pedido = nullptr;
    // A read-only field asks for no keypad, but OnClick still runs.
    v.campo->setReadOnly(true);
    QTest::mouseClick(v.campo, Qt::LeftButton);
    EXPECT_EQ(pedido, nullptr);
    EXPECT_EQ(clics, 2);

    // A field that hides its text hands on its caption only.
    v.campo->setReadOnly(false);
    // With Password echo the text is withheld from both hints and only the caption is passed,
    // followed by the '|'.
    v.campo->setEchoMode(QLineEdit::Password);
    v.campo->setText("secreto");
    QTest::mouseClick(v.campo, Qt::LeftButton);
    EXPECT_EQ(pedido, v.campo);
    EXPECT_EQ(pista, "Cliente|");
    EXPECT_EQ(pistaPrincipal, "Cliente|");

    // With no keypad handler the click still reaches OnClick. Four clicks in all reach it.
    Entorno().PideTeclado = nullptr;  // nothing assigned: nothing happens
    QTest::mouseClick(v.campo, Qt::LeftButton);
    EXPECT_EQ(clics, 4);
    // The handlers capture locals that are destroyed before v. Resetting here stops the
    // environment from holding handlers that point at them.
    EntornoUI::reinicia();
}

// The caption label is parented to the window, not the field. It sits 4 pixels left of the field
// and 3 lower, follows the field when it moves, and is disabled and hidden along with it.
TEST(TIBEditGet, EtiquetaJuntoAlCampoYLoSigue) {
    VentanaEditGet v(tpSinPicture, tpSinPeticion, "Nombre");
    QLabel* e = v.campo->EtiquetaControl();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "Nombre");
    EXPECT_EQ(e->parentWidget(), &v.ventana);
    EXPECT_TRUE(v.campo->font().bold());
    EXPECT_FALSE(e->font().bold());
    EXPECT_EQ(e->font().pointSize(), 10);
    // geometry().right() is the last pixel column, so adding 1 gives the label's right edge.
    EXPECT_EQ(e->geometry().right() + 1 + 4, v.campo->x());
    EXPECT_EQ(e->y(), v.campo->y() + 3);
    v.campo->move(v.campo->x() + 30, v.campo->y() + 7);
    EXPECT_EQ(e->geometry().right() + 1 + 4, v.campo->x());
    EXPECT_EQ(e->y(), v.campo->y() + 3);
    EXPECT_TRUE(e->isVisible());
    v.campo->Deshabilita();
    EXPECT_FALSE(e->isEnabled());
    v.campo->Oculta();
    EXPECT_FALSE(e->isVisible());

    QWidget w;
    auto* arriba = new QLineEdit(&w);
    arriba->move(100, 50);
    // Passing true places the label above the field: 3 pixels in from the field's x, with its
    // bottom edge on the field's top, y 50.
    QLabel* l = CreaEtiquetaControl(arriba, "Arriba", true);
    EXPECT_EQ(l->x(), 103);
    EXPECT_EQ(l->geometry().bottom() + 1, 50);
}

// MueveFoco passes over widgets that are disabled or hidden, both forwards and backwards.
TEST(TIBEditGet, MueveFocoSaltaLoQueNoAdmiteFoco) {
    QWidget w;
    auto* capa = new QVBoxLayout(&w);
    auto* a = new QLineEdit(&w);
    auto* apagado = new QLineEdit(&w);
    auto* oculto = new QLineEdit(&w);
    auto* b = new QLineEdit(&w);
    for (QWidget* x : {static_cast<QWidget*>(a), static_cast<QWidget*>(apagado),
                       static_cast<QWidget*>(oculto), static_cast<QWidget*>(b)})
        capa->addWidget(x);
    apagado->setEnabled(false);
    oculto->hide();
    w.show();
    QApplication::setActiveWindow(&w);
    a->setFocus();
    MueveFoco(a, true);
    EXPECT_EQ(QApplication::focusWidget(), b);
    MueveFoco(b, false);
    EXPECT_EQ(QApplication::focusWidget(), a);
}

// Spaced mode: a word that overflows the field goes on to the next field, caret after it.
TEST(TIBEditGet, EspaciadoLlevaLaPalabraAlCampoSiguiente) {
    // The fourteen characters of "hola mundo bo" overflow a 12-character limit at the 13th key,
    // the 'o'. The part-typed word "bo" moves to the next field and the first keeps "hola mundo".
    // In dos the word goes before "fin" with the caret after it, so "nito" ends at position 6.
    QWidget w;
    auto* capa = new QVBoxLayout(&w);
    capa->addWidget(new QLineEdit(&w));
    auto* uno = new TIBEditGet(&w);
    auto* dos = new TIBEditGet(&w);
    for (auto* c : {uno, dos}) {
        c->Alinear = tjEspaciado;
        c->setMaxLength(12);
        c->setFixedWidth(1000);  // the length limit, not the width, decides here
        capa->addWidget(c);
    }
    dos->setText("fin");
    w.show();
    QApplication::setActiveWindow(&w);
    uno->setFocus();
    QTest::keyClicks(uno, "hola mundo bo");  // the 13th key overflows
    EXPECT_EQ(uno->text(), "hola mundo");
    ASSERT_EQ(QApplication::focusWidget(), dos);
    QTest::keyClicks(dos, "nito");
    EXPECT_EQ(dos->text(), "bonito fin");
    EXPECT_EQ(dos->cursorPosition(), 6);
    // The carried word is emptied once the next field has taken it.
    EXPECT_TRUE(TIBEditGet::PalabraArrastrada().isEmpty());
}

// Unfocused, the text is drawn by Alinear (numbers on the right), and an icon at the left.
TEST(TIBEditGet, PintaSegunAlinearSinFoco) {
    // Counts dark pixels, with a gray level below 100, in each half of a grab. A 3-pixel margin
    // keeps the frame out of the count.
    auto tintaEnMitades = [](QWidget* c) {
        const QImage img = c->grab().toImage();
        int izquierda = 0, derecha = 0;
        for (int y = 3; y < img.height() - 3; ++y)
            for (int x = 3; x < img.width() - 3; ++x)
                if (qGray(img.pixel(x, y)) < 100) (x < img.width() / 2 ? izquierda : derecha)++;
        return std::pair{izquierda, derecha};
    };
    // The field is never focused, so it paints through Alinear and not as a line edit.
    VentanaEditGet v(tpEntero);
    v.campo->setMinimumWidth(300);
    v.campo->PonValor(12);
    auto [izq, der] = tintaEnMitades(v.campo);
    EXPECT_EQ(izq, 0);
    EXPECT_GT(der, 0);
    // Changing Alinear alone changes the next grab, which draws the widget again.
    v.campo->Alinear = tjIzquierda;
    std::tie(izq, der) = tintaEnMitades(v.campo);
    EXPECT_GT(izq, 0);
    EXPECT_EQ(der, 0);
}

// The field is reached through the EntradaEditGet interface that parameter storage uses.
TEST(TIBEditGet, AlmacenDeParametrosLeeYRestauraElTexto) {
    VentanaEditGet v(tpSinPicture);
    QObject* componente = v.campo;
    auto* entrada = dynamic_cast<core::EntradaEditGet*>(componente);
    ASSERT_NE(entrada, nullptr);
    QSignalSpy cambios(v.campo, &QLineEdit::textChanged);
    // RestauraTexto sets the text without emitting textChanged, so restoring stored parameters
    // does not look like an edit.
    entrada->RestauraTexto("Guardado");
    EXPECT_EQ(cambios.count(), 0);
    EXPECT_EQ(entrada->Texto(), "Guardado");
    EXPECT_EQ(v.campo->text(), "Guardado");
}
