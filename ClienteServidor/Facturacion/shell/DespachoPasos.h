// What the preset steps of one item work on while the dispatch runs it (the step language is
// described in MenuPrincipal.h).
#pragma once

#include <QPointer>
#include <QWidget>

#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"

struct DespachoMenu::Contexto {
    Contexto(DespachoMenu& d, const ItemMenu& i, const QString& m) : despacho(d), item(i), menu(m) {}
    ~Contexto() {
        // The form a routine created for its steps goes with the item.
        if (propia && forma) delete forma.data();
    }
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;

    DespachoMenu& despacho;
    const ItemMenu& item;
    QString menu;
    QPointer<QWidget> forma;
    bool creada = false;  // made by this click: the steps marked "@" run
    bool propia = false;  // made by the step "crea"
    bool sigue = true;    // false once a step ended the item
};
