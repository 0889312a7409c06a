// The pages of the sales list filter: the three filter pages and the two list pages.
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/sales/THSALIDASFILTRO.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RejillaRangos.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// A bound: its picture and, for the range kind, its role.
TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, TTipoPeticion peticion,
                  const QString& mascara = QString()) {
    // Every range and date bound of the three pages is built here, so they all share the width of
    // 120; only the customer codes are given a mask.
    return montaje::Campo(padre, nombre, picture, montaje::OpcionesRango(peticion).Mascara(mascara).Ancho(120));
}

TIBEditGet* Texto(QWidget* padre, const char* nombre, int largo) {
    // The laboratory's clinic, doctor, patient and article bounds: no picture and no range role,
    // only a length limit (10, or 20 for articles).
    return montaje::Campo(padre, nombre, tpSinPicture, montaje::OpcionesRango(tpSinPeticion).Largo(largo).Ancho(120));
}

// Typed into as well as chosen from, as the combo is made.
TIBXComboGet* Combo(QWidget* padre, const char* nombre, const QStringList& items) {
    // Every combo of the pages is 160 wide, with its items in the order given.
    return montaje::Lista(padre, nombre, items, 160, true);
}

// The "Desde"/"Hasta" grid of a page, its columns a little apart.
QGridLayout* Rejilla() {
    // Made without a parent; the page that takes it as its layout owns it.
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    return g;
}

// Shared by the four status combos of the sales page, "Todas" first.
const QStringList kTodasSiNo{QStringLiteral("Todas"), QStringLiteral("Si"), QStringLiteral("No")};

}  // namespace

// Unlike the other two pages, the sales fields sit inside the " Obligatorios " group box. The
// buttons go below it, pushed down by a stretch, in the order Extracto, Procesar, Cerrar.
QWidget* THSALIDASFILTRO::CreaPaginaVentas() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TSalidas"));
    auto* marco = new QGroupBox(QStringLiteral(" Obligatorios "), p);
    marco->setObjectName(QStringLiteral("GObligatorios"));
    // Invoice and delivery-note series take the Desde/Hasta roles; the dates and amounts below
    // take none.
    EFacturaD = Campo(marco, "EFacturaD", tpSerie, tpDesde);
    EFacturaH = Campo(marco, "EFacturaH", tpSerie, tpHasta);
    EAlbaranD = Campo(marco, "EAlbaranD", tpSerie, tpDesde);
    EAlbaranH = Campo(marco, "EAlbaranH", tpSerie, tpHasta);
    // The customer-code mask has eleven positions, the same as on the orders page.
    ECodigoD = Campo(marco, "ECodigoD", tpEntero, tpDesde, QStringLiteral("###########"));
    ECodigoH = Campo(marco, "ECodigoH", tpEntero, tpHasta, QStringLiteral("###########"));
    EFechaFacturaD = Campo(marco, "EFechaFacturaD", tpFecha4, tpSinPeticion);
    EFechaFacturaH = Campo(marco, "EFechaFacturaH", tpFecha4, tpSinPeticion);
    EFechaAlbaranD = Campo(marco, "EFechaAlbaranD", tpFecha4, tpSinPeticion);
    EFechaAlbaranH = Campo(marco, "EFechaAlbaranH", tpFecha4, tpSinPeticion);
    EImporteD = Campo(marco, "EImporteD", tpEuros, tpSinPeticion);
    EImporteH = Campo(marco, "EImporteH", tpEuros, tpSinPeticion);
    CListada = Combo(marco, "CListada", kTodasSiNo);
    CCerrada = Combo(marco, "CCerrada", kTodasSiNo);
    CPagada = Combo(marco, "CPagada", kTodasSiNo);
    CContabilizada = Combo(marco, "CContabilizada", kTodasSiNo);
    COrden = Combo(marco, "COrden",
                   {QStringLiteral("Factura"), QStringLiteral("Albarán"), QStringLiteral("Fecha Factura"),
                    QStringLiteral("Fecha Albarán"), QStringLiteral("Código")});
    // Rows are laid out in the order added; a row with one widget carries a combo.
    montaje::RejillaRangos r(Rejilla(), marco);
    r.Fila(QStringLiteral("Facturas"), EFacturaD, EFacturaH);
    r.Fila(QStringLiteral("Albaranes"), EAlbaranD, EAlbaranH);
    r.Fila(QStringLiteral("Cliente"), ECodigoD, ECodigoH);
    r.Fila(QStringLiteral("Fecha Factura"), EFechaFacturaD, EFechaFacturaH);
    r.Fila(QStringLiteral("Fecha Albarán"), EFechaAlbaranD, EFechaAlbaranH);
    r.Fila(QStringLiteral("Importes"), EImporteD, EImporteH);
    r.Fila(QStringLiteral("Listadas"), CListada);
    r.Fila(QStringLiteral("Cerradas"), CCerrada);
    r.Fila(QStringLiteral("Pagadas"), CPagada);
    r.Fila(QStringLiteral("Contabilizadas"), CContabilizada);
    r.Fila(QStringLiteral("Orden"), COrden);
    // Column 3 alone stretches, so the columns before it keep their natural widths.
    r.g->setColumnStretch(3, 1);
    marco->setLayout(r.g);

    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));
    BExtracto = BotonFormulario(p, "BExtracto", QStringLiteral("Extracto"));
    auto* l = new QVBoxLayout(p);
    l->addWidget(marco);
    l->addStretch(1);
    l->addLayout(montaje::Botones({BExtracto, FBProcesar, FBVolver}));
    return p;
}

// The orders page puts its fields straight on the page, with no group box. Unlike the sales dates,
// the order dates use tpFecha6 with Desde/Hasta roles; the delivery dates take no role.
QWidget* THSALIDASFILTRO::CreaPaginaPedidos() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TPedidos"));
    EPedidoD = Campo(p, "EPedidoD", tpSerie, tpDesde);
    EPedidoH = Campo(p, "EPedidoH", tpSerie, tpHasta);
    EPresupuestoD = Campo(p, "EPresupuestoD", tpSerie, tpDesde);
    EPresupuestoH = Campo(p, "EPresupuestoH", tpSerie, tpHasta);
    EProformaD = Campo(p, "EProformaD", tpSerie, tpDesde);
    EProformaH = Campo(p, "EProformaH", tpSerie, tpHasta);
    EReservaD = Campo(p, "EReservaD", tpSerie, tpDesde);
    EReservaH = Campo(p, "EReservaH", tpSerie, tpHasta);
    EFechaPedidoD = Campo(p, "EFechaPedidoD", tpFecha6, tpDesde);
    EFechaPedidoH = Campo(p, "EFechaPedidoH", tpFecha6, tpHasta);
    EFechaEntregaD = Campo(p, "EFechaEntregaD", tpFecha6, tpSinPeticion);
    EFechaEntregaH = Campo(p, "EFechaEntregaH", tpFecha6, tpSinPeticion);
    ECodigoPedidoD = Campo(p, "ECodigoPedidoD", tpEntero, tpDesde, QStringLiteral("###########"));
    ECodigoPedidoH = Campo(p, "ECodigoPedidoH", tpEntero, tpHasta, QStringLiteral("###########"));
    EImportePedidoD = Campo(p, "EImportePedidoD", tpEuros, tpSinPeticion);
    EImportePedidoH = Campo(p, "EImportePedidoH", tpEuros, tpSinPeticion);
    COrdenPedido = Combo(p, "COrdenPedido",
                         {QStringLiteral("Pedido"), QStringLiteral("Fecha"), QStringLiteral("Fecha Entrega"),
                          QStringLiteral("Código")});
    CEstadoPedido = Combo(p, "CEstadoPedido",
                          {QStringLiteral("Todos"), QStringLiteral("Pendientes"), QStringLiteral("Servidos"),
                           QStringLiteral("Pendientes Producción")});
    montaje::RejillaRangos r(Rejilla(), p);
    r.Fila(QStringLiteral("Pedidos"), EPedidoD, EPedidoH);
    r.Fila(QStringLiteral("Presupuestos"), EPresupuestoD, EPresupuestoH);
    r.Fila(QStringLiteral("Proformas"), EProformaD, EProformaH);
    r.Fila(QStringLiteral("Reservas"), EReservaD, EReservaH);
    r.Fila(QStringLiteral("Fecha"), EFechaPedidoD, EFechaPedidoH);
    r.Fila(QStringLiteral("Fecha Entrega"), EFechaEntregaD, EFechaEntregaH);
    r.Fila(QStringLiteral("Cliente"), ECodigoPedidoD, ECodigoPedidoH);
    r.Fila(QStringLiteral("Importes"), EImportePedidoD, EImportePedidoH);
    r.Fila(QStringLiteral("Orden"), COrdenPedido);
    r.Fila(QStringLiteral("Estado"), CEstadoPedido);
    r.g->setColumnStretch(3, 1);

    FBProcesarPedidos = BotonFormulario(p, "FBProcesarPedidos", QStringLiteral("Procesar"));
    FBVolverPedidos = BotonFormulario(p, "FBVolverPedidos", QStringLiteral("&Cerrar"));
    BExtractoPedidos = BotonFormulario(p, "BExtractoPedidos", QStringLiteral("Extracto"));
    // The buttons come in the same order as on the sales page: Extracto, Procesar, Cerrar.
    montaje::Pagina(p, r.g, {BExtractoPedidos, FBProcesarPedidos, FBVolverPedidos});
    return p;
}

// The laboratory page has no combos and no Extracto button, only Procesar and Cerrar.
QWidget* THSALIDASFILTRO::CreaPaginaLaboratorio() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabFiltroKestrima"));
    PFacturaD = Campo(p, "PFacturaD", tpSerie, tpDesde);
    PFacturaH = Campo(p, "PFacturaH", tpSerie, tpHasta);
    PAlbaranD = Campo(p, "PAlbaranD", tpSerie, tpDesde);
    PAlbaranH = Campo(p, "PAlbaranH", tpSerie, tpHasta);
    PFechaFacturaD = Campo(p, "PFechaFacturaD", tpFecha4, tpSinPeticion);
    PFechaFacturaH = Campo(p, "PFechaFacturaH", tpFecha4, tpSinPeticion);
    PFechaAlbaranD = Campo(p, "PFechaAlbaranD", tpFecha4, tpSinPeticion);
    PFechaAlbaranH = Campo(p, "PFechaAlbaranH", tpFecha4, tpSinPeticion);
    // Plain text bounds of up to 10 characters for clinics, doctors and patients, 20 for articles.
    PClinicaD = Texto(p, "PClinicaD", 10);
    PClinicaH = Texto(p, "PClinicaH", 10);
    PDoctorD = Texto(p, "PDoctorD", 10);
    PDoctorH = Texto(p, "PDoctorH", 10);
    PPacienteD = Texto(p, "PPacienteD", 10);
    PPacienteH = Texto(p, "PPacienteH", 10);
    PArticuloD = Texto(p, "PArticuloD", 20);
    PArticuloH = Texto(p, "PArticuloH", 20);
    montaje::RejillaRangos r(Rejilla(), p);
    r.Fila(QStringLiteral("Facturas"), PFacturaD, PFacturaH);
    r.Fila(QStringLiteral("Albaranes"), PAlbaranD, PAlbaranH);
    r.Fila(QStringLiteral("Fecha Factura"), PFechaFacturaD, PFechaFacturaH);
    r.Fila(QStringLiteral("Fecha Albarán"), PFechaAlbaranD, PFechaAlbaranH);
    r.Fila(QStringLiteral("Clínicas"), PClinicaD, PClinicaH);
    r.Fila(QStringLiteral("Doctores"), PDoctorD, PDoctorH);
    r.Fila(QStringLiteral("Pacientes"), PPacienteD, PPacienteH);
    r.Fila(QStringLiteral("Articulos"), PArticuloD, PArticuloH);
    r.g->setColumnStretch(3, 1);

    BProcesarKestrima = BotonFormulario(p, "BProcesarKestrima", QStringLiteral("Procesar"));
    BVolverKestrima = BotonFormulario(p, "BVolverKestrima", QStringLiteral("&Cerrar"));
    montaje::Pagina(p, r.g, {BProcesarKestrima, BVolverKestrima});
    return p;
}

// The page and its grid are named from nombre: "TFiltro" gives the grid "BFiltro", and
// "TFiltroPedidos" gives "BFiltroPedidos". The grid pointer is passed by reference, so the
// caller's member is set here.
QWidget* THSALIDASFILTRO::CreaPaginaLista(const char* nombre, TIBGridGet*& rejilla, FuenteDatos* fuente) {
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(nombre));
    rejilla = new TIBGridGet(p);
    rejilla->setObjectName(QStringLiteral("B") + QString::fromLatin1(nombre).mid(1));
    rejilla->SetDataSource(fuente);
    rejilla->ReadOnly = true;
    rejilla->TipoEdicion = teConsulta;
    // The editing bit is cleared and the other options are kept; row selection and an always
    // visible selection are added for a browse-only list.
    rejilla->SetOptions((rejilla->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect | dgAlwaysShowSelection);
    // The dialog's eventFilter sees the grid's events before the grid does.
    rejilla->installEventFilter(this);
    (new QVBoxLayout(p))->addWidget(rejilla);
    return p;
}
