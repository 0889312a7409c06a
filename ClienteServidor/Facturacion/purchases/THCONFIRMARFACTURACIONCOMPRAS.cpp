/*
 * Shows the delivery notes that purchase invoicing gave an entry and lets the user give them back.
 * The constructor builds a read-only grid with single-row selection, plus a navigator whose first,
 * previous, next and last handlers move that selection. CargaEntradas fills filas_ from
 * FacturacionCompras::Confirmacion. Muestra then rebuilds every cell from filas_, so filas_ is the
 * grid's only source. A note given back keeps its row with an empty Entrada, so grid rows and
 * filas_ indices stay aligned.
 */
#include "ClienteServidor/Facturacion/purchases/THCONFIRMARFACTURACIONCOMPRAS.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {

// Cells can be selected but not edited. The derecha flag right-aligns numeric columns.
QTableWidgetItem* Celda(const QString& texto, bool derecha = false) {
    auto* c = new QTableWidgetItem(texto);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (derecha) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

}  // namespace

THCONFIRMARFACTURACIONCOMPRAS::THCONFIRMARFACTURACIONCOMPRAS(QWidget* parent) : TConfirmacionFacturacion(parent) {
    setObjectName(QStringLiteral("HCONFIRMARFACTURACIONCOMPRAS"));
    setWindowTitle(QStringLiteral("Confirmar Facturación Compras"));

    BAlbaranesFacturados = new QTableWidget(this);
    BAlbaranesFacturados->setObjectName(QStringLiteral("BAlbaranesFacturados"));
    BAlbaranesFacturados->setColumnCount(6);
    BAlbaranesFacturados->setHorizontalHeaderLabels({QStringLiteral("Entrada"), QStringLiteral("Albarán"),
                                                     QStringLiteral("Fec.Albaran"), QStringLiteral("Código"),
                                                     QStringLiteral("Denominación"), QStringLiteral("Totales")});
    int columna = 0;
    // The widths are applied by position, one for each of the six columns.
    for (int ancho : {80, 80, 90, 80, 280, 110}) BAlbaranesFacturados->setColumnWidth(columna++, ancho);
    BAlbaranesFacturados->horizontalHeader()->setStretchLastSection(true);
    BAlbaranesFacturados->setSelectionBehavior(QAbstractItemView::SelectRows);
    BAlbaranesFacturados->setSelectionMode(QAbstractItemView::SingleSelection);
    BAlbaranesFacturados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont negrita = BAlbaranesFacturados->font();
    negrita.setBold(true);
    BAlbaranesFacturados->setFont(negrita);

    NTemFacturasCompras = CreaNavegador("NTemFacturasCompras");
    QTableWidget* g = BAlbaranesFacturados;
    // The target row is clamped into 0..rowCount-1, so previous on row 0 stays on 0, and next on
    // the last row stays there. With 5 rows and row 4 current, next calls va(5), which clamps to
    // 4. With no rows, nothing is selected.
    const auto va = [g](int fila) {
        if (g->rowCount() > 0) g->selectRow(std::clamp(fila, 0, g->rowCount() - 1));
    };
    NTemFacturasCompras->AlPrimero = [va](QObject*) { va(0); };
    NTemFacturasCompras->AlAnterior = [va, g](QObject*) { va(g->currentRow() - 1); };
    NTemFacturasCompras->AlSiguiente = [va, g](QObject*) { va(g->currentRow() + 1); };
    NTemFacturasCompras->AlUltimo = [va, g](QObject*) { va(g->rowCount() - 1); };
    NTemFacturasCompras->Loaded();
    CreaBoton();
    Button1->setFocusPolicy(Qt::ClickFocus);
    Coloca(NTemFacturasCompras, BAlbaranesFacturados);
}

void THCONFIRMARFACTURACIONCOMPRAS::CargaEntradas(const QString& Desde, const QString& Hasta) {
    try {
        // Both bounds are trimmed before the query. Equal bounds ask for a single entry.
        filas_ = FacturacionCompras::DelPrograma().Confirmacion(Desde.trimmed(), Hasta.trimmed());
    } catch (const fb::Error& e) {
        // The user is told; an empty list offers nothing to give back.
        filas_.clear();
        qCWarning(lcCompras, "Confirmar facturación compras: lista sin leer: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    Muestra();
    // After a load the first row is selected. Muestra only restores the earlier row when its index
    // still exists.
    if (!filas_.empty()) BAlbaranesFacturados->selectRow(0);
}

void THCONFIRMARFACTURACIONCOMPRAS::Muestra() {
    // The current row is saved before setRowCount, because resizing can move or clear the
    // selection.
    const int actual = BAlbaranesFacturados->currentRow();
    // The row count follows filas_ exactly, and every cell of every row is replaced below.
    BAlbaranesFacturados->setRowCount(int(filas_.size()));
    for (int i = 0; i < int(filas_.size()); ++i) {
        const TAlbaranConfirmacion& f = filas_[size_t(i)];
        BAlbaranesFacturados->setItem(i, 0, Celda(f.Entrada));
        BAlbaranesFacturados->setItem(i, 1, Celda(f.Albaran));
        BAlbaranesFacturados->setItem(i, 2, Celda(f.FechaAlb.toString(QStringLiteral("dd/MM/yy"))));
        BAlbaranesFacturados->setItem(i, 3, Celda(QString::number(f.Codigo), true));
        BAlbaranesFacturados->setItem(i, 4, Celda(f.Denominacion));
        BAlbaranesFacturados->setItem(i, 5, Celda(fb::formatNumber(f.Totales, QStringLiteral("###,###,##0.00")), true));
    }
    if (actual >= 0 && actual < BAlbaranesFacturados->rowCount()) BAlbaranesFacturados->selectRow(actual);
}

// Returns -1 when no row is current or when the grid row has no matching entry in filas_. Callers
// stop on -1.
int THCONFIRMARFACTURACIONCOMPRAS::FilaActual() const {
    const int f = BAlbaranesFacturados->currentRow();
    return f >= 0 && f < int(filas_.size()) ? f : -1;
}

// All the notes or none; the list shows what the database now holds for them.
void THCONFIRMARFACTURACIONCOMPRAS::Recupera(const std::vector<int>& Filas) {
    std::vector<double> documentos;
    // Each index must be a valid index into filas_. The callers pass FilaActual's result or every
    // index from 0 up.
    for (int f : Filas) documentos.push_back(filas_[size_t(f)].Documento);
    try {
        FacturacionCompras::DelPrograma().RecuperaAlbaranes(documentos);
        // Entries are cleared only after RecuperaAlbaranes returns without throwing, so a failure
        // leaves every row unchanged.
        for (int f : Filas) filas_[size_t(f)].Entrada.clear();
    } catch (const fb::Error& e) {
        // Nothing given back: the user is told and the rows keep their entry.
        qCWarning(lcCompras, "Confirmar facturación compras: albaranes sin recuperar: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    // The grid is redrawn on both paths. A given-back row shows an empty Entrada column.
    Muestra();
}

void THCONFIRMARFACTURACIONCOMPRAS::NTemFacturasComprasAlBorrar() {
    const int f = FilaActual();
    if (f < 0) return;
    // The navigator's delete gives back only the selected note, after the user confirms the
    // question built from its Albaran.
    if (!Confirma(FacturacionCompras::PreguntaRecuperaAlbaran(filas_[size_t(f)].Albaran))) return;
    Recupera({f});
}

void THCONFIRMARFACTURACIONCOMPRAS::Button1Click() {
    const int f = FilaActual();
    if (f < 0) return;
    // The question names the selected row's entry, but the whole list is passed on below.
    if (!Confirma(FacturacionCompras::PreguntaRecuperaDocumento(filas_[size_t(f)].Entrada))) return;
    // Every listed row, of every entry of the range.
    std::vector<int> todas;
    for (int i = 0; i < int(filas_.size()); ++i) todas.push_back(i);
    Recupera(todas);
}

void RegistraTHCONFIRMARFACTURACIONCOMPRAS() {
    // The form registry creates the dialog by this class name.
    RegistroFormularios::instancia().RegistraForma<THCONFIRMARFACTURACIONCOMPRAS>(
        QStringLiteral("THCONFIRMARFACTURACIONCOMPRAS"));
}
