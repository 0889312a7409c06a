/*
 * Decides what a station asks before a ticket is deleted, and carries out the deletions, each in
 * its own transaction held by a TransactionGuard. Borra reads the written document's header and
 * totals and refuses it when it has an invoice number or is closed. Otherwise it logs a Borrados
 * row and deletes the header in that same transaction. BorraLinea and QuitaUnidad work on one line
 * of the open ticket in Tickets and log it through RegistraLinea before their delete or update, so
 * the log row and the change commit together.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/BorradoTicket.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/RegistroBorrados.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace BorradoTicket {

TipoPuestoBorrado Puesto(bool Textil, bool PantallaTactil) {
    if (Textil) return TipoPuestoBorrado::Textil;
    return PantallaTactil ? TipoPuestoBorrado::Tactil : TipoPuestoBorrado::Normal;
}

// The touch keyboard is used only when a key is asked and the station is a touch one, and only
// then is the question skipped: (Tactil, no key) gives PideClave false, TecladoTactil false and
// Pregunta true.
TPasosBorrado Pasos(TipoPuestoBorrado Puesto, bool HayClave) {
    TPasosBorrado p;
    p.PideClave = HayClave;
    p.TecladoTactil = HayClave && Puesto == TipoPuestoBorrado::Tactil;
    p.Pregunta = !p.TecladoTactil;
    return p;
}

ResultadoBorrado Borra(fb::Attachment& db, double Documento, qint32 Usuario, qint32 Caja, const QDateTime& Ahora) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select CV.Ticket, CV.FechaTic, CV.Factura, TV.DocumentoCerrado,"),
                         QStringLiteral("       TV.TotalIvaIncluido"),
                         QStringLiteral("  from CabVentas CV left join TotVentas TV on TV.Documento = CV.Documento"),
                         QStringLiteral(" where CV.Documento = :InDocumento")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    // No header for that document: the function returns before any write and the guard is left
    // without a commit.
    if (s.eof()) return ResultadoBorrado::NoExiste;
    TBorrado b;
    b.Ticket = filas::Texto(s, 0);
    // A null FechaTic leaves FechaDoc at TBorrado's default.
    if (!s.field(1).isNull()) b.FechaDoc = s.field(1).asDateTime().date();
    const QString factura = filas::Texto(s, 2), cerrado = filas::Texto(s, 3);
    b.Precio = s.field(4).isNull() ? 0 : s.field(4).asDouble();
    s.close();
    // Any invoice number, or DocumentoCerrado equal to Si in any letter case, refuses the deletion
    // before anything is written.
    if (!factura.isEmpty() || cerrado.compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0)
        return ResultadoBorrado::Cerrado;
    b.Usuario = Usuario;
    b.Caja = Caja;
    b.FechaBorrado = Ahora;
    // The log row goes in before the header is deleted and in the same transaction, so either both
    // stand or neither does.
    RegistroBorrados::Registra(g.transaction(), b);
    DocumentosVentas::BorraCabecera(g.transaction(), Documento);
    g.commit();
    qCInfo(lcNegocio, "Ticket %s borrado por el usuario %d en la caja %d", qUtf8Printable(b.Ticket), Usuario, Caja);
    return ResultadoBorrado::Borrado;
}

namespace {

void RegistraLinea(fb::Transaction& tr, const TLineaTicket& l, qint32 Usuario, qint32 Caja, const QDateTime& Ahora) {
    TBorrado b =
        RegistroBorrados::DeLinea(tr, l.Articulo, l.Denominacion, l.PrecioIvaIncluido, l.Descuento, l.Recuperado);
    b.Usuario = Usuario;
    b.Caja = Caja;
    b.FechaBorrado = Ahora;
    RegistroBorrados::Registra(tr, b);
}

}  // namespace

void BorraLinea(fb::Attachment& db, const TLineaTicket& Linea, bool Registra, qint32 Usuario, qint32 Caja,
                const QDateTime& Ahora) {
    // The reopened ticket's marker and a line never written (key 0) leave the database untouched,
    // and no transaction is opened.
    if (Linea.Marcador() || Linea.Primario == 0) return;
    fb::TransactionGuard g(db);
    if (Registra) RegistraLinea(g.transaction(), Linea, Usuario, Caja, Ahora);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringLiteral("delete from Tickets where Primario = :InPrimario"));
    s.param(QStringLiteral("InPrimario")).setDouble(Linea.Primario);
    s.execQuery();
    g.commit();
}

void QuitaUnidad(fb::Attachment& db, const TLineaTicket& Linea, qint32 Usuario, qint32 Caja, const QDateTime& Ahora) {
    if (Linea.Marcador() || Linea.Primario == 0) return;
    fb::TransactionGuard g(db);
    // Unlike BorraLinea, the log here is unconditional: each unit taken off leaves a Borrados row.
    RegistraLinea(g.transaction(), Linea, Usuario, Caja, Ahora);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("update Tickets set Unidades = :InUnidades, Importe = :InImporte,"),
                         QStringLiteral("       CuotaIva = :InCuotaIva, Total = :InTotal,"),
                         QStringLiteral("       TotalIvaIncluido = :InTotalIvaIncluido"),
                         QStringLiteral(" where Primario = :InPrimario")});
    // The amounts are written as given and are not recomputed here, so Linea must already hold the
    // line recalculated for its new units.
    s.param(QStringLiteral("InUnidades")).setDouble(Linea.Unidades);
    s.param(QStringLiteral("InImporte")).setDouble(Linea.Importe);
    s.param(QStringLiteral("InCuotaIva")).setDouble(Linea.CuotaIva);
    s.param(QStringLiteral("InTotal")).setDouble(Linea.Total);
    s.param(QStringLiteral("InTotalIvaIncluido")).setDouble(Linea.TotalIvaIncluido);
    s.param(QStringLiteral("InPrimario")).setDouble(Linea.Primario);
    s.execQuery();
    g.commit();
}

}  // namespace BorradoTicket
