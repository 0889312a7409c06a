// The sales forms in the form registry, each under its class name, and the sales logging category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVentas)

void RegistraFormasVentas();

// Each dialog source registers its own form.
void RegistraTHOBSERVACIONES();
void RegistraTHSALIDASFILTRO();
void RegistraTHVENTANATEXTOS();
void RegistraTHDATOSTESORERIA();
void RegistraTHANTICIPOSPEDIDOS();
