#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"

ImpresionDocumentoVentas::ImpresionDocumentoVentas(TIBReportDocGet& r) : r_(r) {}

void ImpresionDocumentoVentas::Conecta() { (void)r_; }
