#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"

#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"

CabeceraVentasPantalla::CabeceraVentasPantalla(PantallaVentas& p) : p_(p) {}
CabeceraVentasPantalla::~CabeceraVentasPantalla() = default;

void CabeceraVentasPantalla::Conecta() {}
bool CabeceraVentasPantalla::BCabVentasAlEditar() { return true; }
void CabeceraVentasPantalla::BCabVentasAlValidarCampo(const QString&, int, const QString&) {}
void CabeceraVentasPantalla::BCabVentasAntesValidarRegistro() {}
void CabeceraVentasPantalla::BCabVentasAlCogerColumna(const QString&) {}
bool CabeceraVentasPantalla::ValidaCliente(int) { return true; }
void CabeceraVentasPantalla::CargaCliente() {}
void CabeceraVentasPantalla::CargaFormaPago() {}
