/*
 * Defines the folder's logging category and registers its four tool windows in a fixed order, each
 * through that window's own registration routine.
 */
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"

#include "ClienteServidor/Facturacion/utilidades/THEMPRESAS.h"
#include "ClienteServidor/Facturacion/utilidades/THHIPERMODIFICADOR.h"
#include "ClienteServidor/Facturacion/utilidades/THINFORMACION.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

Q_LOGGING_CATEGORY(lcUtilidades, "dalmuro.utilidades")

void RegistraFormasUtilidades() {
    RegistraTHVARIOSFACTURACION();
    RegistraTHEMPRESAS();
    RegistraTHHIPERMODIFICADOR();
    RegistraTHINFORMACION();
}
