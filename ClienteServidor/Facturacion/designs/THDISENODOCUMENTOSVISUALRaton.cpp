// The designer's mouse: on the page grid (cross-hair, placing a pending object, drawing a box or
// line), on objects (dragging within their part, group selection, snapping, property dialogs)
// and on boxes (dragging, selection, box dialog).
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <exception>

#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// Routes the Qt mouse events of the page grid, of each object slot and of each box slot to press,
// move and release handlers. These handlers share the form's Accion, ModoDibujo, OrigenX/OrigenY,
// ObjetoActual, DibujoActual and Seleccion state. On objects and boxes, a left press records the
// origin and starts acArrastrando, moves act only while that action holds, and the left release
// ends it, snapping objects to the column and line grid. Group selections hold slot numbers as
// text. Grid coordinates arrive relative to the grid widget and become canvas positions by adding
// the grid's pos(). Punto and BotonDe cast to QMouseEvent, so they may only be given mouse events.
QPoint Punto(const QEvent* event) { return static_cast<const QMouseEvent*>(event)->position().toPoint(); }
Qt::MouseButton BotonDe(const QEvent* event) { return static_cast<const QMouseEvent*>(event)->button(); }

}  // namespace

// Returns true when the event is consumed. A double click goes down the same path as a press, so
// it acts as a second press.
bool THDISENODOCUMENTOSVISUAL::RatonCuadricula(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            CuadriculaMouseDown(BotonDe(event), Punto(event).x(), Punto(event).y());
            return true;
        case QEvent::MouseMove: CuadriculaMouseMove(Punto(event).x(), Punto(event).y()); return true;
        case QEvent::MouseButtonRelease:
            CuadriculaMouseUp(BotonDe(event), Punto(event).x(), Punto(event).y());
            return true;
        default: return false;  // the page's context menu is the form's
    }
}

bool THDISENODOCUMENTOSVISUAL::RatonObjeto(int slot, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            ObjetoMouseDown(slot, BotonDe(event), Punto(event).x(), Punto(event).y());
            return true;
        case QEvent::MouseMove: ObjetoMouseMove(slot, Punto(event).x(), Punto(event).y()); return true;
        case QEvent::MouseButtonRelease:
            // Only the modifiers go on: the release chooses between a Ctrl-click that joins the
            // group and a plain click that snaps and marks.
            ObjetoMouseUp(slot, BotonDe(event), static_cast<QMouseEvent*>(event)->modifiers());
            return true;
        case QEvent::ContextMenu: return true;  // the right button opens the object's dialog instead
        default: return false;
    }
}

bool THDISENODOCUMENTOSVISUAL::RatonCuadro(int slot, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            CuadroMouseDown(slot, BotonDe(event), Punto(event).x(), Punto(event).y());
            return true;
        case QEvent::MouseMove: CuadroMouseMove(slot, Punto(event).x(), Punto(event).y()); return true;
        case QEvent::MouseButtonRelease: CuadroMouseUp(slot, BotonDe(event)); return true;
        // Consumed for the same reason as on objects: the right-button press opens the box dialog.
        case QEvent::ContextMenu: return true;
        default: return false;
    }
}

int THDISENODOCUMENTOSVISUAL::LineaPrimeraY() const { return cuadricula_->LineaPrimera->y(); }

int THDISENODOCUMENTOSVISUAL::LineaUltimaY() const { return cuadricula_->LineaUltima->y(); }

// Classifies a canvas y by the two marker lines: above the first is header, below the last is
// footer, strictly between is body. With markers at 100 and 300, y 50 gives tpCabecera, 200 gives
// tpLinea and 350 gives tpPie, while 100 or 300 fall through to the final return.
TTipoParte THDISENODOCUMENTOSVISUAL::ParteEn(int y) const {
    const int primera = LineaPrimeraY();
    const int ultima = LineaUltimaY();
    if (y < primera) return tpCabecera;
    if (y > ultima) return tpPie;
    if (y > primera && y < ultima) return tpLinea;
    return tpCabecera;  // on a marker's line itself
}

// ---- page grid

void THDISENODOCUMENTOSVISUAL::CuadriculaMouseDown(Qt::MouseButton boton, int x, int y) {
    // x and y are relative to the grid widget; adding its position gives the coordinates used
    // below to move objects and create boxes.
    const QPoint lienzo = cuadricula_->pos() + QPoint(x, y);
    // Any press on the empty grid dissolves the group: members showing the drag frame (Seleccion
    // 2) go back to 1 before the list is cleared.
    if (!Seleccion.isEmpty()) {
        for (const QString& s : Seleccion) {
            TIBObjetoDisenos* o = Objeto(s.toInt());
            if (o && o->Seleccion == 2) {  // the group's frames go with the group
                o->Seleccion = 1;
                o->update();
            }
        }
        Seleccion.clear();
    }
    // Guides follow a left click only when neither drawing nor placing is under way.
    if (boton == Qt::LeftButton && ModoDibujo == mdNinguno && Accion == acNada)
        cuadricula_->MuestraGuias(lienzo.x(), lienzo.y());
    // In a drawing mode, a 1×1 box starts at the click. When a slot is free, NuevoCuadro switches
    // Accion to acDibujando, so the next test does not also place an object.
    if (ModoDibujo != mdNinguno && Accion == acColocando) NuevoCuadro(lienzo.x(), lienzo.y());
    if (Accion == acColocando && ObjetoActual != 0) {
        if (TIBObjetoDisenos* o = Objeto(ObjetoActual)) {
            o->move(lienzo);
            AjustaUno(*o);
            o->show();
            // The part comes from the click's y, not from the snapped position. It decides which
            // band ObjetoMouseMove lets the object be dragged within.
            o->Parte = ParteEn(lienzo.y());
        }
        // Placing ends even when ObjetoActual names an empty slot.
        Accion = acNada;
        CursorPantalla::Pon(Qt::ArrowCursor);
    }
}

void THDISENODOCUMENTOSVISUAL::CuadriculaMouseMove(int x, int y) {
    // Clamped to 1 so that a zero column width or line height cannot divide by zero. With 8-pixel
    // columns and 16-pixel lines, point 20,40 shows as character 3,3.
    const int cw = std::max<int>(1, cuadricula_->AnchoColumna);
    const int lh = std::max<int>(1, cuadricula_->AltoLinea);
    EPuntos->setText(QStringLiteral("%1,%2").arg(x).arg(y));
    ECaracteres->setText(QStringLiteral("%1,%2").arg(x / cw + 1).arg(y / lh + 1));
    const QPoint lienzo = cuadricula_->pos() + QPoint(x, y);
    // Guides track the pointer only while the horizontal guide is visible and no drawing mode is
    // active.
    if (ModoDibujo == mdNinguno && !cuadricula_->GuiaHorizontal()->isHidden())
        cuadricula_->MuestraGuias(lienzo.x(), lienzo.y());
    if (Accion == acDibujando) {
        if (TIBDibujoDisenos* d = Dibujo(DibujoActual)) {
            d->show();
            // The box grows from its fixed top-left corner to the pointer. Moving left of or above
            // that corner clamps the size to 0 rather than flipping the box. The box is first
            // shown here, so a box that was never moved stays hidden.
            d->resize(std::max(0, lienzo.x() - d->x()), std::max(0, lienzo.y() - d->y()));
        }
    }
}

// Releases of any other button return before Modificado is set.
void THDISENODOCUMENTOSVISUAL::CuadriculaMouseUp(Qt::MouseButton boton, int, int) {
    if (boton != Qt::LeftButton) return;
    if (ModoDibujo == mdNinguno) {
        cuadricula_->OcultaGuias();
    } else {
        // Both the action and the mode are reset, so each new box needs the tool chosen again.
        Accion = acNada;
        ModoDibujo = mdNinguno;
        CursorPantalla::Pon(Qt::ArrowCursor);
        cuadricula_->unsetCursor();
        // A click that never moved the pointer drew nothing.
        TIBDibujoDisenos* d = Dibujo(DibujoActual);
        // BorraInvisibles removes every hidden object and box, not only this one.
        if (d && d->isHidden()) BorraInvisibles();
    }
    // Set after any left release on the grid, even one that changed nothing.
    Modificado = true;
}

// Returns the new box's slot, or 0 when no slot is free; in that case Accion and the current slots
// keep their values.
int THDISENODOCUMENTOSVISUAL::NuevoCuadro(int x, int y) {
    const int slot = PrimerDibujoLibre();
    if (slot == 0) return 0;
    TIBDibujoDisenos* d = CreaCuadro(slot);
    // Created at 1×1 on the press; CuadriculaMouseMove sizes it and shows it.
    d->setGeometry(x, y, 1, 1);
    switch (ModoDibujo) {
        case mdHorizontal:
            d->PonShapeType(stHLine);
            d->PonTipoCuadro(tcLineaHorizontal);
            break;
        case mdVertical:
            d->PonShapeType(stVLine);
            d->PonTipoCuadro(tcLineaVertical);
            break;
        // Any mode other than the two line modes draws a plain rectangle.
        default:
            d->PonShapeType(stibRectangle);
            d->PonTipoCuadro(tcRectoSinSombra);
            break;
    }
    d->Lapiz = 1;
    d->PonSombra(2);
    Accion = acDibujando;
    DibujoActual = slot;
    // The pending object is dropped from ObjetoActual, though this code does not remove it from
    // its slot.
    ObjetoActual = 0;
    return slot;
}

// ---- objects

void THDISENODOCUMENTOSVISUAL::ObjetoMouseDown(int slot, Qt::MouseButton boton, int x, int y) {
    TIBObjetoDisenos* o = Objeto(slot);
    if (!o) return;
    // The press point is in the object's own coordinates; moves are measured against it.
    OrigenX = x;
    OrigenY = y;
    if (boton == Qt::LeftButton) {
        Accion = acArrastrando;
        o->Seleccion = 2;  // the drag frame, handles hidden
        o->MuestraAsas();
        // Shows the object's stored column and row, not the pointer's.
        ECaracteres->setText(QStringLiteral("%1,%2").arg(o->Columna).arg(o->Fila));
    } else if (boton == Qt::RightButton) {
        // No drag starts on the right button: Accion is left as it was.
        AbrePropiedades(slot);
    }
}

void THDISENODOCUMENTOSVISUAL::ObjetoMouseMove(int slot, int x, int y) {
    TIBObjetoDisenos* o = Objeto(slot);
    if (!o) return;
    // A pointer over an object resets the screen cursor unless an object is being placed.
    if (Accion != acColocando) CursorPantalla::Pon(Qt::ArrowCursor);
    if (Accion != acArrastrando) return;
    // Coordinates are relative to the object, which moves with the pointer, so this is the step
    // since the last move. For example, after a press at x 5 a move to x 8 gives dx 3; the object
    // shifts 3 and the pointer is again at 5 within it.
    const int dx = x - OrigenX;
    const int dy = y - OrigenY;
    // With a group selected, the group moves instead, and this object's band checks are skipped.
    if (!Seleccion.isEmpty()) {
        MuevePorGrupo(dx, dy);
        return;
    }
    const QRect rejilla = cuadricula_->geometry();
    const int izquierda = o->x() + dx;
    const int arriba = o->y() + dy;
    // A step that would touch or cross the grid's left or right edge is dropped entirely, vertical
    // part included.
    if (izquierda <= rejilla.x() || izquierda + o->width() >= rejilla.x() + rejilla.width()) return;
    bool dentro = false;
    // Each part keeps the object in its band: header below the grid's top, footer below the last
    // marker, body strictly between the markers.
    switch (o->Parte) {
        case tpCabecera: dentro = arriba > rejilla.y(); break;
        case tpPie: dentro = arriba > LineaUltimaY(); break;
        case tpLinea: dentro = arriba > LineaPrimeraY() && arriba < LineaUltimaY(); break;
    }
    // A rejected step leaves the object in place; the pointer moves on, so the next delta is
    // larger.
    if (dentro) o->move(izquierda, arriba);
}

void THDISENODOCUMENTOSVISUAL::MuevePorGrupo(int dx, int dy) {
    // Only the header objects of a group move; body and footer objects keep their place.
    const QRect rejilla = cuadricula_->geometry();
    for (const QString& s : Seleccion) {
        TIBObjetoDisenos* o = Objeto(s.toInt());
        if (!o || o->Parte != tpCabecera) continue;
        const int izquierda = o->x() + dx;
        const int arriba = o->y() + dy;
        // Each member is tested on its own, so members near an edge stop while the rest move on.
        if (izquierda > rejilla.x() && izquierda + o->width() < rejilla.x() + rejilla.width() && arriba > rejilla.y())
            o->move(izquierda, arriba);
    }
}

void THDISENODOCUMENTOSVISUAL::ObjetoMouseUp(int slot, Qt::MouseButton boton, Qt::KeyboardModifiers teclas) {
    TIBObjetoDisenos* o = Objeto(slot);
    if (!o) return;
    if (boton == Qt::LeftButton) {
        // A Ctrl-release only adds to the group. Nothing is snapped or marked, and the object
        // keeps its drag frame from the press.
        if (teclas & Qt::ControlModifier) {
            AnadeSeleccion(slot);
        } else {
            // Snaps the object, or every group member when a group exists, before all marks are
            // cleared.
            AjustaObjeto(slot);
            DesmarcaTodo();
            o->Estado = ecMarcado;
            // Seleccion 0 gives the handles to the one marked object; DesmarcaTodo left all others
            // at 1.
            o->Seleccion = 0;
            o->MuestraAsas();
            o->TraeAlFrente();
        }
        Accion = acNada;
    }
    // Set on a release of any button, including the right one that opened the dialog.
    Modificado = true;
}

// Adds every slot whose object has the same objectName as the clicked one, so objects sharing a
// name join together.
void THDISENODOCUMENTOSVISUAL::AnadeSeleccion(int slot) {
    const TIBObjetoDisenos* o = Objeto(slot);
    if (!o) return;
    // Slots run from 1 to MaxSlots; 0 is the "none" value of ObjetoActual and DibujoActual.
    for (int s = 1; s <= MaxSlots; ++s) {
        const QString texto = QString::number(s);
        // A second Ctrl-click on the same object must not make it move twice as far.
        if (objetos_[s] && objetos_[s]->objectName() == o->objectName() && !Seleccion.contains(texto))
            Seleccion.append(texto);
    }
}

// With a group, the clicked slot is snapped only if it is a member.
void THDISENODOCUMENTOSVISUAL::AjustaObjeto(int slot) {
    if (Seleccion.isEmpty()) {
        if (TIBObjetoDisenos* o = Objeto(slot)) AjustaUno(*o);
        return;
    }
    for (const QString& s : Seleccion) {
        if (TIBObjetoDisenos* o = Objeto(s.toInt())) AjustaUno(*o);
    }
}

// Snaps the geometry through AjustaRect and stores the resulting row, column and width, with the
// grid's column width, so grid position and pixels agree.
void THDISENODOCUMENTOSVISUAL::AjustaUno(TIBObjetoDisenos& o) {
    const GeometriaDiseno::Ajuste a =
        GeometriaDiseno::AjustaRect(o.geometry(), cuadricula_->AnchoColumna, cuadricula_->AltoLinea);
    o.AnchoColumna = cuadricula_->AnchoColumna;
    o.setGeometry(a.Rect);
    o.Fila = a.Fila;
    o.Columna = a.Columna;
    o.Anchura = a.Anchura;
    // Handles are refreshed only for the marked object.
    if (o.Seleccion == 0) o.MuestraAsas();
}

// Unmarks every object and box but leaves the group list untouched.
void THDISENODOCUMENTOSVISUAL::DesmarcaTodo() {
    for (int s = 1; s <= MaxSlots; ++s) {
        if (TIBObjetoDisenos* o = objetos_[s]) {
            o->Estado = ecNoMarcado;
            o->Seleccion = 1;
            o->MuestraAsas();
        }
        if (TIBDibujoDisenos* d = dibujos_[s]) {
            d->Seleccion = 1;
            d->MuestraAsas();
        }
    }
}

void THDISENODOCUMENTOSVISUAL::BorraInvisibles() {
    for (int s = 1; s <= MaxSlots; ++s) {
        if (objetos_[s] && objetos_[s]->isHidden()) {
            // The widget is deleted and the slot cleared; a current slot number that pointed to it
            // is reset to 0 so later lookups find nothing.
            delete objetos_[s].data();
            objetos_[s] = nullptr;
            if (ObjetoActual == s) ObjetoActual = 0;
        }
        if (dibujos_[s] && dibujos_[s]->isHidden()) {
            delete dibujos_[s].data();
            dibujos_[s] = nullptr;
            if (DibujoActual == s) DibujoActual = 0;
        }
    }
}

// ---- boxes

void THDISENODOCUMENTOSVISUAL::CuadroMouseDown(int slot, Qt::MouseButton boton, int x, int y) {
    TIBDibujoDisenos* d = Dibujo(slot);
    if (!d) return;
    // The same origin rule as on objects: coordinates are the box's own.
    OrigenX = x;
    OrigenY = y;
    if (boton == Qt::LeftButton) {
        Accion = acArrastrando;
        d->Seleccion = 2;
        d->MuestraAsas();
    } else if (boton == Qt::RightButton) {
        AbrePropiedadesDeCuadro(slot);
    }
}

void THDISENODOCUMENTOSVISUAL::CuadroMouseMove(int slot, int x, int y) {
    TIBDibujoDisenos* d = Dibujo(slot);
    if (!d) return;
    if (Accion != acColocando) CursorPantalla::Pon(Qt::ArrowCursor);
    // The same step-since-last-move rule as for objects, but with no edge or band limits.
    if (Accion == acArrastrando) d->move(d->x() + x - OrigenX, d->y() + y - OrigenY);
}

void THDISENODOCUMENTOSVISUAL::CuadroMouseUp(int slot, Qt::MouseButton boton) {
    TIBDibujoDisenos* d = Dibujo(slot);
    if (!d) return;
    if (boton == Qt::LeftButton) {
        DesmarcaTodo();
        d->Seleccion = 0;
        // show() also brings back a box still hidden from drawing.
        d->show();
        d->MuestraAsas();
        Accion = acNada;
    }
    Modificado = true;
}

// ---- property dialogs

QPoint THDISENODOCUMENTOSVISUAL::SitioDialogo(const QWidget& item) const {
    // Offsets the item's top-right corner by this form's own position.
    return QPoint(x() + item.x() + item.width(), y() + item.y());
}

// The reverse of AjustaUno: after a dialog may have changed row, column or width, it rebuilds the
// rectangle from them. It keeps the current height and aligns right only for tjDerecha.
void THDISENODOCUMENTOSVISUAL::ColocaEnRejilla(TIBObjetoDisenos& o) {
    const int cw = cuadricula_->AnchoColumna;
    const int lh = cuadricula_->AltoLinea;
    o.AnchoColumna = cw;
    QRect sitio = GeometriaDiseno::RectObjeto(o.Fila, o.Columna, o.Anchura, cw, lh);
    sitio.setHeight(o.height());
    o.setGeometry(sitio);
    o.setAlignment((o.Justificado == tjDerecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (o.Seleccion == 0) o.MuestraAsas();
}

void THDISENODOCUMENTOSVISUAL::AbrePropiedades(int slot) {
    // A QPointer, so a dialog that deletes the object leaves o null instead of dangling.
    QPointer<TIBObjetoDisenos> o = Objeto(slot);
    // Nothing happens without a dialog hook.
    if (!o || !AbrePropiedadesObjeto) return;
    bool grabado = false;
    try {
        grabado = AbrePropiedadesObjeto(*o);
    } catch (const std::exception& e) {
        // The object may be gone with the dialog's failure: what is left is put back on the grid below.
        qCWarning(lcDisenos) << "Propiedades del objeto" << o->objectName() << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    // When the object is gone, nothing is put back and Modificado is left alone.
    if (!o) return;
    ColocaEnRejilla(*o);
    // The mouse-up that would mark the change goes to the dialog; "Grabar" marks it here.
    if (grabado) Modificado = true;
}

void THDISENODOCUMENTOSVISUAL::AbrePropiedadesDeCuadro(int slot) {
    // Guarded the same way as objects, for a dialog that deletes the box.
    QPointer<TIBDibujoDisenos> d = Dibujo(slot);
    if (!d || !AbrePropiedadesCuadro) return;
    bool grabado = false;
    try {
        grabado = AbrePropiedadesCuadro(*d);
    } catch (const std::exception& e) {
        qCWarning(lcDisenos) << "Propiedades del cuadro" << slot << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    if (!d) return;
    // The dialog may change the box type; AplicaTipoCuadro brings the shape in line before
    // repainting.
    d->AplicaTipoCuadro();
    d->update();
    if (d->Seleccion == 0) d->MuestraAsas();
    if (grabado) Modificado = true;
}
