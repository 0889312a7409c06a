// The pages of the article card: the header panel, the rates and stock figures, the general data
// and the save page, each control bound to FArticulos (or, for the period's figures, FSTocks).
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Builds the article card's controls: a menu combo with the card's actions, the header panel, and
// a page control whose tabs come from the Crea* builders. Campo and Lista create controls bound to
// a field of a data source, SArticulos unless another is given. Rejilla places each caption and
// its controls in a pair of grid columns. The period's stock figures are read-only. Marcado adds
// them to marcados_, and those bound to SStocks also go into EStocks. ConectaPaginas uses the
// actions and pages made by CreaControles, so it must run after it.
const QStringList& NoSi() {
    // Built on the first call and then shared by every combo that lists these options.
    static const QStringList l{QStringLiteral("No"), QStringLiteral("Si")};
    return l;
}
const QStringList& SiNo() {
    static const QStringList l{QStringLiteral("Si"), QStringLiteral("No")};
    return l;
}

// Fixes the width at the average character width times caracteres, plus 14 pixels. For example,
// with characters 7 pixels wide, 22 gives 7 × 22 + 14 = 168 pixels. Being fixed, the width ignores
// the grid's stretch.
void Ancho(QWidget* w, int caracteres) { w->setFixedWidth(w->fontMetrics().averageCharWidth() * caracteres + 14); }

// The buddy ties the caption to its control. The map page relies on this to show or hide captions
// by their buddy.
QLabel* Titulo(const QString& texto, QWidget* companero = nullptr) {
    auto* l = new QLabel(texto);
    if (companero) l->setBuddy(companero);
    return l;
}

// Caption and controls in pairs of columns of a grid: Pon(fila, par, ...) fills the pair.
class Rejilla {
public:
    // Installs the grid on padre, which takes ownership of it.
    explicit Rejilla(QWidget* padre) : g_(new QGridLayout(padre)) {
        g_->setHorizontalSpacing(6);
        g_->setVerticalSpacing(4);
    }
    // Wraps a grid with no parent yet; the caller must add r.g() to a layout, or it is never
    // shown.
    explicit Rejilla(QGridLayout* g) : g_(g) {}
    // Puts the caption in column par × 2, aligned right, and the controls in a row in column par ×
    // 2 + 1, ending in a stretch. For example, par 1 uses columns 2 and 3. An empty title adds no
    // caption and returns null. With a title, controles must hold at least one control, because
    // the first becomes the caption's buddy.
    QLabel* Pon(int fila, int par, const QString& titulo, std::initializer_list<QWidget*> controles) {
        QLabel* l = nullptr;
        if (!titulo.isEmpty()) {
            l = Titulo(titulo, *controles.begin());
            g_->addWidget(l, fila, par * 2, Qt::AlignRight | Qt::AlignVCenter);
        }
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget* w : controles) h->addWidget(w);
        h->addStretch(1);
        g_->addLayout(h, fila, par * 2 + 1);
        return l;
    }
    QGridLayout* g() const { return g_; }

private:
    QGridLayout* g_;
};

}  // namespace

TIBGet* THARTICULOS::Campo(QWidget* padre, const QString& nombre, const QString& campo, FuenteDatos* fuente,
                           bool soloLectura) {
    auto* e = new TIBGet(padre);
    e->setObjectName(nombre);
    // Before the binding, so that the field stays read-only whatever the dataset's state.
    if (soloLectura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    e->PintaTitulo = false;  // the page lays out its own captions
    // A null fuente binds the control to SArticulos.
    e->PonDataSource(fuente ? fuente : SArticulos);
    e->PonDataField(campo);
    return e;
}

// The fixed items are added before the binding. With an empty list, the combo has no entries of
// its own here.
TIBDBComboGet* THARTICULOS::Lista(QWidget* padre, const char* nombre, const char* campo, const QStringList& items) {
    auto* c = new TIBDBComboGet(padre);
    c->setObjectName(QLatin1String(nombre));
    c->PintaEtiqueta = false;
    c->addItems(items);
    c->PonDataSource(SArticulos);
    c->PonDataField(QLatin1String(campo));
    return c;
}

// Returns the same pointer so that it can wrap a Campo call inline while adding the control to
// marcados_.
TIBGet* THARTICULOS::Marcado(TIBGet* campo) {
    marcados_ << campo;
    return campo;
}

void THARTICULOS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setSpacing(4);

    TarifasStocks = new QAction(QStringLiteral("Tárifas y Stocks"), this);
    Generales = new QAction(QStringLiteral("Generales"), this);
    Fin = new QAction(QStringLiteral("Fin"), this);
    BuscarGeneral = new QAction(QStringLiteral("Buscar"), this);
    Escandallos = new QAction(QStringLiteral("Escandallos"), this);
    AStockFifo = new QAction(QStringLiteral("Stock Fifo"), this);
    PreciosTallas = new QAction(QStringLiteral("Precios Tallas"), this);
    Partidas = new QAction(QStringLiteral("Partidas"), this);
    Epigrafes = new QAction(QStringLiteral("Epígrafe"), this);
    Fotografia = new QAction(QStringLiteral("Fotografía"), this);
    // All ten actions belong to the dialog. The menu combo gets the dialog as its ActionList and
    // lists only the texts of the first three actions.
    addActions({TarifasStocks, Generales, Fin, BuscarGeneral, Escandallos, AStockFifo, PreciosTallas, Partidas, Epigrafes,
                Fotografia});
    MCArticulos = new TIBMenuCombo(this);
    MCArticulos->setObjectName(QStringLiteral("MCArticulos"));
    MCArticulos->Etiqueta = QStringLiteral("&Menu Articulos");
    MCArticulos->ActionList = this;
    MCArticulos->Items = QStringList{TarifasStocks->text(), Generales->text(), Fin->text()};
    raiz->addWidget(MCArticulos);
    raiz->addWidget(CreaPanel());

    // The order of the addTab calls fixes each page's tab index. The tabs sit at the bottom.
    PArticulos = new TIBPaginaControlGet(this);
    PArticulos->setObjectName(QStringLiteral("PArticulos"));
    PArticulos->setTabPosition(QTabWidget::South);
    PArticulos->addTab(CreaStock(), QStringLiteral("&Tárifas y Stocks"));
    PArticulos->addTab(CreaGenerales(), QStringLiteral("&Generales"));
    PArticulos->addTab(CreaFin(), QStringLiteral("Fin"));
    PArticulos->addTab(CreaFotografia(), QStringLiteral("Fotografía"));
    PArticulos->addTab(CreaPreciosTallas(), QStringLiteral("PreciosTallas"));
    PArticulos->addTab(CreaPartidas(), QStringLiteral("Partidas"));
    PArticulos->addTab(CreaTactil(), QStringLiteral("Articulos Tactil"));
    PArticulos->addTab(CreaPiezasNumero(), QStringLiteral("Stock Piezas"));
    PArticulos->addTab(CreaIdiomas(), QStringLiteral("Idiomas"));
    PArticulos->addTab(CreaMapa(), QStringLiteral("Mapa"));
    PArticulos->addTab(CreaStockFifo(), QStringLiteral("Stock Fifo"));
    raiz->addWidget(PArticulos, 1);
}

// Four columns in two pairs. Column 3, which holds the controls of the second pair, takes the
// extra width.
QWidget* THARTICULOS::CreaPanel() {
    PanelArticulos = new QFrame(this);
    PanelArticulos->setObjectName(QStringLiteral("PanelArticulos"));
    PanelArticulos->setFrameShape(QFrame::StyledPanel);
    Rejilla r(PanelArticulos);
    ECodigo = Campo(PanelArticulos, QStringLiteral("ECodigo"), QStringLiteral("CodigoArticulos"));
    Ancho(ECodigo, 22);
    EDenominacion = Campo(PanelArticulos, QStringLiteral("EDenominacion"), QStringLiteral("Denominacion"));
    EDenominacion->setMinimumWidth(EDenominacion->fontMetrics().averageCharWidth() * 50);
    EBarras = Campo(PanelArticulos, QStringLiteral("EBarras"), QStringLiteral("Barras"));
    Ancho(EBarras, 22);
    IBarras = new QLabel(PanelArticulos);
    IBarras->setObjectName(QStringLiteral("IBarras"));
    // A label of fixed size beside the barcode field; nothing is put in it here.
    IBarras->setFixedSize(160, 24);
    // Bound to the Barras2 column, the same one EBarras2 shows on the general page.
    EAlias = Campo(PanelArticulos, QStringLiteral("EAlias"), QStringLiteral("Barras2"));
    Ancho(EAlias, 22);
    EReferencia = Campo(PanelArticulos, QStringLiteral("EReferencia"), QStringLiteral("Referencia"));
    Ancho(EReferencia, 22);
    ETipo = Campo(PanelArticulos, QStringLiteral("ETipo"), QStringLiteral("Tipo"));
    Ancho(ETipo, 22);
    EFamilia = Campo(PanelArticulos, QStringLiteral("EFamilia"), QStringLiteral("Familia"));
    Ancho(EFamilia, 22);
    // Both combos start with no items here.
    CProducto = Lista(PanelArticulos, "CProducto", "Producto", {});
    Ancho(CProducto, 6);
    CTipoPro = Lista(PanelArticulos, "CTipoPro", "TipoPro", {});
    Ancho(CTipoPro, 14);
    EAmpliacion = Campo(PanelArticulos, QStringLiteral("EAmpliacion"), QStringLiteral("Ampliacion"));
    // Unlike the other header controls, it is not bound to a field, and it is read-only.
    ENombreProveedor = new TIBGet(PanelArticulos);
    ENombreProveedor->setObjectName(QStringLiteral("ENombreProveedor"));
    ENombreProveedor->PintaTitulo = false;
    ENombreProveedor->setReadOnly(true);

    r.Pon(0, 0, QStringLiteral("Código "), {ECodigo});
    r.Pon(0, 1, QStringLiteral("Denominación"), {EDenominacion});
    r.Pon(1, 0, QStringLiteral("Barras"), {EBarras, IBarras});
    r.Pon(1, 1, QStringLiteral("Alias"), {EAlias});
    r.Pon(2, 0, QStringLiteral("Su Ref. / Tipo"), {EReferencia, ETipo});
    r.Pon(2, 1, QStringLiteral("Familia"), {EFamilia});
    // These captions are kept as members, so other code can reach them.
    LProducto = r.Pon(3, 0, QStringLiteral("Producto/Tipo"), {CProducto, CTipoPro});
    r.Pon(3, 1, QStringLiteral("Ampliación"), {EAmpliacion});
    LNombreProveedor = r.Pon(4, 1, QStringLiteral("Proveedor"), {ENombreProveedor});
    r.g()->setColumnStretch(3, 1);
    return PanelArticulos;
}

// On the left, the rates sit in a grid: headings in row 0, rates in rows 1 to 8, and the other
// price fields in a nested grid in row 9. On the right are the stock figures and the page-advance
// button.
QWidget* THARTICULOS::CreaStock() {
    TStock = new QWidget;
    TStock->setObjectName(QStringLiteral("TStock"));
    auto* h = new QHBoxLayout(TStock);

    // The rates with their discounts, points and percentages.
    auto* tarifas = new QGroupBox(QStringLiteral("Tárifas   F3"), TStock);
    auto* g = new QGridLayout(tarifas);
    g->setVerticalSpacing(3);
    g->addWidget(Titulo(QStringLiteral("Dtos.")), 0, 2);
    g->addWidget(Titulo(QStringLiteral("Puntos")), 0, 3);
    g->addWidget(Titulo(QStringLiteral("Tantos")), 0, 4);
    // For rate i, four controls are bound to Tarifa<i>, Dto<i>, Puntos<i> and Tanto<i> and
    // appended to their lists, so index i − 1 in each list is rate i. For example, with i = 3,
    // ETarifa3 sits in row 3 and is ETarifas[2].
    for (int i = 1; i <= 8; ++i) {
        const QString n = QString::number(i);
        auto* t = Campo(tarifas, QStringLiteral("ETarifa") + n, QStringLiteral("Tarifa") + n);
        auto* d = Campo(tarifas, QStringLiteral("EDto") + n, QStringLiteral("Dto") + n);
        auto* p = Campo(tarifas, QStringLiteral("EPuntos") + n, QStringLiteral("Puntos") + n);
        auto* c = Campo(tarifas, QStringLiteral("ETanto") + n, QStringLiteral("Tanto") + n);
        Ancho(t, 12);
        for (auto* w : {d, p, c}) Ancho(w, 8);
        ETarifas << t;
        EDtos << d;
        EPuntos << p;
        ETantos << c;
        g->addWidget(Titulo(i == 1 ? QStringLiteral("Tárifa 1") : QStringLiteral("Tárifa") + n, t), i, 0,
                     Qt::AlignRight);
        g->addWidget(t, i, 1);
        g->addWidget(d, i, 2);
        g->addWidget(p, i, 3);
        g->addWidget(c, i, 4);
    }
    // This grid has no parent until it is added to the rates grid in row 9, spanning all five
    // columns.
    Rejilla r(new QGridLayout);
    ECanon = Campo(tarifas, QStringLiteral("ECanon"), QStringLiteral("Canon"));
    CPromocion = Lista(tarifas, "CPromocion", "Promocion", NoSi());
    EPrecioPromocion = Campo(tarifas, QStringLiteral("EPrecioPromocion"), QStringLiteral("PrecioPromocion"));
    CIva = Lista(tarifas, "CIva", "Iva", {});
    CRetencion = Lista(tarifas, "CRetencion", "Retencion", NoSi());
    CAplicaComision = Lista(tarifas, "CAplicaComision", "AplicaComision", NoSi());
    EComision = Campo(tarifas, QStringLiteral("EComision"), QStringLiteral("Comision"));
    EPrecioCoste = Campo(tarifas, QStringLiteral("EPrecioCoste"), QStringLiteral("PrecioCoste"));
    EDtoCoste = Campo(tarifas, QStringLiteral("EDtoCoste"), QStringLiteral("DtoCoste"));
    for (auto* w : {static_cast<QWidget*>(ECanon), static_cast<QWidget*>(EPrecioPromocion),
                    static_cast<QWidget*>(EComision), static_cast<QWidget*>(EPrecioCoste)})
        Ancho(w, 12);
    Ancho(EDtoCoste, 8);
    for (auto* w : {CPromocion, CIva, CRetencion, CAplicaComision}) Ancho(w, 6);
    r.Pon(0, 0, QStringLiteral("Canon"), {ECanon});
    r.Pon(0, 1, QStringLiteral("IVA"), {CIva});
    r.Pon(1, 0, QStringLiteral("Promoción"), {CPromocion});
    r.Pon(1, 1, QStringLiteral("Dto. ( % ) Promoción"), {EPrecioPromocion});
    r.Pon(2, 0, QStringLiteral("Retención"), {CRetencion});
    r.Pon(2, 1, QStringLiteral("Aplica Com."), {CAplicaComision});
    r.Pon(3, 0, QStringLiteral("Comisión"), {EComision});
    r.Pon(3, 1, QStringLiteral("Coste"), {EPrecioCoste, EDtoCoste});
    g->addLayout(r.g(), 9, 0, 1, 5);
    // The stretch in the empty row 10 keeps the rows at the top of the box.
    g->setRowStretch(10, 1);
    h->addWidget(tarifas);

    // The period's figures, read only.
    auto* stocks = new QGroupBox(QStringLiteral("Stocks"), TStock);
    auto* v = new QVBoxLayout(stocks);
    Rejilla s(new QGridLayout);
    // Each figure is named "E" plus its field, is read-only, is added to marcados_ and is 11
    // characters wide. For example, "UnidadesA" gives EUnidadesA, bound to SStocks. Only figures
    // from SStocks are added to EStocks.
    const auto figura = [&](const char* campo, FuenteDatos* fuente) {
        auto* e =
            Marcado(Campo(stocks, QStringLiteral("E") + QLatin1String(campo), QLatin1String(campo), fuente, true));
        Ancho(e, 11);
        if (fuente == SStocks) EStocks << e;
        return e;
    };
    // The initial units and price come from the article row, so they are marked but not added to
    // EStocks.
    EUnidadesI = figura("UnidadesI", SArticulos);
    EPrecioI = figura("PrecioI", SArticulos);
    // Read-only, but not added to marcados_.
    EFechaAlta = Campo(stocks, QStringLiteral("EFechaAlta"), QStringLiteral("FechaAlta"), nullptr, true);
    Ancho(EFechaAlta, 11);
    struct Par {
        const char* titulo;
        const char* unidades;
        const char* precio;
    };
    // Row 0 holds the initial figures and rows 1 to 3 the current, purchase and sales figures, so
    // fila is 4 after the loop.
    int fila = 0;
    s.Pon(fila++, 0, QStringLiteral("Iniciales"), {EUnidadesI, EPrecioI});
    for (const Par& p : {Par{"Actuales", "UnidadesA", "PrecioA"}, Par{"Compras", "UnidadesC", "PrecioC"},
                         Par{"Ventas", "UnidadesV", "PrecioV"}})
        s.Pon(fila++, 0, QString::fromUtf8(p.titulo), {figura(p.unidades, SStocks), figura(p.precio, SStocks)});
    // Single figures in two columns of pairs.
    const std::initializer_list<std::pair<const char*, const char*>> sueltas = {{"P.M.C.", "PrecioMedioC"},
                                                                                {"P.U.C.", "PrecioUltimaC"},
                                                                                {"P.M.V.", "PrecioMedioV"},
                                                                                {"P.U.C.N.", "PrecioUltimaN"},
                                                                                {"Compras Per. Ant.", "AnteriorC"},
                                                                                {"Ventas Per. Ant.", "AnteriorV"},
                                                                                {"Histórico Compras", "HistoricoC"},
                                                                                {"Histórico Ventas", "HistoricoV"},
                                                                                {"Pend.Recibir", "PendientesRecibir"},
                                                                                {"Pend.Servir", "PendientesServir"},
                                                                                {"A Producto", "AProducto"},
                                                                                {"De Producto", "DeProducto"},
                                                                                {"Ult. Compra", "FechaUltimaCompra"},
                                                                                {"Ult. Venta", "FechaUltimaVenta"},
                                                                                {"Reguladas", "Reguladas"},
                                                                                {"Actualización",
                                                                                 "FechaActualizacion"}};
    // Entry i goes to row fila + i / 2, in pair i % 2. With fila at 4, "P.U.C." (i = 1) lands in
    // row 4, pair 1, and "P.M.V." (i = 2) in row 5, pair 0. The 16 entries fill rows 4 to 11.
    int i = 0;
    for (const auto& [titulo, campo] : sueltas) {
        s.Pon(fila + i / 2, i % 2, QString::fromUtf8(titulo), {figura(campo, SStocks)});
        ++i;
    }
    // Rounding up skips a half-filled last row. Here i is 16, so (16 + 1) / 2 = 8 and Alta goes to
    // row 12. With 17 entries it would go to row 13.
    s.Pon(fila + (i + 1) / 2, 0, QStringLiteral("Alta"), {EFechaAlta});
    // Found by the name that figura builds. This widens the date to 17 characters, replacing the
    // 11 figura set. The name must match, or findChild returns null.
    Ancho(stocks->findChild<TIBGet*>(QStringLiteral("EFechaActualizacion")), 17);
    v->addLayout(s.g());
    v->addStretch(1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    BAvPag1 = BotonAvance(stocks, "BAvPag1");
    b->addWidget(BAvPag1);
    v->addLayout(b);
    h->addWidget(stocks, 1);
    return TStock;
}

QWidget* THARTICULOS::CreaGenerales() {
    TGenerales = new QWidget;
    TGenerales->setObjectName(QStringLiteral("TGenerales"));
    auto* v = new QVBoxLayout(TGenerales);
    Rejilla r(new QGridLayout);
    // An ancho of 0 keeps the control's natural width.
    const auto campo = [this](const char* nombre, const char* columna, int ancho) {
        auto* e = Campo(TGenerales, QLatin1String(nombre), QLatin1String(columna));
        if (ancho > 0) Ancho(e, ancho);
        return e;
    };
    EProveedor1 = campo("EProveedor1", "Proveedor1", 9);
    EProveedor2 = campo("EProveedor2", "Proveedor2", 9);
    EProveedor3 = campo("EProveedor3", "Proveedor3", 9);
    EAlternativo1 = campo("EAlternativo1", "Alternativo1", 20);
    EAlternativo2 = campo("EAlternativo2", "Alternativo2", 20);
    EAlternativo3 = campo("EAlternativo3", "Alternativo3", 20);
    ECompras = campo("ECompras", "Compras", 10);
    EVentas = campo("EVentas", "Ventas", 10);
    EUnidades = campo("EUnidades", "Unidades", 10);
    ENombreUnidades = campo("ENombreUnidades", "NombreUnidades", 10);
    EPeso = campo("EPeso", "Peso", 10);
    EEstadistica = campo("EEstadistica", "Estadistica", 20);
    EAduana = campo("EAduana", "Aduana", 20);
    EUbicacion = campo("EUbicacion", "Ubicacion", 20);
    EMetros = campo("EMetros", "Metros", 10);
    EBarras1 = campo("EBarras1", "Barras1", 20);
    EBarras2 = campo("EBarras2", "Barras2", 20);
    ECajasPalet = campo("ECajasPalet", "CajasPalet", 8);
    EUnidadesCaja = campo("EUnidadesCaja", "UnidadesCaja", 8);
    EPiezasCaja = campo("EPiezasCaja", "PiezasCaja", 8);
    ECaducidad = campo("ECaducidad", "Caducidad", 6);
    ELote = campo("ELote", "Lote", 20);
    EObs1 = campo("EObs1", "Obs1", 0);
    EObs2 = campo("EObs2", "Obs2", 0);
    EObs3 = campo("EObs3", "Obs3", 0);
    EObs4 = campo("EObs4", "Obs4", 0);
    EMinimos = campo("EMinimos", "Minimos", 9);
    EMaximos = campo("EMaximos", "Maximos", 9);
    ELimite = campo("ELimite", "Limite", 9);
    // Bound to the Cliente column.
    EClientePro = campo("EClientePro", "Cliente", 9);
    EFormatoPro = campo("EFormatoPro", "FormatoPro", 9);
    EFormato = campo("EFormato", "Formato", 9);
    EColor = campo("EColor", "Color", 9);
    ECalidad = campo("ECalidad", "Calidad", 9);
    CObsoleto = Lista(TGenerales, "CObsoleto", "Obsoleto", NoSi());
    CVisible = Lista(TGenerales, "CVisible", "Visible", SiNo());
    CStocka = Lista(TGenerales, "CStocka", "Stock", SiNo());
    // The first entry is empty, followed by the numbers 1 to 9.
    CTarifaActiva =
        Lista(TGenerales, "CTarifaActiva", "TarifaActiva", {QString(), "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    CStockPiezas = Lista(TGenerales, "CStockPiezas", "StockPiezas", NoSi());
    CReposicion = Lista(TGenerales, "CReposicion", "Reposicion", NoSi());
    CMarcadoCEE = Lista(TGenerales, "CMarcadoCEE", "MarcadoCEE", NoSi());
    CCaduca = Lista(TGenerales, "CCaduca", "Caduca", NoSi());
    CSeccion = Lista(TGenerales, "CSeccion", "Seccion", {"1", "2", "3", "4", "5", "6", "7", "9"});
    for (auto* c :
         {CObsoleto, CVisible, CStocka, CTarifaActiva, CStockPiezas, CReposicion, CMarcadoCEE, CCaduca, CSeccion})
        Ancho(c, 5);

    r.Pon(0, 0, QStringLiteral("Proveedor1"), {EProveedor1, EProveedor2, EProveedor3});
    r.Pon(1, 0, QStringLiteral("Alternativos"), {EAlternativo1, EAlternativo2, EAlternativo3});
    r.Pon(2, 0, QStringLiteral("Compras"), {ECompras});
    r.Pon(2, 1, QStringLiteral("Ventas"), {EVentas});
    r.Pon(3, 0, QStringLiteral("Unidades"), {EUnidades});
    r.Pon(3, 1, QStringLiteral("Nombre Unid."), {ENombreUnidades});
    r.Pon(4, 0, QStringLiteral("Peso Caja"), {EPeso});
    LEstadistica = r.Pon(4, 1, QStringLiteral("Estadística"), {EEstadistica});
    r.Pon(5, 0, QStringLiteral("Aduana"), {EAduana});
    r.Pon(5, 1, QStringLiteral("Ubicación"), {EUbicacion});
    r.Pon(6, 0, QStringLiteral("Metros"), {EMetros});
    r.Pon(6, 1, QStringLiteral("Barras 1"), {EBarras1});
    r.Pon(7, 0, QStringLiteral("Barras 2"), {EBarras2});
    r.Pon(7, 1, QStringLiteral("Cajas Palet"), {ECajasPalet});
    r.Pon(8, 0, QStringLiteral("Unidades Caja"), {EUnidadesCaja});
    r.Pon(8, 1, QStringLiteral("Piezas Caja"), {EPiezasCaja});
    r.Pon(9, 0, QStringLiteral("Caducidad"), {ECaducidad});
    r.Pon(9, 1, QStringLiteral("Lote"), {ELote});
    r.Pon(10, 0, QStringLiteral("Topes"), {EMinimos, EMaximos, ELimite});
    r.Pon(10, 1, QStringLiteral("Obsoleto/Visible"), {CObsoleto, CVisible});
    r.Pon(11, 0, QStringLiteral("Cuenta Stock"), {CStocka});
    r.Pon(11, 1, QStringLiteral("Tárifa Activa"), {CTarifaActiva});
    r.Pon(12, 0, QStringLiteral("St.Piezas/Repos."), {CStockPiezas, CReposicion});
    r.Pon(12, 1, QStringLiteral("Marcado CEE"), {CMarcadoCEE});
    r.Pon(13, 0, QStringLiteral("Caduca"), {CCaduca});
    r.Pon(13, 1, QStringLiteral("Sección"), {CSeccion});
    r.Pon(14, 0, QStringLiteral("Cliente / For."), {EClientePro});
    r.Pon(14, 1, QStringLiteral("For. / Cliente"), {EFormatoPro});
    r.Pon(15, 0, QStringLiteral("Formato"), {EFormato});
    r.Pon(15, 1, QStringLiteral("Color"), {EColor});
    r.Pon(16, 0, QStringLiteral("Calidad"), {ECalidad});
    r.Pon(17, 0, QStringLiteral("Observaciones"), {EObs1});
    r.Pon(18, 0, QString(), {EObs2});
    r.Pon(19, 0, QString(), {EObs3});
    r.Pon(20, 0, QString(), {EObs4});
    // A minimum width rather than a fixed one, so these fields can grow with column 3's stretch.
    for (auto* o : {EObs1, EObs2, EObs3, EObs4}) o->setMinimumWidth(o->fontMetrics().averageCharWidth() * 50);
    r.g()->setColumnStretch(3, 1);
    v->addLayout(r.g());
    v->addStretch(1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    SBBuscar = new TIBBoton(TGenerales);
    SBBuscar->setObjectName(QStringLiteral("SBBuscar"));
    SBBuscar->setText(QStringLiteral("Buscar"));
    SBBuscar->setFocusPolicy(Qt::NoFocus);  // the look-up serves the field that has the focus
    SBBuscar->setMinimumSize(90, 30);
    b->addWidget(SBBuscar);
    BAvPag2 = BotonAvance(TGenerales, "BAvPag2");
    b->addWidget(BAvPag2);
    v->addLayout(b);
    return TGenerales;
}

// The Grabar button is placed without a layout, so it sits at the page's top-left corner.
QWidget* THARTICULOS::CreaFin() {
    TFin = new QWidget;
    TFin->setObjectName(QStringLiteral("TFin"));
    BOk = new TIBBoton(TFin);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setText(QStringLiteral("Grabar"));
    return TFin;
}

void THARTICULOS::ConectaPaginas() {
    // Every change of tab reloads the photo.
    connect(PArticulos, &QTabWidget::currentChanged, this, [this] { CargaFotografia(); });
    connect(Fotografia, &QAction::triggered, this, [this] { Pagina(TFotografia, nullptr); });
    // Partidas and Epigrafes open their pages with the cursor on the denomination.
    connect(Partidas, &QAction::triggered, this, [this] { Pagina(TabPartidas, EDenominacion); });
    connect(Epigrafes, &QAction::triggered, this, [this] { Pagina(TFin, EDenominacion); });
    connect(PreciosTallas, &QAction::triggered, this, [this] { PreciosTallasExecute(); });
    connect(AStockFifo, &QAction::triggered, this, [this] {
        // Ignored unless an existing article is open for editing.
        if (Articulos().state() != fb::DataSetState::Edit) return;
        Pagina(TabStockFifo, nullptr);
        MuestraStockFifo();
    });
    // These buttons are created by other builders, which must have run before this call.
    for (TIBBoton* b : {BAvPag3, BAvPag4, BAvPag5})
        connect(b, &QPushButton::clicked, this, [this] { Pagina(TFin, BOk); });
}

// Gives every "Av.Pag." button the same caption and size. Its click is connected by the caller.
TIBBoton* THARTICULOS::BotonAvance(QWidget* padre, const char* nombre) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(QStringLiteral("Av.Pag."));
    b->setMinimumSize(90, 30);
    return b;
}
