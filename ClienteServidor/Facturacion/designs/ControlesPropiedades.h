// What the property dialogs of the designer share: the lists of page parts and alignments, the
// numbers with their arrows, and the "Font" button of the field and text dialogs.
#pragma once

#include <QFont>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

#include "IBObjetos/core/FuncionesImpresion.h"
#include "IBObjetos/print/IBObjetoDisenos.h"

class QComboBox;
class QDialog;
class QGridLayout;
class QLayout;
class QPushButton;
class QSpinBox;
class QWidget;
class THFUENTESMATRICIALES;

namespace ControlesPropiedades {

constexpr int LargoTexto = 150;  // the design row's Texto
// The caption of an object as its title box shows it: empty for a new object ("Nuevo ...").
QString TituloObjeto(const QString& caption);

QStringList Partes();        // "Cabeceras", "Lineas", "Pie"
QStringList Justificados();  // "Izquierda", "Derecha", "Centro", "Espaciado"

QComboBox* Lista(QWidget* padre, const char* nombre, const QStringList& elementos);
// A whole number from 0 to `maximo`, typed or stepped with the arrows.
QSpinBox* Numero(QWidget* padre, const char* nombre, int maximo);
// The item whose text is `texto`; none when it is not in the list.
void Elige(QComboBox& lista, const QString& texto);

// A caption left of its control, on the next row of the grid.
void PonFila(QGridLayout& rejilla, const QString& etiqueta, QWidget* control);
// Numbers under their headings, side by side, and a button at the right.
QLayout* Numeros(std::initializer_list<std::pair<QString, QSpinBox*>> numeros, QPushButton* boton);
// "Columna", "Fila" and "Tamaño", and the "Font" button.
QLayout* Numeros(QSpinBox* columna, QSpinBox* fila, QSpinBox* anchura, QPushButton* fuente);
// "Grabar" and "Cancelar" at the right.
QLayout* Botones(QPushButton* ok, QPushButton* cancelar);
// "Grabar" (BOk, wired by the dialog; the default button, so Enter saves) and "Cancelar"
// (BCancelar: closes without applying). Made after the dialog's other buttons.
void CreaBotones(QDialog& dialogo, QPushButton*& ok, QPushButton*& cancelar);

TTipoParte ParteElegida(const QComboBox& lista);
TTipoJustificado JustificadoElegido(const QComboBox& lista);

}  // namespace ControlesPropiedades

// The windows the "Font" button opens, replaceable so that no test waits on one.
struct EleccionFuentes {
    // The printer's font dialog preset with the font; false when cancelled.
    std::function<bool(QWidget* padre, QFont& fuente)> EligeFuente;
    // The dot-matrix dialog, shown modally; true after "Grabar".
    std::function<bool(THFUENTESMATRICIALES& dialogo)> MuestraMatricial;

    EleccionFuentes();

    enum class Resultado { Nada, Cancelada, Aplicada };
    // The "Font" button for `papel`: a Windows font goes to the object at once (the dialog moves
    // to 550, 300 while it chooses and back after), a dot-matrix paper opens the dot-matrix
    // dialog, "Custom" does nothing. `fuente` is the dialog's copy of the object's font: the
    // preset, and what the object keeps when the choice is cancelled.
    Resultado Elige(QDialog& dialogo, TIBObjetoDisenos& objeto, TPapelImpresora papel, QFont& fuente) const;
};
