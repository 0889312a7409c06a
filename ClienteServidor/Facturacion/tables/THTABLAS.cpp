// The tables hub: its controls and pages, creation, keys, closing and registration.
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <deque>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDCalidad.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/FichaModal.h"
#include "ClienteServidor/Facturacion/shell/MarcoHub.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLASPagina.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The hub currently shown. The constructor sets it, and closing or destruction clears it;
// Instancia returns it and may return null.
THTABLAS* abierta = nullptr;

// One grid column: the dataset field, the header text, and the width passed to the grid.
struct Columna {
    const char* Campo;
    const char* Titulo;
    int Ancho;
};

// One page as the hub declares it.
struct Declaracion {
    // The kinds the page answers to. PaginaDe returns the first page, in declaration order, that
    // lists a kind; Representantes, for example, answers to both 10 and 53.
    std::vector<int> Tipos;
    const char* Hoja;
    const char* Titulo;
    const char* Rejilla;
    const char* Fuente;
    // A function rather than a reference, so the data module is reached only when the pages are
    // created.
    TIBDataGet& (*Conjunto)();
    std::vector<Columna> Columnas;
    // Copied into the Pagina for each declaration; only the machines page turns it off.
    bool Tope = true;  // the machines page pages without remembering its boundary
};

// Builds nine columns, from prefix1 to prefix9; for example, "TANTOT" with "Tarifa " gives TANTOT1
// "Tarifa 1" through TANTOT9 "Tarifa 9", each 70 wide. A deque keeps earlier elements in place
// when it grows, so the pointers handed out by earlier calls stay valid.
std::vector<Columna> Tarifas(const char* prefijo, const char* titulo) {
    // Static storage: the texts outlive the declaration table.
    static std::deque<QByteArray> textos;
    std::vector<Columna> r;
    for (int n = 1; n <= 9; ++n) {
        textos.push_back(QByteArray(prefijo) + QByteArray::number(n));
        const char* campo = textos.back().constData();
        textos.push_back(QByteArray(titulo) + QByteArray::number(n));
        r.push_back({campo, textos.back().constData(), 70});
    }
    return r;
}

// Returns a's columns followed by b's; a is taken by value, so neither argument is changed.
std::vector<Columna> Con(std::vector<Columna> a, const std::vector<Columna>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The table is built once, on the first call. Its order is both the tab order and the search order
// of PaginaDe.
const std::vector<Declaracion>& Declaraciones() {
    // Shared by the Vehiculo page (kind 37) and the Barcos page (kind 86), which both read
    // DMTablas().FVehiculo.
    static const std::vector<Columna> vehiculos = {{"CODIGOFLOTA", "Código", 60},
                                                   {"MATRICULA", "Mátricula", 90},
                                                   {"DENOMINACION", "Denominación", 250},
                                                   {"FECHAPROXIMAREVISION", "Revisión", 80},
                                                   {"CLIENTE", "Cliente", 60},
                                                   {"NOMBRECLIENTE", "Nombre Cliente", 220}};
    static const std::vector<Declaracion> d = {
        {{1},
         "TFormasPago",
         "FormasPago",
         "BFormasPago",
         "SFormasPago",
         []() -> TIBDataGet& { return DMTablas().FFormasPago; },
         {{"CODIGOFORMASPAGO", "Código", 60},
          {"DENOMINACION", "Denominación", 250},
          {"VISIBLE", "Vis.", 35},
          {"LISTARECIBO", "Lista Recibo", 90},
          {"RECIBEDOCUMENTO", "Recibe Doc.", 90},
          {"DIA01", "Dias 1", 50},
          {"TANTO01", "Tanto 1", 55},
          {"DIA02", "Dia 2", 50},
          {"TANTO02", "Tanto 2", 55},
          {"DIA03", "Dia 3", 50},
          {"TANTO03", "Tanto 3", 55}}},
        {{35},
         "TConcepto",
         "Conceptos",
         "BConcepto",
         "SConceptos",
         []() -> TIBDataGet& { return DMConta().FConceptos; },
         {{"CODIGOCONCEPTOS", "Código", 60}, {"DENOMINACION", "Modelo", 300}}},
        {{10, 53},
         "TRepresentantes",
         "Representantes",
         "BRepresentantes",
         "SRepresentantes",
         []() -> TIBDataGet& { return DMTablas().FRepresentantes; },
         {{"CODIGOREPRESENTANTES", "Código", 60},
          {"DENOMINACION", "Denominación", 250},
          {"MOVIL", "Móvil", 95},
          {"TELEFONO", "Teléfono", 95},
          {"EMAIL", "EMail", 170},
          {"FAX", "Fax", 95}}},
        {{9},
         "TAlmacenes",
         "Almacenes",
         "BAlmacenes",
         "SAlmacenes",
         []() -> TIBDataGet& { return DMTablas().FAlmacenes; },
         {{"CODIGOALMACENES", "Código", 60},
          {"DENOMINACION", "Denominación", 250},
          {"RESPONSABLE", "Responsable", 180},
          {"TELEFONO", "Teléfono", 95}}},
        {{13},
         "TUsuarios",
         "Usuarios",
         "BUsuarios",
         "SUsuarios",
         []() -> TIBDataGet& { return DMTablas().FUsuarios; },
         {{"CODIGOUSUARIOS", "Código", 60},
          {"DENOMINACION", "Denominación", 250},
          {"NIVEL", "Nivel", 50},
          {"EMAIL", "EMail", 170},
          {"ULTIMAFECHA", "UltimaFecha", 90},
          {"ENTRADA", "Entrada", 90}}},
        {{15},
         "TTarifasTanto",
         "TarifasTanto",
         "BTarifasTanto",
         "STarifasTanto",
         []() -> TIBDataGet& { return DMTablas().FTarifasFamilia; },
         Con({{"FAMILIA", "Familia", 80}, {"DENOMINACION", "Denominación", 200}, {"CAMBIOS", "Act.", 35}},
             Tarifas("TANTOT", "Tarifa "))},
        {{16},
         "TTarifasPrecio",
         "Tarifas Precio",
         "BTarifasPrecio",
         "STarifasPrecio",
         []() -> TIBDataGet& { return DMTablas().FTarifasFamilia; },
         Con({{"FAMILIA", "Familia", 80},
              {"DENOMINACION", "Denominación", 200},
              {"PROVEEDOR", "Proveedor", 70},
              {"PRECIOUC", "P.U.C.", 70}},
             Tarifas("PRECIOT", "Precio T"))},
        {{20},
         "TCentrosCoste",
         "Centros Coste",
         "BCentrosCoste",
         "SCentrosCoste",
         []() -> TIBDataGet& { return DMTablas().FCentrosCoste; },
         {{"CODIGOCENTROSCOSTE", "Código", 60}, {"DENOMINACION", "Denominación", 300}}},
        {{21},
         "TZonasVenta",
         "Zonas Venta",
         "BZonasVenta",
         "SZonasVentas",
         []() -> TIBDataGet& { return DMTablas().FZonasVenta; },
         {{"CODIGOZONASVENTAS", "Código", 60}, {"DENOMINACION", "Denominación", 300}}},
        {{22},
         "TDivisas",
         "Divisas",
         "BDivisas",
         "SDivisas",
         []() -> TIBDataGet& { return DMTablas().FDivisas; },
         {{"CODIGODIVISAS", "Código", 60}, {"DENOMINACION", "Denominación", 300}}},
        {{23},
         "TAgenciasTTe",
         "AgenciasTTe",
         "BAgenciasTTe",
         "SAgenciasTTe",
         []() -> TIBDataGet& { return DMTablas().FAgenciasTte; },
         {{"CODIGOAGENCIASTTE", "Código", 60},
          {"DENOMINACION", "Denominación", 250},
          {"CONTACTO", "Contacto", 150},
          {"TELEFONO", "Teléfono", 95},
          {"MOVIL", "Móvil", 95},
          {"MAIL", "EMail", 170},
          {"WEB", "Web", 150}}},
        {{8},
         "TabCuentas",
         "Cuentas",
         "BCuentas",
         "SCuentas",
         []() -> TIBDataGet& { return DMVistas().VCuentas; },
         {{"CODIGOCUENTAS", "Código", 90},
          {"DENOMINACION", "Denominación", 300},
          {"MASA", "Masa", 50},
          {"GASTO", "Gasto", 50},
          {"PLANGENERAL", "P", 25}}},
        {{74},
         "TLineasPro",
         "Lineas Producción",
         "BLineasProduccion",
         "SLineasPro",
         []() -> TIBDataGet& { return DMProdu().FLineasPro; },
         {{"CODIGOLINEA", "Código", 60}, {"DENOMINACION", "Denominación", 300}}},
        {{75},
         "TabMaquinas",
         "Máquinas",
         "BMaquinasPro",
         "SMaquinasPro",
         []() -> TIBDataGet& { return DMProdu().FMaquinasPro; },
         {{"CODIGOMAQUINA", "Código", 60},
          {"LINEAPRO", "Linea", 50},
          {"DENOMINACION", "Denominación", 250},
          {"AMORTIZACIONHORA", "Amortiz.", 70}},
         false},
        {{78},
         "TabFormatoPro",
         "Formatos Pro",
         "BFormatoPro",
         "SFormatoPro",
         []() -> TIBDataGet& { return DMProdu().FFormatosPro; },
         {{"CLIENTE", "Cliente", 60}, {"CODIGOFORMATO", "Código", 60}, {"DENOMINACION", "Denominación", 300}}},
        {{31},
         "TModelo",
         "Modelo",
         "BModelo",
         "SModelo",
         []() -> TIBDataGet& { return DMVistas().VModelo; },
         {{"CODIGOARTICULOS", "Código", 120}, {"DENOMINACION", "Modelo", 300}}},
        {{32},
         "TFormato",
         "Formato",
         "BFormato",
         "SFormato",
         []() -> TIBDataGet& { return DMVistas().VFormato; },
         {{"CODIGO", "Código", 80}, {"FORMATO", "Formato", 250}}},
        {{34},
         "TColor",
         "Color",
         "BColor",
         "SColor",
         []() -> TIBDataGet& { return DMVistas().VColor; },
         {{"CODIGO", "Código", 80}, {"COLOR", "Color", 250}}},
        {{33},
         "TCalidad",
         "Calidad",
         "BCalidad",
         "SCalidad",
         []() -> TIBDataGet& { return DMVistas().VCalidad; },
         {{"CODIGO", "Código", 80}, {"CALIDAD", "Calidad", 250}}},
        {{36},
         "TBanco",
         "Bancos",
         "BBanco",
         "SBanco",
         []() -> TIBDataGet& { return DMVistas().VBanco; },
         {{"CODIGOBANCO", "Código", 90},
          {"DENOMINACION", "Denominación", 250},
          {"TELEFONO", "Teléfono", 95},
          {"CUENTA", "Cuenta", 100},
          {"ENTIDAD", "Ent.", 45},
          {"SUCURSAL", "Suc.", 45},
          {"DIGITOCONTROL", "DC", 30}}},
        {{37},
         "TVehiculo",
         "Vehiculo",
         "BVehiculo",
         "SVehiculo",
         []() -> TIBDataGet& { return DMTablas().FVehiculo; },
         vehiculos},
        {{86},
         "TabBarcos",
         "Barcos y Amarres",
         "BBarcos",
         "SBarcos",
         []() -> TIBDataGet& { return DMTablas().FVehiculo; },
         vehiculos},
        {{40},
         "TabMaestroCuentas",
         "MaestroCuentas",
         "BMaestroCuentas",
         "SMaestroCuentas",
         []() -> TIBDataGet& { return DMFactu().FMaestroCuentas; },
         {{"CODIGOMAESTRO", "Código", 70},
          {"NUEVO", "Plan 2008", 70},
          {"DENOMINACION", "Denominación", 300},
          {"MASA", "Masa", 50},
          {"GASTO", "Gasto", 50}}},
        {{41},
         "TGastosAutonomos",
         "Gastos Autonomos",
         "BGastosAutonomos",
         "SGastosAutonomos",
         []() -> TIBDataGet& { return DMConta().FGastosAutonomos; },
         {{"CODIGOGASTO", "Código", 60}, {"DENOMINACION", "Denominación", 300}}},
        {{44},
         "TRemuneraciones",
         "Remuneraciones",
         "BRemuneraciones",
         "SRemuneraciones",
         []() -> TIBDataGet& { return DMVistas().VRemuneraciones; },
         {{"CODIGOCUENTAS", "Código", 90},
          {"DENOMINACION", "Denominación", 250},
          {"TELEFONO", "Teléfono", 95},
          {"NIF", "Nif", 90}}},
        {{49},
         "TabGraficos",
         "Graficos",
         "BGraficos",
         "SGraficos",
         []() -> TIBDataGet& { return DMFactu().FGraficos; },
         {{"CLASEA", "Carpeta", 150},
          {"CLASEB", "SubCarpeta", 150},
          {"FECHA", "Fecha Mod.", 80},
          {"DESCRIPCION", "Descripción", 250},
          {"USUARIO", "U.", 30}}},
        {{71},
         "TabChicos",
         "Chicos",
         "BChicos",
         "SChicos",
         []() -> TIBDataGet& { return DMTablas().FChicos; },
         {{"CODIGOCHICO", "Código", 60},
          {"NOMBRE", "Nombre", 200},
          {"MOVIL", "Móvil", 95},
          {"TELEFONO", "Teléfono", 95},
          {"DIRECCION", "Dirección", 200},
          {"NOMBREPAPA", "Papa", 120},
          {"NOMBREMAMA", "Mama", 120},
          {"MOVILPAPA", "Móvil Papa", 95},
          {"MOVILMAMA", "Móvil Mama", 95},
          {"OBSERVACIONES1", "Obs1", 200}}},
        {{80},
         "TabNuevoPlan",
         "NuevoPlan",
         "BNuevoPlan",
         "SNuevoPlan",
         []() -> TIBDataGet& { return DMConta().FNuevoPlan; },
         {{"CODIGO", "Código", 80},
          {"PYME", "Pyme", 40},
          {"DENOMINACION", "Denominación", 300},
          {"MASA", "Masa", 50},
          {"GASTO", "Gasto", 50}}},
        {{82},
         "TabTipoIncidencia",
         "Tipos Incidencia",
         "BTipoIncidencia",
         "STipoIncidencia",
         []() -> TIBDataGet& { return DMDCalidad().FTipoIncidencia; },
         {{"CODIGOTIPOINCIDENCIA", "Código", 60}, {"DENOMINACION", "Denominación", 300}}},
        {{83},
         "TabAreaIncidencia",
         "Area Incidencia",
         "BAreaIncidencia",
         "SAreaIncidencia",
         []() -> TIBDataGet& { return DMDCalidad().FAreaIncidencia; },
         {{"CODIGOAREAINCIDENCIA", "Código", 60}, {"DENOMINACION", "Denominación", 300}}},
    };
    return d;
}

// The view's model index of a cell the grid is drawing.
QModelIndex IndiceCelda(const TIBGridGet* g, const QRect& r, int columna) {
    // The cell's vertical centre is clamped into the viewport, so a cell rectangle reaching past
    // its edges still maps to a row through rowAt.
    const int y = std::clamp(r.center().y(), 0, std::max(0, g->viewport()->height() - 1));
    return g->model()->index(g->rowAt(y), columna);
}

}  // namespace

// comandos_ is built from *this before any control exists. FormCreate runs last because it selects
// a page and focuses its grid, which CreaControles and ConectaEventos must have made and wired by
// then.
THTABLAS::THTABLAS(QWidget* parent) : QWidget(parent), comandos_(std::make_unique<ComandosTablas>(*this)) {
    setObjectName(QStringLiteral("HTABLAS"));
    setWindowTitle(QStringLiteral("Mantenimiento Tablas"));
    abierta = this;
    CreaControles();
    CreaAcciones();
    ConectaEventos();
    FormCreate();
    resize(1020, 640);
    // Key preview: Escape and the navigator's keys are the form's before any control's.
    qApp->installEventFilter(this);
}

THTABLAS::~THTABLAS() {
    qApp->removeEventFilter(this);
    // The pointer is cleared only if it still points here, so the destruction of an older hub does
    // not drop a newer one.
    if (abierta == this) abierta = nullptr;
}

THTABLAS* THTABLAS::Instancia() { return abierta; }

// ---------------------------------------------------------------------------------------------
// Controls

void THTABLAS::CreaControles() {
    const MarcoHub marco = MarcoHub::Crea(this, "NTablas", QStringLiteral("Formas Pago"), 220);
    QVBoxLayout* raiz = marco.raiz;
    QHBoxLayout* fila = marco.fila;
    NTablas = marco.navegador;
    Etiqueta = marco.etiqueta;
    const auto boton = [&marco](const char* nombre, const QString& pista, QStyle::StandardPixmap dibujo) {
        return marco.Boton(nombre, pista, dibujo);
    };
    BSWinWord = boton("BSWinWord", QStringLiteral("Procesador Textos"), QStyle::SP_FileIcon);
    BSExcel = boton("BSExcel", QStringLiteral("Hojas Calculo"), QStyle::SP_FileDialogDetailedView);
    BSVistasSQL = boton("BSVistasSQL", QStringLiteral("Vistas SQL"), QStyle::SP_FileDialogInfoView);
    SBNorma43 = boton("SBNorma43", QStringLiteral("Norma 43"), QStyle::SP_DriveNetIcon);
    BSScanner = boton("BSScanner", QStringLiteral("Scanner"), QStyle::SP_DriveCDIcon);
    SPCambioCodigos = boton("SPCambioCodigos", QStringLiteral("Cambio Códigos"), QStyle::SP_BrowserReload);
    SpeedButton1 = boton("SpeedButton1", QString(), QStyle::SP_ArrowDown);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // All three popup entries only report that they are not available. Each lambda keeps its own
    // copy of the action's text.
    for (const auto& [nombre, texto] : {std::pair{"Clinetes1", "Clientes"},
                                        {"Proveedores1", "Proveedores"},
                                        {"RealizarCambio1", "Realizar Cambio"}}) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(texto));
        a->setObjectName(QLatin1String(nombre));
        connect(a, &QAction::triggered, this, [this, t = a->text()] { NoDisponible(t); });
    }
    SpeedButton1->setMenu(PopupMenu1);
    SpeedButton1->setPopupMode(QToolButton::InstantPopup);
    fila->addStretch(1);
    raiz->addLayout(fila);

    CMTablas = new TIBMenuCombo(this);
    CMTablas->setObjectName(QStringLiteral("CMTablas"));
    CMTablas->Etiqueta = QStringLiteral("&Menu Tablas");
    // The menu combo takes its actions from the hub itself.
    CMTablas->ActionList = this;
    raiz->addWidget(CMTablas);

    PTablas = new TIBPaginaControlGet(this);
    PTablas->setObjectName(QStringLiteral("PTablas"));
    raiz->addWidget(PTablas, 1);
    // The pages exist before the status bar is made.
    CreaPaginas();

    Barra = marco.Barra(panelesBarra_);
}

void THTABLAS::CreaPaginas() {
    // One Pagina per declaration, in declaration order. Each gets its own FuenteDatos, even where
    // two pages share a dataset (FVehiculo, FTarifasFamilia).
    for (const Declaracion& d : Declaraciones()) {
        auto p = std::make_unique<Pagina>();
        p->Tipos = d.Tipos;
        p->Conjunto = &d.Conjunto();
        p->Tope = d.Tope;
        p->Fuente = new FuenteDatos(this);
        p->Fuente->setObjectName(QLatin1String(d.Fuente));
        p->Fuente->setDataSet(p->Conjunto);
        p->Hoja = new QWidget;
        p->Hoja->setObjectName(QLatin1String(d.Hoja));
        auto* l = new QVBoxLayout(p->Hoja);
        l->setContentsMargins(0, 0, 0, 0);
        TIBGridGet* g = new TIBGridGet(p->Hoja);
        p->Rejilla = g;
        g->setObjectName(QLatin1String(d.Rejilla));
        for (const Columna& c : d.Columnas)
            g->Columns.Add(QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), c.Ancho);
        // Where the grid has a CAMBIOS column, which only the TarifasTanto declaration lists, that
        // column gets a "Si"/"No" pick list.
        if (TColumn* c = g->Columns.Items(g->IndiceColumna(QStringLiteral("CAMBIOS"))))
            c->PickList = {QStringLiteral("Si"), QStringLiteral("No")};
        g->SetDataSource(p->Fuente);
        // Browse lists: every change goes through the table's own card.
        g->ReadOnly = true;
        g->RojoNegativo = false;
        g->FilasPagina = 100;
        g->SetOptions(TDBGridOptions(dgTitles) | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                      dgRowSelect | dgMultiSelect);
        g->ModoConsulta();
        const QString rejilla = QLatin1String(d.Rejilla);
        // Three drawing cases. BNuevoPlan blanks a zero Gasto. The two rate grids get no handler,
        // so the grid's own drawing applies. Every other grid draws each cell the default way.
        if (rejilla == QLatin1String("BNuevoPlan")) {
            // Zero values blank; an expense code 0 is no expense, so its cell stays empty too.
            g->OnDrawColumnCell = [g](QObject* s, QPainter* pintor, const QRect& r, int col, TColumn* c,
                                      const QStyleOptionViewItem& e) {
                const QModelIndex i = IndiceCelda(g, r, col);
                bool entero = false;
                // " 0 " and "00" both read as the integer 0 and are blanked in the Gasto column.
                // "12" or a non-number is drawn by PintaCelda as usual.
                const int valor = i.data().toString().trimmed().toInt(&entero);
                if (c && c->Title.Caption == QLatin1String("Gasto") && entero && valor == 0) {
                    QStyleOptionViewItem o = e;
                    o.text.clear();
                    g->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, pintor, g);
                    return;
                }
                g->PintaCelda(s, pintor, r, col, c, e);
            };
        } else if (rejilla != QLatin1String("BTarifasTanto") && rejilla != QLatin1String("BTarifasPrecio")) {
            // Only the rate grids leave zero values blank; the other tables show what they hold.
            g->OnDrawColumnCell = [g](QObject*, QPainter* pintor, const QRect& r, int col, TColumn*,
                                      const QStyleOptionViewItem& e) {
                g->DibujoDefectoCelda(pintor, e, IndiceCelda(g, r, col));
            };
        }
        g->Loaded();
        l->addWidget(g);
        // Only the production formats page gets a read-only client field below its grid. It is
        // repainted whenever its source's data changes or the current row moves.
        if (rejilla == QLatin1String("BFormatoPro")) {
            auto* pie = new QHBoxLayout;
            auto* etiqueta = new QLabel(QStringLiteral("Cliente"), p->Hoja);
            EClientePro = new QLineEdit(p->Hoja);
            EClientePro->setObjectName(QStringLiteral("EClientePro"));
            EClientePro->setReadOnly(true);
            EClientePro->setFocusPolicy(Qt::NoFocus);
            etiqueta->setBuddy(EClientePro);
            pie->addWidget(etiqueta);
            pie->addWidget(EClientePro, 1);
            l->addLayout(pie);
            connect(p->Fuente, &FuenteDatos::dataChanged, this, [this] { PintaClientePro(); });
            connect(p->Fuente, &FuenteDatos::scrolled, this, [this] { PintaClientePro(); });
        }
        PTablas->addTab(p->Hoja, QString::fromUtf8(d.Titulo));
        paginas_.push_back(std::move(p));
    }
    PTablas->Loaded();
}

// ---------------------------------------------------------------------------------------------
// Pages by kind

const THTABLAS::Pagina* THTABLAS::PaginaDe(int tipo) const {
    // A linear search returning the first page that lists the kind; the result is null when no
    // page lists it. The four accessors below inherit that null.
    for (const auto& p : paginas_)
        if (std::find(p->Tipos.begin(), p->Tipos.end(), tipo) != p->Tipos.end()) return p.get();
    return nullptr;
}

QWidget* THTABLAS::PaginaTipo(int tipo) const {
    const Pagina* p = PaginaDe(tipo);
    return p ? p->Hoja : nullptr;
}

TIBGridGet* THTABLAS::RejillaTipo(int tipo) const {
    const Pagina* p = PaginaDe(tipo);
    return p ? p->Rejilla : nullptr;
}

FuenteDatos* THTABLAS::FuenteTipo(int tipo) const {
    const Pagina* p = PaginaDe(tipo);
    return p ? p->Fuente : nullptr;
}

TIBDataGet* THTABLAS::ConjuntoTipo(int tipo) const {
    const Pagina* p = PaginaDe(tipo);
    return p ? p->Conjunto : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Events of the navigator and the grids

void THTABLAS::Navega(const char* nombre, void (TIBDataGet::*paso)()) {
    // Only when a grid of the hub has the focus: the page shown may not be the kind's.
    const QWidget* foco = QApplication::focusWidget();
    // Finds the page whose grid has the focus or contains the focused widget. The step runs on
    // that grid's dataset under the command's name, and the search stops at the first match. When
    // no grid of the hub holds the focus, nothing moves.
    for (const auto& p : paginas_) {
        if (!foco || (foco != p->Rejilla && !p->Rejilla->isAncestorOf(foco))) continue;
        if (TIBDataGet* d = p->Rejilla->DataGet()) shell::EjecutaComando(lcTablas, nombre, [d, paso] { (d->*paso)(); });
        return;
    }
}

void THTABLAS::ConectaEventos() {
    // Each navigator button runs its ComandosTablas method wrapped in shell::EjecutaComando under
    // the command's name.
    NTablas->AlEditar = [this](QObject*) { shell::EjecutaComando(lcTablas, "editar", [this] { Comandos().Edita(); }); };
    NTablas->AlInsertar = [this](QObject*) {
        shell::EjecutaComando(lcTablas, "insertar", [this] { Comandos().Inserta(); });
    };
    NTablas->AlBuscar = [this](QObject*) { shell::EjecutaComando(lcTablas, "buscar", [this] { Comandos().Busca(); }); };
    NTablas->AlImprimir = [this](QObject*) {
        shell::EjecutaComando(lcTablas, "imprimir", [this] { Comandos().Imprime(); });
    };
    NTablas->AlBorrar = [this](QObject*) { shell::EjecutaComando(lcTablas, "borrar", [this] { Comandos().Borra(); }); };
    NTablas->AlPrimero = [this](QObject*) { Navega("primero", &TIBDataGet::Primero); };
    NTablas->AlAnterior = [this](QObject*) { Navega("anterior", &TIBDataGet::Anterior); };
    NTablas->AlSiguiente = [this](QObject*) { Navega("siguiente", &TIBDataGet::Siguiente); };
    NTablas->AlUltimo = [this](QObject*) { Navega("último", &TIBDataGet::Ultimo); };
    NTablas->Loaded();

    // Only these grids, matched by object name, turn the Delete key into a delete.
    static const QStringList borran = {QStringLiteral("BCuentas"),         QStringLiteral("BRepresentantes"),
                                       QStringLiteral("BGastosAutonomos"), QStringLiteral("BRemuneraciones"),
                                       QStringLiteral("BGraficos"),        QStringLiteral("BChicos")};
    for (const auto& p : paginas_) {
        TIBGridGet* g = p->Rejilla;
        const bool borra = borran.contains(g->objectName());
        // Setting tecla to 0 marks the key as taken. Enter and Return open the edit on every grid,
        // while Delete deletes only on the grids listed above.
        g->OnKeyDown = [this, borra](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                tecla = 0;
                shell::EjecutaComando(lcTablas, "editar", [this] { Comandos().Edita(); });
            } else if (borra && tecla == Qt::Key_Delete) {
                tecla = 0;
                shell::EjecutaComando(lcTablas, "borrar", [this] { Comandos().Borra(); });
            }
        };
        // The grid's own delete event fires on Delete in browse state and takes the key.
        if (borra)
            g->AlPulsarSuprimir = [this](QObject*) {
                shell::EjecutaComando(lcTablas, "borrar", [this] { Comandos().Borra(); });
            };
        // A double click opens the edit on every grid, the same as Enter.
        g->OnDblClick = [this](QObject*) { shell::EjecutaComando(lcTablas, "editar", [this] { Comandos().Edita(); }); };
    }
    // Called only after each grid's own handlers are set.
    Comandos().ConectaRejillas();

    ConectaHerramientas();
    connect(SPCambioCodigos, &QToolButton::clicked, this,
            [this] { EjecutaAccion(QStringLiteral("Cambio Códigos")); });
}

void THTABLAS::NoDisponible(const QString& que) {
    qCInfo(lcTablas, "Tablas: %s aún no disponible", qUtf8Printable(que));
    core::mensaje(core::TipoMensaje::Aviso, RegistroFormularios::TextoNoDisponible(que));
}

// ---------------------------------------------------------------------------------------------
// Creation

void THTABLAS::FormCreate() {
    // Pages change only through the hub's own commands.
    PTablas->tabBar()->hide();

    try {
        // The query kind is set to 1 before the payment-method page is shown and its grid focused.
        // processEvents lets that page show before CargaTipo loads it.
        DMFactu().TipoConsulta = 1;
        PTablas->setCurrentWidget(PaginaTipo(1));
        RejillaTipo(1)->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        // Loading can throw; the exception is logged below, and the hub still finishes creating.
        CargaTipo(1);
    } catch (const std::exception& e) {
        // The hub still opens; the user can choose the page again.
        qCWarning(lcTablas, "Tablas: la página de formas de pago no se pudo cargar: %s", e.what());
    }

    try {
        QStringList textos;
        // The panels' current texts go to PintaBarraEstado, and only the first min(panels, texts)
        // come back. With 3 panels and 2 texts returned, the third panel keeps its old text.
        for (const QLabel* l : panelesBarra_) textos << l->text();
        DMFactu().PintaBarraEstado(textos);
        for (int i = 0; i < panelesBarra_.size() && i < textos.size(); ++i) panelesBarra_[i]->setText(textos[i]);
    } catch (const std::exception& e) {
        // Only the status bar's texts: the hub works on without them.
        qCWarning(lcTablas, "Tablas: la barra de estado no se pudo pintar: %s", e.what());
    }

    // The menu is trimmed before the combo is loaded.
    RecortaMenu();
    CMTablas->Loaded();
}

// ---------------------------------------------------------------------------------------------
// Keys

bool THTABLAS::FormKeyDown(int tecla, Qt::KeyboardModifiers shift) {
    // Escape closes the hub unless one of these four datasets is open and out of browse state. In
    // that case the key goes on to the navigator below.
    if (tecla == Qt::Key_Escape) {
        // A row being typed in one of the grids that edit in place keeps the hub open.
        bool editando = false;
        for (const TIBDataGet* d :
             {&DMVistas().VCuentas, &DMTablas().FCentrosCoste, &DMTablas().FZonasVenta, &DMTablas().FDivisas})
            if (d->active() && d->state() != fb::DataSetState::Browse) editando = true;
        if (!editando) {
            close();
            return true;
        }
    }
    // The numeric pad's "+" on the accounts grid: the grid drops the pad flag before its handlers.
    if (tecla == Qt::Key_Plus && (shift & Qt::KeypadModifier)) {
        const QWidget* foco = QApplication::focusWidget();
        const TIBGridGet* cuentas = RejillaTipo(8);
        if (foco && cuentas && (foco == cuentas || cuentas->isAncestorOf(foco))) {
            FichaCuenta();
            return true;
        }
    }
    // The navigator sets k to 0 when it takes the key. A true return makes eventFilter consume the
    // event.
    int k = tecla;
    NTablas->ProcesaTecla(k, shift);
    return k == 0;
}

bool THTABLAS::eventFilter(QObject* objeto, QEvent* e) {
    // Only key presses aimed at widgets are handled, and only while the hub is visible; every
    // other event goes to the base filter.
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType() || !isVisible())
        return QWidget::eventFilter(objeto, e);
    // When PrimeraEntregaTecla returns false, the event passes on untouched.
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    bool tomada = false;
    // tomada is captured by reference, so it stays false if the wrapped command does not run the
    // lambda.
    shell::EjecutaComando(lcTablas, "tecla", [&] { tomada = FormKeyDown(k->key(), k->modifiers()); });
    return tomada;
}

// ---------------------------------------------------------------------------------------------
// Closing: the page's dataset stays open in its data module.

void THTABLAS::closeEvent(QCloseEvent* e) {
    // Closing clears the shown-hub pointer at once; the destructor checks it again.
    if (abierta == this) abierta = nullptr;
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Modal windows

int THTABLAS::EjecutaModal(QDialog& v) { return EjecutaDialogo ? EjecutaDialogo(v) : v.exec(); }

int THTABLAS::AbreFicha(const QString& clase, const std::function<void(QDialog&)>& prepara) {
    // The runner goes through EjecutaModal, so cards opened through AbreFicha also honour the
    // EjecutaDialogo hook.
    return fichamodal::Ejecuta(
        clase, this, prepara, [this](QDialog& d) { return EjecutaModal(d); }, lcTablas);
}

// ---------------------------------------------------------------------------------------------
// Registration

void RegistraTHTABLAS() { RegistroFormularios::instancia().RegistraUnica<THTABLAS>(QStringLiteral("THTABLAS")); }
