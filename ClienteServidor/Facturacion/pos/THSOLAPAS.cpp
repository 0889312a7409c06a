/*
 * Edits and picks solapas, the named groups that articles carry, across two pages of one stack.
 * The maintenance page changes the names in solapas_ in memory and writes them back only through
 * Salida; deletion is the exception and reaches the database at once. The selection page lists the
 * same solapas with the articles of the current one. It returns a choice in the data module's
 * TextoResultado, plus the article code in CodigoBusqueda. Callers pick the page with
 * MuestraSolapas or MuestraSeleccion. PideTexto and Pregunta are replaceable functions, so the
 * prompts can be swapped.
 */
#include "ClienteServidor/Facturacion/pos/THSOLAPAS.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// These buttons take no focus, so pressing one leaves the focus on the grid it moves.
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(72, 44);
    return b;
}

// A read-only table with single whole-row selection, no row numbers and the last column stretched;
// its rows are filled by hand.
QTableWidget* Rejilla(QWidget* padre, const char* nombre, const QStringList& titulos) {
    auto* g = new QTableWidget(0, int(titulos.size()), padre);
    g->setObjectName(QLatin1String(nombre));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Moves the current row by paso and ignores a move past either end. With no current row (-1), a
// step down selects row 0 and a step up does nothing.
void Mueve(QTableWidget* g, int paso) {
    const int f = g->currentRow() + paso;
    if (f >= 0 && f < g->rowCount()) g->setCurrentCell(f, 0);
}

}  // namespace

// Both pages are built here; nothing is loaded until MuestraSolapas or MuestraSeleccion runs.
THSOLAPAS::THSOLAPAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THSOLAPAS"));
    setWindowTitle(QStringLiteral("Mantenimiento Solapas"));
    setMaximumSize(800, 600);
    PSolapas = new QStackedWidget(this);

    TabSolapas = new QWidget(PSolapas);
    TabSolapas->setObjectName(QStringLiteral("TabSolapas"));
    GSolapas = Rejilla(TabSolapas, "GSolapas", {QStringLiteral("Solapa")});
    SBModificar = Boton(TabSolapas, "SBModificar", QStringLiteral("Modificar"));
    SBNuevo = Boton(TabSolapas, "SBNuevo", QStringLiteral("Nuevo"));
    SBSalida = Boton(TabSolapas, "SBSalida", QStringLiteral("Salida"));
    SBArriba = Boton(TabSolapas, "SBArriba", QStringLiteral("▲"));
    SBAbajo = Boton(TabSolapas, "SBAbajo", QStringLiteral("▼"));
    SBBorrar = Boton(TabSolapas, "SBBorrar", QStringLiteral("Borrar"));
    SBBorrar->setToolTip(QStringLiteral("Solapas Borrar"));
    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {SBArriba, SBAbajo, SBNuevo, SBModificar, SBBorrar}) botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(SBSalida);
    auto* pagina = new QHBoxLayout(TabSolapas);
    pagina->addWidget(GSolapas, 1);
    pagina->addLayout(botones);
    PSolapas->addWidget(TabSolapas);

    TabSeleccion = new QWidget(PSolapas);
    TabSeleccion->setObjectName(QStringLiteral("TabSeleccion"));
    GSeleccionSolapas = Rejilla(TabSeleccion, "GSeleccionSolapas", {QStringLiteral("Solapa")});
    GArticulos = Rejilla(TabSeleccion, "GArticulos", {QStringLiteral("Código"), QStringLiteral("Denominación")});
    SBSolapaArriba = Boton(TabSeleccion, "SBSolapaArriba", QStringLiteral("▲"));
    SBSolapaAbajo = Boton(TabSeleccion, "SBSolapaAbajo", QStringLiteral("▼"));
    SBArticuloArriba = Boton(TabSeleccion, "SBArticuloArriba", QStringLiteral("▲"));
    SBArticuloAbajo = Boton(TabSeleccion, "SBArticuloAbajo", QStringLiteral("▼"));
    SBValidaSolapa = Boton(TabSeleccion, "SBValidaSolapa", QStringLiteral("Valida Solapa"));
    SBValidaPadre = Boton(TabSeleccion, "SBValidaPadre", QStringLiteral("Valida Artículo"));
    SBCerrar = Boton(TabSeleccion, "SBCerrar", QStringLiteral("Cerrar"));
    auto* seleccion = new QGridLayout(TabSeleccion);
    seleccion->addWidget(GSeleccionSolapas, 0, 0, 1, 2);
    seleccion->addWidget(GArticulos, 0, 2, 1, 2);
    seleccion->addWidget(SBSolapaArriba, 1, 0);
    seleccion->addWidget(SBSolapaAbajo, 1, 1);
    seleccion->addWidget(SBArticuloArriba, 1, 2);
    seleccion->addWidget(SBArticuloAbajo, 1, 3);
    seleccion->addWidget(SBValidaSolapa, 2, 0, 1, 2);
    seleccion->addWidget(SBValidaPadre, 2, 2);
    seleccion->addWidget(SBCerrar, 2, 3);
    seleccion->setColumnStretch(2, 1);
    seleccion->setColumnStretch(3, 1);
    PSolapas->addWidget(TabSeleccion);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(PSolapas);
    resize(640, 480);

    connect(SBArriba, &QPushButton::clicked, this, [this] { Mueve(GSolapas, -1); });
    connect(SBAbajo, &QPushButton::clicked, this, [this] { Mueve(GSolapas, 1); });
    connect(SBNuevo, &QPushButton::clicked, this, &THSOLAPAS::Nuevo);
    connect(SBModificar, &QPushButton::clicked, this, &THSOLAPAS::Modificar);
    connect(SBBorrar, &QPushButton::clicked, this, &THSOLAPAS::Borrar);
    connect(SBSalida, &QPushButton::clicked, this, &THSOLAPAS::Salida);
    connect(SBSolapaArriba, &QPushButton::clicked, this, [this] { Mueve(GSeleccionSolapas, -1); });
    connect(SBSolapaAbajo, &QPushButton::clicked, this, [this] { Mueve(GSeleccionSolapas, 1); });
    connect(SBArticuloArriba, &QPushButton::clicked, this, [this] { Mueve(GArticulos, -1); });
    connect(SBArticuloAbajo, &QPushButton::clicked, this, [this] { Mueve(GArticulos, 1); });
    connect(SBValidaSolapa, &QPushButton::clicked, this, &THSOLAPAS::ValidaSolapa);
    connect(SBValidaPadre, &QPushButton::clicked, this, &THSOLAPAS::ValidaPadre);
    connect(SBCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // Each change of the selected solapa reloads its articles; PintaSolapas blocks this signal
    // while it refills the grid.
    connect(GSeleccionSolapas, &QTableWidget::currentCellChanged, this, [this] { CambiaSolapa(); });

    // Default prompt: Texto is the initial value, and it is replaced only on OK, which is also the
    // result.
    PideTexto = [this](const QString& Etiqueta, QString& Texto) {
        bool ok = false;
        const QString t = QInputDialog::getText(this, windowTitle(), Etiqueta, QLineEdit::Normal, Texto, &ok);
        if (ok) Texto = t;
        return ok;
    };
    // Counts as yes only when the touch message answers kSi.
    Pregunta = [this](const QString& Texto) { return THMENSAJETACTIL::Pregunta(this, Texto) == THMENSAJETACTIL::kSi; };
}

// Row of the solapas grid on the visible page, or -1 when there is none or it lies past the end of
// solapas_.
int THSOLAPAS::Actual() const {
    const QTableWidget* g = PSolapas->currentWidget() == TabSeleccion ? GSeleccionSolapas : GSolapas;
    const int f = g->currentRow();
    return f >= 0 && f < int(solapas_.size()) ? f : -1;
}

// Refills both solapa grids from solapas_ and puts each one on Fila, clamped to the list. After
// deleting row 2 of three, Fila 2 becomes 1. An empty list leaves no current row.
void THSOLAPAS::PintaSolapas(int Fila) {
    for (QTableWidget* g : {GSolapas, GSeleccionSolapas}) {
        // Blocked so that refilling does not run CambiaSolapa once per row; it runs once below,
        // and only on the selection page.
        const QSignalBlocker bloqueo(g);
        g->setRowCount(0);
        for (const TSolapa& s : solapas_) {
            const int f = g->rowCount();
            g->insertRow(f);
            g->setItem(f, 0, new QTableWidgetItem(s.ValorItem));
        }
        if (!solapas_.empty()) g->setCurrentCell(std::clamp(Fila, 0, int(solapas_.size()) - 1), 0);
    }
    if (PSolapas->currentWidget() == TabSeleccion) CambiaSolapa();
}

// Reads all solapas and repaints at row 0. The repaint runs after the command whatever its
// outcome, from whatever solapas_ then holds.
void THSOLAPAS::CargaSolapas() {
    shell::EjecutaComando(lcPos, "Lectura de las solapas",
                          [this] { solapas_ = Solapas::CargaSolapas(DMFactu().DataFactu); });
    PintaSolapas(0);
    (PSolapas->currentWidget() == TabSeleccion ? GSeleccionSolapas : GSolapas)->setFocus();
}

void THSOLAPAS::MuestraSolapas() {
    PSolapas->setCurrentWidget(TabSolapas);
    CargaSolapas();
}

// On the selection page, TextoResultado is taken as a solapa name. When the Tag property is 1, it
// is taken as an article whose solapa is looked up with FamiliaDeArticulo.
void THSOLAPAS::MuestraSeleccion() {
    PSolapas->setCurrentWidget(TabSeleccion);
    CargaSolapas();
    const QString texto = QString(DMFactu().TextoResultado).trimmed();
    QString solapa = texto;
    if (property("Tag").toInt() == 1)
        shell::EjecutaComando(lcPos, "Solapa del artículo padre",
                              [&] { solapa = Solapas::FamiliaDeArticulo(DMFactu().DataFactu, texto); });
    // With duplicate names the last match ends up current. With no match, the row PintaSolapas
    // chose stays current.
    for (int i = 0; i < int(solapas_.size()); ++i)
        if (solapas_[i].ValorItem == solapa) GSeleccionSolapas->setCurrentCell(i, 0);
    // Loads the articles for whichever row is now current.
    CambiaSolapa();
}

void THSOLAPAS::CambiaSolapa() {
    // Cleared first, so no current row or a failed read leaves the articles grid empty. Otherwise
    // the first article becomes current.
    articulos_.clear();
    const int f = GSeleccionSolapas->currentRow();
    if (f >= 0 && f < int(solapas_.size()))
        shell::EjecutaComando(lcPos, "Artículos de la solapa",
                              [&] { articulos_ = Solapas::ArticulosDe(DMFactu().DataFactu, solapas_[f].ValorItem); });
    GArticulos->setRowCount(0);
    for (const TArticuloSolapa& a : articulos_) {
        const int r = GArticulos->rowCount();
        GArticulos->insertRow(r);
        GArticulos->setItem(r, 0, new QTableWidgetItem(a.CodigoArticulos));
        GArticulos->setItem(r, 1, new QTableWidgetItem(a.Denominacion));
    }
    if (!articulos_.empty()) GArticulos->setCurrentCell(0, 0);
}

// Puts the articles grid on the last article with that Denominacion, if there is one, and focuses
// the grid.
void THSOLAPAS::SituaArticulo(const QString& Denominacion) {
    for (int i = 0; i < int(articulos_.size()); ++i)
        if (articulos_[i].Denominacion == Denominacion) GArticulos->setCurrentCell(i, 0);
    GArticulos->setFocus();
}

// Adds the solapa in memory only, with AnteriorItem left empty. A cancel or a blank name adds
// nothing.
void THSOLAPAS::Nuevo() {
    QString texto;
    if (!PideTexto(QStringLiteral("Solapa"), texto) || texto.trimmed().isEmpty()) return;
    solapas_.push_back({texto.trimmed(), QString()});
    PintaSolapas(int(solapas_.size()) - 1);
}

// Renames in memory and leaves AnteriorItem untouched, so Borrar can still reach the stored name.
// A cancel or a blank name keeps the old one.
void THSOLAPAS::Modificar() {
    const int f = Actual();
    if (f < 0) return;
    QString texto = solapas_[f].ValorItem;
    if (!PideTexto(QStringLiteral("Familia"), texto) || texto.trimmed().isEmpty()) return;
    solapas_[f].ValorItem = texto.trimmed();
    PintaSolapas(f);
}

void THSOLAPAS::Borrar() {
    const int f = Actual();
    if (f < 0) return;
    if (!Pregunta(QStringLiteral("Esta us Seguro de Borrar SOLAPA ..."))) return;
    const QString nombre = solapas_[f].ValorItem;
    // The stored name is the one the articles carry.
    const QString guardado = solapas_[f].AnteriorItem.isEmpty() ? nombre : solapas_[f].AnteriorItem;
    // Deletes the stored name and, when the entry was renamed, the new name too. The entry leaves
    // solapas_ only when the command reports success.
    const bool hecho = shell::EjecutaComando(lcPos, "Borrado de la solapa", [&] {
        Solapas::BorraSolapa(DMFactu().DataFactu, guardado);
        if (guardado != nombre) Solapas::BorraSolapa(DMFactu().DataFactu, nombre);
    });
    if (!hecho) return;
    solapas_.erase(solapas_.begin() + f);
    // The cursor stays at the same position, clamped to the now shorter list.
    PintaSolapas(f);
}

// Writes the whole list. On failure the dialog stays open, with the edits still in memory.
void THSOLAPAS::Salida() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool hecho = shell::EjecutaComando(lcPos, "Grabación de las solapas",
                                             [this] { Solapas::GuardaSolapas(DMFactu().DataFactu, solapas_); });
    // The cursor is restored before accept, whatever the outcome.
    QApplication::restoreOverrideCursor();
    if (hecho) accept();
}

// Returns the selected solapa's name in TextoResultado and closes with OK; with no valid row it
// does nothing.
void THSOLAPAS::ValidaSolapa() {
    const int f = GSeleccionSolapas->currentRow();
    if (f < 0 || f >= int(solapas_.size())) return;
    DMFactu().TextoResultado = solapas_[f].ValorItem;
    accept();
}

// Returns the article's denomination and its code; with no valid row it does nothing.
void THSOLAPAS::ValidaPadre() {
    const int f = GArticulos->currentRow();
    if (f < 0 || f >= int(articulos_.size())) return;
    DMFactu().TextoResultado = articulos_[f].Denominacion;
    DMFactu().CodigoBusqueda = articulos_[f].CodigoArticulos;
    accept();
}

// Registers a factory under the class name, so the form registry can create this dialog with a
// given parent.
void RegistraTHSOLAPAS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THSOLAPAS"),
                                              [](QWidget* padre) { return new THSOLAPAS(padre); });
}
