/*
 * Defines lcDb, the category the database layer logs under.
 */
#include "IBObjetos/db/RegistroDb.h"

Q_LOGGING_CATEGORY(lcDb, "dalmuro.db")
