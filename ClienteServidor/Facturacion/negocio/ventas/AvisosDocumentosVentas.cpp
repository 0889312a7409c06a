/*
 * One static board serves the whole program, and Avisa emits DocumentosCambiados only when the
 * list holds documents.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/AvisosDocumentosVentas.h"

AvisosDocumentosVentas& AvisosDocumentosVentas::instancia() {
    static AvisosDocumentosVentas avisos;
    return avisos;
}

void AvisosDocumentosVentas::Avisa(const std::vector<TDocumentoCambiado>& Documentos) {
    if (!Documentos.empty()) emit DocumentosCambiados(Documentos);
}
