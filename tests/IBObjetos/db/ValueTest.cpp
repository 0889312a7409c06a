// Text forms of values: the system's own formats whatever the machine's locale.
#include "IBObjetos/db/Value.h"

#include <gtest/gtest.h>

#include <limits>

#include "IBObjetos/db/Error.h"

using fb::Value;

namespace {

// formatDouble uses a comma as the decimal mark and keeps at most 15 significant digits, so 1/3
// stops at fifteen threes and 2/3*100 rounds its last digit up to 7. Trailing zeros and the sign
// of negative zero are dropped. 999999999999999 is still printed plainly, but 1e15 switches to "E"
// notation. At the small end, 0.00001 stays plain while 1.5e-7 takes an exponent.
TEST(Value, formatDoubleUsesCommaAndFifteenDigits) {
    const struct {
        double v;
        const char* texto;
    } casos[] = {
        {12.5, "12,5"},
        {3.0, "3"},
        {0.0, "0"},
        {-0.0, "0"},
        {-0.5, "-0,5"},
        {1.0 / 3.0, "0,333333333333333"},
        {0.1 + 0.2, "0,3"},  // the binary noise lies beyond 15 digits
        {2.0 / 3.0 * 100.0, "66,6666666666667"},
        {123456789012.34, "123456789012,34"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-2.5e21, "-2,5E21"},
        {0.00001, "0,00001"},
        {1.5e-7, "1,5E-7"},
    };
    // All cases run inside one test, so streaming c.v into the message names the value whose text
    // differed.
    for (const auto& c : casos) EXPECT_EQ(Value::formatDouble(c.v), c.texto) << c.v;
}

// A time of exactly midnight prints only the dd/mm/yy date, and any other time adds hh:mm:ss with
// leading zeros. An invalid QDateTime gives empty text, and a Value built from a QDate prints the
// same short date.
TEST(Value, formatDateTimeShortDateAndTimeWhenThere) {
    EXPECT_EQ(Value::formatDateTime(QDateTime(QDate(2024, 12, 31), QTime(0, 0))), "31/12/24");
    EXPECT_EQ(Value::formatDateTime(QDateTime(QDate(2005, 1, 2), QTime(9, 5, 7))), "02/01/05 09:05:07");
    EXPECT_EQ(Value::formatDateTime(QDateTime()), "");
    EXPECT_EQ(Value(QDate(1999, 3, 4)).asString(), "04/03/99");
}

// Dots count as thousands groups only when a comma is present; "1234.5" with no comma reads the
// dot as the decimal mark. Surrounding spaces are skipped and empty text reads as 0. Every
// rejected case throws fb::Error, including two commas, trailing letters, inf, nan, an
// out-of-range 1e999 and a lone comma.
TEST(Value, parseDoubleReadsSystemAndPlainForms) {
    const struct {
        const char* texto;
        double v;
    } casos[] = {
        {"12,5", 12.5},      {"1.234,5", 1234.5}, {"1.234.567,25", 1234567.25}, {"1234.5", 1234.5},
        {"-3", -3.0},        {" 7 ", 7.0},        {"", 0.0},                    {"-0,01", -0.01},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(Value::parseDouble(c.texto), c.v) << c.texto;
    for (const char* malo : {"abc", "1,2,3", "12,5x", "inf", "nan", "1e999", ","})
        EXPECT_THROW(Value::parseDouble(malo), fb::Error) << malo;
}

// Two-digit years pivot between 49 and 50: "49" becomes 2049 and "50" becomes 1950. A date without
// a time gets midnight. Impossible days, months or hours, a missing year, a run of digits with no
// separator, and empty text all throw.
TEST(Value, parseDateTimeReadsShortDatesWithOptionalTime) {
    const struct {
        const char* texto;
        QDateTime v;
    } casos[] = {
        {"31/12/24", QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
        {"1/2/1999", QDateTime(QDate(1999, 2, 1), QTime(0, 0))},
        {"31/12/49", QDateTime(QDate(2049, 12, 31), QTime(0, 0))},
        {"01/01/50", QDateTime(QDate(1950, 1, 1), QTime(0, 0))},
        {"29-02-2024", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"31/12/24 10:30", QDateTime(QDate(2024, 12, 31), QTime(10, 30))},
        {" 31/12/24 10:30:15 ", QDateTime(QDate(2024, 12, 31), QTime(10, 30, 15))},
        {"2024-12-31", QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
        {"2024-12-31T08:00:01", QDateTime(QDate(2024, 12, 31), QTime(8, 0, 1))},
    };
    for (const auto& c : casos) EXPECT_EQ(Value::parseDateTime(c.texto), c.v) << c.texto;
    for (const char* malo : {"", "abc", "31/02/24", "32/12/24", "12/13/24", "31/12/24 25:00", "31/12", "311224"})
        EXPECT_THROW(Value::parseDateTime(malo), fb::Error) << malo;
}

TEST(Value, conversionsBetweenKinds) {
    EXPECT_DOUBLE_EQ(Value("1.234,5").asDouble(), 1234.5);
    EXPECT_EQ(Value("42").asInteger(), 42);
    EXPECT_EQ(Value(" ").asInteger(), 0);
    // Rounding is half away from zero, not to the even neighbour, so 2.5 gives 3 and -2.5 gives
    // -3.
    EXPECT_EQ(Value(2.5).asInt64(), 3);  // half away from zero
    EXPECT_EQ(Value(-2.5).asInt64(), -3);
    EXPECT_EQ(Value(12.5).asString(), "12,5");
    EXPECT_EQ(Value(qint64(7)).asString(), "7");
    EXPECT_EQ(Value("31/12/24").asDate(), QDate(2024, 12, 31));
    // Unlike parseDateTime(""), which throws, an empty text Value converts to an invalid QDateTime
    // without an error.
    EXPECT_FALSE(Value("").asDateTime().isValid());
    EXPECT_TRUE(Value("S").asBoolean());
    EXPECT_FALSE(Value("No").asBoolean());
    EXPECT_EQ(Value(true).asString(), "True");
    EXPECT_THROW(Value("doce").asInteger(), fb::Error);
    EXPECT_THROW(Value("doce").asDouble(), fb::Error);
    EXPECT_THROW(Value("mañana").asDateTime(), fb::Error);
    // A double has no date reading and throws; it is not taken as a day count.
    EXPECT_THROW(Value(12.5).asDateTime(), fb::Error);

    // A default-constructed Value is null and reads as empty text, zero, an invalid date and an
    // invalid QVariant, so none of these conversions throw.
    const Value nulo;
    EXPECT_TRUE(nulo.isNull());
    EXPECT_EQ(nulo.asString(), "");
    EXPECT_EQ(nulo.asInteger(), 0);
    EXPECT_EQ(nulo.asDouble(), 0.0);
    EXPECT_FALSE(nulo.asDateTime().isValid());
    EXPECT_FALSE(nulo.toVariant().isValid());

    // fromVariant chooses the kind from the variant's type: an int becomes integer, a double
    // becomes double, and a QDate becomes a date-time kind.
    EXPECT_TRUE(Value::fromVariant(QVariant()).isNull());
    EXPECT_TRUE(Value::fromVariant(QVariant(5)).isInteger());
    EXPECT_TRUE(Value::fromVariant(QVariant(5.5)).isDouble());
    EXPECT_TRUE(Value::fromVariant(QVariant(QDate(2024, 1, 1))).isDateTime());
    EXPECT_EQ(Value::fromVariant(QVariant(QString("Año"))), Value(QString("Año")));
}

}  // namespace
