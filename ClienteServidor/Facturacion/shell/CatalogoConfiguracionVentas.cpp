// Page "Cabeceras de Ventas": the counter-sale customer account, which saving checks, and the
// counter sale's active rate, kept as the position of its entry.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

std::vector<ItemConfiguracion> ItemsCabecerasVentas() {
    FilasPagina f(QStringLiteral("TabCabVentas"), 3);
    f.marco(QStringLiteral(" TPV "));
    f.texto("CtaTPVCV", "Cta Cliente TPV", "#########").Control = QStringLiteral("CCtaTPVCV");
    f.grupo(5);
    ItemConfiguracion& tarifa = f.lista("TarifaActivaTPV", "Tárifa Activa",
                                        {"Articulo", "Tarifa 1", "Tarifa 2", "Tarifa 3", "Tarifa 4", "Tarifa 5",
                                         "Tarifa 6", "Tarifa 7", "Tarifa 8"});
    tarifa.Codigo = Codificacion::PosicionLista;
    return f.filas;
}

}  // namespace parametros
