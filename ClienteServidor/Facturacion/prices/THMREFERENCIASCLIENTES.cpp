/*
 * Maintains customer references: a dialog whose controls are all bound through SReferencias to the
 * shared FReferenciasClientes table, with the business rules kept in a ReglasReferencias object.
 * CreaControles builds a header with code and name and a page control of three pages (General,
 * Fin, Reducida) whose tab bar is hidden, so pages change only through Pagina, the menu combo, the
 * Av.Pag. buttons or the End key. The payment-form and collaborator combos are not bound to the
 * table; parallel code vectors map each combo index to a code. Activacion loads those combos from
 * the row, and BOkClick reads them back and hands them to reglas_->Graba. The form is registered
 * by name so it can be created from RegistroFormularios.
 */
#include "ClienteServidor/Facturacion/prices/THMREFERENCIASCLIENTES.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasReferencias.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using AyudasPrecios::EnEdicion;

// The rules object must exist before CreaControles runs, because CreaGeneral fills the trayecto,
// payment-form and collaborator combos from reglas_.
THMREFERENCIASCLIENTES::THMREFERENCIASCLIENTES(QWidget* parent)
    : FichaDialogo(QString(), QStringLiteral("Manterimiento Referencias Clientes"), parent) {
    reglas_ = std::make_unique<ReglasReferencias>(DMFactu(), Referencias());
    // Every search in this form goes through this callable. BuscaCliente and TrayectoZona pass it
    // to BuscaTipo, and it opens THBUSCARGENERAL with this dialog as parent.
    BuscaGeneral = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    CreaControles();
    resize(760, 560);
    VistaPreviaTeclas();
}

THMREFERENCIASCLIENTES::~THMREFERENCIASCLIENTES() { CierraAlDestruir(); }

// The table belongs to the DMTablas module, not to the form. Every handler reads and writes the
// table's current row through this accessor.
TIBDataGet& THMREFERENCIASCLIENTES::Referencias() const { return DMTablas().FReferenciasClientes; }

// ---------------------------------------------------------------------------------------------
// Controls

void THMREFERENCIASCLIENTES::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    // The data source is created before any field control, because each control is bound to it
    // with PonDataSource.
    SReferencias = new FuenteDatos(this);
    SReferencias->setDataSet(&Referencias());

    // The menu combo's Items are listed in the same order as the actions. The General entry
    // focuses EResponsable and the Fin entry focuses BOk.
    auto* aGeneral = new QAction(QStringLiteral("Referencias Clientes"), this);
    auto* aFin = new QAction(QStringLiteral("Fin"), this);
    addActions({aGeneral, aFin});
    connect(aGeneral, &QAction::triggered, this, [this] { Pagina(TGeneral, EResponsable); });
    connect(aFin, &QAction::triggered, this, [this] { Pagina(TFin, BOk); });
    MCReferencias = new TIBMenuCombo(this);
    MCReferencias->setObjectName(QStringLiteral("MCReferencias"));
    MCReferencias->ActionList = this;
    MCReferencias->Items = QStringList{aGeneral->text(), aFin->text()};
    MCReferencias->Loaded();
    MCReferencias->setMinimumWidth(380);
    raiz->addWidget(MCReferencias, 0, Qt::AlignLeft);

    auto* cabecera = new QGridLayout;
    cabecera->setColumnStretch(1, 1);
    ECodigo = new TIBGet(this);
    ECodigo->setObjectName(QStringLiteral("ECodigo"));
    ECodigo->PonDataSource(SReferencias);
    ECodigo->PonDataField(QStringLiteral("CodigoReferenciasClientes"));
    ECodigo->PintaTitulo = false;
    ECodigo->setFixedWidth(120);
    EDenominacion = new TIBGet(this);
    EDenominacion->setObjectName(QStringLiteral("EDenominacion"));
    EDenominacion->PonDataSource(SReferencias);
    EDenominacion->PonDataField(QStringLiteral("Denominacion"));
    EDenominacion->PintaTitulo = false;
    cabecera->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    cabecera->addWidget(new QLabel(QStringLiteral("Denominación"), this), 1, 0);
    cabecera->addWidget(ECodigo, 0, 1, Qt::AlignLeft);
    cabecera->addWidget(EDenominacion, 1, 1);
    raiz->addLayout(cabecera);

    // The tab bar is hidden, so the user cannot click between pages; only the code changes the
    // current page.
    PReferencias = new TIBPaginaControlGet(this);
    PReferencias->setObjectName(QStringLiteral("PReferencias"));
    TGeneral = CreaGeneral();
    TFin = CreaFin();
    TReducida = CreaReducida();
    PReferencias->addTab(TGeneral, QStringLiteral("General"));
    PReferencias->addTab(TFin, QStringLiteral("Fin"));
    PReferencias->addTab(TReducida, QStringLiteral("Reducida"));
    PReferencias->Loaded();
    PReferencias->tabBar()->hide();
    PReferencias->setCurrentWidget(TGeneral);
    FijaPaginas(PReferencias, TFin, BOk);
    raiz->addWidget(PReferencias, 1);

    ECodigo->Loaded();
    EDenominacion->Loaded();
    // Leaving the code field runs ECodigoExit, which puts the focus back on the field when the
    // rules reject the code.
    ECodigo->OnExit = [this](QObject*) { ECodigoExit(); };
}

// Builds a four-column grid holding two caption/field pairs per row. Columns 1 and 3 are the field
// columns and take the extra width.
QWidget* THMREFERENCIASCLIENTES::CreaGeneral() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TGeneral"));
    auto* g = new QGridLayout(pagina);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    int fila = 0, columna = 0;
    // Each field has its caption in the column before it.
    const auto coloca = [&](const QString& titulo, QWidget* w) {
        g->addWidget(new QLabel(titulo, pagina), fila, columna * 2);
        g->addWidget(w, fila, columna * 2 + 1);
        // Worked example: the first control goes to row 0, columns 0 and 1; the second to row 0,
        // columns 2 and 3. After that columna wraps to 0 and fila becomes 1.
        if (++columna > 1) {
            columna = 0;
            ++fila;
        }
    };
    // Creates a TIBGet bound to the given field, with no caption of its own. It is loaded at once
    // and placed through coloca.
    const auto enlaza = [&](const char* nombre, const char* campo, const QString& titulo) {
        auto* e = new TIBGet(pagina);
        e->setObjectName(QLatin1String(nombre));
        e->PonDataSource(SReferencias);
        e->PonDataField(QLatin1String(campo));
        e->PintaTitulo = false;
        e->Loaded();
        coloca(titulo, e);
        return e;
    };
    const auto combo = [&](const char* nombre, const char* campo, const QString& titulo, const QStringList& items) {
        auto* c = new TIBDBComboGet(pagina);
        c->setObjectName(QLatin1String(nombre));
        c->PonDataSource(SReferencias);
        c->PonDataField(QLatin1String(campo));
        c->addItems(items);
        // No Loaded(): its caption is the column's label beside it, not one of its own.
        coloca(titulo, c);
        return c;
    };
    // A plain QComboBox that is not bound to the table. Its value travels only through the code
    // vectors, in Activacion and BOkClick.
    const auto codigos = [&](const char* nombre, const QString& titulo) {
        auto* c = new QComboBox(pagina);
        c->setObjectName(QLatin1String(nombre));
        coloca(titulo, c);
        return c;
    };
    const QStringList noSi{QStringLiteral("No"), QStringLiteral("Si")};

    // The customer field and its "..." button both call BuscaCliente with advance set, so a
    // successful pick moves the focus on.
    auto* cliente = new QWidget(pagina);
    auto* hc = new QHBoxLayout(cliente);
    hc->setContentsMargins(0, 0, 0, 0);
    ECliente = new TIBGet(cliente);
    ECliente->setObjectName(QStringLiteral("ECliente"));
    ECliente->PonDataSource(SReferencias);
    ECliente->PonDataField(QStringLiteral("Cliente"));
    ECliente->PintaTitulo = false;
    ECliente->Loaded();
    ECliente->AlBuscar = [this](QObject*) { BuscaCliente(ECliente, true); };
    BCliente = new QToolButton(cliente);
    BCliente->setText(QStringLiteral("..."));
    connect(BCliente, &QToolButton::clicked, this, [this] { BuscaCliente(ECliente, true); });
    hc->addWidget(ECliente, 1);
    hc->addWidget(BCliente);
    coloca(QStringLiteral("Cliente"), cliente);
    EResponsable = enlaza("EResponsable", "Responsable", QStringLiteral("Responsable"));
    EMovil = enlaza("EMovil", "Movil", QStringLiteral("Móvil / EMail"));
    EEMail = enlaza("EEMail", "EMail", QStringLiteral("EMail"));
    EUbicacion1 = enlaza("EUbicacion1", "Ubicacion1", QStringLiteral("Ubicación1"));
    EUbicacion2 = enlaza("EUbicacion2", "Ubicacion2", QStringLiteral("Ubicación2"));
    EUbicacion3 = enlaza("EUbicacion3", "Ubicacion3", QStringLiteral("Ubicacion3"));

    auto* trayecto = new QWidget(pagina);
    auto* ht = new QHBoxLayout(trayecto);
    ht->setContentsMargins(0, 0, 0, 0);
    ETrayecto = new TIBDBComboGet(trayecto);
    ETrayecto->setObjectName(QStringLiteral("ETrayecto"));
    ETrayecto->PonDataSource(SReferencias);
    ETrayecto->PonDataField(QStringLiteral("Trayecto"));
    // The trayecto choices come from the rules. The "..." button beside the combo runs
    // TrayectoZona wrapped in shell::EjecutaComando.
    ETrayecto->addItems(reglas_->Trayectos());
    BTrayecto = new QToolButton(trayecto);
    BTrayecto->setText(QStringLiteral("..."));
    connect(BTrayecto, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcPrecios, "Trayecto de la zona", [this] { TrayectoZona(); }); });
    ht->addWidget(ETrayecto, 1);
    ht->addWidget(BTrayecto);
    coloca(QStringLiteral("Trayecto"), trayecto);

    EPrecio = enlaza("EPrecio", "Precio", QStringLiteral("Precio/Ant./Coste"));
    // Leaving the price field may copy the price at activation into Anterior; see EPrecioExit.
    EPrecio->OnExit = [this](QObject*) { EPrecioExit(); };
    EAnterior = enlaza("EAnterior", "Anterior", QStringLiteral("Anterior"));
    ECoste = enlaza("ECoste", "Coste", QStringLiteral("Coste"));
    CRetencion = combo("CRetencion", "Retencion", QStringLiteral("Ret./Tanto Ret."),
                       {QStringLiteral("No"), QStringLiteral("Si"), QStringLiteral("Ba")});
    ETantoRetencion = enlaza("ETantoRetencion", "TantoRetencion", QStringLiteral("Tanto Ret."));
    ECuentaRetencion = enlaza("ECuentaRetencion", "CuentaRetencion", QStringLiteral("Cuenta Retención"));
    CIvaReducido = combo("CIvaReducido", "IvaReducido", QStringLiteral("Iva Reducido/F.P."), noSi);
    CFormasPago = codigos("CFormasPago", QStringLiteral("F.P."));
    // CCertificacion and CVisible list Si before No, while CIvaReducido and CVerObservaciones use
    // noSi. Each combo keeps its own item order.
    CCertificacion = combo("CCertificacion", "Certificacion", QStringLiteral("Certif./Comisión"),
                           {QStringLiteral("Si"), QStringLiteral("No")});
    EComision = enlaza("EComision", "Comision", QStringLiteral("Comisión"));
    EEntidadBanco = enlaza("EEntidadBanco", "EntidadBanco", QStringLiteral("Cuenta Bancaria"));
    ESucursalBanco = enlaza("ESucursalBanco", "SucursalBanco", QStringLiteral("Sucursal"));
    EDigitoControl = enlaza("EDigitoControl", "DigitoControl", QStringLiteral("D.C."));
    // Entering the D.C. field recomputes it from the three bank fields.
    EDigitoControl->OnEnter = [this](QObject*) { EDigitoControlEnter(); };
    ECuentaBanco = enlaza("ECuentaBanco", "CuentaBanco", QStringLiteral("Cuenta"));
    CVisible = combo("CVisible", "Visible", QStringLiteral("Visible / Ver Obs."),
                     {QStringLiteral("Si"), QStringLiteral("No")});
    CVerObservaciones = combo("CVerObservaciones", "VerObservaciones", QStringLiteral("Visible"), noSi);
    CColaborador = codigos("CColaborador", QStringLiteral("Colaboradores"));
    COtroColaborador = codigos("COtroColaborador", QStringLiteral("Colaborador"));
    EObs1 = enlaza("EObs1", "Obs1", QStringLiteral("Observaciones"));
    EObs2 = enlaza("EObs2", "Obs2", QString(" "));
    // With 28 controls placed, fila ends at 14 with columna back at 0. Row 15 takes the spare
    // height, and the button sits on row 16 in the right-hand field column.
    g->setRowStretch(fila + 1, 1);

    // Index 0, "La del Cliente", maps to code 0. Each later item pushes its code beside it, so
    // combo index i always matches codigosFormasPago_[i].
    CFormasPago->addItem(QStringLiteral("La del Cliente"));
    codigosFormasPago_.push_back(0);
    for (const auto& [codigo, nombre] : reglas_->FormasPago()) {
        CFormasPago->addItem(nombre);
        codigosFormasPago_.push_back(codigo);
    }
    // One vector serves both collaborator combos, because both receive identical items in the same
    // order, starting with "Ninguno" as code 0.
    codigosColaborador_.push_back(0);
    for (QComboBox* c : {CColaborador, COtroColaborador}) c->addItem(QStringLiteral("Ninguno"));
    for (const auto& [codigo, nombre] : reglas_->Representantes()) {
        for (QComboBox* c : {CColaborador, COtroColaborador}) c->addItem(nombre);
        codigosColaborador_.push_back(codigo);
    }
    for (QComboBox* c : {CFormasPago, CColaborador, COtroColaborador}) c->setCurrentIndex(0);

    BAvPag = new TIBBoton(pagina);
    BAvPag->setObjectName(QStringLiteral("BAvPag"));
    BAvPag->setText(QStringLiteral("Av.Pag."));
    connect(BAvPag, &QAbstractButton::clicked, this, [this] { Pagina(TFin, BOk); });
    g->addWidget(BAvPag, fila + 2, 3, Qt::AlignRight);
    return pagina;
}

// The end page holds only the save button, which BOkClick handles.
QWidget* THMREFERENCIASCLIENTES::CreaFin() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFin"));
    BOk = new TIBBoton(pagina);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setText(QStringLiteral("Grabar"));
    connect(BOk, &QAbstractButton::clicked, this, [this] { BOkClick(); });
    return pagina;
}

// A reduced page holding only the customer and order fields. The order field's search also passes
// LCliente, so a pick fills Cliente and moves the focus past LCliente.
QWidget* THMREFERENCIASCLIENTES::CreaReducida() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TReducida"));
    auto* g = new QGridLayout(pagina);
    LCliente = new TIBGet(pagina);
    LCliente->setObjectName(QStringLiteral("LCliente"));
    LCliente->PonDataSource(SReferencias);
    LCliente->PonDataField(QStringLiteral("Cliente"));
    LCliente->PintaTitulo = false;
    LCliente->Loaded();
    LCliente->AlBuscar = [this](QObject*) { BuscaCliente(LCliente, true); };
    LPedido = new TIBGet(pagina);
    LPedido->setObjectName(QStringLiteral("LPedido"));
    LPedido->PonDataSource(SReferencias);
    LPedido->PonDataField(QStringLiteral("Pedido"));
    LPedido->PintaTitulo = false;
    LPedido->Loaded();
    LPedido->AlBuscar = [this](QObject*) { BuscaCliente(LCliente, true); };
    auto* avanza = new TIBBoton(pagina);
    avanza->setText(QStringLiteral("Av.Pag."));
    connect(avanza, &QAbstractButton::clicked, this, [this] { Pagina(TFin, BOk); });
    g->addWidget(new QLabel(QStringLiteral("Cliente"), pagina), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Pedido"), pagina), 1, 0);
    g->addWidget(LCliente, 0, 1);
    g->addWidget(LPedido, 1, 1);
    g->addWidget(avanza, 2, 1, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setRowStretch(3, 1);
    return pagina;
}

// ---------------------------------------------------------------------------------------------
// Life

void THMREFERENCIASCLIENTES::Activacion() {
    // Does nothing while the table is closed. It records the row's price for EPrecioExit and gives
    // the two visibility combos their first item when none is chosen.
    TIBDataGet& r = Referencias();
    if (!r.active()) return;
    precioInicial_ = r.fieldByName(QStringLiteral("Precio")).asFloat();
    if (CVerObservaciones->currentIndex() < 0) CVerObservaciones->setCurrentIndex(0);
    if (CVisible->currentIndex() < 0) CVisible->setCurrentIndex(0);
    // In Edit the code combos are loaded from the row. In Insert the combos are left as they are,
    // and Cliente is prefilled only when DMFactu().ClienteReferencias is nonzero.
    if (r.state() == fb::DataSetState::Edit) {
        EligeCodigo(CFormasPago, codigosFormasPago_, "FormaPago");
        EligeCodigo(CColaborador, codigosColaborador_, "Colaborador");
        EligeCodigo(COtroColaborador, codigosColaborador_, "OtroColaborador");
    } else if (r.state() == fb::DataSetState::Insert && DMFactu().ClienteReferencias != 0) {
        r.fieldByName(QStringLiteral("Cliente")).setInteger(DMFactu().ClienteReferencias);
    }
}

// Finds the combo index whose code equals the row's field; the first match wins. Example: codes
// {0, 5, 9} with field value 9 selects index 2. A value of 0 or less leaves the combo's current
// index unchanged.
void THMREFERENCIASCLIENTES::EligeCodigo(QComboBox* combo, const std::vector<qint32>& codigos, const char* campo) {
    const qint32 valor = Referencias().fieldByName(QLatin1String(campo)).asInteger();
    if (valor <= 0) return;
    for (size_t i = 0; i < codigos.size(); ++i)
        if (codigos[i] == valor) {
            combo->setCurrentIndex(static_cast<int>(i));
            return;
        }
    // A code outside the list (an agent since removed): nothing chosen, the row keeps it.
    combo->setCurrentIndex(-1);
}

// Returns -1 when nothing is chosen (index -1, as EligeCodigo sets for an unknown code) or when
// the index lies beyond the vector.
qint32 THMREFERENCIASCLIENTES::CodigoElegido(const QComboBox* combo, const std::vector<qint32>& codigos) const {
    const int i = combo->currentIndex();
    return i >= 0 && i < static_cast<int>(codigos.size()) ? codigos[static_cast<size_t>(i)] : -1;
}

// Closing the form hands cancellation of any pending change to the rules.
void THMREFERENCIASCLIENTES::Cierre() { reglas_->Cancela(); }

// ---------------------------------------------------------------------------------------------
// Handlers

void THMREFERENCIASCLIENTES::ECodigoExit() {
    if (!reglas_->SalidaCodigo()) ECodigo->setFocus(Qt::OtherFocusReason);
}

// Works only while the row is being edited. Example: a price of 10 at activation changed to 12 and
// then to 15 leaves Anterior at 10 both times. Setting the price back to 10 writes nothing, so
// Anterior keeps whatever it held.
void THMREFERENCIASCLIENTES::EPrecioExit() {
    TIBDataGet& r = Referencias();
    if (!EnEdicion(r)) return;
    // The price the row had when the window opened, however often it is changed.
    if (r.fieldByName(QStringLiteral("Precio")).asFloat() != precioInicial_)
        r.fieldByName(QStringLiteral("Anterior")).setFloat(precioInicial_);
}

// The three bank fields are trimmed before the check digits are computed. An empty result clears
// the field instead of storing an empty string.
void THMREFERENCIASCLIENTES::EDigitoControlEnter() {
    TIBDataGet& r = Referencias();
    if (!EnEdicion(r)) return;
    const auto texto = [&r](const char* campo) { return r.fieldByName(QLatin1String(campo)).asString().trimmed(); };
    const QString dc =
        ReglasReferencias::DigitoControl(texto("EntidadBanco"), texto("SucursalBanco"), texto("CuentaBanco"));
    if (dc.isEmpty())
        r.fieldByName(QStringLiteral("DigitoControl")).clear();
    else
        r.fieldByName(QStringLiteral("DigitoControl")).setString(dc);
}

// Does nothing outside edition or when the search is cancelled. Otherwise it writes the chosen
// customer code into Cliente. With avanza set, the focus moves to the widget after campo in the
// focus chain; FormKeyDown passes false, so the focus stays where it is.
void THMREFERENCIASCLIENTES::BuscaCliente(TIBGet* campo, bool avanza) {
    TIBDataGet& r = Referencias();
    if (!EnEdicion(r)) return;
    const auto elegido = BuscaTipo(BuscaGeneral, 0);
    if (!elegido) return;
    r.fieldByName(QStringLiteral("Cliente")).setInteger(elegido->ClienteBusqueda);
    if (avanza && campo) campo->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

// Searches with type 21 and asks the rules for that zone's trayecto. It then sets both the table
// field and the combo's text, so the two show the same value.
void THMREFERENCIASCLIENTES::TrayectoZona() {
    TIBDataGet& r = Referencias();
    if (!EnEdicion(r)) return;
    const auto zona = BuscaTipo(BuscaGeneral, 21);
    if (!zona) return;
    const QString trayecto = reglas_->TrayectoZona(zona->EnteroBusqueda);
    r.fieldByName(QStringLiteral("Trayecto")).setString(trayecto);
    ETrayecto->setCurrentText(trayecto);
}

void THMREFERENCIASCLIENTES::BOkClick() {
    ReglasReferencias::Combos c;
    // When no payment form is chosen, the -1 from CodigoElegido becomes 0. The collaborator codes
    // are passed as they are, -1 included.
    c.FormaPago = qMax(CodigoElegido(CFormasPago, codigosFormasPago_), 0);
    c.Colaborador = CodigoElegido(CColaborador, codigosColaborador_);
    c.OtroColaborador = CodigoElegido(COtroColaborador, codigosColaborador_);
    // On Grabado the dialog closes as accepted. On FaltaDenominacion it returns to the General
    // page with the focus on the header's name field. On a database failure it stays open with the
    // row as it is.
    switch (reglas_->Graba(c, DMFactu().ClienteReferencias)) {
        case ReglasReferencias::Resultado::Grabado: accept(); break;
        case ReglasReferencias::Resultado::FaltaDenominacion: Pagina(TGeneral, EDenominacion); break;
        case ReglasReferencias::Resultado::FalloBaseDatos: break;
    }
}

// Switches to the reduced page holding only customer and order.
void THMREFERENCIASCLIENTES::ModoReducido() { PReferencias->setCurrentWidget(TReducida); }

// Returns true when it handles the key, and false to let normal handling go on.
bool THMREFERENCIASCLIENTES::FormKeyDown(int tecla) {
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Enter on the customer or the order of a reference without customer asks for one.
        QWidget* foco = QApplication::focusWidget();
        const bool campoCliente =
            foco && (foco == ECliente || foco == LCliente || foco == LPedido || ECliente->isAncestorOf(foco) ||
                     LCliente->isAncestorOf(foco) || LPedido->isAncestorOf(foco));
        TIBDataGet& r = Referencias();
        // Enter is left to normal handling unless the focus is on or inside a customer or order
        // field, the row is being edited, and Cliente is still 0.
        if (!campoCliente || !EnEdicion(r) || r.fieldByName(QStringLiteral("Cliente")).asInteger() != 0) return false;
        // Focus in the General customer field searches for ECliente. Focus in LCliente or LPedido
        // searches for LCliente.
        BuscaCliente(foco == ECliente || ECliente->isAncestorOf(foco) ? ECliente : LCliente, false);
        return true;
    }
    switch (tecla) {
        case Qt::Key_Escape: reject(); return true;
        // End jumps to the save page with the focus on BOk, just as the Fin menu entry does.
        case Qt::Key_End: Pagina(TFin, BOk); return true;
        default: return false;
    }
}

// Adapts a key event to FormKeyDown, passing only the key code.
bool THMREFERENCIASCLIENTES::TeclaFicha(QObject*, QKeyEvent& tecla) { return FormKeyDown(tecla.key()); }

// Registers a factory under the class name. Each call to it creates a new dialog with the given
// parent.
void RegistraTHMREFERENCIASCLIENTES() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THMREFERENCIASCLIENTES"), [](QWidget* padre) -> QWidget* {
        return new THMREFERENCIASCLIENTES(padre);
    });
}
