/*
 * Serves the collections and payments window. It builds the filtered lists of pending or to-post
 * bills, toggles per-user marks, and settles marked bills in full, or settles one bill or the
 * marked set in part, with a new bill for each remainder. Collections ("Emitido") and payments
 * ("Recibido") share the code through Lado, which picks the amount column, the settled column and
 * the side. Every write runs inside fb::runWrite and every read inside a guarded transaction.
 * Dates typed in the window pass through FechaDatos, which completes them from the period.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"

#include <cmath>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FormasPagoTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString CobrosPagos::kNadaQueCobrar = QStringLiteral("Nada que Cobrar ...");
const QString CobrosPagos::kNadaQuePagar = QStringLiteral("Nada que Pagar ...");
const QString CobrosPagos::kCobroParcialGenerado =
    QStringLiteral("Cobro Parcial Generado Correctamente, Aparecera al Refrescar Cobros Pendientes ...");
const QString CobrosPagos::kPagoParcialGenerado =
    QStringLiteral("Pago Parcial Generado Correctamente, Aparecera al Refrescar Pagos Pendientes ...");
const QString CobrosPagos::kErrorCobroParcial = QStringLiteral("Error Generando Cobro Parcial ...");
const QString CobrosPagos::kErrorPagoParcial = QStringLiteral("Error Generando Pago Parcial ...");
const QString CobrosPagos::kCobroIncorrecto = QStringLiteral("Datos Incorrectos, Cobro No Realizado ...");
const QString CobrosPagos::kPagoIncorrecto = QStringLiteral("Datos Incorrectos, Pago No Realizado ...");
const QString CobrosPagos::kRemesaPagos = QStringLiteral("Aplicado Via Gestión Remesa de PAGOS, Imposible Asignar ...");
const QString CobrosPagos::kCobrosEfectuados = QStringLiteral("Cobros ya EFECTUADOS ...");
const QString CobrosPagos::kNingunoSeleccionado = QStringLiteral("Ningun Registro Seleccionado ...");

namespace {

// Collection columns selected after Primario; SentenciaLista joins them with commas and leaves
// none after the last.
const QStringList kColumnasCobros{QStringLiteral("Tercero"),
                                  QStringLiteral("CodigoCuenta"),
                                  QStringLiteral("Denominacion"),
                                  QStringLiteral("Cobro"),
                                  QStringLiteral("Cobrado"),
                                  QStringLiteral("Vencimiento"),
                                  QStringLiteral("Factura"),
                                  QStringLiteral("FechaFra"),
                                  QStringLiteral("NumeroRecibo"),
                                  QStringLiteral("Tesoreria"),
                                  QStringLiteral("MedioPago"),
                                  QStringLiteral("RecibeDocumento"),
                                  QStringLiteral("RecibidoDocumento"),
                                  QStringLiteral("EmitidoRecibido"),
                                  QStringLiteral("FechaCP"),
                                  QStringLiteral("Observaciones"),
                                  QStringLiteral("Contabilizado"),
                                  QStringLiteral("FechaContabilizacion"),
                                  QStringLiteral("Almacen"),
                                  QStringLiteral("FormaPago"),
                                  QStringLiteral("Grupo"),
                                  QStringLiteral("ISeleccion"),
                                  QStringLiteral("ImPagado")};

// Differs from the collection list: it starts with CodigoCuenta, adds FechaRemesa, NumeroRemesa
// and SuFactura, and has no ImPagado.
const QStringList kColumnasPagos{QStringLiteral("CodigoCuenta"),
                                 QStringLiteral("Tercero"),
                                 QStringLiteral("Denominacion"),
                                 QStringLiteral("Pago"),
                                 QStringLiteral("Pagado"),
                                 QStringLiteral("FechaCP"),
                                 QStringLiteral("FechaRemesa"),
                                 QStringLiteral("EmitidoRecibido"),
                                 QStringLiteral("Vencimiento"),
                                 QStringLiteral("Factura"),
                                 QStringLiteral("FechaFra"),
                                 QStringLiteral("NumeroRecibo"),
                                 QStringLiteral("Tesoreria"),
                                 QStringLiteral("MedioPago"),
                                 QStringLiteral("RecibeDocumento"),
                                 QStringLiteral("RecibidoDocumento"),
                                 QStringLiteral("Observaciones"),
                                 QStringLiteral("Contabilizado"),
                                 QStringLiteral("FechaContabilizacion"),
                                 QStringLiteral("Almacen"),
                                 QStringLiteral("FormaPago"),
                                 QStringLiteral("ISeleccion"),
                                 QStringLiteral("NumeroRemesa"),
                                 QStringLiteral("SuFactura"),
                                 QStringLiteral("Grupo")};

double Redondea2(double v) { return FuncionesTexto::Redondea(v, 2); }

fb::Attachment& Base() { return DMFactu().DataFactu; }

// The query must alias its count as Cuenta, which comes back as CUENTA. No row, or a null count,
// gives 0.
qint64 Cuenta(const QStringList& sql, const filas::Parametros& p) {
    fb::TransactionGuard g(Base());  // a read: rolled back on the way out
    const auto f = filas::Consulta(g.transaction(), sql, p);
    return f.empty() || f.front().V(QStringLiteral("CUENTA")).isNull()
               ? 0
               : f.front().V(QStringLiteral("CUENTA")).asInt64();
}

// Every entry of p is bound by its name, so the SQL must contain each of those parameters. Returns
// the rows changed.
int Ejecuta(fb::Transaction& t, const QStringList& sql, const filas::Parametros& p) {
    fb::Statement s(t.database(), &t);
    s.setSql(sql);
    for (const auto& [n, v] : p) s.param(n).setValue(v);
    s.execQuery();
    const int n = s.rowsAffected();
    s.close();
    return n;
}

// Takes the next bill key from PRNUEVOTESORERIA within the caller's transaction.
double NuevaClaveTesoreria(fb::Transaction& t) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringLiteral("execute procedure PRNUEVOTESORERIA"));
    s.execQuery();
    return s.field(QStringLiteral("COD")).asDouble();
}

// The medium of the method: "select MedioPago from FormasPago"; empty without one.
QString MedioDeForma(fb::Transaction& t, qint32 Forma) {
    const auto f = filas::Consulta(t,
                                   {QStringLiteral("select MedioPago from FormasPago"),
                                    QStringLiteral(" where CodigoFormasPago = :InCodigoFormasPago")},
                                   {{QStringLiteral("InCodigoFormasPago"), fb::Value(qint64(Forma))}});
    return f.empty() ? QString() : f.front().T("MEDIOPAGO");
}

// Text values are bound trimmed, so surrounding spaces typed in the window never reach the table.
fb::Value Texto(const QString& t) { return fb::Value(t.trimmed()); }

// An invalid or empty date binds as null rather than failing.
fb::Value Dia(const QDate& d) { return d.isValid() ? fb::Value(d) : fb::Value(); }

// One side of the settlements: the columns and kind of a collection or of a payment.
struct Lado {
    // true selects Cobro, Cobrado and Emitido; false selects Pago, Pagado and Recibido.
    bool Cobro;
    QString Importe() const { return Cobro ? QStringLiteral("Cobro") : QStringLiteral("Pago"); }
    QString Liquidado() const { return Cobro ? QStringLiteral("Cobrado") : QStringLiteral("Pagado"); }
    QString Clase() const { return Cobro ? QStringLiteral("Emitido") : QStringLiteral("Recibido"); }
};

// The settlement of one bill for Cantidad: account, remarks, date and, for a collection, method,
// medium, till and "MA"; the mark cleared when asked.
void LiquidaParte(fb::Transaction& t, const Lado& l, double Primario, double Cantidad, const CobrosPagos::TDatos& Datos,
                  const QString& Medio, qint32 Caja, const QDate& Fecha, bool QuitaMarca) {
    // Both the amount column and the settled column take Cantidad, so the bill ends up fully
    // settled for that sum. For example, a bill of 100 split at 30 becomes a bill of 30 with 30
    // settled.
    QStringList sql{QStringLiteral("update Tesoreria"), QStringLiteral("   set Tesoreria = :InTesoreria")};
    filas::Parametros p{{QStringLiteral("InTesoreria"), Texto(Datos.Cuenta)},
                        {QStringLiteral("InImporte"), fb::Value(Cantidad)},
                        {QStringLiteral("InLiquidado"), fb::Value(Cantidad)},
                        {QStringLiteral("InObservaciones"), Texto(Datos.Observaciones)},
                        {QStringLiteral("InFechaCP"), Dia(Fecha)},
                        {QStringLiteral("InPrimario"), fb::Value(Primario)}};
    // The single-bill split clears the mark. The marked-set split passes false, so its settled
    // bills stay marked.
    if (QuitaMarca) sql << QStringLiteral("       ,ISeleccion = null");
    // The collection-only parameters are pushed together with the lines that use them, because
    // Ejecuta binds every entry it is given.
    if (l.Cobro) {
        sql << QStringLiteral("       ,FormaPago = :InFormaPago") << QStringLiteral("       ,MedioPago = :InMedioPago");
        p.push_back({QStringLiteral("InFormaPago"), fb::Value(qint64(Datos.FormaPago))});
        p.push_back({QStringLiteral("InMedioPago"), fb::Value(Medio)});
    }
    sql << QStringLiteral("       ,%1 = :InImporte").arg(l.Importe())
        << QStringLiteral("       ,%1 = :InLiquidado").arg(l.Liquidado())
        << QStringLiteral("       ,Observaciones = :InObservaciones") << QStringLiteral("       ,FechaCP = :InFechaCP");
    if (l.Cobro) {
        sql << QStringLiteral("       ,Caja = :InCaja") << QStringLiteral("       ,TipoCobro = 'MA' ");
        p.push_back({QStringLiteral("InCaja"), fb::Value(qint64(Caja))});
    }
    sql << QStringLiteral("   where Primario = :InPrimario");
    Ejecuta(t, sql, p);
}

// The part left of a bill split: a new pending bill with the bill's invoice, party, due date,
// account code, method, medium and remarks as they were read before the split. The single-bill
// collection's remainder says "MA" too.
void InsertaResto(fb::Transaction& t, const Lado& l, const filas::Fila& Factura, double Resto, bool TipoMA) {
    // Settled amount, FechaCP and the treasury account are not listed, so this insert leaves them
    // unset and the new bill comes out pending. Its amount is Resto rounded to cents; a bill of
    // 100 collected for 30 gives a new bill of 70.
    QStringList sql{
        QStringLiteral("Insert Into Tesoreria( Primario, FechaFra, Factura, Tercero, Denominacion,"),
        QStringLiteral("                       %1, MedioPago, Almacen, EmitidoRecibido, Vencimiento, FormaPago,")
            .arg(l.Importe()),
        TipoMA ? QStringLiteral("                       CodigoCuenta, Observaciones, ISeleccion, TipoCobro )")
               : QStringLiteral("                       CodigoCuenta, Observaciones )"),
        QStringLiteral("  values( :InPrimario, :InFechaFra, :InFactura, :InTercero, :InDenominacion,"),
        QStringLiteral(
            "          :InImporte, :InMedioPago, :InAlmacen, :InEmitidoRecibido, :InVencimiento, :InFormaPago,"),
        TipoMA ? QStringLiteral("          :InCodigoCuenta, :InObservaciones, null, 'MA' )")
               : QStringLiteral("          :InCodigoCuenta, :InObservaciones )")};
    // The new key is drawn while the parameter list is built, in the same transaction as the
    // insert.
    Ejecuta(t, sql,
            {{QStringLiteral("InPrimario"), fb::Value(NuevaClaveTesoreria(t))},
             {QStringLiteral("InFechaFra"), Factura.V("FECHAFRA")},
             {QStringLiteral("InFactura"), Factura.V("FACTURA")},
             {QStringLiteral("InTercero"), Factura.V("TERCERO")},
             {QStringLiteral("InDenominacion"), Factura.V("DENOMINACION")},
             {QStringLiteral("InImporte"), fb::Value(Redondea2(Resto))},
             {QStringLiteral("InMedioPago"), Factura.V("MEDIOPAGO")},
             {QStringLiteral("InAlmacen"), Factura.V("ALMACEN")},
             {QStringLiteral("InEmitidoRecibido"), Factura.V("EMITIDORECIBIDO")},
             {QStringLiteral("InVencimiento"), Factura.V("VENCIMIENTO")},
             {QStringLiteral("InFormaPago"), Factura.V("FORMAPAGO")},
             {QStringLiteral("InCodigoCuenta"), Factura.V("CODIGOCUENTA")},
             {QStringLiteral("InObservaciones"), Factura.V("OBSERVACIONES")}});
}

// The bill's row by key; empty when the bill no longer exists.
std::vector<filas::Fila> LeeUna(fb::Transaction& t, double Primario) {
    return filas::Consulta(t,
                           {QStringLiteral("select * from Tesoreria"), QStringLiteral(" where Primario = :InPrimario")},
                           {{QStringLiteral("InPrimario"), fb::Value(Primario)}});
}

// Compares at cents. For example, Cobro 100.00 with Cobrado 100.004 counts as settled.
bool Saldada(const Lado& l, const filas::Fila& f) {
    return Redondea2(f.N(l.Importe())) == Redondea2(f.N(l.Liquidado()));
}

// Settles one bill for Datos.Importe and moves the rest into a new bill. Invalid date or account
// returns an empty TParcial without touching the database. Otherwise the result is {1, 1}, or
// empty when the bill is gone or already settled.
CobrosPagos::TParcial Parcial(const Lado& l, double Primario, const CobrosPagos::TDatos& Datos, qint32 Caja,
                              const QString& Periodo) {
    if (!CobrosPagos::DatosValidos(Datos, Periodo)) return {};
    const QDate fecha = CobrosPagos::FechaDatos(Datos.Fecha, Periodo);
    CobrosPagos::TParcial r;
    fb::runWrite(Base(), [&](fb::Transaction& t) {
        // Cleared on each attempt so that a retried transaction does not report the counts of a
        // failed one.
        r = {};
        const auto filas = LeeUna(t, Primario);
        // Read again now: another station may have settled it since the list was read.
        if (filas.empty() || Saldada(l, filas.front())) return;
        const filas::Fila& f = filas.front();
        // Payments get no medium, because LiquidaParte writes the medium only for collections.
        const QString medio = l.Cobro ? MedioDeForma(t, Datos.FormaPago) : QString();
        LiquidaParte(t, l, Primario, Datos.Importe, Datos, medio, Caja, fecha, true);
        // The remainder uses the amount as read in this transaction, before LiquidaParte rewrote
        // it, so a bill of 100 settled for 30 leaves 70.
        InsertaResto(t, l, f, f.N(l.Importe()) - Datos.Importe, l.Cobro);
        r = {1, 1};
    });
    qCInfo(lcNegocio, "%s parcial de %.0f: %d resto", l.Cobro ? "Cobro" : "Pago", Primario, r.Restos);
    return r;
}

// Spreads Datos.Importe over the user's marked bills of one side, earliest due date first. A bill
// that fits in what is left is settled whole; otherwise it is settled for what is left and its
// difference becomes a new bill without the "MA" kind. For example, 150 over bills of 100 and 80
// settles 100, then 50 with a new bill of 30: Liquidadas 2, Restos 1.
CobrosPagos::TParcial ParcialSeleccion(const Lado& l, const CobrosPagos::TDatos& Datos, qint32 Usuario, qint32 Caja,
                                       const QString& Periodo) {
    if (!CobrosPagos::DatosValidos(Datos, Periodo)) return {};
    const QDate fecha = CobrosPagos::FechaDatos(Datos.Fecha, Periodo);
    CobrosPagos::TParcial r;
    fb::runWrite(Base(), [&](fb::Transaction& t) {
        r = {};
        const QString medio = l.Cobro ? MedioDeForma(t, Datos.FormaPago) : QString();
        // The order by due date and then key fixes which bills are settled first and which one
        // gets split.
        const auto marcadas = filas::Consulta(t,
                                              {QStringLiteral("select * from Tesoreria"),
                                               QStringLiteral(" where ISeleccion = :InISeleccion"),
                                               QStringLiteral("   and EmitidoRecibido = :InEmitidoRecibido"),
                                               QStringLiteral("  order by Vencimiento, Primario")},
                                              {{QStringLiteral("InISeleccion"), fb::Value(qint64(Usuario))},
                                               {QStringLiteral("InEmitidoRecibido"), fb::Value(l.Clase())}});
        // queda is rounded again after every subtraction so that cent comparisons are not thrown
        // off by floating-point leftovers.
        double queda = Redondea2(Datos.Importe);
        for (const filas::Fila& f : marcadas) {
            const double parte = Redondea2(f.N(l.Importe()));
            const double primario = f.N("PRIMARIO");
            if (Redondea2(queda - parte) >= 0) {
                LiquidaParte(t, l, primario, parte, Datos, medio, Caja, fecha, false);
                queda = Redondea2(queda - parte);
            } else {
                LiquidaParte(t, l, primario, queda, Datos, medio, Caja, fecha, false);
                InsertaResto(t, l, f, parte - queda, false);
                ++r.Restos;
                queda = 0;
            }
            // Counts every marked bill visited, including the split one.
            ++r.Liquidadas;
        }
    });
    qCInfo(lcNegocio, "%s repartido de %.2f en %d, %d restos", l.Cobro ? "Cobro" : "Pago", Datos.Importe, r.Liquidadas,
           r.Restos);
    return r;
}

// The filter lines of a list, in the order the window has always added them.
void Filtros(SentenciaSQL& q, CobrosPagos::TLista Lista, const CobrosPagos::TFiltro& f, const QString& Periodo) {
    using L = CobrosPagos::TLista;
    // Collections and payments differ in the amount column compared and in how Tercero is
    // compared.
    const bool cobros = Lista == L::CobrosPendientes || Lista == L::CobrosContabilizar;
    // One condition: " and <expression> <operator> :<parameter>", the value as the parameter.
    const auto condicion = [&](const QString& expresion, const QString& op, const QString& nombre,
                               const fb::Value& valor) {
        // Only the expression and the operator are spliced into the SQL; the value always goes in
        // as a bound parameter, so each parameter name appears once per statement.
        q << QStringLiteral(" and %1 %2 :%3").arg(expresion, op, nombre);
        q.Parametro(nombre, valor);
    };
    const QString importe =
        QStringLiteral("Round( Z(%1), 2 )").arg(cobros ? QStringLiteral("Cobro") : QStringLiteral("Pago"));
    // A zero bound means no bound, so an amount filter of 0 adds nothing.
    if (Redondea2(f.ImporteD) != 0)
        condicion(importe, QStringLiteral(">="), QStringLiteral("InImporteD"), fb::Value(Redondea2(f.ImporteD)));
    if (Redondea2(f.ImporteH) != 0)
        condicion(importe, QStringLiteral("<="), QStringLiteral("InImporteH"), fb::Value(Redondea2(f.ImporteH)));
    // A blank date adds no condition. A date that FechaDatos cannot read throws ErrorConversion,
    // which stops the list instead of silently dropping the filter.
    const auto fecha = [&](const QString& texto, const QString& op, const QString& nombre) {
        if (texto.trimmed().isEmpty()) return;
        const QDate d = CobrosPagos::FechaDatos(texto, Periodo);
        if (!d.isValid())
            throw FuncionesTexto::ErrorConversion(QStringLiteral("'%1' no es una fecha válida").arg(texto.trimmed()));
        condicion(QStringLiteral("Vencimiento"), op, nombre, fb::Value(d));
    };
    fecha(f.VencimientoD, QStringLiteral(">="), QStringLiteral("InVencimientoD"));
    fecha(f.VencimientoH, QStringLiteral("<="), QStringLiteral("InVencimientoH"));
    // Text filters compare the TrimM of the column with the trimmed typed value; a blank value
    // adds nothing.
    const auto texto = [&](const QString& valor, const QString& columna, const QString& op, const QString& nombre) {
        if (valor.trimmed().isEmpty()) return;
        condicion(QStringLiteral("TrimM(%1)").arg(columna), op, nombre, Texto(valor));
    };
    texto(f.FacturaD, QStringLiteral("Factura"), QStringLiteral(">="), QStringLiteral("InFacturaD"));
    texto(f.FacturaH, QStringLiteral("Factura"), QStringLiteral("<="), QStringLiteral("InFacturaH"));
    texto(f.TesoreriaD, QStringLiteral("Tesoreria"), QStringLiteral(">="), QStringLiteral("InTesoreriaD"));
    texto(f.TesoreriaH, QStringLiteral("Tesoreria"), QStringLiteral("<="), QStringLiteral("InTesoreriaH"));
    // The to-post collections list ignores the method filter; every other list compares the method
    // as an integer.
    if (Lista != L::CobrosContabilizar && !f.FormaPago.trimmed().isEmpty())
        condicion(QStringLiteral("FormaPago"), QStringLiteral("="), QStringLiteral("InFormaPago"),
                  fb::Value(qint64(FuncionesTexto::TextoToEntero(f.FormaPago))));
    texto(f.Medio, QStringLiteral("MedioPago"), QStringLiteral("="), QStringLiteral("InMedioPago"));
    // Payments compare z(Tercero), while collections compare Tercero as it stands.
    const QString tercero = cobros ? QStringLiteral("Tercero") : QStringLiteral("z(Tercero)");
    if (f.TerceroD != 0) condicion(tercero, QStringLiteral(">="), QStringLiteral("InTerceroD"), fb::Value(f.TerceroD));
    if (f.TerceroH != 0) condicion(tercero, QStringLiteral("<="), QStringLiteral("InTerceroH"), fb::Value(f.TerceroH));
    // The document received (collections) or issued (payments): the same column either way.
    if (Lista == L::CobrosPendientes || Lista == L::PagosPendientes) {
        // "Si" keeps bills that need no document or whose document has arrived. "No" keeps bills
        // that need none or are still waiting. Any other value adds no condition.
        if (f.Documento == QLatin1String("Si"))
            q << QStringLiteral(
                " and ( TrimM(RecibeDocumento) = 'No' or ( TrimM(RecibeDocumento) = 'Si' and TrimM(RecibidoDocumento) "
                "= 'Si' ) )");
        else if (f.Documento == QLatin1String("No"))
            q << QStringLiteral(
                " and ( TrimM(RecibeDocumento) = 'No' or ( TrimM(RecibeDocumento) = 'Si' and TrimM(RecibidoDocumento) "
                "= 'No' ) )");
    }
}

}  // namespace

// A lower bound without an upper bound is dropped. For example, ImporteD 50 with ImporteH 0
// becomes 0, so no amount filter is added at all. Method, medium and document filters are left
// untouched.
void CobrosPagos::VaciaDesdeSinHasta(TFiltro& f) {
    if (f.ImporteH == 0) f.ImporteD = 0;
    if (f.VencimientoH.trimmed().isEmpty()) f.VencimientoD.clear();
    if (f.FacturaH.trimmed().isEmpty()) f.FacturaD.clear();
    if (f.TerceroH == 0) f.TerceroD = 0;
    if (f.TesoreriaH.trimmed().isEmpty()) f.TesoreriaD.clear();
}

// Builds, in order: select Primario plus the side's columns from Tesoreria, the list's own
// conditions, the window's filters, and the ordering.
SentenciaSQL CobrosPagos::SentenciaLista(TLista Lista, const TFiltro& Filtro, const QString& PagareAdelantado,
                                         const QString& Periodo) {
    const bool cobros = Lista == TLista::CobrosPendientes || Lista == TLista::CobrosContabilizar;
    const QStringList& columnas = cobros ? kColumnasCobros : kColumnasPagos;
    SentenciaSQL q;
    q << QStringLiteral("select Primario,");
    for (int i = 0; i < columnas.size(); ++i)
        q << QStringLiteral("       ") + columnas[i] + (i + 1 < columnas.size() ? QStringLiteral(",") : QString());
    q << QStringLiteral("  from Tesoreria");
    switch (Lista) {
        case TLista::CobrosPendientes:
            // With a Pagaré Adelantado number, bills whose remarks equal that number are listed
            // whatever their side or state. The parenthesis opened in either branch is closed
            // after the filters, so the filters apply only to the issued branch.
            if (PagareAdelantado.trimmed().isEmpty()) {
                q << QStringLiteral(" where ( EmitidoRecibido = 'Emitido'");
            } else {
                q << QStringLiteral(" where Observaciones = :InPagareAdelantado")
                  << QStringLiteral(" or ( EmitidoRecibido = 'Emitido'");
                q.Parametro(QStringLiteral("InPagareAdelantado"), fb::Value(PagareAdelantado.trimmed()));
            }
            q << QStringLiteral("   and TrimM(Contabilizado) <> 'Si'")
              << QStringLiteral("   and Round( Z(Cobro), 2 ) <> Round( z(Cobrado), 2 )");
            break;
        case TLista::CobrosContabilizar:
            q << QStringLiteral(" where EmitidoRecibido = 'Emitido'")
              << QStringLiteral("   and TrimM(Contabilizado) <> 'Si'")
              << QStringLiteral("   and Round( Z(Cobro), 2 ) = Round( z(Cobrado), 2 )");
            break;
        case TLista::PagosPendientes:
        case TLista::PagosContabilizar:
            q << QStringLiteral(" where EmitidoRecibido = 'Recibido'")
              << QStringLiteral("   and TrimM(Contabilizado) <> 'Si'")
              << (Lista == TLista::PagosPendientes
                      ? QStringLiteral("   and Round( z(Pago), 2 ) <> Round( z(Pagado), 2 )")
                      : QStringLiteral("   and Round( z(Pago), 2 ) = Round( z(Pagado), 2 )"));
            break;
    }
    Filtros(q, Lista, Filtro, Periodo);
    // Closes the parenthesis opened in the CobrosPendientes case, after every filter has been
    // added inside it.
    if (Lista == TLista::CobrosPendientes) q << QStringLiteral("  )");
    // Only the to-post payments list also orders by FechaCP and Grupo.
    q << (Lista == TLista::PagosContabilizar ? QStringLiteral(" Order by Vencimiento, Tercero, FechaCP, Grupo ")
                                             : QStringLiteral(" Order by Vencimiento, Tercero"));
    return q;
}

QStringList CobrosPagos::MediosCobro() {
    return {QStringLiteral("Todos"),
            QStringLiteral("Recibo"),
            QStringLiteral("Talón"),
            QStringLiteral("Pagaré"),
            QStringLiteral("Efectivo"),
            QStringLiteral("Transferencia"),
            QStringLiteral("Letra Aceptada"),
            QStringLiteral("Carta Pago"),
            QStringLiteral("Giro"),
            QStringLiteral("Confirming"),
            QStringLiteral("Efectivo Mostrador"),
            QStringLiteral("Tarjeta Crédito"),
            QStringLiteral("Norma 34"),
            QStringLiteral("Nómina")};
}

// The payment media are the collection media plus "Vale Devolución" at the end.
QStringList CobrosPagos::MediosPago() { return MediosCobro() << QStringLiteral("Vale Devolución"); }

// Method codes are turned into text, each paired with its name, in the order
// FormasPagoTesoreria::Lee returns them.
std::vector<CobrosPagos::TFormaPago> CobrosPagos::FormasPago() {
    std::vector<TFormaPago> r;
    for (const FormasPagoTesoreria::Forma& f : FormasPagoTesoreria::Lee(Base()))
        r.push_back({QString::number(f.Codigo), f.Denominacion});
    return r;
}

// Toggles each bill in one transaction. A bill with a nonzero ISeleccion, whoever set it, becomes
// unmarked; any other bill gets Usuario's mark.
void CobrosPagos::CambiaMarcas(const std::vector<double>& Primarios, qint32 Usuario) {
    fb::runWrite(Base(), [&](fb::Transaction& t) {
        for (double p : Primarios) {
            const auto f = filas::Consulta(t,
                                           {QStringLiteral("select ISeleccion from Tesoreria"),
                                            QStringLiteral(" where Primario = :InPrimario")},
                                           {{QStringLiteral("InPrimario"), fb::Value(p)}});
            if (f.empty()) continue;  // deleted meanwhile: nothing to mark
            const bool marcada = f.front().N("ISELECCION") != 0;
            Ejecuta(t,
                    {QStringLiteral("update Tesoreria"), QStringLiteral("   set ISeleccion = :InISeleccion"),
                     QStringLiteral(" where Primario = :InPrimario")},
                    {{QStringLiteral("InISeleccion"), marcada ? fb::Value() : fb::Value(qint64(Usuario))},
                     {QStringLiteral("InPrimario"), fb::Value(p)}});
        }
    });
}

// Sets the same Grupo on each listed bill in one transaction; a key that no longer exists changes
// nothing.
void CobrosPagos::CambiaGrupo(const std::vector<double>& Primarios, const QString& Grupo) {
    fb::runWrite(Base(), [&](fb::Transaction& t) {
        for (double p : Primarios)
            Ejecuta(t,
                    {QStringLiteral("update Tesoreria"), QStringLiteral("   set Grupo = :InGrupo"),
                     QStringLiteral(" where Primario = :InPrimario")},
                    {{QStringLiteral("InGrupo"), fb::Value(Grupo)}, {QStringLiteral("InPrimario"), fb::Value(p)}});
    });
}

// Counts marks of every user on both sides; count(Tercero) leaves out bills with no Tercero.
qint64 CobrosPagos::SeleccionadosTodos() {
    return Cuenta({QStringLiteral("select count( Tercero ) as Cuenta from Tesoreria"),
                   QStringLiteral("where z( ISeleccion ) <> 0")},
                  {});
}

qint64 CobrosPagos::SeleccionadosUsuario(qint32 Usuario) {
    return Cuenta({QStringLiteral("Select Count( Primario ) as Cuenta from Tesoreria"),
                   QStringLiteral(" where ISeleccion = :InUsuario")},
                  {{QStringLiteral("InUsuario"), fb::Value(qint64(Usuario))}});
}

// Sums Cobro over the user's marked bills with no side condition, so payment bills marked by the
// user are included too.
double CobrosPagos::SumaSeleccion(qint32 Usuario) {
    fb::TransactionGuard g(Base());  // a read: rolled back on the way out
    const auto f = filas::Consulta(g.transaction(),
                                   {QStringLiteral("select Sum( Cobro ) as Suma from Tesoreria"),
                                    QStringLiteral("where ISeleccion = :InUsuario")},
                                   {{QStringLiteral("InUsuario"), fb::Value(qint64(Usuario))}});
    return f.empty() ? 0 : f.front().N("SUMA");
}

// Slashes are removed and only digits are accepted. Four digits (ddmm) take the period's year; six
// (ddmmyy) take the period's century, or 2000 when the period has no year; eight (ddmmyyyy) are
// taken as typed. For example, with period 2024: 05/03 gives 2024-03-05, 050399 gives 2099-03-05,
// and 05032023 gives 2023-03-05. Other lengths, or an impossible day such as 3002, give an invalid
// date.
QDate CobrosPagos::FechaDatos(const QString& Fecha, const QString& Periodo) {
    QString t = Fecha.trimmed();
    t.remove(u'/');
    for (QChar c : t)
        if (!c.isDigit()) return QDate();
    const int ano = FuncionesTexto::TextoToEntero(Periodo.right(4));
    const int dia = t.left(2).toInt(), mes = t.mid(2, 2).toInt();
    if (t.size() == 4) return QDate(ano, mes, dia);
    if (t.size() == 6) return QDate((ano > 0 ? ano / 100 * 100 : 2000) + t.mid(4, 2).toInt(), mes, dia);
    if (t.size() == 8) return QDate(t.mid(4, 4).toInt(), mes, dia);
    return QDate();
}

// Only the date and the treasury account are checked; the amount is not.
bool CobrosPagos::DatosValidos(const TDatos& Datos, const QString& Periodo) {
    return FechaDatos(Datos.Fecha, Periodo).isValid() && !Datos.Cuenta.trimmed().isEmpty();
}

// Settles all of the user's marked issued bills in full in one update (Cobrado = Cobro). The
// update writes the account, method, medium, remarks, date, till and kind "MA", and clears the
// marks unless MantieneMarcas is set. Returns the rows changed, or 0 without touching the database
// when the data are invalid.
int CobrosPagos::CobraSeleccion(const TDatos& Datos, qint32 Usuario, qint32 Caja, const QString& Periodo,
                                bool MantieneMarcas) {
    if (!DatosValidos(Datos, Periodo)) return 0;
    const QDate fecha = FechaDatos(Datos.Fecha, Periodo);
    int n = 0;
    fb::runWrite(Base(), [&](fb::Transaction& t) {
        const QString medio = MedioDeForma(t, Datos.FormaPago);
        QStringList sql{QStringLiteral("update Tesoreria"), QStringLiteral("   set Tesoreria = :InTesoreria")};
        if (!MantieneMarcas) sql << QStringLiteral("       ,ISeleccion = null");
        sql << QStringLiteral("       ,Cobrado = Cobro") << QStringLiteral("       ,FormaPago = :InFormaPago")
            << QStringLiteral("       ,MedioPago = :InMedioPago")
            << QStringLiteral("       ,Observaciones = :InObservaciones")
            << QStringLiteral("       ,FechaCP = :InFechaCP") << QStringLiteral("       ,Caja = :InCaja")
            << QStringLiteral("       ,TipoCobro = 'MA' ") << QStringLiteral("   where Z(ISeleccion) = :InUsuario")
            << QStringLiteral("     and EmitidoRecibido = 'Emitido'");
        n = Ejecuta(t, sql,
                    {{QStringLiteral("InTesoreria"), Texto(Datos.Cuenta)},
                     {QStringLiteral("InFormaPago"), fb::Value(qint64(Datos.FormaPago))},
                     {QStringLiteral("InMedioPago"), fb::Value(medio)},
                     {QStringLiteral("InObservaciones"), Texto(Datos.Observaciones)},
                     {QStringLiteral("InFechaCP"), Dia(fecha)},
                     {QStringLiteral("InCaja"), fb::Value(qint64(Caja))},
                     {QStringLiteral("InUsuario"), fb::Value(qint64(Usuario))}});
    });
    qCInfo(lcNegocio, "Cobradas %d facturas marcadas por %d", n, Usuario);
    return n;
}

// Same as CobraSeleccion for received bills (Pagado = Pago), without method, medium, till or kind.
int CobrosPagos::PagaSeleccion(const TDatos& Datos, qint32 Usuario, const QString& Periodo, bool MantieneMarcas) {
    if (!DatosValidos(Datos, Periodo)) return 0;
    const QDate fecha = FechaDatos(Datos.Fecha, Periodo);
    int n = 0;
    fb::runWrite(Base(), [&](fb::Transaction& t) {
        QStringList sql{QStringLiteral("update Tesoreria"), QStringLiteral("   set Tesoreria = :InTesoreria")};
        if (!MantieneMarcas) sql << QStringLiteral("       ,ISeleccion = null");
        sql << QStringLiteral("       ,Pagado = Pago") << QStringLiteral("       ,Observaciones = :InObservaciones")
            << QStringLiteral("       ,FechaCP = :InFechaCP") << QStringLiteral("   where Z(ISeleccion) = :InUsuario")
            << QStringLiteral("     and EmitidoRecibido = 'Recibido'");
        n = Ejecuta(t, sql,
                    {{QStringLiteral("InTesoreria"), Texto(Datos.Cuenta)},
                     {QStringLiteral("InObservaciones"), Texto(Datos.Observaciones)},
                     {QStringLiteral("InFechaCP"), Dia(fecha)},
                     {QStringLiteral("InUsuario"), fb::Value(qint64(Usuario))}});
    });
    qCInfo(lcNegocio, "Pagadas %d facturas marcadas por %d", n, Usuario);
    return n;
}

namespace {

// Gives the user's marked bills of one side the treasury account and clears their marks. A blank
// account changes nothing and returns 0.
int AplicaTesoreria(const QString& Cuenta, qint32 Usuario, const QString& Clase) {
    int n = 0;
    if (Cuenta.trimmed().isEmpty()) return n;
    fb::runWrite(Base(), [&](fb::Transaction& t) {
        n = Ejecuta(t,
                    {QStringLiteral("update Tesoreria"), QStringLiteral("   set Tesoreria = :InTesoreria"),
                     QStringLiteral("       ,ISeleccion = null"), QStringLiteral("   where Z(ISeleccion) = :InUsuario"),
                     QStringLiteral("     and EmitidoRecibido = :InEmitidoRecibido")},
                    {{QStringLiteral("InTesoreria"), Texto(Cuenta)},
                     {QStringLiteral("InUsuario"), fb::Value(qint64(Usuario))},
                     {QStringLiteral("InEmitidoRecibido"), fb::Value(Clase)}});
    });
    return n;
}

qint64 Marcadas(qint32 Usuario, const QString& Clase) {
    return Cuenta({QStringLiteral("select count( * ) as Cuenta from Tesoreria"),
                   QStringLiteral(" where ISeleccion = :InISeleccion"),
                   QStringLiteral("   and EmitidoRecibido = :InEmitidoRecibido")},
                  {{QStringLiteral("InISeleccion"), fb::Value(qint64(Usuario))},
                   {QStringLiteral("InEmitidoRecibido"), fb::Value(Clase)}});
}

}  // namespace

int CobrosPagos::AplicaTesoreriaCobro(const QString& Cuenta, qint32 Usuario) {
    return AplicaTesoreria(Cuenta, Usuario, QStringLiteral("Emitido"));
}

int CobrosPagos::AplicaTesoreriaPago(const QString& Cuenta, qint32 Usuario) {
    return AplicaTesoreria(Cuenta, Usuario, QStringLiteral("Recibido"));
}

// True only when the bill exists and has a remittance number; a missing bill gives false.
bool CobrosPagos::EnRemesa(double Primario) {
    fb::TransactionGuard g(Base());  // a read: rolled back on the way out
    const auto f = LeeUna(g.transaction(), Primario);
    return !f.empty() && !f.front().V("NUMEROREMESA").isNull();
}

// A missing bill returns a default TFactura without its Primario set. A null FechaCP leaves
// FechaCP at its default.
CobrosPagos::TFactura CobrosPagos::LeeFactura(double Primario, bool Cobro) {
    const Lado l{Cobro};
    fb::TransactionGuard g(Base());  // a read: rolled back on the way out
    const auto filas = LeeUna(g.transaction(), Primario);
    TFactura r;
    if (filas.empty()) return r;
    const filas::Fila& f = filas.front();
    r.Primario = Primario;
    r.Importe = f.N(l.Importe());
    r.Liquidado = f.N(l.Liquidado());
    r.Tesoreria = f.T("TESORERIA");
    r.Observaciones = f.T("OBSERVACIONES");
    r.FormaPago = f.T("FORMAPAGO");
    if (!f.V("FECHACP").isNull()) r.FechaCP = f.V("FECHACP").asDate();
    return r;
}

// Compares at cents, the same way Saldada does for a row.
bool CobrosPagos::Liquidada(const TFactura& f) { return Redondea2(f.Importe) == Redondea2(f.Liquidado); }

qint64 CobrosPagos::MarcadasCobro(qint32 Usuario) { return Marcadas(Usuario, QStringLiteral("Emitido")); }

qint64 CobrosPagos::MarcadasPago(qint32 Usuario) { return Marcadas(Usuario, QStringLiteral("Recibido")); }

CobrosPagos::TParcial CobrosPagos::CobroParcial(double Primario, const TDatos& Datos, qint32 Caja,
                                                const QString& Periodo) {
    return Parcial(Lado{true}, Primario, Datos, Caja, Periodo);
}

CobrosPagos::TParcial CobrosPagos::PagoParcial(double Primario, const TDatos& Datos, const QString& Periodo) {
    // Payments pass a till of 0, which LiquidaParte never writes for that side.
    return Parcial(Lado{false}, Primario, Datos, 0, Periodo);
}

CobrosPagos::TParcial CobrosPagos::CobroParcialSeleccion(const TDatos& Datos, qint32 Usuario, qint32 Caja,
                                                         const QString& Periodo) {
    return ParcialSeleccion(Lado{true}, Datos, Usuario, Caja, Periodo);
}

CobrosPagos::TParcial CobrosPagos::PagoParcialSeleccion(const TDatos& Datos, qint32 Usuario, const QString& Periodo) {
    return ParcialSeleccion(Lado{false}, Datos, Usuario, 0, Periodo);
}
