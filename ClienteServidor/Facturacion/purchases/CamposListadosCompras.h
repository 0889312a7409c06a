// The range fields, lists and rows the purchase listing forms are built from: fields that may be
// left blank, 120 wide; lists of choices on their first entry; a lone control spanning the row.
#pragma once

#include <QString>
#include <QStringList>

#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/ui/CampoTecleadoTipos.h"
#include "IBObjetos/ui/RangosListado.h"

class QGridLayout;
class QWidget;
class TIBEditGet;
class TIBXComboGet;

namespace CamposListadosCompras {

TIBEditGet* Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture, TTipoPeticion Peticion,
                  const QString& Mascara = QString());
TIBXComboGet* Lista(QWidget* Padre, const char* Nombre, const QStringList& Entradas = {});
void Fila(QGridLayout* g, int n, const QString& Titulo, QWidget* Desde, QWidget* Hasta = nullptr);
// An empty range number becomes the start or the end of the series when the field is left.
void Tope(TIBEditGet* e, bool Hasta);
// Disabled ranges take the button-face colour, as the menu's own greying does.
void Enciende(TIBEditGet* e, bool Activo);

// The range rows of the purchase listings. Document numbers: an empty bound left takes the
// series' start or end when Tope. Supplier codes. Dates: day and month, or with the year.
montaje::FilaRango Numeros(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, bool Tope = true);
montaje::FilaRango Proveedores(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta,
                               montaje::BuscaRango Busca);
montaje::FilaRango Fechas(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, montaje::BuscaRango Busca,
                          bool ConAnio = false);

}  // namespace CamposListadosCompras
