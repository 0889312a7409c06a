/*
 * Applies an unpaid bill in treasury. Comprueba checks the dialog's data; any message it returns
 * stops AplicaImpagado before any write. In a single transaction, the bill is read, and a new bill
 * is inserted with a fresh key, the new due date and the total as its Cobro, marked ImPagado. When
 * modifying, the original bill is deleted, and when accounting is asked for, an entry is posted.
 * Only after the commit do the treasury search key and the current entry point at the results.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/ImpagadosTesoreria.h"

#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/EfectosTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/db/Value.h"

const QString ImpagadosTesoreria::kConfirmacion = QStringLiteral("Esta Ud. seguro de Aplicar Impago ...");
const QString ImpagadosTesoreria::kAvisoMenu =
    QStringLiteral("Aplicar Impagado desde Nuevo Botón Rapido en Barra de Botones ...");
const QString ImpagadosTesoreria::kSinConcepto =
    QStringLiteral("Configure Concepto Contable IMPAGADO en Configuración ...");
const QString ImpagadosTesoreria::kErrorFecha = QStringLiteral("Error en FECHA CONTABLE ...");
const QString ImpagadosTesoreria::kErrorCuentaGastos = QStringLiteral("Error en CUENTA GASTOS ...");
const QString ImpagadosTesoreria::kCuentaNoValida = QStringLiteral("Código Cuenta NO VALIDO...");
const QString ImpagadosTesoreria::kGastosNegativos = QStringLiteral("Error en TOTAL GASTOS, no puede ser negativo ...");
const QString ImpagadosTesoreria::kTotalDescuadrado =
    QStringLiteral("Error en IMPORTE TOTAL, debe ser Importe Origen + Total Gastos ...");
const QString ImpagadosTesoreria::kErrorVencimiento = QStringLiteral("Error en NUEVO VENCIMIENTO ...");

namespace {

double R2(double v) { return FuncionesTexto::Redondea(v, 2); }

}  // namespace

// Tanto is a percentage of Origen. For example, 2.5 on 1000.00 gives 25.00.
double ImpagadosTesoreria::Gastos(double Tanto, double Origen) { return R2(Tanto * Origen / 100); }

ImpagadosTesoreria::TComprobacion ImpagadosTesoreria::Comprueba(const TDatos& d, qint32 ConceptoImPagado,
                                                                const QString& Periodo) {
    const auto aviso = [](const QString& m) { return TComprobacion{m, false}; };
    // The order of the checks decides which message the user sees first. Due date and expense
    // checks always run, while the accounting checks run only when Contabiliza is set.
    if (R2(d.TotalGastos) < 0) return aviso(kGastosNegativos);
    if (!CobrosPagos::FechaDatos(d.NuevoVencimiento, Periodo).isValid()) return aviso(kErrorVencimiento);
    if (!d.Contabiliza) return {};
    if (ConceptoImPagado == 0) return aviso(kSinConcepto);
    QString fecha = d.Fecha.trimmed();
    // The accounting date must be exactly four digits once its slashes are removed. "15/03"
    // passes, while "15/03/26" becomes six digits and fails; the period completes the year.
    if (fecha.remove(u'/').size() != 4 || !CobrosPagos::FechaDatos(d.Fecha, Periodo).isValid())
        return aviso(kErrorFecha);
    TDMConta& conta = m_.DMConta();
    if (R2(d.TotalGastos) > 0) {
        if (d.CuentaGastos.trimmed().isEmpty()) return aviso(kErrorCuentaGastos);
        // The expense account is required only when there are expenses. It must have a name in the
        // chart of accounts.
        if (conta.SacaNombreCuenta(d.CuentaGastos.trimmed()).isEmpty()) return {kCuentaNoValida, true};
    }
    // The bank line goes to the account typed as the unpaid one: it must exist.
    if (d.CuentaImpago.trimmed().isEmpty() || conta.SacaNombreCuenta(d.CuentaImpago.trimmed()).isEmpty())
        return {kCuentaNoValida, true};
    // Debit (amount + expenses) and credit (total) of the entry must meet.
    if (R2(std::abs(d.ImporteOrigen) + d.TotalGastos) != R2(std::abs(d.ImporteTotal))) return aviso(kTotalDescuadrado);
    return {};
}

ImpagadosTesoreria::TParametros ImpagadosTesoreria::ParametrosSesion(qint32 Departamento) {
    const TRegistroAp& ap = TAp();
    TParametros p;
    // A department of 0 falls back to 1.
    p.Departamento = Departamento != 0 ? Departamento : 1;
    p.Serie = QString(ap.SerieAsientoEnlaceTE).trimmed();
    p.Periodo = ap.Periodo;
    p.Concepto = ap.ConceptoImPagado;
    return p;
}

ImpagadosTesoreria::TResultado ImpagadosTesoreria::AplicaImpagado(double Primario, Modo modo, const TDatos& d,
                                                                  const TParametros& p) {
    const TComprobacion c = Comprueba(d, p.Concepto, p.Periodo);
    // Every non-empty message is rejected here, including those whose flag is set.
    if (!c.Mensaje.isEmpty()) throw EfectosTesoreria::Rechazo(c.Mensaje.toStdString());
    TResultado r;
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    fb::Attachment* db = tr.database();

    // The unpaid bill as it stands now.
    fb::Statement q(db, &tr);
    // The bill is read inside the same transaction as the writes that follow it.
    q.setSql(QStringList{QStringLiteral("select * from Tesoreria where Primario = :InPrimario")});
    q.param(QStringLiteral("InPrimario")).setDouble(Primario);
    q.execQuery();
    // The bill may have been removed since the window listed it.
    if (q.eof()) throw EfectosTesoreria::Rechazo("El vencimiento ya no existe ...");
    const auto campo = [&](const char* n) { return q.field(QLatin1String(n)); };
    const QString cuenta = campo("CodigoCuenta").asString().trimmed();
    const QString factura = campo("Factura").asString();
    const fb::Value almacen = campo("Almacen");

    fb::Statement clave(db, &tr);
    // PrNuevoTesoreria supplies the key of the new bill.
    clave.setSql(QStringLiteral("select Cod from PrNuevoTesoreria"));
    clave.execQuery();
    r.Primario = clave.field(0).asDouble();
    clave.close();

    fb::Statement ins(db, &tr);
    ins.setSql(QStringList{
        QStringLiteral("insert into Tesoreria( Primario,Tercero,Denominacion,Factura,FechaFra,CodigoCuenta,Vencimiento,Cobro,"),
        QStringLiteral("                       EmitidoRecibido,FormaPago,MedioPago,RecibeDocumento,RecibidoDocumento,NumeroRecibo,ImPagado,FechaContabilizacion, OBservaciones )"),
        QStringLiteral("               values( :InPrimario,:InTercero,:InDenominacion,:InFactura,:InFechaFra,:InCodigoCuenta,:InVencimiento,:InCobro,"),
        QStringLiteral("                       :InEmitidoRecibido,:InFormaPago,:InMedioPago,:InRecibeDocumento,:InRecibidoDocumento,:InNumeroRecibo,:InImPagado,null,:InObservaciones )")});
    ins.param(QStringLiteral("InPrimario")).setDouble(r.Primario);
    // These columns are copied unchanged from the unpaid bill. The remaining columns are filled
    // from the dialog's data below.
    for (const char* n : {"Tercero", "Denominacion", "Factura", "FechaFra", "CodigoCuenta", "EmitidoRecibido",
                          "FormaPago", "MedioPago", "RecibeDocumento", "RecibidoDocumento", "NumeroRecibo"})
        ins.param(QStringLiteral("In") + QLatin1String(n)).setValue(campo(n));
    // The read row is closed only after its fields have been bound to the insert.
    q.close();
    ins.param(QStringLiteral("InVencimiento"))
        .setDateTime(CobrosPagos::FechaDatos(d.NuevoVencimiento, p.Periodo).startOfDay());
    // The new bill collects the total, that is the original amount plus expenses. For example,
    // 1000.00 plus 25.00 gives 1025.00.
    ins.param(QStringLiteral("InCobro")).setDouble(R2(d.ImporteTotal));
    ins.param(QStringLiteral("InImPagado")).setString(QStringLiteral("Si"));
    if (d.Observaciones.isEmpty())
        ins.param(QStringLiteral("InObservaciones")).setNull();
    else
        ins.param(QStringLiteral("InObservaciones")).setString(d.Observaciones.left(50));
    ins.execQuery();
    ins.close();

    // The original bill is deleted only after its replacement has been inserted, in the same
    // transaction, so a failure leaves both bills untouched.
    if (modo == Modo::Modificando) {
        fb::Statement del(db, &tr);
        del.setSql(QStringList{QStringLiteral("delete from Tesoreria"), QStringLiteral("where Primario = :InPrimario")});
        del.param(QStringLiteral("InPrimario")).setDouble(Primario);
        del.execQuery();
        del.close();
    }

    if (d.Contabiliza) {
        TDMConta& conta = m_.DMConta();
        const QString banco = d.CuentaImpago.trimmed();
        EfectosTesoreria::TApunte l;
        l.Factura = factura;
        l.Observaciones = d.Observaciones.left(50);
        l.Coste = almacen;
        l.Fecha = CobrosPagos::FechaDatos(d.Fecha, p.Periodo);
        l.Concepto = p.Concepto;
        std::vector<EfectosTesoreria::TApunte> lineas;
        // The lambda reuses l, so the shared fields set above carry into every line. Only the
        // account fields and the amounts change, and amounts are stored as absolute values.
        const auto linea = [&](const QString& codigo, const QString& contra, double debe, double haber) {
            l.Codigo = codigo;
            l.ContraPartida = contra;
            l.Denominacion = conta.SacaNombreCuenta(codigo).trimmed();
            l.Debe = std::abs(debe);
            l.Haber = std::abs(haber);
            lineas.push_back(l);
            ++r.Lineas;
        };
        // The bill's account is debited with the original amount, and the bank is credited with
        // the total. Expenses are debited to their own account. With 1000.00 and 25.00, the debits
        // reach 1025.00, matching the total that Comprueba enforced.
        linea(cuenta, banco, d.ImporteOrigen, 0);
        linea(banco, cuenta, 0, d.ImporteTotal);
        if (R2(d.TotalGastos) != 0) linea(d.CuentaGastos.trimmed(), cuenta, d.TotalGastos, 0);
        r.Asiento = EfectosTesoreria::GrabaAsiento(tr, p.Serie, p.Departamento, p.Periodo, lineas);
    }
    // Any throw before this point leaves the guard uncommitted, so the insert, the delete and the
    // entry all go together.
    g.commit();
    // Set only after a successful commit, so the window looks up a bill that exists.
    m_.DMTeso().PrimarioBusqueda = r.Primario;
    if (!r.Asiento.isEmpty()) m_.DMConta().AsientoActual = r.Asiento;
    return r;
}
