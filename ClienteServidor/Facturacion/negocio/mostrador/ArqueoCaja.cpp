/*
 * Builds a till's daily cash count. The day's figures are read from sales, treasury receipts and
 * payments, balanced against the counted coins and notes, and saved as one Caja row per day,
 * warehouse and till. ParametrosArqueo carries the till, warehouse, VAT mode and float settings
 * that the queries filter by, and FiguraArqueo carries the figures from one call to the next.
 * CalculaCaja reads fresh figures and ends with Cuadra, CargaCaja and RefrescaDia read back a
 * saved row, and GrabaCaja updates or inserts that row. Reads roll their own transaction back and
 * writes commit theirs, and the Bancos helpers list, add and delete the day's cash payments.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ArqueoCaja.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// These medium names are matched exactly in the sales filters, and kTarjetaCredito is also what
// sends a mixed receipt to card rather than cash.
const QString kEfectivoMostrador = QStringLiteral("Efectivo Mostrador");
const QString kTarjetaCredito = QStringLiteral("Tarjeta Crédito");

// Each date parameter is bound as a timestamp at 00:00 of the day.
fb::Value fecha(const QDate& d) { return fb::Value(QDateTime(d, QTime(0, 0))); }

// Picks the sales column to sum: the VAT-inclusive total when sales are priced with VAT, otherwise
// Totales.
QString importeVentas(bool ivaIncluido) {
    return ivaIncluido ? QStringLiteral("Tv.TotalIvaIncluido") : QStringLiteral("Tv.Totales");
}

// The day's documents of the till, by ticket or invoice date, and of the warehouse when asked.
void condicionesDia(SentenciaSQL& s, const ParametrosArqueo& P) {
    // Both parameters get the same day, so a document counts when either its ticket date or its
    // invoice date is that day.
    s << QStringLiteral("  and ( CV.FechaTic = :InFechaTic or")
      << QStringLiteral("        CV.FechaFra = :InFechaFra )");
    s.Parametro(QStringLiteral("InFechaTic"), fecha(P.Dia));
    s.Parametro(QStringLiteral("InFechaFra"), fecha(P.Dia));
}

// Adds the till filter, and adds the warehouse filter only when FiltraAlmacen holds. columnaCaja
// is spliced in as SQL text, so callers pass the expression itself, such as Z(CV.Caja).
void condicionesCaja(SentenciaSQL& s, const ParametrosArqueo& P, const QString& columnaCaja) {
    s << QStringLiteral("  and %1 = :InCaja").arg(columnaCaja);
    s.Parametro(QStringLiteral("InCaja"), fb::Value(P.Caja));
    if (P.FiltraAlmacen) {
        s << QStringLiteral("  and CV.Almacen = :InAlmacen");
        s.Parametro(QStringLiteral("InAlmacen"), fb::Value(P.Almacen));
    }
}

using filas::Numero;

// Runs the statement on the caller's transaction and returns the first column of the first row, or
// 0 when no row comes back. The transaction stays open for the next read.
double primeraCifra(fb::Transaction& t, fb::Attachment& db, const SentenciaSQL& s) {
    fb::Statement q(&db, &t);
    AsignaSentencia(q, s);
    q.execQuery();
    const double valor = q.eof() ? 0.0 : Numero(q.field(0));
    q.close();
    return valor;
}

}  // namespace

// Face values in euros, paired by index with kColumnas: kValores[i] is the coin or note counted in
// column kColumnas[i], so both lists must keep the same order.
const std::array<double, kMonedasArqueo> ArqueoCaja::kValores = {0.01, 0.02, 0.05, 0.10, 0.20, 0.50, 1,  2,
                                                                 5,    10,   20,   50,   100,  200,  500};

const std::array<const char*, kMonedasArqueo> ArqueoCaja::kColumnas = {
    "UnCentimo",         "DosCentimos",    "CincoCentimos", "DiezCentimos",    "VeinteCentimos",
    "CincuentaCentimos", "UnEuro",         "DosEuros",      "CincoEuros",      "DiezEuros",
    "VeinteEuros",       "CincuentaEuros", "CienEuros",     "DoscientosEuros", "QuinientosEuros"};

// Fills the parameters from the running program. The warehouse filter is on only when warehouses
// are configured, and a user warehouse of 0 or less, or no filter, gives warehouse 1. For example,
// AlmacenUsuario "3" with warehouses on gives 3, and with NumeroAlmacenes 0 it gives 1. VAT counts
// as included only when the option text is exactly "Si".
ParametrosArqueo ParametrosArqueo::DelPrograma(const QDate& Dia) {
    ParametrosArqueo p;
    p.Dia = Dia;
    p.Caja = TAp().CajaUsuario;
    const int almacen = TIBFunciones::TextoToEntero(TAp().AlmacenUsuario);
    p.FiltraAlmacen = TAp().NumeroAlmacenes != 0;
    p.Almacen = (p.FiltraAlmacen && almacen > 0) ? almacen : 1;
    p.IvaIncluido = OpVentas().IvaIncluidoLV.texto() == QStringLiteral("Si");
    p.CuentaCaja = TAp().Caja;
    p.ArticuloACuenta = OpVentas().ArticuloACuentaLV;
    p.SaldoInicialFijo = OpModulos().SaldoInicialCajaTX;
    return p;
}

double ArqueoCaja::TotalArqueo(const CuentasArqueo& Cuentas) {
    // Summed in cents so that 3 × 0.10 is 0.30 exactly.
    qint64 centimos = 0;
    // Cuentas[i] is the number of pieces of kValores[i]. Each face value is turned into whole
    // cents first, so two 500 notes add 2 × 50000 cents and return 1000.00.
    for (int i = 0; i < kMonedasArqueo; ++i) centimos += Cuentas[i] * qRound64(kValores[i] * 100);
    return static_cast<double>(centimos) / 100.0;
}

void ArqueoCaja::Cuadra(const ParametrosArqueo& P, FiguraArqueo& F) {
    // This is what should be in the till: the float, plus the cash collected on credit bills, plus
    // the cash sales, less the day's payments. For example, a 100 float, 20 collected, 350 in cash
    // sales and 30 paid out give 440, and 445 counted then gives a Descuadre of 5.
    F.DebeCaja = TIBFunciones::Redondea(F.CreditosEfectivo + F.SaldoInicial + (F.VentasCaja - F.Pagos), 2);
    F.QuedaCaja = F.TotalCaja;
    F.Descuadre = TIBFunciones::Redondea(F.QuedaCaja - F.DebeCaja, 2);
    // With SaldoFijo, the float stays for the next day and the rest is withdrawn: with 445 counted
    // and a 100 float, Retirado is 345 and DiaSiguiente is 100. Otherwise Retirado and
    // DiaSiguiente keep the values they had.
    if (P.SaldoFijo()) {
        F.Retirado = TIBFunciones::Redondea(F.QuedaCaja - F.SaldoInicial, 2);
        F.DiaSiguiente = F.SaldoInicial;
    }
}

// Records a withdrawal chosen by hand. The next day starts with what was counted less what was
// taken out, so 445 counted and 300 taken leave 145.
void ArqueoCaja::Retira(FiguraArqueo& F, double Importe) {
    F.Retirado = Importe;
    F.DiaSiguiente = TIBFunciones::Redondea(F.QuedaCaja - Importe, 2);
}

// Sums the sales of the day and till for one payment medium. Igual asks for an exact match;
// otherwise the medium only has to contain Medio, so "Tarjeta" also takes "Tarjeta Crédito".
SentenciaSQL ArqueoCaja::ConsultaVentasMedio(const ParametrosArqueo& P, const QString& Medio, bool Igual) {
    SentenciaSQL s;
    s << QStringLiteral("select Sum( %1 ) as Ventas from Cabventas CV, TotVentas TV, FormasPago FP")
             .arg(importeVentas(P.IvaIncluido))
      << QStringLiteral("where Cv.Documento = Tv.Documento")
      << QStringLiteral("  and CV.FormaPago = FP.CodigoFormasPago");
    condicionesDia(s, P);
    s << (Igual ? QStringLiteral("  and FP.MedioPago = :InMedioPago")
                : QStringLiteral("  and FP.MedioPago containing :InMedioPago"));
    s.Parametro(QStringLiteral("InMedioPago"), fb::Value(Medio));
    condicionesCaja(s, P, QStringLiteral("Z(CV.Caja)"));
    return s;
}

double ArqueoCaja::ventasMedio(fb::Transaction& T, const ParametrosArqueo& P, const QString& Medio, bool Igual) {
    return primeraCifra(T, db_, ConsultaVentasMedio(P, Medio, Igual));
}

// Sums the cash paid out of the till: the Bancos rows of the day charged to the till's treasury
// account and till number. It runs on the caller's transaction.
double ArqueoCaja::pagos(fb::Transaction& T, const ParametrosArqueo& P) {
    SentenciaSQL s;
    s << QStringLiteral("select Sum( Importe ) as Importe from Bancos")
      << QStringLiteral("where FechaEmision = :InFechaEmision") << QStringLiteral("  and Tesoreria = :InTesoreria")
      << QStringLiteral("  and Z(Caja) = :InCaja");
    s.Parametro(QStringLiteral("InFechaEmision"), fecha(P.Dia));
    s.Parametro(QStringLiteral("InTesoreria"), fb::Value(P.CuentaCaja));
    s.Parametro(QStringLiteral("InCaja"), fb::Value(P.Caja));
    return primeraCifra(T, db_, s);
}

// Runs pagos in a transaction of its own, rolled back because it only reads.
double ArqueoCaja::PagosDia(const ParametrosArqueo& P) {
    fb::TransactionGuard t(db_);
    const double v = pagos(t, P);
    t.rollback();
    return v;
}

std::vector<PagoCaja> ArqueoCaja::ListaPagos(const ParametrosArqueo& P) {
    fb::TransactionGuard t(db_);
    fb::Statement q(&db_, &t.transaction());
    SentenciaSQL s;
    s << QStringLiteral("select Importe, Observaciones from Bancos")
      << QStringLiteral("where FechaEmision = :InFechaEmision") << QStringLiteral("  and Tesoreria = :InTesoreria")
      << QStringLiteral("  and z(Caja) = :InCaja") << QStringLiteral("order by Primario");
    s.Parametro(QStringLiteral("InFechaEmision"), fecha(P.Dia));
    s.Parametro(QStringLiteral("InTesoreria"), fb::Value(P.CuentaCaja));
    s.Parametro(QStringLiteral("InCaja"), fb::Value(P.Caja));
    AsignaSentencia(q, s);
    std::vector<PagoCaja> lista;
    // field(1) is Observaciones and field(0) is Importe, in the order the select lists them; the
    // braces fill PagoCaja in its member order.
    for (q.execQuery(); !q.eof(); q.next()) lista.push_back({q.field(1).asString(), Numero(q.field(0))});
    q.close();
    t.rollback();
    return lista;
}

// All reads share one transaction, which is rolled back at the end, so nothing is written. The
// figures this method does not set, such as TotalCaja, and SaldoInicial when the float is not
// fixed, must already be in F because Cuadra uses them.
void ArqueoCaja::CalculaCaja(const ParametrosArqueo& P, FiguraArqueo& F) {
    fb::TransactionGuard t(db_);
    // Zeroed first because the band figures are set only when the totals query returns a row.
    F.Bases.fill(0);
    F.Ivas.fill(0);

    F.Pagos = pagos(t, P);

    // Sales of the day, of every medium a till takes.
    {
        SentenciaSQL s;
        s << QStringLiteral("select count( Documento ) as Tickets, Sum( %1 ) as Ventas, ")
                 .arg(importeVentas(P.IvaIncluido))
          << QStringLiteral("       Sum( Tv.Base0 ) as Base0, ")
          << QStringLiteral("       Sum( Tv.Base1 ) as Base1, Sum( Tv.Iva1 ) as Iva1,")
          << QStringLiteral("       Sum( Tv.Base2 ) as Base2, Sum( Tv.Iva2 ) as Iva2,")
          << QStringLiteral("       Sum( Tv.Base3 ) as Base3, Sum( Tv.Iva3 ) as Iva3,")
          << QStringLiteral("       Sum( Tv.Base4 ) as Base4, Sum( Tv.Iva4 ) as Iva4,")
          << QStringLiteral("       Sum( Tv.Base5 ) as Base5, Sum( Tv.Iva5 ) as Iva5")
          << QStringLiteral("  from Cabventas CV, TotVentas TV, FormasPago FP")
          << QStringLiteral("where CV.Documento = Tv.Documento")
          << QStringLiteral("  and CV.FormaPago = FP.CodigoFormasPago");
        condicionesDia(s, P);
        s << QStringLiteral("  and ( FP.MedioPago = :InMedioPagoEfectivo or")
          << QStringLiteral("        FP.MedioPago = :InMedioPagoTarjeta or")
          << QStringLiteral("        FP.MedioPago = :InMedioCredito or")
          << QStringLiteral("        FP.MedioPago = :InMedioMixto or")
          << QStringLiteral("        FP.MedioPago = :InMedioEfectivo or")
          << QStringLiteral("        FP.MedioPago = :InMedioPagoChequeGourmet )");
        s.Parametro(QStringLiteral("InMedioPagoEfectivo"), fb::Value(kEfectivoMostrador));
        s.Parametro(QStringLiteral("InMedioPagoTarjeta"), fb::Value(kTarjetaCredito));
        s.Parametro(QStringLiteral("InMedioCredito"), fb::Value(QStringLiteral("A Crédito")));
        s.Parametro(QStringLiteral("InMedioMixto"), fb::Value(QStringLiteral("Mixto")));
        s.Parametro(QStringLiteral("InMedioEfectivo"), fb::Value(QStringLiteral("Efectivo")));
        s.Parametro(QStringLiteral("InMedioPagoChequeGourmet"), fb::Value(QStringLiteral("Cheque Gourmet")));
        condicionesCaja(s, P, QStringLiteral("Z(CV.Caja)"));
        fb::Statement q(&db_, &t.transaction());
        AsignaSentencia(q, s);
        q.execQuery();
        if (!q.eof()) {
            F.Tickets = q.field(QStringLiteral("Tickets")).isNull() ? 0 : q.field(QStringLiteral("Tickets")).asInt64();
            F.Ventas = Numero(q.field(QStringLiteral("Ventas")));
            // Maps bands Base1 to Base5 and Iva1 to Iva5 onto indexes 0 to 4.
            for (int i = 0; i < 5; ++i) {
                F.Bases[i] = Numero(q.field(QStringLiteral("Base%1").arg(i + 1)));
                F.Ivas[i] = Numero(q.field(QStringLiteral("Iva%1").arg(i + 1)));
            }
        }
        q.close();
    }

    // On account and the lines paid in cash or by card.
    const auto lineasContado = [&](const QString& select, bool articulo) {
        SentenciaSQL s;
        s << select << QStringLiteral("where Cv.Documento = Lv.Documento")
          << QStringLiteral("  and CV.FormaPago = FP.CodigoFormasPago");
        condicionesDia(s, P);
        s << QStringLiteral("  and ( FP.MedioPago = :InMedioPagoEfectivo or")
          << QStringLiteral("        FP.MedioPago = :InMedioPagoTarjeta )");
        s.Parametro(QStringLiteral("InMedioPagoEfectivo"), fb::Value(kEfectivoMostrador));
        s.Parametro(QStringLiteral("InMedioPagoTarjeta"), fb::Value(kTarjetaCredito));
        if (articulo) {
            s << QStringLiteral("  and LV.Articulo = :InArticuloACuenta");
            s.Parametro(QStringLiteral("InArticuloACuenta"), fb::Value(P.ArticuloACuenta));
        }
        condicionesCaja(s, P, QStringLiteral("z(CV.Caja)"));
        return primeraCifra(t, db_, s);
    };
    F.ACuenta = lineasContado(
        QStringLiteral("select Sum( LV.TotalIvaIncluido ) as ACuenta from Cabventas CV, LinVentas LV, FormasPago FP"),
        true);
    F.Prendas = static_cast<qint64>(lineasContado(
        QStringLiteral("select count( LV.TotalUnidades ) as Unidades from Cabventas CV, LinVentas LV, FormasPago FP"),
        false));

    // A fixed float is taken from the options on every run. Otherwise, when F already holds a
    // withdrawal, the next day's start is recomputed from the QuedaCaja that F holds at this
    // point, before Cuadra replaces it.
    if (P.SaldoFijo())
        F.SaldoInicial = P.SaldoInicialFijo;
    else if (F.Retirado != 0)
        F.DiaSiguiente = TIBFunciones::Redondea(F.QuedaCaja - F.Retirado, 2);

    // Card and voucher totals match the medium by substring, while credit sales match it by exact
    // name.
    F.Tarjetas = ventasMedio(t, P, QStringLiteral("Tarjeta"), false);
    F.ChequeGourmet = ventasMedio(t, P, QStringLiteral("Cheque Gourmet"), false);
    F.Credito = ventasMedio(t, P, QStringLiteral("A Crédito"), true);

    // Credit bills collected at the till, in cash or by card.
    const auto cobrados = [&](const QStringList& medios) {
        SentenciaSQL s;
        s << QStringLiteral("select sum( Cobrado ) from Tesoreria") << medios
          << QStringLiteral("   and Caja = :InCaja ") << QStringLiteral("   and FechaCP = :InFechaCobro ")
          << QStringLiteral("   and TipoCobro = 'MA' ");
        s.Parametro(QStringLiteral("InCaja"), fb::Value(P.Caja));
        s.Parametro(QStringLiteral("InFechaCobro"), fecha(P.Dia));
        return primeraCifra(t, db_, s);
    };
    F.CreditosEfectivo = cobrados({QStringLiteral(" where (    MedioPago = 'Efectivo ' "),
                                   QStringLiteral("         or MedioPago = 'Efectivo Mostrador' ) ")});
    F.CreditosTarjeta = cobrados({QStringLiteral(" where MedioPago = 'Tarjeta Crédito' ")});

    // Cash: the methods whose medium names cash or a voucher.
    {
        // Cash sales take every medium whose name contains "Efectivo" or "Vale", so "Efectivo
        // Mostrador" is counted here as well.
        SentenciaSQL s;
        s << QStringLiteral("select Sum( %1 ) as Ventas from Cabventas CV, TotVentas TV, FormasPago FP")
                 .arg(importeVentas(P.IvaIncluido))
          << QStringLiteral("where Cv.Documento = Tv.Documento")
          << QStringLiteral("  and CV.FormaPago = FP.CodigoFormasPago")
          << QStringLiteral("  and (    CV.FechaTic = :InFechaTic")
          << QStringLiteral("        or CV.FechaFra = :InFechaFra )")
          << QStringLiteral("  and (    ( FP.MedioPago containing :InMedioPago1 )")
          << QStringLiteral("        or ( FP.MedioPago containing :InMedioPago2 ) )");
        s.Parametro(QStringLiteral("InFechaTic"), fecha(P.Dia));
        s.Parametro(QStringLiteral("InFechaFra"), fecha(P.Dia));
        s.Parametro(QStringLiteral("InMedioPago1"), fb::Value(QStringLiteral("Efectivo")));
        s.Parametro(QStringLiteral("InMedioPago2"), fb::Value(QStringLiteral("Vale")));
        condicionesCaja(s, P, QStringLiteral("Z(CV.Caja)"));
        F.VentasCaja = primeraCifra(t, db_, s);
    }

    // Mixed payments: each receipt collected that day of an invoice paid "Mixto" at this till.
    {
        // r stays open while m runs once per receipt on the same transaction. m keeps its till
        // filters, and only its invoice and period parameters change from one receipt to the next.
        fb::Statement r(&db_, &t.transaction());
        r.setSql(QStringList{QStringLiteral("select RT.Importe, RT.MedioPago, RT.FechaCP, RT.Factura, RT.Periodo "),
                             QStringLiteral("  from RecibosTesoreria RT"),
                             QStringLiteral(" where RT.EmitidoRecibido = 'Emitido'"),
                             QStringLiteral("   and RT.FechaCP = :InFechaCobro"),
                             QStringLiteral("   and (    RT.MedioPago = 'Efectivo' "),
                             QStringLiteral("         or RT.MedioPago = 'Efectivo Mostrador' "),
                             QStringLiteral("         or RT.MedioPago = 'Tarjeta Crédito' ) ")});
        r.param(QStringLiteral("InFechaCobro")).setValue(fecha(P.Dia));
        SentenciaSQL m;
        m << QStringLiteral("select count( FP.MedioPago )") << QStringLiteral("  from FormasPago FP, CabVentas CV")
          << QStringLiteral(" where CV.Factura = :InFactura") << QStringLiteral("   and CV.Periodo = :InPeriodo")
          << QStringLiteral("   and CV.FormaPago = FP.CodigoFormasPago")
          << QStringLiteral("   and FP.MedioPago = 'Mixto' ");
        condicionesCaja(m, P, QStringLiteral("Z(CV.Caja)"));
        for (r.execQuery(); !r.eof(); r.next()) {
            m.Parametro(QStringLiteral("InFactura"), fb::Value(r.field(3).asString()));
            m.Parametro(QStringLiteral("InPeriodo"), fb::Value(r.field(4).asString()));
            // A receipt counts only when its invoice, at this till, was paid with the "Mixto"
            // method; a count of 0 skips it.
            if (primeraCifra(t, db_, m) <= 0) continue;
            const QString medio = r.field(1).asString().trimmed();
            const double importe = Numero(r.field(0));
            // The trimmed medium decides where the amount goes: a card receipt adds to Tarjetas
            // and any other adds to VentasCaja, each rounded to cents.
            if (medio == kTarjetaCredito)
                F.Tarjetas = TIBFunciones::Redondea(F.Tarjetas + importe, 2);
            else
                F.VentasCaja = TIBFunciones::Redondea(F.VentasCaja + importe, 2);
        }
        r.close();
    }
    // Rolled back before Cuadra, which only does arithmetic on F.
    t.rollback();

    Cuadra(P, F);
}

// Reads back the saved Caja row for the day, warehouse and till. When the float is not fixed, the
// opening balance is the DiaSiguiente of the latest earlier row for the same warehouse and till,
// or 0 when there is none.
void ArqueoCaja::CargaCaja(const ParametrosArqueo& P, FiguraArqueo& F) {
    fb::TransactionGuard t(db_);
    if (!P.SaldoFijo()) {
        SentenciaSQL s;
        s << QStringLiteral("select first 1 DiaSiguiente from Caja") << QStringLiteral("where Fecha < :InFecha")
          << QStringLiteral("  and Almacen = :InAlmacen") << QStringLiteral("  and Z(NumeroCaja) = :InNumeroCaja")
          << QStringLiteral(" order by Fecha desc");
        s.Parametro(QStringLiteral("InFecha"), fecha(P.Dia));
        s.Parametro(QStringLiteral("InAlmacen"), fb::Value(P.Almacen));
        s.Parametro(QStringLiteral("InNumeroCaja"), fb::Value(P.Caja));
        F.SaldoInicial = primeraCifra(t, db_, s);
    }
    fb::Statement q(&db_, &t.transaction());
    q.setSql(QStringList{QStringLiteral("select * from Caja"), QStringLiteral("where Fecha = :InFecha"),
                         QStringLiteral("  and Almacen = :InAlmacen"),
                         QStringLiteral("  and Z(NumeroCaja) = :InNumeroCaja")});
    q.param(QStringLiteral("InFecha")).setValue(fecha(P.Dia));
    q.param(QStringLiteral("InAlmacen")).setInteger(P.Almacen);
    q.param(QStringLiteral("InNumeroCaja")).setInteger(P.Caja);
    q.execQuery();
    const bool hay = !q.eof();
    // With no saved row every figure reads 0, so the form starts from an empty count.
    const auto v = [&](const char* c) { return hay ? Numero(q.field(QLatin1String(c))) : 0.0; };
    // Coin counts are read as numbers and truncated to whole pieces.
    for (int i = 0; i < kMonedasArqueo; ++i) F.Cuentas[i] = static_cast<qint64>(v(kColumnas[i]));
    F.Ventas = v("Ventas");
    F.Tarjetas = v("Tarjetas");
    F.ChequeGourmet = v("ChequeGourmet");
    F.Credito = v("ACredito");
    F.VentasCaja = v("Caja");
    F.ACuenta = v("ACuenta");
    F.Tickets = static_cast<qint64>(v("Tickets"));
    if (P.SaldoFijo()) F.SaldoInicial = v("Inicial");
    F.DebeCaja = v("DebeCaja");
    F.QuedaCaja = v("RealCaja");
    // The saved withdrawal and next-day balance are taken only for a float that is not fixed and a
    // withdrawal that is not zero; otherwise F keeps the values it had.
    if (!P.SaldoFijo() && v("RetiraCaja") != 0) {
        F.Retirado = v("RetiraCaja");
        F.DiaSiguiente = v("DiaSiguiente");
    }
    q.close();
    t.rollback();
}

// Reloads the saved day, adds the day's payments and recounts the till from the coin counts, then
// balances it as Cuadra does but without recomputing DebeCaja. It returns true only when the day's
// tickets at this till have a non-blank highest invoice number and the saved sales are not zero.
bool ArqueoCaja::RefrescaDia(const ParametrosArqueo& P, FiguraArqueo& F) {
    CargaCaja(P, F);
    F.Pagos = PagosDia(P);
    F.TotalCaja = TotalArqueo(F.Cuentas);
    F.QuedaCaja = F.TotalCaja;
    F.Descuadre = TIBFunciones::Redondea(F.QuedaCaja - F.DebeCaja, 2);
    if (P.SaldoFijo()) {
        F.Retirado = TIBFunciones::Redondea(F.QuedaCaja - F.SaldoInicial, 2);
        F.DiaSiguiente = F.SaldoInicial;
    }

    fb::TransactionGuard t(db_);
    fb::Statement q(&db_, &t.transaction());
    SentenciaSQL s;
    s << QStringLiteral("select Max( Factura ) as Facturado from Cabventas CV")
      << QStringLiteral("where CV.FechaTic = :InFechaTic") << QStringLiteral("  and CV.Caja = :InCaja");
    s.Parametro(QStringLiteral("InFechaTic"), fecha(P.Dia));
    s.Parametro(QStringLiteral("InCaja"), fb::Value(P.Caja));
    if (P.FiltraAlmacen) {
        s << QStringLiteral("and CV.Almacen = :InAlmacen");
        s.Parametro(QStringLiteral("InAlmacen"), fb::Value(P.Almacen));
    }
    AsignaSentencia(q, s);
    q.execQuery();
    const bool facturado = !q.eof() && !q.field(0).asString().trimmed().isEmpty();
    q.close();
    t.rollback();
    return facturado && F.Ventas != 0;
}

// Updates the day's row when one exists for the date, warehouse and till, and otherwise inserts a
// row whose key comes from generator GeCaja. The lookup and the write share one transaction, which
// is committed at the end.
void ArqueoCaja::GrabaCaja(const ParametrosArqueo& P, const FiguraArqueo& F) {
    fb::TransactionGuard t(db_);
    qint64 primario = 0;
    {
        fb::Statement q(&db_, &t.transaction());
        q.setSql(QStringList{QStringLiteral("select Primario from Caja"), QStringLiteral("where Fecha = :InFecha"),
                             QStringLiteral("  and Almacen = :InAlmacen"),
                             QStringLiteral("  and NumeroCaja = :InNumeroCaja")});
        q.param(QStringLiteral("InFecha")).setValue(fecha(P.Dia));
        q.param(QStringLiteral("InAlmacen")).setInteger(P.Almacen);
        q.param(QStringLiteral("InNumeroCaja")).setInteger(P.Caja);
        q.execQuery();
        if (!q.eof()) primario = q.field(0).asInt64();
        q.close();
    }

    // Each name serves as both the column and its parameter name. A new saved figure therefore
    // needs an entry here and a matching param value below.
    QStringList columnas;
    for (const char* c : kColumnas) columnas << QLatin1String(c);
    columnas << QStringLiteral("Ventas") << QStringLiteral("Caja") << QStringLiteral("Tarjetas")
             << QStringLiteral("ChequeGourmet") << QStringLiteral("ACredito") << QStringLiteral("ACuenta")
             << QStringLiteral("Tickets") << QStringLiteral("Inicial") << QStringLiteral("DebeCaja")
             << QStringLiteral("RealCaja") << QStringLiteral("DiaSiguiente");
    // The fixed float keeps the withdrawal it computed, so the row says what was taken out.
    columnas << QStringLiteral("RetiraCaja");

    fb::Statement s(&db_, &t.transaction());
    // A key of zero means the lookup found no row.
    if (primario != 0) {
        QStringList sets;
        // For example, Ventas becomes "       Ventas = :Ventas", and the lines are then joined
        // with commas.
        for (const QString& c : columnas) sets << QStringLiteral("       %1 = :%1").arg(c);
        s.setSql(QStringList{QStringLiteral("update Caja set"), sets.join(QStringLiteral(",\n")),
                             QStringLiteral("where Primario = :InPrimario")});
        s.param(QStringLiteral("InPrimario")).setInteger(primario);
    } else {
        QStringList valores;
        for (const QString& c : columnas) valores << QStringLiteral(":") + c;
        s.setSql(QStringList{QStringLiteral("insert into Caja( Primario, Almacen, Fecha, NumeroCaja, ") +
                                 columnas.join(", ") + " )",
                             QStringLiteral("values( Gen_Id( GeCaja, 1 ), :InAlmacen, :InFecha, :InNumeroCaja, ") +
                                 valores.join(", ") + " )"});
        s.param(QStringLiteral("InAlmacen")).setInteger(P.Almacen);
        s.param(QStringLiteral("InFecha")).setValue(fecha(P.Dia));
        s.param(QStringLiteral("InNumeroCaja")).setInteger(P.Caja);
    }
    for (int i = 0; i < kMonedasArqueo; ++i) s.param(QLatin1String(kColumnas[i])).setInteger(F.Cuentas[i]);
    s.param(QStringLiteral("Ventas")).setDouble(F.Ventas);
    s.param(QStringLiteral("Caja")).setDouble(F.VentasCaja);
    s.param(QStringLiteral("Tarjetas")).setDouble(F.Tarjetas);
    s.param(QStringLiteral("ChequeGourmet")).setDouble(F.ChequeGourmet);
    s.param(QStringLiteral("ACredito")).setDouble(F.Credito);
    s.param(QStringLiteral("ACuenta")).setDouble(F.ACuenta);
    s.param(QStringLiteral("Tickets")).setInteger(F.Tickets);
    s.param(QStringLiteral("Inicial")).setDouble(F.SaldoInicial);
    s.param(QStringLiteral("DebeCaja")).setDouble(F.DebeCaja);
    s.param(QStringLiteral("RealCaja")).setDouble(F.QuedaCaja);
    s.param(QStringLiteral("DiaSiguiente")).setDouble(F.DiaSiguiente);
    s.param(QStringLiteral("RetiraCaja")).setDouble(F.Retirado);
    s.execQuery();
    t.commit();
}

// Lists every Bancos payment of the day, for any till or account, with the concept trimmed.
std::vector<PagoBanco> ArqueoCaja::PagosCalendario(const QDate& Dia) {
    fb::TransactionGuard t(db_);
    fb::Statement q(&db_, &t.transaction());
    q.setSql(QStringList{QStringLiteral("select Primario, Observaciones, Importe from Bancos"),
                         QStringLiteral(" where FechaEmision = :InFecha"), QStringLiteral(" order by Primario")});
    q.param(QStringLiteral("InFecha")).setValue(fecha(Dia));
    std::vector<PagoBanco> lista;
    for (q.execQuery(); !q.eof(); q.next())
        lista.push_back({q.field(0).asInt64(), q.field(1).asString().trimmed(), Numero(q.field(2))});
    q.close();
    t.rollback();
    return lista;
}

// The key comes from PRNUEVOBANCO, or is 0 when that gives no row. It is read in the same
// transaction as the insert, so both commit together. The key is returned so the caller can later
// pass it to BorraPago.
qint64 ArqueoCaja::NuevoPago(const QDate& Dia, const QString& Concepto, double Importe, const QString& CuentaCaja,
                             int Caja) {
    fb::TransactionGuard t(db_);
    qint64 primario = 0;
    {
        fb::Statement c(&db_, &t.transaction());
        c.setSql(QStringLiteral("select Cod from PRNUEVOBANCO"));
        c.execQuery();
        if (!c.eof()) primario = c.field(0).asInt64();
        c.close();
    }
    fb::Statement s(&db_, &t.transaction());
    s.setSql(QStringList{
        QStringLiteral("insert into Bancos( Primario, FechaEmision, Tesoreria, Caja, Observaciones, Importe )"),
        QStringLiteral("values( :Primario, :FechaEmision, :Tesoreria, :Caja, :Observaciones, :Importe )")});
    s.param(QStringLiteral("Primario")).setInteger(primario);
    s.param(QStringLiteral("FechaEmision")).setValue(fecha(Dia));
    s.param(QStringLiteral("Tesoreria")).setString(CuentaCaja);
    s.param(QStringLiteral("Caja")).setInteger(Caja);
    s.param(QStringLiteral("Observaciones")).setString(Concepto);
    s.param(QStringLiteral("Importe")).setDouble(Importe);
    s.execQuery();
    t.commit();
    return primario;
}

// Deletes the payment with that key and commits; a key that matches no row deletes nothing.
void ArqueoCaja::BorraPago(qint64 Primario) {
    fb::TransactionGuard t(db_);
    fb::Statement s(&db_, &t.transaction());
    s.setSql(QStringLiteral("delete from Bancos where Primario = :InPrimario"));
    s.param(QStringLiteral("InPrimario")).setInteger(Primario);
    s.execQuery();
    t.commit();
}
