/*
 * Lists a month's tickets of a period and changes them afterwards. Consulta builds the list's
 * select from a FiltroListaTickets, and Abre reopens a data set on that select. Each other method
 * opens its own transaction on db_, wraps it in a TransactionGuard, calls the routines of
 * CabecerasTicket and NumeracionSeries and commits as its last step. Dates typed by the user go
 * through Fecha before any transaction exists, so a bad date throws with nothing opened.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ListaTickets.h"

#include <QDate>
#include <QDateTime>
#include <stdexcept>

#include "ClienteServidor/Facturacion/negocio/ventas/CabecerasTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// "dd/mm/yy" (or with a four-digit year) as a date; a text that is no date is refused before the
// statement, with the system's wording.
QDateTime Fecha(const QString& texto) {
    const QStringList partes = texto.trimmed().split(u'/');
    bool d = false, m = false, a = false;
    const int dia = partes.value(0).toInt(&d), mes = partes.value(1).toInt(&m);
    int ano = partes.value(2).toInt(&a);
    // Only a third part of exactly two characters is read as 20yy: "05/03/24" gives 5 March 2024,
    // while "5/3/1999" keeps 1999.
    if (partes.size() == 3 && partes.at(2).size() == 2) ano += 2000;
    const QDate fecha(ano, mes, dia);
    // Non-numeric parts and impossible days both end here. For example "31/04/24" builds an
    // invalid QDate and is refused, and a missing year part fails its toInt.
    if (!d || !m || !a || !fecha.isValid())
        throw fb::Error(QStringLiteral("Fecha Incorrecta ") + texto.trimmed() + QStringLiteral(" ..."));
    return QDateTime(fecha, QTime(0, 0));
}

// One statement in the caller's transaction; the rows it changed are not needed.
void Ejecuta(fb::Attachment& db, fb::Transaction& tr, const SentenciaSQL& s) {
    fb::Statement st(&db, &tr);
    AsignaSentencia(st, s);
    st.execQuery();
}

}  // namespace

void ListaTickets::Abre(fb::DataSet& Lista, const FiltroListaTickets& f) {
    // The set is closed and any transaction still active on it is committed, so the previous read
    // ends before the new select is assigned and opened.
    Lista.close();
    if (Lista.transaction() && Lista.transaction()->active()) Lista.transaction()->commit();
    AsignaSentencia(Lista, Consulta(f));
    Lista.open();
}

// The headers and the totals are joined on Documento. Month and period are always bound. Till,
// document and start ticket add their condition and their parameter together, and only when set,
// so an unset filter leaves no unbound placeholder.
SentenciaSQL ListaTickets::Consulta(const FiltroListaTickets& f) {
    SentenciaSQL s;
    s << QStringLiteral("select CV.Ticket, CV.Documento, CV.Periodo, CV.FechaTic, CV.Factura, CV.FechaFra,")
      << QStringLiteral("       CV.Representante, CV.FormaPago, CV.Almacen, CV.Caja, TV.ACuenta, TV.Totales,")
      << QStringLiteral("       CV.Comensales, TV.TotalIvaIncluido, TV.ListadoTicket")
      << QStringLiteral("  from CabVentas CV, TotVentas TV") << QStringLiteral(" where CV.FechaTic is not null")
      << QStringLiteral("   and CV.Ticket is not null")
      << QStringLiteral("   and Extract( Month from CV.FechaTic ) = :InMes")
      << QStringLiteral("   and CV.Documento = TV.Documento");
    // The month is matched without a year; only the Periodo condition narrows the rows further.
    s.Parametro(QStringLiteral("InMes"), fb::Value(qint64(f.Mes)));
    // Caja 0 adds no condition, so the tickets of every till are listed.
    if (f.Caja != 0) {
        s << QStringLiteral("   and Z( CV.Caja ) = :InCaja");
        s.Parametro(QStringLiteral("InCaja"), fb::Value(qint64(f.Caja)));
    }
    s << QStringLiteral("   and CV.Periodo = :InPeriodo");
    s.Parametro(QStringLiteral("InPeriodo"), f.Periodo);
    if (f.Documento != 0) {
        s << QStringLiteral("   and CV.Documento = :InDocumento");
        s.Parametro(QStringLiteral("InDocumento"), fb::Value(f.Documento));
    }
    if (!f.Desde.trimmed().isEmpty()) {
        s << QStringLiteral("   and CV.Ticket >= :InTicket");
        // The comparison is on text, from the start ticket on: "  A00123X " binds "A00123".
        s.Parametro(QStringLiteral("InTicket"), f.Desde.trimmed().left(6));
    }
    s << QStringLiteral(" order by CV.Periodo, CV.Ticket");
    return s;
}

// Returns the month of the first matching row. It returns 0 both when no header matches and when
// its FechaTic is null. Only the ticket is trimmed; the period is bound as given.
int ListaTickets::MesTicket(const QString& Ticket, const QString& Periodo) {
    fb::Transaction tr(&db_);
    fb::TransactionGuard lectura(tr);
    fb::Statement s(&db_, &tr);
    s.setSql(QStringList{QStringLiteral("select Extract( Month from FechaTic ) as MesActual from CabVentas"),
                         QStringLiteral(" where Ticket = :InTicket and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InTicket")).setString(Ticket.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    return s.eof() || s.field(0).isNull() ? 0 : static_cast<int>(s.field(0).asInteger());
}

// In series "B", the answer "42" gives "B00042". The series keeps only its first character. A
// seven-digit answer "1234567" is cut to "123456" and then to its last five digits, giving
// "B23456". The answers "abc", "0" and "-3" give an empty string.
QString ListaTickets::NuevoNumero(const QString& Serie, const QString& Respuesta) {
    bool ok = false;
    const qint64 n = Respuesta.left(6).trimmed().toLongLong(&ok);
    if (!ok || n <= 0) return QString();
    return (Serie.left(1) + QString::number(n).rightJustified(5, u'0').right(5)).left(6);
}

// Returns before the commit when RegistraNumero refuses the number, so in that case the headers
// are not touched.
bool ListaTickets::CambiaNumero(const QString& Ticket, const QString& Nuevo, const QString& Periodo) {
    fb::Transaction tr(&db_);
    fb::TransactionGuard escritura(tr);
    // Registered under the series' lock: a till storing that number now blocks it too.
    if (!NumeracionSeries::RegistraNumero(db_, tr, NumeracionSeries::DeCabVentas(Periodo, NumeracionSeries::Ticket),
                                          Nuevo))
        return false;
    // Reached only once the number is registered; both steps share one commit.
    CabecerasTicket::CambiaNumero(tr, Ticket, Nuevo, Periodo);
    escritura.commit();
    return true;
}

// A blank series returns an empty list at once. Otherwise there is one entry per input ticket, in
// the same positions. A ticket whose trimmed number already starts with the series character gets
// an empty entry and no transaction.
QStringList ListaTickets::Renumera(const QStringList& Tickets, const QString& Serie, const QString& Periodo) {
    const QString serie = Serie.left(1);
    QStringList nuevos;
    if (serie.isEmpty()) return nuevos;
    const NumeracionSeries::ColumnaNumerada columna = NumeracionSeries::DeCabVentas(Periodo, NumeracionSeries::Ticket);
    for (const QString& ticket : Tickets) {
        if (ticket.trimmed().startsWith(serie)) {
            nuevos << QString();
            continue;
        }
        // One transaction per ticket, as the list commits after each: the next reads this one's number.
        fb::Transaction tr(&db_);
        fb::TransactionGuard escritura(tr);
        // The next number is derived from the series' last number, read inside this transaction,
        // and is taken through TomaNumero before the headers change.
        const QString siguiente = FuncionesTexto::SiguienteDocumento(NumeracionSeries::Ultimo(db_, tr, columna, serie));
        const QString nuevo = NumeracionSeries::TomaNumero(db_, tr, Periodo, NumeracionSeries::Ticket, siguiente);
        CabecerasTicket::CambiaNumero(tr, ticket, nuevo, Periodo);
        // Each ticket is committed on its own, so tickets already renumbered keep their new
        // numbers even when a later one is not completed.
        escritura.commit();
        nuevos << nuevo;
    }
    return nuevos;
}

void ListaTickets::AsignaCliente(const QString& Ticket, const QString& Cliente, const QString& Periodo) {
    fb::Transaction tr(&db_);
    fb::TransactionGuard escritura(tr);
    CabecerasTicket::PonReferenciaCliente(tr, Ticket, Periodo, Cliente);
    escritura.commit();
}

void ListaTickets::QuitaMarca(const QString& Ticket, const QString& Periodo) {
    fb::Transaction tr(&db_);
    fb::TransactionGuard escritura(tr);
    SentenciaSQL s;
    s << QStringLiteral("execute procedure PrDesMarcaTicket( :InTicket, :InPeriodo )");
    // The ticket is trimmed and the period is bound as given; the stored procedure makes the
    // change.
    s.Parametro(QStringLiteral("InTicket"), Ticket.trimmed());
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    Ejecuta(db_, tr, s);
    escritura.commit();
}

void ListaTickets::CambiaFechaTicket(const std::vector<double>& Documentos, const QString& Fecha) {
    // The date is parsed before the transaction exists, so "31/04/24" throws with no header
    // changed. All the documents then change under one commit.
    const QDateTime fecha = ::Fecha(Fecha);
    fb::Transaction tr(&db_);
    fb::TransactionGuard escritura(tr);
    for (double documento : Documentos) CabecerasTicket::PonFechaTicket(tr, documento, fecha);
    escritura.commit();
}

void ListaTickets::CambiaFechas(const QStringList& Tickets, const QString& Fecha, const QString& Periodo) {
    // Same order as above: the date is checked first, then every ticket of the period changes
    // under one commit.
    const QDateTime fecha = ::Fecha(Fecha);
    fb::Transaction tr(&db_);
    fb::TransactionGuard escritura(tr);
    for (const QString& ticket : Tickets) CabecerasTicket::CambiaFechas(tr, ticket, Periodo, fecha);
    escritura.commit();
}
