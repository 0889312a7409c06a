#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"

#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"

LineasVentasPantalla::LineasVentasPantalla(PantallaVentas& p, CabeceraVentasPantalla& cabecera)
    : p_(p), cabecera_(cabecera) {}
LineasVentasPantalla::~LineasVentasPantalla() = default;

void LineasVentasPantalla::Conecta() {}
void LineasVentasPantalla::BLinVentasAlValidarCampo(const QString&, int, const QString&) {}
void LineasVentasPantalla::BLinVentasAntesValidarRegistro() {}
void LineasVentasPantalla::BLinVentasAlValidarRegistro() {}
bool LineasVentasPantalla::BLinVentasAlInsertar() { return true; }
void LineasVentasPantalla::BLinVentasAlCancelar() {}
void LineasVentasPantalla::BLinVentasAlBorrarFila() {}
void LineasVentasPantalla::BLinVentasEnter() {}
bool LineasVentasPantalla::ValidaArticulo(const QString&) { return true; }
void LineasVentasPantalla::ValidaUbicacion(const QString&) {}
void LineasVentasPantalla::BuscaReferenciaLinea() {}
void LineasVentasPantalla::BuscaLote() {}
