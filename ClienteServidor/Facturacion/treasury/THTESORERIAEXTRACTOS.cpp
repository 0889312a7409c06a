// The window: its four pages, the presets of its openers, the selectors filled at creation and
// the print step its listings share.
#include "ClienteServidor/Facturacion/treasury/THTESORERIAEXTRACTOS.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ExtractosTesoreria.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// Every range field accepts a blank, so an empty bound is allowed; the picture and the request
// type decide how the field edits and searches.
TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, TTipoPeticion peticion) {
    auto* e = new TIBEditGet(padre, picture);
    e->setObjectName(QLatin1String(nombre));
    e->TipoPeticion = peticion;
    e->PermiteBlanco = true;
    return e;
}

// With an empty list, setCurrentIndex(0) leaves no entry selected. FormCreate fills those combos
// later and selects their first entry.
QComboBox* Combo(QWidget* padre, const char* nombre, const QStringList& entradas) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->addItems(entradas);
    c->setCurrentIndex(0);
    return c;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);  // Enter belongs to the fields
    return b;
}

// Creates the page, stores it through the reference into the member the caller passes, and adds it
// as a tab. The page's title is never seen, because the tab bar is hidden.
QWidget* Pagina(QTabWidget* paginas, QWidget*& pagina, const char* nombre, const QString& titulo) {
    pagina = new QWidget;
    pagina->setObjectName(QLatin1String(nombre));
    paginas->addTab(pagina, titulo);
    return pagina;
}

// The ranges of a page in rows under "Desde" and "Hasta".
struct Rangos {
    QGridLayout* g;
    int fila = 1;
    explicit Rangos(QGridLayout* rejilla) : g(rejilla) {
        g->addWidget(new QLabel(QStringLiteral("Desde")), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Hasta")), 0, 2);
    }
    void Par(const QString& etiqueta, QWidget* d, QWidget* h) {
        auto* l = new QLabel(etiqueta);
        // Making the label the field's buddy lets its mnemonic move focus to the "from" field.
        l->setBuddy(d);
        g->addWidget(l, fila, 0);
        g->addWidget(d, fila, 1);
        if (h) g->addWidget(h, fila, 2);
        ++fila;
    }
};

}  // namespace

// The order matters: the four Crea* steps create the buttons and fields that the connections below
// use, and FormCreate runs last to fill the selectors those steps left empty.
THTESORERIAEXTRACTOS::THTESORERIAEXTRACTOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HTESORERIAEXTRACTOS"));
    setWindowTitle(QStringLiteral("Extractos Tesoreria"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    EtiquetaTesoreria = new QLabel(QStringLiteral("Tesoreria Extractos"));
    EtiquetaTesoreria->setObjectName(QStringLiteral("EtiquetaTesoreria"));
    QFont f = EtiquetaTesoreria->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    EtiquetaTesoreria->setFont(f);
    // Modo selects an entry of this combo by its exact text, so these entries must match the names
    // Modo is given.
    MCTesoreriaExtractos = Combo(this, "MCTesoreriaExtractos",
                                 {QStringLiteral("Tesoreria Extractos"), QStringLiteral("Especial Crédito y Caución"),
                                  QStringLiteral("Cobros"), QStringLiteral("Pagos")});
    MCTesoreriaExtractos->setFocusPolicy(Qt::NoFocus);  // shows the mode; starts nothing
    auto* lMenu = new QLabel(QStringLiteral("&Extractos"));
    lMenu->setBuddy(MCTesoreriaExtractos);
    cabecera->addWidget(EtiquetaTesoreria, 1);
    cabecera->addWidget(lMenu);
    cabecera->addWidget(MCTesoreriaExtractos);
    raiz->addLayout(cabecera);

    PTesoreriaExtractos = new QTabWidget(this);
    PTesoreriaExtractos->setObjectName(QStringLiteral("PTesoreriaExtractos"));
    // With the tab bar hidden, the page can be changed only from code, through FormCreate and
    // Modo.
    PTesoreriaExtractos->tabBar()->hide();
    raiz->addWidget(PTesoreriaExtractos, 1);
    Pagina(PTesoreriaExtractos, TObligatorios, "TObligatorios", QStringLiteral("Obligatorios"));
    Pagina(PTesoreriaExtractos, TabCreditoYCaucion, "TabCreditoYCaucion", QStringLiteral("CreditoYCaucion"));
    Pagina(PTesoreriaExtractos, TabRiesgoCliente, "TabRiesgoCliente", QStringLiteral("Riesgo Cliente"));
    Pagina(PTesoreriaExtractos, TabCobrosPagos, "TabCobrosPagos", QStringLiteral("CobrosPagos"));
    CreaObligatorios();
    CreaCreditoYCaucion();
    CreaRiesgoCliente();
    CreaCobrosPagos();

    // The default output hook counts a cancel in the output choice as "do not print".
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    AbreBusqueda = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // FechaCompletaBusqueda is cleared before the calendar opens, so a date picked earlier cannot
    // come back; a cancel gives an empty string.
    AbreFecha = [this] {
        THBUSCARFECHA calendario(this);
        Entorno().FechaCompletaBusqueda.clear();
        return calendario.exec() == QDialog::Accepted ? Entorno().FechaCompletaBusqueda : QString();
    };
    // All four "Volver" buttons, one per page, close the dialog as rejected.
    for (QPushButton* b : {BCerrar, IBBoton2, IBBoton1, BCancelaCobros})
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    connect(BProcesar, &QPushButton::clicked, this, [this] { BProcesarClick(); });
    connect(BProcesarEspeicalCreditoYCaucion, &QPushButton::clicked, this,
            [this] { BProcesarEspeicalCreditoYCaucionClick(); });
    connect(BListaCobros, &QPushButton::clicked, this, [this] { BListaCobrosClick(); });
    // A "from" field's search also passes its "to" field, while the "to" fields pass none. The
    // last argument is true on the receivables side: "Cobro" is entry 0 of CCobroPago, and
    // TipoLista is 0 after ModoCobros.
    ECodigoD->AlBuscar = [this](QObject*) { BuscaCodigo(ECodigoD, ECodigoH, CCobroPago->currentIndex() == 0); };
    ECodigoH->AlBuscar = [this](QObject*) { BuscaCodigo(ECodigoH, nullptr, CCobroPago->currentIndex() == 0); };
    EClienteD->AlBuscar = [this](QObject*) { BuscaCodigo(EClienteD, EClienteH, true); };
    EClienteH->AlBuscar = [this](QObject*) { BuscaCodigo(EClienteH, nullptr, true); };
    ETerceroD->AlBuscar = [this](QObject*) { BuscaCodigo(ETerceroD, ETerceroH, TipoLista == 0); };
    ETerceroH->AlBuscar = [this](QObject*) { BuscaCodigo(ETerceroH, nullptr, TipoLista == 0); };
    // The credit page's date fields call BuscaFecha with false, while the collections page's four
    // date fields below call it with true.
    EFechaD->AlBuscar = [this](QObject*) { BuscaFecha(EFechaD, false); };
    EFechaH->AlBuscar = [this](QObject*) { BuscaFecha(EFechaH, false); };
    for (TIBEditGet* e : {EFechaFacturaD, EFechaFacturaH, EVencimientoD, EVencimientoH})
        e->AlBuscar = [this, e](QObject*) { BuscaFecha(e, true); };
    // These six fields send their events through this dialog's eventFilter.
    for (TIBEditGet* e : {EFechaFacturaD, EFechaFacturaH, EVencimientoD, EVencimientoH, ETerceroD, ETerceroH})
        e->installEventFilter(this);
    FormCreate();
    resize(760, 460);
}

QWidget* THTESORERIAEXTRACTOS::CreaObligatorios() {
    auto* v = new QVBoxLayout(TObligatorios);
    auto* g = new QGridLayout;
    CCobroPago = Combo(TObligatorios, "CCobroPago", {});
    ECodigoD = Campo(TObligatorios, "ECodigoD", tpEntero, tpDesde);
    ECodigoH = Campo(TObligatorios, "ECodigoH", tpEntero, tpHasta);
    CTipo = Combo(TObligatorios, "CTipo", {});
    Rangos r(g);
    r.Par(QStringLiteral("Cobros/Pagos"), CCobroPago, nullptr);
    r.Par(QStringLiteral("Códigos"), ECodigoD, ECodigoH);
    r.Par(QStringLiteral("Tipo"), CTipo, nullptr);
    // Column 3 is left empty and takes the extra width, so the range fields keep their size on the
    // left.
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addStretch();
    auto* botones = new QHBoxLayout;
    BProcesar = Boton(TObligatorios, "BProcesar", QStringLiteral("Procesar"));
    BCerrar = Boton(TObligatorios, "BCerrar", QStringLiteral("&Volver"));
    botones->addStretch();
    botones->addWidget(BProcesar);
    botones->addWidget(BCerrar);
    v->addLayout(botones);
    return TObligatorios;
}

QWidget* THTESORERIAEXTRACTOS::CreaCreditoYCaucion() {
    QWidget* p = TabCreditoYCaucion;
    auto* v = new QVBoxLayout(p);
    auto* g = new QGridLayout;
    Rangos r(g);
    EFacturaD = Campo(p, "EFacturaD", tpSinPicture, tpSinPeticion);
    EFacturaH = Campo(p, "EFacturaH", tpSinPicture, tpSinPeticion);
    // Invoice bounds take at most six characters.
    for (TIBEditGet* e : {EFacturaD, EFacturaH}) e->setMaxLength(6);
    EClienteD = Campo(p, "EClienteD", tpEntero, tpDesde);
    EClienteH = Campo(p, "EClienteH", tpEntero, tpHasta);
    EFechaD = Campo(p, "EFechaD", tpFecha6, tpDesde);
    EFechaH = Campo(p, "EFechaH", tpFecha6, tpHasta);
    EDiasD = Campo(p, "EDiasD", tpEntero, tpDesde);
    EDiasH = Campo(p, "EDiasH", tpEntero, tpHasta);
    r.Par(QStringLiteral("Facturas"), EFacturaD, EFacturaH);
    r.Par(QStringLiteral("Código"), EClienteD, EClienteH);
    r.Par(QStringLiteral("Fecha"), EFechaD, EFechaH);
    r.Par(QStringLiteral("Días"), EDiasD, EDiasH);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addStretch();
    auto* botones = new QHBoxLayout;
    BProcesarEspeicalCreditoYCaucion = Boton(p, "BProcesarEspeicalCreditoYCaucion", QStringLiteral("Procesar"));
    IBBoton2 = Boton(p, "IBBoton2", QStringLiteral("&Volver"));
    botones->addStretch();
    botones->addWidget(BProcesarEspeicalCreditoYCaucion);
    botones->addWidget(IBBoton2);
    v->addLayout(botones);
    return p;
}

QWidget* THTESORERIAEXTRACTOS::CreaRiesgoCliente() {
    QWidget* p = TabRiesgoCliente;
    auto* v = new QVBoxLayout(p);
    auto* g = new QGridLayout;
    // The risk figures are read-only and cannot take focus, so Tab skips them; they are
    // right-aligned like amounts.
    const auto cifra = [&](const char* nombre) {
        auto* e = new QLineEdit(p);
        e->setObjectName(QLatin1String(nombre));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(150);
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("Total")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Per. Anterior")), 0, 2);
    int fila = 1;
    // Each line puts its label in column 0, the current figure in column 1 and, when ant is given,
    // the previous-period figure in column 2. The last two lines have only a current figure.
    const auto linea = [&](const QString& texto, QLineEdit*& act, const char* nAct, QLineEdit** ant, const char* nAnt) {
        g->addWidget(new QLabel(texto), fila, 0);
        act = cifra(nAct);
        g->addWidget(act, fila, 1);
        if (ant) {
            *ant = cifra(nAnt);
            g->addWidget(*ant, fila, 2);
        }
        ++fila;
    };
    linea(QStringLiteral("En Cobros"), ETotalCobrosAct, "ETotalCobrosAct", &ETotalCobrosAnt, "ETotalCobrosAnt");
    linea(QStringLiteral("Cobrado"), ETotalCobradoAct, "ETotalCobradoAct", &ETotalCobradoAnt, "ETotalCobradoAnt");
    linea(QStringLiteral("Pendiente"), ETotalPendienteAct, "ETotalPendienteAct", &ETotalPendienteAnt,
          "ETotalPendienteAnt");
    linea(QStringLiteral("Riesgo Bancario"), ERiesgoAct, "ERiesgoAct", &ERiesgoAnt, "ERiesgoAnt");
    linea(QStringLiteral("Pendiente Contabilizar"), EPendienteContabilizarAct, "EPendienteContabilizarAct",
          &EPendienteContabilizarAnt, "EPendienteContabilizarAnt");
    linea(QStringLiteral("Albaranes"), EAlbaranesAct, "EAlbaranesAct", &EAlbaranesAnt, "EAlbaranesAnt");
    linea(QStringLiteral("Suma Riesgos"), ETotalActual, "ETotalActual", &ETotalAnterior, "ETotalAnterior");
    linea(QStringLiteral("Otorgado / Diferencia"), EOtorgado, "EOtorgado", nullptr, nullptr);
    linea(QStringLiteral("Riesgo"), ERiesgo, "ERiesgo", nullptr, nullptr);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addStretch();
    auto* botones = new QHBoxLayout;
    IBBoton1 = Boton(p, "IBBoton1", QStringLiteral("&Volver"));
    botones->addStretch();
    botones->addWidget(IBBoton1);
    v->addLayout(botones);
    return p;
}

QWidget* THTESORERIAEXTRACTOS::CreaCobrosPagos() {
    QWidget* p = TabCobrosPagos;
    auto* v = new QVBoxLayout(p);
    auto* g = new QGridLayout;
    Rangos r(g);
    EFechaFacturaD = Campo(p, "EFechaFacturaD", tpFecha6, tpSinPeticion);
    EFechaFacturaH = Campo(p, "EFechaFacturaH", tpFecha6, tpSinPeticion);
    EFacturaCPD = Campo(p, "EFacturaCPD", tpSinPicture, tpSinPeticion);
    EFacturaCPH = Campo(p, "EFacturaCPH", tpSinPicture, tpSinPeticion);
    for (TIBEditGet* e : {EFacturaCPD, EFacturaCPH}) e->setMaxLength(6);
    ETerceroD = Campo(p, "ETerceroD", tpEntero, tpSinPeticion);
    ETerceroH = Campo(p, "ETerceroH", tpEntero, tpSinPeticion);
    EVencimientoD = Campo(p, "EVencimientoD", tpFecha6, tpSinPeticion);
    EVencimientoH = Campo(p, "EVencimientoH", tpFecha6, tpSinPeticion);
    ETesoreriaCPD = Campo(p, "ETesoreriaCPD", tpSinPicture, tpSinPeticion);
    ETesoreriaCPH = Campo(p, "ETesoreriaCPH", tpSinPicture, tpSinPeticion);
    for (TIBEditGet* e : {ETesoreriaCPD, ETesoreriaCPH}) {
        // The mask "999999999" allows up to nine optional digits, and "; " shows the empty
        // positions as spaces.
        e->setInputMask(QStringLiteral("999999999; "));
        e->setMaxLength(9);
    }
    r.Par(QStringLiteral("Fecha Factura"), EFechaFacturaD, EFechaFacturaH);
    r.Par(QStringLiteral("Facturas"), EFacturaCPD, EFacturaCPH);
    r.Par(QStringLiteral("Códigos"), ETerceroD, ETerceroH);
    r.Par(QStringLiteral("Vencimientos"), EVencimientoD, EVencimientoH);
    r.Par(QStringLiteral("Tesorería"), ETesoreriaCPD, ETesoreriaCPH);
    CFormaPago = Combo(p, "CFormaPago", {});
    CMedioPago = Combo(p, "CMedioPago", {});
    COrden = Combo(p, "COrden", {});
    CRepresentantes = Combo(p, "CRepresentantes", {});
    CPagares = Combo(p, "CPagares", {});
    int fila = 1;
    // The selectors form a second block in columns 3 and 4, rows 1 to 5, beside the ranges; column
    // 5 then takes the spare width.
    const std::pair<const char*, QComboBox*> listas[] = {{"Forma Pago", CFormaPago},
                                                         {"Medio Pago", CMedioPago},
                                                         {"Orden", COrden},
                                                         {"Representantes", CRepresentantes},
                                                         {"Pagarés", CPagares}};
    for (const auto& [texto, c] : listas) {
        auto* l = new QLabel(QString::fromUtf8(texto));
        l->setBuddy(c);
        g->addWidget(l, fila, 3);
        g->addWidget(c, fila, 4);
        ++fila;
    }
    g->setColumnStretch(5, 1);
    v->addLayout(g);
    v->addStretch();
    auto* botones = new QHBoxLayout;
    BListaCobros = Boton(p, "BListaCobros", QStringLiteral("Procesar"));
    BCancelaCobros = Boton(p, "BCancelaCobros", QStringLiteral("&Volver"));
    botones->addStretch();
    botones->addWidget(BListaCobros);
    botones->addWidget(BCancelaCobros);
    v->addLayout(botones);
    return p;
}

// The payment-method and representative selectors carry their code as item data, and their "all"
// entry carries an empty QString. Their real entries are read from the database inside a user
// command, after the fixed entries are in place.
void THTESORERIAEXTRACTOS::FormCreate() {
    PTesoreriaExtractos->setCurrentWidget(TObligatorios);
    CCobroPago->addItems({QStringLiteral("Cobro"), QStringLiteral("Pago")});
    CCobroPago->setCurrentIndex(0);
    CTipo->addItems({QStringLiteral("Todos"), QStringLiteral("Solo Riesgo"), QStringLiteral("Extracto Anual")});
    CTipo->setCurrentIndex(0);
    CFormaPago->addItem(QStringLiteral("Todas"), QString());
    CMedioPago->addItem(QStringLiteral("Todos"));
    CMedioPago->addItems(PendientesTesoreria::MediosPago());
    COrden->addItems({QStringLiteral("Sin Orden"), QStringLiteral("Vencimiento"), QStringLiteral("Código"),
                      QStringLiteral("Tesoreria"), QStringLiteral("Fecha Emisión")});
    CRepresentantes->addItem(QStringLiteral("Todos"), QString());
    CPagares->addItems({QStringLiteral("Todos"), QStringLiteral("Excluir Emitidos/Recibidos")});
    shell::EjecutaComando(lcTesoreria, "Extractos, formas de pago y representantes", [this] {
        for (const auto& [codigo, nombre] : PendientesTesoreria::FormasPago(DMFactu().DataFactu))
            CFormaPago->addItem(nombre, codigo);
        for (const auto& [codigo, nombre] : PendientesTesoreria::Representantes(DMFactu().DataFactu))
            CRepresentantes->addItem(nombre, codigo);
    });
    for (QComboBox* c : {CFormaPago, CMedioPago, COrden, CRepresentantes, CPagares}) c->setCurrentIndex(0);
}

// Sets the heading, the page and the mode combo together. A name the combo lacks makes findText
// return -1, which leaves the combo with nothing selected.
void THTESORERIAEXTRACTOS::Modo(const QString& Nombre, QWidget* Pagina) {
    EtiquetaTesoreria->setText(Nombre);
    PTesoreriaExtractos->setCurrentWidget(Pagina);
    MCTesoreriaExtractos->setCurrentIndex(MCTesoreriaExtractos->findText(Nombre));
}

// Unlike ModoCobros and ModoPagos, this mode leaves TipoLista as it was.
void THTESORERIAEXTRACTOS::ModoCreditoCaucion() {
    Modo(QStringLiteral("Especial Crédito y Caución"), TabCreditoYCaucion);
    EFacturaD->setFocus();
}

// TipoLista 0 marks receivables and 1 marks payables; the Códigos searches on this page read it.
void THTESORERIAEXTRACTOS::ModoCobros() {
    TipoLista = 0;
    Modo(QStringLiteral("Cobros"), TabCobrosPagos);
    EFechaFacturaD->setFocus();
}

void THTESORERIAEXTRACTOS::ModoPagos() {
    TipoLista = 1;
    Modo(QStringLiteral("Pagos"), TabCobrosPagos);
    EFechaFacturaD->setFocus();
}

// Builds the report under a wait cursor, asks for the output without one, then prints under the
// cursor again. A graphic report is also sent to the terminal of the current user code. It returns
// true only when the report was printed; a cancel, a missing output hook or any caught exception
// gives false.
bool THTESORERIAEXTRACTOS::Lista(const char* Que, const std::function<void(IBQReportGet&)>& Prepara) {
    try {
        IBQReportGet l;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The local struct's destructor restores the cursor on every way out of the block,
            // including an exception thrown by Prepara.
            struct Cursor {
                ~Cursor() { QApplication::restoreOverrideCursor(); }
            } cursor;
            Prepara(l);
        }
        if (!EligeSalida || !EligeSalida(l)) return false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        l.Imprime();
        if (l.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        return true;
    } catch (const FuncionesTexto::ErrorConversion& e) {
        qCInfo(lcTesoreria, "%s rechazado: %s", Que, e.what());
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Fecha Incorrecta ..."));
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "%s sin imprimir: %s", Que, qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    } catch (const std::exception& e) {
        qCWarning(lcTesoreria, "%s sin imprimir: %s", Que, e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    return false;
}

namespace {

// The code bounds are converted from the two fields' text with TextoToEntero. The company, the
// period and the four invoice and credit-note series come from the application record.
TDatosExtracto DatosExtracto(const TIBEditGet* D, const TIBEditGet* H) {
    const TRegistroAp& ap = TAp();
    TDatosExtracto d;
    d.Empresa = ap.NombreEmpresa;
    d.Periodo = ap.Periodo;
    d.CodigoD = FuncionesTexto::TextoToEntero(D->text());
    d.CodigoH = FuncionesTexto::TextoToEntero(H->text());
    d.FacturaEmitida = ap.FacturaEmitida;
    d.AbonoEmitido = ap.AbonoEmitido;
    d.FacturaRecibida = ap.FacturaRecibida;
    d.AbonoRecibido = ap.AbonoRecibido;
    return d;
}

}  // namespace

// "Extracto Anual" takes precedence over the receivables/payables choice; ExtractoAnual reads that
// choice itself.
bool THTESORERIAEXTRACTOS::BProcesarClick() {
    if (CTipo->currentText() == QStringLiteral("Extracto Anual")) return ExtractoAnual();
    if (CCobroPago->currentText() == QStringLiteral("Cobro")) return ExtractoCobros();
    return ExtractoPagos();  // one payables statement for "Todos" and "Solo Riesgo" alike
}

bool THTESORERIAEXTRACTOS::ExtractoCobros() {
    const TDatosExtracto d = DatosExtracto(ECodigoD, ECodigoH);
    if (CTipo->currentText() == QStringLiteral("Solo Riesgo"))
        return Lista("Riesgo de clientes", [&](IBQReportGet& l) {
            RiesgoClientes::PreparaAntiguedad(l, DMFactu().DataFactu, d.CodigoD, d.CodigoH, core::Reloj::hoy(),
                                              d.Empresa, d.Periodo);
        });
    return Lista("Extracto de cobros",
                 [&](IBQReportGet& l) { ExtractosTesoreria::PreparaCobros(l, DMFactu().DataFactu, d); });
}

bool THTESORERIAEXTRACTOS::ExtractoPagos() {
    const TDatosExtracto d = DatosExtracto(ECodigoD, ECodigoH);
    return Lista("Extracto de pagos",
                 [&](IBQReportGet& l) { ExtractosTesoreria::PreparaPagos(l, DMFactu().DataFactu, d); });
}

bool THTESORERIAEXTRACTOS::ExtractoAnual() {
    const TDatosExtracto d = DatosExtracto(ECodigoD, ECodigoH);
    const bool cobro = CCobroPago->currentText() == QStringLiteral("Cobro");
    return Lista("Extracto anual",
                 [&](IBQReportGet& l) { ExtractosTesoreria::PreparaAnual(l, DMFactu().DataFactu, cobro, d); });
}

// Registers a factory under the form's name; every call creates a new dialog under the parent it
// is given.
void RegistraTHTESORERIAEXTRACTOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THTESORERIAEXTRACTOS"), [](QWidget* padre) -> QWidget* {
        return new THTESORERIAEXTRACTOS(padre);
    });
}
