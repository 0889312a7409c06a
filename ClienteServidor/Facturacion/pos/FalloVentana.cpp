/*
 * Logs the caught exception under Que and shows it in an error box, using a database error's own
 * message in place of what().
 */
#include "ClienteServidor/Facturacion/pos/FalloVentana.h"

#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

void MuestraFallo(const QString& Que, const std::exception& e, bool ConQue) {
    // Only an fb::Error supplies message(); any other exception falls back to what().
    const auto* f = dynamic_cast<const fb::Error*>(&e);
    const QString texto = f ? f->message() : QString::fromUtf8(e.what());
    qCWarning(lcPos, "%s: %s", qUtf8Printable(Que), qUtf8Printable(texto));
    core::mensaje(core::TipoMensaje::Error, ConQue ? Que + QLatin1Char('\n') + texto : texto);
}
