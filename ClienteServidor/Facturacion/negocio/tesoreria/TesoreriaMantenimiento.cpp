/*
 * Maintains the treasury bills in the Tesoreria table. It builds the paged list's statement, reads
 * an account or payment method for the form, fills a row's derived fields before it is written,
 * and runs bulk updates or deletes by Primario. Reads go through Lee, each on its own transaction
 * that is never committed. Bulk writes go through EscribeBills, one transaction over all keys that
 * is committed after the last one. CompletaFila works on the dataset's current row; BillTecleado
 * turns that row into values, and GrabaBill writes them in a transaction of its own.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/TesoreriaMantenimiento.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FilasTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString TesoreriaMantenimiento::kObligatorioCuenta = QStringLiteral("Obligatorio Código Cuenta ...");
const QString TesoreriaMantenimiento::kCuentaNoValida = QStringLiteral("Código Cuenta No Valido...");
const QString TesoreriaMantenimiento::kObligatorioFechaFactura = QStringLiteral("Obligatorio Fecha Factura ...");
const QString TesoreriaMantenimiento::kObligatorioVencimiento = QStringLiteral("Obligatorio Vencimiento ...");
const QString TesoreriaMantenimiento::kFormaPagoNoCorrecta = QStringLiteral("Forma de Pago No Correcta ...");
const QString TesoreriaMantenimiento::kCobroPagoErroneo = QStringLiteral("Cobro o Pago Erroneo ...");
const QString TesoreriaMantenimiento::kOpcionEliminada = QStringLiteral("Opción ELIMINADA, vaya a Menu Tesoreria ...");

namespace {

using T = TesoreriaMantenimiento;

// One read under its own transaction, rolled back on the way out; the reader takes the open result.
template <typename F>
void Lee(const QStringList& sql, const QString& parametro, const fb::Value& valor, F&& lector) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(sql);
    s.param(parametro).setValue(valor);
    s.execQuery();
    // The reader gets the statement after execQuery, placed on its first row if there is one, so
    // it must check eof itself.
    lector(s);
    s.close();
}

// One write over a list of bills, all of it or nothing.
void EscribeBills(const QStringList& sql, const std::vector<double>& primarios) {
    // An empty list returns before any transaction is opened.
    if (primarios.empty()) return;
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(sql);
    // One prepared statement is run once per key. A repeated Primario simply runs it again, which
    // matches no row the second time when it is a delete.
    for (double p : primarios) {
        s.param(QStringLiteral("InPrimario")).setValue(fb::Value(p));
        s.execQuery();
        s.close();
    }
    g.commit();
}

double Numero(const fb::DataSet& d, const char* campo) { return d.fieldByName(QLatin1String(campo)).asFloat(); }

}  // namespace

SentenciaSQL TesoreriaMantenimiento::SentenciaLista(const Filtro& f) {
    SentenciaSQL s;
    s << QStringLiteral("select * ") << QStringLiteral("  from Tesoreria")
      << QStringLiteral("where Tercero is not null");
    // A blank account lists every bill by Primario. A typed account lists only that account's
    // bills of one year, by due date.
    const bool unaCuenta = !f.Cuenta.trimmed().isEmpty();
    if (!unaCuenta) {
        // The pager's first page starts at the chosen bill, or at the first one.
        s << QStringLiteral("/*starter at*/ and Primario >= :InPrimario");
        // The bound is never below 1. For example, Primario 0 binds 1, while Primario 57 binds 57
        // here and again in InPrimarioDesde.
        s.Parametro(QStringLiteral("InPrimario"), fb::Value(f.Primario > 1 ? f.Primario : 1.0));
        if (f.Primario > 1) {
            s << QStringLiteral("  and Primario >= :InPrimarioDesde");
            s.Parametro(QStringLiteral("InPrimarioDesde"), fb::Value(f.Primario));
        }
        s << QStringLiteral("Order By Primario");
        return s;
    }
    // One account's bills go by due date: the pager pages on the column the list is sorted by.
    s << QStringLiteral("/*starter at*/ and Vencimiento >= :InVencimiento");
    // A fixed early lower bound lets every dated bill through. A null Vencimiento never compares
    // as true in SQL, so bills without a due date are left out.
    s.Parametro(QStringLiteral("InVencimiento"), fb::Value(QDateTime(QDate(1900, 1, 1), QTime(0, 0))));
    if (!f.Factura.trimmed().isEmpty()) {
        s << QStringLiteral(" and Factura = :InFactura");
        // Typed text longer than the column is cut: 6 characters for the invoice and 9 for the
        // account.
        s.Parametro(QStringLiteral("InFactura"), fb::Value(f.Factura.trimmed().left(6)));
    }
    s << QStringLiteral(" and CodigoCuenta = :InCuenta");
    s.Parametro(QStringLiteral("InCuenta"), fb::Value(f.Cuenta.trimmed().left(9)));
    // The invoice's year as a range of dates: the pager reads the first FROM of the text as the
    // table's, and a range can use an index.
    const int ano = FuncionesTexto::TextoToEntero(f.Periodo.trimmed());
    s << QStringLiteral(" and FechaFra >= :InFechaD and FechaFra < :InFechaH");
    s.Parametro(QStringLiteral("InFechaD"), fb::Value(QDateTime(QDate(ano, 1, 1), QTime(0, 0))));
    s.Parametro(QStringLiteral("InFechaH"), fb::Value(QDateTime(QDate(ano + 1, 1, 1), QTime(0, 0))));
    s << QStringLiteral("Order By Vencimiento, Primario");
    return s;
}

// Returns nullopt when no account has the trimmed code; otherwise the trimmed name and the
// account's payment method.
std::optional<TesoreriaMantenimiento::CuentaLeida> TesoreriaMantenimiento::LeeCuenta(const QString& Codigo) {
    std::optional<CuentaLeida> r;
    Lee({QStringLiteral("select CodigoCuentas, Denominacion, FormaPago"), QStringLiteral("  from Cuentas"),
         QStringLiteral(" where CodigoCuentas = :InCodigo")},
        QStringLiteral("InCodigo"), fb::Value(Codigo.trimmed()), [&](fb::Statement& s) {
            if (s.eof()) return;
            r = CuentaLeida{s.field(1).asString().trimmed(), s.field(2).asInteger()};
        });
    return r;
}

std::optional<TesoreriaMantenimiento::FormaPagoLeida> TesoreriaMantenimiento::LeeFormaPago(qint32 Codigo) {
    std::optional<FormaPagoLeida> r;
    Lee({QStringLiteral("select CodigoFormasPago, MedioPago, RecibeDocumento"), QStringLiteral("  from FormasPago"),
         QStringLiteral(" where CodigoFormasPago = :InCodigo")},
        QStringLiteral("InCodigo"), fb::Value(qint64(Codigo)), [&](fb::Statement& s) {
            // A row whose code reads 0 is treated the same as no row.
            if (s.eof() || s.field(0).asInteger() == 0) return;
            r = FormaPagoLeida{s.field(1).asString(), s.field(2).asString()};
        });
    return r;
}

QString TesoreriaMantenimiento::NombreFormaPago(qint32 Codigo) {
    QString r;
    Lee({QStringLiteral("select Denominacion from FormasPago"), QStringLiteral(" where CodigoFormasPago = :InCodigo")},
        QStringLiteral("InCodigo"), fb::Value(qint64(Codigo)), [&](fb::Statement& s) {
            // Returns an empty string when the code has no payment method.
            if (!s.eof()) r = s.field(0).asString().trimmed();
        });
    return r;
}

bool TesoreriaMantenimiento::EsAlPortador(const QString& Denominacion) {
    // Matches whatever the case or the surrounding spaces.
    return Denominacion.trimmed().toUpper() == QLatin1String("AL PORTADOR");
}

QString TesoreriaMantenimiento::EmitidoRecibido(double Cobro, double Pago, const QString& Actual) {
    // Pago takes precedence: Cobro 10 with Pago 5 gives "Recibido". With both at zero, the current
    // side is kept.
    if (Pago != 0) return QStringLiteral("Recibido");
    if (Cobro != 0) return QStringLiteral("Emitido");
    return Actual;
}

bool TesoreriaMantenimiento::Saldado(const QString& EmitidoRecibido, double Cobro, double Cobrado, double Pago,
                                     double Pagado) {
    // Both sides go through FuncionesTexto::Redondea(v, 2) before being compared. A side other
    // than "Emitido" or "Recibido" never counts as settled.
    const auto r2 = [](double v) { return FuncionesTexto::Redondea(v, 2); };
    if (EmitidoRecibido == QLatin1String("Emitido")) return r2(Cobrado) == r2(Cobro);
    if (EmitidoRecibido == QLatin1String("Recibido")) return r2(Pagado) == r2(Pago);
    return false;
}

void TesoreriaMantenimiento::CompletaFila(fb::DataSet& Bills) {
    fb::Field& emitido = Bills.fieldByName(QStringLiteral("EmitidoRecibido"));
    const auto lado = [&] {
        const QString nuevo = EmitidoRecibido(Numero(Bills, "Cobro"), Numero(Bills, "Pago"), emitido.asString());
        if (nuevo != emitido.asString()) emitido.setString(nuevo);
    };
    // Each field is written only when its value changes, so a row that is already complete is not
    // modified. The side is worked out again at the end.
    lado();
    const QString cuenta = Bills.fieldByName(QStringLiteral("CodigoCuenta")).asString().trimmed();
    fb::Field& denominacion = Bills.fieldByName(QStringLiteral("Denominacion"));
    TDMConta& conta = DMConta();
    // A new row gets its key from claves::NuevaConfirmada on SPNuevoTesoreria and its name from
    // the account.
    if (Bills.state() == fb::DataSetState::Insert) {
        TDMProcesosConta& procesos = DMProcesosConta();
        Bills.fieldByName(QStringLiteral("Primario")).setValue(claves::NuevaConfirmada(procesos.SPNuevoTesoreria));
        denominacion.setString(conta.SacaNombreCuenta(cuenta));
        // The treasury windows leave the posting date empty on the bills they add.
        Bills.fieldByName(QStringLiteral("FechaContabilizacion")).clear();
    } else if (!EsAlPortador(denominacion.asString())) {
        // An edited row has its name refreshed from the account, except when the name is "AL
        // PORTADOR", which is kept as typed.
        const QString nombre = conta.SacaNombreCuenta(cuenta);
        if (nombre != denominacion.asString().trimmed()) denominacion.setString(nombre);
    }
    fb::Field& tercero = Bills.fieldByName(QStringLiteral("Tercero"));
    // Tercero is always set from the account, including on edits whose account did not change.
    const qint32 codigo = conta.SacaCodigoTercero(cuenta);
    if (tercero.isNull() || tercero.asInteger() != codigo) tercero.setValue(fb::Value(qint64(codigo)));
    lado();
    // Only on edit: a remitted receivable that is not fully collected is marked as collected in
    // full. For example, NumeroRemesa 12, Cobro 300 and Cobrado 0 give Cobrado 300.
    if (Bills.state() == fb::DataSetState::Edit && Numero(Bills, "NumeroRemesa") != 0 && Numero(Bills, "Cobro") != 0 &&
        Numero(Bills, "Cobrado") != Numero(Bills, "Cobro"))
        Bills.fieldByName(QStringLiteral("Cobrado")).setValue(fb::Value(Numero(Bills, "Cobro")));
}

negocio::FilaTecleada TesoreriaMantenimiento::BillTecleado(fb::DataSet& Bills) {
    // The row's values for the columns declared on DMTeso().FTesoreria, keyed by Primario.
    return negocio::FilaDe(Bills, negocio::ColumnasDeclaradas(DMTeso().FTesoreria), QStringLiteral("Primario"), false);
}

void TesoreriaMantenimiento::GrabaBill(const negocio::FilaTecleada& Bill) {
    // A row with no values writes nothing and opens no transaction.
    if (Bill.Valores.empty()) return;
    fb::TransactionGuard g(DMFactu().DataFactu);
    FilasTesoreria::EscribeFila(g.transaction(), QStringLiteral("Tesoreria"), Bill);
    g.commit();
}

void TesoreriaMantenimiento::DeshaceCobroPago(const std::vector<double>& Primarios) {
    // Clears the collection or payment and the remittance, group, norm and posting fields, and
    // sets RecibidoDocumento back to 'No'. The bill itself is kept.
    EscribeBills({QStringLiteral("update Tesoreria"),
                  QStringLiteral("   set Cobrado = null, Pagado = null, FechaCP = null, Tesoreria = null,"),
                  QStringLiteral("       Contabilizado = null, NumeroRemesa = null, Grupo = null, FechaRemesa = null,"),
                  QStringLiteral("       Norma = null, RecibidoDocumento = 'No'"),
                  QStringLiteral(" where Primario = :InPrimario")},
                 Primarios);
}

void TesoreriaMantenimiento::DeshaceContabilizado(const std::vector<double>& Primarios) {
    // Clears only the posting mark; the collection and the remittance stay as they are.
    EscribeBills({QStringLiteral("update Tesoreria"), QStringLiteral("   set Contabilizado = null"),
                  QStringLiteral(" where Primario = :InPrimario")},
                 Primarios);
}

void TesoreriaMantenimiento::BorraBills(const std::vector<double>& Primarios) {
    EscribeBills({QStringLiteral("delete from Tesoreria"), QStringLiteral(" where Primario = :InPrimario")}, Primarios);
}

void TesoreriaMantenimiento::DeshaceSeleccion(qint32 Usuario) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // Clears all of the user's marks in one statement. A user with no marks updates no row, and
    // the transaction is still committed.
    s.setSql(QStringList{QStringLiteral("update Tesoreria"), QStringLiteral("set ISeleccion = null"),
                         QStringLiteral("where ISeleccion = :InUsuario")});
    s.param(QStringLiteral("InUsuario")).setValue(fb::Value(qint64(Usuario)));
    s.execQuery();
    s.close();
    g.commit();
}

TesoreriaMantenimiento::SelectsBusqueda TesoreriaMantenimiento::BusquedaTesoreria() {
    SelectsBusqueda b;
    // Only the statement text is built here; the caller binds InValor1 to InValor3. An amount
    // matches either Cobro or Pago after rounding to cents on both sides.
    b.Importe = {QStringLiteral("select * from Tesoreria"),
                 QStringLiteral(" where Round( Cobro, 2 ) = Round( :InValor1, 2 )"),
                 QStringLiteral("    or Round( Pago, 2 ) = Round( :InValor2, 2 )")};
    b.Denominacion = {QStringLiteral("select * from Tesoreria"),
                      QStringLiteral(" where Denominacion containing :InValor1")};
    // A date matches when it is the due date, the invoice date or the collection or payment date.
    b.Fechas = {QStringLiteral("select * from Tesoreria"), QStringLiteral(" where Vencimiento = :InValor1"),
                QStringLiteral("    or FechaFra = :InValor2"), QStringLiteral("    or FechaCP = :InValor3")};
    b.Factura = {QStringLiteral("select * from Tesoreria"), QStringLiteral(" where Factura containing :InValor1")};
    return b;
}
