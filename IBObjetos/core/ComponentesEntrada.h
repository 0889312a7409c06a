// What the parameter store and the remembered filters need of the three in-house input
// components. The widget library's TIBEditGet, TIBXComboGet and TIBEquisGet implement these
// (besides being QObjects), so that this library stays free of widgets and tests can use fakes.
// Components are handed over as QObject*: anything that implements none of these is "another
// component" and is ignored.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace core {

// Typed input field: its text, read and written whole.
class EntradaEditGet {
public:
    virtual ~EntradaEditGet() = default;
    virtual QString Texto() const = 0;
    // Puts a remembered value back: the text is written directly, without a change notification.
    virtual void RestauraTexto(const QString& texto) = 0;
};

// Combo box: selected index (-1: nothing selected) and item list.
class EntradaXComboGet {
public:
    virtual ~EntradaXComboGet() = default;
    virtual int ItemIndex() const = 0;
    virtual void PonItemIndex(int indice) = 0;
    virtual QStringList Items() const = 0;

    // The text of the selected item, empty when nothing is selected.
    QString TextoSeleccionado() const {
        const QStringList items = Items();
        const int i = ItemIndex();
        return i >= 0 && i < items.size() ? items.at(i) : QString();
    }
    // The item list's search: the first item equal to the text regardless of case, -1 when none.
    int IndiceDeTexto(const QString& texto) const {
        const QStringList items = Items();
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).compare(texto, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
};

// Check box: its ticked state, stored as "Si" or "No".
class EntradaEquisGet {
public:
    virtual ~EntradaEquisGet() = default;
    virtual bool Marcado() const = 0;
    virtual void PonMarcado(bool marcado) = 0;
};

// A form as the remembered filters see it: its component name (the key of the stored item) and
// its components in a fixed order, input components and any others alike. The order is what
// ties a stored piece to its component, so a form lists them the same way every time.
struct ComponentesFormulario {
    QString Nombre;
    std::vector<QObject*> Componentes;
};

}  // namespace core
