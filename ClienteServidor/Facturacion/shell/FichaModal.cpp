/*
 * Builds the registered form, refuses it unless it is a dialog, lets the caller prepare it and
 * runs it modally, with FormaEnUso tying the form's life to this call.
 */
#include "ClienteServidor/Facturacion/shell/FichaModal.h"

#include <QDialog>
#include <QLoggingCategory>
#include <QPointer>

#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace fichamodal {

int Ejecuta(const QString& clase, QWidget* padre, const std::function<void(QDialog&)>& prepara,
            const std::function<int(QDialog&)>& ejecuta, const QLoggingCategory& (*categoria)()) {
    QWidget* w = RegistroFormularios::instancia().Crea(clase, padre);
    if (!w) return -1;
    // The form goes with this call, unless it frees itself on closing.
    const FormaEnUso<> enUso(w);
    auto* d = qobject_cast<QDialog*>(w);
    if (!d) {
        qCWarning(categoria, "El formulario %s no es un diálogo: no se puede mostrar modal", qUtf8Printable(clase));
        core::mensaje(core::TipoMensaje::Aviso, RegistroFormularios::TextoNoDisponible(clase));
        return -1;
    }
    if (prepara) prepara(*d);
    // Without an ejecuta, the result of the plain exec comes back.
    return ejecuta ? ejecuta(*d) : d->exec();
}

}  // namespace fichamodal
