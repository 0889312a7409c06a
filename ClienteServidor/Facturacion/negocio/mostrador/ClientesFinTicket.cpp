/*
 * Runs the database work behind the end-of-ticket customer pages. Each function opens its own
 * TransactionGuard on the given attachment and commits only when it writes, so reads end without a
 * commit. FiltraFilas and ParametrosFilas work as a pair: the first appends the where lines that
 * pick a ticket's work lines, and the second binds their values, so both must be given the same
 * TFilasTicket. MarcaCliente builds on that pair and on MarcasDocumento. GuaraCliente computes a
 * new code and account and retries its insert when the account turns out to be taken, and the card
 * functions read and update Cuentas rows by account code.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ClientesFinTicket.h"

#include <ibase.h>
#include <iberror.h>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CabecerasTicket.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ClientesFinTicket {

namespace {

using filas::Numero;
using filas::Texto;

}  // namespace

// Documento and Mesa always filter. Caja is added only when Mesa is 0, so for any other table the
// lines are matched whichever till rang them.
void FiltraFilas(QStringList& sql, const TFilasTicket& f) {
    sql << QStringLiteral(" where Documento = :InDocumento") << QStringLiteral("   and Z( Mesa ) = :InMesa");
    if (f.Mesa == 0) sql << QStringLiteral("   and Z( Caja ) = :InCaja");
}

// Binds exactly the placeholders FiltraFilas wrote, so the Mesa == 0 test here must stay the same
// as the one there. Call it after setSql, once the placeholders exist.
void ParametrosFilas(fb::Statement& s, const TFilasTicket& f) {
    s.param(QStringLiteral("InDocumento")).setDouble(f.Documento);
    s.param(QStringLiteral("InMesa")).setInteger(f.Mesa);
    if (f.Mesa == 0) s.param(QStringLiteral("InCaja")).setInteger(f.Caja);
}

// The join to FormasPago keeps only customers whose FormaPago matches a row there, and customers
// with code 0 are left out.
std::vector<TClienteLista> Clientes(fb::Attachment& db, const QString& Filtro) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    QStringList sql{QStringLiteral("select VC.Codigo, VC.Denominacion, VC.CodigoCuentas, VC.recEquivalencia"),
                    QStringLiteral("  from VClientes VC, FormasPago FP"),
                    QStringLiteral(" where VC.FormaPago = FP.CodigoFormasPago"),
                    QStringLiteral("   and z(VC.Codigo) <> 0")};
    // The filter line and its parameter (two lines below) are guarded by the same isEmpty test. An
    // empty Filtro lists every customer that passes the other conditions.
    if (!Filtro.isEmpty()) sql << QStringLiteral("   and TrimM( VC.Denominacion ) containing :InDenominacion");
    sql << QStringLiteral(" Order by VC.Denominacion");
    s.setSql(sql);
    if (!Filtro.isEmpty()) s.param(QStringLiteral("InDenominacion")).setString(Filtro);
    std::vector<TClienteLista> r;
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back({qint32(Numero(s, "Codigo")), Texto(s, "Denominacion"), Texto(s, "CodigoCuentas"),
                     Texto(s, "RecEquivalencia")});
    return r;  // a read: rolled back on the way out
}

// Both marks start at "No" and at most one is changed: 1 gives Factura "Si", 3 gives Factura "Ti",
// 2 gives Albaran "Si". 0 and any other value leave both at "No".
TMarcas MarcasDocumento(int TipoDocumento) {
    TMarcas m{QStringLiteral("No"), QStringLiteral("No")};
    if (TipoDocumento == 1)
        m.Factura = QStringLiteral("Si");
    else if (TipoDocumento == 3)
        m.Factura = QStringLiteral("Ti");
    else if (TipoDocumento == 2)
        m.Albaran = QStringLiteral("Si");
    return m;
}

void MarcaCliente(fb::Attachment& db, const TFilasTicket& Filas, qint32 Cliente, int TipoDocumento, bool Contado) {
    const TMarcas m = MarcasDocumento(TipoDocumento);
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    QStringList sql{QStringLiteral("update Tickets"),
                    QStringLiteral("   set Albaran = :InAlbaran, Factura = :InFactura, Cliente = :InCliente")};
    // Datos is written as a literal, so the Contado flag only adds SQL text and no parameter has
    // to be bound for it.
    if (Contado) sql << QStringLiteral("     , Datos = 'Si'");
    // The where lines must come after every set clause. The update touches all matching work
    // lines, and no count of rows affected is checked, so matching none is not an error.
    FiltraFilas(sql, Filas);
    s.setSql(sql);
    s.param(QStringLiteral("InAlbaran")).setString(m.Albaran);
    s.param(QStringLiteral("InFactura")).setString(m.Factura);
    s.param(QStringLiteral("InCliente")).setInteger(Cliente);
    ParametrosFilas(s, Filas);
    s.execQuery();
    // Only this commit keeps the update. Leaving the function by an exception ends the guard
    // without it.
    g.commit();
}

void CambiaClienteFactura(fb::Attachment& db, const QString& Factura, const QString& Periodo,
                          const TClienteLista& Cliente) {
    fb::TransactionGuard g(db);
    // The header rewrite runs in this guard's transaction. A result of 0 is taken to mean no
    // invoice matched, and throwing before the commit discards the transaction.
    if (CabecerasTicket::CambiaClienteFactura(g.transaction(), Factura.trimmed(), Periodo, Cliente.Codigo,
                                              Cliente.Denominacion, Cliente.CodigoCuentas) == 0)
        throw fb::Error(QStringLiteral("Factura %1 No Existe ...").arg(Factura.trimmed()));
    g.commit();
}

// mid(5, 10) takes up to ten characters starting at index 5. A shorter account gives a shorter
// piece, and one of five characters or fewer gives empty text.
qint32 ClienteMostrador(const QString& CtaTpv) { return qint32(FuncionesTexto::TextoToEntero(CtaTpv.mid(5, 10))); }

// Rows with a blank Denominacion are skipped. When several rows match, only the first one the
// cursor returns is used, and nothing is committed.
std::optional<TContadoNif> ContadoPorNif(fb::Attachment& db, const QString& Nif) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select * from Contado"), QStringLiteral(" where Nif = :InNif"),
                         QStringLiteral("   and TrimM( Denominacion ) <> ''")});
    s.param(QStringLiteral("InNif")).setString(Nif);
    s.execQuery();
    if (s.eof()) return std::nullopt;
    return TContadoNif{Texto(s, "Denominacion"), Texto(s, "Direccion"), Texto(s, "Postal"), Texto(s, "Poblacion"),
                       Texto(s, "Provincia")};
}

TClienteGuardado GuardaCliente(fb::Attachment& db, const TClienteNuevo& c) {
    // Two workstations that read the same highest code and account meet on the account, the key
    // of Cuentas: the one that comes second reads both again and takes the next ones.
    constexpr int kIntentos = 20;
    // The loop has no exit test of its own: it ends either by returning after a successful write
    // or by the rethrow in the catch, which fires at the latest on attempt kIntentos (20).
    for (int intento = 1;; ++intento) {
        // r is made fresh for each attempt, so the log line in the catch names the account that
        // attempt tried.
        TClienteGuardado r;
        try {
            // Each attempt rereads both maxima inside its own runWrite call, so a retry sees the
            // rows another workstation has committed in the meantime.
            fb::runWrite(db, [&](fb::Transaction& tr) {
                fb::Statement s(&db, &tr);
                s.setSql(QStringLiteral("select max( codigo ) as Codigo from VClientes"));
                s.execQuery();
                // The new code is the highest existing code plus one. With no row read it is 1.
                r.Codigo = (s.eof() ? 0 : qint32(Numero(s, "Codigo"))) + 1;
                s.close();
                s.setSql(QStringList{QStringLiteral("select max( codigocuentas ) as CodigoCuentas from VClientes"),
                                     QStringLiteral(" where CodigoCuentas starting with '4300'")});
                s.execQuery();
                // Only accounts starting with "4300" count, and the highest is cut to nine
                // characters before SiguienteDocumentoSerie gives the next one. When no account is
                // found the series starts at "430000000".
                const QString maximo = s.eof() ? QString() : Texto(s, "CodigoCuentas").left(9);
                s.close();
                r.Cuenta = maximo.isEmpty() ? QStringLiteral("430000000")
                                            : FuncionesTexto::SiguienteDocumentoSerie(maximo).left(9);
                s.setSql(
                    QStringList{QStringLiteral("insert into VClientes( Codigo, CodigoCuentas, Denominacion,"),
                                QStringLiteral("                       Direccion, Postal, Poblacion,"),
                                QStringLiteral("                       Provincia, Pais, Nif, FormaPago )"),
                                QStringLiteral("               values( :InCodigo, :InCodigoCuentas, :InDenominacion,"),
                                QStringLiteral("                       :InDireccion, :InPostal, :InPoblacion,"),
                                QStringLiteral("                       :InProvincia, :InPais, :InNif, 1 )")});
                s.param(QStringLiteral("InCodigo")).setInteger(r.Codigo);
                s.param(QStringLiteral("InCodigoCuentas")).setString(r.Cuenta);
                // Every text is cut to a fixed length before binding (40, 40, 6, 50, 50, 30, 15),
                // so longer input is truncated rather than sent whole.
                s.param(QStringLiteral("InDenominacion")).setString(c.Denominacion.left(40));
                s.param(QStringLiteral("InDireccion")).setString(c.Direccion.left(40));
                s.param(QStringLiteral("InPostal")).setString(c.Postal.left(6));
                s.param(QStringLiteral("InPoblacion")).setString(c.Poblacion.left(50));
                s.param(QStringLiteral("InProvincia")).setString(c.Provincia.left(50));
                s.param(QStringLiteral("InPais")).setString(c.Pais.left(30));
                s.param(QStringLiteral("InNif")).setString(c.Nif.left(15));
                s.execQuery();
            });
            return r;
        } catch (const fb::Error& e) {
            // Only a duplicate-key failure, under either of the two GDS codes, leads to another
            // attempt. Any other error, and the duplicate on the last attempt, propagates
            // unchanged.
            const bool ocupada = e.hasGds(isc_unique_key_violation) || e.hasGds(isc_no_dup);
            if (!ocupada || intento >= kIntentos) throw;
            qCInfo(lcNegocio, "Cuenta %s ocupada, se toma la siguiente", qUtf8Printable(r.Cuenta));
        }
    }
}

// Leading and trailing spaces are removed before FormateaDocumento shapes the code.
QString CodigoTarjeta(const QString& Tecleado) { return FuncionesTexto::FormateaDocumento(Tecleado.trimmed()); }

std::optional<TTarjetaSocio> LeeTarjeta(fb::Attachment& db, const QString& CodigoCuentas) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // Cuentas columns are aliased in the query to the card's field names, so the reads below use
    // the card's names. GrabaTarjeta writes back through the same mapping.
    s.setSql(QStringList{QStringLiteral("select CodigoCuentas, Codigo, Denominacion, Direccion, "),
                         QStringLiteral("       Poblacion, Postal, Telefono, Contacto as MadrePadre, "),
                         QStringLiteral("       NombreComercial as Colegio, Obs1 as FechaNacimiento from Cuentas "),
                         QStringLiteral("where CodigoCuentas = :InCodigoCuentas")});
    s.param(QStringLiteral("InCodigoCuentas")).setString(CodigoCuentas);
    s.execQuery();
    // When no row has that account the function returns nothing, and the guard ends without a
    // commit.
    if (s.eof()) return std::nullopt;
    TTarjetaSocio t;
    t.CodigoCuentas = Texto(s, "CodigoCuentas");
    t.Codigo = qint32(Numero(s, "Codigo"));
    t.Denominacion = Texto(s, "Denominacion");
    t.Direccion = Texto(s, "Direccion");
    t.Poblacion = Texto(s, "Poblacion");
    t.Postal = Texto(s, "Postal");
    t.Telefono = Texto(s, "Telefono");
    t.MadrePadre = Texto(s, "MadrePadre");
    t.Colegio = Texto(s, "Colegio");
    t.FechaNacimiento = Texto(s, "FechaNacimiento");
    return t;
}

void GrabaTarjeta(fb::Attachment& db, const TTarjetaSocio& t, const QString& FechaGrabacion) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{
        QStringLiteral("Update Cuentas "), QStringLiteral("set Codigo = :InCodigo, Denominacion = :InDenominacion, "),
        QStringLiteral(
            "    Direccion = :InDireccion, Poblacion = :InPoblacion, Postal = :InPostal, Telefono = :InTelefono,"),
        QStringLiteral(
            "     Contacto = :InContacto, NombreComercial = :InNombreComercial, Obs1 = :InObs1, Obs2 = :InObs2, "
            "TipoCuenta = :InTipoCuenta "),
        QStringLiteral("where CodigoCuentas = :InCodigoCuentas")});
    s.param(QStringLiteral("InCodigo")).setInteger(t.Codigo);
    s.param(QStringLiteral("InDenominacion")).setString(t.Denominacion.left(40));
    s.param(QStringLiteral("InDireccion")).setString(t.Direccion.left(40));
    s.param(QStringLiteral("InPoblacion")).setString(t.Poblacion.left(50));
    s.param(QStringLiteral("InPostal")).setString(t.Postal.left(5));
    s.param(QStringLiteral("InTelefono")).setString(t.Telefono.left(15));
    s.param(QStringLiteral("InContacto")).setString(t.MadrePadre.left(30));
    s.param(QStringLiteral("InNombreComercial")).setString(t.Colegio.left(50));
    s.param(QStringLiteral("InObs1")).setString(t.FechaNacimiento.left(50));
    // Obs2 receives FechaGrabacion exactly as the caller passes it, while TipoCuenta is fixed to
    // "CLI" on every save.
    s.param(QStringLiteral("InObs2")).setString(FechaGrabacion);
    s.param(QStringLiteral("InTipoCuenta")).setString(QStringLiteral("CLI"));
    s.param(QStringLiteral("InCodigoCuentas")).setString(t.CodigoCuentas);
    s.execQuery();
    // A count of 0 means no Cuentas row has that account code. Throwing before the commit leaves
    // nothing changed.
    if (s.rowsAffected() == 0) throw fb::Error(QStringLiteral("Tarjeta %1 No Existe ...").arg(t.CodigoCuentas));
    g.commit();
}

}  // namespace ClientesFinTicket
