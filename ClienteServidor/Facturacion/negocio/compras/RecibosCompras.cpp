/*
 * Rebuilds the payables of a purchase entry in two steps on the caller's transaction. The entry's
 * totals are first read through the data module's totals query. PrActualizaRecibosCompras is then
 * executed with the amount, payment method, dates, supplier and warehouse taken from that row.
 * Nothing is committed here, so the caller's commit or rollback decides whether the payables
 * change.
 */
#include "ClienteServidor/Facturacion/negocio/compras/RecibosCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace RecibosCompras {

bool Actualiza(ModulosDatos& m, fb::Transaction& tr, const QString& Entrada, const QString& Periodo) {
    SentenciaSQL sql = m.DMFactu().MontaSQLTotalesCompras(Entrada);
    sql.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    fb::Statement t(tr.database(), &tr);
    AsignaSentencia(t, sql);
    t.execQuery();
    const auto texto = [&t](const char* c) { return t.field(QLatin1String(c)).asString().trimmed(); };
    // With no totals row, or with a document both closed ("Si") and listed ("Si"), false is
    // returned before the procedure runs, so nothing is written.
    if (t.eof() || (texto("DocumentoCerrado") == QLatin1String("Si") && texto("ListadaFactura") == QLatin1String("Si")))
        return false;
    const double ajuste = t.field(QStringLiteral("Ajuste")).asDouble();
    // A non-zero Ajuste replaces Liquido: Ajuste 0 with Liquido 1210 sends 1210, while Ajuste 1200
    // sends 1200.
    const double liquido = ajuste != 0 ? ajuste : t.field(QStringLiteral("Liquido")).asDouble();
    const int formaPago = FuncionesTexto::TextoToEntero(texto("FormaPago"));
    const fb::Value fechaFactura = t.field(QStringLiteral("FechaFra"));
    const int tercero = FuncionesTexto::TextoToEntero(texto("Codigo"));
    const int almacen = FuncionesTexto::TextoToEntero(texto("Almacen"));
    const QString suFactura = texto("SuFactura");
    const fb::Value suFecha = t.field(QStringLiteral("SuFecha"));
    // Every value is copied out before the read is closed, so the procedure can run on the same
    // transaction.
    t.close();

    fb::Statement p(tr.database(), &tr);
    p.setSql(QStringList{
        QStringLiteral(
            "execute procedure PrActualizaRecibosCompras( :InPeriodo, :InFactura, :InLiquido, :InFormaPago,"),
        QStringLiteral("  :InFechaFactura, :InTercero, :InAlmacen, :InSuFactura, :InSuFecha )")});
    p.param(QStringLiteral("InPeriodo")).setString(Periodo);
    p.param(QStringLiteral("InFactura")).setString(Entrada);
    p.param(QStringLiteral("InLiquido")).setDouble(liquido);
    p.param(QStringLiteral("InFormaPago")).setInteger(formaPago);
    p.param(QStringLiteral("InFechaFactura")).setValue(fechaFactura);
    p.param(QStringLiteral("InTercero")).setInteger(tercero);
    p.param(QStringLiteral("InAlmacen")).setInteger(almacen);
    p.param(QStringLiteral("InSuFactura")).setString(suFactura);
    p.param(QStringLiteral("InSuFecha")).setValue(suFecha);
    // A database error here reaches the caller; true comes back only after the procedure has run.
    p.execQuery();
    p.close();
    return true;
}

}  // namespace RecibosCompras
