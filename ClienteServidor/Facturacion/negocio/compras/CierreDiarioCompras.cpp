// The daily purchase closing: the two schema procedures in one transaction, and the open entries.
#include "ClienteServidor/Facturacion/negocio/compras/CierreDiarioCompras.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filas::Entero;

// Both bounds go to the procedures as midnight of their day.
QDateTime Momento(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// One message shared by every date check of the closing.
const QString kFechaNoCorrecta = QStringLiteral("Fecha No Correcta ...");

}  // namespace

void CierreDiarioCompras::Cierra(const QString& Periodo, const QString& FacturaD, const QString& FacturaH,
                                 const QDate& FechaD, const QDate& FechaH) {
    // Invalid dates throw before any transaction is opened.
    if (!FechaD.isValid() || !FechaH.isValid()) throw fb::Error(kFechaNoCorrecta);
    // Closing the entries and carrying their payables go together: closed entries without their
    // bills would never be carried by a later close.
    fb::TransactionGuard g(DMFactu().DataFactu);
    // If either procedure throws, commit is never reached and the guard rolls back both steps
    // together.
    Cierra(g.transaction(), Periodo, FacturaD, FacturaH, FechaD, FechaH);
    g.commit();
}

void CierreDiarioCompras::Cierra(fb::Transaction& t, const QString& Periodo, const QString& FacturaD,
                                 const QString& FacturaH, const QDate& FechaD, const QDate& FechaH) {
    // Both statements are bound to t and run in order: first the closing of the entries, then the
    // treasury carry. Both get the same entry and date bounds, and the treasury procedure also
    // gets the period.
    fb::Statement cierra(t.database(), &t);
    cierra.setSql(QStringLiteral(
        "execute procedure PrCierraDocumentosCompras( :InFacturaD, :InFacturaH, :InFechaD, :InFechaH )"));
    cierra.param(QStringLiteral("InFacturaD")).setString(FacturaD);
    cierra.param(QStringLiteral("InFacturaH")).setString(FacturaH);
    cierra.param(QStringLiteral("InFechaD")).setDateTime(Momento(FechaD));
    cierra.param(QStringLiteral("InFechaH")).setDateTime(Momento(FechaH));
    cierra.execQuery();
    // Each statement is closed before the next one is prepared.
    cierra.close();
    fb::Statement tesoreria(t.database(), &t);
    tesoreria.setSql(
        QStringLiteral("execute procedure PrActualizaComprasTesoreria( :InPeriodo, :InFacturaD, "
                       ":InFacturaH, :InFechaD, :InFechaH )"));
    tesoreria.param(QStringLiteral("InPeriodo")).setString(Periodo);
    tesoreria.param(QStringLiteral("InFacturaD")).setString(FacturaD);
    tesoreria.param(QStringLiteral("InFacturaH")).setString(FacturaH);
    tesoreria.param(QStringLiteral("InFechaD")).setDateTime(Momento(FechaD));
    tesoreria.param(QStringLiteral("InFechaH")).setDateTime(Momento(FechaH));
    tesoreria.execQuery();
    tesoreria.close();
}

QDate CierreDiarioCompras::DiaDelPeriodo(const QString& Dia, const QString& Periodo) {
    return FacturacionParticular::FechaFactura(Dia, Periodo);
}

QDate CierreDiarioCompras::DiaEnPeriodo(const QDate& Dia, const QString& Periodo) {
    if (!Dia.isValid()) return {};
    // Example: Dia 29/02 moved into a period whose year has no 29 February gives an invalid date,
    // so the lookup is retried with "28/02". Any other invalid day stays invalid.
    const QDate d = DiaDelPeriodo(Dia.toString(QStringLiteral("dd/MM")), Periodo);
    if (d.isValid() || Dia.month() != 2 || Dia.day() != 29) return d;
    return DiaDelPeriodo(QStringLiteral("28/02"), Periodo);
}

QString CierreDiarioCompras::EntradaHasta(const QString& FacturaD) {
    // The series is the first character after trimming. Example: "A00123" gives "A99999", and a
    // blank entry gives an empty text.
    const QString serie = FacturaD.trimmed().left(1);
    return serie.isEmpty() ? QString() : serie + QStringLiteral("99999");
}

void CierreDiarioCompras::CierreGeneral(const QString& Periodo, const QDate& Dia) {
    // Covers every series from "000001" to "Z99999". An invalid Dia gives an invalid upper date,
    // so the inner Cierra throws kFechaNoCorrecta and nothing runs.
    Cierra(Periodo, QStringLiteral("000001"), QStringLiteral("Z99999"), DiaDelPeriodo(QStringLiteral("01/01"), Periodo),
           DiaEnPeriodo(Dia, Periodo));
}

void CierreDiarioCompras::CierraRango(const QString& Periodo, const QString& FacturaD, const QString& FacturaH,
                                      const QString& FechaD, const QString& FechaH) {
    // Entry fields made only of spaces count as empty, and the call returns without an error.
    if (FacturaD.trimmed().isEmpty() || FacturaH.trimmed().isEmpty()) return;
    const QDate desde = DiaDelPeriodo(FechaD, Periodo);
    const QDate hasta = DiaDelPeriodo(FechaH, Periodo);
    // Both days are converted and checked before the closing starts, so a bad day changes nothing.
    if (!desde.isValid() || !hasta.isValid()) throw fb::Error(kFechaNoCorrecta);
    Cierra(Periodo, FacturaD.trimmed(), FacturaH.trimmed(), desde, hasta);
}

std::vector<TPendienteCompras> CierreDiarioCompras::Pendientes() {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    // Joins each header to its totals and keeps entries that have an entry number and whose
    // DocumentoCerrado is not 'Si' after TrimM. In SQL, a null DocumentoCerrado makes the <> test
    // unknown, so such entries are left out.
    s.setSql(QStringList{QStringLiteral("Select CC.Documento as Documento,"), QStringLiteral("CC.Entrada as Entrada,"),
                         QStringLiteral("CC.Codigo as Codigo,"), QStringLiteral("CC.Denominacion as Denominacion,"),
                         QStringLiteral("CC.FechaFra as FechaFra,"), QStringLiteral("CC.FormaPago as FormaPago,"),
                         QStringLiteral("CC.Representante as Representante,"), QStringLiteral("CC.Almacen as Almacen,"),
                         QStringLiteral("TC.DocumentoCerrado as DocumentoCerrado"),
                         QStringLiteral("From CabCompras CC, TotCompras TC"),
                         QStringLiteral(" where CC.Documento = TC.Documento"),
                         QStringLiteral("and TrimM(TC.DocumentoCerrado) <> 'Si'"),
                         QStringLiteral("and CC.Entrada is not null"), QStringLiteral("order by FechaFra")});
    std::vector<TPendienteCompras> filas;
    // Rows come in invoice-date order and are copied into plain structs so that the statement can
    // be closed before returning.
    for (s.execQuery(); !s.eof(); s.next()) {
        TPendienteCompras p;
        p.Documento = s.field(QStringLiteral("Documento")).asDouble();
        p.Entrada = s.field(QStringLiteral("Entrada")).asString().trimmed();
        // A null supplier code reads as 0. Otherwise the numeric value is truncated to a whole
        // number.
        p.Codigo =
            qint64(s.field(QStringLiteral("Codigo")).isNull() ? 0 : s.field(QStringLiteral("Codigo")).asDouble());
        p.Denominacion = s.field(QStringLiteral("Denominacion")).asString().trimmed();
        p.FechaFra = s.field(QStringLiteral("FechaFra")).asDate();
        p.FormaPago = Entero(s.field(QStringLiteral("FormaPago")));
        p.Representante = Entero(s.field(QStringLiteral("Representante")));
        p.Almacen = Entero(s.field(QStringLiteral("Almacen")));
        p.DocumentoCerrado = s.field(QStringLiteral("DocumentoCerrado")).asString().trimmed();
        filas.push_back(std::move(p));
    }
    s.close();
    return filas;
}
