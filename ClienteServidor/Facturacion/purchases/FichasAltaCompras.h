// The cards the purchase screens open for a code that does not exist: asked first, opened with the
// code preset and locked, and the code looked for again once the card is closed.
#pragma once

#include <QString>

class QWidget;

// True when the supplier exists after its card.
bool AltaProveedorCompras(QWidget* Padre, qint32 Codigo);
// True when an article was saved; Codigo then holds the code it was saved under.
bool AltaArticuloCompras(QWidget* Padre, QString& Codigo);
