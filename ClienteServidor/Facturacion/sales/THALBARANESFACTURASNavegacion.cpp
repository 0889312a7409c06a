// The sales document screen's navigation of its header list: what follows a move to another
// header, the navigator's refresh and filter, the customer's pending delivery notes (Ctrl+A) and
// the numbers another screen asks the screen to open at.
#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AvisosDocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListasCabecerasVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ComandosLineasVentas.h"
#include "ClienteServidor/Facturacion/sales/DatosExtraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Edit and Insert both count as typing; the navigation commands below test the header and the line
// sets with it before they reopen anything.
bool Editando(const TIBDataGet& d) {
    return d.state() == fb::DataSetState::Edit || d.state() == fb::DataSetState::Insert;
}

QString Texto(const TIBDataGet& d, const char* campo) {
    // A closed or empty set, a missing field and a null value all give an empty string, so callers
    // compare text without checking each case.
    if (!d.active() || d.isEmpty()) return QString();
    const fb::Field* c = d.findField(QLatin1String(campo));
    return c && !c->isNull() ? c->asString().trimmed() : QString();
}

// The filter window's page of the outputs, by name or caption.
void MuestraPaginaSalidas(QDialog& d) {
    // Every tab widget in the dialog is searched; the first page whose object name is TSalidas, or
    // whose caption reads Salidas once the accelerator '&' is removed ("&Salidas" matches), is
    // shown.
    for (QTabWidget* t : d.findChildren<QTabWidget*>()) {
        for (int i = 0; i < t->count(); ++i) {
            const QWidget* w = t->widget(i);
            if ((w && w->objectName() == QLatin1String("TSalidas")) ||
                t->tabText(i).remove(QLatin1Char('&')) == QLatin1String("Salidas")) {
                t->setCurrentIndex(i);
                return;
            }
        }
    }
    // Reached only when no tab matched; the window still opens, on whatever page it had.
    qCWarning(lcVentas, "Ventas: el filtro %s no tiene la página Salidas", d.metaObject()->className());
}

}  // namespace

void THALBARANESFACTURAS::ConectaNavegacion() {
    NDocumentos->AlRefrescar = [this](QObject*) { NDocumentosAlRefrescar(); };
    NDocumentos->AlFiltrar = [this](QObject*) { NDocumentosAlFiltrar(); };
    connect(SBFiltarDocumentos, &QToolButton::clicked, this, [this] { NDocumentosAlFiltrar(); });

    UltimoAlbaran = new QAction(QStringLiteral("Ctrl + A Último Albarán"), this);
    UltimoAlbaran->setObjectName(QStringLiteral("UltimoAlbaran"));
    UltimoAlbaran->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // With this context Ctrl+A fires only while the focus is inside this screen.
    UltimoAlbaran->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(UltimoAlbaran);
    connect(UltimoAlbaran, &QAction::triggered, this, [this] { UltimoAlbaranExecute(); });

    // Opening the list, a scroll, a post: the move routine runs once per header reached.
    const auto cambio = [this] {
        const TIBDataGet& cab = Contexto().Conjuntos().FCabVentas;
        // Closing before a reopen is not a move; typing a header neither.
        if (!cab.active() || cab.state() != fb::DataSetState::Browse) return;
        const QString documento = Texto(cab, "Documento");
        // A scroll followed by a post on the same header gives two signals for document 12; the
        // second finds 12 already seen and is skipped. vistoAlguno_ lets the first header through
        // even when its text equals the initial documentoVisto_.
        if (vistoAlguno_ && documento == documentoVisto_) return;
        SCabVentasDataChange();
    };
    // Both signals go through the one filter above, so the move routine does not run twice for one
    // header.
    connect(SCabVentas, &FuenteDatos::scrolled, this, cambio);
    connect(SCabVentas, &FuenteDatos::dataChanged, this, cambio);
}

void THALBARANESFACTURAS::TomaDocumentoPedido() {
    TDMFactu& f = Contexto().Factu();
    const QString factura = f.FacturaBusqueda.texto().trimmed();
    const QString albaran = f.AlbaranBusqueda.texto().trimmed();
    const QString ticket = f.TicketBusqueda.texto().trimmed();
    // With all three requests empty the current numbers stay as they were. Otherwise all three are
    // copied, empty ones included: factura "" and albaran "A5" clear FacturaActual.
    if (factura.isEmpty() && albaran.isEmpty() && ticket.isEmpty()) return;
    f.FacturaActual = factura;
    f.AlbaranActual = albaran;
    f.TicketActual = ticket;
    // Taken once: the searches leave their results there too, and a later opening must not go
    // back to an old request.
    f.FacturaBusqueda = QString();
    f.AlbaranBusqueda = QString();
    f.TicketBusqueda = QString();
}

void THALBARANESFACTURAS::ColumnasDivisa(int Divisa) {
    if (!BLinVentas) return;
    // Profiles that see no prices keep the currency columns hidden too.
    const QString perfil = TAp().PerfilUsuario.trimmed();
    if (perfil == QLatin1String("Almacenero") || perfil == QStringLiteral("Producción")) return;
    // Currency 0 or 1 hides PrecioDivisa and ImporteDivisa; 3 shows them and makes Precio
    // read-only, since the price then comes from the currency columns.
    const bool extranjera = Divisa >= 2;
    for (const char* campo : {"PrecioDivisa", "ImporteDivisa"}) {
        if (extranjera)
            BLinVentas->MuestraColumna(QLatin1String(campo));
        else
            BLinVentas->OcultaColumna(QLatin1String(campo));
    }
    if (TColumn* c = BLinVentas->Columns.Items(BLinVentas->IndiceColumna(QStringLiteral("Precio")))) {
        // The columns are refreshed only when the flag actually changes, not on every header move.
        if (c->ReadOnly != extranjera) {
            c->ReadOnly = extranjera;
            BLinVentas->RefrescaColumnas();
        }
    }
}

void THALBARANESFACTURAS::SCabVentasDataChange() {
    TDMFactu& f = Contexto().Factu();
    const TIBDataGet& cab = f.FCabVentas;
    // Stored before any other work, so the filter in ConectaNavegacion compares later signals with
    // this header.
    documentoVisto_ = Texto(cab, "Documento");
    vistoAlguno_ = true;
    if (FuncionesTexto::EsSi(OpVentas().DivisaCV))
        ColumnasDivisa(FuncionesTexto::TextoToEntero(Texto(cab, "Divisa")));
    // The customer search follows the current header; with no header it becomes empty.
    f.CuentaBusqueda = Texto(cab, "Cliente");
    RefrescaTotales();
    if (BLinVentas) BLinVentas->viewport()->update();
    if (PPie) PPie->update();
    PintaEstadoDocumento();
    if (auto* c = findChild<ComandosLineasVentas*>()) c->MuestraStockArticulo();
    // Receipts are loaded only while their page is the one showing.
    if (PLineas && PLineas->currentWidget() == TRecibos)
        if (auto* d = findChild<DatosExtraVentasPantalla*>()) d->CargaRecibos();
}

void THALBARANESFACTURAS::NDocumentosAlRefrescar() {
    TDMFactu& f = Contexto().Factu();
    const TIBDataGet& cab = f.FCabVentas;
    // Only the Factura and Albaran orders reopen the list, after storing the current header's
    // number; any other order leaves it as it is.
    const QString orden = ListasCabecerasVentas::OrdenLista(cab);
    if (orden == QLatin1String("Factura")) {
        f.FacturaActual = Texto(cab, "Factura");
        AbreCabecerasFactura();
    } else if (orden == QLatin1String("Albaran")) {
        f.AlbaranActual = Texto(cab, "Albaran");
        AbreCabecerasAlbaran();
    }
}

bool THALBARANESFACTURAS::DocumentosCambiados(const std::vector<TDocumentoCambiado>& Documentos) {
    TDMFactu& f = Contexto().Factu();
    TIBDataGet& cab = f.FCabVentas;
    if (!cab.active() || cab.isEmpty()) return false;
    // What is being typed is never dropped: the navigator's refresh shows the run later.
    if (Editando(cab) || Editando(f.FLinVentas)) return false;
    // The match is exact equality on the value read as a double. Example: the run holds Documento
    // 57 with Factura " F-9 " and the header shows 57, so FacturaActual becomes "F-9",
    // AlbaranActual comes from the header, the list is reopened and true is returned.
    const double actual = cab.fieldByName(QStringLiteral("Documento")).asFloat();
    const auto d = std::find_if(Documentos.begin(), Documentos.end(),
                                [actual](const TDocumentoCambiado& c) { return c.Documento == actual; });
    // False means nothing was reopened: the header is absent from the run.
    if (d == Documentos.end()) return false;
    f.FacturaActual = d->Factura.trimmed();
    f.AlbaranActual = Texto(cab, "Albaran");
    AbreCabecerasFactura();
    return true;
}

void THALBARANESFACTURAS::NDocumentosAlFiltrar() {
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THSALIDASFILTRO"), this,
                                                                [](QDialog& d) { MuestraPaginaSalidas(d); });
    // Accepted, the window has set the list itself; absent (-1), the registry has said so.
    if (r == QDialog::Rejected) AbreCabecerasFactura();
    RefrescaTotales();
}

void THALBARANESFACTURAS::UltimoAlbaranExecute() {
    TDMFactu& f = Contexto().Factu();
    TIBDataGet& cab = f.FCabVentas;
    // A header or line being typed would be lost by reopening the list.
    if (Editando(cab) || Editando(f.FLinVentas)) return;
    // No customer found means the command does nothing.
    const auto cliente = Cabecera().Busca(0);
    if (!cliente) return;
    // The set is made read-only before the customer's pending delivery notes are opened into it.
    cab.SoloLectura = true;
    try {
        ListasCabecerasVentas::AbreAlbaranesCliente(cab, cliente->ClienteBusqueda);
    } catch (const std::exception& e) {
        qCWarning(lcVentas, "Ventas: no se pudieron abrir los albaranes pendientes del cliente %d: %s",
                  static_cast<int>(f.ClienteBusqueda), e.what());
        // A failure is both logged and shown to the user; the command ends there.
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

QAction* THALBARANESFACTURAS::AnadeAccion(const QString& caption, std::function<void()> ejecuta) {
    // The action is owned by the screen and added to it so its shortcut works inside the screen.
    // The callback is moved into the slot, and the action is returned so callers can set a
    // shortcut or an object name.
    auto* a = new QAction(caption, this);
    addAction(a);
    connect(a, &QAction::triggered, this, [f = std::move(ejecuta)] { f(); });
    return a;
}
