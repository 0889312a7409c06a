// The design forms in the form registry, each under its class name, and the designs' logging
// category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDisenos)

void RegistraFormasDisenos();

// Each form's own registration, in the file of the form.
void RegistraTHDOCUMENTOS();
