/*
 * Builds and lays out the process-menu strip. The constructor creates the caption button, the list
 * and the "Ir a " button, and wires them so that a chosen entry or a click on "Ir a " runs the
 * matching action. Loaded, called by the form or by the first show, applies the published
 * properties and fills the list. From then on every resize places the parts again through Coloca.
 * Actions are looked up anew on each run, so entries and actions are tied only by their text.
 */
#include "IBObjetos/ui/TIBMenuCombo.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QToolButton>

#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/TIBComboBox.h"

namespace {
void TamanoLetra(QWidget* w, int tamano) {
    QFont f = w->font();
    f.setPointSize(tamano);
    w->setFont(f);
}
}  // namespace

TIBMenuCombo::TIBMenuCombo(QWidget* parent)
    : QFrame(parent), etiqueta_(new QToolButton(this)), lista_(new TIBComboBox(this)), irA_(new QToolButton(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(27);
    setFocusPolicy(Qt::NoFocus);

    TamanoLetra(etiqueta_, 10);
    etiqueta_->setGeometry(4, 4, etiqueta_->width(), 23);
    etiqueta_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    etiqueta_->setLayoutDirection(Qt::RightToLeft);  // the picture to the right of the text
    etiqueta_->setIcon(DibujoBoton(QStringLiteral("Favoritos.bmp")));
    etiqueta_->setFocusPolicy(Qt::NoFocus);

    irA_->setText(QStringLiteral("Ir a "));
    irA_->setAutoRaise(true);
    irA_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    irA_->setIcon(DibujoBoton(QStringLiteral("Grabar1.bmp")));
    irA_->setGeometry(0, 4, 50, 23);
    irA_->setFocusPolicy(Qt::NoFocus);

    QFont f = lista_->font();
    f.setBold(false);
    f.setItalic(false);
    lista_->setFont(f);

    connect(etiqueta_, &QToolButton::clicked, this, &TIBMenuCombo::DespliegaLista);
    connect(irA_, &QToolButton::clicked, this, [this] { EjecutaAccion(lista_->currentText()); });
    connect(lista_, &TIBComboBox::EntradaElegida, this, &TIBMenuCombo::EjecutaAccion);
}

void TIBMenuCombo::Loaded() {
    cargado_ = true;
    setFixedHeight(30);
    etiqueta_->setText(Etiqueta);
    QFont f = etiqueta_->font();
    f.setBold(false);
    f.setItalic(false);
    f.setPointSize(10);
    etiqueta_->setFont(f);
    etiqueta_->setAutoRaise(true);
    // The text without its mnemonic marks, as it is drawn.
    QString visible = Etiqueta;
    // Drops each '&' that is not followed by another one. "&Menu" measures as "Menu", and "&&Menu"
    // as "&Menu". The button is that text's advance plus 20 wide.
    visible.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    etiqueta_->resize(QFontMetrics(f).horizontalAdvance(visible) + 20, 23);

    TamanoLetra(lista_, 10);
    lista_->setMaxVisibleItems(20);
    lista_->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    irA_->setVisible(RestaAncho == 0);

    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);

    lista_->clear();
    lista_->addItems(Items);
    if (lista_->count() > 0) lista_->setCurrentIndex(0);
    Coloca();
}

void TIBMenuCombo::Coloca() {
    const int anchoEtiqueta = etiqueta_->width();
    // The list gets what the caption button, 75 px and RestaAncho leave, never below 0. A 400 px
    // strip with a 70 px caption gives 255, or 235 with RestaAncho 20. "Ir a " then starts 2 px
    // after the list and runs to 2 px from the right edge: left 335, width 63 in the first case.
    const int anchoLista = qMax(0, width() - anchoEtiqueta - 75 - RestaAncho);
    lista_->setGeometry(anchoEtiqueta + 8, 3, anchoLista, lista_->sizeHint().height());
    const int izquierda = lista_->geometry().right() + 1 + 2;
    irA_->setGeometry(izquierda, 4, qMax(0, width() - izquierda - 2), irA_->height());
}

void TIBMenuCombo::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    if (cargado_) Coloca();
}

void TIBMenuCombo::showEvent(QShowEvent* e) {
    if (!cargado_) Loaded();
    QFrame::showEvent(e);
}

QList<QAction*> TIBMenuCombo::Acciones() const {
    // A widget with no actions of its own falls through to the later checks, ending with the
    // object's direct child actions.
    if (!ActionList) return {};
    if (auto* w = qobject_cast<QWidget*>(ActionList.data())) {
        const QList<QAction*> l = w->actions();
        if (!l.isEmpty()) return l;
    }
    if (auto* g = qobject_cast<QActionGroup*>(ActionList.data())) return g->actions();
    return ActionList->findChildren<QAction*>(Qt::FindDirectChildrenOnly);
}

void TIBMenuCombo::EjecutaAccion(const QString& caption) {
    const QString buscado = caption.left(255);
    for (QAction* a : Acciones()) {
        if (a->text().toUpper() != buscado.toUpper()) continue;
        // MatchFixedString also ignores case. The current entry is set before the action runs, and
        // only the first match runs.
        lista_->setCurrentIndex(lista_->findText(buscado, Qt::MatchFixedString));
        a->trigger();
        return;
    }
}

void TIBMenuCombo::DespliegaLista() { lista_->showPopup(); }

// Loaded sets the height back to 30 and the point sizes to 10, so this holds only when it is
// called after Loaded.
void TIBMenuCombo::AgrandaLetra() {
    TamanoLetra(this, 14);
    TamanoLetra(etiqueta_, 14);
    TamanoLetra(lista_, 14);
    setFixedHeight(40);
}
