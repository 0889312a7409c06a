/*
 * Reads and writes telesales orders, which are rows of ReferenciasClientes, and customer cards,
 * which are rows of Chicos, through fb::Statement. Each public function opens its own
 * TransactionGuard. Rows of Chicos become TFichaCliente through LeeFila, and every single-card
 * lookup goes through UnaFicha. New keys come from Maximo, which gives the highest stored value,
 * and from InsertaLibre, which tries keys upwards inside the caller's transaction until an insert
 * succeeds. Card data copied into a reference goes through CopiaEnReferencia, which cuts each
 * value to the width of the reference's column.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/Televenta.h"

#include <ibase.h>
#include <iberror.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace Televenta {

namespace {

using filas::Numero;
using filas::Texto;

// Columns are read by name, so any query that selects the Chicos columns (select * or Ch.*) can
// feed it. CodigoChico is read as a number and narrowed to qint32.
TFichaCliente LeeFila(const fb::Statement& s) {
    TFichaCliente f;
    f.CodigoChico = qint32(Numero(s, "CodigoChico"));
    f.Nombre = Texto(s, "Nombre");
    f.Direccion = Texto(s, "Direccion");
    f.Postal = Texto(s, "Postal");
    f.Poblacion = Texto(s, "Poblacion");
    f.Provincia = Texto(s, "Provincia");
    f.Telefono = Texto(s, "Telefono");
    f.Movil = Texto(s, "Movil");
    f.EMail = Texto(s, "EMail");
    f.Tarjeta = Texto(s, "Tarjeta");
    return f;
}

// Runs a one-value query in the caller's transaction. No row, or the NULL that Max gives on an
// empty table, yields 0. For example, with no cards ProponeCodigoFicha proposes 0 + 1 = 1.
qint32 Maximo(fb::Transaction& tr, const QString& sql) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(sql);
    s.execQuery();
    const qint32 m = s.eof() || s.field(0).isNull() ? 0 : qint32(s.field(0).asDouble());
    s.close();
    return m;
}

// Stores a row under the first key from Desde on that is free: a key stored already, or held by
// another workstation's uncommitted insert, makes the insert fail at once (the transaction does
// not wait) and the next key is tried. The failed insert leaves nothing in the transaction.
qint32 InsertaLibre(fb::Transaction& tr, qint32 Desde, const std::function<void(fb::Statement&, qint32)>& Inserta) {
    // This caps the attempts. Starting at 101, keys 101 to 300 are tried; if all 200 are taken,
    // the conflict error below is thrown.
    constexpr int kIntentos = 200;
    for (qint32 n = Desde; n < Desde + kIntentos; ++n) {
        // Each attempt gets a fresh statement, so a failed insert leaves nothing bound for the
        // next key.
        fb::Statement s(tr.database(), &tr);
        try {
            Inserta(s, n);
            return n;
        } catch (const fb::Error& e) {
            // Only a duplicate key or a write conflict counts as an occupied key; any other error
            // is rethrown unchanged and ends the caller's transaction without a commit.
            const bool ocupada = e.hasGds(isc_unique_key_violation) || e.hasGds(isc_no_dup) ||
                                 fb::classifyWriteFailure(e) == fb::WriteFailure::Conflict;
            if (!ocupada) throw;
            qCInfo(lcNegocio, "Clave %d ocupada, se toma la siguiente", n);
        }
    }
    throw fb::Error(fb::conflictMessage());
}

// Binds the nine text parameters that both the insert and the update of Chicos use. The caller
// binds the code itself and must have set SQL that names all nine parameters.
void PonFicha(fb::Statement& s, const TFichaCliente& f) {
    s.param(QStringLiteral("InNombre")).setString(f.Nombre);
    s.param(QStringLiteral("InDireccion")).setString(f.Direccion);
    s.param(QStringLiteral("InPostal")).setString(f.Postal);
    s.param(QStringLiteral("InPoblacion")).setString(f.Poblacion);
    s.param(QStringLiteral("InProvincia")).setString(f.Provincia);
    s.param(QStringLiteral("InTelefono")).setString(f.Telefono);
    s.param(QStringLiteral("InMovil")).setString(f.Movil);
    s.param(QStringLiteral("InEMail")).setString(f.EMail);
    s.param(QStringLiteral("InTarjeta")).setString(f.Tarjeta);
}

// The same message serves a failed read and an update that touched no row.
QString FichaNoExiste(qint32 Codigo) { return QStringLiteral("Ficha %1 No Existe ...").arg(Codigo); }

// The card the read finds, or nothing.
std::optional<TFichaCliente> UnaFicha(fb::Attachment& db, const QStringList& Sql,
                                      const std::function<void(fb::Statement&)>& Parametros) {
    // A read gets a transaction of its own. Parametros runs after setSql because the named
    // parameters exist only once the SQL is set.
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(Sql);
    Parametros(s);
    s.execQuery();
    std::optional<TFichaCliente> r;
    // Only the first row is used, and the queries have no order. For example, two cards that share
    // a phone number give whichever row comes first.
    if (!s.eof()) r = LeeFila(s);
    s.close();
    g.commit();
    return r;
}

// Turns a missing card into an fb::Error. The read runs in its own transaction, so callers check
// the card before they open their write transaction.
TFichaCliente FichaExistente(fb::Attachment& db, qint32 CodigoChico) {
    const std::optional<TFichaCliente> ficha = LeeFicha(db, CodigoChico);
    if (!ficha) throw fb::Error(FichaNoExiste(CodigoChico));
    return *ficha;
}

// The card's row rewritten under its code; a card that is not there is an error.
void ReescribeFicha(fb::Statement& s, const TFichaCliente& f, qint32 Codigo) {
    s.setSql(QStringList{QStringLiteral("update Chicos"),
                         QStringLiteral("   set Nombre = :InNombre, Direccion = :InDireccion, Postal = :InPostal,"),
                         QStringLiteral("       Poblacion = :InPoblacion, Provincia = :InProvincia,"),
                         QStringLiteral("       Telefono = :InTelefono, Movil = :InMovil, EMail = :InEMail,"),
                         QStringLiteral("       Tarjeta = :InTarjeta"),
                         QStringLiteral(" where CodigoChico = :InCodigo")});
    // Zero rows affected means the code is absent. The thrown error leaves the caller's guard
    // without its commit.
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    PonFicha(s, f);
    s.execQuery();
    if (s.rowsAffected() == 0) throw fb::Error(FichaNoExiste(Codigo));
}

// The card's phone, name and address copied to a customer reference, whose columns are narrower.
void CopiaEnReferencia(fb::Statement& s, const TFichaCliente& f, qint32 Referencia) {
    s.setSql(
        QStringList{QStringLiteral("update ReferenciasClientes"),
                    QStringLiteral("   set Movil = :InMovil, Responsable = :InResponsable, Ubicacion1 = :InUbicacion"),
                    QStringLiteral(" where CodigoReferenciasClientes = :InCodigo")});
    // The card maps onto the reference as Telefono to Movil (20 characters), Nombre to Responsable
    // (20) and Direccion to Ubicacion1 (50). A missing reference updates nothing and raises no
    // error.
    s.param(QStringLiteral("InMovil")).setString(f.Telefono.left(20));
    s.param(QStringLiteral("InResponsable")).setString(f.Nombre.left(20));
    s.param(QStringLiteral("InUbicacion")).setString(f.Direccion.left(50));
    s.param(QStringLiteral("InCodigo")).setInteger(Referencia);
    s.execQuery();
}

}  // namespace

// Lists every row, including those below kPrimerPedido.
std::vector<TPedidoTeleventa> Pedidos(fb::Attachment& db) {
    std::vector<TPedidoTeleventa> r;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select * from ReferenciasClientes"),
                         QStringLiteral(" order by CodigoReferenciasClientes")});
    for (s.execQuery(); !s.eof(); s.next()) {
        TPedidoTeleventa p;
        p.Codigo = qint32(Numero(s, "CodigoReferenciasClientes"));
        p.Cliente = qint32(Numero(s, "Cliente"));
        p.Movil = Texto(s, "Movil");
        p.Responsable = Texto(s, "Responsable");
        p.Ubicacion1 = Texto(s, "Ubicacion1");
        p.Certificacion = Texto(s, "Certificacion");
        r.push_back(std::move(p));
    }
    s.close();
    g.commit();
    return r;
}

QString EstadoDescripcion(const std::optional<QString>& Descripcion) {
    // No line and a blank description both give the empty state. Otherwise a description
    // containing U+00BA gives "Si", and for example "Pizza" gives "No".
    if (!Descripcion || Descripcion->trimmed().isEmpty()) return {};
    return Descripcion->contains(QChar(0x00BA)) ? QStringLiteral("Si") : QStringLiteral("No");
}

void RefrescaEstados(fb::Attachment& db) {
    fb::TransactionGuard g(db);
    fb::Statement lista(&db, &g.transaction());
    lista.setSql(QStringList{QStringLiteral("select CodigoReferenciasClientes from ReferenciasClientes"),
                             QStringLiteral(" where CodigoReferenciasClientes >= :InPrimero")});
    // Only codes from 101 up are touched, so rows below keep their Certificacion.
    lista.param(QStringLiteral("InPrimero")).setInteger(kPrimerPedido);
    std::vector<qint32> pedidos;
    // The codes are gathered first and the list cursor is closed, so the updates run with only the
    // two reusable statements below open.
    for (lista.execQuery(); !lista.eof(); lista.next()) pedidos.push_back(qint32(lista.field(0).asDouble()));
    lista.close();
    fb::Statement linea(&db, &g.transaction());
    // First 1 without an order takes any one line of that Mesa.
    linea.setSql(QStringList{QStringLiteral("select First 1 Denominacion from Tickets"),
                             QStringLiteral(" where Mesa = :InMesa")});
    fb::Statement cambia(&db, &g.transaction());
    cambia.setSql(QStringList{QStringLiteral("update ReferenciasClientes"),
                              QStringLiteral("   set Certificacion = :InCertificacion"),
                              QStringLiteral(" where CodigoReferenciasClientes = :InCodigo")});
    for (qint32 p : pedidos) {
        linea.param(QStringLiteral("InMesa")).setInteger(p);
        linea.execQuery();
        std::optional<QString> d;
        // No line gives nullopt and a NULL description gives an empty string. EstadoDescripcion
        // maps both to "".
        if (!linea.eof()) d = linea.field(0).isNull() ? QString() : linea.field(0).asString();
        linea.close();
        cambia.param(QStringLiteral("InCertificacion")).setString(EstadoDescripcion(d));
        cambia.param(QStringLiteral("InCodigo")).setInteger(p);
        cambia.execQuery();
    }
    g.commit();
}

std::optional<TFichaCliente> BuscaTelefono(fb::Attachment& db, const QString& Numero) {
    return UnaFicha(db,
                    {QStringLiteral("select * from Chicos"), QStringLiteral(" where Telefono = :InTelefono"),
                     QStringLiteral("    or Movil = :InMovil")},
                    [&](fb::Statement& s) {
                        // The trimmed number is bound twice because each named parameter is bound
                        // on its own. The match is exact, not a substring.
                        s.param(QStringLiteral("InTelefono")).setString(Numero.trimmed());
                        s.param(QStringLiteral("InMovil")).setString(Numero.trimmed());
                    });
}

std::optional<TFichaCliente> LeeFicha(fb::Attachment& db, qint32 CodigoChico) {
    return UnaFicha(db, {QStringLiteral("select * from Chicos"), QStringLiteral(" where CodigoChico = :InCodigoChico")},
                    [&](fb::Statement& s) { s.param(QStringLiteral("InCodigoChico")).setInteger(CodigoChico); });
}

qint32 CreaPedido(fb::Attachment& db, qint32 CodigoChico) {
    // The card is read, and an absent card throws, before the order's transaction opens.
    const TFichaCliente ficha = FichaExistente(db, CodigoChico);
    fb::TransactionGuard g(db);
    // For example, a highest code of 57 gives max(101, 58) = 101, a highest of 230 gives 231, and
    // an empty table gives max(101, 1) = 101.
    const qint32 desde =
        std::max(kPrimerPedido, Maximo(g.transaction(), QStringLiteral("select Max( CodigoReferenciasClientes ) "
                                                                       "from ReferenciasClientes")) +
                                    1);
    // The lambda reads the card fetched above, so each retried key inserts the same copied data.
    const qint32 n = InsertaLibre(g.transaction(), desde, [&](fb::Statement& s, qint32 codigo) {
        s.setSql(
            QStringList{QStringLiteral("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, "),
                        QStringLiteral("       Movil, Responsable, Ubicacion1 )"),
                        QStringLiteral("values( :InCodigo, :InCliente, :InMovil, :InResponsable, :InUbicacion )")});
        s.param(QStringLiteral("InCodigo")).setInteger(codigo);
        s.param(QStringLiteral("InCliente")).setInteger(CodigoChico);
        s.param(QStringLiteral("InMovil")).setString(ficha.Telefono.left(20));
        s.param(QStringLiteral("InResponsable")).setString(ficha.Nombre.left(20));
        s.param(QStringLiteral("InUbicacion")).setString(ficha.Direccion.left(50));
        s.execQuery();
    });
    g.commit();
    qCInfo(lcNegocio, "Pedido de televenta %d para la ficha %d", n, CodigoChico);
    return n;
}

void CopiaFichaEnPedido(fb::Attachment& db, qint32 Pedido, qint32 CodigoChico) {
    // The card must exist. A missing order is silently left unchanged by CopiaEnReferencia.
    const TFichaCliente ficha = FichaExistente(db, CodigoChico);
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    CopiaEnReferencia(s, ficha, Pedido);
    g.commit();
}

void BorraPedido(fb::Attachment& db, qint32 Pedido) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // The lines go before the order with one reused statement. Both deletes share one commit, so
    // neither stays without the other.
    s.setSql(QStringList{QStringLiteral("delete from Tickets"), QStringLiteral(" where Mesa = :InMesaActiva")});
    s.param(QStringLiteral("InMesaActiva")).setInteger(Pedido);
    s.execQuery();
    s.setSql(QStringList{QStringLiteral("delete from ReferenciasClientes"),
                         QStringLiteral(" where CodigoReferenciasClientes = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setInteger(Pedido);
    s.execQuery();
    g.commit();
}

std::vector<TFichaCliente> Fichas(fb::Attachment& db) {
    std::vector<TFichaCliente> r;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // Keeps only rows whose TrimM of Nombre and of Tarjeta is not '', ordered by card number.
    s.setSql(QStringList{QStringLiteral("select * from chicos"), QStringLiteral(" where TrimM( Nombre ) <> '' "),
                         QStringLiteral("   and TrimM( Tarjeta ) <> '' "), QStringLiteral(" order by Tarjeta")});
    for (s.execQuery(); !s.eof(); s.next()) r.push_back(LeeFila(s));
    s.close();
    g.commit();
    return r;
}

std::optional<QString> BuscaFicha(fb::Attachment& db, const QString& Tarjeta, const QString& Nombre,
                                  const QString& Movil) {
    QString columna, valor;
    // The first non-blank field wins, in the order Tarjeta, Nombre, Movil. For example, Tarjeta ""
    // and Nombre " Ana " search Nombre for "Ana", and Movil is ignored.
    for (const auto& [c, v] : {std::pair{QStringLiteral("Tarjeta"), Tarjeta},
                               std::pair{QStringLiteral("Nombre"), Nombre}, std::pair{QStringLiteral("Movil"), Movil}})
        if (!v.trimmed().isEmpty()) {
            columna = c;
            valor = v.trimmed();
            break;
        }
    // With nothing to search, no transaction is opened.
    if (columna.isEmpty()) return std::nullopt;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // The column comes from the list above; the text typed goes in as a parameter.
    s.setSql(QStringList{QStringLiteral("select * from Chicos"),
                         QStringLiteral(" where ") + columna + QStringLiteral(" containing :InTexto")});
    s.param(QStringLiteral("InTexto")).setString(valor);
    s.execQuery();
    // No match gives an empty string inside the optional, which tells "searched, none found" apart
    // from nullopt. With several matches the first row read wins.
    const QString r = s.eof() ? QString() : Texto(s, "Tarjeta");
    s.close();
    g.commit();
    return r;
}

qint32 ProponeCodigoFicha(fb::Attachment& db) {
    fb::TransactionGuard g(db);
    const qint32 m = Maximo(g.transaction(), QStringLiteral("select Max( CodigoChico ) from Chicos"));
    g.commit();
    // This is only a proposal. GrabaFicha steps past the code if another workstation takes it
    // first.
    return m + 1;
}

qint32 GrabaFicha(fb::Attachment& db, TFichaCliente f, bool Nueva) {
    fb::TransactionGuard g(db);
    qint32 codigo = f.CodigoChico;
    if (Nueva) {
        // A code of 0 or below starts at 1. The code returned can differ from the one proposed;
        // for example, 58 taken meanwhile gives 59.
        codigo = InsertaLibre(g.transaction(), std::max<qint32>(1, codigo), [&](fb::Statement& s, qint32 c) {
            s.setSql(
                QStringList{QStringLiteral("insert into Chicos( CodigoChico, Nombre, Direccion, Postal, Poblacion, "),
                            QStringLiteral("       Provincia, Telefono, Movil, EMail, Tarjeta )"),
                            QStringLiteral("values( :InCodigo, :InNombre, :InDireccion, :InPostal, :InPoblacion, "),
                            QStringLiteral("        :InProvincia, :InTelefono, :InMovil, :InEMail, :InTarjeta )")});
            s.param(QStringLiteral("InCodigo")).setInteger(c);
            PonFicha(s, f);
            s.execQuery();
        });
    } else {
        fb::Statement s(&db, &g.transaction());
        // Saving an existing card under a code that is absent throws, and nothing is committed.
        ReescribeFicha(s, f, codigo);
    }
    g.commit();
    return codigo;
}

void BorraFicha(fb::Attachment& db, qint32 CodigoChico) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // A code that is absent deletes nothing and raises no error.
    s.setSql(QStringList{QStringLiteral("delete from Chicos"), QStringLiteral(" where CodigoChico = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setInteger(CodigoChico);
    s.execQuery();
    g.commit();
}

std::optional<TFichaCliente> FichaDeReferencia(fb::Attachment& db, qint32 CodigoReferencia) {
    // The inner join gives none when either the reference or its card is missing.
    return UnaFicha(db,
                    {QStringLiteral("select Ch.* from ReferenciasClientes RC, Chicos Ch"),
                     QStringLiteral(" where RC.CodigoReferenciasClientes = :InCodigo"),
                     QStringLiteral("   and Ch.CodigoChico = RC.Cliente")},
                    [&](fb::Statement& s) { s.param(QStringLiteral("InCodigo")).setInteger(CodigoReferencia); });
}

void GrabaFichaReferencia(fb::Attachment& db, const TFichaCliente& f, qint32 CodigoReferencia) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // The card is rewritten under its own code first. If it is absent the throw comes before the
    // copy, so the reference is not changed.
    ReescribeFicha(s, f, f.CodigoChico);
    CopiaEnReferencia(s, f, CodigoReferencia);
    g.commit();
}

std::vector<std::vector<TPlatoResumen>> ResumenPlatos(fb::Attachment& db, qint32 Mesa) {
    // There are nine slots, one for each OrdenPlato from 0 to 8. Lines with any other order are
    // never read.
    std::vector<std::vector<TPlatoResumen>> r(9);
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{
        QStringLiteral("select TI.Articulo, TI.Denominacion, Sum( TI.Unidades ) as Unidades,"),
        QStringLiteral("       TI.PrecioIvaIncluido, Sum( TI.TotalIvaIncluido ) as TotalIvaIncluido,"),
        QStringLiteral("       TI.OrdenPlato from Tickets TI"), QStringLiteral(" where Mesa = :InMesa"),
        QStringLiteral("   and Z(OrdenPlato) = :InOrdenPlato"),
        QStringLiteral(" Group by Articulo, Denominacion, PrecioIvaIncluido, OrdenPlato")});
    // One statement is reused: both parameters are bound again and the cursor is closed on every
    // pass.
    for (int orden = 0; orden < 9; ++orden) {
        s.param(QStringLiteral("InMesa")).setInteger(Mesa);
        s.param(QStringLiteral("InOrdenPlato")).setInteger(orden);
        // Lines are grouped by article, name, price and order. For example, the same article sold
        // at two prices gives two rows in the slot.
        for (s.execQuery(); !s.eof(); s.next())
            r[size_t(orden)].push_back(TPlatoResumen{Texto(s, "Articulo"), Texto(s, "Denominacion"),
                                                     Numero(s, "Unidades"), Numero(s, "PrecioIvaIncluido"),
                                                     Numero(s, "TotalIvaIncluido")});
        s.close();
    }
    return r;
}

std::vector<QString> UltimosDatosFicha(fb::Attachment& db) {
    QStringList columnas;
    // The select list is built from kDatosUltimos and read back in the same order, so r[i] holds
    // kDatosUltimos[i].
    for (const char* k : kDatosUltimos) columnas << QLatin1String(k);
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" from Chicos"),
                         QStringLiteral("where CodigoChico = ( select Max( CodigoChico ) from Chicos )")});
    s.execQuery();
    std::vector<QString> r;
    // With no card the subquery finds no Max, the select returns no row, and the vector is empty.
    if (s.eof()) return r;
    for (const char* k : kDatosUltimos) r.push_back(Texto(s, k));
    return r;
}

}  // namespace Televenta
