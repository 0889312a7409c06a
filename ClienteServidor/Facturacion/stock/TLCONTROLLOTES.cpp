#include "ClienteServidor/Facturacion/stock/TLCONTROLLOTES.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

using namespace CamposListadosStock;

namespace {

QString Zetas(int n) { return QString(n, QLatin1Char('Z')); }

QString T(const TIBEditGet* e) { return e->text().trimmed(); }


// Enter on a zero customer code: "from" 1, "to" 9999999999.
void CodigoAlPulsarEnter(TIBEditGet* e, const QString& valor) {
    montaje::AlPulsarIntro(e, [e, valor] {
        if (FuncionesTexto::TextoToEntero(e->text()) == 0) e->setText(valor);
    });
}

}  // namespace

TLCONTROLLOTES::TLCONTROLLOTES(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LCONTROLLOTES"));
    setWindowTitle(QStringLiteral("Control Lotes"));
    Etiqueta = new QLabel(QStringLiteral("Listado Control Lotes"), this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    QFont f = Etiqueta->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Etiqueta->setFont(f);

    MCListadoControlLotes = new TIBMenuCombo(this);
    MCListadoControlLotes->setObjectName(QStringLiteral("MCListadoControlLotes"));
    MCListadoControlLotes->Etiqueta = QStringLiteral("Opciones Listado");
    MCListadoControlLotes->Items = {QStringLiteral("Control Lotes"), QStringLiteral("Rendimiento"),
                                    QStringLiteral("Fechas Caducidad"), QStringLiteral("Números de Serie"),
                                    QStringLiteral("Fitosanitarias")};
    MCListadoControlLotes->setMinimumWidth(320);
    MCListadoControlLotes->Loaded();

    PListadoControlLotes = new TIBPaginaControlGet(this);
    PListadoControlLotes->setObjectName(QStringLiteral("PListadoControlLotes"));
    PListadoControlLotes->addTab(TabControlLotes = CreaPaginaControl(), QStringLiteral("Control Lotes"));
    PListadoControlLotes->addTab(TabRendimiento = CreaPaginaRendimiento(), QStringLiteral("Rendimiento"));
    PListadoControlLotes->addTab(TabRendimientoCafeteria = CreaPaginaCafeteria(),
                                 QStringLiteral("RendimientoCafeteria"));
    PListadoControlLotes->addTab(TabCaducidad = CreaPaginaCaducidad(), QStringLiteral("Caducidad"));
    PListadoControlLotes->addTab(TabResumenLotes = CreaPaginaResumen(), QStringLiteral("Resumen Lotes"));
    PreparaSeriesFitosanitarias();

    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(Etiqueta);
    cabeza->addStretch(1);
    cabeza->addWidget(MCListadoControlLotes);
    raiz->addLayout(cabeza);
    raiz->addWidget(PListadoControlLotes, 1);

    Ventanas = CamposListadosStock::Ventanas::DelPrograma(this);
    FormCreate();
    resize(680, 500);
}

TLCONTROLLOTES::~TLCONTROLLOTES() = default;

QWidget* TLCONTROLLOTES::CreaPaginaControl() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabControlLotes"));
    EArticuloD = Campo(p, "EArticuloD", tpSinPicture, 160, tpSinPeticion);
    EArticuloH = Campo(p, "EArticuloH", tpSinPicture, 160, tpSinPeticion);
    ECodigoClienteD = Campo(p, "ECodigoClienteD", tpCliProInt, 110, tpDesde, false);
    ECodigoClienteH = Campo(p, "ECodigoClienteH", tpCliProInt, 110, tpHasta, false);
    EFechaVentasD = Campo(p, "EFechaVentasD", tpFecha6, 90, tpDesde, false);
    EFechaVentasH = Campo(p, "EFechaVentasH", tpFecha6, 90, tpHasta, false);
    ELoteD = Campo(p, "ELoteD", tpSinPicture, 160, tpSinPeticion);
    ELoteH = Campo(p, "ELoteH", tpSinPicture, 160, tpSinPeticion);
    ECodigoProveedorD = Campo(p, "ECodigoProveedorD", tpCliProInt, 110, tpDesde);
    ECodigoProveedorH = Campo(p, "ECodigoProveedorH", tpCliProInt, 110, tpHasta);
    ELoteProveedorD = Campo(p, "ELoteProveedorD", tpSinPicture, 160, tpSinPeticion);
    ELoteProveedorH = Campo(p, "ELoteProveedorH", tpSinPicture, 160, tpSinPeticion);
    EFechaComprasD = Campo(p, "EFechaComprasD", tpFecha6, 90, tpDesde, false);
    EFechaComprasH = Campo(p, "EFechaComprasH", tpFecha6, 90, tpHasta, false);
    COrigen = Combo(p, "COrigen", {});
    COrden = Combo(p, "COrden", {});
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBCerrar = BotonFormulario(p, "FBCerrar", QStringLiteral("&Cerrar"));

    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Ventas "));
    Fila(g, 1, QStringLiteral("Articulos"), EArticuloD, EArticuloH);
    Fila(g, 2, QStringLiteral("Clientes"), ECodigoClienteD, ECodigoClienteH);
    Fila(g, 3, QStringLiteral("Fechas"), EFechaVentasD, EFechaVentasH);
    Fila(g, 4, QStringLiteral("Lote"), ELoteD, ELoteH);
    g->addWidget(Cabecera(p, QStringLiteral(" Compras y Producción ")), 5, 0);
    Fila(g, 6, QStringLiteral("Proveedores"), ECodigoProveedorD, ECodigoProveedorH);
    Fila(g, 7, QStringLiteral("Lote Material"), ELoteProveedorD, ELoteProveedorH);
    Fila(g, 8, QStringLiteral("Fechas"), EFechaComprasD, EFechaComprasH);
    Fila(g, 9, QStringLiteral("Origen"), COrigen);
    Fila(g, 10, QStringLiteral("Orden"), COrden);
    MontaPagina(p, g, FBProcesar, FBCerrar);

    RellenaAlPulsarEnter(EArticuloH, Zetas(16));
    CodigoAlPulsarEnter(ECodigoClienteD, QStringLiteral("1"));
    CodigoAlPulsarEnter(ECodigoClienteH, QStringLiteral("9999999999"));
    EArticuloD->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, EArticuloD, EArticuloH, EArticuloD); };
    EArticuloH->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, EArticuloD, EArticuloH, EArticuloH); };
    ECodigoClienteD->AlBuscar = [this](QObject*) {
        BuscaCliente(Ventanas, ECodigoClienteD, ECodigoClienteH, ECodigoClienteD);
    };
    ECodigoClienteH->AlBuscar = [this](QObject*) {
        BuscaCliente(Ventanas, ECodigoClienteD, ECodigoClienteH, ECodigoClienteH);
    };
    ECodigoProveedorD->AlBuscar = [this](QObject*) {
        BuscaProveedor(Ventanas, ECodigoProveedorD, ECodigoProveedorH, ECodigoProveedorD);
    };
    ECodigoProveedorH->AlBuscar = [this](QObject*) {
        BuscaProveedor(Ventanas, ECodigoProveedorD, ECodigoProveedorH, ECodigoProveedorH);
    };
    for (auto [d, h] : {std::pair{EFechaVentasD, EFechaVentasH}, std::pair{EFechaComprasD, EFechaComprasH}}) {
        d->AlBuscar = [this, d, h](QObject*) { BuscaFecha(Ventanas, d, h, d); };
        h->AlBuscar = [this, d, h](QObject*) { BuscaFecha(Ventanas, d, h, h); };
    }
    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(FBCerrar, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* TLCONTROLLOTES::CreaPaginaRendimiento() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabRendimiento"));
    RArticuloD = Campo(p, "RArticuloD", tpSinPicture, 160, tpSinPeticion);
    RArticuloH = Campo(p, "RArticuloH", tpSinPicture, 160, tpSinPeticion);
    RFamiliaD = Campo(p, "RFamiliaD", tpSinPicture, 160, tpSinPeticion);
    RFamiliaH = Campo(p, "RFamiliaH", tpSinPicture, 160, tpSinPeticion);
    RFechaD = Campo(p, "RFechaD", tpFecha4, 70, tpDesde, false);
    RFechaH = Campo(p, "RFechaH", tpFecha4, 70, tpHasta, false);
    RClienteD = Campo(p, "RClienteD", tpCliProInt, 110, tpDesde, false);
    RClienteH = Campo(p, "RClienteH", tpCliProInt, 110, tpHasta, false);
    RProveedorD = Campo(p, "RProveedorD", tpCliProInt, 110, tpDesde, false);
    RProveedorH = Campo(p, "RProveedorH", tpCliProInt, 110, tpHasta, false);
    ROrden = Combo(p, "ROrden", {});
    BRProcesar = BotonFormulario(p, "BRProcesar", QStringLiteral("Procesar"));
    BRCerrar = BotonFormulario(p, "BRCerrar", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Rendimiento "));
    Fila(g, 1, QStringLiteral("Articulos"), RArticuloD, RArticuloH);
    Fila(g, 2, QStringLiteral("Familias"), RFamiliaD, RFamiliaH);
    Fila(g, 3, QStringLiteral("Fechas"), RFechaD, RFechaH);
    Fila(g, 4, QStringLiteral("Clientes"), RClienteD, RClienteH);
    Fila(g, 5, QStringLiteral("Proveedores"), RProveedorD, RProveedorH);
    Fila(g, 6, QStringLiteral("Orden"), ROrden);
    MontaPagina(p, g, BRProcesar, BRCerrar);
    RellenaAlPulsarEnter(RArticuloH, Zetas(17));
    RellenaAlPulsarEnter(RFamiliaH, Zetas(18));
    RArticuloD->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, RArticuloD, RArticuloH, RArticuloD); };
    RArticuloH->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, RArticuloD, RArticuloH, RArticuloH); };
    RClienteD->AlBuscar = [this](QObject*) { BuscaCliente(Ventanas, RClienteD, RClienteH, RClienteD); };
    RClienteH->AlBuscar = [this](QObject*) { BuscaCliente(Ventanas, RClienteD, RClienteH, RClienteH); };
    RProveedorD->AlBuscar = [this](QObject*) { BuscaProveedor(Ventanas, RProveedorD, RProveedorH, RProveedorD); };
    RProveedorH->AlBuscar = [this](QObject*) { BuscaProveedor(Ventanas, RProveedorD, RProveedorH, RProveedorH); };
    RFechaD->AlBuscar = [this](QObject*) { BuscaFecha(Ventanas, RFechaD, RFechaH, RFechaD); };
    RFechaH->AlBuscar = [this](QObject*) { BuscaFecha(Ventanas, RFechaD, RFechaH, RFechaH); };
    connect(BRProcesar, &QPushButton::clicked, this, [this] { BRProcesarClick(); });
    connect(BRCerrar, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* TLCONTROLLOTES::CreaPaginaCafeteria() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabRendimientoCafeteria"));
    EFechaRendimientoHorasD = Campo(p, "EFechaRendimientoHorasD", tpFecha4, 70, tpDesde, false);
    EFechaRendimientoHorasH = Campo(p, "EFechaRendimientoHorasH", tpFecha4, 70, tpHasta, false);
    BProcesarRendimientoHoras = BotonFormulario(p, "BProcesarRendimientoHoras", QStringLiteral("Procesar"));
    BCerrarRendimientoHoras = BotonFormulario(p, "BCerrarRendimientoHoras", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Rendimiento Cafeteria "));
    Fila(g, 1, QStringLiteral("Fechas"), EFechaRendimientoHorasD, EFechaRendimientoHorasH);
    MontaPagina(p, g, BProcesarRendimientoHoras, BCerrarRendimientoHoras);
    for (TIBEditGet* e : {EFechaRendimientoHorasD, EFechaRendimientoHorasH})
        e->AlBuscar = [this, e](QObject*) {
            BuscaFecha(Ventanas, EFechaRendimientoHorasD, EFechaRendimientoHorasH, e);
        };
    connect(BProcesarRendimientoHoras, &QPushButton::clicked, this, [this] { BProcesarRendimientoHorasClick(); });
    connect(BCerrarRendimientoHoras, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* TLCONTROLLOTES::CreaPaginaCaducidad() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabCaducidad"));
    FArticuloD = Campo(p, "FArticuloD", tpSinPicture, 160, tpSinPeticion);
    FArticuloH = Campo(p, "FArticuloH", tpSinPicture, 160, tpSinPeticion);
    FFEchaD = Campo(p, "FFEchaD", tpFecha6, 90, tpDesde, false);
    FFechaH = Campo(p, "FFechaH", tpFecha6, 90, tpHasta, false);
    FFamiliaD = Campo(p, "FFamiliaD", tpSinPicture, 160, tpSinPeticion);
    FFamiliaH = Campo(p, "FFamiliaH", tpSinPicture, 160, tpSinPeticion);
    FOrden = Combo(p, "FOrden", {});
    BProcesarCaducidad = BotonFormulario(p, "BProcesarCaducidad", QStringLiteral("Procesar"));
    BCerrarCaducidad = BotonFormulario(p, "BCerrarCaducidad", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Fechas Caducidad "));
    Fila(g, 1, QStringLiteral("Articulos"), FArticuloD, FArticuloH);
    Fila(g, 2, QStringLiteral("Fechas"), FFEchaD, FFechaH);
    Fila(g, 3, QStringLiteral("Familias"), FFamiliaD, FFamiliaH);
    Fila(g, 4, QStringLiteral("Orden"), FOrden);
    MontaPagina(p, g, BProcesarCaducidad, BCerrarCaducidad);
    RellenaAlPulsarEnter(FArticuloH, Zetas(17));
    RellenaAlPulsarEnter(FFamiliaH, Zetas(18));
    FArticuloD->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, FArticuloD, FArticuloH, FArticuloD); };
    FArticuloH->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, FArticuloD, FArticuloH, FArticuloH); };
    FFEchaD->AlBuscar = [this](QObject*) { BuscaFecha(Ventanas, FFEchaD, FFechaH, FFEchaD); };
    FFechaH->AlBuscar = [this](QObject*) { BuscaFecha(Ventanas, FFEchaD, FFechaH, FFechaH); };
    connect(BProcesarCaducidad, &QPushButton::clicked, this, [this] { BProcesarCaducidadClick(); });
    connect(BCerrarCaducidad, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* TLCONTROLLOTES::CreaPaginaResumen() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabResumenLotes"));
    RSProductoD = Campo(p, "RSProductoD", tpSinPicture, 160, tpSinPeticion);
    RSProductoH = Campo(p, "RSProductoH", tpSinPicture, 160, tpSinPeticion);
    RSLoteD = Campo(p, "RSLoteD", tpSinPicture, 160, tpSinPeticion);
    RSLoteH = Campo(p, "RSLoteH", tpSinPicture, 160, tpSinPeticion);
    RSFechaD = Campo(p, "RSFechaD", tpFecha6, 90, tpDesde, false);
    RSFechaH = Campo(p, "RSFechaH", tpFecha6, 90, tpHasta, false);
    RSMaterialD = Campo(p, "RSMaterialD", tpSinPicture, 160, tpSinPeticion);
    RSMaterialH = Campo(p, "RSMaterialH", tpSinPicture, 160, tpSinPeticion);
    BResumenLotes = BotonFormulario(p, "BResumenLotes", QStringLiteral("Procesar"));
    BCerrarResumenLotes = BotonFormulario(p, "BCerrarResumenLotes", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Resumen Lotes "));
    Fila(g, 1, QStringLiteral("Productos"), RSProductoD, RSProductoH);
    Fila(g, 2, QStringLiteral("Lote"), RSLoteD, RSLoteH);
    Fila(g, 3, QStringLiteral("Fechas"), RSFechaD, RSFechaH);
    Fila(g, 4, QStringLiteral("Materiales"), RSMaterialD, RSMaterialH);
    MontaPagina(p, g, BResumenLotes, BCerrarResumenLotes);
    for (TIBEditGet* e : {RSProductoH, RSLoteH, RSMaterialH}) RellenaAlPulsarEnter(e, Zetas(16));
    RSProductoD->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, RSProductoD, RSProductoH, RSProductoD); };
    RSProductoH->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, RSProductoD, RSProductoH, RSProductoH); };
    RSMaterialD->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, RSMaterialD, RSMaterialH, RSMaterialD); };
    RSMaterialH->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, RSMaterialD, RSMaterialH, RSMaterialH); };
    RSFechaD->AlBuscar = [this](QObject*) { BuscaFecha(Ventanas, RSFechaD, RSFechaH, RSFechaD); };
    RSFechaH->AlBuscar = [this](QObject*) { BuscaFecha(Ventanas, RSFechaD, RSFechaH, RSFechaH); };
    connect(BResumenLotes, &QPushButton::clicked, this, [this] { BResumenLotesClick(); });
    connect(BCerrarResumenLotes, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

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
    PListadoControlLotes->setCurrentWidget(Pagina);
    setWindowTitle(Titulo);
    Etiqueta->setText(Rotulo);
    MCListadoControlLotes->Lista()->setCurrentIndex(MCListadoControlLotes->Lista()->findText(Entrada));
    if (Foco) Foco->setFocus(Qt::OtherFocusReason);
}

void TLCONTROLLOTES::ModoControlLotes() {
    Modo(TabControlLotes, QStringLiteral("Listado Control Lotes"), QStringLiteral("Listado Control Lotes"),
         QStringLiteral("Control Lotes"), nullptr);
    COrden->clear();
    COrden->addItems({QStringLiteral("Articulo"), QStringLiteral("Codigo"), QStringLiteral("Lote"),
                      QStringLiteral("Fecha")});
    COrden->setCurrentIndex(0);
}

void TLCONTROLLOTES::ModoRendimiento() {
    Modo(TabRendimiento, QStringLiteral("Listado Rendimiento"), QStringLiteral("Listado Rendimiento"),
         QStringLiteral("Rendimiento"), nullptr);
}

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

void TLCONTROLLOTES::ListaLotesProduccion() {
    shell::EjecutaComando(lcStock, "ListaLotesProduccion", [this] {
        IBQReportGet r;
        ListadosLotes::PreparaProduccion(r, DMFactu().DataFactu, FiltroControl(), TAp().NombreEmpresa, TAp().Periodo);
        Imprime(Ventanas, r);
    });
}

void TLCONTROLLOTES::ListaLotesComprasVentas() {
    shell::EjecutaComando(lcStock, "ListaLotesComprasVentas", [this] {
        IBQReportGet r;
        ListadosLotes::PreparaComprasVentas(r, DMFactu().DataFactu, FiltroControl(), TAp().NombreEmpresa,
                                            TAp().Periodo);
        Imprime(Ventanas, r);
    });
}

void TLCONTROLLOTES::BRProcesarClick() {
    shell::EjecutaComando(lcStock, "Rendimiento", [this] {
        IBQReportGet r;
        ListadosLotes::PreparaRendimiento(r, DMFactu().DataFactu, FiltroRendimiento(), TAp().NombreEmpresa);
        Imprime(Ventanas, r);
    });
}

void TLCONTROLLOTES::BProcesarRendimientoHorasClick() {
    shell::EjecutaComando(lcStock, "VentasHoras", [this] {
        IBQReportGet r;
        ListadosLotes::PreparaVentasHoras(r, DMFactu().DataFactu, T(EFechaRendimientoHorasD),
                                          T(EFechaRendimientoHorasH), TAp().Periodo, TAp().NombreEmpresa);
        Imprime(Ventanas, r);
    });
}

void TLCONTROLLOTES::BProcesarCaducidadClick() {
    shell::EjecutaComando(lcStock, "Caducidad", [this] {
        IBQReportGet r;
        ListadosLotes::PreparaCaducidad(r, DMFactu().DataFactu, FiltroCaducidad(), TAp().NombreEmpresa, TAp().Periodo);
        Imprime(Ventanas, r);
    });
}

void TLCONTROLLOTES::BResumenLotesClick() {
    shell::EjecutaComando(lcStock, "ResumenLotes", [this] {
        IBQReportGet r;
        ListadosLotes::PreparaResumen(r, DMFactu().DataFactu, FiltroResumen(), TAp().NombreEmpresa, TAp().Periodo);
        Imprime(Ventanas, r);
    });
}

void RegistraTLCONTROLLOTES() {
    RegistroFormularios::instancia().RegistraForma<TLCONTROLLOTES>(QStringLiteral("TLCONTROLLOTES"));
}
