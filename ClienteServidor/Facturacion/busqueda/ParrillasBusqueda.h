// The saved column layouts of the search's result grids: a row of Graficos per grid, of kind
// "PARRILLA" under the grid's fixed key, shared by every user of the company.
//
// The blob is a UTF-8 text of our own, not a platform dump:
//
//     PARRILLA 1
//     <field> TAB <title> TAB <width> TAB <visible>
//     ...
//
// The first line names the format and its version; then one line per column in the order it is
// shown, with the width in pixels (0 left to the grid's fitting) and visible "1" or "0". Tabs
// and line breaks inside a field or title are written as blanks. A blob that does not read
// exactly so is ignored whole (logged), and the grid keeps its designed columns.
//
// A layout only arranges the columns the grid has: it orders, sizes and hides them, matched by
// field (and by title among columns of the same field). A saved column the grid no longer has is
// skipped; a grid column the layout does not name follows the named ones. Titles stay as the
// program sets them (editions and options retitle some), they only help the matching.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class TIBGridGet;

struct ColumnaParrilla {
    QString Campo;
    QString Titulo;
    int Ancho = 0;
    bool Visible = true;
    bool operator==(const ColumnaParrilla&) const = default;
};

namespace parrillas {

// The grids of the search that keep a layout, and the key of each ("BCabVentas" ->
// "BUSCARCABVENTAS"); empty for any other grid.
const std::vector<QString>& Rejillas();
QString Clave(const QString& rejilla);

QByteArray Texto(const std::vector<ColumnaParrilla>& columnas);
// Nothing when the text is not a layout of this format (corrupt, foreign, empty).
std::optional<std::vector<ColumnaParrilla>> Lee(const QByteArray& texto);

// The columns as the user sees them now: in the header's order, with the header's widths.
std::vector<ColumnaParrilla> DeRejilla(const TIBGridGet& rejilla);
// Arranges the grid's columns after the layout; false, the grid untouched, when the layout names
// none of its columns.
bool Aplica(TIBGridGet& rejilla, const std::vector<ColumnaParrilla>& columnas);

// The grid's stored layout, applied (and given back in Aplicada); false when there is none or it
// cannot be used (the grid keeps its columns, the reason is logged).
bool Carga(TIBGridGet& rejilla, const QString& clave, std::vector<ColumnaParrilla>* aplicada = nullptr);
// Stores the grid's present layout under the key, in place of the earlier one, in one
// transaction. The user is told "Ajuste Parrilla Grabado Satisfactoriamente ..." once it is
// stored, and shown the error otherwise.
bool Graba(TIBGridGet& rejilla, const QString& clave);

}  // namespace parrillas
