/*
 * Carries out the settling-document operations on table Tesoreria. Each writing method builds one
 * update, binds its values through a callback and passes both to Escribe, which runs the statement
 * in its own transaction and returns the number of rows changed. Most operations select the rows
 * by the calling user's marks in ISeleccion and clear those marks in the same update, so calling
 * them again with no new marks changes nothing. QueRecibir reads no data; it only picks the step
 * the page takes next.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/DocumentosTesoreria.h"

#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString DocumentosTesoreria::kNadaQueRecibir = QStringLiteral("Nada que Recibir ...");
const QString DocumentosTesoreria::kNadaQueEmitir = QStringLiteral("Nada que Emitir ...");
const QString DocumentosTesoreria::kYaRecibido = QStringLiteral("Documento Ya Recibido, Seguro de Continuar ...");

namespace {

// The remarks column holds 50 characters.
QString Numero50(const QString& t) { return t.trimmed().left(50); }

// Opens a transaction on DataFactu, lets the caller bind the named parameters, and runs the
// statement. It returns the affected row count read before the close and the commit. An exception
// from execQuery leaves before g.commit(), so nothing is committed.
int Escribe(const QStringList& sql, const std::function<void(fb::Statement&)>& parametros) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(sql);
    parametros(s);
    s.execQuery();
    const int n = s.rowsAffected();
    s.close();
    g.commit();
    return n;
}

}  // namespace

DocumentosTesoreria::Recepcion DocumentosTesoreria::QueRecibir(const QString& RecibeDocumento,
                                                               const QString& RecibidoDocumento,
                                                               const QString& Observaciones,
                                                               const QString& PagareAdelantado) {
    // Traced: when RecibeDocumento is "Si", RecibidoDocumento is "Si", PagareAdelantado is "PA"
    // and Observaciones is " PA ", the result is Dialogo. With Observaciones "1234" it is Anular.
    // Any RecibeDocumento other than "Si" gives NadaQueRecibir.
    if (RecibeDocumento.trimmed() != QLatin1String("Si")) return Recepcion::NadaQueRecibir;
    if (RecibidoDocumento.trimmed() != QLatin1String("Si")) return Recepcion::Dialogo;
    const QString adelantado = PagareAdelantado.trimmed();
    // The isEmpty test means an empty PagareAdelantado never matches, so a bill already received
    // then always goes to Anular.
    if (!adelantado.isEmpty() && adelantado == Observaciones.trimmed()) return Recepcion::Dialogo;
    return Recepcion::Anular;
}

int DocumentosTesoreria::RecibeDocumento(qint32 Usuario, const QString& Numero, const QDate& FechaRe,
                                         const QDate& Vencimiento) {
    // A blank number returns 0 before any transaction opens.
    if (Numero.trimmed().isEmpty()) return 0;
    // Only the user's own marks: another user's marked bills are that user's work.
    return Escribe({QStringLiteral("update Tesoreria"), QStringLiteral("   set RecibidoDocumento = 'Si'"),
                    QStringLiteral("       ,ISeleccion = null"), QStringLiteral("       ,FechaRe = :InFechaRe"),
                    QStringLiteral("       ,Vencimiento = coalesce( :InVencimiento, Vencimiento )"),
                    QStringLiteral("       ,Observaciones = :InNumero"),
                    QStringLiteral("   where Z(ISeleccion) = :InUsuario")},
                   [&](fb::Statement& s) {
                       s.param(QStringLiteral("InFechaRe")).setDateTime(FechaRe.startOfDay());
                       // An invalid Vencimiento binds null, and coalesce then keeps each row's own
                       // due date.
                       if (Vencimiento.isValid())
                           s.param(QStringLiteral("InVencimiento")).setDateTime(Vencimiento.startOfDay());
                       else
                           s.param(QStringLiteral("InVencimiento")).setNull();
                       // Numero50 trims the number and keeps its first 50 characters, so a
                       // 60-character number loses its last 10.
                       s.param(QStringLiteral("InNumero")).setString(Numero50(Numero));
                       s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
                   });
}

int DocumentosTesoreria::AnulaRecepcion(qint32 Usuario, const QDate& FechaRe) {
    // Only marked rows already received are changed. FechaRe is overwritten with the given date
    // rather than cleared, and the number in Observaciones is removed.
    return Escribe({QStringLiteral("update Tesoreria"), QStringLiteral("   set RecibidoDocumento = 'No'"),
                    QStringLiteral("       ,ISeleccion = null"), QStringLiteral("       ,FechaRe = :InFechaRe"),
                    QStringLiteral("       ,Observaciones = null"), QStringLiteral("   where Z(ISeleccion) = :InUsuario"),
                    QStringLiteral("     and TrimM( RecibidoDocumento ) = 'Si'")},
                   [&](fb::Statement& s) {
                       s.param(QStringLiteral("InFechaRe")).setDateTime(FechaRe.startOfDay());
                       s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
                   });
}

int DocumentosTesoreria::EmiteDocumento(qint32 Usuario, const QString& Numero, bool Anula) {
    // When Anula is true, Numero is ignored. Only the user's issued rows are reset and unmarked.
    if (Anula)
        return Escribe({QStringLiteral("update Tesoreria"), QStringLiteral("   set RecibidoDocumento = 'No'"),
                        QStringLiteral("       ,ISeleccion = null"), QStringLiteral("       ,Observaciones = null"),
                        QStringLiteral("   where ISeleccion = :InUsuario"),
                        QStringLiteral("     and TrimM( RecibidoDocumento ) = 'Si'")},
                       [&](fb::Statement& s) { s.param(QStringLiteral("InUsuario")).setInteger(Usuario); });
    // A blank number returns 0 and leaves every mark in place.
    if (Numero.trimmed().isEmpty()) return 0;
    // Marked rows already issued fail the where clause, so they keep their number and their mark.
    return Escribe({QStringLiteral("update Tesoreria"), QStringLiteral("   set RecibidoDocumento = 'Si'"),
                    QStringLiteral("       ,ISeleccion = null"), QStringLiteral("       ,Observaciones = :InNumero"),
                    QStringLiteral("   where ISeleccion = :InUsuario"),
                    QStringLiteral("     and TrimM( RecibidoDocumento ) <> 'Si'")},
                   [&](fb::Statement& s) {
                       s.param(QStringLiteral("InNumero")).setString(Numero50(Numero));
                       s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
                   });
}

int DocumentosTesoreria::ReuneSeleccion(qint32 Usuario) {
    // The group name "HP" is fixed, and every marked row of the user is moved into it whatever its
    // receipt state.
    return Escribe({QStringLiteral("update Tesoreria"), QStringLiteral("   set Grupo = 'HP'"),
                    QStringLiteral("       ,ISeleccion = null"), QStringLiteral("   where Z(ISeleccion) = :InUsuario")},
                   [&](fb::Statement& s) { s.param(QStringLiteral("InUsuario")).setInteger(Usuario); });
}

int DocumentosTesoreria::RecibeConReunion(const QString& Documento, const QString& Reunion) {
    // A blank document number or a blank group name returns 0 without opening a transaction.
    if (Documento.trimmed().isEmpty() || Reunion.trimmed().isEmpty()) return 0;
    return Escribe({QStringLiteral("update Tesoreria"), QStringLiteral("   set Observaciones = :InDocumento"),
                    QStringLiteral("       ,RecibidoDocumento = 'Si'"), QStringLiteral(" where Grupo = :InReunion")},
                   [&](fb::Statement& s) {
                       s.param(QStringLiteral("InDocumento")).setString(Numero50(Documento));
                       // The group name is trimmed but compared exactly. ISeleccion is not
                       // touched, so marks on these rows stay.
                       s.param(QStringLiteral("InReunion")).setString(Reunion.trimmed());
                   });
}
