// The designer's commands: inserting fields, texts, pictures, boxes and lines, cancelling a
// pending insertion, deleting, moving a part up or down, fitting a line to its box, the whole
// design's font, the grid's dots and the property dialog of the selected object.
#include <QPalette>

#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "IBObjetos/core/TIBFunciones.h"

namespace {

// A freshly inserted object is 150 pixels wide on the canvas and starts with an Anchura of 18.
// InsertaObjeto sets both values together.
constexpr int kAnchoNuevo = 150;
constexpr int kAnchuraNueva = 18;

// Only A4, Folio and A5 keep Courier New for new fields. Any other paper text, such as "11
// Pulgadas", makes InsertaObjeto give a new field the dot-matrix canvas font and Normal Epson
// width and style.
bool PapelConFuentesWindows(const QString& papel) {
    return papel == QLatin1String("A4") || papel == QLatin1String("Folio") || papel == QLatin1String("A5");
}

// Only the two square-cornered box kinds can hold a line for BAjustaToCuadroClick; all other box
// styles are skipped.
bool EsRectoConEsquinas(TTipoCuadro tipo) { return tipo == tcRectoSinSombra || tipo == tcRectoConSombra; }

}  // namespace

// Returns the lowest empty object slot, counting up from 1, or 0 when all 200 are taken. Slot 0 is
// never filled, so 0 doubles as "none". A QPointer whose widget was deleted also counts as empty.
int THDISENODOCUMENTOSVISUAL::PrimerObjetoLibre() const {
    for (int s = 1; s <= MaxSlots; ++s) {
        if (!objetos_[s]) return s;
    }
    return 0;
}

int THDISENODOCUMENTOSVISUAL::PrimerDibujoLibre() const {
    for (int s = 1; s <= MaxSlots; ++s) {
        if (!dibujos_[s]) return s;
    }
    return 0;
}

// Builds a hidden label on the canvas and records it in the given slot. The name pads the slot to
// three digits, so slot 7 gives Control007. Callers pass a slot obtained from PrimerObjetoLibre.
TIBObjetoDisenos* THDISENODOCUMENTOSVISUAL::CreaObjeto(int slot) {
    auto* o = new TIBObjetoDisenos(Lienzo);
    o->hide();
    o->setObjectName(QStringLiteral("Control%1").arg(slot, 3, 10, QLatin1Char('0')));
    o->AnchoColumna = cuadricula_->AnchoColumna;
    // The font colour lives in the label's palette; it starts black, as a stored 0 reads.
    QPalette paleta = o->palette();
    paleta.setColor(QPalette::WindowText, Qt::black);
    o->setPalette(paleta);
    objetos_[slot] = o;
    return o;
}

TIBDibujoDisenos* THDISENODOCUMENTOSVISUAL::CreaCuadro(int slot) {
    auto* d = new TIBDibujoDisenos(Lienzo);
    d->hide();
    dibujos_[slot] = d;
    return d;
}

// Begins placing a new object. It waits, hidden, at the canvas origin in the header with Accion
// set to acColocando. While it is still at (0, 0), IDefaultClick treats it as never placed and
// deletes it. With all 200 slots full, nothing changes.
void THDISENODOCUMENTOSVISUAL::InsertaObjeto(TTipoObjeto tipo) {
    const int slot = PrimerObjetoLibre();
    if (slot == 0) return;  // 200 objects: nothing more goes in
    TIBObjetoDisenos* o = CreaObjeto(slot);
    o->setGeometry(0, 0, kAnchoNuevo, GeometriaDiseno::AltoObjeto);
    o->Columna = 0;
    o->Fila = 0;
    o->Anchura = kAnchuraNueva;
    o->Parte = tpCabecera;
    o->Estado = ecNoMarcado;
    o->TipoObjeto = tipo;
    o->setText(tipo == toGrafico ? QStringLiteral("Vacio ...") : QStringLiteral("Nuevo ..."));
    QFont fuente(QStringLiteral("Courier New"), 9);
    if (tipo == toCampo && !PapelConFuentesWindows(Papel)) {
        fuente = QFont(QStringLiteral("MS Sans Serif"), 8);  // the canvas font of the dot-matrix papers
        o->PonEpsonAncho(QStringLiteral("Normal"));
        o->PonEpsonEstilo(QStringLiteral("Normal"));
    }
    // Texts are bold and fields and pictures are regular, whichever family was chosen above.
    fuente.setBold(tipo == toTexto);
    o->setFont(fuente);
    ObjetoActual = slot;
    DibujoActual = 0;
    Accion = acColocando;
    CursorPantalla::Pon(Qt::DragMoveCursor);
    Modificado = true;
}

void THDISENODOCUMENTOSVISUAL::BCampoClick() { InsertaObjeto(toCampo); }

void THDISENODOCUMENTOSVISUAL::BTextoClick() { InsertaObjeto(toTexto); }

void THDISENODOCUMENTOSVISUAL::BGraficoClick() { InsertaObjeto(toGrafico); }

// No box exists yet: only the drawing mode and the action are armed, and the grid's own cursor is
// changed. IDefaultClick resets all three.
void THDISENODOCUMENTOSVISUAL::ArmaDibujo(TModoDibujo modo) {
    ModoDibujo = modo;
    Accion = acColocando;
    cuadricula_->setCursor(Qt::DragMoveCursor);
    Modificado = true;
}

void THDISENODOCUMENTOSVISUAL::BCuadroClick() { ArmaDibujo(mdCuadro); }

void THDISENODOCUMENTOSVISUAL::BHorizontalClick() { ArmaDibujo(mdHorizontal); }

void THDISENODOCUMENTOSVISUAL::BVerticalClick() { ArmaDibujo(mdVertical); }

void THDISENODOCUMENTOSVISUAL::IDefaultClick() {
    // Only what was never placed is still at the canvas origin.
    if (TIBObjetoDisenos* o = Objeto(ObjetoActual); o && o->pos() == QPoint(0, 0)) {
        delete o;
        objetos_[ObjetoActual] = nullptr;
        ObjetoActual = 0;
    }
    if (TIBDibujoDisenos* d = Dibujo(DibujoActual); d && d->pos() == QPoint(0, 0)) {
        delete d;
        dibujos_[DibujoActual] = nullptr;
        DibujoActual = 0;
    }
    // Both cursors are reset because insertion sets the screen cursor while ArmaDibujo sets the
    // grid's cursor.
    Accion = acNada;
    ModoDibujo = mdNinguno;
    CursorPantalla::Pon(Qt::ArrowCursor);
    cuadricula_->unsetCursor();
}

// Opens properties only for the lowest-slot marked object. With nothing marked, nothing happens.
void THDISENODOCUMENTOSVISUAL::BModificarClick() {
    for (int s = 1; s <= MaxSlots; ++s) {
        if (objetos_[s] && objetos_[s]->Estado == ecMarcado) {
            AbrePropiedades(s);
            return;
        }
    }
}

// Deletes one item per call: the lowest marked object if there is one, otherwise the lowest box
// whose Seleccion is 0. The slot number is also dropped from the group list so Seleccion never
// names an empty slot.
void THDISENODOCUMENTOSVISUAL::BorraSeleccionado() {
    for (int s = 1; s <= MaxSlots; ++s) {
        if (objetos_[s] && objetos_[s]->Estado == ecMarcado) {
            delete objetos_[s].data();
            objetos_[s] = nullptr;
            Seleccion.removeAll(QString::number(s));
            if (ObjetoActual == s) ObjetoActual = 0;
            Modificado = true;
            return;
        }
    }
    for (int s = 1; s <= MaxSlots; ++s) {
        if (dibujos_[s] && dibujos_[s]->Seleccion == 0) {
            delete dibujos_[s].data();
            dibujos_[s] = nullptr;
            if (DibujoActual == s) DibujoActual = 0;
            Modificado = true;
            return;
        }
    }
}

// Shifts every object of one part by whole body lines, with negative values moving up. Each y is
// recomputed from the new Fila; for example, Fila 3 with AltoLinea 16 lands at 2*16 + Margen.
// Boxes and x positions are left alone. Zero returns at once and leaves Modificado untouched.
void THDISENODOCUMENTOSVISUAL::MueveParte(TTipoParte parte, int lineas) {
    if (lineas == 0) return;
    const int lh = cuadricula_->AltoLinea;
    for (int s = 1; s <= MaxSlots; ++s) {
        TIBObjetoDisenos* o = objetos_[s];
        if (!o || o->Parte != parte) continue;
        o->Fila += lineas;
        o->move(o->x(), (o->Fila - 1) * lh + GeometriaDiseno::Margen);
        if (o->Seleccion == 0) o->MuestraAsas();
        Modificado = true;
    }
}

// Without an answer function nothing happens. The typed text goes through TextoToEntero, and a
// result of 0 moves nothing.
void THDISENODOCUMENTOSVISUAL::PideYMueve(TTipoParte parte, const QString& titulo) {
    if (!PideLineas) return;
    MueveParte(parte, TIBFunciones::TextoToEntero(PideLineas(titulo)));
}

void THDISENODOCUMENTOSVISUAL::MMoverCabeceraClick() {
    PideYMueve(tpCabecera, QStringLiteral("Subir Bajar Lineas Cabeceras"));
}

void THDISENODOCUMENTOSVISUAL::MMoverLineasClick() { PideYMueve(tpLinea, QStringLiteral("Subir Bajar Lineas Lineas")); }

void THDISENODOCUMENTOSVISUAL::MMoverPieClick() { PideYMueve(tpPie, QStringLiteral("Subir Bajar Lineas Pie")); }

// The line taken is the highest-slot box whose Seleccion is 0, found by searching down from slot
// 200. If that item is not a horizontal or vertical line, the method returns without looking
// further.
void THDISENODOCUMENTOSVISUAL::BAjustaToCuadroClick() {
    int elegido = 0;
    for (int s = MaxSlots; s >= 1 && elegido == 0; --s) {
        if (dibujos_[s] && dibujos_[s]->Seleccion == 0) elegido = s;
    }
    if (elegido == 0) return;
    TIBDibujoDisenos* linea = dibujos_[elegido];
    const bool horizontal = linea->TipoCuadro() == tcLineaHorizontal;
    if (!horizontal && linea->TipoCuadro() != tcLineaVertical) return;
    // Every box is tested against where the line was; the last one in slot order that holds it wins.
    const QRect l = linea->geometry();
    QRect nuevo = l;
    for (int s = 1; s <= MaxSlots; ++s) {
        const TIBDibujoDisenos* r = dibujos_[s];
        if (!r || r == linea || !EsRectoConEsquinas(r->TipoCuadro())) continue;
        const QRect c = r->geometry();
        // The line must lie strictly inside the box. For example, a box at x 10 and width 100
        // holds a line at x 20 and width 50, because 10 < 20 and 70 < 110. Touching edges fail. A
        // horizontal line takes the box's x and width; a vertical one takes its y and height.
        const bool encierra = c.x() < l.x() && l.x() + l.width() < c.x() + c.width() && c.y() < l.y() &&
                              l.y() + l.height() < c.y() + c.height();
        if (!encierra) continue;
        if (horizontal)
            nuevo = QRect(c.x(), l.y(), c.width(), l.height());
        else
            nuevo = QRect(l.x(), c.y(), l.width(), c.height());
    }
    // If no box holds the line, or the line already fits, nothing is marked as modified.
    if (nuevo == l) return;
    linea->setGeometry(nuevo);
    linea->MuestraAsas();
    Modificado = true;
}

// The first object's font is offered as the starting choice, or Courier New 9 when there are no
// objects. The chosen family and size go to every object, but each object keeps its own bold,
// italic, underline and strike-out. Cancelling changes nothing.
void THDISENODOCUMENTOSVISUAL::SBCambioBotonClick() {
    if (!EligeFuente) return;
    QFont elegida(QStringLiteral("Courier New"), 9);
    for (int s = 1; s <= MaxSlots; ++s) {
        if (objetos_[s]) {
            elegida = objetos_[s]->font();
            break;
        }
    }
    if (!EligeFuente(elegida)) return;
    for (int s = 1; s <= MaxSlots; ++s) {
        TIBObjetoDisenos* o = objetos_[s];
        if (!o) continue;
        const QFont antes = o->font();
        QFont nueva = elegida;
        nueva.setBold(antes.bold());
        nueva.setItalic(antes.italic());
        nueva.setUnderline(antes.underline());
        nueva.setStrikeOut(antes.strikeOut());
        o->setFont(nueva);
        Modificado = true;
    }
}

// Toggles the grid's dots and repaints. This is not counted as a design change.
void THDISENODOCUMENTOSVISUAL::BCuadriculaClick() {
    cuadricula_->PonRejilla(!cuadricula_->Rejilla());
    cuadricula_->update();
}
