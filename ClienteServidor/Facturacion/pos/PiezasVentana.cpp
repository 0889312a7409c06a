/*
 * Builds the widgets the counter windows share, each parented to the widget passed and given the
 * object name the window's code finds it by. The functions do not depend on one another. A window
 * calls Paginas, then Pagina once for each page, then MuestraPrimera after its pages exist. Grids
 * and tables start with no rows, and the caller fills them with items made by Celda.
 */
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "IBObjetos/ui/TIBMenuCombo.h"

namespace PiezasVentana {

QLabel* Cabecera(QWidget* Ventana, const QString& Texto) {
    auto* l = new QLabel(Texto, Ventana);
    l->setObjectName(QStringLiteral("LCabecera"));
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    // The label's inherited font is raised by four points, so 10 pt becomes 14 pt.
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
}

TIBMenuCombo* MenuCierre(QWidget* Ventana, const QStringList& Items) {
    auto* m = new TIBMenuCombo(Ventana);
    m->setObjectName(QStringLiteral("MCCierreDiarioFacturacion"));
    m->Etiqueta = QStringLiteral("&Menu Cierre");
    // ActionList points the combo at the window whose actions Accion added. Loaded is called last,
    // after Etiqueta, ActionList and Items are set.
    m->ActionList = Ventana;
    m->Items = Items;
    m->Loaded();
    return m;
}

QTabWidget* Paginas(QWidget* Ventana) {
    auto* p = new QTabWidget(Ventana);
    p->setObjectName(QStringLiteral("PCierreDiarioFacturacion"));
    return p;
}

QWidget* Pagina(QTabWidget* Paginas, const char* Nombre, const char* Titulo) {
    auto* p = new QWidget(Paginas);
    p->setObjectName(QString::fromLatin1(Nombre));
    Paginas->addTab(p, QString::fromUtf8(Titulo));
    return p;
}

void MuestraPrimera(QTabWidget* Paginas, QWidget* Primera) {
    // With the tab bar hidden, the user cannot change pages; the window does it itself through
    // setCurrentWidget.
    Paginas->tabBar()->hide();
    Paginas->setCurrentWidget(Primera);
}

QDateEdit* Calendario(const QString& Nombre, QWidget* Padre) {
    auto* d = new QDateEdit(Padre);
    d->setObjectName(Nombre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QTableWidget* Rejilla(QWidget* Padre, const QString& Nombre, std::span<const Columna> Columnas, int Estirada) {
    // The grid starts with zero rows, and its column count is the size of the span.
    auto* t = new QTableWidget(0, int(Columnas.size()), Padre);
    t->setObjectName(Nombre);
    QStringList titulos;
    for (const Columna& c : Columnas) titulos << QString::fromUtf8(c.Titulo);
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    // Estirada must be a column index within Columnas; the other columns keep the header's default
    // resize mode.
    t->horizontalHeader()->setSectionResizeMode(Estirada, QHeaderView::Stretch);
    return t;
}

QTableWidget* Tabla(QWidget* Padre, const QString& Nombre, const QStringList& Titulos) {
    auto* t = new QTableWidget(0, int(Titulos.size()), Padre);
    t->setObjectName(Nombre);
    t->setHorizontalHeaderLabels(Titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QTableWidgetItem* Celda(const QString& Texto, bool Numero) {
    auto* c = new QTableWidgetItem(Numero && Texto.toDouble() == 0 ? QString() : Texto);
    if (Numero) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QPushButton* Boton(QWidget* Padre, const char* Nombre, const QString& Texto, int Alto) {
    auto* b = new QPushButton(Texto, Padre);
    b->setObjectName(QLatin1String(Nombre));
    // With autoDefault off, pressing Enter in a dialog does not press this button.
    b->setAutoDefault(false);
    if (Alto > 0) b->setMinimumHeight(Alto);
    return b;
}

QHBoxLayout* BotonesALaDerecha(std::initializer_list<QWidget*> Botones) {
    auto* h = new QHBoxLayout;
    // The stretch added before the buttons pushes them to the right. The layout has no parent, so
    // the caller must add it to one.
    h->addStretch();
    for (QWidget* b : Botones) h->addWidget(b);
    return h;
}

}  // namespace PiezasVentana
