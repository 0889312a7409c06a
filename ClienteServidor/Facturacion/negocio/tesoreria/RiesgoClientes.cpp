/*
 * Computes one customer's risk figures and builds the aged risk and credit-and-surety listings.
 * Calcula runs three reads on one read transaction through Recorre: the open receivables from the
 * extract procedure, then the per-period sums of unposted invoices and of delivery notes. Each row
 * is added into Total and, when its period is not the working one, into Anterior.
 * ConsultaAntiguedad and ConsultaCaucion only build statements, and the Prepara functions open
 * them on a listing and declare its columns, title and subtotals. FacturasPendientes and
 * ConsultaCaucion take the same invoice, customer and date bounds through ParametrosRango.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/RiesgoClientes.h"

#include <functional>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ConsultaListadoTesoreria.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace {

// Runs the statement on the caller's transaction and hands each row to fila in result order, so an
// empty result calls fila zero times. Committing is left to the caller.
void Recorre(fb::Attachment& Db, fb::Transaction& t, const SentenciaSQL& s,
             const std::function<void(const fb::Statement&)>& fila) {
    fb::Statement q(&Db, &t);
    AsignaSentencia(q, s);
    for (q.execQuery(); !q.eof(); q.next()) fila(q);
    q.close();
}

// The sales documents of the customer by period: invoices not posted, or delivery notes.
SentenciaSQL Documentos(qint32 Codigo, bool Facturas) {
    SentenciaSQL s;
    s << QStringLiteral("select sum( TV.Totales ) as Totales, CV.Periodo from CabVentas CV, TotVentas TV")
      << QStringLiteral("  where Cv.Documento = TV.Documento");
    // A blank invoice number, after TrimM, marks a delivery note that has not been invoiced, so
    // the two calls from Calcula never share a row.
    if (Facturas)
        s << QStringLiteral("    and TrimM(Cv.Factura) <> ''");
    else
        s << QStringLiteral("    and TrimM(Cv.Factura) = ''");
    s << QStringLiteral("    and Cv.Codigo = :InCodigo");
    // Only invoices are restricted to those whose Contabilizada is not "Si". Delivery notes are
    // taken whatever that column holds.
    if (Facturas) {
        s << QStringLiteral("    and TrimM(Tv.Contabilizada) <> :InContabilizada");
        s.Parametro(QStringLiteral("InContabilizada"), fb::Value(QStringLiteral("Si")));
    }
    // One row per period, so Calcula can tell the working period's sum from the earlier ones.
    s << QStringLiteral("   group by CV.Periodo");
    s.Parametro(QStringLiteral("InCodigo"), fb::Value(qint64(Codigo)));
    return s;
}

// A blank bound takes the given default, so an empty FacturaD becomes "000001" and an empty
// FacturaH becomes "Z99999", covering the whole series. Typed text is passed trimmed.
QString Facturas(const QString& texto, const char* siVacio) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QString::fromLatin1(siVacio) : t;
}

// The invoice, customer and date bounds shared by the count and the listing.
void ParametrosRango(SentenciaSQL& s, const RiesgoClientes::TRangoCaucion& r) {
    s.Parametro(QStringLiteral("InFacturaD"), fb::Value(Facturas(r.FacturaD, "000001")));
    s.Parametro(QStringLiteral("InFacturaH"), fb::Value(Facturas(r.FacturaH, "Z99999")));
    s.Parametro(QStringLiteral("InTerceroD"), fb::Value(qint64(r.ClienteD)));
    s.Parametro(QStringLiteral("InTerceroH"), fb::Value(qint64(r.ClienteH)));
    // An invalid QDate is bound as a null value. In SQL, FechaFra compared with null is never
    // true, so a row passes only when both dates are set.
    s.Parametro(QStringLiteral("InFechaFraD"), r.FechaD.isValid() ? fb::Value(r.FechaD) : fb::Value());
    s.Parametro(QStringLiteral("InFechaFraH"), r.FechaH.isValid() ? fb::Value(r.FechaH) : fb::Value());
}

}  // namespace

namespace RiesgoClientes {

TRiesgoCliente Calcula(fb::Attachment& Db, qint32 Codigo, double Otorgado, const QString& Periodo) {
    TRiesgoCliente r;
    // One transaction for all three reads, so the extract and the document sums see the same data.
    // It is committed only after the last read.
    fb::TransactionGuard t(Db);
    SentenciaSQL cobros;
    cobros << QStringLiteral("select PR.*, VC.Riesgo as Asegurado ")
           << QStringLiteral(
                  "       from PRTesoreriaExtractoVentas( :InCodigoD, :InCodigoH, :InEmitidoRecibido ) PR, "
                  "VCLientes VC")
           << QStringLiteral("where Z(Pendiente) <> 0") << QStringLiteral("  and VC.Codigo = PR.Codigo");
    cobros.Parametro(QStringLiteral("InCodigoD"), fb::Value(qint64(Codigo)));
    cobros.Parametro(QStringLiteral("InCodigoH"), fb::Value(qint64(Codigo)));
    cobros.Parametro(QStringLiteral("InEmitidoRecibido"), fb::Value(QStringLiteral("Emitido")));
    // The array v is indexed like the enum: EnCobros 0, Cobrado 1, Pendiente 2 and RiesgoBancario
    // 3, so the loop adds each value to its own line. For example, a row of another period with
    // Pendiente 100 adds 100 to both Total[Pendiente] and Anterior[Pendiente].
    Recorre(Db, t, cobros, [&](const fb::Statement& q) {
        const double v[] = {filas::Numero(q, "TotalCobro"), filas::Numero(q, "TotalCobrado"),
                            filas::Numero(q, "Pendiente"), filas::Numero(q, "Riesgo")};
        const QString periodo = q.field(QStringLiteral("Periodo")).asString().trimmed();
        // A blank period counts only in Total here. In the document sums below, a blank period
        // differs from a non-blank Periodo and so does go into Anterior.
        const bool anterior = !periodo.isEmpty() && periodo != Periodo;
        for (int i = EnCobros; i <= RiesgoBancario; ++i) {
            r.Total[i] += v[i];
            if (anterior) r.Anterior[i] += v[i];
        }
    });
    // Runs the invoice sum into PendienteContabilizar and the delivery-note sum into Albaranes,
    // one row per period.
    const auto documentos = [&](bool facturas, Linea linea) {
        Recorre(Db, t, Documentos(Codigo, facturas), [&](const fb::Statement& q) {
            const double v = filas::Numero(q, "Totales");
            r.Total[linea] += v;
            if (q.field(QStringLiteral("Periodo")).asString().trimmed() != Periodo) r.Anterior[linea] += v;
        });
    };
    documentos(true, PendienteContabilizar);
    documentos(false, Albaranes);
    t.commit();
    // EnCobros and Cobrado are left out, and only the open part, Pendiente, counts. For example,
    // bank risk 200, pending 300, not posted 50 and notes 25 give 575; with Otorgado 1000,
    // Disponible is 425, and it goes negative when the sum exceeds Otorgado.
    const auto suma = [](const std::array<double, NumeroLineas>& c) {
        return c[RiesgoBancario] + c[Pendiente] + c[PendienteContabilizar] + c[Albaranes];
    };
    r.SumaTotal = suma(r.Total);
    r.SumaAnterior = suma(r.Anterior);
    r.Otorgado = Otorgado;
    r.Disponible = Otorgado - r.SumaTotal;
    return r;
}

// The inner query R groups, per customer account with Riesgo above zero, the Cobro of bills due
// after Hoy. The outer subqueries sum the same account's Cobro due after Hoy less 30, 60 and 90
// days, with no upper bound, so bills due after Hoy are inside all three.
SentenciaSQL ConsultaAntiguedad(qint32 Desde, qint32 Hasta, const QDate& Hoy) {
    SentenciaSQL s;
    // The three aged sums are over every bill of the account, as each line has always printed them.
    s << QStringLiteral("select R.*,")
      << QStringLiteral("       ( select sum( Cobro ) from Tesoreria A where A.CodigoCuenta = R.CodigoCuenta")
      << QStringLiteral("            and A.Vencimiento > :InHace1 ) as T1,")
      << QStringLiteral("       ( select sum( Cobro ) from Tesoreria A where A.CodigoCuenta = R.CodigoCuenta")
      << QStringLiteral("            and A.Vencimiento > :InHace2 ) as T2,")
      << QStringLiteral("       ( select sum( Cobro ) from Tesoreria A where A.CodigoCuenta = R.CodigoCuenta")
      << QStringLiteral("            and A.Vencimiento > :InHace3 ) as T3")
      << QStringLiteral("  from ( select VC.Codigo, TE.CodigoCuenta, TE.Denominacion, VC.Riesgo as RiesgoFicha,")
      << QStringLiteral("                sum( TE.COBRO ) as RiesgoPendiente from VClientes VC, Tesoreria TE")
      << QStringLiteral("          where Z(VC.Riesgo) > 0")
      << QStringLiteral("            and Te.Tercero >= :InTerceroD")
      << QStringLiteral("            and Te.Tercero <= :InTerceroH")
      << QStringLiteral("            and Te.Vencimiento > :InVencimiento")
      << QStringLiteral("            and VC.CodigoCuentas = TE.CodigoCuenta")
      << QStringLiteral("          group by VC.Riesgo, TE.Denominacion, TE.CodigoCuenta, VC.Codigo ) R");
    // Both customer bounds are inclusive on Tercero.
    s.Parametro(QStringLiteral("InTerceroD"), fb::Value(qint64(Desde)));
    s.Parametro(QStringLiteral("InTerceroH"), fb::Value(qint64(Hasta)));
    s.Parametro(QStringLiteral("InVencimiento"), fb::Value(Hoy));
    s.Parametro(QStringLiteral("InHace1"), fb::Value(Hoy.addDays(-30)));
    s.Parametro(QStringLiteral("InHace2"), fb::Value(Hoy.addDays(-60)));
    s.Parametro(QStringLiteral("InHace3"), fb::Value(Hoy.addDays(-90)));
    return s;
}

void PreparaAntiguedad(IBQReportGet& l, fb::Attachment& Db, qint32 Desde, qint32 Hasta, const QDate& Hoy,
                       const QString& Empresa, const QString& Periodo) {
    // The statement is opened on the listing before its columns are declared.
    ConsultaListadoTesoreria::Abre(l, Db, ConsultaAntiguedad(Desde, Hasta, Hoy));
    l.AnadeColumna(QStringLiteral("Codigo"), QStringLiteral("Código"), tpEntero, 6, false, false, true);
    l.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominacion"), tpSinPicture, 40, false, false,
                   true);
    l.AnadeColumna(QStringLiteral("Riesgoficha"), QStringLiteral("Riesgo Ficha"), tpEuros, 13, false, false, true);
    l.AnadeColumna(QStringLiteral("Riesgopendiente"), QStringLiteral("Pendiente"), tpEuros, 13, false, false, true);
    l.AnadeColumna(QStringLiteral("T1"), QStringLiteral("Hace 1 Mes"), tpEuros, 13, false, false, true);
    l.AnadeColumna(QStringLiteral("T2"), QStringLiteral("Hace 2 Meses"), tpEuros, 13, false, false, true);
    l.AnadeColumna(QStringLiteral("T3"), QStringLiteral("Hace 3 Meses"), tpEuros, 13, false, false, true);
    l.Empresa = Empresa;
    l.Periodo = Periodo;
    l.TituloListado = QStringLiteral("EXTRACTOS RIESGO CLIENTES");
    l.Pagina = 1;
    // A null SubTotal gives this listing no subtotal breaks, unlike the caución listing.
    l.SubTotal = nullptr;
}

// Counts the invoices in the range whose Contabilizada, DocumentoCerrado and ListadaFactura all
// differ from "Si".
qint64 FacturasPendientes(fb::Attachment& Db, const TRangoCaucion& r) {
    SentenciaSQL s;
    s << QStringLiteral("select Count( Cv.Factura ) from TotVentas Tv, CabVentas Cv")
      << QStringLiteral(" where Tv.Documento = Cv.Documento") << QStringLiteral(" and Cv.Factura >= :InFacturaD")
      << QStringLiteral(" and Cv.Factura <= :InfacturaH") << QStringLiteral(" and z(Cv.Codigo) >= :InTerceroD")
      << QStringLiteral(" and z(Cv.Codigo) <= :InTerceroH") << QStringLiteral(" and Cv.FechaFra >= :InFechaFraD")
      << QStringLiteral(" and Cv.FechaFra <= :InFechaFraH") << QStringLiteral(" and TrimM(Tv.Contabilizada) <> 'Si'")
      << QStringLiteral(" and TrimM(Tv.DocumentoCerrado) <> 'Si'")
      << QStringLiteral(" and TrimM(Tv.ListadaFactura) <> 'Si'");
    ParametrosRango(s, r);
    fb::TransactionGuard t(Db);
    qint64 n = 0;
    // The count comes back as a single aggregate row; a null value reads as 0.
    Recorre(Db, t, s, [&](const fb::Statement& q) { n = q.field(0).isNull() ? 0 : q.field(0).asInt64(); });
    t.commit();
    return n;
}

// Dias is the number of days from the invoice date to the due date. For example, an invoice due 60
// days after its date gives Dias 60 and passes only when DiasD ≤ 60 ≤ DiasH. Only issued receipts
// of customers whose CreYCau is "Si" are taken. Rows are grouped by customer and Dias and ordered
// by Dias.
SentenciaSQL ConsultaCaucion(const TRangoCaucion& r) {
    SentenciaSQL s;
    s << QStringLiteral("select VC.Codigo, VC.Denominacion,")
      << QStringLiteral("       RT.Vencimiento - RT.FechaFra as Dias,")
      << QStringLiteral("       sum( RT.Importe ) as Importe")
      << QStringLiteral("  from RecibosTesoreria RT, VClientes VC")
      << QStringLiteral(" where RT.EmitidoRecibido = 'Emitido'") << QStringLiteral("   and VC.CreYCau = 'Si'")
      << QStringLiteral("   and RT.Tercero = VC.Codigo") << QStringLiteral("   and RT.Tercero >= :InTerceroD")
      << QStringLiteral("   and RT.Tercero <= :InTerceroH") << QStringLiteral("   and RT.FechaFra >= :InFechaFraD")
      << QStringLiteral("   and RT.FechaFra <= :InFechaFraH") << QStringLiteral("   and RT.Factura >= :InFacturaD")
      << QStringLiteral("   and RT.Factura <= :InFacturaH")
      << QStringLiteral("   and RT.Vencimiento - RT.FechaFra >= :InDiasD")
      << QStringLiteral("   and RT.Vencimiento - RT.FechaFra <= :InDiasH") << QStringLiteral(" group by 1, 2, 3")
      << QStringLiteral(" order by 3");
    ParametrosRango(s, r);
    // DiasD and DiasH default to 0, so a range left untouched keeps only the receipts due on their
    // invoice date.
    s.Parametro(QStringLiteral("InDiasD"), fb::Value(qint64(r.DiasD)));
    s.Parametro(QStringLiteral("InDiasH"), fb::Value(qint64(r.DiasH)));
    return s;
}

void PreparaCaucion(IBQReportGet& l, fb::Attachment& Db, const TRangoCaucion& r, const QString& TextoFechaD,
                    const QString& TextoFechaH, const QString& Empresa, const QString& Periodo) {
    ConsultaListadoTesoreria::Abre(l, Db, ConsultaCaucion(r));
    l.AnadeColumna(QStringLiteral("Codigo"), QStringLiteral("Código"), tpEntero, 6, false, false, true);
    l.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominacion"), tpSinPicture, 50, false, false,
                   true);
    l.AnadeColumna(QStringLiteral("Dias"), QStringLiteral("Dias"), tpEntero, 6, false, false, true);
    l.AnadeColumna(QStringLiteral("Importe"), QStringLiteral("Importe"), tpEuros, 12, false, true, true);
    l.Empresa = Empresa;
    l.Periodo = Periodo;
    l.TituloListado = QStringLiteral("EXTRACTOS CREDITO CAUCION CLIENTES");
    l.CondicionesA =
        QStringList{QStringLiteral("Desde Fecha Fra: "), TextoFechaD, QStringLiteral("Hasta Fecha Fra: "), TextoFechaH};
    l.Pagina = 1;
    // The subtotal breaks each time Dias changes, which groups correctly only because
    // ConsultaCaucion orders by its third column, Dias.
    ConsultaListadoTesoreria::SubTotalPor(l, "Dias");
}

}  // namespace RiesgoClientes
