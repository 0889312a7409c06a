/*
 * Reads and writes for the sales studies dialog. LeeReferencia and LeeVehiculo each read one row
 * in their own TransactionGuard, copy it, and roll the transaction back. CompletaMatricula passes
 * its query to filas::LeeTexto. PreparaVehiculoNuevo and GrabaLinea work on TIBDataGet datasets
 * and the transaction each is bound to. Both commit whatever that transaction holds before
 * starting their own work. On any failure, GrabaLinea cancels the edit, rolls back, reopens the
 * lines through ReabreLineas and rethrows.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/EstudiosVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace EstudiosVentas {

std::optional<TReferencia> LeeReferencia(fb::Attachment& db, qint32 Referencia) {
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select CodigoReferenciasClientes, Denominacion, Precio, IvaReducido, Coste "
                                        "from ReferenciasClientes"),
                         QStringLiteral("where CodigoReferenciasClientes = :InReferencia")});
    q.param(QStringLiteral("InReferencia")).setInteger(Referencia);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TReferencia r;
    r.Denominacion = filas::Texto(q, 1);
    r.Precio = filas::Numero(q, 2);
    r.IvaReducido = filas::Texto(q, 3);
    r.Coste = filas::Numero(q, 4);
    tr.rollback();
    return r;
}

std::optional<TVehiculo> LeeVehiculo(fb::Attachment& db, const QString& Matricula) {
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    // The inner join with Articulos means a plate whose article is not in Articulos gives nothing,
    // just as an unknown plate does.
    q.setSql(QStringList{QStringLiteral("select V.CodigoFlota, V.Denominacion, V.Matricula, V.Articulo, "),
                         QStringLiteral("       Ar.Ventas, Ar.Denominacion as NombreArticulo, Ar.Iva from Vehiculo V, "
                                        "Articulos Ar"),
                         QStringLiteral("where V.Matricula = :InMatricula"),
                         QStringLiteral("  and V.Articulo = Ar.CodigoArticulos")});
    q.param(QStringLiteral("InMatricula")).setString(Matricula);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TVehiculo v;
    v.Denominacion = q.field(1).asString().trimmed();
    v.Matricula = q.field(2).asString().trimmed();
    v.Articulo = q.field(3).asString().trimmed();
    v.Ventas = q.field(4).asString().trimmed();
    v.NombreArticulo = q.field(5).asString().trimmed();
    v.Iva = q.field(6).asString();
    tr.rollback();
    return v;
}

QString CompletaMatricula(fb::Attachment& db, const QString& Inicio) {
    // The rows are ordered by plate, so the first is the lowest plate not below Inicio. For
    // example, plates 1234ABC and 5678XYZ with Inicio "2" lead to 5678XYZ.
    return filas::LeeTexto(db,
                           {QStringLiteral("select Matricula, Denominacion from Vehiculo"),
                            QStringLiteral("where Matricula >= :InMatricula"), QStringLiteral("order by Matricula")},
                           {{QStringLiteral("InMatricula"), fb::Value(Inicio)}});
}

void PreparaVehiculoNuevo(TIBDataGet& vehiculos) {
    vehiculos.close();
    // The commit keeps what the dataset's transaction held before the select is replaced.
    if (vehiculos.transaction() && vehiculos.transaction()->active()) vehiculos.transaction()->commit();
    vehiculos.selectSql =
        QStringList{QStringLiteral("select * from Vehiculo"), QStringLiteral("where CodigoFlota is null")};
    if (!vehiculos.transaction()) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    vehiculos.transaction()->start();
    vehiculos.open();
}

void ReabreLineas(TIBDataGet& lineas) {
    fb::Transaction* tr = lineas.transaction();
    if (tr && !tr->active()) tr->start();
    if (!lineas.active()) lineas.open();
}

double GrabaLinea(TDMProcesos& procesos, TIBDataGet& lineas, bool nueva, double Primario,
                  const std::function<void(fb::DataSet&)>& rellena) {
    fb::Transaction* tr = lineas.transaction();
    if (!tr) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    // An edit returns the key it was given; only a new line replaces it.
    double clave = Primario;
    try {
        // An unposted insert or edit is discarded before the commit. The commit therefore keeps
        // only what was already posted.
        if (lineas.state() == fb::DataSetState::Insert || lineas.state() == fb::DataSetState::Edit) lineas.cancel();
        if (tr->active()) tr->commit();
        if (nueva) {
            procesos.Ejecuta(procesos.SPNuevaLineaVentas);
            // The new key is read from the COD output of SPNuevaLineaVentas. This happens before
            // the lines' transaction is begun again below.
            clave = procesos.SPNuevaLineaVentas.Salida(QStringLiteral("COD")).asDouble();
        }
        // The lines' transaction is begun under the guard. Leaving this scope without the commit
        // at 419 ends it unsaved.
        fb::TransactionGuard guard(*tr);
        lineas.open();
        if (nueva) {
            lineas.append();
            lineas.fieldByName(QStringLiteral("Primario")).setFloat(clave);
        } else {
            // The line is located by the Primario that was passed in. If no line has it, the
            // failure is thrown and handled by the catch below.
            if (!lineas.locate(QStringLiteral("Primario"), fb::Value(Primario)))
                throw fb::Error(QStringLiteral("Linea No Existe ..."));
            lineas.edit();
        }
        rellena(lineas);
        // The line's amounts are worked out as it is posted; the triggers total the document.
        lineas.post();
        guard.commit();
    } catch (...) {
        try {
            // Cancel is called only on an open dataset that is still in insert or edit state.
            if (lineas.state() != fb::DataSetState::Browse && lineas.active()) lineas.cancel();
            if (tr->active()) fb::rollbackQuietly(*tr);
            // The lines are reopened so the grid shows them again after the failure.
            ReabreLineas(lineas);
        } catch (const std::exception& r) {
            // The save's own failure is the one told.
            qCWarning(lcNegocio) << "Líneas sin reabrir:" << r.what();
        }
        // The original exception is rethrown unchanged, whatever its type.
        throw;
    }
    return clave;
}

}  // namespace EstudiosVentas
