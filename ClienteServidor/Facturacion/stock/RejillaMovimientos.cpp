/*
 * Keeps one row of the grid in edit at a time: filaEditada_ names it, antes_ holds its texts from
 * when its edit began, and nueva_ marks a row appended by InsertaLinea. Typed cells reach Cambiado
 * through itemChanged, and moving to another row saves the pending one through CeldaCambiada. The
 * pintando_ flag keeps the grid's own writes out of both handlers. The delegate notes an Enter,
 * and closeEditor then moves on through SiguienteColumna.
 */
#include "ClienteServidor/Facturacion/stock/RejillaMovimientos.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>

// Notes an Enter typed in the cell editor, so that the grid moves on to the next column.
class DelegadoRejilla : public QStyledItemDelegate {
public:
    explicit DelegadoRejilla(RejillaMovimientos* r) : QStyledItemDelegate(r), rejilla_(r) {}

protected:
    bool eventFilter(QObject* editor, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // The key is not consumed: the base filter still commits and closes the editor, and
            // closeEditor reads the flag afterwards.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) rejilla_->enter_ = true;
        }
        return QStyledItemDelegate::eventFilter(editor, e);
    }

private:
    RejillaMovimientos* rejilla_;
};

RejillaMovimientos::RejillaMovimientos(QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->setDefaultSectionSize(22);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Any key press opens the editor, so typing on a cell replaces its text.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setItemDelegate(new DelegadoRejilla(this));
    connect(this, &QTableWidget::itemChanged, this, &RejillaMovimientos::Cambiado);
    connect(this, &QTableWidget::currentCellChanged, this, &RejillaMovimientos::CeldaCambiada);
}

void RejillaMovimientos::PonColumnas(const std::vector<ColumnaRejilla>& Columnas) {
    columnas_ = Columnas;
    setColumnCount(int(columnas_.size()));
    QStringList t;
    for (const ColumnaRejilla& c : columnas_) t << c.Titulo;
    setHorizontalHeaderLabels(t);
    for (int i = 0; i < int(columnas_.size()); ++i) setColumnWidth(i, columnas_[size_t(i)].Ancho);
}

int RejillaMovimientos::Columna(const QString& Campo) const {
    for (int i = 0; i < int(columnas_.size()); ++i)
        if (columnas_[size_t(i)].Campo.compare(Campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString RejillaMovimientos::Campo(int c) const {
    // Out-of-range columns, such as -1, give an empty field name.
    return c >= 0 && c < int(columnas_.size()) ? columnas_[size_t(c)].Campo : QString();
}

void RejillaMovimientos::OcultaColumna(const QString& Campo, bool Oculta) {
    if (const int c = Columna(Campo); c >= 0) setColumnHidden(c, Oculta);
}

void RejillaMovimientos::Pinta(int fila, int columna, const QString& texto) {
    QTableWidgetItem* i = item(fila, columna);
    if (!i) {
        i = new QTableWidgetItem;
        // Only a new item takes the column's editable flag; an existing item keeps its flags. The
        // column must lie within columnas_.
        if (!columnas_[size_t(columna)].Editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        setItem(fila, columna, i);
    }
    i->setText(texto);
}

void RejillaMovimientos::PonFilas(const std::vector<QStringList>& Filas) {
    pintando_ = true;
    clearContents();
    setRowCount(int(Filas.size()));
    for (int f = 0; f < int(Filas.size()); ++f)
        for (int c = 0; c < int(columnas_.size()); ++c) Pinta(f, c, Filas[size_t(f)].value(c));
    pintando_ = false;
    filaEditada_ = -1;
    nueva_ = false;
}

QString RejillaMovimientos::Texto(int Fila, const QString& Campo) const {
    const int c = Columna(Campo);
    const QTableWidgetItem* i = c >= 0 ? item(Fila, c) : nullptr;
    return i ? i->text() : QString();
}

void RejillaMovimientos::PonTexto(int Fila, const QString& Campo, const QString& Texto) {
    const int c = Columna(Campo);
    if (c < 0 || Fila < 0 || Fila >= rowCount()) return;
    // The flag is restored rather than cleared, so a call made while PonFilas or Cambiado is
    // painting does not end their guard early.
    const bool p = pintando_;
    pintando_ = true;
    Pinta(Fila, c, Texto);
    pintando_ = p;
}

void RejillaMovimientos::Empieza(int fila) {
    // The snapshot is taken only on the row's first change, so Esc after several cells restores
    // the whole row as it was.
    if (filaEditada_ == fila) return;
    filaEditada_ = fila;
    antes_.clear();
    for (int c = 0; c < columnCount(); ++c) antes_ << (item(fila, c) ? item(fila, c)->text() : QString());
}

void RejillaMovimientos::Cambiado(QTableWidgetItem* i) {
    if (pintando_) return;
    const int fila = i->row(), columna = i->column();
    if (filaEditada_ >= 0 && filaEditada_ != fila) {
        // A cell of another row typed while one is pending: that one is saved first.
        if (!GrabaLinea()) return;
    }
    Empieza(fila);
    QString texto = i->text();
    // With no validator every text is accepted. The validator may rewrite the text, which is
    // written back under the guard so that Cambiado is not re-entered.
    const bool vale = !AlValidarCampo || AlValidarCampo(fila, Campo(columna), texto);
    pintando_ = true;
    i->setText(texto);
    pintando_ = false;
    // Kept for closeEditor, which moves on after an Enter only when this cell was accepted.
    valida_ = vale;
    if (!vale) {
        // Refused: the user stays on the cell to correct it.
        QMetaObject::invokeMethod(
            this,
            [this, fila, columna] {
                setCurrentCell(fila, columna);
                if (QTableWidgetItem* x = item(fila, columna)) editItem(x);
            },
            Qt::QueuedConnection);
    }
}

bool RejillaMovimientos::Teclea(int Fila, const QString& Campo, const QString& Texto) {
    const int c = Columna(Campo);
    if (c < 0 || Fila < 0 || Fila >= rowCount()) return false;
    // Follows the same order as a typed cell: the pending row is saved, the row is snapshotted,
    // the text is validated, and then it is written without firing Cambiado.
    if (filaEditada_ >= 0 && filaEditada_ != Fila && !GrabaLinea()) return false;
    Empieza(Fila);
    QString t = Texto;
    const bool vale = !AlValidarCampo || AlValidarCampo(Fila, Campo, t);
    PonTexto(Fila, Campo, t);
    return vale;
}

void RejillaMovimientos::CeldaCambiada(int fila, int columna, int antes, int) {
    if (pintando_) return;
    // Only leaving the edited row triggers a save. If the save is refused, the cursor is put back
    // on that row under the guard so this handler does not run again; std::max covers a current
    // column of -1.
    if (filaEditada_ >= 0 && fila != filaEditada_ && antes == filaEditada_) {
        const int pendiente = filaEditada_;
        if (!GrabaLinea()) {
            pintando_ = true;
            setCurrentCell(pendiente, std::max(0, currentColumn()));
            pintando_ = false;
            return;
        }
    }
    // The column hook fires only within the row being edited.
    if (fila >= 0 && fila == filaEditada_ && AlCogerColumna) AlCogerColumna(fila, Campo(columna));
}

void RejillaMovimientos::CierraEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !isAncestorOf(editor)) return;
    // Committing fires itemChanged, so the open cell is validated before the row is judged.
    commitData(editor);
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool RejillaMovimientos::GrabaLinea() {
    CierraEditor();
    if (filaEditada_ < 0) return true;
    const int fila = filaEditada_;
    if (nueva_) {
        // A new row left as it was opened goes away instead of being saved.
        bool intacta = true;
        // Each cell is compared with the snapshot taken when the row's edit began.
        for (int c = 0; c < columnCount(); ++c)
            if ((item(fila, c) ? item(fila, c)->text() : QString()) != antes_.value(c)) intacta = false;
        if (intacta) {
            CancelaEdicion();
            return true;
        }
    }
    // A refusal leaves filaEditada_ and nueva_ as they were, so the row stays pending.
    if (AlGrabarFila && !AlGrabarFila(fila, nueva_)) return false;
    filaEditada_ = -1;
    nueva_ = false;
    return true;
}

void RejillaMovimientos::InsertaLinea() {
    if (!GrabaLinea()) return;  // a typed cell is kept: it is saved with its row first
    const int fila = rowCount();
    pintando_ = true;
    insertRow(fila);
    for (int c = 0; c < columnCount(); ++c) Pinta(fila, c, QString());
    pintando_ = false;
    Empieza(fila);
    nueva_ = true;
    if (AlInsertar) AlInsertar(fila);
    // The cursor goes to the first editable, visible column under the guard, so CeldaCambiada does
    // not try to save the row just opened.
    for (int c = 0; c < columnCount(); ++c)
        if (columnas_[size_t(c)].Editable && !isColumnHidden(c)) {
            pintando_ = true;
            setCurrentCell(fila, c);
            pintando_ = false;
            break;
        }
}

void RejillaMovimientos::CancelaEdicion() {
    if (filaEditada_ < 0) return;
    const int fila = filaEditada_;
    filaEditada_ = -1;
    pintando_ = true;
    if (nueva_)
        removeRow(fila);
    else
        for (int c = 0; c < columnCount(); ++c) Pinta(fila, c, antes_.value(c));
    pintando_ = false;
    nueva_ = false;
}

QList<int> RejillaMovimientos::FilasSeleccionadas() const {
    QList<int> r;
    // selectedIndexes gives one entry per cell, so rows are deduplicated. For example, cells in
    // rows 5, 2 and 5 give {2, 5} after sorting.
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        if (!r.contains(i.row())) r << i.row();
    // With nothing selected, the current row is used.
    if (r.isEmpty() && currentRow() >= 0) r << currentRow();
    std::sort(r.begin(), r.end());
    return r;
}

void RejillaMovimientos::SiguienteColumna() {
    const int fila = currentRow();
    // Hidden and read-only columns are skipped.
    for (int c = currentColumn() + 1; c < columnCount(); ++c)
        if (columnas_[size_t(c)].Editable && !isColumnHidden(c)) {
            setCurrentCell(fila, c);
            return;
        }
    // Past the last column the row is saved and, typing on, a new one starts.
    if (!GrabaLinea()) return;
    // With InsertaAutomatic off, the row is saved and the cursor stays where it is.
    if (InsertaAutomatic) InsertaLinea();
}

void RejillaMovimientos::keyPressEvent(QKeyEvent* e) {
    // While a cell editor is open, it gets every key.
    if (state() == QAbstractItemView::EditingState) {
        QTableWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Insert:
        InsertaLinea();
        return;
    case Qt::Key_Delete:
        // Delete does nothing while a row edit is pending; the handler receives the rows in
        // ascending order.
        if (!EnEdicion() && AlBorrar && rowCount() > 0) AlBorrar(FilasSeleccionadas());
        return;
    case Qt::Key_Escape:
        if (EnEdicion()) {
            CancelaEdicion();
            return;
        }
        // Ignored so that the key goes on to the parent widget.
        e->ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Outside an editor, Enter moves on within a pending row; otherwise it opens the current
        // cell's editor.
        if (EnEdicion()) SiguienteColumna();
        else if (currentRow() >= 0 && currentItem()) editItem(currentItem());
        return;
    default:
        QTableWidget::keyPressEvent(e);
    }
}

void RejillaMovimientos::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableWidget::closeEditor(editor, hint);
    // The flag is cleared on every close, so a later close by Tab or a click does not move on.
    const bool enter = enter_;
    enter_ = false;
    // Queued so that the move runs after the editor has fully closed.
    if (enter && valida_ && EnEdicion())
        QMetaObject::invokeMethod(this, [this] { SiguienteColumna(); }, Qt::QueuedConnection);
    // Reset so that a refusal only holds back the Enter of its own cell.
    valida_ = true;
}
