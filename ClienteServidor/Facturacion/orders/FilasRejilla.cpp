/*
 * Reads rows of a dataset and sizes a grid for it. HayFila guards every read, so a closed or empty
 * dataset gives an empty text or no documents instead of a field lookup. The two document
 * collectors move the dataset's cursor by bookmark and return it to the bookmark taken before the
 * walk, so callers keep their position. FuenteRejilla resizes rows, header and columns after a
 * font change.
 */
#include "ClienteServidor/Facturacion/orders/FilasRejilla.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

bool HayFila(const fb::DataSet* d) { return d && d->active() && !d->isEmpty(); }

QString TextoFila(const fb::DataSet* d, const char* Campo) {
    const fb::Field* f = HayFila(d) ? d->findField(QString::fromLatin1(Campo)) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

std::vector<double> DocumentosElegidos(TIBGridGet* Rejilla, fb::DataSet& d) {
    std::vector<double> r;
    if (!HayFila(&d)) return r;
    QList<int> filas = Rejilla->SelectedRows();
    // With no marked rows the current row alone is taken, so a list with rows yields at least one
    // document.
    if (filas.isEmpty()) {
        r.push_back(d.fieldByName(QStringLiteral("DOCUMENTO")).asFloat());
        return r;
    }
    // Sorted so the bookmarks are visited in ascending row order, whatever order the marks were
    // made in.
    std::sort(filas.begin(), filas.end());
    const int actual = d.bookmark();
    for (int fila : filas) {
        d.gotoBookmark(fila);
        r.push_back(d.fieldByName(QStringLiteral("DOCUMENTO")).asFloat());
    }
    d.gotoBookmark(actual);
    return r;
}

std::vector<double> DocumentosDelMes(fb::DataSet& d, const QString& CampoFecha, int Mes) {
    std::vector<double> r;
    const int actual = d.bookmark();
    // Every row is fetched first so the walk covers the whole result and not only the rows loaded
    // so far.
    d.fetchAllRows();
    for (d.first(); !d.eof(); d.next()) {
        const fb::Field& f = d.fieldByName(CampoFecha);
        if (!f.isNull() && f.asDateTime().date().month() == Mes)
            r.push_back(d.fieldByName(QStringLiteral("DOCUMENTO")).asFloat());
    }
    d.gotoBookmark(actual);
    return r;
}

void VuelveAFila(fb::DataSet& d, int Fila) {
    // Rows 1 and below are left alone. std::min clamps to the last row when the reload returned
    // fewer rows: Fila 40 with 25 rows goes to row 25.
    if (Fila <= 1 || !d.active()) return;
    d.fetchAllRows();
    d.setRecNo(std::min(Fila, d.recordCount()));
}

void FuenteRejilla(TIBGridGet* g, int Puntos, std::initializer_list<int> Anchos) {
    QFont f = g->font();
    f.setPointSize(Puntos);
    g->setFont(f);
    const int alto = QFontMetrics(f).height();
    // Row and header heights follow the new font's line height plus 6 and 8 pixels: a 17-pixel
    // font gives 23-pixel rows and a 25-pixel header.
    g->verticalHeader()->setDefaultSectionSize(alto + 6);
    g->horizontalHeader()->setFont(f);
    g->horizontalHeader()->setFixedHeight(alto + 8);
    int i = 0;
    // Widths go to columns 0, 1, 2… in order; a null column is skipped but still uses up its
    // width.
    for (int ancho : Anchos)
        if (TColumn* c = g->Columns[i++]) c->SetWidth(ancho);
}
