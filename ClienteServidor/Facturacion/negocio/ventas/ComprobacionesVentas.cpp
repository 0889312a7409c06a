/*
 * Looks up what the sales screen checks as it is typed, against Vehiculo, Cuentas, Articulos,
 * ReferenciasClientes and CabVentas. The three text checks go through PrimerValor, which binds one
 * text parameter and hands the read to filas::LeeTexto. The reference reads open their own guard
 * on base_, and the header count uses filas::LeeValor. An empty string or nullopt stands for no
 * row.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ComprobacionesVentas.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The first column of a one-row look-up, empty when there is no row; read only, so rolled back.
QString PrimerValor(fb::Attachment& db, const QStringList& sql, const QString& parametro, const QString& valor) {
    // Wraps the single text parameter as an fb::Value so every text check shares this one call.
    return filas::LeeTexto(db, sql, {{parametro, fb::Value(valor)}});
}

}  // namespace

QString ComprobacionesVentas::Matricula(const QString& matricula) {
    return PrimerValor(base_,
                       {QStringLiteral("select Matricula from Vehiculo"),
                        QStringLiteral(" where Matricula = :InMatricula")},
                       QStringLiteral("InMatricula"), matricula);
}

QString ComprobacionesVentas::Cuenta(const QString& cuenta) {
    return PrimerValor(base_,
                       {QStringLiteral("select CodigoCuentas from Cuentas"),
                        QStringLiteral("where CodigoCuentas = :InOperario")},
                       QStringLiteral("InOperario"), cuenta);
}

QString ComprobacionesVentas::CuentaVentasArticulo(const QString& articulo) {
    return PrimerValor(base_,
                       {QStringLiteral("select Ventas from Articulos"),
                        QStringLiteral("where CodigoArticulos = :InArticulo")},
                       QStringLiteral("InArticulo"), articulo);
}

// Gives nullopt only when the reference has no row. A row with a blank IvaReducido gives an empty
// string, so callers can tell a blank value from a missing reference.
std::optional<QString> ComprobacionesVentas::IvaReducidoReferencia(qint32 referencia) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("Select IvaReducido From ReferenciasClientes"),
                         QStringLiteral("Where CodigoReferenciasClientes = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setInteger(referencia);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    return q.field(QStringLiteral("IvaReducido")).asString().trimmed();
}

// Reads fields by column name. CodigoReferenciasClientes is selected but not stored.
std::optional<TReferenciaCliente> ComprobacionesVentas::ReferenciaCliente(qint32 referencia) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select CodigoReferenciasClientes, Denominacion, Precio, "),
                         QStringLiteral("       IvaReducido, VerObservaciones, Obs1, Obs2 from ReferenciasClientes"),
                         QStringLiteral("where CodigoReferenciasClientes = :InReferencia")});
    q.param(QStringLiteral("InReferencia")).setInteger(referencia);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TReferenciaCliente r;
    r.Denominacion = q.field(QStringLiteral("Denominacion")).asString().trimmed();
    r.Precio = q.field(QStringLiteral("Precio")).asDouble();
    r.IvaReducido = q.field(QStringLiteral("IvaReducido")).asString().trimmed();
    r.VerObservaciones = q.field(QStringLiteral("VerObservaciones")).asString().trimmed();
    r.Obs1 = q.field(QStringLiteral("Obs1")).asString();
    r.Obs2 = q.field(QStringLiteral("Obs2")).asString();
    return r;
}

// factura is trimmed before binding but periodo is not. Example: an invoice number carried by
// three of the period's headers gives 3, and an unknown number gives 0.
int ComprobacionesVentas::CabecerasFactura(const QString& factura, const QString& periodo) {
    return filas::LeeValor(base_,
                           {QStringLiteral("Select Count( Factura ) as NumeroFacturas from CabVentas"),
                            QStringLiteral("where Factura = :InFactura"), QStringLiteral("  and Periodo = :InPeriodo")},
                           {{QStringLiteral("InFactura"), fb::Value(factura.trimmed())},
                            {QStringLiteral("InPeriodo"), fb::Value(periodo)}})
        .asInteger();
}
