// What the range fields of a listing form do with a search: the code found fills the range, and
// the date picker's day and month are written as the field shows them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TIBEditGet;
class TIBMenuCombo;

namespace montaje {

// Searched from the "from" bound, the code goes to both bounds (a range of one); from the "to"
// bound, to that bound only. The searched field is left selected.
void PonBuscado(TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo, const QString& Codigo);

// "ddmm" as "dd/mm", and "dd/mm/yy" when the year's two digits are given.
QString FechaBuscada(const QString& DiaMes, const QString& Anio = QString());

// The process menu of a listing form: its items run the form's actions of the same text.
TIBMenuCombo* MenuListado(QWidget* Formulario, const char* Nombre, const QString& Etiqueta, const QStringList& Items,
                          int AnchoMinimo);

// The head of a listing form: its caption on the left, the process menu on the right, and the
// pages below taking the rest.
void CabeceraListado(QWidget* Formulario, QWidget* Titulo, QWidget* Menu, QWidget* Paginas);

// The date picker of day-and-month range fields: true when a day and month was chosen, left in
// the shared FechaBusqueda.
std::function<bool()> EligeDiaMes(QWidget* Padre);

}  // namespace montaje
