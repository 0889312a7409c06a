// What the masters hub does to a card before showing it, by object name: the cards of other areas
// are reached only through the form registry, so the hub knows them by the names of their
// controls, properties and invokable methods. A card that lacks one is told in the log and the
// step is skipped; the card still opens.
#pragma once

#include <QString>
#include <QVariant>

class QObject;
class QWidget;

namespace AjustesFicha {

// The child of that name; null (and a line in the log) when the card has none.
QWidget* Hijo(QWidget& Ficha, const QString& Nombre);

void Habilita(QWidget& Ficha, const QString& Nombre, bool Si);
void Oculta(QWidget& Ficha, const QString& Nombre);
void Enfoca(QWidget& Ficha, const QString& Nombre);
// The text of an edit (any control with a "text" property).
void PonTexto(QWidget& Ficha, const QString& Nombre, const QString& Texto);
// A combo put on the item of that text; a menu combo's list counts as its combo.
void EligeTexto(QWidget& Ficha, const QString& Nombre, const QString& Texto);
// A combo put on its first item.
void EligePrimero(QWidget& Ficha, const QString& Nombre);
// A combo (or menu combo) emptied and given that single item, chosen.
void ItemUnico(QWidget& Ficha, const QString& Nombre, const QString& Item);
// The page of that name made current in whichever page control (tabs or stack) holds it.
void MuestraPagina(QWidget& Ficha, const QString& Pagina);
// The text colour of a control (the hub paints the purchase prices of a new material grey).
void PintaTexto(QWidget& Ficha, const QString& Nombre, const QString& Color);
// A named operation of the card (Q_INVOKABLE or slot, no arguments); false when it has none.
bool Invoca(QObject& Ficha, const char* Metodo);
// A setting of the card; one it does not declare is still set, so that it can read it.
void Propiedad(QObject& Ficha, const char* Nombre, const QVariant& Valor);

// The card's grids (TIBGridGet) by name: a column hidden by its field, a column's title by its
// position, row selection on.
void OcultaColumna(QWidget& Ficha, const QString& Rejilla, const QString& Campo);
void TituloColumna(QWidget& Ficha, const QString& Rejilla, int Columna, const QString& Titulo);
void SeleccionFila(QWidget& Ficha, const QString& Rejilla);

}  // namespace AjustesFicha
