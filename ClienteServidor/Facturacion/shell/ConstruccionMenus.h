// The menus of the main window built from their tables: one QMenu per top menu and submenu, one
// QAction per item, each firing the row it was made from. An item's shortcut fires also while the
// item is hidden, as long as its menu is the window's: a stand-in action on the window carries it
// then (Qt mutes the shortcuts of hidden actions).
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <map>

#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct MenusConstruidos {
    QString Nombre;                        // "MMenuFacturacion", ...
    QList<QMenu*> Superiores;              // the top menus, in order, for the menu bar
    std::map<QString, QAction*> Acciones;  // component name -> its action (a menu's menuAction())
    QList<QAction*> Atajos;                // the stand-ins on the window, one per item with a shortcut
};

// The menus belong to Ventana. A shortcut that an earlier item of the same menu already has is only
// shown beside the caption: the first item in menu order takes it. The stand-ins start muted.
MenusConstruidos ConstruyeMenus(const DefinicionMenu& Definicion, QWidget* Ventana,
                                std::function<void(const ItemMenu&)> AlPulsar);

// The menu bar shows this menu's top menus (the menus are not deleted when the bar changes).
void PonEnBarra(QMenuBar* Barra, const MenusConstruidos& Menus);
// The shortcuts of hidden items of this menu live (its menu is the window's) or muted.
void ActivaAtajos(const MenusConstruidos& Menus, bool Activos);
