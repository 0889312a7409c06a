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
#include "ClienteServidor/Facturacion/negocio/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/TransaccionesPantalla.h"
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

const QString kTodos = QStringLiteral("Todos");

QWidget* Pagina(QTabWidget* control, const char* nombre, const QString& titulo) {
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(nombre));
    control->addTab(p, titulo);
    return p;
}

// The company's parameter store; without a connection there is none.
TIBAplicacion& Parametros() {
    TDMFactu& dm = DMFactu();
    if (!dm.Aplicacion) throw std::logic_error("La empresa no está conectada");
    return *dm.Aplicacion;
}

void OcultaPestana(QTabWidget* control, QWidget* pagina) { control->setTabVisible(control->indexOf(pagina), false); }

TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, TTipoPeticion peticion,
                  const QString& mascara = QString()) {
    auto* e = new TIBEditGet(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->TipoPicture = picture;
    e->TipoPeticion = peticion;
    if (!mascara.isEmpty()) e->Picture = mascara;
    e->Loaded();
    e->setFixedWidth(120);
    return e;
}

TIBXComboGet* Combo(QWidget* padre, const char* nombre) {
    auto* c = new TIBXComboGet(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMinimumWidth(220);
    return c;
}

}  // namespace

THFACTURARALBARANESVENTAS::THFACTURARALBARANESVENTAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HFACTURARALBARANESVENTAS"));
    setWindowTitle(QStringLiteral("Facturar Albaranes"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    Etiqueta = new QLabel(QStringLiteral("Facturar Albaranes Ventas"), this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    QFont f = Etiqueta->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Etiqueta->setFont(f);

    CreaAcciones();
    MCFacturarAlbaranesVentas = new TIBMenuCombo(this);
    MCFacturarAlbaranesVentas->setObjectName(QStringLiteral("MCFacturarAlbaranesVentas"));
    MCFacturarAlbaranesVentas->Etiqueta = QStringLiteral("Opciones Facturación");
    MCFacturarAlbaranesVentas->ActionList = this;
    MCFacturarAlbaranesVentas->Items = {QStringLiteral("Generales"), QStringLiteral("Particulares"),
                                        QStringLiteral("Buscar"), QStringLiteral("Renumera Albaranes")};
    MCFacturarAlbaranesVentas->setMinimumWidth(420);
    MCFacturarAlbaranesVentas->Loaded();

    CreaPaginas();

    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(Etiqueta);
    cabeza->addStretch(1);
    cabeza->addWidget(MCFacturarAlbaranesVentas);
    raiz->addLayout(cabeza);
    raiz->addWidget(PFacturarAlbaranes, 1);

    // Creation, in the system's order.
    RecuperaFiltros();
    XAlbaranes = negocio::ListaPropia(DMFactu().DataFactu);
    XAlbaranes->setObjectName(QStringLiteral("XAlbaranes"));
    XClientes = negocio::ListaPropia(DMFactu().DataFactu);
    XClientes->setObjectName(QStringLiteral("XClientes"));
    ConectaParticular();

    PFacturarAlbaranes->tabBar()->hide();  // the user sees only the page chosen for him
    OcultaPestana(PParticular, TabAlfanumerico);
    OcultaPestana(PParticular, TabTicketAlbaran);
    PFacturarAlbaranes->setCurrentWidget(TGeneral);
    PParticular->setCurrentWidget(TClientes);

    CargaTiposFacturacion();
    if (OpVentas().ReferenciaClienteCV.texto() == QLatin1String("No")) CReferenciaCliente->setEnabled(false);
    if (TAp().NumeroAlmacenes == 0) CAlmacenes->setEnabled(false);
    CargaOpcionesFacturacion();
    SCabVentas = new FuenteDatos(this);
    SCabVentas->setObjectName(QStringLiteral("SCabVentas"));
    SCabVentas->setDataSet(&DMFactu().FCabVentas);
    EnlazaLineas();
    if (OpVentas().PantallaTactilCV.texto() == QLatin1String("No")) {
        OcultaPestana(PParticular, TabTickets);
        OcultaPestana(PParticular, TabAlbaranesPendientesTactil);
    }
    MCFacturarAlbaranesVentas->Lista()->installEventFilter(this);

    connect(FBProcesar, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::FBProcesarClick);
    connect(FBVolver, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::FBVolverClick);
    connect(BParticulares, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::FacturarParticularExecute);
    CReferenciaCliente->OnEnter = [this](QObject*) { CReferenciaClienteEnter(); };
    EFechaFactura->AlBuscar = [this](QObject*) { EFechaFacturaAlBuscar(); };

    AbreBusquedaClientes = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = [this] {
        THBUSCARFECHA picker(this);
        Entorno().FechaBusqueda.clear();
        return picker.exec() == QDialog::Accepted && Entorno().FechaBusqueda.size() == 4;
    };
    EAlbaranD->setFocus(Qt::OtherFocusReason);
}

// A form never closed (done() not run) still gives the lines back.
THFACTURARALBARANESVENTAS::~THFACTURARALBARANESVENTAS() {
    if (cerrada_) return;
    XAlbaranes.reset();
    XClientes.reset();
    RestauraLineas();
}

// The lines as details of the header on Documento, for the pages that print or list an invoice's
// lines; what the sales screen had set is kept to be given back.
void THFACTURARALBARANESVENTAS::EnlazaLineas() {
    TIBDataGet& lineas = DMFactu().FLinVentas;
    masterLineas_ = lineas.master();
    selectLineas_ = lineas.selectSql;
    lineasAbiertas_ = lineas.active();
    lineas.close();
    lineas.setMaster(nullptr);
    lineas.selectSql = QStringList{QStringLiteral("Select * From LinVentas"),
                                   QStringLiteral("where Documento = :Documento"),
                                   QStringLiteral("Order By Documento, Primario")};
    lineas.setMaster(SCabVentas->dataSet());
}

void THFACTURARALBARANESVENTAS::RestauraLineas() {
    TIBDataGet& lineas = DMFactu().FLinVentas;
    try {
        lineas.close();
        lineas.setMaster(nullptr);
        lineas.selectSql = selectLineas_;
        lineas.setMaster(masterLineas_);
        if (lineasAbiertas_ && (!masterLineas_ || masterLineas_->active())) lineas.open();
    } catch (const std::exception& e) {
        // Closing (also from the destructor): the sales screen reopens its lines when it is next used.
        qCWarning(lcPedidos, "Facturar albaranes: las líneas de ventas no se reabrieron: %s", e.what());
    }
}

void THFACTURARALBARANESVENTAS::CreaAcciones() {
    const auto accion = [this](const char* nombre, const QString& texto, const QKeySequence& tecla,
                               void (THFACTURARALBARANESVENTAS::*metodo)()) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nombre));
        if (!tecla.isEmpty()) {
            a->setShortcut(tecla);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        connect(a, &QAction::triggered, this, metodo);
        return a;
    };
    FacturarGeneral =
        accion("FacturarGeneral", QStringLiteral("Generales"), {}, &THFACTURARALBARANESVENTAS::FacturarGeneralExecute);
    FacturarParticular = accion("FacturarParticular", QStringLiteral("Particulares"), {},
                                &THFACTURARALBARANESVENTAS::FacturarParticularExecute);
    Buscar = accion("Buscar", QStringLiteral("Buscar"), QKeySequence(Qt::CTRL | Qt::Key_B),
                    &THFACTURARALBARANESVENTAS::BuscarExecute);
    RenumeraAlbaranes = new QAction(QStringLiteral("Renumera Albaranes"), this);
    RenumeraAlbaranes->setObjectName(QStringLiteral("RenumeraAlbaranes"));
    RenumeraAlbaranes->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8));
    RenumeraAlbaranes->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(RenumeraAlbaranes);
    connect(RenumeraAlbaranes, &QAction::triggered, this, &THFACTURARALBARANESVENTAS::RenumeraAlbaranesExecute);
}

void THFACTURARALBARANESVENTAS::CreaPaginas() {
    PFacturarAlbaranes = new TIBPaginaControlGet(this);
    PFacturarAlbaranes->setObjectName(QStringLiteral("PFacturarAlbaranes"));
    PFacturarAlbaranes->setTabPosition(QTabWidget::South);
    TGeneral = CreaPaginaGeneral();
    PFacturarAlbaranes->addTab(TGeneral, QStringLiteral("General"));
    TParticular = Pagina(PFacturarAlbaranes, "TParticular", QStringLiteral("Particular"));
    TabCambioPeriodo = Pagina(PFacturarAlbaranes, "TabCambioPeriodo", QStringLiteral("Cambio Periodo"));
    TabAlbaranesCarga = Pagina(PFacturarAlbaranes, "TabAlbaranesCarga", QStringLiteral("Albaranes Carga"));
    TabDesHacerFacturacion =
        Pagina(PFacturarAlbaranes, "TabDesHacerFacturacion", QStringLiteral("DesHacer Facturación"));
    TabAlbaranesBloqueados =
        Pagina(PFacturarAlbaranes, "TabAlbaranesBloqueados", QStringLiteral("Albaranes Bloqueados"));
    TabDeshacerTickets = Pagina(PFacturarAlbaranes, "TabDeshacerTickets", QStringLiteral("Deshacer Tickets"));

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
    ECodigoD = Campo(p, "ECodigoD", tpEntero, tpDesde, QStringLiteral("###########"));
    ECodigoH = Campo(p, "ECodigoH", tpEntero, tpHasta, QStringLiteral("###########"));
    EFechaD = Campo(p, "EFechaD", tpFecha6, tpDesde);
    EFechaH = Campo(p, "EFechaH", tpFecha6, tpHasta);
    CTipoFacturacion = Combo(p, "CTipoFacturacion");
    CReferenciaCliente = Combo(p, "CReferenciaCliente");
    CReferenciaCliente->setMaxVisibleItems(20);
    CAlmacenes = Combo(p, "CAlmacenes");
    EFechaFactura = Campo(p, "EFechaFactura", tpFecha4, tpDesde);
    Serie = Campo(p, "Serie", tpSinPicture, tpSinPeticion);
    Serie->setMaxLength(1);
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));
    BParticulares = BotonFormulario(p, "BParticulares", QStringLiteral("Particular"));

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->addWidget(new QLabel(QStringLiteral("Desde"), p), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta"), p), 0, 2);
    const auto fila = [&](int n, const QString& titulo, QWidget* a, QWidget* b = nullptr) {
        auto* etiqueta = new QLabel(titulo, p);
        etiqueta->setBuddy(a);
        g->addWidget(etiqueta, n, 0);
        if (b) {
            g->addWidget(a, n, 1);
            g->addWidget(b, n, 2);
        } else {
            g->addWidget(a, n, 1, 1, qobject_cast<QComboBox*>(a) ? 2 : 1);
        }
    };
    fila(1, QStringLiteral("Albaranes"), EAlbaranD, EAlbaranH);
    fila(2, QStringLiteral("Código"), ECodigoD, ECodigoH);
    fila(3, QStringLiteral("Fecha Albaranes"), EFechaD, EFechaH);
    fila(4, QStringLiteral("Tipo Facturacion"), CTipoFacturacion);
    fila(5, QStringLiteral("Referencias Clientes"), CReferenciaCliente);
    fila(6, QStringLiteral("Almacen"), CAlmacenes);
    fila(7, QStringLiteral("Fecha Factura"), EFechaFactura);
    fila(8, QStringLiteral("Serie Facturación"), Serie);
    g->setColumnStretch(3, 1);

    auto* botones = new QHBoxLayout;
    botones->addWidget(BParticulares);
    botones->addStretch(1);
    botones->addWidget(FBProcesar);
    botones->addWidget(FBVolver);

    auto* l = new QVBoxLayout(p);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(botones);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Combos and options

void THFACTURARALBARANESVENTAS::CargaTiposFacturacion() {
    CTipoFacturacion->Limpia();
    int i = 0;
    for (const char* t : {"Sin Tipo", "Mensual", "Quincenal", "Semanal", "Dia 5", "Dia 10", "Dia 15", "Dia 20",
                          "Dia 25", "Dia 30", "Diaria"}) {
        CTipoFacturacion->addItem(QString::fromLatin1(t));
        CTipoFacturacion->ListaCodigos << QString::number(i++);
    }
    CTipoFacturacion->setCurrentIndex(0);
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
    const QString almacen = CAlmacenes->CodigoSeleccionado();
    CReferenciaCliente->Limpia();
    CReferenciaCliente->addItem(QStringLiteral("Todas"));
    CReferenciaCliente->ListaCodigos << kTodos;
    CAlmacenes->Limpia();
    CAlmacenes->addItem(kTodos);
    CAlmacenes->ListaCodigos << kTodos;
    try {
        const TOpcionesFiltro o = FacturacionAlbaranes::OpcionesFiltro(FuncionesTexto::TextoToEntero(ECodigoD->text()),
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
    f.FechaD = EFechaD->text().remove(u'/').trimmed();
    f.FechaH = EFechaH->text().remove(u'/').trimmed();
    f.TipoFacturacion = std::max(CTipoFacturacion->currentIndex(), 0);
    const QString referencia = CReferenciaCliente->CodigoSeleccionado();
    f.ReferenciaCliente = referencia.isEmpty() ? kTodos : referencia;
    const QString almacen = CAlmacenes->CodigoSeleccionado();
    f.Almacen = almacen.isEmpty() ? kTodos : almacen;
    f.ReferenciasActivas = OpVentas().ReferenciaClienteCV.texto() != QLatin1String("No");
    f.FechaFactura = EFechaFactura->text().remove(u'/').trimmed();
    f.Serie = Serie->text();
    return f;
}

TResultadoFacturacion THFACTURARALBARANESVENTAS::ProcesaFacturacion() {
    const TResultadoFacturacion r = FacturacionAlbaranes::ProcesaFacturacion(Filtro());
    if (!r.Hecho) {
        core::mensaje(core::TipoMensaje::Error, r.Error);
        return r;
    }
    // The confirmation sees committed invoices: it opens after the run, not in the middle of it.
    if (!r.Numeros.isEmpty()) ConfirmaFacturas(r.Numeros);
    core::mensaje(core::TipoMensaje::Aviso, QString::number(r.Facturas) + QStringLiteral(" Facturas Creadas "));
    return r;
}

void THFACTURARALBARANESVENTAS::ConfirmaFacturas(const QStringList& Numeros) {
    const QString modo = ModoConfirmacion.trimmed().toUpper();
    QList<QPair<QString, QString>> tandas;
    if (modo == QStringLiteral("FACTURA A FACTURA"))
        for (const QString& n : Numeros) tandas.append({n, n});
    else if (modo == QStringLiteral("SOLO AL FINAL"))
        tandas.append({Numeros.first(), Numeros.last()});
    const auto& registro = RegistroFormularios::instancia();
    for (const auto& tanda : tandas) {
        const QString desde = tanda.first, hasta = tanda.second;
        const int r = registro.EjecutaModal(QStringLiteral("THCONFIRMARFACTURACIONVENTAS"), this, [&](QDialog& d) {
            if (!QMetaObject::invokeMethod(&d, "CargaFacturas", Q_ARG(QString, desde), Q_ARG(QString, hasta)))
                qCWarning(lcPedidos, "La confirmación no sabe cargar las facturas %s a %s", qUtf8Printable(desde),
                          qUtf8Printable(hasta));
        });
        // An absent dialog has been reported once; no more boxes for the rest.
        if (r < 0) break;
    }
}

void THFACTURARALBARANESVENTAS::FBProcesarClick() {
    const QString rechazo = FacturacionAlbaranes::Valida(Filtro());
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        (rechazo.startsWith(QStringLiteral("Serie")) ? Serie : EFechaFactura)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const TResultadoFacturacion r = ProcesaFacturacion();
    if (r.Hecho) GuardaFiltros();
}

// ---------------------------------------------------------------------------------------------
// Remembered filters

core::ComponentesFormulario THFACTURARALBARANESVENTAS::Componentes() const {
    return {QStringLiteral("HFACTURARALBARANESVENTAS"),
            {EAlbaranD, EAlbaranH, ECodigoD, ECodigoH, EFechaD, EFechaH, CTipoFacturacion, CReferenciaCliente,
             CAlmacenes, EFechaFactura, Serie}};
}

void THFACTURARALBARANESVENTAS::RecuperaFiltros() {
    try {
        TProcesosGenerales(Parametros(), TAp().NombreUsuario).RecuperaFiltros(Componentes());
    } catch (const std::exception& e) {
        // Last run's filters are only a convenience: the form opens on its defaults.
        qCWarning(lcPedidos, "Filtros de facturación sin recuperar: %s", e.what());
    }
}

void THFACTURARALBARANESVENTAS::GuardaFiltros() {
    try {
        TProcesosGenerales(Parametros(), TAp().NombreUsuario).GuardaFiltros(Componentes());
    } catch (const std::exception& e) {
        // The run is done; only the memory of its filters is lost.
        qCWarning(lcPedidos, "Filtros de facturación sin guardar: %s", e.what());
    }
}

// ---------------------------------------------------------------------------------------------
// Pages, keys, searches, closing

void THFACTURARALBARANESVENTAS::FacturarGeneralExecute() {
    PFacturarAlbaranes->setCurrentWidget(TGeneral);
    EAlbaranD->setFocus(Qt::OtherFocusReason);
}

void THFACTURARALBARANESVENTAS::FacturarParticularExecute() {
    CargaClientes();
    BClientes->setFocus(Qt::OtherFocusReason);
}

void THFACTURARALBARANESVENTAS::BuscarExecute() {
    if (deshacer_ && deshacer_->BuscarExecute()) return;
    QWidget* foco = focusWidget();
    if (foco == ECodigoD || foco == ECodigoH) {
        if (!AbreBusquedaClientes) return;
        PeticionBusqueda p;
        p.ClienteBusqueda = FuncionesTexto::TextoToEntero(static_cast<TIBEditGet*>(foco)->text());
        const auto r = AbreBusquedaClientes(p);
        if (!r) return;
        const QString codigo = QString::number(r->ClienteBusqueda);
        if (foco == ECodigoD) ECodigoH->setText(codigo);
        static_cast<TIBEditGet*>(foco)->setText(codigo);
    } else if (foco == EFechaD || foco == EFechaH) {
        if (!AbreFecha || !AbreFecha()) return;
        static_cast<TIBEditGet*>(foco)->setText(Entorno().FechaBusqueda + TAp().Periodo.right(2));
    }
}

void THFACTURARALBARANESVENTAS::EFechaFacturaAlBuscar() {
    if (AbreFecha && AbreFecha()) EFechaFactura->setText(Entorno().FechaBusqueda);
}

void THFACTURARALBARANESVENTAS::FormKeyDown(int Tecla) {
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter || Tecla == Qt::Key_Plus) {
        QWidget* foco = focusWidget();
        if (foco && MCFacturarAlbaranesVentas->isAncestorOf(foco)) {
            // Past the menu's own buttons: to the first control after the menu.
            QWidget* ultimo = foco;
            for (QWidget* w = foco->nextInFocusChain(); w && w != foco && MCFacturarAlbaranesVentas->isAncestorOf(w);
                 w = w->nextInFocusChain())
                ultimo = w;
            MueveFoco(ultimo, true);
        }
        return;
    }
    if (Tecla != Qt::Key_Escape) return;
    if (PFacturarAlbaranes->currentWidget() == TParticular) {
        PFacturarAlbaranes->setCurrentWidget(TGeneral);
        PParticular->setCurrentWidget(TClientes);
        return;
    }
    FBVolverClick();
}

void THFACTURARALBARANESVENTAS::FBVolverClick() { reject(); }

void THFACTURARALBARANESVENTAS::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        FormKeyDown(e->key());
        return;
    }
    QDialog::keyPressEvent(e);
}

// The form sees the menu's keys first: Enter runs the chosen entry as always, then leaves the
// menu; the keypad "+" only leaves it.
bool THFACTURARALBARANESVENTAS::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress && TeclaParticular(objeto, static_cast<QKeyEvent*>(e))) return true;
    if (e->type() == QEvent::KeyPress && objeto == MCFacturarAlbaranesVentas->Lista()) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool mas = k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier);
        if (mas || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (!mas) MCFacturarAlbaranesVentas->EjecutaAccion(MCFacturarAlbaranesVentas->Lista()->currentText());
            FormKeyDown(k->key());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void THFACTURARALBARANESVENTAS::LimpiaSeleccion() {
    try {
        DocumentosVentas::Actual().LimpiaMarcas(TAp().Periodo, TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        // Closing goes on; the user learns that notes marked now stay marked for the next run.
        qCWarning(lcPedidos, "Marcas del usuario sin limpiar: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

void THFACTURARALBARANESVENTAS::done(int r) {
    if (!cerrada_) {
        cerrada_ = true;
        LimpiaSeleccion();
        if (XAlbaranes) XAlbaranes->close();
        XAlbaranes.reset();
        if (XClientes) XClientes->close();
        XClientes.reset();
        RestauraLineas();
    }
    QDialog::done(r);
}

void RegistraTHFACTURARALBARANESVENTAS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THFACTURARALBARANESVENTAS"),
                                              [](QWidget* padre) -> QWidget* {
                                                  return new THFACTURARALBARANESVENTAS(padre);
                                              });
}
