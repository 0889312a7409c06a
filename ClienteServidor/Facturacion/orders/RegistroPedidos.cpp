/*
 * Defines the lcPedidos logging category as "dalmuro.pedidos". RegistraFormasPedidos then calls
 * eight form registrations, one after another, in the order written.
 */
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"

#include "ClienteServidor/Facturacion/orders/THCONFIRMARFACTURACIONVENTAS.h"
#include "ClienteServidor/Facturacion/orders/TLESTADISTICASANTICIPOS.h"

Q_LOGGING_CATEGORY(lcPedidos, "dalmuro.pedidos")

void RegistraFormasPedidos() {
    RegistraTHPEDIDOSVENTAS();
    RegistraTHALBARANARPEDIDOS();
    RegistraTHFACTURARALBARANESVENTAS();
    RegistraTHCONFIRMARFACTURACIONVENTAS();
    RegistraTHPERIODICOS();
    RegistraTHMPERIODICOS();
    RegistraTHFACTURACIONPERIODICA();
    RegistraTLESTADISTICASANTICIPOS();
}
