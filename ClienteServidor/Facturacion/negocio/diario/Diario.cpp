/*
 * Implements the journal service over table Apuntes, using prepared statements in either a
 * caller's transaction or one the service opens. Numbering, writing and undoing share helpers. A
 * lock per series and period is taken in the writing transaction before the highest entry is read,
 * so the next number follows whatever an earlier holder committed. Writing checks the balance
 * first, then takes one generator key per line and reuses one insert statement for all the lines.
 * The single-entry read and the undo build their where clause and bind its parameters from the
 * same department test, so that 99 drops the department condition from both.
 */
#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"

#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/comun/CerrojoNumeracion.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace negocio {

namespace {

// A guard for a read-only transaction; each read that does not come in a caller's transaction
// opens one and commits it once the rows are taken.
fb::TransactionGuard Lectura(fb::Attachment& db) { return fb::TransactionGuard(db, kSoloLectura); }

// One lock row per series and period, whatever the department: numbering a department's entry
// waits for the other departments' of the same series too, which costs little and never lets a
// count over every department miss a number being taken.
QString ClaseCerrojo(const QString& Serie) { return QStringLiteral("AS") + Serie.left(1); }
// The lock's number is the period's last four characters, trimmed, read as an integer: a period
// ending in "0012" gives 12, so periods whose last four characters match share one lock row per
// series.
qint64 NumeroCerrojo(const QString& Periodo) { return FuncionesTexto::TextoToEntero(Periodo.trimmed().right(4)); }

// A null amount counts as 0; any other is rounded to the cent before it is added, so the check
// sums what each line shows rather than its stored fractions.
double Importe(const fb::Value& v) { return v.isNull() ? 0 : FuncionesTexto::Redondea(v.asDouble(), 2); }

// Two decimals with a comma, as the user's message shows them: 1234.5 becomes "1234,50".
QString Euros(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The condition of one entry's lines; Departamento 99 takes them in every department.
QStringList CondicionAsiento(qint32 Departamento) {
    // With Departamento 3 there are three conditions, with 99 only the first two;
    // ParametrosAsiento must keep the same test so that no parameter is bound that the text does
    // not have.
    QStringList l{QStringLiteral("where Periodo = :InPeriodo"), QStringLiteral("  and Asiento = :InAsiento")};
    if (Departamento != Diario::kTodos) l << QStringLiteral("  and Departamento = :InDepartamento");
    return l;
}

void ParametrosAsiento(fb::Statement& s, const QString& Periodo, qint32 Departamento, const QString& Asiento) {
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.param(QStringLiteral("InAsiento")).setString(Asiento);
    if (Departamento != Diario::kTodos) s.param(QStringLiteral("InDepartamento")).setInteger(Departamento);
}

// Runs one delete built by the caller and binds its parameters through the callback, so each undo
// supplies only its conditions; returns the rows the database reports as affected, 0 when none
// matched.
int Borra(fb::Attachment& db, fb::Transaction& tr, const QStringList& sql,
          const std::function<void(fb::Statement&)>& parametros) {
    fb::Statement s(&db, &tr);
    s.setSql(sql);
    parametros(s);
    s.execQuery();
    const int filas = s.rowsAffected();
    s.close();
    return filas;
}

}  // namespace

QString Diario::Ultimo(fb::Transaction& tr, const QString& Serie, qint32 Departamento, const QString& Periodo) {
    // The highest entry is the text maximum of the numbers that begin with the series: series "0"
    // matches "000123" but not "100123".
    QStringList lineas{QStringLiteral("select Max( Asiento ) as UltimoAsiento from Apuntes"),
                       QStringLiteral("where Asiento starting with :InSerie")};
    if (Departamento != kTodos) lineas << QStringLiteral("  and Departamento = :InDepartamento");
    lineas << QStringLiteral("and Periodo = :InPeriodo");
    fb::Statement s(&db_, &tr);
    s.setSql(lineas);
    s.param(QStringLiteral("InSerie")).setString(Serie);
    if (Departamento != kTodos) s.param(QStringLiteral("InDepartamento")).setInteger(Departamento);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    // No row and a null maximum both mean the series has no entry yet in that period, so series
    // "0" with none returns "000000".
    const QString maximo = s.eof() || s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
    s.close();
    return maximo.isEmpty() ? Serie + QStringLiteral("00000") : maximo;
}

QString Diario::Ultimo(const QString& Serie, qint32 Departamento, const QString& Periodo) {
    // A committed read of its own: the number read may be taken by another workstation before it
    // is used, which is why numbering for a write goes through Numera instead.
    fb::TransactionGuard lectura = Lectura(db_);
    const QString u = Ultimo(lectura.transaction(), Serie, Departamento, Periodo);
    lectura.commit();
    return u;
}

QString Diario::Numera(fb::Transaction& tr, const QString& Serie, qint32 Departamento, const QString& Periodo) {
    // Crea comes before Toma so that the lock row exists when tr takes it; the series of that
    // period is then held until tr ends, and only after that is the highest entry read, so the
    // read follows any entry a previous holder committed.
    CerrojoNumeracion::Crea(db_, ClaseCerrojo(Serie), NumeroCerrojo(Periodo));
    CerrojoNumeracion::Toma(db_, tr, ClaseCerrojo(Serie), NumeroCerrojo(Periodo));
    return FuncionesTexto::SiguienteDocumento(Ultimo(tr, Serie, Departamento, Periodo));
}

void Diario::CompruebaCuadre(const AsientoDiario& Asiento) {
    // An entry with no lines would balance at 0 against 0, so it is refused on its own.
    if (Asiento.Apuntes.empty()) throw Rechazo("Asiento sin apuntes: no se ha grabado nada.");
    double debe = 0, haber = 0;
    for (const ApunteDiario& a : Asiento.Apuntes) {
        debe += Importe(a.Debe);
        haber += Importe(a.Haber);
    }
    // The sums and their difference are rounded again so floating remainders cannot make an entry
    // equal to the cent look unbalanced: Debe 10.00 and 20.01 against Haber 30.01 rounds to a
    // difference of 0, while Haber 30.00 leaves 0.01 and is refused.
    debe = FuncionesTexto::Redondea(debe, 2);
    haber = FuncionesTexto::Redondea(haber, 2);
    if (FuncionesTexto::Redondea(debe - haber, 2) != 0)
        throw Rechazo(QStringLiteral("Asiento descuadrado: Debe %1, Haber %2. No se ha grabado ningún apunte.")
                          .arg(Euros(debe), Euros(haber))
                          .toStdString());
}

QString Diario::Graba(fb::Transaction& tr, AsientoDiario& Asiento) {
    // The balance is checked before numbering, so a refused entry takes no lock and no number.
    CompruebaCuadre(Asiento);
    // A number given by the caller is kept as it is; only a blank or all-space one is replaced by
    // the next of the series.
    if (Asiento.Asiento.trimmed().isEmpty())
        Asiento.Asiento = Numera(tr, Asiento.Serie, Asiento.Departamento, Asiento.Periodo);

    // Each line's key from the journal's generator, which no rollback takes back.
    fb::Statement clave(&db_, &tr);
    // Prepared once and run once per line, each run yielding a new key for Primario.
    clave.setSql(QStringLiteral("select Cod from PrNuevoApunte"));
    fb::Statement s(&db_, &tr);
    s.setSql(QStringList{
        QStringLiteral("insert into Apuntes( Primario, Periodo, Departamento, Asiento, Codigo, Denominacion, Factura,"),
        QStringLiteral("  Fecha, FechaAsiento, Concepto, Observaciones, ContraPartida, Coste, Debe, Haber, Documento,"),
        QStringLiteral("  CodigoIva, TantoIva, Definitivo, SubCoste, BaseImponible, Recargo, Punteado, Revisado,"),
        QStringLiteral("  FraProveedor )"),
        QStringLiteral("values( :InPrimario, :InPeriodo, :InDepartamento, :InAsiento, :InCodigo, :InDenominacion,"),
        QStringLiteral("  :InFactura, :InFecha, :InFechaAsiento, :InConcepto, :InObservaciones, :InContraPartida,"),
        QStringLiteral("  :InCoste, :InDebe, :InHaber, :InDocumento, :InCodigoIva, :InTantoIva, :InDefinitivo,"),
        QStringLiteral("  :InSubCoste, :InBaseImponible, :InRecargo, :InPunteado, :InRevisado, :InFraProveedor )")});
    // Every column is bound again on the one insert statement for each line. Lines before a
    // failing one stay written in tr, and the caller's end of tr keeps or drops them.
    for (const ApunteDiario& a : Asiento.Apuntes) {
        try {
            clave.execQuery();
            const double primario = clave.field(0).asDouble();
            clave.close();
            s.param(QStringLiteral("InPrimario")).setDouble(primario);
            s.param(QStringLiteral("InPeriodo")).setString(Asiento.Periodo);
            s.param(QStringLiteral("InDepartamento")).setInteger(Asiento.Departamento);
            s.param(QStringLiteral("InAsiento")).setString(Asiento.Asiento);
            s.param(QStringLiteral("InCodigo")).setValue(a.Codigo);
            s.param(QStringLiteral("InDenominacion")).setValue(a.Denominacion);
            s.param(QStringLiteral("InFactura")).setValue(a.Factura);
            s.param(QStringLiteral("InFecha")).setValue(a.Fecha);
            s.param(QStringLiteral("InFechaAsiento")).setValue(a.FechaAsiento);
            s.param(QStringLiteral("InConcepto")).setValue(a.Concepto);
            s.param(QStringLiteral("InObservaciones")).setValue(a.Observaciones);
            s.param(QStringLiteral("InContraPartida")).setValue(a.ContraPartida);
            s.param(QStringLiteral("InCoste")).setValue(a.Coste);
            s.param(QStringLiteral("InDebe")).setValue(a.Debe);
            s.param(QStringLiteral("InHaber")).setValue(a.Haber);
            s.param(QStringLiteral("InDocumento")).setValue(a.Documento);
            s.param(QStringLiteral("InCodigoIva")).setValue(a.CodigoIva);
            s.param(QStringLiteral("InTantoIva")).setValue(a.TantoIva);
            s.param(QStringLiteral("InDefinitivo")).setValue(a.Definitivo);
            s.param(QStringLiteral("InSubCoste")).setValue(a.SubCoste);
            s.param(QStringLiteral("InBaseImponible")).setValue(a.BaseImponible);
            s.param(QStringLiteral("InRecargo")).setValue(a.Recargo);
            s.param(QStringLiteral("InPunteado")).setValue(a.Punteado);
            s.param(QStringLiteral("InRevisado")).setValue(a.Revisado);
            s.param(QStringLiteral("InFraProveedor")).setValue(a.FraProveedor);
            s.execQuery();
        } catch (const fb::Error& e) {
            // Only database errors are wrapped, carrying the failing line's account, or an empty
            // one when its Codigo is null; other exceptions pass through unchanged.
            throw ApunteFallido(e, a.Codigo.isNull() ? QString() : a.Codigo.asString());
        }
    }
    return Asiento.Asiento;
}

QString Diario::Graba(AsientoDiario& Asiento) {
    // Checked before any transaction is opened, so an unbalanced entry throws Rechazo without
    // starting a write; Graba in tr checks again, which costs only the sums.
    CompruebaCuadre(Asiento);
    const QString dado = Asiento.Asiento;
    // The lambda can run more than once, and the number returned is the one from the attempt that
    // ran last.
    fb::runWrite(db_, [&](fb::Transaction& tr) {
        // A retry numbers afresh: the number of a lost attempt may be another workstation's now.
        Asiento.Asiento = dado;
        Graba(tr, Asiento);
    });
    return Asiento.Asiento;
}

std::vector<ApunteLeido> Diario::Lee(const QString& Periodo, qint32 Departamento, const QString& Asiento) {
    fb::TransactionGuard lectura = Lectura(db_);
    fb::Statement s(&db_, &lectura.transaction());
    s.setSql(
        QStringList{QStringLiteral("select Primario, Asiento, Departamento, Codigo, Denominacion, Factura, Fecha,"),
                    QStringLiteral("  FechaAsiento, Concepto, Observaciones, ContraPartida, Coste, Debe, Haber,"),
                    QStringLiteral("  Documento from Apuntes")} +
        CondicionAsiento(Departamento) + QStringList{QStringLiteral("order by Primario")});
    ParametrosAsiento(s, Periodo, Departamento, Asiento);
    std::vector<ApunteLeido> lineas;
    using filas::Entero, filas::Numero, filas::Texto;
    // No rows leaves the vector empty, which is how a missing entry is reported.
    for (s.execQuery(); !s.eof(); s.next()) {
        ApunteLeido l;
        l.Primario = Numero(s, "Primario");
        l.Asiento = Texto(s, "Asiento");
        l.Departamento = Entero(s, "Departamento");
        l.Codigo = Texto(s, "Codigo");
        l.Denominacion = Texto(s, "Denominacion");
        l.Factura = Texto(s, "Factura");
        l.Fecha = Texto(s, "Fecha");
        // A null column leaves FechaAsiento a default, invalid QDate.
        const fb::Value& fecha = s.field(QStringLiteral("FechaAsiento"));
        if (!fecha.isNull()) l.FechaAsiento = fecha.asDate();
        l.Concepto = Entero(s, "Concepto");
        l.Observaciones = Texto(s, "Observaciones");
        l.ContraPartida = Texto(s, "ContraPartida");
        l.Coste = Entero(s, "Coste");
        l.Debe = Numero(s, "Debe");
        l.Haber = Numero(s, "Haber");
        l.Documento = Texto(s, "Documento");
        lineas.push_back(std::move(l));
    }
    s.close();
    lectura.commit();
    return lineas;
}

int Diario::Deshaz(fb::Transaction& tr, const QString& Periodo, qint32 Departamento, const QString& Asiento) {
    // With Departamento 99 the entry's lines are deleted in every department.
    return Borra(db_, tr, QStringList{QStringLiteral("delete from Apuntes")} + CondicionAsiento(Departamento),
                 [&](fb::Statement& s) { ParametrosAsiento(s, Periodo, Departamento, Asiento); });
}

int Diario::Deshaz(const QString& Periodo, qint32 Departamento, const QString& Asiento) {
    int filas = 0;
    // filas takes the count of the last attempt runWrite ran.
    fb::runWrite(db_, [&](fb::Transaction& tr) { filas = Deshaz(tr, Periodo, Departamento, Asiento); });
    return filas;
}

int Diario::DeshazFactura(fb::Transaction& tr, const QString& Periodo, const QString& Factura, qint32 Concepto1,
                          qint32 Concepto2) {
    // Invoice and period must both match; passing the same concept twice matches that single
    // concept.
    return Borra(db_, tr,
                 {QStringLiteral("delete from Apuntes"), QStringLiteral("where Factura = :InFactura"),
                  QStringLiteral("  and (    Z(Concepto) = :InConcepto1"),
                  QStringLiteral("        or Z(Concepto) = :InConcepto2 )"),
                  QStringLiteral("  and Periodo = :InPeriodo")},
                 [&](fb::Statement& s) {
                     s.param(QStringLiteral("InFactura")).setString(Factura);
                     s.param(QStringLiteral("InConcepto1")).setInteger(Concepto1);
                     s.param(QStringLiteral("InConcepto2")).setInteger(Concepto2);
                     s.param(QStringLiteral("InPeriodo")).setString(Periodo);
                 });
}

int Diario::DeshazConcepto(fb::Transaction& tr, const QString& Periodo, qint32 Concepto) {
    // The concept is compared directly, without Z, so lines with no concept are never deleted
    // here, whatever Concepto is.
    return Borra(db_, tr,
                 {QStringLiteral("delete from apuntes "), QStringLiteral("where Periodo = :InPeriodo"),
                  QStringLiteral("  and Concepto = :InConcepto")},
                 [&](fb::Statement& s) {
                     s.param(QStringLiteral("InPeriodo")).setString(Periodo);
                     s.param(QStringLiteral("InConcepto")).setInteger(Concepto);
                 });
}

}  // namespace negocio
