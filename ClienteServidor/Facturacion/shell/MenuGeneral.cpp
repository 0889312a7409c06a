// The top menu "General" of the standard main menu: masters, searches, messages, code tables,
// mail, configuration and the launchers.
#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

void MenuGeneral(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("ProcesadorTextos", "&General");
    m.item("Ficheros2", "Ficheros")
        .abre("THCONSULTAS", Una)
        .derecho("Ficheros")
        .pasos({"consulta=", "@metodo=MuestraClientes", "eventos"});
    m.item("Tablas2", "Tablas").abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla="});
    // Buscar and Buscar Articulos open the same THBUSCARGENERAL form modally. They differ only in
    // their shortcut, their title step and the extra dmfactu step of the second row.
    m.item("Buscar1", "Buscar").atajo("F12").abre("THBUSCARGENERAL", Modal).pasos({"titulo=Buscar General"});
    m.item("BuscarArticulos1", "Buscar Articulos")
        .atajo("F11")
        .abre("THBUSCARGENERAL", Modal)
        .pasos({"titulo=Buscar Articulos", "dmfactu=TipoBusqueda:26"});
    m.item("BuscarCodigosCompuestos1", "Buscar Códigos Compuestos").atajo("F10").abre("THBUSCARCOMPUESTO", Modal);
    // Especial Discos is the only row of this menu with a requiere step, and it is listed first,
    // ahead of the title and maximiza steps.
    m.item("MEspecialDiscos", "Especial Discos")
        .atajo("F9")
        .abre("THDISCOS", Una)
        .derecho("Ficheros")
        .pasos({"requiere=DiscoCV", "@titulo=Mantenimiento Discos", "maximiza"});
    // The rows from here to finSubmenu form the Mensajes a Usuarios group. ReleerMensajes1 inside
    // it carries no abre and no pasos.
    m.submenu("MensajesaUsuarios1", "Mensajes a Usuarios");
    // The steps stop the TiempoMensajes timer before muestra and start it again after, so muestra
    // sits between the pair. Keep both timer steps around it when adding or moving steps.
    m.item("NuevosMensajes1", "Mantenimiento Mensajes")
        .abre("THMENSAJES", Modal)
        .marcas(TragaFallos)
        .pasos({"temporizador=TiempoMensajes:para", "titulousuario=Mantenimiento Mensajes ", "muestra",
                "temporizador=TiempoMensajes:arranca"});
    m.item("ReleerMensajes1", "Releer Mensajes");
    m.finSubmenu();
    m.item("MControlTicketsEliminados", "Control Tickets Eliminados")
        .oculto()
        .abre("THTICKETSELIMINADOS", Modal)
        .derecho("ControlTicketsEliminados")
        .pasos({"metodo=CargaBorrados"});
    // This uses the same bracketing as Mantenimiento Mensajes, but with the Tempo timer. It also
    // has an eventos step both before muestra and after the timer restarts.
    m.item("Calendario5", "Calendario")
        .abre("THCALENDARIOLABORAL", Modal)
        .pasos({"temporizador=Tempo:para", "eventos", "muestra", "temporizador=Tempo:arranca", "eventos"});
    m.item("Textos1", "Textos").abre("THTABLAS", Una).derecho("ProcesadorTextos").pasos({"tabla=Procesador Textos"});
    m.item("HojasCalculo1", "Hojas Calculo")
        .abre("THTABLAS", Una)
        .derecho("HojasCalculo")
        .pasos({"tabla=Hojas Calculo"});
    m.item("CorreosElectrnicos1", "Correos Electrónicos")
        .abre("THCORREOSELECTRONICOS", Una)
        .derecho("CorreosElectronicos")
        .pasos({"@maximiza"});
    m.item("EnvisoSMS1", "Envios SMS")
        .abre("THENVIOSMS", Modal)
        .pasos({"metodo=PreparaEnvioCuentas:430000001,439999999"});
    m.item("Informaciones1", "Informaciones").abre("THINFORMACION", Modal);
    m.item("HiperModificador1", "HiperModificador").abre("THHIPERMODIFICADOR", Modal).derecho("HiperModificador");
    m.item("Comunicaciones2", "Comunicaciones").abre("THCOMUNICACIONES", Modal).derecho("Comunicaciones");
    m.item("DiseoDocumentos1", "Diseño Documentos")
        .abre("THDOCUMENTOS", Modal)
        .derecho("Diseño Documentos")
        .pasos({"titulo=Diseño Documentos"});
    // rutina=RecargaFondo is listed after muestra, so it follows the show step in this row's
    // order.
    m.item("Configuracin1", "Configuración")
        .abre("THPARAMETROS", Modal)
        .derecho("Configuración Sistema")
        .pasos({"titulo=Configuración Sistema", "muestra", "rutina=RecargaFondo"});
    // The business windows go before the import: the main window closes its MDI children.
    m.item("ImportarExportar", "Importar / Exportar")
        .abre("THIMPORTACION", Modal)
        .derecho("Importacion")
        .pasos({"rutina=CierraVentanas"});
    m.item("Sincronizar1", "Sincronizar")
        .abre("THSINCRONIZACION", Modal)
        .derecho("Sincronización Sistema")
        .pasos({"titulo=Sincronización Sistema"});
    m.item("AyudaenLinea1", "Ayuda en Linea");
    m.item("MDisenoTicket", "Diseño Ticket");
    // This row opens THAGRUPAPDF as a Rutina, with crea first and then metodo=GeneraPDF. Cargar
    // Nuevo Formato Declaracion in the Kestrima menu uses the same crea-then-method order.
    m.item("AsistenciaRemota1", "Recontruye PDF").abre("THAGRUPAPDF", Rutina).pasos({"crea", "metodo=GeneraPDF"});
    m.item("AsistenciaRemotaporIP1", "Asistencia Remota ");
    m.item("ActualizaporInternet1", "Actualiza por Internet");
    // IraDalmuro981 and MOtraUnidad each combine a Ctrl+Alt shortcut with oculto and declare
    // nothing else.
    m.item("IraDalmuro981", "Ir a Dalmuro98").atajo("Ctrl+Alt+W").oculto();
    m.item("MOtraUnidad", "Otra Unidad").atajo("Ctrl+Alt+B").oculto();
    m.item("Salida1", "Salida").atajo("Ctrl+X");
}
