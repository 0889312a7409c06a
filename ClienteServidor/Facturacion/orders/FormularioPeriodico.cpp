/*
 * Builds the periodic pages. Campo and Combo create controls parented to the page.
 * RejillaDesdeHasta fills a grid row by row below a heading row, keeping a caption column.
 * MontaPagina then installs that grid, with an optional title and a button row, as the page's
 * layout, so it runs once the grid is complete. Columna appends one column description to a
 * report's column list.
 */
#include "ClienteServidor/Facturacion/orders/FormularioPeriodico.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace periodicos {

TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, const QString& mascara, int ancho) {
    auto* e = new TIBEditGet(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->TipoPicture = picture;
    // An empty mask leaves Picture as it is.
    if (!mascara.isEmpty()) e->Picture = mascara;
    // Called after the type and mask are set, so it sees both.
    e->Loaded();
    e->setFixedWidth(ancho);
    return e;
}

TIBXComboGet* Combo(QWidget* padre, const char* nombre, const QStringList& items) {
    auto* c = new TIBXComboGet(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMinimumWidth(220);
    for (const QString& i : items) {
        c->addItem(i);
        // One empty code per item keeps ListaCodigos the same length as the item list, index for
        // index.
        c->ListaCodigos << QString();
    }
    c->setCurrentIndex(0);
    return c;
}

void Columna(IBQReportGet& l, FuenteDatos* f, const QString& campo, const QString& titulo, TTipoPicture picture,
             int ancho, bool acumula, bool repeticion) {
    TGetCampoReport& c = l.GetCamposReport.Add();
    c.Titulo = titulo;
    c.ListaCampos = campo;
    c.ListaFuente = f;
    c.Ancho = static_cast<quint16>(ancho);
    c.SetTipoPicture(picture);
    c.Acumula = acumula;
    c.Repeticion = repeticion;
}

// Row 0 holds the column headings in columns 1 and 2. n_ therefore starts at 1, and column 0 is
// kept for captions.
RejillaDesdeHasta::RejillaDesdeHasta(QWidget* pagina) : pagina_(pagina), g_(new QGridLayout) {
    g_->setHorizontalSpacing(12);
    g_->addWidget(new QLabel(QStringLiteral("Desde"), pagina_), 0, 1);
    g_->addWidget(new QLabel(QStringLiteral("Hasta"), pagina_), 0, 2);
}

void RejillaDesdeHasta::Etiqueta(const QString& texto, QWidget* a) {
    auto* etiqueta = new QLabel(texto, pagina_);
    etiqueta->setBuddy(a);
    g_->addWidget(etiqueta, n_, 0);
}

void RejillaDesdeHasta::Fila(const QString& texto, QWidget* a, QWidget* b) {
    // A lone combo goes to FilaAncha, so it spans both control columns.
    if (!b && qobject_cast<QComboBox*>(a)) return FilaAncha(texto, a);
    Etiqueta(texto, a);
    g_->addWidget(a, n_, 1);
    if (b) g_->addWidget(b, n_, 2);
    ++n_;
}

void RejillaDesdeHasta::FilaAncha(const QString& texto, QWidget* a) {
    Etiqueta(texto, a);
    // Spans one row and two columns, under both "Desde" and "Hasta".
    g_->addWidget(a, n_, 1, 1, 2);
    ++n_;
}

void MontaPagina(QWidget* pagina, const QString& titulo, const RejillaDesdeHasta& r,
                 std::initializer_list<QWidget*> botones) {
    // Column 3 holds nothing and takes all spare width, so the controls stay packed on the left.
    r.Rejilla()->setColumnStretch(3, 1);
    auto* b = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right edge.
    b->addStretch(1);
    for (QWidget* w : botones) b->addWidget(w);
    auto* l = new QVBoxLayout(pagina);
    if (!titulo.isEmpty()) {
        auto* t = new QLabel(titulo, pagina);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        l->addWidget(t);
    }
    l->addLayout(r.Rejilla());
    // The stretch below the grid keeps the title and grid at the top and the buttons at the
    // bottom.
    l->addStretch(1);
    l->addLayout(b);
}

}  // namespace periodicos
