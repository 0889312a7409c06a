// Where the fields of a design come from: the print queries ("sources") a field of a design may
// take its value from, per genre, document and page part, and the columns each source returns.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/print/IBObjetoDisenos.h"  // TTipoParte

class FuentesCampos {
public:
    // The sources of the header and footer, and those of the body lines; empty for a genre or
    // document that has none.
    static QStringList FuentesCabecera(const QString& genero, const QString& documento);
    static QStringList FuentesLineas(const QString& genero, const QString& documento);
    // By page part: the body takes the line list, the header and the footer the header list.
    static QStringList Fuentes(const QString& genero, const QString& documento, TTipoParte parte);

    // The print query of a source as the data modules build it, with the lines the designer adds
    // after it; none for an unknown source. Needs the data modules.
    static std::optional<SentenciaSQL> Consulta(const QString& fuente);
    // The names of the columns of a source, as the database reports them, from the statement
    // prepared in a read transaction of its own (no row is fetched). A source whose query cannot
    // be built or prepared gives an empty list and a logged warning.
    static QStringList Campos(const QString& fuente);
    // The same for a statement at hand.
    static QStringList Columnas(const SentenciaSQL& sentencia);
};
