// The van-sales touch search's reads; every typed text goes in as a parameter.
#include "ClienteServidor/Facturacion/negocio/ventas/BusquedaAutoVenta.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

qint64 Codigo(const fb::Value& v) { return v.isNull() ? 0 : qint64(v.asDouble()); }

QString Texto(const fb::Value& v) { return v.isNull() ? QString() : v.asString().trimmed(); }

}  // namespace

QString BusquedaAutoVenta::NumeroDocumento(const QString& Texto) {
    return Texto.left(1) + (QStringLiteral("00000") + Texto.mid(1, 5)).right(5);
}

std::vector<TClienteAutoVenta> BusquedaAutoVenta::Clientes(const QString& Texto) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select Codigo, Denominacion from Cuentas"),
                         QStringLiteral(" where ( Denominacion containing :InDenominacion or"),
                         QStringLiteral("         Codigo containing :InCodigo )"),
                         QStringLiteral("   and TipoCuenta = 'CLI'"), QStringLiteral(" order by Denominacion")});
    s.param(QStringLiteral("InDenominacion")).setString(Texto);
    s.param(QStringLiteral("InCodigo")).setString(Texto);
    std::vector<TClienteAutoVenta> filas;
    for (s.execQuery(); !s.eof(); s.next())
        filas.push_back({Codigo(s.field(0)), ::Texto(s.field(1))});
    s.close();
    return filas;
}

std::vector<TArticuloAutoVenta> BusquedaAutoVenta::Articulos(const QString& Texto) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                         QStringLiteral(" where ( Denominacion containing :InDenominacion or"),
                         QStringLiteral("         CodigoArticulos containing :InCodigoArticulos )"),
                         QStringLiteral("   and TrimM( Visible ) <> 'No'"),
                         QStringLiteral("   and TrimM( Obsoleto ) <> 'Si'"), QStringLiteral(" order by Denominacion")});
    s.param(QStringLiteral("InDenominacion")).setString(Texto);
    s.param(QStringLiteral("InCodigoArticulos")).setString(Texto);
    std::vector<TArticuloAutoVenta> filas;
    for (s.execQuery(); !s.eof(); s.next()) filas.push_back({::Texto(s.field(0)), ::Texto(s.field(1))});
    s.close();
    return filas;
}

std::vector<TVentaAutoVenta> BusquedaAutoVenta::Ventas(const QString& Texto, const QString& Periodo) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{
        QStringLiteral("select Albaran, Factura, FechaDocumento, Codigo, Denominacion from CabVentas"),
        QStringLiteral(" where ( Denominacion containing :InDenominacion or"),
        QStringLiteral("         Codigo containing :InCodigo or"),
        QStringLiteral("         Factura containing :InFactura or"),
        QStringLiteral("         Albaran containing :InAlbaran )"),
        QStringLiteral("   and Periodo = :InPeriodo"),
        QStringLiteral(" order by FechaDocumento, Documento")});
    const QString numero = NumeroDocumento(Texto);
    s.param(QStringLiteral("InDenominacion")).setString(Texto);
    s.param(QStringLiteral("InCodigo")).setString(Texto);
    s.param(QStringLiteral("InFactura")).setString(numero);
    s.param(QStringLiteral("InAlbaran")).setString(numero);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    std::vector<TVentaAutoVenta> filas;
    for (s.execQuery(); !s.eof(); s.next()) {
        TVentaAutoVenta v;
        v.Albaran = ::Texto(s.field(0));
        v.Factura = ::Texto(s.field(1));
        v.FechaDocumento = ::Texto(s.field(2));
        v.Codigo = Codigo(s.field(3));
        v.Denominacion = ::Texto(s.field(4));
        filas.push_back(std::move(v));
    }
    s.close();
    return filas;
}
