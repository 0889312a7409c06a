// The hairdresser, rabbit-farm and repair-shop main menus. They mostly reuse the handlers of the
// standard and laboratory menus (rows naming another handler behave as that item); the rows the
// other two trade menus point at are defined in the hairdresser's and the repair shop's tables.
#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

namespace {

// The purchase-entry form by kind, made once: its kind and captions only on creation.
QStringList EntradasCompras(int Tipo, const QString& Titulo, const QString& Etiqueta) {
    // This first step carries the condition Cunicultor before the '?', so ModoCunicultor applies
    // only when that holds. The remaining steps set up every purchase-entry form the same way,
    // apart from Tipo, Titulo and Etiqueta.
    return {"@Cunicultor?metodo=ModoCunicultor",
            "@propiedad=TipoDocumento:" + QString::number(Tipo),
            "@titulo=" + Titulo,
            "@propiedad=Etiqueta.text:" + Etiqueta,
            "@maximiza",
            "@metodo=AjustaPantalla"};
}

// The hidden shortcut to the hyper modifier that every trade menu keeps.
void HiperModificador(ConstructorMenu& m, const QString& Nombre) {
    // The handler names the hairdresser's HiperModificador3 row. In the rabbit-farm and repair
    // menus the shortcut therefore opens the THHIPERMODIFICADOR form defined there, under its
    // right.
    m.item(Nombre, "Hiper Modificador").atajo("Shift+Ctrl+F9").oculto().manejador("HiperModificador3Click");
}

// Fills the hairdresser's Ficheros group. Clientes3, Proveedores3, Almacen3 and Configuracin2 are
// rows the rabbit-farm and repair menus name by handler, so changing their form, right or steps
// changes those menus too.
void PeluqueriaFicheros(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Ficheros1", "Ficheros");
    m.item("Clientes3", "Clientes")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Clientes", "metodo=MuestraClientes", "eventos"});
    m.item("Proveedores3", "Proveedores")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Proveedores", "metodo=MuestraProveedores", "eventos"});
    // Almacen and Servicios differ only in TipoArticuloServicio, 0 here and 1 below. Both set
    // TipoConsulta 2 on dmfactu before abreconsultas runs.
    m.item("Almacen3", "Almacen")
        .pasos({"dmfactu=TipoConsulta:2", "dmfactu=TipoArticuloServicio:0", "abreconsultas"});
    m.item("Servicios1", "Servicios")
        .pasos({"dmfactu=TipoConsulta:2", "dmfactu=TipoArticuloServicio:1", "abreconsultas"});
    m.item("GastosAutonomos1", "Gastos Autonomos")
        .abre("THTABLAS", Una)
        .marcas(TragaFallos)
        .pasos({"tabla=Gastos Autonomos"});
    m.item("Operarios3", "Operarios").manejador("RemuneracionesTrabajadores1Click");
    m.item("Usuarios2", "Usuarios")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Usuarios", "muestra", "rejilla=BUsuarios:fila"});
    m.item("FormasPago2", "Formas Pago").manejador("FormasPago1Click");
    m.item("Calendario6", "Calendario").manejador("Calendario5Click");
    m.item("ControlSMS1", "Envio SMS").abre("THENVIOSMS", Modal).pasos({"metodo=PreparaEnvioAniversarios"});
    m.item("DiseoDocumentos3", "Diseño Documentos").manejador("DiseoDocumentos1Click");
    m.item("Configuracin2", "Configuración")
        .abre("THPARAMETROS", Modal)
        .derecho("Configuración Sistema")
        .pasos({"titulo=Configuración Sistema"});
    m.item("Sincronizar3", "Sincronizar").manejador("Sincronizar1Click");
    m.item("HiperModificador3", "Hiper Modificador")
        .atajo("Shift+Ctrl+F9")
        .oculto()
        .abre("THHIPERMODIFICADOR", Modal)
        .derecho("HiperModificador");
}

// Builds Contabilidad, Tesoreria, Ventas, Compras and Existencias in that order. Twelve of its
// twenty rows only name another row's handler.
void PeluqueriaGestion(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Contabilidad2", "Contabilidad");
    m.item("Autonomos1", "Autónomos").manejador("GastosAutnomos1Click");
    // Unlike the standard twin, the sales balance leaves the expense range enabled.
    m.item("BalanceAutnomos2", "Balance Ventas Autónomos")
        .abre("TLRESUMENAUTONOMOS", Modal)
        .derecho("BalanceAutonomos")
        .pasos({"propiedad=Ventas:1"});
    // This row uses the same form and right as the sales balance above; Ventas:0 is the only
    // difference.
    m.item("BalanceGastosAutnomos1", "Balance Gastos Autónomos")
        .abre("TLRESUMENAUTONOMOS", Modal)
        .derecho("BalanceAutonomos")
        .pasos({"propiedad=Ventas:0"});

    m.superior("Tesoreria2", "Tesoreria");
    m.item("Vencimientos1", "Vencimientos").manejador("VencimientosClick");
    m.item("Pagos2", "Pagos").manejador("Pagos1Click");

    m.superior("Ventas3", "Ventas");
    // The '@' steps maximize and caption the window only when it is first created, as in
    // EntradasCompras.
    m.item("Tickets1", "Tickets")
        .abre("THALBARANESFACTURAS", Una)
        .derecho("AlbaranesFacturas")
        .pasos({"@maximiza", "@titulo=Introducción Albaranes Facturas Ventas"});
    m.item("CierreDiario1", "Cierre Diario").abre("THCIERREDIARIOVENTAS", Modal);
    // Consumption opens THPRODUCCION in its entry mode. The repair menu's Modifica Fichajes opens
    // the same form in ModoModificaFichajes.
    m.item("ConsumoAlmacen1", "Consumo Almacen")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Consumos de Producción")
        .pasos({"metodo=ModoIntroducciones", "maximiza"});
    m.item("EnlaceContable2", "Enlace Contable").manejador("EnlaceContable1Click");
    m.item("ListadoEstadsticoTickets1", "Listado Estadístico Tickets").manejador("ListadoTicketsEstadistcos1Click");
    m.item("ListadoEstadsticoFacturas1", "Listado Estadístico Facturas")
        .manejador("ListadosFacturasEstadisticosClick");

    m.superior("Compras3", "Compras");
    m.item("AlbaranesEntradas1", "Albaranes Entradas")
        .abre("THALBARANESENTRADAS", Una)
        .derecho("AlbaranesEntradas")
        .pasos(EntradasCompras(0, "Introducción Albaranes y Facturas Compras", "Documentos Compras"));
    m.item("Gastos2", "Gastos").manejador("Gastos1Click");
    m.item("PedidosCompras1", "Pedidos Compras")
        .abre("THPEDIDOSCOMPRAS", DeNuevoLimpia)
        .derecho("Pedidos Compras")
        .pasos({"maximiza", "titulo=Introducción Pedidos Compras"});
    m.item("PedidosBajoMinimos1", "Pedidos Bajo Minimos").abre("THPEDIDOSBAJOMINIMOS", Modal).marcas(TragaFallos);
    m.item("EnlaceCompras1", "Enlace Compras").manejador("EnalceCompras1Click");
    m.item("ListadoEstadsticosEntradas1", "Listado Estadísticos Entradas")
        .manejador("ListadoEstadisticosEntradasComprasClick");

    m.superior("Existencias2", "Existencias");
    m.item("Inventario2", "Inventario").manejador("Inventario1Click");
    m.item("ArticulosVentas2", "Articulos Ventas").manejador("ArticulosVentas1Click");
    m.item("ArticulosenCompras1", "Articulos en Compras").manejador("ArticulosCompras1Click");
}

// The rabbit-farm and repair menus' Empresas rows name these rows' handlers. A change to a right,
// mark or step here therefore reaches all three menus.
void PeluqueriaEmpresas(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Empresas1", "Empresas");
    // Five rows below carry DerechoPropio: this one, CopiaSeguridad2, CambioPeriodo3, AnulaVersin1
    // and RestauraCopiaSeguridad3. Of those five, only this one names a form to open.
    m.item("FechaparaListados3", "Fecha para Listados")
        .abre("THBUSCARFECHA", Rutina)
        .derecho("BloqueoFecha")
        .marcas(DerechoPropio);
    m.item("CopiaSeguridad2", "Copia Seguridad").derecho("Copia Seguridad").marcas(DerechoPropio);
    m.item("DatosEmpresa3", "Datos Empresa")
        .abre("THEMPRESAS", Modal)
        .derecho("Datos Empresa")
        .pasos({"propiedad=Edicion:1", "pagina=PEmpresa:TabDalmuro", "metodo=CargaDalmuro", "foco=ENombreEmpresa"});
    m.item("CambioPeriodo3", "Cambio Periodo").derecho("Cambio Periodo").marcas(DerechoPropio);
    m.item("CambioUsuario2", "Cambio Usuario").manejador("CambioUsuario1Click");
    m.item("AnulaVersin1", "Anula Versión").derecho("Anula Version").marcas(DerechoPropio);
    // The restore asks its right itself, before choosing the archive.
    m.item("RestauraCopiaSeguridad3", "Restaura Copia Seguridad").derecho("Restaura Copia").marcas(DerechoPropio);
}

}  // namespace

// The groups come out as Ficheros, Contabilidad, Tesoreria, Ventas, Compras, Existencias and
// Empresas, following the order of these calls.
DefinicionMenu MenuPeluqueria() {
    ConstructorMenu m(QStringLiteral("MMenuPeluqueria"));
    PeluqueriaFicheros(m);
    PeluqueriaGestion(m);
    PeluqueriaEmpresas(m);
    return m.menu();
}

// Every Ficheros and Empresas row here only names another menu's handler. The only rows that open
// a form themselves are Emisión Pagarés and the Listados group's Lotes, Rendimiento and
// Retenciones Intercun.
DefinicionMenu MenuCunicultor() {
    using enum ComoAbre;
    ConstructorMenu m(QStringLiteral("MMenuCunicultor"));
    m.superior("MenuItem1", "Ficheros");
    m.item("MenuItem2", "Clientes").manejador("Clientes3Click");
    m.item("MenuItem3", "Proveedores").manejador("Proveedores3Click");
    m.item("MenuItem4", "Almacen").manejador("Almacen3Click");
    m.item("Tablas3", "Tablas").manejador("Tablas1Click");
    m.item("MenuItem12", "Calendario").manejador("Calendario5Click");
    m.item("MenuItem14", "Diseño Documentos").manejador("DiseoDocumentos1Click");
    m.item("MenuItem15", "Configuración").manejador("Configuracin2Click");
    m.item("MenuItem16", "Sincronizar").manejador("Sincronizar1Click");
    HiperModificador(m, "MenuItem17");

    m.superior("MenuItem24", "Ventas");
    m.item("MenuItem25", "Albaranes Facturas").manejador("AlbaranesFacturasClick");
    m.item("FacturarAlbaranes4", "Facturar Albaranes").manejador("FacturarAlbaranes1Click");
    m.item("CAMBIOSEMESTRE5", "CAMBIO SEMESTRE");

    m.superior("MenuItem34", "Compras");
    m.item("MenuItem35", "Albaranes Entradas").manejador("AlbaranesEntradas1Click");
    // Opens the purchase-documents listing straight on the TRecibos page of
    // PListaDocumentosCompras.
    m.item("EmisinPagars1", "Emisión Pagarés")
        .abre("TLDOCUMENTOSCOMPRAS", Modal)
        .derecho("ListadoDocumentosCompras")
        .pasos({"pagina=PListaDocumentosCompras:TRecibos"});
    m.item("CAMBIOSEMESTRE6", "CAMBIO SEMESTRE");

    m.superior("Listados1", "Listados");
    m.item("Lotes1", "Lotes").abre("TLCONTROLLOTES", Modal).pasos({"metodo=ModoControlLotes"});
    m.item("ListadoDocumentos1", "Listado Entradas Compras").manejador("ListadoEntadasComprasClick");
    m.item("EstadisticodeDocumentos1", "Listado Estadístico Compras")
        .manejador("ListadoEstadisticosEntradasComprasClick");
    m.item("ArticulosCompras2", "Articulos Compras").manejador("ArticulosCompras1Click");
    m.item("ListadoDocumentosVentas1", "Listado Documentos Ventas").manejador("ListadoFacturasVentasClick");
    m.item("ListadoEstadsticoVentas1", "Listado Estadístico Facturas Ventas")
        .manejador("ListadosFacturasEstadisticosClick");
    m.item("ListadoEstadsticoAlbaranesVentas1", "Listado Estadístico Albaranes Ventas")
        .manejador("ListadoAlbaranesEstadsticos1Click");
    m.item("ArticulosVentas3", "Articulos Ventas").manejador("ArticulosVentas1Click");
    // Rendimiento and Retenciones Intercun share TLTABULARESCOMPRAS; the method step alone picks
    // the mode it opens in.
    m.item("Rendimiento1", "Rendimiento").abre("TLTABULARESCOMPRAS", Modal).pasos({"metodo=ModoRendimientos"});
    m.item("MRetencionesIntercun", "Retenciones Intercun")
        .abre("TLTABULARESCOMPRAS", Modal)
        .pasos({"metodo=ModoRetenciones"});

    m.superior("MenuItem47", "Empresas");
    m.item("MenuItem48", "Fecha para Listados").manejador("FechaparaListados3Click");
    m.item("MenuItem49", "Copia Seguridad").manejador("CopiaSeguridad2Click");
    m.item("MenuItem51", "Datos Empresa").manejador("DatosEmpresa3Click");
    m.item("MenuItem52", "Cambio Periodo").manejador("CambioPeriodo3Click");
    m.item("MenuItem53", "Cambio Usuario").manejador("CambioUsuario1Click");
    m.item("MenuItem55", "Anula Versión").manejador("AnulaVersin1Click");
    m.item("MenuItem56", "Restaura Copia Seguridad").manejador("RestauraCopiaSeguridad3Click");
    return m.menu();
}

namespace {

void ReparacionFicheros(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("MenuItem5", "Ficheros");
    m.item("MenuItem6", "Clientes").manejador("Clientes3Click");
    m.item("MenuItem7", "Proveedores").manejador("Proveedores3Click");
    // Secciones and Escandallos use the same dmfactu query launcher as the hairdresser's Almacen,
    // with TipoConsulta 2 and 29. Each sets the kind before abreconsultas runs.
    m.item("MenuItem8", "Secciones").pasos({"dmfactu=TipoConsulta:2", "abreconsultas"});
    m.item("Escandallos1", "Escandallos").pasos({"dmfactu=TipoConsulta:29", "abreconsultas"});
    m.item("MCorreosElectronicos", "Correos Electronicos").manejador("CorreosElectrnicos1Click");
    m.item("MenuItem9", "Tablas").manejador("Tablas1Click");
    // Built like the hairdresser's Usuarios row, with the Remuneraciones table and the
    // BRemuneraciones grid in place of Usuarios and BUsuarios.
    m.item("Trbajadores1", "Remuneraciones Trabajadores")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Remuneraciones", "muestra", "rejilla=BRemuneraciones:fila"});
    m.item("MenuItem18", "Calendario Laboral").manejador("Calendario5Click");
    m.item("MenuItem20", "Diseño Documentos").manejador("DiseoDocumentos1Click");
    m.item("MenuItem21", "Configuración").manejador("Configuracin2Click");
    m.item("MenuItem22", "Sincronizar").manejador("Sincronizar1Click");
    HiperModificador(m, "MenuItem23");
}

// Builds Reparaciones, Tesoreria, Produccion and Listados in that order.
void ReparacionTrabajo(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("MenuItem26", "Reparaciones");
    // A repair order and a clock-in window are never open together.
    m.item("OrdenesReparacin1", "Ordenes Reparación")
        .abre("THPEDIDOSVENTAS", Nueva)
        .pasos({"cierra=THFICHARPRODUCCION", "propiedad=TipoPedido:4", "titulo=Ordenes Reparación",
                "metodo=CargaMenuOpciones:4", "maximiza"});
    m.item("CambioSEMESTRE2", "Cambio SEMESTRE");
    m.item("MenuItem28", "Albaranes Facturas").manejador("AlbaranesFacturasClick");
    m.item("MenuItem29", "Facturar Albaranes").manejador("FacturarAlbaranes1Click");
    // Invoices and delivery notes share TLDOCUMENTOSVENTAS and its right. Invoices switch off the
    // order, note and ticket ranges and set TipoDocumento 2. Notes switch off the order, invoice
    // and ticket ranges and set 1. Each then loads its own print formats.
    m.item("ListadoFacturas2", "Listado Facturas")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos({"apaga=EPedidoD,EPedidoH,EAlbaranD,EAlbaranH,ETicketD,ETicketH", "propiedad=TipoDocumento:2",
                "metodo=CargaFormatosFactura"});
    m.item("ListadoAlbaranes2", "Listado Albaranes")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos({"apaga=EPedidoD,EPedidoH,EFacturaD,EFacturaH,ETicketD,ETicketH", "propiedad=TipoDocumento:1",
                "metodo=CargaFormatosAlbaran"});
    m.item("E1", "Enlace Contable").abre("THENLACEVENTAS", Modal).derecho("EnlaceContable");

    m.superior("T1", "Tesoreria");
    m.item("V1", "Vencimientos")
        .abre("THTESORERIA", Una)
        .derecho("Tesoreria")
        .marcas(TragaFallos)
        .pasos({"@maximiza", "@titulo=Mantenimiento Tesoreria"});
    m.item("R1", "Remesas Cobros").manejador("GestionRemesas1Click");

    m.superior("Produccion1", "Produccion");
    // The clock-in window replaces an open one of its own class, not the production window.
    m.item("Ficharproduccin2", "Fichar producción")
        .abre("THFICHARPRODUCCION", DeNuevo)
        .derecho("Fichar Producción")
        .pasos({"!MaterialLineaFA|ProductoLineaFA?metodo=MuestraOrdenesAbiertas",
                "MaterialLineaFA|ProductoLineaFA?metodo=CargaOrdenesAbiertas", "maximiza", "metodo=AjustaRejillas"});
    m.item("ModificaFichajes1", "Modifica Fichajes")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Modifica Fichaje")
        .pasos({"metodo=ModoModificaFichajes", "maximiza", "metodo=AjustaRejilla"});
    // Closed and invoiced orders both close THPRODUCCION and then open a new THFICHARPRODUCCION,
    // differing only in the loading method. These rows therefore never leave the production and
    // clock-in forms open together.
    m.item("OrdenesCerradas2", "Ordenes Cerradas")
        .abre("THFICHARPRODUCCION", Nueva)
        .derecho("Fichar Producción")
        .pasos({"cierra=THPRODUCCION", "metodo=CargaOrdenesCerradas", "maximiza", "metodo=AjustaRejillas"});
    m.item("OrdenesFacturadas2", "Ordenes Facturadas")
        .abre("THFICHARPRODUCCION", Nueva)
        .derecho("Fichar Producción")
        .pasos({"cierra=THPRODUCCION", "metodo=CargaOrdenesFacturadas", "maximiza", "metodo=AjustaRejillas"});
    m.item("EstadsticasFichajes2", "Estadísticas Fichajes")
        .abre("THESTADISTICAS", Modal)
        .derecho("Estadísticas Fichajes")
        .pasos({"metodo=ModoFichajes"});

    m.superior("MenuItem37", "Listados");
    m.item("MenuItem44", "Listado Documentos Ventas").manejador("ListadoFacturasVentasClick");
    m.item("MenuItem45", "Listado Estadístico Facturas Ventas").manejador("ListadosFacturasEstadisticosClick");
    m.item("MenuItem46", "Listado Estadístico Albaranes Ventas").manejador("ListadoAlbaranesEstadsticos1Click");
    m.item("MenuItem57", "Articulos Ventas").manejador("ArticulosVentas1Click");
    m.item("MEMailsaClientesReparaciones", "EMails a Clientes").manejador("MEMailsaClientesClick");
}

}  // namespace

DefinicionMenu MenuReparacion() {
    ConstructorMenu m(QStringLiteral("MMenuReparacion"));
    ReparacionFicheros(m);
    ReparacionTrabajo(m);
    // Empresas is built inline. It has the same handler rows as the rabbit-farm menu's Empresas,
    // with Ver Version added after Copia Seguridad.
    m.superior("MenuItem61", "Empresas");
    m.item("MenuItem62", "Fecha para Listados").manejador("FechaparaListados3Click");
    m.item("MenuItem63", "Copia Seguridad").manejador("CopiaSeguridad2Click");
    m.item("VerVersion1", "Ver Version").manejador("Version1Click");
    m.item("MenuItem65", "Datos Empresa").manejador("DatosEmpresa3Click");
    m.item("MenuItem66", "Cambio Periodo").manejador("CambioPeriodo3Click");
    m.item("MenuItem67", "Cambio Usuario").manejador("CambioUsuario1Click");
    m.item("MenuItem69", "Anula Versión").manejador("AnulaVersin1Click");
    m.item("MenuItem70", "Restaura Copia Seguridad").manejador("RestauraCopiaSeguridad3Click");
    return m.menu();
}
