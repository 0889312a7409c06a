// The sales order screen's order file: the current document written to "PedidosVentas.Ext" in the
// shared folder, and the documents of that file received here.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/DocumentoPedidosExt.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Extraer and Recuperar read and write this same path: the shared folder followed by the file
// name.
QString Fichero() { return FuncionesFicheros::MisCompartidos() + DocumentoPedidosExt::NombreFichero(); }

}  // namespace

// Needs an open, non-empty header and a "Si" to the confirmation. The current document's number is
// read as a float. Extraction errors are logged and shown. In every case, confirmed, refused or
// failed, focus goes back to the header grid.
void THPEDIDOSVENTAS::ExtraerDocumentoExecute() {
    const TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (cab.active() && !cab.isEmpty() &&
        core::mensaje(core::TipoMensaje::Confirmacion, DocumentoPedidosExt::TextoConfirmaExtraer(),
                      core::Botones::SiNo) == core::Respuesta::Si) {
        try {
            // The whole file is built first: a value that cannot travel leaves the old file as it was.
            const DocumentoPedidosExt::TExtraccion e = DocumentoPedidosExt::Extrae(
                DMFactu().DataFactu, cab.fieldByName(QStringLiteral("Documento")).asFloat(), TipoPedidoNumero());
            // Nothing is written until Extrae has returned the whole extraction. Each text it
            // returns is then shown as a separate notice.
            DocumentoPedidosExt::Escribe(Fichero(), e.Lineas);
            for (const QString& linea : e.Textos) core::mensaje(core::TipoMensaje::Aviso, linea);
        } catch (const std::exception& e) {
            qCWarning(lcPedidos, "Pedidos: Extraer Documento: %s", qUtf8Printable(core::TextoExcepcion(e)));
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
    }
    BCabPedidosVentas->setFocus();
}

// Needs no current row, only a "Si". On success it logs how many documents and lines were received
// and how many were skipped as already present, then reopens the browse of the current kind so the
// received documents show.
void THPEDIDOSVENTAS::RecuperarDocumentoExecute() {
    if (core::mensaje(core::TipoMensaje::Confirmacion, DocumentoPedidosExt::TextoConfirmaRecuperar(),
                      core::Botones::SiNo) == core::Respuesta::Si) {
        try {
            const DocumentoPedidosExt::TRecepcion r = DocumentoPedidosExt::Recupera(DMFactu().DataFactu, Fichero());
            qCInfo(lcPedidos, "Pedidos: recibidos %d documentos y %d líneas; %d ya estaban", r.Documentos, r.Lineas,
                   r.Omitidos);
            AbreDocumentos();
        } catch (const std::exception& e) {
            qCWarning(lcPedidos, "Pedidos: Recuperar Documento: %s", qUtf8Printable(core::TextoExcepcion(e)));
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
    }
    BCabPedidosVentas->setFocus();
}
