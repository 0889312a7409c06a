#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"

namespace ventas {

ReglasPreciosVentas::ReglasPreciosVentas(TDMFactu& factu, const OpcionesVentas& opciones)
    : factu_(factu), op_(opciones) {}

bool ReglasPreciosVentas::BuscaPrecioEspecial(TLineaVentas&, const TCabeceraPrecios&) { return false; }
void ReglasPreciosVentas::BuscaPrecioFamilia(TLineaVentas&, qint32, int) {}
void ReglasPreciosVentas::BuscaPrecioRepresentante(TLineaVentas&, const TCabeceraPrecios&, bool) {}
bool ReglasPreciosVentas::BuscaPrecioExtracto(TLineaVentas&, qint32, QWidget*) { return false; }
void ReglasPreciosVentas::AplicaTramosDescuento(TLineaVentas&, qint32) {}
void ReglasPreciosVentas::BuscaUltimoPrecio(TLineaVentas&, qint32, bool) {}
void ReglasPreciosVentas::BuscaPrecioTalla(TLineaVentas&) {}
bool ReglasPreciosVentas::CalculaPrecioSinIva(TLineaVentas&) { return true; }
void ReglasPreciosVentas::PrecioParaEditar(TLineaVentas&) const {}
void ReglasPreciosVentas::GrabaPrecioTarifa(const TLineaVentas&) {}
void ReglasPreciosVentas::GrabaPrecioEspecial(const TLineaVentas&, qint32) {}
int ReglasPreciosVentas::DecimalesPrecio(const QString&) { return 2; }

}  // namespace ventas
