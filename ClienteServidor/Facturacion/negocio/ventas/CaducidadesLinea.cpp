/*
 * Reads, adds and deletes the expiry rows of the Caducidad table that hang from one document line,
 * each tagged by side, 'C' for purchases and 'V' for sales. New keys come from the
 * SPNuevoCaducidad procedure, run in the processes module's transaction. Reads and deletes use the
 * invoicing database in a transaction of their own. Abre points a caller's dataset at the same
 * selection that Filas reads, so both list the rows in the same order.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/CaducidadesLinea.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

CaducidadesLinea::CaducidadesLinea(ModulosDatos& modulos) : modulos_(modulos) {}

QStringList CaducidadesLinea::Sentencia(quint8 lado) {
    // Any side other than Compra counts as a sale; rows come by expiry date, then by key when
    // dates are equal.
    return {QStringLiteral("select * from Caducidad"), QStringLiteral(" where PrimarioLinea = :InPrimarioLinea"),
            lado == Compra ? QStringLiteral(" and Tipo = 'C'") : QStringLiteral(" and Tipo = 'V'"),
            QStringLiteral(" order by FechaCaducidad, Primario")};
}

std::vector<FilaCaducidad> CaducidadesLinea::Filas(qint32 linea, quint8 lado) const {
    std::vector<FilaCaducidad> filas;
    fb::Attachment& db = modulos_.DMFactu().DataFactu;
    // The guard is not committed, so this transaction only serves the read.
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    q.setSql(Sentencia(lado));
    q.param(QStringLiteral("InPrimarioLinea")).setInteger(linea);
    q.execQuery();
    for (; !q.eof(); q.next()) {
        FilaCaducidad f;
        f.Primario = q.field(QStringLiteral("Primario")).asInt64();
        f.FechaCaducidad = q.field(QStringLiteral("FechaCaducidad")).asDateTime();
        // A null quantity is read as 0, so a sales row shows 0 purchases.
        f.Compras = q.field(QStringLiteral("Compras")).isNull() ? 0.0 : q.field(QStringLiteral("Compras")).asDouble();
        f.Ventas = q.field(QStringLiteral("Ventas")).isNull() ? 0.0 : q.field(QStringLiteral("Ventas")).asDouble();
        filas.push_back(f);
    }
    return filas;
}

qint64 CaducidadesLinea::Anade(qint32 linea, quint8 lado, const QString& articulo, const QDateTime& fecha, double cantidad) {
    TDMProcesos& procesos = modulos_.DMProcesos();
    fb::Attachment& db = modulos_.DMFactu().DataFactu;
    // The procedure and the insert run in the processes transaction, so the new key and its row
    // are committed together at the commit below.
    fb::TransactionGuard tr(procesos.TProcesos);
    procesos.SPNuevoCaducidad.ExecProc();
    const qint64 clave = procesos.SPNuevoCaducidad.Salida(QStringLiteral("COD")).asInt64();
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("insert into Caducidad( Primario, PrimarioLinea, CodigoArticulos, Tipo,"),
                         QStringLiteral("                       FechaCaducidad, Compras, Ventas )"),
                         QStringLiteral("     values( :InPrimario, :InPrimarioLinea, :InCodigoArticulos, :InTipo,"),
                         QStringLiteral("             :InFechaCaducidad, :InCompras, :InVentas )")});
    q.param(QStringLiteral("InPrimario")).setInteger(clave);
    q.param(QStringLiteral("InPrimarioLinea")).setInteger(linea);
    // The article code is cut to its first 20 characters.
    q.param(QStringLiteral("InCodigoArticulos")).setString(articulo.left(20));
    q.param(QStringLiteral("InTipo")).setString(Tipo(lado));
    // An invalid date, such as a default-built QDateTime, is stored as null.
    if (fecha.isValid())
        q.param(QStringLiteral("InFechaCaducidad")).setDateTime(fecha);
    else
        q.param(QStringLiteral("InFechaCaducidad")).setNull();
    auto& compras = q.param(QStringLiteral("InCompras"));
    auto& ventas = q.param(QStringLiteral("InVentas"));
    // Both quantities start null and only the side's column takes the amount: a purchase of 5
    // leaves Compras 5 and Ventas null.
    compras.setNull();
    ventas.setNull();
    (lado == Compra ? compras : ventas).setDouble(cantidad);
    q.execQuery();
    tr.commit();
    return clave;
}

void CaducidadesLinea::Borra(qint64 primario) {
    fb::Attachment& db = modulos_.DMFactu().DataFactu;
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    // A key with no row deletes nothing and raises no error here.
    q.setSql(QStringLiteral("delete from Caducidad where Primario = :InPrimario"));
    q.param(QStringLiteral("InPrimario")).setInteger(primario);
    q.execQuery();
    tr.commit();
}

void CaducidadesLinea::Abre(TIBDataGet& caducidad, qint32 linea, quint8 lado) {
    // The dataset is reset before the shared statement and the line's key are set, and then it is
    // opened.
    caducidad.NuevaSelect();
    caducidad.selectSql = Sentencia(lado);
    caducidad.param(QStringLiteral("InPrimarioLinea")).setInteger(linea);
    caducidad.open();
}

// Draws and commits a key on its own, without inserting any row.
qint64 CaducidadesLinea::NuevaClave() {
    TDMProcesos& procesos = modulos_.DMProcesos();
    fb::TransactionGuard tr(procesos.TProcesos);
    procesos.SPNuevoCaducidad.ExecProc();
    const qint64 clave = procesos.SPNuevoCaducidad.Salida(QStringLiteral("COD")).asInt64();
    tr.commit();
    return clave;
}
