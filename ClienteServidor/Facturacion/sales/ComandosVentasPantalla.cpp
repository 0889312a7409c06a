#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"

#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"

ComandosVentasPantalla::ComandosVentasPantalla(PantallaVentas& p, CabeceraVentasPantalla& cabecera,
                                               LineasVentasPantalla& lineas)
    : p_(p), cabecera_(cabecera), lineas_(lineas) {}
ComandosVentasPantalla::~ComandosVentasPantalla() = default;

void ComandosVentasPantalla::Conecta() {}
void ComandosVentasPantalla::NDocumentosAlPrimero() {}
void ComandosVentasPantalla::NDocumentosAlAnterior() {}
void ComandosVentasPantalla::NDocumentosAlSiguiente() {}
void ComandosVentasPantalla::NDocumentosAlUltimo() {}
void ComandosVentasPantalla::NDocumentosAlInsertar() {}
void ComandosVentasPantalla::NDocumentosAlEditar() {}
void ComandosVentasPantalla::NDocumentosAlBuscar() {}
void ComandosVentasPantalla::NDocumentosAlImprimir() {}
void ComandosVentasPantalla::ImprimeDocumento(int) {}
void ComandosVentasPantalla::CompruebaFacturaAgrupada() {}
void ComandosVentasPantalla::EnlazaPieFactura() {}
void ComandosVentasPantalla::EnlazaPieDocumento() {}
void ComandosVentasPantalla::MarcaAlbaranListado(const QString&) {}
void ComandosVentasPantalla::MarcaFacturaListada(const QString&) {}
void ComandosVentasPantalla::CobraDocumento() {}
void ComandosVentasPantalla::ImprimeListaFormato(int) {}
