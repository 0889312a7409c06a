/*
 * Provides the single parameter record that every caller of TAp() shares.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"

TRegistroAp& TAp() {
    static TRegistroAp registro;
    return registro;
}
