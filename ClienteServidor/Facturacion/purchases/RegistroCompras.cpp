/*
 * Defines the purchases logging category and registers every purchase form with the form registry,
 * by calling each form's own registration function in turn.
 */
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"

Q_LOGGING_CATEGORY(lcCompras, "dalmuro.compras")

void RegistraFormasCompras() {
    RegistraTHFACTURARALBARANESCOMPRAS();
    RegistraTHCONFIRMARFACTURACIONCOMPRAS();
    RegistraTHALBARANESENTRADAS();
    RegistraTHENTRADASFILTRO();
    RegistraTHRECIBOSCOMPRAS();
    RegistraTHPEDIDOSCOMPRAS();
    RegistraTHPEDIDOSBAJOMINIMOS();
    RegistraTHDATOSPEDIDODISCO();
    RegistraTHPEDIDOBAJOMINIMOSDISCO();
    RegistraTLARTICULOSCOMPRAS();
    RegistraTLTABULARESCOMPRAS();
    RegistraTLDOCUMENTOSCOMPRAS();
}
