/*
 * Builds and writes rows of the deletion log Borrados. DeLinea fills a TBorrado from a work line
 * and, when that line came from a written document, looks up the document's ticket number and
 * ticket date in CabVentas. Registra then inserts the row with a key drawn from generator
 * GeBorrados and leaves the commit to the caller.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/RegistroBorrados.h"

#include <QStringList>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace RegistroBorrados {

void Registra(fb::Transaction& tr, const TBorrado& b) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("insert into Borrados( Primario, Naturaleza, FechaDoc,"),
                         QStringLiteral("  Ticket, Factura, IUsuario, FechaBorrado,"),
                         QStringLiteral("  Caja, Articulo, Denominacion, Unidades, "),
                         QStringLiteral("  Precio, Descuento ) "),
                         QStringLiteral("  values( Gen_Id( GeBorrados, 1 ), :InNaturaleza, :InFechaDoc,"),
                         QStringLiteral("  :InTicket, :InFactura, :InIUsuario, :InFechaBorrado,"),
                         QStringLiteral("  :InCaja, :InArticulo, :InDenominacion, Round( :InUnidades, 2 ), "),
                         QStringLiteral("  Round( :InPrecio, 2 ), Round( :InDescuento, 2 ) )")});
    // Naturaleza and Factura are always written as null, whatever b holds.
    s.param(QStringLiteral("InNaturaleza")).setNull();
    s.param(QStringLiteral("InFactura")).setNull();
    // A valid date is written at midnight of that day.
    if (b.FechaDoc.isValid()) s.param(QStringLiteral("InFechaDoc")).setDateTime(QDateTime(b.FechaDoc, QTime(0, 0)));
    else s.param(QStringLiteral("InFechaDoc")).setNull();
    if (b.Ticket.trimmed().isEmpty()) s.param(QStringLiteral("InTicket")).setNull();
    else s.param(QStringLiteral("InTicket")).setString(b.Ticket.trimmed().left(6));
    s.param(QStringLiteral("InIUsuario")).setInteger(b.Usuario);
    s.param(QStringLiteral("InFechaBorrado")).setDateTime(b.FechaBorrado);
    s.param(QStringLiteral("InCaja")).setInteger(b.Caja);
    s.param(QStringLiteral("InArticulo")).setString(b.Articulo.left(20));
    s.param(QStringLiteral("InDenominacion")).setString(b.Denominacion.left(60));
    s.param(QStringLiteral("InUnidades")).setDouble(1);
    s.param(QStringLiteral("InPrecio")).setDouble(b.Precio);
    s.param(QStringLiteral("InDescuento")).setDouble(b.Descuento);
    s.execQuery();
}

TBorrado DeLinea(fb::Transaction& tr, const QString& Articulo, const QString& Denominacion, double PrecioIvaIncluido,
                 double Descuento, double Recuperado) {
    TBorrado b;
    b.Articulo = Articulo;
    b.Denominacion = Denominacion;
    b.Precio = PrecioIvaIncluido;
    b.Descuento = Descuento;
    // Recuperado is truncated to an integer for the test, so 0.4 counts as no document and no
    // lookup is made.
    if (qint64(Recuperado) != 0) {
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{QStringLiteral("select Factura, Ticket, FechaFra, FechaTic"),
                             QStringLiteral("  from CabVentas"), QStringLiteral(" where Documento = :InDocumento")});
        s.param(QStringLiteral("InDocumento")).setDouble(Recuperado);
        s.execQuery();
        // An unknown document leaves Ticket empty and FechaDoc null, and Registra writes both as
        // null. Usuario, Caja and FechaBorrado are left for the caller to fill.
        if (!s.eof()) {
            b.Ticket = s.field(1).isNull() ? QString() : s.field(1).asString().trimmed();
            if (!s.field(3).isNull()) b.FechaDoc = s.field(3).asDateTime().date();
        }
        s.close();
    }
    return b;
}

}  // namespace RegistroBorrados
