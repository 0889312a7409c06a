/*
 * Packs a row's column values into one text entry and unpacks it again. Une puts a "\" before
 * every "\" and "|" inside a value, so Separa can split only at the bare "|" and return exactly
 * the values Une was given.
 */
#include "ClienteServidor/Facturacion/prices/LineasCopiadas.h"

LineasCopiadas& LineasCopiadas::instancia() {
    // Built on the first call and kept until the program ends, so every caller shares this one
    // list.
    static LineasCopiadas lista;
    return lista;
}

QString LineasCopiadas::Une(const QStringList& valores) {
    QStringList escapados;
    escapados.reserve(valores.size());
    for (QString v : valores) {
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        v.replace(QLatin1Char('|'), QStringLiteral("\\|"));
        escapados << v;
    }
    return escapados.join(QLatin1Char('|'));
}

QStringList LineasCopiadas::Separa(const QString& entrada) {
    QStringList piezas;
    QString actual;
    for (qsizetype i = 0; i < entrada.size(); ++i) {
        const QChar c = entrada.at(i);
        // A backslash keeps the next character as written: "a\|b|c" gives "a|b" and "c". A
        // backslash in last place stays itself, and an empty entry gives one empty value.
        if (c == QLatin1Char('\\') && i + 1 < entrada.size()) {
            actual += entrada.at(++i);
        } else if (c == QLatin1Char('|')) {
            piezas << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    piezas << actual;
    return piezas;
}
