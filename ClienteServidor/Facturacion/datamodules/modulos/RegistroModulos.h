// The logging category of the data modules and their shared routines.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcModulos)
