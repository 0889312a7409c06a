// A constant of the program written into the text of a statement as a literal ('Emitido', ' '):
// quoted, with its own quotes doubled. Only for constants: a document number, a period or anything
// a user typed goes in as a bound parameter (SentenciaSQL.h).
#pragma once

#include <QString>

QString TextoSQL(const QString& valor);
