// The data-aware typed field on a small table of its own: binding, entry and exit, the key rules,
// record stepping, series and account completion and the date checks.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/ui/EnlaceCampo.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBGet.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

// Key by key, letters beyond ASCII too (as a Spanish keyboard sends them).
void Teclea(QWidget* w, const QString& texto) {
    // ASCII characters go through keyClick. Other characters use their upper-case code point as
    // the key code and keep the real character as the event text.
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Each test gets a fresh test database with a Piezas table of seven declared columns and three
// rows, read through TIBDataGet d.
class TIBGetPrueba : public ::testing::Test {
protected:
    // The recorder is installed first, so messages raised while the table is built are recorded
    // too. Loaded runs before the columns are declared and CreaTabla.
    void SetUp() override {
        auto p = std::make_unique<core::RegistroMensajes>();
        msg = p.get();
        core::ServicioMensajes::instala(std::move(p));
        EntornoUI::reinicia();
        d = std::make_unique<TIBDataGet>(&b.db());
        d->setObjectName("FPiezas");
        d->Loaded();
        d->NombreTabla = "Piezas";
        d->IBCamposGet.Declara("Primario", tpEntero, 10, "", true);
        d->IBCamposGet.Declara("Codigo", tpSerie);
        d->IBCamposGet.Declara("Cuenta", tpCtaDetalle);
        d->IBCamposGet.Declara("Importe", tpEuros);
        d->IBCamposGet.Declara("Alta", tpDate);
        d->IBCamposGet.Declara("Corta", tpFecha6);
        d->IBCamposGet.Declara("Nombre", tpSinPicture, 30, "Denominación");
        d->CreaTabla();
        // Row 1 has a zero amount and both dates filled; rows 2 and 3 leave the dates null. Tests
        // depend on these values.
        b.ejecuta("insert into Piezas values (1, 'A00041', '430000001', 0, '2024-01-05', '240105', 'Uno')");
        b.ejecuta("insert into Piezas values (2, 'B00007', '430000002', 1234.5, null, null, 'Dos')");
        b.ejecuta("insert into Piezas values (3, 'A00003', '430000003', 7, null, null, 'Tres')");
    }
    // The window, and the bound field with it, is destroyed before the dataset it reads from, and
    // only then is the recorder removed.
    void TearDown() override {
        ventana.reset();
        d.reset();
        core::ServicioMensajes::instala(nullptr);
        EntornoUI::reinicia();
    }

    // Ordering by Primario makes record 1 "Uno". The update is keyed on the old primary value, and
    // the source is bound only once the dataset is open.
    void Abre() {
        d->NuevaSelect();
        d->selectSql << "Select * From Piezas" << "Order By Primario";
        d->MontaInsert();
        d->MontaUpdate();
        d->modifySql << "where Primario = :Old_Primario";
        d->Abre();
        ASSERT_TRUE(d->active());
        fuente.setDataSet(d.get());
    }

    // A window with the field bound to a column, between two plain edits.
    TIBGet* Campo(const QString& columna) {
        // Replacing ventana destroys the previous window and field, so a loop can call Campo on
        // every round.
        ventana = std::make_unique<QWidget>();
        auto* capas = new QVBoxLayout(ventana.get());
        antes = new QLineEdit(ventana.get());
        campo = new TIBGet(ventana.get());
        despues = new QLineEdit(ventana.get());
        capas->addWidget(antes);
        capas->addWidget(campo);
        capas->addWidget(despues);
        campo->PonDataSource(&fuente);
        campo->PonDataField(columna);
        campo->Loaded();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        ventana->activateWindow();
        return campo;
    }

    void Entra() {
        campo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), campo);
    }

    // Types into the focused field and leaves it with Tab.
    void TecleaYSale(const QString& texto) {
        Entra();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        Teclea(campo, texto);
        // The focus moves with TabFocusReason and no Tab key is sent, so the field runs its exit
        // as for Tab.
        despues->setFocus(Qt::TabFocusReason);
    }

    // Reads the database directly, without the dataset, to show what has actually been saved.
    QString Vista(const QString& sql) { return b.primerValor(sql); }

    pruebas::BaseDatosPrueba b;
    core::RegistroMensajes* msg = nullptr;
    std::unique_ptr<TIBDataGet> d;
    FuenteDatos fuente;
    std::unique_ptr<QWidget> ventana;
    QLineEdit* antes = nullptr;
    TIBGet* campo = nullptr;
    QLineEdit* despues = nullptr;
};

}  // namespace

TEST_F(TIBGetPrueba, MuestraLaColumnaSigueAlRegistroYAlOrigen) {
    Abre();
    Campo("Nombre");
    EXPECT_EQ(campo->text(), "Uno");
    ASSERT_NE(campo->EtiquetaTitulo(), nullptr);
    EXPECT_EQ(campo->Titulo, "Denominación");
    EXPECT_EQ(campo->EtiquetaTitulo()->text(), "Denominación");
    EXPECT_TRUE(campo->font().bold());
    d->Siguiente();
    EXPECT_EQ(campo->text(), "Dos");
    // A value set in code reaches the field; another dataset, or none, empties or changes it.
    d->Modifica();
    d->fieldByName("Nombre").setString("Cambiado");
    EXPECT_EQ(campo->text(), "Cambiado");
    d->Cancela();
    EXPECT_EQ(campo->text(), "Dos");
    fuente.setDataSet(nullptr);
    EXPECT_EQ(campo->text(), "");
    EXPECT_EQ(campo->Enlace()->Field(), nullptr);
    EXPECT_FALSE(campo->Enlace()->Modifica());
}

TEST_F(TIBGetPrueba, EnlaceEscribeSoloDondePuedeEditar) {
    Abre();
    // The link is tested without a widget. While the dataset is read-only EscribeTexto changes
    // nothing; otherwise it puts the dataset into edit mode itself.
    EnlaceCampo enlace(&fuente);
    enlace.PonFuente(&fuente);
    int recargas = 0;
    QObject::connect(&enlace, &EnlaceCampo::datosCambiados, [&] { ++recargas; });
    enlace.PonCampo("Nombre");
    EXPECT_EQ(enlace.DataGet(), d.get());
    EXPECT_EQ(enlace.Texto(), "Uno");
    d->SoloLectura = true;
    enlace.EscribeTexto("No");
    EXPECT_FALSE(enlace.Editando());
    d->SoloLectura = false;
    enlace.EscribeTexto("Sí");  // enters edit mode by itself
    EXPECT_TRUE(enlace.Editando());
    EXPECT_EQ(d->fieldByName("Nombre").asString(), "Sí");
    // Another column's change does not reload this control.
    const int vistas = recargas;
    d->fieldByName("Codigo").setString("Z00001");
    EXPECT_EQ(recargas, vistas);
    // An unknown column leaves the link with no field and an empty text.
    enlace.PonCampo("NoExiste");
    EXPECT_EQ(enlace.Field(), nullptr);
    EXPECT_EQ(enlace.Texto(), "");
    d->Cancela();
}

TEST_F(TIBGetPrueba, ImporteCeroEnBlancoYMilesSoloFueraDelCampo) {
    Abre();
    Campo("Importe");
    // Zero is painted blank, and looks exactly like an empty field.
    EXPECT_FALSE(campo->text().isEmpty());
    EXPECT_EQ(campo->TextoPintado(), "");
    const QImage cero = campo->grab().toImage();
    d->Modifica();
    d->fieldByName("Importe").clear();
    EXPECT_EQ(campo->text(), "");
    EXPECT_EQ(campo->grab().toImage(), cero);
    d->Cancela();

    d->Siguiente();
    EXPECT_EQ(campo->text(), "1.234,50");
    d->Modifica();
    Entra();
    // On entry the text drops the thousands separators, is stored as Textant and is fully
    // selected, so Backspace deletes all of it.
    EXPECT_EQ(campo->text(), "1234,50");
    EXPECT_EQ(campo->Textant, "1234,50");
    EXPECT_EQ(campo->selectedText(), "1234,50");
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, "12.5.");  // the second separator is refused
    EXPECT_EQ(campo->text(), "12,5");
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), despues);
    // Return writes 12.5 to the column and the field shows it again with two decimals.
    EXPECT_DOUBLE_EQ(d->fieldByName("Importe").asFloat(), 12.5);
    EXPECT_EQ(campo->text(), "12,50");
    EXPECT_TRUE(msg->mensajes.empty());
}

TEST_F(TIBGetPrueba, LoTecleadoEnConsultaPasaAEdicionYLlegaAlCampo) {
    d->TipoTransaccion = ttCommitRetaining;
    Abre();
    Campo("Nombre");
    int salidas = 0;
    campo->OnExit = [&](QObject* s) {
        EXPECT_EQ(s, campo);
        ++salidas;
    };
    // Passing through without typing writes nothing.
    Entra();
    despues->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_EQ(salidas, 1);

    // A key typed in the middle of the text stays where it was typed.
    Entra();
    // With the caret after 'U', typing "x" gives "Uxno" and switches the dataset to edit mode.
    campo->setCursorPosition(1);
    QTest::keyClicks(campo, "x");
    EXPECT_EQ(d->state(), fb::DataSetState::Edit);
    EXPECT_EQ(campo->text(), "Uxno");
    despues->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d->fieldByName("Nombre").asString(), "Uxno");
    d->Cancela();
    EXPECT_EQ(campo->text(), "Uno");

    // "Cádiz" needs the non-ASCII path in Teclea. After this third exit the column holds the text,
    // but only Graba writes it to the table.
    TecleaYSale("Cádiz");
    EXPECT_EQ(d->state(), fb::DataSetState::Edit);
    EXPECT_EQ(d->fieldByName("Nombre").asString(), "Cádiz");
    EXPECT_EQ(campo->text(), "Cádiz");
    EXPECT_EQ(salidas, 3);
    EXPECT_EQ(Vista("select Nombre from Piezas where Primario = 1"), "Uno");  // not saved yet
    d->Graba();
    EXPECT_EQ(Vista("select Nombre from Piezas where Primario = 1"), "Cádiz");
    EXPECT_EQ(campo->text(), "Cádiz");
    EXPECT_TRUE(msg->mensajes.empty()) << msg->textos().join('\n').toStdString();
}

// Four ways to make the column unwritable. In each one the field turns read-only, takes the Button
// colour as its background, and ignores typing.
TEST_F(TIBGetPrueba, SoloLecturaYSeVeCuandoLaColumnaNoSePuedeGrabar) {
    struct Caso {
        const char* nombre;
        std::function<void(TIBDataGet&)> impide;
    };
    const Caso casos[] = {
        {"conjunto de solo lectura", [](TIBDataGet& t) { t.SoloLectura = true; }},
        {"columna de solo lectura", [](TIBDataGet& t) { t.fieldByName("Nombre").readOnly = true; }},
        {"sin sentencia de modificar", [](TIBDataGet& t) { t.modifySql.clear(); }},
        {"conjunto cerrado", [](TIBDataGet& t) { t.close(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abre();
        d->SoloLectura = false;
        d->fieldByName("Nombre").readOnly = false;  // fields outlive a reopening
        c.impide(*d);
        Campo("Nombre");
        const QColor editable = despues->palette().color(QPalette::Base);
        EXPECT_TRUE(campo->isReadOnly());
        EXPECT_EQ(campo->palette().color(QPalette::Base), campo->palette().color(QPalette::Button));
        EXPECT_NE(campo->palette().color(QPalette::Base), editable);
        const QString antes = campo->text();
        TecleaYSale("Nada");
        EXPECT_EQ(campo->text(), antes);
        EXPECT_NE(d->state(), fb::DataSetState::Edit);
        // Closing lets the next round's Abre start from a new open.
        d->close();
    }
    // Writable again: editable and with its own background; a field the form made read-only
    // stays so.
    Abre();
    // The field is built while the dataset is read-only. Entering after the dataset becomes
    // writable makes the field editable again.
    d->SoloLectura = true;
    Campo("Nombre");
    d->SoloLectura = false;
    Entra();
    EXPECT_FALSE(campo->isReadOnly());
    EXPECT_EQ(campo->palette().color(QPalette::Base), despues->palette().color(QPalette::Base));
    // A read-only state set by the form survives record moves, whatever happens to the dataset's
    // own flag.
    campo->setReadOnly(true);
    d->SoloLectura = true;
    d->Siguiente();
    d->SoloLectura = false;
    d->Anterior();
    EXPECT_TRUE(campo->isReadOnly());
}

TEST_F(TIBGetPrueba, TeclasDeConfirmarVolverYBuscar) {
    Abre();
    d->Modifica();
    Campo("Nombre");
    int busquedas = 0;
    campo->AlBuscar = [&](QObject*) { ++busquedas; };
    Entra();
    QTest::keyClick(campo, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(busquedas, 1);
    // '+' gives back the text the field had on entry and moves on.
    QTest::keyClicks(campo, "Otro");
    QString vistas;
    campo->OnKeyPress = [&](QObject*, QChar& k) {
        if (k == u'x') k = u'y';  // the form may change a key
        vistas += k.isNull() ? QChar(u'0') : k;
    };
    QTest::keyClick(campo, Qt::Key_Plus);
    EXPECT_EQ(QApplication::focusWidget(), despues);
    EXPECT_EQ(d->fieldByName("Nombre").asString(), "Uno");
    // The Up arrow does the same backwards.
    Entra();
    QTest::keyClicks(campo, "x");
    // The handler turned 'x' into 'y'. "0y" means it saw a null key before the 'y' and nothing for
    // the Up arrow.
    EXPECT_EQ(campo->text(), "y");
    QTest::keyClick(campo, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), antes);
    EXPECT_EQ(d->fieldByName("Nombre").asString(), "Uno");
    EXPECT_EQ(vistas, "0y");
    d->Cancela();
}

// A number typed is padded; a series letter alone asks the screen's proposal for that letter,
// and with no proposal given the letter stays as typed.
TEST_F(TIBGetPrueba, CompletaElCodigoDeSerie) {
    struct Caso {
        const char* tecleado;
        bool conPropuesta;
        const char* esperado;
        const char* pedida;  // the series the proposal was asked for
    };
    const Caso casos[] = {
        {"B12", true, "B00012", ""},
        {"A", true, "A00042", "A"},
        {"c", true, "c00042", "c"},
        {"A", false, "A", ""},
    };
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // Each round starts a new record with Primario 99, which is cancelled at the end of the
        // round.
        d->Nuevo();
        d->fieldByName("Primario").setInteger(99);
        Campo("Codigo");
        QString pedida;
        if (c.conPropuesta)
            campo->PropuestaSerie = [&pedida](const QString& serie) {
                pedida = serie;
                return serie + "00042";
            };
        TecleaYSale(c.tecleado);
        EXPECT_EQ(campo->text(), c.esperado);
        EXPECT_EQ(d->fieldByName("Codigo").asString(), c.esperado);
        EXPECT_EQ(pedida, c.pedida);
        d->Cancela();
    }
    EXPECT_TRUE(msg->mensajes.empty());
}

// A proposal whose read fails is shown once; the letter is not turned into any number, nothing
// reaches the column and the field keeps the focus for the user to go on.
TEST_F(TIBGetPrueba, PropuestaFallidaSeMuestraYNoEscribe) {
    Abre();
    d->Nuevo();
    d->fieldByName("Primario").setInteger(99);
    Campo("Codigo");
    // The proposal fails with fb::Error: one message holds its text, the column stays empty, the
    // field keeps "A" and the focus.
    campo->PropuestaSerie = [](const QString&) -> QString { throw fb::Error(QStringLiteral("lectura caída")); };
    TecleaYSale("A");
    ASSERT_EQ(msg->mensajes.size(), 1u);
    EXPECT_TRUE(msg->textos().first().contains("lectura caída"));
    EXPECT_EQ(campo->text(), "A");
    EXPECT_TRUE(d->fieldByName("Codigo").isNull() || d->fieldByName("Codigo").asString().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), campo);
    d->Cancela();
    // Still three rows, so the failed record was never inserted.
    EXPECT_EQ(Vista("select count(*) from Piezas"), "3");
}

TEST_F(TIBGetPrueba, CuentaCortaAvisaYLasLargasSeCompletan) {
    struct Caso {
        const char* tecleado;
        const char* guardado;  // nullptr: refused
    };
    // "4300" is accepted as typed. "430" is refused and the column keeps row 1's 430000001.
    const Caso casos[] = {
        {"4300", "4300"},
        {"430", nullptr},
        {"43.12", "430000012"},
        {"4300001", "430000001"},
    };
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        msg->limpia();
        d->Modifica();
        Campo("Cuenta");
        TecleaYSale(c.tecleado);
        if (c.guardado) {
            EXPECT_TRUE(msg->mensajes.empty());
            EXPECT_EQ(d->fieldByName("Cuenta").asString(), c.guardado);
            EXPECT_EQ(QApplication::focusWidget(), despues);
        } else {
            EXPECT_EQ(msg->textos(), QStringList{"Código de Cta no Correcto ...,"});
            EXPECT_EQ(d->fieldByName("Cuenta").asString(), "430000001");
            EXPECT_EQ(QApplication::focusWidget(), campo);
            EXPECT_EQ(campo->text(), c.tecleado);  // kept for correcting
        }
        d->Cancela();
    }
}

// Alta, declared tpDate, shows the "##/##/##" mask on entry. Corta, declared tpFecha6, has no mask
// and stores its value year first, so 15/03/24 is stored as "240315".
TEST_F(TIBGetPrueba, FechasObligadasYNoValidas) {
    struct Caso {
        const char* columna;
        bool requerida;
        const char* tecleado;
        const char* mensaje;  // nullptr: accepted
        const char* mostrado;
        const char* guardado;
    };
    const Caso casos[] = {
        {"Alta", true, "", "Fecha Obligada ...", nullptr, nullptr},
        {"Alta", false, "", nullptr, "", ""},
        {"Alta", false, "310424", "Fecha No Valida ...", nullptr, nullptr},
        {"Alta", false, "290223", "Fecha No Valida ...", nullptr, nullptr},  // not a leap year
        {"Alta", false, "0501", "Fecha No Valida ...", nullptr, nullptr},
        {"Alta", false, "290224", nullptr, "29/02/24", "29/02/24"},
        {"Corta", false, "150324", nullptr, "15/03/24", "240315"},  // kept year first
        {"Corta", false, "320324", "Fecha No Valida ...", nullptr, nullptr},
    };
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.tecleado);
        msg->limpia();
        d->Modifica();
        // Required is set per case and cleared at the end of each round.
        d->fieldByName(c.columna).required = c.requerida;
        // Taken before typing to prove that a refused date writes nothing.
        const QString antesDeTeclear = d->fieldByName(c.columna).asString();
        Campo(c.columna);
        int salidas = 0;
        campo->OnExit = [&](QObject*) { ++salidas; };
        Entra();
        EXPECT_EQ(campo->PictureString, c.columna == QString("Alta") ? "##/##/##" : "");
        TecleaYSale(c.tecleado);
        if (c.mensaje) {
            EXPECT_EQ(msg->textos(), QStringList{c.mensaje});
            EXPECT_EQ(QApplication::focusWidget(), campo);
            // A refusal keeps the focus, so OnExit never runs.
            EXPECT_EQ(salidas, 0);
            EXPECT_EQ(d->fieldByName(c.columna).asString(), antesDeTeclear);
        } else {
            EXPECT_TRUE(msg->mensajes.empty());
            EXPECT_EQ(salidas, 1);
            EXPECT_EQ(campo->text(), c.mostrado);
            EXPECT_EQ(d->fieldByName(c.columna).asString(), c.guardado);
        }
        d->fieldByName(c.columna).required = false;
        d->Cancela();
    }
}

// Ctrl+PageDown moves through the records only while editing, and tells AlMover with the field as
// sender.
TEST_F(TIBGetPrueba, ControlAvPagPasaDeRegistroMientrasSeEdita) {
    Abre();
    Campo("Nombre");
    std::vector<QObject*> movidos;
    d->AlMover = [&](QObject* s) { movidos.push_back(s); };
    Entra();
    // Browsing: no step.
    QTest::keyClick(campo, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(d->recNo(), 1);
    d->Modifica();
    movidos.clear();
    Entra();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, "Primero");
    // The typed text is posted with the step, and the next record's text is shown fully selected.
    QTest::keyClick(campo, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(d->recNo(), 2);
    EXPECT_EQ(d->state(), fb::DataSetState::Edit);
    EXPECT_EQ(campo->text(), "Dos");
    EXPECT_EQ(campo->selectedText(), "Dos");
    ASSERT_EQ(movidos.size(), 1u);
    EXPECT_EQ(movidos[0], campo);
    // From record 2 the first press moves to 3 and the second finds the end; both call AlMover.
    // The third press does nothing.
    QTest::keyClick(campo, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_PageDown, Qt::ControlModifier);  // finds the end
    QTest::keyClick(campo, Qt::Key_PageDown, Qt::ControlModifier);  // past it: nothing at all
    EXPECT_EQ(d->recNo(), 3);
    EXPECT_EQ(d->state(), fb::DataSetState::Edit);
    EXPECT_EQ(movidos.size(), 3u);
    QTest::keyClick(campo, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(d->recNo(), 2);
    d->Cancela();
    // What was typed went in with the step.
    d->first();
    EXPECT_EQ(d->fieldByName("Nombre").asString(), "Primero");
}

TEST_F(TIBGetPrueba, FiltroDeTeclasDeLaMascara) {
    struct Caso {
        const char* columna;
        const char* tecleado;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Importe", "12a,3", "12,3"},          // letters refused; ',' is the separator
        {"Importe", "1,2.3", "1,23"},          // one separator, by either key
        {"Importe", "1.234", "1,23"},          // two decimals at most
        {"Importe", "-5", "-5"},
        {"Importe", "123456789", "1234567"},   // seven figures before the separator
        {"Primario", "12.3", "123"},           // no separator in an integer
        {"Alta", "1/2/3x4567", "123456"},      // the date mask: six figures
        {"Nombre", "a.b,c", "a.b,c"},          // no mask: anything
    };
    Abre();
    // Edit mode once for all rows, so keys reach an editable field. Each row clears the text
    // before and after typing.
    d->Modifica();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.tecleado);
        Campo(c.columna);
        Entra();
        campo->clear();
        QTest::keyClicks(campo, c.tecleado);
        EXPECT_EQ(campo->text(), c.esperado);
        campo->clear();
    }
    // The keypad's decimal key types the separator, whichever character the layout gives it.
    for (Qt::Key tecla : {Qt::Key_Period, Qt::Key_Comma}) {
        Campo("Importe");
        Entra();
        campo->clear();
        QTest::keyClicks(campo, "3");
        QTest::keyClick(campo, tecla, Qt::KeypadModifier);
        QTest::keyClicks(campo, "5");
        EXPECT_EQ(campo->text(), "3,5");
        campo->clear();
    }
    d->Cancela();
}

TEST_F(TIBGetPrueba, ClicPideElTecladoSalvoSoloLectura) {
    Abre();
    Campo("Nombre");
    QStringList pistas;
    QString pedida;
    Entorno().PonPista = [&](const QString& p) { pistas << p; };
    Entorno().PideTeclado = [&](QWidget* w, const QString& p, QPoint) {
        EXPECT_EQ(w, campo);
        pedida = p;
    };
    // The hint is the column's declared caption and its text, joined by '|'. A read-only field
    // asks for no keypad.
    QTest::mouseClick(campo, Qt::LeftButton);
    EXPECT_EQ(pedida, "Denominación|Uno");
    EXPECT_EQ(pistas, QStringList{"Denominación|Uno"});
    campo->setReadOnly(true);
    pedida.clear();
    QTest::mouseClick(campo, Qt::LeftButton);
    EXPECT_EQ(pedida, "");
}
