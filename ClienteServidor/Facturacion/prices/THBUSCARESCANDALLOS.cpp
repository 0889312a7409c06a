/*
 * Finds products by words, shows a product's escandallo lines on a second page, and with "Traer
 * Escandallo" writes the product code to DMFactu().ProductoEscandallo and accepts. A product is an
 * article marked Producto and Visible, not Obsoleto, with a matching client and format. XProductos
 * and XEscandallos each have their own transaction and are reloaded through Reabre. An
 * application-wide event filter searches when the words field loses focus and sends key presses to
 * FormKeyDown, which moves between the words field, the products and the lines, or closes. The
 * page headers are hidden, so pages change only through MuestraEscandallo and VuelveProductos.
 */
#include "ClienteServidor/Facturacion/prices/THBUSCARESCANDALLOS.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The seven columns a word is looked for in.
const QStringList kColumnasBusqueda = {
    QStringLiteral("Ar.CodigoArticulos"), QStringLiteral("Ar.Denominacion"), QStringLiteral("VC.Denominacion"),
    QStringLiteral("AR.Tipo"), QStringLiteral("Ar.Formato"), QStringLiteral("Cast( AR.Cliente as VarChar(12) )"),
    QStringLiteral("FO.Denominacion")};

// Appends one condition group that is true when the word occurs in any of the seven columns. With
// several words, each group is joined by "and", so every word must be found somewhere in the row.
// For example, the word "azul" under InPalabra1 gives "and ( Ar.CodigoArticulos containing
// :InPalabra1 or Ar.Denominacion containing :InPalabra1 … )".
void GrupoPalabra(SentenciaSQL& s, const QString& parametro, const QString& palabra) {
    s << QStringLiteral("  and (");
    for (qsizetype i = 0; i < kColumnasBusqueda.size(); ++i)
        s << QStringLiteral("        ") + (i == 0 ? QString() : QStringLiteral("or ")) + kColumnasBusqueda[i] +
                 QStringLiteral(" containing :") + parametro;
    s << QStringLiteral("      )");
    s.Parametro(parametro, fb::Value(palabra));
}

}  // namespace

// Each data set has its own transaction, so Reabre commits or rolls back one without touching the
// other.
THBUSCARESCANDALLOS::THBUSCARESCANDALLOS(QWidget* parent)
    : QDialog(parent),
      TrXProductos(&DMFactu().DataFactu),
      TrXEscandallos(&DMFactu().DataFactu),
      XProductos(&DMFactu().DataFactu, &TrXProductos),
      XEscandallos(&DMFactu().DataFactu, &TrXEscandallos) {
    setObjectName(QStringLiteral("HBUSCARESCANDALLOS"));
    setWindowTitle(QStringLiteral("Buscar Escandallos"));
    XProductos.TipoTransaccion = ttCommit;
    SXProductos = new FuenteDatos(this);
    SXProductos->setDataSet(&XProductos);
    SXEscandallos = new FuenteDatos(this);
    SXEscandallos->setDataSet(&XEscandallos);
    CreaControles();
    resize(900, 520);
    // Creation: both tab headers hidden, the products page shown, the words field focused.
    PBuscarEscandallos->tabBar()->hide();
    PBuscarEscandallos->setCurrentWidget(TabBuscarEscandallos);
    // The words field starts with the focus, so typing and leaving it runs the first search.
    EProducto->setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
}

// Both filters are removed before the members go; the lines are closed before the products.
THBUSCARESCANDALLOS::~THBUSCARESCANDALLOS() {
    qApp->removeEventFilter(this);
    EProducto->removeEventFilter(this);
    // A search writes nothing: its transactions end rolled back with the window.
    XEscandallos.close();
    XProductos.close();
}

// ---------------------------------------------------------------------------------------------
// Statements

SentenciaSQL THBUSCARESCANDALLOS::SentenciaProductos(const QString& texto) {
    SentenciaSQL s;
    s << QStringLiteral("select Ar.CodigoArticulos,") << QStringLiteral("          Ar.Denominacion,")
      << QStringLiteral("          Ar.Tipo,") << QStringLiteral("          Ar.FormatoPro,")
      << QStringLiteral("          Ar.Cliente,") << QStringLiteral("          VC.Denominacion as NombreCliente,")
      << QStringLiteral("          FO.Denominacion as NombreFormato")
      << QStringLiteral(" from Articulos Ar, VClientes VC, FormatosPro FO")
      << QStringLiteral("where Ar.Denominacion is not null") << QStringLiteral("  and VC.Codigo = AR.Cliente")
      << QStringLiteral("  and FO.CodigoFormato = AR.FormatoPro") << QStringLiteral("  and FO.Cliente = VC.Codigo")
      << QStringLiteral("  and TrimM( Ar.Producto ) = 'Si'") << QStringLiteral("  and TrimM( Ar.Visible ) = 'Si'")
      << QStringLiteral("  and TrimM( AR.Obsoleto ) <> 'Si'");
    // Text with two or more space-separated pieces gets one group per piece: for "azul 20x20",
    // InPalabra1 is "azul" and InPalabra2 is "20x20". Any other non-empty text goes in whole as
    // InPalabra1. Empty text adds no group, so every product the base conditions allow is listed.
    const QStringList piezas = TIBFunciones::SeparaCadena(texto, QLatin1Char(' '));
    if (piezas.size() >= 2) {
        for (qsizetype i = 0; i < piezas.size(); ++i)
            GrupoPalabra(s, QStringLiteral("InPalabra") + QString::number(i + 1), piezas[i]);
    } else if (!texto.isEmpty()) {
        GrupoPalabra(s, QStringLiteral("InPalabra1"), texto);
    }
    return s;
}

// The escandallo lines of one product, matched on Producto.
SentenciaSQL THBUSCARESCANDALLOS::SentenciaLineas(const QString& producto) {
    SentenciaSQL s;
    s << QStringLiteral("select * from Escandallos") << QStringLiteral("where Producto = :InProducto");
    s.Parametro(QStringLiteral("InProducto"), fb::Value(producto));
    return s;
}

void THBUSCARESCANDALLOS::Reabre(TIBDataGet& d, const SentenciaSQL& s) {
    // A failure leaves the grid empty; the user just sees nothing found.
    try {
        d.close();
        fb::Transaction* tr = d.transaction();
        // An active transaction is committed before the new statement is assigned and opened.
        if (tr && tr->active()) tr->commit();
        AsignaSentencia(d, s);
        d.open();
    } catch (const std::exception& e) {
        // As the search always did: the grid stays empty and the reason is in the log.
        qCWarning(lcPrecios) << "Búsqueda de escandallos sin resultado:" << e.what();
        // The rollback runs only if the transaction is still active after the failure.
        if (fb::Transaction* tr = d.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
    }
}

// ---------------------------------------------------------------------------------------------
// Controls

void THBUSCARESCANDALLOS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    PCabecera = new QLabel(QStringLiteral("Buscar Escandallos"), this);
    PCabecera->setObjectName(QStringLiteral("PCabecera"));
    PCabecera->setAlignment(Qt::AlignCenter);
    PCabecera->setFrameShape(QFrame::Panel);
    PCabecera->setFrameShadow(QFrame::Raised);
    QFont letra = PCabecera->font();
    letra.setBold(true);
    PCabecera->setFont(letra);
    raiz->addWidget(PCabecera);

    auto* barra = new QHBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("Buscar Producto ( Ctrl + B )"), this);
    EProducto = new QLineEdit(this);
    EProducto->setObjectName(QStringLiteral("EProducto"));
    etiqueta->setBuddy(EProducto);
    ABuscarEscandallos = new QAction(QStringLiteral("Buscar Escandallos"), this);
    ABuscarEscandallos->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    addAction(ABuscarEscandallos);
    connect(ABuscarEscandallos, &QAction::triggered, this, [this] {
        EProducto->setFocus(Qt::ShortcutFocusReason);
        EProducto->selectAll();
    });
    MCBuscarEscandallos = new TIBMenuCombo(this);
    MCBuscarEscandallos->setObjectName(QStringLiteral("MCBuscarEscandallos"));
    MCBuscarEscandallos->Etiqueta = QStringLiteral("&Menu");
    MCBuscarEscandallos->ActionList = this;
    // The menu lists the Ctrl+B action's text, and ActionList points at this dialog, which holds
    // that action.
    MCBuscarEscandallos->Items = QStringList{ABuscarEscandallos->text()};
    MCBuscarEscandallos->Loaded();
    MCBuscarEscandallos->setMinimumWidth(330);
    barra->addWidget(etiqueta);
    barra->addWidget(EProducto, 1);
    barra->addWidget(MCBuscarEscandallos);
    raiz->addLayout(barra);

    PBuscarEscandallos = new TIBPaginaControlGet(this);
    PBuscarEscandallos->setObjectName(QStringLiteral("PBuscarEscandallos"));
    // CreaPagina fills BProducto and BEscandallos through the reference, so these grids exist only
    // after these calls; their names and columns are set afterwards.
    TabBuscarEscandallos = CreaPagina("TabBuscarEscandallos", BProducto, SXProductos);
    TabEscandallos = CreaPagina("TabEscandallos", BEscandallos, SXEscandallos);
    BProducto->setObjectName(QStringLiteral("BProducto"));
    BEscandallos->setObjectName(QStringLiteral("BEscandallos"));
    const auto columna = [](TIBGridGet* g, const char* campo, const QString& titulo, int ancho) {
        g->Columns.Add(QLatin1String(campo), titulo, ancho);
    };
    columna(BProducto, "CODIGOARTICULOS", QStringLiteral("Producto"), 130);
    columna(BProducto, "DENOMINACION", QStringLiteral("Denominación"), 260);
    columna(BProducto, "NOMBREFORMATO", QStringLiteral("Nombre Formato"), 160);
    columna(BProducto, "NOMBRECLIENTE", QStringLiteral("Nombre Cliente"), 180);
    columna(BProducto, "CLIENTE", QStringLiteral("Cliente"), 60);
    columna(BProducto, "FORMATOPRO", QStringLiteral("Form."), 60);
    columna(BEscandallos, "ARTICULO", QStringLiteral("Articulo"), 120);
    columna(BEscandallos, "DENOMINACION", QStringLiteral("Denominación"), 260);
    columna(BEscandallos, "UNIDADES", QStringLiteral("Unid."), 70);
    columna(BEscandallos, "VISIBLE", QStringLiteral("Vis"), 40);
    columna(BEscandallos, "TIPO", QStringLiteral("Tipo"), 100);
    columna(BEscandallos, "MEDIDAS", QStringLiteral("Medidas"), 110);
    columna(BEscandallos, "OBSERVACIONES", QStringLiteral("Observaciones"), 200);
    for (TIBGridGet* g : {BProducto, BEscandallos}) {
        g->ReadOnly = true;
        g->TipoEdicion = teConsulta;
        // Editing is removed from each grid's options and whole-row selection is added.
        g->SetOptions((g->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect);
        g->Loaded();
    }
    // A double-click on a product opens its lines, as Enter does in FormKeyDown.
    BProducto->OnDblClick = [this](QObject*) { MuestraEscandallo(); };
    PBuscarEscandallos->addTab(TabBuscarEscandallos, QStringLiteral("Buscar Escandallos"));
    PBuscarEscandallos->addTab(TabEscandallos, QStringLiteral("Escandallos"));
    PBuscarEscandallos->Loaded();
    raiz->addWidget(PBuscarEscandallos, 1);

    auto* botones = new QHBoxLayout;
    FBProcesar = new TIBBoton(this);
    FBProcesar->setObjectName(QStringLiteral("FBProcesar"));
    FBProcesar->setText(QStringLiteral("Traer Escandallo"));
    BVerEscandallo = new TIBBoton(this);
    BVerEscandallo->setObjectName(QStringLiteral("BVerEscandallo"));
    BVerEscandallo->setText(QStringLiteral("Ver Escandallo"));
    FBVolver = new TIBBoton(this);
    FBVolver->setObjectName(QStringLiteral("FBVolver"));
    FBVolver->setText(QStringLiteral("&Cerrar"));
    botones->addStretch(1);
    for (TIBBoton* b : {FBProcesar, BVerEscandallo, FBVolver}) {
        // With autoDefault off, Enter does not press any of these buttons and reaches FormKeyDown
        // instead.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(BVerEscandallo, &QPushButton::clicked, this, [this] { MuestraEscandallo(); });
    connect(FBVolver, &QPushButton::clicked, this, [this] { reject(); });
    EProducto->installEventFilter(this);
}

// Builds a page holding one grid bound to the given source, with zero margins; the grid is
// returned through rejilla.
QWidget* THBUSCARESCANDALLOS::CreaPagina(const char* nombre, TIBGridGet*& rejilla, FuenteDatos* fuente) {
    auto* pagina = new QWidget;
    pagina->setObjectName(QLatin1String(nombre));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    rejilla = new TIBGridGet(pagina);
    rejilla->SetDataSource(fuente);
    v->addWidget(rejilla);
    return pagina;
}

// ---------------------------------------------------------------------------------------------
// Handlers

void THBUSCARESCANDALLOS::BuscaProductos() {
    // The lines are closed before the products are reloaded, so they never show a product from an
    // earlier list.
    XEscandallos.close();
    Reabre(XProductos, SentenciaProductos(EProducto->text()));
}

void THBUSCARESCANDALLOS::MuestraEscandallo() {
    PBuscarEscandallos->setCurrentWidget(TabEscandallos);
    // Without a product row the code is empty, and the lines statement runs with an empty product.
    const QString producto = XProductos.active() && !XProductos.isEmpty()
                                 ? XProductos.fieldByName(QStringLiteral("CodigoArticulos")).asString()
                                 : QString();
    Reabre(XEscandallos, SentenciaLineas(producto));
    BEscandallos->setFocus(Qt::OtherFocusReason);
}

void THBUSCARESCANDALLOS::VuelveProductos() {
    PBuscarEscandallos->setCurrentWidget(TabBuscarEscandallos);
    BProducto->setFocus(Qt::OtherFocusReason);
}

void THBUSCARESCANDALLOS::FBProcesarClick() {
    // Without a product under the cursor there is nothing to bring.
    if (!XProductos.active() || XProductos.isEmpty()) return;
    // The code is cut to its first 20 characters before it is stored.
    DMFactu().ProductoEscandallo = XProductos.fieldByName(QStringLiteral("CodigoArticulos")).asString().left(20);
    accept();
}

// The checks run in order, so the first match wins: Enter or Escape on the lines grid goes back to
// the products; Enter on the products grid shows the lines; Enter in the words field moves the
// focus to BProducto, whose focus-out runs the search; Escape anywhere else rejects. For example,
// Escape on BEscandallos returns to the list instead of closing.
bool THBUSCARESCANDALLOS::FormKeyDown(int tecla) {
    QWidget* foco = QApplication::focusWidget();
    // True when the focus is on w itself or on a widget inside it; a null w matches only a null
    // focus.
    const auto en = [foco](const QWidget* w) { return foco == w || (w && w->isAncestorOf(foco)); };
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (en(BEscandallos) && (intro || tecla == Qt::Key_Escape)) {
        VuelveProductos();
        return true;
    }
    if (en(BProducto) && intro) {
        MuestraEscandallo();
        return true;
    }
    if (foco == EProducto && intro) {
        // Leaving the field runs the search.
        BProducto->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

bool THBUSCARESCANDALLOS::eventFilter(QObject* objeto, QEvent* e) {
    // The event is passed on after the search, so the field loses its focus normally.
    if (objeto == EProducto && e->type() == QEvent::FocusOut) {
        BuscaProductos();
        return false;
    }
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
    // PrimeraEntregaTecla decides which key presses the application-wide filter hands to
    // FormKeyDown.
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    return FormKeyDown(static_cast<QKeyEvent*>(e)->key());
}

// Registers a factory under the form's name so RegistroFormularios can build the dialog with a
// given parent.
void RegistraTHBUSCARESCANDALLOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THBUSCARESCANDALLOS"),
                                              [](QWidget* padre) -> QWidget* { return new THBUSCARESCANDALLOS(padre); });
}
