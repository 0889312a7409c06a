/*
 * Holds one process-wide map from trimmed, upper-cased class names to form factories. An absent or
 * failing factory becomes a logged warning and a user message rather than an exception. Crea
 * checks Disponible before calling the factory; EjecutaModal builds on Crea and owns the dialog
 * for the call; Temporal swaps a factory in and puts the earlier one back.
 */
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/ServicioMensajes.h"

std::optional<ContextoPantalla> RegistroFormularios::ContextoActual() {
    ModulosDatos* modulos = ModulosDatos::instancia();
    if (!modulos) return std::nullopt;
    // A context exists only while a data-module set does, so Nueva can give null instead of
    // building such a form without one.
    return ContextoPantalla(*modulos);
}

RegistroFormularios& RegistroFormularios::instancia() {
    static RegistroFormularios registro;
    return registro;
}

void RegistroFormularios::Registra(const QString& clase, Fabrica fabrica) {
    // An empty factory counts as a removal, so Existe never reports a name whose call could not be
    // made.
    if (!fabrica) {
        Quita(clase);
        return;
    }
    fabricas_[Clave(clase)] = std::move(fabrica);
}

void RegistroFormularios::Quita(const QString& clase) { fabricas_.erase(Clave(clase)); }

bool RegistroFormularios::Existe(const QString& clase) const { return fabricas_.count(Clave(clase)) > 0; }

QStringList RegistroFormularios::Clases() const {
    QStringList clases;
    // The keys are the normalised names, so a form registered as "thClientes" is listed as
    // "THCLIENTES".
    for (const auto& [clase, fabrica] : fabricas_) clases << clase;
    return clases;
}

RegistroFormularios::Fabrica RegistroFormularios::FabricaDe(const QString& clase) const {
    const auto i = fabricas_.find(Clave(clase));
    // An absent name gives an empty std::function, which Temporal stores so that it can restore
    // the absence later.
    return i == fabricas_.end() ? Fabrica() : i->second;
}

QString RegistroFormularios::TextoNoDisponible(const QString& nombre) {
    return QStringLiteral("Formulario ") + nombre.trimmed() + QStringLiteral(" no Disponible en esta Versión ...");
}

bool RegistroFormularios::Disponible(const QString& clase, const QString& titulo) const {
    if (Existe(clase)) return true;
    qCWarning(lcShell, "Formulario %s no disponible: no está registrado", qUtf8Printable(Clave(clase)));
    // A blank caption falls back to the key: "  " for "thclientes" names the form THCLIENTES.
    core::mensaje(core::TipoMensaje::Aviso, TextoNoDisponible(titulo.trimmed().isEmpty() ? Clave(clase) : titulo));
    return false;
}

QWidget* RegistroFormularios::Crea(const QString& clase, QWidget* padre, const QString& titulo) const {
    if (!Disponible(clase, titulo)) return nullptr;
    // at() finds the key here because Disponible has just checked it.
    QWidget* w = fabricas_.at(Clave(clase))(padre);
    if (!w) {
        // A factory that gives nothing is as absent as no factory.
        qCWarning(lcShell, "La fábrica del formulario %s no dio formulario", qUtf8Printable(Clave(clase)));
        core::mensaje(core::TipoMensaje::Aviso, TextoNoDisponible(Clave(clase)));
    }
    return w;
}

int RegistroFormularios::EjecutaModal(const QString& clase, QWidget* padre,
                                      const std::function<void(QDialog&)>& prepara) const {
    QWidget* w = Crea(clase, padre);
    if (!w) return -1;
    QPointer<QDialog> d = qobject_cast<QDialog*>(w);
    if (!d) {
        qCWarning(lcShell, "El formulario %s no es un diálogo: no se puede mostrar modal",
                  qUtf8Printable(Clave(clase)));
        core::mensaje(core::TipoMensaje::Aviso, TextoNoDisponible(Clave(clase)));
        delete w;
        return -1;
    }
    // The form goes with this call, also when preparing or running it throws.
    const FormaEnUso<QDialog> enUso(d);
    if (prepara) prepara(*d);
    // exec() runs a nested event loop; FormaEnUso's QPointer copes with a dialog that deleted
    // itself in the meantime.
    return d->exec();
}

RegistroFormularios::Temporal::Temporal(const QString& clase, Fabrica fabrica)
    : clase_(clase), anterior_(instancia().FabricaDe(clase)) {
    instancia().Registra(clase, std::move(fabrica));
}

// An empty anterior_ goes through Registra's removal path, so a name that was absent becomes
// absent again.
RegistroFormularios::Temporal::~Temporal() { instancia().Registra(clase_, anterior_); }
