#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PendientesModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

TDMProcesosConta::TDMProcesosConta(ModulosDatos& aplicacion)
    : TrProcesosConta(&aplicacion.DMFactu().DataFactu), aplicacion_(aplicacion) {}

TDMProcesosConta::~TDMProcesosConta() { DataModuleDestroy(); }

void TDMProcesosConta::DataModuleDestroy() {
    // Every run commits its own work; what is still open when the module goes is rolled back.
    DeshacePendientes("DMProcesosConta", {}, {&TrProcesosConta});
}

std::vector<TProcedimiento*> TDMProcesosConta::Procedimientos() {
    return {&SPNuevoTesoreria, &SPNuevoApunte, &SPExtractos, &SPBorraExtractos, &SPNuevoAutonomos,
            &SPNuevoBanco, &SPCalculaSaldoBancos, &SPAsignaEfectos, &SPCuentaRiesgo, &SPNuevoAmortizacion,
            &SPRenumeraApuntes, &SPRemesasHistorico, &SPDiasRemesa, &SPExtractosCombinados, &SPNuevoAnterior,
            &SPNuevoMensaje, &SPInventarioSimpleAlmacen, &SPInventarioFechasAlmacen, &SPNuevoCaja,
            &SPNuevoDocumentoTicket, &SPNuevoCorreo, &SPNuevoInformacion, &SPNuevoAccesos,
            &SPNuevoRiesgoCliente};
}

double TDMProcesosConta::NuevoPrimarioApunte() {
    if (TrProcesosConta.active()) TrProcesosConta.commit();
    fb::TransactionGuard tr(TrProcesosConta);
    SPNuevoApunte.ExecProc();
    const double clave = SPNuevoApunte.Salida(QStringLiteral("COD")).asDouble();
    tr.commit();
    return clave;
}

void TDMProcesosConta::InsertaApunte(TApunteContable Apunte) {
    TIBDataGet& apuntes = aplicacion_.DMConta().FApuntes;
    // The caller decides what a line that did not go in means; nothing half-done stays.
    const double primario = NuevoPrimarioApunte();
    apuntes.PreparaSQL();
    fb::TransactionGuard escritura(apuntes.TRSQLInterno);
    fb::Statement& s = apuntes.IBSQLInterno;
    s.setSql(QStringList{
        QStringLiteral("insert into Apuntes( Primario, Departamento, Asiento, Codigo, Denominacion, Factura,"),
        QStringLiteral("  Fecha, Periodo, FechaAsiento, Concepto, observaciones, ContraPartida, Coste, Debe, Haber )"),
        QStringLiteral("values( :InPrimario, :InDepartamento, :InAsiento, :InCodigo, :InDenominacion, :InFactura,"),
        QStringLiteral("  :InFecha, :InPeriodo, :InFechaAsiento, :InConcepto, :InObservaciones, :InContraPartida,"),
        QStringLiteral("  :InCoste, :InDebe, :InHaber )")});
    s.param(QStringLiteral("InPrimario")).setDouble(primario);
    s.param(QStringLiteral("InDepartamento")).setInteger(Apunte.Departamento);
    s.param(QStringLiteral("InAsiento")).setString(Apunte.Asiento);
    s.param(QStringLiteral("InCodigo")).setString(Apunte.Codigo);
    s.param(QStringLiteral("InDenominacion")).setString(Apunte.Denominacion);
    s.param(QStringLiteral("InFactura")).setString(Apunte.Factura);
    s.param(QStringLiteral("InFecha")).setString(Apunte.Fecha);
    s.param(QStringLiteral("InPeriodo")).setString(Apunte.Periodo);
    s.param(QStringLiteral("InFechaAsiento")).setString(Apunte.FechaAsiento);
    s.param(QStringLiteral("InConcepto")).setInteger(Apunte.Concepto);
    s.param(QStringLiteral("InObservaciones")).setString(Apunte.Observaciones);
    s.param(QStringLiteral("InContraPartida")).setString(Apunte.ContraPartida);
    s.param(QStringLiteral("InCoste")).setInteger(Apunte.Coste);
    s.param(QStringLiteral("InDebe")).setDouble(Apunte.Debe);
    s.param(QStringLiteral("InHaber")).setDouble(Apunte.Haber);
    s.execQuery();
    escritura.commit();
}

void TDMProcesosConta::CancelaRiesgosVencidos() {
    TIBDataGet& bancos = aplicacion_.DMVistas().VBanco;
    TIBDataGet& tesoreria = aplicacion_.DMTeso().FTesoreria;
    // Both selects are reads: their guards end them in a rollback, also when a posting fails.
    bancos.PreparaSQL();
    fb::TransactionGuard lecturaBancos(bancos.TRSQLInterno);
    fb::Statement& b = bancos.IBSQLInterno;
    b.setSql(QStringList{QStringLiteral("select * from VBanco"), QStringLiteral(" where CuentaRiesgo is not null"),
                         QStringLiteral(" order by CodigoBanco")});
    for (b.execQuery(); !b.eof(); b.next()) {
        const int dias = TIBFunciones::TextoToEntero(b.field(QStringLiteral("DiasRiesgo")).asString());
        tesoreria.PreparaSQL();
        fb::TransactionGuard lecturaEfectos(tesoreria.TRSQLInterno);
        fb::Statement& t = tesoreria.IBSQLInterno;
        t.setSql(QStringList{QStringLiteral("select * from Tesoreria"), QStringLiteral(" where z(Riesgo) = 0"),
                             QStringLiteral("   and Tesoreria = :InTesoreria"),
                             QStringLiteral("   and Vencimiento <= :InFecha"), QStringLiteral("   and Norma = :InNorma")});
        t.param(QStringLiteral("InTesoreria")).setString(b.field(QStringLiteral("CodigoBanco")).asString());
        t.param(QStringLiteral("InFecha")).setDateTime(core::Reloj::hoy().addDays(-dias).startOfDay());
        t.param(QStringLiteral("InNorma")).setString(QStringLiteral("N58"));
        for (t.execQuery(); !t.eof(); t.next()) AsientoCancelacionRiesgo();
    }
}

void TDMProcesosConta::AsientoCancelacionRiesgo() {
    TDMFactu& factu = aplicacion_.DMFactu();
    TDMConta& conta = aplicacion_.DMConta();
    TRegistroAp& ap = TAp();
    const fb::Statement& banco = aplicacion_.DMVistas().VBanco.IBSQLInterno;
    const fb::Statement& efecto = aplicacion_.DMTeso().FTesoreria.IBSQLInterno;
    fb::Statement& s = conta.FApuntes.IBSQLInterno;
    try {
        const QString cuenta =
            QStringLiteral("4311") + efecto.field(QStringLiteral("CodigoCuenta")).asString().mid(4, 5);
        conta.FApuntes.PreparaSQL();
        s.setSql(QStringList{QStringLiteral("select CodigoCuentas from Cuentas"),
                             QStringLiteral("where CodigoCuentas = :InCodigoCuentas")});
        s.param(QStringLiteral("InCodigoCuentas")).setString(cuenta);
        s.execQuery();
        factu.CuentaBusqueda = s.eof() ? QString() : s.field(0).asString();
        fb::rollbackQuietly(conta.FApuntes.TRSQLInterno);
        // A customer without a discounted-effects account: the effect stays as it is.
        if (static_cast<const QString&>(factu.CuentaBusqueda).trimmed().isEmpty()) return;

        if (ap.DepartamentoEnlaceTE == 0) ap.DepartamentoEnlaceTE = 1;
        const QString vencimiento = efecto.field(QStringLiteral("Vencimiento")).asString();
        const QString periodo = QStringLiteral("20") + vencimiento.mid(6, 2);
        QString asiento;
        conta.UltimoAsiento(ap.SerieAsientoEnlaceTE, ap.DepartamentoEnlaceTE, asiento, periodo);
        asiento = TIBFunciones::SiguienteDocumento(asiento);

        const QString riesgo = banco.field(QStringLiteral("CuentaRiesgo")).asString();
        const QString observaciones = QStringLiteral("Remesa Nº ") +
                                      efecto.field(QStringLiteral("NumeroRemesa")).asString() +
                                      QStringLiteral(" Vto. ") + vencimiento + QStringLiteral(" Riesgo Descargado");
        const double cobrado = efecto.field(QStringLiteral("Cobrado")).asDouble();
        const QString almacen = efecto.field(QStringLiteral("Almacen")).asString();
        const QString factura = efecto.field(QStringLiteral("Factura")).asString();
        const double primarioEfecto = efecto.field(QStringLiteral("Primario")).asDouble();
        const QString nombreCuenta = conta.SacaNombreCuenta(cuenta);
        const QString nombreRiesgo = conta.SacaNombreCuenta(riesgo);

        // Both lines and the effect's mark go in together or not at all.
        conta.FApuntes.PreparaSQL();
        fb::TransactionGuard escritura(conta.FApuntes.TRSQLInterno);
        s.setSql(QStringList{QStringLiteral("insert into Apuntes( Primario, "), QStringLiteral("Periodo, "),
                             QStringLiteral("Departamento, "), QStringLiteral("Asiento, "), QStringLiteral("Codigo, "),
                             QStringLiteral("Denominacion, "), QStringLiteral("Factura, "), QStringLiteral("Fecha, "),
                             QStringLiteral("FechaAsiento, "), QStringLiteral("Concepto, "),
                             QStringLiteral("observaciones, "), QStringLiteral("ContraPartida, "),
                             QStringLiteral("Coste, "), QStringLiteral("Debe, "), QStringLiteral("Haber ) "),
                             QStringLiteral("values( :InPrimario, "), QStringLiteral(":InPeriodo, "),
                             QStringLiteral(":InDepartamento, "), QStringLiteral(":InAsiento, "),
                             QStringLiteral(":InCodigo, "), QStringLiteral(":InDenominacion, "),
                             QStringLiteral(":InFactura, "), QStringLiteral(":InFecha, "),
                             QStringLiteral(":InFechaAsiento, "), QStringLiteral(":InConcepto, "),
                             QStringLiteral(":InObservaciones, "), QStringLiteral(":InContraPartida, "),
                             QStringLiteral(":InCoste, "), QStringLiteral(":InDebe, "), QStringLiteral(":InHaber )")});

        // Credit to the customer's discounted-effects account.
        s.param(QStringLiteral("InPrimario")).setDouble(NuevoPrimarioApunte());
        s.param(QStringLiteral("InPeriodo")).setString(periodo);
        s.param(QStringLiteral("InDepartamento")).setInteger(ap.DepartamentoEnlaceTE);
        s.param(QStringLiteral("InAsiento")).setString(asiento);
        s.param(QStringLiteral("InConcepto")).setInteger(ap.Cobros);
        s.param(QStringLiteral("InCodigo")).setString(cuenta);
        s.param(QStringLiteral("InContraPartida")).setString(riesgo);
        s.param(QStringLiteral("InDenominacion")).setString(nombreCuenta);
        s.param(QStringLiteral("InFactura")).setString(factura);
        s.param(QStringLiteral("InObservaciones")).setString(observaciones);
        s.param(QStringLiteral("InFecha")).setString(vencimiento.mid(0, 2) + vencimiento.mid(3, 2));
        s.param(QStringLiteral("InFechaAsiento")).setString(vencimiento);
        if (TIBFunciones::TextoToEntero(almacen) != 0)
            s.param(QStringLiteral("InCoste")).setInteger(TIBFunciones::TextoToEntero(almacen));
        else
            s.param(QStringLiteral("InCoste")).setNull();
        s.param(QStringLiteral("InHaber")).setDouble(cobrado);
        s.param(QStringLiteral("InDebe")).setNull();
        s.execQuery();

        // Debit to the bank's risk account; the cost centre stays the first line's.
        s.param(QStringLiteral("InPrimario")).setDouble(NuevoPrimarioApunte());
        s.param(QStringLiteral("InCodigo")).setString(riesgo);
        s.param(QStringLiteral("InContraPartida")).setString(cuenta);
        s.param(QStringLiteral("InDenominacion")).setString(nombreRiesgo);
        s.param(QStringLiteral("InDebe")).setDouble(cobrado);
        s.param(QStringLiteral("InHaber")).setNull();
        s.execQuery();

        s.setSql(QStringList{QStringLiteral("update Tesoreria"), QStringLiteral("   set Riesgo = 1"),
                             QStringLiteral(" where Primario = :InPrimario")});
        s.param(QStringLiteral("InPrimario")).setDouble(primarioEfecto);
        s.execQuery();
        escritura.commit();
    } catch (const fb::Error& e) {
        // The guard has rolled the entry back; the message names the failing constraint.
        factu.TrataErrorBaseDatos(e.message(), nullptr, &s);
        fb::rollbackQuietly(conta.FApuntes.TRSQLInterno);
    }
}

void TDMProcesosConta::CompruebaAvisosAgenda() {
    TIBDataGet& agenda = aplicacion_.DMConta().FAgenda;
    agenda.NuevaSelect();
    agenda.selectSql = QStringList{QStringLiteral("select * from agenda"), QStringLiteral("where FechaAviso = :InFechaAviso"),
                                   QStringLiteral("  and Hora >= :InHora"), QStringLiteral("  and TrimM(Avisa) = :InAvisa"),
                                   QStringLiteral("Order By FechaAviso, Hora")};
    const QDateTime ahora = core::Reloj::ahora();
    agenda.param(QStringLiteral("InFechaAviso")).setDateTime(ahora.date().startOfDay());
    agenda.param(QStringLiteral("InHora")).setInteger(ahora.time().hour());
    agenda.param(QStringLiteral("InAvisa")).setString(QStringLiteral("Si"));
    agenda.Abre();
    if (!agenda.active() || agenda.isEmpty()) return;
    if (MuestraAvisosAgenda) MuestraAvisosAgenda();
}
