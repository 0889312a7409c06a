// The tables hub and the code-table cards in the form registry, each under its class name, and
// the tables logging category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTablas)

void RegistraFormasTablas();

// Each source registers its own forms.
void RegistraTHTABLAS();
void RegistraFichasCodigos();     // warehouses, carriers, currencies, zones, cost centres, tiles, models
void RegistraFichasVecinas();     // the plain cards of accounting, production, quality and children
void RegistraTHFORMASDEPAGO();
void RegistraTHBANCO();
void RegistraTHCONCEPTOS();
void RegistraTHVEHICULO();
void RegistraTHGRAFICOS();
void RegistraTHTARIFASTANTO();
void RegistraTHTARIFASPRECIO();
