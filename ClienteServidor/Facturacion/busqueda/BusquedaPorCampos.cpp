// The older path of the generic search over the data modules' search fields, for the menus and
// hubs that open it by name and have not moved to the request and result values: the fields make
// the request and the window's result starts from them, and whatever the window's hooks wrote goes
// back to them when the user chose a row.
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"

namespace {

// Onto what the caller set up on the window.
void PeticionDeCampos(PeticionBusqueda& p) {
    // Only the fields a search takes as input are copied here. Most of them come from the
    // invoicing module, and the working clinic comes from the clinic module. The result side is
    // filled separately by ResultadoDeCampos.
    TDMFactu& f = DMFactu();
    TDMKestrima& k = DMKestrima();
    p.TipoBusqueda = f.TipoBusqueda;
    p.ClinicaTrabajo = k.ClinicaTrabajo;
    p.CodigoBusqueda = f.CodigoBusqueda;
    p.CuentaBusqueda = f.CuentaBusqueda;
    p.ClienteBusqueda = f.ClienteBusqueda;
    p.ProveedorBusqueda = f.ProveedorBusqueda;
    p.ClaseDocumentoBusqueda = f.ClaseDocumentoBusqueda;
    p.FacturaBusqueda = f.FacturaBusqueda;
    p.EntradaBusqueda = f.EntradaBusqueda;
    p.AlbaranBusqueda = f.AlbaranBusqueda;
    p.PedidoBusqueda = f.PedidoBusqueda;
    p.ModeloBusqueda = f.ModeloBusqueda;
    p.PresupuestoBusqueda = f.PresupuestoBusqueda;
}

// Seeds the result with the current field values. A field that no tab writes then goes back
// unchanged when CamposDeResultado copies the whole result back on acceptance.
void ResultadoDeCampos(ResultadoBusqueda& r) {
    TDMFactu& f = DMFactu();
    TDMConta& c = DMConta();
    TDMTeso& t = DMTeso();
    TDMKestrima& k = DMKestrima();
    r.CodigoBusqueda = f.CodigoBusqueda;
    r.CuentaBusqueda = f.CuentaBusqueda;
    r.CodigoCuentasBusqueda = f.CodigoCuentasBusqueda;
    r.FamiliaBusqueda = f.FamiliaBusqueda;
    r.EnteroBusqueda = f.EnteroBusqueda;
    r.ClaseDocumentoBusqueda = f.ClaseDocumentoBusqueda;
    r.FacturaBusqueda = f.FacturaBusqueda;
    r.EntradaBusqueda = f.EntradaBusqueda;
    r.AlbaranBusqueda = f.AlbaranBusqueda;
    r.OrdenBusqueda = f.OrdenBusqueda;
    r.PedidoBusqueda = f.PedidoBusqueda;
    r.ModeloBusqueda = f.ModeloBusqueda;
    r.ProformaBusqueda = f.ProformaBusqueda;
    r.ReservaBusqueda = f.ReservaBusqueda;
    r.PresupuestoBusqueda = f.PresupuestoBusqueda;
    r.PedidoComprasBusqueda = f.PedidoComprasBusqueda;
    r.PresupuestoComprasBusqueda = f.PresupuestoComprasBusqueda;
    r.TicketBusqueda = f.TicketBusqueda;
    r.FechaBusqueda = f.FechaBusqueda;
    r.ClienteBusqueda = f.ClienteBusqueda;
    r.ProveedorBusqueda = f.ProveedorBusqueda;
    r.FormatoBusqueda = f.FormatoBusqueda;
    r.ColorBusqueda = f.ColorBusqueda;
    r.CalidadBusqueda = f.CalidadBusqueda;
    r.DenominacionBusqueda = f.DenominacionBusqueda;
    r.MatriculaBusqueda = f.MatriculaBusqueda;
    r.PrecioBusqueda = f.PrecioBusqueda;
    r.DescuentoBusqueda = f.DescuentoBusqueda;
    r.ConceptoBusqueda = c.ConceptoBusqueda;
    r.GastoBusqueda = c.GastoBusqueda;
    r.PrimarioBusqueda = t.PrimarioBusqueda;
    r.PacienteBusqueda = k.PacienteBusqueda;
    r.ClinicaBusqueda = k.ClinicaBusqueda;
    r.DoctorBusqueda = k.DoctorBusqueda;
    r.MaterialBusqueda = k.MaterialBusqueda;
    r.ProductoBusqueda = k.ProductoBusqueda;
}

// Mirrors ResultadoDeCampos field for field, module for module. A field added to one of the two
// must be added to the other, or its value is lost on the way in or left stale on the way back.
void CamposDeResultado(const ResultadoBusqueda& r) {
    TDMFactu& f = DMFactu();
    TDMConta& c = DMConta();
    TDMTeso& t = DMTeso();
    TDMKestrima& k = DMKestrima();
    f.CodigoBusqueda = r.CodigoBusqueda;
    f.CuentaBusqueda = r.CuentaBusqueda;
    f.CodigoCuentasBusqueda = r.CodigoCuentasBusqueda;
    f.FamiliaBusqueda = r.FamiliaBusqueda;
    f.EnteroBusqueda = r.EnteroBusqueda;
    f.ClaseDocumentoBusqueda = r.ClaseDocumentoBusqueda;
    f.FacturaBusqueda = r.FacturaBusqueda;
    f.EntradaBusqueda = r.EntradaBusqueda;
    f.AlbaranBusqueda = r.AlbaranBusqueda;
    f.OrdenBusqueda = r.OrdenBusqueda;
    f.PedidoBusqueda = r.PedidoBusqueda;
    f.ModeloBusqueda = r.ModeloBusqueda;
    f.ProformaBusqueda = r.ProformaBusqueda;
    f.ReservaBusqueda = r.ReservaBusqueda;
    f.PresupuestoBusqueda = r.PresupuestoBusqueda;
    f.PedidoComprasBusqueda = r.PedidoComprasBusqueda;
    f.PresupuestoComprasBusqueda = r.PresupuestoComprasBusqueda;
    f.TicketBusqueda = r.TicketBusqueda;
    f.FechaBusqueda = r.FechaBusqueda;
    f.ClienteBusqueda = r.ClienteBusqueda;
    f.ProveedorBusqueda = r.ProveedorBusqueda;
    f.FormatoBusqueda = r.FormatoBusqueda;
    f.ColorBusqueda = r.ColorBusqueda;
    f.CalidadBusqueda = r.CalidadBusqueda;
    f.DenominacionBusqueda = r.DenominacionBusqueda;
    f.MatriculaBusqueda = r.MatriculaBusqueda;
    f.PrecioBusqueda = r.PrecioBusqueda;
    f.DescuentoBusqueda = r.DescuentoBusqueda;
    c.ConceptoBusqueda = r.ConceptoBusqueda;
    c.GastoBusqueda = r.GastoBusqueda;
    t.PrimarioBusqueda = r.PrimarioBusqueda;
    k.PacienteBusqueda = r.PacienteBusqueda;
    k.ClinicaBusqueda = r.ClinicaBusqueda;
    k.DoctorBusqueda = r.DoctorBusqueda;
    k.MaterialBusqueda = r.MaterialBusqueda;
    k.ProductoBusqueda = r.ProductoBusqueda;
}

}  // namespace

// Fills the request and presets the result from the same fields, so that untouched result fields
// make the round trip unchanged.
void THBUSCARGENERAL::LeeCampos() {
    PeticionDeCampos(Peticion);
    ResultadoDeCampos(Resultado);
}

// Ties the window to the data modules: sobreCampos_ marks it, and the finished handler writes
// back. Nothing here shows the window; the caller does.
THBUSCARGENERAL* THBUSCARGENERAL::SobreCampos(QWidget* padre) {
    auto* ventana = new THBUSCARGENERAL(padre);
    ventana->sobreCampos_ = true;
    // r is the dialog's result code, and 1 is QDialog::Accepted. The window itself is the
    // connection's context, so the handler goes away with it.
    connect(ventana, &QDialog::finished, ventana, [ventana](int r) {
        // A cancel leaves the fields as the caller had them.
        if (r == 1) CamposDeResultado(ventana->Resultado);
        // The search kind is copied back whatever the outcome, so the fields keep the kind the
        // window last used.
        DMFactu().TipoBusqueda = ventana->Peticion.TipoBusqueda;
        // The doctors' clinic filter was set for this one call.
        DMKestrima().ClinicaTrabajo = QString();
    });
    return ventana;
}
