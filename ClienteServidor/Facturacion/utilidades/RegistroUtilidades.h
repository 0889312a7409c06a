// The tool windows of this folder, put in the form registry, and the folder's logging category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUtilidades)

void RegistraFormasUtilidades();
