// Serving the purchase order into goods receipts: the whole order or its marked part through the
// serving window, one line into a receipt that exists, and the serve page on which the units of
// the next partial receipt are marked. The receipts are written by the serving window's run; what
// the order keeps goes through the serving service.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/ServirPedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FieldFormat.h"

// Each row of the serve grid has one LineaServir in servir_, in the same position: servir_[f]
// describes row f. It copies the service's line, and after an accepted edit it keeps the saved
// Servidas, so later edits compare against what is stored.
struct THPEDIDOSCOMPRAS::LineaServir : TLineaServirCompras {
    explicit LineaServir(const TLineaServirCompras& l) : TLineaServirCompras(l) {}
};

namespace {

// The serving window is created by this registry name in ServirModal; the whole order and a single
// line both open it.
const QString kVentanaServir = QStringLiteral("THALBARANARPEDIDOS");

// Quantities are formatted with the mask's thousands grouping and two decimals. The text is shown
// in the grid and the tile, and parsed again by TextoToReal when the serve cell is accepted.
QString Cantidad(double v) { return fb::formatNumber(v, QStringLiteral("###,###,##0.00")); }

// Enter on a browsing line puts it in edit; Esc goes back to the lines. A key the cell's editor
// passes on (Enter, while its value is being committed) is the editor's, not the grid's.
class TeclasServir : public QObject {
public:
    // The filter's parent is the form, so Qt deletes the filter with the form. CreaPaginaServir
    // installs it on BServirPedido only.
    explicit TeclasServir(THPEDIDOSCOMPRAS* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // Non-key events go to the base filter, which does not stop them.
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        QTableWidget* g = f_->BServirPedido;
        // While a cell editor is open, the focus widget is that editor, so keys typed into it are
        // left alone here.
        if (QApplication::focusWidget() != g) return false;
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Esc goes back to the lines page, as ServirPedido does when its page is already showing.
        if (tecla == Qt::Key_Escape) {
            f_->PLineas->setCurrentWidget(f_->TLineas);
            f_->BLinPedidosCompras->setFocus();
            return true;
        }
        // Enter opens the serve cell of the current row through BServirPedidoDespuesEditar, so the
        // grid does not move to the next row. With no current row, the key passes on.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && g->currentRow() >= 0) {
            f_->BServirPedidoDespuesEditar(g->currentRow());
            return true;
        }
        return false;
    }

private:
    THPEDIDOSCOMPRAS* f_;
};

}  // namespace

// The list order is the column order of the serve grid: ARTICULO 0, DENOMINACION 1, SERVIDAS 2,
// UNIDADES 3, PEDIDAS 4. The header labels and the values built in CargaServir follow the same
// order.
const QStringList& THPEDIDOSCOMPRAS::CamposServir() {
    static const QStringList c{QStringLiteral("ARTICULO"), QStringLiteral("DENOMINACION"), QStringLiteral("SERVIDAS"),
                               QStringLiteral("UNIDADES"), QStringLiteral("PEDIDAS")};
    return c;
}

// The name is trimmed and uppercased before lookup, so " servidas" gives 2. A name not in the list
// gives -1.
int THPEDIDOSCOMPRAS::ColumnaServir(const QString& Campo) const {
    return int(CamposServir().indexOf(Campo.trimmed().toUpper()));
}

// The page is built only once, because the grid's existence is the guard. ServirPedido can
// therefore call this every time it runs.
void THPEDIDOSCOMPRAS::CreaPaginaServir() {
    if (BServirPedido) return;
    PServirAzulejo = new QWidget(TServir);
    PServirAzulejo->setObjectName(QStringLiteral("PServirAzulejo"));
    LServirAzulejo = new QLabel(PServirAzulejo);
    LServirAzulejo->setObjectName(QStringLiteral("LServirAzulejo"));
    auto* pa = new QHBoxLayout(PServirAzulejo);
    pa->setContentsMargins(4, 2, 4, 2);
    pa->addWidget(LServirAzulejo, 1);
    // The row of extra figures is shown only when the purchases option AzulejoCC reads as yes.
    PServirAzulejo->setVisible(FuncionesTexto::EsSi(OpCompras().AzulejoCC));

    BServirPedido = new QTableWidget(TServir);
    BServirPedido->setObjectName(QStringLiteral("BServirPedido"));
    BServirPedido->setColumnCount(int(CamposServir().size()));
    // The labels follow CamposServir: "Servir " heads SERVIDAS, and "Pendientes" heads UNIDADES,
    // the units still to be served.
    BServirPedido->setHorizontalHeaderLabels({QStringLiteral("Articulo"), QStringLiteral("Denominación"),
                                              QStringLiteral("Servir "), QStringLiteral("Pendientes"),
                                              QStringLiteral("Pedidas")});
    BServirPedido->setSelectionBehavior(QAbstractItemView::SelectItems);
    BServirPedido->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts an edit, but CargaServir clears the editable flag on every column except
    // SERVIDAS.
    BServirPedido->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed);
    BServirPedido->verticalHeader()->setDefaultSectionSize(22);
    BServirPedido->verticalHeader()->hide();
    BServirPedido->horizontalHeader()->setSectionResizeMode(ColumnaServir(QStringLiteral("DENOMINACION")),
                                                            QHeaderView::Stretch);
    BServirPedido->setColumnWidth(ColumnaServir(QStringLiteral("ARTICULO")), 140);
    for (const char* c : {"SERVIDAS", "UNIDADES", "PEDIDAS"})
        BServirPedido->setColumnWidth(ColumnaServir(QLatin1String(c)), 100);
    BServirPedido->installEventFilter(new TeclasServir(this));

    auto* titulo = new QLabel(QStringLiteral("Servir Pedido"), TServir);
    titulo->setObjectName(QStringLiteral("LServirPedido"));
    auto* l = new QVBoxLayout(TServir);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(titulo);
    l->addWidget(PServirAzulejo);
    l->addWidget(BServirPedido, 1);

    // itemChanged also fires when code sets a cell's text. cargandoServir_ stops loads and the
    // write-back after validation from being validated and saved again.
    connect(BServirPedido, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (cargandoServir_ || i->column() != ColumnaServir(QStringLiteral("SERVIDAS"))) return;
        const int fila = i->row();
        // The reopen is queued with a zero timer, so it runs after the rejected editor has closed.
        // An editItem call made inside itemChanged would act on the editor still being torn down.
        if (!BServirPedidoAlValidarCampo(fila, i->text())) {
            // The cell keeps the focus, with what was typed, until the value is put right.
            QTimer::singleShot(0, BServirPedido, [this, fila] {
                BServirPedido->setCurrentCell(fila, ColumnaServir(QStringLiteral("SERVIDAS")));
                BServirPedido->editItem(BServirPedido->item(fila, ColumnaServir(QStringLiteral("SERVIDAS"))));
            });
        }
    });
    // currentCellChanged gives the new row first, so the tile always follows the current line.
    connect(BServirPedido, &QTableWidget::currentCellChanged, this, [this](int fila) { MuestraAzulejo(fila); });
    // A header click can reorder the lines; only the two columns handled in
    // BServirPedidoTitleClick do anything.
    connect(BServirPedido->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { BServirPedidoTitleClick(c); });
}

// Sort order comes from ordenServir_: 1 sorts by description, 2 by article, and any other value by
// line key. With no saved document the lines stay empty, so the grid is cleared.
void THPEDIDOSCOMPRAS::CargaServir() {
    const double documento = CabeceraActual().Documento;
    std::vector<TLineaServirCompras> lineas;
    if (documento > 0) {
        const OrdenServirCompras orden = ordenServir_ == 1   ? OrdenServirCompras::Denominacion
                                         : ordenServir_ == 2 ? OrdenServirCompras::Articulo
                                                             : OrdenServirCompras::Primario;
        lineas = ServirPedidosCompras::DelPrograma().Lineas(documento, orden);
    }
    // The flag stays set while items are created, so filling the grid neither validates nor saves.
    cargandoServir_ = true;
    // servir_ is rebuilt alongside the rows, so each index matches its row again.
    servir_.clear();
    BServirPedido->setRowCount(int(lineas.size()));
    const int cServir = ColumnaServir(QStringLiteral("SERVIDAS"));
    for (int f = 0; f < int(lineas.size()); ++f) {
        const TLineaServirCompras& x = lineas[size_t(f)];
        servir_.push_back(std::make_shared<LineaServir>(x));
        const QString valores[] = {x.Articulo, x.Denominacion, Cantidad(x.Servidas), Cantidad(x.Unidades),
                                   Cantidad(x.Pedidas)};
        for (int c = 0; c < int(CamposServir().size()); ++c) {
            auto* i = new QTableWidgetItem(valores[c]);
            // The columns from SERVIDAS onward hold quantities and are aligned right.
            if (c >= cServir) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c != cServir) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            BServirPedido->setItem(f, c, i);
        }
    }
    cargandoServir_ = false;
    // The first line's serve cell becomes current, which refreshes the tile. With no lines, the
    // next call clears the tile, because the row is -1.
    if (!lineas.empty()) BServirPedido->setCurrentCell(0, cServir);
    MuestraAzulejo(BServirPedido->currentRow());
}

// A row outside servir_, -1 included, clears the tile instead of showing stale figures.
void THPEDIDOSCOMPRAS::MuestraAzulejo(int Fila) {
    if (!LServirAzulejo) return;
    if (Fila < 0 || size_t(Fila) >= servir_.size()) {
        LServirAzulejo->clear();
        return;
    }
    const LineaServir& l = *servir_[size_t(Fila)];
    LServirAzulejo->setText(QStringLiteral("Factor %1   Tono %2   Calibre %3   M2 %4   Piezas %5   Cajas %6   "
                                           "Palets %7   Peso %8")
                                .arg(l.Factor, l.Tono, l.Calibre, Cantidad(l.MetrosCuadrados), Cantidad(l.Piezas),
                                     Cantidad(l.Cajas), Cantidad(l.Palets), Cantidad(l.Peso)));
}

// The typed text is parsed and checked against the pending units. If CompruebaServidas returns a
// reason, it is shown and the value is refused. Otherwise the one pair (line key, quantity) is
// saved. Only after the command succeeds are the cached line and the cell text updated. Example:
// with 10 pending, typing "4" saves 4 and the cell shows the formatted 4.
bool THPEDIDOSCOMPRAS::BServirPedidoAlValidarCampo(int Fila, const QString& Texto) {
    if (Fila < 0 || size_t(Fila) >= servir_.size()) return false;
    LineaServir& l = *servir_[size_t(Fila)];
    const double servidas = FuncionesTexto::TextoToReal(Texto);
    const QString motivo = ServirPedidosCompras::CompruebaServidas(servidas, l.Unidades);
    if (!motivo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, motivo);
        return false;
    }
    const double documento = CabeceraActual().Documento;
    const bool hecho = shell::EjecutaComando(lcCompras, "BServirPedidoAlValidarCampo", [&] {
        ServirPedidosCompras::DelPrograma().GrabaServidas(documento, {{l.Primario, servidas}});
        return true;
    });
    if (!hecho) return false;
    l.Servidas = servidas;
    // Rewriting the cell in its formatted form would fire itemChanged again; the flag turns that
    // into a no-op.
    cargandoServir_ = true;
    if (QTableWidgetItem* i = BServirPedido->item(Fila, ColumnaServir(QStringLiteral("SERVIDAS"))))
        i->setText(Cantidad(servidas));
    cargandoServir_ = false;
    return true;
}

// The serve cell of the row is opened for editing. Rows outside servir_ are ignored.
void THPEDIDOSCOMPRAS::BServirPedidoDespuesEditar(int Fila) {
    if (!BServirPedido || Fila < 0 || size_t(Fila) >= servir_.size()) return;
    const LineaServir& l = *servir_[size_t(Fila)];
    const int c = ColumnaServir(QStringLiteral("SERVIDAS"));
    BServirPedido->setCurrentCell(Fila, c);
    QTableWidgetItem* i = BServirPedido->item(Fila, c);
    BServirPedido->editItem(i);
    // Everything pending is proposed the first time; it is saved only when the cell is accepted.
    if (l.Servidas != 0) return;
    // The open editor is taken to be the visible line edit in the viewport. With 12 pending and
    // nothing served, it shows 12 selected, so a keystroke replaces it.
    for (QLineEdit* e : BServirPedido->viewport()->findChildren<QLineEdit*>()) {
        if (!e->isVisible()) continue;
        e->setText(Cantidad(l.Unidades));
        e->selectAll();
    }
}

// Only the description and article headers reorder the lines; a click on any other header leaves
// the order unchanged.
void THPEDIDOSCOMPRAS::BServirPedidoTitleClick(int Columna) {
    if (Columna == ColumnaServir(QStringLiteral("DENOMINACION")))
        ordenServir_ = 1;
    else if (Columna == ColumnaServir(QStringLiteral("ARTICULO")))
        ordenServir_ = 2;
    else
        return;
    shell::EjecutaComando(lcCompras, "BServirPedidoTitleClick", [&] {
        CargaServir();
        return true;
    });
}

// The same call opens and closes the serve page. When the page is already showing, it returns to
// the lines.
void THPEDIDOSCOMPRAS::ServirPedido() {
    // A quote is never served from the page.
    if (CabeceraActual().Pedido.trimmed().isEmpty() || CabeceraActual().Documento <= 0) return;
    CreaPaginaServir();
    if (PLineas->currentWidget() == TServir) {
        PLineas->setCurrentWidget(TLineas);
        BLinPedidosCompras->setFocus();
        return;
    }
    shell::EjecutaComando(lcCompras, "ServirPedido", [&] {
        ordenServir_ = 0;
        CargaServir();
        PLineas->setCurrentWidget(TServir);
        // Pending events are processed so that the page switch takes effect before the grid gets
        // the focus.
        QCoreApplication::processEvents();
        BServirPedido->setFocus();
        return true;
    });
}

// The partial-serve button uses the same toggle as ServirPedido.
void THPEDIDOSCOMPRAS::SBServirPedidoParcialClick() { ServirPedido(); }

// The window is created by name and owned by unique_ptr, so it is deleted on every return path.
// The slot named in Prepara must exist, or an error is thrown. When EjecutaServir is set, it runs
// the dialog in place of exec. -1 is never Accepted.
int THPEDIDOSCOMPRAS::ServirModal(const char* Prepara) {
    QWidget* w = RegistroFormularios::instancia().Crea(kVentanaServir, this);
    if (!w) return -1;  // the registry told the user
    std::unique_ptr<QWidget> ventana(w);
    auto* d = qobject_cast<QDialog*>(w);
    if (!d) return -1;
    if (!QMetaObject::invokeMethod(d, Prepara, Qt::DirectConnection))
        throw fb::Error(QStringLiteral("La ventana de servir no prepara %1").arg(QLatin1String(Prepara)));
    return EjecutaServir ? EjecutaServir(*d) : d->exec();
}

// Serves the whole saved order through the window. Only an accepted window sets the values to
// locate in the receipts screen and reloads the orders.
void THPEDIDOSCOMPRAS::ConvertirAlbaran() {
    const TCabeceraPedidoCompras c = CabeceraActual();
    if (c.Documento <= 0) return;
    shell::EjecutaComando(lcCompras, "ConvertirAlbaran", [&] {
        // An open receipt screen is closed, so that it shows the new receipt when opened again.
        DMProcesos().CierraFormulario(QStringLiteral("HAlbaranesEntradas"));
        if (!ServirPedidosCompras::DelPrograma().AbrePedido(c.Documento))
            throw fb::Error(QStringLiteral("Pedido No Existe ..."));
        // The window shows what failed itself and closes without OK: no success follows then.
        if (ServirModal("PreparaPedidoCompra") != QDialog::Accepted) return true;
        PedidoLocalizar = c.Pedido;
        PresupuestoLocalizar = c.Presupuesto;
        if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Desea Ud. Abrir Ventana Albaranes ..."),
                          core::Botones::OkCancel) == core::Respuesta::Ok)
            DMProcesos().EjecutaOpcionMenu(QStringLiteral("AlbaranesEntradas"));
        CargaPedidos();
        return true;
    });
    BCabPedidosCompras->setFocus();
}

// Serves the current line into a receipt. A line with no units left only shows the completed
// notice.
void THPEDIDOSCOMPRAS::ServirLineaALinea() {
    const TCabeceraPedidoCompras c = CabeceraActual();
    // A line being typed is saved first: the window reads it as stored.
    if (LineaPendiente && !GrabaLineaActual()) return;
    const int fila = BLinPedidosCompras->currentRow();
    if (c.Documento <= 0 || fila < 0 || size_t(fila) >= lineas_.size() || lineas_[size_t(fila)].Primario <= 0) return;
    const double primario = lineas_[size_t(fila)].Primario;
    shell::EjecutaComando(lcCompras, "ServirLineaALinea", [&] {
        if (lineas_[size_t(fila)].TotalUnidades == 0) {
            core::mensaje(core::TipoMensaje::Aviso, ServirPedidosCompras::kLineaCompletada);
            return true;
        }
        if (!ServirPedidosCompras::DelPrograma().AbrePedido(c.Documento, primario))
            throw fb::Error(QStringLiteral("Pedido No Existe ..."));
        TDMFactu& f = DMFactu();
        // The counters are zeroed before the window opens, so the values read after Accept are
        // only those the window set. They are then discounted from the line.
        f.UnidadesServidas = 0;
        f.MetrosServidos = 0;
        f.PiezasServidas = 0;
        if (ServirModal("PreparaLineaCompra") != QDialog::Accepted) return true;
        ServirPedidosCompras::DelPrograma().DescuentaLinea(primario, f.UnidadesServidas, f.MetrosServidos,
                                                           f.PiezasServidas);
        CargaLineas();
        return true;
    });
    // After CargaLineas the same row is selected again if it still exists.
    if (fila < BLinPedidosCompras->rowCount()) BLinPedidosCompras->setCurrentCell(fila, 0);
    BLinPedidosCompras->setFocus();
}
