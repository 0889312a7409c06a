// The "Ventas" and "Compras" top menus of the standard main menu: sales and purchase documents,
// their listings, invoicing runs and the accounting links.
#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

namespace {

void Ventas(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Ventas1", "Ventas");
    m.item("MCAMBIOSEMESTRE1", "CAMBIO SEMESTRE");
    m.submenu("MBarco", "Barcos");
    m.item("Partes1", "Partes ")
        .abre("THALBARANESOPERARIOS", Una)
        .derecho("AlbaranesFacturas")
        .pasos({"@maximiza", "@titulo=Introducción Partes Operarios"});
    m.item("Operarios2", "Operarios")
        .abre("THTABLAS", Una)
        .derecho("Tablas")
        .pasos({"tabla=Remuneraciones", "muestra", "rejilla=BRemuneraciones:fila"});
    m.finSubmenu();
    m.item("MChicos", "Chicos").abre("THTABLAS", Una).derecho("Tablas").pasos({"tabla=Chicos"});
    m.submenu("MMontajeReferencia", "Montaje Referencia");
    m.item("Montage1", "Montage").abre("THMONTAJEREFERENCIA", Modal).pasos({"cierra=THALBARANESFACTURAS"});
    m.item("MMateriales", "Materiales").abre("THPRODUCCION", DeNuevo).pasos({"metodo=ModoIntroducciones", "maximiza"});
    m.item("ProductoMontado1", "Producto Montado")
        .abre("THPRODUCCION", DeNuevo)
        .pasos({"metodo=ModoProductosAcabados", "maximiza"});
    m.item("EstadsticaAnticipos1", "Estadística Anticipos")
        .abre("TLESTADISTICASANTICIPOS", Modal)
        .pasos({"metodo=ModoObligatorios"});
    m.finSubmenu();
    m.item("MFidelizar", "Fidelizar").abre("THFIDELIZA", Modal);
    m.item("CuadreCajaDiario", "Cuadre Caja Diario")
        .oculto()
        .abre("THCIERREDIARIOVENTAS", Modal)
        .pasos({"pagina=PCierreDiarioFacturacion:TabCuadreCaja"});
    m.item("MVentasMensajeria", "Ventas Mensajeria").abre("THALBARANESMENSAJERIA", Modal);
    m.item("VentasAridos", "Ventas Aridos")
        .oculto()
        .abre("THALBARANESARIDOS", Una)
        .pasos({"@maximiza", "@titulo=Albaranes GRANEL"});
    m.submenu("MEstudios", "Estudios").oculto();
    m.item("Introducciones3", "Introducciones")
        .abre("THALBARANESFACTURAS", Una)
        .pasos({"@maximiza", "@titulo=Introducción Albaranes Facturas Ventas", "@propiedad=Estudios:1",
                "@metodo=ModoEstudios", "@metodo=AjustaPantalla"});
    m.item("Estadsticas1", "Estadísticas")
        .abre("TLARTICULOSVENTAS", Modal)
        .pasos({"pagina=PArticulosVentas:TabEstudios"});
    m.finSubmenu();
    m.item("MFacturarTicketsCliente", "Facturar Tickets Cliente")
        .oculto()
        .abre("THFACTURARALBARANESVENTAS", Modal)
        .pasos({"bloquea=THMOSTRADOR:Cierre Pantalla TICKETS ...", "metodo=ModoFacturarTicketsCliente"});
}

void Compras(ConstructorMenu& m) {
    using enum ComoAbre;
    m.superior("Compras1", "Compras");
    m.item("MCAMBIOSEMESTRE4", "CAMBIO SEMESTRE");
}

}  // namespace

void MenuVentasCompras(ConstructorMenu& m) {
    Ventas(m);
    Compras(m);
}
