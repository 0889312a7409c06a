// The order, serving and invoicing forms in the form registry, each under its class name, and the
// orders logging category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPedidos)

void RegistraFormasPedidos();

// Each form registers itself from its own source.
void RegistraTHPEDIDOSVENTAS();
void RegistraTHALBARANARPEDIDOS();
void RegistraTHFACTURARALBARANESVENTAS();
void RegistraTHPERIODICOS();
void RegistraTHMPERIODICOS();
void RegistraTHFACTURACIONPERIODICA();
