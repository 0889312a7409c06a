// The older path of the generic search over the data modules' search fields, for the menus and
// hubs that open it by name and have not moved to the request and result values: the fields make
// the request and the window's result starts from them, and whatever the window's hooks wrote goes
// back to them as it closes, cancel or not, as the fields always behaved.
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"

namespace {

// Onto what the caller set up on the window.
void PeticionDeCampos(PeticionBusqueda& p) {
    TDMFactu& f = DMFactu();
    TDMKestrima& k = DMKestrima();
    p.TipoBusqueda = f.TipoBusqueda;
    p.FiltroClienteBusqueda = f.FiltroClienteBusqueda;
    p.FiltroArticuloBusqueda = f.FiltroArticuloBusqueda;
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
    p.BarrasBusqueda = f.BarrasBusqueda;
}

void ResultadoDeCampos(ResultadoBusqueda& r) {
    TDMFactu& f = DMFactu();
    TDMConta& c = DMConta();
    TDMTeso& t = DMTeso();
    TDMKestrima& k = DMKestrima();
    TDMProdu& p = DMProdu();
    r.CodigoBusqueda = f.CodigoBusqueda;
    r.CuentaBusqueda = f.CuentaBusqueda;
    r.CodigoCuentasBusqueda = f.CodigoCuentasBusqueda;
    r.FamiliaBusqueda = f.FamiliaBusqueda;
    r.ReferenciaBusqueda = f.ReferenciaBusqueda;
    r.DescripcionBusqueda = f.DescripcionBusqueda;
    r.UbicacionBusqueda = f.UbicacionBusqueda;
    r.EnteroBusqueda = f.EnteroBusqueda;
    r.ClaseDocumentoBusqueda = f.ClaseDocumentoBusqueda;
    r.FacturaBusqueda = f.FacturaBusqueda;
    r.EntradaBusqueda = f.EntradaBusqueda;
    r.AlbaranBusqueda = f.AlbaranBusqueda;
    r.OrdenBusqueda = f.OrdenBusqueda;
    r.PedidoBusqueda = f.PedidoBusqueda;
    r.ModeloBusqueda = f.ModeloBusqueda;
    r.OrdenReparacionBusqueda = f.OrdenReparacionBusqueda;
    r.ProformaBusqueda = f.ProformaBusqueda;
    r.ReservaBusqueda = f.ReservaBusqueda;
    r.OrdenProduccionBusqueda = f.OrdenProduccionBusqueda;
    r.PresupuestoBusqueda = f.PresupuestoBusqueda;
    r.PedidoComprasBusqueda = f.PedidoComprasBusqueda;
    r.PresupuestoComprasBusqueda = f.PresupuestoComprasBusqueda;
    r.TraspaseBusqueda = f.TraspaseBusqueda;
    r.RegulacionBusqueda = f.RegulacionBusqueda;
    r.TicketBusqueda = f.TicketBusqueda;
    r.SalidaBusqueda = f.SalidaBusqueda;
    r.FraProveedorBusqueda = f.FraProveedorBusqueda;
    r.FechaBusqueda = f.FechaBusqueda;
    r.ClienteBusqueda = f.ClienteBusqueda;
    r.ProveedorBusqueda = f.ProveedorBusqueda;
    r.GraficoBusqueda = f.GraficoBusqueda;
    r.FormatoBusqueda = f.FormatoBusqueda;
    r.ColorBusqueda = f.ColorBusqueda;
    r.CalidadBusqueda = f.CalidadBusqueda;
    r.BarrasBusqueda = f.BarrasBusqueda;
    r.DenominacionBusqueda = f.DenominacionBusqueda;
    r.MatriculaBusqueda = f.MatriculaBusqueda;
    r.PrecioBusqueda = f.PrecioBusqueda;
    r.DescuentoBusqueda = f.DescuentoBusqueda;
    r.ImporteBusqueda = f.ImporteBusqueda;
    r.DocumentoBusqueda = f.DocumentoBusqueda;
    r.AsientoBusqueda = c.AsientoBusqueda;
    r.ConceptoBusqueda = c.ConceptoBusqueda;
    r.GastoBusqueda = c.GastoBusqueda;
    r.ObservacionesBusqueda = c.ObservacionesBusqueda;
    r.PrimarioBusqueda = t.PrimarioBusqueda;
    r.FechaEmisionBusqueda = t.FechaEmisionBusqueda;
    r.FechaCABusqueda = t.FechaCABusqueda;
    r.FechaValorBusqueda = t.FechaValorBusqueda;
    r.TesoreriaBusqueda = t.TesoreriaBusqueda;
    r.PacienteBusqueda = k.PacienteBusqueda;
    r.ClinicaBusqueda = k.ClinicaBusqueda;
    r.DoctorBusqueda = k.DoctorBusqueda;
    r.MaterialBusqueda = k.MaterialBusqueda;
    r.ProductoBusqueda = k.ProductoBusqueda;
    r.NombrePacienteBusqueda = k.NombrePacienteBusqueda;
    r.NombreClinicaBusqueda = k.NombreClinicaBusqueda;
    r.NombreDoctorBusqueda = k.NombreDoctorBusqueda;
    r.NombreMaterialBusqueda = k.NombreMaterialBusqueda;
    r.NombreProductoBusqueda = k.NombreProductoBusqueda;
    r.OperarioBusqueda = k.OperarioBusqueda;
    r.MoldeBusqueda = p.MoldeBusqueda;
}

void CamposDeResultado(const ResultadoBusqueda& r) {
    TDMFactu& f = DMFactu();
    TDMConta& c = DMConta();
    TDMTeso& t = DMTeso();
    TDMKestrima& k = DMKestrima();
    TDMProdu& p = DMProdu();
    f.CodigoBusqueda = r.CodigoBusqueda;
    f.CuentaBusqueda = r.CuentaBusqueda;
    f.CodigoCuentasBusqueda = r.CodigoCuentasBusqueda;
    f.FamiliaBusqueda = r.FamiliaBusqueda;
    f.ReferenciaBusqueda = r.ReferenciaBusqueda;
    f.DescripcionBusqueda = r.DescripcionBusqueda;
    f.UbicacionBusqueda = r.UbicacionBusqueda;
    f.EnteroBusqueda = r.EnteroBusqueda;
    f.ClaseDocumentoBusqueda = r.ClaseDocumentoBusqueda;
    f.FacturaBusqueda = r.FacturaBusqueda;
    f.EntradaBusqueda = r.EntradaBusqueda;
    f.AlbaranBusqueda = r.AlbaranBusqueda;
    f.OrdenBusqueda = r.OrdenBusqueda;
    f.PedidoBusqueda = r.PedidoBusqueda;
    f.ModeloBusqueda = r.ModeloBusqueda;
    f.OrdenReparacionBusqueda = r.OrdenReparacionBusqueda;
    f.ProformaBusqueda = r.ProformaBusqueda;
    f.ReservaBusqueda = r.ReservaBusqueda;
    f.OrdenProduccionBusqueda = r.OrdenProduccionBusqueda;
    f.PresupuestoBusqueda = r.PresupuestoBusqueda;
    f.PedidoComprasBusqueda = r.PedidoComprasBusqueda;
    f.PresupuestoComprasBusqueda = r.PresupuestoComprasBusqueda;
    f.TraspaseBusqueda = r.TraspaseBusqueda;
    f.RegulacionBusqueda = r.RegulacionBusqueda;
    f.TicketBusqueda = r.TicketBusqueda;
    f.SalidaBusqueda = r.SalidaBusqueda;
    f.FraProveedorBusqueda = r.FraProveedorBusqueda;
    f.FechaBusqueda = r.FechaBusqueda;
    f.ClienteBusqueda = r.ClienteBusqueda;
    f.ProveedorBusqueda = r.ProveedorBusqueda;
    f.GraficoBusqueda = r.GraficoBusqueda;
    f.FormatoBusqueda = r.FormatoBusqueda;
    f.ColorBusqueda = r.ColorBusqueda;
    f.CalidadBusqueda = r.CalidadBusqueda;
    f.BarrasBusqueda = r.BarrasBusqueda;
    f.DenominacionBusqueda = r.DenominacionBusqueda;
    f.MatriculaBusqueda = r.MatriculaBusqueda;
    f.PrecioBusqueda = r.PrecioBusqueda;
    f.DescuentoBusqueda = r.DescuentoBusqueda;
    f.ImporteBusqueda = r.ImporteBusqueda;
    f.DocumentoBusqueda = r.DocumentoBusqueda;
    c.AsientoBusqueda = r.AsientoBusqueda;
    c.ConceptoBusqueda = r.ConceptoBusqueda;
    c.GastoBusqueda = r.GastoBusqueda;
    c.ObservacionesBusqueda = r.ObservacionesBusqueda;
    t.PrimarioBusqueda = r.PrimarioBusqueda;
    t.FechaEmisionBusqueda = r.FechaEmisionBusqueda;
    t.FechaCABusqueda = r.FechaCABusqueda;
    t.FechaValorBusqueda = r.FechaValorBusqueda;
    t.TesoreriaBusqueda = r.TesoreriaBusqueda;
    k.PacienteBusqueda = r.PacienteBusqueda;
    k.ClinicaBusqueda = r.ClinicaBusqueda;
    k.DoctorBusqueda = r.DoctorBusqueda;
    k.MaterialBusqueda = r.MaterialBusqueda;
    k.ProductoBusqueda = r.ProductoBusqueda;
    k.NombrePacienteBusqueda = r.NombrePacienteBusqueda;
    k.NombreClinicaBusqueda = r.NombreClinicaBusqueda;
    k.NombreDoctorBusqueda = r.NombreDoctorBusqueda;
    k.NombreMaterialBusqueda = r.NombreMaterialBusqueda;
    k.NombreProductoBusqueda = r.NombreProductoBusqueda;
    k.OperarioBusqueda = r.OperarioBusqueda;
    p.MoldeBusqueda = r.MoldeBusqueda;
}

}  // namespace

void THBUSCARGENERAL::LeeCampos() {
    PeticionDeCampos(Peticion);
    ResultadoDeCampos(Resultado);
}

THBUSCARGENERAL* THBUSCARGENERAL::SobreCampos(QWidget* padre) {
    auto* ventana = new THBUSCARGENERAL(padre);
    ventana->sobreCampos_ = true;
    connect(ventana, &QDialog::finished, ventana, [ventana](int) {
        CamposDeResultado(ventana->Resultado);
        DMFactu().TipoBusqueda = ventana->Peticion.TipoBusqueda;
        // The filters were set for this one call.
        DMFactu().FiltroClienteBusqueda = 0;
        DMKestrima().ClinicaTrabajo = QString();
    });
    return ventana;
}
