/*
 * Builds a modal dialog that replaces the bills the current user has marked with a new series of
 * bills, and can also record an accounting entry for the change. FormCreate loads the payment
 * methods, the marked bills and their total into the upper list. BGeneraRecibosClick splits that
 * total into new bills shown in the lower list and keeps their generated values in nuevos_.
 * BRecalificarClick reads the lower list back through NuevosDeLaLista and hands everything to
 * RecalificacionDeuda in one Recalifica call. The current row of the upper list picks the bill
 * whose third party and account are shown and passed to GeneraRecibos, and key handling keeps
 * Enter inside the lower list, where it walks the editable columns.
 */
#include "ClienteServidor/Facturacion/treasury/THRECALIFICACIONDEUDA.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"

namespace {

// Number mask used by Euros for every amount shown: the marked bills' cobro and pago, the total
// and the new bills' amounts.
const QString kEuros = QStringLiteral("###,###,###.##");

// The columns of the new bills' list; the "FP" column ends the Enter walk.
enum ColumnaNueva { cImporte, cVencimiento, cObservaciones, cFormaPago, cCodigoCuenta, cMedioPago, cRecibeDocumento };

// Cells are read-only unless editable is set, by clearing ItemIsEditable, so in the new bills'
// list only cells created with true accept typing.
QTableWidgetItem* Celda(const QString& texto, bool editable = false) {
    auto* i = new QTableWidgetItem(texto);
    if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

QString Euros(double v) { return fb::formatNumber(v, kEuros); }

QPushButton* Boton(const QString& nombre, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setAutoDefault(false);  // Enter belongs to the list
    return b;
}

}  // namespace

// Builds every widget and connection but reads no data; FormCreate must run afterwards to fill the
// lists, as RegistraTHRECALIFICACIONDEUDA does.
THRECALIFICACIONDEUDA::THRECALIFICACIONDEUDA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HRECALIFICACIONDEUDA"));
    setWindowTitle(QStringLiteral("Recalificación Deuda"));
    auto* raiz = new QVBoxLayout(this);

    auto* cabecera = new QHBoxLayout;
    LCabecera = new QLabel(QStringLiteral("Recalificación Deuda"));
    QFont f = LCabecera->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    LCabecera->setFont(f);
    // Its one item runs the recalification when activated, the same as the Recalificar button; see
    // the connections at the end.
    MCRecalificacionDeuda = new QComboBox;
    MCRecalificacionDeuda->setObjectName(QStringLiteral("MCRecalificacionDeuda"));
    MCRecalificacionDeuda->addItem(QStringLiteral("Recalificación Deudas"));
    auto* lMenu = new QLabel(QStringLiteral("&Menu Recalificación"));
    lMenu->setBuddy(MCRecalificacionDeuda);
    cabecera->addWidget(LCabecera, 1);
    cabecera->addWidget(lMenu);
    cabecera->addWidget(MCRecalificacionDeuda);
    raiz->addLayout(cabecera);

    PRecalificacion = new QTabWidget;
    PRecalificacion->setObjectName(QStringLiteral("PRecalificacion"));
    // Only one page exists, so the tab bar is hidden and the tab widget just frames that page.
    PRecalificacion->tabBar()->hide();
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TRecalificacion"));
    PRecalificacion->addTab(pagina, QStringLiteral("Recalificación"));
    raiz->addWidget(PRecalificacion, 1);
    auto* v = new QVBoxLayout(pagina);

    // New terms.
    auto* terminos = new QGroupBox;
    auto* ht = new QHBoxLayout(terminos);
    CNuevoFormaPago = new QComboBox;
    CNuevoFormaPago->setObjectName(QStringLiteral("CNuevoFormaPago"));
    CNuevoFormaPago->setMinimumContentsLength(22);
    CNumeroRecibos = new QComboBox;
    CNumeroRecibos->setObjectName(QStringLiteral("CNumeroRecibos"));
    // Choices 1 to 50; BGeneraRecibosClick reads the number from the item text, so index 0 means
    // one bill.
    for (int i = 1; i <= 50; ++i) CNumeroRecibos->addItem(QString::number(i));
    CDias = new QComboBox;
    CDias->setObjectName(QStringLiteral("CDias"));
    // The order is kept as listed, so FormCreate's index 0 makes 30 the default; the value is read
    // back from the text, not the index.
    CDias->addItems({QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("20"), QStringLiteral("10")});
    EFechaInicio = new QLineEdit;
    EFechaInicio->setObjectName(QStringLiteral("EFechaInicio"));
    // The mask allows only digits in a two-digit day, month and year layout; the text is parsed by
    // RecalificacionDeuda::Fecha when bills are generated.
    EFechaInicio->setInputMask(QStringLiteral("99/99/99"));
    EFechaInicio->setMaximumWidth(90);
    BGeneraRecibos = Boton(QStringLiteral("BGeneraRecibos"), QStringLiteral("Genera Recibos"));
    auto campo = [&](const QString& texto, QWidget* w) {
        auto* l = new QLabel(texto);
        l->setBuddy(w);
        ht->addWidget(l);
        ht->addWidget(w);
    };
    campo(QStringLiteral("Nueva Forma Pago"), CNuevoFormaPago);
    campo(QStringLiteral("Nº Recibos"), CNumeroRecibos);
    campo(QStringLiteral("Dias"), CDias);
    campo(QStringLiteral("Primer Vencimiento"), EFechaInicio);
    ht->addStretch();
    ht->addWidget(BGeneraRecibos);
    v->addWidget(terminos);

    // Marked bills.
    auto* marcadas = new QGroupBox;
    auto* vm = new QVBoxLayout(marcadas);
    // Nine read-only columns filled row for row from marcados_, so a row index here is an index
    // into marcados_, which Actual relies on.
    BCobroPago = new QTableWidget(0, 9);
    BCobroPago->setObjectName(QStringLiteral("BCobroPago"));
    BCobroPago->setHorizontalHeaderLabels({QStringLiteral("Factura"), QStringLiteral("Fecha Fra."),
                                           QStringLiteral("Cobro"), QStringLiteral("Pago"),
                                           QStringLiteral("Vencimiento"), QStringLiteral("FP"),
                                           QStringLiteral("Medio Pago"), QStringLiteral("DC"), QStringLiteral("ER")});
    BCobroPago->setSelectionBehavior(QAbstractItemView::SelectRows);
    BCobroPago->setSelectionMode(QAbstractItemView::SingleSelection);
    BCobroPago->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BCobroPago->verticalHeader()->hide();
    BCobroPago->horizontalHeader()->setStretchLastSection(true);
    vm->addWidget(BCobroPago);
    auto* datos = new QHBoxLayout;
    auto soloLectura = [&](const char* nombre, const QString& texto, int ancho) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(nombre));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (ancho) e->setMaximumWidth(ancho);
        if (!texto.isEmpty()) datos->addWidget(new QLabel(texto));
        datos->addWidget(e, ancho ? 0 : 1);
        return e;
    };
    ETercero = soloLectura("ETercero", QString(), 80);
    ECodigoCuenta = soloLectura("ECodigoCuenta", QString(), 100);
    EDenominacion = soloLectura("EDenominacion", QString(), 0);
    ETotal = soloLectura("ETotal", QStringLiteral("Total"), 120);
    ETotal->setAlignment(Qt::AlignRight);
    vm->addLayout(datos);
    v->addWidget(marcadas, 1);

    // New bills.
    BPendientes = new QTableWidget(0, 7);
    BPendientes->setObjectName(QStringLiteral("BPendientes"));
    BPendientes->setHorizontalHeaderLabels(
        {QStringLiteral("Importe"), QStringLiteral("Vencimiento"), QStringLiteral("Observaciones"),
         QStringLiteral("FP"), QStringLiteral("CodigoCuenta"), QStringLiteral("MedioPago"), QStringLiteral("DC")});
    BPendientes->setSelectionBehavior(QAbstractItemView::SelectRows);
    BPendientes->setSelectionMode(QAbstractItemView::SingleSelection);
    BPendientes->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    BPendientes->verticalHeader()->hide();
    BPendientes->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see key presses on the list before the view handles them.
    BPendientes->installEventFilter(this);
    v->addWidget(BPendientes, 1);

    // Entry.
    auto* asiento = new QGroupBox;
    auto* ha = new QHBoxLayout(asiento);
    CAsientoContable = new QComboBox;
    CAsientoContable->setObjectName(QStringLiteral("CAsientoContable"));
    CAsientoContable->addItems({QStringLiteral("Si"), QStringLiteral("No")});
    EFechaAsiento = new QLineEdit;
    EFechaAsiento->setObjectName(QStringLiteral("EFechaAsiento"));
    EFechaAsiento->setMaximumWidth(90);
    ESerieAsiento = new QLineEdit;
    ESerieAsiento->setObjectName(QStringLiteral("ESerieAsiento"));
    // One character for the entry's series; FormCreate sets it to 0.
    ESerieAsiento->setMaxLength(1);
    ESerieAsiento->setMaximumWidth(40);
    EReferencia = new QLineEdit;
    EReferencia->setObjectName(QStringLiteral("EReferencia"));
    EReferencia->setMaxLength(6);  // the bills' invoice column
    EReferencia->setMaximumWidth(90);
    BRecalificar = Boton(QStringLiteral("BRecalificar"), QStringLiteral("Recalificar"));
    auto campoAsiento = [&](const QString& texto, QWidget* w) {
        auto* l = new QLabel(texto);
        l->setBuddy(w);
        ha->addWidget(l);
        ha->addWidget(w);
    };
    campoAsiento(QStringLiteral("Asiento Contable"), CAsientoContable);
    campoAsiento(QStringLiteral("Fecha Asiento"), EFechaAsiento);
    campoAsiento(QStringLiteral("Serie Asiento"), ESerieAsiento);
    campoAsiento(QStringLiteral("Referencia"), EReferencia);
    ha->addStretch();
    ha->addWidget(BRecalificar);
    v->addWidget(asiento);

    connect(BGeneraRecibos, &QPushButton::clicked, this, [this] { BGeneraRecibosClick(); });
    connect(BRecalificar, &QPushButton::clicked, this, [this] { BRecalificarClick(); });
    connect(MCRecalificacionDeuda, &QComboBox::activated, this, [this](int) { BRecalificarClick(); });
    // Moving through the marked bills refreshes the third party, account and name fields below the
    // list.
    connect(BCobroPago, &QTableWidget::currentCellChanged, this, [this] { MuestraActual(); });
    // Enter in a cell: on to the next column; the "FP" column ends the row's edit.
    connect(BPendientes->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint pista) {
                // The standard delegate closes its editor with SubmitModelCache when Enter or
                // Return is pressed, so only that key moves on; Tab, Esc or a click close with
                // other hints and are left to the view.
                if (pista == QAbstractItemDelegate::SubmitModelCache)
                    SiguienteColumna(BPendientes->currentRow(), BPendientes->currentColumn());
            });
    resize(900, 600);
}

// Loads the data and sets the defaults; it expects the constructor's widgets and is called once
// after construction.
void THRECALIFICACIONDEUDA::FormCreate() {
    TRegistroAp& ap = TAp();
    // A user without a department posts in the first one from now on.
    if (ap.DepartamentoUsuario == 0) ap.DepartamentoUsuario = 1;
    // The payment methods and the marked bills for the user's code are read inside EjecutaComando;
    // if that fails, marcados_ keeps its previous contents, empty on a fresh dialog.
    shell::EjecutaComando(lcTesoreria, "Recalificación, lectura", [&] {
        RecalificacionDeuda servicio = RecalificacionDeuda::DelPrograma();
        CNuevoFormaPago->clear();
        // Each item shows the method's name and carries its code as data, which
        // BGeneraRecibosClick reads with currentData.
        for (const auto& f : servicio.FormasPago()) CNuevoFormaPago->addItem(f.Denominacion, f.Codigo);
        marcados_ = servicio.Marcados(ap.CodigoUsuario);
    });
    // Selects the first method, or none when the read left the combo empty; with none,
    // currentData().toInt() later yields 0.
    CNuevoFormaPago->setCurrentIndex(CNuevoFormaPago->count() ? 0 : -1);
    CNumeroRecibos->setCurrentIndex(0);
    CDias->setCurrentIndex(0);

    BCobroPago->setRowCount(static_cast<int>(marcados_.size()));
    for (int i = 0; i < static_cast<int>(marcados_.size()); ++i) {
        const auto& m = marcados_[static_cast<size_t>(i)];
        BCobroPago->setItem(i, 0, Celda(m.Factura));
        BCobroPago->setItem(i, 1, Celda(FuncionesFechas::FechaCorta(m.FechaFra)));
        // A zero cobro or pago shows as an empty cell rather than a formatted zero.
        BCobroPago->setItem(i, 2, Celda(m.Cobro != 0 ? Euros(m.Cobro) : QString()));
        BCobroPago->setItem(i, 3, Celda(m.Pago != 0 ? Euros(m.Pago) : QString()));
        BCobroPago->setItem(i, 4, Celda(FuncionesFechas::FechaCorta(m.Vencimiento)));
        BCobroPago->setItem(i, 5, Celda(QString::number(m.FormaPago)));
        BCobroPago->setItem(i, 6, Celda(m.MedioPago));
        BCobroPago->setItem(i, 7, Celda(m.RecibeDocumento));
        BCobroPago->setItem(i, 8, Celda(m.RecibidoDocumento));
        for (int c : {2, 3}) BCobroPago->item(i, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    BCobroPago->resizeColumnsToContents();
    // Makes the first bill current so MuestraActual shows its data; with no bills the fields stay
    // empty.
    if (!marcados_.empty()) BCobroPago->setCurrentCell(0, 0);
    // Total of all marked bills, whatever row is current; it is the amount BGeneraRecibosClick
    // splits into new bills.
    total_ = RecalificacionDeuda::Total(marcados_);
    ETotal->setText(Euros(total_));
    MuestraActual();

    // Both dates start at today in the same short format the lists use.
    const QString hoy = FuncionesFechas::FechaCorta(core::Reloj::hoy());
    EFechaInicio->setText(hoy);
    EFechaAsiento->setText(hoy);
    CAsientoContable->setCurrentIndex(0);
    ESerieAsiento->setText(QStringLiteral("0"));
    CNuevoFormaPago->setFocus();
}

// The current row of the marked list, falling back to the first bill when no row is current, and
// nullptr only when nothing is marked. The pointer points into marcados_, so it stays valid only
// until marcados_ is reassigned.
const RecalificacionDeuda::TEfecto* THRECALIFICACIONDEUDA::Actual() const {
    const int f = BCobroPago->currentRow();
    if (f < 0 || f >= static_cast<int>(marcados_.size())) return marcados_.empty() ? nullptr : &marcados_.front();
    return &marcados_[static_cast<size_t>(f)];
}

// Shows the current bill's third party, account and name, or clears all three when no bill is
// marked.
void THRECALIFICACIONDEUDA::MuestraActual() {
    const RecalificacionDeuda::TEfecto* m = Actual();
    ETercero->setText(m ? QString::number(m->Tercero) : QString());
    ECodigoCuenta->setText(m ? m->CodigoCuenta : QString());
    EDenominacion->setText(m ? m->Denominacion : QString());
}

// Empties the list and nuevos_ first, so a failed generation leaves no stale bills for
// BRecalificarClick to read.
bool THRECALIFICACIONDEUDA::BGeneraRecibosClick() {
    BPendientes->setRowCount(0);
    nuevos_.clear();
    // Taken before the command so the lambda uses the bill current when the button was pressed;
    // with no marked bills a default TEfecto is passed instead.
    const RecalificacionDeuda::TEfecto* actual = Actual();
    if (!shell::EjecutaComando(lcTesoreria, "Recalificación, recibos", [&] {
            const RecalificacionDeuda::TFormaPago forma =
                RecalificacionDeuda::DelPrograma().FormaPago(CNuevoFormaPago->currentData().toInt());
            const QDate inicio = RecalificacionDeuda::Fecha(EFechaInicio->text());
            // Both counts come from the combos' item texts; for example, the defaults at index 0
            // pass 1 bill and 30 days, with total_ and the parsed first due date.
            nuevos_ = RecalificacionDeuda::GeneraRecibos(total_, CNumeroRecibos->currentText().toInt(),
                                                         CDias->currentText().toInt(), inicio, forma,
                                                         actual ? *actual : RecalificacionDeuda::TEfecto{});
        }))
        return false;
    BPendientes->setRowCount(static_cast<int>(nuevos_.size()));
    for (int i = 0; i < static_cast<int>(nuevos_.size()); ++i) {
        const auto& n = nuevos_[static_cast<size_t>(i)];
        // Amount, due date, notes and account are editable; payment method, medium and document
        // stay read-only and are only ever taken from nuevos_.
        BPendientes->setItem(i, cImporte, Celda(Euros(n.Importe), true));
        BPendientes->item(i, cImporte)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        BPendientes->setItem(i, cVencimiento, Celda(FuncionesFechas::FechaCorta(n.Vencimiento), true));
        BPendientes->setItem(i, cObservaciones, Celda(n.Observaciones, true));
        BPendientes->setItem(i, cFormaPago, Celda(QString::number(n.FormaPago)));
        BPendientes->setItem(i, cCodigoCuenta, Celda(n.CodigoCuenta, true));
        BPendientes->setItem(i, cMedioPago, Celda(n.MedioPago));
        BPendientes->setItem(i, cRecibeDocumento, Celda(n.RecibeDocumento));
    }
    BPendientes->resizeColumnsToContents();
    // Puts the cursor on the first amount so Enter starts the edit there.
    if (!nuevos_.empty()) BPendientes->setCurrentCell(0, cImporte);
    BPendientes->setFocus();
    return true;
}

// Starts from a copy of nuevos_ so the read-only values come from generation, then overwrites
// amount, due date, notes and account from each row's cells. Row i must exist for each entry,
// which holds because BGeneraRecibosClick builds one row per entry. Throws ErrorConversion on an
// amount that is not a number.
std::vector<RecalificacionDeuda::TNuevoEfecto> THRECALIFICACIONDEUDA::NuevosDeLaLista() const {
    std::vector<RecalificacionDeuda::TNuevoEfecto> nuevos = nuevos_;
    for (int i = 0; i < static_cast<int>(nuevos.size()); ++i) {
        auto& n = nuevos[static_cast<size_t>(i)];
        // Dots are dropped before the number check, so a text such as '1.234,56' is checked as
        // '1234,56'.
        const QString importe = BPendientes->item(i, cImporte)->text().trimmed().remove(u'.');
        if (!FuncionesTexto::EsNumero(importe))
            throw FuncionesTexto::ErrorConversion(QStringLiteral("'%1' no es un importe válido").arg(importe));
        // Rounded to two decimals after conversion.
        n.Importe = FuncionesTexto::Redondea(FuncionesTexto::TextoToReal(importe), 2);
        // The typed due date goes through the same Fecha parsing as the date fields.
        n.Vencimiento = RecalificacionDeuda::Fecha(BPendientes->item(i, cVencimiento)->text());
        n.Observaciones = BPendientes->item(i, cObservaciones)->text();
        n.CodigoCuenta = BPendientes->item(i, cCodigoCuenta)->text().trimmed();
    }
    return nuevos;
}

// Builds the entry parameters from the dialog and the application record, then reads the entry
// date and new bills and calls Recalifica inside one try block, so a bad date or amount stops
// everything before Recalifica runs.
bool THRECALIFICACIONDEUDA::BRecalificarClick() {
    const TRegistroAp& ap = TAp();
    RecalificacionDeuda::TAsiento a;
    // The entry is written only when the combo shows exactly "Si".
    a.Escribe = CAsientoContable->currentText() == QLatin1String("Si");
    a.Serie = ESerieAsiento->text().trimmed();
    a.Referencia = EReferencia->text().trimmed();
    // Falls back to department 1 like FormCreate, without changing the record.
    a.Departamento = ap.DepartamentoUsuario == 0 ? 1 : ap.DepartamentoUsuario;
    a.Periodo = ap.Periodo;
    a.ConceptoCobros = ap.Cobros;
    a.ConceptoPagos = ap.Pagos;
    a.ConceptoVarios = ap.ConceptoVarios;
    try {
        const QDate fecha = RecalificacionDeuda::Fecha(EFechaAsiento->text());
        const auto nuevos = NuevosDeLaLista();
        RecalificacionDeuda::DelPrograma().Recalifica(ap.CodigoUsuario, fecha, nuevos, a);
    } catch (const fb::Error& e) {
        // Rolled back whole; the message names the table of a broken relation.
        qCWarning(lcTesoreria) << "Recalificación anulada:" << e.message();
        // Passes the database message to DMFactu's database error handler together with the
        // internal query of DMConta's FApuntes.
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, &DMConta().FApuntes.IBSQLInterno);
        return false;
    } catch (const std::exception& e) {
        // Other exceptions are shown as a notice, and the dialog stays open so the values can be
        // corrected.
        core::mensaje(core::TipoMensaje::Aviso, QString::fromUtf8(e.what()));
        return false;
    }
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Cobros Recalificados Satisfactoriamente ..."));
    // Closes the dialog as accepted only after Recalifica has returned.
    accept();
    return true;
}

// True while a cell editor has the focus; eventFilter uses it so Enter inside an editor is left to
// the delegate.
bool THRECALIFICACIONDEUDA::EditandoNuevos() const {
    // A cell's editor is a child of the list holding the focus.
    const QWidget* foco = QApplication::focusWidget();
    return foco && foco != BPendientes && BPendientes->isAncestorOf(foco);
}

// Moves the edit one column right after Enter: from Importe to Vencimiento to Observaciones.
// CodigoCuenta, though editable, is never reached by this walk.
void THRECALIFICACIONDEUDA::SiguienteColumna(int fila, int columna) {
    const int siguiente = columna + 1;
    // For example, column 2 gives 3, which is not below cFormaPago (3), so nothing happens; a row
    // of -1 means there is no current row.
    if (fila < 0 || siguiente >= cFormaPago) return;  // the row is done
    BPendientes->setCurrentCell(fila, siguiente);
    BPendientes->editItem(BPendientes->item(fila, siguiente));
}

// Enter on the list itself, not in an editor, starts editing the current row at its amount and is
// consumed; every other event goes to the base filter.
bool THRECALIFICACIONDEUDA::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == BPendientes && evento->type() == QEvent::KeyPress && !EditandoNuevos()) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && BPendientes->currentRow() >= 0) {
            // Enter on a row: its edit starts on the first column.
            const int fila = BPendientes->currentRow();
            BPendientes->setCurrentCell(fila, cImporte);
            BPendientes->editItem(BPendientes->item(fila, cImporte));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void THRECALIFICACIONDEUDA::keyPressEvent(QKeyEvent* evento) {
    // Enter never closes the window; Esc (not taken by a cell's edit) does.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Accepting the event keeps QDialog from running its default-button handling on Enter.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Registers a factory that builds the dialog and runs FormCreate at once, so the window comes back
// already filled.
void RegistraTHRECALIFICACIONDEUDA() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THRECALIFICACIONDEUDA"), [](QWidget* padre) -> QWidget* {
        auto* w = new THRECALIFICACIONDEUDA(padre);
        w->FormCreate();
        return w;
    });
}
