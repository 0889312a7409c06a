/*
 * Builds the data module of the database views. Each view dataset is bound to the invoicing
 * connection and to a transaction: most have their own, VTesoreria shares the sales headers' one
 * and VColor shares VFormato's. Most datasets are declared straight from the view's name. The
 * accounts, customers, suppliers and model datasets instead take the field definitions of Cuentas
 * or Articulos, so their columns carry that table's pictures and lengths. DataModuleCreate runs
 * last, once every dataset is declared, and completes the accounts view's update and delete
 * statements.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

namespace {

// A dataset over some columns of a table, declared with the table's own pictures and lengths;
// the statements go to `nombre` (the view, or the table itself).
void DeclaraColumnas(TIBDataGet& conjunto, const QString& nombre, const QString& tabla, const QStringList& columnas,
                     TTipoTransaccion fin, const QStringList& select) {
    // The dataset is declared from the table's definitions, and then NombreTabla is redirected so
    // its statements address `nombre`.
    DeclaraConjunto(conjunto, tabla, fin, select);
    conjunto.NombreTabla = nombre;
    // The table's index definitions are dropped because the dataset no longer addresses that
    // table.
    conjunto.IBIndicesGet.Clear();
    // The loop walks backwards so that Delete(i) never shifts an entry that has not been checked
    // yet. Column names are matched in any case.
    for (int i = conjunto.IBCamposGet.Count() - 1; i >= 0; --i)
        if (!columnas.contains(conjunto.IBCamposGet[i].NombreCampo, Qt::CaseInsensitive)) conjunto.IBCamposGet.Delete(i);
}

}  // namespace

TDMVistas::TDMVistas(ModulosDatos& aplicacion)
    : TVArticulos(&aplicacion.DMFactu().DataFactu),
      TVMultiAlmacen(&aplicacion.DMFactu().DataFactu),
      TVCuentas(&aplicacion.DMFactu().DataFactu),
      TVClientes(&aplicacion.DMFactu().DataFactu),
      TVPRoveedores(&aplicacion.DMFactu().DataFactu),
      TVFormato(&aplicacion.DMFactu().DataFactu),
      TVCalidad(&aplicacion.DMFactu().DataFactu),
      TVModelo(&aplicacion.DMFactu().DataFactu),
      TVBanco(&aplicacion.DMFactu().DataFactu),
      TVDiscos(&aplicacion.DMFactu().DataFactu),
      TVArticuloPedidoBajoMinimo(&aplicacion.DMFactu().DataFactu),
      TVTraspasesDisco(&aplicacion.DMFactu().DataFactu),
      TVRemuneraciones(&aplicacion.DMFactu().DataFactu),
      TVGastoIngreso(&aplicacion.DMFactu().DataFactu),
      TVAzulejo(&aplicacion.DMFactu().DataFactu),
      TVAgenda(&aplicacion.DMFactu().DataFactu),
      VArticulos(&aplicacion.DMFactu().DataFactu, &TVArticulos),
      VMultiAlmacen(&aplicacion.DMFactu().DataFactu, &TVMultiAlmacen),
      VCuentas(&aplicacion.DMFactu().DataFactu, &TVCuentas),
      VClientes(&aplicacion.DMFactu().DataFactu, &TVClientes),
      VProveedores(&aplicacion.DMFactu().DataFactu, &TVPRoveedores),
      VTesoreria(&aplicacion.DMFactu().DataFactu, &aplicacion.DMFactu().TCabVentas),
      VFormato(&aplicacion.DMFactu().DataFactu, &TVFormato),
      VColor(&aplicacion.DMFactu().DataFactu, &TVFormato),
      VCalidad(&aplicacion.DMFactu().DataFactu, &TVCalidad),
      VModelo(&aplicacion.DMFactu().DataFactu, &TVModelo),
      VBanco(&aplicacion.DMFactu().DataFactu, &TVBanco),
      VDiscos(&aplicacion.DMFactu().DataFactu, &TVDiscos),
      VArticuloPedidoBajoMinimo(&aplicacion.DMFactu().DataFactu, &TVArticuloPedidoBajoMinimo),
      VTraspasesDisco(&aplicacion.DMFactu().DataFactu, &TVTraspasesDisco),
      VRemuneraciones(&aplicacion.DMFactu().DataFactu, &TVRemuneraciones),
      VGastoIngreso(&aplicacion.DMFactu().DataFactu, &TVGastoIngreso),
      VAzulejo(&aplicacion.DMFactu().DataFactu, &TVAzulejo),
      VAgenda(&aplicacion.DMFactu().DataFactu, &TVAgenda) {
    // The views' transactions carry the server's defaults; only the suppliers' is read committed.
    for (fb::Transaction* t : {&TVArticulos, &TVMultiAlmacen, &TVCuentas, &TVClientes, &TVFormato, &TVCalidad,
                               &TVModelo, &TVBanco, &TVDiscos, &TVArticuloPedidoBajoMinimo, &TVTraspasesDisco,
                               &TVRemuneraciones, &TVGastoIngreso, &TVAzulejo, &TVAgenda})
        t->setParams({});

    // Declares a view from its own name with "Select * From" that view. Unless stated otherwise
    // the dataset ends its work with ttCommit.
    const auto vista = [](TIBDataGet& v, const char* nombre, TTipoTransaccion fin = ttCommit) {
        const QString n = QString::fromLatin1(nombre);
        DeclaraConjunto(v, n, fin, {QStringLiteral("Select * From ") + n});
    };
    vista(VArticulos, "VArticulos");
    vista(VMultiAlmacen, "VMultiAlmacen");
    // The accounts' view is written through: its columns are the accounts' own.
    DeclaraColumnas(VCuentas, QStringLiteral("VCuentas"), QStringLiteral("Cuentas"),
                    {"CodigoCuentas", "Denominacion", "Masa", "Gasto", "Periodo", "TipoCuenta", "Codigo", "Obs1", "Obs2",
                     "Obs3", "Obs4", "PlanGeneral", "Ampliacion", "Visible", "Obsoleto"},
                    ttCommitRetaining, {QStringLiteral("Select * From VCuentas")});
    // The customers' and suppliers' views are rows of Cuentas: its columns describe them, so that
    // the table listing can list them.
    const auto cuentas = [](TIBDataGet& v, const char* nombre) {
        // Takes Cuentas' field definitions but selects from the view, and sets NombreTabla to the
        // view's name.
        const QString n = QString::fromLatin1(nombre);
        DeclaraConjunto(v, QStringLiteral("Cuentas"), ttCommit, {QStringLiteral("Select * From ") + n});
        v.NombreTabla = n;
        v.IBIndicesGet.Clear();
    };
    cuentas(VClientes, "VClientes");
    cuentas(VProveedores, "VProveedores");
    vista(VTesoreria, "VTesoreria");
    vista(VFormato, "VFormato");
    vista(VColor, "VColor");
    vista(VCalidad, "VCalidad");
    // Only code and name are kept, and the statements go to Articulos itself.
    DeclaraColumnas(VModelo, QStringLiteral("Articulos"), QStringLiteral("Articulos"), {"CodigoArticulos", "Denominacion"},
                    ttCommit, {QStringLiteral("select CodigoArticulos, Denominacion"), QStringLiteral("from articulos")});
    vista(VBanco, "VBanco");
    vista(VDiscos, "VDiscos");
    vista(VArticuloPedidoBajoMinimo, "VArticuloPedidoBajoMinimo");
    vista(VTraspasesDisco, "VTraspasesDisco");
    vista(VRemuneraciones, "VRemuneraciones");
    vista(VGastoIngreso, "VGastoIngreso");
    vista(VAzulejo, "VAzulejo");
    vista(VAgenda, "VAgenda");

    // Must come after every declaration above: it prepares VCuentas and appends the account key to
    // its statements.
    DataModuleCreate(aplicacion.DMFactu());
}
