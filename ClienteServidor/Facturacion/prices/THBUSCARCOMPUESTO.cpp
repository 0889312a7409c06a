/*
 * Searches articles by a line of words through compuesto::Busca into XArticulo and shows the rows
 * in two grids that share the SArticulo source. A pick (Enter or double-click) writes the chosen
 * code to DMFactu().CodigoBusqueda and accepts the dialog. XArticulo and XTonosCalibres both run
 * on the form's own TXArticulo transaction. Editing or copying a tile instead loads
 * DMFactu().FArticulos and runs a registered maintenance form modally; after a tile edit or copy
 * the search runs again. An application-wide event filter runs the search when the words field
 * loses focus and sends Escape to FormKeyDown. The stock listing QRStock reads the same SArticulo
 * source as the grids.
 */
#include "ClienteServidor/Facturacion/prices/THBUSCARCOMPUESTO.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/BusquedaCompuesta.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Grouped thousands with two decimals; Formatea applies it to the quantity fields after each open.
const QString kFormato = QStringLiteral("####,##0.00");

// The data module's shared article data set, separate from this form's XArticulo; the edit and
// copy handlers load rows into it and call Modifica or Nuevo on it while the modal form is being
// set up.
TIBDataGet& Articulos() { return DMFactu().FArticulos; }

// findField returns null for a name the result lacks, so such a field is skipped rather than
// failing; the format and read-only flag are set again after each open.
void Formatea(TIBDataGet& d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (fb::Field* f = d.findField(QLatin1String(c))) {
            f->displayFormat = kFormato;
            f->readOnly = true;
        }
}

// The shared articles drop whatever was left unsaved before they are read again.
void Reabre(TIBDataGet& d, const SentenciaSQL& s) {
    d.close();
    fb::Transaction* tr = d.transaction();
    // The data set is closed before its transaction is rolled back, and the transaction is started
    // again before the statement is assigned and opened; nothing happens to the transaction when
    // the data set has none.
    if (tr && tr->active()) fb::rollbackQuietly(*tr);
    if (tr) tr->start();
    AsignaSentencia(d, s);
    d.Abre();
}

QString Titulo(const QString& t) { return DMFactu().MontaTitulo(t); }

}  // namespace

// Both data sets are built on TXArticulo, which is declared before them, so it already exists when
// its address is passed in.
THBUSCARCOMPUESTO::THBUSCARCOMPUESTO(QWidget* parent)
    : QDialog(parent),
      TXArticulo(&DMFactu().DataFactu),
      XArticulo(&DMFactu().DataFactu, &TXArticulo),
      XTonosCalibres(&DMFactu().DataFactu, &TXArticulo) {
    setObjectName(QStringLiteral("HBUSCARCOMPUESTO"));
    setWindowTitle(QStringLiteral("Buscar Codigo Articulos Compuesto"));
    XArticulo.NombreTabla = QStringLiteral("Articulos");
    XTonosCalibres.NombreTabla = QStringLiteral("TonosCalibres");
    // The sources are children of the dialog and go with it; the grids and the listing bind to
    // SArticulo.
    SArticulo = new FuenteDatos(this);
    SArticulo->setDataSet(&XArticulo);
    STonosCalibres = new FuenteDatos(this);
    STonosCalibres->setDataSet(&XTonosCalibres);
    // The default shows the listing's output choice and reports false when the user cancels it, so
    // FBImprimirClick prints only on true.
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    CreaControles();
    CreaListado();
    // With the tab headers hidden, pages change only through CargaTonosCalibres and Escape in
    // FormKeyDown.
    PCompuesto->tabBar()->hide();
    PCompuesto->setCurrentWidget(TCompuesto);
    resize(900, 560);
    // Escape is the form's before any control's.
    qApp->installEventFilter(this);
}

// The application-wide filter is removed first, so no event reaches eventFilter while members are
// being destroyed.
THBUSCARCOMPUESTO::~THBUSCARCOMPUESTO() {
    qApp->removeEventFilter(this);
    // A search writes nothing: its transaction ends rolled back with the window.
    XTonosCalibres.close();
    // The tones set is closed before the articles set; both belong to TXArticulo.
    XArticulo.close();
}

// ---------------------------------------------------------------------------------------------
// Controls

void THBUSCARCOMPUESTO::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("CTRL + B"), this);
    CBuscar = new QComboBox(this);
    CBuscar->setObjectName(QStringLiteral("CBuscar"));
    // Index 0 is mode Y and index 1 is mode O; Busca maps index 1 to O and any other index to Y.
    CBuscar->addItems({compuesto::TextoModo(compuesto::Modo::Y), compuesto::TextoModo(compuesto::Modo::O)});
    CBuscar->setCurrentIndex(0);
    EBuscar = new QLineEdit(this);
    EBuscar->setObjectName(QStringLiteral("EBuscar"));
    // Focus-out and Enter on this field are handled in eventFilter.
    EBuscar->installEventFilter(this);
    const auto boton = [this](const char* nombre, const QString& texto, const QString& ayuda) {
        auto* b = new TIBBoton(this);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        b->setToolTip(ayuda);
        b->setFocusPolicy(Qt::NoFocus);  // the grid keeps the focus that says which one acts
        return b;
    };
    FBTonosCalibres = boton("FBTonosCalibres", QStringLiteral("Tonos"), QStringLiteral("Tonos y Calibres"));
    FBNuevo = boton("FBNuevo", QStringLiteral("Nuevo"), QStringLiteral("Nuevo"));
    FBEditar = boton("FBEditar", QStringLiteral("Modifica"), QStringLiteral("Modifica"));
    FBImprimir = boton("FBImprimir", QStringLiteral("Imprimir"), QStringLiteral("Modifica"));
    barra->addWidget(etiqueta);
    barra->addWidget(CBuscar);
    barra->addWidget(EBuscar, 1);
    for (TIBBoton* b : {FBTonosCalibres, FBNuevo, FBEditar, FBImprimir}) barra->addWidget(b);
    raiz->addLayout(barra);

    PCompuesto = new TIBPaginaControlGet(this);
    PCompuesto->setObjectName(QStringLiteral("PCompuesto"));
    TCompuesto = CreaCompuesto();
    TabTonosCalibres = CreaTonos();
    PCompuesto->addTab(TCompuesto, QStringLiteral("Compuesto"));
    PCompuesto->addTab(TabTonosCalibres, QStringLiteral("Tonos Calibres"));
    PCompuesto->Loaded();
    raiz->addWidget(PCompuesto, 1);

    Buscar = new QAction(QStringLiteral("Buscar"), this);
    // Ctrl+B focuses the mode combo, not the words field.
    Buscar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    TonosCalibres = new QAction(QStringLiteral("TonosCalibres"), this);
    TonosCalibres->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    addActions({Buscar, TonosCalibres});
    connect(Buscar, &QAction::triggered, this, [this] { CBuscar->setFocus(Qt::ShortcutFocusReason); });
    connect(TonosCalibres, &QAction::triggered, this, [this] { CargaTonosCalibres(); });

    // The grid the user last stood on says which one the buttons act on.
    connect(FBEditar, &QPushButton::clicked, this, [this] { FBEditarClick(RejillaConFoco()); });
    // FBNuevoClick acts only for BAzulejos; with the focus outside both article grids,
    // RejillaConFoco gives nullptr and neither handler does anything.
    connect(FBNuevo, &QPushButton::clicked, this, [this] { FBNuevoClick(RejillaConFoco()); });
    connect(FBTonosCalibres, &QPushButton::clicked, this, [this] { CargaTonosCalibres(); });
    connect(FBImprimir, &QPushButton::clicked, this, [this] { FBImprimirClick(); });
}

QWidget* THBUSCARCOMPUESTO::CreaCompuesto() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TCompuesto"));
    auto* v = new QVBoxLayout(pagina);
    // Both grids bind to SArticulo, so they show the same rows and share one current row; only the
    // tile grid gets the Virtual column.
    const auto rejilla = [&](const char* nombre, bool conVirtual) {
        auto* g = new TIBGridGet(pagina);
        g->setObjectName(QLatin1String(nombre));
        g->SetDataSource(SArticulo);
        g->Columns.Add(QStringLiteral("CodigoArticulos"), QStringLiteral("Código"), 130);
        g->Columns.Add(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), 300);
        if (conVirtual) g->Columns.Add(QStringLiteral("Virtual"), QStringLiteral("Virtual"), 90);
        g->Columns.Add(QStringLiteral("UnidadesA"), QStringLiteral("Actuales"), 90);
        g->Columns.Add(QStringLiteral("Reservadas"), QStringLiteral("Reservadas"), 90);
        g->Columns.Add(QStringLiteral("PendientesServir"), QStringLiteral("Pend. Servir"), 90);
        g->Columns.Add(QStringLiteral("PendientesRecibir"), QStringLiteral("Pend. Recibir"), 90);
        g->ReadOnly = true;
        g->SetOptions(g->Options() | dgRowSelect);
        g->Loaded();
        // Enter or a double-click picks the current row through Elige.
        g->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) Elige();
        };
        g->OnDblClick = [this](QObject*) { Elige(); };
        return g;
    };
    BAzulejos = rejilla("BAzulejos", true);
    // The plain article grid sits underneath the tile grid; it only acts when it has the focus.
    BArticulo = rejilla("BArticulo", false);
    BArticulo->hide();
    v->addWidget(BAzulejos, 1);
    v->addWidget(BArticulo);
    auto* pie = new QGridLayout;
    pie->setColumnMinimumWidth(0, 110);
    pie->setColumnStretch(1, 1);
    EDenominacion = new TIBEditGet(pagina, tpSinPicture, QStringLiteral("Denominación"));
    EDenominacion->setObjectName(QStringLiteral("EDenominacion"));
    EProveedor = new TIBEditGet(pagina, tpSinPicture, QStringLiteral("Proveedor"));
    EProveedor->setObjectName(QStringLiteral("EProveedor"));
    for (TIBEditGet* e : {EDenominacion, EProveedor}) {
        e->setReadOnly(true);
        // These fields never take the focus, so clicking them does not change which grid
        // RejillaConFoco finds.
        e->setFocusPolicy(Qt::NoFocus);
    }
    pie->addWidget(EDenominacion, 0, 1);
    pie->addWidget(EProveedor, 1, 1);
    v->addLayout(pie);
    // Each scroll of SArticulo refills the footer with the current row's description and supplier.
    connect(SArticulo, &FuenteDatos::scrolled, this, [this] { MuestraFila(); });
    return pagina;
}

QWidget* THBUSCARCOMPUESTO::CreaTonos() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabTonosCalibres"));
    auto* v = new QVBoxLayout(pagina);
    BTonosCalibres = new TIBGridGet(pagina);
    BTonosCalibres->setObjectName(QStringLiteral("BTonosCalibres"));
    // The tones grid reads XTonosCalibres, which CargaTonosCalibres opens.
    BTonosCalibres->SetDataSource(STonosCalibres);
    BTonosCalibres->Columns.Add(QStringLiteral("ExArticulo"), QStringLiteral("Articulo"), 130);
    BTonosCalibres->Columns.Add(QStringLiteral("ExTono"), QStringLiteral("Tono"), 80);
    BTonosCalibres->Columns.Add(QStringLiteral("ExCalibre"), QStringLiteral("Calibre"), 80);
    BTonosCalibres->Columns.Add(QStringLiteral("ExCompras"), QStringLiteral("Compras"), 90);
    BTonosCalibres->Columns.Add(QStringLiteral("ExVentas"), QStringLiteral("Ventas"), 90);
    BTonosCalibres->Columns.Add(QStringLiteral("ExReservadas"), QStringLiteral("Reservas"), 90);
    BTonosCalibres->Columns.Add(QStringLiteral("ExPedidasVentas"), QStringLiteral("Pedidas Ventas"), 100);
    BTonosCalibres->Columns.Add(QStringLiteral("ExPedidasCompras"), QStringLiteral("Pedidas Compras"), 100);
    BTonosCalibres->ReadOnly = true;
    BTonosCalibres->SetOptions(BTonosCalibres->Options() | dgRowSelect);
    BTonosCalibres->Loaded();
    v->addWidget(BTonosCalibres, 1);
    return pagina;
}

// Sets up the stock listing over SArticulo: one report column per kColumnas entry, with Acumula
// set on the four quantity columns.
void THBUSCARCOMPUESTO::CreaListado() {
    QRStock = new IBQReportGet(this);
    QRStock->setObjectName(QStringLiteral("QRStock"));
    QRStock->PonBaseDatos(&DMFactu().DataFactu);
    QRStock->DataSource = SArticulo;
    QRStock->OrientacionPapel = opPortrait;
    QRStock->TamanoLetra = 7;
    struct Columna {
        const char* titulo;
        const char* campo;
        int ancho;
        TTipoPicture picture;
        bool acumula;
    };
    static constexpr Columna kColumnas[] = {
        {"Prov.", "Proveedor1", 10, tpEntero, false},
        {"Nombre Proveedor", "NombreProveedor", 25, tpSinPicture, false},
        {"Articulo", "Codigoarticulos", 10, tpSinPicture, false},
        {"Denominacion", "Denominacion", 25, tpSinPicture, false},
        {"Actuales", "Unidadesa", 10, tpEuros, true},
        {"Reservadas", "Reservadas", 10, tpEuros, true},
        {"A Servir", "Pendientesservir", 10, tpEuros, true},
        {"A Recibir", "Pendientesrecibir", 10, tpEuros, true},
    };
    for (const Columna& c : kColumnas) {
        TGetCampoReport& r = QRStock->GetCamposReport.Add();
        r.Titulo = QLatin1String(c.titulo);
        r.ListaCampos = QLatin1String(c.campo);
        r.SetTipoPicture(c.picture);
        r.Ancho = static_cast<quint16>(c.ancho);
        r.Acumula = c.acumula;
    }
    // Decides row by row whether a line is printed, passing UnidadesA to compuesto::SeImprime; a
    // missing field counts as 0.
    QRStock->LineaVirtual = [this](QObject*, bool& pinta) {
        const fb::Field* f = XArticulo.findField(QStringLiteral("UnidadesA"));
        pinta = compuesto::SeImprime(f ? f->asFloat() : 0);
    };
    // The subtotal key is the row's Proveedor1 text, empty when the field is missing.
    QRStock->SubTotal = [this](QObject*) {
        const fb::Field* f = XArticulo.findField(QStringLiteral("Proveedor1"));
        QRStock->ValorSubTotal = f ? f->asString() : QString();
    };
}

// BArticulo is checked first; the focus counts for a grid when it is on the grid or on any widget
// inside it.
TIBGridGet* THBUSCARCOMPUESTO::RejillaConFoco() const {
    QWidget* foco = QApplication::focusWidget();
    if (foco && (foco == BArticulo || BArticulo->isAncestorOf(foco))) return BArticulo;
    if (foco && (foco == BAzulejos || BAzulejos->isAncestorOf(foco))) return BAzulejos;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Handlers

QString THBUSCARCOMPUESTO::CodigoActual() const {
    // Empty when the set is closed or has no rows; otherwise the trimmed CodigoArticulos, or empty
    // when that field is missing.
    if (!XArticulo.active() || XArticulo.isEmpty()) return QString();
    const fb::Field* f = XArticulo.findField(QStringLiteral("CodigoArticulos"));
    return f ? f->asString().trimmed() : QString();
}

void THBUSCARCOMPUESTO::MuestraFila() {
    const bool hay = XArticulo.active() && !XArticulo.isEmpty();
    // fieldByName is reached only when a row exists; without one both fields are cleared.
    EDenominacion->setText(hay ? XArticulo.fieldByName(QStringLiteral("Denominacion")).asString().trimmed()
                               : QString());
    EProveedor->setText(hay ? XArticulo.fieldByName(QStringLiteral("NombreProveedor")).asString().trimmed()
                            : QString());
}

// Runs the search for the typed words in the chosen mode and for the period TAp().Periodo, then
// formats the new fields, refreshes both grids' columns and the footer, and focuses the tile grid.
void THBUSCARCOMPUESTO::Busca() {
    try {
        const auto modo = CBuscar->currentIndex() == 1 ? compuesto::Modo::O : compuesto::Modo::Y;
        compuesto::Busca(XArticulo, EBuscar->text(), modo, TAp().Periodo);
        // Virtual is among the fields, although only BAzulejos shows that column.
        Formatea(XArticulo, {"UnidadesA", "Reservadas", "PendientesServir", "PendientesRecibir", "Virtual"});
        BAzulejos->RefrescaColumnas();
        BArticulo->RefrescaColumnas();
        MuestraFila();
        BAzulejos->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception& e) {
        // The list stays as it was.
        qCWarning(lcPrecios) << "Búsqueda compuesta:" << e.what();
    }
}

// The code is read first; without an open, non-empty set nothing is written and the dialog stays
// open.
void THBUSCARCOMPUESTO::Elige() {
    const QString codigo = CodigoActual();
    if (!XArticulo.active() || XArticulo.isEmpty()) return;
    DMFactu().CodigoBusqueda = compuesto::CodigoElegido(codigo);
    accept();
}

// The code is taken from XArticulo before FArticulos is reloaded and before Busca runs again, so
// it is always the row the user stood on.
void THBUSCARCOMPUESTO::FBEditarClick(TIBGridGet* rejilla) {
    const QString codigo = CodigoActual();
    try {
        TIBDataGet& a = Articulos();
        if (rejilla == BAzulejos) {
            if (codigo.isEmpty()) return;
            if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THAZULEJO"))) return;
            SentenciaSQL s;
            s << QStringLiteral("select * from Articulos")
              << QStringLiteral("where CodigoArticulos = :InCodigoAzulejo");
            s.Parametro(QStringLiteral("InCodigoAzulejo"), fb::Value(codigo));
            // Loads FArticulos with exactly that code; when the row is no longer there the handler
            // stops without opening the form.
            Reabre(a, s);
            if (a.isEmpty()) return;
            // The setup puts FArticulos into edit mode and disables the form's ECodigo, so the
            // code cannot be changed while editing.
            RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THAZULEJO"), this, [&](QDialog& f) {
                f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Azulejo ")));
                a.Modifica();
                if (QWidget* c = f.findChild<QWidget*>(QStringLiteral("ECodigo"))) c->setEnabled(false);
            });
            // After the tile form closes the search runs again, so the list shows the stored
            // changes.
            Busca();
        } else if (rejilla == BArticulo) {
            if (codigo.isEmpty()) return;
            if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THARTICULOS"))) return;
            // For the plain article grid, FArticulos is loaded from this code onward instead of a
            // single row.
            PosicionaArticulo(codigo);
            RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THARTICULOS"), this, [&](QDialog& f) {
                f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Articulos ")));
                a.Modifica();
                if (QWidget* c = f.findChild<QWidget*>(QStringLiteral("ECodigo"))) c->setEnabled(false);
            });
        }
    } catch (const std::exception& e) {
        // The button is the user's command: its failure is told here, once.
        qCWarning(lcPrecios) << "Modifica en la búsqueda compuesta:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// Unlike Reabre, an active transaction is committed, not rolled back, before it restarts. The
// statement takes named articles with codes from the given one upward in code order, so the first
// row is that code or the next one after it; the set is opened paged and then GuardaTope is
// called.
void THBUSCARCOMPUESTO::PosicionaArticulo(const QString& codigo) {
    TIBDataGet& a = Articulos();
    SentenciaSQL s;
    s << QStringLiteral("Select * From Articulos") << QStringLiteral("where Denominacion is not null")
      << QStringLiteral("  and CodigoArticulos >= :InCodigo") << QStringLiteral("Order By CodigoArticulos");
    s.Parametro(QStringLiteral("InCodigo"), fb::Value(codigo));
    a.close();
    fb::Transaction* tr = a.transaction();
    if (tr && tr->active()) tr->commit();
    if (tr) tr->start();
    AsignaSentencia(a, s);
    a.AbrePaginado();
    a.GuardaTope();
}

// Creates a new tile as a copy: reads the current tile's row, keeps the fields in kCopia, reopens
// FArticulos on a second statement and presets the new record with the kept values.
void THBUSCARCOMPUESTO::FBNuevoClick(TIBGridGet* rejilla) {
    if (rejilla != BAzulejos) return;
    const QString codigo = CodigoActual();
    if (codigo.isEmpty()) return;
    try {
        if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THAZULEJO"))) return;
        TIBDataGet& a = Articulos();
        SentenciaSQL fila;
        fila << QStringLiteral("select * from Articulos") << QStringLiteral("where CodigoArticulos = :InCodigo");
        fila.Parametro(QStringLiteral("InCodigo"), fb::Value(codigo));
        Reabre(a, fila);
        if (a.isEmpty()) return;
        struct Copia {
            const char* campo;
            int largo;  // 0: a number
        };
        // Text fields are trimmed and cut to largo characters; for example, a 60-character
        // Denominacion keeps its first 50. Fields with largo 0 are turned into numbers by
        // TextoToReal.
        static constexpr Copia kCopia[] = {{"Denominacion", 50}, {"Formato", 10},     {"Color", 10},  {"Calidad", 10},
                                           {"PiezasMetro", 0},   {"Estadistica", 20}, {"Minimos", 0}, {"PiezasCaja", 0},
                                           {"CajasPalet", 0},    {"Peso", 0}};
        std::vector<fb::Value> valores;
        for (const Copia& c : kCopia) {
            const QString texto = a.fieldByName(QLatin1String(c.campo)).asString().trimmed();
            valores.push_back(c.largo > 0 ? fb::Value(texto.left(c.largo))
                                          : fb::Value(TIBFunciones::TextoToReal(texto)));
        }
        SentenciaSQL vacia;
        // FArticulos must be open on some statement before Nuevo; this one asks for rows whose
        // code is null.
        vacia << QStringLiteral("select * from Articulos") << QStringLiteral("where CodigoArticulos is null");
        Reabre(a, vacia);
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THAZULEJO"), this, [&](QDialog& f) {
            f.setWindowTitle(Titulo(QStringLiteral("Altas Azulejos ")));
            a.Nuevo();
            // valores follows kCopia's order, so index i pairs each value with its field; null
            // values and empty texts are skipped, and a number 0 is still copied.
            for (size_t i = 0; i < valores.size(); ++i)
                if (!valores[i].isNull() && !(kCopia[i].largo > 0 && valores[i].asString().isEmpty()))
                    a.fieldByName(QLatin1String(kCopia[i].campo)).setValue(valores[i]);
            // The code field is enabled here so the user can type the new tile's code.
            if (QWidget* c = f.findChild<QWidget*>(QStringLiteral("ECodigo"))) c->setEnabled(true);
            // Called by name; if the form has no such invokable method, Qt returns false and
            // nothing else happens.
            QMetaObject::invokeMethod(&f, "DesconectaCamposMarcados");
        });
        Busca();
    } catch (const std::exception& e) {
        // The button is the user's command: its failure is told here, once.
        qCWarning(lcPrecios) << "Nuevo en la búsqueda compuesta:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// Loads the tone and calibre totals for the current code (an empty code when there is no row) and
// shows them on the second page.
void THBUSCARCOMPUESTO::CargaTonosCalibres() {
    try {
        XTonosCalibres.close();
        AsignaSentencia(XTonosCalibres, compuesto::SentenciaTonosCalibres(CodigoActual()));
        // XTonosCalibres runs on TXArticulo, which is started here if a previous close or rollback
        // left it inactive.
        if (!TXArticulo.active()) TXArticulo.start();
        XTonosCalibres.Abre();
        Formatea(XTonosCalibres, {"ExCompras", "ExVentas", "ExReservadas", "ExPedidasVentas", "ExPedidasCompras"});
        BTonosCalibres->RefrescaColumnas();
        PCompuesto->setCurrentWidget(TabTonosCalibres);
        BTonosCalibres->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcPrecios) << "Tonos y calibres de" << CodigoActual() << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// Prints the stock listing from the first row.
void THBUSCARCOMPUESTO::FBImprimirClick() {
    if (!XArticulo.active()) return;
    XArticulo.first();
    // The grids are unbound while the listing runs over SArticulo and bound again afterwards; the
    // try covers only printing, so the rebinding also happens after a failure.
    BAzulejos->SetDataSource(nullptr);
    BArticulo->SetDataSource(nullptr);
    QRStock->Empresa = TAp().NombreEmpresa;
    QRStock->TituloListado = QStringLiteral("POSICION STOCKS");
    try {
        if (EligeSalida && EligeSalida(*QRStock)) QRStock->Imprime();
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcPrecios) << "Listado de posición de stocks:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    XArticulo.first();
    BAzulejos->SetDataSource(SArticulo);
    BArticulo->SetDataSource(SArticulo);
}

// Only Escape is taken: on the tones page it returns to the list and focuses the tile grid,
// otherwise it rejects the dialog. Any other key gives false and goes on to its widget.
bool THBUSCARCOMPUESTO::FormKeyDown(int tecla) {
    if (tecla != Qt::Key_Escape) return false;
    if (PCompuesto->currentWidget() == TabTonosCalibres) {
        PCompuesto->setCurrentWidget(TCompuesto);
        BAzulejos->setFocus(Qt::OtherFocusReason);
        return true;
    }
    reject();
    return true;
}

bool THBUSCARCOMPUESTO::eventFilter(QObject* objeto, QEvent* e) {
    // The event is passed on after the search, so the field still loses its focus normally.
    if (objeto == EBuscar && e->type() == QEvent::FocusOut) {
        Busca();
        return false;
    }
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (objeto == EBuscar && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // Enter leaves the field, which searches.
        BAzulejos->setFocus(Qt::TabFocusReason);
        return true;
    }
    // The application-wide filter sees key presses meant for any widget; PrimeraEntregaTecla
    // decides which of them reach FormKeyDown.
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    return FormKeyDown(k->key());
}

// Registers a factory under the form's name so RegistroFormularios can build the dialog with a
// given parent.
void RegistraTHBUSCARCOMPUESTO() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THBUSCARCOMPUESTO"),
                                              [](QWidget* padre) -> QWidget* { return new THBUSCARCOMPUESTO(padre); });
}
