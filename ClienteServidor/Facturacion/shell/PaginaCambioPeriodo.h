// The period page of the invoicing forms of sales and purchases: the list of the notes not
// invoiced, with the mark column, over the buttons to the previous and the next period.
#pragma once

#include <QString>
#include <functional>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/RejillaConsulta.h"

class FuenteDatos;
class QPushButton;

class QPainter;
class QRect;
class QStyleOptionViewItem;

// A mark cell: a ticked box for this user's mark, a blank cell for a mark DeOtroUsuario says is
// another user's.
void DibujaMarca(TIBGridGet* Lista, QPainter* Pintor, const QRect& r, const QStyleOptionViewItem& e,
                 const std::function<bool(qint64 Marca)>& DeOtroUsuario);

struct TPaginaCambioPeriodo {
    TIBGridGet* Lista;
    QPushButton *Anterior, *Siguiente;
};

// The list (its "SELECCION" column drawn by DibujaMarca) and the buttons, captioned Anterior and Siguiente, with
// the control Medio makes (after them, for the focus order) between them where the form has one.
TPaginaCambioPeriodo CreaPaginaCambioPeriodo(QWidget* Pagina, FuenteDatos* Fuente, const ColumnasConsulta& Columnas,
                                             const std::function<bool(qint64 Marca)>& DeOtroUsuario,
                                             const QString& Anterior, const QString& Siguiente,
                                             const std::function<QWidget*(QWidget* Pagina)>& Medio = {});

// The neighbouring periods on the buttons; without one there is nowhere to move to.
void PeriodosVecinos(QPushButton* BAnterior, QPushButton* BSiguiente, const QString& Anterior, const QString& Siguiente);
