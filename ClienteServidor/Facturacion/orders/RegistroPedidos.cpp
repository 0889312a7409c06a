#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"

Q_LOGGING_CATEGORY(lcPedidos, "dalmuro.pedidos")

void RegistraFormasPedidos() {
    RegistraTHPEDIDOSVENTAS();
    RegistraTHALBARANARPEDIDOS();
    RegistraTHFACTURARALBARANESVENTAS();
    RegistraTHPERIODICOS();
    RegistraTHMPERIODICOS();
    RegistraTHFACTURACIONPERIODICA();
}
