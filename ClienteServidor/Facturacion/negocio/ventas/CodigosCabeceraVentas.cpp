/*
 * Looks up sales-header data by a code. FilaCodigo is the shared helper: it opens a guard on
 * dm.DataFactu, lets filas::PrimeraPorCodigo run the query and stop at the first row, then copies
 * that row into a vector of fb::Value. The Lee and Existe functions either map those columns by
 * position or only test that a row came back. The remaining functions take the Attachment directly
 * and run their own statement under a guard they never commit.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/CodigosCabeceraVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

// Copies every column of the first row before closing, so callers index the vector by position in
// the select list.
std::optional<std::vector<fb::Value>> FilaCodigo(TDMFactu& dm, const QStringList& sql, const fb::Value& codigo) {
    fb::TransactionGuard guard(dm.DataFactu);
    fb::Statement s(&dm.DataFactu, &guard.transaction());
    if (!filas::PrimeraPorCodigo(s, sql, codigo)) return std::nullopt;
    std::vector<fb::Value> fila;
    for (int i = 0; i < s.fieldCount(); ++i) fila.push_back(s.field(i));
    s.close();
    return fila;
}

namespace CodigosCabeceraVentas {

std::optional<TReferenciaCliente> LeeReferenciaCliente(TDMFactu& dm, qint32 Codigo) {
    const auto fila =
        FilaCodigo(dm,
                   {QStringLiteral("Select CodigoReferenciasClientes, Retencion, "),
                    QStringLiteral("       FormaPago, TantoRetencion, IvaReducido From ReferenciasClientes"),
                    QStringLiteral("Where CodigoReferenciasClientes = :InCodigo")},
                   Codigo);
    if (!fila) return std::nullopt;
    const auto& f = *fila;
    TReferenciaCliente r;
    // Indices follow the select list: 0 code, 1 Retencion, 2 FormaPago, 3 TantoRetencion, 4
    // IvaReducido. Reordering the select changes these.
    r.Codigo = f[0].asInteger();
    r.Retencion = f[1].asString().trimmed();
    r.FormaPago = f[2].asInteger();
    r.TantoRetencion = f[3].asDouble();
    r.IvaReducido = f[4].asString().trimmed();
    return r;
}

std::optional<TVehiculo> LeeVehiculo(TDMFactu& dm, qint32 Flota) {
    const auto fila = FilaCodigo(dm,
                                 {QStringLiteral("Select CodigoFlota, Cliente, Matricula From Vehiculo"),
                                  QStringLiteral("Where CodigoFlota = :InCodigo")},
                                 Flota);
    if (!fila) return std::nullopt;
    // Column 0 (CodigoFlota) only serves the query; the struct takes Cliente from index 1 and
    // Matricula from index 2.
    return TVehiculo{(*fila)[1].asInteger(), (*fila)[2].asString().trimmed()};
}

bool ExisteCliente(TDMFactu& dm, qint32 Codigo) {
    return FilaCodigo(dm, {QStringLiteral("select Codigo from VClientes"), QStringLiteral(" where Codigo = :InCodigo")},
                      Codigo)
        .has_value();
}

// Numero is trimmed before binding. :InCodigo appears twice, so a match on either Pedido or Orden
// counts, and first 1 keeps the read to one row.
bool ExistePedido(TDMFactu& dm, const QString& Numero) {
    return FilaCodigo(dm,
                      {QStringLiteral("select first 1 Documento from CabPedidosVentas"),
                       QStringLiteral(" where Pedido = :InCodigo or Orden = :InCodigo")},
                      Numero.trimmed())
        .has_value();
}

// Only rows with EmitidoRecibido 'Emitido' for that invoice and date count. The invoice is
// reported collected only when a row exists and the wrapped sum is nonzero.
bool FacturaConCobros(fb::Attachment& db, const QDate& FechaFra, const QString& Factura) {
    fb::TransactionGuard guard(db);
    fb::Statement s(&db, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select z(sum( Cobrado )) from Tesoreria"),
                         QStringLiteral(" where Factura = :InFactura"), QStringLiteral("   and FechaFra = :InFechaFra"),
                         QStringLiteral("   and EmitidoRecibido = :InEmitido")});
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.param(QStringLiteral("InFechaFra")).setValue(FechaFra);
    s.param(QStringLiteral("InEmitido")).setString(QStringLiteral("Emitido"));
    s.execQuery();
    const bool cobrada = !s.eof() && s.field(0).asDouble() != 0;
    s.close();
    return cobrada;
}

// "starting with" matches every invoice number that begins with Serie. Max over no rows is null,
// and that is checked before asDate so the result is a null QDate.
QDate UltimaFechaFactura(fb::Attachment& db, const QString& Periodo, const QString& Serie) {
    fb::TransactionGuard guard(db);
    fb::Statement s(&db, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select Max( FechaFra ) from CabVentas"),
                         QStringLiteral(" where Periodo = :InPeriodo"),
                         QStringLiteral("   and Factura starting with :InSerieFactura")});
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.param(QStringLiteral("InSerieFactura")).setString(Serie);
    s.execQuery();
    const QDate ultima = s.eof() || s.field(0).isNull() ? QDate() : s.field(0).asDate();
    s.close();
    return ultima;
}

// With no customer for the code, p is returned with every field empty.
TParteNaviera LeeParteNaviera(fb::Attachment& db, qint32 Codigo) {
    TParteNaviera p;
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Denominacion, Direccion, Poblacion, Postal, Provincia, Pais"),
                         QStringLiteral("  from VClientes"), QStringLiteral(" where Codigo = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    q.execQuery();
    if (q.eof()) return p;
    p.Denominacion = q.field(0).asString().trimmed();
    p.Direccion = q.field(1).asString().trimmed();
    p.Poblacion = q.field(2).asString().trimmed();
    p.Postal = q.field(3).asString().trimmed();
    p.Provincia = q.field(4).asString().trimmed();
    p.Pais = q.field(5).asString().trimmed();
    return p;
}

// The period is bound as text, and reading the single value is left to filas::LeeTexto.
QString UltimoAlbaran(fb::Attachment& db, const QString& Periodo) {
    return filas::LeeTexto(db,
                           {QStringLiteral("select Max( Albaran ) as Albaran from CabVentas"),
                            QStringLiteral("where Periodo = :InPeriodo")},
                           {{QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
}

}  // namespace CodigosCabeceraVentas
