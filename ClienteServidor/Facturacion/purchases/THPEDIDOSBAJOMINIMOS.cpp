/*
 * Runs a dialog for purchase orders below stock minimums, with three pages behind a hidden tab
 * bar. The two listing actions in its menu combo switch between the pages. The normal page takes
 * article, family, reference and supplier ranges plus a rule, an order kind, a series and a date,
 * then either prints a listing or generates orders through PedidosBajoMinimos. The record-shop
 * page takes the same ranges and a month, and prepares the current user's proposal in
 * PropuestaDisco; BUltimo opens it in THPEDIDOBAJOMINIMOSDISCO. Fields listed in Componentes are
 * restored in FormCreate and saved after each run, and combo focus handlers enable or lock the
 * fields that depend on them.
 */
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
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Condiciones, FBProcesarClick and the exit handlers compare the combos' current text with these
// values, so the items added in FormCreate must use these same strings.
const QString kListado = QStringLiteral("Listado");
const QString kGenera = QStringLiteral("Genera Pedido");
const QString kBajoMinimos = QStringLiteral("Bajo Mínimos");
const QString kReposicion = QStringLiteral("Reposición");
// What a "to" text field left empty by the user takes.
const QString kHastaSalida = QString(20, QLatin1Char('Z'));

// Loaded() is called only after the picture and the blank rule are set, then the width is fixed.
TIBEditGet* Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture, int Ancho, bool Blanco = true) {
    auto* e = new TIBEditGet(Padre);
    e->setObjectName(QString::fromLatin1(Nombre));
    e->TipoPicture = Picture;
    e->PermiteBlanco = Blanco;
    e->Loaded();
    e->setFixedWidth(Ancho);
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

// A page's grid headed by its group caption, with "Desde" and "Hasta" over the two bounds.
QGridLayout* Encabezada(QWidget* Padre, const QString& Texto) {
    // Row 0 holds the caption and the two column headers, so callers mount their range rows from
    // row 1.
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->addWidget(Grupo(Padre, Texto), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Desde"), Padre), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta"), Padre), 0, 2);
    return g;
}

// The article, family, reference and supplier rows both order pages start with: an empty "to"
// code left reaches to the end; the searches of articles and suppliers fill the range.
std::vector<montaje::FilaRango> RangosArticulos(const BuscadorGeneral& Busca, montaje::Limite ArticuloD,
                                                montaje::Limite ArticuloH, montaje::Limite FamiliaD,
                                                montaje::Limite FamiliaH, montaje::Limite ReferenciaD,
                                                montaje::Limite ReferenciaH, montaje::Limite ProveedorD,
                                                montaje::Limite ProveedorH) {
    // Text bounds are limited to 20 characters, the length of kHastaSalida, so the default "to"
    // value fits the field.
    const montaje::OpcionesCampo texto = montaje::OpcionesCampo().Ancho(160).Largo(20);
    montaje::FilaRango proveedor{QStringLiteral("Proveedor"),
                                 ProveedorD,
                                 ProveedorH,
                                 tpSinPicture,
                                 montaje::OpcionesCampo().Ancho(110).Largo(11),
                                 false,
                                 listados::RangoProveedor(Busca)};
    // Digits only, so that a slip is not taken for a bound.
    proveedor.Ajusta = [](TIBEditGet* e, bool) {
        e->setAlignment(Qt::AlignRight);
        // At most 11 digits: "00123" can be typed, "12a" is refused as it is typed.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,11}")), e));
    };
    std::vector<montaje::FilaRango> filas{
        montaje::Textos(QStringLiteral("Articulos"), ArticuloD, ArticuloH, texto, kHastaSalida,
                        listados::RangoArticulo(Busca)),
        montaje::Textos(QStringLiteral("Familias"), FamiliaD, FamiliaH, texto, kHastaSalida),
        montaje::Textos(QStringLiteral("Referencias"), ReferenciaD, ReferenciaH, texto, kHastaSalida), proveedor};
    for (montaje::FilaRango& f : filas) f.ConPeticion = false;
    return filas;
}

// Disabling also drops the focus policy, so Tab skips the field. Enabling restores strong focus.
void Habilita(QWidget* w, bool Si) {
    w->setEnabled(Si);
    w->setFocusPolicy(Si ? Qt::StrongFocus : Qt::NoFocus);
}

// "dd/mm/yy" or "ddmmyy" as a date; invalid otherwise.
QDate FechaCompleta(const QString& Texto) {
    // Example: "15/03/24" loses its slashes, becomes "150324" and gives 15 March 2024. "15/3/24"
    // becomes five characters and gives an invalid date, as does an empty field.
    QString d = Texto;
    d.remove(QLatin1Char('/'));
    d = d.trimmed();
    if (d.size() != 6) return {};
    // The year is always 2000 plus the last two digits. An impossible day or month, such as
    // "310224", leaves the QDate invalid.
    return QDate(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

}  // namespace

// Builds the header, the two actions and their menu, and the three pages. Then it sets the search,
// date and output handlers and calls FormCreate, which restores the filters and picks the starting
// page.
THPEDIDOSBAJOMINIMOS::THPEDIDOSBAJOMINIMOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HPEDIDOSBAJOMINIMOS"));
    setWindowTitle(QStringLiteral("Pedidos Compra Bajo Míminos"));

    Etiqueta = EtiquetaCabecera(this, QStringLiteral("Pedidos Bajo Minimos"), "Etiqueta");

    // Each action only switches page and focus. The menu combo lists their texts in this order, so
    // index 0 is the normal page and index 1 the disc page, which FormCreate relies on.
    PedidosBajoMinimos = montaje::AccionListado(this, "PedidosBajoMinimos", QStringLiteral("Pedidos Bajo Minimos"),
                                                [this] { PedidosBajoMinimosExecute(); });
    PedidosBajoMinimosEspecialDiscos = montaje::AccionListado(this, "PedidosBajoMinimosEspecialDiscos",
                                                              QStringLiteral("Pedidos Bajo Minimos Especial Discos"),
                                                              [this] { PedidosBajoMinimosEspecialDiscosExecute(); });

    MCPedidosBajoMinimos =
        montaje::MenuListado(this, "MCPedidosBajoMinimos", QStringLiteral("&Pedidos Bajo Minimos"),
                             {PedidosBajoMinimos->text(), PedidosBajoMinimosEspecialDiscos->text()}, 420);

    // The tabs are placed at the bottom, but FormCreate hides the tab bar, so pages change only
    // through the actions.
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

    // Searches open THBUSCARGENERAL over this dialog. AbreFecha serves the date searches and
    // EligeSalida is passed to the print in Lista.
    AbreBusqueda = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = montaje::EligeDiaMes(this);
    EligeSalida = listados::SalidaDelUsuario();
    FormCreate();
    resize(640, 460);
}

// XArticuloReposicion exists only if a reposition listing was run. It is created in Lista and
// closed here.
THPEDIDOSBAJOMINIMOS::~THPEDIDOSBAJOMINIMOS() {
    if (XArticuloReposicion) XArticuloReposicion->close();
}

QWidget* THPEDIDOSBAJOMINIMOS::CreaPaginaNormal() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TPedidoNormal"));
    CPosicion = Combo(p, "CPosicion");
    CTipoPedido = Combo(p, "CTipoPedido");
    ESeriePedido = Campo(p, "ESeriePedido", tpSinPicture, 40);
    // The series is a single character, which Condiciones upper-cases.
    ESeriePedido->setMaxLength(1);
    EFechaPedido = Campo(p, "EFechaPedido", tpFecha4, 70);
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));

    QGridLayout* g = Encabezada(p, QStringLiteral(" Datos Pedido "));
    // The rule first: its choice decides whether the sales dates are asked, and the kind whether
    // the series and date are, so that the focus only moves forward.
    std::vector<montaje::FilaRango> filas =
        RangosArticulos(AbreBusqueda, {"EArticuloD", &EArticuloD}, {"EArticuloH", &EArticuloH},
                        {"EFamiliaD", &EFamiliaD}, {"EFamiliaH", &EFamiliaH}, {"EReferenciaD", &EReferenciaD},
                        {"EReferenciaH", &EReferenciaH}, {"ECodigoD", &ECodigoD}, {"ECodigoH", &ECodigoH});
    // The sales dates use the search that adds the period's year, because FechaCompleta needs all
    // six digits. CPosicionExit enables them only under "Reposición".
    montaje::FilaRango ventas{QStringLiteral("Reponer Ventas"),
                              {"EFechaD", &EFechaD},
                              {"EFechaH", &EFechaH},
                              tpFecha6,
                              montaje::OpcionesCampo().Ancho(90),
                              false,
                              FechaBuscada(true)};
    filas.insert(filas.end(), {montaje::FilaControl(QStringLiteral("Posición"), CPosicion), ventas,
                               montaje::FilaControl(QStringLiteral("Tipo Pedido"), CTipoPedido),
                               montaje::FilaControl(QStringLiteral("Serie Pedido"), ESeriePedido),
                               montaje::FilaControl(QStringLiteral("Fecha Pedido"), EFechaPedido)});
    // Rows are mounted from row 1, below Encabezada's header. Column 3 stretches to take the spare
    // width.
    montaje::MontaRangos(p, g, 1, filas, {FBProcesar, FBVolver});
    g->setColumnStretch(3, 1);
    montaje::Pagina(p, g, {FBProcesar, FBVolver});

    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
    // Entering a combo re-enables its dependent fields. Leaving is handled in eventFilter, which
    // is why the filters are installed on both combos here.
    CTipoPedido->OnEnter = [this](QObject*) { CTipoPedidoEnter(); };
    CPosicion->OnEnter = [this](QObject*) { CPosicionEnter(); };
    CTipoPedido->installEventFilter(this);
    CPosicion->installEventFilter(this);
    // The order date's search fills only that field and takes no year from the period.
    const montaje::BuscaRango fecha = FechaBuscada(false);
    EFechaPedido->AlBuscar = [fecha, this](QObject*) { fecha(EFechaPedido, EFechaPedido, EFechaPedido); };
    return p;
}

QWidget* THPEDIDOSBAJOMINIMOS::CreaPaginaDisco() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TPedidoDisco"));
    EMes = Campo(p, "EMes", tpSinPicture, 50);
    EMes->setMaxLength(2);
    // Two characters with an optional minus: "-5" can be typed, and EMesExit then raises it to 1.
    EMes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,2}")), EMes));
    BProcesarDisco = BotonFormulario(p, "BProcesarDisco", QStringLiteral("Procesar"));
    BCerrarDisco = BotonFormulario(p, "BCerrarDisco", QStringLiteral("&Cerrar"));
    // BUltimo opens the proposal screen without preparing a new proposal.
    BUltimo = BotonFormulario(p, "BUltimo", QStringLiteral("Ultimo"));

    QGridLayout* g = Encabezada(p, QStringLiteral(" Datos Pedido Especial Disco"));
    std::vector<montaje::FilaRango> filas =
        RangosArticulos(AbreBusqueda, {"BArticuloD", &BArticuloD}, {"BArticuloH", &BArticuloH},
                        {"BFamiliaD", &BFamiliaD}, {"BFamiliaH", &BFamiliaH}, {"BReferenciaD", &BReferenciaD},
                        {"BReferenciaH", &BReferenciaH}, {"BProveedorD", &BProveedorD}, {"BProveedorH", &BProveedorH});
    filas.push_back(montaje::FilaControl(QStringLiteral("Mes Actual"), EMes));
    montaje::MontaRangos(p, g, 1, filas, {BProcesarDisco, BCerrarDisco, BUltimo});
    g->setColumnStretch(3, 1);
    auto* botones = new QHBoxLayout;
    // BUltimo sits on the left; Procesar and Cerrar are pushed to the right by the stretch.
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
    EMes->OnEnter = [this](QObject*) { EMesEnter(); };
    EMes->OnExit = [this](QObject*) { EMesExit(); };
    return p;
}

QWidget* THPEDIDOSBAJOMINIMOS::CreaPaginaAprovisionamiento() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabControlAprovisionamiento"));
    // Six read-only two-decimal figures, laid out as captioned pairs in three column groups. The
    // page's only action closes the dialog.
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
    // Puts the caption at col and its field at col+1, with the caption set as the field's buddy.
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
    // The starting page follows OpVentas().DiscoCV, and the menu combo moves to the second action
    // to match.
    PPedidoBajoMinimo->tabBar()->hide();
    PPedidoBajoMinimo->setCurrentWidget(TPedidoNormal);
    if (FuncionesTexto::EsSi(OpVentas().DiscoCV)) {
        PPedidoBajoMinimo->setCurrentWidget(TPedidoDisco);
        MCPedidosBajoMinimos->Lista()->setCurrentIndex(1);
    }
    // Filters are restored before the series and combo settings below, so those settings win over
    // what was saved.
    listados::RecuperaFiltros(lcCompras, Componentes());
    Habilita(ESeriePedido, true);
    // An automatic series from the purchase options replaces the restored one and locks the field.
    // A blank option leaves the field editable.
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
    // Switches to the normal page and focuses its first range field.
    PPedidoBajoMinimo->setCurrentWidget(TPedidoNormal);
    EArticuloD->setFocus(Qt::OtherFocusReason);
}

void THPEDIDOSBAJOMINIMOS::PedidosBajoMinimosEspecialDiscosExecute() {
    PPedidoBajoMinimo->setCurrentWidget(TPedidoDisco);
    BArticuloD->setFocus(Qt::OtherFocusReason);
}

void THPEDIDOSBAJOMINIMOS::BProcesarDiscoClick() {
    // Empty "to" text bounds become 15 Z's and an empty supplier bound becomes 99999. They are
    // written back into the fields, so the user sees the range used and GuardaFiltros saves it.
    for (TIBEditGet* e : {BArticuloH, BFamiliaH, BReferenciaH})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("ZZZZZZZZZZZZZZZ"));
    if (BProveedorH->text().trimmed().isEmpty()) BProveedorH->setText(QStringLiteral("99999"));
    // Codes and month go through TextoToEntero: for example, EMes "3" gives Mes 3.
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
    // hecho delays the success notice until the wait cursor is gone, and skips it when Prepara
    // threw. In that case the error is logged and shown instead.
    bool hecho = false;
    {
        CursorEspera espera;
        try {
            // The proposal is prepared under the current user's code.
            PropuestaDisco::DelPrograma().Prepara(f, TAp().CodigoUsuario);
            hecho = true;
        } catch (const std::exception& e) {
            qCWarning(lcCompras, "Propuesta bajo mínimos: %s", e.what());
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        }
    }
    if (hecho) core::mensaje(core::TipoMensaje::Aviso, PropuestaDisco::kPreparado);
    // Filters are saved whether or not the preparation succeeded.
    GuardaFiltros();
}

void THPEDIDOSBAJOMINIMOS::BUltimoClick() {
    // Opens THPEDIDOBAJOMINIMOSDISCO modally, looked up by name in the form registry.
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
    // Under "Listado" no series or date is needed: both are locked, which also lifts
    // FBProcesarClick's check, and focus jumps to Procesar. Under "Genera Pedido" nothing changes.
    if (CTipoPedido->currentText() != kListado) return;
    Habilita(ESeriePedido, false);
    Habilita(EFechaPedido, false);
    FBProcesar->setFocus(Qt::TabFocusReason);
}

void THPEDIDOSBAJOMINIMOS::CPosicionEnter() {
    // Same pattern as CTipoPedidoEnter, applied to the sales dates.
    for (TIBEditGet* e : {EFechaD, EFechaH}) {
        if (!e->isEnabled()) e->clear();
        Habilita(e, true);
    }
}

void THPEDIDOSBAJOMINIMOS::CPosicionExit() {
    // "Reposición" needs a sales period, so the dates are enabled and focused. "Bajo Mínimos"
    // locks them and moves on to the order kind.
    const bool reposicion = CPosicion->currentText() == kReposicion;
    Habilita(EFechaD, reposicion);
    Habilita(EFechaH, reposicion);
    if (reposicion)
        EFechaD->setFocus(Qt::TabFocusReason);
    else
        CTipoPedido->setFocus(Qt::TabFocusReason);
}

void THPEDIDOSBAJOMINIMOS::EMesEnter() {
    // Each entry overwrites the field with today's month, for example "3" in March, selected so
    // typing replaces it. A restored month does not survive entering the field.
    EMes->setText(QString::number(core::Reloj::hoy().month()));
    EMes->selectAll();
}

void THPEDIDOSBAJOMINIMOS::EMesExit() {
    // A value below 1, such as "0" or "-5", becomes 1.
    if (FuncionesTexto::TextoToEntero(EMes->text()) < 1) EMes->setText(QStringLiteral("1"));
}

bool THPEDIDOSBAJOMINIMOS::eventFilter(QObject* Objeto, QEvent* e) {
    // The combos have no leaving event of their own. Their popup or another window taking the
    // focus is not a leave; the handler runs once the focus has settled, since it moves it.
    if (e->type() == QEvent::FocusOut && isVisible() && (Objeto == CTipoPedido || Objeto == CPosicion)) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) {
            if (Objeto == CTipoPedido)
                QMetaObject::invokeMethod(
                    this, [this] { CTipoPedidoExit(); }, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(
                    this, [this] { CPosicionExit(); }, Qt::QueuedConnection);
        }
    }
    // The event is never consumed, so the combo still receives its focus-out.
    return QDialog::eventFilter(Objeto, e);
}

// The sales dates call this with ConAnio true; the order date calls it with false.
montaje::BuscaRango THPEDIDOSBAJOMINIMOS::FechaBuscada(bool ConAnio) const {
    // The picker gives day and month; the sales dates take the working period's year.
    return montaje::BuscaFecha(AbreFecha, [ConAnio](TIBEditGet*) {
        return montaje::FechaBuscada(Entorno().FechaBusqueda, ConAnio ? TAp().Periodo.right(2) : QString());
    });
}

// ---------------------------------------------------------------------------------------------
// The run

TCondicionesBajoMinimos THPEDIDOSBAJOMINIMOS::Condiciones() {
    // The still-empty "to" fields are filled where the user sees them.
    for (TIBEditGet* e : {EArticuloH, EFamiliaH, EReferenciaH})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("ZZZZZZZZZZZZZZZ"));
    // An empty supplier "to" code becomes 99999, shown in the field like the text bounds.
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
    // Any text other than "Reposición" selects the BajoMinimos rule.
    c.Regla = CPosicion->currentText() == kReposicion ? TReglaBajoMinimos::Reposicion : TReglaBajoMinimos::BajoMinimos;
    // The series is trimmed and upper-cased: "a " is sent as "A".
    c.Serie = ESeriePedido->text().trimmed().toUpper();
    c.FechaPedido = EFechaPedido->text().trimmed();
    // Sales dates go through FechaCompleta, so an incomplete one arrives as an invalid QDate.
    c.VentasD = FechaCompleta(EFechaD->text());
    c.VentasH = FechaCompleta(EFechaH->text());
    return c;
}

void THPEDIDOSBAJOMINIMOS::FBProcesarClick() {
    // Condiciones runs first, so the "to" bounds are filled in even when the check below stops the
    // run.
    const TCondicionesBajoMinimos c = Condiciones();
    QString fecha = c.FechaPedido;
    // Slashes are removed before the test, so a date of only slashes and spaces counts as empty.
    fecha.remove(QLatin1Char('/'));
    // Checked only while the order date is enabled. Under "Listado", once CTipoPedidoExit has
    // locked it, neither series nor date is required.
    if (EFechaPedido->isEnabled() && (fecha.trimmed().isEmpty() || c.Serie.isEmpty())) {
        core::mensaje(core::TipoMensaje::Error, PedidosBajoMinimos::kRevise);
        return;
    }
    {
        // The wait cursor covers only the run itself. Filters are saved after any run, but not
        // after the check's early return.
        CursorEspera espera;
        if (CTipoPedido->currentText() == kGenera)
            Genera(c);
        else
            Lista(c);
    }
    GuardaFiltros();
}

void THPEDIDOSBAJOMINIMOS::Genera(const TCondicionesBajoMinimos& c) {
    TResultadoBajoMinimos r;
    try {
        // Any exception from the generation is logged and reported as the view error.
        r = PedidosBajoMinimos::Genera(DMFactu().DataFactu, c, TContextoBajoMinimos::DelPrograma());
    } catch (const std::exception& e) {
        qCWarning(lcCompras, "Pedidos bajo mínimos: %s", e.what());
        r.Error = PedidosBajoMinimos::kErrorVista;
    }
    // These two errors end with the message alone; the count of orders is not shown.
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
            // The callback reads the current row of Datos, so each printed row gets its own
            // supplier. A missing field or a null value is looked up as code 0.
            const fb::Field* f = Datos ? Datos->findField(QStringLiteral("Proveedor")) : nullptr;
            const qint32 codigo = f && !f->isNull() ? static_cast<qint32>(f->asInt64()) : 0;
            if (!nombres->contains(codigo))
                nombres->insert(codigo, PedidosBajoMinimos::NombreProveedor(DMFactu().DataFactu, codigo));
            return nombres->value(codigo);
        };
        d.Titulo = QStringLiteral("LISTADO ARTICULOS BAJO MINIMOS");
        // Subtotals break on the supplier code. The name column uses the same field but takes its
        // text from nombre.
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
        // The reposition listing reads the Ex-prefixed fields and breaks on ExProveedorCompras.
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
    // datos and fuente are declared outside the callback: fuente stays alive for the whole Imprime
    // call, and datos tells the code after it which dataset to close.
    TIBDataGet* datos = nullptr;
    FuenteDatos fuente;
    listados::Imprime(
        lcCompras, "Listado bajo mínimos",
        [&](IBQReportGet& r) {
            if (c.Regla == TReglaBajoMinimos::BajoMinimos) {
                // "Bajo Mínimos" lists from a view of DMVistas. "Reposición" uses a dataset owned
                // by this form, created on first use and kept for later listings.
                datos = &DMVistas().VArticuloPedidoBajoMinimo;
            } else {
                if (!XArticuloReposicion) {
                    XArticuloReposicion = negocio::ListaPropia(DMFactu().DataFactu);
                    XArticuloReposicion->setObjectName(QStringLiteral("XArticuloReposicion"));
                }
                datos = XArticuloReposicion.get();
            }
            // The dataset is opened with the conditions and the working period before the report
            // is mounted on it, then moved to its first row.
            PedidosBajoMinimos::AbreListado(*datos, c, TAp().Periodo);
            fuente.setDataSet(datos);
            listados::PonEmpresa(r);
            listados::Monta(r, DefinicionListado(c.Regla, datos), fuente);
            datos->first();
        },
        EligeSalida, this, PedidosBajoMinimos::kErrorVista);
    // Closed only if the callback reached the point of choosing a dataset; otherwise datos stays
    // null.
    if (datos) PedidosBajoMinimos::CierraListado(*datos);
}

core::ComponentesFormulario THPEDIDOSBAJOMINIMOS::Componentes() const {
    // The widgets saved and restored under HPEDIDOSBAJOMINIMOS come from both order pages; the
    // supply page's figures are not among them.
    return {QStringLiteral("HPEDIDOSBAJOMINIMOS"),
            {EArticuloD,   EArticuloH,   EFamiliaD,    EFamiliaH,    EReferenciaD, EReferenciaH, ECodigoD,   ECodigoH,
             ESeriePedido, EFechaPedido, CTipoPedido,  CPosicion,    EFechaD,      EFechaH,      BArticuloD, BArticuloH,
             BFamiliaD,    BFamiliaH,    BReferenciaD, BReferenciaH, BProveedorD,  BProveedorH,  EMes}};
}

void THPEDIDOSBAJOMINIMOS::GuardaFiltros() { listados::GuardaFiltros(lcCompras, Componentes()); }

void RegistraTHPEDIDOSBAJOMINIMOS() {
    // Registers the form under its class name so that RegistroFormularios can create it by that
    // name.
    RegistroFormularios::instancia().RegistraForma<THPEDIDOSBAJOMINIMOS>(QStringLiteral("THPEDIDOSBAJOMINIMOS"));
}
