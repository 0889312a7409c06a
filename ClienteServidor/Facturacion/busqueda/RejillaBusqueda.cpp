/*
 * Sets up the read-only search grid and builds columns from the dataset's fields when the grid was
 * designed without any. It fits the widths of the adjustable columns to their content. It maps
 * navigation keys either to plain dataset moves or to the pager's page changes, depending on
 * Paginada. AjustaAnchos uses ajustados_ to tell a width it set itself from one changed
 * afterwards.
 */
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>

#include "IBObjetos/core/TPaginador2011.h"

RejillaBusqueda::RejillaBusqueda(QWidget* parent) : TIBGridGet(parent) {
    ReadOnly = true;
    FilasPagina = 100;
    SetOptions(TDBGridOptions(dgTitles) | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
               dgRowSelect | dgAlwaysShowSelection | dgConfirmDelete | dgCancelOnExit);
    horizontalHeader()->setSectionsMovable(true);  // the user arranges the columns; layouts keep it
}

void RejillaBusqueda::ColumnasDeConjunto() {
    fb::DataSet* ds = DataSet();
    if (!ds || !ds->active()) return;
    // Designed columns are never replaced. Columns that came from an earlier dataset
    // (sinColumnas_) are rebuilt from the fields of the one now open.
    if (Columns.Count() > 0 && !sinColumnas_) return;
    Columns.Clear();
    // Every generated column is adjustable. The recorded widths are dropped because they were kept
    // by pointers into the cleared collection.
    CamposAjustables.clear();
    ajustados_.clear();
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const QString nombre = ds->field(i).name();
        Columns.Add(nombre, nombre);
        CamposAjustables << nombre;
    }
    sinColumnas_ = true;
    RefrescaColumnas();
}

void RejillaBusqueda::AjustaAnchos() {
    fb::DataSet* ds = DataSet();
    if (!ds || !ds->active() || !model()) return;
    const QFontMetrics fm(font());
    const QFontMetrics ft(horizontalHeader()->font());
    const int filas = model()->rowCount();
    // Columns deleted since the last fitting leave no entry behind for a new one to inherit.
    std::erase_if(ajustados_, [this](const auto& e) { return Columns.IndexOf(e.first) < 0; });
    for (int c = 0; c < Columns.Count(); ++c) {
        TColumn* col = Columns[c];
        if (!col || !col->Visible()) continue;
        if (!CamposAjustables.contains(col->FieldName, Qt::CaseInsensitive)) continue;
        const auto previo = ajustados_.find(col);
        // A column not fitted yet must still have 64, the width CreaPestana gives a catalogue
        // column designed without one. A fitted column must still have the width recorded for it.
        // Example: fitted to 120 and then dragged to 200 by the user, it is left alone from then
        // on.
        if (col->Width() != (previo == ajustados_.end() ? 64 : previo->second)) continue;  // set by hand
        // Starts from the header text plus 16 pixels of padding; each cell then counts with 12.
        int ancho = ft.horizontalAdvance(col->Title.Caption) + 16;
        for (int f = 0; f < filas; ++f) {
            const QString texto = model()->data(model()->index(f, c)).toString();
            ancho = std::max(ancho, fm.horizontalAdvance(texto) + 12);
            // Once the cap is reached, the remaining rows cannot change the result.
            if (ancho >= AnchoMaximo) break;
        }
        // Example: a title of about 40 pixels gives 56, a 400-pixel cell raises it, and the clamp
        // brings it down to 360. A column that comes out narrower than 24 is widened to 24.
        ancho = std::clamp(ancho, 24, AnchoMaximo);
        col->SetWidth(ancho);
        // Records Width() as read back after the set, so the comparison above is against what the
        // column actually holds.
        ajustados_[col] = col->Width();
    }
}

bool RejillaBusqueda::TeclaNavegacion(int tecla, Qt::KeyboardModifiers mods) {
    auto* paginador = qobject_cast<TPaginador2011*>(DataSource());
    fb::DataSet* ds = DataSet();
    if (!ds || !ds->active()) return false;
    if (!paginador || !Paginada) {
        // A whole result (a procedure, a union): the pager's ranges do not apply to it.
        const int pagina = std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1);
        switch (tecla) {
            case Qt::Key_Home: ds->first(); return true;
            case Qt::Key_End: ds->last(); return true;
            case Qt::Key_Up: ds->prior(); return true;
            case Qt::Key_Down: ds->next(); return true;
            case Qt::Key_PageUp: ds->moveBy(-pagina); return true;
            case Qt::Key_PageDown: ds->moveBy(pagina); return true;
            default: return false;
        }
    }
    // A paged result: the moves past either end of a page read the neighbouring page.
    switch (tecla) {
        case Qt::Key_Home: paginador->Primero(); return true;
        case Qt::Key_End: paginador->Ultimo(); return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // With Shift held, the row selection is kept and can grow.
            if (!(mods & Qt::ShiftModifier)) ClearSelectedRows();
            if (tecla == Qt::Key_Up)
                paginador->Anterior();
            else
                paginador->Siguiente();
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            ClearSelectedRows();
            if (tecla == Qt::Key_PageUp)
                paginador->PaginaAnterior();
            else
                paginador->PaginaSiguiente();
            return true;
        default: return false;
    }
}
