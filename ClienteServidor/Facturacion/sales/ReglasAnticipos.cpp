/*
 * Reads one of the order header's advances and turns it into a two-line journal entry that
 * AnticiposPedidos posts. Columna builds the per-advance column names that LeeAnticipo and
 * Contabilizado read. Lineas builds both lines from one shared base. Contabiliza takes the user's
 * department, period and series from TAp, calls the posting and turns its failures into messages
 * and a false result. Texto and Numero read an absent or null field as empty text or 0.
 */
#include "ClienteServidor/Facturacion/sales/ReglasAnticipos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/AnticiposPedidos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"

namespace {

QString Texto(const TIBDataGet& ds, const QString& campo) {
    const fb::Field* f = ds.findField(campo);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

double Numero(const TIBDataGet& ds, const QString& campo) {
    const fb::Field* f = ds.findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0;
}

}  // namespace

// For example ("ACuenta", 3) gives "ACuenta3"; n of 0 or 6 gives an empty name, which the readers
// below then find no field for.
QString ReglasAnticipos::Columna(const char* raiz, int n) {
    if (n < 1 || n > kAnticipos) return QString();
    return QLatin1String(raiz) + QString::number(n);
}

ReglasAnticipos::TAnticipoPedido ReglasAnticipos::LeeAnticipo(const TIBDataGet& cabecera, int n) {
    TAnticipoPedido a;
    // A closed or empty header gives the default advance: no customer, Documento 0 and Importe 0.
    if (!cabecera.active() || cabecera.isEmpty()) return a;
    a.Documento = Numero(cabecera, QStringLiteral("Documento"));
    a.Cliente = Texto(cabecera, QStringLiteral("Cliente"));
    a.Denominacion = Texto(cabecera, QStringLiteral("Denominacion"));
    // The warehouse is read as a number and truncated to an integer.
    a.Almacen = static_cast<qint32>(Numero(cabecera, QStringLiteral("Almacen")));
    a.Importe = Numero(cabecera, Columna("ACuenta", n));
    return a;
}

bool ReglasAnticipos::Contabilizado(const TIBDataGet& cabecera, int n) {
    return cabecera.active() && !cabecera.isEmpty() && FuncionesTexto::EsSi(Texto(cabecera, Columna("Conta", n)));
}

void ReglasAnticipos::NuevaFilaReferencia(TIBDataGet& bancos, qint32 referencia) {
    // An exception from the key procedure goes to the caller before any column is set.
    const fb::Value clave = AnticiposPedidos::DelPrograma().NuevaClaveReferencia();
    bancos.fieldByName(QStringLiteral("Primario")).setValue(clave);
    bancos.fieldByName(QStringLiteral("Tesoreria")).setString(TAp().Caja);
    bancos.fieldByName(QStringLiteral("Referencia")).setValue(fb::Value(static_cast<qint64>(referencia)));
}

ReglasAnticipos::TLineas ReglasAnticipos::Lineas(const TAnticipoPedido& anticipo, const TDatosCobro& cobro,
                                                 const QString& asiento, qint32 departamento,
                                                 const QString& periodo, qint32 concepto) {
    TApunteContable comun;
    comun.Departamento = departamento;
    comun.Asiento = asiento;
    comun.Factura = QString();
    comun.Observaciones = cobro.Observaciones;
    // Fecha "dd/mm/yy" gives "dd/mm" and then "ddmm" for the line; FechaAsiento puts the slashes
    // back and ends with the period instead of the typed year.
    const QString diaMes = cobro.Fecha.left(5).remove(u'/');
    comun.Fecha = diaMes;
    comun.Periodo = periodo;
    comun.FechaAsiento = diaMes.left(2) + u'/' + diaMes.mid(2, 2) + u'/' + periodo;
    comun.Coste = anticipo.Almacen;

    const double a = anticipo.Importe;
    // Both lines start as copies of the shared base and differ only in account, counterpart and
    // side.
    TLineas l{comun, comun};
    // The customer: credited with what was paid in advance, a refund (negative) on its debit.
    l[0].Codigo = anticipo.Cliente;
    l[0].ContraPartida = cobro.Cuenta;
    l[0].Denominacion = anticipo.Denominacion;
    // The money's account: the other way round.
    l[1].Codigo = cobro.Cuenta;
    l[1].ContraPartida = anticipo.Cliente;
    l[1].Denominacion = anticipo.Denominacion;
    // For an amount of 50 the customer gets Haber 50 and the money's account Debe 50; for -50 the
    // customer gets Debe -50 and the account Haber -50, so the sign is kept. An amount of 0 leaves
    // concept and amounts at their defaults.
    if (a != 0) {
        l[0].Concepto = l[1].Concepto = concepto;
        (a > 0 ? l[0].Haber : l[0].Debe) = a;
        (a > 0 ? l[1].Debe : l[1].Haber) = a;
    }
    return l;
}

bool ReglasAnticipos::Contabiliza(const TAnticipoPedido& anticipo, int n, const TDatosCobro& cobro) {
    const QString marca = Columna("Conta", n);
    // An n outside 1 to 5 has no posted-mark column and is refused without a message.
    if (marca.isEmpty()) return false;
    TRegistroAp& ap = TAp();
    // A user without a department posts in the first one from now on.
    if (ap.DepartamentoUsuario == 0) ap.DepartamentoUsuario = 1;

    // The entry number is left empty for the journal to assign, and the concept is the company's
    // Cobros setting.
    const TLineas lineas = Lineas(anticipo, cobro, QString(), ap.DepartamentoUsuario, ap.Periodo, ap.Cobros);
    try {
        // Only FechaIncorrecta is treated as a refusal; every other result of the posting counts
        // as success.
        if (AnticiposPedidos::DelPrograma().Contabiliza(anticipo.Documento, n, ap.SerieAsientoEnlaceTE, lineas) ==
            AnticiposPedidos::Contabilizacion::FechaIncorrecta) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Fecha Incorrecta ..."));
            return false;
        }
    } catch (const fb::Error& e) {
        qCWarning(lcVentas, "Anticipo %d del pedido %.0f sin contabilizar: %s", n, anticipo.Documento,
                  qUtf8Printable(e.message()));
        // The journal's internal statement carries the lookup of the table a broken relation names.
        TDMConta& conta = DMConta();
        // The journal statement is prepared first so that TrataErrorBaseDatos has a statement to
        // run its lookup with.
        conta.FApuntes.PreparaSQL();
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, &conta.FApuntes.IBSQLInterno);
        return false;
    } catch (const std::runtime_error& e) {
        // The series has no number left, or the entry was refused.
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}
