/*
 * Tells whether a code point fits one of the schema's character sets and words the refusal. held()
 * decides for a single code point. firstNotHeld() walks a text by whole code points through it,
 * and mayNotFit() is the cheap test that comes first.
 */
#include "IBObjetos/db/CharacterSet.h"

namespace fb::CharacterSet {

namespace {

// What Windows-1252 puts in 0x80..0x9F, where ISO8859_1 has control characters.
constexpr char16_t kWin1252Extra[] = {u'€', u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', u'Ž', u'‘',
                                      u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', u'ž', u'Ÿ'};

bool held(QStringView set, char32_t c) {
    // Any set not named below holds everything, which leaves the judgement to the engine.
    if (set == u"ISO8859_1") return c <= 0xFF;
    if (set == u"ASCII") return c <= 0x7F;
    if (set == u"WIN1252") {
        if (c <= 0x7F || (c >= 0xA0 && c <= 0xFF)) return true;
        for (char16_t x : kWin1252Extra)
            if (c == x) return true;
        return false;
    }
    // Surrogate code points are refused, so a lone surrogate left unpaired by firstNotHeld is
    // reported.
    if (set == u"UTF8" || set == u"UNICODE_FSS") return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
    return true;
}

}  // namespace

bool mayNotFit(QStringView text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF || (c.unicode() >= 0x80 && c.unicode() <= 0x9F)) return true;
    return false;
}

QString firstNotHeld(QStringView set, QStringView text) {
    // Trimmed and upper-cased, so " utf8" matches "UTF8".
    const QString name = set.trimmed().toString().toUpper();
    qsizetype i = 0;
    while (i < text.size()) {
        char32_t c = text.at(i).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        // The answer is one or two units long, the whole character as typed.
        if (!held(name, c)) return text.sliced(i, units).toString();
        i += units;
    }
    return QString();
}

QString refusedText(const QString& character) {
    // An empty string reports U+0000; "é" reports U+00E9, padded to four hex digits.
    const char32_t c = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                             : char32_t(character.isEmpty() ? 0 : character.at(0).unicode());
    return QStringLiteral("El Carácter %1 (U+%2) No se Puede Grabar ni Buscar en la Base de Datos ...")
        .arg(character, QString::number(quint32(c), 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace fb::CharacterSet
