/*
 * Builds the lot-control listings dialog: five pages of "from/to" range rows sit on a tab control
 * whose bar is hidden, so only the Modo methods switch between them and set the window title,
 * header and menu entry. Each page's Procesar button reads its edits into a ListadosLotes filter
 * struct, and Lista hands a preparer to listados::Imprime, which uses the output choice in
 * Ventanas. The range lookups hold a reference to the Ventanas member, which is assigned only
 * after every page is built. FormCreate fills the fixed lists, and ModoControlLotes refills the
 * order list of the first page.
 */
#include "ClienteServidor/Facturacion/stock/TLCONTROLLOTES.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

using namespace CamposListadosStock;

namespace {

// Every filter bound goes through this, so surrounding spaces never reach a listing: " 12 "
// becomes "12", and a blank edit gives an empty string.
QString T(const TIBEditGet* e) { return e->text().trimmed(); }

// Enter on a zero customer code: "from" 1, "to" 9999999999.
void CodigoAlPulsarEnter(TIBEditGet* e, const QString& valor) {
    // The check runs on Enter and not while typing. A bound whose text reads as zero is
    // overwritten, for example "0" in a "to" field becomes "9999999999", and any other value is
    // kept.
    montaje::AlPulsarIntro(e, [e, valor] {
        if (FuncionesTexto::TextoToEntero(e->text()) == 0) e->setText(valor);
    });
}

using Busqueda = void (*)(const Ventanas&, TIBEditGet*, TIBEditGet*, TIBEditGet*);

// A look-up of this form's as the search of a range row; v is the form's member, put after the
// pages are built.
montaje::BuscaRango Busca(const Ventanas& v, Busqueda b) {
    // The lambda captures v by reference, so a lookup reads whatever Ventanas holds when the user
    // starts the search, not what it held while the rows were built. The form owns both the member
    // and the rows, so the reference lives as long as they do.
    return [&v, b](TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) { b(v, Desde, Hasta, Campo); };
}

// Free text that may be left blank; Enter on an empty "to" bound writes Zetas "Z" when given.
montaje::FilaRango Texto(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, int Zetas = 0,
                         montaje::BuscaRango b = {}) {
    // Free text uses no picture and a 160-wide field, whatever the row holds.
    montaje::FilaRango f{Titulo, Desde, Hasta, tpSinPicture, montaje::OpcionesCampo().Ancho(160)};
    f.ConPeticion = false;
    f.Busca = std::move(b);
    // Only the "to" bound gets the fill, so with Zetas 16 an empty "to" becomes sixteen Z
    // characters on Enter and the "from" bound stays as typed. With Zetas 0, no Ajusta is set.
    if (Zetas > 0)
        f.Ajusta = [Zetas](TIBEditGet* e, bool EsHasta) {
            if (EsHasta) RellenaAlPulsarEnter(e, QString(Zetas, QLatin1Char('Z')));
        };
    return f;
}

// A range of customer or supplier codes.
montaje::FilaRango Codigo(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, montaje::BuscaRango b,
                          bool Blanco = false) {
    // Codes use the tpCliProInt picture in a 110-wide field. Blanco is false unless the caller
    // passes true, as the supplier row of the lot-control page does.
    montaje::FilaRango f{Titulo, Desde, Hasta, tpCliProInt, montaje::OpcionesCampo().Blanco(Blanco).Ancho(110)};
    f.Busca = std::move(b);
    return f;
}

// A range of dates, day and month or whole.
montaje::FilaRango Fechas(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, TTipoPicture Picture,
                          montaje::BuscaRango b) {
    // The width follows the picture: a tpFecha4 date gets 70 and any other date picture gets 90.
    // Dates are never allowed blank.
    montaje::FilaRango f{Titulo, Desde, Hasta, Picture,
                         montaje::OpcionesCampo().Blanco(false).Ancho(Picture == tpFecha4 ? 70 : 90)};
    f.Busca = std::move(b);
    return f;
}

}  // namespace

// The steps run in a fixed order: the menu, then the pages, then the header that lays them out,
// then Ventanas, then FormCreate. FormCreate needs the combos that the pages create.
TLCONTROLLOTES::TLCONTROLLOTES(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LCONTROLLOTES"));
    setWindowTitle(QStringLiteral("Control Lotes"));
    Etiqueta = EtiquetaCabecera(this, QStringLiteral("Listado Control Lotes"), "Etiqueta");

    MCListadoControlLotes = new TIBMenuCombo(this);
    MCListadoControlLotes->setObjectName(QStringLiteral("MCListadoControlLotes"));
    MCListadoControlLotes->Etiqueta = QStringLiteral("Opciones Listado");
    // These texts must match the Entrada strings the Modo methods look up with findText. Two of
    // them are shared: the cafeteria mode selects "Rendimiento", and the lot summary selects
    // "Números de Serie".
    MCListadoControlLotes->Items = {QStringLiteral("Control Lotes"), QStringLiteral("Rendimiento"),
                                    QStringLiteral("Fechas Caducidad"), QStringLiteral("Números de Serie"),
                                    QStringLiteral("Fitosanitarias")};
    MCListadoControlLotes->setMinimumWidth(320);
    MCListadoControlLotes->Loaded();

    PListadoControlLotes = new TIBPaginaControlGet(this);
    PListadoControlLotes->setObjectName(QStringLiteral("PListadoControlLotes"));
    // Each page pointer is kept as it is added, because Modo selects a page by widget and never by
    // index.
    PListadoControlLotes->addTab(TabControlLotes = CreaPaginaControl(), QStringLiteral("Control Lotes"));
    PListadoControlLotes->addTab(TabRendimiento = CreaPaginaRendimiento(), QStringLiteral("Rendimiento"));
    PListadoControlLotes->addTab(TabRendimientoCafeteria = CreaPaginaCafeteria(),
                                 QStringLiteral("RendimientoCafeteria"));
    PListadoControlLotes->addTab(TabCaducidad = CreaPaginaCaducidad(), QStringLiteral("Caducidad"));
    PListadoControlLotes->addTab(TabResumenLotes = CreaPaginaResumen(), QStringLiteral("Resumen Lotes"));
    PreparaSeriesFitosanitarias();

    montaje::CabeceraListado(this, Etiqueta, MCListadoControlLotes, PListadoControlLotes);

    // This assignment reaches the lookups already built, because Busca captured the member by
    // reference.
    Ventanas = CamposListadosStock::Ventanas::DelPrograma(this);
    FormCreate();
    resize(680, 500);
}

TLCONTROLLOTES::~TLCONTROLLOTES() = default;

// Row 0 holds the column titles, so the sales block starts at row 1. Each MontaRangos call returns
// the next free row, and that row places the next heading and block.
QWidget* TLCONTROLLOTES::CreaPaginaControl() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabControlLotes"));
    COrigen = Combo(p, "COrigen", {});
    COrden = Combo(p, "COrden", {});
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBCerrar = BotonFormulario(p, "FBCerrar", QStringLiteral("&Cerrar"));

    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Ventas "));
    montaje::FilaRango clientes = Codigo(QStringLiteral("Clientes"), {"ECodigoClienteD", &ECodigoClienteD},
                                         {"ECodigoClienteH", &ECodigoClienteH}, Busca(Ventanas, BuscaCliente));
    // The plain Codigo row has no Ajusta, so this adds the Enter behaviour to the sales customers
    // only. A zero "from" becomes 1 and a zero "to" becomes 9999999999.
    clientes.Ajusta = [](TIBEditGet* e, bool EsHasta) {
        CodigoAlPulsarEnter(e, EsHasta ? QStringLiteral("9999999999") : QStringLiteral("1"));
    };
    const int compras =
        montaje::MontaRangos(p, g, 1,
                             {Texto(QStringLiteral("Articulos"), {"EArticuloD", &EArticuloD},
                                    {"EArticuloH", &EArticuloH}, 16, Busca(Ventanas, BuscaArticulo)),
                              clientes,
                              Fechas(QStringLiteral("Fechas"), {"EFechaVentasD", &EFechaVentasD},
                                     {"EFechaVentasH", &EFechaVentasH}, tpFecha6, Busca(Ventanas, BuscaFecha)),
                              Texto(QStringLiteral("Lote"), {"ELoteD", &ELoteD}, {"ELoteH", &ELoteH})});
    // The purchases heading takes the first row after the sales block, and the supplier rows start
    // one row below it.
    g->addWidget(Cabecera(p, QStringLiteral(" Compras y Producción ")), compras, 0);
    const int orden =
        montaje::MontaRangos(p, g, compras + 1,
                             {Codigo(QStringLiteral("Proveedores"), {"ECodigoProveedorD", &ECodigoProveedorD},
                                     {"ECodigoProveedorH", &ECodigoProveedorH}, Busca(Ventanas, BuscaProveedor), true),
                              Texto(QStringLiteral("Lote Material"), {"ELoteProveedorD", &ELoteProveedorD},
                                    {"ELoteProveedorH", &ELoteProveedorH}),
                              Fechas(QStringLiteral("Fechas"), {"EFechaComprasD", &EFechaComprasD},
                                     {"EFechaComprasH", &EFechaComprasH}, tpFecha6, Busca(Ventanas, BuscaFecha))},
                             {COrigen, COrden, FBProcesar, FBCerrar});
    // The two blocks are built by separate MontaRangos calls, so this chains tabbing from the last
    // sales bound into the first supplier bound.
    montaje::OrdenTabulacion({ELoteH, ECodigoProveedorD});
    // The lists keep to the width of a bound.
    Fila(g, orden, QStringLiteral("Origen"), COrigen);
    // The order list goes in the row after Origen, below the second block.
    Fila(g, orden + 1, QStringLiteral("Orden"), COrden);
    MontaPagina(p, g, FBProcesar, FBCerrar);
    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    // Close on every page goes through reject, as Escape does.
    connect(FBCerrar, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

// Articles fill with 17 Z characters and families with 18. The tpFecha4 dates get the narrow
// 70-wide field.
QWidget* TLCONTROLLOTES::CreaPaginaRendimiento() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabRendimiento"));
    ROrden = Combo(p, "ROrden", {});
    BRProcesar = BotonFormulario(p, "BRProcesar", QStringLiteral("Procesar"));
    BRCerrar = BotonFormulario(p, "BRCerrar", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Rendimiento "));
    const int orden = montaje::MontaRangos(p, g, 1,
                                           {Texto(QStringLiteral("Articulos"), {"RArticuloD", &RArticuloD},
                                                  {"RArticuloH", &RArticuloH}, 17, Busca(Ventanas, BuscaArticulo)),
                                            Texto(QStringLiteral("Familias"), {"RFamiliaD", &RFamiliaD},
                                                  {"RFamiliaH", &RFamiliaH}, 18),
                                            Fechas(QStringLiteral("Fechas"), {"RFechaD", &RFechaD},
                                                   {"RFechaH", &RFechaH}, tpFecha4, Busca(Ventanas, BuscaFecha)),
                                            Codigo(QStringLiteral("Clientes"), {"RClienteD", &RClienteD},
                                                   {"RClienteH", &RClienteH}, Busca(Ventanas, BuscaCliente)),
                                            Codigo(QStringLiteral("Proveedores"), {"RProveedorD", &RProveedorD},
                                                   {"RProveedorH", &RProveedorH}, Busca(Ventanas, BuscaProveedor))},
                                           {ROrden, BRProcesar, BRCerrar});
    Fila(g, orden, QStringLiteral("Orden"), ROrden);
    MontaPagina(p, g, BRProcesar, BRCerrar);
    connect(BRProcesar, &QPushButton::clicked, this, [this] { BRProcesarClick(); });
    connect(BRCerrar, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

// This page has one date row, so the row returned by MontaRangos is not needed.
QWidget* TLCONTROLLOTES::CreaPaginaCafeteria() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabRendimientoCafeteria"));
    BProcesarRendimientoHoras = BotonFormulario(p, "BProcesarRendimientoHoras", QStringLiteral("Procesar"));
    BCerrarRendimientoHoras = BotonFormulario(p, "BCerrarRendimientoHoras", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Rendimiento Cafeteria "));
    montaje::MontaRangos(p, g, 1,
                         {Fechas(QStringLiteral("Fechas"), {"EFechaRendimientoHorasD", &EFechaRendimientoHorasD},
                                 {"EFechaRendimientoHorasH", &EFechaRendimientoHorasH}, tpFecha4,
                                 Busca(Ventanas, BuscaFecha))},
                         {BProcesarRendimientoHoras, BCerrarRendimientoHoras});
    MontaPagina(p, g, BProcesarRendimientoHoras, BCerrarRendimientoHoras);
    connect(BProcesarRendimientoHoras, &QPushButton::clicked, this, [this] { BProcesarRendimientoHorasClick(); });
    connect(BCerrarRendimientoHoras, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

// Expiry dates use tpFecha6 and so get the 90-wide field. Articles get a lookup, while families
// only get the 18-character fill.
QWidget* TLCONTROLLOTES::CreaPaginaCaducidad() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabCaducidad"));
    FOrden = Combo(p, "FOrden", {});
    BProcesarCaducidad = BotonFormulario(p, "BProcesarCaducidad", QStringLiteral("Procesar"));
    BCerrarCaducidad = BotonFormulario(p, "BCerrarCaducidad", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Fechas Caducidad "));
    const int orden = montaje::MontaRangos(p, g, 1,
                                           {Texto(QStringLiteral("Articulos"), {"FArticuloD", &FArticuloD},
                                                  {"FArticuloH", &FArticuloH}, 17, Busca(Ventanas, BuscaArticulo)),
                                            Fechas(QStringLiteral("Fechas"), {"FFEchaD", &FFEchaD},
                                                   {"FFechaH", &FFechaH}, tpFecha6, Busca(Ventanas, BuscaFecha)),
                                            Texto(QStringLiteral("Familias"), {"FFamiliaD", &FFamiliaD},
                                                  {"FFamiliaH", &FFamiliaH}, 18)},
                                           {FOrden, BProcesarCaducidad, BCerrarCaducidad});
    Fila(g, orden, QStringLiteral("Orden"), FOrden);
    MontaPagina(p, g, BProcesarCaducidad, BCerrarCaducidad);
    connect(BProcesarCaducidad, &QPushButton::clicked, this, [this] { BProcesarCaducidadClick(); });
    connect(BCerrarCaducidad, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

// Products and materials both search through the article lookup. The lot range gets the
// 16-character fill but no lookup.
QWidget* TLCONTROLLOTES::CreaPaginaResumen() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabResumenLotes"));
    BResumenLotes = BotonFormulario(p, "BResumenLotes", QStringLiteral("Procesar"));
    BCerrarResumenLotes = BotonFormulario(p, "BCerrarResumenLotes", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Resumen Lotes "));
    montaje::MontaRangos(p, g, 1,
                         {Texto(QStringLiteral("Productos"), {"RSProductoD", &RSProductoD},
                                {"RSProductoH", &RSProductoH}, 16, Busca(Ventanas, BuscaArticulo)),
                          Texto(QStringLiteral("Lote"), {"RSLoteD", &RSLoteD}, {"RSLoteH", &RSLoteH}, 16),
                          Fechas(QStringLiteral("Fechas"), {"RSFechaD", &RSFechaD}, {"RSFechaH", &RSFechaH}, tpFecha6,
                                 Busca(Ventanas, BuscaFecha)),
                          Texto(QStringLiteral("Materiales"), {"RSMaterialD", &RSMaterialD},
                                {"RSMaterialH", &RSMaterialH}, 16, Busca(Ventanas, BuscaArticulo))},
                         {BResumenLotes, BCerrarResumenLotes});
    MontaPagina(p, g, BResumenLotes, BCerrarResumenLotes);
    connect(BResumenLotes, &QPushButton::clicked, this, [this] { BResumenLotesClick(); });
    connect(BCerrarResumenLotes, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

// Hiding the bar leaves the Modo methods as the only way to change page. Each list is cleared
// before it is filled, so a second call does not duplicate entries. COrden is left empty here;
// ModoControlLotes fills it.
void TLCONTROLLOTES::FormCreate() {
    PListadoControlLotes->tabBar()->hide();
    COrigen->clear();
    COrigen->addItems({QStringLiteral("Compras"), QStringLiteral("Producción"), QStringLiteral("Resumen Producción"),
                       QStringLiteral("Sólo Compras")});
    COrigen->setCurrentIndex(0);
    ROrden->clear();
    ROrden->addItems({QStringLiteral("Articulos"), QStringLiteral("Beneficio"), QStringLiteral("Porcentaje")});
    ROrden->setCurrentIndex(0);
    FOrden->clear();
    FOrden->addItems({QStringLiteral("Articulos"), QStringLiteral("Fechas")});
    FOrden->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------------------------
// Modes

void TLCONTROLLOTES::Modo(QWidget* Pagina, const QString& Titulo, const QString& Rotulo, const QString& Entrada,
                          QWidget* Foco) {
    // If Entrada is not among the menu items, findText gives -1 and that index is passed straight
    // to setCurrentIndex. A null Foco leaves the focus where it is.
    PListadoControlLotes->setCurrentWidget(Pagina);
    setWindowTitle(Titulo);
    Etiqueta->setText(Rotulo);
    MCListadoControlLotes->Lista()->setCurrentIndex(MCListadoControlLotes->Lista()->findText(Entrada));
    if (Foco) Foco->setFocus(Qt::OtherFocusReason);
}

// The order list is rebuilt on every entry to this mode, so it always holds the same four entries
// and starts on "Articulo".
void TLCONTROLLOTES::ModoControlLotes() {
    Modo(TabControlLotes, QStringLiteral("Listado Control Lotes"), QStringLiteral("Listado Control Lotes"),
         QStringLiteral("Control Lotes"), nullptr);
    COrden->clear();
    COrden->addItems(
        {QStringLiteral("Articulo"), QStringLiteral("Codigo"), QStringLiteral("Lote"), QStringLiteral("Fecha")});
    COrden->setCurrentIndex(0);
}

void TLCONTROLLOTES::ModoRendimiento() {
    Modo(TabRendimiento, QStringLiteral("Listado Rendimiento"), QStringLiteral("Listado Rendimiento"),
         QStringLiteral("Rendimiento"), nullptr);
}

// This mode shares the "Rendimiento" menu entry with the yield page but shows its own page and
// starts at the first date.
void TLCONTROLLOTES::ModoRendimientoCafeteria() {
    Modo(TabRendimientoCafeteria, QStringLiteral("Listado Rendimiento Cafeteria"),
         QStringLiteral("Listado Rendimiento Cafeteria"), QStringLiteral("Rendimiento"), EFechaRendimientoHorasD);
}

void TLCONTROLLOTES::ModoCaducidad() {
    Modo(TabCaducidad, QStringLiteral("Listado Fechas de Caducidad"), QStringLiteral("Listado Fechas caducidad"),
         QStringLiteral("Fechas Caducidad"), FArticuloD);
}

void TLCONTROLLOTES::ModoResumenLotes() {
    Modo(TabResumenLotes, QStringLiteral("Resumen Lotes"), QStringLiteral("Resumen Lotes"),
         QStringLiteral("Números de Serie"), RSProductoD);
}

// ---------------------------------------------------------------------------------------------
// What the pages hold

ListadosLotes::TFiltroControl TLCONTROLLOTES::FiltroControl() const {
    // Both blocks of the lot-control page go into one struct. The two preparers called by
    // FBProcesarClick both receive it, whichever one runs. Orden is COrden's text, which stays
    // empty until ModoControlLotes has filled the list.
    ListadosLotes::TFiltroControl f;
    f.ArticuloD = T(EArticuloD);
    f.ArticuloH = T(EArticuloH);
    f.ClienteD = T(ECodigoClienteD);
    f.ClienteH = T(ECodigoClienteH);
    f.FechaVentasD = T(EFechaVentasD);
    f.FechaVentasH = T(EFechaVentasH);
    f.LoteD = T(ELoteD);
    f.LoteH = T(ELoteH);
    f.ProveedorD = T(ECodigoProveedorD);
    f.ProveedorH = T(ECodigoProveedorH);
    f.LoteProveedorD = T(ELoteProveedorD);
    f.LoteProveedorH = T(ELoteProveedorH);
    f.FechaComprasD = T(EFechaComprasD);
    f.FechaComprasH = T(EFechaComprasH);
    f.Orden = COrden->currentText();
    return f;
}

ListadosLotes::TFiltroRendimiento TLCONTROLLOTES::FiltroRendimiento() const {
    ListadosLotes::TFiltroRendimiento f;
    f.ArticuloD = T(RArticuloD);
    f.ArticuloH = T(RArticuloH);
    f.FamiliaD = T(RFamiliaD);
    f.FamiliaH = T(RFamiliaH);
    f.FechaD = T(RFechaD);
    f.FechaH = T(RFechaH);
    f.ClienteD = T(RClienteD);
    f.ClienteH = T(RClienteH);
    // The procedure takes the lot-control page's supplier bounds and does not filter on them.
    f.ProveedorD = T(ECodigoProveedorD);
    f.ProveedorH = T(ECodigoProveedorH);
    f.Orden = ROrden->currentText();
    // The period comes from TAp at the moment the filter is built, not from the page.
    f.Periodo = TAp().Periodo;
    return f;
}

ListadosLotes::TFiltroCaducidad TLCONTROLLOTES::FiltroCaducidad() const {
    ListadosLotes::TFiltroCaducidad f;
    f.ArticuloD = T(FArticuloD);
    f.ArticuloH = T(FArticuloH);
    f.FechaD = T(FFEchaD);
    f.FechaH = T(FFechaH);
    f.FamiliaD = T(FFamiliaD);
    f.FamiliaH = T(FFamiliaH);
    f.Orden = FOrden->currentText();
    return f;
}

ListadosLotes::TFiltroResumen TLCONTROLLOTES::FiltroResumen() const {
    ListadosLotes::TFiltroResumen f;
    f.ProductoD = T(RSProductoD);
    f.ProductoH = T(RSProductoH);
    f.LoteD = T(RSLoteD);
    f.LoteH = T(RSLoteH);
    f.FechaD = T(RSFechaD);
    f.FechaH = T(RSFechaH);
    f.MaterialD = T(RSMaterialD);
    f.MaterialH = T(RSMaterialH);
    return f;
}

// ---------------------------------------------------------------------------------------------
// Runs

void TLCONTROLLOTES::FBProcesarClick() {
    // The branch is chosen by the visible text of COrigen, so these literals must match the items
    // added in FormCreate. "Compras" runs the purchases-and-sales listing. "Sólo Compras" does
    // nothing while ListaSoloCompras is empty, and neither does any unmatched text.
    const QString origen = COrigen->currentText();
    if (origen == QLatin1String("Producción"))
        ListaLotesProduccion();
    else if (origen == QLatin1String("Compras"))
        ListaLotesComprasVentas();
    else if (origen == QLatin1String("Resumen Producción"))
        ListaResumenProduccion();
    else if (origen == QLatin1String("Sólo Compras") && ListaSoloCompras)
        ListaSoloCompras();
}

// Nombre names the listing within lcStock. The output choice always comes from
// Ventanas.EligeSalida, and Prepara fills the report that Imprime passes in.
void TLCONTROLLOTES::Lista(const char* Nombre, const std::function<void(IBQReportGet&)>& Prepara) {
    listados::Imprime(lcStock, Nombre, Prepara, Ventanas.EligeSalida, this);
}

void TLCONTROLLOTES::ListaLotesProduccion() {
    Lista("ListaLotesProduccion", [this](IBQReportGet& r) {
        // The filter is read when Imprime calls Prepara, so the edits are taken as they stand at
        // that moment.
        ListadosLotes::PreparaProduccion(r, DMFactu().DataFactu, FiltroControl(), TAp().NombreEmpresa, TAp().Periodo);
    });
}

void TLCONTROLLOTES::ListaLotesComprasVentas() {
    // This uses the same filter and arguments as the production listing and differs only in the
    // report name and the preparer.
    Lista("ListaLotesComprasVentas", [this](IBQReportGet& r) {
        ListadosLotes::PreparaComprasVentas(r, DMFactu().DataFactu, FiltroControl(), TAp().NombreEmpresa,
                                            TAp().Periodo);
    });
}

void TLCONTROLLOTES::BRProcesarClick() {
    // Unlike the other listings, the yield preparer receives no period apart from the one already
    // stored in the filter.
    Lista("Rendimiento", [this](IBQReportGet& r) {
        ListadosLotes::PreparaRendimiento(r, DMFactu().DataFactu, FiltroRendimiento(), TAp().NombreEmpresa);
    });
}

void TLCONTROLLOTES::BProcesarRendimientoHorasClick() {
    Lista("VentasHoras", [this](IBQReportGet& r) {
        // The two date bounds go through as trimmed text with no filter struct, and the period
        // comes before the company name here.
        ListadosLotes::PreparaVentasHoras(r, DMFactu().DataFactu, T(EFechaRendimientoHorasD),
                                          T(EFechaRendimientoHorasH), TAp().Periodo, TAp().NombreEmpresa);
    });
}

void TLCONTROLLOTES::BProcesarCaducidadClick() {
    // Orden comes from FOrden, which FormCreate sets to "Articulos" or "Fechas".
    Lista("Caducidad", [this](IBQReportGet& r) {
        ListadosLotes::PreparaCaducidad(r, DMFactu().DataFactu, FiltroCaducidad(), TAp().NombreEmpresa, TAp().Periodo);
    });
}

void TLCONTROLLOTES::BResumenLotesClick() {
    // The summary filter carries no order, so the listing receives only the four ranges, the
    // company name and the period.
    Lista("ResumenLotes", [this](IBQReportGet& r) {
        ListadosLotes::PreparaResumen(r, DMFactu().DataFactu, FiltroResumen(), TAp().NombreEmpresa, TAp().Periodo);
    });
}

void RegistraTLCONTROLLOTES() {
    // The form is registered under the same text as its class name, and the registry creates it
    // from that key.
    RegistroFormularios::instancia().RegistraForma<TLCONTROLLOTES>(QStringLiteral("TLCONTROLLOTES"));
}
