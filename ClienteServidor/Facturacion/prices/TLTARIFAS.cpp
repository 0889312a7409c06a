#include "ClienteServidor/Facturacion/prices/TLTARIFAS.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/prices/ListadoTarifas.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Free text that may be left blank.
TIBEditGet* Campo(QWidget* padre, const char* nombre) {
    return montaje::Campo(padre, nombre, tpSinPicture, montaje::OpcionesCampo().AnchoMinimo(180));
}

TIBXComboGet* Lista(QWidget* padre, const char* nombre, const QStringList& items) {
    return montaje::Lista(padre, nombre, items);
}

using montaje::Fila;

const QString kSi = QStringLiteral("Si");

}  // namespace

TLTARIFAS::TLTARIFAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LTARIFAS"));
    setWindowTitle(QStringLiteral("Listado Tarifas"));
    laboratorio_ = TAp().EdicionCompleta == 1;
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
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
    EArticuloD = Campo(p, "EArticuloD");
    EArticuloH = Campo(p, "EArticuloH");
    EFamiliaD = Campo(p, "EFamiliaD");
    EFamiliaH = Campo(p, "EFamiliaH");
    EDenominacion = Campo(p, "EDenominacion");
    COrden = Lista(p, "COrden", {QStringLiteral("Por Código"), QStringLiteral("Por Familia"),
                                  QStringLiteral("Denominación")});
    CPijama = Lista(p, "CPijama", {QStringLiteral("Si"), QStringLiteral("No")});
    CCuadricula = Lista(p, "CCuadricula", {QStringLiteral("Si"), QStringLiteral("No")});
    CTarifas = new TIBListBoxGet(p);
    CTarifas->setObjectName(QStringLiteral("CTarifas"));
    CTarifas->setMinimumHeight(9 * 18 + 6);
    CTamano = Lista(p, "CTamano", {"7", "8", "9", "10"});
    CAplicarIva = Lista(p, "CAplicarIva", {QStringLiteral("No"), QStringLiteral("Si")});
    CProductoMaterial = Lista(p, "CProductoMaterial", {QStringLiteral("Producto"), QStringLiteral("Material")});
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));

    auto* obligatorios = new QGroupBox(QStringLiteral(" Obligatorios "), p);
    auto* go = new QGridLayout(obligatorios);
    Fila(go, 0, QStringLiteral("Articulos"), EArticuloD, EArticuloH);
    Fila(go, 1, QStringLiteral("Familias"), EFamiliaD, EFamiliaH);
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
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(FBProcesar);
    botones->addWidget(FBVolver);
    auto* l = new QVBoxLayout(p);
    l->addWidget(obligatorios);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(botones);
    PListado->addTab(p, QStringLiteral("Listado"));
    PListado->Loaded();
    raiz->addWidget(PListado, 1);

    for (TIBEditGet* e : {EArticuloH, EFamiliaH})
        e->OnExit = [e](QObject*) { e->setText(ListadoTarifas::CompletaTope(e->text())); };
    EArticuloD->AlBuscar = [this](QObject*) { EArticuloDAlBuscar(); };
    EArticuloH->AlBuscar = [this](QObject*) { EArticuloHAlBuscar(); };
    connect(CTarifas, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { CTarifasClick(CTarifas->row(i)); });
    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
}

void TLTARIFAS::FormCreate() {
    PListado->tabBar()->hide();
    CTarifas->clear();
    MarcasTarifas.clear();
    CTarifas->addItem(QStringLiteral("Familia"));
    for (int n = 1; n <= 8; ++n) CTarifas->addItem(QStringLiteral("Tárifa %1").arg(n));
    for (int i = 0; i < CTarifas->count(); ++i) {
        MarcasTarifas << (i <= 1 ? kSi : QStringLiteral("No"));
        // Ticked only by a click on the item, never by the box alone.
        CTarifas->item(i)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        PintaMarca(i);
    }
    CProductoMaterial->setEnabled(laboratorio_);
    SArticulos->setDataSet(&Listado());
}

TIBDataGet& TLTARIFAS::Listado() const {
    if (!laboratorio_) return DMVistas().VArticulos;
    return CProductoMaterial->currentIndex() == 1 ? DMKestrima().VMaterial : DMKestrima().VProducto;
}

void TLTARIFAS::PintaMarca(int item) {
    if (QListWidgetItem* i = CTarifas->item(item))
        i->setData(Qt::CheckStateRole, MarcasTarifas.value(item) == kSi ? Qt::Checked : Qt::Unchecked);
}

void TLTARIFAS::CTarifasClick(int item) {
    if (item < 0 || item >= MarcasTarifas.size()) return;
    MarcasTarifas[item] = MarcasTarifas[item] == kSi ? QStringLiteral("No") : kSi;
    PintaMarca(item);
}

void TLTARIFAS::EArticuloDAlBuscar() {
    const auto r = BuscaTipo(Busca, 2);
    if (!r) return;
    const QString codigo = r->CodigoBusqueda.texto().trimmed();
    EArticuloD->setText(codigo);
    EArticuloH->setText(codigo);
}

void TLTARIFAS::EArticuloHAlBuscar() {
    const auto r = BuscaTipo(Busca, 2);
    if (!r) return;
    EArticuloH->setText(r->CodigoBusqueda.texto().trimmed());
}

void TLTARIFAS::FBProcesarClick() {
    using T = ListadoTarifas::Tipo;
    T tipo = T::Articulos;
    if (laboratorio_) tipo = CProductoMaterial->currentIndex() == 1 ? T::Materiales : T::Productos;
    ListadoTarifas::Filtro filtro;
    filtro.Origen = tipo;
    filtro.ArticuloD = EArticuloD->text();
    filtro.ArticuloH = EArticuloH->text();
    filtro.FamiliaD = EFamiliaD->text();
    filtro.FamiliaH = EFamiliaH->text();
    filtro.Denominacion = EDenominacion->text();
    filtro.Ordenado = static_cast<ListadoTarifas::Orden>(qMax(0, COrden->currentIndex()));
    filtro.Periodo = TAp().Periodo;
    ListadoTarifas::Opciones o;
    for (int i = 0; i < 9; ++i) o.Marcas[static_cast<size_t>(i)] = MarcasTarifas.value(i) == kSi;
    o.TamanoLetra = CTamano->currentText().toInt();
    o.Pijama = CPijama->currentText() == kSi;
    o.Cuadricula = CCuadricula->currentText() == kSi;
    o.AplicarIva = CAplicarIva->currentText() == kSi;
    o.SumaMateriales = tipo == T::Productos && OpModulos().ValoracionDocumentoPR == QLatin1String("Materiales");

    TIBDataGet& datos = Listado();
    SArticulos->setDataSet(&datos);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        datos.NuevaSelect();
        AsignaSentencia(datos, ListadoTarifas::Sentencia(filtro));
        datos.open();
        IBQReportGet listado;
        ListadoTarifas::PreparaListado(listado, *SArticulos, tipo, o, TAp().NombreEmpresa);
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        fb::Attachment& db = DMFactu().DataFactu;
        listado.AlPintarCadaCampo = [&db, &datos, tipo, o](QObject*, const QString& titulo, QString& valor) {
            ListadoTarifas::TextoCelda(db, datos, tipo, o, titulo, valor);
        };
        QApplication::restoreOverrideCursor();
        if (EligeSalida && EligeSalida(listado)) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            listado.Imprime();
            QApplication::restoreOverrideCursor();
        }
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        qCWarning(lcPrecios) << "Listado de tarifas:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    GuardaFiltros();
}

void TLTARIFAS::GuardaFiltros() {
    TDMFactu& dm = DMFactu();
    if (!dm.Aplicacion) return;
    try {
        TProcesosGenerales(*dm.Aplicacion, TAp().NombreUsuario)
            .GuardaFiltros({QStringLiteral("LTARIFAS"),
                            {EArticuloD, EArticuloH, EFamiliaD, EFamiliaH, EDenominacion, COrden, CPijama, CCuadricula,
                             CTamano, CAplicarIva, CProductoMaterial}});
    } catch (const std::exception& e) {
        // Only the user's last filters, kept for the next time: the window goes on closing.
        qCWarning(lcPrecios, "Filtros del listado de tarifas sin guardar: %s", e.what());
    }
}

void RegistraTLTARIFAS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("TLTARIFAS"),
                                              [](QWidget* padre) -> QWidget* { return new TLTARIFAS(padre); });
}
