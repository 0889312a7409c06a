/*
 * Gives every column title a centred, non-bold, 10-point copy of the grid's font, then has the
 * grid refresh its columns.
 */
#include "ClienteServidor/Facturacion/utilidades/TitulosRejilla.h"

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

void TitulosRejilla(TIBGridGet& Rejilla) {
    QFont f = Rejilla.font();
    f.setBold(false);
    f.setPointSize(10);
    for (const auto& c : Rejilla.Columns) {
        c->Title.Alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        c->Title.Font = f;
    }
    Rejilla.RefrescaColumnas();
}
