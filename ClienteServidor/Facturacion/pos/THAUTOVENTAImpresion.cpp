// The van sales window's printing of its documents.
#include "ClienteServidor/Facturacion/pos/THAUTOVENTA.h"

#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"

void THAUTOVENTA::ImprimeDocumento() {
    core::mensaje(core::TipoMensaje::Aviso, RegistroFormularios::TextoNoDisponible(QStringLiteral("Imprimir")));
}
