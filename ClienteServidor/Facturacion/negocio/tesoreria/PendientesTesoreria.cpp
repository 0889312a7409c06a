/*
 * Builds the statement of pending collections or payments from the filter page, and prepares the
 * listing over it. It also supplies the entries of the page's lists. Consulta turns each filled
 * field into a condition with a bound parameter, with Fecha and Codigo turning empty dates and
 * zero codes into nulls. Prepara opens the listing on that statement through
 * ConsultaListadoTesoreria, then adds the columns, condition lines, title and subtotal key.
 * FormasPago and Representantes read code and name pairs from the database; MediosPago returns a
 * fixed list.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/PendientesTesoreria.h"

#include <QDate>

#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ConsultaListadoTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FilasTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace {

using PendientesTesoreria::Orden;
using PendientesTesoreria::TFiltro;

// An empty text becomes a null value. Any other text is read by CobrosPagos::FechaDatos against
// the period and must give a valid day, or ErrorConversion is thrown quoting the trimmed text.
fb::Value Fecha(const QString& texto, const QString& Periodo) {
    if (texto.trimmed().isEmpty()) return fb::Value();
    const QDate d = CobrosPagos::FechaDatos(texto, Periodo);
    if (!d.isValid())
        throw FuncionesTexto::ErrorConversion(QStringLiteral("'%1' no es una fecha válida").arg(texto.trimmed()));
    return fb::Value(d);
}

// Code 0 stands for an empty field and becomes a null value; any other code is bound as a 64-bit
// integer.
fb::Value Codigo(qint32 c) { return c == 0 ? fb::Value() : fb::Value(qint64(c)); }

}  // namespace

namespace PendientesTesoreria {

SentenciaSQL Consulta(const TFiltro& f, const QString& Periodo) {
    SentenciaSQL s;
    // Payments and collections differ only in the amount column, the unsettled test, the telephone
    // column and the documents exclusion; the rest of the statement is shared.
    const bool p = f.Pagos;
    s << QStringLiteral("select TE.Factura, TE.FechaFra, TE.Tercero, ");
    if (p) {
        s << QStringLiteral("       TE.Denominacion, TE.Pago, TE.Tesoreria, TE.Vencimiento, ")
          << QStringLiteral("       TE.MedioPago, TE.RecibeDocumento, TE.RecibidoDocumento, ");
    } else {
        s << QStringLiteral("       TE.Denominacion, TE.Cobro, TE.Tesoreria, TE.Vencimiento, ")
          << QStringLiteral("       TE.MedioPago, TE.RecibeDocumento, TE.RecibidoDocumento,");
    }
    s << QStringLiteral("       TE.Representante, TE.SuFactura");
    // The customer's telephone, or its mobile when it has none.
    if (!p)
        s << QStringLiteral("       , ( select first 1 iif( TrimM( VC.Telefono ) <> '', VC.Telefono, VC.Movil )")
          << QStringLiteral("             from VClientes VC where VC.Codigo = TE.Tercero ) as Telefono");
    // Only bills with a non-zero Primario are listed.
    s << QStringLiteral("  from Tesoreria TE") << QStringLiteral(" where Te.Primario <> 0");
    if (p) {
        // A pending payment has a payment amount and no collection amount, and either nothing paid
        // or an amount paid with no payment date. A pending collection needs a collection amount,
        // no payment amount and nothing collected, so a collected bill without a date is left out
        // here, unlike a paid one.
        s << QStringLiteral("   and Z(Te.Pago) <> 0") << QStringLiteral("   and Z(Te.Cobro) = 0")
          << QStringLiteral("   and (    Z(Te.Pagado) = 0")
          << QStringLiteral("         or ( Z(Te.Pagado) <> 0 and TE.FechaCP is null ) )");
    } else {
        s << QStringLiteral("   and Z(Te.Cobro) <> 0") << QStringLiteral("   and Z(Te.Pago) = 0")
          << QStringLiteral("   and Z(Te.Cobrado) = 0");
    }
    // The four date bounds and two code bounds are always part of the statement, and their
    // parameters are bound even when empty. A null bound makes the comparison fail for every bill.
    s << QStringLiteral("   and TE.FechaFra >= :InFechaFacturaD")
      << QStringLiteral("   and TE.FechaFra <= :InFechaFacturaH")
      << QStringLiteral("   and TE.Vencimiento >= :InVencimientoD")
      << QStringLiteral("   and TE.Vencimiento <= :InVencimientoH")
      << QStringLiteral("   and TE.Tercero >= :InTerceroD") << QStringLiteral("   and TE.Tercero <= :InTerceroH");
    s.Parametro(QStringLiteral("InFechaFacturaD"), Fecha(f.FechaFacturaD, Periodo));
    s.Parametro(QStringLiteral("InFechaFacturaH"), Fecha(f.FechaFacturaH, Periodo));
    s.Parametro(QStringLiteral("InVencimientoD"), Fecha(f.VencimientoD, Periodo));
    s.Parametro(QStringLiteral("InVencimientoH"), Fecha(f.VencimientoH, Periodo));
    s.Parametro(QStringLiteral("InTerceroD"), Codigo(f.TerceroD));
    s.Parametro(QStringLiteral("InTerceroH"), Codigo(f.TerceroH));
    // Representative and method codes typed as text are converted with TextoToEntero and compared
    // as numbers. A text that does not convert is bound as whatever TextoToEntero returns for it.
    if (!f.Representante.isEmpty()) {
        s << QStringLiteral("   and Z(TE.Representante) = :InRepresentante");
        s.Parametro(QStringLiteral("InRepresentante"),
                    fb::Value(qint64(FuncionesTexto::TextoToEntero(f.Representante))));
    }
    if (!f.FormaPago.isEmpty()) {
        s << QStringLiteral("   and Z(TE.FormaPago) = :InFormaPago");
        s.Parametro(QStringLiteral("InFormaPago"), fb::Value(qint64(FuncionesTexto::TextoToEntero(f.FormaPago))));
    }
    if (!f.MedioPago.isEmpty()) {
        s << QStringLiteral("   and TE.MedioPago = :InMedioPago");
        s.Parametro(QStringLiteral("InMedioPago"), fb::Value(f.MedioPago));
    }
    // The account and invoice ranges apply only when both ends are filled, and they are compared
    // as trimmed text. A single filled end is ignored.
    if (!f.TesoreriaD.trimmed().isEmpty() && !f.TesoreriaH.trimmed().isEmpty()) {
        s << QStringLiteral("   and TE.Tesoreria >= :InTesoreriaD")
          << QStringLiteral("   and TE.Tesoreria <= :InTesoreriaH");
        s.Parametro(QStringLiteral("InTesoreriaD"), fb::Value(f.TesoreriaD.trimmed()));
        s.Parametro(QStringLiteral("InTesoreriaH"), fb::Value(f.TesoreriaH.trimmed()));
    }
    if (!f.FacturaD.trimmed().isEmpty() && !f.FacturaH.trimmed().isEmpty()) {
        s << QStringLiteral("   and TE.Factura >= :InFacturaD") << QStringLiteral("   and TE.Factura <= :InFacturaH");
        s.Parametro(QStringLiteral("InFacturaD"), fb::Value(f.FacturaD.trimmed()));
        s.Parametro(QStringLiteral("InFacturaH"), fb::Value(f.FacturaH.trimmed()));
    }
    // With ExcluirDocumentos, payments keep only bills with an empty account, and collections only
    // those whose document is not marked received 'Si'.
    if (f.ExcluirDocumentos)
        s << (p ? QStringLiteral("   and TrimM( TE.Tesoreria ) = '' ")
                : QStringLiteral("   and TrimM( TE.RecibidoDocumento ) <> 'Si' "));
    // Each order sorts by a single column; SinOrden falls back to Primario.
    switch (f.Ordenado) {
        case Orden::SinOrden: s << QStringLiteral("  order by TE.Primario"); break;
        case Orden::Codigo: s << QStringLiteral("  order by TE.Tercero"); break;
        case Orden::Vencimiento: s << QStringLiteral("  order by TE.Vencimiento"); break;
        case Orden::Tesoreria: s << QStringLiteral("  order by TE.Tesoreria"); break;
        case Orden::FechaEmision: s << QStringLiteral("  order by TE.FechaFra"); break;
    }
    return s;
}

void Prepara(IBQReportGet& l, fb::Attachment& Db, const TFiltro& f, const QString& Empresa, const QString& Periodo) {
    // The statement is built first, so an invalid date throws before the listing is opened or
    // changed. Columns are added only after the query is open.
    const SentenciaSQL s = Consulta(f, Periodo);
    ConsultaListadoTesoreria::Abre(l, Db, s);
    // There are three column kinds: plain text with the given title, a date of width 8, and an
    // amount in euros of width 11 titled with its own field name. The amount kind is the only one
    // whose sixth argument is true.
    const auto col = [&](const char* campo, const char* titulo, int ancho) {
        l.AnadeColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), tpSinPicture, ancho, false, false, true);
    };
    const auto fecha = [&](const char* campo, const char* titulo) {
        l.AnadeColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), tpFecha6, 8, false, false, true);
    };
    const auto importe = [&](const char* campo) {
        l.AnadeColumna(QString::fromLatin1(campo), QString::fromLatin1(campo), tpEuros, 11, false, true, true);
    };
    // A payable's invoice is the entry, with the supplier's own number beside it.
    col("Factura", f.Pagos ? "Entrada" : "Factura", 7);
    if (f.Pagos) col("SuFactura", "Su Factura", 10);
    fecha("FechaFra", "Fecha");
    col("Tercero", "Cod.", 5);
    col("Denominacion", "Denominación", 30);
    fecha("Vencimiento", "Vto.");
    // The amount column is the same field that Consulta selected for this side.
    importe(f.Pagos ? "Pago" : "Cobro");
    col("Representante", "Rep.", 5);
    col("MedioPago", "Medio Pago", 15);
    col("Tesoreria", "Tesoreria", 9);
    col("RecibeDocumento", "DO", 2);
    col("RecibidoDocumento", "RE", 2);
    // Telefono exists only in the collections statement, so the column is added only there.
    if (!f.Pagos) col("Telefono", "Teléfono", 10);
    l.Empresa = Empresa;
    l.Periodo = Periodo;
    l.Pagina = 1;
    // Each condition line pairs a label with its from and to values. A code of 0 prints as an
    // empty text, and dates print as typed.
    l.CondicionesA = QStringList{QStringLiteral("Códigos: "),
                                 f.TerceroD ? QString::number(f.TerceroD) : QString(),
                                 f.TerceroH ? QString::number(f.TerceroH) : QString(),
                                 QStringLiteral("Vencimientos: "),
                                 f.VencimientoD,
                                 f.VencimientoH};
    // Cleared first, so a representative line from an earlier preparation of the same listing does
    // not remain when none is filtered.
    l.CondicionesB.clear();
    if (!f.Representante.isEmpty())
        l.CondicionesB = QStringList{QStringLiteral("Representante: "), f.NombreRepresentante};
    l.TituloListado =
        f.Pagos ? QStringLiteral("LISTADO PAGOS PENDIENTES") : QStringLiteral("LISTADO COBROS PENDIENTES");
    // A subtotal per customer or supplier, or per due date; none for the other orders.
    const char* clave = f.Ordenado == Orden::Codigo        ? "Tercero"
                        : f.Ordenado == Orden::Vencimiento ? "Vencimiento"
                                                           : nullptr;
    // SubTotal is reset before any key is set, so orders without a key end with no subtotal. The
    // key is the column that Consulta sorts by, so equal values arrive together.
    l.SubTotal = nullptr;
    if (!clave) return;
    ConsultaListadoTesoreria::SubTotalPor(l, clave);
}

// Code and name of every payment method, ordered by code.
Entradas FormasPago(fb::Attachment& Db) {
    return FilasTesoreria::CodigosYNombres(
        Db, {QStringLiteral("Select CodigoFormasPago, Denominacion from FormasPago order by CodigoFormasPago")});
}

Entradas Representantes(fb::Attachment& Db) {
    return FilasTesoreria::CodigosYNombres(
        Db, {QStringLiteral(
                "Select CodigoRepresentantes, Denominacion from Representantes order by CodigoRepresentantes")});
}

QStringList MediosPago() {
    return {QStringLiteral("Recibo"),          QStringLiteral("Talón"),
            QStringLiteral("Pagaré"),          QStringLiteral("Efectivo"),
            QStringLiteral("Transferencia"),   QStringLiteral("Letra Aceptada"),
            QStringLiteral("Carta Pago"),      QStringLiteral("Giro"),
            QStringLiteral("Confirming"),      QStringLiteral("Efectivo Mostrador"),
            QStringLiteral("Tarjeta Crédito"), QStringLiteral("Norma 34"),
            QStringLiteral("Nómina"),          QStringLiteral("Vale Devolución")};
}

}  // namespace PendientesTesoreria
