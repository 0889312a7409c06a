/*
 * Defines the logging category that the printing engines log under.
 */
#include "IBObjetos/print/RegistroPrint.h"

Q_LOGGING_CATEGORY(lcPrint, "dalmuro.print")
