// The "Ventas" and "Compras" top menus of the standard main menu: sales and purchase documents,
// their listings, invoicing runs and the accounting links.
#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

namespace {

// The range fields of the sales listings; each listing switches off the ranges of the other kinds.
constexpr const char* Reservas = "EReservaD,EReservaH";
// Each constant holds a pair of field names joined by a comma, so several of them joined by Apaga
// give one flat list.
constexpr const char* Pedidos = "EPedidoD,EPedidoH";
constexpr const char* Albaranes = "EAlbaranD,EAlbaranH";
constexpr const char* Facturas = "EFacturaD,EFacturaH";
constexpr const char* Tickets = "ETicketD,ETicketH";

// Apaga({Pedidos, Albaranes, Tickets}) gives
// "apaga=EPedidoD,EPedidoH,EAlbaranD,EAlbaranH,ETicketD,ETicketH", which disables and greys six
// fields.
QString Apaga(const QStringList& Rangos) { return "apaga=" + Rangos.join(','); }
// Tipo(2) gives "propiedad=TipoDocumento:2". The number is passed on as text and converted to the
// property's type.
QString Tipo(int Tipo) { return "propiedad=TipoDocumento:" + QString::number(Tipo); }

// A list combo filled and its first entry chosen.
QStringList Lista(const QString& Combo, const QString& Entradas) {
    // Entries go in first, so index 0 chooses the first new entry, and it does so without running
    // its action. For example, Lista("CEstado", "Todas|Pendientes Facturar|Facturados") leaves
    // "Todas" chosen.
    return {"entradas=" + Combo + ":" + Entradas, "indice=" + Combo + ":0"};
}

// The purchase-entry window: its kind and captions are given only when it is created, so an open
// window keeps the kind it was opened with.
QStringList EntradasCompras(int Clase, const QString& Titulo, const QString& Etiqueta) {
    // Every step carries "@", so nothing runs on a click that finds the window open. The first
    // step also needs the Cunicultor option to be "Si". AjustaPantalla comes last, after the
    // window is maximized.
    return {"@Cunicultor?metodo=ModoCunicultor",    "@" + Tipo(Clase), "@titulo=" + Titulo,
            "@propiedad=Etiqueta.text:" + Etiqueta, "@maximiza",       "@metodo=AjustaPantalla"};
}

// The sales invoicing-run form on one of its undo pages, its process combo reduced to that page.
QStringList Deshacer(const QString& Pagina, const QString& Texto, const QString& Carga) {
    // The page is made current and the caption label set. The process combo is then reduced to a
    // single entry equal to the caption text, which is chosen without running it, and finally the
    // load method named by Carga is invoked, e.g. "metodo=CargaTicketsFacturadosDesde".
    return {"pagina=PFacturarAlbaranes:" + Pagina, "propiedad=Etiqueta.text:" + Texto,
            "entradas=MCFacturarAlbaranesVentas:" + Texto, "indice=MCFacturarAlbaranesVentas:0", "metodo=" + Carga};
}

// The submenu and finSubmenu calls bracket the rows that belong to each submenu. All other rows
// sit under "Ventas1".
void Ventas(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Ventas1", "Ventas");
    // The sales document window and the views window never stay open together.
    m.item("AlbaranesFacturas", "Albaranes y Facturas")
        .atajo("F6")
        .abre("THALBARANESFACTURAS", Una)
        .derecho("AlbaranesFacturas")
        .pasos({"cierra=THVISTASFACTURACION", "@maximiza", "@titulo=Introducción Albaranes Facturas Ventas",
                "metodo=AjustaPantalla"});
    // The consulta step captions "Mantenimiento Ficheros" on creation, maximizes the form and runs
    // the Clientes entry. MuestraClientes has no "@", so it runs on every click, even when the
    // window is already open.
    m.item("Clientes1", "Clientes")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Clientes", "metodo=MuestraClientes"});
    // This row mirrors AlbaranesFacturas. Each closes the other's instance on every click, since
    // "cierra" has no "@", and both use the same caption.
    m.item("MVistasVentas", "Vistas")
        .abre("THVISTASFACTURACION", Una)
        .derecho("AlbaranesFacturas")
        .pasos({"cierra=THALBARANESFACTURAS", "@maximiza", "@titulo=Introducción Albaranes Facturas Ventas",
                "metodo=ModoVentas"});
    // No form is given, so this stays a routine row handled by "MCAMBIOSEMESTRE1Click". If no
    // routine is registered under that name, the user is told, as with an absent form.
    m.item("MCAMBIOSEMESTRE1", "CAMBIO SEMESTRE");
    m.submenu("MBarco", "Barcos");
    m.item("Partes1", "Partes ")
        .abre("THALBARANESOPERARIOS", Una)
        .derecho("AlbaranesFacturas")
        .pasos({"@maximiza", "@titulo=Introducción Partes Operarios"});
    // "muestra" splits the steps: the table entry is opened before showing, and the grid switches
    // to whole-row selection only once the form is shown.
    m.item("Operarios2", "Operarios")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Remuneraciones", "muestra", "rejilla=BRemuneraciones:fila"});
    m.finSubmenu();
    m.item("MChicos", "Chicos").abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=Chicos"});
    // The named handler makes this row take the form, pattern, right, marks and steps of the row
    // called SalidasAlmacen1 in any of the five menus. What is written here stays only when no
    // such row exists.
    m.item("MSalidasAlmacen", "Salidas Almacen")
        .manejador("SalidasAlmacen1Click")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Consumos de Producción")
        .pasos({"metodo=ModoSalidasAlmacen", "maximiza"});
    // Collaborators' outputs leave an open production window where it is and make another.
    m.item("MSalidasColaboradores", "Salidas Colaboradores")
        .abre("THPRODUCCION", Nueva)
        .pasos({"metodo=ModoSalidasColaboradores", "maximiza"});
    m.submenu("MMontajeReferencia", "Montaje Referencia");
    // Before the modal assembly form opens, an open sales document window is closed and its global
    // emptied.
    m.item("Montage1", "Montage").abre("THMONTAJEREFERENCIA", Modal).pasos({"cierra=THALBARANESFACTURAS"});
    // Materiales and Producto Montado also use DeNuevo on THPRODUCCION. Each therefore closes the
    // production window left by another of these rows and sets its own mode on a fresh one.
    m.item("MMateriales", "Materiales").abre("THPRODUCCION", DeNuevo).pasos({"metodo=ModoIntroducciones", "maximiza"});
    m.item("ProductoMontado1", "Producto Montado")
        .abre("THPRODUCCION", DeNuevo)
        .pasos({"metodo=ModoProductosAcabados", "maximiza"});
    m.item("EstadsticaAnticipos1", "Estadística Anticipos")
        .abre("TLESTADISTICASANTICIPOS", Modal)
        .pasos({"metodo=ModoObligatorios"});
    m.finSubmenu();
    m.submenu("MVentasMostrador", "Ventas Mostrador");
    // This is a routine row with F7, handled by "MIntroduccionesMostradorClick".
    m.item("MIntroduccionesMostrador", "Introducciones").atajo("F7");
    // It takes its behaviour from a row named SBInicioCaja if any menu has one. Otherwise it stays
    // a routine row with that handler.
    m.item("MInicioCaja", "Inicio Caja").manejador("SBInicioCajaClick");
    m.finSubmenu();
    m.item("MFidelizar", "Fidelizar").abre("THFIDELIZA", Modal);
    // The calendar's selectedDate gets today's working date, and its Tag is set to 1 before
    // CargaPagosDia loads that day. Being modal, the form is new on each click, so every step
    // always runs.
    m.item("Pagos3", "Pagos Mostrador")
        .abre("THCIERREDIARIOVENTAS", Modal)
        .pasos({"pagina=PCierreDiarioFacturacion:TabPagos", "hoy=CalendarioPagos.selectedDate",
                "propiedad=CalendarioPagos.Tag:1", "metodo=CargaPagosDia"});
    // This row is hidden at design and opens the same closing form as the row above, on the
    // cash-count page instead.
    m.item("CuadreCajaDiario", "Cuadre Caja Diario")
        .oculto()
        .abre("THCIERREDIARIOVENTAS", Modal)
        .pasos({"pagina=PCierreDiarioFacturacion:TabCuadreCaja"});
    m.item("MVentasMensajeria", "Ventas Mensajeria").abre("THALBARANESMENSAJERIA", Modal);
    m.item("VentasAridos", "Ventas Aridos")
        .oculto()
        .abre("THALBARANESARIDOS", Una)
        .pasos({"@maximiza", "@titulo=Albaranes GRANEL"});
    // The whole Estudios submenu is hidden at design.
    m.submenu("MEstudios", "Estudios").oculto();
    // This row shares the Una instance of THALBARANESFACTURAS with F6. If F6 opened it first, none
    // of these "@" steps run and the window does not switch to studies mode.
    m.item("Introducciones3", "Introducciones")
        .abre("THALBARANESFACTURAS", Una)
        .pasos({"@maximiza", "@titulo=Introducción Albaranes Facturas Ventas", "@propiedad=Estudios:1",
                "@metodo=ModoEstudios", "@metodo=AjustaPantalla"});
    m.item("Estadsticas1", "Estadísticas")
        .abre("TLARTICULOSVENTAS", Modal)
        .pasos({"pagina=PArticulosVentas:TabEstudios"});
    m.finSubmenu();
    // The text "0" is converted to the type of CargaDocumentosDesde's single parameter.
    m.item("CargadeAlbaranes1", "Carga de Albaranes")
        .abre("THFACTURARALBARANESVENTAS", Modal)
        .pasos({"pagina=PFacturarAlbaranes:TabAlbaranesCarga", "metodo=CargaDocumentosDesde:0"});
    m.item("SucesosTesoreria1", "Cobros")
        .abre("THCOBROPAGO", Modal)
        .derecho("CobroPago")
        .pasos({"accion=MCCobroPago:Cobros"});
    m.item("ReubicarAlbaranes1", "Reubicar Albaranes")
        .abre("THFACTURARALBARANESVENTAS", Modal)
        .derecho("FacturarAlbaranesVentas")
        .pasos({"propiedad=Etiqueta.text:Reubicar Albaranes Ventas", "pagina=PFacturarAlbaranes:TabCambioPeriodo",
                "metodo=CargaAlbaranesSinFacturar"});
    // The touch mode is invoked only while PantallaTactilCV is "Si". Otherwise the form opens with
    // no steps.
    m.item("FacturarAlbaranes1", "Facturar Albaranes")
        .abre("THFACTURARALBARANESVENTAS", Modal)
        .derecho("FacturarAlbaranesVentas")
        .pasos({"PantallaTactilCV?metodo=ModoFacturarAlbaranesTactil"});
    m.item("CierrePeriodoFacturacin1", "Facturar Tickets");
    // "bloquea" is checked first. While a THMOSTRADOR instance exists, including one a routine
    // registered, the item only warns.
    m.item("MFacturarTicketsCliente", "Facturar Tickets Cliente")
        .oculto()
        .abre("THFACTURARALBARANESVENTAS", Modal)
        .pasos({"bloquea=THMOSTRADOR:Cierre Pantalla TICKETS ...", "metodo=ModoFacturarTicketsCliente"});
    m.item("VentasPeriodicas1", "Facturación Periodica")
        .abre("THFACTURACIONPERIODICA", Modal)
        .derecho("FacturacionPeriodica")
        .pasos({"pagina=PFacturacionPeriodica:TFacturacionPeriodica"});
    // Both rows open the same form and differ only in page, caption and load method, through
    // Deshacer.
    m.submenu("DesHacerFacturacion1", "Deshacer Facturación");
    m.item("Facturas2", "Facturas")
        .abre("THFACTURARALBARANESVENTAS", Modal)
        .derecho("DesHacerFacturacion")
        .pasos(Deshacer("TabDesHacerFacturacion", "Deshacer Facturación", "CargaFacturasDesde"));
    m.item("Tickets3", "Tickets")
        .abre("THFACTURARALBARANESVENTAS", Modal)
        .derecho("DesHacerFacturacion")
        .pasos(Deshacer("TabDeshacerTickets", "Deshacer Facturación Tickets", "CargaTicketsFacturadosDesde"));
    m.finSubmenu();
    // Each document listing disables the range fields of three other kinds. Here six fields are
    // greyed and TipoDocumento becomes 2, in that order.
    m.item("ListadoFacturasVentas", "Listado Facturas")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos({Apaga({Pedidos, Albaranes, Tickets}), Tipo(2), "metodo=CargaFormatosFactura"});
    m.item("ListadoAlbaranesVentas", "Listado Albaranes")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos({Apaga({Pedidos, Facturas, Tickets}), Tipo(1), "metodo=CargaFormatosAlbaran"});
    m.submenu("ListadoRecibosVentas", "Listado Recibos");
    // "false" is converted to a bool for the enabled property of the CCopias child.
    m.item("ListadoRecibos2", "Listado Recibos")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos({Apaga({Pedidos, Albaranes, Tickets}), "propiedad=CCopias.enabled:false", Tipo(3)});
    m.item("VerRecibos1", "Ver Recibos")
        .abre("THVARIOSFACTURACION", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos({"metodo=MuestraRecibos"});
    m.finSubmenu();
    m.item("ListadoTickets1", "Listado Tickets")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos({Apaga({Pedidos, Albaranes, Facturas}), "propiedad=CCopias.enabled:false", Tipo(6)});
    // The customer's reference is an order of its own only where the company uses it.
    m.item("ListadosFacturasEstadisticos", "Listado Facturas Estadísticos")
        .abre("TLTABULARESVENTAS", Modal)
        .derecho("ListadoTabularesDocumentosVentas")
        .pasos(QStringList{Tipo(0), Apaga({Reservas, Pedidos, Albaranes, Tickets}),
                           "!ReferenciaClienteCV?entradas=COrden:Factura|Fecha|Codigo|Representante|Colaborador",
                           "ReferenciaClienteCV?entradas=COrden:Factura|Fecha|Codigo|Representante|Colaborador|"
                           "Referencia Cliente",
                           "indice=COrden:0"} +
               Lista("CEstado", "Todas|Pendientes Contabilizar|Contabilizadas"));
    // The explicit QStringList is needed because a braced list cannot be an operand of +. With it,
    // the three lists concatenate in order.
    m.item("ListadoAlbaranesEstadsticos1", "Listado Albaranes Estadísticos")
        .abre("TLTABULARESVENTAS", Modal)
        .derecho("ListadoTabularesDocumentosVentas")
        .pasos(QStringList{Tipo(1), Apaga({Reservas, Pedidos, Facturas, Tickets})} +
               Lista("COrden", "Albaran|Fecha|Codigo|Representante") +
               Lista("CEstado", "Todas|Pendientes Facturar|Facturados"));
    // Each combo gets a single entry and no "indice" step, unlike the two rows above.
    m.item("ListadoTicketsEstadistcos1", "Listado Tickets Estadistícos")
        .abre("TLTABULARESVENTAS", Modal)
        .derecho("ListadoTabularesDocumentosVentas")
        .pasos({Tipo(4), Apaga({Reservas, Pedidos, Facturas, Albaranes}), "entradas=COrden:Ticket",
                "entradas=CEstado:Todos"});
    m.item("EtiquetasClientes1", "Etiquetas Clientes")
        .abre("TLINVENTARIO", Modal)
        .derecho("Inventario")
        .pasos({"pagina=PInventario:TEtiquetasClientes", "propiedad=Etiqueta.text:Etiquetas Clientes"});
    // The laboratory edition mails from its own page.
    m.item("MEMailsaClientes", "EMails a Clientes")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos({"!EdicionCompleta?pagina=PListaDocumentosVentas:TabCorreos",
                "EdicionCompleta?pagina=PListaDocumentosVentas:TabCorreosKestrima"});
    // With no steps, the form is shown exactly as created.
    m.item("EnlaceContable1", "Enlace Contable ").abre("THENLACEVENTAS", Modal).derecho("EnlaceContable");
}

// The purchase listings below only set TipoDocumento and never disable ranges.
void Compras(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Compras1", "Compras");
    // The kind is 0. Gastos (1) and Mediciones (2) share this Una window, so whichever opens first
    // fixes the kind; Gastos clicked while this window is open shows it still on kind 0.
    m.item("AlbaranesEntradas", "Albaranes y Entradas")
        .atajo("F8")
        .abre("THALBARANESENTRADAS", Una)
        .derecho("AlbaranesEntradas")
        .pasos(EntradasCompras(0, "Introducción Albaranes y Facturas Compras", "Documentos Compras"));
    m.item("MCAMBIOSEMESTRE4", "CAMBIO SEMESTRE");
    m.item("Proveedores2", "Proveedores")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Proveedores", "metodo=MuestraProveedores"});
    m.item("Gastos1", "Gastos")
        .abre("THALBARANESENTRADAS", Una)
        .derecho("AlbaranesEntradas")
        .pasos(EntradasCompras(1, "Introducción Documentos Gastos", "Documentos Gastos"));
    // Like Salidas Almacen, this row defers to a row named M1EntradasAlmacen if one exists,
    // otherwise it keeps what it says here.
    m.item("MEntradasAlmacen", "Entradas Almacen")
        .manejador("M1EntradasAlmacenClick")
        .abre("THPRODUCCION", DeNuevo)
        .derecho("Productos Acabados")
        .pasos({"metodo=ModoProductosAcabados", "maximiza"});
    m.submenu("Mediciones1", "Mediciones");
    // Ctrl+Shift+F8 reaches the measurements kind of the same window.
    m.item("Introducciones4", "Introducciones")
        .atajo("Shift+Ctrl+F8")
        .abre("THALBARANESENTRADAS", Una)
        .derecho("AlbaranesEntradas")
        .pasos(EntradasCompras(2, "Introducción Mediciones", "Mediciones"));
    m.item("PagosyEstadsticas1", "Pagos y Estadísticas").abre("TLMEDICIONES", Modal).derecho("Articulos Ventas");
    m.finSubmenu();
    m.item("FacturarAlbaranesCompras", "Facturar Albaranes")
        .abre("THFACTURARALBARANESCOMPRAS", Modal)
        .derecho("FacturarAlbaranesCompras");
    // This runs the Pagos entry of the process combo. The sales Cobros row runs Cobros on the same
    // form.
    m.item("Pagos1", "Pagos").abre("THCOBROPAGO", Modal).derecho("CobroPago").pasos({"accion=MCCobroPago:Pagos"});
    m.item("ReubicarAlbaranes2", "Reubicar Albaranes")
        .abre("THFACTURARALBARANESCOMPRAS", Modal)
        .derecho("FacturarAlbaranesCompras")
        .pasos({"propiedad=Etiqueta.text:Reubicar Albaranes Compras", "pagina=PFacturarAlbaranes:TabCambioPeriodo",
                "metodo=CargaAlbaranesSinFacturar"});
    m.submenu("SalidasaTerceros1", "Salidas y Entradas a Terceros");
    // "repaint" takes no arguments, so it matches the zero-argument call to BCabTerceros' slot.
    m.item("Mantenimiento1", "Mantenimiento")
        .abre("THTERCEROS", Una)
        .derecho("Terceros")
        .pasos({"maximiza", "metodo=BCabTerceros.repaint"});
    m.item("Listados2", "Listados").abre("TLSALIDASTERCEROS", Modal).derecho("Terceros");
    m.finSubmenu();
    m.item("ListadoEntadasCompras", "Listado Entradas ")
        .abre("TLDOCUMENTOSCOMPRAS", Modal)
        .derecho("ListadoDocumentosCompras")
        .pasos({Tipo(2)});
    m.item("ListadoAlbaranesCompras", "Listado Albaranes")
        .abre("TLDOCUMENTOSCOMPRAS", Modal)
        .derecho("ListadoDocumentosCompras")
        .pasos({Tipo(1)});
    m.item("ListadoRecibosCompras", "Listado Recibos")
        .abre("TLDOCUMENTOSCOMPRAS", Modal)
        .derecho("ListadoDocumentosCompras")
        .pasos({Tipo(3)});
    m.item("ListadoEstadisticosEntradasCompras", "Listado Entradas Estadísticos")
        .abre("TLTABULARESCOMPRAS", Modal)
        .derecho("ListadoTabularesDocumentosCompras")
        .pasos(QStringList{Tipo(0)} + Lista("COrden", "Entrada|Fecha|Codigo|Representante") +
               Lista("CEstado", "Todas|Pendientes Contabilizar|Contabilizadas"));
    m.item("ListadoEstadisticosAlbaranesCompras", "Listado Albaranes Estadísticos")
        .abre("TLTABULARESCOMPRAS", Modal)
        .derecho("ListadoTabularesDocumentosCompras")
        .pasos(QStringList{Tipo(1)} + Lista("COrden", "Albaran|Fecha Albaran|Codigo|Representante") +
               Lista("CEstado", "Todos|Pendientes Facturar|Facturados"));
    m.item("CierreDiarioC1", "Cierre Diario Compras")
        .abre("THCIERREDIARIOCOMPRAS", Modal)
        .derecho("CierreDiarioFacturacion");
    m.item("EnalceCompras1", "Enlace Contable").abre("THENLACECOMPRAS", Modal).derecho("EnlaceContable");
}

}  // namespace

// Ventas is built first, so its top menu comes before Compras in the item list.
void MenuVentasCompras(ConstructorMenu& m) {
    Ventas(m);
    Compras(m);
}
