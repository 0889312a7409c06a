/*
 * Builds the modal form that edits the component lines of one product in a grid and passes grid,
 * navigator, menu and button events to a ReglasEscandallos object, which does the reads and
 * writes. The product, the view (TipoEscandallo) and the search handshake live in the DMFactu data
 * module, not in the form. The form therefore reads them on each load and restores them after a
 * nested window or a bill search changes them. Activacion turns a pending search handoff into the
 * product on the materials view, then adjusts the columns and reloads; EligeVista switches
 * language and view the same way. The searches, the nested display and the listing output are
 * std::function members set in the constructor, so they can be replaced.
 */
#include "ClienteServidor/Facturacion/prices/THESCANDALLOS.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasEscandallos.h"
#include "ClienteServidor/Facturacion/prices/THBUSCARESCANDALLOS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using AyudasPrecios::EnEdicion;

namespace {

// Shown by both paths of ValidaArticulo when BuscaComponente finds nothing, whether the code was
// typed or picked in the search.
const QString kNoEncontrado = QStringLiteral("Articulo no Encontrado o no se Corresponde con un Material ...");

// Thrown from the grid's post so that the refused line stays being typed.
struct LineaRechazada : std::runtime_error {
    LineaRechazada() : std::runtime_error("linea de escandallo sin clave") {}
};

// Compared as the exact text "Si". It decides the visibility of the two buttons in the constructor
// and is passed to each RellenaComponente call.
bool Moldes() { return OpModulos().MoldesCeramicosPR == QLatin1String("Si"); }

// The three article-type texts from the options, in the order material, operation, sales; read
// fresh on each CargaEscandallo.
ReglasEscandallos::TiposPro Tipos() {
    const OpcionesModulos& o = OpModulos();
    return {o.TipoArticuloMaterialFA.texto(), o.TipoArticuloOperacionFA.texto(), o.TipoArticuloVentasFA.texto()};
}

void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// Makes a toolbar button whose object name comes from the Latin-1 C string and whose text doubles
// as its tooltip.
QToolButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setToolTip(texto);
    b->setFocusPolicy(Qt::NoFocus);  // the grid keeps the focus
    return b;
}

}  // namespace

// reglas_ is created first so that it exists before CreaControles wires the grid callbacks that
// dereference it.
THESCANDALLOS::THESCANDALLOS(QWidget* parent)
    : FichaDialogo(QStringLiteral("HESCANDALLOS"), QStringLiteral("Mantenimineto Escandallos, Productos, Kits, Paquetes"), parent) {
    reglas_ = std::make_unique<ReglasEscandallos>(DMFactu(), DMProcesos(), Escandallos());
    // Default search hooks: each opens a modal dialog parented to this form; BuscaEscandallo
    // answers true only when the dialog was Accepted.
    BuscaGeneral = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    BuscaEscandallo = [this] {
        THBUSCARESCANDALLOS busqueda(this);
        return busqueda.exec() == QDialog::Accepted;
    };
    // exec runs the nested form's own event loop, so SBEscandallosClick waits here until that
    // window closes.
    MuestraAnidado = [](THESCANDALLOS& f) { f.exec(); };
    // The report chooses its output, and the answer is false when the user cancelled; ImprimeLista
    // receives this hook.
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    // The controls must exist before the visibility, column and tab calls below touch them.
    CreaControles();
    resize(900, 520);
    // Creation: the ceramic-moulds buttons, the columns of the view, the one page's tab hidden.
    SBBuscarEscandallo->setVisible(Moldes());
    SBIdioma->setVisible(Moldes());
    // Hidden at creation; Activacion shows it only when EsProductoNivel accepts the current
    // product.
    SBEscandallos->hide();
    AjustaColumnas();
    PEscandallos->tabBar()->hide();
    PEscandallos->setCurrentIndex(0);
}

THESCANDALLOS::~THESCANDALLOS() { CierraAlDestruir(); }

// FEscandallos belongs to the shared data module, so a nested THESCANDALLOS edits the same
// dataset; that is why SBEscandallosClick reloads after the nested window.
TIBDataGet& THESCANDALLOS::Escandallos() const { return DMFactu().FEscandallos; }

// Kept in DMFactu, not in the form, so nested windows and the bill search read and overwrite it;
// callers save it and restore it around them.
QString THESCANDALLOS::ProductoEscandallo() const { return DMFactu().ProductoEscandallo; }

void THESCANDALLOS::PonProductoEscandallo(const QString& producto) { DMFactu().ProductoEscandallo = producto; }

// ---------------------------------------------------------------------------------------------
// Controls

void THESCANDALLOS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    // SEscandallos must be bound to the dataset before CreaRejilla hands it to the grid.
    SEscandallos = new FuenteDatos(this);
    SEscandallos->setDataSet(&Escandallos());
    raiz->addLayout(CreaBarra());
    CreaRejilla();
    raiz->addWidget(PEscandallos, 1);
    FijaNavegador(NEscandallos);
    // Every close drops the pending row and rolls back what its transaction holds.
    FijaConjuntos({&Escandallos()}, lcPrecios);
    RecargaAlActivar();
    VistaPreviaTeclas();
}

QLayout* THESCANDALLOS::CreaBarra() {
    auto* barra = new QHBoxLayout;
    NEscandallos = new TIBNavegador(this);
    NEscandallos->setObjectName(QStringLiteral("NEscandallos"));
    SBInsertar = Boton(this, "SBInsertar", QStringLiteral("Insertar en medio"));
    SBBuscarEscandallo = Boton(this, "SBBuscarEscandallo", QStringLiteral("Buscar Escandallo"));
    SBIdioma = Boton(this, "SBIdioma", QStringLiteral("Idioma"));
    SBEscandallos = Boton(this, "SBEscandallos", QStringLiteral("Escandallos"));
    EProducto = new QLineEdit(this);
    EProducto->setObjectName(QStringLiteral("EProducto"));
    EProducto->setReadOnly(true);
    EProducto->setFocusPolicy(Qt::NoFocus);
    EProducto->setMinimumWidth(220);

    MenuIdioma = new QMenu(this);
    MenuIdioma->setObjectName(QStringLiteral("MenuIdioma"));
    // Each language item captures its language index, view and caption and calls EligeVista. For
    // example, MIngles sets idioma_ to 1, the view to Ventas and the caption to the INGLES title.
    const auto item = [this](const char* nombre, const QString& texto, int idioma, quint8 vista, const QString& titulo) {
        QAction* a = MenuIdioma->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        connect(a, &QAction::triggered, this, [this, idioma, vista, titulo] { EligeVista(idioma, vista, titulo); });
        return a;
    };
    MMateriales = item("MMateriales", QStringLiteral("Materiales"), 0, ReglasEscandallos::Materiales,
                       QStringLiteral("Mantenimientos Escandallos MATERIALES"));
    MOperaciones = item("MOperaciones", QStringLiteral("Operaciones"), 0, ReglasEscandallos::Operaciones,
                        QStringLiteral("Mantenimientos Escandallos OPERACIONES"));
    MEspanyol = item("MEspanyol", QStringLiteral("Español"), 0, ReglasEscandallos::Ventas,
                     QStringLiteral("Mantenimientos Escandallos Ventas ESPAÑOL"));
    MIngles = item("MIngles", QStringLiteral("Ingles"), 1, ReglasEscandallos::Ventas,
                   QStringLiteral("Mantenimientos Escandallos Ventas INGLES"));
    Frnaces1 = item("Frnaces1", QStringLiteral("Frances"), 2, ReglasEscandallos::Ventas,
                    QStringLiteral("Mantenimientos Escandallos Ventas FRANCES"));
    // The menu opens just below the button's bottom-left corner.
    connect(SBIdioma, &QToolButton::clicked, this,
            [this] { MenuIdioma->popup(SBIdioma->mapToGlobal(QPoint(0, SBIdioma->height()))); });

    AInsertaLinea = new QAction(QStringLiteral("Inserta Linea"), this);
    // The shortcut works in the whole form because the action is added to the form with addActions
    // below.
    AInsertaLinea->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    AEscandallos = new QAction(QStringLiteral("Escandallos"), this);
    addActions({AInsertaLinea, AEscandallos});
    connect(AInsertaLinea, &QAction::triggered, this, [this] { InsertaIntermedia(); });
    // AEscandallos only moves the focus to the grid. It is the single entry of MCEscandallos,
    // which lists it by its text.
    connect(AEscandallos, &QAction::triggered, this, [this] { BEscandallos->setFocus(Qt::OtherFocusReason); });
    connect(SBInsertar, &QToolButton::clicked, this, [this] { InsertaIntermedia(); });
    connect(SBBuscarEscandallo, &QToolButton::clicked, this, [this] { SBBuscarEscandalloClick(); });
    connect(SBEscandallos, &QToolButton::clicked, this, [this] { SBEscandallosClick(); });

    MCEscandallos = new TIBMenuCombo(this);
    MCEscandallos->setObjectName(QStringLiteral("MCEscandallos"));
    MCEscandallos->Etiqueta = QStringLiteral("&Menu Escandallos");
    MCEscandallos->ActionList = this;
    MCEscandallos->Items = QStringList{AEscandallos->text()};
    MCEscandallos->Loaded();
    MCEscandallos->setMinimumWidth(380);

    barra->addWidget(NEscandallos);
    barra->addWidget(EProducto, 1);
    for (QToolButton* b : {SBInsertar, SBBuscarEscandallo, SBIdioma, SBEscandallos}) barra->addWidget(b);
    barra->addWidget(MCEscandallos);

    // The navigator acts through these callbacks; Refresh reloads through the rules rather than by
    // reopening the dataset.
    NEscandallos->AlPrimero = [this](QObject*) { Escandallos().Primero(); };
    NEscandallos->AlAnterior = [this](QObject*) { Escandallos().Anterior(); };
    NEscandallos->AlSiguiente = [this](QObject*) { Escandallos().Siguiente(); };
    NEscandallos->AlUltimo = [this](QObject*) { Escandallos().Ultimo(); };
    NEscandallos->AlInsertar = [this](QObject*) { BEscandallos->InsertaLinea(); };
    NEscandallos->AlBorrar = [this](QObject*) { BEscandallos->BorraRegistro(); };
    NEscandallos->AlRefrescar = [this](QObject*) { CargaEscandallo(); };
    NEscandallos->AlImprimir = [this](QObject*) { NEscandallosAlImprimir(); };
    NEscandallos->Loaded();
    return barra;
}

void THESCANDALLOS::CreaRejilla() {
    PEscandallos = new TIBPaginaControlGet(this);
    PEscandallos->setObjectName(QStringLiteral("PEscandallos"));
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabEscandallos"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    BEscandallos = new TIBGridGet(pagina);
    BEscandallos->setObjectName(QStringLiteral("BEscandallos"));
    BEscandallos->SetDataSource(SEscandallos);
    BEscandallos->Columns.Add(QStringLiteral("ARTICULO"), QStringLiteral("Articulo"), 130);
    BEscandallos->Columns.Add(QStringLiteral("DENOMINACION"), QStringLiteral("Denominación"), 280);
    BEscandallos->Columns.Add(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 100);
    BEscandallos->Columns.Add(QStringLiteral("UNIDADES"), QStringLiteral("Unidades"), 80);
    BEscandallos->Columns.Add(QStringLiteral("FACTURABLE"), QStringLiteral("Fact."), 45);
    BEscandallos->Columns.Add(QStringLiteral("MAQUINAPRO"), QStringLiteral("Máquina"), 60);
    BEscandallos->Columns.Add(QStringLiteral("LINEA"), QStringLiteral("Linea"), 50);
    BEscandallos->Columns.Add(QStringLiteral("MEDIDAS"), QStringLiteral("Medidas"), 120);
    BEscandallos->Columns.Add(QStringLiteral("OBSERVACIONES"), QStringLiteral("Observaciones"), 200);
    BEscandallos->Columns.Add(QStringLiteral("VISIBLE"), QStringLiteral("Visible"), 50);
    // The two pick lists put their choices in different orders: VISIBLE offers Si first,
    // FACTURABLE offers No first.
    BEscandallos->Columns[BEscandallos->IndiceColumna(QStringLiteral("VISIBLE"))]->PickList =
        QStringList{QStringLiteral("Si"), QStringLiteral("No")};
    BEscandallos->Columns[BEscandallos->IndiceColumna(QStringLiteral("FACTURABLE"))]->PickList =
        QStringList{QStringLiteral("No"), QStringLiteral("Si")};
    BEscandallos->TipoInsercion = tiAppend;
    BEscandallos->TipoEdicion = teRapida;
    BEscandallos->InsertaAutomatic = true;
    BEscandallos->CancelaAlDesenfocar = false;
    // Multi-select is what lets CopiaLineas take several SelectedRows at once.
    BEscandallos->SetOptions(BEscandallos->Options() | dgMultiSelect);
    BEscandallos->Loaded();
    BEscandallos->RefrescaColumnas();
    // A new row gets its defaults from the rules, the same call InsertaIntermedia makes after a
    // middle insertion.
    BEscandallos->DespuesInsertar = [this](QObject*) { reglas_->PreparaNuevaLinea(); };
    BEscandallos->AlValidarCampo = [this](QObject*, const QString& campo, double&, int, const QString&) {
        // A failed read refuses the field: never taken for a code that does not exist.
        const bool leido = shell::EjecutaComando(lcPrecios, "Comprobando la línea de escandallo", [this, &campo] {
            if (campo == QLatin1String("ARTICULO"))
                ValidaArticulo();
            else if (campo == QLatin1String("LINEA"))
                ValidaLinea();
        });
        // EjecutaComando returns false when the command failed. The return values of
        // ValidaArticulo and ValidaLinea are not read here, because they refuse through Valid
        // themselves.
        if (!leido) BEscandallos->Valid = false;
    };
    // PreparaGrabacion gets the product, the language and the key OrdenLiberado holds after a
    // middle insertion. On refusal the grid is marked invalid and the exception stops the post.
    BEscandallos->AlPost = [this](QObject*) {
        const qint32 liberada = static_cast<qint32>(BEscandallos->OrdenLiberado);
        if (!reglas_->PreparaGrabacion(ProductoEscandallo(), idioma_, liberada)) {
            BEscandallos->Valid = false;
            throw LineaRechazada();
        }
        // The freed key is remembered before Graba so that AlValidarRegistro can reload and
        // relocate to it; a zero key means an appended line and skips that step.
        claveIntermedia_ = liberada;
        Escandallos().Graba();
    };
    BEscandallos->AlValidarRegistro = [this](QObject*) {
        // The middle line is read back in its place among the lines.
        if (claveIntermedia_ == 0) return;
        const qint32 clave = claveIntermedia_;
        // Cleared before the reload, so the key serves a single record.
        claveIntermedia_ = 0;
        CargaEscandallo();
        Escandallos().locate(QStringLiteral("Primario"), fb::Value(clave));
    };
    BEscandallos->AlCopiarLineas = [this](QObject*) { CopiaLineas(); };
    BEscandallos->AlPegarLineas = [this](QObject*) { PegaLineas(); };
    // Delete while browsing deletes the current record, and setting tecla to 0 keeps the grid from
    // handling it again. While a line is being typed, Delete goes on to the editor.
    BEscandallos->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Delete && !EnEdicion(Escandallos())) {
            BEscandallos->BorraRegistro();
            tecla = 0;
        }
    };
    v->addWidget(BEscandallos);
    PEscandallos->addTab(pagina, QStringLiteral("Escandallos"));
    PEscandallos->Loaded();
}

// ---------------------------------------------------------------------------------------------
// Life

// Every show and every return from another window reloads, but never under a line being typed:
// the searches fill that line.
void THESCANDALLOS::Activacion() {
    TDMFactu& f = DMFactu();
    // The generic search hands over the product it has just created, on the materials view.
    if (f.EscandalloBusqueda == 1) {
        f.EscandalloBusqueda = 0;
        f.ProductoEscandallo = f.CompuestoBusqueda.texto();
        f.TipoEscandallo = ReglasEscandallos::Materiales;
    }
    // Reset before the check, so a failed read leaves nivel_ false. This hides SBEscandallos and
    // passes false to BuscaComponente.
    nivel_ = false;
    shell::EjecutaComando(lcPrecios, "Clase del producto del escandallo",
                          [this] { nivel_ = reglas_->EsProductoNivel(ProductoEscandallo()); });
    SBEscandallos->setVisible(nivel_);
    AjustaColumnas();
    CargaEscandallo();
}

// Loads the current product's lines for the view stored in DMFactu, the chosen language and the
// option article types.
void THESCANDALLOS::CargaEscandallo() {
    reglas_->Carga(ProductoEscandallo(), DMFactu().TipoEscandallo, idioma_, Tipos());
}

// Shows every column first and then hides those of the view, so a column hidden by the previous
// view comes back. Any view value other than the three named ones hides the same five columns as
// Ventas, but without the wider description.
void THESCANDALLOS::AjustaColumnas() {
    TIBGridGet& g = *BEscandallos;
    for (const char* c : {"ARTICULO", "DENOMINACION", "TIPO", "UNIDADES", "FACTURABLE", "MAQUINAPRO", "LINEA",
                          "MEDIDAS", "OBSERVACIONES", "VISIBLE"})
        g.MuestraColumna(QLatin1String(c));
    QStringList ocultas;
    switch (DMFactu().TipoEscandallo) {
        case ReglasEscandallos::Materiales: ocultas = {"LINEA", "MAQUINAPRO"}; break;
        case ReglasEscandallos::Operaciones: ocultas = {"MAQUINAPRO", "TIPO", "MEDIDAS", "OBSERVACIONES"}; break;
        case ReglasEscandallos::Ventas: ocultas = {"MAQUINAPRO", "LINEA", "TIPO", "MEDIDAS", "OBSERVACIONES"}; break;
        default: ocultas = {"LINEA", "MAQUINAPRO", "TIPO", "MEDIDAS", "OBSERVACIONES"}; break;
    }
    for (const QString& c : ocultas) g.OcultaColumna(c);
    // Only in Ventas, which hides five columns, is DENOMINACION widened to 450.
    if (DMFactu().TipoEscandallo == ReglasEscandallos::Ventas)
        if (TColumn* d = g.Columns.Items(g.IndiceColumna(QStringLiteral("DENOMINACION")))) d->SetWidth(450);
}

// ---------------------------------------------------------------------------------------------
// Handlers

bool THESCANDALLOS::ValidaArticulo() {
    TIBDataGet& l = Escandallos();
    if (!EnEdicion(l)) return true;
    fb::Field& articulo = l.fieldByName(QStringLiteral("Articulo"));
    const quint8 vista = DMFactu().TipoEscandallo;
    const QString tecleado = articulo.asString().trimmed();
    if (!tecleado.isEmpty()) {
        // nivel_ is passed on, so the lookup depends on the class of the product being edited.
        const auto c = reglas_->BuscaComponente(tecleado, nivel_);
        if (!c) {
            BEscandallos->Valid = false;
            Aviso(kNoEncontrado);
            return false;
        }
        // An existing line keeps its description, units and flags.
        if (l.state() == fb::DataSetState::Insert) reglas_->RellenaComponente(*c, vista, Moldes());
        return true;
    }
    // Cancelling the search refuses the field without a message.
    const auto componente = BuscaTipo(BuscaGeneral, 2);
    if (!componente) {
        BEscandallos->Valid = false;
        return false;
    }
    const QString elegido = componente->CodigoBusqueda;
    const auto c = reglas_->BuscaComponente(elegido, nivel_);
    if (!c) {
        BEscandallos->Valid = false;
        Aviso(kNoEncontrado);
        return false;
    }
    // On this path the chosen code is written and the component data filled even on an existing
    // line; the typed path fills only on insert.
    articulo.setString(elegido);
    reglas_->RellenaComponente(*c, vista, Moldes());
    return true;
}

// A non-zero number must have a name from DenominacionLinea, and the row's Denominacion is left as
// it is. Zero opens the search, and both the picked number and its name are written.
bool THESCANDALLOS::ValidaLinea() {
    TIBDataGet& l = Escandallos();
    if (!EnEdicion(l)) return true;
    fb::Field& linea = l.fieldByName(QStringLiteral("Linea"));
    const qint32 numero = linea.asInteger();
    if (numero != 0) {
        if (reglas_->DenominacionLinea(numero)) return true;
        BEscandallos->Valid = false;
        Aviso(QStringLiteral("Linea No Encontrada ..."));
        return false;
    }
    // Cancelling this search refuses the field without a message, as in ValidaArticulo.
    const auto operacion = BuscaTipo(BuscaGeneral, 74);
    if (!operacion) {
        BEscandallos->Valid = false;
        return false;
    }
    const qint32 elegida = operacion->EnteroBusqueda;
    const auto nombre = reglas_->DenominacionLinea(elegida);
    if (!nombre) {
        BEscandallos->Valid = false;
        Aviso(QStringLiteral("Linea No Encontrada ..."));
        return false;
    }
    linea.setInteger(elegida);
    l.fieldByName(QStringLiteral("Denominacion")).setString(*nombre);
    return true;
}

// Runs only on an open dataset while browsing. NuevaClave must supply the key before anything
// changes; without one, an error is shown and no row is inserted.
void THESCANDALLOS::InsertaIntermedia() {
    TIBDataGet& l = Escandallos();
    if (!l.active() || EnEdicion(l)) return;
    BEscandallos->InsertaAutomatic = false;
    const std::optional<qint32> clave = reglas_->NuevaClave();
    if (!clave) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Grabando Escandallos ..."));
        return;
    }
    // The grid orders by Primario so that the line is placed by its new key among the others.
    BEscandallos->CampoOrden = QStringLiteral("Primario");
    BEscandallos->InsertaLineaIntermedia(*clave);
    reglas_->PreparaNuevaLinea();
}

void THESCANDALLOS::SBBuscarEscandalloClick() {
    if (EnEdicion(Escandallos()) || !BuscaEscandallo) return;
    // Saved because BuscaEscandallo leaves the chosen product in ProductoEscandallo.
    const QString propio = ProductoEscandallo();
    const bool elegido = BuscaEscandallo();
    // The window goes on with its own product, whatever the search left.
    const QString origen = ProductoEscandallo();
    PonProductoEscandallo(propio);
    if (!elegido) return;
    // Repainting stays off while CopiaDe copies origen's lines into this product and the reload
    // runs. A negative count shows no message, while zero still reports "0 Lineas …".
    setUpdatesEnabled(false);
    const int copiadas = reglas_->CopiaDe(origen, propio);
    if (copiadas >= 0)
        Aviso(QString::number(copiadas) + QStringLiteral(" Lineas de Escandallo Importadas Satisfactoriamente .."));
    CargaEscandallo();
    setUpdatesEnabled(true);
}

// Opens the article of the current line as its own product in a nested form that shares the data
// module. Product and view are saved first and put back after the window closes; then FormActivate
// reloads and the cursor returns to the article read back from CodigoBusqueda.
void THESCANDALLOS::SBEscandallosClick() {
    TIBDataGet& l = Escandallos();
    if (!nivel_ || !l.active() || l.isEmpty() || EnEdicion(l)) return;
    TDMFactu& f = DMFactu();
    const QString producto = ProductoEscandallo();
    const quint8 vista = f.TipoEscandallo;
    const QString articulo = l.fieldByName(QStringLiteral("Articulo")).asString().trimmed();
    f.CodigoBusqueda = articulo;
    f.ProductoEscandallo = articulo;
    {
        THESCANDALLOS anidado(this);
        anidado.setWindowTitle(windowTitle());
        anidado.EProducto->setText(l.fieldByName(QStringLiteral("Denominacion")).asString().trimmed());
        anidado.BEscandallos->setFocus(Qt::OtherFocusReason);
        if (MuestraAnidado) MuestraAnidado(anidado);
    }
    f.ProductoEscandallo = producto;
    f.TipoEscandallo = vista;
    FormActivate();
    Escandallos().locate(QStringLiteral("Articulo"), fb::Value(f.CodigoBusqueda.texto()));
}

void THESCANDALLOS::EligeVista(int idioma, quint8 vista, const QString& titulo) {
    // Ignored while a line is being typed, so the view and language cannot change under it.
    if (EnEdicion(Escandallos())) return;
    idioma_ = idioma;
    DMFactu().TipoEscandallo = vista;
    AjustaColumnas();
    CargaEscandallo();
    setWindowTitle(titulo);
}

// The report is prepared from the data source and the product text shown in EProducto.
void THESCANDALLOS::NEscandallosAlImprimir() {
    AyudasPrecios::ImprimeLista(
        Escandallos(),
        [this](IBQReportGet& l) { ReglasEscandallos::PreparaListado(l, *SEscandallos, EProducto->text()); },
        EligeSalida, "Listado de escandallos");
}

// The rules keep the selected rows, and the grid's selection is cleared afterwards.
void THESCANDALLOS::CopiaLineas() {
    reglas_->Copia(BEscandallos->SelectedRows());
    BEscandallos->ClearSelectedRows();
}

void THESCANDALLOS::PegaLineas() {
    if (EnEdicion(Escandallos())) return;
    // A count of zero or less leaves the grid untouched; otherwise the view reloads and the cursor
    // goes to the last row.
    if (reglas_->Pega(ProductoEscandallo()) <= 0) return;
    CargaEscandallo();
    Escandallos().last();
}

bool THESCANDALLOS::FormKeyDown(int tecla) {
    if (tecla != Qt::Key_Escape) return false;
    if (EnEdicion(Escandallos())) return false;  // the grid cancels the line
    // Escape while browsing closes the dialog as rejected.
    reject();
    return true;
}

bool THESCANDALLOS::TeclaFicha(QObject*, QKeyEvent& tecla) { return FormKeyDown(tecla.key()); }

// Registers a factory under the class name, so the shell can create the form by that text.
void RegistraTHESCANDALLOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THESCANDALLOS"), [](QWidget* padre) -> QWidget* {
        return new THESCANDALLOS(padre);
    });
}
