/*
 * Builds the read-only groups of the "Datos Extra" page. Grupo lays out one labelled edit per
 * Campo in a two-column grid inside a titled box, and GrupoProveedor feeds it the fixed supplier
 * list. Each Campo's Nombre becomes its edit's object name, so code elsewhere can look up the
 * edits by those names to fill them.
 */
#include "ClienteServidor/Facturacion/purchases/PaginaExtraCompras.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace PaginaExtraCompras {

namespace {

// The supplier fields in display order. Each Nombre becomes an edit's object name, so renaming an
// entry changes what a lookup by name finds.
constexpr Campo kProveedor[] = {
    {"EDireccion", "Dirección"},
    {"EPoblacion", "Población"},
    {"EProvincia", "Provincia"},
    {"ETelefonos", "Teléfonos"},
    {"EContacto", "Contacto"},
    {"ENombreComercial", "Nombre Comercial"},
    {"EDireccionEnvio", "Dirección Envio"},
    {"EPoblacionEnvio", "Población Envio"},
    {"EBanco", "Banco"},
    {"ECtaCte", "Cuenta Cte."},
};

}  // namespace

QWidget* Grupo(QWidget* padre, const QString& nombre, const QString& titulo, std::span<const Campo> campos) {
    auto* g = new QGroupBox(titulo, padre);
    g->setObjectName(nombre);
    auto* l = new QGridLayout(g);
    int fila = 0;
    for (const Campo& c : campos) {
        auto* e = new QLineEdit(g);
        e->setObjectName(QString::fromLatin1(c.Nombre));
        e->setReadOnly(true);
        auto* t = new QLabel(QString::fromUtf8(c.Titulo), g);
        // The label is the edit's buddy, so a mnemonic in the caption moves focus to that edit.
        t->setBuddy(e);
        l->addWidget(t, fila, 0);
        l->addWidget(e, fila, 1);
        ++fila;
    }
    l->setColumnStretch(1, 1);
    // Column 1, holding the edits, takes the spare width. The empty row after the last edit takes
    // the spare height, which keeps the rows packed at the top.
    l->setRowStretch(fila, 1);
    return g;
}

QWidget* GrupoProveedor(QWidget* padre, const QString& nombre, const QString& titulo) {
    return Grupo(padre, nombre, titulo, kProveedor);
}

}  // namespace PaginaExtraCompras
