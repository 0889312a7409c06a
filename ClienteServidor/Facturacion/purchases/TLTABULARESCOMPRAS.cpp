/*
 * Builds the purchase statistics dialog. Its main page holds number, supplier and date ranges,
 * plus order, state, listing, warehouse and agent choices, serving three list kinds: entries,
 * delivery notes and orders. Two smaller pages hold entry, supplier and date ranges for yields and
 * withholdings. The tab bar is hidden: PonTipoDocumento and the menu actions arrange the main
 * page, and ModoRendimientos or ModoRetenciones show the other two. Each Procesar reads its page
 * into a ListadosTabularesCompras filter, and Imprime passes a report name and a preparing
 * callback to listados::Imprime with the EligeSalida output choice. The shared date picker writes
 * FechaBusqueda, which the date range of every page reads.
 */
#include "ClienteServidor/Facturacion/purchases/TLTABULARESCOMPRAS.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionDocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListasCompras.h"
#include "ClienteServidor/Facturacion/purchases/CamposListadosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

using namespace CamposListadosCompras;

namespace {

QString Codigo(const TIBXComboGet* c) {
    const int i = c->currentIndex();
    return i > 0 ? c->ListaCodigos.value(i) : QString();
}

}  // namespace

TLTABULARESCOMPRAS::TLTABULARESCOMPRAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LTABULARESCOMPRAS"));
    setWindowTitle(QStringLiteral("Listados Estadísticos"));
    // The default search opens the general search dialog over this form. Because it is a public
    // member, a test can replace it.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // Only FechaBusqueda is cleared, since every date range here reads that one value. A cancelled
    // pick then leaves nothing from an earlier pick.
    AbreFecha = [this] {
        Entorno().FechaBusqueda.clear();
        THBUSCARFECHA picker(this);
        return picker.exec() == QDialog::Accepted;
    };
    // The default output choice asks the user. Because it is a public member, a test can put a
    // choice that needs no dialog in its place.
    EligeSalida = listados::SalidaDelUsuario();

    Entradas = montaje::AccionListado(this, "Entradas", QStringLiteral("Entradas"), [this] { EntradasExecute(); });
    Albaranes = montaje::AccionListado(this, "Albaranes", QStringLiteral("Albaranes"), [this] { AlbaranesExecute(); });
    Pedidos = montaje::AccionListado(this, "Pedidos", QStringLiteral("Pedidos"), [this] { PedidosExecute(); });

    // The three menu entries follow tipo_ 0, 1 and 2. PonTipoDocumento and the Execute actions
    // select them by that index.
    MCTabularesCompras =
        montaje::MenuListado(this, "MCTabularesCompras", QStringLiteral("&Menu Listado "),
                             {QStringLiteral("Entradas"), QStringLiteral("Albaranes"), QStringLiteral("Pedidos")}, 320);

    PTabularesCompras = new TIBPaginaControlGet(this);
    PTabularesCompras->setObjectName(QStringLiteral("PTabularesCompras"));
    TObligatorios = CreaPrincipal();
    PTabularesCompras->addTab(TObligatorios, QStringLiteral("Obligatorios"));
    // CreaCunicultor stores the created edits and buttons through its reference arguments. The
    // members it fills must therefore be passed in the order its parameters expect.
    TabRendimientos = CreaCunicultor("TabRendimientos", REntradaD, REntradaH, RCodigoD, RCodigoH, RFechaD, RFechaH,
                                     BProcesarRendimientos, "BProcesarRendimientos", IBBoton2, "IBBoton2");
    PTabularesCompras->addTab(TabRendimientos, QStringLiteral("Rendimientos"));
    TabRetenciones = CreaCunicultor("TabRetenciones", IEntradaD, IEntradaH, ICodigoD, ICodigoH, IFechaD, IFechaH,
                                    BRentenciones, "BRentenciones", IBBoton3, "IBBoton3");
    PTabularesCompras->addTab(TabRetenciones, QStringLiteral("Retenciones"));
    PTabularesCompras->Loaded();
    PTabularesCompras->tabBar()->hide();
    montaje::CabeceraListado(this,
                             EtiquetaCabecera(this, QStringLiteral("Listados Estadísticos Documentos Compras"),
                                              "Cabecera"),
                             MCTabularesCompras, PTabularesCompras);

    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(BProcesarRendimientos, &QPushButton::clicked, this, [this] { BProcesarRendimientosClick(); });
    connect(BRentenciones, &QPushButton::clicked, this, [this] { BRentencionesClick(); });
    // All three Cerrar buttons only reject the dialog. No filters are saved on close.
    for (TIBBoton* b : {FBVolver, IBBoton2, IBBoton3}) connect(b, &QPushButton::clicked, this, &QDialog::reject);

    // The lists are filled before RecuperaFiltros, which restores CAlmacenes and CRepresentantes
    // among others. Their items therefore exist when the restore runs.
    CargaListas();
    RecuperaFiltros();
    PTabularesCompras->setCurrentWidget(TObligatorios);
    // Runs after the restore. It greys ranges for kind 0 and refills COrden and CEstado, but
    // leaves the restored texts in the edits.
    PonTipoDocumento(0);
    EEntradaD->setFocus(Qt::OtherFocusReason);
    resize(640, 500);
}

TLTABULARESCOMPRAS::~TLTABULARESCOMPRAS() = default;

// Builds the main page on its own grid with rows from 0 and no frame title. montaje::Pagina adds
// the grid and the two buttons to the page only after the grid is complete.
QWidget* TLTABULARESCOMPRAS::CreaPrincipal() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TObligatorios"));
    COrden = Lista(p, "COrden");
    CEstado = Lista(p, "CEstado");
    CListado = Lista(p, "CListado",
                     {QStringLiteral("Todos"), QStringLiteral("Pendientes Listar"), QStringLiteral("Listados")});
    CAlmacenes = Lista(p, "CAlmacenes");
    CRepresentantes = Lista(p, "CRepresentantes");
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));
    FBVolver->setShortcut(QKeySequence(Qt::Key_Escape));

    auto* g = new QGridLayout;
    montaje::MontaRangos(p, g, 0,
                         {Numeros(QStringLiteral("Pedidos"), {"EPedidoD", &EPedidoD}, {"EPedidoH", &EPedidoH}),
                          Numeros(QStringLiteral("Albaranes"), {"EAlbaranD", &EAlbaranD}, {"EAlbaranH", &EAlbaranH}),
                          Numeros(QStringLiteral("Entradas"), {"EEntradaD", &EEntradaD}, {"EEntradaH", &EEntradaH}),
                          Proveedores(QStringLiteral("Código"), {"ECodigoD", &ECodigoD}, {"ECodigoH", &ECodigoH},
                                      listados::RangoProveedor(Busca)),
                          Fechas(QStringLiteral("Fecha"), {"EFechaD", &EFechaD}, {"EFechaH", &EFechaH}, FechaBuscada()),
                          montaje::FilaControl(QStringLiteral("Orden"), COrden),
                          montaje::FilaControl(QStringLiteral("Estado Documento"), CEstado),
                          montaje::FilaControl(QStringLiteral("Listado"), CListado),
                          montaje::FilaControl(QStringLiteral("Almacenes"), CAlmacenes),
                          montaje::FilaControl(QStringLiteral("Representantes"), CRepresentantes)},
                         {FBProcesar, FBVolver});
    // Column 3 takes the extra width, so the range columns keep their size when the dialog grows.
    g->setColumnStretch(3, 1);
    montaje::Pagina(p, g, {FBProcesar, FBVolver});
    return p;
}

// Builds a yields or withholdings page. The page name decides the object names of its controls,
// and the created controls are written back through the reference arguments.
QWidget* TLTABULARESCOMPRAS::CreaCunicultor(const char* Nombre, TIBEditGet*& ED, TIBEditGet*& EH, TIBEditGet*& CD,
                                            TIBEditGet*& CH, TIBEditGet*& FD, TIBEditGet*& FH, TIBBoton*& Procesar,
                                            const char* NombreProcesar, TIBBoton*& Cerrar, const char* NombreCerrar) {
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(Nombre));
    // Worked example: "TabRendimientos" gives 'R', so the edits are named "REntradaD", "RCodigoH"
    // and so on, with the frame title " Rendimientos ". Any other name gives 'I' and " Retenciones
    // ".
    const char pre = QLatin1String(Nombre) == QLatin1String("TabRendimientos") ? 'R' : 'I';
    const auto nombre = [pre](const char* resto) { return QString(QChar::fromLatin1(pre)) + QLatin1String(resto); };
    // These local byte arrays own the name storage that the constData pointers passed to
    // MontaRangos point into, until this function returns.
    const QByteArray n1 = nombre("EntradaD").toLatin1(), n2 = nombre("EntradaH").toLatin1(),
                     n3 = nombre("CodigoD").toLatin1(), n4 = nombre("CodigoH").toLatin1(),
                     n5 = nombre("FechaD").toLatin1(), n6 = nombre("FechaH").toLatin1();
    Procesar = BotonFormulario(p, NombreProcesar, QStringLiteral("Procesar"));
    Cerrar = BotonFormulario(p, NombreCerrar, QStringLiteral("&Cerrar"));
    QGridLayout* g =
        montaje::PaginaEnMarco(p, pre == 'R' ? QStringLiteral(" Rendimientos ") : QStringLiteral(" Retenciones "),
                               {Procesar, Cerrar});
    montaje::MontaRangos(p, g, 0,
                         {Numeros(QStringLiteral("Entradas"), {n1.constData(), &ED}, {n2.constData(), &EH}),
                          Proveedores(QStringLiteral("Código"), {n3.constData(), &CD}, {n4.constData(), &CH},
                                      listados::RangoProveedor(Busca)),
                          Fechas(QStringLiteral("Fecha"), {n5.constData(), &FD}, {n6.constData(), &FH},
                                 FechaBuscada())},
                         {Procesar, Cerrar});
    return p;
}

void TLTABULARESCOMPRAS::CargaListas() {
    CAlmacenes->Limpia();
    CAlmacenes->addItem(QStringLiteral("Todos"));
    CAlmacenes->ListaCodigos << QStringLiteral("0");
    CRepresentantes->Limpia();
    CRepresentantes->addItem(QStringLiteral("Todos"));
    CRepresentantes->ListaCodigos << QStringLiteral("0");
    try {
        for (const TCodigoLista& a : ListasCompras::Almacenes()) {
            CAlmacenes->addItem(a.Denominacion);
            CAlmacenes->ListaCodigos << a.Codigo;
        }
        for (const TCodigoLista& r : ImpresionDocumentosCompras::Representantes()) {
            CRepresentantes->addItem(r.Denominacion);
            CRepresentantes->ListaCodigos << r.Codigo;
        }
    } catch (const std::exception& e) {
        // The form still opens with what was read: the user learns why a list is short.
        qCWarning(lcCompras, "Listados estadísticos de compras: listas sin cargar: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    CAlmacenes->setCurrentIndex(0);
    CRepresentantes->setCurrentIndex(0);
}

void TLTABULARESCOMPRAS::PonTipoDocumento(int Tipo) {
    // Out-of-range kinds become 0. For example, 5 and -1 both give the entries kind, so the array
    // reads below always stay within their three rows.
    tipo_ = Tipo < 0 || Tipo > 2 ? 0 : Tipo;
    const bool pedidos = tipo_ == ListadosTabularesCompras::Pedidos;
    Enciende(EPedidoD, pedidos);
    Enciende(EPedidoH, pedidos);
    Enciende(EAlbaranD, tipo_ == ListadosTabularesCompras::Albaranes);
    Enciende(EAlbaranH, tipo_ == ListadosTabularesCompras::Albaranes);
    Enciende(EEntradaD, tipo_ == ListadosTabularesCompras::Entradas);
    Enciende(EEntradaH, tipo_ == ListadosTabularesCompras::Entradas);
    // Orders use a six-digit date with the mask "##/##/##". The other kinds use a four-digit
    // "##/##".
    const TTipoPicture fecha = pedidos ? tpFecha6 : tpFecha4;
    const QString mascara = pedidos ? QStringLiteral("##/##/##") : QStringLiteral("##/##");
    for (TIBEditGet* e : {EFechaD, EFechaH})
        if (e->TipoPicture != fecha) {
            e->Picture = mascara;
            e->CambiaPicture(fecha);
        }
    // The choices of the kind; the menu may set its own after.
    static const QStringList ordenes[] = {{QStringLiteral("Entrada"), QStringLiteral("Fecha"), QStringLiteral("Codigo"),
                                           QStringLiteral("Representante")},
                                          {QStringLiteral("Albaran"), QStringLiteral("Fecha Albaran"),
                                           QStringLiteral("Codigo"), QStringLiteral("Representante")},
                                          {QStringLiteral("Pedido"), QStringLiteral("Código Proveedor"),
                                           QStringLiteral("Fecha")}};
    // Orders are pending or served whatever order is chosen.
    static const QStringList estados[] = {
        {QStringLiteral("Todas"), QStringLiteral("Pendientes Contabilizar"), QStringLiteral("Contabilizadas")},
        {QStringLiteral("Todos"), QStringLiteral("Pendientes Facturar"), QStringLiteral("Facturados")},
        {QStringLiteral("Todos"), QStringLiteral("Pendientes Servir"), QStringLiteral("Servidos")}};
    // The rows of both arrays are taken by tipo_ itself, in the order entries, delivery notes,
    // orders. That order must match the menu's order.
    COrden->clear();
    COrden->addItems(ordenes[tipo_]);
    COrden->setCurrentIndex(0);
    CEstado->clear();
    CEstado->addItems(estados[tipo_]);
    CEstado->setCurrentIndex(0);
    // Orders have no listing state. The control is greyed here, and Filtro also sends 0 for orders
    // whatever the control shows.
    CListado->setEnabled(!pedidos);
    // Keeps the menu showing the kind just set. It does this by index only, without running any
    // action.
    MCTabularesCompras->Lista()->setCurrentIndex(tipo_);
}

// Runs the action of a menu index. Indexes other than 0, 1 and 2 do nothing.
void TLTABULARESCOMPRAS::EjecutaAccion(int Indice) {
    if (Indice == 0) EntradasExecute();
    if (Indice == 1) AlbaranesExecute();
    if (Indice == 2) PedidosExecute();
}

// Shows the main page, then clears, greys and enables in that order. An edit listed in both the
// greyed and the enabled lists ends enabled, because enabling comes last.
void TLTABULARESCOMPRAS::Rangos(std::initializer_list<TIBEditGet*> Limpios, std::initializer_list<TIBEditGet*> Apagados,
                                std::initializer_list<TIBEditGet*> Encendidos) {
    PTabularesCompras->setCurrentWidget(TObligatorios);
    for (TIBEditGet* e : Limpios) e->clear();
    for (TIBEditGet* e : Apagados) Enciende(e, false);
    for (TIBEditGet* e : Encendidos) Enciende(e, true);
}

// The menu's actions re-arrange the ranges; the list kind stays the one the menu opened, and
// the ranges that kind reads stay usable.
void TLTABULARESCOMPRAS::EntradasExecute() {
    MCTabularesCompras->Lista()->setCurrentIndex(0);
    Rangos({EAlbaranD, EAlbaranH, EPedidoD, EPedidoH}, {EPedidoD, EPedidoH},
           {EAlbaranD, EAlbaranH, EEntradaD, EEntradaH});
    EEntradaD->setFocus(Qt::OtherFocusReason);
}

void TLTABULARESCOMPRAS::AlbaranesExecute() {
    MCTabularesCompras->Lista()->setCurrentIndex(1);
    Rangos({EEntradaD, EEntradaH, EPedidoD, EPedidoH}, {EPedidoD, EPedidoH},
           {EAlbaranD, EAlbaranH, EEntradaD, EEntradaH});
    EAlbaranD->setFocus(Qt::OtherFocusReason);
}

// Unlike the other two actions, this one greys both the entry and delivery-note ranges, leaving
// only the order numbers usable.
void TLTABULARESCOMPRAS::PedidosExecute() {
    MCTabularesCompras->Lista()->setCurrentIndex(2);
    Rangos({EAlbaranD, EAlbaranH, EEntradaD, EEntradaH}, {EAlbaranD, EAlbaranH, EEntradaD, EEntradaH},
           {EPedidoD, EPedidoH});
    EPedidoD->setFocus(Qt::OtherFocusReason);
}

// The yields page is reached only through this call; no menu entry points to it.
void TLTABULARESCOMPRAS::ModoRendimientos() {
    PTabularesCompras->setCurrentWidget(TabRendimientos);
    REntradaD->setFocus(Qt::OtherFocusReason);
}

// The withholdings page is reached only through this call, the same way as the yields page.
void TLTABULARESCOMPRAS::ModoRetenciones() {
    PTabularesCompras->setCurrentWidget(TabRetenciones);
    IEntradaD->setFocus(Qt::OtherFocusReason);
}

// Every date range shares this search: it opens AbreFecha and then reads FechaBusqueda, which
// AbreFecha cleared first.
montaje::BuscaRango TLTABULARESCOMPRAS::FechaBuscada() const {
    return montaje::BuscaFecha(AbreFecha, [](TIBEditGet*) { return Entorno().FechaBusqueda; });
}

// Every number range is read whether greyed or not. It is the Execute actions that clear the
// ranges of the other kinds.
ListadosTabularesCompras::TFiltroTabular TLTABULARESCOMPRAS::Filtro() const {
    ListadosTabularesCompras::TFiltroTabular f;
    f.Tipo = tipo_;
    f.PedidoD = EPedidoD->text();
    f.PedidoH = EPedidoH->text();
    f.AlbaranD = EAlbaranD->text();
    f.AlbaranH = EAlbaranH->text();
    f.EntradaD = EEntradaD->text();
    f.EntradaH = EEntradaH->text();
    f.CodigoD = ECodigoD->text();
    f.CodigoH = ECodigoH->text();
    f.FechaD = EFechaD->text();
    f.FechaH = EFechaH->text();
    // qMax turns the -1 of an empty list into 0, the first choice.
    f.Orden = qMax(0, COrden->currentIndex());
    f.Estado = qMax(0, CEstado->currentIndex());
    f.Listado = tipo_ == ListadosTabularesCompras::Pedidos ? 0 : qMax(0, CListado->currentIndex());
    f.Almacen = Codigo(CAlmacenes);
    f.Representante = Codigo(CRepresentantes);
    f.Periodo = TAp().Periodo;
    return f;
}

// The values are placed by position, so they must follow the member order of TFiltroCunicultor:
// entry, code and date bounds, then the period.
ListadosTabularesCompras::TFiltroCunicultor TLTABULARESCOMPRAS::FiltroRendimientos() const {
    return {REntradaD->text(), REntradaH->text(), RCodigoD->text(), RCodigoH->text(),
            RFechaD->text(),   RFechaH->text(),   TAp().Periodo};
}

ListadosTabularesCompras::TFiltroCunicultor TLTABULARESCOMPRAS::FiltroRetenciones() const {
    return {IEntradaD->text(), IEntradaH->text(), ICodigoD->text(), ICodigoH->text(),
            IFechaD->text(),   IFechaH->text(),   TAp().Periodo};
}

// Each run goes through listados::Imprime with the report name, the callback that fills the
// report, the output choice, and this form as parent.
void TLTABULARESCOMPRAS::Imprime(const char* Nombre, const std::function<void(IBQReportGet&)>& Prepara) {
    listados::Imprime(lcCompras, Nombre, Prepara, EligeSalida, this);
}

void TLTABULARESCOMPRAS::FBProcesarClick() {
    const ListadosTabularesCompras::TFiltroTabular f = Filtro();
    // Orders use the "ListadoPedidos" report and the other kinds use "ListadoDocumentos". All of
    // them are filled by the same PreparaDocumentos.
    Imprime(f.Tipo == ListadosTabularesCompras::Pedidos ? "ListadoPedidos" : "ListadoDocumentos",
            [&f](IBQReportGet& l) {
                ListadosTabularesCompras::PreparaDocumentos(l, DMFactu().DataFactu, f, TAp().NombreEmpresa);
            });
    // Saves the filters of all three pages. This handler is the only one that calls GuardaFiltros,
    // so the yields and withholdings ranges are kept only when this one runs.
    GuardaFiltros();
}

// Prints the yields from the R ranges and saves no filters.
void TLTABULARESCOMPRAS::BProcesarRendimientosClick() {
    const auto f = FiltroRendimientos();
    Imprime("Rendimientos", [&f](IBQReportGet& l) {
        ListadosTabularesCompras::PreparaRendimientos(l, DMFactu().DataFactu, f, TAp().NombreEmpresa);
    });
}

void TLTABULARESCOMPRAS::BRentencionesClick() {
    const auto f = FiltroRetenciones();
    Imprime("Retenciones", [&f](IBQReportGet& l) {
        ListadosTabularesCompras::PreparaRetenciones(l, DMFactu().DataFactu, f, TAp().NombreEmpresa);
    });
}

namespace {

// COrden and CEstado are left out of this list; PonTipoDocumento refills both in the constructor.
core::ComponentesFormulario Componentes(const TLTABULARESCOMPRAS& f) {
    return {QStringLiteral("LTABULARESCOMPRAS"),
            {f.EPedidoD,  f.EPedidoH, f.EAlbaranD, f.EAlbaranH, f.EEntradaD,  f.EEntradaH,       f.ECodigoD,
             f.ECodigoH,  f.EFechaD,  f.EFechaH,   f.CListado,  f.CAlmacenes, f.CRepresentantes, f.REntradaD,
             f.REntradaH, f.RCodigoD, f.RCodigoH,  f.RFechaD,   f.RFechaH,    f.IEntradaD,       f.IEntradaH,
             f.ICodigoD,  f.ICodigoH, f.IFechaD,   f.IFechaH}};
}

}  // namespace

void TLTABULARESCOMPRAS::RecuperaFiltros() { listados::RecuperaFiltros(lcCompras, Componentes(*this)); }

void TLTABULARESCOMPRAS::GuardaFiltros() { listados::GuardaFiltros(lcCompras, Componentes(*this)); }

// Registers a factory under the class name that creates the dialog with the given parent.
void RegistraTLTABULARESCOMPRAS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("TLTABULARESCOMPRAS"),
                                              [](QWidget* padre) -> QWidget* { return new TLTABULARESCOMPRAS(padre); });
}
