/*
 * A filter dialog for sales documents, orders and laboratory jobs that reopens the caller's header
 * datasets on a new statement. Three bound pages read their fields into FiltroVentas,
 * FiltroPedidos or FiltroLaboratorio. A lambda over those values goes through Reabre and is kept
 * in ultima_, so the list pages can run the same filter on their own datasets. From a list, Enter
 * picks a number and places the caller's header on it, and Escape closes the list and cancels.
 * Each process button first stores the fields' values for the user.
 */
#include "ClienteServidor/Facturacion/sales/THSALIDASFILTRO.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <tuple>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// An index of -1 means nothing is chosen, so the filter gets an empty string rather than stale
// combo text.
QString Elegido(const TIBXComboGet* c) { return c->currentIndex() >= 0 ? c->currentText() : QString(); }

QString Texto(const TIBEditGet* e) { return e->text().trimmed(); }

// The amount text goes through FuncionesTexto::TextoToReal, which reads it as a number.
double Importe(const TIBEditGet* e) { return FuncionesTexto::TextoToReal(e->text()); }

// A null pointer (column not found) and a null value both come back as an empty string, so callers
// never test the field themselves.
QString Recortado(const fb::Field* f) { return f && !f->isNull() ? f->asString().trimmed() : QString(); }

}  // namespace

// The column calls below dereference BFiltro and BFiltroPedidos, so they rely on the
// CreaPaginaLista calls having set those grids first.
THSALIDASFILTRO::THSALIDASFILTRO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HSALIDASFILTRO"));
    setWindowTitle(QStringLiteral("Albaranes Facturas Filtro"));

    Etiqueta = new QLabel(QStringLiteral("Filtrar Documentos Ventas"), this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    QFont f = Etiqueta->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Etiqueta->setFont(f);

    // These are lists of this dialog's own on DataFactu, separate from the caller's FCabVentas and
    // FCabPedidosVentas; only the "Extracto" pages show them.
    XCabVentas = negocio::ListaPropia(DMFactu().DataFactu);
    XCabVentas->setObjectName(QStringLiteral("XCabVentas"));
    XCabPedidosVentas = negocio::ListaPropia(DMFactu().DataFactu);
    XCabPedidosVentas->setObjectName(QStringLiteral("XCabPedidosVentas"));
    SXCabVentas = new FuenteDatos(this);
    SXCabVentas->setDataSet(XCabVentas.get());
    SXCabPedidosVentas = new FuenteDatos(this);
    SXCabPedidosVentas->setDataSet(XCabPedidosVentas.get());

    PFiltro = new TIBPaginaControlGet(this);
    PFiltro->setObjectName(QStringLiteral("PFiltro"));
    TSalidas = CreaPaginaVentas();
    TPedidos = CreaPaginaPedidos();
    TabFiltroKestrima = CreaPaginaLaboratorio();
    TFiltro = CreaPaginaLista("TFiltro", BFiltro, SXCabVentas);
    TFiltroPedidos = CreaPaginaLista("TFiltroPedidos", BFiltroPedidos, SXCabPedidosVentas);
    PFiltro->addTab(TSalidas, QStringLiteral("Salidas"));
    PFiltro->addTab(TPedidos, QStringLiteral("Pedidos"));
    PFiltro->addTab(TabFiltroKestrima, QStringLiteral("Laboratorio"));
    PFiltro->addTab(TFiltro, QStringLiteral("Filtro"));
    PFiltro->addTab(TFiltroPedidos, QStringLiteral("Filtro Pedidos"));
    // With the tab bar hidden, the user cannot switch pages; only setCurrentWidget calls move
    // between them.
    PFiltro->tabBar()->hide();

    const auto columna = [](TIBGridGet* g, const char* campo, const QString& titulo, int ancho) {
        g->Columns.Add(QString::fromLatin1(campo), titulo, ancho);
    };
    columna(BFiltro, "ALBARAN", QStringLiteral("Albarán"), 70);
    columna(BFiltro, "FACTURA", QStringLiteral("Factura"), 70);
    columna(BFiltro, "CODIGO", QStringLiteral("Código"), 70);
    columna(BFiltro, "DENOMINACION", QStringLiteral("Denominación"), 240);
    columna(BFiltro, "FECHADOCUMENTO", QStringLiteral("Fecha"), 70);
    columna(BFiltro, "FORMAPAGO", QStringLiteral("FP"), 40);
    columna(BFiltro, "TOTALES", QStringLiteral("Total"), 100);
    // Loaded is called only after every column of the grid has been added.
    BFiltro->Loaded();
    columna(BFiltroPedidos, "PEDIDO", QStringLiteral("Pedido"), 70);
    columna(BFiltroPedidos, "PRESUPUESTO", QStringLiteral("Presup."), 70);
    columna(BFiltroPedidos, "PROFORMA", QStringLiteral("Proforma"), 70);
    columna(BFiltroPedidos, "RESERVA", QStringLiteral("Reserva"), 70);
    columna(BFiltroPedidos, "FECHAPEDIDO", QStringLiteral("Fecha"), 80);
    columna(BFiltroPedidos, "FECHAENTREGAPEDIDO", QStringLiteral("Fecha Entr."), 80);
    columna(BFiltroPedidos, "CODIGO", QStringLiteral("Código"), 70);
    columna(BFiltroPedidos, "DENOMINACION", QStringLiteral("Denominación"), 240);
    columna(BFiltroPedidos, "TOTAL", QStringLiteral("Total"), 100);
    BFiltroPedidos->Loaded();

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Etiqueta);
    raiz->addWidget(PFiltro, 1);

    // Quotes, proformas and reservations the company does not use cannot be bounds.
    const OpcionesVentas& op = OpVentas();
    // Each tuple pairs a company option with its from and to fields; an option of exactly "No"
    // disables both, and ValoresPedidos then leaves those bounds empty.
    for (auto [usa, d, h] : {std::tuple{QString(op.PresupuestoCV), EPresupuestoD, EPresupuestoH},
                             std::tuple{QString(op.ProformaCV), EProformaD, EProformaH},
                             std::tuple{QString(op.ReservaCV), EReservaD, EReservaH}}) {
        if (usa == QLatin1String("No")) {
            d->Deshabilita();
            h->Deshabilita();
        }
    }

    connect(FBProcesar, &QPushButton::clicked, this, &THSALIDASFILTRO::FBProcesarClick);
    connect(BExtracto, &QPushButton::clicked, this, &THSALIDASFILTRO::BExtractoClick);
    connect(FBVolver, &QPushButton::clicked, this, &THSALIDASFILTRO::FBVolverClick);
    connect(FBProcesarPedidos, &QPushButton::clicked, this, &THSALIDASFILTRO::FBProcesarPedidosClick);
    connect(BExtractoPedidos, &QPushButton::clicked, this, &THSALIDASFILTRO::BExtractoPedidosClick);
    connect(FBVolverPedidos, &QPushButton::clicked, this, &THSALIDASFILTRO::FBVolverPedidosClick);
    connect(BProcesarKestrima, &QPushButton::clicked, this, &THSALIDASFILTRO::BProcesarKestrimaClick);
    // The laboratory page's back button shares the plain reject of the sales page.
    connect(BVolverKestrima, &QPushButton::clicked, this, &THSALIDASFILTRO::FBVolverClick);
    connect(PFiltro, &QTabWidget::currentChanged, this, [this](int) { FocoPagina(); });
    // Only the two from-amount fields are filtered, for the Enter copy in eventFilter.
    EImporteD->installEventFilter(this);
    EImportePedidoD->installEventFilter(this);
    ConectaBusquedas();

    // The searches go through replaceable hooks; BuscaCliente, BuscaFecha and BuscaLaboratorio do
    // nothing when a hook is empty.
    AbreBusquedaClientes = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = [this] {
        // Both shared dates are cleared before the picker opens, so a cancelled or empty pick
        // leaves them blank and BuscaFecha cannot copy a date from an earlier search.
        Entorno().FechaBusqueda.clear();
        Entorno().FechaCompletaBusqueda.clear();
        THBUSCARFECHA picker(this);
        return picker.exec() == QDialog::Accepted;
    };
    AbreBusquedaLaboratorio = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // The dialog always opens on the sales bounds, whatever page was used last.
    PFiltro->setCurrentWidget(TSalidas);
}

THSALIDASFILTRO::~THSALIDASFILTRO() {
    // The grids let go of the lists before the datasets go.
    SXCabVentas->setDataSet(nullptr);
    // Detaching both sources first means nothing is still pointed at the own lists when the list
    // members are released after this body.
    SXCabPedidosVentas->setDataSet(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Values and filters

FiltroVentas THSALIDASFILTRO::ValoresVentas() const {
    // Texts are trimmed and amounts converted here, so the statement builders get the values as
    // typed, minus surrounding spaces.
    FiltroVentas f;
    f.FacturaD = Texto(EFacturaD);
    f.FacturaH = Texto(EFacturaH);
    f.AlbaranD = Texto(EAlbaranD);
    f.AlbaranH = Texto(EAlbaranH);
    f.CodigoD = Texto(ECodigoD);
    f.CodigoH = Texto(ECodigoH);
    f.FechaFacturaD = Texto(EFechaFacturaD);
    f.FechaFacturaH = Texto(EFechaFacturaH);
    f.FechaAlbaranD = Texto(EFechaAlbaranD);
    f.FechaAlbaranH = Texto(EFechaAlbaranH);
    f.ImporteD = Importe(EImporteD);
    f.ImporteH = Importe(EImporteH);
    f.Listadas = Elegido(CListada);
    f.Cerradas = Elegido(CCerrada);
    f.Pagadas = Elegido(CPagada);
    f.Contabilizadas = Elegido(CContabilizada);
    f.Orden = Elegido(COrden);
    return f;
}

FiltroPedidos THSALIDASFILTRO::ValoresPedidos() const {
    FiltroPedidos f;
    f.PedidoD = Texto(EPedidoD);
    f.PedidoH = Texto(EPedidoH);
    // A bound the company does not use is no bound, whatever it kept.
    if (EPresupuestoD->isEnabled()) {
        f.PresupuestoD = Texto(EPresupuestoD);
        f.PresupuestoH = Texto(EPresupuestoH);
    }
    if (EProformaD->isEnabled()) {
        f.ProformaD = Texto(EProformaD);
        f.ProformaH = Texto(EProformaH);
    }
    if (EReservaD->isEnabled()) {
        f.ReservaD = Texto(EReservaD);
        f.ReservaH = Texto(EReservaH);
    }
    f.CodigoD = Texto(ECodigoPedidoD);
    f.CodigoH = Texto(ECodigoPedidoH);
    f.FechaPedidoD = Texto(EFechaPedidoD);
    f.FechaPedidoH = Texto(EFechaPedidoH);
    f.FechaEntregaD = Texto(EFechaEntregaD);
    f.FechaEntregaH = Texto(EFechaEntregaH);
    f.ImporteD = Importe(EImportePedidoD);
    f.ImporteH = Importe(EImportePedidoH);
    f.Estado = Elegido(CEstadoPedido);
    f.Orden = Elegido(COrdenPedido);
    return f;
}

FiltroLaboratorio THSALIDASFILTRO::ValoresLaboratorio() const {
    FiltroLaboratorio f;
    f.FacturaD = Texto(PFacturaD);
    f.FacturaH = Texto(PFacturaH);
    f.AlbaranD = Texto(PAlbaranD);
    f.AlbaranH = Texto(PAlbaranH);
    f.FechaFacturaD = Texto(PFechaFacturaD);
    f.FechaFacturaH = Texto(PFechaFacturaH);
    f.FechaAlbaranD = Texto(PFechaAlbaranD);
    f.FechaAlbaranH = Texto(PFechaAlbaranH);
    f.ClinicaD = Texto(PClinicaD);
    f.ClinicaH = Texto(PClinicaH);
    f.DoctorD = Texto(PDoctorD);
    f.DoctorH = Texto(PDoctorH);
    f.PacienteD = Texto(PPacienteD);
    f.PacienteH = Texto(PPacienteH);
    f.ArticuloD = Texto(PArticuloD);
    f.ArticuloH = Texto(PArticuloH);
    return f;
}

// The caller's header dataset on the new statement, read-only. A date that is no date, or a
// failing statement, leaves it closed and tells the user; the caller restores it on Cancel.
bool THSALIDASFILTRO::Reabre(TIBDataGet& cabecera, const Filtrado& filtrado) {
    // The filter runs against the header in Cabeceras mode; a bad date is caught before the
    // general handler, so it gets the date warning and not the database error path.
    try {
        filtrado(cabecera, SentenciasFiltro::Apertura::Cabeceras);
    } catch (const SentenciasFiltro::FechaIncorrecta& f) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Formato Fecha no Correcto ...,"));
        qCInfo(lcVentas, "Filtro de documentos: fecha no válida '%s'", qUtf8Printable(f.Texto));
        return false;
    } catch (const std::exception& e) {
        qCWarning(lcVentas, "Filtro de documentos: %s", e.what());
        // A database error passes its own message to TrataErrorBaseDatos; any other exception
        // passes its what() text.
        const fb::Error* error = dynamic_cast<const fb::Error*>(&e);
        DMFactu().TrataErrorBaseDatos(error ? error->message() : QString::fromUtf8(e.what()), &cabecera, nullptr);
        return false;
    }
    // Only a filter that opened is kept, so MuestraLista always reruns the last statement that
    // succeeded.
    ultima_ = filtrado;
    return true;
}

bool THSALIDASFILTRO::FiltraVentas() {
    TDMFactu& dm = DMFactu();
    const FiltroVentas f = ValoresVentas();
    // The sales lines are set read-only before the reopen, and they stay so even when the reopen
    // fails.
    dm.FLinVentas.SoloLectura = true;
    const QString periodo = TAp().Periodo;
    // The lambda copies the values and the period, so a later rerun from ultima_ uses the same
    // bounds even if the user has edited the fields since.
    return Reabre(dm.FCabVentas, [f, periodo](TIBDataGet& d, SentenciasFiltro::Apertura a) {
        SentenciasFiltro::AbreVentas(d, f, periodo, a);
    });
}

bool THSALIDASFILTRO::FiltraPedidos() {
    const FiltroPedidos f = ValoresPedidos();
    const QString periodo = TAp().Periodo;
    return Reabre(DMPedidos().FCabPedidosVentas, [f, periodo](TIBDataGet& d, SentenciasFiltro::Apertura a) {
        SentenciasFiltro::AbrePedidos(d, f, periodo, a);
    });
}

bool THSALIDASFILTRO::FiltraLaboratorio() {
    const FiltroLaboratorio f = ValoresLaboratorio();
    const QString periodo = TAp().Periodo;
    // The laboratory filter reopens the same sales header as the sales page, only with a different
    // statement.
    return Reabre(DMFactu().FCabVentas, [f, periodo](TIBDataGet& d, SentenciasFiltro::Apertura a) {
        SentenciasFiltro::AbreLaboratorio(d, f, periodo, a);
    });
}

// ---------------------------------------------------------------------------------------------
// Commands

void THSALIDASFILTRO::FBProcesarClick() {
    // The values are stored before filtering, so they are kept even when the filter fails and the
    // dialog stays open.
    GuardaFiltros();
    if (FiltraVentas()) accept();
}

void THSALIDASFILTRO::FBProcesarPedidosClick() {
    GuardaFiltros();
    if (FiltraPedidos()) accept();
}

void THSALIDASFILTRO::BProcesarKestrimaClick() {
    GuardaFiltros();
    if (FiltraLaboratorio()) accept();
}

void THSALIDASFILTRO::BExtractoClick() {
    GuardaFiltros();
    // The list is opened only after the header reopened, because MuestraLista runs ultima_, which
    // Reabre has just set to this sales filter.
    if (FiltraVentas()) MuestraLista(*XCabVentas, TFiltro, BFiltro);
}

void THSALIDASFILTRO::BExtractoPedidosClick() {
    GuardaFiltros();
    if (FiltraPedidos()) MuestraLista(*XCabPedidosVentas, TFiltroPedidos, BFiltroPedidos);
}

void THSALIDASFILTRO::MuestraLista(TIBDataGet& lista, QWidget* pagina, TIBGridGet* rejilla) {
    try {
        // The same statement is run in Lista mode on the dialog's own list, not on the caller's
        // header.
        ultima_(lista, SentenciasFiltro::Apertura::Lista);
        // The total column gets a thousands separator and two decimals, for example 1234.5 shows
        // as 1,234.50.
        if (fb::Field* t = lista.findField(QStringLiteral("TOTALES"))) t->displayFormat = QStringLiteral("###,##0.00");
    } catch (const std::exception& e) {
        qCWarning(lcVentas, "Filtro de documentos: lista sin abrir: %s", e.what());
        const fb::Error* error = dynamic_cast<const fb::Error*>(&e);
        DMFactu().TrataErrorBaseDatos(error ? error->message() : QString::fromUtf8(e.what()), &lista, nullptr);
        return;
    }
    PFiltro->setCurrentWidget(pagina);
    // Wide enough for every column of the list.
    resize(qMax(width(), 940), height());
    rejilla->setFocus(Qt::OtherFocusReason);
}

void THSALIDASFILTRO::ListaIntro() {
    // The list page on show decides both which list is read and which current number is set.
    const bool pedidos = PFiltro->currentWidget() == TFiltroPedidos;
    TIBDataGet& lista = pedidos ? *XCabPedidosVentas : *XCabVentas;
    // A closed or empty list picks nothing and leaves the dialog open.
    if (!lista.active() || lista.isEmpty()) return;
    const QString columna = pedidos ? QStringLiteral("Pedido") : QStringLiteral("Factura");
    const QString numero = Recortado(lista.findField(columna));
    TDMFactu& dm = DMFactu();
    if (pedidos)
        dm.PedidoActual = numero;
    else
        dm.FacturaActual = numero;
    // The header is located only if it is open; a closed header is left as it is, and the number
    // is already set in the data module.
    TIBDataGet& cabecera = pedidos ? DMPedidos().FCabPedidosVentas : dm.FCabVentas;
    try {
        if (cabecera.active()) cabecera.locate(columna, fb::Value(numero));
    } catch (const std::exception& e) {
        // The screen opens on the number chosen all the same: it reads it from the data module.
        qCWarning(lcVentas, "Filtro de documentos: %s no localizado: %s", qUtf8Printable(numero), e.what());
    }
    // The list is closed before accepting, so it holds no rows once the dialog is gone.
    lista.close();
    accept();
}

void THSALIDASFILTRO::ListaEscape() {
    (PFiltro->currentWidget() == TFiltroPedidos ? XCabPedidosVentas : XCabVentas)->close();
    reject();
}

void THSALIDASFILTRO::FBVolverClick() { reject(); }

void THSALIDASFILTRO::FBVolverPedidosClick() {
    const TIBDataGet& c = DMPedidos().FCabPedidosVentas;
    // Going back from the order bounds still keeps the order under the header's cursor as the
    // current one, when there is one.
    if (c.active() && !c.isEmpty()) DMFactu().PedidoActual = Recortado(c.findField(QStringLiteral("Pedido")));
    reject();
}

// ---------------------------------------------------------------------------------------------
// Remembered values

core::ComponentesFormulario THSALIDASFILTRO::Componentes() const {
    // The form name and the fields whose values GuardaFiltros stores for the user, covering the
    // three bound pages.
    return {QStringLiteral("HSALIDASFILTRO"),
            {EFacturaD,      EFacturaH,     EAlbaranD,      EAlbaranH,      ECodigoD,        ECodigoH,
             EFechaFacturaD, EFechaFacturaH, EFechaAlbaranD, EFechaAlbaranH, EImporteD,       EImporteH,
             CListada,       CCerrada,       CPagada,        CContabilizada, COrden,          EPedidoD,
             EPedidoH,       EPresupuestoD,  EPresupuestoH,  EProformaD,     EProformaH,      EReservaD,
             EReservaH,      EFechaPedidoD,  EFechaPedidoH,  EFechaEntregaD, EFechaEntregaH,  ECodigoPedidoD,
             ECodigoPedidoH, EImportePedidoD, EImportePedidoH, COrdenPedido, CEstadoPedido,   PFacturaD,
             PFacturaH,      PAlbaranD,      PAlbaranH,      PFechaFacturaD, PFechaFacturaH,  PFechaAlbaranD,
             PFechaAlbaranH, PClinicaD,      PClinicaH,      PDoctorD,       PDoctorH,        PPacienteD,
             PPacienteH,     PArticuloD,     PArticuloH}};
}

// Stored for the user and never read back here; a failure only costs the memory of the values.
void THSALIDASFILTRO::GuardaFiltros() {
    TDMFactu& dm = DMFactu();
    // Without an application object, nothing is stored and no error is raised.
    if (!dm.Aplicacion) return;
    try {
        TProcesosGenerales(*dm.Aplicacion, TAp().NombreUsuario).GuardaFiltros(Componentes());
    } catch (const std::exception& e) {
        qCWarning(lcVentas, "Filtro de documentos: valores sin guardar: %s", e.what());
    }
}

// ---------------------------------------------------------------------------------------------
// Searches and keys

void THSALIDASFILTRO::ConectaBusquedas() {
    // Both the from and the to field of a customer range open the same search; the pair is passed
    // so a search from the from field can fill both.
    const auto cliente = [this](TIBEditGet* campo, TIBEditGet* desde, TIBEditGet* hasta) {
        campo->AlBuscar = [=, this](QObject*) { BuscaCliente(campo, desde, hasta); };
    };
    cliente(ECodigoD, ECodigoD, ECodigoH);
    cliente(ECodigoH, ECodigoD, ECodigoH);
    cliente(ECodigoPedidoD, ECodigoPedidoD, ECodigoPedidoH);
    cliente(ECodigoPedidoH, ECodigoPedidoD, ECodigoPedidoH);
    // The sales and order dates take the full date from the picker.
    for (TIBEditGet* e : {EFechaFacturaD, EFechaFacturaH, EFechaAlbaranD, EFechaAlbaranH, EFechaPedidoD,
                          EFechaPedidoH, EFechaEntregaD, EFechaEntregaH})
        e->AlBuscar = [this, e](QObject*) { BuscaFecha(e, true); };
    // The laboratory dates take the short date; a search from a from field also fills its to
    // field.
    PFechaFacturaD->AlBuscar = [this](QObject*) { BuscaFecha(PFechaFacturaD, false, PFechaFacturaH); };
    PFechaFacturaH->AlBuscar = [this](QObject*) { BuscaFecha(PFechaFacturaH, false); };
    PFechaAlbaranD->AlBuscar = [this](QObject*) { BuscaFecha(PFechaAlbaranD, false, PFechaAlbaranH); };
    PFechaAlbaranH->AlBuscar = [this](QObject*) { BuscaFecha(PFechaAlbaranH, false); };
    // The type picks which code BuscaLaboratorio reads from the result: 50 reads the patient, 51
    // the clinic, and any other value the doctor.
    const auto laboratorio = [this](TIBEditGet* d, TIBEditGet* h, int tipo) {
        d->AlBuscar = [=, this](QObject*) { BuscaLaboratorio(d, tipo, h); };
        h->AlBuscar = [=, this](QObject*) { BuscaLaboratorio(h, tipo, nullptr); };
        // Leaving a blank laboratory bound fills it with the first or last code, through
        // SaleLaboratorio.
        d->OnExit = [=, this](QObject*) { SaleLaboratorio(d); };
        h->OnExit = [=, this](QObject*) { SaleLaboratorio(h); };
    };
    laboratorio(PClinicaD, PClinicaH, 51);
    laboratorio(PDoctorD, PDoctorH, 52);
    laboratorio(PPacienteD, PPacienteH, 50);
}

void THSALIDASFILTRO::BuscaCliente(TIBEditGet* campo, TIBEditGet* desde, TIBEditGet* hasta) {
    if (!AbreBusquedaClientes) return;
    PeticionBusqueda p;
    // The field's text is turned into a customer number by SentenciasFiltro::Cliente and becomes
    // the search's starting point.
    p.ClienteBusqueda = static_cast<qint32>(SentenciasFiltro::Cliente(campo->text()));
    const auto r = AbreBusquedaClientes(p);
    if (!r) return;
    const QString codigo = QString::number(r->ClienteBusqueda);
    // A pick from the from field fills the to field too, so the range holds one customer; a pick
    // from the to field changes only itself.
    if (campo == desde) hasta->setText(codigo);
    campo->setText(codigo);
}

void THSALIDASFILTRO::BuscaFecha(TIBEditGet* campo, bool conAno, TIBEditGet* hasta) {
    // A missing picker or a cancelled pick changes nothing.
    if (!AbreFecha || !AbreFecha()) return;
    const QString f = conAno ? Entorno().FechaCompletaBusqueda : Entorno().FechaBusqueda;
    if (f.isEmpty()) return;
    campo->setText(f);
    if (hasta) hasta->setText(f);
}

void THSALIDASFILTRO::BuscaLaboratorio(TIBEditGet* campo, int tipo, TIBEditGet* hasta) {
    // The type goes to BuscaTipo as an unsigned byte; an empty result changes nothing.
    const auto k = BuscaTipo(AbreBusquedaLaboratorio, static_cast<quint8>(tipo));
    if (!k) return;
    const QString codigo = tipo == 50   ? QString(k->PacienteBusqueda)
                           : tipo == 51 ? QString(k->ClinicaBusqueda)
                                        : QString(k->DoctorBusqueda);
    campo->setText(codigo);
    if (hasta) hasta->setText(codigo);
}

// An empty bound left by the user takes the lowest or highest code there is.
void THSALIDASFILTRO::SaleLaboratorio(TIBEditGet* campo) {
    // A bound that already has text is left as typed.
    if (!campo->text().trimmed().isEmpty()) return;
    TDMKestrima& k = DMKestrima();
    try {
        QString codigo;
        // Only one test can match; a field that is none of the six gets empty text.
        if (campo == PClinicaD) codigo = k.PrimeraClinica();
        if (campo == PClinicaH) codigo = k.UltimaClinica();
        if (campo == PDoctorD) codigo = k.PrimerDoctor();
        if (campo == PDoctorH) codigo = k.UltimoDoctor();
        if (campo == PPacienteD) codigo = k.PrimerPaciente();
        if (campo == PPacienteH) codigo = k.UltimoPaciente();
        campo->setText(codigo);
    } catch (const std::exception& e) {
        qCWarning(lcVentas, "Filtro de documentos: límite de laboratorio sin leer: %s", e.what());
        // A failed read is logged and shown to the user, and the field stays blank.
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// The list pages are not covered here, since MuestraLista gives focus to its grid itself.
void THSALIDASFILTRO::FocoPagina() {
    QWidget* p = PFiltro->currentWidget();
    if (p == TSalidas) EFacturaD->setFocus(Qt::OtherFocusReason);
    if (p == TPedidos) EPedidoD->setFocus(Qt::OtherFocusReason);
    if (p == TabFiltroKestrima) PFacturaD->setFocus(Qt::OtherFocusReason);
}

void THSALIDASFILTRO::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(e);
        return;
    }
    // Escape on a list page closes that list; on the order bounds it keeps the current order
    // first; on the sales and laboratory bounds it only cancels.
    QWidget* p = PFiltro->currentWidget();
    if (p == TFiltro || p == TFiltroPedidos)
        ListaEscape();
    else if (p == TPedidos)
        FBVolverPedidosClick();
    else
        FBVolverClick();
}

bool THSALIDASFILTRO::eventFilter(QObject* objeto, QEvent* e) {
    // Only key presses are handled; every other event goes on to the base filter.
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // Enter and Escape in a result grid are consumed, so the grid never sees them.
    if (objeto == BFiltro || objeto == BFiltroPedidos) {
        if (intro) {
            ListaIntro();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            ListaEscape();
            return true;
        }
    }
    // Enter in a from-amount copies it to the to-amount; the field then goes on as usual.
    if (intro && (objeto == EImporteD || objeto == EImportePedidoD)) {
        auto* desde = static_cast<TIBEditGet*>(objeto);
        TIBEditGet* hasta = objeto == EImporteD ? EImporteH : EImportePedidoH;
        if (!desde->text().trimmed().isEmpty()) hasta->setText(desde->text());
    }
    return QDialog::eventFilter(objeto, e);
}

// The dialog is registered under its class name with a factory that builds it on the given parent.
void RegistraTHSALIDASFILTRO() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THSALIDASFILTRO"),
                                              [](QWidget* padre) -> QWidget* { return new THSALIDASFILTRO(padre); });
}
