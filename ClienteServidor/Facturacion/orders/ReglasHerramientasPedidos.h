// The plain rules of the order screen's header tools and print texts: the referents and the export
// data as the observations window hands them back, and the VAT-rate texts of documents printed with
// the rates of an earlier date (TextosIvaImpresion).
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ventas/TextosIvaImpresion.h"
#include "IBObjetos/db/Value.h"

namespace pedidos {

using TCamposCabecera = std::vector<std::pair<QString, fb::Value>>;

// Obs1 to Obs4 from the window's lines 0 to 3, each cut to the column's 100 characters.
TCamposCabecera CamposReferentes(const QStringList& Lineas);

// The header columns of the export page's lines (9 to 25). With a rate of 1 the four amounts are
// home-currency amounts; otherwise they are currency amounts and the home ones are worked out from
// them, to cents. A number that cannot be read counts as 0.
TCamposCabecera CamposExportacion(const QStringList& Lineas, double Cambio);

}  // namespace pedidos
