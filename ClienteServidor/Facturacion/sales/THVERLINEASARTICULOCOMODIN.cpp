/*
 * Shows the lines that ventas::comodin::AbreLineas selects for the period, the ArticuloACuentaLV
 * option and the FechaD–FechaH range, and lets the user fill in only their UltimaCompra cost. The
 * window holds no datasets of its own: it works on the main data module's lines and headers
 * through Conjuntos. CargaLineasComodin opens the lines. Each scroll or data change of the lines
 * makes SLinVentasDataChange show the current line's document in the one-row header grid. Ctrl+B
 * on the cost column lists the article's purchases and saves the chosen price as the cost. Escape
 * closes the window only in browse with no cell editor open, decided in an application-wide event
 * filter.
 */
#include "ClienteServidor/Facturacion/sales/THVERLINEASARTICULOCOMODIN.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/LineasComodin.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Display format with grouping for the five numeric columns.
const QString kVista = QStringLiteral("###,##0.00");
// Edit format, without grouping, set on the cost field only, the one column that is typed into.
const QString kEdicion = QStringLiteral("#####0.00");

// Errors of this window reach the user and the log; the window stays as it was.
void Falla(const char* que, const std::exception& e) {
    // The log gets the caller's context plus the exception text; the user sees only the exception
    // text.
    qCWarning(lcVentas) << que << core::TextoExcepcion(e);
    core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
}

}  // namespace

THVERLINEASARTICULOCOMODIN::THVERLINEASARTICULOCOMODIN(QWidget* parent)
    : QDialog(parent),
      Conjuntos(DMFactu().DataFactu),
      XLinVentas(Conjuntos.XLinVentas),
      XCabVentas(Conjuntos.XCabVentas) {
    setObjectName(QStringLiteral("HVERLINEASARTICULOCOMODIN"));
    setWindowTitle(QStringLiteral("Ver Lineas Articulos Comodín"));
    // The window deletes itself on close, so the destructor, and with it the removal of the
    // application filter, runs on every close.
    setAttribute(Qt::WA_DeleteOnClose);
    SLinVentas = new FuenteDatos(this);
    SLinVentas->setDataSet(&XLinVentas);
    SCabVentas = new FuenteDatos(this);
    SCabVentas->setDataSet(&XCabVentas);
    CreaControles();
    // Both signals lead to the same refresh; SLinVentasDataChange itself skips the reload when the
    // document has not changed.
    connect(SLinVentas, &FuenteDatos::scrolled, this, [this] { SLinVentasDataChange(); });
    connect(SLinVentas, &FuenteDatos::dataChanged, this, [this] { SLinVentasDataChange(); });

    // The default pick: a modal THBuscar over the strings prepared from b. It yields false on a
    // cancel, when there is no string grid, or when the chosen price is blank; otherwise it stores
    // the trimmed price in b.Resultado.
    EligeCompra = [this](TBuscar& b) {
        THBuscar h(this);
        h.PreparaCadenas(b);
        if (h.exec() != QDialog::Accepted || !h.SGCadenas) return false;
        // The price is the first cell of the chosen row, whichever of its cells is current.
        const int fila = h.SGCadenas->currentRow();
        // currentRow() is -1 when no row is chosen, which counts as a cancel.
        const QTableWidgetItem* precio = fila >= 0 ? h.SGCadenas->item(fila, 0) : nullptr;
        if (!precio || precio->text().trimmed().isEmpty()) return false;
        b.Resultado = precio->text().trimmed();
        return true;
    };
    resize(900, 520);
    // Escape is the window's before the grid's cell editor passes it on.
    qApp->installEventFilter(this);
}

THVERLINEASARTICULOCOMODIN::~THVERLINEASARTICULOCOMODIN() {
    qApp->removeEventFilter(this);
}

void THVERLINEASARTICULOCOMODIN::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    LVerLineas = new QLabel(QStringLiteral("Ver Lineas Articulos"), this);
    LVerLineas->setObjectName(QStringLiteral("LVerLineas"));
    QFont grande = LVerLineas->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    LVerLineas->setFont(grande);
    raiz->addWidget(LVerLineas);

    PVerLineas = new TIBPaginaControlGet(this);
    PVerLineas->setObjectName(QStringLiteral("PVerLineas"));
    TabVerLineas = new QWidget(PVerLineas);
    TabVerLineas->setObjectName(QStringLiteral("TabVerLineas"));
    auto* capa = new QVBoxLayout(TabVerLineas);

    BCabVentas = new TIBGridGet(TabVerLineas);
    BCabVentas->setObjectName(QStringLiteral("BCabVentas"));
    BCabVentas->SetDataSource(SCabVentas);
    BCabVentas->Columns.Add(QStringLiteral("Albaran"), QStringLiteral("Albarán"), 70);
    BCabVentas->Columns.Add(QStringLiteral("Factura"), QStringLiteral("Factura"), 70);
    BCabVentas->Columns.Add(QStringLiteral("FechaAlb"), QStringLiteral("Fecha Alb."), 80);
    BCabVentas->Columns.Add(QStringLiteral("FechaFra"), QStringLiteral("Fecha Fra."), 80);
    BCabVentas->Columns.Add(QStringLiteral("Codigo"), QStringLiteral("Código"), 70);
    BCabVentas->Columns.Add(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), 400);
    BCabVentas->ReadOnly = true;
    BCabVentas->TipoEdicion = teConsulta;
    BCabVentas->setFocusPolicy(Qt::NoFocus);
    BCabVentas->Loaded();
    // One row: the document of the current line.
    BCabVentas->setFixedHeight(BCabVentas->horizontalHeader()->sizeHint().height() +
                               BCabVentas->verticalHeader()->defaultSectionSize() + 2 * BCabVentas->frameWidth() + 2);
    capa->addWidget(BCabVentas);

    BLinVentas = new TIBGridGet(TabVerLineas);
    BLinVentas->setObjectName(QStringLiteral("BLinVentas"));
    BLinVentas->SetDataSource(SLinVentas);
    const struct {
        const char* campo;
        const char* titulo;
        int ancho;
    } columnas[] = {{"Articulo", "Articulo", 110},  {"Denominacion", "Denominación", 300}, {"UltimaCompra", "Compra Uni.", 90},
                    {"Unidades", "Unid.", 80},      {"Precio", "Precio", 80},             {"Descuento", "Descuento", 70},
                    {"Importe", "Importe", 90}};
    for (const auto& c : columnas) {
        TColumn* col = BLinVentas->Columns.Add(QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.ancho);
        // Every column is read-only except UltimaCompra.
        col->ReadOnly = qstrcmp(c.campo, "UltimaCompra") != 0;
    }
    BLinVentas->RefrescaColumnas();
    BLinVentas->TipoEdicion = teRapida;
    BLinVentas->TipoInsercion = tiSoloEdicion;
    // Editing starts on the grid's first column; the only column that takes a value is the cost.
    BLinVentas->DespuesEditar = [this](QObject*) {
        BLinVentas->SetSelectedIndex(BLinVentas->IndiceColumna(QStringLiteral("UltimaCompra")));
    };
    BLinVentas->Loaded();
    capa->addWidget(BLinVentas, 1);

    PVerLineas->addTab(TabVerLineas, QStringLiteral("Ver Lineas"));
    PVerLineas->Loaded();
    raiz->addWidget(PVerLineas, 1);

    ABuscar = new QAction(QStringLiteral("Buscar"), this);
    ABuscar->setObjectName(QStringLiteral("ABuscar"));
    ABuscar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // Ctrl+B fires from any widget of this window, not only from the grid.
    ABuscar->setShortcutContext(Qt::WindowShortcut);
    addAction(ABuscar);
    connect(ABuscar, &QAction::triggered, this, [this] { ABuscarExecute(); });
}

void THVERLINEASARTICULOCOMODIN::FormatosLineas() {
    // A field missing from the open dataset is skipped. The formats are set after each open, on
    // the fields the open dataset has.
    for (const char* c : {"Unidades", "Precio", "Importe", "Descuento", "UltimaCompra"})
        if (fb::Field* f = XLinVentas.findField(QLatin1String(c))) f->displayFormat = kVista;
    if (fb::Field* f = XLinVentas.findField(QStringLiteral("UltimaCompra"))) f->editFormat = kEdicion;
}

void THVERLINEASARTICULOCOMODIN::CargaLineasComodin() {
    // There is one tab only, so its bar is hidden.
    PVerLineas->tabBar()->hide();
    PVerLineas->setCurrentWidget(TabVerLineas);
    try {
        Conjuntos.AbreLineas([this](TIBDataGet& lineas) {
            // Conjuntos opens the lines; this callback sets their select from the accounting
            // period, the ArticuloACuentaLV option and the date range.
            ventas::comodin::AbreLineas(lineas, TAp().Periodo, OpVentas().ArticuloACuentaLV, FechaD, FechaH);
        });
    } catch (const std::exception& e) {
        // A date the server cannot read, or a database error: the list stays empty.
        Falla("No se pudieron leer las líneas comodín:", e);
    }
    // Formats and columns are refreshed even after a failed open, and the header refresh runs
    // directly, because opening by itself may not signal the data source.
    FormatosLineas();
    BLinVentas->RefrescaColumnas();
    BLinVentas->SetSelectedIndex(BLinVentas->IndiceColumna(QStringLiteral("UltimaCompra")));
    BLinVentas->setFocus();
    SLinVentasDataChange();
}

void THVERLINEASARTICULOCOMODIN::SLinVentasDataChange() {
    const fb::Field* documento =
        XLinVentas.active() && !XLinVentas.isEmpty() ? XLinVentas.findField(QStringLiteral("Documento")) : nullptr;
    const std::optional<double> actual =
        documento && !documento->isNull() ? std::optional<double>(documento->asFloat()) : std::nullopt;
    if (actual == documentoMostrado_ && XCabVentas.active() == actual.has_value()) return;
    documentoMostrado_ = actual;
    try {
        // MuestraDocumento gets nullopt only when there is no Documento field to read; a null
        // Documento still passes its value.
        Conjuntos.MuestraDocumento(documento ? std::optional<fb::Value>(documento->value()) : std::nullopt);
    } catch (const std::exception& e) {
        // Reached on every move through the lines: the header panel stays empty, the log keeps why.
        qCWarning(lcVentas) << "No se pudo leer el documento de la línea:" << core::TextoExcepcion(e);
        // Forgetting the shown document makes the next move try the load again.
        documentoMostrado_.reset();
    }
}

void THVERLINEASARTICULOCOMODIN::ABuscarExecute() {
    const int columna = BLinVentas->IndiceColumna(QStringLiteral("UltimaCompra"));
    // The search works only from the cost column and only on an existing line.
    if (columna < 0 || BLinVentas->SelectedIndex() != columna) return;
    if (!XLinVentas.active() || XLinVentas.isEmpty()) return;
    // What was being typed is posted first, as the Enter of the grid would.
    if (!EnConsulta()) BLinVentas->GrabaRegistro();
    TBuscar b;
    try {
        // The purchases are those of the current line's article code, trimmed.
        b = ventas::comodin::BusquedaCompras(ventas::comodin::ComprasArticulo(
            DMFactu().DataFactu, XLinVentas.fieldByName(QStringLiteral("Articulo")).asString().trimmed()));
    } catch (const std::exception& e) {
        Falla("No se pudieron leer las compras del artículo:", e);
        return;
    }
    // A cancelled pick leaves the cost as it was.
    if (!EligeCompra || !EligeCompra(b) || b.Resultado.trimmed().isEmpty()) return;
    try {
        Conjuntos.GrabaCoste(b.Resultado.trimmed());
    } catch (const std::exception& e) {
        Falla("No se pudo grabar el coste de la línea:", e);
    }
    // A repaint, so the saved cost shows in the grid at once.
    BLinVentas->viewport()->update();
}

bool THVERLINEASARTICULOCOMODIN::EnConsulta() const {
    // Browse means the lines are closed or in browse state, and no cell editor is open; Escape
    // closes the window only then.
    return (!XLinVentas.active() || XLinVentas.state() == fb::DataSetState::Browse) && !BLinVentas->EditorCelda();
}

bool THVERLINEASARTICULOCOMODIN::BLinVentasKeyDown(int tecla) {
    // Outside browse the key is not taken, so the cell editor gets Escape to undo the typing.
    if (tecla != Qt::Key_Escape || !EnConsulta()) return false;
    close();
    return true;
}

bool THVERLINEASARTICULOCOMODIN::eventFilter(QObject* objeto, QEvent* e) {
    // Decided once, where the key first lands: the same key going up to the parents after the
    // cell editor has undone the typing must not close the window as well.
    if (e->type() == QEvent::KeyPress && PrimeraEntregaTecla(this, objeto, e) &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && BLinVentasKeyDown(Qt::Key_Escape))
        return true;
    return QDialog::eventFilter(objeto, e);
}

void THVERLINEASARTICULOCOMODIN::keyPressEvent(QKeyEvent* e) {
    // Escape closes only from the filter (in browse); here it would close while typing.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void RegistraTHVERLINEASARTICULOCOMODIN() {
    // The factory makes a new window per call; it deletes itself when closed.
    RegistroFormularios::instancia().Registra(QStringLiteral("THVERLINEASARTICULOCOMODIN"), [](QWidget* padre) -> QWidget* {
        return new THVERLINEASARTICULOCOMODIN(padre);
    });
}
