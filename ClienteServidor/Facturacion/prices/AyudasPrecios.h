// Small pieces the price and reference windows and their rules share.
#pragma once

#include <QString>
#include <functional>

#include "IBObjetos/core/TipoPicture.h"

class FuenteDatos;
class IBQReportGet;
class QLineEdit;
class QWidget;
class TIBDataGet;

namespace AyudasPrecios {

// The row is being added or changed.
bool EnEdicion(const TIBDataGet& d);

// A field that only shows (the names beside a code): read-only, and Tab passes it by.
QLineEdit* SoloLectura(QWidget* padre, const char* nombre);

// One column of a listing: the field of that source under its title, in that picture and width.
void Columna(IBQReportGet& l, FuenteDatos& f, const QString& campo, const QString& titulo, TTipoPicture picture,
             int ancho);

// The print command of a card's list: the listing prepared (prepara), the company and period on
// it, the output chosen (cancelled: nothing printed), the whole list from its first row (a row
// being typed stays where it is) and the terminal told of a graphic listing. A failure is logged
// under que and shown, here.
void ImprimeLista(TIBDataGet& lista, const std::function<void(IBQReportGet&)>& prepara,
                  const std::function<bool(IBQReportGet&)>& eligeSalida, const char* que);

}  // namespace AyudasPrecios
