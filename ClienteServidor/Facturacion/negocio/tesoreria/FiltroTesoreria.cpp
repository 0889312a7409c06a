/*
 * Builds the treasury window's bill filter. The dialog's choices become two statements: the list
 * select over Tesoreria T and the payments-sum select of the balance listing. Typed values travel
 * only as parameters. Fixed text is chosen from the tables here. A row of kOrden, picked by the
 * order's name, supplies the pager's start line and the closing order line. Dates are completed
 * with the working period and bound as midnight timestamps. The file also holds small reads used
 * by the dialog: payment methods, a customer reference's name, and the typed bank balance.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/FiltroTesoreria.h"

#include <QDateTime>
#include <cmath>

#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/CondicionesSentencia.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FormasPagoTesoreria.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

#include <QRegularExpression>

namespace FiltroTesoreria {

const QStringList kOrdenes{
    QStringLiteral("Sin Orden"),          QStringLiteral("Vencimiento"),   QStringLiteral("Códigos"),
    QStringLiteral("Tesoreria"),          QStringLiteral("Factura"),       QStringLiteral("FormaPago"),
    QStringLiteral("Referencia Cliente"), QStringLiteral("Representante"), QStringLiteral("Referencia Representante")};
const QStringList kCobrosPagos{QStringLiteral("Ambos"), QStringLiteral("Cobro"), QStringLiteral("Pago")};
const QStringList kEstados{QStringLiteral("Todos"), QStringLiteral("Pendiente"), QStringLiteral("CobradoPagado"),
                           QStringLiteral("ImPagado")};
const QStringList kSiNo{QStringLiteral("Todos"), QStringLiteral("Si"), QStringLiteral("No")};
// The media of the collections window's lists, payments' own included.
const QStringList kMediosPago = CobrosPagos::MediosPago();

namespace {

// nombre must match an item of kOrdenes. valor becomes OrdenListado and also selects the type of
// the InInicio placeholder bound in Monta.
struct Orden {
    const char* nombre;
    const char* inicio;  // the pager's start line; empty: none
    const char* linea;
    qint32 valor;
};

// The pager needs an order line: without an order the list goes by key.
const Orden kOrden[] = {
    {"Sin Orden", "", "order By Primario", 0},
    {"Vencimiento", "/*starter at*/ and Vencimiento >= :InInicio ", "order By Vencimiento, Tercero", 1},
    {"Códigos", "/*starter at*/ and CodigoCuenta >= :InInicio ", "order By CodigoCuenta", 2},
    {"Tesoreria", "/*starter at*/ and Tesoreria >= :InInicio ", "order By Tesoreria", 3},
    {"Factura", "/*starter at*/ and Factura >= :InInicio ", "order By Factura", 3},
    {"FormaPago", "/*starter at*/ and FormaPago >= :InInicio", "order By FormaPago", 4},
    {"Referencia Cliente", "/*starter at*/ and ReferenciaCliente >= :InInicio", "order By ReferenciaCliente", 5},
    {"Representante", "/*starter at*/ and Representante >= :InInicio", "order By Representante", 6},
    {"Referencia Representante", "/*starter at*/ and Representante >= :InInicio", "order By Representante", 7},
};

using condiciones::Con;
using condiciones::Dado;
using condiciones::Texto;

// Completa fills in a partial date from the period. Any result that is not a valid date aborts the
// whole Monta with kFechaNoCorrecta, so no statement is returned half built.
QDateTime Dia(const QString& texto, const QString& periodo) {
    const QDate d = FechasCompras::Completa(texto.trimmed(), periodo);
    if (!d.isValid()) throw fb::Error(kFechaNoCorrecta);
    return QDateTime(d, QTime(0, 0));
}

// The day goes as a timestamp at midnight, not as a date as in the other families' bounds.
void Fecha(SentenciaSQL& s, const QString& linea, const QString& nombre, const QString& texto, const QString& periodo) {
    // An empty or absent text, as Dado judges it, adds no condition. This is how every date bound
    // stays optional.
    if (Dado(texto)) Con(s, linea, nombre, fb::Value(Dia(texto, periodo)));
}

}  // namespace

bool MuestraFiltro(const fb::DataSet& Lista) {
    // The filter's statement reads the bills under the alias T; the window's own list does not.
    return Lista.selectSql.contains(QStringLiteral("  from Tesoreria T"));
}

// The lookup compares the whole name, so any text outside kOrden throws kOrdenNoCorrecto before
// anything is built.
TSeleccionTesoreria Monta(const TFiltroTesoreria& f, const QString& p) {
    const Orden* orden = nullptr;
    for (const Orden& o : kOrden)
        if (f.Orden == QString::fromUtf8(o.nombre)) orden = &o;
    if (!orden) throw fb::Error(kOrdenNoCorrecto);

    TSeleccionTesoreria r;
    SentenciaSQL& s = r.Lista;
    SentenciaSQL& saldo = r.Saldo;
    // "where Primario is not null" on both statements gives every later condition a leading "and"
    // to attach to.
    s << QStringLiteral("Select * ") << QStringLiteral("  from Tesoreria T");
    saldo << QStringLiteral("select Sum( Pago ) + Cast( :InSaldo as Double Precision ) as Pago from Tesoreria");
    // The balance typed by the user is added to the sum of Pago. For example, a sum of 1500.00 and
    // a SaldoBanco of -200.00 give a Pago of 1300.00.
    saldo.Parametro(QStringLiteral("InSaldo"), fb::Value(f.SaldoBanco));
    s << QStringLiteral(" where Primario is not null");
    saldo << QStringLiteral(" where Primario is not null");

    // Only "Sin Orden" has an empty start line. That order gets no InInicio and no pager
    // condition.
    if (*orden->inicio) {
        s << QString::fromUtf8(orden->inicio);
        const int valor = orden->valor;
        // The initial value is the loosest bound for the column's type. Vencimiento starts at
        // 1900-01-01. Codes, treasury accounts and invoices (valor 2 and 3) start at an empty
        // string, which every string is at or above. Every other order starts at 0.
        if (valor == 1)
            s.Parametro(QStringLiteral("InInicio"), fb::Value(QDateTime(QDate(1900, 1, 1), QTime(0, 0))));
        else if (valor == 2 || valor == 3)
            s.Parametro(QStringLiteral("InInicio"), fb::Value(QString()));
        else
            s.Parametro(QStringLiteral("InInicio"), fb::Value(qint64(0)));
    }

    Fecha(s, QStringLiteral("   and Cast(FechaFra as Date) >= "), QStringLiteral("InFechaFraD"), f.FechaD, p);
    Fecha(s, QStringLiteral("   and Cast(FechaFra as date) <= "), QStringLiteral("InFechaFraH"), f.FechaH, p);
    Texto(s, QStringLiteral("   and TrimM(CodigoCuenta) >= "), QStringLiteral("InCodigoD"), f.CodigoD);
    Texto(s, QStringLiteral("   and TrimM(CodigoCuenta) <= "), QStringLiteral("InCodigoH"), f.CodigoH);
    // Only the treasury account range and the lower due date reach the balance statement. Every
    // other condition filters the list alone, so the two can count different bills.
    for (SentenciaSQL* t : {&s, &saldo}) {
        Texto(*t, QStringLiteral("   and TrimM(Tesoreria) >= "), QStringLiteral("InTesoreriaD"), f.TesoreriaD);
        Texto(*t, QStringLiteral("   and TrimM(Tesoreria) <= "), QStringLiteral("InTesoreriaH"), f.TesoreriaH);
    }
    Texto(s, QStringLiteral("   and TrimM(Factura) >= "), QStringLiteral("InFacturaD"), f.FacturaD);
    Texto(s, QStringLiteral("   and TrimM(Factura) <= "), QStringLiteral("InFacturaH"), f.FacturaH);
    Fecha(s, QStringLiteral("   and Cast(Vencimiento as Date) >= "), QStringLiteral("InVencimientoD"), f.VencimientoD,
          p);
    Fecha(saldo, QStringLiteral("   and Cast(Vencimiento as Date) >= "), QStringLiteral("InVencimientoD"),
          f.VencimientoD, p);
    Fecha(s, QStringLiteral("   and Cast(Vencimiento as Date) <= "), QStringLiteral("InVencimientoH"), f.VencimientoH,
          p);

    // A collection date from without a to keeps the pending bills.
    if (Dado(f.FechaCobroPagoD) && Dado(f.FechaCobroPagoH)) {
        // With both dates given, the bills must fall between them. A null FechaCP fails both
        // comparisons, so pending bills drop out.
        Fecha(s, QStringLiteral("   and Cast(FechaCP as Date) >= "), QStringLiteral("InFechaCPD"), f.FechaCobroPagoD,
              p);
        Fecha(s, QStringLiteral("   and Cast(FechaCP as Date) <= "), QStringLiteral("InFechaCPH"), f.FechaCobroPagoH,
              p);
    } else if (Dado(f.FechaCobroPagoD)) {
        // The parenthesis opened here is closed by the next line. Together they keep pending bills
        // alongside those collected on or after the date.
        Fecha(s, QStringLiteral("   and ( Cast(FechaCP as Date) >= "), QStringLiteral("InFechaCPD"), f.FechaCobroPagoD,
              p);
        s << QStringLiteral("      or FechaCP is null )");
    }

    // Amounts only when both ends were moved off their defaults.
    const auto porDefecto = [](double v, double defecto) { return std::abs(v - defecto) < 0.005; };
    // Both ends must differ from their defaults by at least 0.005. For example, ImporteD = 100
    // with ImporteH left at 99999999.99 adds no amount condition at all.
    if (!porDefecto(f.ImporteD, -99999999.99) && !porDefecto(f.ImporteH, 99999999.99)) {
        // One pair of parameters bounds either side of the bill. A bill qualifies when its Cobro
        // or its Pago falls in the range.
        s << QStringLiteral("   and ( (") << QStringLiteral("           z(Cobro) >= :InImporteD")
          << QStringLiteral("           and") << QStringLiteral("           z(Cobro) <= :InImporteH")
          << QStringLiteral("          ) or (") << QStringLiteral("           z(Pago) >= :InImporteD")
          << QStringLiteral("           and") << QStringLiteral("           z(Pago) <= :InImporteH")
          << QStringLiteral("       ) )");
        s.Parametro(QStringLiteral("InImporteD"), fb::Value(f.ImporteD));
        s.Parametro(QStringLiteral("InImporteH"), fb::Value(f.ImporteH));
    }

    // A remittance number of 0 means no bound on that side.
    if (f.RemesaD != 0)
        Con(s, QStringLiteral("   and NumeroRemesa >= "), QStringLiteral("InRemesaD"), fb::Value(qint64(f.RemesaD)));
    if (f.RemesaH != 0)
        Con(s, QStringLiteral("   and NumeroRemesa <= "), QStringLiteral("InRemesaH"), fb::Value(qint64(f.RemesaH)));
    Fecha(s, QStringLiteral("   and Cast(FechaRemesa as Date) >= "), QStringLiteral("InFechaRemesaD"), f.FechaRemesaD,
          p);
    Fecha(s, QStringLiteral("   and Cast(FechaRemesa as Date) <= "), QStringLiteral("InFechaRemesaH"), f.FechaRemesaH,
          p);

    if (Dado(f.Observaciones) && f.Observaciones.trimmed() != QLatin1String("<Todos>"))
        Con(s, QStringLiteral("and TrimM(Observaciones) containing "), QStringLiteral("InObservaciones"),
            fb::Value(f.Observaciones.trimmed()));
    if (f.FormaPago)
        Con(s, QStringLiteral("and FormaPago = "), QStringLiteral("InFormaPago"), fb::Value(qint64(*f.FormaPago)));
    if (Dado(f.MedioPago) && f.MedioPago != QLatin1String("Todos"))
        Con(s, QStringLiteral("and TrimM(MedioPago) = "), QStringLiteral("InMedioPago"),
            fb::Value(f.MedioPago.trimmed()));

    // SoloDocumentosRecibidos replaces both document choices with a single condition. Bills that
    // need a document must have it received; bills that need none are always included.
    if (!f.SoloDocumentosRecibidos) {
        if (f.EmiteRecibe == QLatin1String("Si")) s << QStringLiteral(" and TrimM(RecibeDocumento) = 'Si'");
        if (f.EmiteRecibe == QLatin1String("No")) s << QStringLiteral(" and TrimM(RecibeDocumento) <> 'Si'");
        if (f.DocEmitido == QLatin1String("Si")) s << QStringLiteral(" and TrimM(RecibidoDocumento) = 'Si'");
        if (f.DocEmitido == QLatin1String("No")) {
            // Promissory notes in advance count as not received.
            if (Dado(f.PagareAdelantado)) {
                Con(s, QStringLiteral(" and ( TrimM(RecibidoDocumento) <> 'Si' or TrimM( Observaciones ) = "),
                    QStringLiteral("InPagareAdelantado"), fb::Value(f.PagareAdelantado.trimmed()));
                // Closes the parenthesis opened in the condition text, on the line Con has just
                // appended. A promissory note in advance then counts as not received.
                s.Lineas.last() += QStringLiteral(" )");
            } else {
                s << QStringLiteral(" and TrimM(RecibidoDocumento) <> 'Si'");
            }
        }
    } else {
        s << QStringLiteral(" and (    ( TrimM(RecibeDocumento) = 'Si' and TrimM(RecibidoDocumento) = 'Si' )")
          << QStringLiteral("       or ( TrimM(RecibeDocumento) = 'No' ) )");
    }

    if (f.Estado == QLatin1String("Pendiente")) {
        s << QStringLiteral("        and TrimM( FechaCP ) = ''");
    } else if (f.Estado == QLatin1String("CobradoPagado")) {
        s << QStringLiteral("        and (      TrimM( FechaCP ) <> ''")
          << QStringLiteral("               or TrimM( FechaCP ) <> '' )");
    } else if (f.Estado == QLatin1String("ImPagado")) {
        s << QStringLiteral("   and TrimM(Impagado) = 'Si'") << QStringLiteral("   and z(Cobro) <> Z(Cobrado)");
    }
    if (f.Contabilizado == QLatin1String("Si")) s << QStringLiteral("   and TrimM(Contabilizado) = 'Si'");
    if (f.Contabilizado == QLatin1String("No")) s << QStringLiteral("   and TrimM(Contabilizado) <> 'Si'");
    // "Ambos" leaves TipoListado at 0 and keeps bills of both kinds.
    if (f.CobrosPagos == QLatin1String("Cobro")) {
        s << QStringLiteral("   and z(Pago) = 0 ");
        r.TipoListado = 1;
    } else if (f.CobrosPagos == QLatin1String("Pago")) {
        s << QStringLiteral("   and z(Cobro) = 0 ");
        r.TipoListado = 2;
    }
    if (f.ReferenciaCliente)
        Con(s, QStringLiteral("   and Z(ReferenciaCliente) =  "), QStringLiteral("InReferenciaCliente"),
            fb::Value(qint64(*f.ReferenciaCliente)));

    // The order line must come after every condition, because it ends the statement.
    s << QString::fromUtf8(orden->linea);
    r.OrdenListado = orden->valor;
    return r;
}

std::vector<std::pair<qint32, QString>> FormasPago(fb::Attachment& Db) {
    std::vector<std::pair<qint32, QString>> r;
    // Codes keep the ascending order in which Lee returns them.
    for (const FormasPagoTesoreria::Forma& f : FormasPagoTesoreria::Lee(Db)) r.emplace_back(f.Codigo, f.Denominacion);
    return r;
}

QString NombreReferencia(fb::Attachment& Db, qint32 Codigo) {
    QString r;
    fb::TransactionGuard g(Db);
    fb::Statement s(&Db, &g.transaction());
    // A code with no row leaves r empty, and only the first row is read.
    s.setSql(QStringList{QStringLiteral("select Denominacion from ReferenciasClientes"),
                         QStringLiteral(" where CodigoReferenciasClientes = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setValue(fb::Value(qint64(Codigo)));
    s.execQuery();
    if (!s.eof()) r = s.field(0).asString().trimmed();
    s.close();
    return r;
}

// Accepts dot thousands with a comma decimal, or plain digits with either separator. For example,
// "1.234,56" matches conMiles, loses its dots to become "1234,56", and yields 1234.56. "1.234"
// also matches conMiles, so it yields 1234, not 1.234. "1,234.56" matches neither pattern and
// gives none.
std::optional<double> LeeSaldo(const QString& Texto) {
    static const QRegularExpression conMiles(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression llano(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
    QString t = Texto.trimmed();
    if (conMiles.match(t).hasMatch()) {
        t.remove(QLatin1Char('.'));
    } else if (!llano.match(t).hasMatch()) {
        return std::nullopt;
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace FiltroTesoreria
