// The navigator bar: which event each button and shortcut fires (and with which sender), the
// buttons disabled at load, the form's key preview, the installation's pictures, and a form's
// handlers moving a real dataset through it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// Every event of a navigator, recorded as "Name:sender" where the sender is "nav", the button's
// hint, or the object's name.
struct Registro {
    // Each event in firing order, as "Event:sender".
    QStringList llamadas;
    TIBNavegador* nav = nullptr;

    // The navigator itself is "nav". A tool button goes by its hint, so button clicks read as
    // "Primero" or "Borrar". Any other object goes by its name, and no object is "null".
    QString Nombre(QObject* s) const {
        if (s == nav) return QStringLiteral("nav");
        if (auto* b = qobject_cast<QToolButton*>(s)) return b->toolTip();
        return s ? s->objectName() : QStringLiteral("null");
    }
    // The returned event captures this, so the Registro must outlive every firing of the events it
    // set.
    TNotifyEvent Anota(const QString& evento) {
        return [this, evento](QObject* s) { llamadas << evento + ':' + Nombre(s); };
    }
    void AsignaTodo(TIBNavegador& n) {
        // The navigator is set first so that Nombre can recognise it as a sender.
        nav = &n;
        n.AlBuscar = Anota("AlBuscar");
        n.AlFiltrar = Anota("AlFiltrar");
        n.AlRefrescar = Anota("AlRefrescar");
        n.AlInsertar = Anota("AlInsertar");
        n.AlEditar = Anota("AlEditar");
        n.AlImprimir = Anota("AlImprimir");
        n.AlBorrar = Anota("AlBorrar");
        n.AlPrimero = Anota("AlPrimero");
        n.AlAnterior = Anota("AlAnterior");
        n.AlSiguiente = Anota("AlSiguiente");
        n.AlUltimo = Anota("AlUltimo");
        n.AlDesHacerFiltro = Anota("AlDesHacerFiltro");
        n.AlAcabarEdicion = Anota("AlAcabarEdicion");
        n.AlAcabarInsercion = Anota("AlAcabarInsercion");
        n.AlAcotar = Anota("AlAcotar");
    }
};

class TIBNavegadorTest : public ::testing::Test {
protected:
    // Messages go to a recorder the tests can read ("Error Bitmaps"). msg points into the object
    // the service now owns and is valid until TearDown installs nullptr.
    void SetUp() override {
        auto p = std::make_unique<core::RegistroMensajes>();
        msg = p.get();
        core::ServicioMensajes::instala(std::move(p));
    }
    void TearDown() override { core::ServicioMensajes::instala(nullptr); }

    pruebas::CarpetaPrueba carpeta;  // private picture folder
    core::RegistroMensajes* msg = nullptr;
};

}  // namespace

TEST_F(TIBNavegadorTest, CadaBotonLanzaSuEventoConSuEmisor) {
    struct Caso {
        int boton;
        QStringList esperado;
    };
    // Moving, printing and deleting pass the clicked button as sender; searching and refreshing
    // pass the navigator. New and Modify fire a pair, the second straight after the first with the
    // same sender.
    const Caso casos[] = {
        {TIBNavegador::bnPrimero, {"AlPrimero:Primero"}},
        {TIBNavegador::bnAnterior, {"AlAnterior:Anterior"}},
        {TIBNavegador::bnSiguiente, {"AlSiguiente:Siguiente"}},
        {TIBNavegador::bnUltimo, {"AlUltimo:Ultimo"}},
        {TIBNavegador::bnBuscar, {"AlBuscar:nav"}},
        {TIBNavegador::bnRefrescar, {"AlRefrescar:nav"}},
        {TIBNavegador::bnNuevo, {"AlInsertar:Nuevo", "AlAcabarInsercion:Nuevo"}},
        {TIBNavegador::bnModificar, {"AlEditar:Modificar", "AlAcabarEdicion:Modificar"}},
        {TIBNavegador::bnImprimir, {"AlImprimir:Imprimir"}},
        {TIBNavegador::bnBorrar, {"AlBorrar:Borrar"}},
    };
    QWidget w;
    auto* nav = new TIBNavegador(&w);
    Registro r;
    r.AsignaTodo(*nav);
    w.show();
    for (const Caso& c : casos) {
        r.llamadas.clear();
        QToolButton* b = nav->Boton(c.boton);
        // Every event is assigned, so showing enables every button.
        ASSERT_TRUE(b->isEnabled()) << c.boton;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(r.llamadas, c.esperado) << c.boton;
    }
    EXPECT_TRUE(msg->mensajes.empty());  // the program's own pictures need no file
    // Even with an empty picture folder, every button has a picture.
    for (int i = 0; i < TIBNavegador::NumeroBotones; ++i)
        EXPECT_FALSE(nav->Boton(i)->icon().isNull()) << i;
}

TEST_F(TIBNavegadorTest, LaCargaDeshabilitaLosBotonesSinEvento) {
    QWidget w;
    auto* nav = new TIBNavegador(&w);
    Registro r;
    // Only the four moving events and the two second events of the pairs are assigned.
    r.nav = nav;
    nav->AlPrimero = r.Anota("AlPrimero");
    nav->AlAnterior = r.Anota("AlAnterior");
    nav->AlSiguiente = r.Anota("AlSiguiente");
    nav->AlUltimo = r.Anota("AlUltimo");
    nav->AlAcabarEdicion = r.Anota("AlAcabarEdicion");
    nav->AlAcabarInsercion = r.Anota("AlAcabarInsercion");
    // Showing enables only the buttons up to bnUltimo, the only ones whose events are set.
    w.show();  // the form did not call Loaded: showing does it
    for (int i = 0; i < TIBNavegador::NumeroBotones; ++i)
        EXPECT_EQ(nav->Boton(i)->isEnabled(), i <= TIBNavegador::bnUltimo) << i;

    // The second event of a pair never runs without the first, by any path.
    QTest::mouseClick(nav->Boton(TIBNavegador::bnModificar), Qt::LeftButton);
    // With AlEditar unset, Edita fires neither AlEditar nor AlAcabarEdicion.
    nav->Edita(nav);
    int tecla = Qt::Key_Insert;
    // Insert is taken from the form (set to 0) even though AlInsertar is unset, yet nothing fires.
    nav->ProcesaTecla(tecla, Qt::NoModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(r.llamadas.isEmpty()) << r.llamadas.join(' ').toStdString();

    // Assigning an event later enables nothing; the direct calls still fire it.
    nav->AlEditar = r.Anota("AlEditar");
    // A second show does not re-enable the buttons by the events now set.
    w.hide();
    w.show();
    EXPECT_FALSE(nav->Boton(TIBNavegador::bnModificar)->isEnabled());
    QObject rejilla;
    rejilla.setObjectName("rejilla");
    // Edita passes its own argument as sender to both events, while Siguiente passes the
    // navigator.
    nav->Edita(&rejilla);
    nav->Siguiente();
    EXPECT_EQ(r.llamadas, (QStringList{"AlEditar:rejilla", "AlAcabarEdicion:rejilla", "AlSiguiente:nav"}));
}

TEST_F(TIBNavegadorTest, AtajosDeTeclado) {
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mod;
        QStringList esperado;
        bool consumida;
    };
    // Insert works with no modifier, Shift or Control. Ctrl with B, I, F, R, Z or A works with or
    // without Shift. Plain or Alt letters, Ctrl+X, Delete and Return are left for the form.
    const Caso casos[] = {
        {Qt::Key_Insert, Qt::NoModifier, {"AlInsertar:nav", "AlAcabarInsercion:nav"}, true},
        {Qt::Key_Insert, Qt::ShiftModifier, {"AlInsertar:nav", "AlAcabarInsercion:nav"}, true},
        {Qt::Key_Insert, Qt::ControlModifier, {"AlInsertar:nav", "AlAcabarInsercion:nav"}, true},
        {Qt::Key_B, Qt::ControlModifier, {"AlBuscar:nav"}, true},
        {Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, {"AlBuscar:nav"}, true},
        {Qt::Key_I, Qt::ControlModifier, {"AlImprimir:nav"}, true},
        {Qt::Key_F, Qt::ControlModifier, {"AlFiltrar:nav"}, true},
        {Qt::Key_R, Qt::ControlModifier, {"AlRefrescar:nav"}, true},
        {Qt::Key_Z, Qt::ControlModifier, {"AlDesHacerFiltro:nav"}, true},
        {Qt::Key_A, Qt::ControlModifier, {"AlAcotar:nav"}, true},
        {'b', Qt::ControlModifier, {"AlBuscar:nav"}, true},  // a letter code in lower case
        {Qt::Key_B, Qt::NoModifier, {}, false},
        {Qt::Key_B, Qt::AltModifier, {}, false},
        {Qt::Key_X, Qt::ControlModifier, {}, false},
        {Qt::Key_Delete, Qt::NoModifier, {}, false},
        {Qt::Key_Return, Qt::NoModifier, {}, false},
    };
    TIBNavegador nav;
    Registro r;
    r.AsignaTodo(nav);
    for (const Caso& c : casos) {
        r.llamadas.clear();
        int tecla = c.tecla;
        // The key comes back through the reference: 0 when the navigator took it, unchanged
        // otherwise.
        nav.ProcesaTecla(tecla, c.mod, nullptr);
        EXPECT_EQ(r.llamadas, c.esperado) << c.tecla << ' ' << int(c.mod);
        EXPECT_EQ(tecla, c.consumida ? 0 : c.tecla) << c.tecla;
    }

    // Without the events, the shortcuts are still taken from the form.
    TIBNavegador vacio;
    for (int t : {int(Qt::Key_B), int(Qt::Key_I), int(Qt::Key_Z)}) {
        int tecla = t;
        vacio.ProcesaTecla(tecla, Qt::ControlModifier);
        EXPECT_EQ(tecla, 0) << t;
    }
}

TEST_F(TIBNavegadorTest, VistaPreviaDelFormularioAntesQueElCampo) {
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* campo = new QLineEdit;
    auto* nav = new TIBNavegador;
    lay->addWidget(campo);
    lay->addWidget(nav);
    Registro r;
    r.AsignaTodo(*nav);
    // The navigator now sees the window's keys before the focused field does.
    nav->VistaPreviaTeclas(&w);
    QWidget otra;  // another window's keys are not the navigator's
    auto* ajeno = new QLineEdit(&otra);

    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    campo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), campo);

    // Ctrl+B and Insert typed into the field reach the navigator, Insert firing both events of its
    // pair.
    QTest::keyClick(campo, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Insert);
    EXPECT_EQ(r.llamadas, (QStringList{"AlBuscar:nav", "AlInsertar:nav", "AlAcabarInsercion:nav"}));
    // Unmodified letters go on to the field and fire nothing, so the count stays at 3.
    QTest::keyClicks(campo, "bz");
    EXPECT_EQ(campo->text(), "bz");
    EXPECT_EQ(r.llamadas.size(), 3);

    otra.show();
    QApplication::setActiveWindow(&otra);
    ajeno->setFocus();
    r.llamadas.clear();
    // The preview covers only the window given to VistaPreviaTeclas.
    QTest::keyClick(ajeno, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(r.llamadas.isEmpty());
}

TEST_F(TIBNavegadorTest, DibujosDeLaInstalacion) {
    // A picture in the installation's folder replaces the built-in one for its button; here it is
    // a magenta "Buscar.bmp".
    QDir().mkpath(TIBNavegador::CarpetaDibujos());
    QImage propio(16, 16, QImage::Format_RGB32);
    propio.fill(QColor(255, 0, 255));
    ASSERT_TRUE(propio.save(TIBNavegador::CarpetaDibujos() + "Buscar.bmp", "BMP"));
    {
        // This navigator is destroyed before the broken files below are written, so they only
        // affect the second one.
        TIBNavegador nav;
        const QImage visto = nav.Boton(TIBNavegador::bnBuscar)->icon().pixmap(16, 16).toImage();
        EXPECT_EQ(visto.pixelColor(8, 8), QColor(255, 0, 255));
        EXPECT_TRUE(msg->mensajes.empty());
    }

    // A picture file that cannot be read: said once, that button without a picture, all built.
    for (const char* f : {"Refresco.bmp", "Papelera1.bmp"}) {
        // Text saved under a picture's name cannot be read as a picture.
        QFile roto(TIBNavegador::CarpetaDibujos() + f);
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
        roto.write("no es un dibujo");
    }
    TIBNavegador nav;
    // Two unreadable files give a single "Error Bitmaps" message.
    EXPECT_EQ(msg->textos(), QStringList{"Error Bitmaps"});
    EXPECT_TRUE(nav.Boton(TIBNavegador::bnRefrescar)->icon().isNull());
    EXPECT_TRUE(nav.Boton(TIBNavegador::bnBorrar)->icon().isNull());
    // A button whose file is not in the folder keeps its built-in picture.
    EXPECT_FALSE(nav.Boton(TIBNavegador::bnNuevo)->icon().isNull());
    Registro r;
    r.AsignaTodo(nav);
    // Loaded enables Borrar, since AlBorrar is assigned; its click still fires even without a
    // picture.
    nav.Loaded();
    QTest::mouseClick(nav.Boton(TIBNavegador::bnBorrar), Qt::LeftButton);
    EXPECT_EQ(r.llamadas, QStringList{"AlBorrar:Borrar"});
}

TEST_F(TIBNavegadorTest, ElFormularioMueveSuDatasetConLosBotones) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create table Zonas (Codigo integer not null primary key, Nombre varchar(20))");
    for (int i = 1; i <= 4; ++i)
        b.ejecuta(QString("insert into Zonas values (%1, 'Zona %1')").arg(i));
    TIBDataGet d(&b.db());
    // The select is cleared, given its lines, given the statements for Zonas, and then opened.
    d.Loaded();
    d.NuevaSelect();
    d.selectSql << "Select * From Zonas" << "Order By Codigo";
    d.generateStatements("Zonas");
    d.Abre();
    ASSERT_TRUE(d.active());

    QWidget w;
    auto* nav = new TIBNavegador(&w);
    nav->AlPrimero = [&](QObject*) { d.Primero(); };
    nav->AlSiguiente = [&](QObject*) { d.Siguiente(); };
    nav->AlAnterior = [&](QObject*) { d.Anterior(); };
    nav->AlUltimo = [&](QObject*) { d.Ultimo(); };
    nav->AlInsertar = [&](QObject*) { d.Nuevo(); };
    // This runs straight after AlInsertar, so the new row already has Codigo 9 when the click
    // returns.
    nav->AlAcabarInsercion = [&](QObject*) { d.fieldByName("Codigo").setInteger(9); };
    nav->AlEditar = [&](QObject*) { d.Modifica(); };
    // Refresh cancels the insert here, returning to row 2 in Browse.
    nav->AlRefrescar = [&](QObject*) { d.Cancela(); };
    nav->Loaded();
    w.show();

    auto pulsa = [&](int boton) {
        QTest::mouseClick(nav->Boton(boton), Qt::LeftButton);
        return d.fieldByName("Codigo").asInteger();
    };
    // Four rows in Codigo order: Last gives 4, Prior 3, First 1, Next 2, and New the 9 set on
    // insertion.
    EXPECT_EQ(pulsa(TIBNavegador::bnUltimo), 4);
    EXPECT_EQ(pulsa(TIBNavegador::bnAnterior), 3);
    EXPECT_EQ(pulsa(TIBNavegador::bnPrimero), 1);
    EXPECT_EQ(pulsa(TIBNavegador::bnSiguiente), 2);
    EXPECT_EQ(pulsa(TIBNavegador::bnNuevo), 9);
    EXPECT_EQ(d.state(), fb::DataSetState::Insert);
    pulsa(TIBNavegador::bnRefrescar);
    EXPECT_EQ(d.state(), fb::DataSetState::Browse);
    // Modify stays on row 2 and only puts the dataset into Edit.
    EXPECT_EQ(pulsa(TIBNavegador::bnModificar), 2);
    EXPECT_EQ(d.state(), fb::DataSetState::Edit);
    // The edit is cancelled before the dataset goes out of scope.
    d.Cancela();
}

TEST_F(TIBNavegadorTest, LosBotonesSiguenAlDatasetQueElFormularioLeDa) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create table Zonas (Codigo integer not null primary key, Nombre varchar(20))");
    for (int i = 1; i <= 3; ++i) b.ejecuta(QString("insert into Zonas values (%1, 'Zona %1')").arg(i));
    TIBDataGet d(&b.db());
    d.Loaded();
    auto abre = [&](const QString& donde) {
        d.NuevaSelect();
        d.selectSql << "Select * From Zonas" << donde << "Order By Codigo";
        d.Abre();
    };
    // Three rows, Codigo 1 to 3.
    abre("where Codigo > 0");
    FuenteDatos fuente;
    fuente.setDataSet(&d);

    QWidget w;
    auto* nav = new TIBNavegador(&w);
    Registro r;
    r.AsignaTodo(*nav);
    // Printing is the ninth figure, '0' in every case below.
    nav->AlImprimir = nullptr;  // stays off whatever the dataset does
    nav->Loaded();
    // From here the buttons follow the dataset's position and state, not just which events are
    // set.
    nav->SigueA(&fuente);
    w.show();
    // One figure per button, left to right: first, prior, next, last, search, refresh, new,
    // modify, print, delete.
    auto botones = [&] {
        QString s;
        for (int i = 0; i < TIBNavegador::NumeroBotones; ++i) s += nav->Boton(i)->isEnabled() ? '1' : '0';
        return s;
    };
    struct Caso {
        const char* paso;
        std::function<void()> haz;
        const char* esperado;
    };
    // The first two figures switch off at the first row and the next two at the last. Edit and
    // insert switch off Modify. Read-only switches off New, Modify and Delete. Empty or closed
    // switch off moving, and closed leaves only Search and Refresh. For example, "insertando en
    // vacio" keeps Delete on ("0000111001").
    const Caso casos[] = {
        {"primero", [] {}, "0011111101"},
        {"en medio", [&] { d.Siguiente(); }, "1111111101"},
        {"ultimo sin pasarlo", [&] { d.Siguiente(); }, "1100111101"},
        {"editando", [&] { d.Modifica(); }, "1100111001"},
        {"insertando", [&] { d.Nuevo(); }, "1111111001"},
        {"solo lectura", [&] {
             d.Cancela();
             d.SoloLectura = true;
             d.Primero();
         }, "0011110000"},
        {"vacio", [&] {
             d.SoloLectura = false;
             abre("where Codigo < 0");
         }, "0000111000"},
        {"insertando en vacio", [&] { d.Nuevo(); }, "0000111001"},
        {"cerrado", [&] { d.close(); }, "0000110000"},
        {"una fila", [&] { abre("where Codigo = 2"); }, "0000111101"},
    };
    for (const Caso& c : casos) {
        c.haz();
        EXPECT_EQ(botones(), c.esperado) << c.paso;
    }
    // Without a dataset to follow the buttons go back to what their events say.
    nav->SigueA(nullptr);
    // Every event but AlImprimir is assigned, so all buttons but Imprimir come back on.
    EXPECT_EQ(botones(), "1111111101");
}
