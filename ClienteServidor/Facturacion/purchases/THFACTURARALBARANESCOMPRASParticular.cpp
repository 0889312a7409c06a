// The page of one supplier: the suppliers with pending notes, the chosen supplier's notes with the
// ticks kept by the form, and "Facturar" with the supplier's invoice data.
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/RecalculoCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THFACTURARALBARANESCOMPRAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Display mask for amounts. MuestraAlbaranes uses it both for each note's total and for the sum of
// the ticked notes.
const QString kImporte = QStringLiteral("###,###,##0.00");

// Builds a read-only list with one column per title. Widths are applied to the columns in order,
// the last column stretches, and whole rows are selected, several at once unless the caller
// narrows the mode.
QTableWidget* Lista(QWidget* padre, const char* nombre, const QStringList& titulos, std::initializer_list<int> anchos) {
    auto* t = new QTableWidget(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setColumnCount(int(titulos.size()));
    t->setHorizontalHeaderLabels(titulos);
    int i = 0;
    for (int a : anchos) t->setColumnWidth(i++, a);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setDefaultSectionSize(22);
    return t;
}

// Cells are selectable but never editable or user-checkable. Because of that, the tick box in
// column V changes only through MarcaAlbaranes and cannot be toggled by clicking it.
QTableWidgetItem* Celda(const QString& texto, bool derecha = false) {
    auto* c = new QTableWidgetItem(texto);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (derecha) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// Every field made here has a fixed width of 140. Loaded() is called only after TipoPicture and
// the optional mask have both been set.
TIBEditGet* CampoDatos(QWidget* padre, const char* nombre, TTipoPicture picture, const QString& mascara = QString()) {
    auto* e = new TIBEditGet(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->TipoPicture = picture;
    if (!mascara.isEmpty()) e->Picture = mascara;
    e->Loaded();
    e->setFixedWidth(140);
    return e;
}

// Treats the main Return key and the keypad Enter key alike.
bool EsIntro(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

}  // namespace

// Builds the two tabs of the supplier page and wires them together. The suppliers tab is a
// single-choice list. The notes tab holds the notes list and, beside it, the invoice fields and
// the Facturar button. Signals and the event filter link everything to the load, tick and invoice
// methods further down.
void THFACTURARALBARANESCOMPRAS::CreaPaginaParticular() {
    PParticular = new QTabWidget(TParticular);
    PParticular->setObjectName(QStringLiteral("PParticular"));
    TProveedores = new QWidget;
    TProveedores->setObjectName(QStringLiteral("TProveedores"));
    TAlbaranesPendientes = new QWidget;
    TAlbaranesPendientes->setObjectName(QStringLiteral("TAlbaranesPendientes"));
    PParticular->addTab(TProveedores, QStringLiteral("Proveedores"));
    PParticular->addTab(TAlbaranesPendientes, QStringLiteral("AlbaranesPendientes"));

    BProveedores = Lista(TProveedores, "BProveedores",
                         {QStringLiteral("Código"), QStringLiteral("Denominación"), QStringLiteral("Nombre Comercial"),
                          QStringLiteral("Contable")},
                         {80, 260, 200, 100});
    // Only one supplier can be chosen, because CargaAlbaranesProveedor reads the choice through
    // currentRow.
    BProveedores->setSelectionMode(QAbstractItemView::SingleSelection);
    (new QVBoxLayout(TProveedores))->addWidget(BProveedores);

    // Column 4 (V) holds the tick box for each note, drawn from marcas_ by MuestraAlbaranes.
    BAlbaranesPendientes = Lista(TAlbaranesPendientes, "BAlbaranesPendientes",
                                 {QStringLiteral("Albarán"), QStringLiteral("Su Albarán"), QStringLiteral("de Fecha"),
                                  QStringLiteral("de Importe"), QStringLiteral("V")},
                                 {70, 90, 70, 90, 30});
    QWidget* p = TAlbaranesPendientes;
    Serie2 = CampoDatos(p, "Serie2", tpSinPicture);
    Serie2->setMaxLength(1);
    EEntrada = CampoDatos(p, "EEntrada", tpSerie);
    // Takes only the day and month. On Enter, EFechaEntrada2Enter turns them into ESuFecha.
    EFechaEntrada2 = CampoDatos(p, "EFechaEntrada2", tpFecha4, QStringLiteral("##/##"));
    ESuFecha = CampoDatos(p, "ESuFecha", tpFecha6, QStringLiteral("##/##/##"));
    ESuFactura = CampoDatos(p, "ESuFactura", tpSinPicture);
    ESuFactura->setMaxLength(30);
    CFormaPago = new TIBXComboGet(p);
    CFormaPago->setObjectName(QStringLiteral("CFormaPago"));
    CFormaPago->setMinimumWidth(200);
    ESeleccion = CampoDatos(p, "ESeleccion", tpEuros, QStringLiteral("###,###,###.##"));
    // Output only: MuestraAlbaranes writes the ticked total here, and the field takes no focus.
    ESeleccion->setReadOnly(true);
    ESeleccion->setFocusPolicy(Qt::NoFocus);
    EAjuste = CampoDatos(p, "EAjuste", tpEuros, QStringLiteral("###,###,###.##"));
    BFacturar = BotonFormulario(p, "BFacturar", QStringLiteral("Facturar"));

    auto* g = new QGridLayout;
    int n = 0;
    // Each call adds a label and its field as the next grid row, with the field set as the label's
    // buddy. The counter n then places BFacturar under the last field, and the stretch row below
    // it holds everything at the top.
    const auto fila = [&](const QString& titulo, QWidget* w) {
        auto* etiqueta = new QLabel(titulo, p);
        etiqueta->setBuddy(w);
        g->addWidget(etiqueta, n, 0);
        g->addWidget(w, n++, 1);
    };
    fila(QStringLiteral("Serie"), Serie2);
    fila(QStringLiteral("Entrada"), EEntrada);
    fila(QStringLiteral("Fecha Entrada"), EFechaEntrada2);
    fila(QStringLiteral("Su Fecha"), ESuFecha);
    fila(QStringLiteral("Su Factura"), ESuFactura);
    fila(QStringLiteral("Formas Pago"), CFormaPago);
    fila(QStringLiteral("Selección"), ESeleccion);
    fila(QStringLiteral("Ajuste"), EAjuste);
    g->addWidget(BFacturar, n++, 1);
    g->setRowStretch(n, 1);
    auto* l = new QHBoxLayout(p);
    l->addWidget(BAlbaranesPendientes, 1);
    l->addLayout(g);
    (new QVBoxLayout(TParticular))->addWidget(PParticular);

    // Key presses on these widgets go through eventFilter. Enter on a supplier opens its notes,
    // Space ticks notes, and Enter on the entry date fills Su Fecha.
    BProveedores->installEventFilter(this);
    BAlbaranesPendientes->installEventFilter(this);
    EFechaEntrada2->installEventFilter(this);
    // Switching to the notes tab reloads the chosen supplier's notes. The double click and Enter
    // on the suppliers list both reach CargaAlbaranesProveedor only through this signal.
    connect(PParticular, &QTabWidget::currentChanged, this, &THFACTURARALBARANESCOMPRAS::PParticularChange);
    connect(BProveedores, &QTableWidget::cellDoubleClicked, this,
            [this] { PParticular->setCurrentWidget(TAlbaranesPendientes); });
    // The clicked row is selected alone before toggling. A double click therefore flips that one
    // note even when several rows were selected.
    connect(BAlbaranesPendientes, &QTableWidget::cellDoubleClicked, this, [this](int fila) {
        BAlbaranesPendientes->selectRow(fila);
        MarcaAlbaranes();
    });
    connect(BFacturar, &QPushButton::clicked, this, &THFACTURARALBARANESCOMPRAS::BFacturarClick);
}

// Putting the suppliers tab in front first means the later move to the notes tab is a real change,
// so currentChanged fires and the notes reload.
void THFACTURARALBARANESCOMPRAS::FacturarParticularExecute() {
    PFacturarAlbaranes->setCurrentWidget(TParticular);
    PParticular->setCurrentWidget(TProveedores);
    CargaProveedores();
    BProveedores->setFocus(Qt::OtherFocusReason);
}

void THFACTURARALBARANESCOMPRAS::CargaProveedores() {
    try {
        // desdeProveedor_ is passed through as it stands. On success, the call's result replaces
        // the whole list.
        proveedores_ = FacturacionCompras::DelPrograma().ProveedoresPendientes(desdeProveedor_);
    } catch (const fb::Error& e) {
        // The command's one catch: the user is told, and the list is shown empty, not stale.
        proveedores_.clear();
        qCWarning(lcCompras, "Proveedores con albaranes pendientes sin leer: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    // The rows are rebuilt in proveedores_ order. CargaAlbaranesProveedor indexes proveedores_ by
    // the list's current row, so the two must keep the same order.
    BProveedores->setRowCount(int(proveedores_.size()));
    for (int i = 0; i < int(proveedores_.size()); ++i) {
        const TProveedorPendiente& pr = proveedores_[size_t(i)];
        BProveedores->setItem(i, 0, Celda(QString::number(pr.Codigo), true));
        BProveedores->setItem(i, 1, Celda(pr.Denominacion));
        BProveedores->setItem(i, 2, Celda(pr.NombreComercial));
        BProveedores->setItem(i, 3, Celda(pr.CodigoCuentas));
    }
    // The first supplier is preselected, so Enter or a tab switch straight away loads its notes.
    if (!proveedores_.empty()) BProveedores->selectRow(0);
}

void THFACTURARALBARANESCOMPRAS::PParticularChange() {
    // Only a move onto the notes tab loads notes. Going back to suppliers leaves them alone, but
    // the next return reloads and clears every tick.
    if (PParticular->currentWidget() != TAlbaranesPendientes) return;
    CargaAlbaranesProveedor();
    BAlbaranesPendientes->setFocus(Qt::OtherFocusReason);
}

void THFACTURARALBARANESCOMPRAS::CargaAlbaranesProveedor() {
    const int f = BProveedores->currentRow();
    // With no current row, or a row past the list, the account is empty. No query is then made and
    // the notes list shows empty.
    cuentaAlbaranes_ = f >= 0 && f < int(proveedores_.size()) ? proveedores_[size_t(f)].CodigoCuentas : QString();
    albaranes_.clear();
    if (!cuentaAlbaranes_.isEmpty()) {
        try {
            albaranes_ = FacturacionCompras::DelPrograma().AlbaranesProveedor(cuentaAlbaranes_);
        } catch (const fb::Error& e) {
            // The command's one catch: the user is told, and no note of another supplier stays ticked.
            qCWarning(lcCompras, "Albaranes pendientes de %s sin leer: %s", qUtf8Printable(cuentaAlbaranes_),
                      qUtf8Printable(e.message()));
            core::mensaje(core::TipoMensaje::Error, e.message());
        }
    }
    // A reload starts with nothing ticked.
    marcas_.assign(albaranes_.size(), false);
    MuestraAlbaranes();
    if (!albaranes_.empty()) BAlbaranesPendientes->selectRow(0);
}

void THFACTURARALBARANESCOMPRAS::MuestraAlbaranes() {
    // Rebuilds every row on each call and sums Totales over the ticked rows. For example, ticks on
    // 120.50 and 79.50 show 200.00. A sum of zero, including no ticks at all, leaves the field
    // blank.
    BAlbaranesPendientes->setRowCount(int(albaranes_.size()));
    double total = 0;
    for (int i = 0; i < int(albaranes_.size()); ++i) {
        const TAlbaranPendiente& a = albaranes_[size_t(i)];
        BAlbaranesPendientes->setItem(i, 0, Celda(a.Albaran));
        BAlbaranesPendientes->setItem(i, 1, Celda(a.SuAlbaran));
        BAlbaranesPendientes->setItem(i, 2, Celda(a.FechaAlb.toString(QStringLiteral("dd/MM/yy"))));
        BAlbaranesPendientes->setItem(i, 3, Celda(fb::formatNumber(a.Totales, kImporte), true));
        auto* v = Celda(QString());
        v->setCheckState(marcas_[size_t(i)] ? Qt::Checked : Qt::Unchecked);
        BAlbaranesPendientes->setItem(i, 4, v);
        if (marcas_[size_t(i)]) total += a.Totales;
    }
    // The ticked notes' total, worked out from the ticks themselves so that it never drifts.
    ESeleccion->setText(total == 0 ? QString() : fb::formatNumber(total, kImporte));
}

// Flips every selected row, or the current row when nothing is selected. The set holds each row
// once, and rows past marcas_ are skipped. For example, rows 1 and 3 selected with only 1 ticked
// leaves 3 ticked and 1 clear.
void THFACTURARALBARANESCOMPRAS::MarcaAlbaranes() {
    std::set<int> filas;
    for (const QModelIndex& i : BAlbaranesPendientes->selectionModel()->selectedRows()) filas.insert(i.row());
    if (filas.empty() && BAlbaranesPendientes->currentRow() >= 0) filas.insert(BAlbaranesPendientes->currentRow());
    for (int f : filas)
        if (f < int(marcas_.size())) marcas_[size_t(f)] = !marcas_[size_t(f)];
    MuestraAlbaranes();
}

// Returns the Documento of each ticked note in list order. This is the set BFacturarClick sends
// for invoicing.
std::vector<double> THFACTURARALBARANESCOMPRAS::Marcados() const {
    std::vector<double> r;
    for (size_t i = 0; i < albaranes_.size(); ++i)
        if (marcas_[i]) r.push_back(albaranes_[i].Documento);
    return r;
}

// Keeps only the digits typed. Exactly four become the first two, a slash, the next two, a slash
// and the last two characters of the period. Any other count leaves Su Fecha untouched.
void THFACTURARALBARANESCOMPRAS::EFechaEntrada2Enter() {
    const QString t = EFechaEntrada2->text();
    QString digitos;
    for (const QChar c : t)
        if (c.isDigit()) digitos += c;
    if (digitos.size() == 4)
        ESuFecha->setText(digitos.left(2) + u'/' + digitos.mid(2, 2) + u'/' + TAp().Periodo.right(2));
}

// Sends the ticked documents and the invoice fields, trimmed, to the business layer. A failure
// returns before any reload, so the ticks and fields stay. A success reloads the notes.
void THFACTURARALBARANESCOMPRAS::BFacturarClick() {
    TFacturaProveedor f;
    f.Documentos = Marcados();
    f.Serie = Serie2->text().trimmed();
    f.Entrada = EEntrada->text().trimmed();
    f.FechaEntrada = EFechaEntrada2->text().trimmed();
    f.SuFecha = ESuFecha->text().trimmed();
    f.SuFactura = ESuFactura->text().trimmed();
    // The payment form is the combo's selected code converted to an integer.
    f.FormaPago = qint32(FuncionesTexto::TextoToEntero(CFormaPago->CodigoSeleccionado()));
    f.Ajuste = FuncionesTexto::TextoToReal(EAjuste->text());
    TResultadoFacturaProveedor r;
    try {
        r = FacturacionCompras::DelPrograma().FacturaAlbaranesProveedor(f);
    } catch (const negocio::FalloRun& e) {
        if (!e.Motivo().isEmpty())
            qCWarning(lcCompras, "Facturación de albaranes de %s no hecha: %s", qUtf8Printable(cuentaAlbaranes_),
                      qUtf8Printable(e.Motivo()));
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;  // the ticks stay for another try
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;
    }
    // When the service reports an adjustment, the Ajuste field is emptied and the user is told the
    // amount was adjusted.
    if (r.Ajustado) {
        EAjuste->clear();
        core::mensaje(core::TipoMensaje::Aviso, RecalculoCompras::kImporteAjustado);
    }
    // When receipts were made, the receipts form opens modally and is loaded with the new entry
    // through CargaRecibosEntrada, called by name. Otherwise the result's own notice is shown.
    if (r.Recibos) {
        const QString entrada = r.Entrada;
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THRECIBOSCOMPRAS"), this, [&](QDialog& d) {
            QMetaObject::invokeMethod(&d, "CargaRecibosEntrada", Q_ARG(QString, entrada));
        });
    } else {
        core::mensaje(core::TipoMensaje::Aviso, r.Aviso());
    }
    // Reloads the same supplier, whose row is unchanged. The invoiced notes drop out and every
    // tick is cleared.
    CargaAlbaranesProveedor();
}

// Non-key events pass straight through, and TeclaMenu gets the first chance at each key. Keypad
// plus or Enter on the notes moves focus onward, while Space without modifiers ticks the notes or
// the reubicar marks.
bool THFACTURARALBARANESCOMPRAS::eventFilter(QObject* Objeto, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(Objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool teclado = k->modifiers() & Qt::KeypadModifier;
    if (TeclaMenu(Objeto, k)) {
        return true;
    } else if (Objeto == BProveedores && EsIntro(k->key())) {
        PParticular->setCurrentWidget(TAlbaranesPendientes);
        return true;
    } else if (Objeto == BAlbaranesPendientes) {
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            MarcaAlbaranes();
            return true;
        }
        if (EsIntro(k->key()) || (k->key() == Qt::Key_Plus && teclado)) {
            MueveFoco(BAlbaranesPendientes, true);
            return true;
        }
    } else if (Objeto == EFechaEntrada2 && EsIntro(k->key())) {
        // Not consumed: the key still falls through to QDialog::eventFilter after Su Fecha is
        // filled.
        EFechaEntrada2Enter();
    } else if (Objeto == BAlbaranesReubicar && k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
        MarcaAlbaranesReubicar();
        return true;
    }
    return QDialog::eventFilter(Objeto, e);
}
