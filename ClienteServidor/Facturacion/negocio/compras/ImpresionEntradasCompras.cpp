/*
 * Prints one purchase entry or delivery note with its stored design and records what the print
 * did. Prepara opens the print header and the lines of its current header row, then loads the
 * design. The printer calls CambioCabecera again whenever it moves to another header row. Termina
 * runs after the print, and only when RDocumento reports it printed does it mark the document
 * listed and, for an entry, close it. AvisaSerieX, RehaceRecibos, NumeroFacturas and
 * TotalesAgrupados each open their own transaction, and TotalesAgrupados reads the same header
 * query the print uses, so its amounts match the printed ones.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LecturasTicket.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/MarcasEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/RecibosCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString ImpresionEntradasCompras::kSerieX =
    QStringLiteral("Recuerda que las Entradas sin IVA deben pertenecer a la SERIE X ...");
const QString ImpresionEntradasCompras::kFacturaConTotales = QStringLiteral(" Factura con Totales ...");

namespace {

using filascompras::Texto;

// The trimmed value must equal "Si" exactly and case-sensitively: "si", "SI" or an empty value all
// count as no.
bool Si(const QString& v) { return v.trimmed() == QLatin1String("Si"); }

// The print header of an entry (all its headers as one row) or of a delivery note without entry.
SentenciaSQL ConsultaCabecera(TDMFactu& dm, bool PorEntrada, const QString& Numero, const QString& Periodo) {
    SentenciaSQL q = dm.MontaSQLCabeceraCompras(ImpresionFactu::CabeceraCompras::Impresion);
    // Grouping by period and entry turns every header carrying that entry number into a single
    // row. Grouping a delivery note also by entry and our order gives one row per entry and order
    // found under that note number.
    if (PorEntrada) {
        q << QStringLiteral("  and C.Entrada = :InEntrada") << QStringLiteral("  and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, C.Entrada") << QStringLiteral("Order by C.Periodo, C.Entrada");
        q.Parametro(QStringLiteral("InEntrada"), fb::Value(Numero));
    } else {
        q << QStringLiteral("  and C.Albaran = :InAlbaran") << QStringLiteral("  and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, C.Albaran, C.Entrada, C.NuestroPedido")
          << QStringLiteral("Order by C.Periodo, C.Albaran");
        q.Parametro(QStringLiteral("InAlbaran"), fb::Value(Numero));
    }
    // The period is bound in both branches, so the same delivery-note or entry number in another
    // period is never picked.
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return q;
}

using LecturasTicket::Reabre;

}  // namespace

ImpresionEntradasCompras::ImpresionEntradasCompras(ModulosDatos& Modulos) : ServicioModulos(Modulos) {
    STemCabCompras.setObjectName(QStringLiteral("STemCabCompras"));
    STemLinCompras.setObjectName(QStringLiteral("STemLinCompras"));
    // Each move of the printer to another header row reopens the lines for that row.
    RDocumento.AlCambioCabecera = [this](TIBReportDocGet&) { CambioCabecera(); };
}

ImpresionEntradasCompras::~ImpresionEntradasCompras() = default;

bool ImpresionEntradasCompras::AvisaSerieX(const TDocumentoImpresionCompras& d) {
    // Returns false without reading when the option is off, the document is a delivery note, or
    // the entry already starts with 'X'. For example, entry "X12" is never warned about.
    if (!Si(m_.OpVentas().AridosCV) || !d.PorEntrada() || d.Entrada.trimmed().startsWith(QLatin1Char('X')))
        return false;
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringLiteral("select Importe0 from TotCompras where Documento = :InDocumento"));
    s.param(QStringLiteral("InDocumento")).setDouble(d.Documento);
    s.execQuery();
    // Warns only when a totals row exists and its Importe0 is non-null and non-zero. A missing row
    // or a null value means no warning.
    const bool exenta = !s.eof() && !s.field(0).isNull() && s.field(0).asDouble() != 0;
    s.close();
    return exenta;
}

bool ImpresionEntradasCompras::RehaceRecibos(const TDocumentoImpresionCompras& d) {
    if (!Si(m_.OpCompras().FormaPagoCC) || !d.PorEntrada()) return false;
    bool hecho = false;
    // Runs in a write transaction through runWrite. Because hecho is assigned inside the lambda, a
    // rerun of the lambda overwrites the earlier result.
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& tr) {
        // A closed entry keeps the receipts it carried into the payables.
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{QStringLiteral("select count(*) from CabCompras C, TotCompras T"),
                             QStringLiteral(" where C.Documento = T.Documento and C.Entrada = :InEntrada"),
                             QStringLiteral("   and C.Periodo = :InPeriodo and T.DocumentoCerrado = 'Si'")});
        s.param(QStringLiteral("InEntrada")).setString(d.Entrada.trimmed());
        s.param(QStringLiteral("InPeriodo")).setString(d.Periodo);
        s.execQuery();
        // A single closed header of the entry in that period is enough to skip the rebuild.
        const bool cerrada = s.field(0).asInteger() > 0;
        s.close();
        hecho = !cerrada && RecibosCompras::Actualiza(m_, tr, d.Entrada.trimmed(), d.Periodo);
    });
    if (hecho) qCInfo(lcNegocio, "Recibos de la entrada %s rehechos", qUtf8Printable(d.Entrada));
    return hecho;
}

// True unless the application's Cunicultor option reads "Si".
bool ImpresionEntradasCompras::MuestraRecibos() { return !Si(QString(m_.Ap().Cunicultor)); }

bool ImpresionEntradasCompras::Prepara(const TDocumentoImpresionCompras& d) {
    TDMFactu& dm = m_.DMFactu();
    // The sources are bound to the temporary datasets on each call before the header opens, so the
    // design always reads these datasets.
    STemCabCompras.setDataSet(&dm.FTemCabCompras);
    STemLinCompras.setDataSet(&dm.FTemLinCompras);
    RDocumento.TablaCabecera = RDocumento.TablaPie = &STemCabCompras;
    RDocumento.TablaLinea = &STemLinCompras;
    Reabre(dm.FTemCabCompras,
           ConsultaCabecera(dm, d.PorEntrada(), d.PorEntrada() ? d.Entrada.trimmed() : d.Albaran.trimmed(), d.Periodo));
    // With no header row, the method returns before any design loads, and the lines stay as they
    // were.
    if (dm.FTemCabCompras.isEmpty()) return false;
    // Opens the lines of the first header explicitly. The printer's header-change callback is what
    // covers the later header rows.
    CambioCabecera();
    bool existe = false;
    // A supplier format of 0 loads format 1. The kind argument is 0 for an entry and 1 for a
    // delivery note.
    const qint16 formato = static_cast<qint16>(d.FormatoFactura == 0 ? 1 : d.FormatoFactura);
    dm.CargaDisenoDocumento(QStringLiteral("Compras"), formato, d.PorEntrada() ? 0 : 1, RDocumento, existe);
    if (!existe)
        qCInfo(lcNegocio, "Sin diseño de Compras %d %s: no se imprime", formato,
               d.PorEntrada() ? "Factura" : "Albaran");
    return existe;
}

bool ImpresionEntradasCompras::Termina(const TDocumentoImpresionCompras& d) {
    // A graphic print is sent to the user's terminal even when it did not go out.
    if (RDocumento.EsGrafico()) m_.DMProcesos().EnviaImpresionTerminal(m_.Ap().CodigoUsuario);
    // A cancelled or failed output returns here, before any mark or closing is made.
    if (!RDocumento.Impreso) return false;
    MarcaListado(d);
    if (!d.PorEntrada()) return true;
    // DocumentoCerrado is read from the print header row still current after printing. The entry
    // is closed only when the option is on and that row is not already closed.
    if (Si(m_.OpCompras().ListaCierraCC) && !Si(Texto(m_.DMFactu().FTemCabCompras, "DocumentoCerrado")))
        MarcasEntradasCompras::CierraEntrada(d.Entrada.trimmed(), d.Periodo);
    return true;
}

void ImpresionEntradasCompras::MarcaListado(const TDocumentoImpresionCompras& d) {
    const bool entrada = d.PorEntrada();
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& tr) {
        fb::Statement s(tr.database(), &tr);
        // Each of the two procedures marks the document in its own write transaction. It is
        // committed apart from the print and from any closing.
        s.setSql(entrada ? QStringLiteral("execute procedure prListadaFacturaCabCompras( :InPeriodo, :InNumero )")
                         : QStringLiteral("execute procedure prListadoAlbaranCabCompras( :InPeriodo, :InNumero )"));
        s.param(QStringLiteral("InPeriodo")).setString(d.Periodo);
        s.param(QStringLiteral("InNumero")).setString(entrada ? d.Entrada.trimmed() : d.Albaran.trimmed());
        s.execQuery();
        s.close();
    });
}

void ImpresionEntradasCompras::CambioCabecera() {
    TDMFactu& dm = m_.DMFactu();
    const QString entrada = Texto(dm.FTemCabCompras, "Entrada");
    const QString albaran = Texto(dm.FTemCabCompras, "Albaran");
    SentenciaSQL q = dm.MontaSQLLineasCompras();
    // A header row with an entry loads the lines of every delivery note of that entry. A row
    // without an entry loads the lines of its own delivery note.
    if (!entrada.isEmpty()) {
        // The lines of every delivery note of the entry, note by note.
        q << QStringLiteral("  and C.Entrada = :InEntrada") << QStringLiteral(" Order by C.Documento, L.Primario");
        q.Parametro(QStringLiteral("InEntrada"), fb::Value(entrada));
    } else {
        q << QStringLiteral("  and C.Albaran = :InAlbaran") << QStringLiteral(" Order by L.Primario");
        q.Parametro(QStringLiteral("InAlbaran"), fb::Value(albaran));
    }
    // The period bound here is the application's current Periodo, not the period of the document
    // being printed.
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(m_.Ap().Periodo));
    Reabre(dm.FTemLinCompras, q);
}

int ImpresionEntradasCompras::NumeroFacturas(const QString& Entrada, const QString& Periodo) {
    // An empty or blank entry returns 0 without running the query.
    if (Entrada.trimmed().isEmpty()) return 0;
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("Select Count( Entrada ) as NumeroFacturas from CabCompras"),
                         QStringLiteral("where Entrada = :InEntrada"), QStringLiteral("  and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InEntrada")).setString(Entrada.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    const int n = s.field(0).asInteger();
    s.close();
    return n;
}

TTotalesAgrupadosCompras ImpresionEntradasCompras::TotalesAgrupados(const QString& Entrada, const QString& Periodo) {
    TTotalesAgrupadosCompras r;
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // Reuses the print's grouped header query by entry, so the totals are summed over all headers
    // exactly as they are printed.
    AsignaSentencia(s, ConsultaCabecera(m_.DMFactu(), true, Entrada.trimmed(), Periodo));
    s.execQuery();
    if (!s.eof()) {
        // A null column reads as 0. When no row comes back, every total stays at its default.
        const auto n = [&s](const char* c) {
            const fb::Value& v = s.field(QLatin1String(c));
            return v.isNull() ? 0.0 : v.asDouble();
        };
        TTotalesCompras& t = r.Totales;
        t.Importes = n("Importes");
        t.Bases = n("Bases");
        t.Ivas = n("Ivas");
        t.Recs = n("Recs");
        t.Totales = n("Totales");
        t.Retencion = n("Retencion");
        t.Liquido = n("Liquido");
        r.Portes = n("Portes");
        r.ACuenta = n("ACuenta");
    }
    s.close();
    return r;
}
