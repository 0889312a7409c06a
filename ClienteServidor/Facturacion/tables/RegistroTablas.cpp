/*
 * Defines the tables logging category and registers the hub's forms by calling each source's
 * registration function in turn.
 */
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"

Q_LOGGING_CATEGORY(lcTablas, "dalmuro.tablas")

void RegistraFormasTablas() {
    RegistraTHTABLAS();
    RegistraFichasCodigos();
    RegistraFichasVecinas();
    RegistraTHFORMASDEPAGO();
    RegistraTHBANCO();
    RegistraTHCONCEPTOS();
    RegistraTHVEHICULO();
    RegistraTHGRAFICOS();
    RegistraTHTARIFASTANTO();
    RegistraTHTARIFASPRECIO();
}
