/*
 * Formats a double by a mask. splitSections cuts the mask at unquoted ";", parseSection turns one
 * section into prefix, suffix and digit-place counts, roundDigits rounds the absolute value to
 * that section's largest decimal count as digit strings, and write lays those out with "." between
 * thousands and "," before decimals. formatNumber uses the zero section when the first section
 * rounds to all zeros, else the negative section for a negative value, else the first section with
 * a leading "-".
 */
#include "IBObjetos/db/FieldFormat.h"

#include <QStringList>
#include <cmath>

#include "IBObjetos/db/Value.h"

namespace fb {

namespace {

// A number's digits rounded to a count of decimals: integer digits without leading zeros, and
// exactly `decimals` decimal digits.
struct Digits {
    QString whole;
    QString decimals;
    bool zero() const {
        for (QChar c : whole)
            if (c != '0') return false;
        for (QChar c : decimals)
            if (c != '0') return false;
        return true;
    }
};

Digits roundDigits(double a, int decimals) {
    Digits r;
    // Zero, infinities and NaN all give no integer digits and all-zero decimals.
    if (a == 0.0 || !std::isfinite(a)) {
        r.decimals = QString(decimals, '0');
        return r;
    }
    // Fifteen significant digits first, then a decimal rounding on them, so that 1,005 rounds
    // to 1,01 as it is written and not as the binary value lies.
    const QString s = QString::number(a, 'e', 14);
    const int ePos = s.indexOf('e');
    int exp = s.mid(ePos + 1).toInt();
    QString digits = s.left(ePos);
    digits.remove('.');
    // The number of leading significant digits that survive. For 1.005 with 2 decimals, exp is 0
    // and keep is 3, so the digits cut to "100"; the next digit, 5, rounds them up to "101", which
    // reads as whole "1" and decimals "01".
    const int keep = exp + 1 + decimals;
    // The whole value lies below half of the last shown decimal: 0.0004 with 2 decimals has exp
    // -4, so keep is -1 and the result is zero.
    if (keep < 0) {
        r.decimals = QString(decimals, '0');
        return r;
    }
    if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i < 0) {
                digits.prepend('1');
                ++exp;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
            }
        }
    }
    const int intLen = exp + 1;
    const int total = intLen + decimals;
    if (digits.size() < total) digits += QString(total - digits.size(), '0');
    // A value below one takes its leading decimal zeros from the exponent. For 0.05 with 2
    // decimals, exp is -2 and intLen is -1, so one "0" goes before the "5", giving "05".
    if (intLen <= 0) {
        r.decimals = (QString(-intLen, '0') + digits).left(decimals);
    } else {
        r.whole = digits.left(intLen);
        r.decimals = digits.mid(intLen, decimals);
    }
    // Leading zeros are dropped, and whole may end up empty; write pads it back to the mask's
    // intMin.
    int lead = 0;
    while (lead < r.whole.size() && r.whole[lead] == '0') ++lead;
    r.whole.remove(0, lead);
    if (r.decimals.size() < decimals) r.decimals += QString(decimals - r.decimals.size(), '0');
    return r;
}

struct Section {
    QString prefix, suffix;
    int intPlaces = 0;     // digit places before the point
    int intMin = 0;        // of them, the ones from the first "0" on
    int decMin = 0;        // decimals always shown
    int decMax = 0;        // decimals shown at most
    bool thousands = false;
    bool hasDigits = false;
};

// Only the first "." and the "," marks before it have a meaning; later ones are literal text. An
// unclosed quote copies the rest of the mask. For "#,##0.00" this gives intPlaces 4, intMin 1 and
// decMin = decMax = 2.
Section parseSection(const QString& mask) {
    Section s;
    bool point = false;
    bool seenZero = false;
    QString pending;  // literal text seen since the last digit place
    const int n = mask.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = mask[i];
        if (c == '\'' || c == '"') {
            const int end = mask.indexOf(c, i + 1);
            const int stop = end < 0 ? n : end;
            pending += mask.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == '0' || c == '#') {
            if (!s.hasDigits) s.prefix += pending;
            else if (point) s.suffix += pending;  // text between decimals goes after them
            else s.prefix += pending;
            pending.clear();
            s.hasDigits = true;
            if (point) {
                ++s.decMax;
                if (c == '0') s.decMin = s.decMax;
            } else {
                ++s.intPlaces;
                if (c == '0') seenZero = true;
                if (seenZero) ++s.intMin;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == ',' && !point) {
            s.thousands = true;
        } else {
            pending += c;
        }
    }
    if (s.hasDigits) s.suffix += pending;
    else s.prefix += pending;
    return s;
}

QString write(const Section& s, const Digits& d) {
    if (!s.hasDigits) return s.prefix;
    QString whole = d.whole;
    if (whole.size() < s.intMin) whole.prepend(QString(s.intMin - whole.size(), '0'));
    // A "." goes every three digits from the right: "1234567" becomes "1.234.567".
    if (s.thousands) {
        for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, '.');
    }
    QString dec = d.decimals;
    while (dec.size() > s.decMin && dec.endsWith('0')) dec.chop(1);
    QString out = s.prefix + whole;
    if (!dec.isEmpty()) out += ',' + dec;
    return out + s.suffix;
}

// A ";" inside quotes does not split, and the quotes stay in the section for parseSection to read.
// The result always holds at least one section.
QStringList splitSections(const QString& mask) {
    QStringList parts;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            parts << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    parts << cur;
    return parts;
}

}  // namespace

QString formatNumber(double value, const QString& mask) {
    if (mask.isEmpty()) return Value::formatDouble(value);
    const QStringList sections = splitSections(mask);
    const Section first = parseSection(sections[0]);
    const double a = std::fabs(value);
    const Digits firstDigits = roundDigits(a, first.decMax);

    // The zero test uses the first section's rounding. So with "0.00;(0.00);cero", -0.001 also
    // gets "cero", because a section without digit places writes only its text.
    if (firstDigits.zero() && sections.size() >= 3 && !sections[2].isEmpty()) {
        const Section zero = parseSection(sections[2]);
        return write(zero, roundDigits(0.0, zero.decMax));
    }
    // The negative section gets no sign of its own: its text has to show that the value is
    // negative.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        const Section neg = parseSection(sections[1]);
        return write(neg, roundDigits(a, neg.decMax));
    }
    const QString text = write(first, firstDigits);
    // The "-" is added only when something nonzero survived the rounding, so -0.001 with "0.00"
    // gives "0,00" rather than "-0,00".
    return value < 0 && !firstDigits.zero() ? '-' + text : text;
}

}  // namespace fb
