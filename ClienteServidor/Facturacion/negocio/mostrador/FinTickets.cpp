/*
 * Reads and marks the data of the end-of-ticket window through the attachment given at
 * construction. Every reading method opens its own transaction guard and rolls it back after
 * closing its statement, since it writes nothing. MarcaClienteTicket is the only method that
 * commits. Texts are returned untrimmed through the local Texto, and codes through filas::Entero.
 * The static payment-page rules touch no database and can be called without an instance.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/FinTickets.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The lists show the texts as stored, padding and all: not the common reader, which trims.
QString Texto(const fb::Statement& s, const char* Campo) { return s.field(QLatin1String(Campo)).asString(); }

// The codes are whole numbers: read through the double or rounded, the same.
using filas::Entero;

}  // namespace

FinTickets::FinTickets(fb::Attachment& Db) : db_(Db) {}

// Both queries run in turn on one statement, each closed before the next setSql. Counter-cash
// methods are appended first and the other methods after them, each group ordered by code.
std::vector<TFormaPagoFin> FinTickets::FormasPago() {
    std::vector<TFormaPagoFin> r;
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    const QStringList consultas[] = {
        {QStringLiteral("select * from FormasPago"), QStringLiteral(" where TrimM( Denominacion ) <> '' "),
         QStringLiteral("   and MedioPago = 'Efectivo Mostrador' "), QStringLiteral(" order by CodigoFormasPago ")},
        {QStringLiteral("select * from FormasPago"), QStringLiteral(" where (    MedioPago = 'Efectivo' "),
         QStringLiteral("         or MedioPago = 'Mixto' "), QStringLiteral("         or MedioPago = 'A Crédito' "),
         QStringLiteral("         or MedioPago = 'Tarjeta Crédito' )"),
         QStringLiteral("   and TrimM( Denominacion ) <> '' "),
         QStringLiteral("   and MedioPago <> 'Efectivo Mostrador' "), QStringLiteral(" order by CodigoFormasPago")},
    };
    for (const QStringList& sql : consultas) {
        s.setSql(sql);
        for (s.execQuery(); !s.eof(); s.next())
            r.push_back({Entero(s, "CodigoFormasPago"), Texto(s, "Denominacion"), Texto(s, "MedioPago")});
        s.close();
    }
    // Nothing was written, so the transaction is rolled back instead of committed.
    g.rollback();
    return r;
}

// No row gives nullopt. A row whose name is blank gives an empty string, which is not the same as
// nullopt.
std::optional<QString> FinTickets::Dependiente(qint32 Codigo) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    s.setSql(QStringList{QStringLiteral("Select Denominacion from Representantes"),
                         QStringLiteral(" where CodigoRepresentantes = :InCodigoRepresentantes")});
    s.param(QStringLiteral("InCodigoRepresentantes")).setInteger(Codigo);
    s.execQuery();
    std::optional<QString> r;
    if (!s.eof()) r = Texto(s, "Denominacion");
    s.close();
    g.rollback();
    return r;
}

// Firebird's containing is a case-insensitive substring test. It is applied to the name of the
// customer's own payment method, not to its MedioPago.
std::vector<TClienteFin> FinTickets::ClientesMostrador() {
    std::vector<TClienteFin> r;
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select VC.Codigo, VC.Denominacion, VC.CodigoCuentas, VC.RecEquivalencia"),
                         QStringLiteral("  from VClientes VC, FormasPago FP"),
                         QStringLiteral(" where VC.FormaPago = FP.CodigoFormasPago"),
                         QStringLiteral("   and ( FP.Denominacion containing :InMedioPago1 or"),
                         QStringLiteral("         FP.Denominacion containing :InMedioPago2 ) "),
                         QStringLiteral(" Order by VC.Denominacion")});
    s.param(QStringLiteral("InMedioPago1")).setString(QStringLiteral("A Fin Mes"));
    s.param(QStringLiteral("InMedioPago2")).setString(QStringLiteral("Albarán"));
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back(
            {Entero(s, "Codigo"), Texto(s, "Denominacion"), Texto(s, "CodigoCuentas"), Texto(s, "RecEquivalencia")});
    s.close();
    g.rollback();
    return r;
}

// The update touches every Tickets row with that Documento. When none has it, nothing changes and
// no error is raised.
void FinTickets::MarcaClienteTicket(double Documento, qint32 Cliente, bool Albaran) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    s.setSql(QStringList{QStringLiteral("update Tickets"),
                         QStringLiteral("   set Albaran = :InAlbaran, Cliente = :InCliente"),
                         QStringLiteral(" where Documento = :InDocumento")});
    s.param(QStringLiteral("InAlbaran")).setString(Albaran ? QStringLiteral("Si") : QStringLiteral("No"));
    s.param(QStringLiteral("InCliente")).setInteger(Cliente);
    // Documento is bound as a double, matching how this method receives it.
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    g.commit();
}

// The loop stops at Maximo rows even while the cursor has more. A Maximo of 0 or below returns
// nothing.
std::vector<TReciboFin> FinTickets::RecibosFactura(const QString& Factura, const QString& Periodo, int Maximo) {
    std::vector<TReciboFin> r;
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select FormaPago, Importe, FechaCP"),
                         QStringLiteral("  from RecibosTesoreria"),
                         QStringLiteral(" where EmitidoRecibido = 'Emitido' "),
                         QStringLiteral("   and Factura = :InFactura"), QStringLiteral("   and Periodo = :InPeriodo"),
                         QStringLiteral(" order by Primario")});
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    for (s.execQuery(); !s.eof() && int(r.size()) < Maximo; s.next()) {
        // A null collection date becomes an empty string; any other date is formatted as two-digit
        // day, month and year.
        const fb::Value& fecha = s.field(QStringLiteral("FechaCP"));
        r.push_back({Entero(s, "FormaPago"), s.field(QStringLiteral("Importe")).asDouble(),
                     fecha.isNull() ? QString() : fecha.asDate().toString(QStringLiteral("dd/MM/yy"))});
    }
    s.close();
    g.rollback();
    return r;
}

// There is no order by, so rows come in whatever order the server returns them.
std::vector<TTratamientoFin> FinTickets::Tratamientos(qint32 ReferenciaCliente) {
    std::vector<TTratamientoFin> r;
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select LV.Articulo, LV.Denominacion, "),
                         QStringLiteral("       LV.Texto, CV.FechaTic"),
                         QStringLiteral("  from LinVentas LV, CabVentas CV"),
                         QStringLiteral(" where CV.Documento = LV.Documento"),
                         QStringLiteral("   and CV.ReferenciaCliente = :InReferenciaCliente")});
    s.param(QStringLiteral("InReferenciaCliente")).setInteger(ReferenciaCliente);
    for (s.execQuery(); !s.eof(); s.next()) {
        const fb::Value& fecha = s.field(QStringLiteral("FechaTic"));
        r.push_back({Texto(s, "Articulo"), Texto(s, "Denominacion"), Texto(s, "Texto"),
                     fecha.isNull() ? QDate() : fecha.asDate()});
    }
    s.close();
    g.rollback();
    return r;
}

std::vector<TRepresentanteFin> FinTickets::Camareros() {
    std::vector<TRepresentanteFin> r;
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select * from Representantes"),
                         QStringLiteral(" where TrimM( Visible ) <> 'No' ")});
    for (s.execQuery(); !s.eof(); s.next()) r.push_back({Entero(s, "CodigoRepresentantes"), Texto(s, "Denominacion")});
    s.close();
    g.rollback();
    return r;
}

QString FinTickets::DenominacionUsuario(qint32 Usuario) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select Denominacion from Usuarios"),
                         QStringLiteral(" where CodigoUsuarios = :InCodigoUsuarios")});
    s.param(QStringLiteral("InCodigoUsuarios")).setInteger(Usuario);
    s.execQuery();
    const QString r = s.eof() ? QString() : Texto(s, "Denominacion");
    s.close();
    g.rollback();
    return r;
}

// The test is case-insensitive because it uppercases first. For example, "Invitación" becomes
// "INVITACIÓN", which contains "INVITACI".
bool FinTickets::SinPago(const QString& FormaPago) {
    const QString f = FormaPago.toUpper();
    return f.contains(QLatin1String("INVITACI")) || f.contains(QLatin1String("DEVOLUCI"));
}

// The amount checks come before the clerk check. Importe 20 with Entrega 15 gives PagoIncompleto
// even without a clerk. Importe -10 with Entrega -5 gives DevolucionIncompleta, while Entrega -10
// passes. Importe 0 and any SinPago method skip both amount checks.
TValidacionFin FinTickets::Valida(const QString& FormaPago, double Importe, double Entrega, bool HayDependiente) {
    if (!SinPago(FormaPago)) {
        if (Importe > 0 && Importe > Entrega) return TValidacionFin::PagoIncompleto;
        if (Importe < 0 && Importe < Entrega) return TValidacionFin::DevolucionIncompleta;
    }
    return HayDependiente ? TValidacionFin::Valida : TValidacionFin::SinDependiente;
}

// Both sides are rounded to two decimals, so 33.33 + 33.33 + 33.34 against 100 matches despite
// binary rounding. An empty list sums to 0 and matches only a total that rounds to 0.
bool FinTickets::PagoMixtoCuadra(const std::vector<double>& Partes, double Total) {
    double suma = 0;
    for (double p : Partes) suma += p;
    return FuncionesTexto::Redondea(suma, 2) == FuncionesTexto::Redondea(Total, 2);
}

// The text must pass EsNumero before it is converted. Both ends of the range are inclusive, so "0"
// and "100" are accepted.
bool FinTickets::DescuentoValido(const QString& Texto) {
    if (!FuncionesTexto::EsNumero(Texto.trimmed())) return false;
    const double d = FuncionesTexto::TextoToReal(Texto);
    return d >= 0 && d <= 100;
}

// Surrounding spaces are ignored, so " 12 " gives 12 and "-3" gives -3. An empty text, "12a", or a
// number outside the qint32 range gives nullopt.
std::optional<qint32> FinTickets::CodigoDependiente(const QString& Texto) {
    bool ok = false;
    const qint32 v = Texto.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}
