#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"

#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/sales/THESTUDIOS.h"
#include "ClienteServidor/Facturacion/sales/TLDOCUMENTOVENTA.h"

Q_LOGGING_CATEGORY(lcVentas, "dalmuro.ventas")

void RegistraFormasVentas() {
    RegistraTHALBARANESFACTURAS();
    RegistraTHESTUDIOS();
    RegistraTHOBSERVACIONES();
    RegistraTHSALIDASFILTRO();
    RegistraTHVENTANATEXTOS();
    RegistraTHDATOSTESORERIA();
    RegistraTHANTICIPOSPEDIDOS();
    RegistraTLDOCUMENTOVENTA();
}
