// Numbering, lookups, the yearly operations letter and the month boundaries of the accounting
// module. Every value reaches the statements as a parameter; every statement's transaction ends
// before the routine returns.
#include <QDate>
#include <cstdlib>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using Parametros = std::vector<std::pair<QString, fb::Value>>;

// Parameter names shared by the numbering statements; each must match the :InSerie and :InPeriodo
// written in their text.
const QString kSerie = QStringLiteral("InSerie");
const QString kPeriodo = QStringLiteral("InPeriodo");

}  // namespace

// Reads only the first column of the first row. The dataset's statement is prepared, then its
// transaction is guarded, and errors are not caught, so a failed read reaches the caller. With no
// row, Valor is left as passed in, which is why the callers pass an empty string.
bool TDMConta::ValorUnico(TIBDataGet& Conjunto, const QStringList& Lineas, const Parametros& Parametros,
                          QString& Valor) {
    fb::Statement& s = Conjunto.IBSQLInterno;
    // A failed read throws: an empty name would pass for an account or a concept that is not there.
    Conjunto.PreparaSQL();
    // Taken after PreparaSQL, so the guard covers the statement's own transaction for the run and
    // ends it whether execQuery returns or throws.
    fb::TransactionGuard lectura(*s.transaction());
    s.setSql(Lineas);
    for (const auto& [nombre, valor] : Parametros) s.param(nombre).setValue(valor);
    s.execQuery();
    const bool hay = !s.eof();
    if (hay) Valor = s.field(0).asString();
    return hay;
}

// The same steps as ValorUnico, except that any std::exception is caught and logged under
// lcModulos, and Ultimo stays untouched.
void TDMConta::UltimoNumero(TIBDataGet& Conjunto, const QStringList& Lineas, const Parametros& Parametros,
                            const QString& Serie, QString& Ultimo) {
    QString maximo;
    fb::Statement& s = Conjunto.IBSQLInterno;
    try {
        Conjunto.PreparaSQL();
        fb::TransactionGuard lectura(*s.transaction());
        s.setSql(Lineas);
        for (const auto& [nombre, valor] : Parametros) s.param(nombre).setValue(valor);
        s.execQuery();
        if (!s.eof()) maximo = s.field(0).asString();
    } catch (const std::exception& e) {
        // A failed lookup keeps what the caller had.
        qCWarning(lcModulos) << "Último número de" << Serie << "sin leer:" << e.what();
        return;
    }
    // A maximum that reads empty means the series has no numbers yet, so Serie "A" gives "A00000";
    // an existing "A00012" is passed back as it is, for the caller to raise.
    Ultimo = maximo.isEmpty() ? Serie + QStringLiteral("00000") : maximo;
}

// ---- Numbering

void TDMConta::UltimoOrdenAutonomos(const QString& Serie, QString& Ultimo) {
    // Orders of ordinary entries and of fixed assets live in the same Orden column and are
    // numbered apart, split by the Inmovilizado flag; this one skips the rows marked 'Si'.
    UltimoNumero(FAutonomos,
                 {QStringLiteral("select Max( Orden ) as UltimoOrden from Autonomos"),
                  QStringLiteral("where Orden starting with :InSerie"),
                  QStringLiteral("  and TrimM( Inmovilizado ) <> 'Si'"), QStringLiteral("  and Periodo = :InPeriodo")},
                 {{kSerie, Serie}, {kPeriodo, TAp().Periodo}}, Serie, Ultimo);
}

void TDMConta::UltimoOrdenInmovilizado(const QString& Serie, QString& Ultimo) {
    UltimoNumero(FAutonomos,
                 {QStringLiteral("select Max( Orden ) as UltimoOrden from Autonomos"),
                  QStringLiteral("where Orden starting with :InSerie"),
                  QStringLiteral("  and TrimM( Inmovilizado ) = 'Si'"), QStringLiteral("  and Periodo = :InPeriodo")},
                 {{kSerie, Serie}, {kPeriodo, TAp().Periodo}}, Serie, Ultimo);
}

void TDMConta::UltimaFacturaAutonomos(const QString& Serie, QString& Ultimo) {
    // Invoice numbers take no Inmovilizado filter, so both kinds of row share one series.
    UltimoNumero(FAutonomos,
                 {QStringLiteral("select Max( Factura ) as UltimoFactura from Autonomos"),
                  QStringLiteral("where Factura starting with :InSerie"), QStringLiteral("  and Periodo = :InPeriodo")},
                 {{kSerie, Serie}, {kPeriodo, TAp().Periodo}}, Serie, Ultimo);
}

void TDMConta::UltimoDocumentoApuntes(qint32 Departamento, const QString& Serie, QString& Ultimo) {
    // Documents are numbered per department as well as per series and period.
    UltimoNumero(
        FApuntes,
        {QStringLiteral("select Max( Documento ) as UltimoDocumento from Apuntes"),
         QStringLiteral("where Departamento = :InDepartamento"),
         QStringLiteral("  and Documento starting with :InSerie"), QStringLiteral("  and Periodo = :InPeriodo")},
        {{QStringLiteral("InDepartamento"), fb::Value(Departamento)}, {kSerie, Serie}, {kPeriodo, TAp().Periodo}},
        Serie, Ultimo);
}

// ---- Lookups

QString TDMConta::SacaNombreCuenta(const QString& Cuenta) {
    QStringList lineas{QStringLiteral("select Denominacion from Cuentas"),
                       QStringLiteral("where CodigoCuentas = :InCuenta")};
    // Each chart hides the accounts that belong only to the other one; 9999 sees both.
    const QString periodo = TAp().Periodo;
    // Periods compare as text, which orders four-digit years correctly: "2006" is up to "2007" and
    // hides accounts flagged 'N', while "2012" is not and hides those flagged 'V'.
    if (periodo != QLatin1String("9999")) {
        if (periodo <= QLatin1String("2007"))
            lineas << QStringLiteral("  and TrimM( PlanGeneral ) <> 'N'");
        else
            lineas << QStringLiteral("  and TrimM( PlanGeneral ) <> 'V'");
    }
    QString nombre;
    // Uses DMFactu's FCuentas dataset; an account with no row leaves the name empty.
    ValorUnico(DMFactu().FCuentas, lineas, {{QStringLiteral("InCuenta"), Cuenta}}, nombre);
    return nombre;
}

qint32 TDMConta::SacaCodigoTercero(const QString& Cuenta) {
    QString codigo;
    ValorUnico(DMFactu().FCuentas,
               {QStringLiteral("select Codigo from Cuentas"), QStringLiteral("where CodigoCuentas = :InCuenta")},
               {{QStringLiteral("InCuenta"), Cuenta}}, codigo);
    // The code read as text, which is empty when the account has no row, is turned into a number
    // here.
    return FuncionesTexto::TextoToEntero(codigo);
}

QString TDMConta::SacaNombreConcepto(qint32 Codigo) {
    QString nombre;
    ValorUnico(FConceptos,
               {QStringLiteral("select Denominacion from Conceptos"),
                QStringLiteral("where CodigoConceptos = :InCodigo")},
               {{QStringLiteral("InCodigo"), fb::Value(Codigo)}}, nombre);
    return nombre;
}

QString TDMConta::SacaNombreGasto(qint32 Codigo) {
    QString nombre;
    ValorUnico(FGastosAutonomos,
               {QStringLiteral("select Denominacion from Gastos"), QStringLiteral("where CodigoGasto = :InCodigo")},
               {{QStringLiteral("InCodigo"), fb::Value(Codigo)}}, nombre);
    return nombre;
}

void TDMConta::BuscaMaestroCuenta(const QString& Codigo, QString& Encontrado) {
    // Cleared first, so an unknown code answers empty instead of the caller's earlier value.
    Encontrado.clear();
    ValorUnico(DMFactu().FMaestroCuentas,
               {QStringLiteral("Select CodigoMaestro From MaestroCuentas"),
                QStringLiteral("Where CodigoMaestro = :InCodigo")},
               {{QStringLiteral("InCodigo"), Codigo}}, Encontrado);
}

// ---- Yearly operations letter

void TDMConta::MontaSQLCarta347(QStringList& Lista) {
    // Appends to Lista, so whatever it already holds comes first. Amounts are credits minus debits
    // per tax identifier, so every account sharing one identifier is summed together, and accounts
    // with a blank identifier are left out. Only lines within the period, the date range and the
    // two concepts count.
    Lista << QStringLiteral("select Cu.Nif, z(sum( Ap.Haber )) - z(Sum( Ap.Debe )) as Importe, ")
          << QStringLiteral("       Max( Cu.Denominacion ) as Denominacion, ")
          << QStringLiteral("       Max( Cu.Direccion ) as Direccion, ")
          << QStringLiteral("       Max( Cu.Postal ) as Postal, ")
          << QStringLiteral("       Max( Cu.Poblacion ) as Poblacion, ")
          << QStringLiteral("       Max( Cu.Provincia ) as Provincia, ")
          << QStringLiteral("       Max( Ap.Debe ) as Importe1T, ")
          << QStringLiteral("       Max( Ap.Debe ) as Importe2T, ")
          << QStringLiteral("       Max( Ap.Debe ) as Importe3T, ")
          << QStringLiteral("       Max( Ap.Debe ) as Importe4T,") << QStringLiteral("       Max( CU.Nif ) as Periodo,")
          << QStringLiteral("       Max( CU.Denominacion ) as FechaPoblacion")
          << QStringLiteral(" from Apuntes Ap, Cuentas Cu") << QStringLiteral("where Cu.CodigoCuentas = Ap.Codigo")
          << QStringLiteral("  and ( Ap.Concepto = :InConceptoA or Ap.Concepto = :InConceptoB )")
          << QStringLiteral("  and Cu.Tipocuenta = :InTipoCuenta")
          << QStringLiteral("  and Ap.FechaAsiento >= :InFechaD")
          << QStringLiteral("  and Ap.FechaAsiento <= :InFechaH") << QStringLiteral("  and Ap.Periodo = :InPeriodo")
          << QStringLiteral("  and TrimM( Cu.Nif ) <> ''") << QStringLiteral("group by Cu.Nif");
}

// ---- Month boundaries

void TDMConta::PrimerDiaMes(const QString& Mes, QString& Fecha) {
    // Mes goes in as given, so it must already have two digits: Mes "03" in period "2024" gives
    // "010324".
    Fecha = QStringLiteral("01") + Mes + TAp().Periodo.mid(2, 2);
}

void TDMConta::UltimoDiaMes(const QString& Mes, QString& Fecha) {
    // n is the month before Mes, so Mes "03" gives 2. Mes "1" gives 0 and Mes "13" gives 12, both
    // outside 1 to 11, so Fecha is left as it was.
    const int n = std::abs(FuncionesTexto::TextoToEntero(Mes) - 1);
    if (n < 1 || n > 11) return;
    const QString ano = FuncionesFechas::AnoSiguiente(TAp().Periodo);
    // February counts its leap day: a fiscal year from March ends on the 29th in a leap year.
    const int anoNumero = FuncionesTexto::TextoToEntero(ano);
    // A year that does not read as a positive number falls back to 2001, which has no leap day.
    const int dias = QDate(anoNumero > 0 ? anoNumero : 2001, n, 1).daysInMonth();
    // With Mes "03" and AnoSiguiente giving "2024", February 2024 has 29 days, so Fecha becomes
    // "290224"; the month is padded to two digits.
    Fecha =
        QString::number(dias) + FuncionesTexto::Derecha(QStringLiteral("0") + QString::number(n), 2) + ano.mid(2, 2);
}
