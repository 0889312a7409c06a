// The dispatch of a menu item: its own checks, the right, the pattern that creates or finds the
// form, the preset steps and the show.
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CancelacionRiesgos.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "ClienteServidor/Facturacion/shell/BloqueoContabilidad.h"
#include "ClienteServidor/Facturacion/shell/DespachoPasos.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"

namespace {

// The key of instancias_: " thconsultas" and "THCONSULTAS" name the same slot.
QString Clave(const QString& clase) { return clase.trimmed().toUpper(); }

void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// Ends a modal loop when its window goes: hidden, closed or destroyed.
class FinModal : public QObject {
public:
    FinModal(QWidget* w, QEventLoop& bucle) : bucle_(bucle) {
        w->installEventFilter(this);
        // destroyed covers a form deleted outright; the Hide filter covers one that is hidden or
        // closed.
        connect(w, &QObject::destroyed, &bucle, &QEventLoop::quit);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) bucle_.quit();
        // Returning false lets the event still reach the widget.
        return false;
    }

private:
    QEventLoop& bucle_;
};

int EjecutaModalPorDefecto(QWidget* w) {
    // A dialog returns its exec result. Any other form returns 0, which never equals
    // QDialog::Accepted (1).
    if (auto* d = qobject_cast<QDialog*>(w)) return d->exec();
    // A form that is no dialog runs in a loop of its own until it closes.
    if (!w->isWindow()) w->setWindowFlag(Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop bucle;
    // The filter is installed before show, so a hide that comes during the loop ends it.
    FinModal fin(w, bucle);
    w->show();
    bucle.exec();
    return 0;
}

void MuestraHijaPorDefecto(QWidget* w) {
    if (!w->isWindow()) w->setWindowFlag(Qt::Window);
    w->show();
    // Raised and activated so that a reused instance comes to the front.
    w->raise();
    w->activateWindow();
}

// The menu that holds an item, for the steps that run another item of the same menu.
QString MenuDe(const ItemMenu& item) {
    // Looks by address first, since a table row is the item itself; then by name for an item that
    // is a copy. Empty when neither finds it.
    for (const DefinicionMenu& d : MenusPrincipales())
        for (const ItemMenu& i : d.Items)
            if (&i == &item) return d.Nombre;
    for (const DefinicionMenu& d : MenusPrincipales())
        if (d.Busca(item.Nombre)) return d.Nombre;
    return {};
}

}  // namespace

DespachoMenu::DespachoMenu(TDMFactu& dm, QWidget* Principal) : dm_(dm), principal_(Principal) {
    // The program's own routines are registered first, so a later RegistraRutina with the same
    // handler replaces them.
    RegistraRutinasPropias();
}

void DespachoMenu::RegistraRutina(const QString& Manejador, std::function<void()> Rutina) {
    // An empty function unregisters the handler, so the item falls back to its steps or to the
    // not-available notice.
    if (Rutina)
        rutinas_[Manejador] = std::move(Rutina);
    else
        rutinas_.erase(Manejador);
}

bool DespachoMenu::TieneRutina(const QString& Manejador) const { return rutinas_.count(Manejador) > 0; }

QWidget* DespachoMenu::Instancia(const QString& Clase) const {
    const auto i = instancias_.find(Clave(Clase));
    // QPointer reads null once the form is destroyed, so a freed form counts as no instance even
    // while its key remains.
    return i == instancias_.end() ? nullptr : i->second.data();
}

void DespachoMenu::RegistraInstancia(const QString& Clase, QWidget* Forma) { instancias_[Clave(Clase)] = Forma; }

bool DespachoMenu::Ejecuta(const QString& Menu, const QString& Item) {
    const DefinicionMenu* d = BuscaMenu(Menu);
    const ItemMenu* i = d ? d->Busca(Item) : nullptr;
    if (!i) {
        qCWarning(lcShell, "Menú %s sin el elemento %s", qUtf8Printable(Menu), qUtf8Printable(Item));
        // False only when the menu or the item is not found; what the item itself did is not
        // reported.
        return false;
    }
    Ejecuta(*i);
    return true;
}

void DespachoMenu::Ejecuta(const ItemMenu& Item) {
    try {
        // Exceptions from any step end here and are always logged.
        EjecutaItem(Item, MenuDe(Item));
    } catch (const std::exception& e) {
        qCWarning(lcShell, "Menú %s: %s", qUtf8Printable(Item.Nombre), e.what());
        // Rows that swallow failures keep whatever was done and show nothing.
        if (!(Item.Marcas & TragaFallos)) core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

bool DespachoMenu::PreCondiciones(const ItemMenu& Item) {
    for (const QString& paso : Item.Pasos) {
        if (paso.startsWith(QStringLiteral("requiere="))) {
            // "requiere=Option" needs the menu option to be "Si"; the item then does nothing,
            // silently.
            if (ValorOpcionMenu(paso.mid(9)) != QStringLiteral("Si")) return false;
        } else if (paso.startsWith(QStringLiteral("bloquea="))) {
            const QString a = paso.mid(8);
            // "bloquea=Class:Text" refuses the item and shows Text while an instance of Class is
            // open. Without ':', left(-1) and mid(0) both give the whole argument.
            const qsizetype dos = a.indexOf(':');
            if (Instancia(a.left(dos))) {
                Aviso(a.mid(dos + 1));
                return false;
            }
        }
    }
    const QString periodo = TAp().Periodo;
    // Periods are compared as strings, which orders four-digit years correctly ("2008" > "2007").
    if (((Item.Marcas & PeriodoAntiguo) && periodo > QStringLiteral("2007")) ||
        ((Item.Marcas & GuardaPeriodo) && periodo <= QStringLiteral("2007"))) {
        Aviso(QStringLiteral("Error en Periodo ..."));
        return false;
    }
    return true;
}

bool DespachoMenu::Autorizado(const ItemMenu& Item) {
    if (Item.Derecho.isEmpty()) return true;
    // A routine marked DerechoPropio checks its right itself.
    if (Item.Como == ComoAbre::Rutina && (Item.Marcas & DerechoPropio)) return true;
    if (dm_.TieneAcceso(TAp().PerfilUsuario, Item.Derecho)) return true;
    qCInfo(lcShell, "Menú %s: el perfil %s no tiene el derecho %s", qUtf8Printable(Item.Nombre),
           qUtf8Printable(TAp().PerfilUsuario), qUtf8Printable(Item.Derecho));
    if (!(Item.Marcas & RechazoSinAviso))
        Aviso((Item.Marcas & RechazoDosPuntos) ? QStringLiteral("Usuario No Autorizado ..")
                                               : QStringLiteral("Usuario No Autorizado ..."));
    return false;
}

QWidget* DespachoMenu::CreaForma(const QString& Clase, const QString& Titulo) {
    return RegistroFormularios::instancia().Crea(Clase, principal_, Titulo);
}

int DespachoMenu::Muestra(QWidget* w, bool Modal) {
    // The hooks replace the default way of showing; a modeless show always returns 0.
    if (Modal) return MuestraModal ? MuestraModal(w) : EjecutaModalPorDefecto(w);
    MuestraHija ? MuestraHija(w) : MuestraHijaPorDefecto(w);
    return 0;
}

void DespachoMenu::CierraInstancia(const QString& Clase) {
    const auto i = instancias_.find(Clave(Clase));
    if (i == instancias_.end()) return;
    QPointer<QWidget> w = i->second;
    // Its global is empty from now on, whether or not the form frees itself at once.
    instancias_.erase(i);
    if (w) w->close();
}

void DespachoMenu::EjecutaItem(const ItemMenu& Item, const QString& Menu) {
    // Submenus and separators only open or divide; a click on them does nothing.
    if (Item.Como == ComoAbre::Submenu || Item.Titulo == QStringLiteral("-")) return;
    if (!PreCondiciones(Item) || !Autorizado(Item)) return;

    Contexto c(*this, Item, Menu);
    const qsizetype muestra = Item.Pasos.indexOf(QStringLiteral("muestra"));
    // Steps before "muestra" run before the show and the rest after it; without "muestra" every
    // step runs before.
    const qsizetype antes = muestra < 0 ? Item.Pasos.size() : muestra;

    if (Item.Como == ComoAbre::Rutina) {
        const auto r = rutinas_.find(Item.manejador());
        // A registered routine takes precedence over the item's steps.
        if (r != rutinas_.end()) {
            r->second();
            return;
        }
        if (Item.Pasos.isEmpty()) {
            // Nobody registered the routine: as absent as a form not built yet.
            qCWarning(lcShell, "Rutina %s no disponible: no está registrada", qUtf8Printable(Item.manejador()));
            Aviso(RegistroFormularios::TextoNoDisponible(Item.Titulo));
            return;
        }
        EjecutaPasos(c, 0, Item.Pasos.size());
        return;
    }

    const QString clase = Clave(Item.Forma);
    QPointer<QWidget> w;
    // Una reuses an open instance; DeNuevo and DeNuevoLimpia close it and build a fresh one.
    if (Item.Como == ComoAbre::Una) w = Instancia(clase);
    if (Item.Como == ComoAbre::DeNuevo || Item.Como == ComoAbre::DeNuevoLimpia) CierraInstancia(clase);
    if (!w) {
        w = CreaForma(clase, Item.Titulo);
        if (!w) return;
        c.creada = true;
        // Modeless forms free themselves when closed, which empties their global. A modal one
        // lives only for this click and is not taken for the open instance of its class.
        if (Item.Como != ComoAbre::Modal) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            instancias_[clase] = w;
        }
    }
    c.forma = w;
    const bool modal = Item.Como == ComoAbre::Modal;
    // A modal form goes when the item ends, however it ends; a modeless one that a step stopped
    // before it was shown goes too.
    struct Final {
        QPointer<QWidget>& w;
        bool modal;
        bool creada;
        bool mostrada = false;
        ~Final() {
            // Declared after w, so it runs before w is gone. For a modal form the after-steps have
            // already run once the loop returned.
            if (w && (modal || (creada && !mostrada))) delete w.data();
        }
    } final{w, modal, c.creada};
    // A false result from a step stops the item before the show; Final then deletes a form created
    // here.
    if (!EjecutaPasos(c, 0, antes)) return;
    Muestra(w, modal);
    final.mostrada = true;
    if (muestra >= 0) EjecutaPasos(c, muestra + 1, Item.Pasos.size());
}

void DespachoMenu::AbreConsultas() {
    try {
        AbreConsultasInterno();
    } catch (const std::exception& e) {
        qCWarning(lcShell, "AbreConsultas: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

void DespachoMenu::AbreConsultasInterno() {
    if (!dm_.TieneAcceso(TAp().PerfilUsuario, QStringLiteral("Ficheros"))) {
        Aviso(QStringLiteral("Usuario No Autorizado ..."));
        return;
    }
    // Built once, on the first call; it gives the steps a Contexto as if from a menu row.
    static const ItemMenu hub = [] {
        ItemMenu i;
        i.Nombre = QStringLiteral("AbreConsultas");
        i.Forma = QStringLiteral("THCONSULTAS");
        i.Como = ComoAbre::Una;
        return i;
    }();
    Contexto c(*this, hub, QString());
    QPointer<QWidget> w = Instancia(hub.Forma);
    if (!w) {
        w = CreaForma(hub.Forma, QStringLiteral("Mantenimiento Ficheros"));
        if (!w) return;
        w->setAttribute(Qt::WA_DeleteOnClose);
        instancias_[Clave(hub.Forma)] = w;
        c.creada = true;
    }
    c.forma = w;
    // The steps are chosen by TipoConsulta, with "consulta=" first and "eventos" last.
    QStringList pasos{QStringLiteral("consulta=")};
    switch (dm_.TipoConsulta) {
        case 2:
            pasos << "accion=MCConsultas:Articulos"
                  << "metodo=MuestraArticulos";
            break;
        case 64:
            pasos << "accion=MCConsultas:Partidas"
                  << "metodo=MuestraArticulos";
            break;
        case 29:
        case 76:
            pasos << "accion=MCConsultas:Productos y Escandallos"
                  << "metodo=MuestraArticulos";
            break;
        // The hub has no action "Epigrafes": the entry is only chosen.
        case 65:
            pasos << "accion=MCConsultas:Epigrafes"
                  << "metodo=MuestraArticulos";
            break;
        case 48:
            pasos << "accion=MCConsultas:Azulejos"
                  << "metodo=MuestraAzulejos";
            break;
        default: break;  // the page it showed last
    }
    pasos << QStringLiteral("eventos");
    // Each step goes through EjecutaPaso one by one; the form is always shown afterwards,
    // modeless.
    for (const QString& p : pasos) EjecutaPaso(c, p);
    Muestra(w, false);
}

void DespachoMenu::ReabreMenu(int a, int b, int c) {
    QObject* destino = QApplication::focusWidget();
    if (!destino) destino = principal_;
    if (!destino) {
        qCWarning(lcShell, "ReabreMenu: ninguna ventana a la que mandar las teclas");
        return;
    }
    const auto tecla = [destino](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Posted rather than sent, so the keys are handled after the current event returns. For
        // example, (2,3,0) gives Alt, Return, Right twice and Down three times.
        QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, k, m));
        QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier));
    };
    tecla(Qt::Key_Alt, Qt::AltModifier);
    tecla(Qt::Key_Return);
    for (int i = 0; i < a; ++i) tecla(Qt::Key_Right);
    for (int i = 0; i < b; ++i) tecla(Qt::Key_Down);
    if (c > 0) {
        tecla(Qt::Key_Right);
        for (int i = 0; i < c; ++i) tecla(Qt::Key_Down);
    }
}

void DespachoMenu::RegistraRutinasPropias() {
    // The message check of the calendar module does nothing in this system.
    RegistraRutina(QStringLiteral("ReleerMensajes1Click"),
                   [] { qCInfo(lcShell, "Releer Mensajes: la comprobación de mensajes no tiene nada que hacer"); });
    RegistraRutina(QStringLiteral("DescargaRiesgos1Click"), [] {
        // Cancels the overdue risks only after a Yes.
        if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. seguro de descargar Riesgos ..."),
                          core::Botones::SiNo) != core::Respuesta::Si)
            return;
        CancelacionRiesgos::DelPrograma().CancelaRiesgosVencidos();
    });
    RegistraRutina(QStringLiteral("MenuFechaBloqueoClick"), [this] { FechaBloqueo(); });
    RegistraRutina(QStringLiteral("DesbloqueoContabilidad1Click"), [this] {
        BloqueoContabilidad::Desbloquea(dm_);
        // After an unlock the item's caption goes back to the plain text.
        if (TituloItem) TituloItem(QStringLiteral("MenuFechaBloqueo"), QStringLiteral("Fecha Bloqueo"));
    });
}

void DespachoMenu::FechaBloqueo() {
    QPointer<QWidget> w = CreaForma(QStringLiteral("THBUSCARFECHA"));
    if (!w) return;
    const FormaEnUso<> enUso(w);
    // The picker starts on the lock date, in the period's year.
    const QString actual = BloqueoContabilidad::Lee(dm_);
    // The lock date is "DDMM": "3112" with period "2024" gives 2024-12-31. It is used only when it
    // has four characters and forms a valid date.
    const QDate fecha(TAp().Periodo.toInt(), actual.mid(2, 2).toInt(), actual.left(2).toInt());
    if (auto* picker = qobject_cast<THBUSCARFECHA*>(w.data()); picker && actual.size() == 4 && fecha.isValid())
        picker->Calendario->setSelectedDate(fecha);
    // Cleared first, so a value left by an earlier search is never taken for this choice.
    EntornoUI::instancia().FechaBusqueda.clear();
    const int resultado = Muestra(w, true);
    const QString elegida = EntornoUI::instancia().FechaBusqueda;
    // Only an accepted dialog with a four-character date is saved; any other outcome calls Olvida.
    if (resultado == QDialog::Accepted && elegida.size() == 4) {
        BloqueoContabilidad::Graba(dm_, elegida);
        if (TituloItem) TituloItem(QStringLiteral("MenuFechaBloqueo"), TituloFechaBloqueo(elegida));
    } else {
        BloqueoContabilidad::Olvida(dm_);
    }
}
