#include "ClienteServidor/Facturacion/sales/BorradoVentas.h"

#include <algorithm>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace ventas {

namespace {

const QString kBorrarUno = QStringLiteral("Esta Ud. seguro de Eliminar el Registro Seleccionado ... ");
const QString kBorrarVarios = QStringLiteral("Esta Ud. seguro de Eliminar los Registros Seleccionados ... ");

// The grids' question: OK, or Si from a recorder, deletes.
bool Confirma(const QString& texto) {
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Aviso, texto, core::Botones::OkCancel);
    return r == core::Respuesta::Ok || r == core::Respuesta::Si;
}

}  // namespace

void BorraMarcadas(fb::DataSet& Datos, FilasVentas Filas, const QList<int>& Marcas) {
    if (Marcas.isEmpty()) return;
    const bool cabeceras = Filas == FilasVentas::Cabeceras;
    const QString campo = cabeceras ? QStringLiteral("Documento") : QStringLiteral("Primario");
    std::vector<double> claves;
    claves.reserve(size_t(Marcas.size()));
    for (const int marca : Marcas) {
        Datos.gotoBookmark(marca);
        claves.push_back(Datos.fieldByName(campo).asFloat());
    }
    DocumentosVentas ventas = DocumentosVentas::DelPrograma();
    if (cabeceras)
        ventas.BorraDocumentos(claves);
    else
        ventas.BorraLineas(claves);
    // A connection lost and made again on the way has closed the datasets: nothing to read again.
    if (!Datos.active()) return;
    // Read again on the first row deleted: the refresh keeps the row number, so the next row
    // stands there now.
    Datos.gotoBookmark(*std::min_element(Marcas.begin(), Marcas.end()));
    Datos.refresh();
}

bool BorraElegidas(TIBGridGet& Rejilla, FilasVentas Filas) {
    fb::DataSet* ds = Rejilla.DataSet();
    if (!ds || !ds->active() || ds->isEmpty() || !Rejilla.EnConsulta()) return false;
    QList<int> marcas = Rejilla.SelectedRows();
    if (marcas.isEmpty()) marcas = {ds->bookmark()};
    const bool varias = marcas.size() > 1;
    return shell::EjecutaComando(
        lcVentas, "Borrando en ventas:",
        [&] {
            if (!varias && marcas.first() != ds->bookmark()) ds->gotoBookmark(marcas.first());
            if (!Confirma(varias ? kBorrarVarios : kBorrarUno)) return false;
            BorraMarcadas(*ds, Filas, marcas);
            Rejilla.ClearSelectedRows();
            return true;
        },
        shell::AvisoComando(QStringLiteral("Imposible Borrar Registro ...\n"), true));
}

}  // namespace ventas
