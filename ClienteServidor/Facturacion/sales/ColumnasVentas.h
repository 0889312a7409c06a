// The columns of the sales document screen's grids: the designed sets of the header and line grids
// and the footer, the choice of which are shown by the sales options and the user's profile, and
// the column layouts saved in Graficos that may override it.
#pragma once

class PantallaVentas;
class TIBGridGet;

namespace ColumnasVentas {

// The designed column sets, in the designed order.
void CreaColumnasCabecera(TIBGridGet& BCabVentas);
void CreaColumnasLineas(TIBGridGet& BLinVentas);
void CreaColumnasRecibos(TIBGridGet& BRecibos);

// Shows, hides, removes and titles the columns and footer fields by the options.
void ColumnasSegunOpciones(PantallaVentas& p);

// Loads the layouts saved in Graficos for the two grids, when there are any.
void CargaParrillas(PantallaVentas& p);

}  // namespace ColumnasVentas
