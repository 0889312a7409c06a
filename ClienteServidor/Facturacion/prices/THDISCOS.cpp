/*
 * Builds the record shop's article maintenance window and ties its controls to ReglasDiscos. The
 * constructor creates the rules object on the data module, sets default search and listing hooks,
 * lays out the controls and then runs FormCreate, which hides the page tabs and loads the first
 * page. Two sources feed the controls: SDiscos sits on the rules' article dataset for the list,
 * header and data page, and SVDiscos on the monthly view for the sales page. The navigator, menu
 * actions, event filter and scroll signal send user actions to the handlers; RegistraTHDISCOS
 * makes the form creatable by class name.
 */
#include "ClienteServidor/Facturacion/prices/THDISCOS.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Month names serve as the sales page's row labels and as the stem of its column names: "Enero"
// with warehouse 1 gives column "Enero1" and control "EEnero1".
const char* const kMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                              "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

}  // namespace

THDISCOS::THDISCOS(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HDISCOS"));
    setWindowTitle(QStringLiteral("Mantenimiento Discos"));
    setWindowFlag(Qt::Window);
    // The rules must exist before CreaControles, since Discos() reads reglas_->FDiscos when
    // SDiscos is bound and the navigator and filter lambdas call EnEdicion through reglas_.
    reglas_ = std::make_unique<ReglasDiscos>(DMFactu());
    // Default search hook: runs THBuscar modally, returns an empty string when the dialog is not
    // accepted, otherwise the trimmed result. Every search handler treats the empty string as
    // nothing chosen, so a replacement hook must keep that convention.
    Buscar = [this](TBuscar& b) {
        THBuscar h(this);
        h.PreparaLista(b);
        if (h.exec() != QDialog::Accepted) return QString();
        h.DevuelveResultado(b);
        return b.Resultado.trimmed();
    };
    MuestraListado = [](THLISTADOTABLAS& f) { f.exec(); };
    // CreaControles must come first: FormCreate uses PDiscos, TDatos and ICodigo, which only exist
    // after it.
    CreaControles();
    FormCreate();
    resize(1000, 640);
}

THDISCOS::~THDISCOS() = default;

bool THDISCOS::EnEdicion() const { return reglas_->EnEdicion(); }

// Makes an edit bound to one column of the given source; its own title is off because a QLabel in
// the layout names it. Loaded is called later for all of them at once.
TIBGet* THDISCOS::Campo(QWidget* padre, const char* nombre, const char* columna, FuenteDatos* fuente) {
    auto* e = new TIBGet(padre);
    e->setObjectName(QLatin1String(nombre));
    e->PonDataSource(fuente);
    e->PonDataField(QLatin1String(columna));
    e->PintaTitulo = false;
    return e;
}

void THDISCOS::CreaControles() {
    // SDiscos feeds the list, header and data page from the article dataset; SVDiscos feeds the
    // sales page from the monthly view.
    SDiscos = new FuenteDatos(this);
    SDiscos->setDataSet(&Discos());
    SVDiscos = new FuenteDatos(this);
    SVDiscos->setDataSet(&DMVistas().VDiscos);

    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    NDiscos = new TIBNavegador(this);
    NDiscos->setObjectName(QStringLiteral("NDiscos"));
    barra->addWidget(new QLabel(QStringLiteral("Discos"), this));
    barra->addWidget(NDiscos);
    barra->addStretch(1);
    // The actions are used by position, so this order is binding: index 1 is Ctrl+B and
    // BuscaArticulo, 4 is VerDatos, 5 is CargaAcumuladores; indexes 0, 2 and 3 get no handler
    // here. The same list is the menu combo's items.
    const QStringList items{QStringLiteral("Mantenimiento Discos"), QStringLiteral("Buscar Código"),
                            QStringLiteral("Buscar Denominación"),  QStringLiteral("Buscar Referencia"),
                            QStringLiteral("Ver Datos"),            QStringLiteral("Ver Acumuladores")};
    for (const QString& t : items) addAction(new QAction(t, this));
    // actions() returns them in the order added, which holds as long as no action is added to this
    // widget before this loop.
    const QList<QAction*> acciones = actions();
    acciones[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // Ctrl+B fires only while focus is inside this window, not from other open forms.
    acciones[1]->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(acciones[1], &QAction::triggered, this, [this] { BuscaArticulo(); });
    connect(acciones[4], &QAction::triggered, this, [this] { VerDatos(); });
    connect(acciones[5], &QAction::triggered, this, [this] { CargaAcumuladores(); });
    MCDiscos = new TIBMenuCombo(this);
    MCDiscos->setObjectName(QStringLiteral("MCDiscos"));
    MCDiscos->Etiqueta = QStringLiteral("&Menu Consultas");
    MCDiscos->ActionList = this;
    MCDiscos->Items = items;
    MCDiscos->Loaded();
    MCDiscos->setMinimumWidth(400);
    barra->addWidget(MCDiscos);
    raiz->addLayout(barra);

    auto* division = new QSplitter(this);
    BArticulos = new TIBGridGet(division);
    BArticulos->setObjectName(QStringLiteral("BArticulos"));
    BArticulos->SetDataSource(SDiscos);
    BArticulos->Columns.Add(QStringLiteral("CodigoArticulos"), QStringLiteral("Código"), 110);
    BArticulos->Columns.Add(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), 240);
    // The grid only browses; rows are edited in the right-hand fields, and a double click starts
    // that edit on the current row.
    BArticulos->ReadOnly = true;
    BArticulos->TipoEdicion = teConsulta;
    BArticulos->SetOptions(BArticulos->Options() & ~TDBGridOptions(dgEditing));
    BArticulos->Loaded();
    BArticulos->OnDblClick = [this](QObject*) { EditaDisco(); };

    auto* derecha = new QWidget(division);
    auto* d = new QVBoxLayout(derecha);
    auto* cabecera = new QGridLayout;
    // ICodigo is unbound: the code typed here is what ICodigoIntro hands to AbreCodigo, while
    // ECodigo shows the stored code and takes no focus so tabbing skips it.
    ICodigo = new QLineEdit(derecha);
    ICodigo->setObjectName(QStringLiteral("ICodigo"));
    ICodigo->setMaxLength(20);
    ECodigo = Campo(derecha, "ECodigo", "CodigoArticulos", SDiscos);
    ECodigo->setReadOnly(true);
    ECodigo->setFocusPolicy(Qt::NoFocus);
    EDenominacion = Campo(derecha, "EDenominacion", "Denominacion", SDiscos);
    EReferencia = Campo(derecha, "EReferencia", "Referencia", SDiscos);
    EBarras = Campo(derecha, "EBarras", "Barras", SDiscos);
    cabecera->addWidget(new QLabel(QStringLiteral("Código"), derecha), 0, 0);
    cabecera->addWidget(ICodigo, 0, 1);
    cabecera->addWidget(ECodigo, 0, 2);
    cabecera->addWidget(new QLabel(QStringLiteral("Título"), derecha), 1, 0);
    cabecera->addWidget(EDenominacion, 1, 1, 1, 2);
    cabecera->addWidget(new QLabel(QStringLiteral("Referencia"), derecha), 2, 0);
    cabecera->addWidget(EReferencia, 2, 1);
    cabecera->addWidget(new QLabel(QStringLiteral("Barras"), derecha), 3, 0);
    cabecera->addWidget(EBarras, 3, 1);
    d->addLayout(cabecera);
    PDiscos = new TIBPaginaControlGet(derecha);
    PDiscos->setObjectName(QStringLiteral("PDiscos"));
    // The tab bar is hidden in FormCreate, so the two pages are switched only by VerDatos and
    // CargaAcumuladores.
    TDatos = CreaDatos();
    TAcumuladores = CreaAcumuladores();
    PDiscos->addTab(TDatos, QStringLiteral("Datos"));
    PDiscos->addTab(TAcumuladores, QStringLiteral("Acumuladores"));
    PDiscos->Loaded();
    d->addWidget(PDiscos, 1);
    division->addWidget(BArticulos);
    division->addWidget(derecha);
    division->setStretchFactor(1, 1);
    raiz->addWidget(division, 1);

    // By now addTab has reparented both pages, so the recursive search also reaches their fields
    // and each bound edit is loaded once.
    for (TIBGet* e : findChildren<TIBGet*>()) e->Loaded();

    NDiscos->AlPrimero = [this](QObject*) { Primero(); };
    NDiscos->AlAnterior = [this](QObject*) { Anterior(); };
    NDiscos->AlSiguiente = [this](QObject*) { Siguiente(); };
    NDiscos->AlUltimo = [this](QObject*) { Ultimo(); };
    // Refresh and undo-filter reload the page but, unlike Primero, keep DMFactu().CodigoBusqueda
    // as it is.
    NDiscos->AlRefrescar = [this](QObject*) { reglas_->CargaPagina(); };
    NDiscos->AlDesHacerFiltro = [this](QObject*) { reglas_->CargaPagina(); };
    NDiscos->AlInsertar = [this](QObject*) { Inserta(); };
    NDiscos->AlEditar = [this](QObject*) { EditaDisco(); };
    NDiscos->AlBorrar = [this](QObject*) { Borra(); };
    NDiscos->AlImprimir = [this](QObject*) { ImprimeDiscos(); };
    // The search button acts on the focused control: supplier field opens the supplier search, the
    // list the article search, the family field or code entry the family search; any other focus
    // does nothing.
    NDiscos->AlBuscar = [this](QObject*) {
        QWidget* f = focusWidget();
        if (f == EProveedor1)
            BuscaProveedor();
        else if (f == BArticulos)
            BuscaArticulo();
        else if (f == EFamilia || f == ICodigo)
            BuscaFamilia();
    };
    NDiscos->Loaded();

    // The filter goes on every child so Escape, End and Intro are seen whatever has focus; the two
    // already given one are skipped in the loop.
    ICodigo->installEventFilter(this);
    BArticulos->installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        if (w != ICodigo && w != BArticulos) w->installEventFilter(this);
    // Leaving the supplier blank while editing opens the supplier search instead.
    EProveedor1->OnExit = [this](QObject*) {
        if (EnEdicion() && EProveedor1->text().trimmed().isEmpty()) BuscaProveedor();
    };
    // activated is emitted only on a user's choice, so Movido's setCurrentIndex does not write the
    // VAT type back into the row.
    connect(CTipoIva, &QComboBox::activated, this, [this] { CTipoIvaChange(); });
    connect(BGrabar, &QPushButton::clicked, this, [this] { BGrabarClick(); });
    // Every cursor move of the article source runs Movido, which keeps the code entry, sales page
    // and VAT combo in step with the row.
    connect(SDiscos, &FuenteDatos::scrolled, this, [this] { Movido(); });
}

QWidget* THDISCOS::CreaDatos() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TDatos"));
    const auto campo = [this, p](const char* nombre, const char* columna) { return Campo(p, nombre, columna, SDiscos); };
    EUnidadesA = campo("EUnidadesA", "UnidadesA");
    EActuales1 = campo("EActuales1", "Actuales1");
    EActuales2 = campo("EActuales2", "Actuales2");
    EMinimos = campo("EMinimos", "Minimos");
    EMinimos1 = campo("EMinimos1", "Minimos1");
    EMinimos2 = campo("EMinimos2", "Minimos2");
    EHistoricoV = campo("EHistoricoV", "HistoricoV");
    EHistorico1 = campo("EHistorico1", "Historico1");
    EHistorico2 = campo("EHistorico2", "Historico2");
    EFechaAlta = campo("EFechaAlta", "FechaAlta");
    // Input mask for the launch date: two digits each for three parts.
    EFechaAlta->PictureString = QStringLiteral("##/##/##");
    EProveedor1 = campo("EProveedor1", "Proveedor1");
    EFamilia = campo("EFamilia", "Familia");
    ETarifaActiva = campo("ETarifaActiva", "TarifaActiva");
    EPrecioUltimaC = campo("EPrecioUltimaC", "PrecioUltimaC");
    EPrecioTarifaActiva = campo("EPrecioTarifaActiva", "PrecioTarifaActiva");
    EFechaUltimaCompra = campo("EFechaUltimaCompra", "FechaUltimaCompra");
    EFechaUltimaVenta = campo("EFechaUltimaVenta", "FechaUltimaVenta");
    EHistoricoC = campo("EHistoricoC", "HistoricoC");
    // EHistoricoV2 and, below, EHistoricoV3 are bound to the same HistoricoV column as
    // EHistoricoV, so all three show one value in different rows.
    EHistoricoV2 = campo("EHistoricoV2", "HistoricoV");
    CTipoIva = new TIBXComboGet(p);
    CTipoIva->setObjectName(QStringLiteral("CTipoIva"));
    CTipoIva->setEditable(false);
    // Index 0 is the empty entry: Movido falls back to it when the row's type is missing or not
    // listed, and Inserta never selects it as a default.
    CTipoIva->addItems({QString(), "1", "2", "3", "4", "5"});
    EIva = campo("EIva", "Iva");
    EIva->setReadOnly(true);
    ESoporte = campo("ESoporte", "Soporte");
    EEstilo = campo("EEstilo", "Estilo");
    EAfive = campo("EAfive", "Afive");
    EGarantia = campo("EGarantia", "Garantia");
    EOferta = campo("EOferta", "Oferta");
    EUnidadesI = campo("EUnidadesI", "UnidadesI");
    EHistoricoV3 = campo("EHistoricoV3", "HistoricoV");
    EObs1 = campo("EObs1", "Obs1");
    BGrabar = new TIBBoton(p);
    BGrabar->setObjectName(QStringLiteral("BGrabar"));
    BGrabar->setText(QStringLiteral("Grabar"));
    BGrabar->setAutoDefault(false);
    // Computed in the list: the warehouse figures are shown, never typed.
    for (TIBGet* e : {EActuales1, EActuales2, EMinimos1, EMinimos2, EHistorico1, EHistorico2}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, Qt::gray);
        e->setPalette(pal);
    }
    // Prices are shown only; disabled controls take neither focus nor typing.
    for (TIBGet* e : {EPrecioUltimaC, EPrecioTarifaActiva}) e->setEnabled(false);

    auto* g = new QGridLayout(p);
    int fila = 0;
    g->addWidget(new QLabel(QStringLiteral("General")), fila, 1);
    g->addWidget(new QLabel(QStringLiteral("Alm. 1")), fila, 2);
    g->addWidget(new QLabel(QStringLiteral("Alm. 2")), fila, 3);
    // Each call takes the next row: label in column 0, up to three controls under the General,
    // Alm. 1 and Alm. 2 headings of row 0; "Actuales" lands on row 1.
    const auto linea = [&](const QString& titulo, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        ++fila;
        g->addWidget(new QLabel(titulo), fila, 0);
        g->addWidget(a, fila, 1);
        if (b) g->addWidget(b, fila, 2);
        if (c) g->addWidget(c, fila, 3);
    };
    linea(QStringLiteral("Actuales"), EUnidadesA, EActuales1, EActuales2);
    linea(QStringLiteral("Mínimos"), EMinimos, EMinimos1, EMinimos2);
    linea(QStringLiteral("Históricos"), EHistoricoV, EHistorico1, EHistorico2);
    linea(QStringLiteral("F.Lanz./Prov."), EFechaAlta, EProveedor1);
    linea(QStringLiteral("Familia/Tárifa"), EFamilia, ETarifaActiva);
    linea(QStringLiteral("Coste/Venta"), EPrecioUltimaC, EPrecioTarifaActiva);
    linea(QStringLiteral("U.F.C / U.F.V"), EFechaUltimaCompra, EFechaUltimaVenta);
    linea(QStringLiteral("Hist. Comp/Vtas"), EHistoricoC, EHistoricoV2);
    linea(QStringLiteral("Iva/Soporte"), CTipoIva, EIva, ESoporte);
    linea(QStringLiteral("Estilo/Afive"), EEstilo, EAfive);
    linea(QStringLiteral("Garantia/Oferta"), EGarantia, EOferta);
    linea(QStringLiteral("Inicial/Historico"), EUnidadesI, EHistoricoV3);
    ++fila;
    g->addWidget(new QLabel(QStringLiteral("Observación")), fila, 0);
    g->addWidget(EObs1, fila, 1, 1, 3);
    ++fila;
    g->addWidget(BGrabar, fila, 3);
    // The empty stretched row below the button keeps the rows packed at the top.
    g->setRowStretch(fila + 1, 1);
    return p;
}

QWidget* THDISCOS::CreaAcumuladores() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TAcumuladores"));
    auto* g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Almacen 1")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Almacen 2")), 0, 2);
    // Twelve months by two warehouses give 24 read-only fields on SVDiscos; row m+1 leaves row 0
    // for the headings, and row 13, just after December, takes the stretch.
    for (int m = 0; m < 12; ++m) {
        g->addWidget(new QLabel(QString::fromLatin1(kMeses[m])), m + 1, 0);
        for (int a = 1; a <= 2; ++a) {
            const QByteArray columna = QByteArray(kMeses[m]) + QByteArray::number(a);
            TIBGet* e = Campo(p, ("E" + columna).constData(), columna.constData(), SVDiscos);
            e->setReadOnly(true);
            g->addWidget(e, m + 1, a);
        }
    }
    g->setRowStretch(13, 1);
    return p;
}

void THDISCOS::FormCreate() {
    PDiscos->tabBar()->hide();
    PDiscos->setCurrentWidget(TDatos);
    // First page load, then the cursor goes to the code entry.
    reglas_->CargaPagina();
    ICodigo->setFocus(Qt::OtherFocusReason);
}

// The registry creates the form by the name "THDISCOS" with the given parent.
void RegistraTHDISCOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THDISCOS"),
                                              [](QWidget* padre) -> QWidget* { return new THDISCOS(padre); });
}
