// The clinic pages' pending lists: loading them for the clinic under the cursor, the users' marks,
// the closing mark taken off, the job form opened on a document, and the total of the marked notes.
#include <QTabWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/masters/PaginasClinica.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasClinica.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using clinicas::ListaPendientes;
using consultas::HayFila;
using consultas::TextoFila;

namespace {

void CargaPendientes(ListaPendientes lista) {
    TDMKestrima& k = DMKestrima();
    TIBDataGet& d = k.VAlbPendiente;
    try {
        d.NuevaSelect();
        AsignaSentencia(d, clinicas::SentenciaPendientes(lista, TextoFila(k.VClinica, QStringLiteral("CodigoClinica")),
                                                         TAp().Periodo));
        d.Abre();
        // Back from the job form on the document that was opened.
        if (const auto vuelta = DMFactu().DocumentoVuelta; vuelta != 0 && d.active())
            d.locate(QStringLiteral("Documento"), fb::Value(static_cast<double>(vuelta)));
    } catch (const std::exception& e) {
        // The list stays empty; the page still works.
        qCWarning(lcMaestros, "Clínicas: la lista de pendientes no se pudo cargar: %s", e.what());
    }
}

// Toggles the user's mark on the grid's marked rows, or on the current one, all or nothing.
void Marca(TIBGridGet& g, int modo, const std::function<void()>& recarga) {
    TIBDataGet& d = DMKestrima().VAlbPendiente;
    if (!HayFila(d)) return;
    QList<int> filas = g.SelectedRows();
    if (filas.size() == 1) {
        if (filas.first() != d.bookmark()) d.gotoBookmark(filas.first());
        filas.clear();
    }
    try {
        clinicas::MarcaPendientes(d, filas, TAp().CodigoUsuario, modo);
    } catch (const fb::Error& e) {
        // The user's command: its failure is told here, once.
        DMFactu().TrataErrorBaseDatos(e.message(), &d, nullptr);
        recarga();
        return;
    }
    if (!filas.isEmpty()) g.ClearSelectedRows();
    g.viewport()->update();
}

// The laboratory's job screen, through the main window, on what FacturaAbrir, AlbaranAbrir and
// OrdenAbrir hold.
void EjecutaAccionProtesis(const QString& nombre) {
    TAccionProtesis& a = DMKestrima().AccionProtesis;
    a.Name = nombre;
    if (!a.AlEjecutar) {
        // The main window hears the actions the laboratory screens run.
        a.AlEjecutar = [](const QString& n) {
            QObject* principal = DMProcesos().VentanaPrincipal;
            if (!principal || !QMetaObject::invokeMethod(principal, "AccionEjecutada", Q_ARG(QString, n)))
                qCWarning(lcMaestros, "Clínicas: ninguna ventana principal atiende la acción %s", qUtf8Printable(n));
        };
    }
    a.Execute();
}

// The row's key as the hand-over field keeps it.
auto Documento(const TIBDataGet& d) {
    using Clave = decltype(DMFactu().DocumentoVuelta);
    return static_cast<Clave>(consultas::ValorFila(d, QStringLiteral("Documento")).asDouble());
}

bool DelPeriodo(const TIBDataGet& d) {
    if (TextoFila(d, QStringLiteral("Periodo")) == TAp().Periodo.trimmed()) return true;
    FuncionesTexto::MensajeAviso(QStringLiteral("Periodo no se Corresponde ..."));
    return false;
}

}  // namespace

void THCONSULTAS::CargaAlbaranesPendientes() { CargaPendientes(ListaPendientes::Albaranes); }
void THCONSULTAS::CargaFacturas() { CargaPendientes(ListaPendientes::Facturas); }
void THCONSULTAS::CargaOrdenesPendientes() { CargaPendientes(ListaPendientes::Ordenes); }

bool THCONSULTAS::DocumentosCambiados() {
    if (!Clinica || PFicheros->currentWidget() != TClinicas) return false;
    const PaginasClinica& p = *Clinica;
    QWidget* pagina = p.PKestrima->currentWidget();
    if (pagina != p.TBAlbaranesPendientes && pagina != p.TBFacturas && pagina != p.TBOrdenes) return false;
    TIBDataGet& d = DMKestrima().VAlbPendiente;
    if (d.active() && d.state() != fb::DataSetState::Browse) return false;
    const fb::Value actual = HayFila(d) ? consultas::ValorFila(d, QStringLiteral("Documento")) : fb::Value();
    FormActivate();
    // The row the user was on, if the run left it in this list.
    if (!actual.isNull() && d.active()) d.locate(QStringLiteral("Documento"), actual);
    return true;
}

void THCONSULTAS::MarcaAlbaranes(int Modo) {
    Marca(*Clinica->BAlbaranPendiente, Modo, [this] { CargaAlbaranesPendientes(); });
}

void THCONSULTAS::MarcaOrdenes(int Modo) {
    Marca(*Clinica->BOrden, Modo, [this] { CargaOrdenesPendientes(); });
}

void THCONSULTAS::QuitaMarcaCierre() {
    TIBDataGet& d = DMKestrima().VAlbPendiente;
    if (!HayFila(d) || TextoFila(d, QStringLiteral("DocumentoCerrado")) != QLatin1String("Si")) return;
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Confirmacion,
                                            QStringLiteral("Esta Ud. Seguro de QUITAR MARCA del Albaran ") +
                                                TextoFila(d, QStringLiteral("Albaran")),
                                            core::Botones::OkCancel);
    if (r != core::Respuesta::Ok && r != core::Respuesta::Si) return;
    try {
        clinicas::QuitaCierre(d);
    } catch (const fb::Error& e) {
        // The user's command: its failure is told here, once.
        DMFactu().TrataErrorBaseDatos(e.message(), &d, nullptr);
        CargaAlbaranesPendientes();
    }
    Clinica->BAlbaranPendiente->viewport()->update();
}

void THCONSULTAS::BAlbaranPendienteDblClick() {
    const TIBDataGet& d = DMKestrima().VAlbPendiente;
    if (!HayFila(d) || !DelPeriodo(d)) return;
    TDMFactu& f = DMFactu();
    f.FacturaAbrir = QString();
    f.OrdenAbrir = QString();
    f.AlbaranAbrir = TextoFila(d, QStringLiteral("Albaran"));
    f.DocumentoVuelta = Documento(d);
    EjecutaAccionProtesis(QStringLiteral("AlbaranesFacturasKestrima"));
}

void THCONSULTAS::BOrdenDblClick() {
    const TIBDataGet& d = DMKestrima().VAlbPendiente;
    if (!HayFila(d) || !DelPeriodo(d)) return;
    TDMFactu& f = DMFactu();
    f.FacturaAbrir = QString();
    f.AlbaranAbrir = QString();
    f.OrdenAbrir = TextoFila(d, QStringLiteral("Orden"));
    f.DocumentoVuelta = Documento(d);
    EjecutaAccionProtesis(QStringLiteral("AlbaranesFacturasKestrima"));
}

void THCONSULTAS::BFacturaDblClick() {
    const TIBDataGet& d = DMKestrima().VAlbPendiente;
    if (!HayFila(d)) return;
    // Whatever its period: the job form closes and opens again on the invoice.
    EjecutaAccionProtesis(QStringLiteral("CierraAlbaranesFacturasKestrima"));
    TDMFactu& f = DMFactu();
    f.AlbaranAbrir = QString();
    f.OrdenAbrir = QString();
    f.DocumentoVuelta = Documento(d);
    f.FacturaAbrir = TextoFila(d, QStringLiteral("Factura"));
    EjecutaAccionProtesis(QStringLiteral("AlbaranesFacturasKestrima"));
}

void THCONSULTAS::VerTotalesAlbaranesSeleccionados() {
    PaginasClinica& p = *Clinica;
    if (PFicheros->currentWidget() != TClinicas || p.PKestrima->currentWidget() != p.TBAlbaranesPendientes) {
        FuncionesTexto::MensajeAviso(QStringLiteral("Cambie a Albaranes Pendientes ..."));
        return;
    }
    TIBDataGet& d = DMKestrima().VAlbPendiente;
    const QList<int> filas = p.BAlbaranPendiente->SelectedRows();
    if (filas.isEmpty() || !HayFila(d)) {
        FuncionesTexto::MensajeAviso(QStringLiteral("Ningún Registro Seleccionado ..."));
        return;
    }
    const fb::Field& importe = d.fieldByName(QStringLiteral("Importe"));
    double total = 0;
    for (int fila : filas) total += FuncionesTexto::VarToReal(d.bufferedValue(fila, importe));
    total = FuncionesTexto::Redondea(total, 2);
    if (total != 0) FuncionesTexto::MensajeAviso(clinicas::TextoTotalSeleccion(total));
}
