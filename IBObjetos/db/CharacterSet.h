// Which characters a database's character set holds. A typed text the database cannot hold is
// refused here with the character named, in place of the engine's bare "Cannot transliterate
// character between character sets", which tells the user neither what nor where.
#pragma once

#include <QString>
#include <QStringView>

namespace fb::CharacterSet {

// The first character of the text (a whole code point) that the set cannot hold; empty when
// every one fits, or for a set that keeps any byte (NONE, OCTETS) or is not one of those the
// schema uses (ISO8859_1, WIN1252, ASCII, UTF8), which the engine then judges itself.
QString firstNotHeld(QStringView set, QStringView text);

// Whether a text needs the set looked at at all: only one with a character beyond Latin-1 (or
// in the range where Latin-1 and Windows-1252 differ), so that Spanish texts cost one scan.
bool mayNotFit(QStringView text);

// The system's message: "El Carácter 😀 (U+1F600) No se Puede Grabar ni Buscar ...".
QString refusedText(const QString& character);

}  // namespace fb::CharacterSet
