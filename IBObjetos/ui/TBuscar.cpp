/*
 * Implements the search record's choice lookup and the plain rules the search dialog relies on.
 * These rules split the choice list, strip parameter lines, bind the typed text to the InValor
 * parameters and filter the strings variant.
 */
#include "IBObjetos/ui/TBuscar.h"

#include "IBObjetos/core/TIBFunciones.h"

const QStringList& TBuscar::Select(int indice) const {
    // The list is static, so the reference returned for an index such as -1 or 5 stays valid after
    // the call.
    static const QStringList vacia;
    switch (indice) {
        case 0: return Select1;
        case 1: return Select2;
        case 2: return Select3;
        case 3: return Select4;
        case 4: return Select5;
        default: return vacia;
    }
}

QStringList ItemsBuscar(const QString& texto) {
    QStringList r;
    // Only a blank text counts as empty; "a,,b" still yields three items, the middle one empty.
    if (texto.trimmed().isEmpty()) return r;
    for (const QString& s : texto.split(','))
        r << s.trimmed();
    return r;
}

QStringList SelectSinParametros(const QStringList& select) {
    QStringList r;
    for (const QString& l : select)
        if (!l.contains(':')) r << l;
    return r;
}

std::vector<std::pair<QString, QString>> ParametrosBusqueda(const QStringList& select, const QString& texto) {
    // An empty text is bound as an empty text, never left null: the list then shows every row.
    std::vector<std::pair<QString, QString>> r;
    static const QString desde = QStringLiteral("from 1 for ");
    for (const QString& linea : select) {
        int limite = 100;
        const int p = linea.indexOf(desde, 0, Qt::CaseInsensitive);
        // The two characters after the marker are read as the limit, so a line with "from 1 for
        // 30" limits the text to 30 characters.
        if (p >= 0) limite = TIBFunciones::TextoToEntero(linea.mid(p + desde.size(), 2));
        const bool contiene = linea.contains(QStringLiteral("containing"), Qt::CaseInsensitive);
        // A line naming several parameters binds each of them, and a parameter named on several
        // lines is bound once per line.
        for (int i = 1; i <= 5; ++i) {
            const QString nombre = QStringLiteral("InValor%1").arg(i);
            if (!linea.contains(nombre, Qt::CaseInsensitive)) continue;
            // A negative limit is clamped to 0, which binds an empty text.
            r.emplace_back(nombre, contiene ? texto.left(std::max(0, limite)) : texto);
        }
    }
    return r;
}

std::vector<QStringList> FiltraCadenas(const QStringList& cadenas, const QString& texto) {
    std::vector<QStringList> r;
    for (const QString& c : cadenas) {
        const QStringList partes = c.split('|');
        // An empty text accepts every string without looking at its cells.
        bool vale = texto.isEmpty();
        for (int i = 0; !vale && i < partes.size(); ++i)
            vale = partes[i].contains(texto, Qt::CaseSensitive);
        if (vale) r.push_back(partes);
    }
    return r;
}
