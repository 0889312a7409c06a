#include "ClienteServidor/Facturacion/sales/ColumnasVentas.h"

namespace ColumnasVentas {

void CreaColumnasCabecera(TIBGridGet&) {}
void CreaColumnasLineas(TIBGridGet&) {}
void CreaColumnasRecibos(TIBGridGet&) {}
void ColumnasSegunOpciones(PantallaVentas&) {}
void CargaParrillas(PantallaVentas&) {}

}  // namespace ColumnasVentas
