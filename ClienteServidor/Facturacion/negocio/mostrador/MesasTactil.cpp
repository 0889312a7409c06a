/*
 * Reads the touch counter's tables from the work table Tickets and moves them. Estados,
 * MesaOcupada and LineasCocina each read in a read-only TransactionGuard that they commit at the
 * end. CambiaMesa is the only writer and returns its row count. EstadoDeLinea and CambiaTarifa are
 * plain rules with no database access.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/MesasTactil.h"

#include <QStringList>
#include <algorithm>

#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace MesasTactil {

namespace {

using negocio::kSoloLectura;

}  // namespace

TEstadoMesa EstadoDeLinea(const QString& Denominacion, double Recuperado, int Comensales) {
    TEstadoMesa e;
    if (Denominacion.contains(QLatin1String("Ticket")) || Denominacion.contains(QLatin1String("Factura")) ||
        Denominacion.contains(QLatin1String("Albaran"))) {
        e.Estado = EstadoMesa::Pendiente;
        return e;
    }
    e.Estado = int(Recuperado) != 0 ? EstadoMesa::Recuperada : EstadoMesa::Abierta;
    e.Comensales = QString::number(Comensales);
    return e;
}

std::map<int, TEstadoMesa> Estados(fb::Attachment& db, int Caja, const std::vector<int>& Mesas) {
    std::map<int, TEstadoMesa> estados;
    // Every requested table starts as Libre, so a table with no matching line keeps that state.
    for (int m : Mesas) estados[m] = TEstadoMesa{};
    if (Mesas.empty()) return estados;
    // One query covers the range from the smallest to the largest table. For tables {3, 10}, the
    // lines of tables 4 to 9 are read too and dropped at the map lookup.
    const auto [menor, mayor] = std::minmax_element(Mesas.begin(), Mesas.end());
    // One read for the whole map: each table's lines come in key order and the first decides.
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select Mesa, Denominacion, Recuperado, Comensales from Tickets"),
                         QStringLiteral(" where Mesa between :InDesde and :InHasta"),
                         QStringLiteral("   and z(Documento) <> 0"), QStringLiteral("   and z(Caja) = :InCaja"),
                         QStringLiteral(" order by Mesa, Primario")});
    s.param(QStringLiteral("InDesde")).setInteger(*menor);
    s.param(QStringLiteral("InHasta")).setInteger(*mayor);
    s.param(QStringLiteral("InCaja")).setInteger(Caja);
    int anterior = -1;
    for (s.execQuery(); !s.eof(); s.next()) {
        const int mesa = s.field(QStringLiteral("Mesa")).asInteger();
        // Only each table's first line, the lowest Primario, is used. anterior is updated before
        // the lookup, so the later lines of a table not asked for are skipped too.
        if (mesa == anterior) continue;
        anterior = mesa;
        auto it = estados.find(mesa);
        if (it == estados.end()) continue;
        const fb::Value& den = s.field(QStringLiteral("Denominacion"));
        const fb::Value& rec = s.field(QStringLiteral("Recuperado"));
        const fb::Value& com = s.field(QStringLiteral("Comensales"));
        // Null columns arrive as an empty description, 0 recovered and 0 diners.
        it->second = EstadoDeLinea(den.isNull() ? QString() : den.asString(), rec.isNull() ? 0 : rec.asDouble(),
                                   com.isNull() ? 0 : com.asInteger());
    }
    s.close();
    t.commit();
    return estados;
}

// Unlike Estados, any line at the till counts here, with or without a document number.
bool MesaOcupada(fb::Attachment& db, int Caja, int Mesa) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select count( * ) as Numero from Tickets"),
                         QStringLiteral(" where Mesa = :InMesa"), QStringLiteral("   and z(Caja) = :InCaja")});
    s.param(QStringLiteral("InMesa")).setInteger(Mesa);
    s.param(QStringLiteral("InCaja")).setInteger(Caja);
    s.execQuery();
    const int n = s.field(QStringLiteral("Numero")).asInteger();
    s.close();
    t.commit();
    return n > 0;
}

// Every line whose Mesa equals Origen moves, whatever its till. For Origen 0 alone, the till
// condition and its parameter are both added. The destination is not checked, and the count is the
// statement's affected rows.
int CambiaMesa(fb::Attachment& db, int Origen, int Destino, int Caja) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    QStringList sql{QStringLiteral("update Tickets"), QStringLiteral("   set Mesa  = :InMesaDestino"),
                    QStringLiteral(" where Mesa  = :InMesaOrigen")};
    // The bar's lines are each till's own ticket: another till's bar stays where it is.
    if (Origen == 0) sql << QStringLiteral("   and z(Caja) = :InCaja");
    s.setSql(sql);
    s.param(QStringLiteral("InMesaDestino")).setInteger(Destino);
    s.param(QStringLiteral("InMesaOrigen")).setInteger(Origen);
    if (Origen == 0) s.param(QStringLiteral("InCaja")).setInteger(Caja);
    s.execQuery();
    const int n = s.rowsAffected();
    s.close();
    t.commit();
    return n;
}

// With HoraNocturna 22, at 14h tariff 1 gives 2, 2 gives 1 and 3 gives 1. At 23h or 6h, tariff 1
// gives 2 with the warning, and any other stays with Cambiada false. Without a night hour, 1 gives
// 2, 2 gives 3, 3 gives 4 and 4 gives 1 (4 % 4 + 1). A tariff outside 1..4 stays, with Cambiada
// still true.
TCambioTarifa CambiaTarifa(int TarifaActiva, int Hora, int HoraNocturna) {
    TCambioTarifa c;
    c.Tarifa = TarifaActiva;
    if (HoraNocturna != 0) {
        if (Hora > 6 && Hora < HoraNocturna) {
            c.Tarifa = TarifaActiva == 1 ? 2 : 1;
        } else if (TarifaActiva == 1) {
            c.Tarifa = 2;
            c.AvisoNocturna = true;
        } else {
            c.Cambiada = false;
        }
        return c;
    }
    if (TarifaActiva >= 1 && TarifaActiva <= 4) c.Tarifa = TarifaActiva % 4 + 1;
    return c;
}

// Returns the lines of every till at that table. The join also drops lines whose article is not in
// Articulos. Texts are trimmed, and null units become 0.
std::vector<TLineaCocina> LineasCocina(fb::Attachment& db, int Mesa) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select TI.Articulo, TI.Denominacion, TI.Unidades"),
                         QStringLiteral("  from Tickets TI, Articulos AR"),
                         QStringLiteral(" where TI.Articulo = AR.CodigoArticulos"),
                         QStringLiteral("   and Mesa = :InMesa"), QStringLiteral("   and TrimM( TI.Servido ) <> 'Si'"),
                         QStringLiteral("   and TrimM( AR.Caduca ) <> 'Si'"), QStringLiteral(" order by TI.Primario")});
    s.param(QStringLiteral("InMesa")).setInteger(Mesa);
    std::vector<TLineaCocina> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        TLineaCocina l;
        l.Articulo = s.field(0).asString().trimmed();
        l.Denominacion = s.field(1).asString().trimmed();
        l.Unidades = s.field(2).isNull() ? 0 : s.field(2).asDouble();
        r.push_back(l);
    }
    s.close();
    t.commit();
    return r;
}

}  // namespace MesasTactil
