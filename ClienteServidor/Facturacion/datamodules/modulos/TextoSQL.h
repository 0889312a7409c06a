// A value written into the text of a statement, for the few statements that must be text (a
// select list built as data, an order by): quoted, with its own quotes doubled, so that it stays
// one literal whatever it holds. Everything else goes in as a bound parameter.
#pragma once

#include <QString>

QString TextoSQL(const QString& valor);
