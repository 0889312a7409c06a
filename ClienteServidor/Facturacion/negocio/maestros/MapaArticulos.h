// The article map of touch installations without its window: the tabs (families), their articles
// and each article's child articles, as the counter screens show them. Hidden ("Visible" No),
// obsolete articles and the family "Z" never appear.
#pragma once

#include <QList>
#include <QString>

namespace fb {
class Attachment;
}

// One node of the map: a tab (no code), an article or a child article.
struct RamaMapa {
    QString Texto;   // the family or the denomination
    QString Codigo;  // the article's code; empty for a tab
    QList<RamaMapa> Hijos;
};

namespace MapaArticulos {

// The tabs in the order the database returns them, each with its articles and their children.
// Two nodes with the same text get the same children. Database errors pass to the caller.
QList<RamaMapa> Carga(fb::Attachment& db);

}  // namespace MapaArticulos
