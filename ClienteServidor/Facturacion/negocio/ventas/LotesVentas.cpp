/*
 * Reads lot balances and lot rows of an article through statements on the held attachment, each
 * call in a transaction guard of its own. Each row becomes a plain struct, with null quantities
 * read as 0. LeeLinea and LotesDisponibles give what CambiaLote needs: the line's article and
 * units, and the purchase lot to move them to. CambiaLote is the only method that writes, deleting
 * and inserting in a single committed transaction.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/LotesVentas.h"

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

QStringList LotesVentas::SentenciaLotes(bool separaFechas) {
    QStringList l;
    l << (separaFechas ? QStringLiteral("select Pr.ExArticulo, Pr.ExLote, PR.ExFecha, ")
                       : QStringLiteral("select Pr.ExArticulo, Pr.ExLote, max(PR.ExFecha) as ExFecha, "));
    l << QStringLiteral("       Sum( Pr.ExCompras ) as ExCompras, ") << QStringLiteral("       Sum( Pr.ExVentas ) as ExVentas,")
      << QStringLiteral("       Sum( Pr.ExConsumidas ) as ExConsumidas,")
      << QStringLiteral("       Sum( Pr.ExPRoducidas ) as ExProducidas,")
      << QStringLiteral("       Sum( Pr.ExCompras) - sum(Pr.ExVentas) + ")
      << QStringLiteral("       sum( Pr.ExProducidas ) - sum(Pr.ExConsumidas) as ExActuales")
      << QStringLiteral("  from PrLotes( :InArticulo ) Pr") << QStringLiteral(" where TrimM( ExLote ) <> '' ");
    l << (separaFechas ? QStringLiteral(" group by Pr.ExArticulo, Pr.ExLote, Pr.ExFecha")
                       : QStringLiteral(" group by Pr.ExArticulo, Pr.ExLote"));
    l << QStringLiteral(" having Sum( z(Pr.ExCompras) - z(Pr.ExVentas) + ")
      << QStringLiteral("             z(PR.ExProducidas) - z(PR.ExConsumidas) ) <> 0");
    // Only the dated form is ordered; the per-lot form comes in whatever order the server returns.
    if (separaFechas) l << QStringLiteral(" order by Pr.ExFecha");
    return l;
}

std::vector<SaldoLote> LotesVentas::SaldosLotes(const QString& articulo, bool separaFechas) {
    std::vector<SaldoLote> filas;
    fb::TransactionGuard tr(base_);  // a read: rolled back on the way out
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(SentenciaLotes(separaFechas));
    // The article is bound whole here, unlike LotesArticulo and LeeLinea, which cut it to 20
    // characters.
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.execQuery();
    // The balance is computed with nulls as 0, so a quantity shown reads the same way.
    auto cifra = [&q](const char* campo) { return q.field(QLatin1String(campo)).isNull() ? 0.0 : q.field(QLatin1String(campo)).asDouble(); };
    for (; !q.eof(); q.next()) {
        SaldoLote s;
        // Codes come back trimmed of surrounding blanks.
        s.ExArticulo = q.field(QStringLiteral("ExArticulo")).asString().trimmed();
        s.ExLote = q.field(QStringLiteral("ExLote")).asString().trimmed();
        s.ExFecha = q.field(QStringLiteral("ExFecha")).asDateTime();
        s.ExCompras = cifra("ExCompras");
        s.ExVentas = cifra("ExVentas");
        s.ExProducidas = cifra("ExProducidas");
        s.ExConsumidas = cifra("ExConsumidas");
        // The query's ExActuales column is not read; the balance is rebuilt from the four sums,
        // e.g. 10 bought, 4 sold, 0 produced and 1 consumed gives 5.
        s.ExActuales = s.ExCompras - s.ExVentas + s.ExProducidas - s.ExConsumidas;
        filas.push_back(s);
    }
    return filas;
}

std::vector<LoteArticulo> LotesVentas::LotesArticulo(const QString& articulo) {
    std::vector<LoteArticulo> lotes;
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    // Rows come oldest first only because of this ORDER BY on the procedure's output.
    q.setSql(QStringList{QStringLiteral("select * from PrSacaLote( :InArticulo )"), QStringLiteral(" order by ExFecha")});
    // Cut to 20 characters before binding, so a 25-character code is searched by its first 20.
    q.param(QStringLiteral("InArticulo")).setString(articulo.left(20));
    q.execQuery();
    auto cifra = [&q](const char* campo) { return q.field(QLatin1String(campo)).isNull() ? 0.0 : q.field(QLatin1String(campo)).asDouble(); };
    for (; !q.eof(); q.next()) {
        LoteArticulo l;
        l.ExLote = q.field(QStringLiteral("ExLote")).asString().trimmed();
        l.ExFecha = q.field(QStringLiteral("ExFecha")).asDateTime();
        l.ExCompras = cifra("ExCompras");
        l.ExVentas = cifra("ExVentas");
        lotes.push_back(l);
    }
    return lotes;
}

// Only the first row is read; when there is none, the out parameters are left as the caller passed
// them.
bool LotesVentas::LeeLinea(double origenVenta, QString& articulo, double& totalUnidades) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Articulo, TotalUnidades, PiezaNumero"), QStringLiteral("  from LinVentas"),
                         QStringLiteral(" where Primario = :InPrimario")});
    q.param(QStringLiteral("InPrimario")).setDouble(origenVenta);
    q.execQuery();
    const bool hay = !q.eof();
    if (hay) {
        // Trimmed first and then cut to 20, so blanks do not use up the 20 characters.
        articulo = q.field(QStringLiteral("Articulo")).asString().trimmed().left(20);
        // A null unit count reads as 0.
        totalUnidades = q.field(QStringLiteral("TotalUnidades")).isNull() ? 0.0 : q.field(QStringLiteral("TotalUnidades")).asDouble();
    }
    return hay;
}

std::vector<LoteDisponible> LotesVentas::LotesDisponibles(const QString& articulo) {
    std::vector<LoteDisponible> filas;
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    // Disponibles > 0 also leaves out rows where Disponibles is null, since a comparison with null
    // is not true.
    q.setSql(QStringList{QStringLiteral("select * from Lotes"), QStringLiteral(" where Articulo = :InArticulo"),
                         QStringLiteral("   and Disponibles > 0")});
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.execQuery();
    auto cifra = [&q](const char* campo) { return q.field(QLatin1String(campo)).isNull() ? 0.0 : q.field(QLatin1String(campo)).asDouble(); };
    for (; !q.eof(); q.next()) {
        LoteDisponible l;
        // Primario is read without a null check; Seccion and Proveedor read null as 0.
        l.Primario = q.field(QStringLiteral("Primario")).asInt64();
        l.Seccion = q.field(QStringLiteral("Seccion")).isNull() ? 0 : q.field(QStringLiteral("Seccion")).asInteger();
        l.Articulo = q.field(QStringLiteral("Articulo")).asString().trimmed();
        l.LoteCompra = q.field(QStringLiteral("LoteCompra")).asString().trimmed();
        l.Proveedor = q.field(QStringLiteral("Proveedor")).isNull() ? 0 : q.field(QStringLiteral("Proveedor")).asInteger();
        l.Compradas = cifra("Compradas");
        l.Producidas = cifra("Producidas");
        l.Vendidas = cifra("Vendidas");
        l.Usadas = cifra("Usadas");
        l.Disponibles = cifra("Disponibles");
        l.Fecha = q.field(QStringLiteral("Fecha")).asDateTime();
        filas.push_back(l);
    }
    return filas;
}

void LotesVentas::CambiaLote(double origenVenta, const LoteDisponible& lote, double totalUnidades) {
    // Deleting and inserting in one transaction: a failed insert must not leave the line without lot.
    fb::TransactionGuard tr(base_);
    // Every allocation row of the line is removed, however many lots it was split over.
    fb::Statement borra(&base_, &tr.transaction());
    borra.setSql(QStringList{QStringLiteral("delete from LotVentas"), QStringLiteral(" where OrigenVenta = :InOrigenVenta")});
    borra.param(QStringLiteral("InOrigenVenta")).setDouble(origenVenta);
    borra.execQuery();
    // The new row's key comes from generator GELotVentas inside the insert itself, so no separate
    // counter call is needed.
    fb::Statement anade(&base_, &tr.transaction());
    anade.setSql(QStringList{QStringLiteral("insert into LotVentas( Primario, OrigenLote,"),
                             QStringLiteral("                       Seccion, Unidades,"),
                             QStringLiteral("                       OrigenVenta, Articulo,"),
                             QStringLiteral("                       Lote )"),
                             QStringLiteral("               values( Gen_Id( GELotVentas, 1 ), :InOrigenLote,"),
                             QStringLiteral("                       :InSeccion, :InUnidades,"),
                             QStringLiteral("                       :InOrigenVenta, :InArticulo,"),
                             QStringLiteral("                       :InLote )")});
    anade.param(QStringLiteral("InOrigenLote")).setInteger(lote.Primario);
    anade.param(QStringLiteral("InSeccion")).setInteger(lote.Seccion);
    // The units are those the caller passes, not read from the line again here.
    anade.param(QStringLiteral("InUnidades")).setDouble(totalUnidades);
    anade.param(QStringLiteral("InOrigenVenta")).setDouble(origenVenta);
    anade.param(QStringLiteral("InArticulo")).setString(lote.Articulo);
    // The allocation stores the purchase lot code, while OrigenLote points at the Lotes row by its
    // Primario.
    anade.param(QStringLiteral("InLote")).setString(lote.LoteCompra);
    anade.execQuery();
    tr.commit();
}
