#include "ClienteServidor/Facturacion/negocio/tesoreria/EfectosTesoreria.h"

#include <cmath>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ContabilizacionTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/db/Value.h"

const QString EfectosTesoreria::kNadaQueContabilizar = QStringLiteral("Nada que Contabilizar ...");
const QString EfectosTesoreria::kSinCuentaEfectos =
    QStringLiteral("Configure Cuenta de Efectos en Configuración ...");

namespace {

struct TBill {
    double Primario = 0, Importe = 0;
    QString CodigoCuenta, Factura, Observaciones;
    fb::Value Almacen;
};

}  // namespace

QDate EfectosTesoreria::FechaDelPeriodo(const QDate& Fecha, const QString& Periodo) {
    if (!Fecha.isValid()) return QDate();
    return QDate(FuncionesTexto::TextoToEntero(Periodo.trimmed().right(4)), Fecha.month(), Fecha.day());
}

QString EfectosTesoreria::SiguienteAsiento(const QString& Serie, qint32 Departamento, const QString& Periodo) {
    QString asiento;
    m_.DMConta().UltimoAsiento(Serie, Departamento, asiento, Periodo);
    // Left empty only when its read failed.
    if (asiento.isEmpty()) throw std::runtime_error("No se ha podido leer el último asiento");
    return FuncionesTexto::SiguienteDocumento(asiento);
}

void EfectosTesoreria::EscribeApunte(fb::Transaction& tr, const TApunte& a, const fb::Value& Coste) {
    const QDate fechaAsiento = FechaDelPeriodo(a.Fecha, a.Periodo);
    if (!fechaAsiento.isValid()) throw Rechazo("Fecha Incorrecta ...");
    fb::Statement clave(tr.database(), &tr);
    clave.setSql(QStringLiteral("select Cod from PrNuevoApunte"));
    clave.execQuery();
    const double primario = clave.field(0).asDouble();
    clave.close();
    fb::Statement s(tr.database(), &tr);
    s.setSql(ContabilizacionTesoreria::SentenciaApunte());
    const auto texto = [&](const char* p, const QString& v) {
        if (v.isNull())
            s.param(QLatin1String(p)).setNull();
        else
            s.param(QLatin1String(p)).setString(v);
    };
    const auto importe = [&](const char* p, double v) {
        if (v == 0)
            s.param(QLatin1String(p)).setNull();
        else
            s.param(QLatin1String(p)).setDouble(FuncionesTexto::Redondea(v, 2));
    };
    s.param(QStringLiteral("InPrimario")).setDouble(primario);
    s.param(QStringLiteral("InDepartamento")).setInteger(a.Departamento);
    s.param(QStringLiteral("InAsiento")).setString(a.Asiento);
    s.param(QStringLiteral("InCodigo")).setString(a.Codigo);
    s.param(QStringLiteral("InDenominacion")).setString(a.Denominacion.trimmed());
    texto("InFactura", a.Factura);
    s.param(QStringLiteral("InFecha")).setString(a.Fecha.toString(QStringLiteral("ddMM")));
    s.param(QStringLiteral("InPeriodo")).setString(a.Periodo);
    s.param(QStringLiteral("InFechaAsiento")).setDateTime(fechaAsiento.startOfDay());
    s.param(QStringLiteral("InConcepto")).setInteger(a.Concepto);
    texto("InObservaciones", a.Observaciones);
    texto("InContraPartida", a.ContraPartida);
    s.param(QStringLiteral("InCoste")).setValue(Coste);
    importe("InDebe", a.Debe);
    importe("InHaber", a.Haber);
    s.execQuery();
    s.close();
}

EfectosTesoreria::TParametros EfectosTesoreria::ParametrosSesion(Clase clase) {
    const ContabilizacionTesoreria::TParametros c = ContabilizacionTesoreria::ParametrosSesion();
    const TRegistroAp& ap = TAp();
    TParametros p;
    p.Usuario = c.Usuario;
    p.Departamento = c.Departamento;
    p.Serie = c.Serie;
    p.Periodo = c.Periodo;
    p.Concepto = clase == Clase::Cobros ? c.ConceptoCobros : c.ConceptoPagos;
    p.CuentaEfectos =
        QString(clase == Clase::Cobros ? QString(ap.CobroEfectoAntiguoTE) : QString(ap.PagoEfectoAntiguoTE)).trimmed();
    p.FechaTrabajo = CobrosPagos::FechaDatos(QString(ap.FechaTrabajo), ap.Periodo);
    return p;
}

EfectosTesoreria::TResultado EfectosTesoreria::AplicaEfecto(Clase clase, const TParametros& p,
                                                           const QDate& Vencimiento) {
    TResultado r;
    if (!Vencimiento.isValid()) throw Rechazo("Fecha Incorrecta ...");
    const bool cobros = clase == Clase::Cobros;
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    std::vector<TBill> bills;
    {
        fb::Statement q(tr.database(), &tr);
        q.setSql(QStringList{QStringLiteral("select * from Tesoreria T"),
                             QStringLiteral(" where EmitidoRecibido = :InClase"),
                             QStringLiteral("   and Z(ISeleccion) = :InUsuario"), QStringLiteral(" order by Primario")});
        q.param(QStringLiteral("InClase")).setString(cobros ? QStringLiteral("Emitido") : QStringLiteral("Recibido"));
        q.param(QStringLiteral("InUsuario")).setInteger(p.Usuario);
        for (q.execQuery(); !q.eof(); q.next()) {
            TBill b;
            b.Primario = q.field(QStringLiteral("Primario")).asDouble();
            const fb::Value& v = q.field(cobros ? QStringLiteral("Cobro") : QStringLiteral("Pago"));
            b.Importe = v.isNull() ? 0 : FuncionesTexto::Redondea(v.asDouble(), 2);
            b.CodigoCuenta = q.field(QStringLiteral("CodigoCuenta")).asString().trimmed();
            b.Factura = q.field(QStringLiteral("Factura")).asString();
            b.Observaciones = q.field(QStringLiteral("Observaciones")).asString();
            b.Almacen = q.field(QStringLiteral("Almacen"));
            bills.push_back(std::move(b));
        }
        q.close();
    }
    if (bills.empty()) return r;
    if (p.CuentaEfectos.isEmpty()) throw Rechazo(kSinCuentaEfectos.toStdString());

    const QString asiento = SiguienteAsiento(p.Serie, p.Departamento, p.Periodo);
    TDMConta& conta = m_.DMConta();
    const QString nombreEfectos = conta.SacaNombreCuenta(p.CuentaEfectos);
    fb::Statement convierte(tr.database(), &tr);
    convierte.setSql(QStringList{QStringLiteral("update Tesoreria"), QStringLiteral("   set ISeleccion = null,"),
                                 QStringLiteral("       Vencimiento = :InVencimiento,"),
                                 QStringLiteral("       Observaciones = Denominacion,"),
                                 QStringLiteral("       CodigoCuenta = :InCuenta"),
                                 QStringLiteral(" where Primario = :InPrimario")});
    for (const TBill& b : bills) {
        // Every bill converted moves its own debt: two lines each.
        if (b.Importe != 0) {
            const double a = std::abs(b.Importe);
            const bool positivo = b.Importe > 0;
            TApunte l;
            l.Departamento = p.Departamento;
            l.Asiento = asiento;
            l.Factura = b.Factura;
            l.Observaciones = b.Observaciones;
            l.Periodo = p.Periodo;
            l.Fecha = p.FechaTrabajo;
            l.Concepto = p.Concepto;
            // A receivable leaves the customer's credit side for the effects' debit; a payable
            // the other way round; a negative amount swaps them.
            const bool terceroAlHaber = cobros == positivo;
            l.Codigo = b.CodigoCuenta;
            l.Denominacion = conta.SacaNombreCuenta(b.CodigoCuenta);
            l.Debe = terceroAlHaber ? 0 : a;
            l.Haber = terceroAlHaber ? a : 0;
            EscribeApunte(tr, l, b.Almacen);
            l.Codigo = p.CuentaEfectos;
            l.Denominacion = nombreEfectos;
            std::swap(l.Debe, l.Haber);
            EscribeApunte(tr, l, b.Almacen);
            r.Lineas += 2;
        }
        convierte.param(QStringLiteral("InVencimiento")).setDateTime(Vencimiento.startOfDay());
        convierte.param(QStringLiteral("InCuenta")).setString(p.CuentaEfectos);
        convierte.param(QStringLiteral("InPrimario")).setDouble(b.Primario);
        convierte.execQuery();
        convierte.close();
    }
    g.commit();
    conta.AsientoActual = asiento;
    r.Aplicado = true;
    r.Asiento = asiento;
    r.Efectos = static_cast<int>(bills.size());
    return r;
}

double EfectosTesoreria::ImportePagare(const QString& Importe) {
    QString t = Importe.trimmed();
    // Either mark is the decimal one; beside a comma, points can only be thousands.
    if (!t.contains(u',')) t.replace(u'.', u',');
    return FuncionesTexto::TextoToReal(t);
}

std::optional<EfectosTesoreria::TPagare> EfectosTesoreria::BuscaPagare(const QString& Importe) {
    const double importe = ImportePagare(Importe);
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Statement q(&m_.DMFactu().DataFactu, &g.transaction());
    q.setSql(QStringList{QStringLiteral("select NumeroRemesa, Tercero,"),
                         QStringLiteral("       Vencimiento, Sum( Pago ) as Pago from Tesoreria"),
                         QStringLiteral(" where EmitidoRecibido = 'Recibido'"),
                         QStringLiteral("   and Z( NumeroRemesa ) <> 0"),
                         QStringLiteral(" group by NumeroRemesa, Tercero, Vencimiento"),
                         QStringLiteral("having Sum( Pago ) >= :InPagoD"), QStringLiteral("   and Sum( Pago ) <= :InPagoH")});
    q.param(QStringLiteral("InPagoD")).setDouble(importe - 0.1);
    q.param(QStringLiteral("InPagoH")).setDouble(importe + 0.1);
    q.execQuery();
    std::optional<TPagare> r;
    if (!q.eof() && !q.field(3).isNull() && q.field(3).asDouble() != 0) {
        TPagare p;
        p.NumeroRemesa = q.field(0).asDouble();
        p.Tercero = q.field(1).isNull() ? 0 : static_cast<qint32>(q.field(1).asInt64());
        if (!q.field(2).isNull()) p.Vencimiento = q.field(2).asDate();
        p.Pago = q.field(3).asDouble();
        r = p;
    }
    q.close();
    return r;
}
