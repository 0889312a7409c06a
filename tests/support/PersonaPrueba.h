// A person at the program's windows, for the tests that walk a whole day of a user: the windows
// answered in the order they come, waits with the loop running, typing into fields, the main
// menu clicked, the forms on the work area, a new card from a navigator and a grid row walked
// with Enter. Keys and mouse only: nothing here touches the database or a form's internals.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <vector>

class QAbstractButton;
class QComboBox;
class QTableWidget;
class TIBMenuCombo;
class QMainWindow;
class TIBGridGet;

namespace pruebas {

// A caption without its accelerator mark.
QString SinAmpersand(QString t);

// An amount as the printed documents show it: thousands with ".", two decimals after ",". Written
// here, not taken from the program, so that a wrong format in the print shows.
QString Importe(double v);

// The windows a person answers, in the order they come: each step waits for a visible window of
// its class and then acts on it from the event loop, so that a dialog's own loop keeps running.
// A modal window nobody expects is noted and closed after a while, so the test never hangs.
class Persona : public QObject {
public:
    using Accion = std::function<void(QWidget*)>;

    Persona();
    // The next window of that class gets this answer.
    void Cuando(const char* clase, Accion accion) { pasos_.push_back({clase, std::move(accion)}); }
    // A window of that class that may come at any time gets this answer each time.
    void Siempre(const char* clase, Accion accion) { siempre_.push_back({clase, std::move(accion)}); }
    bool Pendiente() const { return !pasos_.empty(); }
    // The steps not taken are dropped: a step whose window never came must not answer a later one.
    void Olvida() { pasos_.clear(); }
    QStringList inesperadas;
    QStringList vistas;

private:
    struct Paso {
        const char* clase;
        Accion accion;
    };
    bool Atendida(const QWidget* w) const;
    QWidget* Visible(const char* clase) const;
    void Lanza(QWidget* w, const char* clase, Accion accion);
    void Mira();

    QTimer reloj_;
    QElapsedTimer esperando_;
    std::deque<Paso> pasos_;
    std::vector<Paso> siempre_;
    QList<QPointer<QWidget>> atendidas_;
    QPointer<QWidget> ultima_;
};

// Waits, with the loop running, until the condition holds or the time runs out.
bool Espera(const std::function<bool()>& condicion, int ms = 10000);

// No modal window left and nothing more the person waits for.
bool EsperaCalma(const Persona& persona, int ms = 10000);

// Clicks a field and types into it, as a person moving with the mouse.
void Escribe(QWidget* campo, const QString& texto);

// The fields a customer's and a supplier's card share, typed in order, with Tab where a person
// leaves a field that completes itself.
template <class Ficha>
void EscribeCuenta(Ficha& f, const char* codigo, const char* contable, const char* nombre, const char* nif) {
    Escribe(f.ECodigo, codigo);
    QTest::keyClick(f.ECodigo, Qt::Key_Tab);
    Escribe(f.ECodigoContable, contable);
    QTest::keyClick(f.ECodigoContable, Qt::Key_Tab);
    Escribe(f.EDenominacion, nombre);
    Escribe(f.ENif, nif);
    QTest::keyClick(f.ENif, Qt::Key_Tab);
}

// The item of the main menu bar, clicked with the mouse: the top menu, then the item.
void PulsaMenu(QMainWindow& ventana, const QString& superior, const QString& item);

// The item of a menu path of the main menu bar: the top menu, its submenus, then the item.
void PulsaMenu(QMainWindow& ventana, const QStringList& ruta);

// The form of that class on the work area, once the menu has put it there; null after the wait.
template <class T>
T* Hija(QMdiArea& area, int ms = 10000) {
    T* f = nullptr;
    Espera(
        [&] {
            for (QMdiSubWindow* s : area.subWindowList())
                if (auto* w = qobject_cast<T*>(s->widget())) f = w;
            return f != nullptr;
        },
        ms);
    return f;
}

// The form on the work area whose class is named so (for forms whose header a test does not need).
QWidget* HijaDeClase(QMdiArea& area, const char* clase, int ms = 10000);

// A button clicked with the mouse.
void PulsaBoton(QAbstractButton* boton);

// A new card from a navigator's "new" button: filled as a person types it, then accepted from its
// OK button with the keyboard; returns once the card has answered and gone.
template <class Ficha>
void NuevaFicha(Persona& persona, QAbstractButton* nuevo, const std::function<void(Ficha&)>& rellena,
                int ms = 10000) {
    persona.Cuando(Ficha::staticMetaObject.className(), [rellena](QWidget* w) {
        auto* f = static_cast<Ficha*>(w);
        rellena(*f);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        if (QApplication::focusWidget() != f->BOk) f->BOk->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->BOk, Qt::Key_Space);
    });
    PulsaBoton(nuevo);
    ASSERT_TRUE(Espera([&] { return !persona.Pendiente(); })) << Ficha::staticMetaObject.className();
    ASSERT_TRUE(Espera([] { return !QApplication::activeModalWidget(); }, ms));
}

// A cell of a plain table clicked with the mouse and typed into; the key that leaves it is the
// caller's.
void TecleaCelda(QTableWidget& t, int fila, int columna, const QString& texto);

// The first entry of a drop-down list that starts with that text, chosen with the mouse.
void EligeEnLista(QComboBox& lista, const QString& entrada);

// An entry of a form's process-menu strip chosen from its list with the mouse.
void EligeProceso(TIBMenuCombo& menu, const QString& entrada);

// The page of a tabbed form that holds the widget, brought to the front by a click on its tab.
void MuestraPaginaDe(QWidget* w);

// The bound field of a form (a card's, a dialog's) for that column; null when none.
QWidget* CampoDe(QWidget& forma, const QString& columna);

// Goes along the line being edited with Enter, typing the columns given; stops after the column
// `hasta` (or when the grid leaves the editing). The columns passed are added to `recorridas`.
void RecorreFila(TIBGridGet& g, const std::map<QString, QString>& valores, const QString& hasta,
                 QStringList* recorridas = nullptr);

}  // namespace pruebas
