/*
 * Reads a key press as a typed character, finds the tab sheet a control lies on directly, turns
 * that sheet's page control, and loads button pictures from the pictures folder. PasaPaginaHoja
 * relies on PaginaControlDeHoja walking up from control to sheet, inner stack and tab widget.
 */
#include "IBObjetos/ui/ControlesComunes.h"

#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QStackedWidget>
#include <QTabWidget>

#include "IBObjetos/core/Carpetas.h"

QChar CaracterTecla(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return QChar('\r');
    const QString t = e->text();
    if (t.size() != 1 || !t.at(0).isPrint()) return QChar();
    return t.at(0);
}

QTabWidget* PaginaControlDeHoja(const QWidget* control) {
    // A page of a QTabWidget sits in the tab widget's inner stack.
    QWidget* hoja = control ? control->parentWidget() : nullptr;
    auto* pila = hoja ? qobject_cast<QStackedWidget*>(hoja->parentWidget()) : nullptr;
    auto* paginas = pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
    // indexOf confirms the parent really is one of the tab widget's pages, not some other child of
    // the stack.
    return paginas && paginas->indexOf(hoja) >= 0 ? paginas : nullptr;
}

bool PasaPaginaHoja(QWidget* control, bool siguiente) {
    QTabWidget* paginas = PaginaControlDeHoja(control);
    if (!paginas || paginas->count() == 0) return false;
    const int n = paginas->count();
    // Adding n - 1 instead of subtracting 1 keeps the sum non-negative: with 4 pages, previous
    // from 0 gives (0 + 3) % 4 = 3, and next from 3 gives (3 + 1) % 4 = 0.
    const int i = (paginas->currentIndex() + (siguiente ? 1 : n - 1)) % n;
    paginas->setCurrentIndex(i);
    // The control's page is now hidden: the focus goes to the first control of the new page.
    if (QWidget* hoja = paginas->widget(i)) {
        for (QWidget* w = hoja->nextInFocusChain(); w && w != hoja; w = w->nextInFocusChain()) {
            // The focus chain leaves the sheet after its last descendant, so stopping there keeps
            // the focus on the new page.
            if (!hoja->isAncestorOf(w)) break;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(hoja)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    return true;
}

QString CarpetaDibujos() { return core::Carpetas::base() + QStringLiteral("Dibujos/"); }

QIcon DibujoBoton(const QString& fichero) {
    const QString ruta = CarpetaDibujos() + fichero;
    if (!QFileInfo::exists(ruta)) return QIcon();
    QPixmap dibujo;
    if (!dibujo.load(ruta)) return QIcon();
    return QIcon(dibujo);
}

