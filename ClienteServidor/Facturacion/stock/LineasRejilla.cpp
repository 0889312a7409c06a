/*
 * Holds the deletion questions and the two helpers the grid screens share that are not templates.
 */
#include "ClienteServidor/Facturacion/stock/LineasRejilla.h"

#include "IBObjetos/print/IBQReportGet.h"

namespace LineasRejilla {

// BorraFilas asks kBorraUno for one valid row and kBorraVarios for more.
const QString kBorraUno = QStringLiteral("Esta Ud. seguro de Eliminar el Registro Seleccionado ... ");
const QString kBorraVarios = QStringLiteral("Esta Ud. seguro de Eliminar los Registros Seleccionados ... ");

bool EligeSalida(IBQReportGet& l) {
    l.SeleccionaSalida();
    return !l.Cancelado();
}

// Answers whether a line being typed was dropped.
bool CancelaEdicion(RejillaMovimientos& Rejilla) {
    if (!Rejilla.EnEdicion()) return false;
    Rejilla.CancelaEdicion();
    return true;
}

}  // namespace LineasRejilla
