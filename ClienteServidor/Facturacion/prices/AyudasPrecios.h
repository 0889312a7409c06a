// Small pieces the price and reference windows and their rules share.
#pragma once

#include <QString>

#include "IBObjetos/core/TipoPicture.h"

class FuenteDatos;
class IBQReportGet;
class TIBDataGet;

namespace AyudasPrecios {

// The row is being added or changed.
bool EnEdicion(const TIBDataGet& d);

// One column of a listing: the field of that source under its title, in that picture and width.
void Columna(IBQReportGet& l, FuenteDatos& f, const QString& campo, const QString& titulo, TTipoPicture picture,
             int ancho);

}  // namespace AyudasPrecios
