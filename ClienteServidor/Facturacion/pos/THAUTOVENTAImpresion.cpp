// The van sales window's printing of its documents: the current header of the sales data module's
// header dataset on the customer's design, through the van-sales printing service.
#include "ClienteServidor/Facturacion/pos/THAUTOVENTA.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ImpresionAutoVenta.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/sales/THCONTADO.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"

void THAUTOVENTA::ImprimeDocumento() {
    TDMFactu& dm = DMFactu();
    TIBDataGet& cab = dm.FCabVentas;
    if (!cab.active() || cab.isEmpty()) return;
    const double documento = cab.fieldByName(QStringLiteral("Documento")).asFloat();
    ImpresionAutoVenta impresion(negocio::ModulosDelPrograma());
    impresion.PideContado = [this](const TDocumentoAutoVenta& d) {
        THCONTADO c(this);
        c.DatosContado.Documento = d.Documento;
        c.DatosContado.Denominacion = d.Denominacion.left(40);
        c.DatosContado.Tipo = QStringLiteral("N");
        c.TipoDocumento = d.Factura.isEmpty() ? 1 : 0;
        c.Actuales.Factura = d.Factura;
        c.Actuales.Albaran = d.Albaran;
        return c.exec() == QDialog::Accepted;
    };
    try {
        impresion.Imprime(documento);
    } catch (const fb::Error& e) {
        qCWarning(lcPos, "Auto Ventas, impresión del documento: %s", qUtf8Printable(e.message()));
        dm.TrataErrorBaseDatos(e.message(), &dm.FTemCabVentas, nullptr);
    }
    // The window's next search starts on the document read, printed or not.
    const TDocumentoAutoVenta& d = impresion.Documento();
    if (d.Tipo() >= 0) {
        dm.FacturaBusqueda = d.Factura;
        dm.AlbaranBusqueda = d.Albaran;
        if (d.Tipo() == 5) dm.TicketBusqueda = d.Ticket;
    }
}
