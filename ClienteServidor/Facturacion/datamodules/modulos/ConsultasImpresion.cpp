#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"

namespace {

QString Entrada(const ColumnaImpresion& c, const QString& numero) {
    QString expresion = QString::fromUtf8(c.Expresion);
    QString alias = c.Alias ? QString::fromUtf8(c.Alias) : QString();
    if (!numero.isNull()) {
        expresion.replace(QLatin1String("%1"), numero);
        alias.replace(QLatin1String("%1"), numero);
    }
    return c.Alias ? expresion + QLatin1String(" as ") + alias + QLatin1String(", ") : expresion;
}

}  // namespace

void AnadeColumnas(QStringList& Lista, std::initializer_list<ColumnaImpresion> Columnas) {
    for (const ColumnaImpresion& c : Columnas) {
        if (c.Hasta < c.Desde) {
            Lista << Entrada(c, QString());
            continue;
        }
        for (int n = c.Desde; n <= c.Hasta; ++n) Lista << Entrada(c, QString::number(n));
    }
}

// Cutting a fixed two characters would eat a letter of an entry that ends in "," with no blank
// after it; dropping the blanks and then the comma serves every entry.
void QuitaComaFinal(QStringList& Lista) {
    if (Lista.isEmpty()) return;
    QString& ultima = Lista.last();
    qsizetype fin = ultima.size();
    while (fin > 0 && ultima.at(fin - 1).isSpace()) --fin;
    if (fin > 0 && ultima.at(fin - 1) == QLatin1Char(',')) ultima.truncate(fin - 1);
}
