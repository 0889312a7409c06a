/*
 * Builds and runs the dialog for the price-list report. The user sets article and family ranges, a
 * description filter, an order, stripe and grid options, a font size, VAT and nine columns to tick
 * (Familia and Tárifa 1 to 8). In the full edition the user also picks product or material as the
 * source. Clicks on the list toggle "Si"/"No" strings in MarcasTarifas, and PintaMarca mirrors
 * them as check marks. Procesar turns the controls into a ListadoTarifas filter and options, opens
 * and prints the chosen dataset through listados::Imprime, then stores the filter controls under
 * "LTARIFAS".
 */
#include "ClienteServidor/Facturacion/prices/TLTARIFAS.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ListadoTarifas.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

TIBXComboGet* Lista(QWidget* padre, const char* nombre, const QStringList& items) {
    return montaje::Lista(padre, nombre, items);
}

using montaje::Fila;

// The "Si" string is both the stored mark and the combo text meaning yes; every yes test compares
// against it.
const QString kSi = QStringLiteral("Si");

}  // namespace

// laboratorio_ is set only when TAp().EdicionCompleta equals 1, and it selects the
// product/material source. SArticulos and the controls must exist before FormCreate, which fills
// CTarifas and binds SArticulos.
TLTARIFAS::TLTARIFAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LTARIFAS"));
    setWindowTitle(QStringLiteral("Listado Tarifas"));
    laboratorio_ = TAp().EdicionCompleta == 1;
    // Range searches open the general search window with this dialog as parent.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    EligeSalida = listados::SalidaDelUsuario();
    SArticulos = new FuenteDatos(this);
    CreaControles();
    FormCreate();
    resize(640, 520);
}

TLTARIFAS::~TLTARIFAS() = default;

void TLTARIFAS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(EtiquetaCabecera(this, QStringLiteral("Listados Tárifas"), "Cabecera"));

    PListado = new TIBPaginaControlGet(this);
    PListado->setObjectName(QStringLiteral("PListado"));
    auto* p = new QWidget;
    EDenominacion = montaje::Campo(p, "EDenominacion", tpSinPicture, montaje::OpcionesCampo().AnchoMinimo(180));
    COrden = Lista(p, "COrden",
                   {QStringLiteral("Por Código"), QStringLiteral("Por Familia"), QStringLiteral("Denominación")});
    CPijama = Lista(p, "CPijama", {QStringLiteral("Si"), QStringLiteral("No")});
    CCuadricula = Lista(p, "CCuadricula", {QStringLiteral("Si"), QStringLiteral("No")});
    CTarifas = new TIBListBoxGet(p);
    CTarifas->setObjectName(QStringLiteral("CTarifas"));
    // The height fits the nine list items at 18 each plus a small margin.
    CTarifas->setMinimumHeight(9 * 18 + 6);
    CTamano = Lista(p, "CTamano", {"7", "8", "9", "10"});
    CAplicarIva = Lista(p, "CAplicarIva", {QStringLiteral("No"), QStringLiteral("Si")});
    CProductoMaterial = Lista(p, "CProductoMaterial", {QStringLiteral("Producto"), QStringLiteral("Material")});
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));

    // Free text that may be left blank; an upper bound left empty takes the top on leaving it.
    const auto rango = [](const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta,
                          montaje::BuscaRango busca) {
        montaje::FilaRango f = montaje::Textos(Titulo, Desde, Hasta, montaje::OpcionesCampo().AnchoMinimo(180),
                                               ListadoTarifas::Tope, std::move(busca));
        // Marks each range row with ConPeticion set to false.
        f.ConPeticion = false;
        return f;
    };
    auto* obligatorios = new QGroupBox(QStringLiteral(" Obligatorios "), p);
    montaje::MontaRangos(p, new QGridLayout(obligatorios), 0,
                         {rango(QStringLiteral("Articulos"), {"EArticuloD", &EArticuloD}, {"EArticuloH", &EArticuloH},
                                listados::RangoArticulo(Busca)),
                          rango(QStringLiteral("Familias"), {"EFamiliaD", &EFamiliaD}, {"EFamiliaH", &EFamiliaH}, {})},
                         {EDenominacion, COrden, CPijama, CCuadricula, CTarifas, CTamano, CAplicarIva,
                          CProductoMaterial, FBProcesar, FBVolver});
    auto* g = new QGridLayout;
    Fila(g, 0, QStringLiteral("Denominación"), EDenominacion);
    Fila(g, 1, QStringLiteral("Orden"), COrden);
    Fila(g, 2, QStringLiteral("Pijama"), CPijama);
    Fila(g, 3, QStringLiteral("Cuadrícula"), CCuadricula);
    Fila(g, 4, QStringLiteral("Tarifas"), CTarifas);
    Fila(g, 5, QStringLiteral("Tamaño Fuente"), CTamano);
    Fila(g, 6, QStringLiteral("Aplicar Iva"), CAplicarIva);
    Fila(g, 7, QStringLiteral("Tipo"), CProductoMaterial);
    g->setColumnStretch(2, 1);
    auto* l = new QVBoxLayout(p);
    l->addWidget(obligatorios);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(montaje::Botones({FBProcesar, FBVolver}));
    PListado->addTab(p, QStringLiteral("Listado"));
    PListado->Loaded();
    raiz->addWidget(PListado, 1);

    // A click on an item toggles that item's mark, by row.
    connect(CTarifas, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { CTarifasClick(CTarifas->row(i)); });
    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    // Cerrar simply rejects the dialog.
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
}

void TLTARIFAS::FormCreate() {
    // The tab bar is hidden because the dialog has a single page.
    PListado->tabBar()->hide();
    CTarifas->clear();
    MarcasTarifas.clear();
    CTarifas->addItem(QStringLiteral("Familia"));
    // Familia plus Tárifa 1 to 8 make the nine items that the nine Marcas map to, in the same
    // order.
    for (int n = 1; n <= 8; ++n) CTarifas->addItem(QStringLiteral("Tárifa %1").arg(n));
    for (int i = 0; i < CTarifas->count(); ++i) {
        // Only items 0 and 1 (Familia and Tárifa 1) start ticked.
        MarcasTarifas << (i <= 1 ? kSi : QStringLiteral("No"));
        // Ticked only by a click on the item, never by the box alone.
        CTarifas->item(i)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        PintaMarca(i);
    }
    // The product/material choice can only be changed in the full edition.
    CProductoMaterial->setEnabled(laboratorio_);
    SArticulos->setDataSet(&Listado());
}

// Outside the full edition the source is always VArticulos. Otherwise index 1 gives VMaterial, and
// any other index, including none, gives VProducto.
TIBDataGet& TLTARIFAS::Listado() const {
    if (!laboratorio_) return DMVistas().VArticulos;
    return CProductoMaterial->currentIndex() == 1 ? DMKestrima().VMaterial : DMKestrima().VProducto;
}

void TLTARIFAS::PintaMarca(int item) {
    // value() yields an empty string past the end, so an item without a mark shows unchecked.
    if (QListWidgetItem* i = CTarifas->item(item))
        i->setData(Qt::CheckStateRole, MarcasTarifas.value(item) == kSi ? Qt::Checked : Qt::Unchecked);
}

void TLTARIFAS::CTarifasClick(int item) {
    if (item < 0 || item >= MarcasTarifas.size()) return;
    // Flips between "Si" and "No"; indexes outside the marks are ignored.
    MarcasTarifas[item] = MarcasTarifas[item] == kSi ? QStringLiteral("No") : kSi;
    PintaMarca(item);
}

void TLTARIFAS::FBProcesarClick() {
    using T = ListadoTarifas::Tipo;
    T tipo = T::Articulos;
    // The full edition lists products or materials in step with the dataset Listado chooses,
    // instead of articles.
    if (laboratorio_) tipo = CProductoMaterial->currentIndex() == 1 ? T::Materiales : T::Productos;
    ListadoTarifas::Filtro filtro;
    filtro.Origen = tipo;
    filtro.ArticuloD = EArticuloD->text();
    filtro.ArticuloH = EArticuloH->text();
    filtro.FamiliaD = EFamiliaD->text();
    filtro.FamiliaH = EFamiliaH->text();
    filtro.Denominacion = EDenominacion->text();
    // With no order selected (index -1), qMax falls back to index 0, "Por Código".
    filtro.Ordenado = static_cast<ListadoTarifas::Orden>(qMax(0, COrden->currentIndex()));
    filtro.Periodo = TAp().Periodo;
    ListadoTarifas::Opciones o;
    for (int i = 0; i < 9; ++i) o.Marcas[static_cast<size_t>(i)] = MarcasTarifas.value(i) == kSi;
    // The font size is read from the combo text, so "7" to "10" become 7 to 10.
    o.TamanoLetra = CTamano->currentText().toInt();
    o.Pijama = CPijama->currentText() == kSi;
    o.Cuadricula = CCuadricula->currentText() == kSi;
    o.AplicarIva = CAplicarIva->currentText() == kSi;
    // Materials are summed only for products, and only when ValoracionDocumentoPR is "Materiales".
    o.SumaMateriales = tipo == T::Productos && OpModulos().ValoracionDocumentoPR == QLatin1String("Materiales");

    listados::Imprime(
        lcPrecios, "Listado de tarifas",
        [&](IBQReportGet& l) {
            // The dataset is chosen again at print time and rebound to SArticulos, so the report
            // reads the current product/material choice.
            TIBDataGet& datos = Listado();
            SArticulos->setDataSet(&datos);
            ListadoTarifas::Abre(datos, filtro);
            listados::PonEmpresa(l);
            listados::Monta(l, ListadoTarifas::Definicion(DMFactu().DataFactu, datos, tipo, o, TAp().NombreEmpresa),
                            *SArticulos);
        },
        EligeSalida, this);
    // Runs once Imprime returns. The saved filters cover the range and combo controls but not the
    // CTarifas marks.
    listados::GuardaFiltros(lcPrecios, {QStringLiteral("LTARIFAS"),
                                        {EArticuloD, EArticuloH, EFamiliaD, EFamiliaH, EDenominacion, COrden, CPijama,
                                         CCuadricula, CTamano, CAplicarIva, CProductoMaterial}});
}

// Registers a factory under "TLTARIFAS" that builds this dialog on the given parent.
void RegistraTLTARIFAS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("TLTARIFAS"),
                                              [](QWidget* padre) -> QWidget* { return new TLTARIFAS(padre); });
}
