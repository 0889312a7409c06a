/*
 * Applies single-purpose edits to Tesoreria rows: duplicating one row, setting one column, setting
 * the collected amount from the due amount, copying payment data from the payment form, filling
 * rows that lack a treasury account, moving dates whose year ends in 20, and checking collections
 * against invoices. Each write action runs in its own transaction through EnTransaccion, which
 * commits only after the work returns; an exception skips the commit. Actions that loop over keys
 * prepare their statements once and rebind them for each key. TesteaTesoreria only reads and never
 * commits.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/AccionesTesoreria.h"

#include <QStringList>
#include <cmath>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/db/Value.h"

const QString AccionesTesoreria::kDuplicar = QStringLiteral("Esta Ud. Seguro de Duplicar Registro ...");
const QString AccionesTesoreria::kTestea = QStringLiteral("Esta Ud. seguro de hacer Test Tesoreria ...");

namespace {

// The work of one action in one transaction, committed when it returns.
template <typename F>
auto EnTransaccion(F&& trabajo) {
    // if constexpr lets the same helper wrap work that returns nothing and work that returns a
    // value. In both cases commit follows the work, so a throw inside it leaves the transaction
    // uncommitted.
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    if constexpr (std::is_void_v<decltype(trabajo(g.transaction()))>) {
        trabajo(g.transaction());
        g.commit();
    } else {
        auto r = trabajo(g.transaction());
        g.commit();
        return r;
    }
}

// The column name is formatted into the SQL text and only the value is bound. A Primario that
// matches no row updates nothing and raises no error.
void UnaColumna(double Primario, const char* columna, const fb::Value& valor) {
    EnTransaccion([&](fb::Transaction& tr) {
        fb::Statement s(tr.database(), &tr);
        // The column comes from the fixed list of the callers, never from input.
        s.setSql(QStringLiteral("update Tesoreria set %1 = :InValor where Primario = :InPrimario")
                     .arg(QLatin1String(columna)));
        s.param(QStringLiteral("InValor")).setValue(valor);
        s.param(QStringLiteral("InPrimario")).setDouble(Primario);
        s.execQuery();
        s.close();
    });
}

// An empty text is written as SQL null, so a blank entry clears the column instead of storing an
// empty string.
fb::Value TextoONulo(const QString& t) { return t.isEmpty() ? fb::Value() : fb::Value(t); }

}  // namespace

// The new key is taken from PrNuevoTesoreria inside the same transaction as the insert. The copy
// takes every listed column from the source row except ImPagado and FechaContabilizacion, which
// start null. If the source row is gone, no row is inserted, the throw skips the commit, and the
// key is not returned.
double AccionesTesoreria::Duplica(double Primario) {
    return EnTransaccion([&](fb::Transaction& tr) {
        fb::Statement clave(tr.database(), &tr);
        clave.setSql(QStringLiteral("select Cod from PrNuevoTesoreria"));
        clave.execQuery();
        const double nuevo = clave.field(0).asDouble();
        clave.close();
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{
            QStringLiteral("insert into Tesoreria( "
                           "Primario,Tercero,Denominacion,Factura,FechaFra,CodigoCuenta,Vencimiento,Cobro,"),
            QStringLiteral("                       "
                           "EmitidoRecibido,FormaPago,MedioPago,RecibeDocumento,RecibidoDocumento,NumeroRecibo,"
                           "ImPagado,FechaContabilizacion )"),
            QStringLiteral("select :InPrimario,Tercero,Denominacion,Factura,FechaFra,CodigoCuenta,Vencimiento,Cobro,"),
            QStringLiteral(
                "       EmitidoRecibido,FormaPago,MedioPago,RecibeDocumento,RecibidoDocumento,NumeroRecibo,null,null"),
            QStringLiteral("  from Tesoreria where Primario = :InOrigen")});
        s.param(QStringLiteral("InPrimario")).setDouble(nuevo);
        s.param(QStringLiteral("InOrigen")).setDouble(Primario);
        s.execQuery();
        const int n = s.rowsAffected();
        s.close();
        if (n != 1) throw std::runtime_error("El vencimiento ya no existe");
        return nuevo;
    });
}

void AccionesTesoreria::PonReferencia(double Primario, const QString& Referencia) {
    // The reference is cut to 30 characters.
    UnaColumna(Primario, "Referencia", TextoONulo(Referencia.left(30)));
}

void AccionesTesoreria::PonReferenciaCliente(double Primario, qint32 ReferenciaCliente) {
    UnaColumna(Primario, "ReferenciaCliente", fb::Value(qint64(ReferenciaCliente)));
}

void AccionesTesoreria::PonFechaRecepcion(double Primario, const QDate& FechaRE) {
    // An invalid date clears FechaRE.
    UnaColumna(Primario, "FechaRE", FechaRE.isValid() ? fb::Value(FechaRE.startOfDay()) : fb::Value());
}

void AccionesTesoreria::PonDocumento(double Primario, const QString& Numero) {
    // The document number is stored in Observaciones, cut to 50 characters.
    UnaColumna(Primario, "Observaciones", TextoONulo(Numero.left(50)));
}

// Only rows whose trimmed Tesoreria account starts with "57" are changed. Any other row, or a
// missing one, returns false without writing. Cobrado becomes Cobro rounded to 2 decimals by
// Redondea, with a null Cobro taken as 0, and Contabilizado is reset to 'No'.
bool AccionesTesoreria::AjustaCobro(double Primario) {
    return EnTransaccion([&](fb::Transaction& tr) {
        fb::Statement q(tr.database(), &tr);
        q.setSql(QStringLiteral("select Tesoreria, Cobro from Tesoreria where Primario = :InPrimario"));
        q.param(QStringLiteral("InPrimario")).setDouble(Primario);
        q.execQuery();
        if (q.eof() || !q.field(0).asString().trimmed().startsWith(QLatin1String("57"))) return false;
        const double cobro = q.field(1).isNull() ? 0 : q.field(1).asDouble();
        q.close();
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{QStringLiteral("update Tesoreria set Cobrado = :InCobrado, Contabilizado = 'No'"),
                             QStringLiteral(" where Primario = :InPrimario")});
        s.param(QStringLiteral("InCobrado")).setDouble(FuncionesTexto::Redondea(cobro, 2));
        s.param(QStringLiteral("InPrimario")).setDouble(Primario);
        s.execQuery();
        s.close();
        return true;
    });
}

// For each key, MedioPago and RecibeDocumento are copied from the row's payment form. Because of
// the left join, a form with no FormasPago row writes nulls. A key with no Tesoreria row is
// skipped and not counted.
int AccionesTesoreria::AjustaMedioPago(const std::vector<double>& Primarios) {
    return EnTransaccion([&](fb::Transaction& tr) {
        fb::Statement q(tr.database(), &tr);
        q.setSql(QStringList{
            QStringLiteral("select T.RecibidoDocumento, F.MedioPago, F.RecibeDocumento, F.CodigoFormasPago"),
            QStringLiteral("  from Tesoreria T left join FormasPago F on F.CodigoFormasPago = T.FormaPago"),
            QStringLiteral(" where T.Primario = :InPrimario")});
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{QStringLiteral("update Tesoreria set MedioPago = :InMedioPago,"),
                             QStringLiteral("       RecibeDocumento = :InRecibeDocumento,"),
                             QStringLiteral("       RecibidoDocumento = :InRecibidoDocumento"),
                             QStringLiteral(" where Primario = :InPrimario")});
        int n = 0;
        for (double p : Primarios) {
            q.param(QStringLiteral("InPrimario")).setDouble(p);
            q.execQuery();
            if (q.eof()) {
                q.close();
                continue;
            }
            const fb::Value medio = q.field(1), recibe = q.field(2);
            fb::Value recibido = q.field(0);
            q.close();
            // RecibidoDocumento is kept as it is unless the form says "Si" and it is empty, or the
            // form says "No". In both of those cases it becomes "No". For example, a form with
            // "Si" and a stored "Si" keeps "Si".
            const QString r = recibe.isNull() ? QString() : recibe.asString().trimmed();
            if (r == QLatin1String("Si") && (recibido.isNull() || recibido.asString().trimmed().isEmpty()))
                recibido = fb::Value(QStringLiteral("No"));
            if (r == QLatin1String("No")) recibido = fb::Value(QStringLiteral("No"));
            s.param(QStringLiteral("InMedioPago")).setValue(medio);
            s.param(QStringLiteral("InRecibeDocumento")).setValue(recibe);
            s.param(QStringLiteral("InRecibidoDocumento")).setValue(recibido);
            s.param(QStringLiteral("InPrimario")).setDouble(p);
            s.execQuery();
            s.close();
            ++n;
        }
        return n;
    });
}

// Every matching row is read and the cursor closed before any update runs, so the updates never
// change rows under the open select. The rows chosen have a blank Tesoreria and a non-zero Cobro,
// under a form whose medium is the one bound below. Each receives the form's Tesoreria and medium,
// FechaCP from its Vencimiento, and Cobrado set to Cobro rounded to 2 decimals. The count returned
// is the number of rows found.
int AccionesTesoreria::AjustaVencimientoNulo() {
    return EnTransaccion([&](fb::Transaction& tr) {
        struct Fila {
            double Primario, Cobro;
            fb::Value Vencimiento, Tesoreria, Medio;
        };
        std::vector<Fila> filas;
        fb::Statement q(tr.database(), &tr);
        q.setSql(QStringList{QStringLiteral("select T.Primario, T.Cobro, T.Vencimiento, F.Tesoreria, F.MedioPago"),
                             QStringLiteral("  from Tesoreria T join FormasPago F on F.CodigoFormasPago = T.FormaPago"),
                             QStringLiteral(" where TrimM( T.Tesoreria ) = '' and Z( T.Cobro ) <> 0"),
                             QStringLiteral("   and F.MedioPago = :InMedio")});
        q.param(QStringLiteral("InMedio")).setString(QStringLiteral("Tarjeta Crédito"));
        for (q.execQuery(); !q.eof(); q.next())
            filas.push_back({q.field(0).asDouble(), q.field(1).asDouble(), q.field(2), q.field(3), q.field(4)});
        q.close();
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{QStringLiteral("update Tesoreria set Tesoreria = :InTesoreria, MedioPago = :InMedio,"),
                             QStringLiteral("       FechaCP = :InFechaCP, Cobrado = :InCobrado"),
                             QStringLiteral(" where Primario = :InPrimario")});
        for (const Fila& f : filas) {
            s.param(QStringLiteral("InTesoreria")).setValue(f.Tesoreria);
            s.param(QStringLiteral("InMedio")).setValue(f.Medio);
            s.param(QStringLiteral("InFechaCP")).setValue(f.Vencimiento);
            s.param(QStringLiteral("InCobrado")).setDouble(FuncionesTexto::Redondea(f.Cobro, 2));
            s.param(QStringLiteral("InPrimario")).setDouble(f.Primario);
            s.execQuery();
            s.close();
        }
        return static_cast<int>(filas.size());
    });
}

// Only rows with both dates set and a FechaCP year ending in 20 are considered, for example 2020.
// FechaCP is moved to Vencimiento's year with its own day and month. For example, FechaCP
// 15/03/2020 with Vencimiento 10/04/2024 becomes 15/03/2024. Rows left unchanged are not counted.
int AccionesTesoreria::CambioPeriodo20(const std::vector<double>& Primarios) {
    return EnTransaccion([&](fb::Transaction& tr) {
        fb::Statement q(tr.database(), &tr);
        q.setSql(QStringLiteral("select FechaCP, Vencimiento from Tesoreria where Primario = :InPrimario"));
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringLiteral("update Tesoreria set FechaCP = :InFechaCP where Primario = :InPrimario"));
        int n = 0;
        for (double p : Primarios) {
            q.param(QStringLiteral("InPrimario")).setDouble(p);
            q.execQuery();
            const bool hay = !q.eof() && !q.field(0).isNull() && !q.field(1).isNull();
            const QDate cp = hay ? q.field(0).asDate() : QDate(), vence = hay ? q.field(1).asDate() : QDate();
            q.close();
            if (!hay || cp.year() % 100 != 20) continue;
            const QDate nueva(vence.year(), cp.month(), cp.day());
            // A 29th of February of a year that has none is left for the user.
            if (!nueva.isValid() || nueva == cp) continue;
            s.param(QStringLiteral("InFechaCP")).setDateTime(nueva.startOfDay());
            s.param(QStringLiteral("InPrimario")).setDouble(p);
            s.execQuery();
            s.close();
            ++n;
        }
        return n;
    });
}

// The four labelled values are joined with carriage returns, one label per line.
QString AccionesTesoreria::TAviso::Texto() const {
    return QStringLiteral("Factura ") + Factura + QLatin1Char('\r') + QStringLiteral("Total Factura ") + TotalFra +
           QLatin1Char('\r') + QStringLiteral("Total Cobro ") + Cobro + QLatin1Char('\r') +
           QStringLiteral("Total Cobrado ") + Cobrado;
}

// Each key's Factura is read first, and a missing row gives an empty invoice number. That number
// is passed to prTesteaRemesaCobros. A result row warns when the absolute value in column 3 (as
// filas::Numero numbers columns) exceeds the absolute value in column 2 by more than 0.009. For
// example, 100 against 100.02 differs by -0.02 and warns, while 100 against 100.005 does not.
std::vector<AccionesTesoreria::TAviso> AccionesTesoreria::TesteaTesoreria(const std::vector<double>& Primarios) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement f(&db, &g.transaction());
    f.setSql(QStringLiteral("select Factura from Tesoreria where Primario = :InPrimario"));
    fb::Statement q(&db, &g.transaction());
    q.setSql(QStringLiteral("select * from prTesteaRemesaCobros( :InFactura )"));
    std::vector<TAviso> avisos;
    for (double p : Primarios) {
        f.param(QStringLiteral("InPrimario")).setDouble(p);
        f.execQuery();
        const QString factura = f.eof() ? QString() : f.field(0).asString();
        f.close();
        q.param(QStringLiteral("InFactura")).setString(factura);
        for (q.execQuery(); !q.eof(); q.next())
            // The difference to 6 decimals: binary noise must not turn 0,009 into more.
            if (FuncionesTexto::Redondea(std::abs(filas::Numero(q, 2)) - std::abs(filas::Numero(q, 3)), 6) < -0.009)
                avisos.push_back({factura.trimmed(), filas::Texto(q, 1), filas::Texto(q, 2), filas::Texto(q, 3)});
        q.close();
    }
    return avisos;
}
