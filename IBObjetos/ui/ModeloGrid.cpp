/*
 * Serves a grid's dataset to a Qt table view in one of two modes chosen by Relee. In place, rows
 * are read from the dataset's buffer (directa_) and the view grows a page at a time through
 * canFetchMore, fetchMore and Sincroniza. Otherwise they come from the snapshot filas_, built once
 * by walking the dataset. Texto and Valor map each view row to a dataset row through FilaDatos,
 * while the row under edit or insert is read from the live fields found by FilaViva. leidas_ is
 * the row count the view has been told of, and it changes only inside a model reset or between
 * beginInsertRows and endInsertRows.
 */
#include "IBObjetos/ui/ModeloGrid.h"

#include <QPainter>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// A null dataset counts as not editing, so callers need no separate null check for this test.
bool editando(const fb::DataSet* ds) {
    return ds && (ds->state() == fb::DataSetState::Edit || ds->state() == fb::DataSetState::Insert);
}

}  // namespace

ModeloGrid::ModeloGrid(TIBGridGet* grid) : QAbstractTableModel(grid), grid_(grid) {}

int ModeloGrid::rowCount(const QModelIndex& padre) const {
    if (padre.isValid()) return 0;
    const fb::DataSet* ds = grid_->DataSet();
    if (!ds || !ds->active()) return 0;
    int n = leidas_;
    // A pending insert is not among leidas_, so it adds one view row for the new record.
    if (ds->state() == fb::DataSetState::Insert) ++n;
    // A dataset taken into edit before the grid could read it still shows its current row.
    if (editando(ds)) n = std::max(n, ds->recNo());
    return n;
}

int ModeloGrid::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : grid_->Columns.Count();
}

// Returns -1 when the column has no item or no bound field; Texto and Valor then give empty text
// or a null value.
int ModeloGrid::IndiceCampo(int columna) const {
    const TColumn* c = grid_->Columns.Items(columna);
    if (!c) return -1;
    const fb::Field* f = c->Field();
    return f ? f->index() : -1;
}

int ModeloGrid::FilaActual() const {
    const fb::DataSet* ds = grid_->DataSet();
    if (!ds || !ds->active()) return -1;
    // In Insert the new record's view row is recNo less one; otherwise the bookmark is the view
    // row itself, the same identity that Marca uses going back.
    if (ds->state() == fb::DataSetState::Insert) return ds->recNo() - 1;
    if (ds->isEmpty()) return -1;
    return ds->bookmark();
}

int ModeloGrid::FilaViva() const {
    const fb::DataSet* ds = grid_->DataSet();
    return editando(ds) ? FilaActual() : -1;
}

// Example while inserting at view row 2 with leidas_ 5: row 2 is live (-1), row 1 stays 1, row 3
// maps to dataset row 2 and row 5 to 4. In Edit there is no shift, because the edited record keeps
// its own row.
int ModeloGrid::FilaDatos(int fila) const {
    const fb::DataSet* ds = grid_->DataSet();
    if (!ds) return -1;
    const int viva = FilaViva();
    if (fila == viva) return -1;
    int i = fila;
    // Rows below an inserted record sit one place lower than their dataset row.
    if (ds->state() == fb::DataSetState::Insert && viva >= 0 && fila > viva) --i;
    return i >= 0 && i < leidas_ ? i : -1;
}

QString ModeloGrid::Texto(int fila, int columna) const {
    const int campo = IndiceCampo(columna);
    if (campo < 0) return QString();
    const fb::DataSet* ds = grid_->DataSet();
    // The live row reads the field itself, so unsaved edits show before they are posted.
    if (fila == FilaViva()) return ds->field(campo).displayText();
    const int i = FilaDatos(fila);
    if (i < 0) return QString();
    // Formats row i's buffered value through the field without moving the dataset's cursor.
    if (directa_) {
        const fb::Field& f = ds->field(campo);
        return f.textOf(ds->bufferedValue(i, f), true);
    }
    const Fila& f = filas_[static_cast<size_t>(i)];
    // A field index beyond the stored texts gives empty text rather than an out-of-range read.
    return campo < f.textos.size() ? f.textos[campo] : QString();
}

fb::Value ModeloGrid::Valor(int fila, int columna) const {
    const int campo = IndiceCampo(columna);
    if (campo < 0) return fb::Value();
    const fb::DataSet* ds = grid_->DataSet();
    if (fila == FilaViva()) return ds->field(campo).value();
    const int i = FilaDatos(fila);
    if (i < 0) return fb::Value();
    if (directa_) return ds->bufferedValue(i, ds->field(campo));
    const Fila& f = filas_[static_cast<size_t>(i)];
    return campo < static_cast<int>(f.valores.size()) ? f.valores[static_cast<size_t>(campo)] : fb::Value();
}

QVariant ModeloGrid::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return {};
    switch (rol) {
        case Qt::DisplayRole:
            return Texto(indice.row(), indice.column());
        case Qt::TextAlignmentRole: {
            const TColumn* c = grid_->Columns.Items(indice.column());
            if (!c) return {};
            Qt::Alignment a = c->Alignment;
            const fb::Field* f = c->Field();
            // Numbers stand to the right unless the column says otherwise.
            if (f && f->isNumeric() && (a & Qt::AlignHorizontal_Mask) == Qt::AlignLeft)
                a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
            return QVariant::fromValue(a | Qt::AlignVCenter);
        }
        default:
            return {};
    }
}

QVariant ModeloGrid::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal) return {};
    const TColumn* c = grid_->Columns.Items(seccion);
    if (!c) return {};
    switch (rol) {
        case Qt::DisplayRole: {
            // The header falls back from the column's caption to the field's label, then to the
            // field name.
            if (!c->Title.Caption.isEmpty()) return c->Title.Caption;
            const fb::Field* f = c->Field();
            if (f && !f->displayLabel.isEmpty()) return f->displayLabel;
            return c->FieldName;
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c->Title.Alignment);
        case Qt::FontRole:
            return c->Title.Font;
        default:
            return {};
    }
}

Qt::ItemFlags ModeloGrid::flags(const QModelIndex& indice) const {
    // There is no editable flag, so the view never opens its own editor on a cell.
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Only in-place mode pages, since the snapshot already holds every row. Nothing is fetched while
// editing or during the walk.
bool ModeloGrid::canFetchMore(const QModelIndex& padre) const {
    if (padre.isValid() || !directa_ || Suspendido) return false;
    const fb::DataSet* ds = grid_->DataSet();
    return ds && ds->active() && !editando(ds) && !ds->allRowsFetched();
}

void ModeloGrid::fetchMore(const QModelIndex& padre) {
    // The check is repeated because fetchMore can be called without the view asking canFetchMore
    // first.
    if (!canFetchMore(padre)) return;
    fb::DataSet* ds = grid_->DataSet();
    try {
        ds->fetchRows(FilasPorLectura);
    } catch (const std::exception& e) {
        // The error is shown, and any rows fetched before it still join the view through
        // Sincroniza.
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    Sincroniza();
}

// Example: with leidas_ 200 and recordCount 400, rows 200 to 399 are announced and leidas_ becomes
// 400. A smaller count changes nothing, because rows are only ever appended here.
void ModeloGrid::Sincroniza() {
    fb::DataSet* ds = grid_->DataSet();
    if (!directa_ || Suspendido || !ds || !ds->active() || editando(ds)) return;
    const int n = ds->recordCount();
    if (n <= leidas_) return;
    beginInsertRows(QModelIndex(), leidas_, n - 1);
    leidas_ = n;
    endInsertRows();
}

// An empty reset makes the view ask the row and column counts and the cells again without
// rereading the dataset.
void ModeloGrid::Reinicia() {
    beginResetModel();
    endResetModel();
}

void ModeloGrid::RepintaFila(int fila) {
    // Rows outside the view, or a grid without columns, are ignored, since index() would give
    // invalid ends for the signal.
    if (fila < 0 || fila >= rowCount() || columnCount() == 0) return;
    emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
}

bool ModeloGrid::LecturaDirecta(const fb::DataSet* ds) const {
    for (int c = 0; c < grid_->Columns.Count(); ++c) {
        const int campo = IndiceCampo(c);
        if (campo < 0) continue;
        // One shown column whose field is calculated or has onGetText is enough to force the
        // snapshot; columns without a field are skipped.
        const fb::Field& f = ds->field(campo);
        if (f.isCalculated() || f.onGetText) return false;
    }
    return true;
}

void ModeloGrid::Relee() {
    fb::DataSet* ds = grid_->DataSet();
    if (Suspendido) return;
    // Rereading while editing would walk or refetch under the live record, so the view only takes
    // the new count.
    if (ds && ds->active() && editando(ds)) {
        // The rows read before the edit stay; only the count may change.
        Reinicia();
        return;
    }
    beginResetModel();
    filas_.clear();
    leidas_ = 0;
    directa_ = false;
    // A dataset whose controls are disabled, or one that is empty, leaves the grid with no rows.
    if (ds && ds->active() && !ds->controlsDisabled() && !ds->isEmpty()) {
        try {
            if (LecturaDirecta(ds)) {
                // The first page, or what is already in; the view asks for more as it scrolls.
                ds->fetchRows(FilasPorLectura - ds->recordCount());
                directa_ = true;
                leidas_ = ds->recordCount();
            } else {
                LeeRecorriendo(ds);
            }
        } catch (const std::exception& e) {
            // The rows that could be read are shown; the user learns why the rest are not.
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
            // In snapshot mode repone has already set leidas_ to the rows walked before the error.
            if (directa_) leidas_ = ds->recordCount();
        }
    }
    endResetModel();
}

void ModeloGrid::LeeRecorriendo(fb::DataSet* ds) {
    // Walking the dataset must not look like moves to the form: its scroll handlers rest, and
    // the notifications are held back until the cursor is home again.
    Suspendido = true;
    // The handlers are moved out so first() and next() fire nothing; repone puts them back on
    // every exit.
    auto antes = std::move(ds->beforeScroll);
    auto despues = std::move(ds->afterScroll);
    ds->beforeScroll = nullptr;
    ds->afterScroll = nullptr;
    // The bookmark is saved so that the cursor can return to the user's row after the walk.
    const int marca = ds->bookmark();
    ds->disableControls();
    auto repone = [&] {
        ds->beforeScroll = std::move(antes);
        ds->afterScroll = std::move(despues);
        ds->enableControls();
        Suspendido = false;
        // Whether the walk ends normally or throws, the view learns the number of rows gathered.
        leidas_ = static_cast<int>(filas_.size());
    };
    try {
        const int n = ds->fieldCount();
        // Every field is stored, not just the shown ones, so the snapshot is indexed by field
        // index exactly as Texto and Valor expect.
        for (ds->first(); !ds->eof(); ds->next()) {
            Fila f;
            f.valores.reserve(static_cast<size_t>(n));
            f.textos.reserve(n);
            for (int i = 0; i < n; ++i) {
                const fb::Field& campo = ds->field(i);
                f.valores.push_back(campo.value());
                f.textos << campo.displayText();
            }
            filas_.push_back(std::move(f));
        }
        // The cursor is returned only to a bookmark among the rows walked.
        if (marca >= 0 && marca < static_cast<int>(filas_.size())) ds->gotoBookmark(marca);
    } catch (...) {
        repone();
        // Rethrown after cleanup so that Relee reports the error.
        throw;
    }
    repone();
}

DelegadoGrid::DelegadoGrid(TIBGridGet* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void DelegadoGrid::paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    QStyleOptionViewItem o(opcion);
    initStyleOption(&o, indice);
    // The grid may restyle the option for the current row before painting the cell itself.
    grid_->MarcaFilaActual(o, indice);
    grid_->PintaCeldaVista(pintor, o, indice);
}

void DelegadoGrid::Prepara(QStyleOptionViewItem* opcion, const QModelIndex& indice) const {
    initStyleOption(opcion, indice);
}
