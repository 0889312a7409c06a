// The article card's text pages: the long texts ("partidas") in three languages with the price,
// factor and visibility of optional items, and the denominations in other languages.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "ClienteServidor/Facturacion/masters/TextosArticulo.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Builds an unparented plain-text editor with the given object name. With setTabChangesFocus, the
// Tab key moves to the next control instead of typing a tab character, so keyboard users can leave
// the memo.
QPlainTextEdit* Memo(const char* nombre) {
    auto* m = new QPlainTextEdit;
    m->setObjectName(QLatin1String(nombre));
    m->setTabChangesFocus(true);
    return m;
}

}  // namespace

// Builds the text page. A grid across the top holds captions in row 0 and controls in row 1, and
// an empty stretching column 4 keeps them packed to the left. Below it are the language tabs,
// which take the remaining height, and then the advance button. The page is kept in TabPartidas,
// which CargaPartidas compares with the current page.
QWidget* THARTICULOS::CreaPartidas() {
    TabPartidas = new QWidget;
    TabPartidas->setObjectName(QStringLiteral("TabPartidas"));
    auto* v = new QVBoxLayout(TabPartidas);
    auto* g = new QGridLayout;
    EPrecioVenta = Campo(TabPartidas, QStringLiteral("EPrecioVenta"), QStringLiteral("Tarifa1"));
    // The field is 12 average characters wide plus 14 pixels for the frame.
    EPrecioVenta->setFixedWidth(EPrecioVenta->fontMetrics().averageCharWidth() * 12 + 14);
    // The empty first entry lets the factor be left unset.
    CFactorMultiplicador = Lista(TabPartidas, "CFactorMultiplicador", "Estilo",
                                 {QString(), QStringLiteral("Metros"), QStringLiteral("Cañas"),
                                  QStringLiteral("Cenefa"), QStringLiteral("Coronación")});
    PVisible = Lista(TabPartidas, "PVisible", "Visible", {QStringLiteral("Si"), QStringLiteral("No")});
    // Puts a caption above its control in the given column. The buddy link lets the caption's
    // shortcut move focus to the control.
    const auto titulo = [&](const QString& texto, QWidget* control, int columna) {
        auto* l = new QLabel(texto, TabPartidas);
        l->setBuddy(control);
        g->addWidget(l, 0, columna);
        g->addWidget(control, 1, columna);
    };
    titulo(QStringLiteral("Precio Venta"), EPrecioVenta, 0);
    titulo(QStringLiteral("Factor Multiplicador"), CFactorMultiplicador, 1);
    titulo(QStringLiteral("Visible"), PVisible, 2);
    g->addWidget(new QLabel(QStringLiteral("( Solo para OPCIONALES )"), TabPartidas), 1, 3);
    g->setColumnStretch(4, 1);
    v->addLayout(g);

    PPartidas = new QTabWidget(TabPartidas);
    PPartidas->setObjectName(QStringLiteral("PPartidas"));
    MArticulo = Memo("MArticulo");
    MArticuloIngles = Memo("MArticuloIngles");
    MArticuloFrances = Memo("MArticuloFrances");
    PPartidas->addTab(MArticulo, QStringLiteral("Español"));
    PPartidas->addTab(MArticuloIngles, QStringLiteral("Ingles"));
    // The French tab is a container rather than a bare memo, so that the translation button can
    // sit under the text.
    auto* frances = new QWidget;
    auto* fv = new QVBoxLayout(frances);
    // Zero margins make the French memo line up with the Spanish and English memos, which are
    // added to their tabs directly.
    fv->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the memo all the spare height, so the button row stays at the bottom.
    fv->addWidget(MArticuloFrances, 1);
    BTraduccion = new TIBBoton(frances);
    BTraduccion->setObjectName(QStringLiteral("BTraduccion"));
    BTraduccion->setText(QStringLiteral("Página Traducción"));
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BTraduccion);
    fv->addLayout(pie);
    PPartidas->addTab(frances, QStringLiteral("Frances"));
    v->addWidget(PPartidas, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    BAvPag3 = BotonAvance(TabPartidas, "BAvPag3");
    b->addWidget(BAvPag3);
    v->addLayout(b);
    return TabPartidas;
}

// Builds the denominations page: one group with a captioned field per language, a stretch that
// pushes the group to the top, and the advance button at the bottom right.
QWidget* THARTICULOS::CreaIdiomas() {
    TabIdiomas = new QWidget;
    TabIdiomas->setObjectName(QStringLiteral("TabIdiomas"));
    auto* v = new QVBoxLayout(TabIdiomas);
    auto* grupo = new QGroupBox(QStringLiteral(" Denominaciones "), TabIdiomas);
    auto* g = new QGridLayout(grupo);
    EDenIngles = Campo(grupo, QStringLiteral("EDenIngles"), QStringLiteral("DenIngles"));
    EDenFrances = Campo(grupo, QStringLiteral("EDenFrances"), QStringLiteral("DenFrances"));
    int fila = 0;
    // fila is incremented after each field is placed, so English lands in row 0 and French in row
    // 1, each with a right-aligned caption in column 0.
    for (auto [texto, campo] : {std::pair{QStringLiteral("Ingles"), EDenIngles}, {QStringLiteral("Frances"), EDenFrances}}) {
        // Each field is at least 50 average characters wide.
        campo->setMinimumWidth(campo->fontMetrics().averageCharWidth() * 50);
        auto* l = new QLabel(texto, grupo);
        l->setBuddy(campo);
        g->addWidget(l, fila, 0, Qt::AlignRight);
        g->addWidget(campo, fila++, 1);
    }
    g->setColumnStretch(1, 1);
    v->addWidget(grupo);
    v->addStretch(1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    BAvPag4 = BotonAvance(TabIdiomas, "BAvPag4");
    b->addWidget(BAvPag4);
    v->addLayout(b);
    return TabIdiomas;
}

// Refills the three memos only when this page is the visible one and the article dataset is
// browsing. If the dataset is missing or in any other state, the memos keep their current text. It
// switches back to the Spanish tab first, then reads the texts of the current article and joins
// each list with newlines, one line per element.
void THARTICULOS::CargaPartidas() {
    if (PArticulos->currentWidget() != TabPartidas) return;
    const fb::DataSet* a = SArticulos->dataSet();
    if (!a || a->state() != fb::DataSetState::Browse) return;
    PPartidas->setCurrentIndex(0);
    const TextosArticulo t = TextosArticulo::Lee(CodigoActual());
    MArticulo->setPlainText(t.Partidas.join(QLatin1Char('\n')));
    MArticuloIngles->setPlainText(t.PartidasIn.join(QLatin1Char('\n')));
    MArticuloFrances->setPlainText(t.PartidasFr.join(QLatin1Char('\n')));
}
