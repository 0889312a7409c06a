// The purchase statement window, opened from the order and the goods-receipt screens.
#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace ExtractosCompras {

// Opens the statement modal on its purchase page with the lines' grid focused. A zero supplier
// or an empty article leaves that filter empty, so no earlier statement's value narrows this one.
// A failure opening the window propagates to the caller's command.
void Abre(QWidget* padre, const QString& Titulo, qint32 Proveedor, const QString& Articulo);
// The statement window d on its purchase page, titled, with the lines' grid focused.
void PaginaCompras(QDialog& d, const QString& Titulo);

}  // namespace ExtractosCompras
