// Numeric display masks in the platform's style ("#,##0.00", "###,###,###", "##0.00", "####"),
// written with the system's own separators whatever the machine's locale: "," before the decimals
// and "." between thousands.
//
// In the mask, "0" is a digit always shown, "#" a digit shown when significant, "." the place of
// the decimal point, a "," before it asks for thousands separators, quoted text is copied as it
// stands, and ";" separates the sections for positive, negative and zero values.
#pragma once

#include <QString>

namespace fb {

// The value rounded half away from zero on its 15 significant digits and written by the mask;
// an empty mask gives the plain text form of the value.
QString formatNumber(double value, const QString& mask);

}  // namespace fb
