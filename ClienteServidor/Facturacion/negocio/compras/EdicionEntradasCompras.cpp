/*
 * Decides, from a purchase document's state and the user's right, whether a change to the header,
 * a line or a deletion goes on, is refused, asks for confirmation, or first reopens the entry.
 * Estado reads the state once and adds whether the entry has payments only when it is not posted.
 * The caller then passes that state, with the answer of DerechoModificarCerrada, into Cabecera,
 * Linea or Borrado. The refusals built here go through Rechazo, whose flag picks a warning box
 * over an error box.
 */
#include "ClienteServidor/Facturacion/negocio/compras/EdicionEntradasCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/MarcasEntradasCompras.h"

namespace EdicionEntradasCompras {

namespace {

const QString kContabilidadCerrada = QStringLiteral("Contabilidad CERRADA ...");
const QString kNoAutorizado = QStringLiteral("Factura Contabilizada, Usuario no Autorizado a Modificar ...");
const QString kCerrada = QStringLiteral("Factura Cerrada, Operacion no Aplicable ...");
const QString kDescontabilice = QStringLiteral("Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ...");

// Builds a refusal with its message; the flag true shows it as a warning, false as an error.
TGuarda Rechazo(const QString& m, bool aviso) { return {AccionEdicion::Rechaza, m, aviso}; }

// A closed entry is reopened only by a user with the right.
TGuarda Reabre(bool ModificaCerrada) {
    return ModificaCerrada ? TGuarda{AccionEdicion::Reabre, {}, false} : Rechazo(kCerrada, false);
}

}  // namespace

std::optional<TEstadoDocumentoCompras> Estado(double Documento, const QString& Entrada, const QDate& FechaFra) {
    // A missing header gives an empty optional, which is returned as it is, so ConPagos is never
    // set on it.
    std::optional<TEstadoDocumentoCompras> e =
        DocumentosCompras::DelPrograma().EstadoDocumento(TClaveCompras{Documento});
    // Posted says it all: the payables are looked at only for an entry not posted.
    if (e && !e->Contabilizada) e->ConPagos = MarcasEntradasCompras::TienePagos(Entrada, FechaFra);
    return e;
}

bool DerechoModificarCerrada(ModulosDatos& m) {
    return m.DMFactu().TieneAcceso(m.Ap().PerfilUsuario, QStringLiteral("ModificaComprasCerrada"));
}

TGuarda Cabecera(const TEstadoDocumentoCompras& e, bool ModificaCerrada) {
    // The action and message come from ReglasCompras; only the Aviso flag is decided here.
    const ReglasCompras::TEdicionCompras r = ReglasCompras::EdicionCabecera(e, ModificaCerrada);
    // The closed accounting and a header without numbers are warnings; the rest, errors.
    const bool sinNumeros = e.Albaran.trimmed().isEmpty() && e.Entrada.trimmed().isEmpty();
    // An allowed, confirmed or reopened action keeps aviso false, whatever the state.
    const bool aviso = r.Accion == AccionEdicion::Rechaza && (e.ContabilidadCerrada || sinNumeros);
    return {r.Accion, r.Mensaje, aviso};
}

TGuarda Linea(const TEstadoDocumentoCompras& e, bool ModificaCerrada, bool Insertando, bool Mediciones,
              const QString& ContraPartida) {
    // Closed accounting stops any line change first, before the insert and account checks.
    if (e.ContabilidadCerrada) return Rechazo(kContabilidadCerrada, true);
    // A new line has no stored account, so the 410/465 check is skipped; a posted or paid entry
    // refuses the insert even to a user with the right.
    if (Insertando) {
        if (e.Contabilizada || e.ConPagos) return Rechazo(kDescontabilice, true);
        if (e.Cerrado) return Reabre(ModificaCerrada);
        return {};
    }
    // Example: a stored ContraPartida of " 4100001" trims to start with 410 and is refused outside
    // the measurements screen.
    const QString cuenta = ContraPartida.trimmed();
    if (!Mediciones && (cuenta.startsWith(QLatin1String("410")) || cuenta.startsWith(QLatin1String("465"))))
        return Rechazo(QStringLiteral("Parece que No estes en la Opción adecuada ..."), false);
    if (e.Contabilizada || e.ConPagos) {
        if (!ModificaCerrada) return Rechazo(kNoAutorizado, false);
        // Confirmed, the line may be changed even when the entry is also closed.
        return {AccionEdicion::Confirma,
                QStringLiteral("Factura Actualmente Contabilizada, o con pagos en Circulación, si Ud. la Modifica, "
                               "tenga en cuenta que, \ndeberá ajustar la Contabilidad y la Tesoreria de dicha Factura "
                               "\ncon arreglo a las modificaciones efectuadas ... Esta Ud. Seguro"),
                false};
    }
    // Reached only for an entry neither posted nor paid.
    if (e.Cerrado) return Reabre(ModificaCerrada);
    return {};
}

TGuarda Borrado(const TEstadoDocumentoCompras& e, bool ModificaCerrada) {
    // Same order of checks as an insert in Linea; deleting never gets the confirmation that
    // editing a posted line gets.
    if (e.ContabilidadCerrada) return Rechazo(kContabilidadCerrada, true);
    if (e.Contabilizada || e.ConPagos) return Rechazo(kDescontabilice, true);
    if (e.Cerrado) return Reabre(ModificaCerrada);
    return {};
}

}  // namespace EdicionEntradasCompras
