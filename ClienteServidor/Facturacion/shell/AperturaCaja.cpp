/*
 * Supports the till opening: Pregunta builds the confirmation text with the day's short date.
 * Graba looks up yesterday's Caja row for warehouse 1 and the given till, then either updates its
 * DiaSiguiente or inserts a new row carrying only the key fields and that amount. The lookup and
 * the write share one transaction, which is committed only after the write succeeds.
 */
#include "ClienteServidor/Facturacion/shell/AperturaCaja.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace AperturaCaja {

QString Pregunta(const QDate& Hoy) {
    return QStringLiteral("Esta Ud. Seguro de Aplicar Inicio de Caja del Día ") + FuncionesFechas::FechaCorta(Hoy);
}

void Graba(TDMFactu& dm, const QDate& Hoy, int NumeroCaja, double Importe) {
    // The row is the previous day's: its "next day" amount is what today's till starts with.
    const QString ayer = FuncionesFechas::FechaCorta(Hoy.addDays(-1));
    fb::TransactionGuard t(dm.DataFactu);

    // 0 stands for "no row found" and chooses the insert branch below.
    qint64 primario = 0;
    {
        // Kept in its own scope, so the lookup statement is closed and gone before the write
        // statement is prepared on the same transaction.
        fb::Statement q(&dm.DataFactu, &t.transaction());
        q.setSql(QStringList{QStringLiteral("select Primario from Caja"), QStringLiteral("where Fecha = :InFecha"),
                             QStringLiteral("  and Almacen = :InAlmacen"),
                             QStringLiteral("  and NumeroCaja = :InNumeroCaja")});
        // Fecha is matched as the short-date text, the same form the insert writes, so a row
        // inserted here is found on the next opening.
        q.param(QStringLiteral("InFecha")).setString(ayer);
        q.param(QStringLiteral("InAlmacen")).setInteger(1);
        q.param(QStringLiteral("InNumeroCaja")).setInteger(NumeroCaja);
        q.execQuery();
        // When several rows match, only the first one returned is updated.
        if (!q.eof()) primario = q.field(QStringLiteral("Primario")).asInt64();
        q.close();
    }

    // The update and the insert use the same statement object; only their SQL and key parameters
    // differ. DiaSiguiente is bound after the branch for both.
    fb::Statement s(&dm.DataFactu, &t.transaction());
    if (primario != 0) {
        s.setSql(QStringList{QStringLiteral("update Caja"), QStringLiteral("   set DiaSiguiente = :DiaSiguiente"),
                             QStringLiteral(" where Primario = :InPrimario")});
        s.param(QStringLiteral("InPrimario")).setInteger(primario);
    } else {
        // The key comes from generator GeCaja, advanced by 1 for each insert.
        s.setSql(QStringList{
            QStringLiteral("insert into Caja( Primario, Almacen, Fecha, UnCentimo, DosCentimos, CincoCentimos, "),
            QStringLiteral("                  DiezCentimos, VeinteCentimos, CincuentaCentimos, UnEuro, DosEuros, "
                           "CincoEuros,"),
            QStringLiteral("                  DiezEuros, VeinteEuros, CincuentaEuros, CienEuros, DoscientosEuros, "
                           "QuinientosEuros,"),
            QStringLiteral("                  Ventas, Caja, Tarjetas, ACuenta, Tickets, Inicial, DebeCaja, RealCaja, "
                           "NumeroCaja, RetiraCaja, DiaSiguiente, ChequeGourmet, ACredito"),
            QStringLiteral(" ) "),
            QStringLiteral("           Values( Gen_Id( GeCaja, 1 ), :InAlmacen, :InFecha, :UnCentimo, :DosCentimos, "
                           ":CincoCentimos, "),
            QStringLiteral("                                        :DiezCentimos, :VeinteCentimos, "
                           ":CincuentaCentimos, :UnEuro, :DosEuros, :CincoEuros,"),
            QStringLiteral("                                        :DiezEuros, :VeinteEuros, :CincuentaEuros, "
                           ":CienEuros, :DoscientosEuros, :QuinientosEuros,"),
            QStringLiteral("                                        :Ventas, :Caja, :Tarjetas, :ACuenta, :Tickets, "
                           ":Inicial, :DebeCaja, :RealCaja, :NumeroCaja, :RetiraCaja, :DiaSiguiente, "
                           ":ChequeGourmet, :ACredito"),
            QStringLiteral(" )")});
        // Every other amount of the row stays null.
        s.param(QStringLiteral("InFecha")).setString(ayer);
        s.param(QStringLiteral("NumeroCaja")).setInteger(NumeroCaja);
        s.param(QStringLiteral("InAlmacen")).setInteger(1);
    }
    // With Importe 150.00 and till 2, yesterday's row for warehouse 1 and till 2 ends with
    // DiaSiguiente = 150.00, whether it was found or is being created.
    s.param(QStringLiteral("DiaSiguiente")).setDouble(Importe);
    s.execQuery();
    t.commit();
}

}  // namespace AperturaCaja
