// The "Datos Extra" page of the purchase documents: read-only edits grouped by caption. Each
// screen lists its own header fields; the supplier's fields are the same on all of them.
#pragma once

#include <QString>
#include <span>

class QWidget;

namespace PaginaExtraCompras {

// A read-only edit of the page: object name and caption (UTF-8).
struct Campo {
    const char* Nombre;
    const char* Titulo;
};

// One captioned group of labelled read-only edits, one row each, stretched below the last.
QWidget* Grupo(QWidget* padre, const QString& nombre, const QString& titulo, std::span<const Campo> campos);

// The group of the supplier's address, contact and bank.
QWidget* GrupoProveedor(QWidget* padre, const QString& nombre, const QString& titulo);

}  // namespace PaginaExtraCompras
