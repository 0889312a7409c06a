#include "ClienteServidor/Facturacion/purchases/THFACTURARALBARANESCOMPRAS.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ListasCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

constexpr quint8 kBusquedaProveedores = 3;

TIBAplicacion& Parametros() {
    TDMFactu& dm = DMFactu();
    if (!dm.Aplicacion) throw std::logic_error("La empresa no está conectada");
    return *dm.Aplicacion;
}

QWidget* Pagina(QTabWidget* control, const char* nombre, const QString& titulo) {
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(nombre));
    control->addTab(p, titulo);
    return p;
}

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

}  // namespace

THFACTURARALBARANESCOMPRAS::THFACTURARALBARANESCOMPRAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HFACTURARALBARANESCOMPRAS"));
    setWindowTitle(QStringLiteral("Facturar Albaranes Compras"));

    Etiqueta = new QLabel(QStringLiteral("Facturar Albaranes Compras"), this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    QFont f = Etiqueta->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Etiqueta->setFont(f);

    CreaAcciones();
    MCFacturarAlbaranesCompras = new TIBMenuCombo(this);
    MCFacturarAlbaranesCompras->setObjectName(QStringLiteral("MCFacturarAlbaranesCompras"));
    MCFacturarAlbaranesCompras->Etiqueta = QStringLiteral("&Menu Facturación");
    MCFacturarAlbaranesCompras->ActionList = this;
    MCFacturarAlbaranesCompras->Items = {QStringLiteral("Generales"), QStringLiteral("Particulares"),
                                         QStringLiteral("Buscar Proveedores")};
    MCFacturarAlbaranesCompras->setMinimumWidth(420);
    MCFacturarAlbaranesCompras->Loaded();
    MCFacturarAlbaranesCompras->Lista()->installEventFilter(this);

    PFacturarAlbaranes = new TIBPaginaControlGet(this);
    PFacturarAlbaranes->setObjectName(QStringLiteral("PFacturarAlbaranes"));
    PFacturarAlbaranes->setTabPosition(QTabWidget::South);
    TGeneral = CreaPaginaGeneral();
    PFacturarAlbaranes->addTab(TGeneral, QStringLiteral("General"));
    TParticular = Pagina(PFacturarAlbaranes, "TParticular", QStringLiteral("Particular"));
    TabCambioPeriodo = Pagina(PFacturarAlbaranes, "TabCambioPeriodo", QStringLiteral("Cambio Periodo"));
    CreaPaginaParticular();
    CreaPaginaPeriodo();
    // The user sees only the page chosen for him.
    PFacturarAlbaranes->tabBar()->hide();
    PFacturarAlbaranes->setCurrentWidget(TGeneral);

    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(Etiqueta);
    cabeza->addStretch(1);
    cabeza->addWidget(MCFacturarAlbaranesCompras);
    raiz->addLayout(cabeza);
    raiz->addWidget(PFacturarAlbaranes, 1);
    resize(760, 520);

    CargaListas();
    CargaOpciones();
    RecuperaFiltros();

    connect(FBProcesar, &QPushButton::clicked, this, &THFACTURARALBARANESCOMPRAS::FBProcesarClick);
    connect(FBVolver, &QPushButton::clicked, this, &THFACTURARALBARANESCOMPRAS::FBVolverClick);
    connect(BParticulares, &QPushButton::clicked, this, &THFACTURARALBARANESCOMPRAS::FacturarParticularExecute);
    const auto fecha = [this](TIBEditGet* e) {
        return [this, e](QObject*) {
            if (AbreFecha && AbreFecha()) e->setText(Entorno().FechaBusqueda);
            e->selectAll();
        };
    };
    EFechaD->AlBuscar = fecha(EFechaD);
    EFechaH->AlBuscar = fecha(EFechaH);
    EFechaEntrada->AlBuscar = fecha(EFechaEntrada);
    AbreBusquedaProveedores = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = [this] {
        THBUSCARFECHA picker(this);
        Entorno().FechaBusqueda.clear();
        return picker.exec() == QDialog::Accepted && Entorno().FechaBusqueda.size() == 4;
    };
    EAlbaranD->setFocus(Qt::OtherFocusReason);
}

THFACTURARALBARANESCOMPRAS::~THFACTURARALBARANESCOMPRAS() {
    if (XReubicar) XReubicar->close();
}

void THFACTURARALBARANESCOMPRAS::CreaAcciones() {
    const auto accion = [this](const char* nombre, const QString& texto, const QKeySequence& tecla,
                               void (THFACTURARALBARANESCOMPRAS::*metodo)()) {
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
        accion("FacturarGeneral", QStringLiteral("Generales"), {}, &THFACTURARALBARANESCOMPRAS::FacturarGeneralExecute);
    FacturarParticular = accion("FacturarParticular", QStringLiteral("Particulares"), {},
                                &THFACTURARALBARANESCOMPRAS::FacturarParticularExecute);
    Proveedores = accion("Proveedores", QStringLiteral("Buscar Proveedores"), QKeySequence(Qt::CTRL | Qt::Key_B),
                         &THFACTURARALBARANESCOMPRAS::ProveedoresExecute);
}

QWidget* THFACTURARALBARANESCOMPRAS::CreaPaginaGeneral() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TGeneral"));
    EAlbaranD = Campo(p, "EAlbaranD", tpSerie, tpDesde);
    EAlbaranH = Campo(p, "EAlbaranH", tpSerie, tpHasta);
    ECodigoD = Campo(p, "ECodigoD", tpCliProInt, tpDesde, QStringLiteral("###########"));
    ECodigoH = Campo(p, "ECodigoH", tpCliProInt, tpHasta, QStringLiteral("###########"));
    EFechaD = Campo(p, "EFechaD", tpFecha4, tpDesde, QStringLiteral("##/##"));
    EFechaH = Campo(p, "EFechaH", tpFecha4, tpHasta, QStringLiteral("##/##"));
    EFechaEntrada = Campo(p, "EFechaEntrada", tpFecha4, tpDesde, QStringLiteral("##/##"));
    Serie = Campo(p, "Serie", tpSinPicture, tpSinPeticion);
    Serie->setMaxLength(1);
    CAlmacenes = new TIBXComboGet(p);
    CAlmacenes->setObjectName(QStringLiteral("CAlmacenes"));
    CAlmacenes->setMinimumWidth(220);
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
    fila(4, QStringLiteral("Almacen"), CAlmacenes);
    fila(5, QStringLiteral("Fecha Factura"), EFechaEntrada);
    fila(6, QStringLiteral("Serie Facturación"), Serie);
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
// Lists and options

void THFACTURARALBARANESCOMPRAS::CargaListas() {
    CAlmacenes->Limpia();
    CAlmacenes->addItem(QStringLiteral("Todos"));
    CAlmacenes->ListaCodigos << QStringLiteral("0");
    CFormaPago->Limpia();
    CFormaPago->addItem(QStringLiteral("La del Documento"));
    CFormaPago->ListaCodigos << QString();
    try {
        for (const TCodigoLista& a : ListasCompras::Almacenes()) {
            CAlmacenes->addItem(a.Denominacion);
            CAlmacenes->ListaCodigos << a.Codigo;
        }
        for (const TCodigoLista& fp : ListasCompras::FormasPago()) {
            CFormaPago->addItem(fp.Denominacion);
            CFormaPago->ListaCodigos << fp.Codigo;
        }
    } catch (const fb::Error& e) {
        // Only "Todos" and the notes' own payment methods are left to choose: the user learns why.
        qCWarning(lcCompras, "Facturar albaranes compras: listas sin cargar: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    CAlmacenes->setCurrentIndex(0);
    CFormaPago->setCurrentIndex(0);
}

void THFACTURARALBARANESCOMPRAS::CargaOpciones() {
    TOpcionesFacturacionCompras o;
    try {
        o = FacturacionCompras::Opciones();
    } catch (const fb::Error& e) {
        // The series stays empty for the user to type; a configured one is never taken unseen.
        qCWarning(lcCompras, "Opciones de facturación de compras sin leer: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    ModoConfirmacion = o.Confirmacion;
    // A series fixed by the settings is not typed.
    for (TIBEditGet* e : {Serie, Serie2}) {
        e->setText(o.Serie.trimmed());
        e->setEnabled(o.Serie.trimmed().isEmpty());
    }
}

core::ComponentesFormulario THFACTURARALBARANESCOMPRAS::Componentes() const {
    return {QStringLiteral("HFACTURARALBARANESCOMPRAS"),
            {EAlbaranD, EAlbaranH, ECodigoD, ECodigoH, EFechaD, EFechaH, CAlmacenes, EFechaEntrada}};
}

void THFACTURARALBARANESCOMPRAS::RecuperaFiltros() {
    try {
        TProcesosGenerales(Parametros(), TAp().NombreUsuario).RecuperaFiltros(Componentes());
    } catch (const std::exception& e) {
        // Last run's filters are only a convenience: the form opens on its defaults.
        qCWarning(lcCompras, "Filtros de facturación de compras sin recuperar: %s", e.what());
    }
}

void THFACTURARALBARANESCOMPRAS::GuardaFiltros() {
    try {
        TProcesosGenerales(Parametros(), TAp().NombreUsuario).GuardaFiltros(Componentes());
    } catch (const std::exception& e) {
        // The run is done; only the memory of its filters is lost.
        qCWarning(lcCompras, "Filtros de facturación de compras sin guardar: %s", e.what());
    }
}

// ---------------------------------------------------------------------------------------------
// The run

TFiltroFacturacionCompras THFACTURARALBARANESCOMPRAS::Filtro() const {
    TFiltroFacturacionCompras f;
    f.AlbaranD = EAlbaranD->text().trimmed();
    f.AlbaranH = EAlbaranH->text().trimmed();
    f.CodigoD = FuncionesTexto::TextoToEntero(ECodigoD->text());
    f.CodigoH = FuncionesTexto::TextoToEntero(ECodigoH->text());
    f.FechaD = EFechaD->text().trimmed();
    f.FechaH = EFechaH->text().trimmed();
    f.Almacen = qint32(FuncionesTexto::TextoToEntero(CAlmacenes->CodigoSeleccionado()));
    f.FechaEntrada = EFechaEntrada->text().trimmed();
    f.Serie = Serie->text();
    return f;
}

void THFACTURARALBARANESCOMPRAS::FBProcesarClick() {
    const TFiltroFacturacionCompras filtro = Filtro();
    const QString rechazo = FacturacionCompras::Valida(filtro);
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        TIBEditGet* campo = rechazo == FacturacionCompras::kSerieIncorrecta          ? Serie
                            : rechazo == FacturacionCompras::kFechaEntradaIncorrecta ? EFechaEntrada
                                                                                     : EFechaD;
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    setCursor(Qt::WaitCursor);
    const TResultadoFacturacionCompras r = FacturacionCompras::FacturaAlbaranesBloque(filtro);
    unsetCursor();
    if (!r.Hecho) {
        core::mensaje(core::TipoMensaje::Error, r.Error);
        return;
    }
    // The confirmation sees committed entries: it opens after the run, not in the middle of it.
    ConfirmaEntradas(r.Entradas);
    core::mensaje(core::TipoMensaje::Aviso, r.Aviso());
    GuardaFiltros();
}

void THFACTURARALBARANESCOMPRAS::ConfirmaEntradas(const QStringList& Entradas) {
    QList<QPair<QString, QString>> tandas;
    if (ModoConfirmacion == ConfirmacionCompras::EntradaAEntrada)
        for (const QString& e : Entradas) tandas.append({e, e});
    else if (ModoConfirmacion == ConfirmacionCompras::SoloAlFinal && !Entradas.isEmpty())
        tandas.append({Entradas.first(), Entradas.last()});
    const auto& registro = RegistroFormularios::instancia();
    for (const auto& [desde, hasta] : tandas) {
        const QString d = desde, h = hasta;
        const int r = registro.EjecutaModal(QStringLiteral("THCONFIRMARFACTURACIONCOMPRAS"), this, [&](QDialog& dlg) {
            if (!QMetaObject::invokeMethod(&dlg, "CargaEntradas", Q_ARG(QString, d), Q_ARG(QString, h)))
                qCWarning(lcCompras, "La confirmación no sabe cargar las entradas %s a %s", qUtf8Printable(d),
                          qUtf8Printable(h));
        });
        // An absent dialog has been reported once; no more boxes for the rest.
        if (r < 0) break;
    }
}

// ---------------------------------------------------------------------------------------------
// Pages, keys, searches, closing

void THFACTURARALBARANESCOMPRAS::FacturarGeneralExecute() {
    PFacturarAlbaranes->setCurrentWidget(TGeneral);
    EAlbaranD->setFocus(Qt::OtherFocusReason);
}

void THFACTURARALBARANESCOMPRAS::ProveedoresExecute() {
    QWidget* foco = focusWidget();
    if (!AbreBusquedaProveedores) return;
    if (foco == ECodigoD || foco == ECodigoH) {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaProveedores;
        p.ProveedorBusqueda = qint32(FuncionesTexto::TextoToEntero(static_cast<TIBEditGet*>(foco)->text()));
        const auto r = AbreBusquedaProveedores(p);
        if (!r) return;
        const qint32 codigo = r->EnteroBusqueda ? r->EnteroBusqueda : r->ProveedorBusqueda;
        if (foco == ECodigoD) ECodigoH->setText(QString::number(codigo));
        static_cast<TIBEditGet*>(foco)->setText(QString::number(codigo));
        static_cast<TIBEditGet*>(foco)->selectAll();
        desdeProveedor_ = codigo;
    } else if (foco == BProveedores) {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaProveedores;
        const auto r = AbreBusquedaProveedores(p);
        if (!r) return;
        desdeProveedor_ = r->EnteroBusqueda ? r->EnteroBusqueda : r->ProveedorBusqueda;
        CargaProveedores();
    }
}

void THFACTURARALBARANESCOMPRAS::FormKeyDown(int Tecla) {
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter || Tecla == Qt::Key_Plus) {
        QWidget* foco = focusWidget();
        if (foco && MCFacturarAlbaranesCompras->isAncestorOf(foco)) {
            QWidget* ultimo = foco;
            for (QWidget* w = foco->nextInFocusChain(); w && w != foco && MCFacturarAlbaranesCompras->isAncestorOf(w);
                 w = w->nextInFocusChain())
                ultimo = w;
            MueveFoco(ultimo, true);
        }
        return;
    }
    if (Tecla != Qt::Key_Escape) return;
    if (PFacturarAlbaranes->currentWidget() == TParticular) {
        PFacturarAlbaranes->setCurrentWidget(TGeneral);
        PParticular->setCurrentWidget(TProveedores);
        EAlbaranD->setFocus(Qt::OtherFocusReason);
        return;
    }
    FBVolverClick();
}

void THFACTURARALBARANESCOMPRAS::FBVolverClick() { reject(); }

void THFACTURARALBARANESCOMPRAS::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        FormKeyDown(e->key());
        return;
    }
    QDialog::keyPressEvent(e);
}

void THFACTURARALBARANESCOMPRAS::done(int r) {
    if (!cerrada_) {
        cerrada_ = true;
        if (XReubicar) XReubicar->close();
    }
    QDialog::done(r);
}

void RegistraTHFACTURARALBARANESCOMPRAS() {
    RegistroFormularios::instancia().RegistraForma<THFACTURARALBARANESCOMPRAS>(
        QStringLiteral("THFACTURARALBARANESCOMPRAS"));
}
