// The forms of the program by class name ("THCLIENTES"): the menus and the generic search open a
// form through here, so that a form of an area not built yet is simply absent. Opening an absent
// form tells the user so in the system's message box and gives nothing; no form is ever faked.
//
// What the generic search does to the maintenance forms it opens (new and edit from the search).
// A form that registers under one of these names offers, by object name:
//   every form        its caption is set with setWindowTitle before it is shown; the modal ones
//                     are QDialogs, whose exec() result is 1 when a record was saved
//   ECodigo           the code field (a QWidget), enabled for a new record and disabled for an
//                     edit. THCONCEPTOS names it ECodigoConcepto and THVEHICULO EMatricula;
//                     THCHICOS, THFORMATOPRO and THGASTOSAUTONOMOS have none
//   ECodigoContable   THCLIENTES, THPROVEEDORES: the ledger-account field, disabled for an edit
//   EDenominacion     THPACIENTES: a QLineEdit preset with the text of the search box
//   CTipoPro          THARTICULOS: the kind combo, hidden for a composed article
//   CProducto         THARTICULOS: a QComboBox whose entry "Si" or "Pn" is chosen by text
//   PArticulos        THARTICULOS: a QTabWidget (or QStackedWidget) whose page TGenerales is made
//                     current when ceramic moulds are in use
//   DesconectaCamposMarcados   THARTICULOS: an invokable method (Q_INVOKABLE, no arguments) that
//                     greys out and detaches the fields marked for it
//   BEscandallos      THESCANDALLOS: its grid, focused when the search opens it
// and works on the shared dataset the search left in insert or edit state (the data modules'
// FCuentas, FArticulos, FFormasPago, ...), leaving in the data modules' search fields the code of
// the record it saved (ClienteBusqueda, ProveedorBusqueda, CodigoBusqueda, CuentaBusqueda,
// EnteroBusqueda, DenominacionBusqueda, MatriculaBusqueda, the laboratory fields).
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

#include "ClienteServidor/Facturacion/datamodules/modulos/ContextoPantalla.h"

class QDialog;
class QWidget;

class RegistroFormularios {
public:
    // Makes the form with the given parent; the form belongs to that parent (or to whoever shows
    // it, without one).
    using Fabrica = std::function<QWidget*(QWidget* padre)>;

    // The one registry of the program.
    static RegistroFormularios& instancia();

    // Names are compared without regard to case. Registering a name again replaces its factory.
    void Registra(const QString& clase, Fabrica fabrica);
    void Quita(const QString& clase);
    bool Existe(const QString& clase) const;
    QStringList Clases() const;
    Fabrica FabricaDe(const QString& clase) const;  // empty when absent

    // Existe, and when absent the user is told so, by the caption he chose it by when given
    // (a menu item's text) and otherwise by the class.
    bool Disponible(const QString& clase, const QString& titulo = QString()) const;

    // The form made with its parent; an absent form: the message and null.
    QWidget* Crea(const QString& clase, QWidget* padre = nullptr, const QString& titulo = QString()) const;

    // Makes the form, lets prepara set it up, runs it modally and destroys it; the dialog's
    // result, or -1 when the form is absent (the message shown) or is not a dialog.
    int EjecutaModal(const QString& clase, QWidget* padre, const std::function<void(QDialog&)>& prepara = {}) const;

    // The message of an absent form.
    static QString TextoNoDisponible(const QString& clase);

    // The context of the current data-module set, which the forms that take one are made with;
    // empty while there is no set.
    static std::optional<ContextoPantalla> ContextoActual();

    // Makes a form of the class: with the current context when its constructor takes one (and
    // null while there is no data-module set), else with its parent alone.
    template <class Forma>
    static QWidget* Nueva(QWidget* padre) {
        if constexpr (std::is_constructible_v<Forma, const ContextoPantalla&, QWidget*>) {
            const std::optional<ContextoPantalla> contexto = ContextoActual();
            return contexto ? new Forma(*contexto, padre) : nullptr;
        } else {
            return new Forma(padre);
        }
    }

    // A form made anew at each opening.
    template <class Forma>
    void RegistraForma(const QString& clase) {
        Registra(clase, [](QWidget* padre) -> QWidget* { return Nueva<Forma>(padre); });
    }

    // A modeless form of one instance (Forma::Instancia() gives the open one, or null): opening it
    // again brings back the open one instead of a second window.
    template <class Forma>
    void RegistraUnica(const QString& clase) {
        Registra(clase, [](QWidget* padre) -> QWidget* {
            if (Forma* abierta = Forma::Instancia()) return abierta;
            return Nueva<Forma>(padre);
        });
    }

    // A registration for the life of a scope (tests, a plug-in window): the earlier factory of the
    // name, if any, comes back when it ends.
    class Temporal {
    public:
        Temporal(const QString& clase, Fabrica fabrica);
        ~Temporal();
        Temporal(const Temporal&) = delete;
        Temporal& operator=(const Temporal&) = delete;

    private:
        QString clase_;
        Fabrica anterior_;
    };

private:
    RegistroFormularios() = default;
    static QString Clave(const QString& clase) { return clase.trimmed().toUpper(); }

    std::map<QString, Fabrica> fabricas_;
};

// A form made for one call: destroyed when the holder goes out of scope, also on an exception,
// unless it freed itself first (a form that deletes itself on closing).
template <class W = QWidget>
class FormaEnUso {
public:
    explicit FormaEnUso(W* forma) : forma_(forma) {}
    ~FormaEnUso() { delete forma_.data(); }
    FormaEnUso(const FormaEnUso&) = delete;
    FormaEnUso& operator=(const FormaEnUso&) = delete;

private:
    QPointer<W> forma_;
};
