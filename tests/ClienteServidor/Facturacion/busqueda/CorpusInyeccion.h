// Texts a user might type into a search field to break its statement: quotes, comment and
// statement marks, the row separator of the program's clipboard, very long text and letters
// outside ASCII. A search must treat each as a literal value or answer with its own message.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/busqueda/ConsultaBusqueda.h"

namespace pruebas {

inline QStringList CorpusInyeccion() {
    return {QStringLiteral("O'Brien"),
            QStringLiteral("'"),
            QStringLiteral("''"),
            QStringLiteral("' or '1'='1"),
            QStringLiteral("1' --"),
            QStringLiteral("-- comentario"),
            QStringLiteral("1; delete from Cuentas"),
            QStringLiteral("a|b|c"),
            QStringLiteral("%_*?"),
            QString(300, QLatin1Char('x')),
            QStringLiteral("Peña Ñúñez ç"),
            QString::fromLatin1("Mu\xf1oz"),
            QStringLiteral("1.234,50"),
            QStringLiteral("12/31/99"),
            QStringLiteral(")")};
}

// No line of the statement carries the typed text: every value went in as a parameter. Texts
// that are also words of SQL or too short to tell are left out of the check.
inline bool SinTextoTecleado(const SentenciaSQL& s, const QString& tecleado) {
    if (tecleado.size() < 3) return true;
    for (const QString& linea : s.Lineas)
        if (linea.contains(tecleado)) return false;
    return true;
}

}  // namespace pruebas
