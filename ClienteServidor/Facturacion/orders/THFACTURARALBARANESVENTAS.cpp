/*
 * Builds the delivery-note invoicing form: its actions, the menu frame and the nested pages, two
 * list datasets of its own, the combos filled from settings, and the shared sales lines borrowed
 * as details of the shared header. "Procesar" validates the general page's filter and runs
 * FacturacionAlbaranes. It then opens the confirmation form on the invoices created, and saves the
 * filters only after a run that did not fail. Closing through done() clears the user's marks,
 * closes the lists and gives the lines back, once, guarded by cerrada_. The destructor repeats
 * that cleanup, without clearing marks, only for a form deleted without done().
 */
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListasFacturacion.h"
#include "ClienteServidor/Facturacion/orders/ImpresionFacturas.h"
#include "ClienteServidor/Facturacion/orders/PaginasDeshacerFacturacion.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// The code meaning "all" in the warehouse and reference combos, and the filter value sent when
// nothing is chosen; the reference combo shows "Todas" but its code is still this one.
const QString kTodos = QStringLiteral("Todos");

// Only the tab is hidden: the page stays in the control at its index.
void OcultaPestana(QTabWidget* control, QWidget* pagina) { control->setTabVisible(control->indexOf(pagina), false); }

}  // namespace

THFACTURARALBARANESVENTAS::THFACTURARALBARANESVENTAS(QWidget* parent) : TFormularioFacturacion(lcPedidos, parent) {
    setObjectName(QStringLiteral("HFACTURARALBARANESVENTAS"));
    setWindowTitle(QStringLiteral("Facturar Albaranes"));
    // Closing does not delete the form, so the destructor runs only when its owner deletes it;
    // this is why both done() and the destructor clean up, with cerrada_ keeping it to once.
    setAttribute(Qt::WA_DeleteOnClose, false);

    CreaAcciones();
    MCFacturarAlbaranesVentas = CreaMarco(QStringLiteral("Facturar Albaranes Ventas"), "MCFacturarAlbaranesVentas",
                                          QStringLiteral("Opciones Facturación"),
                                          {QStringLiteral("Generales"), QStringLiteral("Particulares"),
                                           QStringLiteral("Buscar"), QStringLiteral("Renumera Albaranes")});
    CreaPaginas();

    // Creation, in the system's order.
    RecuperaFiltros();
    // Each list is a dataset of its own on DataFactu, owned here through unique_ptr and closed and
    // released in done().
    XAlbaranes = negocio::ListaPropia(DMFactu().DataFactu);
    XAlbaranes->setObjectName(QStringLiteral("XAlbaranes"));
    XClientes = negocio::ListaPropia(DMFactu().DataFactu);
    XClientes->setObjectName(QStringLiteral("XClientes"));
    ConectaParticular();

    OcultaPestana(PParticular, TabAlfanumerico);
    OcultaPestana(PParticular, TabTicketAlbaran);
    PFacturarAlbaranes->setCurrentWidget(TGeneral);
    PParticular->setCurrentWidget(TClientes);

    CargaTiposFacturacion();
    // With ReferenciaClienteCV at "No" the reference combo stays on "Todas", and Filtro() also
    // sends ReferenciasActivas as false.
    if (OpVentas().ReferenciaClienteCV.texto() == QLatin1String("No")) CReferenciaCliente->setEnabled(false);
    if (TAp().NumeroAlmacenes == 0) CAlmacenes->setEnabled(false);
    CargaOpcionesFacturacion();
    // SCabVentas must point at FCabVentas before EnlazaLineas, which takes its dataset as the
    // master of the lines.
    SCabVentas = new FuenteDatos(this);
    SCabVentas->setObjectName(QStringLiteral("SCabVentas"));
    SCabVentas->setDataSet(&DMFactu().FCabVentas);
    EnlazaLineas();
    if (OpVentas().PantallaTactilCV.texto() == QLatin1String("No")) {
        OcultaPestana(PParticular, TabTickets);
        OcultaPestana(PParticular, TabAlbaranesPendientesTactil);
    }

    connect(FBProcesar, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::FBProcesarClick);
    connect(BParticulares, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::FacturarParticularExecute);
    CReferenciaCliente->OnEnter = [this](QObject*) { CReferenciaClienteEnter(); };
    EFechaFactura->AlBuscar = [this](QObject*) { EFechaFacturaAlBuscar(); };

    // The default customer search is the general search dialog; it gives nothing on a cancel.
    AbreBusquedaClientes = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    EAlbaranD->setFocus(Qt::OtherFocusReason);
}

// A form never closed (done() not run) still gives the lines back.
THFACTURARALBARANESVENTAS::~THFACTURARALBARANESVENTAS() {
    // done() has already cleared the marks, closed the lists and given the lines back.
    if (cerrada_) return;
    XAlbaranes.reset();
    XClientes.reset();
    RestauraLineas();
}

// The lines as details of the header on Documento, for the pages that print or list an invoice's
// lines; what the sales screen had set is kept to be given back.
void THFACTURARALBARANESVENTAS::EnlazaLineas() {
    // PrestaLineas makes FLinVentas a detail of the form's header and returns the link it had,
    // which RestauraLineas gives back.
    lineasPrestadas_ = ListasFacturacion::PrestaLineas(DMFactu().FLinVentas, SCabVentas->dataSet());
}

void THFACTURARALBARANESVENTAS::RestauraLineas() {
    TIBDataGet& lineas = DMFactu().FLinVentas;
    // Errors are logged, never thrown: this also runs from the destructor, where an escaping
    // exception would end the program.
    try {
        ListasFacturacion::DevuelveLineas(lineas, lineasPrestadas_);
    } catch (const std::exception& e) {
        // Closing (also from the destructor): the sales screen reopens its lines when it is next used.
        qCWarning(lcPedidos, "Facturar albaranes: las líneas de ventas no se reabrieron: %s", e.what());
    }
}

void THFACTURARALBARANESVENTAS::CreaAcciones() {
    // Each of these three goes through the base Accion helper. RenumeraAlbaranes is built by hand
    // instead, with Ctrl+Shift+F8 limited to when focus is inside this form.
    FacturarGeneral = Accion("FacturarGeneral", QStringLiteral("Generales"), {}, [this] { FacturarGeneralExecute(); });
    FacturarParticular =
        Accion("FacturarParticular", QStringLiteral("Particulares"), {}, [this] { FacturarParticularExecute(); });
    Buscar =
        Accion("Buscar", QStringLiteral("Buscar"), QKeySequence(Qt::CTRL | Qt::Key_B), [this] { BuscarExecute(); });
    RenumeraAlbaranes = new QAction(QStringLiteral("Renumera Albaranes"), this);
    RenumeraAlbaranes->setObjectName(QStringLiteral("RenumeraAlbaranes"));
    RenumeraAlbaranes->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8));
    RenumeraAlbaranes->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(RenumeraAlbaranes);
    connect(RenumeraAlbaranes, &QAction::triggered, this, &THFACTURARALBARANESVENTAS::RenumeraAlbaranesExecute);
}

void THFACTURARALBARANESVENTAS::CreaPaginas() {
    // The general page is built first and handed to the base class. The page variables below must
    // exist before CreaPaginasParticular, CreaPaginasDeshacer and CreaPaginasTicketsPeriodo fill
    // them.
    TFormularioFacturacion::CreaPaginas(CreaPaginaGeneral());
    TabAlbaranesCarga = Pagina(PFacturarAlbaranes, "TabAlbaranesCarga", QStringLiteral("Albaranes Carga"));
    TabDesHacerFacturacion =
        Pagina(PFacturarAlbaranes, "TabDesHacerFacturacion", QStringLiteral("DesHacer Facturación"));
    TabAlbaranesBloqueados =
        Pagina(PFacturarAlbaranes, "TabAlbaranesBloqueados", QStringLiteral("Albaranes Bloqueados"));
    TabDeshacerTickets = Pagina(PFacturarAlbaranes, "TabDeshacerTickets", QStringLiteral("Deshacer Tickets"));

    // The per-customer pages sit in a tab control of their own, nested inside TParticular.
    PParticular = new QTabWidget(TParticular);
    PParticular->setObjectName(QStringLiteral("PParticular"));
    auto* l = new QVBoxLayout(TParticular);
    l->addWidget(PParticular);
    TClientes = Pagina(PParticular, "TClientes", QStringLiteral("Clientes"));
    TAlbaranesPendientes = Pagina(PParticular, "TAlbaranesPendientes", QStringLiteral("Albaranes Pendientes"));
    TabTickets = Pagina(PParticular, "TabTickets", QStringLiteral("Tickets"));
    TabAlbaranesPendientesTactil =
        Pagina(PParticular, "TabAlbaranesPendientesTactil", QStringLiteral("Albaranes Pendientes Tactil"));
    TabAlfanumerico = Pagina(PParticular, "TabAlfanumerico", QStringLiteral("Alfanumerico"));
    TabTicketAlbaran = Pagina(PParticular, "TabTicketAlbaran", QStringLiteral("TicketAlbaran"));
    CreaPaginasParticular();
    CreaPaginasDeshacer();
    CreaPaginasTicketsPeriodo();
}

QWidget* THFACTURARALBARANESVENTAS::CreaPaginaGeneral() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TGeneral"));
    EAlbaranD = Campo(p, "EAlbaranD", tpSerie, tpDesde);
    EAlbaranH = Campo(p, "EAlbaranH", tpSerie, tpHasta);
    // Customer codes take up to eleven digits.
    ECodigoD = Campo(p, "ECodigoD", tpEntero, tpDesde, QStringLiteral("###########"));
    ECodigoH = Campo(p, "ECodigoH", tpEntero, tpHasta, QStringLiteral("###########"));
    EFechaD = Campo(p, "EFechaD", tpFecha6, tpDesde);
    EFechaH = Campo(p, "EFechaH", tpFecha6, tpHasta);
    CTipoFacturacion = Combo(p, "CTipoFacturacion");
    CReferenciaCliente = Combo(p, "CReferenciaCliente");
    CReferenciaCliente->setMaxVisibleItems(20);
    CAlmacenes = Combo(p, "CAlmacenes");
    // The invoice date is a four-digit field: its search fills only the picker's day and month,
    // while the range dates above also get a year suffix.
    EFechaFactura = Campo(p, "EFechaFactura", tpFecha4, tpDesde);
    Serie = Campo(p, "Serie", tpSinPicture, tpSinPeticion);
    // One character only.
    Serie->setMaxLength(1);
    ColocaPaginaGeneral(p, {{QStringLiteral("Albaranes"), EAlbaranD, EAlbaranH},
                            {QStringLiteral("Código"), ECodigoD, ECodigoH},
                            {QStringLiteral("Fecha Albaranes"), EFechaD, EFechaH},
                            {QStringLiteral("Tipo Facturacion"), CTipoFacturacion},
                            {QStringLiteral("Referencias Clientes"), CReferenciaCliente},
                            {QStringLiteral("Almacen"), CAlmacenes},
                            {QStringLiteral("Fecha Factura"), EFechaFactura},
                            {QStringLiteral("Serie Facturación"), Serie}});
    return p;
}

// ---------------------------------------------------------------------------------------------
// Combos and options

void THFACTURARALBARANESVENTAS::CargaTiposFacturacion() {
    CTipoFacturacion->Limpia();
    int i = 0;
    // Each type's code is its position as text, from "0" for "Sin Tipo" to "10" for "Diaria".
    // Filtro() sends the index itself, so this order is the code.
    for (const char* t : {"Sin Tipo", "Mensual", "Quincenal", "Semanal", "Dia 5", "Dia 10", "Dia 15", "Dia 20",
                          "Dia 25", "Dia 30", "Diaria"}) {
        CTipoFacturacion->addItem(QString::fromLatin1(t));
        CTipoFacturacion->ListaCodigos << QString::number(i++);
    }
    CTipoFacturacion->setCurrentIndex(0);
    // Warehouse and reference combos start with only the "all" entry; CReferenciaClienteEnter
    // fills the rest.
    CAlmacenes->Limpia();
    CAlmacenes->addItem(kTodos);
    CAlmacenes->ListaCodigos << kTodos;
    CAlmacenes->setCurrentIndex(0);
    CReferenciaCliente->Limpia();
    CReferenciaCliente->addItem(QStringLiteral("Todas"));
    CReferenciaCliente->ListaCodigos << kTodos;
    CReferenciaCliente->setCurrentIndex(0);
}

void THFACTURARALBARANESVENTAS::CargaOpcionesFacturacion() {
    QString tipo, serie;
    try {
        TIBAplicacion& ap = Parametros();
        ap.AbreConfiguracion();
        // The items are read as the SYSDBA user; lee sets the item code before each read.
        ap.Usuario = QStringLiteral("SYSDBA");
        const auto lee = [&ap](const char* item) {
            ap.CodigoItem = QString::fromLatin1(item);
            return ap.LeeValor();
        };
        tipo = lee("TipoFacturacionCV");
        serie = lee("SerieFacturacionCV").trimmed();
        ModoConfirmacion = lee("ConfirmacionCV");
        ap.CierraConfiguracion();
    } catch (const std::exception& e) {
        // The series stays empty for the user to type; the configured one is never taken unseen.
        qCWarning(lcPedidos, "Opciones de facturación sin leer: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    // With the type option at "No", the type is locked on "Sin Tipo". After a read failure tipo is
    // empty and the combo stays free.
    if (tipo == QLatin1String("No")) {
        CTipoFacturacion->setCurrentIndex(0);
        CTipoFacturacion->setEnabled(false);
    }
    // A series fixed by the settings is not typed.
    for (TIBEditGet* e : {Serie, Serie2, ESerieTactil}) {
        e->setText(serie);
        if (!serie.isEmpty() && e != ESerieTactil) e->setEnabled(false);
    }
}

void THFACTURARALBARANESVENTAS::CReferenciaClienteEnter() {
    // The warehouse chosen is kept by code before both combos are cleared and refilled for the
    // customer code range.
    const QString almacen = CAlmacenes->CodigoSeleccionado();
    CReferenciaCliente->Limpia();
    CReferenciaCliente->addItem(QStringLiteral("Todas"));
    CReferenciaCliente->ListaCodigos << kTodos;
    CAlmacenes->Limpia();
    CAlmacenes->addItem(kTodos);
    CAlmacenes->ListaCodigos << kTodos;
    try {
        const TOpcionesFiltro o =
            FacturacionAlbaranes::OpcionesFiltro(DMFactu().DataFactu, FuncionesTexto::TextoToEntero(ECodigoD->text()),
                                                 FuncionesTexto::TextoToEntero(ECodigoH->text()));
        for (const TOpcionFiltro& r : o.Referencias) {
            CReferenciaCliente->addItem(r.Denominacion);
            CReferenciaCliente->ListaCodigos << r.Codigo;
        }
        for (const TOpcionFiltro& a : o.Almacenes) {
            CAlmacenes->addItem(a.Denominacion);
            CAlmacenes->ListaCodigos << a.Codigo;
        }
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Carga de referencias y almacenes: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Carga de Referencias Clientes ..."));
    }
    CReferenciaCliente->setCurrentIndex(0);
    const int i = CAlmacenes->ListaCodigos.indexOf(almacen);
    CAlmacenes->setCurrentIndex(i < 0 ? 0 : i);
}

// ---------------------------------------------------------------------------------------------
// The run

TFiltroFacturacion THFACTURARALBARANESVENTAS::Filtro() const {
    TFiltroFacturacion f;
    f.AlbaranD = EAlbaranD->text().trimmed();
    f.AlbaranH = EAlbaranH->text().trimmed();
    f.CodigoD = FuncionesTexto::TextoToEntero(ECodigoD->text());
    f.CodigoH = FuncionesTexto::TextoToEntero(ECodigoH->text());
    // Slashes are dropped, so "15/03/24" becomes "150324".
    f.FechaD = EFechaD->text().remove(u'/').trimmed();
    f.FechaH = EFechaH->text().remove(u'/').trimmed();
    // currentIndex is -1 on an empty combo; the type is then 0, "Sin Tipo".
    f.TipoFacturacion = std::max(CTipoFacturacion->currentIndex(), 0);
    const QString referencia = CReferenciaCliente->CodigoSeleccionado();
    // No selected code counts as "all".
    f.ReferenciaCliente = referencia.isEmpty() ? kTodos : referencia;
    const QString almacen = CAlmacenes->CodigoSeleccionado();
    f.Almacen = almacen.isEmpty() ? kTodos : almacen;
    f.ReferenciasActivas = OpVentas().ReferenciaClienteCV.texto() != QLatin1String("No");
    f.FechaFactura = EFechaFactura->text().remove(u'/').trimmed();
    f.Serie = Serie->text();
    return f;
}

std::optional<TResultadoFacturacion> THFACTURARALBARANESVENTAS::ProcesaFacturacion() {
    TResultadoFacturacion r;
    try {
        r = FacturacionAlbaranes::ProcesaFacturacion(Filtro());
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, e.message());
        return std::nullopt;
    }
    // The confirmation sees committed invoices: it opens after the run, not in the middle of it.
    if (!r.Numeros.isEmpty()) ConfirmaFacturas(r.Numeros);
    // The count is shown even when it is zero, as "0 Facturas Creadas ".
    core::mensaje(core::TipoMensaje::Aviso, QString::number(r.Facturas) + QStringLiteral(" Facturas Creadas "));
    return r;
}

void THFACTURARALBARANESVENTAS::ConfirmaFacturas(const QStringList& Numeros) {
    // Compared after trimming and upper-casing. Any other value passes both flags as false to
    // TandasConfirmacion.
    const QString modo = ModoConfirmacion.trimmed().toUpper();
    Confirma(QStringLiteral("THCONFIRMARFACTURACIONVENTAS"), "CargaFacturas",
             TandasConfirmacion(Numeros, modo == QStringLiteral("FACTURA A FACTURA"),
                                modo == QStringLiteral("SOLO AL FINAL")));
}

void THFACTURARALBARANESVENTAS::FBProcesarClick() {
    // Valida gives an empty text when the filter may run. A rejection starting with "Serie" sends
    // the cursor to Serie, and any other to the invoice date.
    const QString rechazo = FacturacionAlbaranes::Valida(Filtro());
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        (rechazo.startsWith(QStringLiteral("Serie")) ? Serie : EFechaFactura)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ProcesaFacturacion()) GuardaFiltros();
}

// ---------------------------------------------------------------------------------------------
// Remembered filters

core::ComponentesFormulario THFACTURARALBARANESVENTAS::Componentes() const {
    // The fields that RecuperaFiltros and GuardaFiltros remember under the form's name.
    return {QStringLiteral("HFACTURARALBARANESVENTAS"),
            {EAlbaranD, EAlbaranH, ECodigoD, ECodigoH, EFechaD, EFechaH, CTipoFacturacion, CReferenciaCliente,
             CAlmacenes, EFechaFactura, Serie}};
}

// ---------------------------------------------------------------------------------------------
// Pages, keys, searches, closing

void THFACTURARALBARANESVENTAS::FacturarParticularExecute() {
    // Both the action and the BParticulares button come here.
    CargaClientes();
    BClientes->setFocus(Qt::OtherFocusReason);
}

void THFACTURARALBARANESVENTAS::BuscarExecute() {
    // The undo pages get the first claim on Ctrl+B; otherwise what happens depends on the focused
    // field, and any other field does nothing.
    if (deshacer_ && deshacer_->BuscarExecute()) return;
    QWidget* foco = focusWidget();
    if (foco == ECodigoD || foco == ECodigoH) {
        if (!AbreBusquedaClientes) return;
        PeticionBusqueda p;
        p.ClienteBusqueda = FuncionesTexto::TextoToEntero(static_cast<TIBEditGet*>(foco)->text());
        const auto r = AbreBusquedaClientes(p);
        if (!r) return;
        const QString codigo = QString::number(r->ClienteBusqueda);
        // A search from the "from" code also fills the "to" code, so one search gives a
        // single-customer range; from the "to" code only that field changes.
        if (foco == ECodigoD) ECodigoH->setText(codigo);
        static_cast<TIBEditGet*>(foco)->setText(codigo);
    } else if (foco == EFechaD || foco == EFechaH) {
        if (!AbreFecha || !AbreFecha()) return;
        // The picker's day and month plus the last two digits of the period.
        static_cast<TIBEditGet*>(foco)->setText(Entorno().FechaBusqueda + TAp().Periodo.right(2));
    }
}

void THFACTURARALBARANESVENTAS::EFechaFacturaAlBuscar() {
    // Only day and month, matching the four-digit field.
    if (AbreFecha && AbreFecha()) EFechaFactura->setText(Entorno().FechaBusqueda);
}

bool THFACTURARALBARANESVENTAS::eventFilter(QObject* objeto, QEvent* e) {
    // Key presses go first to the per-customer pages, then to the menu; the first handler that
    // returns true takes the key.
    if (e->type() == QEvent::KeyPress && TeclaParticular(objeto, static_cast<QKeyEvent*>(e))) return true;
    if (e->type() == QEvent::KeyPress && TeclaMenu(objeto, static_cast<QKeyEvent*>(e))) return true;
    return QDialog::eventFilter(objeto, e);
}

void THFACTURARALBARANESVENTAS::LimpiaSeleccion() {
    try {
        // Clears the marks this user set in the current period.
        DocumentosVentas::Actual().LimpiaMarcas(TAp().Periodo, TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        // Closing goes on; the user learns that notes marked now stay marked for the next run.
        qCWarning(lcPedidos, "Marcas del usuario sin limpiar: %s", e.what());
        // Closing goes on after the message.
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

void THFACTURARALBARANESVENTAS::done(int r) {
    if (!cerrada_) {
        // Set first so the destructor does nothing later. A second done() skips straight to the
        // base close.
        cerrada_ = true;
        LimpiaSeleccion();
        // Order: marks cleared, both lists closed and released, then the lines given back.
        if (XAlbaranes) XAlbaranes->close();
        XAlbaranes.reset();
        if (XClientes) XClientes->close();
        XClientes.reset();
        RestauraLineas();
    }
    QDialog::done(r);
}

void RegistraTHFACTURARALBARANESVENTAS() {
    // Registers a factory under the class name, so the shell can create this form by name under a
    // given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THFACTURARALBARANESVENTAS"),
                                              [](QWidget* padre) -> QWidget* {
                                                  return new THFACTURARALBARANESVENTAS(padre);
                                              });
}
