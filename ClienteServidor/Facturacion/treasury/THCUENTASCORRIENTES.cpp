/*
 * Keeps a bank book: the upper grid lists the banks from the CuentasCorrientes service, and the
 * lower grid holds the selected bank's movements, edited in place and saved one line at a time.
 * bancos_ and apuntes_ match their grids row for row. filaEditada_ marks the line with unsaved
 * edits, and cargando_ is raised while code fills cells so grid signals ignore those changes.
 * GrabaApunte saves that line when the cursor leaves it, on Enter from the Vto. column, before an
 * insert and before Escape closes. Service calls run through shell::EjecutaComando, whose false
 * result means failure, and FormCreate must follow construction.
 */
#include "ClienteServidor/Facturacion/treasury/THCUENTASCORRIENTES.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresoraProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {

using CC = CuentasCorrientes;

// Zero values are drawn blank.
QString Euros(double v) { return v == 0 ? QString() : fb::formatNumber(v, QStringLiteral("###,###,##0.00")); }
// Invalid dates, such as a default QDate, are drawn blank.
QString Fecha(const QDate& d) { return d.isValid() ? FuncionesFechas::FechaCorta(d) : QString(); }

// Cells are editable unless told otherwise; clearing ItemIsEditable keeps the grid's edit triggers
// off that cell.
QTableWidgetItem* Celda(const QString& t, bool editable = true) {
    auto* i = new QTableWidgetItem(t);
    if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

}  // namespace

THCUENTASCORRIENTES::THCUENTASCORRIENTES(QWidget* parent) : QDialog(parent) {
    // Searches go through this member, here the general search window with the dialog as parent.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    setObjectName(QStringLiteral("HCUENTASCORRIENTES"));
    setWindowTitle(QStringLiteral("Mantenimiento Cuentas Corrientes"));
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    NBanco = new TIBNavegador(this);
    NBanco->setObjectName(QStringLiteral("NBanco"));
    arriba->addWidget(NBanco);
    auto* titulo = new QLabel(QStringLiteral("Libro Bancos"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    arriba->addWidget(titulo, 1, Qt::AlignCenter);
    MCBanco = new TIBMenuCombo(this);
    MCBanco->setObjectName(QStringLiteral("MCBanco"));
    MCBanco->Etiqueta = QStringLiteral("&Menu Apuntes");
    // Each entry becomes both a dialog action and a menu item of the same text, in table order;
    // the combo takes this dialog as its action list.
    const struct {
        const char* texto;
        void (THCUENTASCORRIENTES::*accion)();
    } acciones[] = {{"Calcula Saldo Fecha Emisión", &THCUENTASCORRIENTES::CalculaSaldoFechaEmisionExecute},
                    {"Calcula Saldo Fecha Cargo Abono", &THCUENTASCORRIENTES::CalculaSaldoFechaCAExecute},
                    {"Calcula Saldo Fecha Valor", &THCUENTASCORRIENTES::CalculaSaldoFechaValorExecute}};
    for (const auto& a : acciones) {
        auto* accion = new QAction(QString::fromUtf8(a.texto), this);
        addAction(accion);
        // The member-function pointer is captured by value, so each action calls its own balance
        // method.
        connect(accion, &QAction::triggered, this, [this, m = a.accion] { (this->*m)(); });
        MCBanco->Items << QString::fromUtf8(a.texto);
    }
    MCBanco->ActionList = this;
    raiz->addLayout(arriba);
    raiz->addWidget(MCBanco);

    PBanco = new QTabWidget;
    PBanco->setObjectName(QStringLiteral("PBanco"));
    // There is only one page, so its tab is hidden.
    PBanco->tabBar()->hide();
    auto* pagina = new QWidget;
    PBanco->addTab(pagina, QStringLiteral("Apuntes Banco"));
    raiz->addWidget(PBanco, 1);
    auto* v = new QVBoxLayout(pagina);
    BBanco = new QTableWidget(0, 2);
    BBanco->setObjectName(QStringLiteral("BBanco"));
    BBanco->setHorizontalHeaderLabels({QStringLiteral("Banco"), QStringLiteral("Denominación")});
    BBanco->setSelectionBehavior(QAbstractItemView::SelectRows);
    BBanco->setSelectionMode(QAbstractItemView::SingleSelection);
    BBanco->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BBanco->verticalHeader()->hide();
    BBanco->horizontalHeader()->setStretchLastSection(true);
    BBanco->setMaximumHeight(150);
    v->addWidget(BBanco);
    BApuntesBanco = new QTableWidget(0, NumeroColumnas);
    BApuntesBanco->setObjectName(QStringLiteral("BApuntesBanco"));
    BApuntesBanco->setHorizontalHeaderLabels(
        {QStringLiteral("Fec.Emi."), QStringLiteral("Fec.CA"), QStringLiteral("Fec.Val."), QStringLiteral("CC"),
         QStringLiteral("Fac/Ent"), QStringLiteral("Observaciones"), QStringLiteral("Importe"),
         QStringLiteral("Med.Pago"), QStringLiteral("Docum."), QStringLiteral("Vto."), QStringLiteral("Saldo")});
    BApuntesBanco->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts editing a cell, but eventFilter takes Enter, and typing in the observations
    // of a new line, before that happens.
    BApuntesBanco->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    BApuntesBanco->verticalHeader()->hide();
    BApuntesBanco->horizontalHeader()->setStretchLastSection(true);
    BApuntesBanco->installEventFilter(this);
    v->addWidget(BApuntesBanco, 1);
    auto* obs = new QHBoxLayout;
    obs->addWidget(new QLabel(QStringLiteral("Observaciones")));
    EObservaciones = new QLineEdit;
    EObservaciones->setObjectName(QStringLiteral("EObservaciones"));
    EObservaciones->setReadOnly(true);
    EObservaciones->setFocusPolicy(Qt::NoFocus);
    obs->addWidget(EObservaciones, 1);
    v->addLayout(obs);
    Barra = new QStatusBar;
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setSizeGripEnabled(false);
    Barra->addWidget(new QLabel(QStringLiteral("Nivel")));
    Barra->addWidget(new QLabel(QStringLiteral("Usuario")));
    raiz->addWidget(Barra);

    NBanco->AlPrimero = [this](QObject*) {
        // The navigator acts on the bank grid when it has focus and on the movement grid
        // otherwise, keeping the current column, or column 0 when none is current.
        QTableWidget* g = focusWidget() == BBanco ? BBanco : BApuntesBanco;
        if (g->rowCount()) g->setCurrentCell(0, qMax(0, g->currentColumn()));
    };
    NBanco->AlAnterior = [this](QObject*) {
        QTableWidget* g = focusWidget() == BBanco ? BBanco : BApuntesBanco;
        if (g->currentRow() > 0) g->setCurrentCell(g->currentRow() - 1, qMax(0, g->currentColumn()));
    };
    NBanco->AlSiguiente = [this](QObject*) {
        QTableWidget* g = focusWidget() == BBanco ? BBanco : BApuntesBanco;
        if (g->currentRow() + 1 < g->rowCount()) g->setCurrentCell(g->currentRow() + 1, qMax(0, g->currentColumn()));
    };
    NBanco->AlUltimo = [this](QObject*) {
        QTableWidget* g = focusWidget() == BBanco ? BBanco : BApuntesBanco;
        if (g->rowCount()) g->setCurrentCell(g->rowCount() - 1, qMax(0, g->currentColumn()));
    };
    NBanco->AlInsertar = [this](QObject*) { InsertaApunte(); };
    // Editing opens the current cell of the movement grid.
    NBanco->AlEditar = [this](QObject*) {
        BApuntesBanco->setFocus();
        if (QTableWidgetItem* i = BApuntesBanco->currentItem()) BApuntesBanco->editItem(i);
    };
    NBanco->AlImprimir = [this](QObject*) { ImprimeApuntes(); };
    NBanco->AlBuscar = [this](QObject*) { BuscaApunte(); };
    // Refresh and undoing the filter both reload the movements with CargaApuntes's default load
    // and start.
    NBanco->AlRefrescar = [this](QObject*) { CargaApuntes(); };
    NBanco->AlDesHacerFiltro = [this](QObject*) { CargaApuntes(); };
    NBanco->Loaded();

    connect(BBanco, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior, int) {
        // A new bank reloads its movements, except while the code itself moves the bank cursor and
        // reloads on its own.
        if (fila != anterior && !cargando_) CargaApuntes();
    });
    connect(BApuntesBanco, &QTableWidget::currentCellChanged, this,
            [this](int fila, int, int anterior, int) { FilaCambiada(fila, anterior); });
    connect(BApuntesBanco, &QTableWidget::cellChanged, this, [this](int fila, int columna) {
        if (cargando_) return;
        // Any user edit marks the row as pending; a changed concept is checked at once and may
        // open the search or the concepts window.
        filaEditada_ = fila;
        if (columna == cConcepto) ValidaConcepto();
    });

    EligeSalida = [](IBQReportGet& l) {
        // Returns false when the user cancels the output choice, which stops the printing.
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    resize(803, 526);
}

THCUENTASCORRIENTES::~THCUENTASCORRIENTES() = default;

void THCUENTASCORRIENTES::FormCreate() {
    // Loading the banks also loads the first bank's movements.
    CargaBancos();
    BBanco->setFocus();
}

QString THCUENTASCORRIENTES::BancoSeleccionado() const {
    const int f = BBanco->currentRow();
    // Empty when no bank row is current or the row lies past bancos_.
    return f >= 0 && f < static_cast<int>(bancos_.size()) ? bancos_[static_cast<size_t>(f)].CodigoBanco : QString();
}

void THCUENTASCORRIENTES::CargaBancos() {
    if (!shell::EjecutaComando(lcTesoreria, "Cuentas corrientes, bancos",
                               [this] { bancos_ = CC::DelPrograma().Bancos(); }))
        bancos_.clear();
    // Raised so each setCurrentCell here does not reload movements; one load follows at the end.
    cargando_ = true;
    BBanco->setRowCount(static_cast<int>(bancos_.size()));
    for (int i = 0; i < static_cast<int>(bancos_.size()); ++i) {
        BBanco->setItem(i, 0, Celda(bancos_[static_cast<size_t>(i)].CodigoBanco, false));
        BBanco->setItem(i, 1, Celda(bancos_[static_cast<size_t>(i)].Denominacion, false));
    }
    BBanco->resizeColumnToContents(0);
    if (!bancos_.empty()) BBanco->setCurrentCell(0, 0);
    cargando_ = false;
    CargaApuntes();
}

void THCUENTASCORRIENTES::CargaApuntes(CC::Carga c, const CC::TDesde& Desde) {
    // carga_ keeps the load order for the listing. Any unsaved line is dropped, because
    // filaEditada_ is reset without saving.
    carga_ = c;
    filaEditada_ = -1;
    TextoObservaciones.clear();
    const QString banco = BancoSeleccionado();
    if (!shell::EjecutaComando(lcTesoreria, "Cuentas corrientes, apuntes", [&] {
            // With no bank selected the list is empty and the service is not called.
            apuntes_ = banco.isEmpty() ? std::vector<CC::TApunte>{} : CC::DelPrograma().Apuntes(banco, c, Desde);
        }))
        apuntes_.clear();
    MuestraApuntes();
}

void THCUENTASCORRIENTES::MuestraApuntes() {
    cargando_ = true;
    BApuntesBanco->setRowCount(static_cast<int>(apuntes_.size()));
    for (int i = 0; i < static_cast<int>(apuntes_.size()); ++i) {
        const CC::TApunte& a = apuntes_[static_cast<size_t>(i)];
        BApuntesBanco->setItem(i, cFechaEmision, Celda(Fecha(a.FechaEmision)));
        BApuntesBanco->setItem(i, cFechaCA, Celda(Fecha(a.FechaCA)));
        BApuntesBanco->setItem(i, cFechaValor, Celda(Fecha(a.FechaValor)));
        // A concept of 0 is drawn blank.
        BApuntesBanco->setItem(i, cConcepto, Celda(a.Concepto ? QString::number(a.Concepto) : QString()));
        BApuntesBanco->setItem(i, cFactura, Celda(a.Factura));
        BApuntesBanco->setItem(i, cObservaciones, Celda(a.Observaciones));
        BApuntesBanco->setItem(i, cImporte, Celda(Euros(a.Importe)));
        BApuntesBanco->setItem(i, cMedioPago, Celda(a.MedioPago));
        BApuntesBanco->setItem(i, cDocumento, Celda(a.Documento));
        BApuntesBanco->setItem(i, cVencimiento, Celda(Fecha(a.Vencimiento)));
        // The balance cell cannot be edited, and LeeFila never reads it.
        BApuntesBanco->setItem(i, cSaldo, Celda(Euros(a.Saldo), false));
        for (int c : {cImporte, cSaldo}) BApuntesBanco->item(i, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    BApuntesBanco->resizeColumnsToContents();
    // The newest movements in view.
    if (!apuntes_.empty()) BApuntesBanco->setCurrentCell(static_cast<int>(apuntes_.size()) - 1, cFechaEmision);
    // Lowered only after the cursor moves, so FilaCambiada ignores that move; the observations
    // line is therefore filled here by hand.
    cargando_ = false;
    const int f = BApuntesBanco->currentRow();
    EObservaciones->setText(f >= 0 ? apuntes_[static_cast<size_t>(f)].Observaciones : QString());
}

CC::TApunte THCUENTASCORRIENTES::LeeFila(int fila) const {
    // Starts from the stored line, keeping its key, balance and any field the grid does not show;
    // a row past apuntes_ starts blank.
    CC::TApunte a = fila < static_cast<int>(apuntes_.size()) ? apuntes_[static_cast<size_t>(fila)] : CC::TApunte{};
    auto texto = [&](int c) { return BApuntesBanco->item(fila, c) ? BApuntesBanco->item(fila, c)->text() : QString(); };
    a.Tesoreria = BancoSeleccionado();
    a.FechaEmision = THBUSCARFECHA::LeeFecha(texto(cFechaEmision));
    a.FechaCA = THBUSCARFECHA::LeeFecha(texto(cFechaCA));
    a.FechaValor = THBUSCARFECHA::LeeFecha(texto(cFechaValor));
    a.Concepto = FuncionesTexto::TextoToEntero(texto(cConcepto));
    a.Factura = texto(cFactura).trimmed();
    a.Observaciones = texto(cObservaciones);
    a.Importe = FuncionesTexto::TextoToReal(texto(cImporte));
    // The shown medium goes back through CC::MedioAlmacenado to its stored form.
    a.MedioPago = CC::MedioAlmacenado(texto(cMedioPago));
    a.Documento = texto(cDocumento).trimmed();
    a.Vencimiento = THBUSCARFECHA::LeeFecha(texto(cVencimiento));
    return a;
}

void THCUENTASCORRIENTES::InsertaApunte() {
    // With no bank there is no line to add.
    if (BancoSeleccionado().isEmpty()) return;
    // A pending line must save first; if it is refused, no new line is added.
    if (filaEditada_ >= 0 && !GrabaApunte()) return;
    // apuntes_ grows with the grid so indexes stay aligned; the code treats a line with key 0 as
    // not yet stored.
    apuntes_.push_back(CC::TApunte{});
    apuntes_.back().Tesoreria = BancoSeleccionado();
    cargando_ = true;
    const int f = BApuntesBanco->rowCount();
    BApuntesBanco->insertRow(f);
    for (int c = 0; c < NumeroColumnas; ++c) BApuntesBanco->setItem(f, c, Celda(QString(), c != cSaldo));
    cargando_ = false;
    // Marked pending at once, so the new line is saved when the cursor leaves it even if nothing
    // was typed.
    filaEditada_ = f;
    TextoObservaciones.clear();
    BApuntesBanco->setFocus();
    BApuntesBanco->setCurrentCell(f, cFechaEmision);
}

bool THCUENTASCORRIENTES::ValidaConcepto() {
    const int f = BApuntesBanco->currentRow();
    if (f < 0) return false;
    // An empty or 0 concept opens the concept search first; cancelling it fails the check.
    if (FuncionesTexto::TextoToEntero(BApuntesBanco->item(f, cConcepto)->text()) == 0 && !BuscaCampo()) return false;
    const qint32 concepto = FuncionesTexto::TextoToEntero(BApuntesBanco->item(f, cConcepto)->text());
    return shell::EjecutaComando(lcTesoreria, "Cuentas corrientes, concepto", [&] {
        // Loops until the concept exists: declining to create it, or a concepts window that
        // returns below 0, ends with false. After the window closes, the name is read again.
        for (;;) {
            if (concepto != 0 && !CC::DelPrograma().NombreConcepto(concepto).isEmpty()) return true;
            if (core::mensaje(core::TipoMensaje::Confirmacion,
                              QStringLiteral("Concepto No Existe Desea Darlo de Alta ..."),
                              core::Botones::OkCancel) != core::Respuesta::Ok)
                return false;
            // The concepts window on a new concept of the typed code, which cannot be changed there.
            if (RegistroFormularios::instancia().EjecutaModal(
                    QStringLiteral("THCONCEPTOS"), this, [concepto](QDialog& d) {
                        d.setWindowTitle(QStringLiteral("Mantenimiento de Conceptos"));
                        // The new concept is prepared in the concepts data set with the typed code
                        // before the window shows.
                        CC::PreparaConceptoNuevo(DMConta().FConceptos, concepto);
                        if (QWidget* codigo = d.findChild<QWidget*>(QStringLiteral("ECodigoConcepto")))
                            codigo->setEnabled(false);
                    }) < 0)
                return false;
        }
    });
}

bool THCUENTASCORRIENTES::BuscaCampo() {
    const int f = BApuntesBanco->currentRow();
    if (f < 0) return false;
    const auto r = BuscaTipo(Busca, 35);
    if (!r) return false;
    // Writes the found concept with cargando_ raised, so cellChanged does not start a second
    // check, then marks the row pending.
    cargando_ = true;
    BApuntesBanco->item(f, cConcepto)->setText(QString::number(r->ConceptoBusqueda));
    cargando_ = false;
    filaEditada_ = f;
    return true;
}

void THCUENTASCORRIENTES::BuscaApunte() {
    const auto r = BuscaTipo(Busca, 43);
    if (!r) return;
    // A found movement of another bank switches the bank cursor silently, with no reload, since
    // the load with the found start follows.
    const QString cuenta = QString(r->TesoreriaBusqueda).trimmed();
    if (!cuenta.isEmpty() && cuenta != BancoSeleccionado()) {
        for (int i = 0; i < static_cast<int>(bancos_.size()); ++i) {
            if (bancos_[static_cast<size_t>(i)].CodigoBanco.trimmed() != cuenta) continue;
            cargando_ = true;
            BBanco->setCurrentCell(i, 0);
            cargando_ = false;
            break;
        }
    }
    // The one starting point the search found: a key or one of the three dates.
    const auto fecha = [](const QString& t) { return FechasCompras::Completa(t.left(8), TAp().Periodo); };
    CC::TDesde desde;
    // Preference runs key, emission date, charge or credit date, then value date; with none, the
    // default start of a key load is used.
    CC::Carga carga = CC::Carga::Primario;
    if (r->PrimarioBusqueda != 0) {
        desde.Primario = r->PrimarioBusqueda;
    } else if (!QString(r->FechaEmisionBusqueda).isEmpty()) {
        carga = CC::Carga::Emision;
        desde.Fecha = fecha(r->FechaEmisionBusqueda);
    } else if (!QString(r->FechaCABusqueda).isEmpty()) {
        carga = CC::Carga::CargoAbono;
        desde.Fecha = fecha(r->FechaCABusqueda);
    } else if (!QString(r->FechaValorBusqueda).isEmpty()) {
        carga = CC::Carga::Valor;
        desde.Fecha = fecha(r->FechaValorBusqueda);
    }
    CargaApuntes(carga, desde);
    BApuntesBanco->setFocus();
}

bool THCUENTASCORRIENTES::GrabaApunte() {
    const int f = filaEditada_;
    // Nothing pending counts as saved.
    if (f < 0) return true;
    CC::TApunte a = LeeFila(f);
    // A refusal of the service is shown as any failure: its text says why.
    if (!shell::EjecutaComando(lcTesoreria, "Cuentas corrientes, graba apunte", [&] {
            // The concept is checked again inside the command, so an unknown concept stops the
            // save.
            if (!ValidaConcepto()) return false;
            // The service returns the line's key, so a new line becomes a stored one.
            a.Primario = CC::DelPrograma().Graba(a);
            return true;
        }))
        return false;
    // Only the stored copy is updated; balances in the grid stay as they were until the next load.
    apuntes_[static_cast<size_t>(f)] = a;
    filaEditada_ = -1;
    TextoObservaciones.clear();
    return true;
}

void THCUENTASCORRIENTES::FilaCambiada(int fila, int anterior) {
    if (cargando_) return;
    // Leaving the pending line saves it. The move back is queued so it runs after this change
    // finishes; that move starts from a row that is not pending, so it tries no second save.
    if (anterior >= 0 && anterior == filaEditada_ && fila != anterior && !GrabaApunte()) {
        // The refused line keeps the cursor.
        QMetaObject::invokeMethod(
            this, [this, anterior] { BApuntesBanco->setCurrentCell(anterior, cFechaEmision); }, Qt::QueuedConnection);
        return;
    }
    EObservaciones->setText(fila >= 0 && fila < static_cast<int>(apuntes_.size())
                                ? apuntes_[static_cast<size_t>(fila)].Observaciones
                                : QString());
}

// The service recomputes the bank's balances by the chosen date, then the movements reload in that
// date's order.
void THCUENTASCORRIENTES::CalculaSaldo(CC::TipoFecha t, CC::Carga c) {
    const QString banco = BancoSeleccionado();
    if (banco.isEmpty()) return;
    // A failed recompute leaves the grid as it was.
    if (!shell::EjecutaComando(lcTesoreria, "Cuentas corrientes, saldo",
                               [&] { CC::DelPrograma().CalculaSaldo(banco, t); }))
        return;
    CargaApuntes(c);
    BApuntesBanco->setFocus();
}

void THCUENTASCORRIENTES::CalculaSaldoFechaEmisionExecute() {
    CalculaSaldo(CC::TipoFecha::Emision, CC::Carga::Emision);
}
void THCUENTASCORRIENTES::CalculaSaldoFechaCAExecute() {
    CalculaSaldo(CC::TipoFecha::CargoAbono, CC::Carga::CargoAbono);
}
void THCUENTASCORRIENTES::CalculaSaldoFechaValorExecute() { CalculaSaldo(CC::TipoFecha::Valor, CC::Carga::Valor); }

bool THCUENTASCORRIENTES::ImprimeApuntes() {
    const int fb = BBanco->currentRow();
    if (fb < 0) return false;
    const int f = BApuntesBanco->currentRow();
    // The opening balance is the balance before the current movement: a Saldo of 1500 with an
    // Importe of 200 gives 1300. With no current movement it is 0.
    const double saldoAnterior = f >= 0 && f < static_cast<int>(apuntes_.size())
                                     ? apuntes_[static_cast<size_t>(f)].Saldo - apuntes_[static_cast<size_t>(f)].Importe
                                     : 0;
    const TRegistroAp& ap = TAp();
    return shell::EjecutaComando(lcTesoreria, "Listado cuentas corrientes", [&] {
        IBQReportGet QApuntesBanco(this);
        // carga_ gives the listing the same order as the grid.
        CC::PreparaListado(QApuntesBanco, DMFactu().DataFactu, BancoSeleccionado(),
                           bancos_[static_cast<size_t>(fb)].Denominacion, saldoAnterior, ap.NombreEmpresa, ap.Periodo,
                           carga_);
        if (!EligeSalida(QApuntesBanco)) return false;
        QApuntesBanco.Imprime();
        // Graphic output is then sent on to the user's terminal.
        if (QApuntesBanco.EsGrafico()) DMProcesos().EnviaImpresionTerminal(ap.CodigoUsuario);
        return true;
    });
}

bool THCUENTASCORRIENTES::eventFilter(QObject* o, QEvent* e) {
    // Keys reach the grid itself only while no cell is being edited.
    if (o == BApuntesBanco && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int f = BApuntesBanco->currentRow();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter also restarts the observation prefix used for completion.
            TextoObservaciones.clear();
            // Enter on the last column ends the line.
            if (BApuntesBanco->currentColumn() >= cVencimiento) {
                GrabaApunte();
                return true;
            }
            BApuntesBanco->setCurrentCell(f, BApuntesBanco->currentColumn() + 1);
            return true;
        }
        // Typing the observations of a new line completes them from the stored ones.
        const bool nueva =
            f >= 0 && f < static_cast<int>(apuntes_.size()) && apuntes_[static_cast<size_t>(f)].Primario == 0;
        if (nueva && BApuntesBanco->currentColumn() == cObservaciones && !k->text().trimmed().isEmpty() &&
            k->text().at(0).isPrint()) {
            // Typed characters build up in TextoObservaciones; for example, A then L asks the
            // service to complete AL, and with no match the typed text itself is shown. The
            // setText fires cellChanged, which marks the row pending.
            TextoObservaciones += k->text();
            QString completa;
            shell::EjecutaComando(lcTesoreria, "Cuentas corrientes, observaciones",
                                  [&] { completa = CC::DelPrograma().CompletaObservaciones(TextoObservaciones); });
            BApuntesBanco->item(f, cObservaciones)->setText(completa.isEmpty() ? TextoObservaciones : completa);
            // The key is consumed, so no cell editor opens.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void THCUENTASCORRIENTES::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        QWidget* foco = focusWidget();
        // Escape inside the movement grid only moves focus up to the bank grid.
        if (foco && (foco == BApuntesBanco || BApuntesBanco->isAncestorOf(foco))) {
            BBanco->setFocus();
            e->accept();
            return;
        }
        if (foco == BBanco) {
            // Unsaved changes of a line are kept only when it passes.
            if (filaEditada_ >= 0 && !GrabaApunte()) return;
            close();
            return;
        }
    }
    int tecla = e->key();
    // A navigator that sets tecla to 0 has taken the key.
    NBanco->ProcesaTecla(tecla, e->modifiers(), focusWidget());
    if (tecla == 0) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;  // Enter never closes
    QDialog::keyPressEvent(e);
}

void RegistraTHCUENTASCORRIENTES() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THCUENTASCORRIENTES"), [](QWidget* padre) -> QWidget* {
        // The factory calls FormCreate right after construction, so the window opens with banks
        // and movements loaded.
        auto* w = new THCUENTASCORRIENTES(padre);
        w->FormCreate();
        return w;
    });
}
