// The top menus of the standard main menu after "Compras": projects, production, ceramic moulds,
// stock, orders, warehouses, quality and the company menu.
#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

namespace {

void Existencias(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Existencias1", "Existencias");
    m.item("MAzulejo", "Azulejos").pasos({"dmfactu=TipoConsulta:48", "abreconsultas"});
    m.item("MVehiculos", "Vehiculos").oculto().abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=Vehiculos"});
}

void Pedidos(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Pedidos1", "Pedidos");
    m.item("MPresupuestosVentas", "Presupuestos Ventas")
        .abre("THPEDIDOSVENTAS", DeNuevoLimpia)
        .derecho("Presupuestos Ventas")
        .pasos({"propiedad=TipoPedido:1", "maximiza", "titulo=Introducción Presupuestos Ventas"});
    m.item("MOrdenesReparacion", "Ordenes Reparación")
        .abre("THPEDIDOSVENTAS", Una)
        .pasos({"@propiedad=TipoPedido:4", "@maximiza", "@titulo=Ordenes Reparación", "@metodo=CargaMenuOpciones:4"});
    m.item("MProformas", "Facturas Proformas")
        .abre("THPEDIDOSVENTAS", DeNuevoLimpia)
        .derecho("Facturas Proforma")
        .marcas(RechazoDosPuntos)
        .pasos({"propiedad=TipoPedido:5", "maximiza", "titulo=Facturas Proformas", "metodo=CargaMenuOpciones:5"});
    m.item("MReservas", "Reservas")
        .abre("THPEDIDOSVENTAS", DeNuevoLimpia)
        .derecho("Reservas")
        .marcas(RechazoDosPuntos)
        .pasos({"propiedad=TipoPedido:6", "maximiza", "titulo=Reservas", "metodo=CargaMenuOpciones:6"});
    m.separador("MRallaPresupuesto");
    m.item("MEpigrafe", "Epígrafes").pasos({"dmfactu=TipoConsulta:65", "abreconsultas"});
    m.item("MPartida", "Partidas").pasos({"dmfactu=TipoConsulta:64", "abreconsultas"});
    m.item("MPaquete", "Paquetes").pasos({"dmfactu=TipoConsulta:29", "abreconsultas"});
    m.item("MArticuloPresupuesto", "Articulos").pasos({"dmfactu=TipoConsulta:2", "abreconsultas"});
    m.item("MModelo", "Modelos")
        .abre("THPEDIDOSVENTAS", Una)
        .pasos({"@propiedad=TipoPedido:2", "@maximiza", "@titulo=Introducción Modelos", "@metodo=CargaMenuOpciones:2"});
    m.item("MPresupuestoModelo", "Presupuesto desde Modelo")
        .abre("THPEDIDOSVENTAS", Una)
        .pasos({"@propiedad=TipoPedido:3", "@maximiza", "@titulo=Introducción Presupuestos de Modelos",
                "@metodo=CargaMenuOpciones:3"});
}

void Empresas(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Otros1", "Empresas");
    m.item("CopiaSeguridad1", "Copia Seguridad").derecho("Copia Seguridad").marcas(DerechoPropio);
    m.item("CambioUsuario1", "Cambio Usuario").abre("THPALABRAPASO", Rutina);
    m.item("CambioPeriodo1", "Cambio Periodo").derecho("Cambio Periodo").marcas(DerechoPropio);
    m.item("CambioEmpresa1", "Cambio Empresa")
        .abre("THSELECCIONEMPRESA", Rutina)
        .derecho("Empresas")
        .marcas(DerechoPropio);
    m.item("AnulaVersion1", "Anula Version").derecho("Anula Version").marcas(DerechoPropio);
    m.item("MRestauraCopiaSeguridad", "Restaura Copia Seguridad");
    m.item("NuevaEmpresa1", "Nueva Empresa").derecho("Nueva Empresa").marcas(DerechoPropio);
}

}  // namespace

void MenuFacturacionOtros(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("MProyectos", "Proyectos");
    m.superior("MProduccion", "Producción");
    m.superior("MMoldesCeramicos", "Moldes Cerámicos");
    Existencias(m);
    Pedidos(m);
    m.superior("AlmacenesBarra", "Almacenes");
    m.item("MTarjetasClientes", "Tarjetas Clientes")
        .oculto()
        .abre("THFINTICKETS", Modal)
        .marcas(TragaFallos)
        .pasos({"propiedad=TabFinal.visible:0", "propiedad=TabClientes.visible:1", "foco=EBarras",
                "propiedad=TarjetaCliente:1"});
    m.superior("Calidad1", "Calidad");
    Empresas(m);
}
