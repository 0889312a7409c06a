/*
 * Reads and writes QSettings files in an ini format that Qt's own format also reads, registered
 * once through format(). parse decodes the bytes as UTF-8 or else Latin-1 and walks the lines. For
 * each line, scanLine finds where the comment starts and the first unquoted "=", and the section
 * header, key and value are then unescaped, with "@" forms turned back into variants. A file with
 * a NUL, an unclosed quote, a header without "]", a line without "=" or key, or a repeated key is
 * rejected with its line number. read clears the map on a problem, and write refuses to overwrite
 * a file that check() finds malformed, then groups the keys by section.
 */
#include "IBObjetos/db/IniFile.h"

#include "IBObjetos/db/RegistroDb.h"

#include <QDataStream>
#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace fb {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; }

// Returns -1 for a non-hex character, so callers use it both as the test and as the value.
int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// ---- Reading

QString decode(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    // Saved by hand with a Latin-1 editor: read it as such rather than lose its accents.
    return QString::fromLatin1(bytes);
}

// One line of the file: where its text ends (before a comment) and its first "=" outside quotes.
// A backslash escapes the next character, so an escaped quote opens nothing; a quote still open
// at the line's end is a hand edit gone wrong, never a value spanning lines (the writer escapes
// line breaks), so it cannot swallow the lines after it.
struct Line {
    qsizetype length = 0;
    qsizetype equals = -1;
    bool openQuote = false;
};

Line scanLine(QStringView text) {
    Line line;
    bool inQuotes = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar ch = text.at(i++);
        // Only the first unquoted "=" splits key from value, so "a=b=c" gives key "a" and value
        // "b=c".
        if (ch == u'=') {
            if (!inQuotes && line.equals == -1) line.equals = i - 1;
        } else if (ch == u'\\') {
            // The character after a backslash is skipped, so an escaped quote toggles nothing and
            // an escaped ";" starts no comment.
            if (i < n) ++i;
        } else if (ch == u'"') {
            inQuotes = !inQuotes;
        } else if (ch == u';' && !inQuotes) {
            --i;
            break;
        }
    }
    line.length = i;
    while (line.length > 0 && isBlank(text.at(line.length - 1))) --line.length;
    line.openQuote = inQuotes;
    return line;
}

// A key as written: raw, or with the percent escapes of Qt's ini format ("%2A", "%U20AC");
// a backslash stands for the "/" of a subkey.
QString unescapeKey(QStringView key) {
    QString result;
    result.reserve(key.size());
    qsizetype i = 0;
    while (i < key.size()) {
        const QChar ch = key.at(i);
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        // A "%" at the end of the key, or one not followed by enough hex digits, is kept as
        // written, so "50%" stays "50%".
        if (ch != u'%' || i == key.size() - 1) {
            result += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        // "%U" takes four hex digits, a plain "%" takes two; either way the result is one UTF-16
        // unit.
        if (key.at(first) == u'U') {
            ++first;
            digits = 4;
        }
        int code = 0;
        bool ok = first + digits <= key.size();
        for (int d = 0; ok && d < digits; ++d) {
            const int v = hexValue(key.at(first + d));
            ok = v >= 0;
            code = code * 16 + v;
        }
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(char16_t(code));
        i = first + digits;
    }
    return result;
}

// Only spaces and tabs past limit are cut, so blanks produced by an escape or closed inside quotes
// survive.
void chopTrailingSpaces(QString& s, qsizetype limit) {
    qsizetype n = s.size();
    while (n > limit && (s.at(n - 1) == u' ' || s.at(n - 1) == u'\t')) --n;
    s.truncate(n);
}

// A value as Qt's ini format reads it: quotes, backslash escapes, and a list where unquoted
// commas separate items. A backslash before a character with no escape meaning is kept as
// typed ("C:\Datos"), which that format would drop.
bool unescapeValue(QStringView str, QString& single, QStringList& list) {
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    // The point that trailing-blank trimming may not cut back past. It moves forward after leading
    // spaces, after each escape and after a closing quote, so the blank produced by "\t" at the
    // end of a value is kept.
    qsizetype chopLimit = 0;
    qsizetype i = 0;
    const qsizetype n = str.size();
    auto skipSpaces = [&] {
        while (i < n && (str.at(i) == u' ' || str.at(i) == u'\t')) ++i;
        chopLimit = single.size();
    };
    skipSpaces();
    while (i < n) {
        const QChar ch = str.at(i);
        if (ch == u'\\') {
            ++i;
            if (i >= n) {
                single += u'\\';
                break;
            }
            const QChar e = str.at(i++);
            static const struct {
                char16_t code, value;
            } escapes[] = {{u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'},  {u'r', u'\r'}, {u't', u'\t'},
                           {u'v', u'\v'}, {u'"', u'"'},  {u'?', u'?'},  {u'\'', u'\''}, {u'\\', u'\\'}};
            bool known = false;
            for (const auto& x : escapes)
                if (e == x.code) {
                    single += QChar(x.value);
                    known = true;
                    break;
                }
            // "\x" takes every hex digit that follows and an octal escape every octal digit that
            // follows; either code is cut to 16 bits.
            if (!known && e == u'x' && i < n && hexValue(str.at(i)) >= 0) {
                char16_t code = 0;
                while (i < n && hexValue(str.at(i)) >= 0) code = char16_t(code * 16 + hexValue(str.at(i++)));
                single += QChar(code);
            } else if (!known && e >= u'0' && e <= u'7') {
                char16_t code = char16_t(e.unicode() - u'0');
                while (i < n && str.at(i) >= u'0' && str.at(i) <= u'7')
                    code = char16_t(code * 8 + (str.at(i++).unicode() - u'0'));
                single += QChar(code);
            } else if (!known) {
                single += u'\\';
                single += e;
            }
            chopLimit = single.size();
        } else if (ch == u'"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) skipSpaces();
        } else if (ch == u',' && !inQuotes) {
            // A quoted item keeps its blanks; an unquoted one loses its trailing ones, so "a , b"
            // gives the items "a" and "b".
            if (!quoted) chopTrailingSpaces(single, chopLimit);
            isList = true;
            list.append(single);
            single.clear();
            quoted = false;
            ++i;
            skipSpaces();
        } else {
            single += ch;
            ++i;
        }
    }
    if (!quoted) chopTrailingSpaces(single, chopLimit);
    // A list exists only if an unquoted comma was seen; "a" alone stays a single value.
    if (isList) list.append(single);
    return isList;
}

// Turns the "@" forms that variantToString writes back into their types; "@@" loses one "@". Any
// other text starting with "@", or an unknown form, stays a plain string.
QVariant stringToVariant(const QString& s) {
    if (s.startsWith(u'@')) {
        if (s.endsWith(u')')) {
            if (s.startsWith(QLatin1String("@ByteArray("))) return QVariant(s.sliced(11, s.size() - 12).toLatin1());
            if (s.startsWith(QLatin1String("@String("))) return QVariant(s.sliced(8, s.size() - 9));
            if (s.startsWith(QLatin1String("@Variant("))) {
                QByteArray bytes = s.sliced(9, s.size() - 10).toLatin1();
                QDataStream stream(&bytes, QIODevice::ReadOnly);
                stream.setVersion(QDataStream::Qt_4_0);
                QVariant v;
                stream >> v;
                return v;
            }
            if (s == QLatin1String("@Invalid()")) return QVariant();
        }
        if (s.startsWith(QLatin1String("@@"))) return QVariant(s.sliced(1));
    }
    return QVariant(s);
}

// Plain strings make a QStringList, with "@@" reduced to "@". A single item that starts with one
// "@" turns the whole list into a QVariantList built from the original items.
QVariant listToVariant(const QStringList& items) {
    QStringList strings = items;
    for (qsizetype i = 0; i < strings.size(); ++i) {
        if (!strings.at(i).startsWith(u'@')) continue;
        if (strings.at(i).startsWith(QLatin1String("@@"))) {
            strings[i].remove(0, 1);
            continue;
        }
        QVariantList variants;
        for (const QString& item : items) variants.append(stringToVariant(item));
        return variants;
    }
    return strings;
}

// Collapses repeated "/" and drops the ones at either end: "/a//b/" becomes "a/b".
QString normalizedKey(const QString& key) {
    QString result;
    result.reserve(key.size());
    for (QChar c : key)
        if (c != u'/' || (!result.isEmpty() && !result.endsWith(u'/'))) result += c;
    if (result.endsWith(u'/')) result.chop(1);
    return result;
}

// ---- Writing

// Raw but for what would change its meaning when read back: the separators, quotes, escapes,
// control characters and blanks at either end.
QString escapeKey(const QString& key) {
    // "/" is written as a backslash, which unescapeKey reads back as "/". Blanks are escaped only
    // as the first or last character. Characters up to 0xFF become "%" and two upper-case hex
    // digits, larger ones "%U" and four.
    QString result;
    result.reserve(key.size());
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        const char16_t ch = c.unicode();
        if (ch == u'/') {
            result += u'\\';
            continue;
        }
        const bool atEnd = i == 0 || i == key.size() - 1;
        const bool escape = ch < 0x20 || ch == 0x7F || ch == u'%' || ch == u'=' || ch == u';' || ch == u'"' ||
                            ch == u'\\' || ch == u'[' || ch == u']' || (atEnd && (ch == u' ' || ch == u'\t'));
        if (!escape)
            result += c;
        else if (ch <= 0xFF)
            result += QStringLiteral("%%1").arg(int(ch), 2, 16, QLatin1Char('0')).toUpper();
        else
            result += QStringLiteral("%U%1").arg(int(ch), 4, 16, QLatin1Char('0')).toUpper();
    }
    return result;
}

// Numbers and booleans are written through toString and so read back as strings. Text containing a
// NUL is wrapped in @String(), and text starting with "@" gets a second "@" so stringToVariant
// does not take it for a type. Any other type is streamed with QDataStream at Qt_4_0 and kept as
// Latin-1 inside @Variant().
QString variantToString(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::UnknownType: return QStringLiteral("@Invalid()");
        case QMetaType::QByteArray: return QLatin1String("@ByteArray(") + QString::fromLatin1(v.toByteArray()) + u')';
        case QMetaType::QString:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Bool:
        case QMetaType::Float:
        case QMetaType::Double: {
            QString s = v.toString();
            if (s.contains(QChar::Null)) return QLatin1String("@String(") + s + u')';
            if (s.startsWith(u'@')) s.prepend(u'@');
            return s;
        }
        default: {
            QByteArray bytes;
            {
                QDataStream stream(&bytes, QIODevice::WriteOnly);
                stream.setVersion(QDataStream::Qt_4_0);
                stream << v;
            }
            return QLatin1String("@Variant(") + QString::fromLatin1(bytes) + u')';
        }
    }
}

// A value written as Qt's ini format writes it, so either reads it the same.
void escapeValue(const QString& str, QByteArray& result) {
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    // @ByteArray and @Variant payloads are bytes: from 0x7F up they are escaped as \x, and the
    // rest are written one byte each. Other text is written as UTF-8.
    const bool text = !(str.startsWith(QLatin1String("@ByteArray(")) || str.startsWith(QLatin1String("@Variant(")));
    const qsizetype startPos = result.size();
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (QChar qch : str) {
        const char16_t ch = qch.unicode();
        if (ch == u';' || ch == u',' || ch == u'=') needsQuotes = true;
        // After a \x or \0 escape, a following hex digit is escaped too, because the reader's \x
        // takes every hex digit after it. The flag stays set, so a run of digits is escaped one by
        // one.
        if (escapeNextIfDigit && hexValue(qch) >= 0) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
            case u'\0':
                result += "\\0";
                escapeNextIfDigit = true;
                break;
            case u'\a': result += "\\a"; break;
            case u'\b': result += "\\b"; break;
            case u'\f': result += "\\f"; break;
            case u'\n': result += "\\n"; break;
            case u'\r': result += "\\r"; break;
            case u'\t': result += "\\t"; break;
            case u'\v': result += "\\v"; break;
            case u'"': result += "\\\""; break;
            case u'\\': result += "\\\\"; break;
            default:
                if (ch <= 0x1F || (ch >= 0x7F && !text)) {
                    result += "\\x" + QByteArray::number(ch, 16);
                    escapeNextIfDigit = true;
                } else if (text) {
                    result += utf8(QStringView(&qch, 1));
                } else {
                    result += char(ch);
                }
        }
    }
    // Quotes are added for ";", "," or "=", or for a leading or trailing space. startPos limits
    // the test to this value's own bytes in the shared buffer.
    if (needsQuotes ||
        (startPos < result.size() && (result.at(startPos) == ' ' || result.at(result.size() - 1) == ' '))) {
        result.insert(startPos, '"');
        result += '"';
    }
}

void appendValue(const QVariant& value, QByteArray& out) {
    const int type = value.metaType().id();
    // A list with one element skips the list form and is streamed whole as @Variant, since one
    // unquoted item would read back as a plain string. An empty list is written as @Invalid().
    if (type == QMetaType::QStringList || (type == QMetaType::QVariantList && value.toList().size() != 1)) {
        const QVariantList items = value.toList();
        if (items.isEmpty()) {
            out += "@Invalid()";
            return;
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i) out += ", ";
            escapeValue(variantToString(items.at(i)), out);
        }
        return;
    }
    escapeValue(variantToString(value), out);
}

// The whole file into the map, or the first malformed line.
std::optional<IniFile::Problem> parse(const QByteArray& bytes, QSettings::SettingsMap& map) {
    // A NUL would end the value it falls in when the text is handed on.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        return IniFile::Problem{{}, int(bytes.left(nul).count('\n')) + 1, QStringLiteral("Carácter Nulo")};
    const QString text = decode(bytes);
    QString section;
    QSet<QString> seen;
    int number = 0;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        // One line: "\n", "\r\n" or a lone "\r" ends it.
        qsizetype end = pos;
        while (end < n && text.at(end) != u'\n' && text.at(end) != u'\r') ++end;
        QStringView raw = QStringView(text).sliced(pos, end - pos);
        // "\r\n" moves past both characters; a lone "\r" or "\n" moves past one.
        pos = end < n && text.at(end) == u'\r' && end + 1 < n && text.at(end + 1) == u'\n' ? end + 2 : end + 1;
        ++number;
        while (!raw.isEmpty() && isBlank(raw.front())) raw = raw.sliced(1);
        // Blank lines and lines whose first non-blank is ";" are comments and count only toward
        // the line number.
        if (raw.isEmpty() || raw.front() == u';') continue;
        auto problem = [number](const QString& reason) { return IniFile::Problem{{}, number, reason}; };

        const Line line = scanLine(raw);
        if (line.openQuote) return problem(QStringLiteral("Comillas sin Cerrar"));
        const QStringView whole = raw.first(line.length);
        if (whole.startsWith(u'[')) {
            const qsizetype close = whole.indexOf(u']');
            if (close < 0) return problem(QStringLiteral("Falta el Corchete \"]\" de la Sección"));
            QString name = whole.sliced(1, close - 1).trimmed().toString();
            // "[General]" in any case means no section. "[%General]" is how write escapes a real
            // section named general.
            if (name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) {
                section.clear();
            } else if (name.compare(QLatin1String("%general"), Qt::CaseInsensitive) == 0) {
                section = name.sliced(1) + u'/';
            } else {
                section = unescapeKey(name) + u'/';
            }
            continue;
        }
        if (line.equals < 0) return problem(QStringLiteral("Línea sin \"=\": ") + whole.left(60).toString());
        qsizetype keyEnd = line.equals;
        while (keyEnd > 0 && isBlank(whole.at(keyEnd - 1))) --keyEnd;
        if (keyEnd == 0) return problem(QStringLiteral("Línea sin Clave antes de \"=\""));
        // The section and key are joined and normalized before the duplicate test, so "a\b"
        // outside any section collides with "b" under "[a]".
        const QString key = normalizedKey(section + unescapeKey(whole.first(keyEnd)));
        if (seen.contains(key)) return problem(QStringLiteral("Clave Repetida: ") + key);
        seen.insert(key);
        QString single;
        QStringList list;
        const bool isList = unescapeValue(whole.sliced(line.equals + 1), single, list);
        map.insert(key, isList ? listToVariant(list) : stringToVariant(single));
    }
    return std::nullopt;
}

}  // namespace

QSettings::Format IniFile::format() {
    // Registered once, on the first call; later calls return the same format.
    static const QSettings::Format registered = QSettings::registerFormat(QStringLiteral("ini"), &read, &write);
    return registered;
}

QString IniFile::Problem::text() const {
    QString t = QStringLiteral("Error en el Fichero ") + file;
    if (line > 0) t += QStringLiteral(", Línea ") + QString::number(line);
    return t + QStringLiteral(": ") + reason;
}

std::optional<IniFile::Problem> IniFile::check(const QString& path) {
    QFile file(path);
    // A file that does not exist is no problem: QSettings starts it empty.
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) return Problem{path, 0, file.errorString()};
    QSettings::SettingsMap map;
    std::optional<Problem> problem = parse(file.readAll(), map);
    if (problem) problem->file = path;
    return problem;
}

// On a problem the map is cleared so that QSettings sees none of the file rather than part of it.
// The file name comes from a QFileDevice, or a placeholder for any other device.
bool IniFile::read(QIODevice& device, QSettings::SettingsMap& map) {
    const std::optional<Problem> problem = parse(device.readAll(), map);
    if (!problem) return true;
    const auto* file = qobject_cast<QFileDevice*>(&device);
    Problem p = *problem;
    p.file = file ? file->fileName() : QStringLiteral("(sin nombre)");
    qCWarning(lcDb).noquote() << p.text();
    map.clear();
    return false;
}

bool IniFile::write(QIODevice& device, const QSettings::SettingsMap& map) {
    // QSettings writes its keys even over a file it could not read: that would put the few keys
    // set since in place of everything the user typed. The file stays as it is until mended.
    if (const auto* file = qobject_cast<QFileDevice*>(&device))
        if (const auto problem = check(file->fileName())) {
            qCWarning(lcDb).noquote() << problem->text() << "(no se graba)";
            return false;
        }
    // Keys outside any section first, under [General], then each section in turn.
    QList<QString> sections;
    QHash<QString, QList<QPair<QString, QVariant>>> keys;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Only the first "/" splits off the section, so "a/b/c" is key "b/c" in section "a", which
        // escapeKey writes as "b\c".
        const qsizetype slash = it.key().indexOf(u'/');
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().sliced(slash + 1);
        if (!keys.contains(section)) {
            // The group without a section goes to the front; the others keep the order of their
            // first key in the map.
            if (section.isEmpty())
                sections.prepend(section);
            else
                sections.append(section);
        }
        keys[section].append({key, it.value()});
    }

    QByteArray out;
    for (const QString& section : sections) {
        if (!out.isEmpty()) out += '\n';
        QString header = escapeKey(section);
        if (header.isEmpty())
            header = QStringLiteral("General");
        else if (header.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            header = QStringLiteral("%General");
        out += '[' + header.toUtf8() + "]\n";
        for (const auto& [key, value] : keys.value(section)) {
            out += escapeKey(key).toUtf8() + '=';
            appendValue(value, out);
            out += '\n';
        }
    }
    // The write succeeds only when every byte was written.
    return device.write(out) == out.size();
}

}  // namespace fb
