/*
 * Converts database values between the variant that Value holds, QVariant and the system's own
 * text forms. fromVariant and toVariant move values in and out of Qt. The as* readers convert
 * whatever kind is held into the asked one: text goes through parseDouble and parseDateTime, and
 * numbers and dates go back to text through formatDouble and formatDateTime. A failed reading
 * throws fb::Error with the offending text, so callers that read user text must expect exceptions.
 */
#include "IBObjetos/db/Value.h"

#include <QRegularExpression>
#include <cmath>

#include "IBObjetos/db/Error.h"

namespace fb {

Value Value::fromVariant(const QVariant& v) {
    // An invalid or null QVariant of any type becomes the null Value, never an empty value of its
    // type.
    if (!v.isValid() || v.isNull()) return Value();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            // Every integer width, signed or not, is held as qint64.
            return Value(v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return Value(v.toDouble());
        case QMetaType::QDateTime:
            return Value(v.toDateTime());
        case QMetaType::QDate:
            return Value(v.toDate());
        case QMetaType::QByteArray:
            return Value(v.toByteArray());
        case QMetaType::Bool:
            return Value(v.toBool());
        default:
            // Any other type, QString included, is kept as its text form.
            return Value(v.toString());
    }
}

QString Value::formatDouble(double v) {
    // 15 significant digits, as the platform's float-to-text did: plain figures from 0,00001 up
    // to 15 digits before the comma, otherwise "1,5E-7" / "1E20"; "," as decimal separator.
    if (v == 0.0 || !std::isfinite(v)) return v == 0.0 ? QStringLiteral("0") : QString::number(v);
    // The exponent is taken from the form already rounded to 15 digits, so a value that rounds up
    // into the next power of ten gets the exponent of the rounded figure.
    const QString e = QString::number(v, 'e', 14);  // rounded to 15 digits first
    const qsizetype ePos = e.indexOf('e');
    const int exp = e.mid(ePos + 1).toInt();
    auto trimZeros = [](QString t) {
        if (t.contains('.')) {
            while (t.endsWith('0')) t.chop(1);
            if (t.endsWith('.')) t.chop(1);
        }
        return t;
    };
    // Fixed form keeps 14 - exp decimals, which is 15 significant digits in all. Example: 1234.5
    // has exp 3, so it prints with 11 decimals as "1234.50000000000", trims to "1234.5" and ends
    // as "1234,5". 1.5e-7 has exp -7, below -5, so its mantissa "1.50000000000000" trims to "1.5"
    // and gives "1,5E-7".
    QString t = exp >= 15 || exp < -5 ? trimZeros(e.left(ePos)) + 'E' + QString::number(exp)
                                      : trimZeros(QString::number(v, 'f', 14 - exp));
    t.replace('.', ',');
    return t;
}

QString Value::formatDateTime(const QDateTime& v) {
    if (!v.isValid()) return QString();
    QString t = v.date().toString("dd/MM/yy");
    // A time of exactly midnight is left out, so a date stored as a date-time reads back as just
    // "dd/MM/yy"; any other time adds " hh:mm:ss".
    if (v.time() != QTime(0, 0)) t += v.time().toString(" hh:mm:ss");
    return t;
}

double Value::parseDouble(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return 0.0;
    // A comma marks the system form, in which dots only group thousands, so "1.234,5" becomes
    // "1234.5". Without a comma the text is read as it stands, so "1.234" is one point two three
    // four.
    if (t.contains(',')) {
        t.remove('.');
        t.replace(',', '.');
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw Error(QString("'%1' no es un número válido").arg(texto));
    return d;
}

QDateTime Value::parseDateTime(const QString& texto) {
    const QString t = texto.trimmed();
    static const QRegularExpression corta(
        R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)");
    QRegularExpressionMatch m = corta.match(t);
    if (m.hasMatch()) {
        int anio = m.captured(3).toInt();
        // Two-digit years pivot at 50: "49" is 2049 and "50" is 1950.
        if (m.captured(3).size() == 2) anio += anio < 50 ? 2000 : 1900;
        // The first number is the day and the second the month.
        const QDate d(anio, m.captured(2).toInt(), m.captured(1).toInt());
        QTime h(0, 0);
        if (!m.captured(4).isEmpty())
            h = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        // A text in the short form with an impossible day, month or time is not tried as ISO; it
        // falls through to the exception.
        if (d.isValid() && h.isValid()) return QDateTime(d, h);
    } else {
        QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
        if (iso.isValid()) return iso;
        const QDate d = QDate::fromString(t, Qt::ISODate);
        // An ISO date without a time reads as the start of that day.
        if (d.isValid()) return d.startOfDay();
    }
    throw Error(QString("'%1' no es una fecha válida").arg(texto));
}

QString Value::asString() const {
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return QString();
            else if constexpr (std::is_same_v<T, QString>) return x;
            else if constexpr (std::is_same_v<T, qint64>) return QString::number(x);
            else if constexpr (std::is_same_v<T, double>) return formatDouble(x);
            else if constexpr (std::is_same_v<T, QDateTime>) return formatDateTime(x);
            else if constexpr (std::is_same_v<T, QByteArray>) return QString::fromUtf8(x);
            else return x ? QStringLiteral("True") : QStringLiteral("False");
        },
        v_);
}

qint64 Value::asInt64() const {
    if (auto p = std::get_if<qint64>(&v_)) return *p;
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (auto p = std::get_if<double>(&v_)) return static_cast<qint64>(std::llround(*p));
    if (auto p = std::get_if<bool>(&v_)) return *p ? 1 : 0;
    if (auto p = std::get_if<QString>(&v_)) {
        const QString t = p->trimmed();
        if (t.isEmpty()) return 0;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (ok) return n;
        // Text that is not a plain whole number goes through parseDouble and is rounded, so
        // "1.234,6" gives 1235. Text that is no number at all throws from parseDouble.
        return static_cast<qint64>(std::llround(parseDouble(t)));
    }
    // Null is checked after the other kinds; a date or bytes reach the exception.
    if (isNull()) return 0;
    throw Error(QString("'%1' no es un número entero válido").arg(asString()));
}

// The 64-bit result is narrowed to int.
int Value::asInteger() const { return static_cast<int>(asInt64()); }

double Value::asDouble() const {
    if (auto p = std::get_if<double>(&v_)) return *p;
    if (auto p = std::get_if<qint64>(&v_)) return static_cast<double>(*p);
    if (auto p = std::get_if<bool>(&v_)) return *p ? 1.0 : 0.0;
    if (auto p = std::get_if<QString>(&v_)) return parseDouble(*p);
    if (isNull()) return 0.0;
    throw Error(QString("'%1' no es un número válido").arg(asString()));
}

QDateTime Value::asDateTime() const {
    if (auto p = std::get_if<QDateTime>(&v_)) return *p;
    // Blank text reads as an invalid date-time instead of throwing.
    if (auto p = std::get_if<QString>(&v_)) return p->trimmed().isEmpty() ? QDateTime() : parseDateTime(*p);
    if (isNull()) return QDateTime();
    throw Error(QString("'%1' no es una fecha válida").arg(asString()));
}

QByteArray Value::asBytes() const {
    if (auto p = std::get_if<QByteArray>(&v_)) return *p;
    if (isNull()) return QByteArray();
    // Other kinds use their text form, so a double 1234.5 gives the UTF-8 bytes of "1234,5".
    return asString().toUtf8();
}

bool Value::asBoolean() const {
    if (auto p = std::get_if<bool>(&v_)) return *p;
    if (auto p = std::get_if<qint64>(&v_)) return *p != 0;
    if (auto p = std::get_if<double>(&v_)) return *p != 0.0;
    if (auto p = std::get_if<QString>(&v_)) {
        const QString t = p->trimmed().toUpper();
        // The test is on the trimmed, upper-cased text. Any other text, "2" or "YES" among them,
        // is false, although the integer 2 is true.
        return t == "TRUE" || t == "SI" || t == "S" || t == "1" || t == "T";
    }
    // Null, dates and bytes are false.
    return false;
}

QVariant Value::toVariant() const {
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            // Null gives an invalid QVariant, which fromVariant turns back into null. A QDate read
            // in comes back out as a QDateTime.
            if constexpr (std::is_same_v<T, std::monostate>) return QVariant();
            else return QVariant::fromValue(x);
        },
        v_);
}

}  // namespace fb
