// The dental-laboratory main menu: patients, clinics, doctors, materials and products, work entry,
// deliveries, work orders and their listings, and the company's accounting and treasury items.
// Rows naming another item's handler behave as that item does.
#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

namespace {

// The listing presets of the laboratory: ranges switched off, document kind, the laboratory page
// and the state list with its first entry chosen.
QStringList ListadoKestrima(const QString& Apagados, int Tipo, const QString& Paginas, const QString& Estados) {
    // Builds five steps in a fixed order from the arguments. The invoice listing passes
    // ("POrdenD,POrdenH,PAlbaranD,PAlbaranH", 2, "PListaDocumentosVentas", "Todas|Pendientes
    // Contabilizar|Contabilizadas") and gets apaga=POrdenD,POrdenH,PAlbaranD,PAlbaranH,
    // propiedad=TipoDocumento:2, pagina=PListaDocumentosVentas:TKestrima,
    // entradas=PEstado:Todas|Pendientes Contabilizar|Contabilizadas and indice=PEstado:0. The
    // entries step comes before the index step that picks the first entry.
    return {"apaga=" + Apagados, "propiedad=TipoDocumento:" + QString::number(Tipo), "pagina=" + Paginas + ":TKestrima",
            "entradas=PEstado:" + Estados, "indice=PEstado:0"};
}

// The laboratory utilities form on one page, its process combo reduced to one entry.
QStringList VariosProtesis(const QString& Pagina, const QString& Etiqueta, const QString& Entrada,
                           const QString& Tamano) {
    // Each argument fills one step untouched, so a trailing space in the label is kept.
    // Explotación passes ("TExplotacion", "Resultados ", "Resultado Explotación", "780,550") and
    // gets pagina=PVariosProtesis:TExplotacion, propiedad=EtiquetaVariosProtesis.text:Resultados ,
    // entradas=MCVariosProtesis:Resultado Explotación and tamano=780,550.
    return {"pagina=PVariosProtesis:" + Pagina, "propiedad=EtiquetaVariosProtesis.text:" + Etiqueta,
            "entradas=MCVariosProtesis:" + Entrada, "tamano=" + Tamano};
}

// Emits the Ficheros top menu. Its consulta rows list the query, their Muestra method,
// AjustaRejillas and eventos in that order, while its table rows start with the tabla step.
void Ficheros(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Ficheros3", "Ficheros");
    // Pacientes is the only consulta row of this menu without a derecho. Clínicas, Doctores and
    // Proveedores carry derecho Ficheros.
    m.item("Pacientes1", "Pacientes")
        .abre("THCONSULTAS", Una)
        .pasos({"consulta=Pacientes", "metodo=MuestraPacientes", "metodo=AjustaRejillas", "eventos"});
    m.item("Clnicas1", "Clínicas")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Clínicas", "metodo=MuestraClinicas", "metodo=AjustaRejillas", "eventos"});
    m.item("Doctores1", "Doctores")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Doctores", "metodo=MuestraDoctores", "metodo=AjustaRejillas", "eventos"});
    m.item("Operarios1", "Operarios")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Operarios", "rejilla=BRepresentantes:fila", "metodo=AjustaRejillas"});
    m.item("Proveedores1", "Proveedores")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Proveedores", "rejilla=BProveedores:fila", "eventos"});
    m.item("Gastos3", "Gastos")
        .abre("THTABLAS", Una)
        .marcas(TragaFallos)
        .pasos({"tabla=Gastos Autonomos", "metodo=AjustaRejillas"});
    m.item("FormasPago1", "Formas Pago")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Formas Pago", "metodo=AjustaRejillas"});
    // Usuarios places muestra before positioning the BUsuarios grid row. Operarios and Proveedores
    // set their grid row with no muestra step.
    m.item("Usuarios1", "Usuarios")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Usuarios", "metodo=AjustaRejillas", "muestra", "rejilla=BUsuarios:fila"});
    m.item("Tablas1", "Tablas").abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=", "metodo=AjustaRejillas"});
    // CorreosElectrnicos1Click is the handler name of the Correos Electrónicos row of the General
    // menu. AudaenLinea1 and AsistenciaRemota2 below name the handlers of that menu's
    // AyudaenLinea1 and AsistenciaRemotaporIP1 rows.
    m.item("CorreosElectrnicos2", "Correos Electrónicos").manejador("CorreosElectrnicos1Click");
    // RechazoSinAviso appears only on this row and on Entrega Trabajos. The steps come from
    // VariosProtesis.
    m.item("Explotacin2", "Explotación")
        .abre("THVARIOSPROTESIS", Modal)
        .derecho("Explotacion")
        .marcas(RechazoSinAviso)
        .pasos(VariosProtesis("TExplotacion", "Resultados ", "Resultado Explotación", "780,550"));
    m.item("AudaenLinea1", "Auda en Linea").atajo("F1").manejador("AyudaenLinea1Click");
    m.item("DiseoDocumentos2", "Diseño Documentos")
        .abre("THDOCUMENTOS", Modal)
        .derecho("Diseño Documentos")
        .pasos({"titulo=Diseño Documentos"});
    m.item("ConfiguraParametros1", "Parametrización")
        .abre("THPARAMETROS", Modal)
        .derecho("Configuración Sistema")
        .pasos({"titulo=Configuración Sistema"});
    m.item("VerPiloto1", "Ver Piloto").abre("THPILOTO", Nueva);
    // This hidden row opens the same form with the same derecho as the visible HiperModificador
    // row of the General menu, and adds a Shift+Ctrl+F9 shortcut.
    m.item("HiperModificador2", "HiperModificador")
        .atajo("Shift+Ctrl+F9")
        .oculto()
        .abre("THHIPERMODIFICADOR", Modal)
        .derecho("HiperModificador");
    m.item("AsistenciaRemota2", "Asistencia Remota").manejador("AsistenciaRemotaporIP1Click");
    m.item("ActualizacinporInternet1", "Actualización por Internet");
    m.item("Comunicaciones3", "Comunicaciones").abre("THCOMUNICACIONES", Modal).derecho("Comunicaciones");
    // The confirma step is listed first, so its question precedes crea and CargaNuevaDeclaracion.
    // A Rutina row with crea before a method matches the PDF row of the General menu.
    m.item("CargarNuevoFormatoDeclaracion1", "Cargar Nuevo Formato Declaracion")
        .abre("THDOCUMENTOS", Rutina)
        .pasos({"confirma=Esta Ud. Seguro de Importar Nuevo Formato de Declaración de Conformidad ...", "crea",
                "metodo=CargaNuevaDeclaracion"});
}

void Almacen(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Almacen1", "Almacen");
    m.item("Materiales1", "Materiales")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Materiales", "metodo=MuestraMateriales", "metodo=AjustaRejillas", "eventos"});
    m.item("Productos1", "Productos")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Productos", "metodo=MuestraProductos", "metodo=AjustaRejillas", "eventos"});
    // "Fases" is an action of the code-table form without an entry of its combo.
    m.item("Fases1", "Fases").abre("THTABLAS", Una).marcas(TragaFallos).pasos({"tabla=Fases", "metodo=AjustaRejillas"});
    m.item("GeneradordeTrifas1", "Generador de Tarifas").abre("THGENERATARIFAS", Modal).derecho("GeneraTarifas");
    // Generador de Tarifas and Listado Incidencias share the GeneraTarifas derecho although they
    // open different forms. This row sets page, combo entry and size without the helper because it
    // has no label step.
    m.item("ListadoIncidencias1", "Listado Incidencias")
        .abre("THVARIOSPROTESIS", Modal)
        .derecho("GeneraTarifas")
        .pasos({"pagina=PVariosProtesis:TabIncidencias", "entradas=MCVariosProtesis:Listado Incidencias",
                "tamano=666,500"});
    m.item("ListadoTrifasGenrico1", "Listado Tárifas Genérico").abre("TLTARIFAS", Modal).derecho("Tarifas");
    m.item("MAsignarOperario", "Asignar Operario").abre("THASIGNAROPERARIO", Modal);
    m.item("MEstadisticaOperario", "Estadistíca Operario").abre("TLESTADISTICAOPERARIOS", Modal);
}

// Emits the Ventas top menu. Its rows open THINTRODUCCIONESPROTESIS entry screens, the
// THVARIOSPROTESIS utilities form, the THFACTURARALBARANESVENTAS form or one of the TL listing
// forms.
void Ventas(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Ventas2", "Ventas");
    // Introducciones and Trabajos Parciales share every step except propiedad=Modo, which is 0
    // here and 1 there. Only this row has the F3 shortcut, and all their steps carry the '@'
    // prefix.
    m.item("Introducciones2", "Introducciones")
        .atajo("F3")
        .abre("THINTRODUCCIONESPROTESIS", Una)
        .pasos({"@maximiza", "@titulo=Introducción Albaranes Facturas Ventas", "@propiedad=Modo:0",
                "@metodo=ModoTrabajosParciales", "@metodo=AjustaPantalla"});
    m.item("MTrabajosParciales", "Trabajos Parciales")
        .abre("THINTRODUCCIONESPROTESIS", Una)
        .pasos({"@maximiza", "@titulo=Introducción Albaranes Facturas Ventas", "@propiedad=Modo:1",
                "@metodo=ModoTrabajosParciales", "@metodo=AjustaPantalla"});
    // Entrega Trabajos loads its data with CargaEntregaTrabajos right after choosing the page and
    // before the label, combo entry and size. The VariosProtesis helper has no load step, so this
    // row spells its steps out.
    m.item("EntregaTrabajos1", "Entrega Trabajos")
        .atajo("F4")
        .abre("THVARIOSPROTESIS", Modal)
        .derecho("Articulos Ventas")
        .marcas(RechazoSinAviso)
        .pasos({"pagina=PVariosProtesis:TEntregaTrabajos", "metodo=CargaEntregaTrabajos",
                "propiedad=EtiquetaVariosProtesis.text:Entregas ", "entradas=MCVariosProtesis:Entrega Trabajos",
                "tamano=770,550"});
    // Two pagina steps select pages on two different page controls, PVariosProtesis and
    // PTrabajosPendientes, before the label is set.
    m.item("Calendario1", "Calendario")
        .abre("THVARIOSPROTESIS", Modal)
        .pasos({"pagina=PVariosProtesis:TCalendario", "metodo=CargaCalendarioEntregas",
                "pagina=PTrabajosPendientes:TTrabajosPendientes",
                "propiedad=EtiquetaVariosProtesis.text:Calendario Agenda ",
                "entradas=MCVariosProtesis:Calendario Agenda", "tamano=666,500"});
    // The helper's four steps come first and the two extra steps are appended after them. The last
    // step is therefore foco=ENumeroLote, after pagina=PControlLotes:TLotes.
    m.item("ControlLotes1", "Control Lotes")
        .abre("THVARIOSPROTESIS", Modal)
        .pasos(VariosProtesis("TControlLotes", "Controles ", "Control Lotes", "800,500") +
               QStringList{"pagina=PControlLotes:TLotes", "foco=ENumeroLote"});
    // Presupuestos follows the '@' pattern of Introducciones with Modo:0, but calls
    // ModoPresupuestos instead of ModoTrabajosParciales.
    m.item("Presupuestos1", "Presupuestos")
        .abre("THINTRODUCCIONESPROTESIS", Una)
        .pasos({"@maximiza", "@titulo=Introducción Presupuestos", "@propiedad=Modo:0", "@metodo=ModoPresupuestos",
                "@metodo=AjustaPantalla"});
    m.item("MAlbaranarOrdenes", "Albaranar Ordenes")
        .abre("THVARIOSPROTESIS", Modal)
        .pasos(VariosProtesis("TabAlbaranarOrdenes", "Albaranar Ordenes ", "Albaranar Ordenes", "666,500"));
    m.item("FacturarAlbaranes2", "Facturar Albaranes")
        .abre("THVARIOSPROTESIS", Modal)
        .pasos(VariosProtesis("TabFacturarAlbaranes", "Facturar Albaranes ", "Facturar Albaranes", "666,500"));
    // Control Albaranes and DesHacer Facturación share the form, the DesHacerFacturacion derecho
    // and the Deshacer Facturación label. They differ in page, combo entry and load method, and
    // both set the combo to index 0 after its entries.
    m.item("ControlAlbaranes1", "Control Albaranes")
        .abre("THFACTURARALBARANESVENTAS", Modal)
        .derecho("DesHacerFacturacion")
        .pasos({"pagina=PFacturarAlbaranes:TabAlbaranesBloqueados", "propiedad=Etiqueta.text:Deshacer Facturación",
                "entradas=MCFacturarAlbaranesVentas:Control Albaranes", "indice=MCFacturarAlbaranesVentas:0",
                "metodo=CargaControlAlbaranes"});
    m.item("DesHacerFacturacin1", "DesHacer Facturación")
        .abre("THFACTURARALBARANESVENTAS", Modal)
        .derecho("DesHacerFacturacion")
        .pasos({"pagina=PFacturarAlbaranes:TabDesHacerFacturacion", "propiedad=Etiqueta.text:Deshacer Facturación",
                "entradas=MCFacturarAlbaranesVentas:Deshacer Facturación", "indice=MCFacturarAlbaranesVentas:0",
                "metodo=CargaFacturasDesde"});
    // Here the page step comes after the combo steps, just before CargaAlbaranesSinFacturar. The
    // derecho is FacturarAlbaranesVentas rather than DesHacerFacturacion.
    m.item("ReubicarAlbaranes3", "Cambio de AÑO Albaranes y Ordenes")
        .abre("THFACTURARALBARANESVENTAS", Modal)
        .derecho("FacturarAlbaranesVentas")
        .pasos({"propiedad=Etiqueta.text:Cambio Año Albaranes",
                "entradas=MCFacturarAlbaranesVentas:Cambio Año Albaranes", "indice=MCFacturarAlbaranesVentas:0",
                "pagina=PFacturarAlbaranes:TabCambioPeriodo", "metodo=CargaAlbaranesSinFacturar"});
    // The three document listings vary the ranges switched off and the kind. Invoices pass 2 and
    // turn off the order and delivery-note ranges, delivery notes pass 1, and orders pass 4.
    m.item("ListadoFacturas1", "Listado Facturas ")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos(ListadoKestrima("POrdenD,POrdenH,PAlbaranD,PAlbaranH", 2, "PListaDocumentosVentas",
                               "Todas|Pendientes Contabilizar|Contabilizadas"));
    m.item("ListadoAlbaranes1", "Listado Albaranes")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos(ListadoKestrima("POrdenD,POrdenH,PFacturaD,PFacturaH", 1, "PListaDocumentosVentas",
                               "Todos|Pendientes Facturar|Facturados"));
    m.item("ListadoOrdenes1", "Listado Ordenes")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos(ListadoKestrima("PFacturaD,PFacturaH,PAlbaranD,PAlbaranH", 4, "PListaDocumentosVentas",
                               "Todos|Pendientes Servir|Servidos"));
    // This is the same preset as Listado Albaranes (kind 1, same ranges and states) with one
    // conditional step prepended. QStringList concatenation keeps that step first.
    m.item("ListadoDeclarionesConformidad1", "Listado Declaraciones Conformidad")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos(QStringList{"TrabajoParcialPR?etiqueta=PAlbaranD:Nº Declaración"} +
               ListadoKestrima("POrdenD,POrdenH,PFacturaD,PFacturaH", 1, "PListaDocumentosVentas",
                               "Todos|Pendientes Facturar|Facturados"));
    m.item("ListadoCobros1", "Listado Cobros ")
        .abre("THVARIOSPROTESIS", Modal)
        .pasos(VariosProtesis("TabCobrosTotales", "Cobros Totales ", "Cobros", "666,500"));
    // Receipts pass kind 3 and also switch off the clinic, doctor and patient ranges, ten range
    // controls in all. The literal is split over two lines and joined by the compiler into one
    // comma-separated string.
    m.item("ListadoRecibos1", "Listado Recibos")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos(ListadoKestrima("POrdenD,POrdenH,PAlbaranD,PAlbaranH,PClinicaD,PClinicaH,PDoctorD,PDoctorH,PPacienteD,"
                               "PPacienteH",
                               3, "PListaDocumentosVentas", "Todas|Pendientes Contabilizar|Contabilizadas"));
    m.item("ListadoEtiquetasClientes1", "Listado Etiquetas Clientes")
        .abre("TLINVENTARIO", Modal)
        .derecho("Inventario")
        .pasos({"pagina=PInventario:TabEtiquetasClinicas"});
    // The two page steps share the EdicionCompleta condition, one with a leading '!', and choose
    // between TabCorreos and TabCorreosKestrima. This row also names a handler besides its abre.
    m.item("FacturacincompletaViaEMail1", "Facturación completa Via EMail")
        .manejador("MEMailsaClientesClick")
        .abre("TLDOCUMENTOSVENTAS", Modal)
        .derecho("ListadoDocumentosVentas")
        .pasos({"!EdicionCompleta?pagina=PListaDocumentosVentas:TabCorreos",
                "EdicionCompleta?pagina=PListaDocumentosVentas:TabCorreosKestrima"});
    // The statistics rows spell their steps inline: kind first, then ranges, then the POrden and
    // PEstado combos each followed by index 0, and the page last. They pass 0, 1 and 3 for
    // invoices, delivery notes and orders, not the 2, 1 and 4 of the document listings.
    m.item("ListadoEstadsticosFacturas1", "Listado Estadístico Facturas")
        .abre("TLTABULARESVENTAS", Modal)
        .derecho("ListadoTabularesDocumentosVentas")
        .pasos({"propiedad=TipoDocumento:0", "apaga=POrdenD,POrdenH,PAlbaranD,PAlbaranH",
                "entradas=POrden:Documento|Documento|Clínica|Doctor|Paciente", "indice=POrden:0",
                "entradas=PEstado:Todas|Pendientes Contabilizar|Contabilizadas", "indice=PEstado:0",
                "pagina=PTabularesVentas:TKestrima"});
    m.item("ListadoEstadsticoAlbaranes1", "Listado Estadístico Albaranes")
        .abre("TLTABULARESVENTAS", Modal)
        .derecho("ListadoTabularesDocumentosVentas")
        .pasos({"propiedad=TipoDocumento:1", "apaga=POrdenD,POrdenH,PFacturaD,PFacturaH",
                "entradas=POrden:Documento|Clínica|Doctor|Paciente", "indice=POrden:0",
                "entradas=PEstado:Todos|Pendientes Facturar|Facturados", "indice=PEstado:0",
                "pagina=PTabularesVentas:TKestrima"});
    m.item("ListadoEstadsticoOrdenes1", "Listado Estadístico Ordenes")
        .abre("TLTABULARESVENTAS", Modal)
        .derecho("ListadoTabularesDocumentosVentas")
        .pasos({"propiedad=TipoDocumento:3", "apaga=PFacturaD,PFacturaH,PAlbaranD,PAlbaranH",
                "entradas=POrden:Documento|Clínica|Doctor|Paciente", "indice=POrden:0",
                "entradas=PEstado:Todas|Pendientes Servir|Servidas", "indice=PEstado:0",
                "pagina=PTabularesVentas:TKestrima"});
    // The two rows mirror each other. Products switch off the material range and set Productos:1,
    // and materials switch off the product range and set Productos:0.
    m.item("EstadsticaProductos1", "Estadística de Productos")
        .abre("TLARTICULOSVENTAS", Modal)
        .derecho("Articulos Ventas")
        .pasos({"apaga=PMaterialD,PMaterialH", "pagina=PArticulosVentas:TKestrima", "propiedad=Productos:1"});
    m.item("EstadsticadeConsumos1", "Estadística de Materiales")
        .abre("TLARTICULOSVENTAS", Modal)
        .derecho("Articulos Ventas")
        .pasos({"apaga=PProductoD,PProductoH", "pagina=PArticulosVentas:TKestrima", "propiedad=Productos:0"});
}

// Calls superior three times, for Compras, Tesorería and Sociedades, with the rows of each written
// after its call.
void Contabilidad(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Compras2", "Compras");
    m.item("RegistroComprasYGastos1", "Registro Compras Y Gastos")
        .abre("THAUTONOMOS", Una)
        .marcas(TragaFallos)
        .pasos({"@maximiza", "@propiedad=Etiqueta.text:Compras y Gastos", "@titulo=Resgistro Compras Y Gastos ",
                "@metodo=ModoGastos", "@metodo=AjustaPantalla"});
    m.item("ListadoEstadsticosComprasYGastos1", "Listado Estadísticos Compras Y Gastos")
        .abre("TLRESUMENAUTONOMOS", Modal)
        .derecho("BalanceAutonomos");

    m.superior("Tesorera1", "Tesorería");
    m.item("Vencimientos2", "Vencimientos").manejador("VencimientosClick");
    m.item("RemesaCobros1", "Remesa Cobros").manejador("GestionRemesas1Click");
    m.item("Bancos2", "Bancos").manejador("Bancos1Click");
    // EnlaceFacturacin1Click names the handler of the Enlace Facturación row of Sociedades below,
    // which opens THENLACEVENTAS modally.
    m.item("EnlazrVentas1", "Enlace Facturación").manejador("EnlaceFacturacin1Click");

    m.superior("Sociedades1", "Sociedades");
    m.item("Apuntes3", "Apuntes").atajo("F5").manejador("Apuntes1Click");
    m.item("MExtactoKestrima", "Extractos").atajo("F4").manejador("MExtractoContabilidadClick");
    m.item("Cuentas4", "Cuentas").atajo("F3").manejador("Cuentas2Click");
    // P1 opens nothing itself. Its only step, pulsa=Proveedores1, names the Proveedores row of the
    // Ficheros menu, so renaming that row's object name breaks this reference.
    m.item("P1", "Proveedores").pasos({"pulsa=Proveedores1"});
    // Clientes repeats the consulta pattern with MuestraClientes but, unlike the Ficheros consulta
    // rows, has no AjustaRejillas step.
    m.item("C2", "Clientes")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=Clientes", "metodo=MuestraClientes", "eventos"});
    m.item("Explotacin4", "Explotación").manejador("Explotacin1Click");
    m.item("SumasySaldos3", "Sumas y Saldos").manejador("SumasYsaldos1Click");
    m.item("MayoresyDiario2", "Mayores y Diario").manejador("Mayores1Click");
    m.item("O2", "Operaciones con Terceros").manejador("OperacionesTerceros3471Click");
    m.item("EnlaceFacturacin1", "Enlace Facturación").abre("THENLACEVENTAS", Modal);
    m.item("C1", "Cuentas Anuales 2008").manejador("CuentasAnuales20081Click");
    // N106 is the only row in either menu with the GuardaPeriodo mark.
    m.item("N106", "Nuevo Plan 2008")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .marcas(GuardaPeriodo)
        .pasos({"tabla=Nuevo Plan"});
    m.item("CuentasAnuales3", "Cuentas Anuales").manejador("MCuentasAnualesClick");
    m.item("PlanGeneralContable3", "Plan General Contable").manejador("MPlanGeneralContableClick");
}

// Calls superior for Empresas and Demostración. The rows marked DerechoPropio are
// FechaparaListados2, RestauraCopiaSeguridad2, AnulaVersion2 and CambioEmpresa2, and each of them
// also sets a derecho.
void Empresas(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Empresas2", "Empresas");
    m.item("FechaparaListados2", "Fecha para Listados")
        .manejador("FechaparaListados1Click")
        .abre("THBUSCARFECHA", Rutina)
        .derecho("BloqueoFecha")
        .marcas(DerechoPropio);
    m.item("CopiasSeguridad1", "Copias Seguridad");
    m.item("CambioPeriodo2", "Cambio Periodo").manejador("CambioPeriodo1Click");
    m.item("Version1", "Version");
    // Acerca De hides PNVariosProtesis and MCVariosProtesis with visible:0 before choosing the
    // page and size. Unlike the VariosProtesis helper rows, it sets no label or combo entry.
    m.item("AcercaDe1", "Acerca De ")
        .abre("THVARIOSPROTESIS", Modal)
        .pasos({"propiedad=PNVariosProtesis.visible:0", "propiedad=MCVariosProtesis.visible:0",
                "pagina=PVariosProtesis:TabAcercaDe", "tamano=500,350"});
    m.item("RestauraCopiaSeguridad2", "Restaura Copia Seguridad").derecho("Restaura Copia").marcas(DerechoPropio);
    // The company form's edit mark, laboratory page and load step.
    m.item("DatosEmpresa2", "Datos Empresa")
        .abre("THEMPRESAS", Modal)
        .pasos({"propiedad=Edicion:1", "pagina=PEmpresa:TabKestrima", "metodo=CargaKestrima", "foco=ENombreEmpresaP"});
    m.item("AnulaVersion2", "Anula Version").derecho("Anula Version").marcas(DerechoPropio);
    // Cambio Empresa is marked oculto and declares Shift+Ctrl+F10. Like Fecha para Listados, it
    // opens its form as a Rutina.
    m.item("CambioEmpresa2", "Cambio Empresa")
        .atajo("Shift+Ctrl+F10")
        .oculto()
        .abre("THSELECCIONEMPRESA", Rutina)
        .derecho("Empresas")
        .marcas(DerechoPropio);

    m.superior("Demostracin1", "Demostración");
    // MAPrueba and MAKestrima carry only their names and captions.
    m.item("MAPrueba", "Cambio a Prueba");
    m.item("MAKestrima", "Cambio a Kestrima");
}

}  // namespace

// Builds the whole menu on one builder named MMenuKestrima. The five section functions run in this
// order, each making its superior and item calls, and menu() is taken only after the last of them.
DefinicionMenu MenuKestrima() {
    ConstructorMenu m(QStringLiteral("MMenuKestrima"));
    Ficheros(m);
    Almacen(m);
    Ventas(m);
    Contabilidad(m);
    Empresas(m);
    return m.menu();
}
