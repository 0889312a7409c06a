/*
 * Drives the program's windows the way a user would. Persona polls every 20 ms from its own timer.
 * On each tick it drops answered windows that have closed and matches the front queued step, or
 * else any standing answer, to a visible top-level window not yet answered. The action is posted
 * to run on a later turn of the loop. A modal window left unanswered for more than eight seconds
 * is logged and closed. The free functions click and type through QTest and wait with Espera,
 * which keeps the event loop running.
 */
#include "tests/support/PersonaPrueba.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cmath>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace pruebas {

// For example, " &Archivo" becomes "Archivo". Surrounding spaces are trimmed as well.
QString SinAmpersand(QString t) { return t.remove(QLatin1Char('&')).trimmed(); }

// Worked example: -1234567.891 gives 123456789 cents, integer part "1234567". Dots are inserted at
// index 4 and then at index 1, giving "1.234.567", and the result is "-1.234.567,89".
QString Importe(double v) {
    // Rounding is done on the absolute value, so a negative amount rounds the same way as its
    // positive; the sign is added back from v.
    const qint64 centimos = qRound64(std::abs(v) * 100);
    QString entero = QString::number(centimos / 100);
    // Dots are inserted from the right every three digits. Going right to left keeps the earlier
    // insertion points unshifted.
    for (int i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char('.'));
    return (v < 0 ? QStringLiteral("-") : QString()) + entero + QLatin1Char(',') +
           QStringLiteral("%1").arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

Persona::Persona() {
    // The timer fires only while an event loop runs: during Espera, qWait or a dialog's exec.
    reloj_.setInterval(20);
    QObject::connect(&reloj_, &QTimer::timeout, this, [this] { Mira(); });
    reloj_.start();
}

bool Persona::Atendida(const QWidget* w) const {
    // A QPointer to a destroyed window compares as null, so a destroyed window never matches.
    return std::any_of(atendidas_.begin(), atendidas_.end(), [w](const QPointer<QWidget>& p) { return p == w; });
}

QWidget* Persona::Visible(const char* clase) const {
    // The first match in topLevelWidgets() order wins. inherits() also matches subclasses of the
    // class named.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(clase) && !Atendida(w)) return w;
    return nullptr;
}

void Persona::Lanza(QWidget* w, const char* clase, Accion accion) {
    // The window is marked answered so a later tick does not answer it again while it is still
    // shown.
    atendidas_ << w;
    // Kept so that a non-modal window just answered still counts as open for the timeout in Mira.
    ultima_ = w;
    vistas << QString::fromLatin1(clase);
    // The window may be destroyed before the posted call runs; the QPointer then reads null and
    // the action is skipped.
    QPointer<QWidget> p(w);
    // From the loop, not from this timer: the answer may open a dialog of its own.
    QTimer::singleShot(0, this, [p, accion = std::move(accion)] {
        if (p) accion(p);
    });
}

void Persona::Mira() {
    // A window answered and closed (or gone) may be shown again later as a new one.
    atendidas_.removeIf([](const QPointer<QWidget>& p) { return !p || !p->isVisible(); });
    // Only the front step is tried. A later step never jumps ahead, even when its own window is
    // already showing.
    if (!pasos_.empty()) {
        if (QWidget* w = Visible(pasos_.front().clase)) {
            Paso p = std::move(pasos_.front());
            pasos_.pop_front();
            Lanza(w, p.clase, std::move(p.accion));
            esperando_.restart();
            return;
        }
    }
    // Standing answers are tried only when the front step's window is absent. At most one action
    // is launched per tick.
    for (const Paso& s : siempre_)
        if (QWidget* w = Visible(s.clase)) {
            Lanza(w, s.clase, s.accion);
            esperando_.restart();
            return;
        }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && ultima_ && ultima_->isVisible()) modal = ultima_;
    // With nothing open, the wait restarts, so the eight seconds count only while one window stays
    // up.
    if (!modal) {
        esperando_.restart();
        return;
    }
    // A window answered stays open when the answer did not take: noted and closed too.
    if (esperando_.elapsed() > 8000) {
        inesperadas << (Atendida(modal) ? QStringLiteral("sin cerrar: ") : QString()) +
                           QString::fromLatin1(modal->metaObject()->className()) + " \"" + modal->windowTitle() + "\"";
        // reject() ends a dialog's exec() loop; any other widget is simply closed.
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        else modal->close();
        esperando_.restart();
    }
}

bool Espera(const std::function<bool()>& condicion, int ms) {
    QElapsedTimer t;
    t.start();
    // The condition is checked before the first wait, so one that already holds returns at once
    // without processing events.
    while (!condicion()) {
        if (t.elapsed() > ms) return false;
        // qWait processes events while it waits, so timers, Persona and posted actions keep
        // running.
        QTest::qWait(20);
    }
    return true;
}

bool EsperaCalma(const Persona& persona, int ms) {
    // Both must hold together: all queued steps taken and no modal window showing.
    return Espera([&persona] { return !persona.Pendiente() && !QApplication::activeModalWidget(); }, ms);
}

void Escribe(QWidget* campo, const QString& texto) {
    // An ASSERT failing here returns only from this function; the caller goes on unless it checks
    // HasFatalFailure.
    ASSERT_NE(campo, nullptr);
    ASSERT_TRUE(campo->isVisible()) << campo->objectName().toStdString();
    QTest::mouseClick(campo, Qt::LeftButton);
    // Focus is forced when the click alone did not give it, so the keys reach the field.
    if (!campo->hasFocus()) campo->setFocus(Qt::MouseFocusReason);
    // In a line edit the old text is selected so the typing replaces it. Other widgets get the
    // keys at their cursor.
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
    QTest::keyClicks(campo, texto);
}

void PulsaMenu(QMainWindow& ventana, const QString& superior, const QString& item) {
    PulsaMenu(ventana, QStringList{superior, item});
}

void PulsaMenu(QMainWindow& ventana, const QStringList& ruta) {
    ASSERT_GE(ruta.size(), 2);
    QMenuBar* barra = ventana.menuBar();
    QAction* arriba = nullptr;
    for (QAction* a : barra->actions())
        if (a->isVisible() && a->menu() && SinAmpersand(a->text()) == ruta.first()) arriba = a;
    ASSERT_NE(arriba, nullptr) << ruta.first().toStdString();
    // Clicking the top entry on the bar opens its menu.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(arriba).center());
    QMenu* menu = arriba->menu();
    for (int i = 1; i < ruta.size(); ++i) {
        ASSERT_TRUE(Espera([menu] { return menu->isVisible(); })) << ruta.join(" › ").toStdString();
        QAction* elegido = nullptr;
        for (QAction* a : menu->actions())
            if (a->isVisible() && SinAmpersand(a->text()) == ruta[i]) elegido = a;
        if (!elegido) {
            // The open menu and every parent menu are closed before failing, so no popup stays
            // open for later tests.
            for (QMenu* m = menu; m; m = qobject_cast<QMenu*>(m->parentWidget())) m->close();
            FAIL() << "sin " << ruta.join(" › ").toStdString();
        }
        // A submenu opens on the click as under the pointer; an item runs.
        menu->setActiveAction(elegido);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(elegido).center());
        if (elegido->menu()) {
            menu = elegido->menu();
            // When the click did not show the submenu, it is popped up at the pointer.
            if (!menu->isVisible()) menu->popup(QCursor::pos());
        }
    }
    QApplication::processEvents();
}

QWidget* HijaDeClase(QMdiArea& area, const char* clase, int ms) {
    QWidget* f = nullptr;
    // The result of Espera is ignored; f stays null when no form came in time. When several match,
    // the last subwindow wins.
    Espera(
        [&] {
            for (QMdiSubWindow* s : area.subWindowList())
                if (s->widget() && s->widget()->inherits(clase)) f = s->widget();
            return f != nullptr;
        },
        ms);
    return f;
}

void PulsaBoton(QAbstractButton* boton) {
    ASSERT_NE(boton, nullptr);
    ASSERT_TRUE(boton->isVisible() && boton->isEnabled()) << boton->objectName().toStdString();
    QTest::mouseClick(boton, Qt::LeftButton);
}

void TecleaCelda(QTableWidget& t, int fila, int columna, const QString& texto) {
    // No lower bound on fila is checked; a negative row fails at the editor lookup.
    ASSERT_LT(fila, t.rowCount());
    ASSERT_GE(columna, 0);
    ASSERT_FALSE(t.isColumnHidden(columna)) << columna;
    // Scrolling first brings the cell into view, so visualRect gives a point that can be clicked.
    t.scrollTo(t.model()->index(fila, columna));
    const QRect celda = t.visualRect(t.model()->index(fila, columna));
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, celda.center());
    if (!t.hasFocus()) t.setFocus(Qt::MouseFocusReason);
    // The first key opens the editor over the old text; the rest go to the editor.
    QTest::keyClicks(&t, texto.left(1));
    QLineEdit* editor = nullptr;
    // The last visible line edit in the viewport is taken as the cell's editor.
    for (QLineEdit* e : t.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr) << "sin editor en " << fila << "," << columna;
    // Example with "12": the key "1" opens the editor, the text is then selected, and "12"
    // replaces it whole.
    editor->selectAll();
    QTest::keyClicks(editor, texto);
}

void EligeEnLista(QComboBox& lista, const QString& entrada) {
    // Matches on the start of the entry's text, in list order; for example "Fact" picks the first
    // entry beginning with it.
    const int i = lista.findText(entrada, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << entrada.toStdString();
    QTest::mouseClick(&lista, Qt::LeftButton);
    // The popup is opened directly when the click did not open it.
    if (!lista.view()->isVisible()) lista.showPopup();
    ASSERT_TRUE(Espera([&lista] { return lista.view()->isVisible(); })) << entrada.toStdString();
    QAbstractItemView* vista = lista.view();
    // The index uses the combo's model column, so lists shown from a column other than 0 are
    // clicked on the right cell.
    const QModelIndex indice = lista.model()->index(i, lista.modelColumn());
    vista->scrollTo(indice);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(indice).center());
    QApplication::processEvents();
}

void EligeProceso(TIBMenuCombo& menu, const QString& entrada) {
    ASSERT_NE(menu.Lista(), nullptr);
    EligeEnLista(*menu.Lista(), entrada);
}

void MuestraPaginaDe(QWidget* w) {
    ASSERT_NE(w, nullptr);
    // From the outer pages inwards: a page inside another page shows once both are in front.
    QList<QPair<QTabWidget*, QWidget*>> paginas;
    // A QTabWidget keeps its pages in a QStackedWidget. A widget whose parent is such a stack,
    // under a tab widget, is therefore a page. prepend keeps the outermost page first.
    for (QWidget* hijo = w; hijo && hijo->parentWidget(); hijo = hijo->parentWidget())
        if (auto* pila = qobject_cast<QStackedWidget*>(hijo->parentWidget()))
            if (auto* pestanas = qobject_cast<QTabWidget*>(pila->parentWidget())) paginas.prepend({pestanas, hijo});
    for (const auto& [pestanas, pagina] : paginas) {
        const int i = pestanas->indexOf(pagina);
        if (i < 0 || pestanas->currentIndex() == i) continue;
        QTabBar* barra = pestanas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
        // When the click did not switch the tab, the page is set directly.
        if (pestanas->currentIndex() != i) pestanas->setCurrentIndex(i);
    }
    QApplication::processEvents();
}

QWidget* CampoDe(QWidget& forma, const QString& columna) {
    // The first match in findChildren order is returned. Only TIBGet and TIBDBSubeComboGet fields
    // are looked at, and the column name is compared without regard to case.
    for (QWidget* w : forma.findChildren<QWidget*>()) {
        QString campo;
        if (auto* g = qobject_cast<TIBGet*>(w)) campo = g->DataField();
        else if (auto* c = qobject_cast<TIBDBSubeComboGet*>(w)) campo = c->DataField();
        if (!campo.isEmpty() && campo.compare(columna, Qt::CaseInsensitive) == 0) return w;
    }
    return nullptr;
}

void RecorreFila(TIBGridGet& g, const std::map<QString, QString>& valores, const QString& hasta,
                 QStringList* recorridas) {
    // Sixty Enters at most, so a grid that never leaves editing cannot hold the test forever.
    for (int pasos = 0; pasos < 60 && g.Editando(); ++pasos) {
        const fb::Field* campo = g.SelectedField();
        // Columns are upper-cased, so the keys in valores and the name in hasta must be in upper
        // case to match.
        const QString columna = campo ? campo->name().toUpper() : QString();
        QWidget* editor = g.EditorCelda();
        ASSERT_NE(editor, nullptr);
        if (recorridas) *recorridas << columna;
        if (auto v = valores.find(columna); v != valores.end()) {
            if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
            QTest::keyClicks(editor, v->second);
        }
        // Enter is pressed on every column, typed or not, moving to the next one.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        if (columna == hasta) return;
    }
}

}  // namespace pruebas
