/*
 * Handles the navigator of the sales document screen and the keys tied to it. Conecta must run
 * first: it hands each navigator event to a handler here, puts Delete on the header grid ahead of
 * that grid's earlier key handler, fills the report's empty tables and builds the printer helper
 * that Impresion returns. Every handler picks the header or the lines by which grid holds the
 * focus and whether that grid is being edited, with the header checked first. Searches and the
 * text box go through the PideTexto and BuscaGeneral hooks when they are set, and through the real
 * windows otherwise.
 */
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"

#include <QApplication>
#include <QInputDialog>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/BorradoVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/CobroVentas.h"
#include "ClienteServidor/Facturacion/sales/EstadoDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {

// True only when w is the focused widget or contains it; false when either is null.
bool Enfocado(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    return w && f && (f == w || w->isAncestorOf(f));
}

// The grid's own dataset when it has one, else the given default; a null grid also gives the
// default.
TIBDataGet* Conjunto(TIBGridGet* grid, TIBDataGet& defecto) {
    TIBDataGet* d = grid ? grid->DataGet() : nullptr;
    return d ? d : &defecto;
}

}  // namespace

// The collection rules exist from construction, while the printer helper stays null until Conecta
// finds a report component.
ComandosVentasPantalla::ComandosVentasPantalla(PantallaVentas& p, CabeceraVentasPantalla& cabecera,
                                               LineasVentasPantalla& lineas)
    : cobro_(std::make_unique<CobroVentas>()), p_(p), cabecera_(cabecera), lineas_(lineas) {}
ComandosVentasPantalla::~ComandosVentasPantalla() = default;

void ComandosVentasPantalla::Conecta() {
    // Each event replaces whatever handler the navigator held; undoing the filter goes straight to
    // the screen.
    if (TIBNavegador* n = p_.NDocumentos) {
        n->AlPrimero = [this](QObject*) { NDocumentosAlPrimero(); };
        n->AlAnterior = [this](QObject*) { NDocumentosAlAnterior(); };
        n->AlSiguiente = [this](QObject*) { NDocumentosAlSiguiente(); };
        n->AlUltimo = [this](QObject*) { NDocumentosAlUltimo(); };
        n->AlInsertar = [this](QObject*) { NDocumentosAlInsertar(); };
        n->AlEditar = [this](QObject*) { NDocumentosAlEditar(); };
        n->AlBuscar = [this](QObject*) { NDocumentosAlBuscar(); };
        n->AlImprimir = [this](QObject*) { NDocumentosAlImprimir(); };
        n->AlDesHacerFiltro = [this](QObject*) { p_.NDocumentosAlDesHacerFiltro(); };
        n->AlBorrar = [this](QObject*) { NDocumentosAlBorrar(); };
    }
    if (TIBGridGet* g = p_.BCabVentas) {
        // The earlier key handler is kept so every key other than a handled Delete still reaches
        // it.
        auto antes = g->OnKeyDown;
        g->OnKeyDown = [this, antes](QObject* s, int& tecla, Qt::KeyboardModifiers m) {
            // Delete while the header grid is not editing deletes instead, and the key is zeroed
            // and not passed on; during editing it goes to the earlier handler.
            if (tecla == Qt::Key_Delete && !EditandoCabecera()) {
                NDocumentosAlBorrar();
                tecla = 0;
                return;
            }
            if (antes) antes(s, tecla, m);
        };
    }
    if (TIBReportDocGet* r = p_.RDocumento) {
        // Only tables not yet set are filled, so tables assigned elsewhere stay.
        if (!r->TablaCabecera) r->TablaCabecera = p_.STemCabVentas;
        if (!r->TablaLinea) r->TablaLinea = p_.STemLinVentas;
        if (!r->TablaPie) r->TablaPie = p_.STemCabVentas;
        // A new helper replaces any earlier one on each call.
        impresion_ = std::make_unique<ImpresionDocumentoVentas>(*r);
        impresion_->Conecta();
    }
}

QWidget* ComandosVentasPantalla::Padre() const { return p_.Ventana; }

bool ComandosVentasPantalla::CabeceraActiva() const { return Enfocado(p_.BCabVentas); }
bool ComandosVentasPantalla::LineasActivas() const { return Enfocado(p_.BLinVentas); }
bool ComandosVentasPantalla::EditandoCabecera() const { return p_.BCabVentas && p_.BCabVentas->Editando(); }
bool ComandosVentasPantalla::EditandoLineas() const { return p_.BLinVentas && p_.BLinVentas->Editando(); }

// One move on the header dataset when the header grid holds the focus and is not editing, else on
// the lines under the same rule; with neither, nothing moves. Database errors are shown, not
// thrown. Example: AlSiguiente with the focus in the lines calls Siguiente on the lines grid's
// dataset.
void ComandosVentasPantalla::Mueve(void (TIBDataGet::*Movimiento)()) {
    try {
        if (!EditandoCabecera() && CabeceraActiva()) {
            (Conjunto(p_.BCabVentas, p_.Contexto().Conjuntos().FCabVentas)->*Movimiento)();
        } else if (!EditandoLineas() && LineasActivas()) {
            (Conjunto(p_.BLinVentas, p_.Contexto().Conjuntos().FLinVentas)->*Movimiento)();
        }
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

void ComandosVentasPantalla::NDocumentosAlPrimero() { Mueve(&TIBDataGet::Primero); }
void ComandosVentasPantalla::NDocumentosAlAnterior() { Mueve(&TIBDataGet::Anterior); }
void ComandosVentasPantalla::NDocumentosAlSiguiente() { Mueve(&TIBDataGet::Siguiente); }
void ComandosVentasPantalla::NDocumentosAlUltimo() { Mueve(&TIBDataGet::Ultimo); }

void ComandosVentasPantalla::NDocumentosAlInsertar() {
    if (!EditandoCabecera() && CabeceraActiva()) {
        // A filtered list is read-only: back to the full list before a new header.
        if (Conjunto(p_.BCabVentas, p_.Contexto().Conjuntos().FCabVentas)->SoloLectura)
            p_.NDocumentosAlDesHacerFiltro();
        p_.BCabVentas->InsertaLinea();
    } else if (!EditandoLineas() && LineasActivas()) {
        p_.BLinVentas->InsertaLinea();
        // The flag is set after the insert, on the lines grid only.
        p_.BLinVentas->InsertaAutomatic = true;
    }
}

void ComandosVentasPantalla::NDocumentosAlEditar() {
    // A grid already editing is left as it is; the header is tried first.
    if (CabeceraActiva() && !EditandoCabecera())
        p_.BCabVentas->EditaLinea();
    else if (LineasActivas() && !EditandoLineas())
        p_.BLinVentas->EditaLinea();
}

void ComandosVentasPantalla::NDocumentosAlBuscar() {
    try {
        // Not editing: the header searches headers, and the lines search a delivery note only when
        // AlbaranLV is "Si". Editing the header searches by its column; the last branch is reached
        // only while the lines are editing.
        if (!EditandoCabecera() && !EditandoLineas()) {
            if (CabeceraActiva())
                BuscaCabecera();
            else if (LineasActivas() && OpVentas().AlbaranLV == QLatin1String("Si"))
                BuscaAlbaranLineas();
        } else if (EditandoCabecera()) {
            BuscaEnCabecera();
        } else {
            BuscaEnLinea();
        }
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

void ComandosVentasPantalla::BuscaCabecera() {
    TDMFactu& dm = p_.Contexto().Factu();
    PeticionBusqueda peticion;
    peticion.TipoBusqueda = 5;
    // The BuscaGeneral hook answers when set; an empty answer means the search was cancelled and
    // nothing opens.
    const auto r = BuscaGeneral ? BuscaGeneral(peticion) : THBUSCARGENERAL::Busca(peticion, Padre());
    if (!r) return;
    // The document class picks which number opens the screen; classes 2 and 13 both open by
    // ticket, and any other class opens nothing.
    switch (r->ClaseDocumentoBusqueda) {
        case 0:
            dm.FacturaActual = QString(r->FacturaBusqueda);
            p_.AbreCabecerasFactura();
            break;
        case 1:
            dm.AlbaranActual = QString(r->AlbaranBusqueda);
            p_.AbreCabecerasAlbaran();
            break;
        case 2:
        case 13:
            dm.TicketActual = QString(r->TicketBusqueda);
            p_.AbreCabecerasTicket();
            break;
        default: break;
    }
}

void ComandosVentasPantalla::BuscaAlbaranLineas() {
    QString albaran;
    // The hook or the real input box, both starting from an empty answer.
    const bool ok = PideTexto ? PideTexto(QStringLiteral("Buscar"), QStringLiteral("Albarán Lineas"), albaran) : [&] {
        bool aceptado = false;
        albaran = QInputDialog::getText(Padre(), QStringLiteral("Buscar"), QStringLiteral("Albarán Lineas"),
                                        QLineEdit::Normal, albaran, &aceptado);
        return aceptado;
    }();
    albaran = albaran.trimmed();
    // Spaces around the number are dropped; a cancelled box or a blank number does nothing.
    if (!ok || albaran.isEmpty()) return;

    TDMFactu& dm = p_.Contexto().Factu();
    // The header that holds this line delivery note in the working period; none found ends the
    // search.
    const auto cabecera = DocumentosVentas::DelPrograma().CabeceraDeAlbaranLinea(albaran, TAp().Periodo);
    if (!cabecera) return;
    const QString& factura = cabecera->Factura;
    const QString& albaranCabecera = cabecera->Albaran;
    // An invoiced header opens the whole invoice; otherwise its own delivery note opens.
    if (!factura.isEmpty()) {
        dm.FacturaActual = factura;
        p_.AbreCabecerasFactura();
    } else {
        dm.AlbaranActual = albaranCabecera;
        p_.AbreCabecerasAlbaran();
    }
    // The lines are then positioned on the typed number, not on the header's delivery note.
    Conjunto(p_.BLinVentas, dm.FLinVentas)->locate(QStringLiteral("Albaran"), fb::Value(albaran));
}

void ComandosVentasPantalla::BuscaEnCabecera() {
    const TColumn* c = p_.BCabVentas->SelectedColumn();
    // No selected column, no search.
    if (!c) return;
    // Upper-cased so a column named "FormaPago" matches "FORMAPAGO".
    const QString campo = c->FieldName.toUpper();
    // As when 0 is typed in the column.
    if (campo == QLatin1String("CODIGO")) {
        cabecera_.ValidaCliente(0);
        return;
    }
    static const QStringList conBusqueda{"FORMAPAGO", "REPRESENTANTE", "REFERENCIACLIENTE", "CENTROCOSTE",
                                         "ZONAVENTA", "DIVISA",        "AGENCIATTE"};
    // The listed columns get their search through their validation with 0; any other column does
    // nothing.
    if (conBusqueda.contains(campo)) cabecera_.BCabVentasAlValidarCampo(campo, 0, QStringLiteral("0"));
}

void ComandosVentasPantalla::BuscaEnLinea() {
    const TColumn* c = p_.BLinVentas->SelectedColumn();
    if (!c) return;
    const QString campo = c->FieldName.toUpper();
    // Each searchable line column has its own routine; COLOR goes through the field validation
    // with an empty value, and other columns do nothing.
    if (campo == QLatin1String("ARTICULO"))
        lineas_.ValidaArticulo(QString());
    else if (campo == QLatin1String("UBICACION"))
        lineas_.ValidaUbicacion(QStringLiteral("BUSCA"));
    else if (campo == QLatin1String("REFERENCIA"))
        lineas_.BuscaReferenciaLinea();
    else if (campo == QLatin1String("COLOR"))
        lineas_.BLinVentasAlValidarCampo(campo, 0, QString());
    else if (campo == QLatin1String("LOTE"))
        lineas_.BuscaLote();
}

void ComandosVentasPantalla::NDocumentosAlBorrar() {
    // The lock state is read before anything is asked or deleted.
    TEstadoBloqueo e;
    try {
        TDMFactu& dm = p_.Contexto().Factu();
        e = ventas::EstadoBloqueo(dm.FCabVentas, dm.FTotVentas, p_.Estado.CierreContable);
    } catch (const std::exception& ex) {
        // The state is unknown: nothing is deleted, and the user learns why.
        qCWarning(lcVentas) << "Estado del documento sin leer, no se borra:" << ex.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(ex));
        return;
    }
    const QString aviso = EstadoDocumentoVentas::AvisoBorrado(e);
    // Any warning text refuses the delete and is shown.
    if (!aviso.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, aviso);
        return;
    }
    // A closed document is deleted only when closed documents may be modified.
    if (FuncionesTexto::EsSi(e.DocumentoCerrado) && !PantallaVentas::PermiteModificarCerrado()) return;
    // The focused grid picks header rows or line rows; with neither focused nothing is deleted,
    // yet the totals are still refreshed.
    if (CabeceraActiva())
        ventas::BorraElegidas(*p_.BCabVentas, ventas::FilasVentas::Cabeceras);
    else if (LineasActivas())
        ventas::BorraElegidas(*p_.BLinVentas, ventas::FilasVentas::Lineas);
    p_.RefrescaTotales();
}

void ComandosVentasPantalla::NDocumentosAlImprimir() {
    if (EditandoCabecera() || EditandoLineas()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Imposible Imprimir con Documento en EDICION..."));
        return;
    }
    // The flag is true only for the span of this print call, so ImprimeDocumento with mode 0 sees
    // that the button started it.
    desdeBotonImprimir_ = true;
    ImprimeDocumento(0);
    desdeBotonImprimir_ = false;
}
