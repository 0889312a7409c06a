/*
 * Builds and runs the tile article card. A header of code and part fields sits above three pages:
 * general stock and packing, extended data with rates, and the save page. The tab bar is hidden,
 * so only the menu combo, the Av.Pag. buttons and the page keys switch pages. Every bound field
 * reads a column of the article or stock dataset of DMFactu through one of two data sources, and
 * the stock row is tied to the article for the current period until Cierre cuts the link. Checks,
 * name lookups and the save are done by a ReglasAzulejos built over the same article dataset; the
 * form only moves focus, fills name labels and maps results to a page.
 */
#include "ClienteServidor/Facturacion/prices/THAZULEJO.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/PiezasFichaArticulo.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasAzulejos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

using Parte = ReglasAzulejos::Parte;

// Both return references into the DMFactu module, so the card reads and writes the module's own
// current rows, not copies.
TIBDataGet& Articulos() { return DMFactu().FArticulos; }
TIBDataGet& Stocks() { return DMFactu().FSTocks; }

// Widths in pixels: 150 for code-like fields, 110 for numeric, date and combo fields.
constexpr int kAnchoCodigo = 150;
constexpr int kAnchoNumero = 110;

}  // namespace

// The order matters. The rules and both data sources must exist before CreaControles, because
// Campo binds each field to SArticulos or SStocks and the handlers wired there call reglas_. The
// two search hooks get defaults here and can be replaced after construction.
THAZULEJO::THAZULEJO(QWidget* parent)
    : FichaDialogo(QStringLiteral("HAZULEJO"), QStringLiteral("Mantenimiento Azulejos"), parent) {
    // Closing the card does not delete it; whoever owns it decides its lifetime.
    setAttribute(Qt::WA_DeleteOnClose, false);
    reglas_ = std::make_unique<ReglasAzulejos>(DMFactu(), Articulos());
    SArticulos = new FuenteDatos(this);
    SArticulos->setDataSet(&Articulos());
    SStocks = new FuenteDatos(this);
    SStocks->setDataSet(&Stocks());
    AbreBusqueda = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // True only when the registered compound search form ends with Accepted; EAlternativoBuscar
    // then reads the chosen code from DMFactu().CodigoBusqueda.
    AbreBusquedaCompuesta = [this] {
        return RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THBUSCARCOMPUESTO"), this) ==
               QDialog::Accepted;
    };
    CreaControles();
    // The stock row of the period follows the article.
    try {
        // The link is made only after the controls exist. A failure is logged and the card still
        // opens.
        PiezasFichaArticulo::EnlazaStocks(Stocks(), Articulos(), TAp().Periodo);
    } catch (const std::exception& e) {
        // Only the stock figures beside the card: it opens, and saves, without them.
        qCWarning(lcPrecios) << "Stock del azulejo:" << e.what();
    }
    // With the bar hidden, the page changes only through the actions, the Av.Pag. buttons and
    // FormKeyDown.
    PAzulejos->tabBar()->hide();
    PAzulejos->setCurrentWidget(TGenerales);
    FijaPaginas(PAzulejos, TFin, BOk);
    resize(820, 600);
    // The form sees the keys before its controls.
    VistaPreviaTeclas();
}

THAZULEJO::~THAZULEJO() { CierraAlDestruir(); }

// ---------------------------------------------------------------------------------------------
// Controls

TIBGet* THAZULEJO::Campo(QWidget* padre, const char* nombre, const char* columna, const QString& titulo, int ancho,
                         FuenteDatos* fuente) {
    // A field is bound only when a column is given. With nullptr it stays unbound, as the four
    // name labels do. An empty title also turns off the painted title, and an ancho of 0 leaves
    // the width free.
    auto* e = new TIBGet(padre);
    e->setObjectName(QLatin1String(nombre));
    if (columna) {
        e->PonDataSource(fuente);
        e->PonDataField(QLatin1String(columna));
    }
    e->Titulo = titulo;
    e->PintaTitulo = !titulo.isEmpty();
    if (ancho > 0) e->setFixedWidth(ancho);
    return e;
}

// Each menu item triggers the action of the same text, which jumps to its page and focuses that
// page's first field. The handlers are wired last because they capture field pointers that are
// only set by the Crea* calls above.
void THAZULEJO::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    AGenerales = new QAction(QStringLiteral("Generales"), this);
    AExtendidos = new QAction(QStringLiteral("Extendidos"), this);
    AFin = new QAction(QStringLiteral("Fin"), this);
    addActions({AGenerales, AExtendidos, AFin});
    connect(AGenerales, &QAction::triggered, this, [this] { Pagina(TGenerales, EPiezasMetros); });
    connect(AExtendidos, &QAction::triggered, this, [this] { Pagina(TExtendidos, EObs1); });
    connect(AFin, &QAction::triggered, this, [this] { Pagina(TFin, BOk); });
    MCAzulejos = new TIBMenuCombo(this);
    MCAzulejos->setObjectName(QStringLiteral("MCAzulejos"));
    MCAzulejos->Etiqueta = QStringLiteral("&Menu Articulos");
    MCAzulejos->ActionList = this;
    MCAzulejos->Items = QStringList{AGenerales->text(), AExtendidos->text(), AFin->text()};
    raiz->addWidget(MCAzulejos);
    raiz->addWidget(CreaCabecera());

    PAzulejos = new TIBPaginaControlGet(this);
    PAzulejos->setObjectName(QStringLiteral("PAzulejos"));
    TGenerales = CreaGenerales();
    TExtendidos = CreaExtendidos();
    TFin = CreaFin();
    PAzulejos->addTab(TGenerales, QStringLiteral("Generales"));
    PAzulejos->addTab(TExtendidos, QStringLiteral("Extendidos"));
    PAzulejos->addTab(TFin, QStringLiteral("Fin"));
    PAzulejos->Loaded();
    raiz->addWidget(PAzulejos, 1);

    // Loaded runs only after every page is built, so findChildren reaches the fields of the header
    // and of all three pages.
    for (TIBGet* e : findChildren<TIBGet*>()) e->Loaded();
    for (TIBDBComboGet* c : findChildren<TIBDBComboGet*>()) c->Loaded();

    // Each handler is a user command: a failed read is shown once, here, and never taken for a
    // code that does not exist.
    ECodigo->OnExit = [this](QObject*) { ECodigoExit(); };
    // Parts 1 to 3 are format, quality and colour. A failed exit puts the focus back in the field.
    // The search refreshes that part's name and then the supplier's. Enter is taken by
    // eventFilter.
    for (int p = 1; p <= 3; ++p) {
        CampoParte(p)->OnExit = [this, p](QObject*) {
            if (!shell::EjecutaComando(lcPrecios, "Saliendo de la parte del azulejo", [this, p] { ParteExit(p); }))
                CampoParte(p)->setFocus(Qt::OtherFocusReason);
        };
        CampoParte(p)->AlBuscar = [this, p](QObject*) {
            shell::EjecutaComando(lcPrecios, "Buscando la parte del azulejo", [this, p] {
                BuscaCampo(p);
                MuestraNombres(p);
            });
        };
        CampoParte(p)->installEventFilter(this);
    }
    EProveedor->installEventFilter(this);
    ETipo->AlBuscar = [this](QObject*) {
        shell::EjecutaComando(lcPrecios, "Tipos de azulejo", [this] { DespliegaTipos(); });
    };
    // textEdited fires only on typing, not on setText, so EligeTipo's setText does not run the
    // unit lookup again.
    connect(ETipo, &QLineEdit::textEdited, this,
            [this] { shell::EjecutaComando(lcPrecios, "Unidades del tipo de azulejo", [this] { ETipoTecleado(); }); });
    // With this filter, Enter in the open drop-down picks the type.
    CTipo->installEventFilter(this);
    EAlternativo->AlBuscar = [this](QObject*) { EAlternativoBuscar(); };
}

// Column 0 is left empty at a minimum of 130 pixels and the fields start in column 1. The name
// labels span columns 2 and 3, and only column 3 stretches. Row 4 holds reference, barcode and
// type side by side.
QWidget* THAZULEJO::CreaCabecera() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelAzulejos"));
    auto* g = new QGridLayout(panel);
    g->setColumnStretch(3, 1);
    ECodigo = Campo(panel, "ECodigo", "CodigoArticulos", QStringLiteral("Código /Denom."), kAnchoCodigo, SArticulos);
    EModelo = Campo(panel, "EModelo", "Modelo", QString(), 0, SArticulos);
    EFormato = Campo(panel, "EFormato", "Formato", QStringLiteral("Formato"), kAnchoCodigo, SArticulos);
    ENombreFormato = Campo(panel, "ENombreFormato", nullptr, QString(), 0, nullptr);
    ECalidad = Campo(panel, "ECalidad", "Calidad", QStringLiteral("Calidad"), kAnchoCodigo, SArticulos);
    ENombreCalidad = Campo(panel, "ENombreCalidad", nullptr, QString(), 0, nullptr);
    EColor = Campo(panel, "EColor", "Color", QStringLiteral("Color"), kAnchoCodigo, SArticulos);
    ENombreColor = Campo(panel, "ENombreColor", nullptr, QString(), 0, nullptr);
    EReferencia =
        Campo(panel, "EReferencia", "Referencia", QStringLiteral("Su Ref./Barras/Tipo"), kAnchoCodigo, SArticulos);
    EBarras = Campo(panel, "EBarras", "Barras", QString(), kAnchoCodigo, SArticulos);
    ETipo = Campo(panel, "ETipo", "Tipo", QString(), 0, SArticulos);
    // CTipo starts hidden. It shares ETipo's parent, so DespliegaTipos can lay it exactly over
    // ETipo's geometry. EligeTipo or Escape hides it again.
    CTipo = new QComboBox(panel);
    CTipo->setObjectName(QStringLiteral("CTipo"));
    CTipo->hide();
    EProveedor = Campo(panel, "EProveedor", "Proveedor1", QStringLiteral("Proveedor"), kAnchoCodigo, SArticulos);
    ENombreProveedor = Campo(panel, "ENombreProveedor", nullptr, QString(), 0, nullptr);
    // The name labels only show what lookups put there, and with no focus focusNextChild steps
    // over them.
    for (TIBGet* e : {ENombreFormato, ENombreCalidad, ENombreColor, ENombreProveedor}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    g->addWidget(ECodigo, 0, 1);
    g->addWidget(EModelo, 0, 2, 1, 2);
    g->addWidget(EFormato, 1, 1);
    g->addWidget(ENombreFormato, 1, 2, 1, 2);
    g->addWidget(ECalidad, 2, 1);
    g->addWidget(ENombreCalidad, 2, 2, 1, 2);
    g->addWidget(EColor, 3, 1);
    g->addWidget(ENombreColor, 3, 2, 1, 2);
    g->addWidget(EReferencia, 4, 1);
    g->addWidget(EBarras, 4, 2);
    g->addWidget(ETipo, 4, 3);
    g->addWidget(EProveedor, 5, 1);
    g->addWidget(ENombreProveedor, 5, 2, 1, 2);
    g->setColumnMinimumWidth(0, 130);
    return panel;
}

QWidget* THAZULEJO::CreaGenerales() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TGenerales"));
    auto* v = new QVBoxLayout(pagina);
    auto* fila = new QHBoxLayout;

    auto* stock = new QGroupBox(pagina);
    auto* gs = new QGridLayout(stock);
    gs->setColumnMinimumWidth(0, 130);
    // marcado marks the fields collected into marcados_, the ones DesconectaCamposMarcados
    // detaches.
    struct DatoStock {
        const char* nombre;
        const char* columna;
        const char* titulo;  // empty: beside the one before
        bool marcado;
    };
    static constexpr DatoStock kStock[] = {
        {"EUnidadesA", "UnidadesA", "Actuales", true},
        {"EPrecioA", "PrecioA", "", true},
        {"EUnidadesI", "UnidadesI", "Iniciales", false},
        {"EPrecioI", "PrecioI", "", false},
        {"EUnidadesC", "UnidadesC", "Unidades", true},
        {"EPrecioC", "PrecioC", "Importes", true},
        {"EUnidadesV", "UnidadesV", "Ventas", true},
        {"EPrecioV", "PrecioV", "", true},
        {"EPrecioMedioC", "PrecioMedioC", "Precios Medios", true},
        {"EPrecioUltimaC", "PrecioUltimaC", "Precios Ultimos", true},
        {"EPrecioMedioV", "PrecioMedioV", "P.M.V.", true},
        {"EPrecioUltimaV", "PrecioUltimaV", "PrecioUltimaV", true},
        {"EAnteriorC", "AnteriorC", "Compras Per. Ant.", true},
        {"EAnteriorV", "AnteriorV", "Ventas Per. Ant.", true},
        {"EHistoricoC", "HistoricoC", "Histórico Compras", true},
        {"EHistoricoV", "HistoricoV", "Histórico Ventas", true},
        {"EPendientesServir", "PendientesServir", "Serv./Rec.", true},
        {"EPendientesRecibir", "PendientesRecibir", "", true},
        {"EFechaUltimaCompra", "FechaUltimaCompra", "Fechas Ultimas", true},
        {"EFechaUltimaVenta", "FechaUltimaVenta", "Ult. Venta", true},
        {"EReguladas", "Reguladas", "Reguladas", true},
        {"EReservadas", "Reservadas", "Reservas", true},
        {"EPrecioUltimaR", "PrecioUltimaR", "Precio Ult. Real", false},
    };
    // f starts at -1 so the first titled entry lands on row 0. A titled entry opens a new row at
    // column 1; an untitled one takes the next column of the same row. Trace: EUnidadesA (0,1),
    // EPrecioA (0,2), EUnidadesI (1,1), EPrecioI (1,2), EUnidadesC (2,1), and EPrecioC, titled
    // "Importes", at (3,1).
    int f = -1, c = 1;
    for (const DatoStock& d : kStock) {
        const bool junto = *d.titulo == '\0';
        if (!junto) {
            ++f;
            c = 1;
        }
        TIBGet* e = Campo(stock, d.nombre, d.columna, QString::fromUtf8(d.titulo), kAnchoNumero, SStocks);
        e->PintaTitulo = !junto;
        e->setReadOnly(true);
        gs->addWidget(e, f, c++);
        // EUnidadesI, EPrecioI and EPrecioUltimaR are not marked, so they stay bound when the
        // marked fields are detached.
        if (d.marcado) marcados_.push_back(e);
    }
    // The stretch row below the last filled row keeps the fields packed at the top.
    gs->setRowStretch(f + 1, 1);
    fila->addWidget(stock, 1);

    auto* embalaje = new QGroupBox(pagina);
    auto* ge = new QGridLayout(embalaje);
    ge->setColumnMinimumWidth(0, 110);
    EMinimos = Campo(embalaje, "EMinimos", "Minimos", QStringLiteral("Mínimos/ CN8"), kAnchoNumero, SArticulos);
    EEstadistico = Campo(embalaje, "EEstadistico", "Estadistica", QString(), kAnchoNumero, SArticulos);
    EPiezasMetros =
        Campo(embalaje, "EPiezasMetros", "PiezasMetro", QStringLiteral("Piezas/Metro"), kAnchoNumero, SArticulos);
    EMetrosCaja = Campo(embalaje, "EMetrosCaja", "MetrosCaja", QStringLiteral("Metros/Caja"), kAnchoNumero, SArticulos);
    EPiezasCaja = Campo(embalaje, "EPiezasCaja", "PiezasCaja", QStringLiteral("Piezas Caja"), kAnchoNumero, SArticulos);
    ECajasPalet = Campo(embalaje, "ECajasPalet", "CajasPalet", QStringLiteral("Cajas/Palet"), kAnchoNumero, SArticulos);
    EPeso = Campo(embalaje, "EPeso", "Peso", QStringLiteral("Peso/Caja"), kAnchoNumero, SArticulos);
    // Each combo is bound to an article column and filled from one of the fixed lists in
    // ReglasAzulejos, so its text is one of those items.
    const auto combo = [&](const char* nombre, const char* columna, const QString& etiqueta, const QStringList& items) {
        auto* cb = new TIBDBComboGet(embalaje);
        cb->setObjectName(QLatin1String(nombre));
        cb->Etiqueta = etiqueta;
        cb->PonDataSource(SArticulos);
        cb->PonDataField(QLatin1String(columna));
        cb->addItems(items);
        cb->setFixedWidth(kAnchoNumero);
        return cb;
    };
    CUnidades = combo("CUnidades", "NombreUnidades", QStringLiteral("Unidades"), ReglasAzulejos::Unidades);
    CStocka = combo("CStocka", "Stock", QStringLiteral("Cuenta Stock"), ReglasAzulejos::SiNo);
    CVisible = combo("CVisible", "Visible", QStringLiteral("Visible"), ReglasAzulejos::SiNo);
    CObsoleto = combo("CObsoleto", "Obsoleto", QStringLiteral("Obsoleto"), ReglasAzulejos::NoSi);
    // Mínimos and Estadística share row 0; every other packing control takes its own row in column
    // 1.
    int r = 0;
    ge->addWidget(EMinimos, r, 1);
    ge->addWidget(EEstadistico, r++, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{EPiezasMetros, EMetrosCaja, EPiezasCaja, ECajasPalet, EPeso,
                                                      CUnidades, CStocka, CVisible, CObsoleto})
        ge->addWidget(w, r++, 1);
    ge->setRowStretch(r, 1);
    fila->addWidget(embalaje);
    v->addLayout(fila, 1);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    auto* av = new TIBBoton(pagina);
    av->setObjectName(QStringLiteral("BAvPagGenerales"));
    av->setText(QStringLiteral("Av.Pag."));
    av->setMinimumSize(90, 30);
    pie->addWidget(av);
    v->addLayout(pie);
    connect(av, &QPushButton::clicked, this, [this] { Pagina(TExtendidos, EObs1); });
    return pagina;
}

QWidget* THAZULEJO::CreaExtendidos() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TExtendidos"));
    auto* v = new QVBoxLayout(pagina);
    auto* fila = new QHBoxLayout;
    auto* datos = new QGroupBox(QStringLiteral(" Datos Extendidos "), pagina);
    auto* g = new QGridLayout(datos);
    g->setColumnMinimumWidth(0, 110);
    g->setColumnStretch(1, 1);
    EObs1 = Campo(datos, "EObs1", "Obs1", QStringLiteral("Observaciones"), 0, SArticulos);
    EObs2 = Campo(datos, "EObs2", "Obs2", QString(), 0, SArticulos);
    EObs3 = Campo(datos, "EObs3", "Obs3", QString(), 0, SArticulos);
    EObs4 = Campo(datos, "EObs4", "Obs4", QString(), 0, SArticulos);
    EAlternativo =
        Campo(datos, "EAlternativo", "Alternativo1", QStringLiteral("Alternativo"), kAnchoCodigo, SArticulos);
    CIva = new TIBDBComboGet(datos);
    CIva->setObjectName(QStringLiteral("CIva"));
    CIva->Etiqueta = QStringLiteral("Iva");
    CIva->PonDataSource(SArticulos);
    CIva->PonDataField(QStringLiteral("Iva"));
    // The blank first item makes the index equal the VAT class, 1 to 5, which Activacion relies
    // on. A class with no text from TextoIva still gets an empty item, so the later indices stay
    // aligned.
    CIva->addItem(QString());
    for (int clase = 1; clase <= 5; ++clase) CIva->addItem(ReglasAzulejos::TextoIva(clase).value_or(QString()));
    CIva->setFixedWidth(kAnchoNumero);
    EFechaAlta = Campo(datos, "EFechaAlta", "FechaAlta", QStringLiteral("Alta"), kAnchoNumero, SArticulos);
    EFechaAlta->setReadOnly(true);
    marcados_.push_back(EFechaAlta);
    // Unlike its neighbours, this date comes from the stock row. Like EFechaAlta, it is read-only
    // and marked for detaching.
    auto* actualizacion = Campo(datos, "EFechaActualizacion", "FechaActualizacion", QStringLiteral("Actualización"),
                                kAnchoNumero, SStocks);
    actualizacion->setReadOnly(true);
    marcados_.push_back(actualizacion);
    ECompras = Campo(datos, "ECompras", "Compras", QStringLiteral("Compras"), kAnchoNumero, SArticulos);
    EVentas = Campo(datos, "EVentas", "Ventas", QStringLiteral("Ventas"), kAnchoNumero, SArticulos);
    int r = 0;
    // The observation lines span columns 1 and 2. The fields after them are left-aligned, one per
    // row.
    for (QWidget* w : std::initializer_list<QWidget*>{EObs1, EObs2, EObs3, EObs4}) g->addWidget(w, r++, 1, 1, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{EAlternativo, CIva, EFechaAlta, actualizacion, ECompras, EVentas})
        g->addWidget(w, r++, 1, Qt::AlignLeft);
    g->setRowStretch(r, 1);
    fila->addWidget(datos, 1);

    auto* tarifas = new QGroupBox(QStringLiteral(" Tárifas "), pagina);
    auto* gt = new QGridLayout(tarifas);
    gt->setColumnMinimumWidth(0, 80);
    // Names and columns are built from the index: i = 0 gives field "ETarifa1" on column
    // "Tarifa1", and i = 5 gives "ETarifa6" on "Tarifa6".
    for (int i = 0; i < 6; ++i) {
        const QByteArray nombre = "ETarifa" + QByteArray::number(i + 1);
        const QByteArray columna = "Tarifa" + QByteArray::number(i + 1);
        ETarifa[i] = Campo(tarifas, nombre.constData(), columna.constData(), QStringLiteral("Tárifa%1").arg(i + 1),
                           kAnchoNumero, SArticulos);
        gt->addWidget(ETarifa[i], i, 1);
    }
    gt->setRowStretch(6, 1);
    fila->addWidget(tarifas);
    v->addLayout(fila, 1);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    auto* av = new TIBBoton(pagina);
    av->setObjectName(QStringLiteral("BAvPagExtendidos"));
    av->setText(QStringLiteral("Av.Pag."));
    av->setMinimumSize(90, 30);
    pie->addWidget(av);
    v->addLayout(pie);
    connect(av, &QPushButton::clicked, this, [this] { Pagina(TFin, BOk); });
    return pagina;
}

QWidget* THAZULEJO::CreaFin() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFin"));
    BOk = BotonFin(pagina, "BOk", QStringLiteral("Grabar"), 16, true);
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    return pagina;
}

// 1 is format, 2 is quality, and any other value is colour. NombreParte uses the same mapping for
// the name labels.
TIBGet* THAZULEJO::CampoParte(int parte) const { return parte == 1 ? EFormato : parte == 2 ? ECalidad : EColor; }
TIBGet* THAZULEJO::NombreParte(int parte) const {
    return parte == 1 ? ENombreFormato : parte == 2 ? ENombreCalidad : ENombreColor;
}

// ---------------------------------------------------------------------------------------------
// Life

void THAZULEJO::DesconectaCamposMarcados() {
    // This covers the marked stock fields plus EFechaAlta and the update date added on the
    // extended page.
    for (TIBGet* e : marcados_) PiezasFichaArticulo::DesconectaCampo(*e);
}

// On insert, the application's default VAT class is preselected when it is 1 to 5; the blank item
// keeps index and class equal. Otherwise the names of all three parts and the supplier are shown.
// Then any combo left with no selection takes its first item.
void THAZULEJO::Activacion() {
    if (reglas_->Insertando()) {
        const int clase = TAp().IvaDefecto;
        if (clase >= 1 && clase <= 5) CIva->setCurrentIndex(clase);
    } else {
        shell::EjecutaComando(lcPrecios, "Nombres del azulejo", [this] { MuestraNombres(0); });
    }
    for (TIBDBComboGet* c : {CUnidades, CStocka, CVisible, CObsoleto})
        if (c->currentIndex() < 0) c->SeleccionaPrimero();
}

void THAZULEJO::Cierre() {
    // The stock dataset is shared: it must not follow the articles once the card is gone.
    Stocks().setMaster(nullptr);
    reglas_->Cierra();
}

// ---------------------------------------------------------------------------------------------
// Fields

void THAZULEJO::ECodigoExit() {
    using S = ReglasAzulejos::SalidaCodigo;
    // Focus stays on the code only for Existe or NoHomogeneo; any other outcome lets it move on.
    const S s = reglas_->SalidaCodigoArticulo();
    if (s == S::Existe || s == S::NoHomogeneo) ECodigo->setFocus(Qt::OtherFocusReason);
}

// The label is cleared first so a refused code never leaves an old name. No name from SalidaParte
// means a refusal, and the focus returns to the field.
void THAZULEJO::ParteExit(int parte) {
    const Parte p = static_cast<Parte>(parte);
    NombreParte(parte)->clear();
    const auto nombre = reglas_->SalidaParte(p);
    if (!nombre) {
        CampoParte(parte)->setFocus(Qt::OtherFocusReason);
        return;
    }
    NombreParte(parte)->setText(*nombre);
}

// An empty field opens the search instead of a check. The dataset's updatingRecord is signalled
// before the rules look at the part.
void THAZULEJO::ParteIntro(int parte) {
    TIBGet* campo = CampoParte(parte);
    if (campo->text().trimmed().isEmpty()) {
        BuscaCampo(parte);
        MuestraNombres(parte);
        return;
    }
    emit Articulos().updatingRecord();
    const bool conocido = reglas_->CompruebaParte(static_cast<Parte>(parte));
    // Quality shows its name even when the code is unknown; format and colour show it only when
    // known. Any unknown code keeps the focus.
    if (conocido || parte == 2) MuestraNombres(parte);
    if (!conocido) campo->setFocus(Qt::OtherFocusReason);
}

void THAZULEJO::BuscaCampo(int parte) {
    TIBGet* campo = CampoParte(parte);
    // A cancel returns the focus to the field. The chosen value is written to its column only
    // while the rules report editing; the field's text then comes through the binding.
    const auto r = BuscaTipo(AbreBusqueda, static_cast<quint8>(31 + parte));  // 32 format, 33 quality, 34 colour
    if (!r) {
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString elegido = parte == 1   ? QString(r->FormatoBusqueda)
                            : parte == 2 ? QString(r->CalidadBusqueda)
                                         : QString(r->ColorBusqueda);
    if (reglas_->Editando()) {
        const char* columna = parte == 1 ? "Formato" : parte == 2 ? "Calidad" : "Color";
        Articulos().fieldByName(QLatin1String(columna)).setString(elegido.trimmed());
    }
}

// 0 refreshes all three parts, 1 to 3 only that part. An inactive dataset or a missing column
// gives an empty code, and a missing name shows as an empty label. The supplier is always
// refreshed at the end.
void THAZULEJO::MuestraNombres(int parte) {
    TIBDataGet& a = Articulos();
    for (int p = 1; p <= 3; ++p) {
        if (parte != 0 && parte != p) continue;
        const char* columna = p == 1 ? "Formato" : p == 2 ? "Calidad" : "Color";
        const fb::Field* f = a.active() ? a.findField(QLatin1String(columna)) : nullptr;
        const QString codigo = f ? f->asString().trimmed() : QString();
        NombreParte(p)->setText(reglas_->NombreParte(static_cast<Parte>(p), codigo).value_or(QString()));
    }
    MuestraProveedor();
}

void THAZULEJO::MuestraProveedor() {
    // The code is taken from the field's text; text that is not a number becomes 0 through toInt.
    ENombreProveedor->setText(reglas_->NombreProveedor(EProveedor->text().trimmed().toInt()));
}

// The supplier search (type 3) opens only when the typed code has no name. A chosen row is written
// to Proveedor1 and to the field only while editing. CompruebaProveedor then checks the text, and
// a refusal keeps the focus. The name is refreshed again so it matches the final code.
void THAZULEJO::EProveedorIntro() {
    MuestraProveedor();
    const auto r = ENombreProveedor->text().isEmpty() ? BuscaTipo(AbreBusqueda, 3) : std::nullopt;
    if (r && reglas_->Editando()) {
        Articulos().fieldByName(QStringLiteral("Proveedor1")).setInteger(r->ProveedorBusqueda);
        EProveedor->setText(QString::number(r->ProveedorBusqueda));
        EProveedor->selectAll();
    }
    if (!reglas_->CompruebaProveedor(EProveedor->text())) EProveedor->setFocus(Qt::OtherFocusReason);
    MuestraProveedor();
}

// Nothing changes for empty text or a type the rules give no unit for. A unit missing from the
// combo makes findText return -1, which leaves the combo with no selection. The column is written
// only while editing.
void THAZULEJO::ETipoTecleado() {
    const QString texto = ETipo->text();
    if (texto.isEmpty()) return;
    const QString unidad = reglas_->UnidadesDeTipo(texto);
    if (unidad.isEmpty()) return;
    CUnidades->setCurrentIndex(CUnidades->findText(unidad));
    if (reglas_->Editando()) Articulos().fieldByName(QStringLiteral("NombreUnidades")).setString(unidad);
}

// The list is refilled on each call. The current type is preselected; when it is not found, max
// turns findText's -1 into 0, the first item.
void THAZULEJO::DespliegaTipos() {
    CTipo->clear();
    CTipo->addItems(reglas_->Tipos());
    CTipo->setGeometry(ETipo->geometry());
    CTipo->setCurrentIndex(std::max(0, CTipo->findText(ETipo->text().trimmed())));
    CTipo->show();
    CTipo->raise();
    CTipo->setFocus(Qt::OtherFocusReason);
}

// The column is written only while editing. ETipo's text is set directly either way, and the focus
// moves on to EBarras.
void THAZULEJO::EligeTipo() {
    const QString tipo = CTipo->currentText();
    if (reglas_->Editando()) Articulos().fieldByName(QStringLiteral("Tipo")).setString(tipo);
    ETipo->setText(tipo);
    CTipo->hide();
    EBarras->setFocus(Qt::OtherFocusReason);
}

// This returns early when there is no compound search hook, when nothing was chosen, or when the
// rules are not editing.
void THAZULEJO::EAlternativoBuscar() {
    if (!AbreBusquedaCompuesta || !AbreBusquedaCompuesta()) return;
    if (!reglas_->Editando()) return;
    Articulos().fieldByName(QStringLiteral("Alternativo1")).setString(DMFactu().CodigoBusqueda);
    EAlternativo->selectAll();
}

// The selector values are the combos' visible texts, not their indices. The result picks the page:
// Grabado closes with accept; a duplicate or a missing supplier goes to the general page at
// EModelo; a missing or existing code goes to ECodigo; SinEdicion and FalloBaseDatos leave the
// card as it is.
void THAZULEJO::BOkClick() {
    // The stock figures go blank: their read is over.
    fb::Transaction* ts = Stocks().transaction();
    if (ts && ts->active()) fb::rollbackQuietly(*ts);
    ReglasAzulejos::Selectores s;
    s.Unidades = CUnidades->currentText();
    s.Stock = CStocka->currentText();
    s.Visible = CVisible->currentText();
    s.Obsoleto = CObsoleto->currentText();
    using R = ReglasAzulejos::Resultado;
    switch (reglas_->Graba(s)) {
        case R::Grabado: accept(); break;
        case R::Duplicado:
        case R::FaltaProveedor: Pagina(TGenerales, EModelo); break;
        case R::FaltaCodigo:
        case R::CodigoExiste: Pagina(TGenerales, ECodigo); break;
        case R::SinEdicion:
        case R::FalloBaseDatos: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Keys

bool THAZULEJO::FormKeyDown(int tecla) {
    // Escape first closes an open type drop-down and returns to ETipo; only an Escape with the
    // drop-down closed rejects the card. On the save page, End returns false so the key reaches
    // the focused control. Landing on TFin through the page keys calls BOk->AjustaAlPadre.
    switch (tecla) {
        case Qt::Key_Escape:
            if (CTipo->isVisible()) {
                CTipo->hide();
                ETipo->setFocus(Qt::OtherFocusReason);
                return true;
            }
            reject();
            return true;
        case Qt::Key_End:
            if (PAzulejos->currentWidget() == TFin) return false;
            Pagina(TFin, BOk);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            PAzulejos->CambiaPagina(tecla);
            if (PAzulejos->currentWidget() == TFin) BOk->AjustaAlPadre();
            return true;
        default: return false;
    }
}

// Only key presses on widgets are examined. Enter means Return or keypad Enter with no modifier.
// Anything not taken here goes to FichaDialogo.
bool THAZULEJO::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return FichaDialogo::eventFilter(objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool intro = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier;
    if (intro && objeto == CTipo) {
        EligeTipo();
        return true;
    }
    if (intro) {
        for (int p = 1; p <= 3; ++p)
            if (objeto == CampoParte(p)) {
                if (!shell::EjecutaComando(lcPrecios, "Comprobando la parte del azulejo",
                                           [this, p] { ParteIntro(p); })) {
                    CampoParte(p)->setFocus(Qt::OtherFocusReason);
                    return true;
                }
                // On a known code the focus moves on as Enter does.
                if (CampoParte(p)->hasFocus() && NombreParte(p)->text().isEmpty() == false) focusNextChild();
                return true;
            }
        if (objeto == EProveedor) {
            if (!shell::EjecutaComando(lcPrecios, "Comprobando el proveedor del azulejo",
                                       [this] { EProveedorIntro(); })) {
                EProveedor->setFocus(Qt::OtherFocusReason);
                return true;
            }
            // As with the parts, the focus moves on only once the supplier has a name.
            if (!ENombreProveedor->text().isEmpty()) focusNextChild();
            return true;
        }
    }
    return FichaDialogo::eventFilter(objeto, e);
}

// Only the key code is passed on, so modifiers play no part in FormKeyDown.
bool THAZULEJO::TeclaFicha(QObject*, QKeyEvent& tecla) { return FormKeyDown(tecla.key()); }

// The card is registered under "THAZULEJO" so RegistroFormularios can build it by name; each call
// makes a new card with the given parent.
void RegistraTHAZULEJO() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THAZULEJO"),
                                              [](QWidget* padre) -> QWidget* { return new THAZULEJO(padre); });
}
