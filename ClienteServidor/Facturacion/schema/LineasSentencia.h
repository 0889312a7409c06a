// The lines of a statement written as one text, as the script steps hand them to fb::Script.
#pragma once

#include <QStringList>

class QString;

namespace esquema {

// The text split at every line break, as it stands.
QStringList LineasSentencia(const QString& texto);

// The same lines followed by an empty one, for steps that lay several objects one after another.
QStringList LineasSentenciaConBlanco(const QString& texto);

}  // namespace esquema
