// The five main menus as one list, built once: the standard menu from its parts, and the rows that
// run another item's handler made to behave exactly as that item.
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"

#include <QSet>

#include "ClienteServidor/Facturacion/shell/FilasMenu.h"

DefinicionMenu MenuFacturacion() {
    ConstructorMenu m(QStringLiteral("MMenuFacturacion"));
    MenuGeneral(m);
    MenuContabilidad(m);
    MenuTesoreria(m);
    MenuVentasCompras(m);
    MenuFacturacionOtros(m);
    return m.menu();
}

namespace {

// A row naming another item's handler takes the behaviour of the row that defines that handler
// (the item whose own name gives it), wherever that row stands; its caption, shortcut and place
// stay its own. Without a defining row it keeps what it says itself.
void ResuelveManejadores(QList<DefinicionMenu>& menus) {
    std::map<QString, ItemMenu> definidores;
    for (const DefinicionMenu& d : menus)
        for (const ItemMenu& i : d.Items)
            if (i.Manejador.isEmpty() && i.Como != ComoAbre::Submenu) definidores.emplace(i.manejador(), i);
    for (DefinicionMenu& d : menus)
        for (ItemMenu& i : d.Items) {
            if (i.Manejador.isEmpty()) continue;
            const auto f = definidores.find(i.Manejador);
            if (f == definidores.end()) continue;
            const ItemMenu& o = f->second;
            i.Forma = o.Forma;
            i.Como = o.Como;
            i.Derecho = o.Derecho;
            i.Marcas = o.Marcas;
            i.Pasos = o.Pasos;
        }
}

}  // namespace

const ItemMenu* DefinicionMenu::Busca(const QString& Item) const {
    for (const ItemMenu& i : Items)
        if (i.Nombre == Item) return &i;
    return nullptr;
}

const QList<DefinicionMenu>& MenusPrincipales() {
    static const QList<DefinicionMenu> menus = [] {
        QList<DefinicionMenu> l{MenuFacturacion(), MenuKestrima(), MenuPeluqueria(), MenuCunicultor(),
                                MenuReparacion()};
        ResuelveManejadores(l);
        return l;
    }();
    return menus;
}

const DefinicionMenu* BuscaMenu(const QString& Nombre) {
    for (const DefinicionMenu& d : MenusPrincipales())
        if (d.Nombre == Nombre) return &d;
    return nullptr;
}

QStringList ManejadoresRutina() {
    QStringList l;
    QSet<QString> vistos;
    for (const DefinicionMenu& d : MenusPrincipales())
        for (const ItemMenu& i : d.Items) {
            if (i.Como != ComoAbre::Rutina || !i.Pasos.isEmpty() || i.Titulo == QStringLiteral("-")) continue;
            if (vistos.contains(i.manejador())) continue;
            vistos.insert(i.manejador());
            l << i.manejador();
        }
    return l;
}
