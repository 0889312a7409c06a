/*
 * Each function reads through a transaction of its own on db and returns plain values. SumaPeso,
 * ValoresExportacion and TextoFirma end theirs with an explicit rollback, DosColumnas leaves it to
 * the guard's destruction, and TesoreriaFormaPago goes through filas::LeeTexto. The export column
 * name used in ValoresExportacion's SQL comes only from the fixed mapping of window tags.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ObservacionesVentas.h"

#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ObservacionesVentas {

namespace {

// Window tag to export column; any other tag gives nullptr.
const char* ColumnaExportacion(int tag) {
    switch (tag) {
        case 1: return "CondicionVenta";
        case 2: return "CondicionEntrega";
        case 3: return "FormaEnvio";
        case 4: return "EmpresaTte";
        case 5: return "PuertoSalida";
        case 6: return "PuertoDestino";
        default: return nullptr;
    }
}

// Reads the first two columns of every row, trimmed, in the order of the given SQL.
Lista DosColumnas(fb::Attachment& db, const QStringList& sql) {
    fb::TransactionGuard lectura(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &lectura.transaction());
    s.setSql(sql);
    Lista l;
    for (s.execQuery(); !s.eof(); s.next())
        l.emplace_back(s.field(0).asString().trimmed(), s.field(1).asString().trimmed());
    return l;
}

}  // namespace

double SumaPeso(fb::Attachment& db, bool pedido, double Documento) {
    fb::TransactionGuard g(db);
    fb::Statement q(&db, &g.transaction());
    // The pedido flag picks LinPedidosVentas or LinVentas; the document key is bound as a
    // parameter.
    q.setSql(QStringList{pedido ? QStringLiteral("select sum( Peso ) as SumaPeso from LinPedidosVentas")
                                : QStringLiteral("select sum( Peso ) as SumaPeso from LinVentas"),
                         QStringLiteral(" where Documento = :InDocumento")});
    q.param(QStringLiteral("InDocumento")).setDouble(Documento);
    q.execQuery();
    // No row or a null sum (a document without lines) gives 0.
    const double suma = q.eof() || q.field(0).isNull() ? 0.0 : q.field(0).asDouble();
    q.close();
    g.rollback();
    return suma;
}

QStringList ValoresExportacion(fb::Attachment& db, int tag) {
    const char* columna = ColumnaExportacion(tag);
    // An unknown tag returns an empty list without touching the database.
    if (!columna) return {};
    const QString c = QLatin1String(columna);
    fb::TransactionGuard g(db);
    fb::Statement q(&db, &g.transaction());
    // The column name is inserted as text; it can only be one of the six names of
    // ColumnaExportacion.
    q.setSql(QStringList{QStringLiteral("select Distinct %1 from CabVentas").arg(c),
                         QStringLiteral(" where TrimM( %1 ) <> ''").arg(c)});
    q.execQuery();
    QStringList valores;
    // The select has no order clause, so the values come back in whatever order the database
    // returns them.
    for (; !q.eof(); q.next()) valores << q.field(0).asString().trimmed();
    q.close();
    g.rollback();
    return valores;
}

QString TextoFirma(fb::Attachment& db, double Documento) {
    fb::TransactionGuard g(db);
    fb::Statement q(&db, &g.transaction());
    q.setSql(QStringList{QStringLiteral("select * from Firmas"), QStringLiteral("where Documento = :InDocumento"),
                         QStringLiteral("order by Numero")});
    q.param(QStringLiteral("InDocumento")).setDouble(Documento);
    q.execQuery();
    QString texto;
    // The FIRMA pieces are trimmed one by one and joined in Numero order with nothing between
    // them.
    for (; !q.eof(); q.next()) texto += q.field(QStringLiteral("FIRMA")).asString().trimmed();
    q.close();
    g.rollback();
    return texto;
}

Lista Bancos(fb::Attachment& db) {
    return DosColumnas(db, {QStringLiteral("select CodigoBanco, Denominacion from VBanco"),
                            QStringLiteral("order by CodigoBanco")});
}

Lista FormasPago(fb::Attachment& db) {
    return DosColumnas(db, {QStringLiteral("select CodigoFormasPago, Denominacion from FormasPago"),
                            QStringLiteral("order by CodigoFormasPago")});
}

QString TesoreriaFormaPago(fb::Attachment& db, qint32 FormaPago) {
    // The payment method code is bound as a parameter.
    return filas::LeeTexto(db,
                           {QStringLiteral("select Tesoreria from FormasPago"),
                            QStringLiteral(" where CodigoFormasPago = :InCodigoFormasPago")},
                           {{QStringLiteral("InCodigoFormasPago"), fb::Value(FormaPago)}});
}

}  // namespace ObservacionesVentas
