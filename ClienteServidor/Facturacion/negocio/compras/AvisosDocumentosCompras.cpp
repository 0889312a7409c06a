/*
 * Keeps one notice object for the whole program, built on first use as a function-local static,
 * and emits its signal only for a non-empty list of changed documents.
 */
#include "ClienteServidor/Facturacion/negocio/compras/AvisosDocumentosCompras.h"

AvisosDocumentosCompras& AvisosDocumentosCompras::instancia() {
    static AvisosDocumentosCompras avisos;
    return avisos;
}

void AvisosDocumentosCompras::Avisa(const std::vector<double>& Documentos) {
    if (!Documentos.empty()) emit DocumentosCambiados(Documentos);
}
