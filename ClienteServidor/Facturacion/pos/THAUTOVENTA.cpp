/*
 * Van sales window: a stacked widget with four pages (sales headers and lines, route code, route
 * customers, route articles), driven by touch buttons that act on the grid that last took the
 * focus, tracked in activa_. The grids are bound through FuenteDatos members to the shared header,
 * line and total datasets and to the views' customer and article sets. Loading and writing go
 * through the AutoVenta and DocumentosVentas helpers. While the window is open,
 * OpVentas().AutoVentaCV is "No"; it is set back to "Si" when the window closes.
 */
#include "ClienteServidor/Facturacion/pos/THAUTOVENTA.h"
#include "ClienteServidor/Facturacion/pos/THTECLADOAUTOVENTA.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AutoVenta.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AutoVentaLineas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/BorradoVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/RelojNegocio.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBGridGet.h"

// The window is registered as THAUTOVENTA, so other code opens it by name through the registry.
void RegistraTHAUTOVENTA() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THAUTOVENTA"),
                                              [](QWidget* padre) { return new THAUTOVENTA(padre); });
}

namespace {

// A touch button for this window: it never takes the focus, is at least 56 x 44, and is not
// pressed by Enter.
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    // The grids keep the focus: the buttons act on the grid last used.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(56, 44);
    return b;
}

// Builds a data grid over fuente from (field, title, width) triples, with 14-point headers. A
// read-only grid also selects whole rows and refuses editing.
TIBGridGet* Rejilla(QWidget* padre, const char* nombre, FuenteDatos& fuente,
                    std::initializer_list<std::tuple<const char*, const char*, int>> columnas, bool soloLectura) {
    auto* g = new TIBGridGet(padre);
    g->setObjectName(QLatin1String(nombre));
    if (soloLectura) {
        // Editing is cleared from the options and whole-row selection is added; the other options
        // stay as they were.
        g->SetOptions((g->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect);
        g->ReadOnly = true;
    }
    for (const auto& [campo, titulo, ancho] : columnas)
        g->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo), ancho);
    QFont f = g->horizontalHeader()->font();
    f.setPointSize(14);
    // The font goes on each column's title and also on the header itself.
    for (const auto& c : g->Columns) c->Title.Font = f;
    g->horizontalHeader()->setFont(f);
    g->SetDataSource(&fuente);
    g->RefrescaColumnas();
    return g;
}

// Adds a page to the stacked widget. The first page added is the one shown by default.
QWidget* Pagina(QStackedWidget* p, const char* nombre) {
    auto* w = new QWidget(p);
    w->setObjectName(QLatin1String(nombre));
    p->addWidget(w);
    return w;
}

// The header filter holds the working period, the user's warehouse number and whether tickets are
// hidden. The warehouse is 0 when AlmacenUsuario is blank or not a number, since toInt then
// returns 0.
AutoVenta::TFiltroCabeceras Filtro() {
    AutoVenta::TFiltroCabeceras f;
    f.Periodo = TAp().Periodo;
    f.AlmacenUsuario = QString(TAp().AlmacenUsuario).trimmed().toInt();
    // No setting ties a user to his branch's documents yet: every warehouse is listed.
    f.AlmacenSucursal = false;
    f.NoVerTickets = FuncionesTexto::EsSi(OpVentas().NoVerTicketsCV);
    return f;
}

// The working date, or the counter's business day (it turns at 06:00) when none is set.
QDate FechaTrabajo() {
    const QString trabajo = QString(TAp().FechaTrabajo).trimmed();
    // A two-digit "yy" year parses into 1900–1999, so years below 2000 are moved on a century:
    // "05/03/24" reads as 1924 and becomes 2024. A blank or malformed FechaTrabajo gives an
    // invalid date, and the business day is used instead.
    const QDate d = QDate::fromString(trabajo, QStringLiteral("dd/MM/yy"));
    if (!d.isValid()) return core::RelojNegocio::FechaNegocio();
    return d.year() < 2000 ? d.addYears(100) : d;
}

// A key as the keyboard would give it: Enter and Escape carry their characters, which the grids
// read to move on or to cancel.
void EnviaTecla(QWidget* w, int tecla) {
    // Return carries "\r" and Escape the character 27. Any other key is sent with empty text, so
    // grids see only its key code.
    const QString texto = tecla == Qt::Key_Return ? QStringLiteral("\r")
                          : tecla == Qt::Key_Escape ? QString(QChar(27))
                                                    : QString();
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    // sendEvent delivers the event synchronously, so the key is handled before this returns; that
    // is why the event can live on the stack.
    QApplication::sendEvent(w, &e);
}

// True when the dataset is closed or only browsing, that is, when no insert or edit is pending.
bool EnConsulta(const fb::DataSet& d) { return d.state() == fb::DataSetState::Browse || !d.active(); }

}  // namespace

// The steps run in order: the controls are created, then the header and line grids are set up on
// them, then FormCreate binds the data and loads the headers.
THAUTOVENTA::THAUTOVENTA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HAUTOVENTA"));
    setWindowTitle(QStringLiteral("Auto Ventas"));
    CreaControles();
    PreparaCabeceras();
    PreparaLineas();
    FormCreate();
}

THAUTOVENTA::~THAUTOVENTA() = default;

// activa_ is a guarded pointer, so this returns null before any grid has been entered or once that
// grid is gone.
TIBGridGet* THAUTOVENTA::RejillaActiva() const { return activa_.data(); }

void THAUTOVENTA::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    // The stacked widget holds the four pages; only one shows at a time, and setCurrentWidget
    // switches between them.
    PAutoVenta = new QStackedWidget(this);
    PAutoVenta->setObjectName(QStringLiteral("PAutoVenta"));
    raiz->addWidget(PAutoVenta);

    // "Auto Venta"
    TabAutoVenta = Pagina(PAutoVenta, "TabAutoVenta");
    {
        auto* capa = new QHBoxLayout(TabAutoVenta);
        auto* izquierda = new QVBoxLayout;
        SpeedButton2 = Boton(TabAutoVenta, "SpeedButton2", QStringLiteral("Teclado"));
        SpeedButton1 = Boton(TabAutoVenta, "SpeedButton1", QStringLiteral("Lista"));
        SBImprimir = Boton(TabAutoVenta, "SBImprimir", QStringLiteral("Imprimir"));
        SpeedButton4 = Boton(TabAutoVenta, "SpeedButton4", QStringLiteral("Buscar"));
        SpeedButton9 = Boton(TabAutoVenta, "SpeedButton9", QStringLiteral("Borrar"));
        SpeedButton10 = Boton(TabAutoVenta, "SpeedButton10", QStringLiteral("ESC"));
        SpeedButton21 = Boton(TabAutoVenta, "SpeedButton21", QStringLiteral("- 1"));
        for (QPushButton* b : {SpeedButton2, SpeedButton1, SBImprimir, SpeedButton4, SpeedButton9, SpeedButton10, SpeedButton21})
            izquierda->addWidget(b);
        izquierda->addStretch();
        capa->addLayout(izquierda);

        auto* centro = new QVBoxLayout;
        BCabVentas = Rejilla(TabAutoVenta, "BCabVentas", SCabVentas,
                             {{"ALBARAN", "Albaran", 85}, {"FACTURA", "Factura", 85}, {"CODIGO", "Cli.", 50},
                              {"DENOMINACION", "Denominación", 170}, {"FECHADOCUMENTO", "Fecha", 70}, {"FORMAPAGO", "FP", 45},
                              {"RECEQUIVALENCIA", "RE", 45}, {"REPRESENTANTE", "Rep.", 60}, {"PARADA", "*", 25}},
                             false);
        BLinVentas = Rejilla(TabAutoVenta, "BLinVentas", SLinVentas,
                             {{"ARTICULO", "Articulo", 95}, {"TEXTO", "Texto", 160}, {"UNIDADES", "Unid.", 75},
                              {"PIEZANUMERO", "Pieza", 60}, {"TARIFA", "T", 30}, {"PRECIO", "Precio", 80},
                              {"DESCUENTO", "Dto.", 60}, {"IMPORTE", "Importe", 90}, {"IVA", "Iva", 50}, {"TOTAL", "Total", 80},
                              {"PARADA", "*", 25}},
                             false);
        // Several line rows can be marked at once; entering the header grid clears the marks.
        BLinVentas->SetOptions(BLinVentas->Options() | dgMultiSelect);
        auto* titulo = new QLabel(QStringLiteral("Denominación"), TabAutoVenta);
        EDenominacion = new QLineEdit(TabAutoVenta);
        EDenominacion->setObjectName(QStringLiteral("EDenominacion"));
        EDenominacion->setReadOnly(true);
        // The field is read-only and left out of the focus chain, so the touch buttons keep acting
        // on the grids.
        EDenominacion->setFocusPolicy(Qt::NoFocus);
        auto* cantidades = new QHBoxLayout;
        SpeedButton33 = Boton(TabAutoVenta, "SpeedButton33", QStringLiteral("- 5"));
        SpeedButton34 = Boton(TabAutoVenta, "SpeedButton34", QStringLiteral("- 10"));
        SpeedButton35 = Boton(TabAutoVenta, "SpeedButton35", QStringLiteral("+ 10"));
        SpeedButton36 = Boton(TabAutoVenta, "SpeedButton36", QStringLiteral("+ 5"));
        for (QPushButton* b : {SpeedButton33, SpeedButton34, SpeedButton35, SpeedButton36}) cantidades->addWidget(b);
        centro->addWidget(BCabVentas, 2);
        centro->addWidget(BLinVentas, 3);
        auto* den = new QHBoxLayout;
        den->addWidget(titulo);
        den->addWidget(EDenominacion, 1);
        centro->addLayout(den);
        centro->addLayout(cantidades);
        capa->addLayout(centro, 1);

        auto* derecha = new QVBoxLayout;
        SpeedButton5 = Boton(TabAutoVenta, "SpeedButton5", QStringLiteral("Primero"));
        SpeedButton6 = Boton(TabAutoVenta, "SpeedButton6", QStringLiteral("Anterior"));
        SpeedButton7 = Boton(TabAutoVenta, "SpeedButton7", QStringLiteral("Siguiente"));
        SpeedButton8 = Boton(TabAutoVenta, "SpeedButton8", QStringLiteral("Último"));
        SpeedButton11 = Boton(TabAutoVenta, "SpeedButton11", QStringLiteral("Campo"));
        SpeedButton12 = Boton(TabAutoVenta, "SpeedButton12", QStringLiteral("Teclado"));
        SpeedButton19 = Boton(TabAutoVenta, "SpeedButton19", QStringLiteral("+ 1"));
        for (QPushButton* b : {SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8, SpeedButton11, SpeedButton12, SpeedButton19})
            derecha->addWidget(b);
        derecha->addStretch();
        capa->addLayout(derecha);
    }

    // "Cambio Ruta"
    TabCambioRuta = Pagina(PAutoVenta, "TabCambioRuta");
    {
        auto* capa = new QGridLayout(TabCambioRuta);
        capa->addWidget(new QLabel(QStringLiteral("Código Ruta"), TabCambioRuta), 0, 0);
        ARuta = new QLineEdit(TabCambioRuta);
        ARuta->setObjectName(QStringLiteral("ARuta"));
        // A route code is at most 10 characters long.
        ARuta->setMaxLength(10);
        QFont f = ARuta->font();
        f.setPointSize(20);
        ARuta->setFont(f);
        capa->addWidget(ARuta, 0, 1);
        SpeedButton13 = Boton(TabCambioRuta, "SpeedButton13", QStringLiteral("Borrar"));
        SpeedButton14 = Boton(TabCambioRuta, "SpeedButton14", QStringLiteral("Grabar y Salir"));
        capa->addWidget(SpeedButton13, 1, 0);
        capa->addWidget(SpeedButton14, 1, 1);
        // Row 2 takes the spare height, which keeps the field and the buttons at the top.
        capa->setRowStretch(2, 1);
    }

    // "Clientes Ruta"
    TabClientesRuta = Pagina(PAutoVenta, "TabClientesRuta");
    {
        auto* capa = new QHBoxLayout(TabClientesRuta);
        auto* centro = new QVBoxLayout;
        BClientes = Rejilla(TabClientesRuta, "BClientes", SClientes,
                            {{"CODIGO", "Cód.", 60}, {"DENOMINACION", "DENOMINACION", 260}, {"MOVIL", "MOVIL", 130}, {"TELEFONO", "TELEFONO", 130}},
                            true);
        centro->addWidget(BClientes, 1);
        auto* datos = new QGridLayout;
        // Each address field is read-only, takes no focus and sits in its own grid row beside its
        // label; MuestraDatosRuta fills them.
        auto campo = [&](const char* nombre, const char* titulo, int fila) {
            auto* e = new QLineEdit(TabClientesRuta);
            e->setObjectName(QLatin1String(nombre));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            datos->addWidget(new QLabel(QString::fromUtf8(titulo), TabClientesRuta), fila, 0);
            datos->addWidget(e, fila, 1);
            return e;
        };
        EDireccion = campo("EDireccion", "Direccion", 0);
        EPoblacion = campo("EPoblacion", "Poblacion", 1);
        EObs1 = campo("EObs1", "Obs1", 2);
        centro->addLayout(datos);
        capa->addLayout(centro, 1);
        auto* botones = new QVBoxLayout;
        SpeedButton15 = Boton(TabClientesRuta, "SpeedButton15", QStringLiteral("Primero"));
        SpeedButton16 = Boton(TabClientesRuta, "SpeedButton16", QStringLiteral("Arriba"));
        SpeedButton17 = Boton(TabClientesRuta, "SpeedButton17", QStringLiteral("Abajo"));
        SpeedButton18 = Boton(TabClientesRuta, "SpeedButton18", QStringLiteral("Último"));
        SpeedButton20 = Boton(TabClientesRuta, "SpeedButton20", QStringLiteral("Nueva Venta"));
        SpeedButton22 = Boton(TabClientesRuta, "SpeedButton22", QStringLiteral("Última Venta"));
        SpeedButton24 = Boton(TabClientesRuta, "SpeedButton24", QStringLiteral("Filtro"));
        SpeedButton23 = Boton(TabClientesRuta, "SpeedButton23", QStringLiteral("ESC"));
        for (QPushButton* b : {SpeedButton15, SpeedButton16, SpeedButton17, SpeedButton18, SpeedButton20, SpeedButton22,
                               SpeedButton24, SpeedButton23})
            botones->addWidget(b);
        botones->addStretch();
        capa->addLayout(botones);
    }

    // "Articulos Ruta"
    TabArticulosRuta = Pagina(PAutoVenta, "TabArticulosRuta");
    {
        auto* capa = new QHBoxLayout(TabArticulosRuta);
        BArticulos = Rejilla(TabArticulosRuta, "BArticulos", SArticulos,
                             {{"CODIGOARTICULOS", "Cód.", 110}, {"DENOMINACION", "Denominación", 300}, {"TARIFA1", "P.V.P.1", 90},
                              {"DTO1", "Dto.", 70}},
                             true);
        capa->addWidget(BArticulos, 1);
        auto* botones = new QVBoxLayout;
        SpeedButton25 = Boton(TabArticulosRuta, "SpeedButton25", QStringLiteral("ESC"));
        SpeedButton26 = Boton(TabArticulosRuta, "SpeedButton26", QStringLiteral("Filtro"));
        SpeedButton27 = Boton(TabArticulosRuta, "SpeedButton27", QStringLiteral("Primero"));
        SpeedButton28 = Boton(TabArticulosRuta, "SpeedButton28", QStringLiteral("Arriba"));
        SpeedButton29 = Boton(TabArticulosRuta, "SpeedButton29", QStringLiteral("Abajo"));
        SpeedButton30 = Boton(TabArticulosRuta, "SpeedButton30", QStringLiteral("Último"));
        SpeedButton32 = Boton(TabArticulosRuta, "SpeedButton32", QStringLiteral("Añadir"));
        for (QPushButton* b : {SpeedButton25, SpeedButton26, SpeedButton27, SpeedButton28, SpeedButton29, SpeedButton30,
                               SpeedButton32})
            botones->addWidget(b);
        botones->addStretch();
        capa->addLayout(botones);
    }

    // The grids tell which one the buttons act on.
    for (TIBGridGet* g : {BCabVentas, BLinVentas, BClientes, BArticulos}) {
        auto previo = g->OnEnter;
        g->OnEnter = [this, g, previo](QObject* s) {
            activa_ = g;
            if (previo) previo(s);
        };
    }

    // Every button runs its action through EjecutaComando under the counter's logging category,
    // together with a command name. Some names, such as "Inicio", are shared by buttons on
    // different pages.
    auto conecta = [this](QPushButton* b, const char* nombre, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [nombre, f] { shell::EjecutaComando(lcPos, nombre, f); });
    };
    // Lista opens the article list when the lines grid is active and the customer list otherwise.
    // Each list reloads its view before taking the focus.
    conecta(SpeedButton1, "Lista", [this] {
        if (activa_ == BLinVentas) {
            PAutoVenta->setCurrentWidget(TabArticulosRuta);
            CargaArticulosRuta();
            BArticulos->setFocus();
        } else {
            PAutoVenta->setCurrentWidget(TabClientesRuta);
            CargaClientesRuta();
            BClientes->setFocus();
        }
    });
    // Both Teclado buttons open the cell editor on the active grid, then the on-screen keyboard
    // for the selected cell. With no active grid they do nothing.
    for (QPushButton* b : {SpeedButton2, SpeedButton12})
        conecta(b, "Teclado", [this] {
            if (!activa_) return;
            activa_->EditaLinea();
            TecladoCelda();
        });
    conecta(SBImprimir, "Imprimir", [this] { SBImprimirClick(); });
    conecta(SpeedButton4, "Buscar", [this] {
        // The search dialog is switched to sales mode by calling its ModoVentas method by name.
        // When the dialog is accepted, the headers reload by invoice.
        const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THBUSCARAUTOVENTA"), this, [](QDialog& d) {
            QMetaObject::invokeMethod(&d, "ModoVentas");
        });
        if (r == QDialog::Accepted) CargaCabecerasFactura();
    });
    conecta(SpeedButton9, "Borrar", [this] {
        // Only the header grid or the lines grid deletes rows; with any other grid active nothing
        // is deleted. The totals are refreshed in every case.
        if (activa_ == BCabVentas)
            ventas::BorraElegidas(*BCabVentas, ventas::FilasVentas::Cabeceras);
        else if (activa_ == BLinVentas)
            ventas::BorraElegidas(*BLinVentas, ventas::FilasVentas::Lineas);
        RefrescaTotales();
    });
    conecta(SpeedButton10, "ESC", [this] {
        // Pending headers are confirmed, then reloaded by invoice when FacturaBusqueda has text
        // and by delivery note otherwise. Escape is then sent to the focused widget, from which it
        // can reach EscapeAutoVenta.
        AutoVenta::ConfirmaCabeceras(DMFactu().FCabVentas);
        if (QString(DMFactu().FacturaBusqueda).trimmed().isEmpty())
            CargaCabecerasAlbaran();
        else
            CargaCabecerasFactura();
        Tecla(Qt::Key_Escape);
    });
    // Moves the line dataset when the lines grid is active and the header dataset for any other
    // grid, and only if that dataset is open.
    auto mueve = [this](void (TIBDataGet::*paso)()) {
        TIBDataGet* d = activa_ == BLinVentas ? &DMFactu().FLinVentas : &DMFactu().FCabVentas;
        if (d->active()) (d->*paso)();
    };
    conecta(SpeedButton5, "Primero", [mueve] { mueve(&TIBDataGet::Primero); });
    conecta(SpeedButton6, "Anterior", [mueve] { mueve(&TIBDataGet::Anterior); });
    conecta(SpeedButton7, "Siguiente", [mueve] { mueve(&TIBDataGet::Siguiente); });
    conecta(SpeedButton8, "Último", [mueve] { mueve(&TIBDataGet::Ultimo); });
    conecta(SpeedButton11, "Campo", [this] {
        // Campo moves the focus to the next control only when neither the headers nor the lines
        // are being edited.
        if (EnConsulta(DMFactu().FCabVentas) && EnConsulta(DMFactu().FLinVentas)) focusNextChild();
    });
    // The unit buttons act only on the lines grid; CambiaUnidades checks this.
    conecta(SpeedButton21, "- 1", [this] { CambiaUnidades(-1); });
    conecta(SpeedButton19, "+ 1", [this] { CambiaUnidades(1); });
    conecta(SpeedButton33, "- 5", [this] { CambiaUnidades(-5); });
    conecta(SpeedButton34, "- 10", [this] { CambiaUnidades(-10); });
    conecta(SpeedButton35, "+ 10", [this] { CambiaUnidades(10); });
    conecta(SpeedButton36, "+ 5", [this] { CambiaUnidades(5); });
    conecta(SpeedButton13, "Borrar Ruta", [this] { ARuta->clear(); });
    // Saves the typed route, then closes the dialog as accepted.
    conecta(SpeedButton14, "Grabar Ruta", [this] {
        GuardaRutaVenta();
        accept();
    });
    // On the list pages, moving is done by focusing the grid and sending it the arrow, Home or End
    // key.
    auto teclaEn = [this](TIBGridGet* g, int tecla) {
        g->setFocus();
        EnviaTecla(g, tecla);
    };
    conecta(SpeedButton15, "Inicio", [=, this] { teclaEn(BClientes, Qt::Key_Home); });
    conecta(SpeedButton16, "Arriba", [=, this] { teclaEn(BClientes, Qt::Key_Up); });
    conecta(SpeedButton17, "Abajo", [=, this] { teclaEn(BClientes, Qt::Key_Down); });
    conecta(SpeedButton18, "Fin", [=, this] { teclaEn(BClientes, Qt::Key_End); });
    conecta(SpeedButton20, "Nueva Venta", [this] { NuevaVentaCliente(); });
    conecta(SpeedButton22, "Última Venta", [this] { UltimaVentaCliente(); });
    conecta(SpeedButton23, "ESC Clientes", [this] { close(); });
    conecta(SpeedButton24, "Filtro Cliente", [this] {
        // The keyboard leaves its result in Entorno().TextoTeclado, which is cleared first so no
        // earlier text carries over. The filter is cut to 255 characters and the list reloads.
        Entorno().TextoTeclado.clear();
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THTECLADOAUTOVENTA"), this, [](QDialog& d) {
            if (auto* t = qobject_cast<THTECLADOAUTOVENTA*>(&d)) t->Prepara(QStringLiteral("Cliente"), QString());
        });
        FiltroCliente = Entorno().TextoTeclado.left(255);
        CargaClientesRuta();
    });
    conecta(SpeedButton25, "ESC Articulos", [this] { Tecla(Qt::Key_Escape); });
    conecta(SpeedButton26, "Filtro Articulo", [this] {
        Entorno().TextoTeclado.clear();
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THTECLADOAUTOVENTA"), this, [](QDialog& d) {
            if (auto* t = qobject_cast<THTECLADOAUTOVENTA*>(&d)) t->Prepara(QStringLiteral("Articulo"), QString());
        });
        FiltroArticulo = Entorno().TextoTeclado.left(255);
        CargaArticulosRuta();
    });
    conecta(SpeedButton27, "Inicio", [=, this] { teclaEn(BArticulos, Qt::Key_Home); });
    conecta(SpeedButton28, "Arriba", [=, this] { teclaEn(BArticulos, Qt::Key_Up); });
    conecta(SpeedButton29, "Abajo", [=, this] { teclaEn(BArticulos, Qt::Key_Down); });
    conecta(SpeedButton30, "Fin", [=, this] { teclaEn(BArticulos, Qt::Key_End); });
    conecta(SpeedButton32, "Añadir", [this] { AnadeArticuloRuta(); });

    // The customer's address shows under the list.
    connect(&SClientes, &FuenteDatos::scrolled, this, &THAUTOVENTA::MuestraDatosRuta);
}

// The fields come from the customers view. A closed or empty view, or a missing field, shows blank
// text.
void THAUTOVENTA::MuestraDatosRuta() {
    {
        fb::DataSet& d = DMVistas().VClientes;
        auto texto = [&d](const char* campo) {
            const fb::Field* f = d.active() && !d.isEmpty() ? d.findField(QLatin1String(campo)) : nullptr;
            return f ? f->asString().trimmed() : QString();
        };
        EDireccion->setText(texto("DIRECCION"));
        EPoblacion->setText(texto("POBLACION"));
        EObs1->setText(texto("OBS1"));
    }
}

void THAUTOVENTA::FormCreate() {
    TDMFactu& f = DMFactu();
    // AutoVentaCV stays "No" while this window is open; closeEvent and done set it back to "Si".
    OpVentas().AutoVentaCV = QStringLiteral("No");
    move(0, 0);
    resize(800, 560);
    // The four sources are given their datasets here, after the grids were built over them.
    SCabVentas.setDataSet(&f.FCabVentas);
    SLinVentas.setDataSet(&f.FLinVentas);
    SClientes.setDataSet(&DMVistas().VClientes);
    SArticulos.setDataSet(&DMVistas().VArticulos);
    FiltroCliente.clear();
    FiltroArticulo.clear();
    // The opening steps run as one command: the period-closed flag is set, the lines are closed,
    // the headers are loaded by invoice, and then headers, lines and totals are linked.
    shell::EjecutaComando(lcPos, "Apertura", [this, &f] {
        // The closed-books flag, as the sales window reads it.
        PeriodoCerrado = AutoVenta::PeriodoCerrado(f.DataFactu, TAp().Periodo) ? QStringLiteral("Si") : QString();
        f.FLinVentas.close();
        CargaCabecerasFactura();
        AutoVenta::EnlazaDetalles(f.FCabVentas, f.FLinVentas, f.FTotVentas);
    });
    PAutoVenta->setCurrentWidget(TabAutoVenta);
}

void THAUTOVENTA::closeEvent(QCloseEvent* e) {
    // The flag is set back to "Si" whichever way the window is left.
    OpVentas().AutoVentaCV = QStringLiteral("Si");
    QDialog::closeEvent(e);
}

void THAUTOVENTA::done(int r) {
    OpVentas().AutoVentaCV = QStringLiteral("Si");
    QDialog::done(r);
}

void THAUTOVENTA::Tecla(int tecla) {
    QWidget* w = QApplication::focusWidget();
    // The key goes to the focused widget when it lies inside this dialog, and to the dialog itself
    // otherwise.
    if (!w || !isAncestorOf(w)) w = this;
    EnviaTecla(w, tecla);
}

void THAUTOVENTA::keyPressEvent(QKeyEvent* e) {
    // Escape is kept from QDialog's default handling, which would reject the dialog;
    // EscapeAutoVenta decides instead.
    if (e->key() == Qt::Key_Escape) {
        EscapeAutoVenta();
        return;
    }
    QDialog::keyPressEvent(e);
}

void THAUTOVENTA::EscapeAutoVenta() {
    TDMFactu& f = DMFactu();
    // Escape undoes one step at a time, checked in this order. A header edit is cancelled first,
    // or else a line edit. Otherwise, from the lines grid on the sales page, the focus goes back
    // to the headers. From the customers page, the window closes. From any other page, or from the
    // headers grid, the customers page is shown and reloaded.
    const bool cabConsulta = EnConsulta(f.FCabVentas), linConsulta = EnConsulta(f.FLinVentas);
    if (!cabConsulta) {
        BCabVentas->CancelaEdicion();
    } else if (!linConsulta) {
        BLinVentas->CancelaEdicion();
    } else if (PAutoVenta->currentWidget() == TabAutoVenta && activa_ == BLinVentas) {
        BCabVentas->setFocus();
        activa_ = BCabVentas;
    } else if (PAutoVenta->currentWidget() == TabClientesRuta) {
        close();
    } else {
        PAutoVenta->setCurrentWidget(TabClientesRuta);
        CargaClientesRuta();
    }
}

// Shows the customers page, reads the stored route into ARuta and loads that route's customers,
// then focuses the customers grid.
void THAUTOVENTA::MuestraClientesRuta() {
    PAutoVenta->setCurrentWidget(TabClientesRuta);
    // Reading the route and loading its customers run as one named command; the page switch and
    // the focus change happen in every case.
    shell::EjecutaComando(lcPos, "Clientes Ruta", [this] {
        ARuta->setText(AutoVenta::LeeRutaVenta(DMFactu().DataFactu));
        CargaClientesRuta();
    });
    BClientes->setFocus();
    activa_ = BClientes;
}

// Reads the stored route into ARuta and opens the route page for editing. It returns a caption
// made of "Ruta " and the route, for example "Ruta 12".
QString THAUTOVENTA::LeeRutaVenta() {
    QString ruta;
    shell::EjecutaComando(lcPos, "Cambio Ruta", [this, &ruta] { ruta = AutoVenta::LeeRutaVenta(DMFactu().DataFactu); });
    ARuta->setText(ruta);
    PAutoVenta->setCurrentWidget(TabCambioRuta);
    ARuta->setFocus();
    return QStringLiteral("Ruta ") + ruta;
}

void THAUTOVENTA::GuardaRutaVenta() { AutoVenta::GuardaRutaVenta(DMFactu().DataFactu, ARuta->text()); }

// The customer list is filtered by the route in ARuta and by FiltroCliente; the address fields
// then follow the new current row.
void THAUTOVENTA::CargaClientesRuta() {
    AutoVenta::CargaClientesRuta(DMVistas().VClientes, ARuta->text(), FiltroCliente);
    MuestraDatosRuta();
}

void THAUTOVENTA::CargaArticulosRuta() {
    AutoVenta::CargaArticulosRuta(DMVistas().VArticulos, TAp().Periodo, FiltroArticulo);
}

void THAUTOVENTA::CargaCabecerasFactura() {
    TDMFactu& f = DMFactu();
    // FacturaBusqueda is passed through a local string and written back afterwards, so it keeps
    // whatever value the load leaves in it.
    QString factura = f.FacturaBusqueda;
    AutoVenta::CargaCabecerasFactura(f.FCabVentas, Filtro(), factura, f.AlbaranBusqueda);
    f.FacturaBusqueda = factura;
}

void THAUTOVENTA::CargaCabecerasAlbaran() {
    TDMFactu& f = DMFactu();
    AutoVenta::CargaCabecerasAlbaran(f.FCabVentas, Filtro(), f.AlbaranBusqueda);
}

void THAUTOVENTA::RefrescaTotales() { AutoVenta::RefrescaTotales(DMFactu().FTotVentas); }

// The current header's DOCUMENTO as a number, or 0 when the headers are closed or empty, or lack
// that field. The value 0 means there is no document.
double THAUTOVENTA::DocumentoActual() const {
    const TIBDataGet& c = DMFactu().FCabVentas;
    const fb::Field* d = c.active() && !c.isEmpty() ? c.findField(QStringLiteral("DOCUMENTO")) : nullptr;
    return d ? d->asFloat() : 0;
}

void THAUTOVENTA::MuestraAutoVenta(TIBGridGet* foco) {
    PAutoVenta->setCurrentWidget(TabAutoVenta);
    foco->setFocus();
    activa_ = foco;
}

void THAUTOVENTA::NuevaVentaCliente() {
    fb::DataSet& clientes = DMVistas().VClientes;
    // A current customer is needed; without one the method returns quietly.
    if (!clientes.active() || clientes.isEmpty()) return;
    const qint32 codigo = clientes.fieldByName(QStringLiteral("CODIGO")).asInteger();
    TDMFactu& f = DMFactu();
    DocumentosVentas ventas = DocumentosVentas::DelPrograma();
    // When several warehouses are kept, the user's warehouse is used, with a minimum of 1;
    // otherwise it is 1. A blank AlmacenUsuario gives 0 from toInt, which is raised to 1.
    const qint32 almacen =
        TAp().NumeroAlmacenes != 0 ? std::max(1, QString(TAp().AlmacenUsuario).trimmed().toInt()) : 1;
    const AutoVenta::TVentaNueva v =
        AutoVenta::NuevaVentaCliente(ventas, f.DataFactu, codigo, TAp().Periodo, FechaTrabajo(), almacen);
    f.FacturaBusqueda = v.Factura;
    f.AlbaranBusqueda = v.Albaran;
    // The headers reload by delivery note when the new sale has no invoice number, and by invoice
    // otherwise. The new document is then located by DOCUMENTO, and the customer's data, the
    // totals and the lines grid follow it.
    if (v.Factura.isEmpty())
        CargaCabecerasAlbaran();
    else
        CargaCabecerasFactura();
    f.FCabVentas.locate(QStringLiteral("DOCUMENTO"), fb::Value(v.Documento));
    CargaDatosCliente();
    RefrescaTotales();
    MuestraAutoVenta(BLinVentas);
}

void THAUTOVENTA::UltimaVentaCliente() {
    fb::DataSet& clientes = DMVistas().VClientes;
    if (!clientes.active() || clientes.isEmpty()) return;
    TDMFactu& f = DMFactu();
    // n is empty when the customer has no sale. Both search keys then become empty, and the
    // headers load by delivery note.
    const auto n = AutoVenta::UltimaVentaCliente(f.DataFactu, clientes.fieldByName(QStringLiteral("CODIGO")).asInteger());
    f.AlbaranBusqueda = n ? n->Albaran : QString();
    f.FacturaBusqueda = n ? n->Factura : QString();
    if (QString(f.FacturaBusqueda).trimmed().isEmpty())
        CargaCabecerasAlbaran();
    else
        CargaCabecerasFactura();
    MuestraAutoVenta(BLinVentas);
}

void THAUTOVENTA::SBImprimirClick() {
    TDMFactu& f = DMFactu();
    // Pending headers are confirmed, and the current document number is kept before the reload, so
    // the same document is found again and printed. With 0, the row stays wherever the reload
    // leaves it.
    AutoVenta::ConfirmaCabeceras(f.FCabVentas);
    const double documento = DocumentoActual();
    if (QString(f.FacturaBusqueda).trimmed().isEmpty())
        CargaCabecerasAlbaran();
    else
        CargaCabecerasFactura();
    if (documento != 0) f.FCabVentas.locate(QStringLiteral("DOCUMENTO"), fb::Value(documento));
    ImprimeDocumento();
}

bool THAUTOVENTA::RefusaCerrada() {
    // Refuses only when PeriodoCerrado is exactly "Si", and then warns the user; a caller cancels
    // its action when this returns true.
    if (PeriodoCerrado != QLatin1String("Si")) return false;
    core::mensaje(core::TipoMensaje::Aviso, QString::fromUtf8(AutoVenta::kCerrada));
    return true;
}

void THAUTOVENTA::TecladoCelda() {
    TIBGridGet* g = activa_;
    if (!g) return;
    TColumn* c = g->SelectedColumn();
    if (!c) return;
    // The "*" column takes no typing; Enter is sent to step past it.
    if (c->Title.Caption == QLatin1String("*")) {
        Tecla(Qt::Key_Return);
        return;
    }
    QString texto;
    if (const fb::Field* campo = g->SelectedField()) texto = g->TextoCampo(*campo);
    // The date cell of a new header starts from the working day as ddMM, so 5 March gives "0503".
    if (g == BCabVentas && g->Insertando() && c->FieldName.compare(QLatin1String("FECHADOCUMENTO"), Qt::CaseInsensitive) == 0)
        texto = FechaTrabajo().toString(QStringLiteral("ddMM"));
    const QString etiqueta = c->Title.Caption;
    Entorno().TextoTeclado = texto;
    // tecladoAbierto_ stops TecladoAlEntrar from opening a second keyboard while this one is
    // shown, including when the keyboard's own Enter moves to the next column.
    tecladoAbierto_ = true;
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THTECLADOAUTOVENTA"), this,
                                                                [&](QDialog& d) {
                                                                    if (auto* t = qobject_cast<THTECLADOAUTOVENTA*>(&d))
                                                                        t->Prepara(etiqueta, texto);
                                                                });
    tecladoAbierto_ = false;
    // A cancelled keyboard leaves the cell unchanged.
    if (r != QDialog::Accepted) return;
    // The typed text goes into the cell editor only when the editor is a line edit. Enter is then
    // sent to the editor, or to the grid when there is no editor, to accept the cell and move on.
    if (auto* editor = qobject_cast<QLineEdit*>(g->EditorCelda())) editor->setText(Entorno().TextoTeclado);
    g->setFocus();
    EnviaTecla(g->EditorCelda() ? g->EditorCelda() : static_cast<QWidget*>(g), Qt::Key_Return);
}

void THAUTOVENTA::TecladoAlEntrar(TIBGridGet* g) {
    // The keyboard opens on entering a column only while the grid is editing, no keyboard is open
    // and the window is shown.
    if (g->EnConsulta() || tecladoAbierto_ || !isVisible()) return;
    // After the grid has finished moving into the column: the keyboard's Enter moves it again.
    QPointer<TIBGridGet> rejilla = g;
    // Queued so that it runs after the column change has finished. The guarded pointer and the
    // checks are repeated because the grid or the state may change before then.
    QMetaObject::invokeMethod(
        this,
        [this, rejilla] {
            if (!rejilla || rejilla->EnConsulta() || tecladoAbierto_ || !isVisible()) return;
            activa_ = rejilla;
            // The keyboard runs as a named command under the counter's logging category.
            shell::EjecutaComando(lcPos, "Teclado", [this] { TecladoCelda(); });
        },
        Qt::QueuedConnection);
}

// Adds Paso to the current line's units: 3 units with "+ 5" gives 8. Negative results are not
// stopped here.
void THAUTOVENTA::CambiaUnidades(double Paso) {
    if (activa_ != BLinVentas) return;
    TDMFactu& f = DMFactu();
    TIBDataGet& l = f.FLinVentas;
    if (!l.active() || l.isEmpty()) return;
    if (RefusaCerrada()) return;
    fb::Field& u = l.fieldByName(QStringLiteral("UNIDADES"));
    // The units are read from the displayed text through TextoToReal, not from the stored value.
    const double actuales = FuncionesTexto::TextoToReal(u.displayText());
    // The line is put into edit only from browse, so an insert or edit already in progress is
    // kept.
    if (l.state() == fb::DataSetState::Browse) l.edit();
    u.setFloat(actuales + Paso);
    // The line is recalculated before it is saved, so its amounts follow the new units.
    f.CalculaLineaVentas(l);
    DocumentosVentas ventas = DocumentosVentas::DelPrograma();
    // On any exception, saving and confirming are undone together, and the exception is then
    // rethrown to the calling command.
    try {
        ventas.GrabaLinea(l);
        ventas.ConfirmaLineas(l);
    } catch (...) {
        ventas.DeshazLineas(l);
        throw;
    }
    RefrescaTotales();
}

void THAUTOVENTA::PreparaCabeceras() {
    TIBGridGet* g = BCabVentas;
    g->TipoInsercion = tiInsert;
    g->TipoEdicion = teRapida;
    g->CancelaAlDesenfocar = true;
    // When PermiteEditarCabecera refuses, editing is cancelled through CancelaAccion; inserting is
    // cancelled the same way when the period is closed.
    g->AlEditar = [this](QObject*) {
        if (!PermiteEditarCabecera()) BCabVentas->CancelaAccion = true;
    };
    g->AlInsertar = [this](QObject*) {
        if (RefusaCerrada()) BCabVentas->CancelaAccion = true;
    };
    // Entering the date column of a new header fills it with today's day and month as ddMM and
    // selects the text, so typing replaces it.
    g->AlCogerColumna = [this](QObject*, const QString& Campo) {
        if (Campo != QLatin1String("FECHADOCUMENTO") || !BCabVentas->Insertando()) return;
        DMFactu().FCabVentas.fieldByName(QStringLiteral("FECHADOCUMENTO")).setString(core::Reloj::hoy().toString(QStringLiteral("ddMM")));
        BCabVentas->SeleccionaTextoCelda();
    };
    // Entering any column of the header grid may open the on-screen keyboard.
    g->OnColEnter = [this](QObject*) { TecladoAlEntrar(BCabVentas); };
    {
        auto previo = g->OnEnter;
        g->OnEnter = [this, previo](QObject* s) {
            if (previo) previo(s);
            // The line in hand is the article searches start from; the lines lose their marks.
            const TIBDataGet& l = DMFactu().FLinVentas;
            // Only a browsed, non-empty line with a non-blank ARTICULO sets CodigoBusqueda;
            // otherwise the last value stays.
            if (const fb::Field* a = l.active() && !l.isEmpty() && l.state() == fb::DataSetState::Browse
                                         ? l.findField(QStringLiteral("ARTICULO"))
                                         : nullptr;
                a && !a->asString().trimmed().isEmpty())
                DMFactu().CodigoBusqueda = a->asString().trimmed();
            BLinVentas->ClearSelectedRows();
            BLinVentas->viewport()->update();
        };
    }
    g->DespuesInsertar = [this](QObject*) {
        TIBDataGet& c = DMFactu().FCabVentas;
        // When warehouses are kept, a new header takes the user's warehouse. The saved delivery
        // note and invoice numbers are cleared for the new document.
        if (TAp().NumeroAlmacenes != 0)
            c.fieldByName(QStringLiteral("ALMACEN")).setInteger(QString(TAp().AlmacenUsuario).trimmed().toInt());
        AlbaranGuardado.clear();
        FacturaGuardada.clear();
    };
    g->AlValidarCampo = [this](QObject*, const QString& Campo, double&, int Entero, const QString& Valor) {
        TIBGridGet* g = BCabVentas;
        try {
            ValidaCampoCabecera(Campo, Entero, Valor);
        } catch (const std::exception& e) {
            // A look-up that could not read refuses the column with what was typed.
            qCWarning(lcPos, "Auto Ventas, cabecera: %s", e.what());
            // MensajeValidacion holds the text shown when Valid is false.
            g->MensajeValidacion = core::TextoExcepcion(e);
            g->Valid = false;
        }
    };
    g->AntesValidarRegistro = [](QObject*) {
        // The document's dates from its day and month and the working period.
        TIBDataGet& c = DMFactu().FCabVentas;
        const QString dia = c.fieldByName(QStringLiteral("FECHADOCUMENTO")).asString().trimmed();
        // The date is the typed ddMM followed by the four-digit period, so "0503" with "2024"
        // gives 5 March 2024. An invalid date leaves the document dates unset.
        const QDate fecha = QDate::fromString(dia + QString(TAp().Periodo).trimmed(), QStringLiteral("ddMMyyyy"));
        if (!fecha.isValid()) return;
        auto tiene = [&c](const char* campo) { return !c.fieldByName(QLatin1String(campo)).asString().trimmed().isEmpty(); };
        // An invoice sets only FECHAFRA. Otherwise the delivery note and ticket dates are set for
        // whichever of those numbers exist.
        if (tiene("FACTURA"))
            c.fieldByName(QStringLiteral("FECHAFRA")).setValue(fb::Value(fecha));
        else {
            if (tiene("ALBARAN")) c.fieldByName(QStringLiteral("FECHAALB")).setValue(fb::Value(fecha));
            if (tiene("TICKET")) c.fieldByName(QStringLiteral("FECHATIC")).setValue(fb::Value(fecha));
        }
    };
    // Posting writes a new header with the working period, or saves an edited one.
    g->AlPost = [](QObject*) {
        TIBDataGet& c = DMFactu().FCabVentas;
        DocumentosVentas ventas = DocumentosVentas::DelPrograma();
        if (c.state() == fb::DataSetState::Insert)
            ventas.GrabaCabeceraNueva(c, TAp().Periodo);
        else
            ventas.GrabaCabeceraEditada(c);
    };
    // After a header is saved, the totals refresh, and the user is warned when the customer's
    // payment method differs from the document's. No warning is given when the customer cannot be
    // read.
    g->AlValidarRegistro = [this](QObject*) {
        shell::EjecutaComando(lcPos, "Cabecera grabada", [this] {
            RefrescaTotales();
            const TIBDataGet& c = DMFactu().FCabVentas;
            const auto cliente =
                AutoVenta::LeeCliente(DMFactu().DataFactu, c.fieldByName(QStringLiteral("CODIGO")).asInteger());
            if (cliente && cliente->FormaPago != c.fieldByName(QStringLiteral("FORMAPAGO")).asInteger())
                core::mensaje(core::TipoMensaje::Aviso,
                              QStringLiteral("Recuerde que las Formas de Pago del Cliente es diferente a la del Documento ..."));
        });
    };
    // On each scroll, the current header's CLIENTE becomes CuentaBusqueda; closed or empty headers
    // leave it as it was.
    connect(&SCabVentas, &FuenteDatos::scrolled, this, [this] {
        const TIBDataGet& c = DMFactu().FCabVentas;
        if (const fb::Field* f = c.active() && !c.isEmpty() ? c.findField(QStringLiteral("CLIENTE")) : nullptr)
            DMFactu().CuentaBusqueda = f->asString().trimmed();
    });
}
