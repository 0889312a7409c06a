/*
 * Defines the shell logging category declared in RegistroShell.h.
 */
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"

Q_LOGGING_CATEGORY(lcShell, "dalmuro.shell")
