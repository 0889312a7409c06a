/*
 * Adjusts a form's controls by their object names: enabling, hiding, focusing, setting text,
 * choosing combo items, showing pages, colouring text, calling methods, setting properties and
 * tuning grid columns. Every lookup goes through Hijo, which also matches the form itself by name.
 * A missing control, or one of the wrong kind, is logged to lcMaestros and that adjustment is
 * skipped, so callers go on without checking results.
 */
#include "ClienteServidor/Facturacion/masters/AjustesFicha.h"

#include <QColor>
#include <QComboBox>
#include <QMetaMethod>
#include <QPalette>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace AjustesFicha {

namespace {

// Names the form in log messages: its object name, or its class name when the object name is
// empty.
QString NombreFicha(const QObject& f) {
    return f.objectName().isEmpty() ? QString::fromLatin1(f.metaObject()->className()) : f.objectName();
}

// The list of a combo or of a menu combo.
QComboBox* Combo(QWidget& ficha, const QString& nombre) {
    // Hijo has already warned about a missing control, so here only a control of the wrong kind
    // adds a warning.
    QWidget* w = Hijo(ficha, nombre);
    if (!w) return nullptr;
    if (auto* c = qobject_cast<QComboBox*>(w)) return c;
    // A menu combo is adjusted through the combo box it returns from Lista.
    if (auto* m = qobject_cast<TIBMenuCombo*>(w)) return m->Lista();
    qCWarning(lcMaestros, "%s de %s no es una lista desplegable", qUtf8Printable(nombre),
              qUtf8Printable(NombreFicha(ficha)));
    return nullptr;
}

TIBGridGet* RejillaDe(QWidget& ficha, const QString& nombre) {
    QWidget* w = Hijo(ficha, nombre);
    if (!w) return nullptr;
    if (auto* g = qobject_cast<TIBGridGet*>(w)) return g;
    qCWarning(lcMaestros, "%s de %s no es una rejilla", qUtf8Printable(nombre), qUtf8Printable(NombreFicha(ficha)));
    return nullptr;
}

}  // namespace

QWidget* Hijo(QWidget& Ficha, const QString& Nombre) {
    // The form's own name is checked first, so a name can address the form itself.
    if (Ficha.objectName() == Nombre) return &Ficha;
    // findChild searches all descendants by name and returns a single match; when several children
    // share the name, only one of them is adjusted.
    QWidget* w = Ficha.findChild<QWidget*>(Nombre);
    if (!w)
        qCWarning(lcMaestros, "La ficha %s no tiene %s: se sigue sin ese ajuste", qUtf8Printable(NombreFicha(Ficha)),
                  qUtf8Printable(Nombre));
    return w;
}

void Habilita(QWidget& Ficha, const QString& Nombre, bool Si) {
    if (QWidget* w = Hijo(Ficha, Nombre)) w->setEnabled(Si);
}

void Oculta(QWidget& Ficha, const QString& Nombre) {
    if (QWidget* w = Hijo(Ficha, Nombre)) w->hide();
}

void Enfoca(QWidget& Ficha, const QString& Nombre) {
    if (QWidget* w = Hijo(Ficha, Nombre)) w->setFocus(Qt::OtherFocusReason);
}

void PonTexto(QWidget& Ficha, const QString& Nombre, const QString& Texto) {
    QWidget* w = Hijo(Ficha, Nombre);
    if (!w) return;
    // setProperty returns false when the widget declares no "text" property (it then only adds a
    // dynamic one), and the read-back also catches a widget that stores a different text than the
    // one given.
    if (!w->setProperty("text", Texto) || w->property("text").toString() != Texto)
        qCWarning(lcMaestros, "%s de %s no admite texto", qUtf8Printable(Nombre), qUtf8Printable(NombreFicha(Ficha)));
}

void EligeTexto(QWidget& Ficha, const QString& Nombre, const QString& Texto) {
    QComboBox* c = Combo(Ficha, Nombre);
    if (!c) return;
    // findText matches exactly and case-sensitively by default; a text that is not found leaves
    // the current choice as it was.
    const int i = c->findText(Texto);
    if (i < 0) {
        qCWarning(lcMaestros, "%s de %s no tiene el elemento \"%s\"", qUtf8Printable(Nombre),
                  qUtf8Printable(NombreFicha(Ficha)), qUtf8Printable(Texto));
        return;
    }
    c->setCurrentIndex(i);
}

void EligePrimero(QWidget& Ficha, const QString& Nombre) {
    // An empty list is left as it is.
    if (QComboBox* c = Combo(Ficha, Nombre); c && c->count() > 0) c->setCurrentIndex(0);
}

void ItemUnico(QWidget& Ficha, const QString& Nombre, const QString& Item) {
    QWidget* w = Hijo(Ficha, Nombre);
    if (!w) return;
    // A menu combo refills its list from Items whenever it is loaded again.
    if (auto* m = qobject_cast<TIBMenuCombo*>(w)) m->Items = QStringList{Item};
    // The name is looked up again; for a menu combo this gives its inner list, which is then
    // reduced to the single item and selected.
    QComboBox* c = Combo(Ficha, Nombre);
    if (!c) return;
    c->clear();
    c->addItem(Item);
    c->setCurrentIndex(0);
}

void MuestraPagina(QWidget& Ficha, const QString& Pagina) {
    QWidget* pagina = Hijo(Ficha, Pagina);
    if (!pagina) return;
    // The page sits in the control's stack: its parent, or the parent's parent for tabs.
    for (QWidget* p = pagina->parentWidget(); p && p != &Ficha; p = p->parentWidget()) {
        if (auto* t = qobject_cast<QTabWidget*>(p); t && t->indexOf(pagina) >= 0) {
            t->setCurrentWidget(pagina);
            return;
        }
        if (auto* s = qobject_cast<QStackedWidget*>(p); s && s->indexOf(pagina) >= 0) {
            // A QTabWidget keeps its pages in an inner QStackedWidget, so a tab page's parent is
            // that stack; switching through the tab widget keeps the tab bar in step, while a
            // plain stack is switched directly.
            if (auto* t = qobject_cast<QTabWidget*>(s->parentWidget()); t && t->indexOf(pagina) >= 0)
                t->setCurrentWidget(pagina);
            else
                s->setCurrentWidget(pagina);
            return;
        }
    }
    // Reached when no ancestor of the page below the form holds it as a page.
    qCWarning(lcMaestros, "La página %s de %s no está en un control de páginas", qUtf8Printable(Pagina),
              qUtf8Printable(NombreFicha(Ficha)));
}

void PintaTexto(QWidget& Ficha, const QString& Nombre, const QString& Color) {
    QWidget* w = Hijo(Ficha, Nombre);
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Text, QColor(Color));
    // Both roles are set so that editors, which use Text, and labels, which use WindowText, take
    // the colour.
    p.setColor(QPalette::WindowText, QColor(Color));
    w->setPalette(p);
}

bool Invoca(QObject& Ficha, const char* Metodo) {
    const QMetaObject* mo = Ficha.metaObject();
    // Checks for a method of that name with no parameters among the form's meta-object methods
    // (signals, slots and invokables) before the call, so a missing operation gives this message
    // and false instead of failing inside invokeMethod.
    if (mo->indexOfMethod(QMetaObject::normalizedSignature((QByteArray(Metodo) + "()").constData())) < 0) {
        qCWarning(lcMaestros, "La ficha %s no tiene la operación %s: se sigue sin ella",
                  qUtf8Printable(NombreFicha(Ficha)), Metodo);
        return false;
    }
    // Direct connection runs the method now, in the calling thread, and returns whether the call
    // was made.
    return QMetaObject::invokeMethod(&Ficha, Metodo, Qt::DirectConnection);
}

void Propiedad(QObject& Ficha, const char* Nombre, const QVariant& Valor) {
    // An undeclared name is still set, as a dynamic property; that case is only logged at debug
    // level.
    if (Ficha.metaObject()->indexOfProperty(Nombre) < 0)
        qCDebug(lcMaestros, "La ficha %s no declara %s: queda como propiedad dinámica",
                qUtf8Printable(NombreFicha(Ficha)), Nombre);
    Ficha.setProperty(Nombre, Valor);
}

void OcultaColumna(QWidget& Ficha, const QString& Rejilla, const QString& Campo) {
    if (TIBGridGet* g = RejillaDe(Ficha, Rejilla)) g->OcultaColumna(Campo);
}

void TituloColumna(QWidget& Ficha, const QString& Rejilla, int Columna, const QString& Titulo) {
    TIBGridGet* g = RejillaDe(Ficha, Rejilla);
    if (!g) return;
    // Columna counts from zero, while the message counts from one: a missing column 0 is reported
    // as "columna 1".
    TColumn* c = g->Columns.Items(Columna);
    if (!c) {
        qCWarning(lcMaestros, "%s de %s no tiene columna %d", qUtf8Printable(Rejilla),
                  qUtf8Printable(NombreFicha(Ficha)), Columna + 1);
        return;
    }
    c->Title.Caption = Titulo;
    // Redraws the columns so that the new title appears.
    g->RefrescaColumnas();
}

void SeleccionFila(QWidget& Ficha, const QString& Rejilla) {
    if (TIBGridGet* g = RejillaDe(Ficha, Rejilla)) g->ActivaSeleccionFila();
}

}  // namespace AjustesFicha
