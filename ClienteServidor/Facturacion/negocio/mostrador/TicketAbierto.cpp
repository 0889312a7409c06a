/*
 * Reads, counts, writes and deletes the rows of the work table Tickets that make up the open
 * ticket of one counter screen. SentenciaLineas and CondicionesCaja build the where-clause from a
 * TIdentidadTicket, and AsignaTicket binds just the parameters that clause ended up with, so SQL
 * and binding meet by parameter name. Each function opens and commits its own short transaction,
 * read-only for reads, except the GrabaLinea overload that writes inside the caller's. Totales
 * sums the ticket per VAT class and hands the sums to TotalesDeClases, which works out the quotas.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"

#include <QStringList>
#include <cmath>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

// The marker is recognised by kMarcaRecuperado appearing anywhere in the description, which is
// what makes BorraLinea refuse the line.
bool TLineaTicket::Marcador() const { return Denominacion.contains(TicketAbierto::kMarcaRecuperado); }

// The trimmed text is converted to an integer, so " 3" gives 3, and empty or non-numeric text
// gives 0, the hand-priced case.
int TLineaTicket::NumeroTarifa() const { return Tarifa.trimmed().toInt(); }

namespace TicketAbierto {

namespace {

using negocio::kSoloLectura;

// LeeLinea reads these columns by name, so every column it reads must stay in this list.
const QString kColumnas = QStringLiteral(
    "Primario, Documento, Articulo, Denominacion, Talla, Color, Tarifa, TipoIva, Unidades, Precio, Descuento, "
    "Promocion, Canon, Iva, Importe, CuotaIva, Total, TotalIvaIncluido, PrecioIvaIncluido, Mesa, Caja, Cuenta, "
    "OrdenPlato, Recuperado");

// Runs the stored procedure and takes its COD output, read as a double and truncated to qint64. It
// uses a transaction of its own, committed at once and apart from any transaction of the caller.
qint64 Generador(fb::Attachment& db, const char* procedimiento) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringLiteral("execute procedure %1").arg(QLatin1String(procedimiento)));
    s.execQuery();
    const double cod = s.field(QStringLiteral("COD")).asDouble();
    s.close();
    t.commit();
    return qint64(cod);
}

// The conditions that keep a statement to this till's ticket, in the screen's order.
void CondicionesCaja(QStringList& sql, const TIdentidadTicket& id, bool conMesa) {
    // The table condition needs both the caller's request and a table-mode screen; CuentaLineas
    // and Totales both ask for it.
    if (conMesa && id.ModoMesas) sql << QStringLiteral("   and z(Mesa) = :InMesa");
    sql << QStringLiteral("   and z(Caja) = :InCaja");
    // In scale mode the account is always bound, even when CuentaActual is 0, whereas
    // SentenciaLineas drops the account when it is 0.
    if (id.ModoBascula) sql << QStringLiteral("   and z(Cuenta) = :InCuenta");
}

// Talla is read untrimmed with asString, while the other texts go through filas::Texto; table,
// till, account and dish order are read as integers.
TLineaTicket LeeLinea(const fb::Statement& s) {
    TLineaTicket l;
    auto e = [&](const char* c) { return s.field(QLatin1String(c)).asInteger(); };
    l.Primario = filas::Numero(s, "Primario");
    l.Documento = filas::Numero(s, "Documento");
    l.Articulo = filas::Texto(s, "Articulo");
    l.Denominacion = filas::Texto(s, "Denominacion");
    l.Talla = s.field(QStringLiteral("Talla")).asString();
    l.Color = filas::Texto(s, "Color");
    l.Tarifa = filas::Texto(s, "Tarifa");
    l.TipoIva = filas::Texto(s, "TipoIva");
    l.Unidades = filas::Numero(s, "Unidades");
    l.Precio = filas::Numero(s, "Precio");
    l.Descuento = filas::Numero(s, "Descuento");
    l.Promocion = filas::Numero(s, "Promocion");
    l.Canon = filas::Numero(s, "Canon");
    l.Iva = filas::Numero(s, "Iva");
    l.Importe = filas::Numero(s, "Importe");
    l.CuotaIva = filas::Numero(s, "CuotaIva");
    l.Total = filas::Numero(s, "Total");
    l.TotalIvaIncluido = filas::Numero(s, "TotalIvaIncluido");
    l.PrecioIvaIncluido = filas::Numero(s, "PrecioIvaIncluido");
    l.Mesa = e("Mesa");
    l.Caja = e("Caja");
    l.Cuenta = e("Cuenta");
    l.OrdenPlato = e("OrdenPlato");
    l.Recuperado = filas::Numero(s, "Recuperado");
    return l;
}

// The columns the counter's own lines carry, cut to their widths.
TLineaTrabajo Columnas(const TLineaTicket& l) {
    TLineaTrabajo w;
    w.Documento = l.Documento;
    w.Articulo = l.Articulo.left(20);
    w.Denominacion = l.Denominacion.left(50);
    w.Talla = l.Talla.left(10);
    w.Color = l.Color.left(10);
    w.Tarifa = l.Tarifa.left(10);
    w.TipoIva = l.TipoIva.left(2);
    w.Unidades = l.Unidades;
    w.Precio = l.Precio;
    w.Descuento = l.Descuento;
    w.Promocion = l.Promocion;
    w.Canon = l.Canon;
    w.Iva = l.Iva;
    LineasTrabajo::PonImportes(w, l);
    w.PrecioIvaIncluido = l.PrecioIvaIncluido;
    w.Mesa = l.Mesa;
    w.Caja = l.Caja;
    w.Cuenta = l.Cuenta;
    w.OrdenPlato = l.OrdenPlato;
    w.Recuperado = l.Recuperado;
    return w;
}

}  // namespace

qint64 NuevoDocumento(fb::Attachment& db) { return Generador(db, "PrNuevoDocumentoTicket"); }

// Line keys are held as doubles, so the generator's integer is converted.
double NuevoPrimario(fb::Attachment& db) { return double(Generador(db, "PrNuevoTicket")); }

// Without tables the ticket is either of the screen's two documents; with tables it is every line
// of the table, whatever its document. Example: table 4 with MesaActual 4 on a scale screen with
// account 0 gives only the Mesa condition plus Order By Primario, because till and account are
// both dropped, and AsignaTicket then binds only InMesa.
QStringList SentenciaLineas(const QString& Seleccion, const TIdentidadTicket& id) {
    QStringList sql{Seleccion, QStringLiteral("where Z(Documento) <> 0")};
    if (!id.ModoMesas)
        sql << QStringLiteral("  and (   Documento = :InDocumento")
            << QStringLiteral("       or Documento = :InSegundo )");
    else
        sql << QStringLiteral("   and z(Mesa) = :InMesa");
    // The till is required only when no table is current, so a table's lines are shown from any
    // till.
    if (id.MesaActual == 0) sql << QStringLiteral("   and z(Caja) = :InCaja");
    if (id.ModoBascula && id.CuentaActual != 0) sql << QStringLiteral("   and z(Cuenta) = :InCuenta");
    sql << QStringLiteral("Order By Primario");
    return sql;
}

// A parameter is set only if the statement declares it, which lets this one function serve every
// statement in the file; a parameter under any other name is left for the caller.
void AsignaTicket(fb::Statement& s, const TIdentidadTicket& id) {
    if (s.hasParam(QStringLiteral("InDocumento")))
        s.param(QStringLiteral("InDocumento")).setInteger(id.DocumentoActual);
    if (s.hasParam(QStringLiteral("InSegundo"))) s.param(QStringLiteral("InSegundo")).setInteger(id.DocumentoSegundo);
    if (s.hasParam(QStringLiteral("InMesa"))) s.param(QStringLiteral("InMesa")).setInteger(id.MesaActual);
    if (s.hasParam(QStringLiteral("InCaja"))) s.param(QStringLiteral("InCaja")).setInteger(id.Caja);
    if (s.hasParam(QStringLiteral("InCuenta"))) s.param(QStringLiteral("InCuenta")).setInteger(id.CuentaActual);
}

// The rows come back in Primario order inside a read-only transaction.
std::vector<TLineaTicket> Lineas(fb::Attachment& db, const TIdentidadTicket& id) {
    const QStringList sql =
        SentenciaLineas(QStringLiteral("Select ") + kColumnas + QStringLiteral(" from Tickets"), id);
    std::vector<TLineaTicket> lineas;
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    AsignaTicket(s, id);
    for (s.execQuery(); !s.eof(); s.next()) lineas.push_back(LeeLinea(s));
    s.close();
    t.commit();
    return lineas;
}

// A copy of the identity, with the asked document put in DocumentoActual, makes AsignaTicket bind
// that document to InDocumento while till, table and account come from the screen.
int CuentaLineas(fb::Attachment& db, const TIdentidadTicket& id, qint64 documento) {
    QStringList sql{QStringLiteral("select count( * ) as Numero from Tickets"),
                    QStringLiteral(" where Documento = :InDocumento")};
    CondicionesCaja(sql, id, true);
    TIdentidadTicket otro = id;
    otro.DocumentoActual = documento;
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    AsignaTicket(s, otro);
    s.execQuery();
    const int n = s.field(QStringLiteral("Numero")).asInteger();
    s.close();
    t.commit();
    return n;
}

// Nothing is bound: the count covers every till, table and account.
bool HayTicketsAbiertos(fb::Attachment& db) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select count( * ) as Numero from Tickets"),
                         QStringLiteral(" where z(Documento) <> 0")});
    s.execQuery();
    const bool hay = s.field(QStringLiteral("Numero")).asInteger() > 0;
    s.close();
    t.commit();
    return hay;
}

// Commits only after the inner write has returned.
void GrabaLinea(fb::Attachment& db, const TIdentidadTicket& id, TLineaTicket& l) {
    fb::TransactionGuard t(db);
    GrabaLinea(db, t.transaction(), id, l);
    t.commit();
}

void GrabaLinea(fb::Attachment&, fb::Transaction& t, const TIdentidadTicket& id, TLineaTicket& l) {
    // A line with key 0 is new: it gets the screen's document, till and table, and account 0
    // unless scale mode. The key from Inserta is written back into the line, so a second call
    // updates the same row.
    if (l.Primario == 0) {
        l.Documento = double(id.DocumentoActual);
        l.Caja = id.Caja;
        l.Mesa = id.MesaActual;
        l.Cuenta = id.ModoBascula ? id.CuentaActual : 0;
        TLineaTrabajo w = Columnas(l);
        l.Primario = LineasTrabajo::Inserta(t, w);
        return;
    }
    // An existing line is updated by its key with the same cut columns, and keeps the document,
    // till and table it already carries instead of those of id.
    LineasTrabajo::Actualiza(t, l.Primario, Columnas(l));
}

bool BorraLinea(fb::Attachment& db, const TLineaTicket& linea) {
    // The marker and a line never written (key 0) return false with no transaction opened.
    if (linea.Marcador() || linea.Primario == 0) return false;
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringLiteral("delete from Tickets where Primario = :InPrimario"));
    s.param(QStringLiteral("InPrimario")).setDouble(linea.Primario);
    s.execQuery();
    t.commit();
    return true;
}

// Both documents of this till are cleared; the table condition depends on PantallaTactil, not
// ModoMesas, and the account condition on scale mode.
void BorraLineasTicket(fb::Attachment& db, const TIdentidadTicket& id) {
    QStringList sql{QStringLiteral("Delete from Tickets"),
                    QStringLiteral("where ( Documento = :InDocumento or Documento = :InSegundo )"),
                    QStringLiteral("   and z(Caja) = :InCaja")};
    if (id.PantallaTactil) sql << QStringLiteral("   and ( z(Mesa) = :InMesa )");
    if (id.ModoBascula) sql << QStringLiteral("   and z(Cuenta) = :InCuenta");
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    AsignaTicket(s, id);
    s.execQuery();
    t.commit();
}

void AnulaEntregasRecuperado(fb::Attachment& db, const QString& ticket, const QString& periodo) {
    // Ticket numbers repeat from one period to the next: the period keeps the others untouched.
    fb::TransactionGuard t(db);
    DocumentosVentas::AnulaEntregas(t.transaction(), ticket, periodo);
    t.commit();
}

// Each quota is base times rate over 100, rounded by Redondea to 2 places. Total adds the bases to
// those rounded quotas, so it can differ from TotalIvaIncluido, which comes from the lines.
// Example: base 10.05 at 21 gives 2.1105, rounded to 2.11, so Total is 12.16.
TTotalesTicket TotalesDeClases(const double (&bases)[5], double totalIvaIncluido, const double (&tipos)[5]) {
    TTotalesTicket r;
    for (int n = 0; n < 5; ++n) {
        r.Base[n] = bases[n];
        r.Cuota[n] = FuncionesTexto::Redondea(bases[n] * tipos[n] / 100.0, 2);
        r.Importes += bases[n];
        r.Total += bases[n] + r.Cuota[n];
    }
    r.TotalIvaIncluido = totalIvaIncluido;
    return r;
}

// Sums are grouped by the VAT class text for the current document and this till, plus table and
// account where they apply.
TTotalesTicket Totales(fb::Attachment& db, const TIdentidadTicket& id, const double (&tipos)[5]) {
    QStringList sql{QStringLiteral("select sum( Importe ) as Importe, sum( TotalIvaIncluido ) as TotalIvaIncluido, "
                                   "TipoIva from Tickets"),
                    QStringLiteral("where Documento = :InDocumento")};
    CondicionesCaja(sql, id, true);
    sql << QStringLiteral("Group By TipoIva");
    double bases[5] = {};
    double incluido = 0;
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    AsignaTicket(s, id);
    for (s.execQuery(); !s.eof(); s.next()) {
        const int clase = s.field(QStringLiteral("TipoIva")).asString().trimmed().toInt();
        // A class outside 1 to 5, such as an empty TipoIva read as 0, adds nothing to any base,
        // but its VAT-inclusive sum still counts in the total.
        if (clase >= 1 && clase <= 5) bases[clase - 1] += s.field(QStringLiteral("Importe")).asDouble();
        incluido += s.field(QStringLiteral("TotalIvaIncluido")).asDouble();
    }
    s.close();
    t.commit();
    return TotalesDeClases(bases, incluido, tipos);
}

bool CompruebaTotalTicket(fb::Attachment& db, const TIdentidadTicket& id, const QString& articuloAbono,
                          const QString& articuloDescuento) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select Sum( Total ) as Total,"),
                         QStringLiteral("       Sum( case when Unidades > 0 then 1 else 0 end ) as Cargos"),
                         QStringLiteral("from Tickets"), QStringLiteral("where Documento = :InDocumento"),
                         QStringLiteral("  and z(Caja) = :InCaja"),
                         QStringLiteral("  and Articulo <> :InArticuloDevolucion"),
                         QStringLiteral("  and Articulo <> :InArticuloDescuento")});
    AsignaTicket(s, id);
    s.param(QStringLiteral("InArticuloDevolucion")).setString(articuloAbono);
    s.param(QStringLiteral("InArticuloDescuento")).setString(articuloDescuento);
    s.execQuery();
    const double neto = FuncionesTexto::Redondea(s.field(QStringLiteral("Total")).asDouble(), 2);
    const int cargos = s.field(QStringLiteral("Cargos")).asInteger();
    s.close();
    t.commit();
    return !(cargos > 0 && neto < 0);
}

// Example: 2025-01-01 03:10 with period "2024" gives 2024-12-31 23:59. A period that does not read
// as a positive number leaves the moment unchanged.
QDateTime FechaHoraTicket(const QDateTime& ahora, const QString& periodo) {
    const QDate d = ahora.date();
    if (d.month() == 1 && d.day() == 1 && ahora.time().hour() <= 6) {
        // "31/12/" + the period's last two digits: the year is the period's own.
        const int anio = periodo.trimmed().toInt();
        if (anio > 0) return QDateTime(QDate(anio, 12, 31), QTime(23, 59));
    }
    return ahora;
}

}  // namespace TicketAbierto
