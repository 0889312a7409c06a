/*
 * Recomputes a sales order header from its stored lines. Recalcula reads the header's
 * prompt-payment rate and date, sums the lines overall and by VAT class, and passes those sums to
 * Calcula, which gets its rates from TantoIvaClase. It then writes the result back in two updates,
 * the second one adding the header's charges and classes 3 to 5 into Total. Every query runs on
 * one statement inside one transaction guard, so each query is closed before the next setSql.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/TotalesPedidos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/VencimientosPedidos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// A null column reads as zero, so missing sums and rates give 0.
double Z(const fb::Value& v) { return v.isNull() ? 0 : v.asDouble(); }

}  // namespace


double TotalesPedidos::TantoIvaClase(int Clase, const QDate& Fecha, const std::array<double, 5>& IvasEmpresa) {
    // Classes outside 1 to 5 have no rate and give 0, which also keeps the IvasEmpresa index in
    // range.
    if (Clase < 1 || Clase > 5) return 0;
    // Only classes 1 and 2 have dated rates, and an invalid date goes straight to the company
    // rate. Example: class 2 on 2011-03-01 is not before the first date but is before the second,
    // so it gives 18.
    if (Clase <= 2 && Fecha.isValid()) {
        if (Fecha < QDate(2010, 6, 30)) return Clase == 1 ? 7 : 16;
        if (Fecha < QDate(2012, 9, 1)) return Clase == 1 ? 8 : 18;
    }
    // Class c reads IvasEmpresa[c - 1], so class 3 takes the company's third rate.
    return IvasEmpresa[static_cast<size_t>(Clase - 1)];
}

TTotalesPedido TotalesPedidos::Calcula(const TSumasLineasPedido& s, double ProntoPago, const QDate& Fecha,
                                       const std::array<double, 5>& IvasEmpresa) {
    TTotalesPedido t;
    t.TotalUnidades = s.Unidades;
    t.TotalImporte = s.Importe;
    t.TotalIva = s.Iva;
    t.Total = s.Total;
    t.BaseDivisa = s.BaseDivisa;
    // The discount on the currency base is a percentage and is not rounded. Example: 2 on 500
    // gives 10, and TotalDivisa 490.
    t.DescuentoDivisa = ProntoPago == 0 ? 0 : ProntoPago * s.BaseDivisa / 100;
    t.TotalDivisa = t.BaseDivisa - t.DescuentoDivisa;
    // The loop is inclusive up to 5 so that it covers all six slots: 0 is exempt and 1 to 5 are
    // the classes.
    for (int c = 0; c <= 5; ++c) {
        const double importe = s.ImporteClase[static_cast<size_t>(c)];
        const double dto = ProntoPago == 0 ? 0 : ProntoPago * importe / 100;
        const double base = importe - dto;
        const size_t i = static_cast<size_t>(c);
        // Example: importe 1000 with ProntoPago 2.5 gives a discount of 25 and a base of 975; with
        // a company rate of 21 its VAT is 204.75.
        t.Descuento[i] = FuncionesTexto::Redondea(dto, 2);
        // Only the exempt base is rounded. Class bases stay unrounded, and their VAT is worked out
        // on the unrounded base and then rounded.
        if (c == 0) {
            t.Base[i] = FuncionesTexto::Redondea(base, 2);
        } else {
            t.Base[i] = base;
            t.Iva[i] = FuncionesTexto::Redondea(base * TantoIvaClase(c, Fecha, IvasEmpresa) / 100, 2);
        }
        // The header has no columns for classes 3 to 5, so their base and VAT are gathered here
        // for the second update to add into Total.
        if (c >= 3) t.OtrasClases += t.Base[i] + t.Iva[i];
    }
    return t;
}

bool TotalesPedidos::Recalcula(double Documento, bool Vencimientos, double* Total) {
    // The guard owns the transaction; any return or exception before g.commit() leaves nothing
    // committed.
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Statement s(&m_.DMFactu().DataFactu, &g.transaction());
    // Every parameter, Documento included, is bound as a double.
    const auto param = [&s](const char* nombre, double valor) { s.param(QLatin1String(nombre)).setDouble(valor); };

    s.setSql(QStringList{QStringLiteral("select TantoProntoPago, FechaPedido from CabPedidosVentas"),
                         QStringLiteral("where Documento = :InDocumento")});
    param("InDocumento", Documento);
    s.execQuery();
    // With no header or no order date, it returns false before any write, because the rates depend
    // on the date.
    if (s.eof() || s.field(1).isNull()) {
        s.close();
        return false;
    }
    // A null prompt-payment rate becomes 0, which Calcula treats as no discount.
    const double prontoPago = Z(s.field(0));
    const QDate fecha = s.field(1).asDate();
    s.close();

    TSumasLineasPedido sumas;
    // An aggregate with no group by yields one row even for an order with no lines; its null sums
    // read as zero.
    s.setSql(QStringList{
        QStringLiteral("select Sum( Li.TotalUnidades ) as Unidad, Sum( Li.CuotaIva ) as Iva, Sum( Li.Importe ) as Importe,"),
        QStringLiteral("       Sum( Li.Total ) as Total, Sum( Li.ImporteDivisa ) as BaseDivisa"),
        QStringLiteral("from LinPedidosVentas Li"), QStringLiteral("where Li.Documento = :InDocumento")});
    param("InDocumento", Documento);
    s.execQuery();
    if (!s.eof()) {
        sumas.Unidades = Z(s.field(0));
        sumas.Iva = Z(s.field(1));
        sumas.Importe = Z(s.field(2));
        sumas.Total = Z(s.field(3));
        sumas.BaseDivisa = Z(s.field(4));
    }
    s.close();
    // An empty class counts as exempt; a class the company has no rate for does too.
    // The class stays text here: an empty one would not convert to a number on the server.
    s.setSql(QStringList{QStringLiteral("select Li.TipoIva, Sum( Li.Importe ) from LinPedidosVentas Li"),
                         QStringLiteral("where Li.Documento = :InDocumento"),
                         QStringLiteral("group by Li.TipoIva")});
    param("InDocumento", Documento);
    s.execQuery();
    while (!s.eof()) {
        // A null class, or a text that is not a whole number, gives 0. Groups such as " 2" and "2"
        // both land in slot 2 through the +=. Anything outside 1 to 5, such as 7, adds to the
        // exempt slot.
        const int clase = s.field(0).isNull() ? 0 : s.field(0).asString().trimmed().toInt();
        sumas.ImporteClase[static_cast<size_t>(clase >= 1 && clase <= 5 ? clase : 0)] += Z(s.field(1));
        s.next();
    }
    s.close();

    const TRegistroAp& ap = m_.Ap();
    // The company's five rates are passed in class order.
    const TTotalesPedido t = Calcula(sumas, prontoPago, fecha, {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5});

    // The first update writes the figures taken from the lines; only the exempt class and classes
    // 1 and 2 have columns.
    s.setSql(QStringList{
        QStringLiteral("update CabPedidosVentas"),
        QStringLiteral("set TotalUnidades = :InTotalUnidades, TotalImporte = :InTotalImporte, TotalIva = :InTotalIva,"),
        QStringLiteral("    Total = :InTotal, BaseDivisa = :InBaseDivisa, DescuentoDivisa = :InDescuentoDivisa,"),
        QStringLiteral("    TotalDivisa = :InTotalDivisa,"),
        QStringLiteral("    Base1 = :InBase1, Iva1 = :InIva1, DescuentoIva1 = :InDescuentoIva1,"),
        QStringLiteral("    Base2 = :InBase2, Iva2 = :InIva2, DescuentoIva2 = :InDescuentoIva2,"),
        QStringLiteral("    BaseExento = :InBaseExento, DescuentoExento = :InDescuentoExento"),
        QStringLiteral("where Documento = :InDocumento")});
    param("InTotalUnidades", t.TotalUnidades);
    param("InTotalImporte", t.TotalImporte);
    param("InTotalIva", t.TotalIva);
    param("InTotal", t.Total);
    param("InBaseDivisa", t.BaseDivisa);
    param("InDescuentoDivisa", t.DescuentoDivisa);
    param("InTotalDivisa", t.TotalDivisa);
    param("InBase1", t.Base[1]);
    param("InIva1", t.Iva[1]);
    param("InDescuentoIva1", t.Descuento[1]);
    param("InBase2", t.Base[2]);
    param("InIva2", t.Iva[2]);
    param("InDescuentoIva2", t.Descuento[2]);
    param("InBaseExento", t.Base[0]);
    param("InDescuentoExento", t.Descuento[0]);
    param("InDocumento", Documento);
    s.execQuery();
    s.close();

    // This update rebuilds Total and TotalDivisa from the columns the previous update just wrote
    // plus the header's charges. It replaces the values that update set, so it must run after it.
    s.setSql(QStringList{
        QStringLiteral("update CabPedidosVentas"),
        QStringLiteral("set Total = z(BaseExento) + z(Base1) + z(Iva1) + z(Base2) + z(Iva2) + z(ImporteEmbalaje) +"),
        QStringLiteral("    z(ImporteFlete) + z(ImporteSeguro) + z(ImporteInspeccion) +"),
        QStringLiteral("    cast( :InOtrasClases as double precision ),"),
        QStringLiteral("    TotalDivisa = z(BaseDivisa) + z(EmbalajeDivisa) + z(FleteDivisa) + z(SeguroDivisa) + "
                       "z(InspeccionDivisa)"),
        QStringLiteral("where Documento = :InDocumento")});
    param("InOtrasClases", t.OtrasClases);
    param("InDocumento", Documento);
    s.execQuery();
    s.close();

    // The instalments split the Total just written, on the same statement and transaction; their
    // result is not used.
    if (Vencimientos) VencimientosPedidos::Escribe(s, Documento);

    // A null pointer skips the read.
    if (Total) {
        s.setSql(QStringList{QStringLiteral("select Total from CabPedidosVentas"),
                             QStringLiteral("where Documento = :InDocumento")});
        param("InDocumento", Documento);
        s.execQuery();
        *Total = s.eof() ? 0 : Z(s.field(0));
        s.close();
    }
    // Committing only after every write keeps the returned Total equal to what is stored.
    g.commit();
    return true;
}
