/*
 * Runs each bulk regularisation entry as a user command. A confirmation dialog comes first. Then
 * shell::EjecutaComando runs a body under the stock log category, a title and the shared Espera
 * notice, and the body's boolean is the command's result. Every operation receives the data
 * module's DataFactu, and the zeroings also receive a context built from TAp at the moment of the
 * call. A refused confirmation returns before anything runs, and the zeroings answer false then.
 */
#include "ClienteServidor/Facturacion/stock/MenuRegulaStocks.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

#include <QApplication>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/stock/OperacionesRegulaStocks.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace MenuRegulaStocks {

namespace {

// Any answer other than Ok counts as a refusal.
bool Confirma(const QString& texto) {
    return core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::OkCancel) == core::Respuesta::Ok;
}

// Built at each call, so period, date and user are those of TAp at that moment; the last member is
// true for any non-zero store count, e.g. 3 stores gives true and 0 gives false.
OperacionesRegulaStocks::TContextoRegula Contexto() {
    return {TAp().Periodo, core::Reloj::hoy(), TAp().CodigoUsuario, TAp().NumeroAlmacenes != 0};
}

// The hourglass while each of these runs.
const shell::AvisoComando Espera(QString(), false, true);

}  // namespace

bool PonCeroNegativos() {
    if (!Confirma(OperacionesRegulaStocks::PreguntaCeroNegativos())) return false;
    // Written means the operation handed back a non-empty Documento; an empty one answers false,
    // so the screen does not reload.
    return shell::EjecutaComando(
        lcStock, "Poner a cero los stocks negativos:",
        [] { return !OperacionesRegulaStocks::PonCeroNegativos(DMFactu().DataFactu, Contexto()).Documento.isEmpty(); },
        Espera);
}

bool PonCeroTodos() {
    if (!Confirma(OperacionesRegulaStocks::PreguntaCeroTodos())) return false;
    const bool escrito = shell::EjecutaComando(
        lcStock, "Poner a cero todos los stocks:",
        [] {
            // The operation's result is not inspected; reaching the end of the body counts as
            // written.
            OperacionesRegulaStocks::PonCeroTodos(DMFactu().DataFactu, Contexto());
            return true;
        },
        Espera);
    // The finished notice appears only when the command reports success.
    if (escrito) core::mensaje(core::TipoMensaje::Aviso, OperacionesRegulaStocks::TextoAcabado());
    return escrito;
}

void ListaInventario(const QString& Documento, bool PorFamilia, const EleccionSalida& Elige) {
    if (!Confirma(OperacionesRegulaStocks::PreguntaInventario(Documento))) return;
    shell::EjecutaComando(
        lcStock, "Inventario de la regularización:",
        [&] {
            IBQReportGet l;
            OperacionesRegulaStocks::PreparaInventario(l, DMFactu().DataFactu, Documento, TAp().Periodo,
                                                       TAp().NombreEmpresa, PorFamilia);
            // The waiting cursor is lifted while the output is chosen and put back once the choice
            // is made, before printing.
            QApplication::restoreOverrideCursor();
            bool sale = false;
            // An injected chooser replaces the output dialog; without one, the dialog's cancel
            // flag decides.
            if (Elige) {
                sale = Elige(l);
            } else {
                l.SeleccionaSalida();
                sale = !l.Cancelado();
            }
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // A cancelled choice prints nothing and makes the command answer false.
            if (sale) l.Imprime();
            return sale;
        },
        Espera);
}

void AjustaInicialesSiguiente(const QString& Documento) {
    if (!Confirma(OperacionesRegulaStocks::PreguntaIniciales(Documento))) return;
    shell::EjecutaComando(
        lcStock, "Iniciales del año siguiente:",
        [&] {
            OperacionesRegulaStocks::AjustaInicialesSiguiente(DMFactu().DataFactu, TAp().Periodo, Documento);
            return true;
        },
        Espera);
}

}  // namespace MenuRegulaStocks
