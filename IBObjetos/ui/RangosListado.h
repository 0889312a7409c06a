// The range rows of a listing form as a table (caption, the two bounds and how they are made, the
// search both bounds open, then the tab order down the table), and what a search does with them:
// the code found fills the range, the date picker's day and month are written as the field shows.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "IBObjetos/ui/MontajeFormulario.h"

class QAction;
class QGridLayout;
class QWidget;
class TIBEditGet;
class TIBMenuCombo;

namespace montaje {

// The search of a range row: its two bounds and the one it was asked from.
using BuscaRango = std::function<void(TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo)>;

// A bound of a range: its object name and the form's member it goes in.
struct Limite {
    const char* Nombre = nullptr;
    TIBEditGet** Campo = nullptr;
};

// One row of a listing page: a range of two bounds, or a lone control (a list of choices).
struct FilaRango {
    QString Titulo;
    Limite Desde{};
    Limite Hasta{};
    TTipoPicture Picture = tpSinPicture;
    // Both bounds; the "from" and "to" roles are set on each unless ConPeticion is false.
    OpcionesCampo Opciones{};
    bool ConPeticion = true;
    BuscaRango Busca{};
    // What else a bound needs (alignment, a validator, the fill of an empty "to" on leaving).
    std::function<void(TIBEditGet* Campo, bool EsHasta)> Ajusta{};
    QWidget* Control = nullptr;  // set: a row of this one control, across both columns
};

// A row of one control.
FilaRango FilaControl(const QString& Titulo, QWidget* Control);

// Lays the rows on g from row Primera: each range's bounds made on Padre and put in the form's
// members, its search wired to both bounds; a lone control across both columns. The tab order
// runs down the table and on through Siguen (the page's buttons). Returns the row after the last.
int MontaRangos(QWidget* Padre, QGridLayout* g, int Primera, const std::vector<FilaRango>& Filas,
                std::initializer_list<QWidget*> Siguen = {});

// A listing page: its rows in a frame captioned Marco, its buttons at the bottom right. Returns
// the frame's grid, whose rows the table fills; with DesdeHasta, "Desde" and "Hasta" head its
// first row and the table starts on the second.
QGridLayout* PaginaEnMarco(QWidget* Pagina, const QString& Marco, std::initializer_list<QWidget*> Botones,
                           bool DesdeHasta = false);

// A range of free-text codes (articles, families, references): Largo characters at the most, a
// "to" bound left empty takes Fin when Fin is given.
FilaRango Textos(const QString& Titulo, Limite Desde, Limite Hasta, const OpcionesCampo& Opciones,
                 const QString& Fin = QString(), BuscaRango Busca = {});

// Each widget after the one before it in the tab order.
void OrdenTabulacion(const std::vector<QWidget*>& Orden);

// The date picker's choice as the search of a date bound: Texto gives what the field takes. The
// field is left selected whether or not a date was chosen.
BuscaRango BuscaFecha(const std::function<bool()>& Abre, std::function<QString(TIBEditGet* Campo)> Texto);

// Searched from the "from" bound, the code goes to both bounds (a range of one); from the "to"
// bound, to that bound only. The searched field is left selected.
void PonBuscado(TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo, const QString& Codigo);

// "ddmm" as "dd/mm", and "dd/mm/yy" when the year's two digits are given.
QString FechaBuscada(const QString& DiaMes, const QString& Anio = QString());

// An entry of the form's process menu: the action Nombre (none: unnamed) on the form, running
// Ejecuta when triggered.
QAction* AccionListado(QWidget* Formulario, const char* Nombre, const QString& Texto, std::function<void()> Ejecuta);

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
