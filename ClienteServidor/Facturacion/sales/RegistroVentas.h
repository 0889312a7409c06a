// The sales forms in the form registry, each under its class name, and the sales logging category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVentas)

void RegistraFormasVentas();
