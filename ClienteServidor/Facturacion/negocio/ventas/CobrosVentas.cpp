#include "ClienteServidor/Facturacion/negocio/ventas/CobrosVentas.h"

#include <vector>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The headers of the period that carry the number in that column.
std::vector<double> Documentos(fb::Transaction& t, CobrosVentas::Numero c, const QString& Numero,
                               const QString& Periodo) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select Documento from CabVentas"),
                         c == CobrosVentas::Numero::Factura ? QStringLiteral(" where Factura = :InNumero ")
                                                            : QStringLiteral(" where Albaran = :InNumero "),
                         QStringLiteral("   and Periodo = :InPeriodo ")});
    s.param(QStringLiteral("InNumero")).setString(Numero);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    std::vector<double> documentos;
    for (; !s.eof(); s.next()) documentos.push_back(s.field(0).asDouble());
    s.close();
    return documentos;
}

}  // namespace

void CobrosVentas::Marca(Numero c, const QString& Numero, const QString& Periodo, bool Marcar, const QDate& Fecha) {
    const bool factura = c == Numero::Factura;
    fb::TransactionGuard g(base_);
    fb::Statement u(&base_, &g.transaction());
    QStringList sql{QStringLiteral("update TotVentas")};
    if (factura)
        sql << (Marcar ? QStringLiteral("   set Cobrada = 'Si'") : QStringLiteral("   set Cobrada = Null"));
    else if (Marcar)
        sql << QStringLiteral("   set CobradoAlbaran = 'Si',")
            << QStringLiteral("       FechaCobroAlbaran = :InFechaCobroAlbaran");
    else
        sql << QStringLiteral("   set CobradoAlbaran = Null, FechaCobroAlbaran = null");
    sql << QStringLiteral(" where Documento = :InDocumento");
    u.setSql(sql);
    for (double documento : Documentos(g.transaction(), c, Numero, Periodo)) {
        u.param(QStringLiteral("InDocumento")).setDouble(documento);
        if (!factura && Marcar) u.param(QStringLiteral("InFechaCobroAlbaran")).setValue(fb::Value(Fecha));
        u.execQuery();
        u.close();
    }
    g.commit();
}

void CobrosVentas::CancelaCobro(const QString& Factura, const QString& Periodo) {
    fb::TransactionGuard g(base_);
    fb::Statement tot(&base_, &g.transaction());
    tot.setSql(QStringList{QStringLiteral("update TotVentas"), QStringLiteral("   set Cobrado = 0, FechaCobro = null"),
                           QStringLiteral(" where Documento = :InDocumento"), QStringLiteral("   and (    Cobrado <> 0 "),
                           QStringLiteral("         or FechaCobro is not null ) ")});
    fb::Statement cab(&base_, &g.transaction());
    cab.setSql(QStringList{QStringLiteral("update CabVentas"), QStringLiteral("   set ACuenta = 0"),
                           QStringLiteral(" where Documento = :InDocumento"), QStringLiteral("   and Z( ACuenta ) <> 0")});
    for (double documento : Documentos(g.transaction(), Numero::Factura, Factura, Periodo)) {
        for (fb::Statement* s : {&tot, &cab}) {
            s->param(QStringLiteral("InDocumento")).setDouble(documento);
            s->execQuery();
            s->close();
        }
    }
    g.commit();
}

CobrosVentas::TCobrado CobrosVentas::Cobrado(const QString& Factura, const QString& Periodo, bool Contabilizada) {
    fb::TransactionGuard lectura(base_);  // a read: rolled back on the way out
    fb::Statement s(&base_, &lectura.transaction());
    if (Contabilizada) {
        s.setSql(QStringList{QStringLiteral("select sum( Cobrado ) as Cobrado from Tesoreria"),
                             QStringLiteral(" where Factura = :InFactura"),
                             QStringLiteral("   and Extract( year from FechaFra ) = :InPeriodo")});
        s.param(QStringLiteral("InPeriodo")).setInteger(Periodo.toInt());
    } else {
        s.setSql(QStringList{QStringLiteral("select sum( TV.Cobrado ) as Cobrado, "),
                             QStringLiteral("       Max( TV.FechaCobro ) as FechaCobro,"),
                             QStringLiteral("       Max( TV.CajaCobro ) as CajacOBRO"),
                             QStringLiteral("  from CabVentas CV, TotVentas TV"),
                             QStringLiteral(" where CV.Documento = TV.Documento"),
                             QStringLiteral("   and CV.Factura = :InFactura"),
                             QStringLiteral("   and CV.Periodo = :InPeriodo")});
        s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    }
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.execQuery();
    const auto valor = [&](const char* campo) { return s.eof() ? QString() : s.field(QLatin1String(campo)).asString(); };
    TCobrado c;
    c.Cobrado = valor("Cobrado");
    if (!Contabilizada) {
        c.FechaCobro = valor("FechaCobro");
        c.CajaCobro = valor("CajaCobro");
    }
    s.close();
    return c;
}
