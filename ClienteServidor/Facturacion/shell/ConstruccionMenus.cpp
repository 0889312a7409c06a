#include "ClienteServidor/Facturacion/shell/ConstruccionMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "ClienteServidor/Facturacion/shell/RegistroShell.h"

namespace {

const char* const kActivo = "dalmuroAtajoActivo";

// A stand-in fires while its menu is the window's and its item cannot (hidden).
void AjustaSustituto(QAction* sustituto, const QAction* item) {
    sustituto->setEnabled(sustituto->property(kActivo).toBool() && item && !item->isVisible());
}

}  // namespace

MenusConstruidos ConstruyeMenus(const DefinicionMenu& Definicion, QWidget* Ventana,
                                std::function<void(const ItemMenu&)> AlPulsar) {
    MenusConstruidos r;
    r.Nombre = Definicion.Nombre;
    std::map<QString, QMenu*> menus;
    QSet<QKeySequence> usados;
    // Items are taken in definition order, so a parent submenu must come before its children. A
    // child of an unknown parent is logged and skipped.
    for (const ItemMenu& i : Definicion.Items) {
        QMenu* padre = nullptr;
        if (!i.Padre.isEmpty()) {
            const auto p = menus.find(i.Padre);
            if (p == menus.end()) {
                qCWarning(lcShell, "Menú %s: %s cuelga de %s, que no existe", qUtf8Printable(Definicion.Nombre),
                          qUtf8Printable(i.Nombre), qUtf8Printable(i.Padre));
                continue;
            }
            padre = p->second;
        }
        if (i.Como == ComoAbre::Submenu) {
            auto* m = new QMenu(i.Titulo, padre ? static_cast<QWidget*>(padre) : Ventana);
            m->setObjectName(i.Nombre);
            m->menuAction()->setObjectName(i.Nombre);
            m->menuAction()->setVisible(i.Visible);
            if (padre)
                padre->addMenu(m);
            else
                r.Superiores << m;
            menus[i.Nombre] = m;
            r.Acciones[i.Nombre] = m->menuAction();
            continue;
        }
        if (!padre) {
            qCWarning(lcShell, "Menú %s: %s no está en ningún menú", qUtf8Printable(Definicion.Nombre),
                      qUtf8Printable(i.Nombre));
            continue;
        }
        QAction* a = nullptr;
        if (i.Titulo == QStringLiteral("-")) {
            a = padre->addSeparator();
        } else {
            a = padre->addAction(i.Titulo);
            QObject::connect(a, &QAction::triggered, a, [AlPulsar, i] { AlPulsar(i); });
        }
        a->setObjectName(i.Nombre);
        a->setVisible(i.Visible);
        r.Acciones[i.Nombre] = a;
        if (i.Atajo.isEmpty()) continue;
        // Parsed as portable text. Text it cannot read gives an empty sequence, and the item keeps
        // no shortcut.
        const QKeySequence atajo = QKeySequence::fromString(i.Atajo, QKeySequence::PortableText);
        if (atajo.isEmpty()) {
            qCWarning(lcShell, "Menú %s: atajo ilegible \"%s\" en %s", qUtf8Printable(Definicion.Nombre),
                      qUtf8Printable(i.Atajo), qUtf8Printable(i.Nombre));
            continue;
        }
        // A sequence already taken keeps its first owner. Later items only show the keys after a
        // tab and do not fire on them.
        if (usados.contains(atajo)) {
            a->setText(i.Titulo + '\t' + atajo.toString(QKeySequence::NativeText));
            continue;
        }
        usados.insert(atajo);
        a->setShortcut(atajo);
        auto* sustituto = new QAction(i.Titulo, Ventana);
        sustituto->setObjectName(i.Nombre + QStringLiteral("Atajo"));
        sustituto->setShortcut(atajo);
        sustituto->setShortcutContext(Qt::WindowShortcut);
        sustituto->setProperty(kActivo, false);
        Ventana->addAction(sustituto);
        QObject::connect(sustituto, &QAction::triggered, sustituto, [AlPulsar, i] { AlPulsar(i); });
        QPointer<QAction> item = a;
        QObject::connect(a, &QAction::changed, sustituto, [sustituto, item] { AjustaSustituto(sustituto, item); });
        AjustaSustituto(sustituto, a);
        r.Atajos << sustituto;
    }
    return r;
}

void PonEnBarra(QMenuBar* Barra, const MenusConstruidos& Menus) {
    // Clearing first leaves only this set's top menus on the bar.
    Barra->clear();
    for (QMenu* m : Menus.Superiores) Barra->addMenu(m);
}

void ActivaAtajos(const MenusConstruidos& Menus, bool Activos) {
    for (QAction* s : Menus.Atajos) {
        s->setProperty(kActivo, Activos);
        const auto i = Menus.Acciones.find(s->objectName().chopped(5));
        AjustaSustituto(s, i == Menus.Acciones.end() ? nullptr : i->second);
    }
}
