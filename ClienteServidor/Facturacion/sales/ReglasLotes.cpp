#include "ClienteServidor/Facturacion/sales/ReglasLotes.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

ReglasLotes::ReglasLotes(TDMFactu& dm) : dm_(dm) {}

QStringList ReglasLotes::SentenciaLotes(bool separaFechas) {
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
    if (separaFechas) l << QStringLiteral(" order by Pr.ExFecha");
    return l;
}

bool ReglasLotes::SeparaFechas() const { return dm_.SacaItemConfiguracion(QStringLiteral("FechaFA")) != QLatin1String("No"); }

std::vector<SaldoLote> ReglasLotes::SaldosLotes(const QString& articulo) const {
    std::vector<SaldoLote> filas;
    fb::TransactionGuard tr(dm_.DataFactu);
    fb::Statement q(&dm_.DataFactu, &tr.transaction());
    q.setSql(SentenciaLotes(SeparaFechas()));
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.execQuery();
    // The balance is computed with nulls as 0, so a quantity shown reads the same way.
    auto cifra = [&q](const char* campo) { return q.field(QLatin1String(campo)).isNull() ? 0.0 : q.field(QLatin1String(campo)).asDouble(); };
    for (; !q.eof(); q.next()) {
        SaldoLote s;
        s.ExArticulo = q.field(QStringLiteral("ExArticulo")).asString().trimmed();
        s.ExLote = q.field(QStringLiteral("ExLote")).asString().trimmed();
        s.ExFecha = q.field(QStringLiteral("ExFecha")).asDateTime();
        s.ExCompras = cifra("ExCompras");
        s.ExVentas = cifra("ExVentas");
        s.ExProducidas = cifra("ExProducidas");
        s.ExConsumidas = cifra("ExConsumidas");
        s.ExActuales = s.ExCompras - s.ExVentas + s.ExProducidas - s.ExConsumidas;
        filas.push_back(s);
    }
    q.close();
    tr.commit();
    return filas;
}

bool ReglasLotes::LeeLinea(double origenVenta, QString& articulo, double& totalUnidades) const {
    fb::TransactionGuard tr(dm_.DataFactu);
    fb::Statement q(&dm_.DataFactu, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Articulo, TotalUnidades, PiezaNumero"), QStringLiteral("  from LinVentas"),
                         QStringLiteral(" where Primario = :InPrimario")});
    q.param(QStringLiteral("InPrimario")).setDouble(origenVenta);
    q.execQuery();
    const bool hay = !q.eof();
    if (hay) {
        articulo = q.field(QStringLiteral("Articulo")).asString().trimmed().left(20);
        totalUnidades = q.field(QStringLiteral("TotalUnidades")).isNull() ? 0.0 : q.field(QStringLiteral("TotalUnidades")).asDouble();
    }
    q.close();
    tr.commit();
    return hay;
}

std::vector<LoteDisponible> ReglasLotes::LotesDisponibles(const QString& articulo) const {
    std::vector<LoteDisponible> filas;
    fb::TransactionGuard tr(dm_.DataFactu);
    fb::Statement q(&dm_.DataFactu, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select * from Lotes"), QStringLiteral(" where Articulo = :InArticulo"),
                         QStringLiteral("   and Disponibles > 0")});
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.execQuery();
    auto cifra = [&q](const char* campo) { return q.field(QLatin1String(campo)).isNull() ? 0.0 : q.field(QLatin1String(campo)).asDouble(); };
    for (; !q.eof(); q.next()) {
        LoteDisponible l;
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
    q.close();
    tr.commit();
    return filas;
}

void ReglasLotes::CambiaLote(double origenVenta, const LoteDisponible& lote, double totalUnidades) {
    // Deleting and inserting in one transaction: a failed insert must not leave the line without lot.
    fb::TransactionGuard tr(dm_.DataFactu);
    fb::Statement borra(&dm_.DataFactu, &tr.transaction());
    borra.setSql(QStringList{QStringLiteral("delete from LotVentas"), QStringLiteral(" where OrigenVenta = :InOrigenVenta")});
    borra.param(QStringLiteral("InOrigenVenta")).setDouble(origenVenta);
    borra.execQuery();
    fb::Statement anade(&dm_.DataFactu, &tr.transaction());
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
    anade.param(QStringLiteral("InUnidades")).setDouble(totalUnidades);
    anade.param(QStringLiteral("InOrigenVenta")).setDouble(origenVenta);
    anade.param(QStringLiteral("InArticulo")).setString(lote.Articulo);
    anade.param(QStringLiteral("InLote")).setString(lote.LoteCompra);
    anade.execQuery();
    tr.commit();
}
