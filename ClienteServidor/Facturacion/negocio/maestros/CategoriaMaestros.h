// The masters' logging category, shared by their services and their screens.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMaestros)
