// The logging category of the database creation and its scripts.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEsquema)
