// The utilities window: its header, option combo and page control, the key preview that hands the
// keys to the tab shown, the activation that lets that tab reload, and the way out.
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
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
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The window most recently built and not yet closed. A QPointer reads null once that window is
// destroyed, and each new window keeps the one it displaced in anterior_, so nested windows form a
// stack.
QPointer<THVARIOSFACTURACION> abierta;

}  // namespace

// The previous open window is captured in anterior_ before this one takes its place, so closing a
// nested window hands Instancia back to the one beneath it. WA_DeleteOnClose stays off so the
// opener can still read the tabs and fields after the modal call returns.
THVARIOSFACTURACION::THVARIOSFACTURACION(QWidget* parent) : QDialog(parent), anterior_(abierta) {
    setObjectName(QStringLiteral("HVARIOSFACTURACION"));
    setWindowTitle(QStringLiteral("Varios Facturación"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    abierta = this;
    // A window opened from another one answers its questions the same way.
    if (const auto* fuera = qobject_cast<const THVARIOSFACTURACION*>(parent)) {
        EjecutaDialogo = fuera->EjecutaDialogo;
        PideTexto = fuera->PideTexto;
    }
    CreaControles();
}

// Restores anterior_ only while this is still the open one. If done already restored it, or a
// later window has taken over, the slot is left alone.
THVARIOSFACTURACION::~THVARIOSFACTURACION() {
    if (abierta == this) abierta = anterior_;
}

// Returns null when no window is open or the last one made has been destroyed.
THVARIOSFACTURACION* THVARIOSFACTURACION::Instancia() { return abierta; }

// Builds the header, the option combo and the page control, then every tab with this window as its
// owner. After that it sizes the first page and starts previewing keys.
void THVARIOSFACTURACION::CreaControles() {
    auto* caja = new QVBoxLayout(this);
    auto* cabecera = new QFrame(this);
    cabecera->setObjectName(QStringLiteral("PanelCabecera"));
    cabecera->setFrameShape(QFrame::StyledPanel);
    auto* filaCabecera = new QHBoxLayout(cabecera);
    EtiquetaVarios = EtiquetaCabecera(cabecera, QStringLiteral("Varios Facturación"), "EtiquetaVarios");
    auto* dibujo = new QLabel(cabecera);
    dibujo->setObjectName(QStringLiteral("ImagenCabecera"));
    dibujo->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    filaCabecera->addWidget(EtiquetaVarios, 1);
    filaCabecera->addWidget(dibujo);
    caja->addWidget(cabecera);

    MCVariosFacturacion = new TIBMenuCombo(this);
    MCVariosFacturacion->setObjectName(QStringLiteral("MCVariosFacturacion"));
    MCVariosFacturacion->Etiqueta = QStringLiteral("&Menu Varios");
    // These captions are what SeleccionaItem matches against, without regard to case. Choosing one
    // runs nothing.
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

    // Sets the system page name before adding the tab, so lookups by object name such as
    // "TabCalendario" find it. Returning the argument unchanged keeps each field typed as its own
    // tab class.
    const auto pagina = [this](auto* pestana, const char* nombre, const QString& titulo) {
        pestana->setObjectName(QLatin1String(nombre));
        PVariosFacturacion->addTab(pestana, titulo);
        return pestana;
    };
    TabCalendario = pagina(new PestanaCalendario(*this), "TabCalendario", QStringLiteral("Calendario"));
    TabCambioCodigos = pagina(new PestanaCambioCodigos(*this), "TabCambioCodigos", QStringLiteral("CambioCodigos"));
    TabCambioMatricula =
        pagina(new PestanaCambioMatricula(*this), "TabCambioMatricula", QStringLiteral("CambioMatriculas"));
    TabCambiaCodigoVelmorg =
        pagina(new PestanaCambiaCodigoVelmorg(*this), "TabCambiaCodigoVelmorg", QStringLiteral("CambiaCodigosVelmorg"));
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
    PVariosFacturacion->Loaded();
    // The first addTab on an empty control already emitted currentChanged before this connection
    // existed. The direct call that follows therefore sizes the initial page (the Calendario tab,
    // added first).
    connect(PVariosFacturacion, &QTabWidget::currentChanged, this, [this] { PaginaCambiada(); });
    PaginaCambiada();
    TextoFiltroTextos.clear();
    // The window previews the keys of every control it holds.
    qApp->installEventFilter(this);
}

// A null tab is ignored and the page shown stays as it was.
void THVARIOSFACTURACION::Muestra(PestanaVarios* Pestana) {
    if (Pestana) PVariosFacturacion->setCurrentWidget(Pestana);
}

// Worked example: if the page control's minimum is 420x310 and the page's is 400x280, the frame is
// 20x30. A page hint of 380x300 expands to 400x300, and adding the frame gives 420x330. With a
// dialog hint 600 tall and a control hint 500 tall, the height is 600-500+330=430. The width is
// the widest of page, header panel and combo, plus the side margins. The result is never below
// minimumSizeHint.
QSize THVARIOSFACTURACION::sizeHint() const {
    const QSize todo = QDialog::sizeHint();
    const QWidget* p = PVariosFacturacion ? PVariosFacturacion->currentWidget() : nullptr;
    if (!p || !layout() || !EtiquetaVarios) return todo;
    // The page control's own hint counts every page; its frame around the page shown is what its
    // minimum adds to that page's minimum (the other pages have none).
    const QSize marco = PVariosFacturacion->minimumSizeHint() - p->minimumSizeHint();
    const QSize pagina = p->sizeHint().expandedTo(p->minimumSizeHint()) + marco;
    const QMargins m = layout()->contentsMargins();
    int ancho = pagina.width();
    // The header is measured through the panel that holds the label, so the label and the picture
    // beside it both count.
    for (const QWidget* w : {static_cast<const QWidget*>(EtiquetaVarios->parentWidget()),
                             static_cast<const QWidget*>(MCVariosFacturacion)})
        ancho = std::max(ancho, w->sizeHint().width());
    const int alto = todo.height() - PVariosFacturacion->sizeHint().height() + pagina.height();
    return QSize(ancho + m.left() + m.right(), alto).expandedTo(minimumSizeHint());
}

// Pages with an Ignored policy add nothing to the layout's size. Invalidating makes the next
// layout pass, and sizeHint, use only the page now current.
void THVARIOSFACTURACION::PaginaCambiada() {
    // The window takes the size of the page shown, not of the largest page it carries.
    for (int i = 0; i < PVariosFacturacion->count(); ++i) {
        QWidget* w = PVariosFacturacion->widget(i);
        const bool actual = w == PVariosFacturacion->currentWidget();
        w->setSizePolicy(actual ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                         actual ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    if (layout()) layout()->invalidate();
}

PestanaVarios* THVARIOSFACTURACION::PestanaActiva() const {
    return qobject_cast<PestanaVarios*>(PVariosFacturacion->currentWidget());
}

// Loaded runs first so the list exists. A caption that is not found leaves the current item
// untouched.
void THVARIOSFACTURACION::SeleccionaItem(const QString& Caption) {
    MCVariosFacturacion->Loaded();
    const int i = MCVariosFacturacion->Lista()->findText(Caption, Qt::MatchFixedString);
    if (i >= 0) MCVariosFacturacion->Lista()->setCurrentIndex(i);
}

// When EjecutaDialogo is set it replaces exec entirely, and its return value is taken as the
// dialog's result.
int THVARIOSFACTURACION::EjecutaModal(QDialog& Ventana) {
    if (EjecutaDialogo) return EjecutaDialogo(Ventana);
    return Ventana.exec();
}

// Valor changes only when the user accepts; on a cancel the caller keeps its default.
bool THVARIOSFACTURACION::PideTextoUsuario(const QString& Titulo, const QString& Pregunta, QString& Valor) {
    if (PideTexto) return PideTexto(Titulo, Pregunta, Valor);
    bool aceptado = false;
    const QString texto = QInputDialog::getText(this, Titulo, Pregunta, QLineEdit::Normal, Valor, &aceptado);
    if (aceptado) Valor = texto;
    return aceptado;
}

// Returns false when no tab is current or when the tab did not search.
bool THVARIOSFACTURACION::Buscar() {
    PestanaVarios* p = PestanaActiva();
    return p && p->Buscar(QApplication::focusWidget());
}

// Clearing here, and not only in the destructor, means Instancia stops returning this as soon as
// the modal call ends, even though the object lives on until the opener frees it.
void THVARIOSFACTURACION::done(int Resultado) {
    if (abierta == this) abierta = anterior_;
    QDialog::done(Resultado);
}

// Keys are handled only when PrimeraEntregaTecla accepts this object and event for the window.
// Ctrl+B with no other modifier goes to Buscar first; if no search happened, the tab still gets
// the key through Tecla. Anything neither takes falls through to QDialog.
bool THVARIOSFACTURACION::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() == QEvent::KeyPress && PrimeraEntregaTecla(this, Objeto, Evento)) {
        const auto* k = static_cast<QKeyEvent*>(Evento);
        if (k->key() == Qt::Key_B && k->modifiers() == Qt::ControlModifier && Buscar()) return true;
        if (PestanaVarios* p = PestanaActiva(); p && p->Tecla(k->key(), k->modifiers())) return true;
    }
    return QDialog::eventFilter(Objeto, Evento);
}

void THVARIOSFACTURACION::keyPressEvent(QKeyEvent* Evento) {
    // The tab has seen the key in the preview; Esc is the tab's to decide, and the dialog's own
    // reject must not bypass it.
    if (Evento->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(Evento);
}

// The activa_ guard stops the tab's Activada from running twice when the show is followed by a
// WindowActivate.
void THVARIOSFACTURACION::Activa() {
    if (activa_) return;
    activa_ = true;
    if (PestanaVarios* p = PestanaActiva()) p->Activada();
}

void THVARIOSFACTURACION::showEvent(QShowEvent* Evento) {
    QDialog::showEvent(Evento);
    Activa();
}

// Clearing the flag on hide makes the next show tell the tab again.
void THVARIOSFACTURACION::hideEvent(QHideEvent* Evento) {
    activa_ = false;
    QDialog::hideEvent(Evento);
}

bool THVARIOSFACTURACION::event(QEvent* Evento) {
    // Back from another window of the program (a nested one) the tab reloads what it shows; the
    // first activation after the show has already been told, and a visit to another program does
    // not count.
    if (Evento->type() == QEvent::WindowDeactivate && QApplication::activeWindow() &&
        QApplication::activeWindow() != this)
        activa_ = false;
    // A window that is not visible is not told, so activations before the show or after the hide
    // are ignored.
    if (Evento->type() == QEvent::WindowActivate && isVisible()) Activa();
    return QDialog::event(Evento);
}

// The parent is passed through, so a window opened from another utilities window inherits that
// window's dialog and input hooks.
void RegistraTHVARIOSFACTURACION() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THVARIOSFACTURACION"), [](QWidget* padre) -> QWidget* {
        return new THVARIOSFACTURACION(padre);
    });
}
