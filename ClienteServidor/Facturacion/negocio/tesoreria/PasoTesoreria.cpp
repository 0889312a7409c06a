/*
 * Finds the sales invoices and purchase entries of a period that have an amount but no bill of
 * their side in Tesoreria, and sorts each into the first step it still lacks. It also runs the
 * sales posting's treasury step for one invoice. Pendientes reads both sides in one transaction
 * through LeePendientes, over the select that SelectPendientes builds, and Aviso only turns that
 * result into text. FacturaVentas calls a stored procedure for the invoice's receipts and reads
 * the invoice's totals and method. For sales paid at once it then marks the bills collected, with
 * everything committed together at the end.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/PasoTesoreria.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <cmath>

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace PasoTesoreria {

namespace {

// Rounds to cents by scaling: 3.14159 becomes 314.159, is rounded to 314 and comes back as 3.14.
double Redondea2(double v) { return std::round(v * 100.0) / 100.0; }

// One side's invoices of the period with an amount and no bill of that side in the period's
// year, with what their step needs: method code (absent when unknown), its marks, whether they
// have receipts and whether they are posted (sales) or closed (purchases).
QStringList SelectPendientes(bool compra) {
    // One select serves both sides and only the names change. Purchases read CabCompras and
    // TotCompras by Entrada, with 'Recibido' bills and DocumentoCerrado; sales read CabVentas and
    // TotVentas by Factura, with 'Emitido' bills and Contabilizada. Columns 0 to 5 are the number,
    // the method code (null when the left join finds no method), Prevision, Contabiliza, the
    // posted-or-closed mark and the count of that side's receipts with the same number and period.
    const QString cab = compra ? QStringLiteral("CabCompras") : QStringLiteral("CabVentas");
    const QString tot = compra ? QStringLiteral("TotCompras") : QStringLiteral("TotVentas");
    const QString numero = compra ? QStringLiteral("Entrada") : QStringLiteral("Factura");
    const QString lado = compra ? QStringLiteral("'Recibido'") : QStringLiteral("'Emitido'");
    const QString hecho = compra ? QStringLiteral("DocumentoCerrado") : QStringLiteral("Contabilizada");
    return {QStringLiteral("select C.%1, max( F.CodigoFormasPago ), max( TrimM( F.Prevision ) ),").arg(numero),
            QStringLiteral("       max( TrimM( F.Contabiliza ) ), max( TrimM( T.%1 ) ),").arg(hecho),
            QStringLiteral("       ( select count(*) from RecibosTesoreria R"),
            QStringLiteral("          where R.EmitidoRecibido = %1 and R.Factura = C.%2").arg(lado, numero),
            QStringLiteral("            and R.Periodo = C.Periodo )"),
            QStringLiteral("  from %1 C join %2 T on T.Documento = C.Documento").arg(cab, tot),
            QStringLiteral("  left join FormasPago F on F.CodigoFormasPago = C.FormaPago"),
            QStringLiteral(" where C.Periodo = :InPeriodo"),
            QStringLiteral("   and TrimM( C.%1 ) <> ''").arg(numero),
            QStringLiteral("   and not exists( select 1 from Tesoreria X"),
            QStringLiteral("                    where X.EmitidoRecibido = %1 and X.Factura = C.%2").arg(lado, numero),
            QStringLiteral("                      and Extract( Year from X.FechaFra ) = :InAnio )"),
            QStringLiteral(" group by C.Periodo, C.%1").arg(numero),
            QStringLiteral("having sum( Z( T.Totales ) ) <> 0"),
            QStringLiteral(" order by C.%1").arg(numero)};
}

void LeePendientes(fb::Transaction& tr, const QString& Periodo, bool compra, std::vector<FacturaSinEfectos>& r) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(SelectPendientes(compra));
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    // The year compared with the bills' invoice date is the period read as a whole number, so a
    // bill with the same number in another year does not count for this invoice.
    s.param(QStringLiteral("InAnio")).setInteger(FuncionesTexto::TextoToEntero(Periodo));
    for (s.execQuery(); !s.eof(); s.next()) {
        FacturaSinEfectos f;
        f.Factura = s.field(0).asString().trimmed();
        f.Compra = compra;
        const bool hecho = s.field(4).asString() == QLatin1String("Si");
        // The checks run in this order and the first match decides. An absent or zero method code
        // gives SinFormaPago before receipts are looked at. A method with Contabiliza No, or for
        // sales also Prevision No, gives FormaPagoSinTesoreria. A zero receipt count gives
        // SinRecibos. Only when all of these pass does the posted-or-closed mark choose between
        // skipping the row and SinContabilizar or SinCerrar.
        if (s.field(1).isNull() || s.field(1).asInteger() == 0) {
            f.Paso = Falta::SinFormaPago;
        } else if (s.field(3).asString() == QLatin1String("No") ||
                   (!compra && s.field(2).asString() == QLatin1String("No"))) {
            f.Paso = Falta::FormaPagoSinTesoreria;
        } else if (s.field(5).asInteger() == 0) {
            f.Paso = Falta::SinRecibos;
        } else if (hecho) {
            // Posted or closed with receipts and still no bill: the step ran without passing
            // them (a posting without payment methods); nothing a user step would change here.
            continue;
        } else {
            f.Paso = compra ? Falta::SinCerrar : Falta::SinContabilizar;
        }
        r.push_back(f);
    }
    s.close();
}

// Midnight of a day, the form in which the procedure's date range is bound.
QDateTime Momento(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

}  // namespace

// Sales are read before purchases into the same vector, and each side keeps the select's order by
// number. Both reads share one transaction, which is committed only after both succeed.
std::vector<FacturaSinEfectos> Pendientes(fb::Attachment& db, const QString& Periodo) {
    std::vector<FacturaSinEfectos> r;
    fb::TransactionGuard g(db);
    LeePendientes(g.transaction(), Periodo, false, r);
    LeePendientes(g.transaction(), Periodo, true, r);
    g.commit();
    return r;
}

QString Aviso(const std::vector<FacturaSinEfectos>& Pendientes) {
    struct Paso {
        bool compra;
        Falta falta;
        const char* texto;
    };
    // Each step names where the user takes it.
    static const Paso pasos[] = {
        {false, Falta::SinFormaPago, "sin Forma de Pago (columna FP de la Cabecera Ventas)"},
        {false, Falta::FormaPagoSinTesoreria, "con Forma de Pago que no pasa a Tesoreria (Contabiliza o Prevision No)"},
        {false, Falta::SinRecibos, "sin Recibos (se crean al Imprimir la Factura)"},
        {false, Falta::SinContabilizar, "sin Contabilizar (Enlace Contable pasa sus Recibos a Tesoreria)"},
        {true, Falta::SinFormaPago, "sin Forma de Pago (Cabecera Compras)"},
        {true, Falta::FormaPagoSinTesoreria, "con Forma de Pago que no se Contabiliza"},
        {true, Falta::SinRecibos, "sin Recibos (Configuracion, Cabeceras Compras: FormaPago Si, y Grabar o Imprimir)"},
        {true, Falta::SinCerrar,
         "sin Cerrar (Imprimir con Lista y Cierra Documento Compra, o Cierre Diario Compras)"},
    };
    QStringList ventas, compras;
    // Each table row adds at most one phrase to its side, so the phrases appear in the table's
    // order and purchase steps never land on the sales line.
    for (const Paso& p : pasos) {
        QStringList numeros;
        for (const FacturaSinEfectos& f : Pendientes)
            if (f.Compra == p.compra && f.Paso == p.falta) numeros << f.Factura;
        if (numeros.isEmpty()) continue;
        // A few numbers say which; a long list only counts.
        const QString cuales = numeros.size() <= 3 ? QStringLiteral(" ") + numeros.join(QLatin1Char(' '))
                                                   : QStringLiteral(" ") + QString::number(numeros.size());
        (p.compra ? compras : ventas) << cuales.mid(1) + QLatin1Char(' ') + QString::fromUtf8(p.texto);
    }
    // Sales come first, then purchases, one line each, with each side's phrases joined by "; ".
    // With no pending invoice both lists stay empty and the result is an empty string.
    QStringList lineas;
    if (!ventas.isEmpty()) lineas << QStringLiteral("Facturas sin Efectos en Tesoreria: ") + ventas.join(QStringLiteral("; "));
    if (!compras.isEmpty())
        lineas << QStringLiteral("Entradas sin Efectos en Tesoreria: ") + compras.join(QStringLiteral("; "));
    return lineas.join(QLatin1Char('\n'));
}

void FacturaVentas(fb::Attachment& db, const QString& Periodo, const QString& Factura, const QString& Caja,
                   bool IvaIncluido) {
    // The procedure gets this one invoice as both ends of its number range, plus a date range
    // covering the whole year that the period gives as a number.
    const int anio = FuncionesTexto::TextoToEntero(Periodo);
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // The procedure, the read and the update all run on the guard's transaction, so none of their
    // writes stand until the commit at the end.
    s.setSql(QStringLiteral("execute procedure prActualizaVentasTesoreria( :InPeriodo, :InFacturaD, :InFacturaH, "
                            ":InFechaD, :InFechaH, :InCaja )"));
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.param(QStringLiteral("InFacturaD")).setString(Factura);
    s.param(QStringLiteral("InFacturaH")).setString(Factura);
    s.param(QStringLiteral("InFechaD")).setDateTime(Momento(QDate(anio, 1, 1)));
    // The upper end is the first instant of the next year minus one millisecond, so the last day
    // of the year is included up to its final moment.
    s.param(QStringLiteral("InFechaH")).setDateTime(Momento(QDate(anio, 12, 31).addDays(1)).addMSecs(-1));
    s.param(QStringLiteral("InCaja")).setString(Caja);
    s.execQuery();
    s.close();

    // Collected at once: what the invoice row says of its method and of what was collected.
    s.setSql(QStringList{
        QStringLiteral("select max( C.FechaFra ), max( TrimM( C.Ticket ) ), max( F.MedioPago ), max( F.Tesoreria ),"),
        QStringLiteral("       sum( Z( T.Cobrado ) ), sum( Z( T.Totales ) ), sum( Z( T.TotalIvaIncluido ) )"),
        QStringLiteral("  from CabVentas C join TotVentas T on T.Documento = C.Documento"),
        QStringLiteral("  left join FormasPago F on F.CodigoFormasPago = C.FormaPago"),
        QStringLiteral(" where C.Factura = :InFactura and C.Periodo = :InPeriodo")});
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    // The select holds only aggregates, so it returns one row even when no invoice matches. A null
    // invoice date is what marks that case: every value then falls back to empty or zero, and with
    // an empty medium no update runs.
    const bool hay = !s.eof() && !s.field(0).isNull();
    const QDateTime fecha = hay ? s.field(0).asDateTime() : QDateTime();
    const bool ticket = hay && !s.field(1).asString().isEmpty();
    const QString medio = hay ? s.field(2).asString().trimmed() : QString();
    const QString cuenta = hay ? s.field(3).asString().trimmed() : QString();
    const double cobrado = hay ? Redondea2(s.field(4).asDouble()) : 0;
    const double totales = hay ? Redondea2(s.field(5).asDouble()) : 0;
    const double ivaIncluido = hay ? Redondea2(s.field(6).asDouble()) : 0;
    s.close();
    // Cash counts as paid at once only when something was collected, while counter cash and credit
    // card count whatever was collected. A card sale with nothing collected is still updated, with
    // the amount chosen below.
    const bool alContado = (cobrado != 0 && medio == QLatin1String("Efectivo")) ||
                           medio == QLatin1String("Efectivo Mostrador") ||
                           medio == QString::fromUtf8("Tarjeta Crédito");
    if (alContado) {
        double importe = cobrado;
        // The amount is the collected sum when it is non-zero. Otherwise it is the VAT-inclusive
        // total for a ticket when IvaIncluido is set, or else the plain total. A card ticket with
        // Cobrado 0 and IvaIncluido set therefore writes TotalIvaIncluido.
        if (importe == 0) importe = (IvaIncluido && ticket) ? ivaIncluido : totales;
        s.setSql(QStringList{QStringLiteral("update Tesoreria"), QStringLiteral("   set FechaCP = :InFechaCobro, "),
                             QStringLiteral("       Tesoreria = :InCaja,"), QStringLiteral("       Cobrado = :InCobrado"),
                             QStringLiteral(" where Factura = :InFactura"),
                             QStringLiteral("   and FechaFra = :InFechaFra"),
                             // A payable of an entry with the same number and date is not this invoice's.
                             QStringLiteral("   and EmitidoRecibido = 'Emitido'")});
        // The invoice date serves both as the collection date and as part of the key that finds
        // the invoice's bills.
        s.param(QStringLiteral("InFechaCobro")).setDateTime(fecha);
        // The bills are collected into the method's own treasury account, or into Caja when the
        // method has none.
        s.param(QStringLiteral("InCaja")).setString(cuenta.isEmpty() ? Caja : cuenta);
        s.param(QStringLiteral("InCobrado")).setDouble(importe);
        s.param(QStringLiteral("InFactura")).setString(Factura);
        s.param(QStringLiteral("InFechaFra")).setDateTime(fecha);
        s.execQuery();
        s.close();
    }
    g.commit();
}

}  // namespace PasoTesoreria
