/*
 * Binds a table view to a dataset through a data source and lets the user browse, insert, edit,
 * post and delete its lines from the keyboard. Columns name fields, a model reads the rows, and
 * one line editor floats over the current cell while the dataset is in edit or insert. Keys from
 * the view or from the editor's event filter go through ProcesaTecla: first TeclaAbajo for command
 * keys, then TeclaPulsada for Enter, '+' and the column's format filter. Confirming a column
 * writes the editor's text to the field, checks and completes it by its picture type in
 * ValidaCampo, and moves on to the next editable column, posting the record after the last one.
 * ValoresFila keeps one text per column so that '+' and Tab can bring a value back, and the masks
 * built on focus entry drive both the key filter and the text conversions.
 */
#include "IBObjetos/ui/TIBGridGet.h"

#include "IBObjetos/ui/AyudasVisuales.h"

#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStringListModel>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <exception>

#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBDataSource.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/ModeloGrid.h"
#include "IBObjetos/ui/RegistroUi.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TeclaDecimal.h"

namespace {

// Texts shown in the warning and confirmation boxes below, exactly as the user reads them.
const QString kSoloLectura = QStringLiteral("Tabla Marcada como Solo Lectura ...");
const QString kFechaNoValida = QStringLiteral("Fecha No Valida ...");

// A date that carries its year must be a day of that year (29/02 only in leap years); day and
// month alone are left to the form, which knows the period.
bool ConAnoExiste(const QString& texto) {
    // Example: "29/02/23" becomes "290223" and goes to EsFechaReal, while "12/05" becomes "1205",
    // whose 4 characters pass unchecked. A blank typed in place of a digit counts as '0', so "
    // 1/05/24" is checked as "010524".
    QString t = texto;
    t.remove(u'/');
    t.replace(u' ', u'0');
    return t.size() == 4 || THBUSCARFECHA::EsFechaReal(t);
}
const QString kErrorGrabar = QStringLiteral("Ha Ocurrido un Error al Grabar Reintentelo");
const QString kNoDisponible = QStringLiteral("Opción No Disponible, Modifique los Datos ...");
const QString kBorrarVarios = QStringLiteral("Esta Ud. seguro de Eliminar los Registros Seleccionados ... ");
const QString kBorrarUno = QStringLiteral("Esta Ud. seguro de Eliminar el Registro Seleccionado ... ");
const QString kColumnaSoloLectura = QStringLiteral("Columna de Solo Lectura, Imposible Modificar ...     ");

// Marks the Enter that the grid sends itself after a rejected date.
constexpr quint32 kEnterTrasFecha = 0x7EA1;

// A warning box with its default buttons; whatever the user answers is ignored.
void aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// Float is included, so thousands dots are removed and the keypad decimal key is remapped in
// floating-point columns as well as in integer ones.
bool esNumerico(const fb::Field& f) {
    switch (f.type()) {
        case fb::FieldType::SmallInt:
        case fb::FieldType::Integer:
        case fb::FieldType::BigInt:
        case fb::FieldType::Float:
            return true;
        default:
            return false;
    }
}

bool esFechaHora(const fb::Field& f) {
    return f.type() == fb::FieldType::Date || f.type() == fb::FieldType::DateTime;
}

// Exactly the three date masks that MontaFormatosColumna gives the tpFecha4, tpFecha6 and tpFecha8
// pictures, or a declared mask equal to one of them.
bool esFormatoFecha(const QString& f) { return f == "##/##" || f == "##/##/##" || f == "##/##/####"; }

// A confirmation with No and OK: the system's box answers OK (or Si from a recorder).
bool confirma(const QString& texto) {
    // Cancel, closing the box, or any other answer counts as No.
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Aviso, texto, core::Botones::OkCancel);
    return r == core::Respuesta::Ok || r == core::Respuesta::Si;
}

// The field's own text width, for the editor's limit.
int anchoCampo(const fb::Field& f) {
    // A string column declared with size 0 or less is allowed 255 characters, and any other type
    // is allowed 20. TeclaPulsada stops keys once the editor's trimmed text reaches this width.
    if (f.type() == fb::FieldType::String) return f.size() > 0 ? f.size() : 255;
    return 20;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Columns

bool TColumn::Visible() const {
    // A column is hidden when it is hidden itself or when its field is marked not visible. A
    // column with no field, either unnamed or with no dataset behind it, follows its own flag
    // alone.
    if (!visible_) return false;
    const fb::Field* f = Field();
    return !f || f->visible;
}

void TColumn::SetVisible(bool visible) {
    // While the column belongs to a grid, each change rebuilds the view's columns at once.
    visible_ = visible;
    if (grid_) grid_->RefrescaColumnas();
}

void TColumn::SetWidth(int width) {
    width_ = width;
    if (grid_) grid_->RefrescaColumnas();
}

fb::Field* TColumn::Field() const {
    // The field is looked up by name on every call, so it follows whatever dataset the data source
    // holds at the moment. A blank name gives null.
    if (!grid_ || FieldName.trimmed().isEmpty()) return nullptr;
    fb::DataSet* ds = grid_->DataSet();
    return ds ? ds->findField(FieldName) : nullptr;
}

// Found by identity in the grid's list; -1 while the column is detached.
int TColumn::Index() const { return grid_ ? grid_->Columns.IndexOf(this) : -1; }

TColumn* TDBGridColumns::Items(int i) const {
    // An out-of-range index gives null instead of failing. SelectedColumn relies on this when
    // SelectedIndex is -1.
    if (i < 0 || i >= Count()) return nullptr;
    return items_[static_cast<size_t>(i)].get();
}

TColumn* TDBGridColumns::Add() {
    // The collection owns the column. The raw pointer returned stays valid until Delete or Clear
    // removes it. The collection must belong to a grid, because the grid is refreshed without a
    // check.
    auto c = std::make_unique<TColumn>();
    c->grid_ = grid_;
    TColumn* r = c.get();
    items_.push_back(std::move(c));
    grid_->RefrescaColumnas();
    return r;
}

TColumn* TDBGridColumns::Add(const QString& fieldName, const QString& caption, int width) {
    TColumn* c = Add();
    c->FieldName = fieldName;
    c->Title.Caption = caption;
    // The width is written directly, and the view is refreshed once after the name, the caption
    // and the width are all set.
    c->width_ = width;
    grid_->RefrescaColumnas();
    return c;
}

void TDBGridColumns::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    // Destroys the column, so any pointer to it taken from Add or Items can no longer be used.
    items_.erase(items_.begin() + i);
    grid_->RefrescaColumnas();
}

void TDBGridColumns::Clear() {
    items_.clear();
    grid_->RefrescaColumnas();
}

int TDBGridColumns::IndexOf(const TColumn* c) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].get() == c) return i;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Life and data source

TIBGridGet::TIBGridGet(QWidget* parent) : QTableView(parent) {
    // The model and the delegate are children of the grid and are deleted with it.
    modelo_ = new ModeloGrid(this);
    delegado_ = new DelegadoGrid(this);
    setModel(modelo_);
    setItemDelegate(delegado_);
    // The view's own editing never opens; the floating editor_ is the only editor. Tab navigation
    // is off so that event() can give Tab to the line being edited.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Rows get a fixed height: the line height of the font at this point plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QFont f = font();
    f.setBold(true);
    f.setPointSize(7);
    setFont(f);

    // The editor is a child of the viewport, so it is clipped like the cells. The filter sends its
    // keys to ProcesaTecla before the editor sees them, and TextoEdicion mirrors every change to
    // its text.
    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this, [this](const QString& t) { TextoEdicion = t; });
    // Applies the starting options to the selection behaviour and the header.
    FijaDisposicion();
}

TIBGridGet::~TIBGridGet() {
    // A pending line is not left half made in the dataset.
    try {
        // Only a dataset in edit or insert is cancelled; a browsing dataset is left untouched.
        fb::DataSet* ds = DataSet();
        if (ds && Editando()) ds->cancel();
    } catch (...) {
        // Being destroyed: nothing else to do, and no one to tell.
        qCWarning(lcUi) << "No se pudo cancelar la línea pendiente:" << core::TextoExcepcionActual();
    }
}

void TIBGridGet::SetDataSource(FuenteDatos* fuente) {
    // Setting the same source again does nothing. Connections to the previous source are dropped
    // first, so its signals no longer reach this grid.
    if (fuente == fuente_) return;
    if (fuente_) disconnect(fuente_, nullptr, this, nullptr);
    fuente_ = fuente;
    if (fuente) {
        connect(fuente, &FuenteDatos::dataSetChanged, this, &TIBGridGet::DataSetCambiado);
        connect(fuente, &FuenteDatos::stateChanged, this, &TIBGridGet::EstadoCambiado);
        connect(fuente, &FuenteDatos::scrolled, this, &TIBGridGet::CursorMovido);
        // A change of the data rereads every row before the cursor and the editor are placed
        // again.
        connect(fuente, &FuenteDatos::dataChanged, this, [this] {
            modelo_->Relee();
            CursorMovido();
        });
        connect(fuente, &FuenteDatos::fieldChanged, this, &TIBGridGet::CampoCambiado);
        connect(fuente, &QObject::destroyed, this, [this] { DataSetCambiado(); });
    }
    // Refreshes once for the new source, also when it is null.
    DataSetCambiado();
}

FuenteDatos* TIBGridGet::DataSource() const { return fuente_; }

fb::DataSet* TIBGridGet::DataSet() const { return fuente_ ? fuente_->dataSet() : nullptr; }

// Null when the dataset is not a TIBDataGet. The methods below then call the plain dataset's
// append, edit, post and cancel instead.
TIBDataGet* TIBGridGet::DataGet() const { return qobject_cast<TIBDataGet*>(DataSet()); }

void TIBGridGet::Loaded() {
    // Browse display, then the column titles from the field declarations.
    TitulosAlCargar();
}

void TIBGridGet::DataSetCambiado() {
    // The columns come first, because RefrescaColumnas resets the model; then the rows are read,
    // then the current cell is placed.
    RefrescaColumnas();
    modelo_->Relee();
    CursorMovido();
}

void TIBGridGet::EstadoCambiado() {
    // Leaving insert drops the snapshot, so LineaNuevaIntacta cannot compare a later line with a
    // previous one.
    if (!Insertando()) lineaNueva_.clear();
    modelo_->Relee();
    CursorMovido();
}

// Brings the model to the dataset's current record, then moves the view's current index there.
// moviendo_ makes currentChanged ignore this move, so the dataset is not moved back. The column is
// clamped: with 3 columns and columnaActual_ at 5 it becomes 2, and with no columns it becomes 0.
void TIBGridGet::CursorMovido() {
    modelo_->Sincroniza();
    const int fila = modelo_->FilaActual();
    if (fila >= 0 && fila < modelo_->rowCount()) {
        const int col = std::clamp(columnaActual_, 0, std::max(0, Columns.Count() - 1));
        const QModelIndex i = modelo_->index(fila, col);
        if (i.isValid() && i != currentIndex()) {
            moviendo_ = true;
            // Only single-select row mode replaces the selection with the whole row. In
            // multi-select mode the user's chosen rows are kept.
            selectionModel()->setCurrentIndex(i, (options_ & dgRowSelect) && !(options_ & dgMultiSelect)
                                                     ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                     : QItemSelectionModel::NoUpdate);
            moviendo_ = false;
        }
        scrollTo(modelo_->index(fila, col));
    }
    ActualizaEditor();
}

void TIBGridGet::CampoCambiado(int indice) {
    // The live row is repainted. The editor is reloaded only when the changed field belongs to the
    // selected column, which replaces what was typed with the field's new text.
    const int viva = modelo_->FilaViva();
    if (viva >= 0) modelo_->RepintaFila(viva);
    const fb::Field* f = SelectedField();
    if (f && f->index() == indice && editor_->isVisible()) CargaEditor();
}

void TIBGridGet::RefrescaColumnas() {
    // modelo_ can still be null while the grid is being built.
    if (!modelo_) return;
    modelo_->Reinicia();
    for (int i = 0; i < Columns.Count(); ++i) {
        const TColumn* c = Columns[i];
        setColumnHidden(i, !c->Visible());
        if (c->Width() > 0) setColumnWidth(i, c->Width());
    }
    horizontalHeader()->setVisible(options_ & dgTitles);
    // Keeps the current column inside the range after columns are removed.
    if (columnaActual_ >= Columns.Count()) columnaActual_ = std::max(0, Columns.Count() - 1);
    CursorMovido();
}

// ---------------------------------------------------------------------------------------------
// Columns, options, selection

int TIBGridGet::SelectedIndex() const { return Columns.Count() ? columnaActual_ : -1; }

// An out-of-range column is ignored. On a change, DejaColumna saves the old column's text and
// fires OnColExit before EntraColumna runs for the new one. CursorMovido runs even for the same
// column, so the editor is always placed again.
void TIBGridGet::SetSelectedIndex(int columna) {
    if (columna < 0 || columna >= Columns.Count()) return;
    if (columna != columnaActual_) {
        DejaColumna(columnaActual_);
        columnaActual_ = columna;
        EntraColumna(columna);
    }
    CursorMovido();
}

TColumn* TIBGridGet::SelectedColumn() const { return Columns.Items(SelectedIndex()); }

fb::Field* TIBGridGet::SelectedField() const {
    const TColumn* c = SelectedColumn();
    return c ? c->Field() : nullptr;
}

void TIBGridGet::SetOptions(TDBGridOptions opciones) {
    options_ = opciones;
    FijaDisposicion();
    ActualizaEditor();
    viewport()->update();
}

void TIBGridGet::FijaDisposicion() {
    setSelectionBehavior((options_ & dgRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode((options_ & dgMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
    horizontalHeader()->setVisible(options_ & dgTitles);
}

// Returns dataset bookmarks taken through the model, not view rows, each only once. Only rows
// selected as a whole count. The list is empty unless multi-select is on.
QList<int> TIBGridGet::SelectedRows() const {
    QList<int> r;
    if (!(options_ & dgMultiSelect) || !selectionModel()) return r;
    for (const QItemSelectionRange& rango : selectionModel()->selection())
        for (int f = rango.top(); f <= rango.bottom(); ++f)
            if (!r.contains(modelo_->Marca(f)) && selectionModel()->isRowSelected(f, QModelIndex()))
                r << modelo_->Marca(f);
    return r;
}

void TIBGridGet::ClearSelectedRows() {
    if (selectionModel()) selectionModel()->clearSelection();
}

void TIBGridGet::ActivaSeleccionFila() { SetOptions(options_ | dgRowSelect); }

void TIBGridGet::DesactivaSeleccionFila() {
    // Turning row selection off also drops any chosen rows.
    SetOptions(options_ & ~TDBGridOptions(dgRowSelect));
    ClearSelectedRows();
}

// ---------------------------------------------------------------------------------------------
// State

bool TIBGridGet::Editando() const {
    const fb::DataSet* ds = DataSet();
    return ds && (ds->state() == fb::DataSetState::Edit || ds->state() == fb::DataSetState::Insert);
}

bool TIBGridGet::Insertando() const {
    const fb::DataSet* ds = DataSet();
    return ds && ds->state() == fb::DataSetState::Insert;
}

// Records every field's value right after a line is inserted and its defaults are set. Outside
// insert the snapshot stays empty.
void TIBGridGet::FotoLineaNueva() {
    lineaNueva_.clear();
    const fb::DataSet* ds = DataSet();
    if (!ds || ds->state() != fb::DataSetState::Insert) return;
    for (int i = 0; i < ds->fieldCount(); ++i) lineaNueva_.push_back(ds->field(i).value());
}

bool TIBGridGet::LineaNuevaIntacta() const {
    const fb::DataSet* ds = DataSet();
    if (!ds || ds->state() != fb::DataSetState::Insert) return false;
    // False when there is no snapshot or when the number of fields has changed since it was taken.
    // Otherwise true only if every stored field still equals its recorded value.
    if (lineaNueva_.empty() || lineaNueva_.size() != static_cast<size_t>(ds->fieldCount())) return false;
    // Only what is stored counts: calculated fields follow the others.
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const fb::Field& f = ds->field(i);
        if (f.kind() == fb::FieldKind::Data && !(f.value() == lineaNueva_[static_cast<size_t>(i)])) return false;
    }
    return true;
}

bool TIBGridGet::EnConsulta() const {
    const fb::DataSet* ds = DataSet();
    return ds && ds->state() == fb::DataSetState::Browse;
}

void TIBGridGet::ModoConsulta() {
    // A pending edit or insert is cancelled before the browse options apply: whole rows, several
    // rows at once, and no editing. The editor is then hidden by ActualizaEditor, because
    // dgEditing is off.
    if (Editando()) CancelaEdicion();
    options_ &= ~TDBGridOptions(dgEditing);
    options_ |= TDBGridOptions(dgRowSelect) | dgMultiSelect | dgAlwaysShowEditor;
    options_ &= ~TDBGridOptions(dgAlwaysShowSelection);
    FijaDisposicion();
    ActualizaEditor();
    viewport()->update();
}

void TIBGridGet::ModoEdicion() {
    // Single-cell selection with editing on. This changes only the view; the dataset's state is
    // changed by the callers.
    options_ &= ~TDBGridOptions(dgRowSelect);
    options_ |= dgEditing;
    options_ &= ~TDBGridOptions(dgMultiSelect);
    options_ |= dgAlwaysShowEditor;
    options_ &= ~TDBGridOptions(dgAlwaysShowSelection);
    FijaDisposicion();
    ActualizaEditor();
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Texts between fields and the editor

QString TIBGridGet::TextoCampo(const fb::Field& campo) const {
    // Gives the text that ValoresFila stores and that '+' and Tab bring back. A numeric field with
    // a display format loses its thousands dots, for example "1.234,50" becomes "1234,50". Date
    // and time fields get slashes. A string under a date mask loses them, for example "12/05"
    // becomes "1205". The mask checked is the one at the selected column's position.
    QString t = campo.editText();
    if (esNumerico(campo) && !campo.displayFormat.isEmpty()) return t.remove('.');
    if (esFechaHora(campo)) return t.isEmpty() ? t : TIBFunciones::PonBarrasFecha(t);
    if (campo.type() == fb::FieldType::String && !FormatosColumna.isEmpty() &&
        esFormatoFecha(FormatosColumna.value(SelectedIndex())))
        return t.remove('/');
    return t;
}

// Turns a stored text back into what the field is written with. Later rules override earlier ones:
// picture dates get slashes, a declared name containing FECHA loses them, and a date or time field
// gets slashes from the original text. A column mask overrides everything: with "##,###,###.##",
// "1.234,50" becomes "1234,50".
QString TIBGridGet::TextoParaCampo(const QString& texto) const {
    const fb::Field* f = SelectedField();
    if (!f) return texto;
    QString r = texto;
    QString sinBarras = texto;
    sinBarras.remove('/');
    const TTipoPicture pic = PictureCampo(f->name());
    if (pic == tpFecha4 || pic == tpTimeStamp || pic == tpDate) r = TIBFunciones::PonBarrasFecha(sinBarras);
    QString declarado;
    if (const TIBDataGet* dg = DataGet()) {
        TDatosCampo d;
        dg->DatosCampo(f->name(), d);
        declarado = d.NombreCampo;
    }
    // The declared name is empty when there is no TIBDataGet or the field is not declared, and
    // then this rule is skipped.
    if (declarado.toUpper().contains("FECHA")) r = sinBarras;
    if (esFechaHora(*f)) r = TIBFunciones::PonBarrasFecha(texto);
    const QString formato = FormatosColumna.isEmpty() ? QString() : FormatoColumnaActual();
    if (!formato.isEmpty()) {
        r = texto;
        r.remove('.');
        if (esFormatoFecha(formato)) r.remove('/');
    }
    return r;
}

// Gives what the editor shows. Numeric fields lose every dot, with or without a format. Booleans
// show as "True" or "False", and empty when null. The strings "SI" and "NO", in any case and with
// surrounding blanks, show as True and False.
QString TIBGridGet::TextoEditorCampo(const fb::Field& campo) const {
    QString t = campo.editText();
    if (esNumerico(campo)) t.remove('.');
    if (campo.type() == fb::FieldType::Boolean || campo.type() == fb::FieldType::String) {
        const QString m = t.trimmed().toUpper();
        if (campo.type() == fb::FieldType::Boolean) t = campo.isNull() ? QString() : campo.asBoolean() ? "True" : "False";
        else if (m == "SI") t = "True";
        else if (m == "NO") t = "False";
    }
    return t;
}

void TIBGridGet::EscribeCampo(const QString& texto) {
    fb::Field* f = SelectedField();
    // Does nothing without a selected field or outside edit and insert.
    if (!f || !Editando()) return;
    f->setString(texto);
}

void TIBGridGet::PonTextoCampoVacio() {
    fb::Field* f = SelectedField();
    // Clears the selected column of a freshly created line. A calculated field is skipped, because
    // it cannot be written.
    if (f && Editando() && !f->isCalculated()) f->setString(QString());
}

// ---------------------------------------------------------------------------------------------
// Column formats and the key filter

void TIBGridGet::MontaFormatosColumna() {
    // Rebuilt on every focus entry. The two lists run parallel to Columns, one entry per column,
    // with empty strings for a column that has no declaration. Without a TIBDataGet, or without
    // declarations, the previous lists stay. Names match regardless of case, the first declaration
    // wins, and a declared mask takes precedence over the picture type's default.
    const TIBDataGet* dg = DataGet();
    if (!dg || dg->IBCamposGet.Count() == 0) return;
    FormatosColumna.clear();
    CamposColumna.clear();
    for (const auto& c : Columns) {
        const TIBCampoGet* hallado = nullptr;
        for (const auto& d : dg->IBCamposGet)
            if (d->NombreCampo.toLower() == c->FieldName.toLower()) {
                hallado = d.get();
                break;
            }
        if (!hallado) {
            CamposColumna << QString();
            FormatosColumna << QString();
            continue;
        }
        CamposColumna << hallado->NombreCampo;
        QString formato = hallado->Mascara;
        if (formato.isEmpty()) {
            switch (hallado->TipoPicture()) {
                case tpEuros: formato = "##,###,###.##"; break;
                case tpFecha4: formato = "##/##"; break;
                case tpFecha6: formato = "##/##/##"; break;
                case tpFecha8: formato = "##/##/####"; break;
                case tpEntero: formato = "###,###,###"; break;
                case tpDecimal1: formato = "###,###,###.#"; break;
                case tpDecimal2: formato = "###,###,###.##"; break;
                case tpDecimal3: formato = "###,###,###.###"; break;
                case tpDecimal4: formato = "###,###,###.####"; break;
                case tpDecimal5: formato = "###,###,###.#####"; break;
                case tpDecimal6: formato = "###,###,###.######"; break;
                default: break;
            }
        }
        FormatosColumna << formato;
    }
}

// Matches the selected column's field name against CamposColumna regardless of case. A name with
// no match falls back to the first entry.
int TIBGridGet::IndiceFormato() const {
    const TColumn* c = SelectedColumn();
    const QString nombre = c ? c->FieldName.toUpper() : QString();
    for (int i = 0; i < CamposColumna.size(); ++i)
        if (CamposColumna[i].toUpper() == nombre) return i;
    return 0;
}

QString TIBGridGet::FormatoColumnaActual() const { return FormatosColumna.value(IndiceFormato()); }

// Rejects a key by making it null. Commas and slashes are dropped from the mask, and the digits
// before the '.' give the integer places, the ones after it the decimals. Example:
// "###,###,###.##" becomes "#########.##", giving 9 integer places and 2 decimals. "##/##/##"
// gives 6 and 0.
void TIBGridGet::FiltraTecla(QChar& tecla) {
    if (tecla == '\r' || tecla == '\b' || tecla == '+') return;
    if (FormatosColumna.isEmpty()) return;
    QString formato = FormatoColumnaActual();
    if (formato.isEmpty()) return;
    // The check starts from the editor's current text on every call, so TextoTecleado holds that
    // text plus at most this one key.
    TextoTecleado = TextoEdicion;
    formato.remove(',').remove('/');
    const int punto = formato.indexOf('.');
    int enteros = formato.size();
    int decimales = 0;
    if (punto > 0) {
        enteros = punto;
        decimales = static_cast<int>(formato.size()) - punto - 1;
    }
    const bool permitido = tecla.isDigit() || tecla == '.' || tecla == ',' || tecla == '-' || tecla == '*';
    if (!permitido) tecla = QChar();
    // One decimal separator: the typed "." becomes "," later on, so either counts.
    if (tecla == '.' && (punto < 0 || TextoTecleado.contains('.') || TextoTecleado.contains(',')))
        tecla = QChar();
    if (!tecla.isNull()) {
        const fb::Field* f = SelectedField();
        // Text still equal to the field's stored text is about to be overwritten, because
        // CargaEditor selects all of it, so the place limits below do not apply to it.
        const bool comoGuardado = f && TextoTecleado == TextoEditorCampo(*f);
        const int coma = TextoTecleado.indexOf(',');
        if (coma >= 0) {
            // Once a separator is present, a key is refused when all the decimal places are taken.
            // Without a separator, it is refused when the integer places are full, unless it is
            // the '.' that opens the decimals.
            if (TextoTecleado.size() - coma - 1 >= decimales && !comoGuardado) tecla = QChar();
        } else if (tecla != '.' && TextoTecleado.size() == enteros && !comoGuardado) {
            tecla = QChar();
        }
    }
    // An overall cap of the integer and decimal places plus 2 leaves room for a sign and the
    // separator.
    if (!tecla.isNull() && TextoTecleado.size() > enteros + decimales + 2) tecla = QChar();
    if (!tecla.isNull()) TextoTecleado += tecla;
}

// ---------------------------------------------------------------------------------------------
// Starting, editing, checking and posting lines

bool TIBGridGet::PuedeCrearLinea() {
    // Refuses with a warning when the TIBDataGet is marked read-only. A plain dataset is always
    // allowed.
    const TIBDataGet* dg = DataGet();
    if (dg && dg->SoloLectura) {
        aviso(kSoloLectura);
        return false;
    }
    return true;
}

bool TIBGridGet::PuedeEditarLinea() { return PuedeCrearLinea(); }

// TipoInsercion picks the call. tiAppend uses AnadeAlFinal or append, tiAppendSuave uses Anade or
// append, and every other value uses Nuevo or insert. Without a TIBDataGet a dataset must be
// present, because it is used unchecked.
void TIBGridGet::CreaRegistro() {
    fb::DataSet* ds = DataSet();
    TIBDataGet* dg = DataGet();
    switch (TipoInsercion) {
        case tiAppend:
            if (dg) dg->AnadeAlFinal();
            else ds->append();
            break;
        case tiAppendSuave:
            if (dg) dg->Anade();
            else ds->append();
            break;
        default:
            if (dg) dg->Nuevo();
            else ds->insert();
            break;
    }
}

void TIBGridGet::EditaRegistro() {
    if (TIBDataGet* dg = DataGet()) dg->Modifica();
    else DataSet()->edit();
}

void TIBGridGet::CancelaRegistro() {
    if (TIBDataGet* dg = DataGet()) dg->Cancela();
    else DataSet()->cancel();
}

void TIBGridGet::PostRegistro() {
    if (TIBDataGet* dg = DataGet()) dg->Graba();
    else DataSet()->post();
}

// An undeclared field, or a dataset that is not a TIBDataGet, gives tpSinPicture.
TTipoPicture TIBGridGet::PictureCampo(const QString& campo) const {
    const TIBDataGet* dg = DataGet();
    if (!dg) return tpSinPicture;
    TDatosCampo d;
    dg->DatosCampo(campo, d);
    return d.NombreCampo.isEmpty() ? tpSinPicture : static_cast<TTipoPicture>(d.TipoPicture);
}

void TIBGridGet::GuardaValoresIniciales() {
    try {
        ValoresFila.clear();
        GuardaValoresFila();
    } catch (...) {
        // Without them '+' brings back nothing; the line can still be typed.
        qCWarning(lcUi) << "No se pudieron guardar los valores de la línea:" << core::TextoExcepcionActual();
    }
}

// The list is built whole and only then assigned, so a failure partway leaves the previous values
// in place.
void TIBGridGet::GuardaValoresFila() {
    // One entry per column, so that a column's position finds its value.
    QStringList valores;
    for (int i = 0; i < Columns.Count(); ++i) {
        const fb::Field* f = Columns[i]->Field();
        valores << (f ? TextoCampo(*f) : QString());
    }
    ValoresFila = valores;
}

void TIBGridGet::CogeColumna(int columna) {
    SetSelectedIndex(columna);
    const fb::Field* f = SelectedField();
    // Handlers receive the field name in upper case, or an empty name when the column has no
    // field.
    if (AlCogerColumna) AlCogerColumna(this, f ? f->name().toUpper() : QString());
}

void TIBGridGet::DejaColumna(int columna) {
    // Acts only while a line is being edited. Escape saves nothing, so a cancelled text is not
    // kept. A column beyond the saved values is skipped too, and in all these cases OnColExit does
    // not fire.
    if (!Editando()) return;
    const TColumn* c = Columns.Items(columna);
    const fb::Field* f = c ? c->Field() : nullptr;
    if (!f) return;
    TextoTecleado.clear();
    if (UltimaTecla == Qt::Key_Escape || columna >= ValoresFila.size()) return;
    ValoresFila[columna] = TextoCampo(*f);
    if (OnColExit) OnColExit(this);
}

void TIBGridGet::EntraColumna(int columna) {
    // With Escape as the last key, or a read-only grid, nothing runs, OnColEnter included.
    if (UltimaTecla == Qt::Key_Escape || ReadOnly) return;
    // The first column of an inserted line is cleared on every entry, not only when the line is
    // created.
    if (columna == 0 && Insertando()) {
        const TColumn* c = Columns.Items(0);
        if (fb::Field* f = c ? c->Field() : nullptr)
            if (!f->isCalculated()) f->setString(QString());
    }
    if (OnColEnter) OnColEnter(this);
}

// Only from browse, and never when TipoInsercion is tiSoloEdicion. AlInsertar can stop the insert
// by setting CancelaAccion.
void TIBGridGet::InsertaLinea() {
    if (!EnConsulta() || TipoInsercion == tiSoloEdicion) return;
    try {
        if (!PuedeCrearLinea()) return;
        CancelaAccion = false;
        if (AlInsertar) AlInsertar(this);
        if (CancelaAccion) return;
        // The values are taken from the record the cursor is on before the new one exists, so '+'
        // in the new line repeats that record's columns.
        GuardaValoresIniciales();
        CreaRegistro();
        PonTextoCampoVacio();
        if (DespuesInsertar) DespuesInsertar(this);
        ModoEdicion();
        TextoEdicion.clear();
        CogeColumna(0);
        ++LineasInsertadas;
        // The snapshot is taken last, so defaults set by DespuesInsertar count as untouched for
        // LineaNuevaIntacta.
        FotoLineaNueva();
    } catch (const std::exception& e) {
        // The line is not started; the user learns why.
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    } catch (...) {
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcionActual());
    }
}

// Runs after a post when InsertaAutomatic is set. There is no permission check and no AlInsertar,
// and ValoresFila keeps the values of the line just posted, so '+' copies from it.
void TIBGridGet::InsertaLineaAutomatica() {
    try {
        SetSelectedIndex(0);
        CreaRegistro();
        PonTextoCampoVacio();
        ++LineasInsertadas;
        FotoLineaNueva();
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    } catch (...) {
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcionActual());
    }
}

// Only from browse with a dataset. AlEditar can stop the edit through CancelaAccion.
void TIBGridGet::EditaLinea() {
    fb::DataSet* ds = DataSet();
    if (!ds || !EnConsulta()) return;
    if (!PuedeEditarLinea()) return;
    CancelaAccion = false;
    if (AlEditar) AlEditar(this);
    if (CancelaAccion) return;
    ClearSelectedRows();
    // Values are saved from the record before it goes into edit. AlCogerColumna and EntraColumna
    // run for the current column while the dataset is still browsing, so EntraColumna's clearing
    // of an inserted line does not apply here.
    GuardaValoresIniciales();
    const fb::Field* actual = SelectedField();
    if (AlCogerColumna) AlCogerColumna(this, actual ? actual->name().toUpper() : QString());
    EntraColumna(SelectedIndex());
    if (!ds->active()) ds->open();
    EditaRegistro();
    ModoEdicion();
    CogeColumna(0);
    if (DespuesEditar) DespuesEditar(this);
}

void TIBGridGet::EditaDesdeConsulta() {
    const TColumn* primera = Columns.Items(0);
    // A read-only first column is skipped when there is another column to start on.
    if (primera && primera->ReadOnly && Columns.Count() > 1) SetSelectedIndex(1);
    // While the application tag is 11 it is set to 1 for the edit, and put back afterwards, also
    // when the edit throws, before the error goes on.
    int& tag = Entorno().TagAplicacion;
    const bool once = tag == 11;
    if (once) tag = 1;
    try {
        EditaLinea();
    } catch (...) {
        if (once) tag = 11;
        throw;
    }
    if (once) tag = 11;
}

void TIBGridGet::CancelaEdicion() {
    // With no dataset, or an inactive one, nothing else runs: neither the mode change nor
    // AlCancelar.
    ClearSelectedRows();
    fb::DataSet* ds = DataSet();
    if (!ds || !ds->active()) return;
    CancelaRegistro();
    if (TIBDataGet* dg = DataGet()) dg->InsertandoDesdeTeclado = false;
    ModoConsulta();
    if (AlCancelar) AlCancelar(this);
}

// Valid is not set to true here: callers do that beforehand, so an earlier refusal stands. Without
// a selected field the current Valid is returned unchanged.
bool TIBGridGet::ValidaCampo() {
    fb::Field* f = SelectedField();
    if (!f) return Valid;
    MensajeValidacion.clear();
    double valorDecimal = 0;
    int valorEntero = 0;
    QString texto;
    // The values passed to AlValidarCampo stay at zero, or empty, when the field is zero or null.
    // The text comes from the editor, not from the field, and only for string, date and time
    // columns.
    if (f->type() == fb::FieldType::Float && f->asFloat() != 0) valorDecimal = f->asFloat();
    if ((f->type() == fb::FieldType::Integer || f->type() == fb::FieldType::SmallInt ||
         f->type() == fb::FieldType::BigInt) &&
        f->asInteger() != 0)
        valorEntero = f->asInteger();
    if ((f->type() == fb::FieldType::String || esFechaHora(*f)) && !f->isNull() && !f->asString().isEmpty())
        texto = TextoEditor();
    // A figure longer than an amount keeps is refused in the cell, before the form's own checks.
    if (f->type() == fb::FieldType::Float && !f->isNull() && !core::EsImporteValido(f->asFloat())) {
        aviso(core::TextoImporteIncorrecto());
        Valid = false;
        SeleccionaTextoCelda();
        return Valid;
    }

    bool fechaRechazada = false;
    auto fechaMala = [&] {
        fechaRechazada = true;
        aviso(kFechaNoValida);
        Valid = false;
        // The next key press only clears the rejection: this one does it once the box is gone.
        ++enterPendiente_;
        // The key carries kEnterTrasFecha as its native virtual key, which lets keyPressEvent tell
        // it from an Enter the user typed.
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 0,
                                                        kEnterTrasFecha, 0, "\r"));
        SeleccionaTextoCelda();
    };

    switch (PictureCampo(f->name())) {
        // Keeps the first character and reads characters 2 to 7 as a number padded to 5 digits.
        // Example: "A12" gives 12, then "0000012", whose last 5 characters make "A00012".
        case tpSerie: {
            const QString v = f->asString();
            if (!v.isEmpty()) {
                const int numero = static_cast<int>(TIBFunciones::TextoToReal(v.mid(1, 6)));
                f->setString(v.left(1) + TIBFunciones::Derecha("00000" + QString::number(numero), 5));
            }
            texto = f->asString();
            break;
        }
        case tpCliPro:
            // The trimmed text is left-padded to 6 characters: "42" becomes "000042", and an empty
            // cell becomes "000000". A longer text keeps its last 6 characters.
            texto = TIBFunciones::Derecha("000000" + texto.trimmed(), 6);
            f->setString(texto);
            break;
        case tpCtaDetalle:
            if (!texto.isEmpty()) {
                const QString cuenta = TIBFunciones::FormateaDocumento(texto);
                // A formatted account shorter than 9 characters refuses the cell and leaves the
                // field as it was. An empty cell is accepted.
                if (cuenta.size() >= 9) f->setString(cuenta);
                else Valid = false;
            }
            break;
        case tpFecha4:
        case tpFecha6:
            // Checked even when empty, whereas tpDate accepts an empty cell.
            if (!TIBFunciones::EsFecha(texto) || !ConAnoExiste(texto)) fechaMala();
            else f->setString(texto);
            break;
        case tpDate:
            if (!texto.isEmpty()) {
                if (TIBFunciones::EsFecha(texto) && ConAnoExiste(texto)) {
                    // Six digits without slashes get them: "120524" is written as "12/05/24".
                    f->setString(texto.contains('/') ? texto
                                                     : texto.mid(0, 2) + "/" + texto.mid(2, 2) + "/" + texto.mid(4, 2));
                } else {
                    fechaMala();
                }
            }
            break;
        default:
            break;
    }
    // An impossible date was told once and refused: the form's own check would only say it again.
    if (AlValidarCampo && !fechaRechazada) {
        // Leaving a cell is the user's command: a check whose read failed is shown here, once, and
        // the cell is refused as it stands (no number proposed, nothing offered to create).
        try {
            // A handler can set Valid to false and leave a text in MensajeValidacion.
            // SiguienteColumna shows that text.
            AlValidarCampo(this, f->name().toUpper(), valorDecimal, valorEntero, texto);
        } catch (const std::exception& e) {
            qCWarning(lcUi) << "Columna" << f->name() << "sin comprobar:" << core::TextoExcepcion(e);
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
            Valid = false;
        }
    }
    return Valid;
}

bool TIBGridGet::ValidaParaAvanzar() {
    // Returns false when no line is being edited.
    if (!Editando()) return false;
    Valid = true;
    // A handler that stopped the move (SeleccionaCampo) holds it once, before and after the check.
    if (!AvanzaColumna) {
        AvanzaColumna = true;
        return false;
    }
    ValidaCampo();
    if (!AvanzaColumna) {
        AvanzaColumna = true;
        return false;
    }
    // True also when the check refused the cell; the caller reads Valid to decide.
    return true;
}

// The next visible column that has a field and neither it nor its field is calculated or
// read-only; -1 when there is none, so the caller posts the line.
int TIBGridGet::ColumnaEditableTras(int columna) const {
    for (int i = columna + 1; i < Columns.Count(); ++i) {
        const TColumn* c = Columns[i];
        const fb::Field* f = c->Field();
        if (c->Visible() && f && !f->isCalculated() && !c->ReadOnly && !f->readOnly) return i;
    }
    return -1;
}

// A valid cell fires AlDejarColumna and moves on, or posts after the last editable column. An
// invalid one shows MensajeValidacion and stays. Without a message the target becomes the same
// column, so its text is selected again and nothing is posted.
void TIBGridGet::SiguienteColumna() {
    if (!ValidaParaAvanzar()) return;
    const int actual = SelectedIndex();
    int destino = ColumnaEditableTras(actual);
    if (Valid) {
        const fb::Field* f = SelectedField();
        if (AlDejarColumna) AlDejarColumna(this, f ? f->name().toUpper() : QString());
    } else {
        SeleccionaTextoCelda();
        if (!MensajeValidacion.isEmpty()) {
            aviso(MensajeValidacion);
            SeleccionaTextoCelda();
            return;
        }
        destino = actual;
    }
    if (destino < 0) GrabaRegistro();
    else CogeColumna(destino);
}

// Going back runs no check. The loop stops before column 0, which is the default target: from
// column 3, with columns 1 and 2 read-only, the move lands on 0.
void TIBGridGet::AnteriorColumna() {
    Valid = true;
    if (!AvanzaColumna) {
        AvanzaColumna = true;
        return;
    }
    int destino = 0;
    for (int i = SelectedIndex() - 1; i > 0; --i) {
        const TColumn* c = Columns[i];
        const fb::Field* f = c->Field();
        if (c->Visible() && f && !f->isCalculated() && !c->ReadOnly && !f->readOnly) {
            destino = i;
            break;
        }
    }
    CogeColumna(destino);
}

// Nothing is posted when the cell is invalid, or when fewer values were saved than the selected
// column needs, which means the line's values were never recorded.
void TIBGridGet::GrabaRegistro() {
    fb::DataSet* ds = DataSet();
    if (!ds || !Valid) return;
    if (ValoresFila.size() < SelectedIndex() + 1) return;
    // The values are saved before posting, so an automatic next line's '+' copies from this one.
    GuardaValoresFila();
    const bool eraInsercion = Insertando();
    if (AntesValidarRegistro) AntesValidarRegistro(this);
    try {
        // When AlPost is set, the handler does the posting instead of the grid.
        if (AlPost) AlPost(this);
        else PostRegistro();
    } catch (...) {
        // The typed line stays in insert or edit so that it can be put right and posted again.
        qCWarning(lcUi) << "No se pudo grabar la línea:" << core::TextoExcepcionActual();
        core::mensaje(core::TipoMensaje::Error, fb::saveFailedText(kErrorGrabar));
        ActualizaEditor();
        return;
    }
    if (AlValidarRegistro) AlValidarRegistro(this);
    OrdenLiberado = 0;
    if (TIBDataGet* dg = DataGet()) dg->InsertandoDesdeTeclado = false;
    // A new line follows on its own only when the post was an insert and the dataset is not left
    // in edit. Otherwise the line goes to the other grid when one is set, or the grid returns to
    // browse.
    if (InsertaAutomatic && ds->state() != fb::DataSetState::Edit && eraInsercion) {
        if (AntesInsertarAutomatic) AntesInsertarAutomatic(this);
        if (!ds->active()) ds->open();
        InsertaLineaAutomatica();
        if (DespuesInsertar) DespuesInsertar(this);
        if (AlInsertarAutomatic) AlInsertarAutomatic(this);
        FotoLineaNueva();
    } else if (InsertaOtroBrowse && eraInsercion) {
        InsertaEnOtroBrowse();
    } else {
        ModoConsulta();
    }
}

// Posts the pending line for a caller outside the key handling: the editor's text is written
// (dates get slashes), checked, then posted. True when nothing was pending or the line went.
bool TIBGridGet::GrabaLinea() {
    if (!Editando()) return true;
    Valid = true;
    if (const fb::Field* f = SelectedField(); f && EditorCelda()) {
        QString t = TextoEditor();
        const TTipoPicture pic = PictureCampo(f->name());
        if ((pic == tpTimeStamp || pic == tpDate) && !t.contains('/')) t = TIBFunciones::PonBarrasFecha(t);
        TextoEdicion = t;
        EscribeCampo(t);
    }
    if (!ValidaCampo()) return false;
    GrabaRegistro();
    // A grid that opens the next line by itself leaves it untouched: the typed row went.
    return !Editando() || LineaNuevaIntacta();
}

void TIBGridGet::InsertaEnOtroBrowse() {
    // Called only when InsertaOtroBrowse is set, so the other grid exists.
    TIBGridGet* otro = InsertaOtroBrowse;
    // This grid's line is posted: it goes back to browse before the focus leaves it.
    ModoConsulta();
    otro->setFocus();
    otro->ModoEdicion();
    otro->ValoresFila.clear();
    otro->InsertaLinea();
}

// Shifts the order column so that a line can go in at the cursor. From the current record to the
// end, each line takes the next line's value and the last one takes Valor. Example: [3,4,5] with
// Valor 6 becomes [4,5,6], working from the last line back, and 3 is left free for the new line.
void TIBGridGet::InsertaLineaIntermedia(double Valor) {
    fb::DataSet* ds = DataSet();
    if (!ds || !ds->active() || !EnConsulta()) return;
    fb::Field* orden = ds->findField(CampoOrden);
    if (!orden) return;
    const int marca = ds->bookmark();
    // Repainting and model reads are held off while the cursor walks the rows.
    setUpdatesEnabled(false);
    modelo_->Suspendido = true;
    QStringList a;
    bool hecho = true;
    try {
        // At the end with rows present, stepping back makes the starting record a real row.
        if (ds->eof() && ds->recordCount() > 0) ds->prior();
        const int desde = ds->bookmark();
        for (ds->gotoBookmark(desde); !ds->eof(); ds->next()) a << orden->asString();
        QStringList b = a.mid(1);
        b << QString::number(Valor, 'g', 15);
        // Every change goes in one transaction: from the last line back, so a value is always
        // free before another line takes it; a failure undoes them all.
        for (ds->last(); ds->recordCount() > 0;) {
            for (int k = static_cast<int>(a.size()) - 1; k >= 0; --k) {
                if (orden->asString() != a[k]) continue;
                QString origen = a[k];
                QString destino = b[k];
                if (AntesCambiarPuntero) AntesCambiarPuntero(this, origen, destino);
                ds->edit();
                orden->setString(destino);
                ds->post();
            }
            if (ds->bookmark() == 0) break;
            ds->prior();
        }
        // The commit keeps the transaction open for the dataset.
        if (fb::Transaction* tr = ds->transaction(); tr && tr->active()) tr->commitRetaining();
    } catch (const std::exception& e) {
        hecho = false;
        try {
            if (Editando()) ds->cancel();
            if (fb::Transaction* tr = ds->transaction()) fb::rollbackRetainingQuietly(*tr);
            if (ds->active()) ds->refresh();
        } catch (const std::exception& r) {
            // The change's error is the one the user is told.
            qCWarning(lcUi, "No se pudieron releer las líneas tras deshacer: %s", r.what());
        }
        modelo_->Suspendido = false;
        setUpdatesEnabled(true);
        modelo_->Relee();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    if (!hecho) return;
    try {
        // Returns to the saved record when its bookmark is still in range.
        if (marca >= 0 && marca < ds->recordCount()) ds->gotoBookmark(marca);
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    // The freed value, the first one collected, for the new line's handlers; 0 when no rows were
    // collected.
    OrdenLiberado = a.isEmpty() ? 0 : TIBFunciones::TextoToEntero(a.first());
    modelo_->Suspendido = false;
    setUpdatesEnabled(true);
    modelo_->Relee();
    CursorMovido();
    // The new line always uses Nuevo or insert, whatever TipoInsercion says. AlInsertar does not
    // run and LineasInsertadas is not counted.
    try {
        if (!PuedeCrearLinea()) return;
        CancelaAccion = false;
        GuardaValoresIniciales();
        if (TIBDataGet* dg = DataGet()) dg->Nuevo();
        else ds->insert();
        PonTextoCampoVacio();
        ModoEdicion();
        TextoEdicion.clear();
        CogeColumna(0);
        FotoLineaNueva();
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    } catch (...) {
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcionActual());
    }
}

void TIBGridGet::BorraRegistro() {
    fb::DataSet* ds = DataSet();
    if (!ds) return;
    // A dataset with no delete statement cannot delete lines, and the user is told.
    if (ds->deleteSql.join(QString()).trimmed().isEmpty()) {
        aviso(kNoDisponible);
        return;
    }
    // Only from browse. A custom TextoBorrar survives these early returns and is cleared only at
    // the end.
    if (!EnConsulta()) return;
    CancelaAccion = false;
    const QList<int> seleccion = SelectedRows();
    if (seleccion.size() > 1) {
        if (confirma(TextoBorrar.isEmpty() ? kBorrarVarios : TextoBorrar)) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            modelo_->Suspendido = true;
            QList<int> pendientes = seleccion;
            try {
                while (!pendientes.isEmpty()) {
                    const int marca = pendientes.takeFirst();
                    CancelaAccion = false;
                    // AlBorrarFila can keep a row by setting CancelaAccion.
                    ds->gotoBookmark(marca);
                    if (AlBorrarFila) AlBorrarFila(this);
                    if (!CancelaAccion) {
                        ds->remove();
                        // The rows after it move up one place.
                        for (int& m : pendientes)
                            if (m > marca) --m;
                    }
                    // Keeps the window answering between rows while a long selection is deleted.
                    QCoreApplication::processEvents();
                }
                if (fb::Transaction* tr = ds->transaction(); tr && tr->active()) tr->commitRetaining();
            } catch (const std::exception& e) {
                // None of the chosen rows goes: the ones already deleted come back.
                qCWarning(lcUi, "No se pudieron borrar las líneas elegidas: %s", e.what());
                if (fb::Transaction* tr = ds->transaction()) fb::rollbackRetainingQuietly(*tr);
                try {
                    if (ds->active()) ds->refresh();
                } catch (const std::exception& r) {
                    // The deletion's failure is the one the user is told, just below.
                    qCWarning(lcUi, "No se pudieron releer las líneas tras deshacer: %s", r.what());
                }
                aviso(QStringLiteral("Imposible Borrar Registro ..."));
            }
            modelo_->Suspendido = false;
            QApplication::restoreOverrideCursor();
            ClearSelectedRows();
            modelo_->Relee();
            CursorMovido();
        }
    } else {
        // With one chosen row the cursor goes there first. AlBorrarFila runs before the
        // confirmation and can stop the deletion.
        if (seleccion.size() == 1 && seleccion.first() != ds->bookmark()) ds->gotoBookmark(seleccion.first());
        if (AlBorrarFila) AlBorrarFila(this);
        if (!CancelaAccion && confirma(TextoBorrar.isEmpty() ? kBorrarUno : TextoBorrar)) {
            if (TIBDataGet* dg = DataGet()) dg->BorraRetenido();
            else ds->remove();
        }
    }
    // TextoBorrar applies to a single deletion; the next one falls back to the standard text.
    TextoBorrar.clear();
}

// ---------------------------------------------------------------------------------------------
// The cell editor

QWidget* TIBGridGet::EditorCelda() const { return editor_->isVisible() ? editor_ : nullptr; }

// When the editor is hidden, the last text mirrored into TextoEdicion stands in for it.
QString TIBGridGet::TextoEditor() const { return editor_->isVisible() ? editor_->text() : TextoEdicion; }

void TIBGridGet::ActualizaEditor() {
    const TColumn* c = SelectedColumn();
    const int fila = modelo_->FilaViva();
    // The editor opens only while a line is edited, editing is on, the column is visible and has a
    // field, and there is a live row.
    const bool abrir = Editando() && (options_ & dgEditing) && c && c->Visible() && c->Field() && fila >= 0;
    if (!abrir) {
        if (editor_->isVisible()) {
            // The focus stays in the grid: a hidden focused editor would hand it to the next control.
            cerrandoEditor_ = true;
            if (editor_->hasFocus()) setFocus(Qt::OtherFocusReason);
            editor_->hide();
            cerrandoEditor_ = false;
        }
        editorFila_ = editorColumna_ = -1;
        return;
    }
    const bool otraCelda = !editor_->isVisible() || fila != editorFila_ || SelectedIndex() != editorColumna_;
    editorFila_ = fila;
    editorColumna_ = SelectedIndex();
    PosicionaEditor();
    // The field is reloaded only for a different cell, so what was typed survives a repositioning.
    if (otraCelda) CargaEditor();
    const bool teniaFoco = hasFocus() || editor_->hasFocus();
    editor_->show();
    // The editor takes the focus only if the grid or the editor already had it.
    if (teniaFoco) editor_->setFocus(Qt::OtherFocusReason);
}

void TIBGridGet::CargaEditor() {
    const fb::Field* f = SelectedField();
    const TColumn* c = SelectedColumn();
    const QString t = f ? TextoEditorCampo(*f) : QString();
    // Read-only when the grid, the column or the field is read-only. The alignment follows the
    // model's cell.
    editor_->setReadOnly(ReadOnly || (c && c->ReadOnly) || (f && f->readOnly));
    editor_->setAlignment(Qt::Alignment(modelo_->data(modelo_->index(editorFila_, editorColumna_), Qt::TextAlignmentRole)
                                            .value<Qt::Alignment>()));
    editor_->setText(t);
    TextoEdicion = t;
    // With the whole text selected, the first key replaces it.
    editor_->selectAll();
}

void TIBGridGet::PosicionaEditor() {
    // Nothing happens until an editor cell has been chosen.
    if (editorFila_ < 0 || editorColumna_ < 0) return;
    editor_->setGeometry(visualRect(modelo_->index(editorFila_, editorColumna_)));
}

void TIBGridGet::updateGeometries() {
    QTableView::updateGeometries();
    // Keeps the editor over its cell after any change of layout.
    PosicionaEditor();
}

void TIBGridGet::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    PosicionaEditor();
    // After moving the editor, a horizontal scroll also notifies AlScrollHorizontal.
    if (dx != 0 && AlScrollHorizontal) AlScrollHorizontal(this);
}

void TIBGridGet::SeleccionaTextoCelda() {
    const fb::Field* f = SelectedField();
    // Selects the text only when the field has content and the editor is open.
    if (f && !f->asString().isEmpty() && editor_->isVisible()) editor_->selectAll();
}

bool TIBGridGet::TieneLista(const TColumn* c) const { return c && !c->PickList.isEmpty(); }

bool TIBGridGet::TieneBoton(const TColumn* c) const { return c && c->ButtonStyle == cbsEllipsis; }

void TIBGridGet::DesplegarLista() {
    const TColumn* c = SelectedColumn();
    if (!c) return;
    const fb::Field* f = c->Field();
    // Read-only columns, grids or fields refuse with a warning.
    if (c->ReadOnly || ReadOnly || (f && f->readOnly)) {
        aviso(kColumnaSoloLectura);
        return;
    }
    // A Tab as the last key shows no list and runs no button handler.
    if (UltimaTecla == Qt::Key_Tab) return;
    if (TieneLista(c)) {
        // The completer is created once as a direct child and reused. Each time it gets a fresh
        // model holding the column's pick list, and a chosen item replaces the editor's text.
        auto* lista = findChild<QCompleter*>(QString(), Qt::FindDirectChildrenOnly);
        if (!lista) {
            lista = new QCompleter(this);
            lista->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
            lista->setWidget(editor_);
            connect(lista, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& t) {
                editor_->setText(t);
                editor_->selectAll();
            });
        }
        lista->setModel(new QStringListModel(c->PickList, lista));
        lista->complete(editor_->isVisible() ? editor_->rect() : visualRect(currentIndex()));
    } else if (TieneBoton(c) && OnEditButtonClick) {
        OnEditButtonClick(this);
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void TIBGridGet::PintaCeldaVista(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) {
    TColumn* c = Columns.Items(indice.column());
    // A drawing handler, when set, replaces PintaCelda entirely.
    if (OnDrawColumnCell) {
        OnDrawColumnCell(this, pintor, opcion.rect, indice.column(), c, opcion);
        return;
    }
    PintaCelda(this, pintor, opcion.rect, indice.column(), c, opcion);
}

void TIBGridGet::MarcaFilaActual(QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    // With the focus the view shows the current cell itself; without it nothing would tell the
    // user which line the form works on. The mark is paler than a selection, so that a form
    // with several grids still shows which one has the focus.
    if (!indice.isValid() || (opcion.state & QStyle::State_Selected)) return;
    // Marks only the dataset's current row, and only while the focus is outside the grid and its
    // editor.
    if (FocoDentro(QApplication::focusWidget()) || indice.row() != modelo_->FilaActual()) return;
    const QColor seleccion = opcion.palette.color(QPalette::Active, QPalette::Highlight);
    const QColor fondo = opcion.palette.color(QPalette::Active, QPalette::Base);
    // Mixes 40% of the highlight colour with 60% of the background. Pure blue (0,0,1) over white
    // gives (0.6,0.6,1.0).
    const QColor marca = QColor::fromRgbF(0.4f * seleccion.redF() + 0.6f * fondo.redF(),
                                          0.4f * seleccion.greenF() + 0.6f * fondo.greenF(),
                                          0.4f * seleccion.blueF() + 0.6f * fondo.blueF());
    opcion.state |= QStyle::State_Selected;
    opcion.palette.setColor(QPalette::Highlight, marca);
    // The text keeps its normal colour, so it stays readable on the pale mark.
    opcion.palette.setColor(QPalette::HighlightedText, opcion.palette.color(QPalette::Active, QPalette::Text));
}

void TIBGridGet::DibujoDefectoCelda(QPainter* pintor, const QStyleOptionViewItem& opcion,
                                    const QModelIndex& indice) const {
    QStyleOptionViewItem o(opcion);
    // An option that has no display text yet is filled from the index by the delegate before
    // drawing.
    if (indice.isValid() && !(o.features & QStyleOptionViewItem::HasDisplay)) delegado_->Prepara(&o, indice);
    style()->drawControl(QStyle::CE_ItemViewItem, &o, pintor, this);
}

void TIBGridGet::DibujaCasilla(QPainter* pintor, const QRect& r, const QStyleOptionViewItem& opcion,
                               bool marcada) const {
    // The cell's background is drawn without text, then the box is centred on the cell, its side
    // given by the style's indicator width. A centre of (50,10) with side 13 gives the rectangle
    // (44,4,13,13).
    QStyleOptionViewItem fondo(opcion);
    fondo.text.clear();
    style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &fondo, pintor, this);
    QStyleOptionButton casilla;
    const int lado = style()->pixelMetric(QStyle::PM_IndicatorWidth);
    casilla.rect = QRect(r.center().x() - lado / 2, r.center().y() - lado / 2, lado, lado);
    casilla.state = QStyle::State_Enabled | (marcada ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &casilla, pintor, this);
}

// ---------------------------------------------------------------------------------------------
// Focus

bool TIBGridGet::FocoDentro(QWidget* w) const { return w && (w == this || isAncestorOf(w)); }

// Runs once per entry, guarded by dentro_. With application tag 11 the insert key is F12 and the
// window title is cleared; Sale restores it.
void TIBGridGet::Entra() {
    if (!DataSource()) return;
    TeclaInsertar = Entorno().TagAplicacion == 11 ? Qt::Key_F12 : Qt::Key_Insert;
    ClearSelectedRows();
    Valid = true;
    if (EnConsulta()) ModoConsulta();
    if (Entorno().TagAplicacion == 11 && window()) {
        tituloGuardado_ = window()->windowTitle();
        window()->setWindowTitle(QString());
    }
    viewport()->update();
    // The masks are rebuilt here, so the filter follows the current declarations.
    MontaFormatosColumna();
    if (OnEnter) OnEnter(this);
}

void TIBGridGet::Sale() {
    // The title is restored on every exit. Browse mode, and with it the cancelling of a pending
    // line, and OnExit happen only with CancelaAlDesenfocar.
    if (Entorno().TagAplicacion == 11 && window() && !tituloGuardado_.isEmpty()) {
        window()->setWindowTitle(tituloGuardado_);
        tituloGuardado_.clear();
    }
    if (!CancelaAlDesenfocar) return;
    ModoConsulta();
    ClearSelectedRows();
    viewport()->update();
    if (OnExit) OnExit(this);
}

void TIBGridGet::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    if (!dentro_) {
        dentro_ = true;
        Entra();
    }
    // The focus is handed on to an open editor, except while it is being closed or when it comes
    // back from a popup such as the pick list.
    if (editor_->isVisible() && !cerrandoEditor_ && e->reason() != Qt::PopupFocusReason)
        editor_->setFocus(Qt::OtherFocusReason);
}

void TIBGridGet::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    // Popups, a change of window, and the focus moving to the editor do not count as leaving the
    // grid.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
    if (FocoDentro(QApplication::focusWidget())) return;
    if (dentro_) {
        dentro_ = false;
        Sale();
    }
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TIBGridGet::event(QEvent* e) {
    // Tab belongs to the line being edited, not to the focus chain.
    if (e->type() == QEvent::KeyPress) {
        // Intercepted here, before the widget's focus-chain handling would take the key.
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && Editando()) {
            keyPressEvent(k);
            return true;
        }
    }
    return QTableView::event(e);
}

bool TIBGridGet::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == editor_) {
        switch (e->type()) {
            case QEvent::KeyPress:
                // Keys consumed by ProcesaTecla never reach the editor. The others are typed
                // normally.
                return ProcesaTecla(static_cast<QKeyEvent*>(e), true);
            case QEvent::KeyRelease:
                // Release events go on, so paging keys reach keyReleaseEvent from the editor too.
                keyReleaseEvent(static_cast<QKeyEvent*>(e));
                return false;
            case QEvent::FocusIn:
                // Focus in and out mirror the grid's own handlers, so Entra and Sale still run
                // once when the focus is on the editor.
                if (!dentro_) {
                    dentro_ = true;
                    Entra();
                }
                return false;
            case QEvent::FocusOut: {
                const auto* f = static_cast<QFocusEvent*>(e);
                if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason &&
                    !FocoDentro(QApplication::focusWidget()) && dentro_) {
                    dentro_ = false;
                    Sale();
                }
                return false;
            }
            default:
                break;
        }
    }
    return QTableView::eventFilter(objeto, e);
}

void TIBGridGet::keyPressEvent(QKeyEvent* e) {
    if (e->nativeVirtualKey() == kEnterTrasFecha) {
        // The Enter that follows a rejected date: it only clears the rejection.
        if (enterPendiente_ > 0) --enterPendiente_;
        Valid = true;
        return;
    }
    // Keys go to the focused widget: with the editor focused, this one came up from it after
    // the grid had its say.
    if (editor_->isVisible() && editor_->hasFocus()) {
        e->accept();
        return;
    }
    // Keys that ProcesaTecla leaves get the view's default handling.
    if (!ProcesaTecla(e, false)) QTableView::keyPressEvent(e);
}

void TIBGridGet::keyReleaseEvent(QKeyEvent* e) {
    // Once a paging key is released, the dataset is told that the cursor moved.
    if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)
        if (TIBDataGet* dg = DataGet()) dg->LanzaAlMover();
    QTableView::keyReleaseEvent(e);
}

// True means the key is used up. With no active dataset every key is swallowed.
bool TIBGridGet::ProcesaTecla(QKeyEvent* e, bool desdeEditor) {
    fb::DataSet* ds = DataSet();
    if (!ds || !ds->active()) return true;

    int tecla = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    UltimaTecla = tecla;
    bool consumida = false;
    try {
        consumida = TeclaAbajo(tecla, mods);
    } catch (...) {
        // The key is the user's command: letting it out of the event handler would end the
        // program, so it is shown here and the key counts as used.
        qCWarning(lcUi) << "Error al procesar la tecla" << tecla << ":" << core::TextoExcepcionActual();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcionActual());
        consumida = true;
    }
    if (consumida) return true;
    if (OnKeyDown) {
        OnKeyDown(this, tecla, mods);
        // OnKeyDown can consume the key by setting it to 0.
        if (tecla == 0) return true;
    }
    // Left and Right move the caret inside the editor, never the column.
    if ((tecla == Qt::Key_Left || tecla == Qt::Key_Right) && Editando()) return !desdeEditor;

    const QString texto = e->text();
    // From here on only single characters typed without Ctrl or Alt are considered. Control
    // characters other than Enter, Backspace and Escape are left to the default handling.
    if (texto.size() != 1 || (mods & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const QChar original = texto[0];
    if (original != '\r' && original != '\b' && original != '+' && original.category() == QChar::Other_Control &&
        original != QChar(27))
        return false;
    QChar c = original;
    // The keypad's decimal key in a numeric column, whatever the layout types: the '.' key where
    // the grid reads the keys itself (it makes it the separator), else the separator itself.
    if (EsTeclaDecimalTeclado(e)) {
        const fb::Field* f = SelectedField();
        if (f && esNumerico(*f))
            c = TipoEdicion == teRapida || TipoEdicion == teNavegador ? QChar('.') : kSeparadorDecimal;
    }
    // TeclaPulsada can make the character null, which consumes it, or change it, and then the new
    // character is inserted instead.
    TeclaPulsada(c);
    if (c.isNull()) return true;
    if (c != original) {
        // The character was changed on its way: the editor gets the new one.
        if (editor_->isVisible() && !editor_->isReadOnly()) editor_->insert(QString(c));
        return true;
    }
    // A printable key typed on the grid while a line is edited moves the focus to the editor and
    // goes into it.
    if (!desdeEditor && Editando() && editor_->isVisible() && c.isPrint()) {
        editor_->setFocus(Qt::OtherFocusReason);
        if (!editor_->isReadOnly()) editor_->insert(QString(c));
        return true;
    }
    return false;
}

// The most specific mover wins: TIBDataSource, then TPaginador, then TIBDataGet, then the plain
// dataset. PageUp and PageDown return false so that the view pages too, except when the paginator
// changes page at the edge of the dataset.
bool TIBGridGet::TeclaNavegacion(int tecla, Qt::KeyboardModifiers mods) {
    fb::DataSet* ds = DataSet();
    auto* fuente = qobject_cast<TIBDataSource*>(fuente_.data());
    auto* paginador = qobject_cast<TPaginador*>(fuente_.data());
    TIBDataGet* dg = DataGet();
    const bool shift = mods & Qt::ShiftModifier;
    switch (tecla) {
        case Qt::Key_Home:
            if (fuente) fuente->Primero();
            else if (paginador) paginador->Primero();
            else if (dg) dg->Primero();
            else ds->first();
            return true;
        case Qt::Key_End:
            if (fuente) fuente->Ultimo();
            else if (paginador) paginador->Ultimo();
            else if (dg) dg->Ultimo();
            else ds->last();
            return true;
        case Qt::Key_Up:
            if (!shift) ClearSelectedRows();
            if (fuente) fuente->Anterior();
            else if (paginador) paginador->Anterior();
            else if (dg) dg->Anterior();
            else ds->prior();
            return true;
        case Qt::Key_Down:
            if (!shift) ClearSelectedRows();
            if (fuente) fuente->Siguiente();
            else if (paginador) paginador->Siguiente();
            else if (dg) dg->Siguiente();
            else ds->next();
            return true;
        case Qt::Key_PageUp:
            if (fuente) {
                fuente->PaginaAnterior();
            } else if (paginador && (ds->bof() || ds->recNo() <= 1)) {
                paginador->PaginaAnterior();
                return true;
            } else if (dg) {
                dg->Retrocede();
            }
            return false;
        case Qt::Key_PageDown:
            if (fuente) {
                fuente->PaginaSiguiente();
            } else if (paginador && (ds->eof() || ds->recNo() >= ds->recordCount())) {
                paginador->PaginaSiguiente();
                return true;
            } else if (dg) {
                dg->Retrocede();
            }
            return false;
        default:
            return false;
    }
}

// Returns true for keys used up here. The order matters: while editing, Down opens a pick list or
// is swallowed, and Up is swallowed unless the column has a list or a button, in which case it
// reaches DesplegarLista further down.
bool TIBGridGet::TeclaAbajo(int& tecla, Qt::KeyboardModifiers mods) {
    const bool editando = Editando();
    const bool consulta = EnConsulta();
    const TColumn* c = SelectedColumn();
    const bool lista = TieneLista(c);
    const bool boton = TieneBoton(c);
    const bool shift = mods & Qt::ShiftModifier;
    const bool soloCtrl = (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;

    if (tecla == Qt::Key_Down && editando && lista) {
        DesplegarLista();
        return true;
    }
    if ((tecla == Qt::Key_Down || tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown) && editando) return true;
    if ((tecla == Qt::Key_Up || tecla == Qt::Key_Down) && shift) return false;
    if (tecla == Qt::Key_Up && editando && !boton && !lista) return true;
    // End is ignored during an insert. During an edit it checks the cell and posts.
    if (tecla == Qt::Key_End && Insertando()) return true;
    if (tecla == Qt::Key_End && editando) {
        ValidaCampo();
        if (Valid) GrabaRegistro();
        return true;
    }
    if (consulta && (tecla == Qt::Key_Home || tecla == Qt::Key_End || tecla == Qt::Key_Up || tecla == Qt::Key_Down ||
                     tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown))
        return TeclaNavegacion(tecla, mods);
    if (tecla == Qt::Key_Up && editando) {
        DesplegarLista();
        return true;
    }
    if (tecla == TeclaInsertar && editando) {
        // While editing, the insert key is turned into F2 and consumed.
        tecla = Qt::Key_F2;
        UltimaTecla = Qt::Key_F2;
        return true;
    }
    if (tecla == Qt::Key_Left || tecla == Qt::Key_Right) {
        UltimaTecla = tecla;
        // Left and Right are consumed in browse. While editing they go back to ProcesaTecla, which
        // moves the caret.
        return consulta;
    }
    // Starts a keyboard insert from browse, without modifiers, and resets the count of inserted
    // lines.
    if (tecla == TeclaInsertar && consulta && !ReadOnly &&
        !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        UltimaTecla = Qt::Key_Plus;
        if (TIBDataGet* dg = DataGet()) dg->InsertandoDesdeTeclado = true;
        LineasInsertadas = 0;
        InsertaLinea();
        return true;
    }
    if (tecla == Qt::Key_Escape && editando) {
        if (TIBDataGet* dg = DataGet()) dg->InsertandoDesdeTeclado = false;
        CancelaEdicion();
        SetSelectedIndex(0);
        return true;
    }
    if ((tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) && editando) {
        const int col = SelectedIndex();
        // Tab restores the column's saved value, then goes back one column. From column 0 it only
        // restores.
        if (fb::Field* f = SelectedField(); f && col < ValoresFila.size()) f->setString(TextoParaCampo(ValoresFila[col]));
        UltimaTecla = Qt::Key_Tab;
        const fb::Field* f = SelectedField();
        if (AlPulsarTab) AlPulsarTab(this, f ? f->name().toUpper() : QString());
        if (col != 0) AnteriorColumna();
        Valid = true;
        return true;
    }
    if (tecla == Qt::Key_Delete && consulta && AlPulsarSuprimir) {
        AlPulsarSuprimir(this);
        return true;
    }
    if (soloCtrl && (tecla == Qt::Key_C || tecla == Qt::Key_V || tecla == Qt::Key_X)) {
        ConfirmaYEjecutaBuffer(tecla);
        return true;
    }
    if (soloCtrl && tecla == Qt::Key_Z) {
        ClearSelectedRows();
        if (TIBDataGet* dg = DataGet()) dg->Ultimo();
        else if (fb::DataSet* ds = DataSet()) ds->last();
        return true;
    }
    return false;
}

// After a refusal the next key only sets Valid back to true and goes on unfiltered. The rest runs
// only for '+' or in quick and navigator editing.
void TIBGridGet::TeclaPulsada(QChar& tecla) {
    if (!Valid) {
        Valid = true;
        return;
    }
    if (tecla != '+' && TipoEdicion != teRapida && TipoEdicion != teNavegador) return;
    try {
        const QChar tecleada = tecla;
        FiltraTecla(tecla);
        if (tecla.isNull() && tecleada.isPrint())
            AyudasVisuales::AvisaTeclaRechazada(EditorCelda() ? EditorCelda() : this, tecleada);
        UltimaTecla = 0;
        const bool editando = Editando();
        const fb::Field* campo = SelectedField();
        const TTipoPicture pic = campo ? PictureCampo(campo->name()) : tpSinPicture;
        auto fechaConBarras = [&](QString& t) {
            if ((pic == tpTimeStamp || pic == tpDate) && !t.contains('/')) t = TIBFunciones::PonBarrasFecha(t);
        };
        auto confirmaColumna = [&] {
            // The last column checks and posts. Any other column moves on through
            // SiguienteColumna.
            EscribeCampo(TextoEdicion);
            if (SelectedIndex() == Columns.Count() - 1) {
                ValidaCampo();
                GrabaRegistro();
            } else {
                SiguienteColumna();
            }
        };
        // Enter in browse starts editing. While editing it takes the editor's text, lets
        // AntesReturnColumna change it or refuse it, then confirms the column.
        if (tecla == '\r' && !ReadOnly) {
            if (EnConsulta()) {
                EditaDesdeConsulta();
            } else if (editando && campo) {
                TextoEdicion = TextoEditor();
                // In tpDecimal2 any '-' after the first character becomes a comma: "12-50" becomes
                // "12,50".
                if (pic == tpDecimal2)
                    for (int i = 1; i < TextoEdicion.size(); ++i)
                        if (TextoEdicion[i] == '-') TextoEdicion[i] = ',';
                if (AntesReturnColumna) AntesReturnColumna(this, campo->name(), TextoEdicion);
                if (Valid) {
                    fechaConBarras(TextoEdicion);
                    confirmaColumna();
                }
            }
            tecla = QChar();
        } else if (tecla == '+' && !AnulaTeclaMas) {
            if (EnConsulta() && (options_ & dgRowSelect)) {
                MueveFoco(this, true);
                tecla = QChar();
                viewport()->update();
                return;
            }
            if (editando && campo) {
                const int col = SelectedIndex();
                TextoEdicion = TextoParaCampo(ValoresFila.value(col));
                if (AntesReturnColumna) AntesReturnColumna(this, campo->name(), TextoEdicion);
                fechaConBarras(TextoEdicion);
                confirmaColumna();
            }
            tecla = QChar();
            viewport()->update();
        } else if (tecla == '.' && FormatoColumnaActual().contains('.')) {
            // In a mask with decimals, '.' becomes '-' when PuntoComoMenos is set and the text is
            // not empty, otherwise ','.
            if (PuntoComoMenos && !TextoEdicion.isEmpty()) tecla = '-';
            if (tecla == '.') tecla = ',';
        }
        if (!tecla.isNull() && tecla != '\b' && Editando()) {
            if (const fb::Field* f = SelectedField()) {
                const int ancho = anchoCampo(*f);
                // A key is refused once the trimmed text reaches the field's width, unless enough
                // of it is selected to be replaced.
                if (TextoEditor().trimmed().size() >= ancho && editor_->selectedText().size() < ancho) tecla = QChar();
            }
        }
        // OnKeyPress sees the key last and can still change or null it.
        if (OnKeyPress) OnKeyPress(this, tecla);
    } catch (const std::exception& e) {
        aviso(core::TextoExcepcion(e));
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse and the view's current cell

void TIBGridGet::mousePressEvent(QMouseEvent* e) {
    // Clicks are ignored while a line is edited, so the cursor cannot leave it. A right click is
    // ignored when read-only or without a source.
    if (Editando()) return;
    if (e->button() == Qt::RightButton && (ReadOnly || !DataSource())) return;
    QTableView::mousePressEvent(e);
}

void TIBGridGet::mouseDoubleClickEvent(QMouseEvent* e) {
    Q_UNUSED(e);
    fb::DataSet* ds = DataSet();
    if (!ds || !ds->active() || Editando()) return;
    // In quick editing a double click starts editing. OnDblClick fires whether or not editing
    // began.
    if (!ReadOnly && TipoEdicion == teRapida) EditaLinea();
    if (OnDblClick) OnDblClick(this);
}

void TIBGridGet::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    QTableView::currentChanged(actual, anterior);
    // Moves made by CursorMovido are ignored. A user's column change saves the old column and
    // enters the new one.
    if (moviendo_ || !actual.isValid()) return;
    if (actual.column() != columnaActual_) {
        DejaColumna(columnaActual_);
        columnaActual_ = actual.column();
        EntraColumna(columnaActual_);
    }
    fb::DataSet* ds = DataSet();
    // Only in browse does a new row move the dataset; while editing the dataset stays on its line.
    if (ds && EnConsulta() && actual.row() != modelo_->FilaActual()) {
        moviendo_ = true;
        try {
            ds->gotoBookmark(modelo_->Marca(actual.row()));
        } catch (const std::exception& e) {
            // The view keeps the dataset's row; the editor follows the dataset below.
            qCWarning(lcUi, "No se pudo ir a la fila %d: %s", actual.row(), e.what());
        }
        moviendo_ = false;
    }
    ActualizaEditor();
}

QModelIndex TIBGridGet::IndiceActual() const { return modelo_->index(modelo_->FilaActual(), SelectedIndex()); }

// The dataset's current row as the model sees it, not the view's current index.
int TIBGridGet::FilaDataSet() const { return modelo_->FilaActual(); }
