// A value read from or written to the database: null, text, whole number, floating number,
// date-time, bytes or boolean. Its text form follows the system's own formats, whatever the
// machine's locale: "," as decimal separator, short dates "dd/MM/yy".
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <variant>

namespace fb {

class Value {
public:
    Value() = default;
    Value(const QString& v) : v_(v) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(int v) : v_(static_cast<qint64>(v)) {}
    Value(qint64 v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const QDateTime& v) : v_(v) {}
    Value(const QDate& v) : v_(v.startOfDay()) {}
    Value(const QByteArray& v) : v_(v) {}
    Value(bool v) : v_(v) {}

    static Value null() { return Value(); }
    static Value fromVariant(const QVariant& v);

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isString() const { return std::holds_alternative<QString>(v_); }
    bool isInteger() const { return std::holds_alternative<qint64>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isDateTime() const { return std::holds_alternative<QDateTime>(v_); }
    bool isBytes() const { return std::holds_alternative<QByteArray>(v_); }
    bool isBoolean() const { return std::holds_alternative<bool>(v_); }

    // Conversions in the platform's manner: a null reads as empty text, 0, an invalid date-time.
    // Texts that do not read as the asked type throw fb::Error.
    QString asString() const;
    qint64 asInt64() const;
    int asInteger() const;
    double asDouble() const;
    QDateTime asDateTime() const;
    QDate asDate() const { return asDateTime().date(); }
    QByteArray asBytes() const;
    bool asBoolean() const;
    QVariant toVariant() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }
    bool operator!=(const Value& o) const { return !(v_ == o.v_); }

    // The system's text forms, used by the conversions above.
    static QString formatDouble(double v);
    static QString formatDateTime(const QDateTime& v);
    static double parseDouble(const QString& texto);        // "1.234,5" or "1234.5"; throws
    static QDateTime parseDateTime(const QString& texto); // "dd/mm/yy[yy] [hh:mm[:ss]]", ISO; throws

private:
    std::variant<std::monostate, QString, qint64, double, QDateTime, QByteArray, bool> v_;
};

}  // namespace fb
