#include "ClienteServidor/Facturacion/orders/TLESTADISTICASANTICIPOS.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/EstadisticaAnticipos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    b->setAutoDefault(false);
    return b;
}

TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture) {
    auto* e = new TIBEditGet(padre, picture);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMinimumWidth(120);
    return e;
}

}  // namespace

TLESTADISTICASANTICIPOS::TLESTADISTICASANTICIPOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LESTADISTICASANTICIPOS"));
    setWindowTitle(QStringLiteral("Estadística Anticipos"));
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    CreaControles();
    resize(560, 300);
}

TLESTADISTICASANTICIPOS::~TLESTADISTICASANTICIPOS() = default;

void TLESTADISTICASANTICIPOS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(EtiquetaCabecera(this, QStringLiteral("Listados Estadísticos Anticipos"), "Cabecera"));
    MCListado = new TIBMenuCombo(this);
    MCListado->setObjectName(QStringLiteral("MCListado"));
    MCListado->Etiqueta = QStringLiteral("&Menu Listado");
    auto* accion = new QAction(QStringLiteral("Estadístico Anticipos"), this);
    addAction(accion);
    connect(accion, &QAction::triggered, this, &TLESTADISTICASANTICIPOS::FBOkClick);
    MCListado->ActionList = this;
    MCListado->Items = QStringList{accion->text()};
    MCListado->Loaded();
    raiz->addWidget(MCListado);

    PEstadisticasAnticipos = new TIBPaginaControlGet(this);
    PEstadisticasAnticipos->setObjectName(QStringLiteral("PEstadisticasAnticipos"));
    Obligatorios = new QWidget;
    Obligatorios->setObjectName(QStringLiteral("Obligatorios"));
    ECodigoClienteD = Campo(Obligatorios, "ECodigoClienteD", tpEntero);
    ECodigoClienteH = Campo(Obligatorios, "ECodigoClienteH", tpEntero);
    EFechaD = Campo(Obligatorios, "EFechaD", tpFecha6);
    EFechaH = Campo(Obligatorios, "EFechaH", tpFecha6);
    CReferenciaCliente = new TIBXComboGet(Obligatorios);
    CReferenciaCliente->setObjectName(QStringLiteral("CReferenciaCliente"));
    CReferenciaCliente->setEditable(false);
    CReferenciaCliente->setMinimumWidth(260);
    CReferenciaCliente->installEventFilter(this);
    auto* g = new QGridLayout(Obligatorios);
    const auto fila = [g](int f, const QString& titulo, QWidget* a, QWidget* b) {
        auto* etiqueta = new QLabel(titulo);
        etiqueta->setBuddy(a);
        g->addWidget(etiqueta, f, 0);
        g->addWidget(a, f, 1);
        if (b) g->addWidget(b, f, 2);
    };
    fila(0, QStringLiteral("Clientes"), ECodigoClienteD, ECodigoClienteH);
    fila(1, QStringLiteral("Fechas"), EFechaD, EFechaH);
    fila(2, QStringLiteral("Referencia Cliente"), CReferenciaCliente, nullptr);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    PEstadisticasAnticipos->addTab(Obligatorios, QStringLiteral("Obligatorios"));
    PEstadisticasAnticipos->Loaded();
    raiz->addWidget(PEstadisticasAnticipos, 1);

    FBOk = Boton(this, "FBOk", QStringLiteral("Procesar"));
    FBVolver = Boton(this, "FBVolver", QStringLiteral("&Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(FBOk);
    botones->addWidget(FBVolver);
    raiz->addLayout(botones);
    connect(FBOk, &QPushButton::clicked, this, &TLESTADISTICASANTICIPOS::FBOkClick);
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
}

void TLESTADISTICASANTICIPOS::Prepara() {
    PEstadisticasAnticipos->tabBar()->hide();
    PEstadisticasAnticipos->setCurrentWidget(Obligatorios);
    ECodigoClienteD->setFocus();
}

bool TLESTADISTICASANTICIPOS::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == CReferenciaCliente && e->type() == QEvent::FocusIn) CReferenciaClienteEnter();
    return QDialog::eventFilter(objeto, e);
}

void TLESTADISTICASANTICIPOS::CReferenciaClienteEnter() {
    try {
        const auto referencias = EstadisticaAnticipos::Referencias(
            DMFactu().DataFactu, FuncionesTexto::TextoToEntero(ECodigoClienteD->text()),
            FuncionesTexto::TextoToEntero(ECodigoClienteH->text()));
        CReferenciaCliente->Limpia();
        for (const auto& r : referencias) {
            CReferenciaCliente->addItem(r.Denominacion);
            CReferenciaCliente->ListaCodigos << r.Valor;
        }
        CReferenciaCliente->setCurrentIndex(0);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Estadística Anticipos: referencias sin leer: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void TLESTADISTICASANTICIPOS::FBOkClick() {
    EstadisticaAnticipos::TFiltroAnticipos f;
    f.ClienteD = ECodigoClienteD->text().trimmed();
    f.ClienteH = ECodigoClienteH->text().trimmed();
    f.FechaD = EFechaD->text().trimmed();
    f.FechaH = EFechaH->text().trimmed();
    f.Referencia = CReferenciaCliente->currentIndex() > 0 ? CReferenciaCliente->CodigoSeleccionado() : QString();
    try {
        IBQReportGet QREstadisticasAnticipos;
        EstadisticaAnticipos::Prepara(QREstadisticasAnticipos, DMFactu().DataFactu, f, TAp().NombreEmpresa,
                                      TAp().Periodo);
        if (!EligeSalida || !EligeSalida(QREstadisticasAnticipos)) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QREstadisticasAnticipos.Imprime();
        QApplication::restoreOverrideCursor();
        if (QREstadisticasAnticipos.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        qCWarning(lcPedidos, "Estadística Anticipos: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void RegistraTLESTADISTICASANTICIPOS() {
    RegistroFormularios::instancia().Registra(
        QStringLiteral("TLESTADISTICASANTICIPOS"), [](QWidget* padre) -> QWidget* { return new TLESTADISTICASANTICIPOS(padre); });
}
