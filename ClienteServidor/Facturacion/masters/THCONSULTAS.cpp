// The masters hub: its controls, creation, keys, closing and the address book's card.
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ServicioConsultas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/MarcoHub.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Only the exact text "Si" counts as on; "si", "Sí", an empty string or any other value reads as
// off.
bool Si(const QString& opcion) { return opcion == QLatin1String("Si"); }

// The source gets padre as its QObject parent, so it is deleted with the form, but it only points
// at the dataset and does not own it. Several sources may point at one dataset, as SClientes and
// SProveedor both do with FCuentas.
FuenteDatos* Fuente(QObject* padre, fb::DataSet& conjunto) {
    auto* f = new FuenteDatos(padre);
    f->setDataSet(&conjunto);
    return f;
}

// The main window's van-sale mode (its property "AutoVentaActiva").
bool AutoVentaActiva() {
    // With no main window registered, van-sale mode reads as off rather than failing.
    const QObject* v = DMProcesos().VentanaPrincipal;
    return v && v->property("AutoVentaActiva").toString() == QLatin1String("Si");
}

// Changes only the point size on a copy of the widget's own font, so family and weight stay as
// they were.
void Letra14(QWidget* w) {
    QFont f = w->font();
    f.setPointSize(14);
    w->setFont(f);
}

// Finds the column by its field name, then sets its width. If Items returns no column for that
// index, nothing changes.
void AnchoColumna(TIBGridGet* g, const QString& campo, int ancho) {
    const int i = g->IndiceColumna(campo);
    if (TColumn* c = g->Columns.Items(i)) c->SetWidth(ancho);
}

}  // namespace

// The order matters: CreaControles builds every widget and grid that ConectaAcciones and
// FormCreate then use. FormCreate also hides and shows buttons that must already exist.
THCONSULTAS::THCONSULTAS(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HCONSULTAS"));
    setWindowTitle(QStringLiteral("Consultas Ficheros"));
    CreaControles();
    ConectaAcciones();
    FormCreate();
    resize(1020, 640);
    // Key preview: Escape and the navigator's keys are the form's before any control's.
    qApp->installEventFilter(this);
}

// The application-wide filter is removed first, so no key reaches a form being torn down.
// FormClose is guarded by cerrado_, so after closeEvent it does nothing here.
THCONSULTAS::~THCONSULTAS() {
    qApp->removeEventFilter(this);
    FormClose();
}

// ---------------------------------------------------------------------------------------------
// Controls

QWidget* THCONSULTAS::CreaPagina(const char* Nombre, const QString& Titulo, const char* NombreRejilla,
                                 TIBGridGet*& Rejilla, FuenteDatos* Fuente,
                                 std::initializer_list<ColumnaRejilla> Columnas) {
    // The page has no parent until addTab reparents it into PFicheros, so PFicheros must exist
    // before the first call. Rejilla is an out reference: the caller's grid member is set here.
    auto* pagina = new QWidget;
    pagina->setObjectName(QLatin1String(Nombre));
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    Rejilla = new TIBGridGet(pagina);
    Rejilla->setObjectName(QLatin1String(NombreRejilla));
    // Columns are added in list order, and later code relies on their positions. For example,
    // FormCreate reaches the products' rate columns by index.
    for (const ColumnaRejilla& c : Columnas)
        Rejilla->Columns.Add(QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), c.Ancho);
    Rejilla->SetDataSource(Fuente);
    // Browse lists: no list of the hub is edited in place.
    Rejilla->ReadOnly = true;
    Rejilla->RojoNegativo = false;
    // The grid pages its rows in blocks of 100.
    Rejilla->FilasPagina = 100;
    // Whole-row selection with multi-select, plus titles, indicator, resizable columns, grid lines
    // and Tab movement.
    Rejilla->SetOptions(TDBGridOptions(dgTitles) | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                        dgRowSelect | dgMultiSelect);
    Rejilla->ModoConsulta();
    // No cell handler: the grid paints through PintaCelda, zero values blank, as the articles,
    // materials and products lists want.
    Rejilla->Loaded();
    l->addWidget(Rejilla);
    // Tabs appear in the order the pages are created, which is the order of the calls below.
    PFicheros->addTab(pagina, Titulo);
    return pagina;
}

void THCONSULTAS::CreaControles() {
    TDMFactu& f = DMFactu();
    // SClientes and SProveedor both point at FCuentas, so the clients and suppliers pages show the
    // same dataset and its current row. Anything that re-queries FCuentas, as AbreFichaAgenda
    // does, changes both.
    SClientes = Fuente(this, f.FCuentas);
    SProveedor = Fuente(this, f.FCuentas);
    SArticulo = Fuente(this, f.FArticulos);
    SVistaAzulejo = Fuente(this, DMVistas().VAzulejo);
    SPacientes = Fuente(this, DMKestrima().VPaciente);
    SClinica = Fuente(this, DMKestrima().VClinica);
    SDoctores = Fuente(this, DMKestrima().VDoctor);
    SMaterial = Fuente(this, DMKestrima().VMaterial);
    SProducto = Fuente(this, DMKestrima().VProducto);
    SVistaAgenda = Fuente(this, DMVistas().VAgenda);
    SVistaCliente = Fuente(this, DMVistas().VClientes);
    SVistaProveedores = Fuente(this, DMVistas().VProveedores);
    SVistaArticulos = Fuente(this, DMVistas().VArticulos);
    SMultiAlmacen = Fuente(this, f.FMultiAlmacen);
    SVistaMultiAlmacen = Fuente(this, DMVistas().VMultiAlmacen);
    SReferenciasClientes = Fuente(this, DMTablas().FReferenciasClientes);

    // The navigator's row: the navigator, its label, the speed buttons and the way back.
    const MarcoHub marco = MarcoHub::Crea(this, "NFicheros", QStringLiteral("Clientes"), 200);
    QVBoxLayout* raiz = marco.raiz;
    QHBoxLayout* fila = marco.fila;
    NFicheros = marco.navegador;
    Etiqueta = marco.etiqueta;
    // Captures marco by reference; this is sound only because the lambda is used inside this
    // function while marco lives.
    const auto boton = [&marco](const char* nombre, const QString& pista, QStyle::StandardPixmap dibujo) {
        return marco.Boton(nombre, pista, dibujo);
    };
    SPFoto = boton("SPFoto", QStringLiteral("Fotografía"), QStyle::SP_FileDialogContentsView);
    // The scanner button is created but hidden at once.
    BSScanner = boton("BSScanner", QString(), QStyle::SP_DriveCDIcon);
    BSScanner->hide();
    SPCambioCodigos = boton("SPCambioCodigos", QStringLiteral("Cambio Códigos Articulos"), QStyle::SP_BrowserReload);
    SBGestionPlano = boton("SBGestionPlano", QStringLiteral("Gestión Planos PDF"), QStyle::SP_FileIcon);
    // Starts hidden; FormCreate later shows it only when MoldesCeramicosPR is "Si".
    SBGestionPlano->hide();
    SBArbol = boton("SBArbol", QString(), QStyle::SP_DirIcon);
    fila->addStretch(1);
    // NoFocus keeps a click on this button from taking keyboard focus away from the grid.
    BSalidaMenu = new QPushButton(QStringLiteral("Volver Menu"), this);
    BSalidaMenu->setObjectName(QStringLiteral("BSalidaMenu"));
    BSalidaMenu->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(BSalidaMenu);
    raiz->addLayout(fila);

    // The hub itself is the menu's action list, so the options run this form's actions.
    MCConsultas = new TIBMenuCombo(this);
    MCConsultas->setObjectName(QStringLiteral("MCConsultas"));
    MCConsultas->Etiqueta = QStringLiteral("&Menu Consultas");
    MCConsultas->ActionList = this;
    raiz->addWidget(MCConsultas);

    PFicheros = new TIBPaginaControlGet(this);
    PFicheros->setObjectName(QStringLiteral("PFicheros"));
    // Stretch factor 1 gives the pages all the height left over after the navigator row and the
    // menu.
    raiz->addWidget(PFicheros, 1);

    // The clients page shows both PAIS and TIPOIVA; FormCreate hides some of them according to
    // AzulejoCV.
    TClientes = CreaPagina("TClientes", QStringLiteral("Clientes"), "BClientes", BClientes, SClientes,
                           {{"CODIGO", "Código", 60},
                            {"DENOMINACION", "Denominación", 250},
                            {"CODIGOCUENTAS", "Contable", 80},
                            {"NOMBRECOMERCIAL", "Nombre Comercial", 200},
                            {"NIF", "Nif.", 90},
                            {"PAIS", "Pais", 60},
                            {"TIPOIVA", "Iva", 35},
                            {"FORMAPAGO", "FP", 35},
                            {"TELEFONO", "Teléfono", 95},
                            {"FAX", "Fax", 95},
                            {"MOVIL", "Móvil", 95},
                            {"EMAIL", "EMail", 170},
                            {"OBS1", "Observaciones", 200},
                            {"WEB", "Web", 150},
                            {"UPUSUARIO", "Us.", 35},
                            {"UPSTAMP", "Fec.Act.", 120}});
    // Suppliers use the same dataset as clients but add town and province columns.
    TProveedores = CreaPagina("TProveedores", QStringLiteral("Proveedores"), "BProveedores", BProveedores, SProveedor,
                              {{"CODIGO", "Código", 60},
                               {"DENOMINACION", "Denominación", 250},
                               {"CODIGOCUENTAS", "Contable", 80},
                               {"NOMBRECOMERCIAL", "Nombre Comercial", 200},
                               {"NIF", "Nif.", 90},
                               {"TIPOIVA", "Iva", 35},
                               {"FORMAPAGO", "FP", 35},
                               {"TELEFONO", "Teléfono", 95},
                               {"FAX", "Fax", 95},
                               {"MOVIL", "Móvil", 95},
                               {"EMAIL", "EMail", 170},
                               {"OBS1", "Observaciones 1", 200},
                               {"WEB", "Web", 150},
                               {"POBLACION", "Población", 150},
                               {"PROVINCIA", "Provincia", 120},
                               {"UPUSUARIO", "Us.", 35},
                               {"UPSTAMP", "Fec.Act.", 120}});
    TBArticulos = CreaPagina("TBArticulos", QStringLiteral("Articulos"), "BArticulos", BArticulos, SArticulo,
                             {{"CODIGOARTICULOS", "Código", 120},
                              {"DENOMINACION", "Denominación", 300},
                              {"FAMILIA", "Familia", 100},
                              {"BARRAS", "Barras", 120},
                              {"REFERENCIA", "Referencia", 120},
                              {"UPUSUARIO", "Us.", 35},
                              {"UPSTAMP", "Fec.Act.", 120}});
    // The tile list reads from the VAzulejo view, not from FArticulos.
    TAzulejo = CreaPagina("TAzulejo", QStringLiteral("Azulejo"), "BAzulejo", BAzulejo, SVistaAzulejo,
                          {{"CODIGOARTICULOS", "Código Modelo", 120},
                           {"MODELO", "Modelo", 200},
                           {"COLOR", "Color", 120},
                           {"FORMATO", "Formato", 120},
                           {"CALIDAD", "Calidad", 100},
                           {"TIPO", "Tipo", 60}});
    TPacientes = CreaPagina("TPacientes", QStringLiteral("Pacientes"), "BPacientes", BPacientes, SPacientes,
                            {{"CODIGOPACIENTE", "Código", 90},
                             {"DENOMINACION", "Denominación", 300},
                             {"TELEFONO", "Teléfono", 95},
                             {"MOVIL", "Móvil", 95},
                             {"EMAIL", "EMail", 170}});
    // The clinics list goes into the first inner page of the clinic's pages (pending notes,
    // invoices, orders, collections, chart), which CreaPaginasClinica builds on this page.
    TClinicas = CreaPagina("TClinicas", QStringLiteral("Clinicas"), "BClinica", BClinica, SClinica,
                           {{"CODIGOCLINICA", "Código", 90},
                            {"DENOMINACION", "Denominación", 300},
                            {"TELEFONO", "Teléfono", 95},
                            {"MOVIL", "Móvil", 95},
                            {"CONTACTO", "Contacto", 150},
                            {"EMAIL", "EMail", 170},
                            {"WEB", "Web", 150}});
    // Must follow the creation of TClinicas, because it builds the clinic's inner pages on that
    // page.
    CreaPaginasClinica();
    TDoctores = CreaPagina("TDoctores", QStringLiteral("Doctores"), "BDoctor", BDoctor, SDoctores,
                           {{"CODIGODOCTOR", "Código", 90},
                            {"DENOMINACION", "Denominación", 300},
                            {"TELEFONO", "Teléfono", 95},
                            {"MOVIL", "Móvil", 95},
                            {"CONTACTO", "Contacto", 150},
                            {"EMAIL", "EMail", 170},
                            {"WEB", "Web", 150}});
    TMaterial = CreaPagina("TMaterial", QStringLiteral("Materiales"), "BMaterial", BMaterial, SMaterial,
                           {{"CODIGOMATERIAL", "Código", 90},
                            {"DENOMINACION", "Descripción", 300},
                            {"TARIFA1", "Tárifa1", 80},
                            {"FAMILIA", "Familia", 100},
                            {"REFERENCIA", "Referencia", 120},
                            {"ULTIMOLOTE", "Último Lote", 120}});
    // Column positions: CODIGOPRODUCTO is 0, DENOMINACION is 1, and TARIFA1 to TARIFA6 are 2 to 7.
    // FormCreate's Items(n + 1) depends on exactly this order.
    TProducto = CreaPagina("TProducto", QStringLiteral("Productos"), "BProducto", BProducto, SProducto,
                           {{"CODIGOPRODUCTO", "Código Producto", 110},
                            {"DENOMINACION", "Descripción", 300},
                            {"TARIFA1", "Tárifa1", 80},
                            {"TARIFA2", "Tárifa2", 80},
                            {"TARIFA3", "Tárifa3", 80},
                            {"TARIFA4", "Tárifa 4", 80},
                            {"TARIFA5", "Tárifa 5", 80},
                            {"TARIFA6", "Tárifa 6", 80}});
    // The address book reads the VAgenda view; Enter on it opens a customer or supplier card
    // instead of editing.
    TabAgenda = CreaPagina("TabAgenda", QStringLiteral("Agenda"), "BAgenda", BAgenda, SVistaAgenda,
                           {{"CODIGO", "Código", 60},
                            {"DENOMINACION", "Denominación", 250},
                            {"CODIGOCUENTAS", "Contable", 80},
                            {"NOMBRECOMERCIAL", "Nombre Comercial", 200},
                            {"TELEFONO", "Teléfono", 95},
                            {"NIF", "Nif.", 90},
                            {"MOVIL", "Móvil", 95},
                            {"EMAIL", "EMail", 170},
                            {"OBS1", "Observaciones", 200},
                            {"FAX", "Fax", 95},
                            {"WEB", "Web", 150},
                            {"UPUSUARIO", "Us.", 35},
                            {"UPSTAMP", "Fec.Act.", 120}});

    // The two pages the tools write into.
    TListarPartidas = new QWidget;
    TListarPartidas->setObjectName(QStringLiteral("TListarPartidas"));
    // Free text area that the partidas listing writes into.
    MPartidas = new QPlainTextEdit(TListarPartidas);
    MPartidas->setObjectName(QStringLiteral("MPartidas"));
    (new QVBoxLayout(TListarPartidas))->addWidget(MPartidas);
    PFicheros->addTab(TListarPartidas, QStringLiteral("Listar Partidas"));
    TabImporta = new QWidget;
    TabImporta->setObjectName(QStringLiteral("TabImporta"));
    // A plain table, not bound to any data source, for the import tool to fill.
    Grid = new QTableWidget(TabImporta);
    Grid->setObjectName(QStringLiteral("Grid"));
    (new QVBoxLayout(TabImporta))->addWidget(Grid);
    PFicheros->addTab(TabImporta, QStringLiteral("Importa"));
    // Called only after every tab, including the two tool pages, has been added.
    PFicheros->Loaded();

    // Builds the status bar and fills panelesBarra_ with its labels, which FormCreate later writes
    // into.
    Barra = marco.Barra(panelesBarra_);
}

// ---------------------------------------------------------------------------------------------
// Events of the navigator and the grids

void THCONSULTAS::ConectaRejillas() {
    // Each navigator button runs its handler through shell::EjecutaComando, under the lcMaestros
    // category and a command name.
    NFicheros->AlInsertar = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "insertar", [this] { NFicherosAlInsertar(); });
    };
    NFicheros->AlEditar = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "editar", [this] { NFicherosAlEditar(); });
    };
    NFicheros->AlBorrar = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "borrar", [this] { NFicherosAlBorrar(); });
    };
    NFicheros->AlBuscar = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "buscar", [this] { NFicherosAlBuscar(); });
    };
    NFicheros->AlFiltrar = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "filtrar", [this] { NFicherosAlFiltrar(); });
    };
    NFicheros->AlDesHacerFiltro = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "deshacer filtro", [this] { NFicherosAlDesHacerFiltro(); });
    };
    NFicheros->AlRefrescar = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "refrescar", [this] { NFicherosAlRefrescar(); });
    };
    NFicheros->AlPrimero = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "primero", [this] { NFicherosAlPrimero(); });
    };
    NFicheros->AlAnterior = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "anterior", [this] { NFicherosAlAnterior(); });
    };
    NFicheros->AlSiguiente = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "siguiente", [this] { NFicherosAlSiguiente(); });
    };
    NFicheros->AlUltimo = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "último", [this] { NFicherosAlUltimo(); });
    };
    NFicheros->AlImprimir = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "imprimir", [this] { NFicherosAlImprimir(); });
    };
    // Loaded runs after every handler is assigned.
    NFicheros->Loaded();

    // Enter edits and Delete deletes; the grid's own delete event fires on Delete in browse state
    // and takes the key, so one press deletes once.
    for (TIBGridGet* g : {BClientes, BProveedores, BArticulos, BPacientes, BClinica, BDoctor, BMaterial, BProducto}) {
        // Setting tecla to 0 marks the key as used, so the grid does not also act on it. Return
        // and keypad Enter both edit.
        g->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                tecla = 0;
                shell::EjecutaComando(lcMaestros, "editar", [this] { NFicherosAlEditar(); });
            } else if (tecla == Qt::Key_Delete) {
                tecla = 0;
                shell::EjecutaComando(lcMaestros, "borrar", [this] { NFicherosAlBorrar(); });
            }
        };
        // Deletion reached through the grid's own delete event takes the same "borrar" path as the
        // navigator.
        g->AlPulsarSuprimir = [this](QObject*) {
            shell::EjecutaComando(lcMaestros, "borrar", [this] { NFicherosAlBorrar(); });
        };
        g->OnDblClick = [this](QObject*) {
            shell::EjecutaComando(lcMaestros, "editar", [this] { NFicherosAlEditar(); });
        };
    }
    // The tile list handles only edit, by Enter or double click; Delete is not wired for it.
    BAzulejo->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
        tecla = 0;
        shell::EjecutaComando(lcMaestros, "editar", [this] { NFicherosAlEditar(); });
    };
    BAzulejo->OnDblClick = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "editar", [this] { NFicherosAlEditar(); });
    };
    // Enter on the address book opens the account's card through AbreFichaAgenda rather than
    // editing the row.
    BAgenda->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
        tecla = 0;
        shell::EjecutaComando(lcMaestros, "agenda", [this] { AbreFichaAgenda(); });
    };
    // The double click is an Enter on the row.
    BAgenda->OnDblClick = [this](QObject*) {
        shell::EjecutaComando(lcMaestros, "agenda", [this] { AbreFichaAgenda(); });
    };
}

// Returns the first listed grid that lies anywhere inside the current page, including BClinica
// nested in the clinic's inner pages. It returns null on the partidas and import pages, or when no
// page is current.
TIBGridGet* THCONSULTAS::RejillaActiva() const {
    const QWidget* p = PFicheros->currentWidget();
    for (TIBGridGet* g :
         {BClientes, BProveedores, BArticulos, BAzulejo, BPacientes, BClinica, BDoctor, BMaterial, BProducto, BAgenda})
        if (p && p->isAncestorOf(g)) return g;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Creation

void THCONSULTAS::FormCreate() {
    // Both buttons start hidden and are shown below only in touch mode.
    BSalidaMenu->hide();
    SBArbol->hide();
    SBGestionPlano->setVisible(Si(OpModulos().MoldesCeramicosPR));

    // Touch layout applies when the sales touch-screen option is "Si" or the main window is in
    // van-sale mode.
    const bool tactil = Si(OpVentas().PantallaTactilCV) || AutoVentaActiva();
    if (tactil) {
        Letra14(BArticulos);
        Letra14(BClientes);
        AnchoColumna(BArticulos, QStringLiteral("CodigoArticulos"), 140);
        AnchoColumna(BArticulos, QStringLiteral("UpStamp"), 100);
        AnchoColumna(BClientes, QStringLiteral("Codigo"), 80);
        AnchoColumna(BClientes, QStringLiteral("CodigoCuentas"), 110);
        AnchoColumna(BClientes, QStringLiteral("UpStamp"), 100);
        SBArbol->show();
        BSalidaMenu->show();
    }

    // Pages change only through the hub's own operations.
    PFicheros->tabBar()->hide();
    // Edition 1 gets the laboratory options menu and the rate columns for products; any other
    // value gets the general menu.
    if (TAp().EdicionCompleta == 1) {
        MCConsultas->Items = OpcionesLaboratorio();
        // The rates of the products: their own, or those of their materials.
        const bool materiales = OpModulos().ValoracionDocumentoPR == QLatin1String("Materiales");
        // Renames the six rate columns. For n = 3 it takes Items(4), the TARIFA3 column, and binds
        // it to "MTarifa3" when rates come from materials, or to "Tarifa3" otherwise.
        for (int n = 1; n <= 6; ++n)
            if (TColumn* c = BProducto->Columns.Items(n + 1))
                c->FieldName = (materiales ? QStringLiteral("MTarifa") : QStringLiteral("Tarifa")) + QString::number(n);
        // Needed after changing FieldName so that the grid rebinds the renamed columns.
        BProducto->RefrescaColumnas();
    } else {
        MCConsultas->Items = OpcionesGenerales();
    }
    MCConsultas->Loaded();
    // After the list is filled, which gives the strip its normal size.
    if (tactil) {
        MCConsultas->AgrandaLetra();
        // Its caption button keeps the width of the normal letter unless it is told to grow.
        QToolButton* b = MCConsultas->BotonEtiqueta();
        // Keeps the hinted width and caps the height at 34; for example, a hinted height of 40
        // becomes 34.
        b->resize(b->sizeHint().width(), std::min(b->sizeHint().height(), 34));
    }

    // Each creation resets VerObsoletos to 0.
    VerObsoletos = 0;
    TDMFactu& f = DMFactu();
    // Clears DMFactu's search and open-on-return fields each time the hub is created.
    f.CuentaBusqueda = QString();
    f.CodigoBusqueda = QString();
    f.FacturaAbrir = QString();
    f.AlbaranAbrir = QString();

    try {
        // Passes the labels' current texts to PintaBarraEstado and copies the results back. Only
        // indexes present in both lists are copied, so a longer or shorter result list cannot
        // overrun.
        QStringList textos;
        for (const QLabel* l : panelesBarra_) textos << l->text();
        f.PintaBarraEstado(textos);
        for (int i = 0; i < panelesBarra_.size() && i < textos.size(); ++i) panelesBarra_[i]->setText(textos[i]);
    } catch (const std::exception& e) {
        // Only the status bar's texts: the hub works on without them.
        qCWarning(lcMaestros, "Consultas: la barra de estado no se pudo pintar: %s", e.what());
    }

    // With tile sales on, the trade name is hidden; otherwise the VAT type and country columns are
    // hidden.
    if (Si(OpVentas().AzulejoCV)) {
        BClientes->OcultaColumna(QStringLiteral("NombreComercial"));
    } else {
        BClientes->OcultaColumna(QStringLiteral("TipoIva"));
        BClientes->OcultaColumna(QStringLiteral("Pais"));
    }
    if (Si(OpCompras().AzulejoCC)) {
        BProveedores->OcultaColumna(QStringLiteral("NombreComercial"));
    } else {
        BProveedores->OcultaColumna(QStringLiteral("TipoIva"));
        BProveedores->OcultaColumna(QStringLiteral("Pais"));
    }
}

// ---------------------------------------------------------------------------------------------
// Keys

bool THCONSULTAS::FormKeyDown(int tecla, Qt::KeyboardModifiers shift) {
    // Returns true when the key is used. For Escape: 2 leaves the key to the focused control, 0
    // closes the hub, and any other value means the clinic pages dealt with it, so the key is
    // taken.
    if (tecla == Qt::Key_Escape) {
        // On the clinic pages Esc first goes back to the clinics list, and leaves a collection
        // line being typed to its grid.
        const int clinicas = EscapeClinicas();
        if (clinicas == 2) return false;
        if (clinicas == 0) close();
        return true;
    }
    // ProcesaTecla takes the key by reference and zeroes it when the navigator uses it, so a zero
    // afterwards means the key was taken.
    int k = tecla;
    NFicheros->ProcesaTecla(k, shift);
    return k == 0;
}

bool THCONSULTAS::eventFilter(QObject* objeto, QEvent* e) {
    const QEvent::Type tipo = e->type();
    // The filter is installed on the whole application, so it sees keys meant for every window.
    // Only key events for widgets, while this hub is visible, go further.
    if ((tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease) || !objeto->isWidgetType() || !isVisible())
        return QWidget::eventFilter(objeto, e);
    // When PrimeraEntregaTecla rejects the event, it passes on untouched.
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (tipo == QEvent::KeyRelease) {
        // A tap of Alt drops the focus into the option list.
        if (k->key() != Qt::Key_Alt || k->isAutoRepeat()) return false;
        MCConsultas->Lista()->setFocus(Qt::ShortcutFocusReason);
        // Lets the focus change take effect before the release is reported as used.
        QCoreApplication::processEvents();
        return true;
    }
    // tomada starts false, so the key press passes on unless FormKeyDown reports it used.
    bool tomada = false;
    shell::EjecutaComando(lcMaestros, "tecla", [&] { tomada = FormKeyDown(k->key(), k->modifiers()); });
    return tomada;
}

// ---------------------------------------------------------------------------------------------
// Closing

void THCONSULTAS::closeEvent(QCloseEvent* e) {
    // FormClose runs before the base handler, and its guard stops the destructor from repeating
    // it.
    FormClose();
    QWidget::closeEvent(e);
}

void THCONSULTAS::FormClose() {
    // cerrado_ makes FormClose run its work once, whether reached from closeEvent or from the
    // destructor.
    if (cerrado_) return;
    cerrado_ = true;
    try {
        // The laboratory's job screen hears once more the last thing the clinic pages asked of it.
        TDMKestrima& k = DMKestrima();
        // The action runs only if it has a name.
        if (!k.AccionProtesis.Name.isEmpty()) k.AccionProtesis.Execute();
        // Runs after the laboratory notice, inside the same try; if that notice throws,
        // DocumentoVuelta is not reset.
        DMFactu().DocumentoVuelta = 0;
    } catch (const std::exception& e) {
        // The hub is closing: a failed notice to the laboratory screen must not keep it open.
        qCWarning(lcMaestros, "Consultas: al cerrar: %s", e.what());
    }
}

// ---------------------------------------------------------------------------------------------
// The address book's card

void THCONSULTAS::AbreFichaAgenda() {
    // Does nothing when the address-book view is closed or has no rows.
    TIBDataGet& agenda = DMVistas().VAgenda;
    if (!agenda.active() || agenda.isEmpty()) return;
    const QString cuenta = agenda.fieldByName(QStringLiteral("CodigoCuentas")).asString();
    // The type is trimmed, so "CLI " still matches "CLI".
    const QString tipo = agenda.fieldByName(QStringLiteral("TipoCuenta")).asString().trimmed();

    TIBDataGet& cuentas = DMFactu().FCuentas;
    // Order matters: reset the reading, set the one-account statement, then open. This also
    // narrows what the clients and suppliers pages show. The query runs before the type check, so
    // it happens even when no card opens.
    consultas::ReiniciaLectura(cuentas);
    AsignaSentencia(cuentas, consultas::SentenciaCuenta(cuenta));
    cuentas.Abre();

    QString clase, titulo;
    if (tipo == QLatin1String("CLI")) {
        clase = QStringLiteral("THCLIENTES");
        titulo = QStringLiteral("Mantenimiento Clientes ");
    } else if (tipo == QLatin1String("PRO")) {
        clase = QStringLiteral("THPROVEEDORES");
        titulo = QStringLiteral("Mantenimiento Proveedores ");
    } else {
        return;  // neither a customer nor a supplier: nothing to open
    }
    // The setup lambda captures clase and titulo by reference; both live until AbreFicha returns.
    AbreFicha(clase, [&](QDialog& d) {
        d.setWindowTitle(DMFactu().MontaTitulo(titulo));
        // The code and ledger-code fields are disabled in the card; a missing field only logs a
        // warning.
        for (const char* nombre : {"ECodigo", "ECodigoContable"}) {
            if (QWidget* w = d.findChild<QWidget*>(QLatin1String(nombre)))
                w->setEnabled(false);
            else
                qCWarning(lcMaestros, "Consultas: %s no tiene %s", qUtf8Printable(clase), nombre);
        }
        // MuestraDatos is called by name through the meta-object system, so the card must expose
        // it as an invokable method. Otherwise the call returns false and only a warning is
        // logged.
        if (!QMetaObject::invokeMethod(&d, "MuestraDatos"))
            qCWarning(lcMaestros, "Consultas: %s no tiene MuestraDatos", qUtf8Printable(clase));
    });
}

// ---------------------------------------------------------------------------------------------
// Registration

void RegistraTHCONSULTAS() {
    // Registers a factory under the name "THCONSULTAS" that builds the hub with the given parent
    // widget.
    RegistroFormularios::instancia().Registra(QStringLiteral("THCONSULTAS"),
                                              [](QWidget* padre) { return new THCONSULTAS(padre); });
}
