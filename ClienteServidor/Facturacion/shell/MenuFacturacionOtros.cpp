// The top menus of the standard main menu after "Compras": projects, production, ceramic moulds,
// stock, orders, warehouses, quality and the company menu.
#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

namespace {

// The masters hub on a page chosen by TipoConsulta.
QStringList Consulta(int Tipo) { return {"dmfactu=TipoConsulta:" + QString::number(Tipo), "abreconsultas"}; }

// The production window in one of its modes; the dispatch closes an open one first.
QStringList Produccion(const QString& Modo) { return {"metodo=" + Modo, "maximiza"}; }

// The mould products of the hub: materials, operations or sales products.
QStringList ProductosMolde(int Tipo) {
    // The same number goes to both TipoProductoMolde and TipoEscandallo, after TipoConsulta 76.
    // The hub opens last, after all three settings.
    const QString t = QString::number(Tipo);
    return {"dmfactu=TipoConsulta:76", "dmfactu=TipoProductoMolde:" + t, "dmfactu=TipoEscandallo:" + t, "abreconsultas"};
}

// The order-entry form on a document kind, opened anew.
QStringList Pedido(int Tipo, const QString& Titulo) {
    // Unlike PedidoUnaVez, no step is marked '@' and CargaMenuOpciones is left out. Callers that
    // need it append it, as Proformas and Reservas do.
    return {"propiedad=TipoPedido:" + QString::number(Tipo), "maximiza", "titulo=" + Titulo};
}

// The order-entry form on a document kind, created once: its presets only on creation.
QStringList PedidoUnaVez(int Tipo, const QString& Titulo) {
    const QString n = QString::number(Tipo);
    // Every preset carries '@', including CargaMenuOpciones with the same number as TipoPedido.
    return {"@propiedad=TipoPedido:" + n, "@maximiza", "@titulo=" + Titulo, "@metodo=CargaMenuOpciones:" + n};
}

// The date ranges of the order statistics take the six-digit date picture.
const QStringList kFechasSeis{"propiedad=EFechaD.TipoPicture:6", "propiedad=EFechaH.TipoPicture:6"};

void Proyectos(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("MProyectos", "Proyectos");
    // The three THVISTAPROYECTOS entries mark maximise and title with '@' but leave their Modo
    // method unmarked.
    m.item("MVistaProyectos", "Vista Proyectos")
        .abre("THVISTAPROYECTOS", Una)
        .pasos({"@maximiza", "@titulo=Vista Proyectos", "metodo=ModoProyectos"});
    m.submenu("MPartesProyectos", "Introducción de Partes ");
    m.item("MPartes", "Partes")
        .abre("THVISTAPROYECTOS", Una)
        .pasos({"@maximiza", "@titulo=Introducción de Partes", "metodo=ModoPartes"});
    m.item("MPartesLineas", "Partes Lineas")
        .abre("THVISTAPROYECTOS", Una)
        .pasos({"@maximiza", "@titulo=Introducción de Partes Lineas", "metodo=ModoPartesLineas"});
    m.finSubmenu();
    // Producto Acabado appears here, in Producción and in Moldes Cerámicos, each time with the
    // same window, mode and derecho.
    m.item("M1ProductoAcabado", "Producto Acabado")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Productos Acabados")
        .pasos(Produccion("ModoProductosAcabados"));
    // Operarios opens the same window as the entries above but sets no title step.
    m.item("Operarios4", "Operarios").abre("THVISTAPROYECTOS", Una).pasos({"@maximiza", "metodo=ModoOperarios"});
    m.submenu("MEstadisticasProyectos", "Estadísticas Proyectos");
    // Both statistics entries open THESTADISTICASPROYECTOS modally without asking a derecho, and
    // differ only by mode.
    m.item("MNatural", "Natural").abre("THESTADISTICASPROYECTOS", Modal).pasos({"metodo=ModoProyectos"});
    m.item("MPorLineas", "Por Lineas").abre("THESTADISTICASPROYECTOS", Modal).pasos({"metodo=ModoProyectosLineas"});
    m.finSubmenu();
    // The same calendar entry, with the same derecho, closes the Moldes Cerámicos menu.
    m.item("MCalendarioLaboral2", "Calendario Laboral").abre("THCALENDARIOLABORAL", Modal).derecho("Calendario Laboral");
}

void MenuProduccion(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("MProduccion", "Producción");
    // Consulta(2) is shared by Articulos here, in Existencias and in Pedidos, and by Almacen in
    // Moldes Cerámicos; Consulta(29) serves both Escandallos and Paquetes.
    m.item("Materiales2", "Articulos").pasos(Consulta(2));
    m.item("Productos2", "Escandallos").pasos(Consulta(29));
    m.item("Lineas1", "Lineas").abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=Lineas Producción"});
    m.item("ProductosAcabados1", "Productos Acabados")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Productos Acabados")
        .pasos(Produccion("ModoProductosAcabados"));
    m.item("Introducciones5", "Partes de Producción")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Consumos de Producción")
        .pasos(Produccion("ModoIntroducciones"));
    // Ordenes Producción goes through PedidoUnaVez with kind 7, so it opens as one window with no
    // derecho asked.
    m.item("OrdenesProduccin1", "Ordenes Producción")
        .abre("THPEDIDOSVENTAS", Una)
        .pasos(PedidoUnaVez(7, "Ordenes Producción"));
    // The only step is cierra on its own window class; Emisión Ordenes Producción repeats this
    // entry exactly.
    m.item("MSeguimientoProduccion", "Seguimiento Producción")
        .abre("THSEGUIMIENTOPRODUCCION", Modal)
        .derecho("Seguimiento Producción")
        .pasos({"cierra=THSEGUIMIENTOPRODUCCION"});
    // A new clock-in window on every click; only the production window goes first.
    m.item("FicharProduccin1", "Fichar Producción")
        .abre("THFICHARPRODUCCION", Nueva)
        .derecho("Fichar Producción")
        .pasos({"cierra=THPRODUCCION", "!MaterialLineaFA|ProductoLineaFA?metodo=MuestraOrdenesAbiertas",
                "MaterialLineaFA|ProductoLineaFA?metodo=CargaOrdenesAbiertas", "maximiza", "metodo=AjustaRejillas"});
    m.item("ModificaFihajes1", "Modifica Fichajes")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Modifica Fichaje")
        .pasos(Produccion("ModoModificaFichajes"));
    // Ordenes Cerradas and Ordenes Facturadas both close THPRODUCCION first, then load their
    // orders before maximising.
    m.item("OrdenesCerradas1", "Ordenes Cerradas")
        .abre("THFICHARPRODUCCION", Nueva)
        .derecho("Fichar Producción")
        .pasos({"cierra=THPRODUCCION", "metodo=CargaOrdenesCerradas", "maximiza"});
    m.item("OrdenesFacturadas1", "Ordenes Facturadas")
        .abre("THFICHARPRODUCCION", Nueva)
        .derecho("Fichar Producción")
        .pasos({"cierra=THPRODUCCION", "metodo=CargaOrdenesFacturadas", "maximiza"});
    m.item("EstadsticasProduccin1", "Estadísticas Producción")
        .abre("THESTADISTICAS", Modal)
        .derecho("Estadísticas Producción")
        .pasos({"metodo=ModoProduccion"});
    // Estadísticas Servicios below reuses the Estadísticas Fichajes derecho with its own mode.
    m.item("EstadsticasFichajes1", "Estadísticas Fichajes")
        .abre("THESTADISTICAS", Modal)
        .derecho("Estadísticas Fichajes")
        .pasos({"metodo=ModoFichajes"});
    m.item("Tratamientos1", "Tratamientos")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Tratamientos")
        .pasos(Produccion("ModoTratamientos"));
    // Envasado asks the Productos Acabados derecho, and Imputa Servicios asks Modifica Fichaje.
    m.item("Envasado1", "Envasado")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Productos Acabados")
        .pasos(Produccion("ModoEnvasado"));
    m.item("ImputaServicios1", "Imputa Servicios")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Modifica Fichaje")
        .pasos(Produccion("ModoImputaServicios"));
    m.item("EstadsticasServicios1", "Estadísticas Servicios")
        .abre("THESTADISTICAS", Modal)
        .derecho("Estadísticas Fichajes")
        .pasos({"metodo=ModoServicios"});
}

void MoldesCeramicos(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("MMoldesCeramicos", "Moldes Cerámicos");
    // Here the presupuestos and proformas open DeNuevo through Pedido. The Pedidos menu opens the
    // same kinds DeNuevoLimpia.
    m.item("OfertasPresupuestos1", "Ofertas Presupuestos")
        .abre("THPEDIDOSVENTAS", DeNuevo)
        .derecho("Ofertas Presupuestos")
        .pasos(Pedido(1, "Introducción Presupuestos Ventas"));
    m.item("FacturasProformas1", "Facturas Proforma")
        .abre("THPEDIDOSVENTAS", DeNuevo)
        .derecho("Facturas Proforma")
        .pasos(Pedido(5, "Introducción Facturas Proformas"));
    // Clientes and Agenda share THCONSULTAS opened once: a consulta, its Muestra method, then
    // eventos.
    m.item("Clientes2", "Clientes")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Clientes", "metodo=MuestraClientes", "eventos"});
    // The two mode methods carry the same PistolaScanerFA condition, the first with a leading '!';
    // maximiza comes last.
    m.item("Fichajes1", "Fichajes")
        .abre("THPARTESPRO", DeNuevo)
        .pasos({"!PistolaScanerFA?metodo=ModoFichajesOperarios", "PistolaScanerFA?metodo=ModoFichajesPistola",
                "maximiza"});
    // The search is chosen by setting TipoBusqueda on the data module, without asking a derecho.
    m.item("BuscarProductos1", "Buscar Productos").abre("THBUSCARGENERAL", Modal).pasos({"dmfactu=TipoBusqueda:76"});
    // Pedidos uses kind 9, DeNuevoLimpia and the Pedidos Ventas derecho.
    m.item("Pedidos2", "Pedidos")
        .abre("THPEDIDOSVENTAS", DeNuevoLimpia)
        .derecho("Pedidos Ventas")
        .pasos(Pedido(9, "Introducción Pedidos Ventas"));
    m.item("EmisinOrdenesProduccin1", "Emisión Ordenes Producción")
        .abre("THSEGUIMIENTOPRODUCCION", Modal)
        .derecho("Seguimiento Producción")
        .pasos({"cierra=THSEGUIMIENTOPRODUCCION"});
    m.item("MantenimientoOrdenes1", "Mantenimiento Ordenes")
        .abre("THORDENESPRO", Una)
        .derecho("Mantenimiento OrdenesPro")
        .pasos({"maximiza"});
    m.item("PartesOperaciones1", "Partes Operaciones")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Consumos de Producción")
        .pasos(Produccion("ModoPartesOperaciones"));
    m.item("PartesMateriales1", "Partes Materiales")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Consumos de Producción")
        .pasos(Produccion("ModoPartesMateriales"));
    m.item("ProductoAcabado1", "Producto Acabado")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Productos Acabados")
        .pasos(Produccion("ModoProductosAcabados"));
    m.item("Agenda1", "Agenda")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Agenda", "metodo=MuestraAgenda", "eventos"});
    // No reminder pops up over the calendar while it is open.
    m.item("Calendario4", "Calendario")
        .abre("THVARIOSFACTURACION", Modal)
        .pasos({"temporizador=Tempo:para", "eventos", "pagina=PVariosFacturacion:TabCalendario",
                "metodo=MuestraAgendaDiaria", "muestra", "temporizador=Tempo:arranca", "eventos"});
    m.item("EstadisticasProduccionMoldes", "Estadísticas Producción")
        .abre("THESTADISTICAS", Modal)
        .derecho("Estadísticas Producción")
        .pasos({"metodo=ModoProduccion"});
    // The listing window is set to ModoMoldesCeramicos under the sales listings derecho.
    m.item("EstadsticasPedidos1", "Estadísticas Pedidos")
        .abre("TLTABULARESVENTAS", Modal)
        .derecho("ListadoTabularesDocumentosVentas")
        .pasos({"metodo=ModoMoldesCeramicos"});
    m.item("EstadsticasLineasyMquinas1", "Estadísticas Lineas y Máquinas")
        .abre("THESTADISTICAS", Modal)
        .derecho("Estadísticas Producción")
        .pasos({"metodo=ModoLineasMaquinas"});
    m.item("Codigos1", "Codigos ").abre("THCODIGOSMOLDES", Modal).derecho("CodigosMoldes");
    m.item("Almacen2", "Almacen").pasos(Consulta(2));
    // Only the materials bring the plan button of the hub.
    m.item("hProductosMateriales", "Productos ( MATERIALES )")
        .pasos(ProductosMolde(1) + QStringList{"propiedad=SBGestionPlano.visible:1"});
    m.item("HProductosOPERACIONES", "Productos ( OPERACIONES )").pasos(ProductosMolde(2));
    m.item("ProductosVENTAS1", "Productos( VENTAS )").pasos(ProductosMolde(3));
    // Here muestra comes first, before the table and the BBanco grid.
    m.item("Formatos1", "Formatos")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"muestra", "tabla=Formatos Producción", "rejilla=BBanco:consulta"});
    m.item("MMaquinas", "Maquinas").abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=Máquinas Producción"});
    m.item("MLineas", "Lineas").abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=Lineas Producción"});
    m.item("CalendarioLaboral1", "Calendario Laboral").abre("THCALENDARIOLABORAL", Modal).derecho("Calendario Laboral");
}

void Existencias(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Existencias1", "Existencias");
    m.item("MAzulejo", "Azulejos").pasos(Consulta(48));
    m.item("Articulos1", "Articulos").pasos(Consulta(2));
    m.item("ListadoTarifas1", "Listado Tarifas").abre("TLTARIFAS", Modal).derecho("Tarifas");
    m.item("TablasPrecios1", "Tablas Precios")
        .abre("TLINVENTARIO", Modal)
        .derecho("Inventario")
        .pasos({"pagina=PInventario:TabPreciosArticulos", "propiedad=Etiqueta.text:Inventario"});
    // Vehiculos is marked oculto(), as Tarjetas Clientes is under Almacenes.
    m.item("MVehiculos", "Vehiculos").oculto().abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=Vehiculos"});
    // Tablas Precios, Inventario, Inventario Colaboradores and Etiquetas Articulos share
    // TLINVENTARIO and its derecho. Each one sets its page and then the caption.
    m.item("Inventario1", "Inventario")
        .abre("TLINVENTARIO", Modal)
        .derecho("Inventario")
        .pasos({"pagina=PInventario:TObligatorios", "propiedad=Etiqueta.text:Inventario"});
    m.item("MInventarioColaboradores", "Inventario Colaboradores")
        .abre("TLINVENTARIO", Modal)
        .derecho("Inventario")
        .pasos({"pagina=PInventario:TabColaboradores", "propiedad=Etiqueta.text:Inventario"});
    m.item("ArticulosVentas1", "Articulos Ventas").abre("TLARTICULOSVENTAS", Modal).derecho("Articulos Ventas");
    m.item("ArticulosCompras1", "Articulos Compras").abre("TLARTICULOSCOMPRAS", Modal).derecho("Articulos Compras");
    m.item("EspecialCentrosCoste1", "Especial Centros Coste")
        .abre("THESTADISTICAS", Modal)
        .derecho("EspecialCentrosCoste")
        .pasos({"metodo=ModoCentrosCoste"});
    // The fitosanitarias mode is requested only under the RegistroLV condition, after
    // ModoControlLotes.
    m.item("ControlLotes2", "Control Lotes")
        .abre("TLCONTROLLOTES", Modal)
        .pasos({"metodo=ModoControlLotes", "RegistroLV?metodo=ModoFitosanitarias"});
    m.item("ResumenLotes1", "Resumen Lotes").abre("TLCONTROLLOTES", Modal).pasos({"metodo=ModoResumenLotes"});
    // Both mode methods carry the PantallaTactilCV condition, the second negated with '!'. This
    // entry asks the Explotacion derecho, unlike the other lot entries.
    m.item("Rendimiento2", "Rendimiento")
        .abre("TLCONTROLLOTES", Modal)
        .derecho("Explotacion")
        .pasos({"PantallaTactilCV?metodo=ModoRendimientoCafeteria", "!PantallaTactilCV?metodo=ModoRendimiento"});
    m.item("MFechasCaducidad", "Fechas Caducidad").abre("TLCONTROLLOTES", Modal).pasos({"metodo=ModoCaducidad"});
    // Both regulation entries hide the warehouse column before choosing their page; Almacenes'
    // Regulariza Stocks does the same with no page step.
    m.item("RegularizaStocks2", "Regulariza Stocks")
        .abre("THREGULASTOCKS", Modal)
        .derecho("RegulaStocks")
        .pasos({"metodo=OcultaColumnaAlmacen", "pagina=PRegulaStocks:TabRegulaStocks"});
    m.item("Repuestos1", "Repuestos")
        .abre("THREGULASTOCKS", Modal)
        .derecho("RegulaStocks")
        .pasos({"metodo=OcultaColumnaAlmacen", "pagina=PRegulaStocks:TabRepuestos"});
    m.item("EspecialCorte1", "Especial Corte")
        .abre("TLARTICULOSVENTAS", Modal)
        .derecho("Articulos Ventas")
        .pasos({"pagina=PArticulosVentas:TabEspecialCorte"});
    m.item("GeneraTarifasArticulos1", "Genera Tarifas Articulos").abre("THGENERATARIFAS", Modal).derecho("GeneraTarifas");
    m.item("EtiquetasArticulos1", "Etiquetas Articulos")
        .abre("TLINVENTARIO", Modal)
        .derecho("Inventario")
        .pasos({"pagina=PInventario:TEtiquetasArticulos", "propiedad=Etiqueta.text:Etiquetas Articulos"});
    m.item("ComisionesRepresentantes1", "Comisiones Representantes")
        .abre("THESTADISTICAS", Modal)
        .derecho("ComisionesRepresentantes")
        .pasos({"pagina=PEstadisticas:TabComisionesRepresentantes"});
    m.item("ProyeccinReresentantes1", "Proyección Representantes")
        .abre("THFACTURACIONPERIODICA", Modal)
        .derecho("ProyeccionRepresentantes")
        .pasos({"pagina=PFacturacionPeriodica:TabProyeccionRepresentantes"});
    // The ship statistics fill their lists from the sales headers: a routine of the main window.
    m.item("EstadsticasBuques1", "Estadísticas Buques")
        .abre("TLTABULARESVENTAS", Rutina)
        .derecho("ListadoTabularesDocumentosVentas");
    m.item("SeguimientoNdeSerie1", "Seguimiento Nº de Serie")
        .abre("TLCONTROLLOTES", Modal)
        .pasos({"metodo=ModoNumerosSerie"});
}

void Pedidos(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Pedidos1", "Pedidos");
    m.item("MPresupuestosVentas", "Presupuestos Ventas")
        .abre("THPEDIDOSVENTAS", DeNuevoLimpia)
        .derecho("Presupuestos Ventas")
        .pasos(Pedido(1, "Introducción Presupuestos Ventas"));
    // Ordenes Reparación uses kind 4 through PedidoUnaVez, opened once with no derecho.
    m.item("MOrdenesReparacion", "Ordenes Reparación")
        .abre("THPEDIDOSVENTAS", Una)
        .pasos(PedidoUnaVez(4, "Ordenes Reparación"));
    // Proformas and Reservas carry RechazoDosPuntos, and append CargaMenuOpciones with their kind,
    // unmarked, after Pedido's title.
    m.item("MProformas", "Facturas Proformas")
        .abre("THPEDIDOSVENTAS", DeNuevoLimpia)
        .derecho("Facturas Proforma")
        .marcas(RechazoDosPuntos)
        .pasos(Pedido(5, "Facturas Proformas") + QStringList{"metodo=CargaMenuOpciones:5"});
    m.item("MReservas", "Reservas")
        .abre("THPEDIDOSVENTAS", DeNuevoLimpia)
        .derecho("Reservas")
        .marcas(RechazoDosPuntos)
        .pasos(Pedido(6, "Reservas") + QStringList{"metodo=CargaMenuOpciones:6"});
    // Pedidos Compras has a window of its own and sets no TipoPedido.
    m.item("PedidosCompras", "Pedidos Compras")
        .abre("THPEDIDOSCOMPRAS", DeNuevoLimpia)
        .derecho("Pedidos Compras")
        .pasos({"maximiza", "titulo=Introducción Pedidos Compras"});
    m.item("PedidosComprasBajoMinimos1", "Pedidos Compras Bajo Minimos")
        .abre("THPEDIDOSBAJOMINIMOS", Modal)
        .marcas(TragaFallos);
    // Pedidos Ventas sets TipoPedido 0 itself rather than through Pedido, with the title before
    // the kind, and then hides SBTecnicasVelmorg.
    m.item("DeVentas1", "Pedidos Ventas")
        .abre("THPEDIDOSVENTAS", DeNuevoLimpia)
        .derecho("Pedidos Ventas")
        .pasos({"maximiza", "titulo=Introducción Pedidos Ventas", "propiedad=TipoPedido:0",
                "propiedad=SBTecnicasVelmorg.visible:0"});
    // A separator named MRallaPresupuesto precedes the budget masters and the model entries.
    m.separador("MRallaPresupuesto");
    m.item("MEpigrafe", "Epígrafes").pasos(Consulta(65));
    m.item("MPartida", "Partidas").pasos(Consulta(64));
    m.item("MPaquete", "Paquetes").pasos(Consulta(29));
    m.item("MArticuloPresupuesto", "Articulos").pasos(Consulta(2));
    // Modelos and Presupuesto desde Modelo go through PedidoUnaVez with kinds 2 and 3.
    m.item("MModelo", "Modelos").abre("THPEDIDOSVENTAS", Una).pasos(PedidoUnaVez(2, "Introducción Modelos"));
    m.item("MPresupuestoModelo", "Presupuesto desde Modelo")
        .abre("THPEDIDOSVENTAS", Una)
        .pasos(PedidoUnaVez(3, "Introducción Presupuestos de Modelos"));
    // This calendar only chooses the page: unlike the one in Moldes Cerámicos, it has no timer or
    // agenda steps.
    m.item("Calendario3", "Calendario")
        .abre("THVARIOSFACTURACION", Modal)
        .pasos({"pagina=PVariosFacturacion:TabCalendario"});
    // The date pictures come first here, then TipoDocumento 2, the COrden entries separated by
    // '|', index 0 and EjecutaAccion 2.
    m.item("MEstadisticosPedidosCompras", "Estadísticos Pedidos Compras")
        .abre("TLTABULARESCOMPRAS", Modal)
        .derecho("ListadoTabularesDocumentosCompras")
        .pasos(kFechasSeis + QStringList{"propiedad=TipoDocumento:2", "entradas=COrden:Pedido|Código Proveedor|Fecha",
                                         "indice=COrden:0", "metodo=EjecutaAccion:2"});
    m.item("EstadsticosVentas1", "Estadísticos Pedidos Ventas")
        .abre("TLTABULARESVENTAS", Modal)
        .derecho("ListadoTabularesDocumentosVentas")
        .pasos(kFechasSeis + QStringList{"propiedad=TipoDocumento:2", "metodo=EjecutaAccion:2"});
    // Here the document kind and its action come before the date pictures, in the opposite order
    // to the two entries above.
    m.item("EstadsticosReservasVentas1", "Estadísticos Reservas Ventas")
        .abre("TLTABULARESVENTAS", Modal)
        .derecho("ListadoTabularesDocumentosVentas")
        .pasos(QStringList{"propiedad=TipoDocumento:5", "metodo=EjecutaAccion:5"} + kFechasSeis);
    // The two article entries differ by Modo 0 or 1 and by where the caption falls: before the
    // date pictures here, after them below.
    m.item("ArticulosenPedidosCompras", "Articulos en Pedidos Compras")
        .abre("TLARTICULOSPEDIDOS", Modal)
        .derecho("Articulos Pedidos")
        .pasos(QStringList{"propiedad=Modo:0",
                           "propiedad=Etiqueta.text:Listados Estadísticos Articulos Pedidos Compras"} +
               kFechasSeis);
    m.item("ArticulosenPedidosVentas1", "Articulos en Pedidos Ventas")
        .abre("TLARTICULOSPEDIDOS", Modal)
        .derecho("Articulos Pedidos")
        .pasos(QStringList{"propiedad=Modo:1"} + kFechasSeis +
               QStringList{"propiedad=Etiqueta.text:Listados Estadísticos Articulos Pedidos Ventas"});
}

void Almacenes(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("AlmacenesBarra", "Almacenes");
    // Traspases and Comunicaciones open modally without asking a derecho.
    m.item("Traspases1", "Traspases").abre("THTRASPASES", Modal);
    m.item("RegularizaStocks1", "Regulariza Stocks")
        .abre("THREGULASTOCKS", Modal)
        .derecho("RegulaStocks")
        .pasos({"metodo=OcultaColumnaAlmacen"});
    m.item("Comunicaciones1", "Comunicaciones").abre("THCOMUNICACIONES", Modal);
    m.item("RecuperadordeFaltasentreAlmacenes1", "Recuperador de Faltas entre Almacenes")
        .abre("THRECUPERADOR", Modal)
        .marcas(TragaFallos);
    // Tarjetas Clientes is marked oculto() and TragaFallos. It hides TabFinal and shows
    // TabClientes, then focuses EBarras before setting TarjetaCliente.
    m.item("MTarjetasClientes", "Tarjetas Clientes")
        .oculto()
        .abre("THFINTICKETS", Modal)
        .marcas(TragaFallos)
        .pasos({"propiedad=TabFinal.visible:0", "propiedad=TabClientes.visible:1", "foco=EBarras",
                "propiedad=TarjetaCliente:1"});
}

void Calidad(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Calidad1", "Calidad");
    // Diario Incidencias opens once, with maximise and title marked '@', under TragaFallos.
    m.item("DiarioIncidencias1", "Diario Incidencias")
        .abre("THDIARIOINCIDENCIA", Una)
        .derecho("Diario Incidencia")
        .marcas(TragaFallos)
        .pasos({"@maximiza", "@titulo=Introducción DiarioIncidencia"});
    m.item("TiposIncidencias1", "Tipos Incidencias").abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=Tipo Incidencia"});
}

void Empresas(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Otros1", "Empresas");
    m.item("VerCambioIva1", "Ver Cambio Iva").abre("THMONITOR", Modal);
    // A refusal still rebuilds the caption: the routine asks the right itself.
    m.item("FechaparaListados1", "Fecha para Listados")
        .abre("THBUSCARFECHA", Rutina)
        .derecho("BloqueoFecha")
        .marcas(DerechoPropio);
    // Copia Seguridad, Cambio Periodo, Anula Version, Restaura Copia Seguridad and Nueva Empresa
    // open nothing: each gives only its derecho and DerechoPropio.
    m.item("CopiaSeguridad1", "Copia Seguridad").derecho("Copia Seguridad").marcas(DerechoPropio);
    // Cambio Usuario runs THPALABRAPASO as a Rutina with no derecho asked.
    m.item("CambioUsuario1", "Cambio Usuario").abre("THPALABRAPASO", Rutina);
    m.item("CambioPeriodo1", "Cambio Periodo").derecho("Cambio Periodo").marcas(DerechoPropio);
    // Datos Empresa sets Edicion before choosing the page, loads the page's data, and ends by
    // focusing ENombreEmpresa.
    m.item("DatosEmpresa1", "Datos Empresa")
        .abre("THEMPRESAS", Modal)
        .derecho("Datos Empresa")
        .pasos({"propiedad=Edicion:1", "pagina=PEmpresa:TabDalmuro", "metodo=CargaDalmuro", "foco=ENombreEmpresa"});
    // Versión gets no window, derecho or steps.
    m.item("Versin1", "Versión");
    m.item("CambioEmpresa1", "Cambio Empresa")
        .abre("THSELECCIONEMPRESA", Rutina)
        .derecho("Empresas")
        .marcas(DerechoPropio);
    m.item("AnulaVersion1", "Anula Version").derecho("Anula Version").marcas(DerechoPropio);
    m.item("MRestauraCopiaSeguridad", "Restaura Copia Seguridad").derecho("Restaura Copia").marcas(DerechoPropio);
    m.item("NuevaEmpresa1", "Nueva Empresa").derecho("Nueva Empresa").marcas(DerechoPropio);
}

}  // namespace

void MenuFacturacionOtros(ConstructorMenu& m) {
    // The top menus follow Compras in the order of these calls.
    Proyectos(m);
    MenuProduccion(m);
    MoldesCeramicos(m);
    Existencias(m);
    Pedidos(m);
    Almacenes(m);
    Calidad(m);
    Empresas(m);
}
