// The preset steps of the menu items, run over the form through Qt's meta-object system: the
// dispatch knows no form class, only the names the rows give.
#include "ClienteServidor/Facturacion/shell/DespachoPasos.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMetaMethod>
#include <QStackedWidget>
#include <QTabWidget>
#include <array>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/CampoTecleado.h"
#include "IBObjetos/ui/ControlesComunesCombo.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace {

// "a:b" split at the first colon.
std::pair<QString, QString> Parte(const QString& texto) {
    // The colon goes to neither part, and with no colon the whole text is the first part and the
    // second is empty: "Rejilla:consulta" gives ("Rejilla", "consulta"), "a:b:c" gives ("a",
    // "b:c").
    const qsizetype i = texto.indexOf(':');
    return i < 0 ? std::pair{texto, QString()} : std::pair{texto.left(i), texto.mid(i + 1)};
}

// Invokes the slot or invokable method of that name whose parameter count matches, each text
// converted to its parameter's type. False when there is none or a text does not convert.
bool Invoca(QObject* o, const QString& nombre, const QStringList& textos) {
    // The first method whose name and parameter count match decides the result; if a text fails to
    // convert for it, false comes back without trying later overloads of that name and count.
    const QMetaObject* mo = o->metaObject();
    const QByteArray buscado = nombre.toLatin1();
    for (int m = 0; m < mo->methodCount(); ++m) {
        const QMetaMethod metodo = mo->method(m);
        // More than ten texts never match, since QMetaMethod::invoke takes at most ten arguments.
        if (metodo.name() != buscado || metodo.parameterCount() != textos.size() || textos.size() > 10) continue;
        // Signals and constructors are skipped: only plain methods and slots are called.
        if (metodo.methodType() != QMetaMethod::Method && metodo.methodType() != QMetaMethod::Slot) continue;
        std::vector<QVariant> valores;
        for (int p = 0; p < metodo.parameterCount(); ++p) {
            // Each text starts as a QString variant and is converted to the parameter's meta type,
            // so "12" for an int parameter becomes 12.
            QVariant v(textos[p]);
            if (!v.convert(metodo.parameterMetaType(p))) return false;
            valores.push_back(v);
        }
        // Slots past the parameter count stay empty default arguments.
        std::array<QGenericArgument, 10> a{};
        // Each argument points at a converted value's data, so valores must stay alive and
        // unchanged until invoke returns.
        for (size_t p = 0; p < valores.size(); ++p)
            a[p] = QGenericArgument(valores[p].metaType().name(), valores[p].constData());
        // The call runs directly in this thread; the result says whether the invocation took
        // place, not what the method returned.
        return metodo.invoke(o, Qt::DirectConnection, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
    }
    // No method of that name and parameter count.
    return false;
}

// The property name is looked up as Latin-1; false when the object has no such property or the
// write is refused.
bool Escribe(QObject* o, const QString& propiedad, const QString& valor) {
    const int i = o->metaObject()->indexOfProperty(propiedad.toLatin1().constData());
    if (i < 0) return false;
    // Enumerations take their key names; the rest convert from the text.
    return o->metaObject()->property(i).write(o, QVariant(valor));
}

// An empty text gives no arguments rather than one empty argument; "1,2" gives two, so an argument
// cannot hold a comma.
QStringList Argumentos(const QString& texto) { return texto.isEmpty() ? QStringList() : texto.split(','); }

}  // namespace

// Runs the steps from Desde up to but not including Hasta, stopping as soon as a step clears
// c.sigue, and returns whether the item goes on; both bounds must lie within c.item.Pasos.
bool DespachoMenu::EjecutaPasos(Contexto& c, qsizetype Desde, qsizetype Hasta) {
    for (qsizetype i = Desde; i < Hasta && c.sigue; ++i) EjecutaPaso(c, c.item.Pasos[i]);
    return c.sigue;
}

void DespachoMenu::EjecutaPaso(Contexto& c, const QString& Paso) {
    QString p = Paso;
    // A leading "@" limits the step to clicks that created the form; on other clicks it is skipped
    // without a warning.
    if (p.startsWith('@')) {
        if (!c.creada) return;
        p = p.mid(1);
    }
    const qsizetype pregunta = p.indexOf('?');
    const qsizetype igual = p.indexOf('=');
    // A "?" is a condition only after the first character and before any "=", so "titulo=¿Qué?"
    // keeps its question mark in the argument while "A|B?maximiza" gives the condition "A|B" and
    // the step "maximiza".
    if (pregunta > 0 && (igual < 0 || pregunta < igual)) {
        QString opcion = p.left(pregunta);
        const bool niega = opcion.startsWith('!');
        if (niega) opcion = opcion.mid(1);
        // "A|B?step" runs when either switch is on; "!A|B?step" when neither is.
        bool alguna = false;
        // Each switch must read exactly "Si"; once one is on, the later ones are not read.
        for (const QString& o : opcion.split('|')) alguna = alguna || ValorOpcionMenu(o) == QStringLiteral("Si");
        // Skipped when the result equals the negation: unnegated with none on, or negated with one
        // on.
        if (alguna == niega) return;
        p = p.mid(pregunta + 1);
    }
    // The "=" is looked for again in what is left after the condition; only the first one splits,
    // so the argument may hold more.
    const qsizetype e = p.indexOf('=');
    const QString op = e < 0 ? p : p.left(e);
    const QString arg = e < 0 ? QString() : p.mid(e + 1);
    const QString& item = c.item.Nombre;

    // Logs in lcShell the item and the whole step as written, prefix and condition included; it
    // does not stop the item.
    const auto falta = [&](const QString& que) {
        qCWarning(lcShell, "Menú %s, paso \"%s\": %s", qUtf8Printable(item), qUtf8Printable(Paso), qUtf8Printable(que));
    };
    // The form, or a child of it by name.
    const auto hijo = [&](const QString& nombre) -> QObject* {
        // Without a form every lookup fails with a warning, so the steps that need one do nothing.
        if (!c.forma) {
            falta(QStringLiteral("no hay formulario"));
            return nullptr;
        }
        if (nombre.isEmpty()) return c.forma.data();
        // findChild searches all descendants by object name and takes the first match.
        QObject* o = c.forma->findChild<QObject*>(nombre);
        if (!o) falta(QStringLiteral("el formulario no tiene ") + nombre);
        return o;
    };
    // "Child.Name" or "Name" of the form.
    const auto ruta = [&](const QString& texto) -> std::pair<QObject*, QString> {
        // Only the first dot splits: "Boton.enabled" names child Boton and property enabled, and
        // "windowTitle" names the form itself.
        const qsizetype punto = texto.indexOf('.');
        if (punto < 0) return {hijo(QString()), texto};
        return {hijo(texto.left(punto)), texto.mid(punto + 1)};
    };
    const auto menuCombo = [&](const QString& nombre) -> TIBMenuCombo* {
        QObject* o = hijo(nombre);
        auto* mc = qobject_cast<TIBMenuCombo*>(o);
        // A missing child was already logged by hijo; only a child of another type adds this
        // warning.
        if (o && !mc) falta(nombre + QStringLiteral(" no es un menú de procesos"));
        return mc;
    };
    const auto accion = [&](const QString& combo, const QString& entrada) {
        TIBMenuCombo* mc = menuCombo(combo);
        if (!mc) return;
        // The entry is selected case-insensitively when found, yet the action runs with the given
        // text either way.
        const int i = mc->Lista()->findText(entrada, Qt::MatchFixedString);
        if (i >= 0) mc->Lista()->setCurrentIndex(i);
        mc->EjecutaAccion(entrada);
    };
    const auto maximiza = [&] {
        // Adds the maximized flag and keeps the other state bits.
        if (QWidget* w = qobject_cast<QWidget*>(hijo(QString())))
            w->setWindowState(w->windowState() | Qt::WindowMaximized);
    };

    if (op == QStringLiteral("requiere") || op == QStringLiteral("bloquea")) {
        return;  // checked before anything else
    } else if (op == QStringLiteral("titulo") || op == QStringLiteral("titulousuario")) {
        // "titulousuario" appends the user's name in upper case to the given text.
        if (QWidget* w = qobject_cast<QWidget*>(hijo(QString())))
            w->setWindowTitle(op == QStringLiteral("titulo") ? arg : arg + TAp().NombreUsuario.toUpper());
    } else if (op == QStringLiteral("maximiza")) {
        maximiza();
    } else if (op == QStringLiteral("tamano")) {
        // Needs exactly two numbers, width then height, as in "tamano=800,600"; a text that is not
        // a number gives 0 in that direction.
        const QStringList t = Argumentos(arg);
        if (QWidget* w = qobject_cast<QWidget*>(hijo(QString())); w && t.size() == 2)
            w->resize(t[0].toInt(), t[1].toInt());
    } else if (op == QStringLiteral("metodo")) {
        // The part after the colon becomes the comma-separated arguments:
        // "metodo=Rejilla.Filtra:3" calls Filtra with 3 on the child Rejilla.
        const auto [nombre, args] = Parte(arg);
        const auto [o, metodo] = ruta(nombre);
        // A missing object was logged by hijo; only a failed invocation adds this warning.
        if (o && !Invoca(o, metodo, Argumentos(args))) falta(QStringLiteral("sin método invocable ") + metodo);
    } else if (op == QStringLiteral("propiedad")) {
        const auto [nombre, valor] = Parte(arg);
        const auto [o, propiedad] = ruta(nombre);
        if (o && !Escribe(o, propiedad, valor)) falta(QStringLiteral("sin propiedad escribible ") + propiedad);
    } else if (op == QStringLiteral("hoy")) {
        const auto [o, propiedad] = ruta(arg);
        // Writes today's date from core::Reloj; a missing property and a refused write give the
        // same warning.
        const int i = o ? o->metaObject()->indexOfProperty(propiedad.toLatin1().constData()) : -1;
        if (o && (i < 0 || !o->metaObject()->property(i).write(o, QVariant(core::Reloj::hoy()))))
            falta(QStringLiteral("sin propiedad de fecha escribible ") + propiedad);
    } else if (op == QStringLiteral("pagina")) {
        const auto [contenedor, pagina] = Parte(arg);
        QObject* o = hijo(contenedor);
        // The container and the page are both looked up in the whole form; a missing page leaves
        // the container as it was, with only hijo's warning.
        QWidget* hoja = o ? qobject_cast<QWidget*>(hijo(pagina)) : nullptr;
        if (!hoja) return;
        // Only tab and stacked widgets have pages here; setCurrentWidget expects the page to be
        // one of the container's.
        if (auto* t = qobject_cast<QTabWidget*>(o))
            t->setCurrentWidget(hoja);
        else if (auto* s = qobject_cast<QStackedWidget*>(o))
            s->setCurrentWidget(hoja);
        else
            falta(contenedor + QStringLiteral(" no tiene páginas"));
    } else if (op == QStringLiteral("accion")) {
        const auto [combo, entrada] = Parte(arg);
        accion(combo, entrada);
    } else if (op == QStringLiteral("entradas")) {
        const auto [nombre, lista] = Parte(arg);
        // Entries are split on "|", so an empty list gives one empty entry.
        const QStringList entradas = lista.split('|');
        QObject* o = hijo(nombre);
        // The menu combo is tried first; its entries go to Items and take effect through Loaded.
        if (auto* mc = qobject_cast<TIBMenuCombo*>(o)) {
            mc->Items = entradas;
            mc->Loaded();
        } else if (auto* cb = qobject_cast<QComboBox*>(o)) {
            // The entries replace the old ones rather than being added to them.
            cb->clear();
            cb->addItems(entradas);
        } else if (auto* lw = qobject_cast<QListWidget*>(o)) {
            lw->clear();
            lw->addItems(entradas);
        } else if (o) {
            falta(nombre + QStringLiteral(" no es una lista"));
        }
    } else if (op == QStringLiteral("indice")) {
        const auto [nombre, numero] = Parte(arg);
        QObject* o = hijo(nombre);
        // A text that is not a number becomes index 0.
        if (auto* mc = qobject_cast<TIBMenuCombo*>(o))
            mc->Lista()->setCurrentIndex(numero.toInt());
        else if (auto* cb = qobject_cast<QComboBox*>(o))
            cb->setCurrentIndex(numero.toInt());
        else if (auto* lw = qobject_cast<QListWidget*>(o))
            lw->setCurrentRow(numero.toInt());
        else if (o)
            falta(nombre + QStringLiteral(" no es una lista"));
    } else if (op == QStringLiteral("etiqueta")) {
        const auto [nombre, texto] = Parte(arg);
        QObject* o = hijo(nombre);
        // Each labelled field type keeps the text in its own member and rebuilds its label with
        // its own call.
        if (auto* g = qobject_cast<TIBGet*>(o)) {
            g->Titulo = texto;
            g->CreaTitulo();
        } else if (auto* t = qobject_cast<CampoTecleado*>(o)) {
            t->Etiqueta = texto;
            t->CreaEtiqueta();
        } else if (auto* cg = qobject_cast<ComboGet*>(o)) {
            cg->Etiqueta = texto;
            cg->CreaEtiqueta();
        } else if (o) {
            falta(nombre + QStringLiteral(" no es un campo con etiqueta"));
        }
    } else if (op == QStringLiteral("apaga")) {
        // Disabled and painted in the button-face colour, so that the listing ignores it.
        for (const QString& nombre : Argumentos(arg))
            if (auto* w = qobject_cast<QWidget*>(hijo(nombre))) {
                // The names are comma-separated; a missing one is logged and the rest are still
                // disabled.
                w->setEnabled(false);
                QPalette pal = w->palette();
                pal.setColor(QPalette::Base, pal.color(QPalette::Button));
                // The same colour is set for the disabled group, the state the widget is left in.
                pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Button));
                w->setPalette(pal);
            }
    } else if (op == QStringLiteral("columna")) {
        // Exactly four colon-separated parts: grid, column index, "titulo" or another word, and
        // the value. For example, "columna=Rejilla:2:titulo:Precio" sets the caption of column 2;
        // any other part count ends with "sin esa columna".
        const QStringList a = arg.split(':');
        auto* g = a.size() == 4 ? qobject_cast<TIBGridGet*>(hijo(a[0])) : nullptr;
        TColumn* col = g ? g->Columns.Items(a[1].toInt()) : nullptr;
        if (!col) {
            falta(QStringLiteral("sin esa columna"));
            return;
        }
        // Any word but "titulo" sets the field name instead.
        if (a[2] == QStringLiteral("titulo"))
            col->Title.Caption = a[3];
        else
            col->FieldName = a[3];
        // The grid refreshes its columns once the change is made.
        g->RefrescaColumnas();
    } else if (op == QStringLiteral("rejilla")) {
        const auto [nombre, modo] = Parte(arg);
        QObject* o = hijo(nombre);
        auto* g = qobject_cast<TIBGridGet*>(o);
        if (!g) {
            if (o) falta(nombre + QStringLiteral(" no es una rejilla"));
            return;
        }
        // Any mode other than "consulta" turns on row selection.
        if (modo == QStringLiteral("consulta"))
            g->ModoConsulta();
        else
            g->ActivaSeleccionFila();
    } else if (op == QStringLiteral("foco")) {
        if (auto* w = qobject_cast<QWidget*>(hijo(arg))) w->setFocus();
    } else if (op == QStringLiteral("tabla") || op == QStringLiteral("consulta")) {
        const bool tabla = op == QStringLiteral("tabla");
        // The title changes only on a form this click created; the maximize and the action run
        // either way.
        if (c.creada)
            if (QWidget* w = qobject_cast<QWidget*>(hijo(QString())))
                w->setWindowTitle(tabla ? QStringLiteral("Mantenimiento Tablas")
                                        : QStringLiteral("Mantenimiento Ficheros"));
        maximiza();
        // The argument is the entry to run in the form's table combo (CMTablas) or query combo
        // (MCConsultas).
        if (!arg.isEmpty()) accion(tabla ? QStringLiteral("CMTablas") : QStringLiteral("MCConsultas"), arg);
        // Only the table variant lets pending events run before the next step.
        if (tabla) QCoreApplication::processEvents();
    } else if (op == QStringLiteral("eventos")) {
        QCoreApplication::processEvents();
    } else if (op == QStringLiteral("confirma")) {
        // A No answer clears c.sigue, so EjecutaPasos runs no later step.
        c.sigue = core::mensaje(core::TipoMensaje::Confirmacion, arg, core::Botones::SiNo) == core::Respuesta::Si;
    } else if (op == QStringLiteral("dmfactu")) {
        const auto [campo, valor] = Parte(arg);
        // Only these five fields can be set; the value is read as an unsigned number and cut to 8
        // bits, so "300" stores 44 and a non-number stores 0.
        const std::map<QString, quint8*> campos{{"TipoBusqueda", &dm_.TipoBusqueda},
                                                {"TipoConsulta", &dm_.TipoConsulta},
                                                {"TipoProductoMolde", &dm_.TipoProductoMolde},
                                                {"TipoEscandallo", &dm_.TipoEscandallo},
                                                {"TipoArticuloServicio", &dm_.TipoArticuloServicio}};
        const auto f = campos.find(campo);
        if (f == campos.end())
            falta(QStringLiteral("campo desconocido ") + campo);
        else
            *f->second = static_cast<quint8>(valor.toUInt());
    } else if (op == QStringLiteral("departamento")) {
        // A department of 0 is raised to 1; any other is left as it is.
        if (TAp().DepartamentoUsuario == 0) TAp().DepartamentoUsuario = 1;
    } else if (op == QStringLiteral("cierra")) {
        CierraInstancia(arg);
    } else if (op == QStringLiteral("abreconsultas")) {
        AbreConsultasInterno();
        // The steps after it in a row without a form of its own act on the hub just shown; with
        // none shown (refused, absent) they stop.
        if (!c.forma) {
            // The hub becomes the item's form only when the profile has access to "Ficheros";
            // c.sigue then follows whether an instance is registered under THCONSULTAS.
            if (dm_.TieneAcceso(TAp().PerfilUsuario, QStringLiteral("Ficheros")))
                c.forma = Instancia(QStringLiteral("THCONSULTAS"));
            c.sigue = !c.forma.isNull();
        }
    } else if (op == QStringLiteral("reabremenu")) {
        const QStringList n = Argumentos(arg);
        // Needs exactly three numbers; any other count does nothing, without a warning.
        if (n.size() == 3) ReabreMenu(n[0].toInt(), n[1].toInt(), n[2].toInt());
    } else if (op == QStringLiteral("rutina")) {
        // Routines are found by their exact name.
        const auto r = rutinas_.find(arg);
        if (r == rutinas_.end())
            falta(QStringLiteral("ninguna rutina registrada con ese nombre"));
        else
            r->second();
    } else if (op == QStringLiteral("pulsa")) {
        // The other item is looked up in the menu this item came from and runs in full, its own
        // steps included.
        const DefinicionMenu* d = BuscaMenu(c.menu);
        const ItemMenu* otro = d ? d->Busca(arg) : nullptr;
        if (otro)
            EjecutaItem(*otro, c.menu);
        else
            falta(QStringLiteral("el menú no tiene ese elemento"));
    } else if (op == QStringLiteral("temporizador")) {
        // The calendar module holds no timers yet: nothing to stop or restart.
        qCInfo(lcShell, "Menú %s: sin temporizador %s en el módulo del calendario", qUtf8Printable(item),
               qUtf8Printable(arg));
    } else if (op == QStringLiteral("crea")) {
        // A form already present is kept; a new one counts as created by this click and is owned
        // by the context, whose destructor deletes it.
        if (c.forma) return;
        c.forma = CreaForma(c.item.Forma, c.item.Titulo);
        // All three flags follow success; a failed creation also clears c.sigue and stops the
        // item.
        c.sigue = c.creada = c.propia = !c.forma.isNull();
    } else if (op == QStringLiteral("muestra")) {
        return;  // the dispatch shows the form there
    } else {
        // An unknown operation is logged and the item goes on.
        falta(QStringLiteral("paso desconocido"));
    }
}
