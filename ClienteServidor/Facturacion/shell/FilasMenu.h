// How the menu tables are written: one builder per main menu, which keeps the top menu and the
// submenu that the following rows belong to, so that each table reads like the rows it copies.
#pragma once

#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"

class FilaMenu {
public:
    explicit FilaMenu(ItemMenu& i) : i_(i) {}
    FilaMenu& abre(const QString& Forma, ComoAbre Como) {
        i_.Forma = Forma;
        i_.Como = Como;
        return *this;
    }
    FilaMenu& derecho(const QString& Derecho) {
        i_.Derecho = Derecho;
        return *this;
    }
    FilaMenu& atajo(const QString& Atajo) {
        i_.Atajo = Atajo;
        return *this;
    }
    FilaMenu& oculto() {
        i_.Visible = false;
        return *this;
    }
    // The row runs the handler of another item ("as in" rows): the same behaviour.
    FilaMenu& manejador(const QString& Manejador) {
        i_.Manejador = Manejador;
        return *this;
    }
    FilaMenu& marcas(unsigned Marcas) {
        i_.Marcas |= Marcas;
        return *this;
    }
    FilaMenu& pasos(const QStringList& Pasos) {
        i_.Pasos = Pasos;
        return *this;
    }

private:
    ItemMenu& i_;
};

class ConstructorMenu {
public:
    explicit ConstructorMenu(const QString& Nombre) { d_.Nombre = Nombre; }

    // A top menu: the rows after it are its items.
    void superior(const QString& Nombre, const QString& Titulo) {
        nuevo(Nombre, Titulo, QString()).Como = ComoAbre::Submenu;
        superior_ = Nombre;
        submenu_.clear();
    }
    // A submenu of the current top menu: the rows after it are its items until finSubmenu().
    FilaMenu submenu(const QString& Nombre, const QString& Titulo) {
        ItemMenu& i = nuevo(Nombre, Titulo, superior_);
        i.Como = ComoAbre::Submenu;
        submenu_ = Nombre;
        return FilaMenu(i);
    }
    void finSubmenu() { submenu_.clear(); }
    FilaMenu item(const QString& Nombre, const QString& Titulo) {
        return FilaMenu(nuevo(Nombre, Titulo, submenu_.isEmpty() ? superior_ : submenu_));
    }
    void separador(const QString& Nombre) {
        nuevo(Nombre, QStringLiteral("-"), submenu_.isEmpty() ? superior_ : submenu_);
    }

    DefinicionMenu menu() const { return d_; }

private:
    ItemMenu& nuevo(const QString& Nombre, const QString& Titulo, const QString& Padre) {
        ItemMenu i;
        i.Nombre = Nombre;
        i.Titulo = Titulo;
        i.Padre = Padre;
        d_.Items.append(i);
        return d_.Items.last();
    }

    DefinicionMenu d_;
    QString superior_;
    QString submenu_;
};

// The tables, one function per main menu.
DefinicionMenu MenuFacturacion();
DefinicionMenu MenuKestrima();
DefinicionMenu MenuPeluqueria();
DefinicionMenu MenuCunicultor();
DefinicionMenu MenuReparacion();

// The parts of the standard menu, each appending its top menus to the builder.
void MenuGeneral(ConstructorMenu& m);
void MenuContabilidad(ConstructorMenu& m);
void MenuTesoreria(ConstructorMenu& m);
void MenuVentasCompras(ConstructorMenu& m);
void MenuFacturacionOtros(ConstructorMenu& m);
