// The code pages a raw ticket or kitchen printer may be set to: how a text (Unicode) becomes the
// bytes the printer shows as the same letters. ASCII and the control codes pass as they are in
// every page; a letter the page lacks goes out as "?".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

class PaginasCodigosRaw {
public:
    // "PC858" (PC850 with the euro sign; the default), "PC850", "PC437" and "Latin1".
    static QStringList nombres();
    static QString porDefecto() { return QStringLiteral("PC858"); }
    static bool existe(const QString& pagina);
    // The bytes of the text in that page; C1 codes (U+0080 to U+009F) go out as their byte, so
    // that printer codes above 127 survive. An unknown page reads as the default one.
    static QByteArray codifica(const QString& texto, const QString& pagina);
};

}  // namespace core
