// What the touch pages of the counter are made of: the family pages, the hidden pages of
// sub-articles, the group pages, and the articles of one page with their pictures. Articles left
// out everywhere: not visible, obsolete, or with a blank name. Every value is bound; a page reads
// only its own articles.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace fb {
class Attachment;
}

struct TPaginaTactil {
    enum Clase { Familia, SubArticulos, Grupo };
    Clase Tipo = Familia;
    QString Titulo;
    bool PestanaVisible = true;  // a family "Z" and the sub-article pages show no tab
    int Tag = 0;                 // 1: a sub-article page
};

struct TArticuloTactil {
    QString Codigo, Denominacion, Caduca, Producto, Grupo;
    int SubArticulos = 0;  // articles whose TipoPro names this one: it opens their page
    QByteArray Foto;       // the "FotoArtic" picture, empty when there is none
    bool DelGrupo = false; // placed behind the family's own articles
};

namespace PaginasTactiles {

inline const QString kFotoArticulo = QStringLiteral("FotoArtic");

// The pages in their order: families, sub-article families, then the groups (Obs4).
std::vector<TPaginaTactil> Paginas(fb::Attachment& db);

// The buttons of a page: the articles of the family named by the caption in Peso order, then those
// whose group is the caption, also in Peso order. Pictures only when asked (a page reads them once).
std::vector<TArticuloTactil> ArticulosPagina(fb::Attachment& db, const QString& titulo, bool conFotos);

// The distinct articles of a table's open ticket at this till, with their pictures (the split page).
std::vector<TArticuloTactil> ArticulosMesa(fb::Attachment& db, int mesa, qint64 documento, int caja);

// Whether a composed product takes additives (a "$" row of its bill of materials).
bool ProductoConAditivos(fb::Attachment& db, const QString& producto);

}  // namespace PaginasTactiles
