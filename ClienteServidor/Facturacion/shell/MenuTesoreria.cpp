// The top menu "Tesoreria" of the standard main menu: due dates, collections and payments,
// cash journal, remittances and bank books.
#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

// Appends the treasury top menu to the builder, one chained call per row: shortcut, form class and
// opening pattern, right, marks and preset steps. The rows reach the menu in call order, so the
// order of these statements is the order the user sees. When an item is clicked, the dispatch
// checks the right, then applies the pattern, then runs the steps between creation and showing.
// The last row opens no form, so it runs whatever routine is registered under its default handler
// "DescargaRiesgos1Click".
void MenuTesoreria(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Tesoreria1", "Tesoreria");
    // With pattern Una a second click shows the window already open. The "@" steps then run only
    // on creation, so a window the user resized keeps its size. TragaFallos logs a failure instead
    // of showing an error box.
    m.item("Vencimientos", "Vencimientos")
        .atajo("Ctrl+F11")
        .abre("THTESORERIA", Una)
        .derecho("Tesoreria")
        .marcas(TragaFallos)
        .pasos({"@maximiza", "@titulo=Mantenimiento Tesoreria"});
    // Cobros and Pagos open the same extracts form modally, a new instance on every click; only
    // the method invoked chooses the mode. The next rows reuse this form with other captions and
    // methods.
    m.item("MCobros", "Cobros").abre("THTESORERIAEXTRACTOS", Modal).pasos({"metodo=ModoCobros"});
    m.item("MPagos", "Pagos").abre("THTESORERIAEXTRACTOS", Modal).pasos({"metodo=ModoPagos"});
    m.item("DiarioCobrosPagos1", "Diario Cobros Pagos")
        .abre("THDIARIOCAJA", Modal)
        .derecho("DiarioCaja")
        .pasos({"metodo=CargaTesorerias", "titulo=Lista Diario Tesoreria"});
    m.item("Extractos1", "Extractos")
        .abre("THTESORERIAEXTRACTOS", Modal)
        .derecho("TesoreriaExtractos")
        .marcas(TragaFallos)
        .pasos({"titulo=Listados Tesoreria"});
    m.item("EspecialCrditoyCaucin1", "Especial Crédito y Caución")
        .abre("THTESORERIAEXTRACTOS", Modal)
        .derecho("EspecialCréditoYCaución")
        .marcas(TragaFallos)
        .pasos({"titulo=Listados Tesoreria", "metodo=ModoCreditoCaucion"});
    m.item("EspecialRiesgoCliente1", "Especial Riesgo Cliente")
        .abre("THRIESGOCLIENTE", Modal)
        .derecho("EspecialRiesgoCliente")
        .marcas(TragaFallos)
        .pasos({"titulo=Riesgo Cliente", "metodo=MuestraRiesgos"});
    // Order matters here: the combo's entries are replaced first, so "indice=MCRemesas:0" picks
    // the first new entry without running it. Then "accion" runs the collection remittance, and
    // the buttons and captions are set for collections.
    m.item("GestionRemesas1", "Remesas Cobros")
        .abre("THREMESAS", Modal)
        .derecho("CobroPago")
        .pasos({"entradas=MCRemesas:Confeccionar Remesa Cobros|Ver Remesas Cobros|Disquette Norma58 sin Riesgo|"
                "Hacer Remesa y Facturas|Formato Sepa 19",
                "indice=MCRemesas:0", "accion=MCRemesas:Confeccionar Remesa Cobros", "propiedad=Modo:0",
                "propiedad=BNorma19.visible:1", "propiedad=BNorma58.visible:1", "propiedad=BNorma32.visible:1",
                "propiedad=BContabiliza.visible:1", "propiedad=BDocumento.visible:0", "propiedad=BNorma34.visible:0",
                "propiedad=BCartas.visible:0", "etiqueta=ECodigoD:Clientes",
                "propiedad=BBuscar.text:Buscar COBROS Pendientes para REMESAR", "columna=BPendiente:0:titulo:Cliente",
                "columna=BPendiente:2:campo:Cobro"});
    // Here Modo is written as 1 before the action runs, and PagosExecute is invoked before the
    // search caption and grid columns are set for suppliers.
    m.item("RemesaPagos1", "Remesa Pagos")
        .abre("THREMESAS", Modal)
        .derecho("CobroPago")
        .pasos({"entradas=MCRemesas:Confeccionar Remesa Pagos|Ver Remesas Pagos", "indice=MCRemesas:0",
                "propiedad=Modo:1", "accion=MCRemesas:Confeccionar Remesa Pagos", "propiedad=BNorma19.visible:0",
                "propiedad=BNorma58.visible:0", "propiedad=BNorma32.visible:0", "propiedad=BDocumento.visible:1",
                "propiedad=BNorma34.visible:1", "propiedad=BContabiliza.visible:1", "propiedad=BCartas.visible:1",
                "etiqueta=ECodigoD:Proveed", "metodo=PagosExecute",
                "propiedad=BBuscar.text:Buscar PAGOS Pendientes para REMESAR", "columna=BPendiente:0:titulo:Prov.",
                "columna=BPendiente:2:campo:Pago"});
    m.item("EnlaceDiarioCaja1", "Enlace Diario Caja")
        .abre("THDIARIOCAJA", Modal)
        .derecho("DiarioCaja")
        .pasos({"titulo=Mantenimiento DiarioCaja"});
    m.item("Cuentas2", "Cuentas").abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=Cuentas Contabilidad"});
    m.item("Libroancos1", "Libro Bancos")
        .abre("THCUENTASCORRIENTES", Modal)
        .derecho("Tesoreria")
        .marcas(TragaFallos)
        .pasos({"titulo=Mantenimiento Tesoreria"});
    m.item("DescargaRiesgos1", "Descarga Riesgos");
}
