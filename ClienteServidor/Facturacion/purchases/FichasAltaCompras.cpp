/*
 * Offers to create a supplier or an article that was not found. Each function asks first, checks
 * that the card class is registered, and prepares the code through AltasFichasCompras. Only then
 * does it run the card modally with its code field disabled, and it reports afterwards whether the
 * record now exists.
 */
#include "ClienteServidor/Facturacion/purchases/FichasAltaCompras.h"

#include <QDialog>

#include "ClienteServidor/Facturacion/negocio/compras/AltasFichasCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

bool Confirma(const QString& Pregunta) {
    return core::mensaje(core::TipoMensaje::Confirmacion, Pregunta, core::Botones::OkCancel) == core::Respuesta::Ok;
}

void DesactivaCodigo(QDialog& d) {
    // A card without ECodigo still opens; the missing field is only logged.
    if (QWidget* w = d.findChild<QWidget*>(QStringLiteral("ECodigo")))
        w->setEnabled(false);
    else
        qCWarning(lcCompras, "Compras: la ficha %s no tiene ECodigo", d.metaObject()->className());
}

}  // namespace

bool AltaProveedorCompras(QWidget* Padre, qint32 Codigo) {
    if (!Confirma(QStringLiteral("Proveedor No Existe, Desea Ud. darlo de Alta ..."))) return false;
    const QString clase = QStringLiteral("THPROVEEDORES");
    // An unregistered card returns false without showing a dialog, even though the user has
    // already confirmed.
    if (!RegistroFormularios::instancia().Disponible(clase)) return false;
    AltasFichasCompras altas = AltasFichasCompras::DelPrograma();
    altas.PreparaProveedor(Codigo);
    const int r = RegistroFormularios::instancia().EjecutaModal(clase, Padre, [&](QDialog& d) {
        d.setWindowTitle(QStringLiteral("Mantenimiento Proveedores"));
        DesactivaCodigo(d);
    });
    // Both conditions are needed: a card closed as accepted without saving still gives false.
    return r == QDialog::Accepted && altas.ExisteProveedor(Codigo);
}

bool AltaArticuloCompras(QWidget* Padre, QString& Codigo) {
    if (!Confirma(QStringLiteral("Articulo No Existe, Desea Ud. darlo de Alta ..."))) return false;
    const QString clase = QStringLiteral("THARTICULOS");
    if (!RegistroFormularios::instancia().Disponible(clase)) return false;
    AltasFichasCompras altas = AltasFichasCompras::DelPrograma();
    // The prepared code, not the one passed in, is the one looked up after the card closes.
    const QString codigo = altas.PreparaArticulo(Codigo);
    const int r = RegistroFormularios::instancia().EjecutaModal(clase, Padre, [&](QDialog& d) {
        d.setWindowTitle(QStringLiteral("Altas Articulos"));
        // DesconectaCamposMarcados is called directly, and only when the card's meta-object
        // declares a method with that signature.
        if (d.metaObject()->indexOfMethod("DesconectaCamposMarcados()") >= 0)
            QMetaObject::invokeMethod(&d, "DesconectaCamposMarcados", Qt::DirectConnection);
        DesactivaCodigo(d);
    });
    if (r != QDialog::Accepted) return false;
    const QString guardado = altas.ArticuloGrabado(codigo);
    if (guardado.isEmpty()) return false;
    // Codigo is written only on success; on every false return it keeps the caller's value.
    Codigo = guardado;
    return true;
}
