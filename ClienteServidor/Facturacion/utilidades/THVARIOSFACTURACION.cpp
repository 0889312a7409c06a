#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaAlbaranesProveedoresCostes.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCalendario.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambiaCodigoVelmorg.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioArticulos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioCodigos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioMatricula.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioValoracion.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaControlCajaProveedor.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaDocumento.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaEscaner.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaObservaciones.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaRecibos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaRecogida.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaRepuestos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaTextosLineasPedidosCompras.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

QPointer<THVARIOSFACTURACION> abierta;

}  // namespace

THVARIOSFACTURACION::THVARIOSFACTURACION(QWidget* parent) : QDialog(parent), anterior_(abierta) {
    setObjectName(QStringLiteral("HVARIOSFACTURACION"));
    setWindowTitle(QStringLiteral("Varios Facturación"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    abierta = this;
    CreaControles();
}

THVARIOSFACTURACION::~THVARIOSFACTURACION() {
    if (abierta == this) abierta = anterior_;
}

THVARIOSFACTURACION* THVARIOSFACTURACION::Instancia() { return abierta; }

void THVARIOSFACTURACION::CreaControles() {
    auto* caja = new QVBoxLayout(this);
    EtiquetaVarios = new QLabel(QStringLiteral("Varios Facturación"), this);
    EtiquetaVarios->setObjectName(QStringLiteral("EtiquetaVarios"));
    QFont f = EtiquetaVarios->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    EtiquetaVarios->setFont(f);
    caja->addWidget(EtiquetaVarios);

    MCVariosFacturacion = new TIBMenuCombo(this);
    MCVariosFacturacion->setObjectName(QStringLiteral("MCVariosFacturacion"));
    MCVariosFacturacion->Etiqueta = QStringLiteral("&Menu Varios");
    MCVariosFacturacion->Items = {QStringLiteral("Calendario"),
                                  QStringLiteral("Conrol Avisos"),
                                  QStringLiteral("Cambio Códigos"),
                                  QStringLiteral("Actualización Internet"),
                                  QStringLiteral("Repuestos"),
                                  QStringLiteral("Número Documento"),
                                  QStringLiteral("Observaciones"),
                                  QStringLiteral("Escaner"),
                                  QStringLiteral("Control Cajas Proveedores"),
                                  QStringLiteral("Albaranes Proveedores Costes"),
                                  QStringLiteral("Pedidos Compras"),
                                  QStringLiteral("Recogida")};
    caja->addWidget(MCVariosFacturacion);

    PVariosFacturacion = new TIBPaginaControlGet(this);
    PVariosFacturacion->setObjectName(QStringLiteral("PVariosFacturacion"));
    PVariosFacturacion->setTabPosition(QTabWidget::South);
    caja->addWidget(PVariosFacturacion, 1);

    const auto pagina = [this](auto* pestana, const char* nombre, const QString& titulo) {
        pestana->setObjectName(QLatin1String(nombre));
        PVariosFacturacion->addTab(pestana, titulo);
        return pestana;
    };
    TabCalendario = pagina(new PestanaCalendario(*this), "TabCalendario", QStringLiteral("Calendario"));
    TabCambioCodigos = pagina(new PestanaCambioCodigos(*this), "TabCambioCodigos", QStringLiteral("CambioCodigos"));
    TabCambioMatricula =
        pagina(new PestanaCambioMatricula(*this), "TabCambioMatricula", QStringLiteral("CambioMatriculas"));
    TabCambiaCodigoVelmorg = pagina(new PestanaCambiaCodigoVelmorg(*this), "TabCambiaCodigoVelmorg",
                                    QStringLiteral("CambiaCodigosVelmorg"));
    TabCambioArticulos =
        pagina(new PestanaCambioArticulos(*this), "TabCambioArticulos", QStringLiteral("Cambio Articulos"));
    TabCambioValoracion =
        pagina(new PestanaCambioValoracion(*this), "TabCambioValoracion", QStringLiteral("CambioValoración"));
    TabRepuestos = pagina(new PestanaRepuestos(*this), "TabRepuestos", QStringLiteral("Repuestos"));
    TabAlbaranesProveedoresCostes =
        pagina(new PestanaAlbaranesProveedoresCostes(*this), "TabAlbaranesProveedoresCostes",
               QStringLiteral("Factura Albaranes Proveedores Costes"));
    TabControlCajaProveedor = pagina(new PestanaControlCajaProveedor(*this), "TabControlCajaProveedor",
                                     QStringLiteral("Control Cajas Proveedores"));
    TabEscaner = pagina(new PestanaEscaner(*this), "TabEscaner", QStringLiteral("Escaner"));
    TabDocumento = pagina(new PestanaDocumento(*this), "TabDocumento", QStringLiteral("TabDocumento"));
    TabObservaciones = pagina(new PestanaObservaciones(*this), "TabObservaciones", QStringLiteral("Observaciones"));
    TabRecogida = pagina(new PestanaRecogida(*this), "TabRecogida", QStringLiteral("Recogida"));
    TabTextosLineasPedidosCompras =
        pagina(new PestanaTextosLineasPedidosCompras(*this), "TabTextosLineasPedidosCompras",
               QStringLiteral("Textos Lineas Pedidos Compras"));
    TabRecibos = pagina(new PestanaRecibos(*this), "TabRecibos", QStringLiteral("Recibos"));

    // Only the opener's page shows; the user cannot switch pages.
    PVariosFacturacion->tabBar()->hide();
    installEventFilter(this);
}

void THVARIOSFACTURACION::Muestra(PestanaVarios* Pestana) {
    if (Pestana) PVariosFacturacion->setCurrentWidget(Pestana);
}

PestanaVarios* THVARIOSFACTURACION::PestanaActiva() const {
    return qobject_cast<PestanaVarios*>(PVariosFacturacion->currentWidget());
}

void THVARIOSFACTURACION::SeleccionaItem(const QString& Caption) {
    MCVariosFacturacion->Loaded();
    const int i = MCVariosFacturacion->Lista()->findText(Caption, Qt::MatchFixedString);
    if (i >= 0) MCVariosFacturacion->Lista()->setCurrentIndex(i);
}

int THVARIOSFACTURACION::EjecutaModal(QDialog& Ventana) {
    if (EjecutaDialogo) return EjecutaDialogo(Ventana);
    return Ventana.exec();
}

bool THVARIOSFACTURACION::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() == QEvent::ShortcutOverride || Evento->type() == QEvent::KeyPress) {
        // The window previews the keys of every control it holds.
        if (Evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(Evento);
            if (PestanaVarios* p = PestanaActiva(); p && p->Tecla(k->key(), k->modifiers())) return true;
        }
    }
    return QDialog::eventFilter(Objeto, Evento);
}

void THVARIOSFACTURACION::keyPressEvent(QKeyEvent* Evento) {
    if (PestanaVarios* p = PestanaActiva(); p && p->Tecla(Evento->key(), Evento->modifiers())) return;
    // Esc is the tab's to decide; the dialog's own reject must not bypass it.
    if (Evento->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(Evento);
}

void THVARIOSFACTURACION::showEvent(QShowEvent* Evento) {
    QDialog::showEvent(Evento);
    if (PestanaVarios* p = PestanaActiva()) p->Activada();
}

bool THVARIOSFACTURACION::event(QEvent* Evento) {
    if (Evento->type() == QEvent::WindowActivate && isVisible()) {
        // Activation after a nested window: the tab reloads what it shows.
        if (PestanaVarios* p = PestanaActiva()) p->Activada();
    }
    return QDialog::event(Evento);
}

void RegistraTHVARIOSFACTURACION() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THVARIOSFACTURACION"), [](QWidget* padre) -> QWidget* {
        return new THVARIOSFACTURACION(padre);
    });
}
