// The van-sales touch search's reads; every typed text goes in as a parameter.
#include "ClienteServidor/Facturacion/negocio/ventas/BusquedaAutoVenta.h"

#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The rows of one read, rolled back on the way out.
std::vector<filas::Fila> Lee(fb::Attachment& db, const QStringList& Sql, const filas::Parametros& Parametros) {
    // The guard is never committed, so the read's transaction is rolled back when it leaves scope,
    // after filas::Consulta has built the rows.
    fb::TransactionGuard g(db);
    return filas::Consulta(g.transaction(), Sql, Parametros);
}

// The Codigo column is read as a number and narrowed to qint64, so any fraction is dropped.
qint64 Codigo(const filas::Fila& f) { return qint64(f.N("Codigo")); }

}  // namespace

QString BusquedaAutoVenta::NumeroDocumento(const QString& Texto) {
    // Keeps the first character, then pads up to the next five characters on the left with zeros
    // and keeps the last five: "A12" gives "A" plus "0000012" cut to "00012", so "A00012".
    // Characters past the sixth are dropped, and an empty text gives "00000".
    return Texto.left(1) + (QStringLiteral("00000") + Texto.mid(1, 5)).right(5);
}

std::vector<TClienteAutoVenta> BusquedaAutoVenta::Clientes(fb::Attachment& db, const QString& Texto) {
    std::vector<TClienteAutoVenta> filas;
    // The same text goes to both the name and the code condition, so a fragment found in either
    // returns the account; Firebird's containing ignores case, and an empty text matches every
    // customer.
    for (const filas::Fila& f :
         Lee(db,
             {QStringLiteral("select Codigo, Denominacion from Cuentas"),
              QStringLiteral(" where ( Denominacion containing :InDenominacion or"),
              QStringLiteral("         Codigo containing :InCodigo )"), QStringLiteral("   and TipoCuenta = 'CLI'"),
              QStringLiteral(" order by Denominacion")},
             {{QStringLiteral("InDenominacion"), fb::Value(Texto)}, {QStringLiteral("InCodigo"), fb::Value(Texto)}}))
        filas.push_back({Codigo(f), f.T("Denominacion")});
    return filas;
}

std::vector<TArticuloAutoVenta> BusquedaAutoVenta::Articulos(fb::Attachment& db, const QString& Texto) {
    std::vector<TArticuloAutoVenta> filas;
    // Articles marked hidden (Visible 'No') or obsolete (Obsoleto 'Si') are left out, the marks
    // compared after TrimM.
    for (const filas::Fila& f :
         Lee(db,
             {QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
              QStringLiteral(" where ( Denominacion containing :InDenominacion or"),
              QStringLiteral("         CodigoArticulos containing :InCodigoArticulos )"),
              QStringLiteral("   and TrimM( Visible ) <> 'No'"), QStringLiteral("   and TrimM( Obsoleto ) <> 'Si'"),
              QStringLiteral(" order by Denominacion")},
             {{QStringLiteral("InDenominacion"), fb::Value(Texto)},
              {QStringLiteral("InCodigoArticulos"), fb::Value(Texto)}}))
        filas.push_back({f.T("CodigoArticulos"), f.T("Denominacion")});
    return filas;
}

std::vector<TVentaAutoVenta> BusquedaAutoVenta::Ventas(fb::Attachment& db, const QString& Texto,
                                                       const QString& Periodo) {
    // Name and customer code are matched against the raw text, but invoice and delivery note
    // against its padded form, so "A12" finds invoice "A00012" as well as a name holding "A12".
    const QString numero = NumeroDocumento(Texto);
    std::vector<TVentaAutoVenta> filas;
    for (const filas::Fila& f :
         Lee(db,
             {QStringLiteral("select Albaran, Factura, FechaDocumento, Codigo, Denominacion from CabVentas"),
              QStringLiteral(" where ( Denominacion containing :InDenominacion or"),
              QStringLiteral("         Codigo containing :InCodigo or"),
              QStringLiteral("         Factura containing :InFactura or"),
              QStringLiteral("         Albaran containing :InAlbaran )"), QStringLiteral("   and Periodo = :InPeriodo"),
              QStringLiteral(" order by FechaDocumento, Documento")},
             {{QStringLiteral("InDenominacion"), fb::Value(Texto)},
              {QStringLiteral("InCodigo"), fb::Value(Texto)},
              {QStringLiteral("InFactura"), fb::Value(numero)},
              {QStringLiteral("InAlbaran"), fb::Value(numero)},
              {QStringLiteral("InPeriodo"), fb::Value(Periodo)}})) {
        TVentaAutoVenta v;
        v.Albaran = f.T("Albaran");
        v.Factura = f.T("Factura");
        v.FechaDocumento = f.T("FechaDocumento");
        v.Codigo = Codigo(f);
        v.Denominacion = f.T("Denominacion");
        filas.push_back(std::move(v));
    }
    return filas;
}
