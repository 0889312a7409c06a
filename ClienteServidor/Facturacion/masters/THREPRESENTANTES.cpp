/*
 * Edits one agent row in a modal card: a menu combo, a code and name panel, and a page control
 * with hidden tabs holding the general data and photo, the save page and a special-prices grid.
 * Two FuenteDatos bind all controls to the agents and special-prices datasets in DMTablas.
 * ReglasRepresentantes is built over those same datasets and makes every decision on saving, the
 * code's exit, the photo, prices and tariff. The form only moves between pages and focus by its
 * answers. Activacion then either drops the special-prices menu entry while inserting, or locks
 * the code and loads the photo.
 */
#include "ClienteServidor/Facturacion/masters/THREPRESENTANTES.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasRepresentantes.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The captions sit left of their controls: a first column this wide keeps them clear.
constexpr int kAnchoEtiquetas = 110;
// Each filter is separated by ";;", as QFileDialog expects; a cancelled dialog returns an empty
// name.
const QString kFiltroFoto =
    QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;BitMap Imagen ( *.bmp ) (*.bmp)");
// One string serves as the menu entry, the tab title and the text Activacion searches for to
// remove that entry, so all three must stay equal.
const QString kPreciosEspeciales = QStringLiteral("Precios Especiales");

// A special-price row the card refused to post: the grid keeps it being typed.
struct PrecioRechazado : std::runtime_error {
    // Same text as the warning ValidaArticulo shows for an unknown article.
    PrecioRechazado() : std::runtime_error("Error en Articulo ...") {}
};

// The one special-prices dataset that reglas_, SPreciosEspeciales and every handler here read and
// move, so a row change in one is seen by all.
TIBDataGet& Precios() { return DMTablas().FPreciosEspeciales; }

}  // namespace

// Static so it can be built without a form: searches DataFactu over any field, shows code and name
// at widths 80 and 400, with the rows chosen by the rules' select.
TBuscar THREPRESENTANTES::BusquedaArticulos(TDMFactu& dm) {
    TBuscar b;
    b.BaseDatosBuscar = &dm.DataFactu;
    b.Titulo = QStringLiteral("BUSCAR ARTICULOS");
    b.CamposBusqueda = QStringLiteral("Cualquiera");
    b.PicturesBusqueda = QStringLiteral("SinPicture");
    b.Columnas = QStringLiteral("CodigoArticulos, Denominacion");
    b.AnchosColumnas = QStringLiteral("80, 400");
    b.Select1 = ReglasRepresentantes::SelectArticulos();
    return b;
}

THREPRESENTANTES::THREPRESENTANTES(QWidget* parent)
    : FichaDialogo(QStringLiteral("HREPRESENTANTES"), QStringLiteral("Mantenimiento Representantes"), parent) {
    // The rules come first because the handlers wired in CreaControles call reglas_.
    reglas_ = std::make_unique<ReglasRepresentantes>(DMFactu(), DMProcesos(), DMTablas().FRepresentantes, Precios());
    SRepresentantes = new FuenteDatos(this);
    SRepresentantes->setDataSet(&DMTablas().FRepresentantes);
    SPreciosEspeciales = new FuenteDatos(this);
    SPreciosEspeciales->setDataSet(&Precios());
    EligeFoto = [](QWidget* padre) { return QFileDialog::getOpenFileName(padre, QString(), QString(), kFiltroFoto); };
    // Runs the quick search modally; a cancelled search returns an empty string, an accepted one
    // copies the choice into b and returns it trimmed.
    BuscaArticulo = [this](TBuscar& b) {
        THBuscar h(this);
        h.PreparaLista(b);
        if (h.exec() != QDialog::Accepted) return QString();
        h.DevuelveResultado(b);
        return b.Resultado.trimmed();
    };
    // FormCreate hides the tab bar of PRepresentantes and shows TGeneral, so the controls must
    // exist first.
    CreaControles();
    FormCreate();
    resize(720, 560);
    // A close with the agent's row typed and not saved may save it first.
    FijaGrabacion([this] { BOkClick(); }, {&DMTablas().FRepresentantes});
    // Escape and End are the form's before any control's.
    VistaPreviaTeclas();
}

THREPRESENTANTES::~THREPRESENTANTES() { CierraAlDestruir(); }

// ---------------------------------------------------------------------------------------------
// Controls

void THREPRESENTANTES::CreaControles() {
    auto* raiz = new QVBoxLayout(this);

    AIdentificador = new QAction(QStringLiteral("Identificador"), this);
    APreciosEspeciales = new QAction(kPreciosEspeciales, this);
    AFin = new QAction(QStringLiteral("Fin"), this);
    AGeneraTarifa = new QAction(QStringLiteral("Genera Tarifa"), this);
    // The menu combo takes this form as its action list and matches entries by text, so the
    // actions are added here and its Items are built from their texts.
    addActions({AIdentificador, APreciosEspeciales, AFin, AGeneraTarifa});
    connect(AIdentificador, &QAction::triggered, this, [this] { Pagina(TGeneral, EDireccion); });
    connect(APreciosEspeciales, &QAction::triggered, this, [this] { PreciosEspecialesClick(); });
    connect(AFin, &QAction::triggered, this, [this] { Pagina(TFin, BOk); });
    connect(AGeneraTarifa, &QAction::triggered, this, [this] { GeneraTarifaClick(); });
    MCRepresentantes = new TIBMenuCombo(this);
    MCRepresentantes->setObjectName(QStringLiteral("MCRepresentantes"));
    MCRepresentantes->Etiqueta = QStringLiteral("&Menu");
    MCRepresentantes->ActionList = this;
    MCRepresentantes->Items =
        QStringList{AIdentificador->text(), APreciosEspeciales->text(), AFin->text(), AGeneraTarifa->text()};
    raiz->addWidget(MCRepresentantes);

    PanelRepresentantes = new QFrame(this);
    PanelRepresentantes->setObjectName(QStringLiteral("PanelRepresentantes"));
    auto* panel = new QGridLayout(PanelRepresentantes);
    // Column 0 stays empty as room for the captions, and column 1 takes all the extra width.
    panel->setColumnMinimumWidth(0, kAnchoEtiquetas);
    panel->setColumnStretch(1, 1);
    ECodigo = new TIBGet(PanelRepresentantes);
    ECodigo->setObjectName(QStringLiteral("ECodigo"));
    ECodigo->PonDataSource(SRepresentantes);
    ECodigo->PonDataField(QStringLiteral("CodigoRepresentantes"));
    ECodigo->Titulo = QStringLiteral("Código");
    ECodigo->setFixedWidth(110);
    EDenominacion = new TIBGet(PanelRepresentantes);
    EDenominacion->setObjectName(QStringLiteral("EDenominacion"));
    EDenominacion->PonDataSource(SRepresentantes);
    EDenominacion->PonDataField(QStringLiteral("Denominacion"));
    EDenominacion->Titulo = QStringLiteral("Denominación");
    panel->addWidget(ECodigo, 0, 1, Qt::AlignLeft);
    panel->addWidget(EDenominacion, 1, 1);
    raiz->addWidget(PanelRepresentantes);

    PRepresentantes = new TIBPaginaControlGet(this);
    PRepresentantes->setObjectName(QStringLiteral("PRepresentantes"));
    TGeneral = CreaGeneral();
    TFin = CreaFin();
    TPreciosEspeciales = CreaPrecios();
    PRepresentantes->addTab(TGeneral, QStringLiteral("General"));
    PRepresentantes->addTab(TFin, QStringLiteral("Fin"));
    PRepresentantes->addTab(TPreciosEspeciales, kPreciosEspeciales);
    // Called once all three tabs are in, and before FijaPaginas uses TFin and BOk.
    PRepresentantes->Loaded();
    FijaPaginas(PRepresentantes, TFin, BOk);
    raiz->addWidget(PRepresentantes, 1);

    ECodigo->Loaded();
    EDenominacion->Loaded();
    // Leaving the code field hands it to the rules through ECodigoExit2.
    ECodigo->OnExit = [this](QObject*) { ECodigoExit2(); };
}

QWidget* THREPRESENTANTES::CreaGeneral() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TGeneral"));
    auto* v = new QVBoxLayout(pagina);
    auto* datos = new QGroupBox(QStringLiteral(" Datos "), pagina);
    auto* h = new QHBoxLayout(datos);
    auto* g = new QGridLayout;
    g->setColumnMinimumWidth(0, kAnchoEtiquetas);
    g->setColumnStretch(1, 1);
    g->setVerticalSpacing(6);
    int fila = 0;
    // Each call adds a bound field on the next row, since fila is captured by reference, so the
    // call order is the row order. An ancho of 0 lets the field stretch; a positive width fixes it
    // and aligns it left.
    const auto enlaza = [&](const char* nombre, const char* campo, const QString& titulo, int ancho) {
        auto* e = new TIBGet(datos);
        e->setObjectName(QLatin1String(nombre));
        e->PonDataSource(SRepresentantes);
        e->PonDataField(QLatin1String(campo));
        e->Titulo = titulo;
        if (ancho > 0) e->setFixedWidth(ancho);
        g->addWidget(e, fila++, 1, ancho > 0 ? Qt::AlignLeft : Qt::Alignment());
        return e;
    };
    EDireccion = enlaza("EDireccion", "Direccion", QStringLiteral("Dirección"), 0);
    EPoblacion = enlaza("EPoblacion", "Poblacion", QStringLiteral("Población"), 0);
    ENif = enlaza("ENif", "Nif", QStringLiteral("Nif"), 150);
    ETelefono = enlaza("ETelefono", "Telefono", QStringLiteral("Télefono"), 150);
    EMovil = enlaza("EMovil", "Movil", QStringLiteral("Móvil"), 150);
    EFax = enlaza("EFax", "Fax", QStringLiteral("Fax"), 150);
    EMail = enlaza("EMail", "EMail", QStringLiteral("EMail"), 0);
    EWeb = enlaza("EWeb", "Web", QStringLiteral("Web"), 0);
    CVisible = new TIBDBComboGet(datos);
    CVisible->setObjectName(QStringLiteral("CVisible"));
    CVisible->Etiqueta = QStringLiteral("Visible");
    CVisible->PonDataSource(SRepresentantes);
    CVisible->PonDataField(QStringLiteral("Visible"));
    CVisible->addItems({QStringLiteral("Si"), QStringLiteral("No")});
    CVisible->setFixedWidth(80);
    g->addWidget(CVisible, fila++, 1, Qt::AlignLeft);
    // The stretch row after the last field keeps the fields packed at the top.
    g->setRowStretch(fila, 1);
    h->addLayout(g, 1);

    auto* foto = new QVBoxLayout;
    IFotoRepresentante = new QLabel(datos);
    IFotoRepresentante->setObjectName(QStringLiteral("IFotoRepresentante"));
    IFotoRepresentante->setFixedSize(150, 190);
    IFotoRepresentante->setFrameShape(QFrame::Box);
    IFotoRepresentante->setScaledContents(true);
    // Lets eventFilter catch a double-click on the label, which has no click signal of its own.
    IFotoRepresentante->installEventFilter(this);
    BSuprimeFoto = new TIBBoton(datos);
    BSuprimeFoto->setObjectName(QStringLiteral("BSuprimeFoto"));
    BSuprimeFoto->setText(QStringLiteral("Borra Foto"));
    foto->addWidget(IFotoRepresentante);
    foto->addWidget(BSuprimeFoto);
    foto->addStretch(1);
    h->addLayout(foto);
    v->addWidget(datos, 1);

    BAvPag = new TIBBoton(pagina);
    BAvPag->setObjectName(QStringLiteral("BAvPag"));
    BAvPag->setText(QStringLiteral("Ok"));
    BAvPag->setMinimumSize(90, 30);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BAvPag);
    v->addLayout(pie);

    // Loaded runs only after every field has been created and placed.
    for (TIBGet* e : {EDireccion, EPoblacion, ENif, ETelefono, EMovil, EFax, EMail, EWeb}) e->Loaded();
    CVisible->Loaded();
    connect(BAvPag, &QPushButton::clicked, this, [this] { Pagina(TFin, BOk); });
    connect(BSuprimeFoto, &QPushButton::clicked, this, [this] { BSuprimeFotoClick(); });
    return pagina;
}

QWidget* THREPRESENTANTES::CreaFin() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFin"));
    BOk = BotonFin(pagina, "BOk", QStringLiteral("GRABAR"), 16, true);
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    return pagina;
}

QWidget* THREPRESENTANTES::CreaPrecios() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TPreciosEspeciales"));
    auto* v = new QVBoxLayout(pagina);
    BPreciosEspeciales = new TIBGridGet(pagina);
    BPreciosEspeciales->setObjectName(QStringLiteral("BPreciosEspeciales"));
    BPreciosEspeciales->SetDataSource(SPreciosEspeciales);
    BPreciosEspeciales->Columns.Add(QStringLiteral("Articulo"), QStringLiteral("Articulo"), 140);
    BPreciosEspeciales->Columns.Add(QStringLiteral("UnidadesA"), QStringLiteral("Ancho"), 90);
    BPreciosEspeciales->Columns.Add(QStringLiteral("UnidadesB"), QStringLiteral("Largo"), 90);
    BPreciosEspeciales->Columns.Add(QStringLiteral("Precio"), QStringLiteral("Precio"), 100);
    BPreciosEspeciales->Columns.Add(QStringLiteral("Descuento"), QStringLiteral("Dto."), 70);
    BPreciosEspeciales->TipoInsercion = tiAppend;
    BPreciosEspeciales->TipoEdicion = teRapida;
    BPreciosEspeciales->CancelaAlDesenfocar = true;
    BPreciosEspeciales->FilasPagina = 100;
    BPreciosEspeciales->Loaded();
    // Only the article column is checked. If EjecutaComando reports a failure, the row is marked
    // invalid as well as when the article is not found.
    BPreciosEspeciales->AlValidarCampo = [this](QObject*, const QString& campo, double&, int, const QString&) {
        if (campo != QLatin1String("ARTICULO")) return;
        // A failed read refuses the article: never taken for one that does not exist.
        if (!shell::EjecutaComando(lcMaestros, "Comprobando el artículo del precio", [this] { ValidaArticulo(); }))
            BPreciosEspeciales->Valid = false;
    };
    // A price the rules refuse marks the grid invalid and throws, so the post is abandoned and the
    // row stays open.
    BPreciosEspeciales->AlPost = [this](QObject*) {
        if (!reglas_->GrabaPrecio()) {
            BPreciosEspeciales->Valid = false;
            throw PrecioRechazado();
        }
    };
    v->addWidget(BPreciosEspeciales, 1);

    auto* pie = new QGridLayout;
    pie->setColumnMinimumWidth(0, kAnchoEtiquetas);
    pie->setColumnStretch(1, 1);
    EDenominacionEspeciales = new TIBEditGet(pagina, tpSinPicture, QStringLiteral("Denominación"));
    EDenominacionEspeciales->setObjectName(QStringLiteral("EDenominacionEspeciales"));
    EDenominacionEspeciales->setReadOnly(true);
    EDenominacionEspeciales->setFocusPolicy(Qt::NoFocus);
    pie->addWidget(EDenominacionEspeciales, 0, 1);
    v->addLayout(pie);
    // Each move to another price row refreshes the name under the grid. The command's result is
    // not checked, because only that displayed name depends on it.
    connect(SPreciosEspeciales, &FuenteDatos::scrolled, this, [this] {
        shell::EjecutaComando(lcMaestros, "Nombre del artículo del precio",
                              [this] { MuestraDenominacionEspeciales(); });
    });
    return pagina;
}

// True when focus is on the grid itself or on any widget inside it, such as a cell editor; false
// when no widget has focus.
bool THREPRESENTANTES::EnRejilla() const {
    QWidget* foco = QApplication::focusWidget();
    return foco && (foco == BPreciosEspeciales || BPreciosEspeciales->isAncestorOf(foco));
}

// ---------------------------------------------------------------------------------------------
// Life

void THREPRESENTANTES::FormCreate() {
    // With the tabs hidden, pages change only through Pagina: the menu, the buttons and the keys.
    PRepresentantes->tabBar()->hide();
    PRepresentantes->setCurrentWidget(TGeneral);
}

void THREPRESENTANTES::Activacion() {
    if (reglas_->Insertando()) {
        // The entry is removed from both the Items list and the combo's shown list; findText gives
        // -1 when it is absent, so a second activation does nothing.
        MCRepresentantes->Items.removeAll(kPreciosEspeciales);
        const int i = MCRepresentantes->Lista()->findText(kPreciosEspeciales);
        if (i >= 0) MCRepresentantes->Lista()->removeItem(i);
    } else {
        // An agent's number is its key elsewhere; the card never renumbers one.
        ECodigo->setEnabled(false);
        MuestraFoto();
    }
}

void THREPRESENTANTES::Cierre() { reglas_->Cierra(); }

// ---------------------------------------------------------------------------------------------
// Handlers

void THREPRESENTANTES::ECodigoExit2() {
    // When the rules refuse the code, focus returns to the code field.
    if (!reglas_->SalidaCodigo()) ECodigo->setFocus(Qt::OtherFocusReason);
}

// Only Grabado closes the card. A missing name or code opens the General page on that field, and a
// database failure leaves the card open as it is.
void THREPRESENTANTES::BOkClick() {
    using R = ReglasRepresentantes::Resultado;
    switch (reglas_->Graba()) {
        case R::Grabado: accept(); break;
        case R::FaltaDenominacion: Pagina(TGeneral, EDenominacion); break;
        case R::FaltaCodigo: Pagina(TGeneral, ECodigo); break;
        case R::FalloBaseDatos: break;
    }
}

void THREPRESENTANTES::PreciosEspecialesClick() {
    // When the rules refuse to open the prices, the page does not change.
    if (!reglas_->AbrePrecios()) return;
    Pagina(TPreciosEspeciales, BPreciosEspeciales);
    shell::EjecutaComando(lcMaestros, "Nombre del artículo del precio", [this] { MuestraDenominacionEspeciales(); });
}

void THREPRESENTANTES::GeneraTarifaClick() {
    // Any result but Generada leaves the page as it is.
    if (reglas_->GeneraTarifa() != ReglasRepresentantes::ResultadoTarifa::Generada) return;
    Pagina(TPreciosEspeciales, BPreciosEspeciales);
    shell::EjecutaComando(lcMaestros, "Nombre del artículo del precio", [this] { MuestraDenominacionEspeciales(); });
}

void THREPRESENTANTES::MuestraFoto() {
    const QImage foto = reglas_->Foto();
    // An agent with no photo gets an empty frame instead of the previous agent's picture.
    if (foto.isNull())
        IFotoRepresentante->clear();
    else
        IFotoRepresentante->setPixmap(QPixmap::fromImage(foto));
}

void THREPRESENTANTES::IFotoRepresentanteDblClick() {
    // With EligeFoto cleared, a double-click does nothing.
    if (!EligeFoto) return;
    const QString fichero = EligeFoto(this);
    if (fichero.isEmpty()) return;
    // The label is redrawn only when the rules accept the file.
    if (reglas_->PonFoto(fichero)) MuestraFoto();
}

void THREPRESENTANTES::BSuprimeFotoClick() {
    // The label is cleared before the rules drop the photo, so the frame is empty whatever
    // BorraFoto does.
    IFotoRepresentante->clear();
    reglas_->BorraFoto();
}

void THREPRESENTANTES::ValidaArticulo() {
    TIBDataGet& p = Precios();
    // Rows being browsed are never checked; only a row in insert or edit is.
    if (p.state() != fb::DataSetState::Insert && p.state() != fb::DataSetState::Edit) return;
    fb::Field& articulo = p.fieldByName(QStringLiteral("Articulo"));
    // An empty article opens the quick search when one is set. A cancel leaves the field empty,
    // and it then goes to the lookup below like any other code.
    if (articulo.asString().trimmed().isEmpty() && BuscaArticulo) {
        TBuscar b = BusquedaArticulos(DMFactu());
        const QString elegido = BuscaArticulo(b);
        if (!elegido.isEmpty()) articulo.setString(elegido);
    }
    // An unknown code, say "X", gives no name: the label is cleared, the warning is shown and the
    // grid is marked invalid so the row is not accepted.
    const auto nombre = reglas_->Articulo(articulo.asString());
    EDenominacionEspeciales->setText(nombre.value_or(QString()));
    if (!nombre) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Error en Articulo ..."));
        BPreciosEspeciales->Valid = false;
    }
}

void THREPRESENTANTES::MuestraDenominacionEspeciales() {
    const TIBDataGet& p = Precios();
    // With the dataset closed, or empty and not inserting, there is no row to read. An insert into
    // an empty dataset still shows the new row's article.
    if (!p.active() || (p.isEmpty() && p.state() != fb::DataSetState::Insert)) {
        EDenominacionEspeciales->clear();
        return;
    }
    // When the dataset has no Articulo field, the name is left empty.
    const fb::Field* articulo = p.findField(QStringLiteral("Articulo"));
    EDenominacionEspeciales->setText(articulo ? reglas_->Articulo(articulo->asString()).value_or(QString())
                                              : QString());
}

bool THREPRESENTANTES::FormKeyDown(int tecla) {
    switch (tecla) {
        // Escape first cancels a price row being typed and selects the grid's first column.
        // Otherwise, with focus in the grid, it goes back to the General page. Otherwise it
        // cancels the card only when the agent row is in insert or edit. It is always taken, so in
        // browse state it closes nothing.
        case Qt::Key_Escape: {
            const fb::DataSetState precio = Precios().state();
            if (precio == fb::DataSetState::Insert || precio == fb::DataSetState::Edit) {
                BPreciosEspeciales->CancelaEdicion();
                BPreciosEspeciales->SetSelectedIndex(0);
                return true;
            }
            if (EnRejilla()) {
                Pagina(TGeneral, EDireccion);
                return true;
            }
            const fb::DataSetState agente = DMTablas().FRepresentantes.state();
            if (agente == fb::DataSetState::Insert || agente == fb::DataSetState::Edit) reject();
            return true;
        }
        case Qt::Key_End:
            // Inside the grid, End is left to the grid.
            if (EnRejilla()) return false;
            Pagina(TFin, BOk);
            return true;
        default: return false;
    }
}

bool THREPRESENTANTES::eventFilter(QObject* objeto, QEvent* e) {
    // A double-click on the photo is consumed here and never reaches the label.
    if (objeto == IFotoRepresentante && e->type() == QEvent::MouseButtonDblClick) {
        IFotoRepresentanteDblClick();
        return true;
    }
    return FichaDialogo::eventFilter(objeto, e);
}

// The return value tells the card whether the key was taken.
bool THREPRESENTANTES::TeclaFicha(QObject*, QKeyEvent& tecla) { return FormKeyDown(tecla.key()); }

// The registry keeps a factory, so each request builds a new card under the given parent.
void RegistraTHREPRESENTANTES() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THREPRESENTANTES"),
                                              [](QWidget* padre) -> QWidget* { return new THREPRESENTANTES(padre); });
}
