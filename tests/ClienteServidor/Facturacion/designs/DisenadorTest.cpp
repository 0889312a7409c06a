// The visual designer without a database: placing and snapping by mouse, the part a click or a
// drag allows, boxes and lines drawn on the page, group moves, delete, moving a part, fitting a
// line to its box, the property and page dialogs, the close question, the preview, and the rows
// a design read onto the canvas gives back for saving.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

using D = THDISENODOCUMENTOSVISUAL;

// A4: 9-pixel columns, 23-pixel lines; the body markers on lines 25 and 40 put the dotted lines
// at canvas heights 579 and 924.
constexpr int kPrimeraY = 24 * 23 + 20 + 7;
constexpr int kUltimaY = 39 * 23 + 20 + 7;

// Each test gets a fresh designer with a recording message service. The property dialogs are
// replaced by hooks that log what they were opened for.
class DisenadorTest : public testing::Test {
protected:
    void SetUp() override {
        // Every test starts from the arrow cursor, which ColocaYAjustaALaRejilla checks is
        // restored after a placement.
        CursorPantalla::Pon(Qt::ArrowCursor);
        // The raw pointer is taken before ownership moves into the service. The tests read
        // recorded messages and set queued answers through it.
        auto r = std::make_unique<core::RegistroMensajes>();
        mensajes = r.get();
        core::ServicioMensajes::instala(std::move(r));
        d = std::make_unique<D>();
        d->Genero = "Ventas";
        d->Documento = "Factura";
        d->Formato = "1";
        d->Papel = "A4";
        // The hooks record the object name, or "cuadro" for a shape, and return false. Tests that
        // need a saving dialog replace them.
        d->AbrePropiedadesObjeto = [this](TIBObjetoDisenos& o) {
            abiertos << o.objectName();
            return false;
        };
        d->AbrePropiedadesCuadro = [this](TIBDibujoDisenos&) {
            abiertos << "cuadro";
            return false;
        };
    }
    // The designer is destroyed while the recording service is still installed. The cursor and
    // service are then reset for the next test.
    void TearDown() override {
        d.reset();
        CursorPantalla::Pon(Qt::ArrowCursor);
        core::ServicioMensajes::instala(nullptr);
    }

    // The grid widget that receives clicks. Its points are 20 pixels left of and above the canvas
    // points.
    QWidget* Rejilla() const { return d->Cuadricula(); }

    // An insert command and a click on the grid at a grid point.
    TIBObjetoDisenos* Coloca(void (D::*orden)(), const QPoint& punto) {
        (d.get()->*orden)();
        // The slot is read after the insert command and before the click, because the command
        // fills ObjetoActual.
        const int slot = d->ObjetoActual;
        QTest::mouseClick(Rejilla(), Qt::LeftButton, {}, punto);
        return d->Objeto(slot);
    }

    // A shape armed and drawn from one grid point to another.
    TIBDibujoDisenos* Dibuja(void (D::*orden)(), const QPoint& desde, const QPoint& hasta) {
        (d.get()->*orden)();
        QTest::mousePress(Rejilla(), Qt::LeftButton, {}, desde);
        // The shape's slot is read after the press, when drawing has started.
        const int slot = d->DibujoActual;
        QTest::mouseMove(Rejilla(), hasta);
        QTest::mouseRelease(Rejilla(), Qt::LeftButton, {}, hasta);
        return d->Dibujo(slot);
    }

    // Pressed at (5, 5) of an object, the pointer moved by (dx, dy) and let go: the object follows.
    static void Lleva(QWidget* w, int dx, int dy, Qt::KeyboardModifiers teclas = {}) {
        // Releasing at (5, 5) again is the same spot on the object, which has followed the
        // pointer.
        QTest::mousePress(w, Qt::LeftButton, teclas, QPoint(5, 5));
        QTest::mouseMove(w, QPoint(5 + dx, 5 + dy));
        QTest::mouseRelease(w, Qt::LeftButton, teclas, QPoint(5, 5));
    }

    // Slots are numbered 1 to MaxSlots inclusive. Counts objects when objetos is true and shapes
    // otherwise.
    int Ocupados(bool objetos) const {
        int n = 0;
        for (int s = 1; s <= D::MaxSlots; ++s) n += objetos ? d->Objeto(s) != nullptr : d->Dibujo(s) != nullptr;
        return n;
    }

    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<D> d;
    QStringList abiertos;
};

TEST_F(DisenadorTest, ValoresAlCrearYRotulos) {
    EXPECT_EQ(d->windowTitle(), "Diseno Documentos Visual");
    EXPECT_EQ(d->TituloPagina(), "Configuracion Página Documentos");
    EXPECT_EQ(d->Accion, D::acNada);
    EXPECT_FALSE(d->Modificado);
    // The grid sits after the 20-pixel rulers. The vertical ruler is 1169 tall, the A4 page height
    // in pixels, and the horizontal ruler is 827 wide.
    EXPECT_EQ(d->Cuadricula()->pos(), QPoint(20, 20));
    EXPECT_EQ(d->VerticalRuler->geometry(), QRect(1, 20, 20, 1169));
    EXPECT_EQ(d->HorizontalRuler->geometry(), QRect(20, 1, 827, 20));
    EXPECT_EQ(d->LineaPrimeraY(), kPrimeraY);
    EXPECT_EQ(d->LineaUltimaY(), kUltimaY);
    EXPECT_EQ(d->Opciones.Acumular, "No Acumular");
    EXPECT_EQ(d->Etiqueta.Columna, 25);
    EXPECT_EQ(d->BCuadro->toolTip(), "Insertar Cuadro ");
    EXPECT_EQ(d->SBCambioBoton->toolTip(), "Cambiar Fonts al Diseño");
    EXPECT_EQ(d->MMoverPie->text(), "Mover Pie");
}

TEST_F(DisenadorTest, ColocaYAjustaALaRejilla) {
    d->BCampoClick();
    EXPECT_EQ(d->Accion, D::acColocando);
    // Modificado is set by the insert command itself, before anything is placed.
    EXPECT_TRUE(d->Modificado);
    TIBObjetoDisenos* o = d->Objeto(1);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->isHidden());
    // The new object waits hidden in slot 1 until a grid click places it.
    EXPECT_EQ(o->geometry(), QRect(0, 0, 150, 16));
    EXPECT_EQ(o->objectName(), "Control001");
    EXPECT_EQ(o->text(), "Nuevo ...");
    EXPECT_EQ(o->Anchura, 18);

    // The click's canvas point (120, 70) snaps to the cell of column 12, line 3.
    QTest::mouseClick(Rejilla(), Qt::LeftButton, {}, QPoint(100, 50));
    // Canvas point (120, 70) gives column (120 - 20) / 9 + 1 = 12 and line (70 - 20) / 23 + 1 = 3.
    // Snapped back, that is x = 20 + 11 * 9 = 119, y = 20 + 2 * 23 = 66, and a width of 17 * 9 =
    // 153.
    EXPECT_EQ(o->geometry(), QRect(119, 66, 153, 16));
    EXPECT_EQ(o->Columna, 12);
    EXPECT_EQ(o->Fila, 3);
    EXPECT_EQ(o->Anchura, 17);
    EXPECT_FALSE(o->isHidden());
    EXPECT_EQ(o->Parte, tpCabecera);
    EXPECT_EQ(d->Accion, D::acNada);
    EXPECT_EQ(CursorPantalla::Actual(), Qt::ArrowCursor);
}

TEST_F(DisenadorTest, ClaseFuenteYParteDeLoColocado) {
    struct Caso {
        void (D::*orden)();
        QString papel;
        int y;  // grid point of the click
        QString texto, fuente;
        int puntos;
        bool negrita;
        QString epson;
        TTipoParte parte;
    };
    // The font depends on the kind and the paper. A field on 11 Pulgadas uses MS Sans Serif 8 with
    // Epson "Normal", and a text is bold. The part depends on the canvas y. Exactly on the
    // first-line line (579) counts as header, one pixel below is body, exactly on the last-line
    // line (924) is header, one above it is body, and one below it is foot.
    const Caso casos[] = {
        {&D::BCampoClick, "A4", 50, "Nuevo ...", "Courier New", 9, false, "", tpCabecera},
        {&D::BCampoClick, "11 Pulgadas", 50, "Nuevo ...", "MS Sans Serif", 8, false, "Normal", tpCabecera},
        {&D::BTextoClick, "A4", kPrimeraY - 20 + 1, "Nuevo ...", "Courier New", 9, true, "", tpLinea},
        {&D::BGraficoClick, "A5", kUltimaY - 20 + 1, "Vacio ...", "Courier New", 9, false, "", tpPie},
        {&D::BTextoClick, "A4", kPrimeraY - 20, "Nuevo ...", "Courier New", 9, true, "", tpCabecera},  // on the line
        {&D::BTextoClick, "A4", kUltimaY - 20, "Nuevo ...", "Courier New", 9, true, "", tpCabecera},
        {&D::BTextoClick, "A4", kUltimaY - 20 - 1, "Nuevo ...", "Courier New", 9, true, "", tpLinea},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.y);
        // Papel is set before each insert because the placement reads it to choose the font.
        d->Papel = c.papel;
        TIBObjetoDisenos* o = Coloca(c.orden, QPoint(100, c.y));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->text(), c.texto);
        EXPECT_EQ(o->font().family(), c.fuente);
        EXPECT_EQ(o->font().pointSize(), c.puntos);
        EXPECT_EQ(o->font().bold(), c.negrita);
        EXPECT_EQ(o->EpsonAncho(), c.epson);
        EXPECT_EQ(o->EpsonEstilo(), c.epson);
        EXPECT_EQ(o->Parte, c.parte);
    }
    // One designer serves every case, so the seventh placement fills slot 7.
    EXPECT_EQ(d->Objeto(7)->objectName(), "Control007");
}

TEST_F(DisenadorTest, ElArrastreRespetaLaParte) {
    TIBObjetoDisenos* cabecera = Coloca(&D::BTextoClick, {100, 50});
    TIBObjetoDisenos* cuerpo = Coloca(&D::BTextoClick, {100, 680});
    TIBObjetoDisenos* pie = Coloca(&D::BTextoClick, {100, 980});
    ASSERT_EQ(cuerpo->Parte, tpLinea);
    ASSERT_EQ(pie->Parte, tpPie);
    // Grid y 680 is canvas 700, which gives line (700 - 20) / 23 + 1 = 30 and y = 20 + 29 * 23 =
    // 687.
    const QPoint antesCuerpo = cuerpo->pos();  // (119, 687)
    const QPoint antesPie = pie->pos();        // (119, 986)

    Lleva(cuerpo, 0, -120);  // above the first-line line: stays
    EXPECT_EQ(cuerpo->pos(), antesCuerpo);
    Lleva(cuerpo, 0, 400);  // below the last-line line: stays
    EXPECT_EQ(cuerpo->pos(), antesCuerpo);
    Lleva(cuerpo, 0, -50);  // within the body: moves, and snaps to its line
    // 687 - 50 = 637 gives line (637 - 20) / 23 + 1 = 27, which snaps to y = 20 + 26 * 23 = 618.
    EXPECT_EQ(cuerpo->pos(), QPoint(119, 618));
    EXPECT_EQ(cuerpo->Fila, 27);
    // 986 - 70 = 916 is above the last-line line at 924, so a foot object stays put.
    Lleva(pie, 0, -70);
    EXPECT_EQ(pie->pos(), antesPie);
    Lleva(pie, -100, 0);  // its left would leave the page
    EXPECT_EQ(pie->pos(), antesPie);

    Lleva(cabecera, 18, 600);  // a header object may go into the body band
    // (119 + 18, 66 + 600) gives column (137 - 20) / 9 + 1 = 14 and line (666 - 20) / 23 + 1 = 29,
    // so x = 137 and y = 20 + 28 * 23 = 664. Its part stays header.
    EXPECT_EQ(cabecera->pos(), QPoint(137, 664));
    EXPECT_EQ(cabecera->Fila, 29);
    EXPECT_EQ(cabecera->Columna, 14);
    EXPECT_EQ(cabecera->Parte, tpCabecera);
    // The dragged object becomes marked, and the earlier marked one is cleared.
    EXPECT_EQ(cabecera->Estado, ecMarcado);
    EXPECT_EQ(cabecera->Seleccion, 0);
    EXPECT_EQ(cuerpo->Estado, ecNoMarcado);
}

TEST_F(DisenadorTest, FormasDibujadasConElRaton) {
    // A click in box mode that never moves leaves nothing behind.
    d->BCuadroClick();
    EXPECT_EQ(d->Accion, D::acColocando);
    QTest::mouseClick(Rejilla(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(Ocupados(false), 0);
    EXPECT_EQ(d->Accion, D::acNada);
    EXPECT_EQ(d->ModoDibujo, D::mdNinguno);

    struct Caso {
        void (D::*orden)();
        TTipoCuadro tipo;
    };
    const Caso casos[] = {{&D::BCuadroClick, tcRectoSinSombra},
                          {&D::BHorizontalClick, tcLineaHorizontal},
                          {&D::BVerticalClick, tcLineaVertical}};
    for (const Caso& c : casos) {
        TIBDibujoDisenos* f = Dibuja(c.orden, {40, 150}, {700, 250});
        ASSERT_NE(f, nullptr);
        // Shapes are not snapped. The grid points plus 20 give the corner, and the drag gives the
        // 660 by 100 size, even for the two line kinds.
        EXPECT_EQ(f->geometry(), QRect(60, 170, 660, 100));
        EXPECT_EQ(f->TipoCuadro(), c.tipo);
        // A drawn shape starts with pen 1 and shadow 2.
        EXPECT_EQ(f->Lapiz, 1);
        EXPECT_EQ(f->Sombra(), 2);
        EXPECT_EQ(f->Parte, tpCabecera);
        EXPECT_FALSE(f->isHidden());
    }
    EXPECT_EQ(Ocupados(false), 3);

    // A box drags by the pointer's delta without snapping, and a click selects it.
    TIBDibujoDisenos* caja = d->Dibujo(1);
    Lleva(caja, 7, 3);
    // Exactly (60, 170) plus the pointer's (7, 3).
    EXPECT_EQ(caja->pos(), QPoint(67, 173));
    // After the drag, the dragged box holds Seleccion 0 and the untouched one holds 1.
    EXPECT_EQ(caja->Seleccion, 0);
    EXPECT_EQ(d->Dibujo(2)->Seleccion, 1);
}

TEST_F(DisenadorTest, ElGrupoMueveSoloLasCabeceras) {
    TIBObjetoDisenos* a = Coloca(&D::BTextoClick, {100, 50});
    TIBObjetoDisenos* b = Coloca(&D::BTextoClick, {300, 100});
    TIBObjetoDisenos* c = Coloca(&D::BTextoClick, {100, 680});
    ASSERT_EQ(c->Parte, tpLinea);
    // Ctrl-clicks collect slot numbers. Clicking a again does not add it twice.
    for (TIBObjetoDisenos* o : {a, b, c, a}) QTest::mouseClick(o, Qt::LeftButton, Qt::ControlModifier, QPoint(4, 4));
    EXPECT_EQ(d->Seleccion, (QStringList{"1", "2", "3"}));  // a second Ctrl-click adds nothing
    const int columnaA = a->Columna, columnaB = b->Columna, filaB = b->Fila;
    const QPoint antesC = c->pos();

    // 45 pixels is 5 columns of 9 and 23 pixels is one line. Both header objects move by that
    // much, while the body object c stays.
    Lleva(a, 45, 23);
    EXPECT_EQ(a->Columna, columnaA + 5);
    EXPECT_EQ(b->Columna, columnaB + 5);
    EXPECT_EQ(b->Fila, filaB + 1);
    EXPECT_EQ(c->pos(), antesC);

    // A click on the page ends the group.
    QTest::mouseClick(Rejilla(), Qt::LeftButton, {}, QPoint(600, 600));
    EXPECT_TRUE(d->Seleccion.isEmpty());
}

TEST_F(DisenadorTest, PreguntaAlCerrarSoloConCambios) {
    QSignalSpy cerrado(d.get(), &QDialog::finished);
    // Scrolling changes nothing: Escape closes without a question.
    d->Caja->verticalScrollBar()->setValue(40);
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_EQ(cerrado.count(), 1);
    EXPECT_TRUE(mensajes->mensajes.empty());

    // This grid click leaves Modificado set, which is what makes the close question appear.
    QTest::mouseClick(Rejilla(), Qt::LeftButton, {}, QPoint(200, 200));
    ASSERT_TRUE(d->Modificado);
    // Answers are used in order, one per question: Cancel for this one, Ok for the Escape below.
    mensajes->respuestas = {core::Respuesta::Cancel, core::Respuesta::Ok};
    d->BCancelarClick();  // "No": the form stays
    EXPECT_EQ(cerrado.count(), 1);
    ASSERT_EQ(mensajes->textos(), QStringList{"Las Modificaciones Realizadas se Perderán, esta Ud. Seguro de Salir"});
    EXPECT_EQ(mensajes->mensajes[0].botones, core::Botones::OkCancel);
    // Escape asks the same question as Cancelar, and the queued Ok lets the form close.
    QTest::keyClick(d.get(), Qt::Key_Escape);  // "OK": it closes
    EXPECT_EQ(cerrado.count(), 2);
}

TEST_F(DisenadorTest, BorrarYMoverUnaParte) {
    TIBObjetoDisenos* cabecera = Coloca(&D::BTextoClick, {100, 50});
    TIBObjetoDisenos* pie1 = Coloca(&D::BTextoClick, {100, 980});
    TIBObjetoDisenos* pie2 = Coloca(&D::BCampoClick, {300, 1003});
    TIBDibujoDisenos* caja = Dibuja(&D::BCuadroClick, {20, 960}, {500, 1050});
    const QRect sitioCaja = caja->geometry();
    const int fila1 = pie1->Fila, fila2 = pie2->Fila;

    QString pregunta;
    // The hook stands in for the line-count question. It returns "-2" to move the foot up two
    // lines.
    d->PideLineas = [&](const QString& titulo) {
        pregunta = titulo;
        return QStringLiteral("-2");
    };
    d->MMoverPieClick();
    EXPECT_EQ(pregunta, "Subir Bajar Lineas Pie");
    EXPECT_EQ(pie1->Fila, fila1 - 2);
    EXPECT_EQ(pie2->Fila, fila2 - 2);
    // The new line is fila1 - 2, and its y is 20 + (fila1 - 3) * 23.
    EXPECT_EQ(pie1->y(), (fila1 - 3) * 23 + 20);
    EXPECT_EQ(cabecera->Fila, 3);
    // Moving a part moves its objects only. The box in the foot area stays where it was drawn.
    EXPECT_EQ(caja->geometry(), sitioCaja);
    // An empty answer counts as no move.
    d->PideLineas = [](const QString&) { return QString(); };  // an empty answer moves nothing
    d->MMoverCabeceraClick();
    EXPECT_EQ(cabecera->Fila, 3);

    // Nothing selected: nothing goes.
    d->DesmarcaTodo();
    QTest::keyClick(d.get(), Qt::Key_Delete);
    EXPECT_EQ(Ocupados(true), 3);
    EXPECT_EQ(Ocupados(false), 1);
    // The selected object goes first; then, with no object selected, the selected box.
    QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(pie1, Qt::LeftButton, {}, QPoint(3, 3));
    // The box's Seleccion is set by hand to 0, the value a clicked box holds, so the second Delete
    // has a selected box left to remove.
    caja->Seleccion = 0;
    QTest::keyClick(d.get(), Qt::Key_Delete);
    // Slot 2 is pie1, the selected object, and it is deleted before the box.
    EXPECT_EQ(d->Objeto(2), nullptr);
    EXPECT_NE(d->Dibujo(1), nullptr);
    QTest::keyClick(d.get(), Qt::Key_Delete);
    EXPECT_EQ(d->Dibujo(1), nullptr);
    EXPECT_EQ(Ocupados(true), 2);
}

TEST_F(DisenadorTest, CancelarUnaInsercionPendiente) {
    d->BTextoClick();
    // IDefaultClick drops the object still waiting for its click, frees its slot and ends the
    // placing action.
    d->IDefaultClick();
    EXPECT_EQ(Ocupados(true), 0);
    EXPECT_EQ(d->ObjetoActual, 0);
    EXPECT_EQ(d->Accion, D::acNada);
    // A placed object is no longer pending.
    TIBObjetoDisenos* o = Coloca(&D::BTextoClick, {100, 50});
    d->IDefaultClick();
    EXPECT_EQ(d->Objeto(1), o);
}

TEST_F(DisenadorTest, LineaAjustadaAlCuadroQueLaEncierra) {
    struct Caso {
        void (D::*orden)();
        TTipoCuadro interior;  // the kind of the inner box
        QRect esperado;
    };
    // The outer box is canvas (40, 100) 380 by 120 and the inner one is (50, 110) 320 by 60. A
    // horizontal line takes the x and width of the box that holds it, and a vertical line takes
    // the y and height.
    const Caso casos[] = {
        // Both straight boxes hold it: the last one in slot order, the inner one, wins.
        {&D::BHorizontalClick, tcRectoSinSombra, QRect(50, 120, 320, 4)},
        {&D::BHorizontalClick, tcRectoConSombra, QRect(50, 120, 320, 4)},
        // A rounded box does not count.
        {&D::BHorizontalClick, tcRedondoSinSombra, QRect(40, 120, 380, 4)},
        {&D::BVerticalClick, tcRectoSinSombra, QRect(200, 110, 4, 60)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.interior));
        // SetUp runs again so each case starts from a new designer with empty slots.
        SetUp();
        Dibuja(&D::BCuadroClick, {20, 80}, {400, 200});                               // canvas (40, 100) 380 x 120
        TIBDibujoDisenos* interior = Dibuja(&D::BCuadroClick, {30, 90}, {350, 150});  // (50, 110) 320 x 60
        interior->PonTipoCuadro(c.interior);
        TIBDibujoDisenos* linea = c.orden == &D::BHorizontalClick ? Dibuja(c.orden, {50, 100}, {300, 104})
                                                                  : Dibuja(c.orden, {180, 95}, {184, 140});
        d->BAjustaToCuadroClick();  // nothing selected: nothing changes
        EXPECT_EQ(linea->geometry().topLeft(), c.orden == &D::BHorizontalClick ? QPoint(70, 120) : QPoint(200, 115));
        // Clicking selects the line, which the fit acts on.
        QTest::mouseClick(linea, Qt::LeftButton, {}, QPoint(1, 1));
        d->BAjustaToCuadroClick();
        EXPECT_EQ(linea->geometry(), c.esperado);
    }
}

TEST_F(DisenadorTest, DialogosDePropiedades) {
    TIBObjetoDisenos* o = Coloca(&D::BCampoClick, {100, 50});
    d->BModificarClick();  // nothing selected
    EXPECT_TRUE(abiertos.isEmpty());

    // Cleared so the check below shows that the saving dialog set it again.
    d->Modificado = false;
    d->AbrePropiedadesObjeto = [this](TIBObjetoDisenos& ob) {
        abiertos << ob.objectName();
        ob.Columna = 5;
        ob.Fila = 2;
        ob.Anchura = 10;
        ob.Justificado = tjDerecha;
        return true;
    };
    // A right-button press opens the property hook right away.
    QTest::mousePress(o, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(abiertos, QStringList{"Control001"});
    // Back on the grid from what the dialog left.
    EXPECT_EQ(o->geometry(), QRect(56, 43, 90, 16));
    EXPECT_TRUE(o->alignment() & Qt::AlignRight);
    EXPECT_TRUE(d->Modificado);
    QTest::mouseRelease(o, Qt::RightButton, {}, QPoint(3, 3));

    // A left click selects the object, and BModificarClick then opens the hook for it.
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(3, 3));
    d->BModificarClick();
    EXPECT_EQ(abiertos.size(), 2);

    TIBDibujoDisenos* caja = Dibuja(&D::BCuadroClick, {200, 200}, {300, 300});
    QTest::mouseClick(caja, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(abiertos.last(), "cuadro");

    // A dialog that fails leaves the designer as it was and says so in the log.
    d->AbrePropiedadesObjeto = [](TIBObjetoDisenos&) -> bool { throw std::runtime_error("roto"); };
    QTest::mouseClick(o, Qt::RightButton, {}, QPoint(3, 3));
    // The throw inside the hook is caught, and the object keeps its geometry.
    EXPECT_EQ(o->geometry(), QRect(56, 43, 90, 16));
}

TEST_F(DisenadorTest, FuenteDeTodoElDisenoConservaEstilos) {
    TIBObjetoDisenos* texto = Coloca(&D::BTextoClick, {100, 50});
    TIBObjetoDisenos* campo = Coloca(&D::BCampoClick, {100, 100});
    d->EligeFuente = [](QFont& f) {
        f = QFont("DejaVu Sans", 12);
        f.setItalic(true);
        return true;
    };
    d->SBCambioBotonClick();
    EXPECT_EQ(texto->font().family(), "DejaVu Sans");
    EXPECT_EQ(texto->font().pointSize(), 12);
    // The family and size come from the chosen font. Each object keeps its own bold, and the
    // chosen italic is not applied.
    EXPECT_TRUE(texto->font().bold());
    EXPECT_FALSE(texto->font().italic());
    EXPECT_FALSE(campo->font().bold());
    EXPECT_EQ(campo->font().pointSize(), 12);
}

TEST_F(DisenadorTest, ConfiguracionDePaginaYDeEtiqueta) {
    ValoresPagina visto;
    int paginas = 0, etiquetas = 0;
    bool grabar = false;
    d->AbreConfiguracionPagina = [&](ValoresPagina& v, OpcionesDiseno& o) {
        ++paginas;
        visto = v;
        // The fields in order are Medida, Filas, Columnas, PrimeraLinea, UltimaLinea, Formato and
        // Papel.
        v = ValoresPagina{66, 66, 100, 20, 50, 3, pi11Pulgadas};
        o.Acumular = "Por Articulo";
        return grabar;
    };
    d->AbreConfiguracionEtiqueta = [&](ValoresEtiqueta& e) {
        ++etiquetas;
        e.Horizontal += 1;
        return grabar;
    };
    // The marker dragged to line 30 shows as the first body line.
    d->Cuadricula()->MarcadorPrimera->move(d->Cuadricula()->MarcadorPrimera->x(), 29 * 23 + 20);
    d->BConfiguracionClick();
    ASSERT_EQ(paginas, 1);
    EXPECT_EQ(visto.Medida, 1169);
    EXPECT_EQ(visto.Filas, 50);
    EXPECT_EQ(visto.Columnas, 88);
    EXPECT_EQ(visto.PrimeraLinea, 30);
    EXPECT_EQ(visto.UltimaLinea, 40);
    // The Formato text "1" reaches the dialog as the number 1.
    EXPECT_EQ(visto.Formato, 1);
    EXPECT_EQ(visto.Papel, piA4);
    // "Cancelar" changes nothing.
    EXPECT_EQ(d->Formato, "1");
    EXPECT_EQ(d->Opciones.Acumular, "No Acumular");
    EXPECT_EQ(d->Cuadricula()->PapelImpresora(), piA4);
    EXPECT_FALSE(d->Modificado);

    grabar = true;
    d->BConfiguracionClick();
    EXPECT_EQ(d->Formato, "3");
    EXPECT_EQ(d->AlturaPaginaPixels, 66);
    EXPECT_EQ(d->AlturaPaginaFilas, 66);
    EXPECT_EQ(d->AnchuraColumnas, 100);
    EXPECT_EQ(d->Opciones.Acumular, "Por Articulo");
    EXPECT_EQ(d->Cuadricula()->PapelImpresora(), pi11Pulgadas);
    EXPECT_EQ(d->TituloPagina(), "Factura 3 11Pulgadas");
    EXPECT_EQ(d->ELineasPagina->text(), "66");
    EXPECT_EQ(d->Cuadricula()->MarcadorPrimera->y(), 19 * 18 + 20);
    EXPECT_EQ(d->Cuadricula()->MarcadorUltima->y(), 49 * 18 + 20);
    EXPECT_TRUE(d->Modificado);

    struct Caso {
        QString documento;
        int paginas, etiquetas;
    };
    // Ticket and Declaracion use the page dialog, EtiCliente uses the label dialog, and any other
    // document opens neither.
    const Caso casos[] = {{"Ticket", 1, 0}, {"Declaracion", 1, 0}, {"EtiCliente", 0, 1}, {"Otro", 0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento.toStdString());
        paginas = etiquetas = 0;
        d->Documento = c.documento;
        d->BConfiguracionClick();
        EXPECT_EQ(paginas, c.paginas);
        EXPECT_EQ(etiquetas, c.etiquetas);
    }
    // grabar is still true, so the single EtiCliente call saved the default 3 plus 1.
    EXPECT_EQ(d->Etiqueta.Horizontal, 4);
    grabar = false;
    d->Documento = "EtiArticulo";
    // The hook still adds 1 to the values it gets, but returns false, so the designer keeps 4.
    d->BConfiguracionClick();  // "Cancelar" in the label dialog keeps every label value
    EXPECT_EQ(d->Etiqueta.Horizontal, 4);
}

TEST_F(DisenadorTest, VistaPreviaDelLienzo) {
    pruebas::CarpetaPrueba carpeta;
    std::vector<TPagina> vistas;
    // Keeps the first page of each preview. Only the first preview is captured as a picture.
    d->MuestraVista = [&](TREPORTPANTALLA& p) {
        vistas.push_back(p.QrPrever->Documento().Pagina(0));
        if (vistas.size() == 1) pruebas::Captura(p, "DisenadorVistaPrevia");
    };
    TIBObjetoDisenos* titulo = Coloca(&D::BTextoClick, {100, 50});
    titulo->setText("FACTURA");
    TIBObjetoDisenos* linea = Coloca(&D::BCampoClick, {100, 680});
    linea->setText("ARTICULO");
    Coloca(&D::BTextoClick, {100, 980})->setText("TOTAL");
    Dibuja(&D::BCuadroClick, {20, 20}, {400, 100});
    TIBDibujoDisenos* sombreado = Dibuja(&D::BCuadroClick, {450, 20}, {700, 100});
    sombreado->PonTipoCuadro(tcRedondoConSombra);
    sombreado->PonSombra(4);
    sombreado->Color = QColor(220, 220, 255);

    d->BVerClick();
    ASSERT_EQ(vistas.size(), 1u);
    QStringList textos;
    for (const QString& t : vistas[0].Textos()) textos << t.trimmed();
    // The body object on each of the 16 body lines between the markers.
    EXPECT_EQ(textos.count("ARTICULO"), 16);
    EXPECT_EQ(textos.count("FACTURA"), 1);
    EXPECT_EQ(textos.count("TOTAL"), 1);
    const auto caja = std::find_if(vistas[0].Trazos.begin(), vistas[0].Trazos.end(),
                                   [](const TTrazo& t) { return t.clase == TTrazo::Rectangulo; });
    ASSERT_NE(caja, vistas[0].Trazos.end());
    EXPECT_EQ(caja->caja, Rect(39, 39, 419, 119));  // canvas less the ruler's left

    // A header picture that cannot be read stops the preview with an error box.
    TIBObjetoDisenos* grafico = Coloca(&D::BGraficoClick, {500, 50});
    d->BVerClick();
    EXPECT_EQ(vistas.size(), 1u);
    EXPECT_EQ(mensajes->textos(), QStringList{"No se puede cargar el gráfico \"Vacio ...\""});
    // One that can is drawn at its corner.
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    const QString fichero = carpeta.fichero("logo.png");
    ASSERT_TRUE(imagen.save(fichero));
    grafico->setText(fichero);
    d->BVerClick();
    ASSERT_EQ(vistas.size(), 2u);
    const auto dibujo = std::find_if(vistas[1].Trazos.begin(), vistas[1].Trazos.end(),
                                     [](const TTrazo& t) { return t.clase == TTrazo::Imagen; });
    ASSERT_NE(dibujo, vistas[1].Trazos.end());
}

// ---- the rows of a design, read onto the canvas and given back for saving

FilaDiseno Fila(const QString& parte, const QString& objeto) {
    // The Genero, Documento and Formato match those the fixture gives the designer.
    FilaDiseno f;
    f.Genero = "Ventas";
    f.Documento = "Factura";
    f.Formato = 1;
    f.Parte = parte;
    f.Objeto = objeto;
    return f;
}

// A field, text or picture row on its A4 cell.
FilaDiseno Colocada(const QString& parte, const QString& objeto, int linea, int columna, int ancho) {
    FilaDiseno f = Fila(parte, objeto);
    f.Linea = linea;
    f.Columna = columna;
    f.Ancho = ancho;
    f.Arriba = (linea - 1) * 23;
    f.Izquierda = (columna - 1) * 9 + 19;
    f.Abajo = f.Arriba + 16;
    f.Derecha = f.Izquierda + ancho * 9;
    f.FontName = "Courier New";
    f.FontSize = 9;
    f.TipoPicture = "SinPicture";
    f.Justificado = "Izquierda";
    f.Color = "0";
    return f;
}

FilaDiseno ItemDe(const QString& objeto, const QString& texto, int ancho = 0, int arriba = 0) {
    // Page settings are "Configuracion" rows that carry their value in Texto, Ancho or Arriba.
    FilaDiseno f = Fila("Configuracion", objeto);
    f.Texto = texto;
    f.Ancho = ancho;
    f.Arriba = arriba;
    return f;
}

std::vector<FilaDiseno> DisenoDeFactura() {
    // The order is the one FilasDiseno gives back: placed objects, then boxes, then the page items
    // in a fixed order.
    std::vector<FilaDiseno> filas;
    FilaDiseno campo = Colocada("Cabeceras", "Campo Tabla", 3, 12, 17);
    campo.TablaFuente = "TemCabVentas";
    campo.NombreCampo = "NOMBRE";
    campo.Texto = "  NOMBRE<-TemCabVentas";
    campo.TipoPicture = "Euros";
    campo.Justificado = "Derecha";
    campo.FontStyle = "Negrita,SubRayado";
    // "255" comes back as the red colour checked after loading.
    campo.Color = "255";
    filas.push_back(campo);
    FilaDiseno texto = Colocada("Lineas", "Texto", 30, 2, 10);
    texto.Texto = "Unidades";
    texto.EpsonAncho = "Comprimido";
    texto.EpsonEstilo = "Negrita";
    filas.push_back(texto);
    FilaDiseno grafico = Colocada("Pie", "GraficoSoloPantalla", 45, 60, 20);
    grafico.Texto = "logo.bmp";
    filas.push_back(grafico);
    FilaDiseno cuadro = Fila("Cabeceras", "Cuadro");
    cuadro.Arriba = 10;
    cuadro.Izquierda = 19;
    cuadro.Abajo = 90;
    cuadro.Derecha = 700;
    cuadro.CuadroEstilo = "RectoConSombra";
    cuadro.CuadroLapiz = 2;
    cuadro.CuadroSombra = 3;
    cuadro.Color = "12632256";
    filas.push_back(cuadro);
    filas.push_back(ItemDe("IncluirAlbaranes", "Si"));
    filas.push_back(ItemDe("Acumular", "Por Articulo"));
    filas.push_back(ItemDe("OrdenarLineas", "Fecha Lineal "));
    filas.push_back(ItemDe("IncluirContenedores", "Pi"));
    filas.push_back(ItemDe("ProteccionDatos", "Si"));
    filas.push_back(ItemDe("AlturaPaginaPixels", "", 1169));
    filas.push_back(ItemDe("AlturaPaginaFilas", "", 50));
    filas.push_back(ItemDe("PrimeraLineas", "", 28, 27 * 23 + 20));
    filas.push_back(ItemDe("UltimaLineas", "", 50, 49 * 23 + 20));
    filas.push_back(ItemDe("AnchuraColumnas", "", 88));
    filas.push_back(ItemDe("PapelImpresora", "A4"));
    return filas;
}

TEST_F(DisenadorTest, LasFilasLeidasVuelvenIgualesAlGrabar) {
    const std::vector<FilaDiseno> esperado = DisenoDeFactura();
    std::vector<FilaDiseno> leidas = esperado;
    // A field of the document number is never read onto the canvas.
    FilaDiseno documento = Colocada("Cabeceras", "Campo Tabla", 1, 1, 10);
    documento.NombreCampo = "Documento";
    // Put first, so a saved row count equal to the expected one shows it was skipped.
    leidas.insert(leidas.begin(), documento);
    std::vector<FilaDiseno> items;
    for (const FilaDiseno& f : leidas)
        if (f.EsItem()) items.push_back(f);
    // The page items are applied before the rows are loaded and the markers placed.
    d->AplicaItemsPagina(items);
    d->CargaFilas(leidas);
    d->ColocaMarcadores();

    ASSERT_NE(d->Objeto(1), nullptr);
    EXPECT_EQ(d->Objeto(1)->geometry(), QRect(119, 66, 153, 16));
    EXPECT_TRUE(d->Objeto(1)->alignment() & Qt::AlignRight);
    EXPECT_EQ(d->Objeto(1)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(d->Dibujo(1)->objectName(), "Cuadro001");
    // Rows (19, 10) to (700, 90) show at x + 1, y + 20, 681 by 80.
    EXPECT_EQ(d->Dibujo(1)->geometry(), QRect(20, 30, 681, 80));
    EXPECT_EQ(d->Dibujo(1)->Color, QColor(192, 192, 192));
    // Only three objects are read, since the document-number row is skipped.
    EXPECT_EQ(d->Objeto(4), nullptr);

    const std::vector<FilaDiseno> grabadas = d->FilasDiseno();
    ASSERT_EQ(grabadas.size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(esperado[i].Objeto.toStdString());
        // MismoContenido compares content. The stream lists a few fields to locate a mismatch.
        EXPECT_TRUE(grabadas[i].MismoContenido(esperado[i]))
            << grabadas[i].Objeto.toStdString() << " " << grabadas[i].Texto.toStdString() << " "
            << grabadas[i].FontName.toStdString() << " " << grabadas[i].Arriba << " " << grabadas[i].Izquierda;
    }
}

TEST_F(DisenadorTest, FilasDeConfiguracionPorClaseDeDocumento) {
    // Unplaced objects and boxes with no width are not saved.
    d->BCampoClick();
    Dibuja(&D::BCuadroClick, {100, 100}, {100, 160});
    auto items = [](const std::vector<FilaDiseno>& filas) {
        QStringList n;
        // A star stands for any non-item row, so an unexpected saved object or box shows up in the
        // list.
        for (const FilaDiseno& f : filas) n << (f.EsItem() ? f.Objeto : QStringLiteral("*"));
        return n;
    };
    const QStringList pagina{"IncluirAlbaranes", "Acumular",           "OrdenarLineas",     "IncluirContenedores",
                             "ProteccionDatos",  "AlturaPaginaPixels", "AlturaPaginaFilas", "PrimeraLineas",
                             "UltimaLineas",     "AnchuraColumnas",    "PapelImpresora"};
    EXPECT_EQ(items(d->FilasDiseno()), pagina);
    d->Documento = "EtiCliente";
    d->Formato = "7";
    QStringList etiqueta = pagina;
    // Each name goes in at index 5 before the earlier ones. This gives EtiquetaHorizontal at 5
    // through Margen at 10, all right after ProteccionDatos.
    for (const char* n :
         {"Margen", "CodigoBarras", "EtiquetaColumna", "EtiquetaLinea", "EtiquetaVertical", "EtiquetaHorizontal"})
        etiqueta.insert(5, n);
    const auto filas = d->FilasDiseno();
    EXPECT_EQ(items(filas), etiqueta);
    // The Formato text "7" is saved as the number 7 on every row. The first row is checked here.
    EXPECT_EQ(filas.front().Formato, 7);
    EXPECT_EQ(filas.front().Documento, "EtiCliente");
    // The default label horizontal value is 3.
    EXPECT_EQ(filas[5].Texto, "3");  // EtiquetaHorizontal
}

}  // namespace
