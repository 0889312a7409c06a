// The masters hub's contact, laboratory and layout tools.
#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>

#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

void THCONSULTAS::ConectaContactos() {}

void THCONSULTAS::AjustaRejillas() {
    TIBGridGet* g = RejillaActiva();
    if (!g) return;
    // The title and the first page of rows, within a sensible width for one column.
    const QAbstractItemModel* m = g->model();
    const QFontMetrics letra = g->fontMetrics();
    const int filas = std::min(m->rowCount(), 100);
    for (int i = 0; i < g->Columns.Count(); ++i) {
        TColumn* c = g->Columns[i];
        if (!c->Visible()) continue;
        int ancho = g->horizontalHeader()->sectionSizeHint(i);
        for (int f = 0; f < filas; ++f)
            ancho = std::max(ancho, letra.horizontalAdvance(m->data(m->index(f, i)).toString()) + 12);
        c->SetWidth(std::clamp(ancho, 30, 400));
    }
}
