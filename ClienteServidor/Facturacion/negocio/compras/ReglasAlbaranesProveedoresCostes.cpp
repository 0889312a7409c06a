/*
 * Invoices a supplier's marked delivery notes under one purchase entry. The static parts build the
 * SQL the window lists (suppliers, notes without entry, an entry's receipts) and check the typed
 * invoice data. The instance parts work on the data modules: CambiaMarcas toggles the Parada mark,
 * while Marcados and FormasPago only read. Factura, inside the processes transaction, reads the
 * marked notes, takes or draws the entry, writes it with the invoice data into each note, marks
 * the entry listed and rebuilds its payables before a single commit.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ReglasAlbaranesProveedoresCostes.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/RecibosCompras.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString ReglasAlbaranesProveedoresCostes::kSerieOEntrada = QStringLiteral("Serie o Entrada No Correcta ...");
const QString ReglasAlbaranesProveedoresCostes::kFecha = QStringLiteral("Fecha No Correcta ...");
const QString ReglasAlbaranesProveedoresCostes::kSinMarcados = QStringLiteral("No Hay Albaranes Marcados ...");
const QString ReglasAlbaranesProveedoresCostes::kCancelada =
    QStringLiteral("Acción Cancelada, Registros en Edición por Otra Transacción ...");

namespace {

// Drops every slash and trims, so "12/03" becomes "1203".
QString SinBarras(const QString& fecha) { return QString(fecha).remove(u'/').trimmed(); }

// The supplier's date must be six characters (day, month and a two-digit year in the 2000s). For
// example, "31/02/24" becomes "310224" and then QDate(2024, 2, 31), which is invalid, so the
// result is false.
bool EsSuFecha(const QString& fecha) {
    const QString t = SinBarras(fecha);
    if (t.size() != 6 || !TIBFunciones::EsFecha(t)) return false;
    return QDate(2000 + TIBFunciones::TextoToEntero(t.mid(4, 2)), TIBFunciones::TextoToEntero(t.mid(2, 2)),
                 TIBFunciones::TextoToEntero(t.left(2)))
        .isValid();
}

// The key procedures share TProcesos: what someone left pending there is committed first, as the
// module's own runs do.
fb::Transaction& TransaccionProcesos(TDMProcesos& procesos) {
    if (procesos.TProcesos.active()) procesos.TProcesos.commit();
    return procesos.TProcesos;
}

// Reads the first column of each row as a document number, then closes the statement so that the
// caller can give it new SQL, as Factura does.
std::vector<double> Documentos(fb::Statement& s) {
    std::vector<double> documentos;
    for (s.execQuery(); !s.eof(); s.next()) documentos.push_back(s.field(0).asDouble());
    s.close();
    return documentos;
}

// A marked note is one of the supplier still without entry (Entrada blank after TrimM) and with
// Parada '1'. Ordering by note date, then document, is the order in which Marcados returns the
// notes and Factura writes them.
SentenciaSQL SentenciaMarcados(qint32 Proveedor) {
    SentenciaSQL s;
    s << QStringLiteral("select Documento from CabCompras") << QStringLiteral("where TrimM( Entrada ) = ''")
      << QStringLiteral("and Codigo = :InCodigo") << QStringLiteral("and Parada = '1'")
      << QStringLiteral("order by FechaAlb, Documento");
    s.Parametro(QStringLiteral("InCodigo"), Proveedor);
    return s;
}

}  // namespace

ReglasAlbaranesProveedoresCostes::ReglasAlbaranesProveedoresCostes(ModulosDatos& modulos) : modulos_(modulos) {}

// Only suppliers that have a name, from code Desde upward, in code order.
SentenciaSQL ReglasAlbaranesProveedoresCostes::SentenciaProveedores(qint32 Desde) {
    SentenciaSQL s;
    s << QStringLiteral("select * from VProveedores") << QStringLiteral("where Denominacion is not null")
      << QStringLiteral("  and Codigo >= :InCodigo") << QStringLiteral("Order By Codigo");
    s.Parametro(QStringLiteral("InCodigo"), Desde);
    return s;
}

SentenciaSQL ReglasAlbaranesProveedoresCostes::SentenciaAlbaranes(qint32 Proveedor) {
    SentenciaSQL s;
    // The header has no amount of its own: it is the totals row's.
    s << QStringLiteral(
             "select CC.*, ( select TC.Totales from TotCompras TC where TC.Documento = CC.Documento ) "
             "as Totales")
      << QStringLiteral("  from CabCompras CC") << QStringLiteral("where TrimM( CC.Entrada ) = ''")
      << QStringLiteral("and CC.Codigo = :InCodigo") << QStringLiteral("order by CC.FechaAlb");
    s.Parametro(QStringLiteral("InCodigo"), Proveedor);
    return s;
}

// Only the numbered receipts marked "Recibido" for the entry in the given period, in
// receipt-number order.
SentenciaSQL ReglasAlbaranesProveedoresCostes::SentenciaRecibos(const QString& Entrada, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select * from RecibosTesoreria") << QStringLiteral(" where NumeroRecibo is not null")
      << QStringLiteral("   and Factura = :InFactura") << QStringLiteral("   and EmitidoRecibido = :InEmitidoRecibido")
      << QStringLiteral("   and Periodo = :InPeriodo") << QStringLiteral(" order by NumeroRecibo");
    s.Parametro(QStringLiteral("InFactura"), Entrada);
    s.Parametro(QStringLiteral("InEmitidoRecibido"), QStringLiteral("Recibido"));
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    return s;
}

// The text must be four digits, day then month, and the year comes from the period's last four
// characters. For example, "29/02" in a period ending "2023" gives QDate(2023, 2, 29), which is
// invalid. Any text that is not four digits once its slashes are removed also gives an invalid
// date.
QDate ReglasAlbaranesProveedoresCostes::FechaEnPeriodo(const QString& Fecha, const QString& Periodo) {
    const QString t = SinBarras(Fecha);
    if (t.size() != 4 || !TIBFunciones::EsFecha(t)) return QDate();
    return QDate(TIBFunciones::TextoToEntero(Periodo.right(4)), TIBFunciones::TextoToEntero(t.mid(2, 2)),
                 TIBFunciones::TextoToEntero(t.left(2)));
}

QString ReglasAlbaranesProveedoresCostes::Valida(const TFacturaAlbaranes& Datos, const QString& Periodo) {
    // Both blank and both typed are refused alike, because the two emptiness tests then compare
    // equal.
    if (Datos.Serie.trimmed().isEmpty() == Datos.Entrada.trimmed().isEmpty()) return kSerieOEntrada;
    if (!FechaEnPeriodo(Datos.FechaEntrada, Periodo).isValid()) return kFecha;
    // A blank supplier date is allowed; a typed one must pass EsSuFecha.
    if (!SinBarras(Datos.SuFecha).isEmpty() && !EsSuFecha(Datos.SuFecha)) return kFecha;
    return QString();
}

// Appends the period's last two characters to the typed day and month and puts the slashes back
// through PonBarrasFecha: "15/03" in a period ending "24" gives the slashed form of "150324".
QString ReglasAlbaranesProveedoresCostes::SuFechaDeEntrada(const QString& FechaEntrada, const QString& Periodo) {
    return TIBFunciones::PonBarrasFecha(SinBarras(FechaEntrada) + Periodo.right(2));
}

void ReglasAlbaranesProveedoresCostes::CambiaMarcas(const std::vector<double>& Documentos) {
    // An empty list opens no transaction.
    if (Documentos.empty()) return;
    fb::Attachment& db = modulos_.DMFactu().DataFactu;
    fb::TransactionGuard tr(db);
    fb::Statement s(&db, &tr.transaction());
    s.setSql(QStringList{QStringLiteral("update CabCompras"),
                         QStringLiteral("set Parada = case when Parada = '1' then null else '1' end"),
                         QStringLiteral("where Documento = :InDocumento")});
    for (double documento : Documentos) {
        s.param(QStringLiteral("InDocumento")).setDouble(documento);
        s.execQuery();
    }
    // The commit comes only after every update has run; an exception before it leaves the guard to
    // undo the toggles already made.
    tr.commit();
}

std::vector<double> ReglasAlbaranesProveedoresCostes::Marcados(qint32 Proveedor) {
    fb::Attachment& db = modulos_.DMFactu().DataFactu;
    fb::TransactionGuard lectura(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &lectura.transaction());
    AsignaSentencia(s, SentenciaMarcados(Proveedor));
    return Documentos(s);
}

std::vector<std::pair<QString, QString>> ReglasAlbaranesProveedoresCostes::FormasPago() {
    std::vector<std::pair<QString, QString>> formas;
    fb::Attachment& db = modulos_.DMFactu().DataFactu;
    // Without a connection, the list comes back empty and no transaction is opened.
    if (!db.connected()) return formas;
    fb::TransactionGuard lectura(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &lectura.transaction());
    s.setSql(QStringList{QStringLiteral("select CodigoFormasPago, Denominacion from FormasPago"),
                         QStringLiteral("order by Denominacion")});
    for (s.execQuery(); !s.eof(); s.next())
        formas.emplace_back(s.field(0).asString().trimmed(), s.field(1).asString().trimmed());
    return formas;
}

QString ReglasAlbaranesProveedoresCostes::Factura(const TFacturaAlbaranes& Datos) {
    TDMFactu& dm = modulos_.DMFactu();
    TDMProcesos& procesos = modulos_.DMProcesos();
    const QString periodo = modulos_.Ap().Periodo;

    // The marked notes are read inside the same guarded transaction as the writes, so the notes
    // written below are exactly the ones read.
    fb::TransactionGuard tr(TransaccionProcesos(procesos));
    fb::Statement s(&dm.DataFactu, &tr.transaction());
    AsignaSentencia(s, SentenciaMarcados(Datos.Proveedor));
    const std::vector<double> marcados = Documentos(s);
    // With no marked note, the function returns before any entry is drawn, so no series number is
    // taken.
    if (marcados.empty()) return QString();

    // One entry for all the notes, taken once.
    QString entrada = Datos.Entrada.trimmed();
    // A typed entry is used as it stands; only a blank one draws the next number of the series
    // Serie.
    if (entrada.isEmpty()) {
        // Taken under the series' lock, so that no other workstation gives the same entry.
        const NumeracionSeries::ColumnaNumerada c =
            NumeracionSeries::DeDocumento(NumeracionSeries::Documento::EntradaCompras, periodo);
        entrada = NumeracionSeries::TomaNumero(dm.DataFactu, tr.transaction(), c,
                                               TIBFunciones::SiguienteDocumento(
                                                   NumeracionSeries::Ultimo(dm.DataFactu, tr.transaction(), c,
                                                                            Datos.Serie.trimmed())));
    }

    // There are three cases. No FormaPago at all leaves the column out of the update. An empty
    // code reads the supplier's method from VProveedores. Any other text is stored as its integer.
    std::optional<fb::Value> formaPago;
    if (Datos.FormaPago && !Datos.FormaPago->trimmed().isEmpty()) {
        formaPago = fb::Value(TIBFunciones::TextoToEntero(*Datos.FormaPago));
    } else if (Datos.FormaPago) {
        s.setSql(QStringList{QStringLiteral("select FormaPago from VProveedores"),
                             QStringLiteral("where Codigo = :InCodigo")});
        s.param(QStringLiteral("InCodigo")).setInteger(Datos.Proveedor);
        s.execQuery();
        // A supplier without one leaves the notes their own.
        if (!s.eof() && !s.field(0).isNull()) formaPago = s.field(0);
        s.close();
    }

    QStringList lineas{QStringLiteral("update CabCompras"), QStringLiteral("set Entrada = :InEntrada"),
                       QStringLiteral("    ,FechaDocumento = :InFechaDocumento"),
                       QStringLiteral("    ,FechaFra = :InFechaFra"), QStringLiteral("    ,SuFecha = :InSuFecha")};
    // The column enters the statement only when a value was found, so otherwise the notes keep
    // their own method.
    if (formaPago) lineas << QStringLiteral("    ,FormaPago = :InFormaPago");
    lineas << QStringLiteral("    ,SuFactura = :InSuFactura") << QStringLiteral("    ,Parada = null")
           << QStringLiteral("where Documento = :InDocumento");
    s.setSql(lineas);
    const QString suFecha = SinBarras(Datos.SuFecha);
    for (double documento : marcados) {
        s.param(QStringLiteral("InEntrada")).setString(entrada);
        s.param(QStringLiteral("InFechaDocumento")).setString(SinBarras(Datos.FechaEntrada));
        // FechaFra is the entry date in the period's year; an entry date that Valida would refuse
        // gives an invalid QDate here.
        s.param(QStringLiteral("InFechaFra")).setValue(fb::Value(FechaEnPeriodo(Datos.FechaEntrada, periodo)));
        s.param(QStringLiteral("InSuFecha"))
            .setValue(suFecha.isEmpty() ? fb::Value() : fb::Value(TIBFunciones::PonBarrasFecha(suFecha)));
        if (formaPago) s.param(QStringLiteral("InFormaPago")).setValue(*formaPago);
        s.param(QStringLiteral("InSuFactura")).setString(Datos.SuFactura);
        s.param(QStringLiteral("InDocumento")).setDouble(documento);
        // Every marked note gets the same entry, and clearing Parada removes it from the marked
        // list, so a second run finds nothing.
        s.execQuery();
    }

    TProcedimiento& listada = procesos.SPListadaFacturaCabCompras;
    listada.ParamByName(QStringLiteral("InEntrada")).setString(entrada);
    listada.ParamByName(QStringLiteral("InPeriodo")).setString(periodo);
    // This runs after the loop, so every marked note already carries the entry when the procedure
    // is given it with the period.
    listada.ExecProc();

    // The payables, read and written inside this same work so that they see the entry just given.
    RecibosCompras::Actualiza(modulos_, tr.transaction(), entrada, periodo);
    // This is the single commit: an exception before it leaves the guard to undo the drawn entry,
    // the note updates, the listed mark and the payables together.
    tr.commit();
    return entrada;
}
