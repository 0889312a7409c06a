// What the treasury windows ask the user on screen, by default: tests put their own answers.
#pragma once

class QString;
class QWidget;

namespace PeticionesTesoreria {

// A line of text, offered as it stands; false when the user cancels, and the text unchanged.
bool Texto(QWidget* Padre, const QString& Titulo, const QString& Prompt, QString& Texto);

// The settling document's number and due date in the document page of THVARIOSFACTURACION, which
// leaves what was accepted in DMFactu's TextoBusqueda and VencimientoBusqueda; false when cancelled.
bool DocumentoRecibido(QWidget* Padre, QString& Numero, QString& Vencimiento);

}  // namespace PeticionesTesoreria
