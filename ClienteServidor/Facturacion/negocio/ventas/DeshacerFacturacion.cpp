/*
 * Builds the SQL for the undo-invoicing pages and carries out the undo itself. The Sentencia
 * functions only compose SentenciaSQL objects with bound parameters for the screens to open.
 * CambiaMarcas writes the per-user Seleccion marks that DeshacerFacturas and DeshacerTickets later
 * read. Each of those two collects the marked documents, strips their invoice and mark in one
 * transaction, commits, and only then notifies open screens through AvisosDocumentosVentas.
 * RecuperaAlbaranes follows the same commit-then-notify order for documents chosen in the
 * confirmation dialog.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/DeshacerFacturacion.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AvisosDocumentosVentas.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// This is the base of every list: the period's sales headers that have a document key. Callers
// append further conditions and the order clause.
SentenciaSQL CabecerasPeriodo(const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select * from CabVentas") << QStringLiteral(" where Documento is not null")
      << QStringLiteral("   and Periodo = :InPeriodo");
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return s;
}

SentenciaSQL Facturadas(const QString& Periodo, const QString& Factura, const QString& Orden) {
    SentenciaSQL s = CabecerasPeriodo(Periodo);
    // The condition Factura <> '' drops headers with a blank invoice. The order clause, passed in
    // by the caller, goes after every condition.
    s << QStringLiteral("   and Factura >= :InFactura") << QStringLiteral("   and Factura <> ''") << Orden;
    // The starting number is trimmed before binding, so padding around it does not change the
    // comparison.
    s.Parametro(QStringLiteral("InFactura"), fb::Value(Factura.trimmed()));
    return s;
}

// The undo of the marked documents of one kind: the conditions both steps share.
const QString kMarcadas = QStringLiteral(" where Seleccion = :InUsuario");
const QString kDelPeriodo = QStringLiteral("   and Periodo = :InPeriodo");

// Both statements built on kMarcadas and kDelPeriodo bind exactly these two names. The period is
// bound as text.
void Parametros(fb::Statement& s, const QString& Periodo, qint32 Usuario) {
    s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
}

// The documents the undo takes the invoice from, for the open screens' notice.
std::vector<TDocumentoCambiado> Marcadas(fb::Statement& s, const QString& Numero, const QString& Periodo,
                                         qint32 Usuario) {
    // Numero is a column name pasted into the SQL; the callers pass only the literals Albaran or
    // Ticket. The query selects the user's marked headers of the period whose number in that
    // column is not blank.
    s.setSql(QStringList{QStringLiteral("select Documento from CabVentas"), kMarcadas,
                         QStringLiteral("  and TrimM( %1 ) <> ''").arg(Numero), kDelPeriodo});
    Parametros(s, Periodo, Usuario);
    std::vector<TDocumentoCambiado> documentos;
    // Only the document key is filled; the text member is left empty.
    for (s.execQuery(); !s.eof(); s.next()) documentos.push_back({s.field(0).asDouble(), QString()});
    s.close();
    return documentos;
}

void QuitaFactura(fb::Statement& s, const QString& Fecha, const QString& Numero, const QString& Periodo,
                  qint32 Usuario) {
    // Fecha and Numero are column names as well. FechaDocumento becomes the two-digit day followed
    // by the two-digit month of that date, so a FechaAlb of 5 March gives '0503'. Setting
    // Seleccion to 0 removes the user's mark.
    s.setSql(QStringList{QStringLiteral("update Cabventas"),
                         QStringLiteral("set Factura = null, FechaFra = null, Seleccion = 0,"),
                         QStringLiteral("    FechaDocumento = PadLeft( Extract( Day from %1 ), 2, '0' )").arg(Fecha),
                         QStringLiteral("                  || PadLeft( Extract( Month from %1 ), 2, '0' )").arg(Fecha),
                         kMarcadas, QStringLiteral("  and TrimM( %1 ) <> ''").arg(Numero), kDelPeriodo});
    Parametros(s, Periodo, Usuario);
    s.execQuery();
}

}  // namespace

SentenciaSQL DeshacerFacturacion::SentenciaFacturasDesde(const QString& Periodo, const QString& Factura) {
    return Facturadas(Periodo, Factura, QStringLiteral("Order by Periodo, Factura"));
}

SentenciaSQL DeshacerFacturacion::SentenciaTicketsFacturadosDesde(const QString& Periodo, const QString& Factura) {
    return Facturadas(Periodo, Factura, QStringLiteral("Order by Periodo, Ticket"));
}

SentenciaSQL DeshacerFacturacion::SentenciaDocumentosDesde(int Clase, const QString& Periodo,
                                                           const TDesdeDocumentos& Desde) {
    SentenciaSQL s = CabecerasPeriodo(Periodo);
    // Each kind appends its own >= condition on one column, then its own order clause. The
    // starting value is trimmed and bound as InDesde.
    const auto desde = [&s](const char* columna, const QString& valor, const char* orden) {
        s << QStringLiteral("   and %1 >= :InDesde").arg(QLatin1String(columna)) << QString::fromLatin1(orden);
        s.Parametro(QStringLiteral("InDesde"), fb::Value(valor.trimmed()));
    };
    switch (Clase) {
        case kFactura: desde("Factura", Desde.Factura, "Order by Periodo, factura"); break;
        case kAlbaran: desde("Albaran", Desde.Albaran, "Order by Periodo, Albaran"); break;
        case kTicket: desde("Ticket", Desde.Ticket, "Order by Periodo, Ticket"); break;
        // kFacturaBuscada uses the same column and starting number as kFactura.
        case kFacturaBuscada: desde("Factura", Desde.Factura, "Order by Periodo, Factura"); break;
        // Any other Clase appends nothing, which gives the whole period with no order clause.
        default: break;
    }
    return s;
}

SentenciaSQL DeshacerFacturacion::SentenciaControlAlbaranes(const QString& Periodo) {
    SentenciaSQL s;
    // A note appears when either its Albaran or its Factura is not blank. The parentheses keep the
    // OR inside the period filter.
    s << QStringLiteral("select * from VAlbPendiente") << QStringLiteral("where Periodo = :InPeriodo")
      << QStringLiteral("  and ( TrimM( Albaran ) <> ''") << QStringLiteral("     or TrimM( Factura ) <> '' )")
      << QStringLiteral("order by Albaran");
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return s;
}

SentenciaSQL DeshacerFacturacion::SentenciaCarga(qint32 Usuario) {
    SentenciaSQL s;
    // There is no period filter, so marks from any period count. Units are summed per article and
    // name from lines with positive TotalUnidades only: lines of 3, 2 and -1 units give 5.
    s << QStringLiteral("select L.Articulo,") << QStringLiteral("       L.Denominacion as NombreArticulo,")
      << QStringLiteral("       sum( L.TotalUnidades ) as TotalUnidades")
      << QStringLiteral(" from CabVentas C, LinVentas L") << QStringLiteral("where C.Seleccion = :InUsuario")
      << QStringLiteral("  and C.Documento = L.Documento") << QStringLiteral("  and L.TotalUnidades > 0")
      << QStringLiteral("  group by L.Articulo, L.Denominacion") << QStringLiteral("  order by L.Articulo");
    // The user code is bound as a 64-bit value here.
    s.Parametro(QStringLiteral("InUsuario"), fb::Value(qint64(Usuario)));
    return s;
}

SentenciaSQL DeshacerFacturacion::SentenciaConfirmacion(const QString& Desde, const QString& Hasta,
                                                        const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral(
        "select C.Documento, C.Albaran, C.Factura, C.Codigo, C.Denominacion, C.FechaAlb, T.Totales from CabVentas C, "
        "TotVentas T");
    // Equal ends after trimming give an exact match on one invoice, ordered by note date.
    // Otherwise both ends are inclusive: '100' to '105' takes invoices 100 and 105 as well.
    if (Desde.trimmed() == Hasta.trimmed()) {
        s << QStringLiteral("where C.Factura = :InFactura and C.Documento = T.Documento")
          << QStringLiteral("  and C.Periodo = :InPeriodo") << QStringLiteral("order by C.FechaAlb");
        s.Parametro(QStringLiteral("InFactura"), fb::Value(Desde.trimmed()));
    } else {
        s << QStringLiteral("where C.Factura >= :InFacturaD and C.Documento = T.Documento and C.Factura <= :InFacturaH")
          << QStringLiteral("  and C.Periodo = :InPeriodo")
          << QStringLiteral("order by C.Periodo, C.Factura, C.FechaAlb");
        s.Parametro(QStringLiteral("InFacturaD"), fb::Value(Desde.trimmed()));
        s.Parametro(QStringLiteral("InFacturaH"), fb::Value(Hasta.trimmed()));
    }
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return s;
}

void DeshacerFacturacion::CambiaMarcas(fb::Attachment& db, const std::vector<double>& Documentos, qint32 Usuario) {
    // An empty list returns before any transaction is opened.
    if (Documentos.empty()) return;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // The iif flips each row: Seleccion 7, or any other user's mark, becomes null, while null or 0
    // becomes Usuario.
    s.setSql(QStringList{
        QStringLiteral("update CabVentas"),
        QStringLiteral("   set Seleccion = iif( coalesce( Seleccion, 0 ) <> 0, null, cast( :InUsuario as Integer ) )"),
        QStringLiteral(" where Documento = :InDocumento")});
    // The single prepared update is reused, with its parameters rebound for each document. All
    // rows are committed together.
    for (double d : Documentos) {
        s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
        s.param(QStringLiteral("InDocumento")).setDouble(d);
        s.execQuery();
    }
    g.commit();
}

void DeshacerFacturacion::DeshacerFacturas(fb::Attachment& db, const QString& Periodo, qint32 Usuario) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // The closed flag first, while the notes are still found by their marks; each totals row by its
    // key, so that the undo costs what its notes do and not what the company holds.
    fb::Statement cerrado(&db, &g.transaction());
    cerrado.setSql(QStringList{QStringLiteral("update TotVentas"), QStringLiteral("   set DocumentoCerrado = '' "),
                               QStringLiteral(" where Documento = :InDocumento")});
    // The documents are read before QuitaFactura clears their marks. The same list is later passed
    // to Avisa.
    const auto documentos = Marcadas(s, QStringLiteral("Albaran"), Periodo, Usuario);
    for (const TDocumentoCambiado& d : documentos) {
        cerrado.param(QStringLiteral("InDocumento")).setDouble(d.Documento);
        cerrado.execQuery();
    }
    QuitaFactura(s, QStringLiteral("FechaAlb"), QStringLiteral("Albaran"), Periodo, Usuario);
    g.commit();
    // Screens are told only after the commit succeeds. A failure above throws before any notice is
    // sent.
    AvisosDocumentosVentas::instancia().Avisa(documentos);
}

void DeshacerFacturacion::DeshacerTickets(fb::Attachment& db, const QString& Periodo, qint32 Usuario) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // Tickets skip the TotVentas step, and their FechaDocumento comes from FechaTic.
    const auto documentos = Marcadas(s, QStringLiteral("Ticket"), Periodo, Usuario);
    QuitaFactura(s, QStringLiteral("FechaTic"), QStringLiteral("Ticket"), Periodo, Usuario);
    g.commit();
    AvisosDocumentosVentas::instancia().Avisa(documentos);
}

void DeshacerFacturacion::RecuperaAlbaranes(fb::Attachment& db, const std::vector<double>& Documentos) {
    if (Documentos.empty()) return;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("update cabventas"), QStringLiteral("set"),
                         QStringLiteral(" FACTURA = :FACTURA"), QStringLiteral("where"),
                         QStringLiteral("  DOCUMENTO = :OLD_DOCUMENTO ")});
    std::vector<TDocumentoCambiado> cambiados;
    for (double d : Documentos) {
        // Factura is bound from an empty QString. Every listed document is added to the notice,
        // whether or not the update matched a row.
        s.param(QStringLiteral("FACTURA")).setString(QString());
        s.param(QStringLiteral("OLD_DOCUMENTO")).setDouble(d);
        s.execQuery();
        cambiados.push_back({d, QString()});
    }
    g.commit();
    AvisosDocumentosVentas::instancia().Avisa(cambiados);
}
