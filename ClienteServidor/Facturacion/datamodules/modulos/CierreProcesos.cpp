// The year-end operations: regularisation and closing entries of the working period, the opening
// entry of the next one (with the move to the 2008 chart), the stock carry-over, and the journal
// insert they post through.
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ApunteContable.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/CierreProcesos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using Parametros = std::vector<std::pair<QString, fb::Value>>;

const QString kSatisfactoria = QStringLiteral("Operación Ocurrida Satisfactoriamente ...");
const QString kPerdidasGanancias = QStringLiteral("PERDIDAS Y GANANCIAS");

// One account's figures as a year-end select gives them.
struct Saldo {
    QString Codigo;
    QString Denominacion;
    fb::Value Debe;
    fb::Value Haber;
};

// The statements of one year-end operation, all on the internal transaction of the dataset it
// posts through (for the journal, the one its line insert runs on): the operation's guard commits
// them together or none of them. Nothing else may prepare that dataset's statement kit meanwhile:
// preparing commits what is active, which would commit half the work.
class Operacion {
public:
    explicit Operacion(TIBDataGet& apuntes) : s_(apuntes.database(), &apuntes.TRSQLInterno) {}

    void Ejecuta(const QStringList& lineas, const Parametros& parametros) {
        s_.setSql(lineas);
        for (const auto& [nombre, valor] : parametros) s_.param(nombre).setValue(valor);
        s_.execQuery();
        s_.close();
    }

    void RecuperaSaldos(const QString& periodo) {
        Ejecuta({QStringLiteral("execute procedure prRecuperaSaldos( :InPeriodo )")},
                {{QStringLiteral("InPeriodo"), fb::Value(periodo)}});
    }

    // Reads the whole select first, so that the lines posted from it never meet an open cursor.
    std::vector<Saldo> LeeSaldos(const QStringList& lineas, const Parametros& parametros) {
        std::vector<Saldo> filas;
        s_.setSql(lineas);
        for (const auto& [nombre, valor] : parametros) s_.param(nombre).setValue(valor);
        for (s_.execQuery(); !s_.eof(); s_.next())
            filas.push_back({s_.field(0).asString(), s_.field(1).asString(), s_.field(2), s_.field(3)});
        s_.close();
        return filas;
    }

    // The next entry of series "0" in the department and period, counting the lines this operation
    // already posted; kept where the journal screens read it.
    QString NuevoAsiento(TDMConta& conta, qint32 departamento, const QString& periodo) {
        QStringList lineas{QStringLiteral("select Max( Asiento ) as UltimoAsiento from Apuntes"),
                           QStringLiteral("where Asiento starting with :InSerie")};
        Parametros p{{QStringLiteral("InSerie"), fb::Value(QStringLiteral("0"))},
                     {QStringLiteral("InPeriodo"), fb::Value(periodo)}};
        if (departamento != 99) {
            lineas << QStringLiteral("  and Departamento = :InDepartamento");
            p.emplace_back(QStringLiteral("InDepartamento"), fb::Value(qint64(departamento)));
        }
        lineas << QStringLiteral("and Periodo = :InPeriodo");
        s_.setSql(lineas);
        for (const auto& [nombre, valor] : p) s_.param(nombre).setValue(valor);
        s_.execQuery();
        const QString maximo = s_.eof() ? QString() : s_.field(0).asString();
        s_.close();
        const QString asiento = TIBFunciones::SiguienteDocumento(maximo.isEmpty() ? QStringLiteral("000000") : maximo);
        conta.AsientoExtracto = asiento;
        return asiento;
    }

    fb::Statement& Sentencia() { return s_; }

private:
    fb::Statement s_;
};

// The journal line insert on the given statement, prepared once for every line of an entry.
void SentenciaInsertApunte(fb::Statement& s) {
    s.setSql(QStringList{
        QStringLiteral(
            "insert into Apuntes( Primario, Asiento, Codigo, Fecha, Documento, Concepto, Factura, Debe, Haber,"),
        QStringLiteral("  CodigoIva, Coste, Observaciones, ContraPartida, TantoIva, Departamento, Definitivo,"),
        QStringLiteral("  FechaAsiento, SubCoste, BaseImponible, Recargo, Denominacion, Punteado, Revisado,"),
        QStringLiteral("  FraProveedor, Periodo )"),
        QStringLiteral("values( Gen_Id( GeApunte, 1 ), :InAsiento, :InCodigo, :InFecha, :InDocumento, :InConcepto,"),
        QStringLiteral("  :InFactura, :InDebe, :InHaber, :InCodigoIva, :InCoste, :InObservaciones, :InContraPartida,"),
        QStringLiteral(
            "  :InTantoIva, :InDepartamento, :InDefinitivo, :InFechaAsiento, :InSubCoste, :InBaseImponible,"),
        QStringLiteral("  :InRecargo, :InDenominacion, :InPunteado, :InRevisado, :InFraProveedor, :InPeriodo )")});
    s.prepare();
}

QString SinBarras(const QString& fecha) { return QString(fecha).remove(QLatin1Char('/')); }

// Fiscal years that do not end on 31 December carry their own end date.
void FechasCierre(TDMFactu& factu, TApunteContable& apunte, const QString& periodo, const QString& siguiente) {
    const QString fin = factu.SacaItemConfiguracion(QStringLiteral("FechaFin"));
    if (fin.trimmed().isEmpty()) {
        apunte.Fecha = QStringLiteral("3112");
        apunte.FechaAsiento = QStringLiteral("31/12/") + periodo;
    } else {
        apunte.Fecha = SinBarras(fin);
        apunte.FechaAsiento = fin + QLatin1Char('/') + siguiente;
    }
}

void FechasApertura(TDMFactu& factu, TApunteContable& apunte, const QString& siguiente) {
    const QString inicio = factu.SacaItemConfiguracion(QStringLiteral("FechaInicio"));
    if (inicio.trimmed().isEmpty()) {
        apunte.Fecha = QStringLiteral("0101");
        apunte.FechaAsiento = QStringLiteral("01/01/") + siguiente;
    } else {
        apunte.Fecha = SinBarras(inicio);
        apunte.FechaAsiento = inicio + QLatin1Char('/') + siguiente;
    }
}

qint32 DepartamentoCierre() { return TAp().DepartamentoUsuario == 0 ? 1 : TAp().DepartamentoUsuario; }

// Thrown when a line failed: GrabaApunte has already rolled back and told the user.
struct ApunteFallido {};

}  // namespace

CierreProcesos::CierreProcesos(ModulosDatos& Aplicacion) : aplicacion_(Aplicacion) {}

void CierreProcesos::PreparaInsertApunte() {
    TIBDataGet& apuntes = aplicacion_.DMConta().FApuntes;
    apuntes.PreparaSQL();
    SentenciaInsertApunte(apuntes.IBSQLInterno);
}

bool CierreProcesos::GrabaApunte(TApunteContable Apunte) {
    fb::Statement& s = aplicacion_.DMConta().FApuntes.IBSQLInterno;
    try {
        s.param(QStringLiteral("InAsiento")).setString(Apunte.Asiento);
        s.param(QStringLiteral("InCodigo")).setString(Apunte.Codigo);
        s.param(QStringLiteral("InFecha")).setString(Apunte.Fecha);
        s.param(QStringLiteral("InDocumento")).setString(Apunte.Documento);
        s.param(QStringLiteral("InConcepto")).setInteger(Apunte.Concepto);
        s.param(QStringLiteral("InFactura")).setString(Apunte.Factura);
        s.param(QStringLiteral("InDebe")).setDouble(Apunte.Debe);
        s.param(QStringLiteral("InHaber")).setDouble(Apunte.Haber);
        s.param(QStringLiteral("InCodigoIva")).setInteger(Apunte.CodigoIva);
        s.param(QStringLiteral("InCoste")).setInteger(Apunte.Coste);
        s.param(QStringLiteral("InObservaciones")).setString(Apunte.Observaciones);
        s.param(QStringLiteral("InContraPartida")).setString(Apunte.ContraPartida);
        s.param(QStringLiteral("InTantoIva")).setDouble(Apunte.TantoIva);
        s.param(QStringLiteral("InDepartamento")).setInteger(Apunte.Departamento);
        s.param(QStringLiteral("InDefinitivo")).setInteger(Apunte.Definitivo);
        s.param(QStringLiteral("InFechaAsiento")).setString(Apunte.FechaAsiento);
        s.param(QStringLiteral("InSubCoste")).setInteger(Apunte.SubCoste);
        s.param(QStringLiteral("InBaseImponible")).setDouble(Apunte.BaseImponible);
        s.param(QStringLiteral("InRecargo")).setDouble(Apunte.Recargo);
        s.param(QStringLiteral("InDenominacion")).setString(Apunte.Denominacion);
        s.param(QStringLiteral("InPunteado")).setInteger(Apunte.Punteado);
        s.param(QStringLiteral("InRevisado")).setInteger(Apunte.Revisado);
        s.param(QStringLiteral("InFraProveedor")).setString(Apunte.FraProveedor);
        s.param(QStringLiteral("InPeriodo")).setString(Apunte.Periodo);
        s.execQuery();
        return true;
    } catch (const fb::Error& e) {
        // Going on without the line would leave the entry unbalanced: none of it stays.
        if (fb::Transaction* tr = s.transaction()) fb::rollbackQuietly(*tr);
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("No se ha grabado el apunte de la cuenta ") +
                                                    static_cast<const QString&>(Apunte.Codigo) + QStringLiteral("\n") +
                                                    e.message());
        return false;
    }
}

void CierreProcesos::HazCierreEjercicio() {
    TRegistroAp& ap = TAp();
    TDMConta& conta = aplicacion_.DMConta();
    const QString periodo = ap.Periodo;
    const QString siguiente = TIBFunciones::AnoSiguiente(periodo);
    const qint32 departamento = DepartamentoCierre();
    const auto graba = [this](const TApunteContable& a) {
        if (!GrabaApunte(a)) throw ApunteFallido{};
    };
    try {
        // One transaction for the whole closing: a failure half-way leaves the earlier closing,
        // the balances and the journal as they were.
        conta.FApuntes.PreparaSQL();
        fb::TransactionGuard cierre(conta.FApuntes.TRSQLInterno);
        Operacion op(conta.FApuntes);
        op.Ejecuta({QStringLiteral("delete from apuntes "), QStringLiteral("where Periodo = :InPeriodo"),
                    QStringLiteral("  and Concepto = :InConcepto")},
                   {{QStringLiteral("InPeriodo"), fb::Value(periodo)},
                    {QStringLiteral("InConcepto"), fb::Value(qint64(ap.ConceptoCierre))}});
        if (aplicacion_.DMFactu().SacaItemConfiguracion(QStringLiteral("MesInicio")).trimmed().isEmpty()) {
            op.RecuperaSaldos(periodo);
        } else {
            TDMFactu& f = aplicacion_.DMFactu();
            op.Ejecuta({QStringLiteral("execute procedure prRecuperaSaldosFechas( :InPeriodo, :InFechaD, :InFechaH )")},
                       {{QStringLiteral("InPeriodo"), fb::Value(periodo)},
                        {QStringLiteral("InFechaD"), fb::Value(f.SacaItemConfiguracion(QStringLiteral("FechaInicio")) +
                                                               QLatin1Char('/') + periodo.right(2))},
                        {QStringLiteral("InFechaH"), fb::Value(f.SacaItemConfiguracion(QStringLiteral("FechaFin")) +
                                                               QLatin1Char('/') + siguiente.right(2))}});
        }

        // Regularisation: every account of group 6 and up (compared as text) to zero, the
        // difference to the result account.
        TApunteContable base;
        base.Departamento = departamento;
        base.Concepto = ap.ConceptoCierre;
        base.Periodo = periodo;
        FechasCierre(aplicacion_.DMFactu(), base, periodo, siguiente);

        base.Asiento = op.NuevoAsiento(conta, departamento, periodo);
        SentenciaInsertApunte(conta.FApuntes.IBSQLInterno);
        double total = 0;
        const std::vector<Saldo> regulariza =
            op.LeeSaldos({QStringLiteral("select Cu.CodigoCuentas, Cu.Denominacion, Tc.Debe, Tc.Haber"),
                          QStringLiteral("  from Cuentas Cu, TotCuentas Tc"),
                          QStringLiteral("where TC.Periodo = :InPeriodo"),
                          QStringLiteral("  and Cu.CodigoCuentas = Tc.CodigoTotCuentas"),
                          QStringLiteral("  and Cu.CodigoCuentas > :InGrupo"),
                          QStringLiteral("order by Tc.Periodo, Tc.CodigoTotCuentas")},
                         {{QStringLiteral("InPeriodo"), fb::Value(periodo)},
                          {QStringLiteral("InGrupo"), fb::Value(QStringLiteral("6"))}});
        for (const Saldo& fila : regulariza) {
            const double saldo = TIBFunciones::Redondea(fila.Debe.asDouble() - fila.Haber.asDouble(), 2);
            total += saldo;
            if (saldo == 0) continue;
            TApunteContable a = base;
            a.Codigo = fila.Codigo;
            a.Denominacion = fila.Denominacion;
            a.Observaciones = QStringLiteral("Regularizacion");
            if (saldo >= 0)
                a.Haber = saldo;
            else
                a.Debe = -saldo;
            graba(a);
        }
        // Sums of cents carry binary noise; the line goes when the total is something in cents.
        total = TIBFunciones::Redondea(total, 2);
        if (total != 0) {
            TApunteContable a = base;
            a.Codigo = static_cast<const QString&>(ap.PerdidasGanancias);
            a.Denominacion = kPerdidasGanancias;
            a.Observaciones = QStringLiteral("Regularizacion");
            if (total > 0)
                a.Debe = total;
            else
                a.Haber = -total;
            graba(a);
        }

        // Closing: every account with lines in the period to zero.
        base.Asiento = op.NuevoAsiento(conta, departamento, periodo);
        const std::vector<Saldo> saldos = op.LeeSaldos(
            {QStringLiteral("select Cu.CodigoCuentas, Cu.Denominacion, z(Round( sum(Ap.Debe),2) ) as Debe, "
                            "z(Round(Sum(Ap.Haber),2) ) as Haber"),
             QStringLiteral("  from Cuentas Cu, Apuntes Ap"), QStringLiteral("where Ap.Periodo = :InPeriodo"),
             QStringLiteral("  and Ap.Codigo = Cu.CodigoCuentas"),
             QStringLiteral("group by Cu.CodigoCuentas, Cu.Denominacion"), QStringLiteral("order by Cu.CodigoCuentas")},
            {{QStringLiteral("InPeriodo"), fb::Value(periodo)}});
        for (const Saldo& fila : saldos) {
            const double saldo = TIBFunciones::Redondea(fila.Debe.asDouble() - fila.Haber.asDouble(), 2);
            if (saldo == 0) continue;
            TApunteContable a = base;
            a.Codigo = fila.Codigo;
            a.Denominacion = fila.Denominacion;
            a.Observaciones = QStringLiteral("Cierre");
            if (saldo >= 0)
                a.Haber = saldo;
            else
                a.Debe = -saldo;
            graba(a);
        }

        op.RecuperaSaldos(siguiente);
        cierre.commit();
        core::mensaje(core::TipoMensaje::Aviso, kSatisfactoria);
    } catch (const ApunteFallido&) {
        // Already rolled back and reported by the insert.
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("No se ha completado el cierre del ejercicio.\n") + e.message());
    }
}

void CierreProcesos::HazAperturaEjercicio() {
    TRegistroAp& ap = TAp();
    TDMConta& conta = aplicacion_.DMConta();
    const QString periodo = ap.Periodo;
    const QString siguiente = TIBFunciones::AnoSiguiente(periodo);
    const QString resultado = ap.PerdidasGanancias;
    const auto graba = [this](const TApunteContable& a) {
        if (!GrabaApunte(a)) throw ApunteFallido{};
    };
    try {
        // One transaction for the whole opening, the move to the new chart included.
        conta.FApuntes.PreparaSQL();
        fb::TransactionGuard apertura(conta.FApuntes.TRSQLInterno);
        Operacion op(conta.FApuntes);
        op.Ejecuta({QStringLiteral("delete from apuntes "), QStringLiteral("where Periodo = :InPeriodo"),
                    QStringLiteral("  and Concepto = :InConcepto")},
                   {{QStringLiteral("InPeriodo"), fb::Value(siguiente)},
                    {QStringLiteral("InConcepto"), fb::Value(qint64(ap.ConceptoApertura))}});
        op.RecuperaSaldos(periodo);

        TApunteContable base;
        base.Departamento = DepartamentoCierre();
        base.Asiento = QStringLiteral("000001");
        base.Concepto = ap.ConceptoApertura;
        base.Observaciones = QStringLiteral("Apertura");
        base.Periodo = siguiente;
        FechasApertura(aplicacion_.DMFactu(), base, siguiente);
        conta.AsientoExtracto = QStringLiteral("000001");
        SentenciaInsertApunte(conta.FApuntes.IBSQLInterno);

        // Each balance account takes back, on the other side, what its closing line carried.
        const std::vector<Saldo> cuentas = op.LeeSaldos(
            {QStringLiteral("select Cu.CodigoCuentas, Cu.Denominacion,"),
             QStringLiteral("  ( select sum( Ap.Debe ) from Apuntes Ap where Ap.Codigo = Cu.CodigoCuentas"),
             QStringLiteral("     and Ap.Periodo = :InPeriodo and Ap.Concepto = :InCierre ) as AsientoCierreDebe,"),
             QStringLiteral("  ( select sum( Ap.Haber ) from Apuntes Ap where Ap.Codigo = Cu.CodigoCuentas"),
             QStringLiteral("     and Ap.Periodo = :InPeriodo and Ap.Concepto = :InCierre ) as AsientoCierreHaber"),
             QStringLiteral("  from Cuentas Cu"), QStringLiteral(" where Cu.CodigoCuentas < :InGrupo"),
             QStringLiteral("   and Cu.CodigoCuentas <> :InResultado"),
             QStringLiteral("   and Cu.CodigoCuentas not starting with '-'"),
             QStringLiteral(" order by Cu.CodigoCuentas")},
            {{QStringLiteral("InPeriodo"), fb::Value(periodo)},
             {QStringLiteral("InCierre"), fb::Value(qint64(ap.ConceptoCierre))},
             {QStringLiteral("InGrupo"), fb::Value(QStringLiteral("6"))},
             {QStringLiteral("InResultado"), fb::Value(resultado)}});
        double total = 0;
        for (const Saldo& fila : cuentas) {
            TApunteContable a = base;
            a.Codigo = fila.Codigo;
            a.Denominacion = fila.Denominacion;
            if (fila.Debe.asDouble() > 0) a.Haber = fila.Debe.asDouble();
            if (fila.Haber.asDouble() > 0) a.Debe = fila.Haber.asDouble();
            const double movimiento = a.Debe == a.Haber ? 0 : TIBFunciones::Redondea(a.Debe - a.Haber, 2);
            total += movimiento;
            if (movimiento != 0) graba(a);
        }
        total = TIBFunciones::Redondea(total, 2);
        if (total != 0) {
            TApunteContable a = base;
            a.Codigo = resultado;
            a.Denominacion = kPerdidasGanancias;
            if (total > 0)
                a.Haber = total;
            else
                a.Debe = -total;
            graba(a);
        }

        // 2008 opened with the new chart: the opening lines move to the new accounts.
        if (siguiente == QLatin1String("2008")) {
            fb::Statement& q = op.Sentencia();
            std::vector<std::pair<QString, QString>> cambios;
            q.setSql(QStringList{QStringLiteral("select * from Configuracion"),
                                 QStringLiteral("where usuario = :InUsuario")});
            q.param(QStringLiteral("InUsuario")).setString(QStringLiteral("NuevoPlan"));
            for (q.execQuery(); !q.eof(); q.next())
                cambios.emplace_back(q.field(QStringLiteral("CodigoItem")).asString().trimmed(),
                                     q.field(QStringLiteral("ValorItem")).asString().trimmed());
            q.close();
            for (const auto& [viejo, nuevo] : cambios) {
                q.setSql(QStringList{QStringLiteral("select CodigoCuentas from Cuentas"),
                                     QStringLiteral("where CodigoCuentas = :InCodigoCuentas")});
                q.param(QStringLiteral("InCodigoCuentas")).setString(nuevo);
                q.execQuery();
                const bool existe = !q.eof() && q.field(0).asString().trimmed() == nuevo;
                q.close();
                if (!existe)
                    op.Ejecuta({QStringLiteral("insert into Cuentas( CodigoCuentas, Denominacion )"),
                                QStringLiteral("values( :InCodigoCuentas, 'Alta Automatica' )")},
                               {{QStringLiteral("InCodigoCuentas"), fb::Value(nuevo)}});
                op.Ejecuta({QStringLiteral("update Apuntes"), QStringLiteral("   set Codigo = :InNuevo, Punteado = 1"),
                            QStringLiteral(" where Codigo = :InViejo"), QStringLiteral("   and Periodo = :InPeriodo"),
                            QStringLiteral("   and Concepto = :InApertura"), QStringLiteral("   and Punteado = 0")},
                           {{QStringLiteral("InNuevo"), fb::Value(nuevo)},
                            {QStringLiteral("InViejo"), fb::Value(viejo)},
                            {QStringLiteral("InPeriodo"), fb::Value(QStringLiteral("2008"))},
                            {QStringLiteral("InApertura"), fb::Value(qint64(ap.ConceptoApertura))}});
            }
            op.Ejecuta({QStringLiteral("update Apuntes"), QStringLiteral("   set Punteado = 0"),
                        QStringLiteral(" where Periodo = :InPeriodo"), QStringLiteral("   and Concepto = :InApertura")},
                       {{QStringLiteral("InPeriodo"), fb::Value(QStringLiteral("2008"))},
                        {QStringLiteral("InApertura"), fb::Value(qint64(ap.ConceptoApertura))}});
        }

        op.RecuperaSaldos(siguiente);
        apertura.commit();
        core::mensaje(core::TipoMensaje::Aviso, kSatisfactoria);
    } catch (const ApunteFallido&) {
        // Already rolled back and reported by the insert.
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("No se ha completado la apertura del ejercicio.\n") + e.message());
    }
}

void CierreProcesos::HazExistenciasIniciales() {
    TIBDataGet& stocks = aplicacion_.DMFactu().FSTocks;
    const QString periodo = TAp().Periodo;
    const QString siguiente = TIBFunciones::AnoSiguiente(periodo);
    const Parametros origenDestino{{QStringLiteral("InOrigen"), fb::Value(periodo)},
                                   {QStringLiteral("InDestino"), fb::Value(siguiente)}};
    {
        // The carry-over is one transaction: a failure leaves the next period's stock untouched.
        stocks.PreparaSQL();
        fb::TransactionGuard traspaso(stocks.TRSQLInterno);
        Operacion op(stocks);
        op.Ejecuta({QStringLiteral("execute procedure PrStocksArticulos( :InPeriodo )")},
                   {{QStringLiteral("InPeriodo"), fb::Value(periodo)}});
        for (int i = 1; i <= 5; ++i)
            op.Ejecuta({QStringLiteral("execute procedure PrExistenciasIniciales0%1( :InOrigen, :InDestino )").arg(i)},
                       origenDestino);
        op.Ejecuta({QStringLiteral("execute procedure PrEconomicosIniciales( :InOrigen, :InDestino )")}, origenDestino);
        op.Ejecuta({QStringLiteral("execute procedure PrPedidasIniciales( :InDestino )")},
                   {{QStringLiteral("InDestino"), fb::Value(siguiente)}});
        traspaso.commit();
    }
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Vuelva a cargar la Aplicación ..."));
    aplicacion_.DMFactu().TerminaAplicacion();
}
