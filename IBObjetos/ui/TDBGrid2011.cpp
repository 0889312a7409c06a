/*
 * Implements the later data grid on top of TIBGridGet. It keeps its own column records, starts,
 * edits and posts dataset rows from the keyboard, turns tab pages and pager pages on keys, and
 * composes each painted cell. A line is started in InsertaLinea. Enter or '+' in TeclaPulsada
 * writes the current column and moves on through SiguienteColumna, and the last column or End
 * reaches GrabaRegistro. GrabaRegistro posts the row and then starts another line, hands over to
 * InsertaOtroBrowse, or goes back to browsing. The On, Al, Antes and Despues handlers are called
 * at each step, and CancelaAccion lets a handler stop a new line.
 */
#include "IBObjetos/ui/TDBGrid2011.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <exception>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador2011.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/ui/ModeloGrid.h"
#include "IBObjetos/ui/RegistroUi.h"

namespace {

const QString kSoloLectura = QStringLiteral("Tabla Marcada como Solo Lectura ...");
const QString kErrorGrabar = QStringLiteral("Ha Ocurrido un Error al Grabar Reintentelo");
// This grey is the second shade of the alternating rows in ComponeCelda.
const QColor kGrisAlterno(0xDC, 0xDC, 0xDC);

bool EsCero(const QString& texto) {
    // Zero texts with a comma and up to six decimals count as zero, and a cell showing one is
    // painted blank.
    static const QStringList ceros{"0", "0,0", "0,00", "0,000", "0,0000", "0,00000", "0,000000"};
    return ceros.contains(texto.trimmed());
}

bool EsEntero(fb::FieldType t) {
    return t == fb::FieldType::Integer || t == fb::FieldType::SmallInt || t == fb::FieldType::BigInt;
}

// A number as the field's mask writes it; without a mask, its plain text.
QString ConFormato(const fb::Value& v, const QString& mascara) {
    if (v.isNull()) return QString();
    return mascara.isEmpty() ? v.asString() : fb::formatNumber(v.asDouble(), mascara);
}

// The page of a tab control that this widget is, or null.
QTabWidget* PestanaDe(QWidget* w) {
    // A tab page sits inside the QTabWidget's internal QStackedWidget, so the tab control is the
    // page's grandparent.
    if (!w || !qobject_cast<QStackedWidget*>(w->parentWidget())) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
    // indexOf confirms that w is itself a page, and not some other child of the stack.
    return tabs && tabs->indexOf(w) >= 0 ? tabs : nullptr;
}

}  // namespace

TDBGrid2011::TDBGrid2011(QWidget* parent) : TIBGridGet(parent) {}

// ---------------------------------------------------------------------------------------------
// Column records

void TDBGrid2011::GuardaColumnas() {
    // A grid with no columns or only one records nothing and keeps its widths.
    if (Columns.Count() < 2) return;
    for (const auto& c : Columns) Columnas.push_back({c->FieldName, tpSinPicture});
    for (const auto& c : Columns)
        if (!c->Visible()) c->SetWidth(-1);
}

void TDBGrid2011::AnadeColumna(const QString& campo, quint16 ancho, const QString& titulo) {
    // A lone column with no field name is reused for the first added column, so no empty column is
    // left in front of it.
    TColumn* c = Columns.Count() == 1 && Columns[0]->FieldName.trimmed().isEmpty() ? Columns[0] : Columns.Add();
    c->FieldName = campo;
    c->Title.Caption = titulo;
    c->Title.Alignment = Qt::AlignCenter;
    c->Title.Font.setPointSize(10);
    c->SetWidth(ancho);  // refreshes the view with the rest
    Columnas.push_back({campo, tpSinPicture});
}

void TDBGrid2011::Loaded() {
    // A grid without a dataset is left as it is and is not even put into browse mode.
    if (!DataSet()) return;
    if (Columns.Count() > 1) {
        for (const auto& c : Columns) {
            c->Title.Font.setPointSize(10);
            c->Title.Alignment = Qt::AlignCenter;
        }
        RefrescaColumnas();
    }
    ModoConsulta();
}

// ---------------------------------------------------------------------------------------------
// The dataset's own operations

bool TDBGrid2011::PuedeCrearLinea() {
    const fb::DataSet* ds = DataSet();
    // A filtered dataset refuses new lines with a notice; a dataset whose Filtered property reads
    // false, or is missing, allows them.
    if (ds && ds->property("Filtered").toBool()) {
        core::mensaje(core::TipoMensaje::Aviso, kSoloLectura);
        return false;
    }
    return true;
}

bool TDBGrid2011::PuedeEditarLinea() { return true; }

void TDBGrid2011::CreaRegistro() {
    if (TipoInsercion == tiInsert)
        DataSet()->insert();
    else
        DataSet()->append();
}

void TDBGrid2011::EditaRegistro() { DataSet()->edit(); }

void TDBGrid2011::CancelaRegistro() {
    fb::DataSet* ds = DataSet();
    // Cancel is only called outside browse mode, so calling this on a browsing row does nothing.
    if (ds->state() != fb::DataSetState::Browse) ds->cancel();
}

void TDBGrid2011::PostRegistro() { DataSet()->post(); }

// Every field reports no picture, matching the tpSinPicture records that the column methods store.
TTipoPicture TDBGrid2011::PictureCampo(const QString&) const { return tpSinPicture; }

void TDBGrid2011::MontaFormatosColumna() {
    // Both lists are left empty, and ComponeCelda takes its formats from the field itself.
    FormatosColumna.clear();
    CamposColumna.clear();
}

// ---------------------------------------------------------------------------------------------
// Lines

void TDBGrid2011::CogeColumna2011(int columna) {
    SetSelectedIndex(columna);
    const TColumn* c = SelectedColumn();
    // The name is taken before any skip, so the handler below reports the column that was asked
    // for, even after SiguienteColumna has moved on and possibly called AlCogerColumna itself.
    const QString nombre = c && c->Field() ? c->Field()->name().toUpper() : QString();
    // Only column 0 is skipped when it is read-only.
    if (SelectedIndex() == 0 && c && c->ReadOnly) SiguienteColumna();
    if (AlCogerColumna) AlCogerColumna(this, nombre);
}

void TDBGrid2011::InsertaLinea() {
    // Only a browsing grid starts a line, and a tiSoloEdicion grid never does.
    if (!EnConsulta() || TipoInsercion == tiSoloEdicion) return;
    try {
        if (!PuedeCrearLinea()) return;
        // CancelaAccion is cleared before AlInsertar, so a handler can stop this line by setting
        // it without an earlier stop still being in force.
        CancelaAccion = false;
        if (AlInsertar) AlInsertar(this);
        if (CancelaAccion) return;
        // The row values are stored while the previous row is still current, before CreaRegistro
        // moves off it; the '+' key later reads ValoresFila.
        GuardaValoresFila();
        CreaRegistro();
        if (fb::Field* f = SelectedField(); f && !f->isCalculated()) f->setString(QString());
        if (DespuesInsertar) DespuesInsertar(this);
        ModoEdicion();
        TextoEdicion.clear();
        // Editing always starts again at the first column.
        CogeColumna2011(0);
        // This counts the lines started since the insert key last reset it to zero.
        ++LineasInsertadas;
    } catch (...) {
        // A line that cannot be started leaves the grid browsing, and the user learns why, as in
        // the line grid.
        qCWarning(lcUi) << "No se pudo empezar una línea:" << core::TextoExcepcionActual();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcionActual());
    }
}

void TDBGrid2011::SiguienteColumna() {
    if (!ValidaParaAvanzar()) return;
    const int actual = SelectedIndex();
    // A negative result means that no editable column follows, and the row is then posted further
    // down.
    int destino = ColumnaEditableTras(actual);
    if (Valid) {
        const fb::Field* f = SelectedField();
        if (AlDejarColumna) AlDejarColumna(this, f ? f->name().toUpper() : QString());
    } else {
        // An Enter keystroke to the focused editor: arriving while the column is rejected, it only
        // clears the rejection, so the user's next Enter checks the column again.
        QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QWidget* destinoTecla = EditorCelda() ? EditorCelda() : this;
        QCoreApplication::sendEvent(destinoTecla, &intro);
        auto seleccionaTexto = [this] {
            if (auto* editor = qobject_cast<QLineEdit*>(EditorCelda())) editor->selectAll();
        };
        seleccionaTexto();
        if (!MensajeValidacion.isEmpty()) {
            core::mensaje(core::TipoMensaje::Aviso, MensajeValidacion);
            seleccionaTexto();
            return;
        }
        // A column rejected without a message stays selected, and AlCogerColumna fires again for
        // it.
        destino = actual;
    }
    if (destino < 0) {
        // Past the last editable column, the row is posted instead of moving on.
        GrabaRegistro();
        return;
    }
    SetSelectedIndex(destino);
    const fb::Field* f = SelectedField();
    if (AlCogerColumna) AlCogerColumna(this, f ? f->name().toUpper() : QString());
}

void TDBGrid2011::GrabaRegistro() {
    fb::DataSet* ds = DataSet();
    // Nothing is posted while the current column is rejected or while the grid has no dataset.
    if (!ds || !Valid) return;
    GuardaValoresFila();
    // This is read before the post, because the later branches need to know whether a new line was
    // the one just stored.
    const bool eraInsercion = Insertando();
    if (AntesValidarRegistro) AntesValidarRegistro(this);
    try {
        // A set AlPost handler replaces the dataset's post entirely.
        if (AlPost)
            AlPost(this);
        else
            PostRegistro();
    } catch (const std::exception& e) {
        // The typed line stays in insert or edit so that it can be put right and posted again.
        qCWarning(lcUi, "No se pudo grabar la línea: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, fb::saveFailedText(kErrorGrabar));
        viewport()->update();
        return;
    }
    if (AlValidarRegistro) AlValidarRegistro(this);
    OrdenLiberado = 0;
    if (TIBDataGet* dg = DataGet()) dg->InsertandoDesdeTeclado = false;
    // An automatic line only follows a newly inserted line, never an edit. It is also skipped when
    // a handler set CancelaAccion or left the dataset in edit.
    if (InsertaAutomatic && !CancelaAccion && ds->state() != fb::DataSetState::Edit && eraInsercion) {
        if (AntesInsertarAutomatic) AntesInsertarAutomatic(this);
        // A closed dataset is reopened before the automatic line is created.
        if (!ds->active()) ds->open();
        InsertaLineaAutomatica();
        if (AlInsertarAutomatic) AlInsertarAutomatic(this);
        CogeColumna2011(0);
    } else if (InsertaOtroBrowse && eraInsercion) {
        InsertaEnOtroBrowse2011();
    } else {
        ModoConsulta();
    }
}

void TDBGrid2011::InsertaEnOtroBrowse2011() {
    TIBGridGet* otro = InsertaOtroBrowse;
    // This grid goes back to browsing before focus leaves it.
    ModoConsulta();
    otro->setFocus();
    // Edit mode followed by browse mode leaves the other grid browsing, and InsertaLinea needs
    // that state to start a line.
    otro->ModoEdicion();
    otro->ModoConsulta();
    // The other grid's saved values stay as they are.
    if (auto* gemelo = qobject_cast<TDBGrid2011*>(otro))
        gemelo->InsertaLinea();
    else
        otro->InsertaLinea();
}

// ---------------------------------------------------------------------------------------------
// Keys

void TDBGrid2011::CambiaPestanas(bool siguiente) {
    QWidget* padre = parentWidget();
    // Both the parent and the grandparent are tried, so the pages turn whether the grid lies
    // directly on a page or on a panel placed on a page.
    for (QWidget* w : {padre, padre ? padre->parentWidget() : nullptr}) {
        QTabWidget* tabs = PestanaDe(w);
        if (!tabs) continue;
        const int destino = tabs->currentIndex() + (siguiente ? 1 : -1);
        // The first and last pages do not wrap around.
        if (destino >= 0 && destino < tabs->count()) tabs->setCurrentIndex(destino);
    }
}

bool TDBGrid2011::TeclaNavegacion(int tecla, Qt::KeyboardModifiers mods) {
    // The pager moves only when the data source is a TPaginador2011.
    auto* paginador = qobject_cast<TPaginador2011*>(DataSource());
    const bool shift = mods & Qt::ShiftModifier;
    switch (tecla) {
        case Qt::Key_Home:
            if (paginador) paginador->Primero();
            // Home and End move the pager and still return false, unlike Up and Down with a pager.
            return false;
        case Qt::Key_End:
            if (paginador) paginador->Ultimo();
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Without the pager the view moves the row itself.
            if (!paginador) return false;
            // Shift+Up or Shift+Down keeps the selected rows, while a plain arrow clears them
            // first.
            if (!shift) ClearSelectedRows();
            if (tecla == Qt::Key_Up)
                paginador->Anterior();
            else
                paginador->Siguiente();
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            ClearSelectedRows();
            if (paginador) {
                if (tecla == Qt::Key_PageUp)
                    paginador->PaginaAnterior();
                else
                    paginador->PaginaSiguiente();
            }
            return false;
        default: return false;
    }
}

bool TDBGrid2011::TeclaAbajo(int& tecla, Qt::KeyboardModifiers mods) {
    // Exactly Ctrl is needed, so Ctrl+Shift+PageDown does not turn pages.
    const bool soloCtrl = (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    const bool editando = Editando();
    // Tab pages only turn while the grid is browsing; during editing these keys fall through to
    // the checks below.
    if (soloCtrl && EnConsulta() && (tecla == Qt::Key_PageDown || tecla == Qt::Key_PageUp)) {
        CambiaPestanas(tecla == Qt::Key_PageDown);
        return true;
    }
    if (tecla == Qt::Key_Up && editando && !(mods & Qt::ShiftModifier)) {
        // Only a pick list answers Up on an editing line.
        const TColumn* c = SelectedColumn();
        if (c && !c->PickList.isEmpty()) DesplegarLista();
        return true;
    }
    // End on an existing row being edited validates the cell and posts the row; during an
    // insertion, End is passed on to the other checks.
    if (tecla == Qt::Key_End && editando && !Insertando()) {
        ValidaCampo();
        if (Valid) GrabaRegistro();
        return true;
    }
    if (tecla == TeclaInsertar && EnConsulta() && !ReadOnly &&
        !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        // UltimaTecla records the insert as '+', whatever key TeclaInsertar is set to.
        UltimaTecla = Qt::Key_Plus;
        if (TIBDataGet* dg = DataGet()) dg->InsertandoDesdeTeclado = true;
        // The count restarts on each insert key, so LineasInsertadas counts the lines of one run.
        LineasInsertadas = 0;
        InsertaLinea();
        return true;
    }
    if (soloCtrl && tecla == Qt::Key_Z) {
        // Ctrl+Z only clears the row selection.
        ClearSelectedRows();
        return true;
    }
    return TIBGridGet::TeclaAbajo(tecla, mods);
}

void TDBGrid2011::TeclaPulsada(QChar& tecla) {
    // Enter only counts in the quick or navigator editing types and on a writable grid, while '+'
    // counts unless AnulaTeclaMas is set.
    const bool rapida = TipoEdicion == teRapida || TipoEdicion == teNavegador;
    const bool intro = tecla == '\r' && rapida && !ReadOnly;
    const bool mas = tecla == '+' && !AnulaTeclaMas;
    // Any other key, a rejected column or a browsing grid leaves the key to the base grid.
    if (!Valid || !Editando() || (!intro && !mas)) {
        TIBGridGet::TeclaPulsada(tecla);
        return;
    }
    try {
        UltimaTecla = 0;
        if (fb::Field* campo = SelectedField()) {
            if (intro) {
                // Enter takes the text typed in the editor, while '+' takes the value held in
                // ValoresFila for this column.
                TextoEdicion = TextoEditor();
            } else {
                TextoEdicion = TextoParaCampo(ValoresFila.value(SelectedIndex()));
            }
            if (AntesReturnColumna) AntesReturnColumna(this, campo->name(), TextoEdicion);
            // Whatever the handler said, the column is written and left.
            campo->setString(TextoEdicion);
            // The last column validates the field and posts the row; any other column moves on to
            // the next editable one.
            if (SelectedIndex() == Columns.Count() - 1) {
                ValidaCampo();
                GrabaRegistro();
            } else {
                SiguienteColumna();
            }
        }
        // The key is consumed so the character is never typed, and OnKeyPress then receives a null
        // character.
        tecla = QChar();
        if (mas) viewport()->update();
        if (OnKeyPress) OnKeyPress(this, tecla);
    } catch (const std::exception& e) {
        // Letting it out of the event handler would end the program: it is shown instead.
        const auto* f = dynamic_cast<const fb::Error*>(&e);
        // An fb::Error shows its own message, and any other exception shows what(), read in the
        // local 8-bit encoding.
        core::mensaje(core::TipoMensaje::Aviso, f ? f->message() : QString::fromLocal8Bit(e.what()));
        tecla = QChar();
    }
}

// Calls QTableView's handler directly, so any release handling in TIBGridGet is bypassed.
void TDBGrid2011::keyReleaseEvent(QKeyEvent* e) { QTableView::keyReleaseEvent(e); }

// ---------------------------------------------------------------------------------------------
// Mouse

void TDBGrid2011::mousePressEvent(QMouseEvent* e) {
    // OnMouseDown runs before the base grid handles the press.
    if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), e->position().toPoint());
    TIBGridGet::mousePressEvent(e);
}

void TDBGrid2011::mouseReleaseEvent(QMouseEvent* e) {
    if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), e->position().toPoint());
    TIBGridGet::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Painting

TCeldaPintada TDBGrid2011::ComponeCelda(int fila, const TColumn* columna, const QColor& brocha,
                                        bool seleccionada) const {
    TCeldaPintada r;
    // Hidden or unbound columns, and columns without a field, are not painted by this grid.
    if (!columna || !columna->Visible() || columna->FieldName.trimmed().isEmpty()) return r;
    const fb::Field* f = columna->Field();
    if (!f) return r;
    r.Pinta = true;
    r.Color = brocha;
    // Alternating colours only apply to unselected cells whose brush is not the highlight colour.
    if (ColorAlternante && !seleccionada && brocha != palette().color(QPalette::Highlight)) {
        // Row 0 counts as record 1 and is painted white. Row 1 is grey, or white when the incoming
        // brush is already that grey.
        const int registro = fila + 1;
        if (registro % 2 == 1)
            r.Color = Qt::white;
        else
            r.Color = brocha == kGrisAlterno ? QColor(Qt::white) : kGrisAlterno;
    }
    const auto* modelo = static_cast<const ModeloGrid*>(model());
    const int col = columna->Index();
    const fb::Value v = modelo->Valor(fila, col);
    r.Alineacion =
        modelo->data(modelo->index(fila, col), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    // A model with no horizontal alignment gives left alignment.
    if (!r.Alineacion) r.Alineacion = Qt::AlignLeft;

    const bool numero = f->type() == fb::FieldType::Float || EsEntero(f->type());
    if (f->type() != fb::FieldType::String) {
        // The zero test uses the edit format when one is set, otherwise the display format; a
        // field that is neither a number nor a string uses the model's text.
        const QString edicion = numero ? ConFormato(v, f->editFormat.isEmpty() ? f->displayFormat : f->editFormat)
                                       : modelo->Texto(fila, col);
        // A zero in a non-string field leaves the cell filled with its colour but with no text.
        if (EsCero(edicion)) return r;
        // With RojoNegativo set, a negative number is shown right-aligned in red: integers as
        // their plain text, other numbers with the fixed mask ###,##0.00 instead of the field's
        // own format.
        if (RojoNegativo && numero && !v.isNull() && v.asDouble() < 0) {
            r.Rojo = true;
            r.Alineacion = Qt::AlignRight;
            r.Texto = EsEntero(f->type()) ? v.asString() : fb::formatNumber(v.asDouble(), "###,##0.00");
            return r;
        }
    }
    // Numbers use the display format here, and any text that still reads as zero is blanked, which
    // also covers a string field holding "0".
    r.Texto = numero ? ConFormato(v, f->displayFormat) : modelo->Texto(fila, col);
    if (EsCero(r.Texto)) r.Texto.clear();
    return r;
}

void TDBGrid2011::PintaCelda(QObject* Sender, QPainter* Canvas, const QRect& Rect, int DataCol, TColumn* Column,
                             const QStyleOptionViewItem& State) {
    Q_UNUSED(Sender);
    Q_UNUSED(DataCol);
    try {
        const bool seleccionada = State.state & QStyle::State_Selected;
        // The background is the highlight colour for a selected cell, otherwise the view's own row
        // brush if it set one, otherwise the base colour.
        const QColor brocha = seleccionada                                   ? State.palette.color(QPalette::Highlight)
                              : State.backgroundBrush.style() != Qt::NoBrush ? State.backgroundBrush.color()
                                                                             : State.palette.color(QPalette::Base);
        const TCeldaPintada celda = ComponeCelda(State.index.row(), Column, brocha, seleccionada);
        if (!celda.Pinta) return;
        Canvas->fillRect(Rect, celda.Color);
        if (celda.Texto.isEmpty()) return;
        Canvas->save();
        Canvas->setFont(State.font);
        Canvas->setPen(celda.Rojo     ? QColor(Qt::red)
                       : seleccionada ? State.palette.color(QPalette::HighlightedText)
                                      : State.palette.color(QPalette::Text));
        // The text is inset two pixels from the left, top and right, and kept at the top of the
        // cell.
        Canvas->drawText(Rect.adjusted(2, 2, -2, 0), int(celda.Alineacion | Qt::AlignTop), celda.Texto);
        Canvas->restore();
    } catch (const std::exception& e) {
        const fb::Field* f = Column ? Column->Field() : nullptr;
        // A painting failure is logged and reported with the field's name instead of leaving the
        // paint event.
        qCWarning(lcUi, "No se pudo pintar una celda: %s", e.what());
        core::mensaje(core::TipoMensaje::Informacion, f ? f->name() : Column ? Column->FieldName : QString());
    }
}

void TDBGrid2011::PintaCeldaVista(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) {
    TColumn* c = Columns.Items(indice.column());
    // A set OnDrawColumnCell handler replaces this grid's own cell painting.
    if (OnDrawColumnCell) {
        OnDrawColumnCell(this, pintor, opcion.rect, indice.column(), c, opcion);
        return;
    }
    PintaCelda(this, pintor, opcion.rect, indice.column(), c, opcion);
}
