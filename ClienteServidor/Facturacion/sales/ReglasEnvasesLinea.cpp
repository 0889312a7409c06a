#include "ClienteServidor/Facturacion/sales/ReglasEnvasesLinea.h"

namespace ventas {

ReglasEnvasesLinea::ReglasEnvasesLinea(TDMFactu& factu, const OpcionesVentas& opciones)
    : factu_(factu), op_(opciones) {}

void ReglasEnvasesLinea::EligeLote(TLineaVentas&, QWidget*) {}
TComprobacionLinea ReglasEnvasesLinea::AsignaLoteAutomatico(TLineaVentas&) { return {}; }
void ReglasEnvasesLinea::ValidaCajas(TLineaVentas&) {}
void ReglasEnvasesLinea::AplicaFactorEmbalaje(TLineaVentas&, const TArticuloLinea&) {}
TComprobacionLinea ReglasEnvasesLinea::ValidaColor(TLineaVentas&, QWidget*) { return {}; }
QStringList ReglasEnvasesLinea::CargaColoresTono() { return {}; }
TComprobacionLinea ReglasEnvasesLinea::ValidaTono(const QString&, const QStringList&) { return {}; }
void ReglasEnvasesLinea::ControlCajasProveedor(TLineaVentas&, qint32, QWidget*) {}

}  // namespace ventas
