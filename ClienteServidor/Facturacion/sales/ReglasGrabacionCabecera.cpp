// The save of a new sales document header: key, numbers and row in one writing transaction.
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "ClienteServidor/Facturacion/negocio/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// Whitespace-only text counts as empty, so a blank number is neither drawn by TomaNumerosLibres
// nor written by PonTexto, which stores NULL instead.
bool Vacio(const QString& t) { return t.trimmed().isEmpty(); }

// "dd/mm/yy" completed for the period: the century is the period's.
QDate FechaDe(const QString& completa, const QString& Periodo) {
    // Only the 8-character "dd/mm/yy" form is read; any other length gives an invalid date, which
    // PonFecha writes as NULL. The century comes from the period's last four characters: a period
    // ending in "2024" gives 2024 / 100 * 100 = 2000, so "31/01/24" becomes 31 January 2024, and
    // an impossible day such as "31/02/24" is invalid too.
    if (completa.size() != 8) return QDate();
    const int siglo = FuncionesTexto::TextoToEntero(Periodo.right(4)) / 100 * 100;
    return QDate(siglo + FuncionesTexto::TextoToEntero(completa.mid(6, 2)),
                 FuncionesTexto::TextoToEntero(completa.mid(3, 2)), FuncionesTexto::TextoToEntero(completa.left(2)));
}

void PonTexto(fb::Statement& s, const char* nombre, const QString& valor) {
    if (Vacio(valor))
        s.param(QString::fromLatin1(nombre)).setNull();
    else
        s.param(QString::fromLatin1(nombre)).setString(valor.trimmed());
}

void PonFecha(fb::Statement& s, const char* nombre, const QString& completa, const QString& Periodo) {
    const QDate f = FechaDe(completa, Periodo);
    if (f.isValid())
        s.param(QString::fromLatin1(nombre)).setValue(f);
    else
        s.param(QString::fromLatin1(nombre)).setNull();
}

}  // namespace

// Only numbers the header already has are passed to TomaNumero on the caller's transaction and
// replaced by its result; empty ones stay empty and are saved as NULL.
void ReglasCabeceraVentas::TomaNumerosLibres(fb::Attachment& db, fb::Transaction& tr, const QString& Periodo,
                                             QString& Albaran, QString& Factura, QString& Ticket) {
    using namespace NumeracionSeries;
    if (!Vacio(Albaran)) Albaran = TomaNumero(db, tr, Periodo, Columna::Albaran, Albaran.trimmed());
    if (!Vacio(Factura)) Factura = TomaNumero(db, tr, Periodo, Columna::Factura, Factura.trimmed());
    if (!Vacio(Ticket)) Ticket = TomaNumero(db, tr, Periodo, Columna::Ticket, Ticket.trimmed());
}

TCabeceraGrabada ReglasCabeceraVentas::GrabaCabeceraNueva(TDMProcesos& procesos, TCabeceraVentas c,
                                                          const fb::WritePolicy& politica) {
    // With no attachment the save throws before anything is drawn or written.
    fb::Attachment* db = procesos.TProcesos.database();
    if (!db) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    // c is a by-value copy, so the dates CompletaFechas fills never reach the caller's header.
    CompletaFechas(c);

    TCabeceraGrabada g;
    auto Graba = [&](fb::Transaction& t) {
        // Drawn again on each attempt: a run given up leaves only a gap.
        fb::Statement clave(db, &t);
        clave.setSql(QStringLiteral("execute procedure ") + procesos.SPNuevaCabeceraVentas.StoredProcName);
        clave.execQuery();
        // The key read from the procedure's COD field is kept in g, so YaEsta checks the key of
        // the latest attempt and the caller gets it back.
        g.Documento = clave.field(QStringLiteral("COD")).asDouble();
        clave.close();

        // The numbers are copied from c again on every attempt, so a retry draws from the typed
        // numbers and not from those a given-up run took.
        g.Albaran = c.Albaran;
        g.Factura = c.Factura;
        g.Ticket = c.Ticket;
        TomaNumerosLibres(*db, t, c.Periodo, g.Albaran, g.Factura, g.Ticket);

        // The document date is stored with its slashes removed, so "31/01" becomes "3101".
        QString dm = c.FechaDocumento.trimmed();
        dm.remove(u'/');
        fb::Statement s(db, &t);
        s.setSql(QStringList{
            QStringLiteral("insert into CabVentas( Documento, Periodo, Albaran, Factura, Ticket, FechaDocumento,"),
            QStringLiteral("  FechaAlb, FechaFra, FechaTic, Codigo, Cliente, Denominacion, FormaPago, Representante,"),
            QStringLiteral("  Almacen, Divisa, Cambio, TantoGeneral, TantoProntoPago, RecEquivalencia, Exportacion )"),
            QStringLiteral("values( :InDocumento, :InPeriodo, :InAlbaran, :InFactura, :InTicket, :InFechaDocumento,"),
            QStringLiteral(
                "  :InFechaAlb, :InFechaFra, :InFechaTic, :InCodigo, :InCliente, :InDenominacion, :InFormaPago,"),
            QStringLiteral(
                "  :InRepresentante, :InAlmacen, :InDivisa, :InCambio, :InTantoGeneral, :InTantoProntoPago,"),
            QStringLiteral("  :InRecEquivalencia, :InExportacion )")});
        s.param(QStringLiteral("InDocumento")).setDouble(g.Documento);
        s.param(QStringLiteral("InPeriodo")).setString(c.Periodo);
        PonTexto(s, "InAlbaran", g.Albaran);
        PonTexto(s, "InFactura", g.Factura);
        PonTexto(s, "InTicket", g.Ticket);
        PonTexto(s, "InFechaDocumento", dm);
        PonFecha(s, "InFechaAlb", c.FechaAlb, c.Periodo);
        PonFecha(s, "InFechaFra", c.FechaFra, c.Periodo);
        PonFecha(s, "InFechaTic", c.FechaTic, c.Periodo);
        s.param(QStringLiteral("InCodigo")).setInteger(c.Codigo);
        PonTexto(s, "InCliente", c.Cliente);
        PonTexto(s, "InDenominacion", c.Denominacion);
        s.param(QStringLiteral("InFormaPago")).setInteger(c.FormaPago);
        s.param(QStringLiteral("InRepresentante")).setInteger(c.Representante);
        s.param(QStringLiteral("InAlmacen")).setInteger(c.Almacen);
        s.param(QStringLiteral("InDivisa")).setInteger(c.Divisa);
        s.param(QStringLiteral("InCambio")).setDouble(ValidaCambio(c.Cambio));
        s.param(QStringLiteral("InTantoGeneral")).setDouble(c.TantoGeneral);
        s.param(QStringLiteral("InTantoProntoPago")).setDouble(c.TantoProntoPago);
        s.param(QStringLiteral("InRecEquivalencia")).setInteger(c.RecEquivalencia);
        PonTexto(s, "InExportacion", c.Exportacion);
        s.execQuery();
    };
    // Passed to runWrite together with Graba; it reports whether a CabVentas row with the last
    // drawn key already exists.
    auto YaEsta = [&](fb::Transaction& t) {
        fb::Statement s(db, &t);
        s.setSql(QStringLiteral("select count(*) from CabVentas where Documento = :Documento"));
        s.param(QStringLiteral("Documento")).setDouble(g.Documento);
        s.execQuery();
        return s.field(0).asInteger() > 0;
    };
    // g comes back with the outcome of runWrite and the key and numbers of the last attempt.
    g.Grabacion = fb::runWrite(*db, Graba, YaEsta, politica);
    return g;
}
