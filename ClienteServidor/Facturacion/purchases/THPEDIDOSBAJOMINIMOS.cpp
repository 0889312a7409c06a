#include "ClienteServidor/Facturacion/purchases/THPEDIDOSBAJOMINIMOS.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QVBoxLayout>
#include <exception>
#include <iterator>
#include <memory>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/negocio/compras/PropuestaDisco.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

const QString kListado = QStringLiteral("Listado");
const QString kGenera = QStringLiteral("Genera Pedido");
const QString kBajoMinimos = QStringLiteral("Bajo Mínimos");
const QString kReposicion = QStringLiteral("Reposición");
// What a "to" text field left empty by the user takes.
const QString kHastaSalida = QString(20, QLatin1Char('Z'));

TIBEditGet* Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture, int Ancho, bool Blanco = true) {
    auto* e = new TIBEditGet(Padre);
    e->setObjectName(QString::fromLatin1(Nombre));
    e->TipoPicture = Picture;
    e->PermiteBlanco = Blanco;
    e->Loaded();
    e->setFixedWidth(Ancho);
    return e;
}

// A whole-number field of supplier codes: digits only, so that a slip is not taken for a bound.
TIBEditGet* CampoCodigo(QWidget* Padre, const char* Nombre) {
    TIBEditGet* e = Campo(Padre, Nombre, tpSinPicture, 110);
    e->setMaxLength(11);
    e->setAlignment(Qt::AlignRight);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,11}")), e));
    return e;
}

TIBXComboGet* Combo(QWidget* Padre, const char* Nombre) {
    auto* c = new TIBXComboGet(Padre);
    c->setObjectName(QString::fromLatin1(Nombre));
    c->setMinimumWidth(180);
    return c;
}

QLabel* Grupo(QWidget* Padre, const QString& Texto) {
    auto* l = new QLabel(Texto, Padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A row of the grid: the caption and one or two fields.
void Fila(QGridLayout* g, int n, const QString& Titulo, QWidget* Desde, QWidget* Hasta = nullptr) {
    auto* t = new QLabel(Titulo, Desde->parentWidget());
    t->setBuddy(Desde);
    g->addWidget(t, n, 0);
    g->addWidget(Desde, n, 1);
    if (Hasta) g->addWidget(Hasta, n, 2);
}

void Habilita(QWidget* w, bool Si) {
    w->setEnabled(Si);
    w->setFocusPolicy(Si ? Qt::StrongFocus : Qt::NoFocus);
}

// "dd/mm/yy" or "ddmmyy" as a date; invalid otherwise.
QDate FechaCompleta(const QString& Texto) {
    QString d = Texto;
    d.remove(QLatin1Char('/'));
    d = d.trimmed();
    if (d.size() != 6) return {};
    return QDate(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

}  // namespace

THPEDIDOSBAJOMINIMOS::THPEDIDOSBAJOMINIMOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HPEDIDOSBAJOMINIMOS"));
    setWindowTitle(QStringLiteral("Pedidos Compra Bajo Míminos"));

    Etiqueta = new QLabel(QStringLiteral("Pedidos Bajo Minimos"), this);
    QFont f = Etiqueta->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Etiqueta->setFont(f);

    PedidosBajoMinimos = new QAction(QStringLiteral("Pedidos Bajo Minimos"), this);
    PedidosBajoMinimos->setObjectName(QStringLiteral("PedidosBajoMinimos"));
    PedidosBajoMinimosEspecialDiscos = new QAction(QStringLiteral("Pedidos Bajo Minimos Especial Discos"), this);
    PedidosBajoMinimosEspecialDiscos->setObjectName(QStringLiteral("PedidosBajoMinimosEspecialDiscos"));
    addAction(PedidosBajoMinimos);
    addAction(PedidosBajoMinimosEspecialDiscos);
    connect(PedidosBajoMinimos, &QAction::triggered, this, [this] { PedidosBajoMinimosExecute(); });
    connect(PedidosBajoMinimosEspecialDiscos, &QAction::triggered, this,
            [this] { PedidosBajoMinimosEspecialDiscosExecute(); });

    MCPedidosBajoMinimos =
        montaje::MenuListado(this, "MCPedidosBajoMinimos", QStringLiteral("&Pedidos Bajo Minimos"),
                             {PedidosBajoMinimos->text(), PedidosBajoMinimosEspecialDiscos->text()}, 420);

    PPedidoBajoMinimo = new TIBPaginaControlGet(this);
    PPedidoBajoMinimo->setObjectName(QStringLiteral("PPedidoBajoMinimo"));
    PPedidoBajoMinimo->setTabPosition(QTabWidget::South);
    TPedidoNormal = CreaPaginaNormal();
    TPedidoDisco = CreaPaginaDisco();
    TabControlAprovisionamiento = CreaPaginaAprovisionamiento();
    PPedidoBajoMinimo->addTab(TPedidoNormal, QStringLiteral("PedidoNormal"));
    PPedidoBajoMinimo->addTab(TPedidoDisco, QStringLiteral("Pedido Disco"));
    PPedidoBajoMinimo->addTab(TabControlAprovisionamiento, QStringLiteral("ControlAprovisionamiento"));

    montaje::CabeceraListado(this, Etiqueta, MCPedidosBajoMinimos, PPedidoBajoMinimo);

    AbreBusqueda = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = montaje::EligeDiaMes(this);
    EligeSalida = listados::SalidaDelUsuario();
    FormCreate();
    resize(640, 460);
}

THPEDIDOSBAJOMINIMOS::~THPEDIDOSBAJOMINIMOS() {
    if (XArticuloReposicion) XArticuloReposicion->close();
}

QWidget* THPEDIDOSBAJOMINIMOS::CreaPaginaNormal() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TPedidoNormal"));
    EArticuloD = Campo(p, "EArticuloD", tpSinPicture, 160);
    EArticuloH = Campo(p, "EArticuloH", tpSinPicture, 160);
    EFamiliaD = Campo(p, "EFamiliaD", tpSinPicture, 160);
    EFamiliaH = Campo(p, "EFamiliaH", tpSinPicture, 160);
    EReferenciaD = Campo(p, "EReferenciaD", tpSinPicture, 160);
    EReferenciaH = Campo(p, "EReferenciaH", tpSinPicture, 160);
    for (TIBEditGet* e : {EArticuloD, EArticuloH, EFamiliaD, EFamiliaH, EReferenciaD, EReferenciaH}) e->setMaxLength(20);
    ECodigoD = CampoCodigo(p, "ECodigoD");
    ECodigoH = CampoCodigo(p, "ECodigoH");
    CPosicion = Combo(p, "CPosicion");
    EFechaD = Campo(p, "EFechaD", tpFecha6, 90);
    EFechaH = Campo(p, "EFechaH", tpFecha6, 90);
    CTipoPedido = Combo(p, "CTipoPedido");
    ESeriePedido = Campo(p, "ESeriePedido", tpSinPicture, 40);
    ESeriePedido->setMaxLength(1);
    EFechaPedido = Campo(p, "EFechaPedido", tpFecha4, 70);
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->addWidget(Grupo(p, QStringLiteral(" Datos Pedido ")), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Desde"), p), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta"), p), 0, 2);
    // The rule first: its choice decides whether the sales dates are asked, and the kind whether
    // the series and date are, so that the focus only moves forward.
    Fila(g, 1, QStringLiteral("Articulos"), EArticuloD, EArticuloH);
    Fila(g, 2, QStringLiteral("Familias"), EFamiliaD, EFamiliaH);
    Fila(g, 3, QStringLiteral("Referencias"), EReferenciaD, EReferenciaH);
    Fila(g, 4, QStringLiteral("Proveedor"), ECodigoD, ECodigoH);
    Fila(g, 5, QStringLiteral("Posición"), CPosicion);
    Fila(g, 6, QStringLiteral("Reponer Ventas"), EFechaD, EFechaH);
    Fila(g, 7, QStringLiteral("Tipo Pedido"), CTipoPedido);
    Fila(g, 8, QStringLiteral("Serie Pedido"), ESeriePedido);
    Fila(g, 9, QStringLiteral("Fecha Pedido"), EFechaPedido);
    g->setColumnStretch(3, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(FBProcesar);
    botones->addWidget(FBVolver);
    auto* l = new QVBoxLayout(p);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(botones);
    QWidget* orden[] = {EArticuloD, EArticuloH, EFamiliaD, EFamiliaH, EReferenciaD, EReferenciaH, ECodigoD, ECodigoH,
                        CPosicion,  EFechaD,    EFechaH,   CTipoPedido, ESeriePedido, EFechaPedido, FBProcesar, FBVolver};
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
    CTipoPedido->OnEnter = [this](QObject*) { CTipoPedidoEnter(); };
    CPosicion->OnEnter = [this](QObject*) { CPosicionEnter(); };
    CTipoPedido->installEventFilter(this);
    CPosicion->installEventFilter(this);
    for (TIBEditGet* e : {EArticuloH, EFamiliaH, EReferenciaH}) e->OnExit = [e](QObject*) { HastaExit(e); };
    EArticuloD->AlBuscar = [this](QObject*) { BuscaArticulo(EArticuloD, EArticuloH, EArticuloD); };
    EArticuloH->AlBuscar = [this](QObject*) { BuscaArticulo(EArticuloD, EArticuloH, EArticuloH); };
    ECodigoD->AlBuscar = [this](QObject*) { BuscaProveedor(ECodigoD, ECodigoH, ECodigoD); };
    ECodigoH->AlBuscar = [this](QObject*) { BuscaProveedor(ECodigoD, ECodigoH, ECodigoH); };
    for (TIBEditGet* e : {EFechaPedido, EFechaD, EFechaH}) e->AlBuscar = [this, e](QObject*) { BuscaFecha(e); };
    return p;
}

QWidget* THPEDIDOSBAJOMINIMOS::CreaPaginaDisco() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TPedidoDisco"));
    BArticuloD = Campo(p, "BArticuloD", tpSinPicture, 160);
    BArticuloH = Campo(p, "BArticuloH", tpSinPicture, 160);
    BFamiliaD = Campo(p, "BFamiliaD", tpSinPicture, 160);
    BFamiliaH = Campo(p, "BFamiliaH", tpSinPicture, 160);
    BReferenciaD = Campo(p, "BReferenciaD", tpSinPicture, 160);
    BReferenciaH = Campo(p, "BReferenciaH", tpSinPicture, 160);
    for (TIBEditGet* e : {BArticuloD, BArticuloH, BFamiliaD, BFamiliaH, BReferenciaD, BReferenciaH}) e->setMaxLength(20);
    BProveedorD = CampoCodigo(p, "BProveedorD");
    BProveedorH = CampoCodigo(p, "BProveedorH");
    EMes = Campo(p, "EMes", tpSinPicture, 50);
    EMes->setMaxLength(2);
    EMes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,2}")), EMes));
    BProcesarDisco = BotonFormulario(p, "BProcesarDisco", QStringLiteral("Procesar"));
    BCerrarDisco = BotonFormulario(p, "BCerrarDisco", QStringLiteral("&Cerrar"));
    BUltimo = BotonFormulario(p, "BUltimo", QStringLiteral("Ultimo"));

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->addWidget(Grupo(p, QStringLiteral(" Datos Pedido Especial Disco")), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Desde"), p), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta"), p), 0, 2);
    Fila(g, 1, QStringLiteral("Articulos"), BArticuloD, BArticuloH);
    Fila(g, 2, QStringLiteral("Familias"), BFamiliaD, BFamiliaH);
    Fila(g, 3, QStringLiteral("Referencias"), BReferenciaD, BReferenciaH);
    Fila(g, 4, QStringLiteral("Proveedor"), BProveedorD, BProveedorH);
    Fila(g, 5, QStringLiteral("Mes Actual"), EMes);
    g->setColumnStretch(3, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BUltimo);
    botones->addStretch(1);
    botones->addWidget(BProcesarDisco);
    botones->addWidget(BCerrarDisco);
    auto* l = new QVBoxLayout(p);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(botones);

    connect(BCerrarDisco, &QPushButton::clicked, this, &QDialog::reject);
    connect(BUltimo, &QPushButton::clicked, this, [this] { BUltimoClick(); });
    connect(BProcesarDisco, &QPushButton::clicked, this, [this] { BProcesarDiscoClick(); });
    for (TIBEditGet* e : {BArticuloH, BFamiliaH, BReferenciaH}) e->OnExit = [e](QObject*) { HastaExit(e); };
    BArticuloD->AlBuscar = [this](QObject*) { BuscaArticulo(BArticuloD, BArticuloH, BArticuloD); };
    BArticuloH->AlBuscar = [this](QObject*) { BuscaArticulo(BArticuloD, BArticuloH, BArticuloH); };
    BProveedorD->AlBuscar = [this](QObject*) { BuscaProveedor(BProveedorD, BProveedorH, BProveedorD); };
    BProveedorH->AlBuscar = [this](QObject*) { BuscaProveedor(BProveedorD, BProveedorH, BProveedorH); };
    EMes->OnEnter = [this](QObject*) { EMesEnter(); };
    EMes->OnExit = [this](QObject*) { EMesExit(); };
    return p;
}

QWidget* THPEDIDOSBAJOMINIMOS::CreaPaginaAprovisionamiento() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabControlAprovisionamiento"));
    const auto numero = [p](const char* nombre) {
        TIBEditGet* e = Campo(p, nombre, tpDecimal2, 130);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    EActuales = numero("EActuales");
    EMinimos = numero("EMinimos");
    EServir = numero("EServir");
    ERecibir = numero("ERecibir");
    EReales = numero("EReales");
    EFaltas = numero("EFaltas");
    BVolverAprovisionamiento = BotonFormulario(p, "BVolverAprovisionamiento", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->addWidget(Grupo(p, QStringLiteral("Existencias")), 0, 0, 1, 2);
    g->addWidget(Grupo(p, QStringLiteral("Pendientes")), 0, 2, 1, 2);
    g->addWidget(Grupo(p, QStringLiteral("Aprovisionamiento")), 0, 4, 1, 2);
    const auto par = [&](int col, int fila, const QString& titulo, TIBEditGet* e) {
        auto* t = new QLabel(titulo, p);
        t->setBuddy(e);
        g->addWidget(t, fila, col);
        g->addWidget(e, fila, col + 1);
    };
    par(0, 1, QStringLiteral("Actuales"), EActuales);
    par(0, 2, QStringLiteral("Mínimos"), EMinimos);
    par(2, 1, QStringLiteral("Servir"), EServir);
    par(2, 2, QStringLiteral("Recibir"), ERecibir);
    par(4, 1, QStringLiteral("Reales"), EReales);
    par(4, 2, QStringLiteral("Faltas"), EFaltas);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BVolverAprovisionamiento);
    auto* l = new QVBoxLayout(p);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(botones);
    connect(BVolverAprovisionamiento, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Opening and pages

void THPEDIDOSBAJOMINIMOS::FormCreate() {
    PPedidoBajoMinimo->tabBar()->hide();
    PPedidoBajoMinimo->setCurrentWidget(TPedidoNormal);
    if (FuncionesTexto::EsSi(OpVentas().DiscoCV)) {
        PPedidoBajoMinimo->setCurrentWidget(TPedidoDisco);
        MCPedidosBajoMinimos->Lista()->setCurrentIndex(1);
    }
    listados::RecuperaFiltros(lcCompras, Componentes());
    Habilita(ESeriePedido, true);
    const QString serie = OpCompras().SeriePedidoAutomatico;
    if (!serie.trimmed().isEmpty()) {
        ESeriePedido->setText(serie);
        ESeriePedido->setEnabled(false);
    }
    // The combos always start on their first item, whatever was restored.
    CTipoPedido->clear();
    CTipoPedido->addItems({kListado, kGenera});
    CTipoPedido->setCurrentIndex(0);
    CPosicion->clear();
    CPosicion->addItems({kBajoMinimos, kReposicion});
    CPosicion->setCurrentIndex(0);
}

void THPEDIDOSBAJOMINIMOS::PedidosBajoMinimosExecute() {
    PPedidoBajoMinimo->setCurrentWidget(TPedidoNormal);
    EArticuloD->setFocus(Qt::OtherFocusReason);
}

void THPEDIDOSBAJOMINIMOS::PedidosBajoMinimosEspecialDiscosExecute() {
    PPedidoBajoMinimo->setCurrentWidget(TPedidoDisco);
    BArticuloD->setFocus(Qt::OtherFocusReason);
}

void THPEDIDOSBAJOMINIMOS::BProcesarDiscoClick() {
    for (TIBEditGet* e : {BArticuloH, BFamiliaH, BReferenciaH})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("ZZZZZZZZZZZZZZZ"));
    if (BProveedorH->text().trimmed().isEmpty()) BProveedorH->setText(QStringLiteral("99999"));
    TFiltroPropuestaDisco f;
    f.ArticuloD = BArticuloD->text().trimmed();
    f.ArticuloH = BArticuloH->text().trimmed();
    f.FamiliaD = BFamiliaD->text().trimmed();
    f.FamiliaH = BFamiliaH->text().trimmed();
    f.ReferenciaD = BReferenciaD->text().trimmed();
    f.ReferenciaH = BReferenciaH->text().trimmed();
    f.ProveedorD = FuncionesTexto::TextoToEntero(BProveedorD->text());
    f.ProveedorH = FuncionesTexto::TextoToEntero(BProveedorH->text());
    f.Mes = FuncionesTexto::TextoToEntero(EMes->text());
    bool hecho = false;
    {
        CursorEspera espera;
        try {
            PropuestaDisco::Prepara(f, TAp().CodigoUsuario);
            hecho = true;
        } catch (const std::exception& e) {
            qCWarning(lcCompras, "Propuesta bajo mínimos: %s", e.what());
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        }
    }
    if (hecho) core::mensaje(core::TipoMensaje::Aviso, PropuestaDisco::kPreparado);
    GuardaFiltros();
}

void THPEDIDOSBAJOMINIMOS::BUltimoClick() {
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THPEDIDOBAJOMINIMOSDISCO"), this);
}

// ---------------------------------------------------------------------------------------------
// Fields

// Entering the combo asks the series and date again. What the user typed into them stays; only
// what was locked (the automatic series, or values left while "Listado" locked them) is emptied.
void THPEDIDOSBAJOMINIMOS::CTipoPedidoEnter() {
    for (TIBEditGet* e : {ESeriePedido, EFechaPedido}) {
        if (!e->isEnabled()) e->clear();
        Habilita(e, true);
    }
}

void THPEDIDOSBAJOMINIMOS::CTipoPedidoExit() {
    if (CTipoPedido->currentText() != kListado) return;
    Habilita(ESeriePedido, false);
    Habilita(EFechaPedido, false);
    FBProcesar->setFocus(Qt::TabFocusReason);
}

void THPEDIDOSBAJOMINIMOS::CPosicionEnter() {
    for (TIBEditGet* e : {EFechaD, EFechaH}) {
        if (!e->isEnabled()) e->clear();
        Habilita(e, true);
    }
}

void THPEDIDOSBAJOMINIMOS::CPosicionExit() {
    const bool reposicion = CPosicion->currentText() == kReposicion;
    Habilita(EFechaD, reposicion);
    Habilita(EFechaH, reposicion);
    if (reposicion) EFechaD->setFocus(Qt::TabFocusReason);
    else CTipoPedido->setFocus(Qt::TabFocusReason);
}

void THPEDIDOSBAJOMINIMOS::EMesEnter() {
    EMes->setText(QString::number(core::Reloj::hoy().month()));
    EMes->selectAll();
}

void THPEDIDOSBAJOMINIMOS::EMesExit() {
    if (FuncionesTexto::TextoToEntero(EMes->text()) < 1) EMes->setText(QStringLiteral("1"));
}

void THPEDIDOSBAJOMINIMOS::HastaExit(TIBEditGet* e) {
    if (e->text().trimmed().isEmpty()) e->setText(kHastaSalida);
}

bool THPEDIDOSBAJOMINIMOS::eventFilter(QObject* Objeto, QEvent* e) {
    // The combos have no leaving event of their own. Their popup or another window taking the
    // focus is not a leave; the handler runs once the focus has settled, since it moves it.
    if (e->type() == QEvent::FocusOut && isVisible() && (Objeto == CTipoPedido || Objeto == CPosicion)) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) {
            if (Objeto == CTipoPedido) QMetaObject::invokeMethod(this, [this] { CTipoPedidoExit(); }, Qt::QueuedConnection);
            else QMetaObject::invokeMethod(this, [this] { CPosicionExit(); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(Objeto, e);
}

void THPEDIDOSBAJOMINIMOS::BuscaArticulo(TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
    listados::BuscaRangoArticulo(AbreBusqueda, Desde, Hasta, Campo);
}

void THPEDIDOSBAJOMINIMOS::BuscaProveedor(TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
    listados::BuscaRangoProveedor(AbreBusqueda, Desde, Hasta, Campo, FuncionesTexto::TextoToEntero(Campo->text()));
}

void THPEDIDOSBAJOMINIMOS::BuscaFecha(TIBEditGet* Campo) {
    if (!AbreFecha || !AbreFecha()) return;
    // The picker gives day and month; the sales dates take the working period's year.
    const QString anio = Campo == EFechaPedido ? QString() : TAp().Periodo.right(2);
    Campo->setText(montaje::FechaBuscada(Entorno().FechaBusqueda, anio));
    Campo->selectAll();
}

// ---------------------------------------------------------------------------------------------
// The run

TCondicionesBajoMinimos THPEDIDOSBAJOMINIMOS::Condiciones() {
    // The still-empty "to" fields are filled where the user sees them.
    for (TIBEditGet* e : {EArticuloH, EFamiliaH, EReferenciaH})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("ZZZZZZZZZZZZZZZ"));
    if (ECodigoH->text().trimmed().isEmpty()) ECodigoH->setText(QStringLiteral("99999"));
    TCondicionesBajoMinimos c;
    c.ArticuloD = EArticuloD->text().trimmed();
    c.ArticuloH = EArticuloH->text().trimmed();
    c.FamiliaD = EFamiliaD->text().trimmed();
    c.FamiliaH = EFamiliaH->text().trimmed();
    c.ReferenciaD = EReferenciaD->text().trimmed();
    c.ReferenciaH = EReferenciaH->text().trimmed();
    c.CodigoD = FuncionesTexto::TextoToEntero(ECodigoD->text());
    c.CodigoH = FuncionesTexto::TextoToEntero(ECodigoH->text());
    c.Regla = CPosicion->currentText() == kReposicion ? TReglaBajoMinimos::Reposicion : TReglaBajoMinimos::BajoMinimos;
    c.Serie = ESeriePedido->text().trimmed().toUpper();
    c.FechaPedido = EFechaPedido->text().trimmed();
    c.VentasD = FechaCompleta(EFechaD->text());
    c.VentasH = FechaCompleta(EFechaH->text());
    return c;
}

void THPEDIDOSBAJOMINIMOS::FBProcesarClick() {
    const TCondicionesBajoMinimos c = Condiciones();
    QString fecha = c.FechaPedido;
    fecha.remove(QLatin1Char('/'));
    if (EFechaPedido->isEnabled() && (fecha.trimmed().isEmpty() || c.Serie.isEmpty())) {
        core::mensaje(core::TipoMensaje::Error, PedidosBajoMinimos::kRevise);
        return;
    }
    {
        CursorEspera espera;
        if (CTipoPedido->currentText() == kGenera) Genera(c);
        else Lista(c);
    }
    GuardaFiltros();
}

void THPEDIDOSBAJOMINIMOS::Genera(const TCondicionesBajoMinimos& c) {
    TResultadoBajoMinimos r;
    try {
        r = PedidosBajoMinimos::Genera(DMFactu().DataFactu, c, TContextoBajoMinimos::DelPrograma());
    } catch (const std::exception& e) {
        qCWarning(lcCompras, "Pedidos bajo mínimos: %s", e.what());
        r.Error = PedidosBajoMinimos::kErrorVista;
    }
    if (r.Error == PedidosBajoMinimos::kRevise || r.Error == PedidosBajoMinimos::kErrorVista) {
        core::mensaje(core::TipoMensaje::Error, r.Error);
        return;
    }
    // A supplier's order that failed is said first; the orders before it stay, and are counted.
    if (!r.Error.isEmpty()) core::mensaje(core::TipoMensaje::Error, r.Error);
    core::mensaje(core::TipoMensaje::Aviso, QString::number(r.PedidosCreados) + PedidosBajoMinimos::kCreados);
}

listados::Definicion THPEDIDOSBAJOMINIMOS::DefinicionListado(TReglaBajoMinimos Regla, const fb::DataSet* Datos) {
    using listados::Columna;
    listados::Definicion d;
    if (Regla == TReglaBajoMinimos::BajoMinimos) {
        // The supplier's name beside its code, read once per supplier.
        auto nombres = std::make_shared<QHash<qint32, QString>>();
        const auto nombre = [Datos, nombres] {
            const fb::Field* f = Datos ? Datos->findField(QStringLiteral("Proveedor")) : nullptr;
            const qint32 codigo = f && !f->isNull() ? static_cast<qint32>(f->asInt64()) : 0;
            if (!nombres->contains(codigo))
                nombres->insert(codigo, PedidosBajoMinimos::NombreProveedor(DMFactu().DataFactu, codigo));
            return nombres->value(codigo);
        };
        d.Titulo = QStringLiteral("LISTADO ARTICULOS BAJO MINIMOS");
        d.CampoSubTotal = QStringLiteral("Proveedor");
        d.Columnas = {
            Columna{QStringLiteral("Proveedor"), QStringLiteral("Prov."), tpSinPicture, 5, false},
            Columna{QStringLiteral("Proveedor"), QStringLiteral("Nombre"), tpSinPicture, 20, false, false, nombre},
            Columna{QStringLiteral("CodigoArticulos"), QStringLiteral("Código"), tpSinPicture, 15},
            Columna{QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 30},
            Columna{QStringLiteral("Familia"), QStringLiteral("Familia"), tpSinPicture, 15},
            Columna{QStringLiteral("Referencia"), QStringLiteral("Referencia"), tpSinPicture, 15},
            Columna{QStringLiteral("PrecioUltimaC"), QStringLiteral("P.U.C."), tpEuros, 8},
            Columna{QStringLiteral("APedir"), QStringLiteral("A Pedir"), tpEuros, 8},
        };
    } else {
        d.Titulo = QStringLiteral("LISTADO ARTICULOS REPOSICION");
        d.CampoSubTotal = QStringLiteral("ExProveedorCompras");
        d.Columnas = {
            Columna{QStringLiteral("ExProveedorCompras"), QStringLiteral("Proveedor"), tpEntero, 5},
            Columna{QStringLiteral("ExArticulo"), QStringLiteral("Articulo"), tpSinPicture, 15},
            Columna{QStringLiteral("ExDenominacion"), QStringLiteral("Denominación"), tpSinPicture, 30},
            Columna{QStringLiteral("ExFamilia"), QStringLiteral("Familia"), tpSinPicture, 15},
            Columna{QStringLiteral("ExReferencia"), QStringLiteral("Referencia"), tpSinPicture, 15},
            Columna{QStringLiteral("ExPrecioCompras"), QStringLiteral("P.U.C."), tpEuros, 8},
            Columna{QStringLiteral("ExUnidades"), QStringLiteral("Unid."), tpEuros, 8, true, true},
        };
    }
    return d;
}

void THPEDIDOSBAJOMINIMOS::Lista(const TCondicionesBajoMinimos& c) {
    TIBDataGet* datos = nullptr;
    FuenteDatos fuente;
    listados::Imprime(
        lcCompras, "Listado bajo mínimos",
        [&](IBQReportGet& r) {
            if (c.Regla == TReglaBajoMinimos::BajoMinimos) {
                datos = &DMVistas().VArticuloPedidoBajoMinimo;
            } else {
                if (!XArticuloReposicion) {
                    XArticuloReposicion = negocio::ListaPropia(DMFactu().DataFactu);
                    XArticuloReposicion->setObjectName(QStringLiteral("XArticuloReposicion"));
                }
                datos = XArticuloReposicion.get();
            }
            PedidosBajoMinimos::AbreListado(*datos, c, TAp().Periodo);
            fuente.setDataSet(datos);
            listados::PonEmpresa(r);
            listados::Monta(r, DefinicionListado(c.Regla, datos), fuente);
            datos->first();
        },
        EligeSalida, this, PedidosBajoMinimos::kErrorVista);
    if (datos) PedidosBajoMinimos::CierraListado(*datos);
}

core::ComponentesFormulario THPEDIDOSBAJOMINIMOS::Componentes() const {
    return {QStringLiteral("HPEDIDOSBAJOMINIMOS"),
            {EArticuloD, EArticuloH, EFamiliaD, EFamiliaH, EReferenciaD, EReferenciaH, ECodigoD, ECodigoH,
             ESeriePedido, EFechaPedido, CTipoPedido, CPosicion, EFechaD, EFechaH, BArticuloD, BArticuloH, BFamiliaD,
             BFamiliaH, BReferenciaD, BReferenciaH, BProveedorD, BProveedorH, EMes}};
}

void THPEDIDOSBAJOMINIMOS::GuardaFiltros() { listados::GuardaFiltros(lcCompras, Componentes()); }

void RegistraTHPEDIDOSBAJOMINIMOS() {
    RegistroFormularios::instancia().RegistraForma<THPEDIDOSBAJOMINIMOS>(QStringLiteral("THPEDIDOSBAJOMINIMOS"));
}
