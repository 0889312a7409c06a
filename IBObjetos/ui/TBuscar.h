// The search record that a form fills to run the small search dialog (THBuscar), and the rules
// that turn it into statements and filtered rows. The rules are plain functions so that they are
// checked without the dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace fb {
class Attachment;
}

struct TBuscar {
    fb::Attachment* BaseDatosBuscar = nullptr;  // database of the list variant's query
    QString CamposBusqueda;    // search choices, comma-separated
    QString PicturesBusqueda;  // picture name per choice ("SinPicture", "Serie", "Entero" ...)
    QString Columnas;          // grid columns: trimmed the title, upper-cased the field name
    QString AnchosColumnas;    // column widths in pixels
    QString CamposPie;         // fields shown under the grid for the current row
    QString Resultado;         // out: the chosen code, date or string
    QString ResultadoLinea;    // out: the first six columns of the chosen row joined by "|"
    qint32 IndiceEleccion = 0;  // out: the search choice used
    // The statement of each search choice. The typed text reaches it only through the
    // parameters InValor1 to InValor5, never as part of the text.
    QStringList Select1, Select2, Select3, Select4, Select5;
    QString Titulo;          // the dialog's caption
    QStringList Cadenas;     // strings variant: one row per string, cells separated by "|"
    qint32 PermiteNuevo = 0;  // above 0 shows the "new" button

    // Select1 to Select5 by the choice's index 0 to 4; an empty list past them.
    const QStringList& Select(int indice) const;
};

// Comma-separated items, trimmed (an empty text gives no items).
QStringList ItemsBuscar(const QString& texto);

// The first statement without its parameter lines (those holding ":"): what the dialog shows
// before anything is typed.
QStringList SelectSinParametros(const QStringList& select);

// The value each InValor1..InValor5 parameter named on the statement's lines takes for a search
// text, in the order they were set (a later line sets again). A line with "containing" gets the
// text cut to the line's limit: 100, or the number after "from 1 for ". An empty text binds an empty value.
std::vector<std::pair<QString, QString>> ParametrosBusqueda(const QStringList& select, const QString& texto);

// Strings variant: each shown string as its "|" cells. With a search text, only the strings with
// a cell that contains it (case-sensitive), in list order.
std::vector<QStringList> FiltraCadenas(const QStringList& cadenas, const QString& texto);
