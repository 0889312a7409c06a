/*
 * Defines the logging category that the visual components write their warnings to.
 */
#include "IBObjetos/ui/RegistroUi.h"

Q_LOGGING_CATEGORY(lcUi, "dalmuro.ui")
