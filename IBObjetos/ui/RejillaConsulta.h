// A browse list of a form's own layout: nothing is typed into it, whole rows are chosen, and its
// columns come as (field, title, width).
#pragma once

#include <QLatin1String>
#include <QString>
#include <tuple>
#include <vector>

#include "IBObjetos/ui/TIBGridGet.h"

using ColumnasConsulta = std::vector<std::tuple<const char*, const char*, int>>;

inline TIBGridGet* RejillaConsulta(QWidget* padre, const char* nombre, FuenteDatos* fuente,
                                   const ColumnasConsulta& columnas, bool Multiple = true) {
    auto* g = new TIBGridGet(padre);
    g->setObjectName(QLatin1String(nombre));
    for (const auto& [campo, titulo, ancho] : columnas)
        g->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo), ancho);
    g->SetDataSource(fuente);
    g->ReadOnly = true;
    TDBGridOptions o =
        TDBGridOptions(dgTitles) | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect;
    if (Multiple) o |= dgMultiSelect;
    g->SetOptions(o);
    g->ModoConsulta();
    g->Loaded();
    return g;
}
