// The top menu "Contabilidad" of the standard main menu: journal, extracts, charts, VAT, annual
// accounts and the self-employed books.
#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

// The calls run in the order of the menu's entries. The items between submenu("MAutonomos") and
// finSubmenu() form the Autónomos submenu.
void MenuContabilidad(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Contabilidad1", "Contabilidad");
    // Apuntes and Extractos are set up alike: an F key, one window, TragaFallos, and steps marked
    // '@' for department, maximise and title.
    m.item("Apuntes1", "Apuntes")
        .atajo("F5")
        .abre("THAPUNTES", Una)
        .derecho("Apuntes")
        .marcas(TragaFallos)
        .pasos({"departamento", "@maximiza", "@titulo=Introducción Apuntes Contables"});
    // CAMBIO SEMESTRE gets only its name and caption: it opens nothing and asks no derecho.
    m.item("MCAMBIOSEMESTRE3", "CAMBIO SEMESTRE");
    m.item("MExtractoContabilidad", "Extractos")
        .atajo("F4")
        .abre("THEXTRACTOS", Una)
        .derecho("Extractos")
        .marcas(TragaFallos)
        .pasos({"departamento", "@maximiza", "@titulo=Extractos Contables"});
    m.item("Cuentas1", "Cuentas")
        .atajo("F3")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Cuentas Contabilidad"});
    // Bancos reuses the tables window and its "Tablas" derecho, and adds two steps after the
    // table: the grid adjustment, then BBanco in consulta.
    m.item("Bancos1", "Bancos")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Bancos", "metodo=AjustaRejillas", "rejilla=BBanco:consulta"});
    // This and Inmovilizado under Autónomos share THAMORTIZACIONES. Here CTipoEmpresa is
    // Sociedades; there it is Autónomos, with CTipoAmortizacion set to Trimestral.
    m.item("Amortizaciones1", "Amortizaciones")
        .abre("THAMORTIZACIONES", Modal)
        .derecho("Amortizaciones")
        .pasos({"propiedad=CTipoEmpresa.currentText:Sociedades"});
    // The same window serves the Autónomos entry, which differs by Autonomos set to 1 instead of
    // 0, followed by muestra and reabremenu.
    m.item("LiquidacindeIva1", "Liquidación de Iva ( 303, 300, 390 )")
        .abre("THLIQUIDACIONIVA", Modal)
        .derecho("LiquidacionIva")
        .pasos({"propiedad=Autonomos:0"});
    m.item("Explotacin1", "Explotación").abre("THEXPLOTACION", Modal).derecho("Explotacion");
    m.item("SumasYsaldos1", "Sumas y Saldos")
        .abre("TLSUMASYSALDOS", Modal)
        .derecho("ListadoSumasYSaldos")
        .pasos({"pagina=PSumasYSaldos:TSumasYSaldos"});
    m.item("Mayores1", "Mayores y Diario")
        .abre("TLMAYORESYDIARIO", Modal)
        .derecho("ListadoMayoresDiario")
        .pasos({"pagina=PMayoresDiarios:TGeneral"});
    m.item("RegistrosIva1", "Registros Iva ( 340 )")
        .abre("TLREGISTROIVA", Modal)
        .derecho("ListadoRegistroIva")
        .pasos({"pagina=PRegistroIva:TIva"});
    // Registro IRPF shares the VAT register's form and derecho. It differs by the TIrpf page, its
    // own caption and index 1 of MCRegistroIva.
    m.item("RegistroIRPF1", "Registro IRPF")
        .abre("TLREGISTROIVA", Modal)
        .derecho("ListadoRegistroIva")
        .pasos({"pagina=PRegistroIva:TIrpf", "propiedad=LEtiqueta.text:Registro IRPF", "indice=MCRegistroIva:1"});
    // Operaciones Terceros, the three Cuentas Anuales entries and Cierre y Apertura share
    // THCUENTASANUALES and its derecho. Each one sets the caption, the title and the page, and
    // only this entry and Cierre y Apertura also set an index, 4 here and 3 there.
    m.item("OperacionesTerceros3471", "Operaciones Terceros ( 347 )")
        .abre("THCUENTASANUALES", Modal)
        .derecho("CuentasAnuales")
        .pasos({"propiedad=Etiqueta.text:Operaciones Terceros", "titulo=Operaciones con Terceros",
                "pagina=PCuentasAnuales:TOperacionesTerceros", "indice=MCCuentasAnuales:4"});
    m.item("RemuneracionesTrabajadores1", "Remuneraciones Trabajadores")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Remuneraciones", "muestra", "rejilla=BRemuneraciones:fila"});
    m.submenu("MAutonomos", "Autónomos");
    // The three Autónomos entry forms share THAUTONOMOS, DeNuevoLimpia, the Apuntes derecho and
    // TragaFallos. They differ only by their mode method and title, and each ends with maximiza.
    m.item("GastosAutnomos1", "Gastos Autónomos")
        .abre("THAUTONOMOS", DeNuevoLimpia)
        .derecho("Apuntes")
        .marcas(TragaFallos)
        .pasos({"metodo=ModoGastos", "titulo=Introducción Compras y Gastos Autonómos", "maximiza"});
    m.item("Inmovilizado2", "Inmovilizado Autónomos")
        .abre("THAUTONOMOS", DeNuevoLimpia)
        .derecho("Apuntes")
        .marcas(TragaFallos)
        .pasos({"metodo=ModoInmovilizado", "titulo=Introducción Inmovilizado Autonómos", "maximiza"});
    m.item("VentasAutnomos1", "Ventas Autónomos")
        .abre("THAUTONOMOS", DeNuevoLimpia)
        .derecho("Apuntes")
        .marcas(TragaFallos)
        .pasos({"metodo=ModoVentas", "titulo=Introducción Ventas Autonómos", "maximiza"});
    m.item("LiquidacindeIva3031", "Liquidación de Iva ( 303 )")
        .abre("THLIQUIDACIONIVA", Modal)
        .derecho("LiquidacionIva")
        .pasos({"propiedad=Autonomos:1", "muestra", "reabremenu=1,14,2"});
    // Both this entry and the 303 above end with muestra and a reabremenu step; the two steps
    // share their first two numbers and differ in the last.
    m.item("Modelo1301", "Modelo ( 130 )")
        .abre("THEXPLOTACION", Modal)
        .derecho("Explotacion")
        .pasos({"metodo=CalculaExplotacionAutonomos", "muestra", "reabremenu=1,14,3"});
    m.item("BalanceAutonomos1", "Balance Gastos Autónomos")
        .abre("TLRESUMENAUTONOMOS", Modal)
        .derecho("BalanceAutonomos")
        .pasos({"propiedad=Ventas:0"});
    // The sales balance disables both expense bounds before setting Ventas to 1, while the expense
    // balance only sets Ventas to 0.
    m.item("BalanceVentasAutnomos1", "Balance Ventas Autónomos")
        .abre("TLRESUMENAUTONOMOS", Modal)
        .derecho("BalanceAutonomos")
        .pasos({"propiedad=EGastoD.enabled:0", "propiedad=EGastoH.enabled:0", "propiedad=Ventas:1"});
    m.item("RegistrosIva2", "Registros Iva")
        .abre("TLREGISTROIVA", Modal)
        .derecho("ListadoRegistroIva")
        .pasos({"pagina=PRegistroIva:TIva", "propiedad=CEmpresa.currentText:Autónomos"});
    m.item("Gastos4", "Gastos").abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=Gastos Autonomos"});
    m.item("Comuneros1", "Comuneros").abre("THCOMUNEROS", Modal);
    m.item("Inmovilizado1", "Inmovilizado")
        .abre("THAMORTIZACIONES", Modal)
        .derecho("Amortizaciones")
        .pasos({"propiedad=CTipoEmpresa.currentText:Autónomos", "propiedad=CTipoAmortizacion.currentText:Trimestral"});
    m.finSubmenu();
    // Fecha Bloqueo runs as a Rutina under BloqueoFecha, and Desbloqueo Contabilidad asks the same
    // derecho without opening anything.
    m.item("MenuFechaBloqueo", "Fecha Bloqueo").abre("THBUSCARFECHA", Rutina).derecho("BloqueoFecha");
    m.item("DesbloqueoContabilidad1", "Desbloqueo Contabilidad").derecho("BloqueoFecha");
    m.item("LibrosOficiales1", "Libros Oficiales").abre("THLIBROSOFICIALES", Modal);
    // The two 2008 entries carry GuardaPeriodo, and the undated Cuentas Anuales entry carries
    // PeriodoAntiguo instead; they differ by caption and page.
    m.item("CuentasAnuales20081", "Cuentas Anuales 2008")
        .abre("THCUENTASANUALES", Modal)
        .derecho("CuentasAnuales")
        .marcas(GuardaPeriodo)
        .pasos({"propiedad=Etiqueta.text:Cuentas Anuales 2008", "titulo=Cuentas Anuales",
                "pagina=PCuentasAnuales:TabAnuales2008"});
    m.item("NuevoPlan20081", "Nuevo Plan 2008")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .marcas(GuardaPeriodo)
        .pasos({"tabla=Nuevo Plan"});
    m.item("MCuentasAnuales", "Cuentas Anuales")
        .abre("THCUENTASANUALES", Modal)
        .derecho("CuentasAnuales")
        .marcas(PeriodoAntiguo)
        .pasos({"propiedad=Etiqueta.text:Cuentas Anuales", "titulo=Cuentas Anuales",
                "pagina=PCuentasAnuales:TObligatorios"});
    m.item("MPlanGeneralContable", "Plan General Contable")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Maestro Cuentas"});
    m.item("AsientoRegularizacnyCierre1", "Cierre y Apertura")
        .abre("THCUENTASANUALES", Modal)
        .derecho("CuentasAnuales")
        .pasos({"propiedad=Etiqueta.text:Regularización y Cierre", "titulo=Cierre y Apertura de Ejercicio",
                "pagina=PCuentasAnuales:TCierreApertura", "indice=MCCuentasAnuales:3"});
}
