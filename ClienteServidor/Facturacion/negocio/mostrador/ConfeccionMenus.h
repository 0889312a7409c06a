// The daily menu: the families of menu articles, the price-free dishes of one family, and the
// ticks saved as the dishes' Visible flag, which the counter screens follow.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fb {
class Attachment;
}

struct TPlatoMenu {
    QString CodigoArticulos;
    QString Denominacion;
    bool Visible = false;
};

class ConfeccionMenus {
public:
    // The families whose name contains "Menu" (any case) with some article not obsolete.
    static QStringList FamiliasMenu(fb::Attachment& db);
    // The not obsolete articles of the family with no price in the first four rates, by Peso.
    static std::vector<TPlatoMenu> ArticulosMenu(fb::Attachment& db, const QString& Familia);
    // Each dish's Visible set to "Si" or "No" by its tick, all in one transaction.
    static void Aplica(fb::Attachment& db, const std::vector<TPlatoMenu>& Platos);
};
