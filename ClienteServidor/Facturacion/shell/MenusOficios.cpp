// The hairdresser, rabbit-farm and repair-shop main menus: their top menus and, so far, the
// session and backup commands of their "Empresas" menus.
#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

DefinicionMenu MenuPeluqueria() {
    ConstructorMenu m(QStringLiteral("MMenuPeluqueria"));
    m.superior("Ficheros1", "Ficheros");
    m.superior("Contabilidad2", "Contabilidad");
    m.superior("Tesoreria2", "Tesoreria");
    m.superior("Ventas3", "Ventas");
    m.superior("Compras3", "Compras");
    m.superior("Existencias2", "Existencias");
    m.superior("Empresas1", "Empresas");
    m.item("CopiaSeguridad2", "Copia Seguridad").derecho("Copia Seguridad").marcas(DerechoPropio);
    m.item("CambioPeriodo3", "Cambio Periodo").derecho("Cambio Periodo").marcas(DerechoPropio);
    m.item("CambioUsuario2", "Cambio Usuario").manejador("CambioUsuario1Click");
    m.item("AnulaVersin1", "Anula Versión").derecho("Anula Version").marcas(DerechoPropio);
    m.item("RestauraCopiaSeguridad3", "Restaura Copia Seguridad");
    return m.menu();
}

DefinicionMenu MenuCunicultor() {
    ConstructorMenu m(QStringLiteral("MMenuCunicultor"));
    m.superior("MenuItem1", "Ficheros");
    m.superior("MenuItem24", "Ventas");
    m.superior("MenuItem34", "Compras");
    m.superior("Listados1", "Listados");
    m.superior("MenuItem47", "Empresas");
    m.item("MenuItem49", "Copia Seguridad").manejador("CopiaSeguridad2Click");
    m.item("MenuItem52", "Cambio Periodo").manejador("CambioPeriodo3Click");
    m.item("MenuItem53", "Cambio Usuario").manejador("CambioUsuario1Click");
    m.item("MenuItem55", "Anula Versión").manejador("AnulaVersin1Click");
    m.item("MenuItem56", "Restaura Copia Seguridad").manejador("RestauraCopiaSeguridad3Click");
    return m.menu();
}

DefinicionMenu MenuReparacion() {
    ConstructorMenu m(QStringLiteral("MMenuReparacion"));
    m.superior("MenuItem5", "Ficheros");
    m.superior("MenuItem26", "Reparaciones");
    m.superior("T1", "Tesoreria");
    m.superior("Produccion1", "Produccion");
    m.superior("MenuItem37", "Listados");
    m.superior("MenuItem61", "Empresas");
    m.item("MenuItem63", "Copia Seguridad").manejador("CopiaSeguridad2Click");
    m.item("MenuItem66", "Cambio Periodo").manejador("CambioPeriodo3Click");
    m.item("MenuItem67", "Cambio Usuario").manejador("CambioUsuario1Click");
    m.item("MenuItem69", "Anula Versión").manejador("AnulaVersin1Click");
    m.item("MenuItem70", "Restaura Copia Seguridad").manejador("RestauraCopiaSeguridad3Click");
    return m.menu();
}
