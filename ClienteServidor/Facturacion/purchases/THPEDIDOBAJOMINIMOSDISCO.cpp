/*
 * Shows the proposal rows that PropuestaDisco returns for the current user in a grid, with figures
 * for the current row underneath. filas_ mirrors the grid row for row. Edits to the Fal. and Min.
 * cells are written back through GrabaCelda, while cargando_ keeps the dialog's own writes to the
 * grid from being saved. The toolbar prints the proposal, or asks THDATOSPEDIDODISCO for series
 * and dates and then generates the order, and the form is registered by its class name.
 */
#include "ClienteServidor/Facturacion/purchases/THPEDIDOBAJOMINIMOSDISCO.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace {

// One grid column: the field name listed by Campos(), its title and its width in pixels.
struct ColumnaGrid {
    const char* Campo;
    const char* Titulo;
    int Ancho;
};
// The order here is the grid's column order. The values Muestra lists must follow it, and its
// alignment checks use these indexes: 2 is T, 9 is HV, and 12 onward are prices and margin.
const ColumnaGrid kColumnas[] = {
    {"Articulo", "Articulo", 94},
    {"Grupo", "Tra.Pro.", 54},
    {"TarifaActiva", "T", 16},
    {"Denominacion", "Denominación", 148},
    {"Referencia", "Referencia", 80},
    {"APedir", "Fal.", 32},
    {"Minimos", "Min.", 31},
    {"FechaUltimaCompra", "F.U.C.", 60},
    {"FechaUltimaVenta", "F.U.V.", 61},
    {"HistoricoVenta", "HV", 25},
    {"FechaLanzamiento", "Lanz.", 60},
    {"Estilo", "Estilo", 64},
    {"PrecioUltimaCompra", "P.U.C.", 56},
    {"PrecioUltimaVenta", "P.U.V.", 57},
    {"Margen", "Margen", 60},
};

// Shown when an edited cell holds something that is not a number.
const QString kRevise = QStringLiteral("Revise Condiciones de Validación ...");

// Zero values are drawn blank, as the grid of the system paints them.
QString Cantidad(double v) {
    if (v == 0) return {};
    // Uses four decimals, strips trailing zeros and a bare point, then uses a decimal comma. For
    // example, 12.5 gives 12.5000, then 12.5, then 12,5, and 3 gives 3.
    QString t = QString::number(v, 'f', 4);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Always two decimals with a comma and no grouping, blank on zero. For example, 7.5 gives 7,50.
QString Importe(double v) {
    return v == 0 ? QString() : QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// An invalid or null date is drawn blank.
QString Fecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

// Toolbar buttons take no focus, so clicking one leaves focus in the grid.
QToolButton* BotonBarra(QWidget* padre, const char* nombre, const QString& texto, const QString& hint) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The figures under the grid are read-only, right-aligned and left out of focus.
QLineEdit* Dato(QWidget* padre, const char* nombre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    return e;
}

}  // namespace

// The field names in grid order, built once on the first call.
const QStringList& THPEDIDOBAJOMINIMOSDISCO::Campos() {
    static const QStringList c = [] {
        QStringList l;
        for (const ColumnaGrid& k : kColumnas) l << QString::fromLatin1(k.Campo);
        return l;
    }();
    return c;
}

THPEDIDOBAJOMINIMOSDISCO::THPEDIDOBAJOMINIMOSDISCO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HPEDIDOBAJOMINIMOSDISCO"));
    setWindowTitle(QStringLiteral("Ultimo Pedido Procesado"));
    // Usuario is fixed here, and every PropuestaDisco call in the dialog uses it.
    Usuario = TAp().CodigoUsuario;

    auto* barra = new QHBoxLayout;
    BImprimir = BotonBarra(this, "BImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir Pedido Temporal"));
    BProcesar = BotonBarra(this, "BProcesar", QStringLiteral("Procesar"), QStringLiteral("Procesar Pedido"));
    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    BPrimero = BotonBarra(DBNavigator1, "BPrimero", QStringLiteral("|<"), QStringLiteral("Primero"));
    BAnterior = BotonBarra(DBNavigator1, "BAnterior", QStringLiteral("<"), QStringLiteral("Anterior"));
    BSiguiente = BotonBarra(DBNavigator1, "BSiguiente", QStringLiteral(">"), QStringLiteral("Siguiente"));
    BUltimo = BotonBarra(DBNavigator1, "BUltimo", QStringLiteral(">|"), QStringLiteral("Ultimo"));
    for (QToolButton* b : {BPrimero, BAnterior, BSiguiente, BUltimo}) nav->addWidget(b);
    barra->addWidget(BImprimir);
    barra->addWidget(BProcesar);
    barra->addSpacing(12);
    barra->addWidget(DBNavigator1);
    barra->addStretch(1);

    BPedidosBajoMinimos = new QTableWidget(this);
    BPedidosBajoMinimos->setObjectName(QStringLiteral("BPedidosBajoMinimos"));
    BPedidosBajoMinimos->setColumnCount(int(std::size(kColumnas)));
    QStringList titulos;
    for (const ColumnaGrid& k : kColumnas) titulos << QString::fromUtf8(k.Titulo);
    BPedidosBajoMinimos->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < int(std::size(kColumnas)); ++i) BPedidosBajoMinimos->setColumnWidth(i, kColumnas[i].Ancho);
    BPedidosBajoMinimos->setSelectionBehavior(QAbstractItemView::SelectRows);
    BPedidosBajoMinimos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BPedidosBajoMinimos->verticalHeader()->setDefaultSectionSize(20);
    // Typing, a double click or the edit key opens an editor. Only cells that Muestra flags as
    // editable, Fal. and Min., accept one.
    BPedidosBajoMinimos->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::EditKeyPressed);

    auto* estadisticas = new QWidget(this);
    estadisticas->setObjectName(QStringLiteral("PEstadisticas"));
    auto* rej = new QGridLayout(estadisticas);
    rej->setContentsMargins(0, 0, 0, 0);
    rej->addWidget(new QLabel(QStringLiteral("Estadísticas"), estadisticas), 0, 0, 1, 3);
    rej->addWidget(new QLabel(QStringLiteral("Meses Anteriores"), estadisticas), 0, 3, 1, 3);
    EActual = Dato(estadisticas, "EActual");
    EMinimos = Dato(estadisticas, "EMinimos");
    EHistoricoVenta = Dato(estadisticas, "EHistoricoVenta");
    EM11 = Dato(estadisticas, "EM11");
    EM12 = Dato(estadisticas, "EM12");
    EM13 = Dato(estadisticas, "EM13");
    // The six labels go in row 1, columns 0 to 5, with their fields below them in row 2. Column 6
    // stretches to keep the figures to the left.
    const std::pair<const char*, QLineEdit*> datos[] = {
        {"Actuales", EActual}, {"Mínimos", EMinimos}, {"Hist.Ventas", EHistoricoVenta},
        {"N-1", EM11},         {"N-2", EM12},         {"N-3", EM13}};
    int c = 0;
    for (const auto& [etiqueta, campo] : datos) {
        rej->addWidget(new QLabel(QString::fromUtf8(etiqueta), estadisticas), 1, c);
        rej->addWidget(campo, 2, c++);
    }
    rej->setColumnStretch(6, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(barra);
    raiz->addWidget(BPedidosBajoMinimos, 1);
    raiz->addWidget(estadisticas);
    resize(1040, 560);

    connect(BImprimir, &QToolButton::clicked, this, &THPEDIDOBAJOMINIMOSDISCO::BImprimirClick);
    connect(BProcesar, &QToolButton::clicked, this, &THPEDIDOBAJOMINIMOSDISCO::BProcesarClick);
    QTableWidget* g = BPedidosBajoMinimos;
    connect(BPrimero, &QToolButton::clicked, this, [this] { Ve(0); });
    // Ve clamps the row. For example, Anterior with no current row asks for -2 and lands on row 0,
    // and Siguiente on the last row stays there.
    connect(BAnterior, &QToolButton::clicked, this, [this, g] { Ve(g->currentRow() - 1); });
    connect(BSiguiente, &QToolButton::clicked, this, [this, g] { Ve(g->currentRow() + 1); });
    connect(BUltimo, &QToolButton::clicked, this, [this, g] { Ve(g->rowCount() - 1); });
    // Every move of the current cell refreshes the figures, including moves made by the navigation
    // buttons.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int fila) { MuestraEstadisticas(fila); });
    // Only user edits reach GrabaCelda, because Muestra and GrabaCelda set cargando_ around their
    // own writes.
    connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!cargando_) GrabaCelda(i->row(), i->column(), i->text());
    });

    // Loads at construction, so the dialog opens already filled.
    AbrePropuesta();
}

void THPEDIDOBAJOMINIMOSDISCO::AbrePropuesta() {
    // Muestra runs after the command whatever its outcome, drawing filas_ as it then stands.
    shell::EjecutaComando(lcCompras, "AbrePropuesta", [this] {
        filas_ = PropuestaDisco::DelPrograma().Filas(Usuario);
        return true;
    });
    Muestra();
}

void THPEDIDOBAJOMINIMOSDISCO::Muestra() {
    // cargando_ stays set for the whole rebuild, so the itemChanged signals raised by setItem save
    // nothing.
    cargando_ = true;
    QTableWidget* g = BPedidosBajoMinimos;
    g->setRowCount(int(filas_.size()));
    // Fal. and Min. are found by field name, so the editable and right-aligned columns follow
    // kColumnas.
    const int fal = Columna(QStringLiteral("APedir")), min = Columna(QStringLiteral("Minimos"));
    for (int r = 0; r < int(filas_.size()); ++r) {
        const TFilaPropuestaDisco& f = filas_[size_t(r)];
        // One value per kColumnas entry, in that order. The loop below reads valores up to
        // columnCount.
        const QString valores[] = {f.Articulo,
                                   f.Grupo,
                                   f.TarifaActiva ? QString::number(f.TarifaActiva) : QString(),
                                   f.Denominacion,
                                   f.Referencia,
                                   Cantidad(f.APedir),
                                   Cantidad(f.Minimos),
                                   Fecha(f.FechaUltimaCompra),
                                   Fecha(f.FechaUltimaVenta),
                                   Cantidad(f.HistoricoVenta),
                                   Fecha(f.FechaLanzamiento),
                                   f.Estilo,
                                   Importe(f.PrecioUltimaCompra),
                                   Importe(f.PrecioUltimaVenta),
                                   Importe(f.Margen)};
        for (int c = 0; c < g->columnCount(); ++c) {
            auto* i = new QTableWidgetItem(valores[c]);
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (c == fal || c == min) flags |= Qt::ItemIsEditable;
            i->setFlags(flags);
            if (c == fal || c == min || c == 2 || c == 9 || c >= 12)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, i);
        }
    }
    cargando_ = false;
    // Making the first row's Fal. cell current lets typing start editing the quantity to order at
    // once.
    if (g->rowCount() > 0) g->setCurrentCell(0, fal);
    // Called directly as well, which covers an empty grid and a current cell that did not change.
    MuestraEstadisticas(g->currentRow());
}

void THPEDIDOBAJOMINIMOSDISCO::MuestraEstadisticas(int Fila) {
    const bool hay = Fila >= 0 && Fila < int(filas_.size());
    // A row outside filas_ is shown as a value-initialised row.
    const TFilaPropuestaDisco f = hay ? filas_[size_t(Fila)] : TFilaPropuestaDisco{};
    EActual->setText(Cantidad(f.Actual));
    EMinimos->setText(Cantidad(f.Minimos));
    EHistoricoVenta->setText(Cantidad(f.HistoricoVenta));
    EM11->setText(Cantidad(f.M11));
    EM12->setText(Cantidad(f.M12));
    EM13->setText(Cantidad(f.M13));
}

void THPEDIDOBAJOMINIMOSDISCO::Ve(int Fila) {
    QTableWidget* g = BPedidosBajoMinimos;
    if (g->rowCount() == 0) return;
    // Keeps the current column, or uses column 0 when there is none.
    g->setCurrentCell(std::clamp(Fila, 0, g->rowCount() - 1), std::max(g->currentColumn(), 0));
}

// Saves one edited Fal. or Min. cell. Any other column, or a row outside filas_, returns false
// with nothing saved.
bool THPEDIDOBAJOMINIMOSDISCO::GrabaCelda(int Fila, int ColumnaGrid, const QString& Texto) {
    if (Fila < 0 || Fila >= int(filas_.size())) return false;
    TFilaPropuestaDisco& f = filas_[size_t(Fila)];
    const bool esMinimo = ColumnaGrid == Columna(QStringLiteral("Minimos"));
    if (!esMinimo && ColumnaGrid != Columna(QStringLiteral("APedir"))) return false;
    const QString t = Texto.trimmed();
    // Rewrites the cell from filas_ under cargando_. After a save it shows the stored value in
    // Cantidad form, and after a refusal or failure it shows the old one.
    const auto vuelve = [&] {
        cargando_ = true;
        BPedidosBajoMinimos->item(Fila, ColumnaGrid)->setText(Cantidad(esMinimo ? f.Minimos : f.APedir));
        cargando_ = false;
    };
    // Empty text is let through to the save, where it goes through the same number conversion as
    // any other entry.
    if (!t.isEmpty() && !FuncionesTexto::EsNumero(t)) {
        core::mensaje(core::TipoMensaje::Aviso, kRevise);
        vuelve();
        return false;
    }
    const bool hecho = shell::EjecutaComando(lcCompras, esMinimo ? "AjustaMinimo" : "GrabaFila", [&] {
        if (esMinimo) {
            // Minimums are kept as whole numbers, compared with the one the edit began with.
            const qint64 nuevo = FuncionesTexto::TextoToEntero(t);
            // AjustaMinimo gets the old minimum and the new one. A true result tells the user the
            // minimums were adjusted, and f.Minimos changes only if the call returned.
            if (PropuestaDisco::DelPrograma().AjustaMinimo(f.Articulo, qint64(f.Minimos), nuevo))
                core::mensaje(core::TipoMensaje::Aviso, PropuestaDisco::kMinimosAjustados);
            f.Minimos = double(nuevo);
        } else {
            const double APedir = FuncionesTexto::TextoToReal(t);
            // Sends the row's Primario with the new quantity and APedir1 and APedir2 as they are
            // held. f.APedir changes only after the call returns.
            PropuestaDisco::DelPrograma().GrabaFila(f.Primario, APedir, f.APedir1, f.APedir2);
            f.APedir = APedir;
        }
        return true;
    });
    vuelve();
    // The figures include Minimos, so they are refreshed after a minimum is saved.
    if (hecho && esMinimo) MuestraEstadisticas(Fila);
    return hecho;
}

bool THPEDIDOBAJOMINIMOSDISCO::FormKeyDown(int Tecla) {
    // Only Esc is handled here; every other key returns false at once.
    if (Tecla != Qt::Key_Escape) return false;
    // A cell being edited has its editor open: the Esc takes the edit away, the cell keeps what
    // it held.
    bool editando = false;
    for (QLineEdit* editor : BPedidosBajoMinimos->viewport()->findChildren<QLineEdit*>()) {
        if (!editor->isVisible()) continue;
        editando = true;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &esc);
    }
    // When an edit was cancelled, the dialog stays open and false is returned. A second Esc then
    // closes it through reject.
    if (editando) return false;
    reject();
    return true;
}

void THPEDIDOBAJOMINIMOSDISCO::keyPressEvent(QKeyEvent* e) {
    // Esc is always consumed here, whether it closes the dialog or only cancels an edit.
    if (e->key() == Qt::Key_Escape) {
        FormKeyDown(e->key());
        return;
    }
    QDialog::keyPressEvent(e);
}

void THPEDIDOBAJOMINIMOSDISCO::BImprimirClick() {
    shell::EjecutaComando(lcCompras, "ImprimePropuesta", [this] {
        return PropuestaDisco::DelPrograma().Imprime(
            Usuario, EligeSalida ? EligeSalida : [](IBQReportGet& l) {
                l.SeleccionaSalida();
                return !l.Cancelado();
            });
    });
    BPedidosBajoMinimos->setFocus();
}

void THPEDIDOBAJOMINIMOSDISCO::BProcesarClick() {
    THDATOSPEDIDODISCO dialogo(DatosPedido, this);
    dialogo.MuestraPedido();
    // EjecutaDatos, when set, runs the data dialog instead of exec. Anything but Accepted leaves
    // without generating an order.
    const int r = EjecutaDatos ? EjecutaDatos(dialogo) : dialogo.exec();
    if (r != QDialog::Accepted) return;
    // UltimoPedido is cleared first, so a failed generation leaves it empty rather than holding
    // the previous order.
    UltimoPedido = {};
    try {
        // The order request is built from DatosPedido's series, order date and delivery date.
        UltimoPedido = PropuestaDisco::DelPrograma().GeneraPedido(Usuario, {DatosPedido.SeriePedidoDatos,
                                                                            DatosPedido.FechaPedidoDatos,
                                                                            DatosPedido.FechaEntregaDatos});
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    BPedidosBajoMinimos->setFocus();
}

// Registers the form under its class name for RegistroFormularios.
void RegistraTHPEDIDOBAJOMINIMOSDISCO() {
    RegistroFormularios::instancia().RegistraForma<THPEDIDOBAJOMINIMOSDISCO>(
        QStringLiteral("THPEDIDOBAJOMINIMOSDISCO"));
}
