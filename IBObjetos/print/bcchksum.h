// The EAN/UPC check digit.
#pragma once

#include <QString>

// The text followed by its modulo-10 check digit (weights 3 and 1 from the right); throws
// std::invalid_argument when a character is not a digit.
QString CheckSumModulo10(const QString& texto);
