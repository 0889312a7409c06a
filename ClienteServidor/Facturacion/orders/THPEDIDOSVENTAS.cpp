// The sales order screen: creation, activation, keys, closing and its registration. The controls
// are in THPEDIDOSVENTASControles.cpp, the browse queries and the serving in
// THPEDIDOSVENTASDocumentos.cpp.
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/ColumnasPedidos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Single instance slot, handed to the PantallaDocumento base by the constructor and read back by
// Instancia() with a static_cast, so it must only ever hold a THPEDIDOSVENTAS or null.
PantallaDocumento* instancia = nullptr;

// True only while the data set is in Edit or Insert; TeclaEscape uses it on the lines to choose
// between cancelling an edit and leaving a page.
bool Editando(const fb::DataSet& d) {
    return d.state() == fb::DataSetState::Edit || d.state() == fb::DataSetState::Insert;
}

// A VAT rate as the footer shows it: "21 %", "10,5 %".
QString TextoIva(double tanto) { return QString::number(tanto, 'g', 15).replace('.', ',') + QStringLiteral(" %"); }

}  // namespace

// The function-local static registers the event type once, on the first call, so every
// EventoCierreReparacion and whatever the main window compares against share the same value;
// registerEventType returns the hint when it is still free, otherwise another free user type.
QEvent::Type EventoCierreReparacion::Tipo() {
    // The original's WM_APP+2, in Qt's range of user events.
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + 0x8002));
    return tipo;
}

// The order matters: CreaControles must build the widgets before the header and line parts take
// *this and Conecta wires them, FormCreate then configures those controls, and PreparaDocumento
// comes last with the navigator, both grids, the option menu and the line and header data sets.
THPEDIDOSVENTAS::THPEDIDOSVENTAS(const ContextoPantalla& contexto, QWidget* parent)
    : PantallaDocumento(contexto, parent, QStringLiteral("HPEDIDOSVENTAS"),
                        QStringLiteral("Introducción Pedidos Ventas"), instancia) {
    Ventana = this;
    CreaControles();
    cabecera_ = std::make_unique<CabeceraPedidosPantalla>(*this);
    lineas_ = std::make_unique<LineasPedidosPantalla>(*this);
    cabecera_->Conecta();
    lineas_->Conecta();
    FormCreate();
    TDMPedidos& dp = DMPedidos();
    PreparaDocumento({NPedidos, BCabPedidosVentas, BLinPedidosVentas, MCPedidosVentas,
                      {&dp.FLinPedidosVentas, &dp.FCabPedidosVentas}});
}

// TerminaSinCerrar runs first, and the parts are released before the grids are deleted, so no part
// is left pointing at a destroyed widget.
THPEDIDOSVENTAS::~THPEDIDOSVENTAS() {
    TerminaSinCerrar();
    cabecera_.reset();
    lineas_.reset();
    // The grids go before the data sources they read.
    delete BCabPedidosVentas;
    delete PLineas;
}

THPEDIDOSVENTAS* THPEDIDOSVENTAS::Instancia() { return static_cast<THPEDIDOSVENTAS*>(instancia); }

// Only kinds 0 to 9 are accepted; any other value, e.g. 12, is logged and the current kind is
// kept. Kind 0 hides the technical-sheet button here; FormActivate shows it again only for
// PedidoMolde.
void THPEDIDOSVENTAS::PonTipoPedido(int tipo) {
    if (tipo < 0 || tipo > 9) {
        qCWarning(lcPedidos, "Pedidos: tipo de documento %d desconocido", tipo);
        return;
    }
    Estado.TipoPedido = static_cast<TTipoPedido>(tipo);
    if (tipo == 0) SBTecnicasVelmorg->hide();
}

// ---------------------------------------------------------------------------------------------
// Creation and activation

void THPEDIDOSVENTAS::FormCreate() {
    // Read once; it decides the footer page, the tile panel of the serving grid and the fixed
    // heights below.
    const bool azulejo = FuncionesTexto::EsSi(OpVentas().AzulejoCV);
    TDMFactu& f = Contexto().Factu();
    // 1. Only code switches the pages.
    PPaginaPie->tabBar()->hide();
    PLineas->tabBar()->hide();
    SBServirPedidoParcial->show();
    if (azulejo) {
        PServirAzulejo->hide();
        PPaginaPie->setCurrentWidget(TabAzulejo);
    }
    // Nested with the DesCongela at the end of this method, so nothing repaints while the controls
    // are rearranged.
    Congela();

    // 5. The state combo: its values in the items' data.
    CEstadoDocumento->clear();
    // Item 0 carries empty data; item 1, "Servido" with the value "No", is the one selected at
    // start.
    CEstadoDocumento->addItem(QStringLiteral("Estado Documento"), QString());
    CEstadoDocumento->addItem(QStringLiteral("Servido"), QStringLiteral("No"));
    CEstadoDocumento->setCurrentIndex(1);
    BCabPedidosVentas->setFocus();

    // 7. The company's VAT rates in the footer.
    const TRegistroAp& ap = TAp();
    // Labels are looked up by name and any that are missing are skipped; a rate of 10.5 is shown
    // as "10,5 %".
    const double ivas[] = {ap.Iva1, ap.Iva2, ap.Iva3};
    const char* const nombres[] = {"CTIva1", "CTIva2", "CTIva3"};
    for (int i = 0; i < 3; ++i)
        if (auto* l = findChild<QLabel*>(QLatin1String(nombres[i]))) l->setText(TextoIva(ivas[i]));
    if (auto* l = findChild<QLabel*>(QStringLiteral("CBases"))) l->setFixedHeight(21);

    // 8, 9.
    PLineas->setCurrentWidget(TLineas);
    f.TipoConsulta = 6;
    PPie->hide();
    // The footer stays hidden unless the tile option is on, in which case it gets a fixed 115 and
    // the line grid a fixed 242.
    if (azulejo) {
        PPie->show();
        PPie->setFixedHeight(115);
        BLinPedidosVentas->setFixedHeight(242);
    }

    // 10. The lines follow the header on Documento.
    try {
        // A failure here is reported to the user and creation carries on, so the screen still
        // opens without its lines.
        AbreLineas();
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }

    // 12, 13.
    if (QToolButton* imprimir = NPedidos->Boton(TIBNavegador::bnImprimir)) {
        imprimir->setMenu(PMenuImprimir);
        imprimir->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // Each Prepara call below hands its commands to ConectaAccion, so the option and print menus
    // must already exist at this point.
    Estado.MantenerFormatos = false;

    // 14. The serving grid's tile panel.
    PServirAzulejo->setVisible(azulejo);

    // 15. The user's saved grid layouts.
    ColumnasPedidos::CargaParrillas(*this);

    // 16, 17.
    if (OpVentas().AnchoTextosLV > 0)
        if (TColumn* c = BLinPedidosVentas->Columns.Items(BLinPedidosVentas->IndiceColumna(QStringLiteral("TEXTO"))))
            c->SetWidth(OpVentas().AnchoTextosLV);
    Estado.ColorLineas = FuncionesTexto::EsSi(f.SacaItemConfiguracion(QStringLiteral("ColorLV")));

    // The commands of the option menu and the print menu.
    PreparaImpresion();
    PreparaBusqueda();
    PreparaAcciones();
    PreparaDesarrollo();
    PreparaBeneficio();
    PreparaServirParcial();
    PreparaHerramientas();
    DesCongela();
}

// Runs on every window activation. The block guarded by activada_ runs only once. activada_ is set
// before MCPedidosVentas->Loaded(), so a failure after that point is not retried on the next
// activation. The browse and the lines are reopened on every activation.
void THPEDIDOSVENTAS::FormActivate() {
    Congela();
    try {
        if (!activada_) {
            PreparaColumnas();
            BCabPedidosVentas->ColumnaAjuste = QStringLiteral("DENOMINACION");
            BLinPedidosVentas->ColumnaAjuste = FuncionesTexto::EsSi(OpVentas().ReparacionCV)
                                                   ? QStringLiteral("TEXTO")
                                                   : QStringLiteral("DENOMINACION");
            activada_ = true;
            MCPedidosVentas->Loaded();
            // Loading the entries picks the first; none is run that the user did not choose.
            MCPedidosVentas->Lista()->setCurrentIndex(-1);
            BCabPedidosVentas->AjustaTamano();
            BLinPedidosVentas->AjustaTamano();
        }
        // This runs on every activation because PonTipoPedido may change the kind between
        // activations.
        if (Estado.TipoPedido == TTipoPedido::PedidoMolde) SBTecnicasVelmorg->show();
        AbreDocumentos();
        if (FuncionesTexto::EsSi(OpVentas().ObservacionesLV)) {
            BLinPedidosVentas->MuestraColumna(QStringLiteral("PROVEEDOR"));
            BLinPedidosVentas->MuestraColumna(QStringLiteral("OBSERVACIONES"));
        } else {
            BLinPedidosVentas->OcultaColumna(QStringLiteral("PROVEEDOR"));
            BLinPedidosVentas->OcultaColumna(QStringLiteral("OBSERVACIONES"));
        }
        // The lines are opened after AbreDocumentos, so they follow the header that was just
        // opened.
        AbreLineas();
        if (TColumn* c = BCabPedidosVentas->Columns.Items(BCabPedidosVentas->IndiceColumna(QStringLiteral("PARADA"))))
            c->SetWidth(16);
    } catch (const std::exception& e) {
        // The screen stays usable with what was laid out; the user learns why its browse is empty.
        qCWarning(lcPedidos, "Pedidos: la activación de la pantalla falló: %s", qUtf8Printable(core::TextoExcepcion(e)));
        // Because the exception is caught here, the DesCongela below always balances the Congela
        // above and Activada is still emitted.
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    DesCongela();
    emit Activada();
}

void THPEDIDOSVENTAS::PreparaColumnas() {
    try {
        ColumnasPedidos::OpcionesColumnas o = ColumnasPedidos::LeeOpciones();
        ColumnasPedidos::PreparaColumnas(*this, o);
        // The full edition keeps quotes for the rest of the run.
        if (o.EdicionCompleta) OpVentas().PresupuestoCV = QStringLiteral("Si");
    } catch (const std::exception& e) {
        // The grids keep their default columns; the activation that follows shows any read failure.
        qCWarning(lcPedidos, "Pedidos: las columnas no se prepararon: %s", qUtf8Printable(core::TextoExcepcion(e)));
    }
}

// The event is always passed on to QWidget::event. On Show the activation is deferred by a zero
// timer, and the lambda checks activada_ again because a WindowActivate may arrive first; this way
// the one-time layout never runs twice.
bool THPEDIDOSVENTAS::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::WindowActivate: FormActivate(); break;
        case QEvent::Show:
            // Where no activation reaches the screen (no window manager), the first showing lays it out.
            if (!activada_)
                QTimer::singleShot(0, this, [this] {
                    if (!activada_) FormActivate();
                });
            break;
        default: break;
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------
// The routines the parts reach through the form

void THPEDIDOSVENTAS::CargaCliente() { cabecera_->CargaCliente(); }
void THPEDIDOSVENTAS::RecalculaPreciosDivisa() { lineas_->RecalculaPreciosDivisa(); }
void THPEDIDOSVENTAS::RecalculaUnidadesLineas() { lineas_->RecalculaUnidadesLineas(); }
// Repair-order lines are started by IniciaOrdenReparacion.
void THPEDIDOSVENTAS::CargaLineasReparacion() { IniciaOrdenReparacion(); }
// The stock panel and the minimum-stock check: StockPedidosPantalla.cpp.

void THPEDIDOSVENTAS::Congela() {
    // Freezing is counted: two Congela calls and one DesCongela still leave updates disabled, and
    // only the first call actually disables them.
    if (congelado_++ == 0) setUpdatesEnabled(false);
}

void THPEDIDOSVENTAS::DesCongela() {
    // An unmatched DesCongela with the count already at 0 is ignored, so the count never goes
    // negative.
    if (congelado_ > 0 && --congelado_ == 0) setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Keys

bool THPEDIDOSVENTAS::TeclaEscape() {
    // The checks run in order and each returns true once it has handled the key. From the serving
    // page (not editing), from the extra page, the budget-item page or the status page, Escape
    // goes back to the lines. While the lines are being edited it cancels the edit. Otherwise the
    // document's own escape handling decides.
    TDMPedidos& dp = DMPedidos();
    QWidget* pagina = PLineas->currentWidget();
    const bool lineasEditadas = Editando(dp.FLinPedidosVentas);
    if (pagina == TabServirPedido && !lineasEditadas) {
        if (FuncionesTexto::EsSi(OpModulos().ProduccionPR) || FuncionesTexto::EsSi(OpModulos().MoldesCeramicosPR))
            RefrescaLineas();
        PLineas->setCurrentWidget(TLineas);
        return true;
    }
    if (pagina == TExtra || pagina == TabPartidas || pagina == TabEstadoPedido) {
        PLineas->setCurrentWidget(TLineas);
        return true;
    }
    if (lineasEditadas) {
        // Both the serving grid's edit and the line grid's edit are cancelled. When the text
        // option is "No" and the order is not a production order, the TEXTO column is hidden
        // again.
        BServirPedido->CancelaEdicion();
        if (OpVentas().TextosLV == QLatin1String("No") && Estado.TipoPedido != TTipoPedido::OrdenProduccion)
            BLinPedidosVentas->OcultaColumna(QStringLiteral("TEXTO"));
        BLinPedidosVentas->CancelaEdicion();
        return true;
    }
    return EscapeDocumento();
}

// The print routine lives with the rest of the printing (THPEDIDOSVENTASImpresion.cpp).
void THPEDIDOSVENTAS::ImprimeDocumento() { ImprimeDocumentoPedido(); }

// ---------------------------------------------------------------------------------------------
// Closing

void THPEDIDOSVENTAS::AlCerrar() {
    // Only repair orders notify the main window when they close; no other kind does anything here.
    if (Estado.TipoPedido == TTipoPedido::OrdenReparacion) AvisaCierreReparacion();
}

void THPEDIDOSVENTAS::AvisaCierreReparacion() {
    // The screen's own top-level window is used when it is a QMainWindow; otherwise the first
    // QMainWindow among the top-level widgets is used. If there is none, the notice is logged and
    // dropped.
    QMainWindow* principal = qobject_cast<QMainWindow*>(window());
    if (!principal)
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((principal = qobject_cast<QMainWindow*>(w))) break;
    if (!principal) {
        qCWarning(lcPedidos, "Pedidos: no hay ventana principal a la que avisar del cierre de la orden de reparación");
        return;
    }
    // postEvent takes ownership of the event. It is handled later in the main window's event loop,
    // carrying the screen's current x and y.
    QCoreApplication::postEvent(principal, new EventoCierreReparacion(x(), y()));
    qCInfo(lcPedidos, "Pedidos: aviso de cierre de orden de reparación en %d,%d", x(), y());
}

// ---------------------------------------------------------------------------------------------
// Registration

void RegistraTHPEDIDOSVENTAS() {
    // The form is registered under this name as a single-instance form.
    RegistroFormularios::instancia().RegistraUnica<THPEDIDOSVENTAS>(QStringLiteral("THPEDIDOSVENTAS"));
}
