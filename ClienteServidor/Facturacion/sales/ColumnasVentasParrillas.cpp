// The column layouts of the sales screen's two grids saved in Graficos, applied over the layout by
// options when the screen is made. The blob is the grids' own column list (see ParrillasBusqueda).
#include <exception>

#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/ColumnasVentas.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace ColumnasVentas {

namespace {

const QString kClaveCabecera = QStringLiteral("BVENTASCABVENTAS");
const QString kClaveLineas = QStringLiteral("BVENTASLINVENTAS");

void Carga(TIBGridGet* rejilla, const QString& clave) {
    if (!rejilla) return;
    try {
        // Without a stored layout, or with one that does not fit, the grid keeps its columns.
        parrillas::Carga(*rejilla, clave);
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "No se pudo cargar el ajuste de parrilla" << clave << ":" << core::TextoExcepcion(e);
    }
}

}  // namespace

void CargaParrillas(PantallaVentas& p) {
    Carga(p.BCabVentas, kClaveCabecera);
    Carga(p.BLinVentas, kClaveLineas);
}

}  // namespace ColumnasVentas
