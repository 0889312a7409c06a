/*
 * Carries out the purchase entry's mark actions against the billing database. Reads (the
 * un-posting check, the marks, the payments) run under a TransactionGuard that is rolled back on
 * the way out. Writes run inside fb::runWrite. Impide is shared by the public check and by
 * Descontabiliza, so the refusal is decided again inside the same transaction that deletes.
 * Ejecuta runs one statement whose parameters a callback binds after the SQL is set. The
 * pending-payment listing reads SentenciaPendientesPago into the FTemCabCompras dataset and prints
 * it through IBQReportGet.
 */
#include "ClienteServidor/Facturacion/negocio/compras/MarcasEntradasCompras.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/CierreDiarioCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/LecturaListado.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

const QString MarcasEntradasCompras::kEntradaEnBlanco =
    QStringLiteral("Imposible Descontabilizar Entrada EN BLANCO ...");
const QString MarcasEntradasCompras::kCobrosEnCirculacion =
    QStringLiteral("Imposible Descontabilizar Entrada, cobros en circulación ...");
const QString MarcasEntradasCompras::kTituloPendientes = QStringLiteral("ENTRADAS PENDIENTES PAGO");
const QString MarcasEntradasCompras::kAbreImposible =
    QStringLiteral("Factura con Cobros ya Efectuados o en Circulación, Modificación Imposible ... ");

namespace {

// The entry's payables of the period's year with an amount to pay.
const QStringList kCondicionesPago{QStringLiteral("where Factura = :InFactura"), QStringLiteral("  and z(Pago) <> 0"),
                                   QStringLiteral("  and EmitidoRecibido = 'Recibido'"),
                                   QStringLiteral("  and Extract( Year from FechaFra ) = :InPeriodo")};

// Binds the two parameters of kCondicionesPago. The period text becomes an integer so it can be
// compared with Extract( Year from FechaFra ): "2024" binds 2024.
void ParametrosPago(fb::Statement& s, const QString& Entrada, const QString& Periodo) {
    s.param(QStringLiteral("InFactura")).setString(Entrada);
    s.param(QStringLiteral("InPeriodo")).setInteger(FuncionesTexto::TextoToEntero(Periodo));
}

// A blank entry is refused before any read. Otherwise only the entry's received payables with a
// nonzero Pago are read. The entry circulates when one of them has a nonzero Pagado, or a
// RecibidoDocumento of "Si" once trimmed.
QString Impide(fb::Transaction& tr, const QString& Entrada, const QString& Periodo) {
    if (Entrada.trimmed().isEmpty()) return MarcasEntradasCompras::kEntradaEnBlanco;
    fb::Statement q(tr.database(), &tr);
    q.setSql(QStringList{QStringLiteral("select Pagado, RecibidoDocumento from Tesoreria")} + kCondicionesPago);
    ParametrosPago(q, Entrada, Periodo);
    bool circula = false;
    // The loop stops at the first circulating row, since one is enough to refuse.
    for (q.execQuery(); !q.eof() && !circula; q.next())
        circula = q.field(0).asDouble() != 0 || q.field(1).asString().trimmed() == QLatin1String("Si");
    q.close();
    return circula ? MarcasEntradasCompras::kCobrosEnCirculacion : QString();
}

// The callback runs after setSql, so the named parameters it binds already exist in the statement.
void Ejecuta(fb::Transaction& tr, const QStringList& sql, const std::function<void(fb::Statement&)>& parametros) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(sql);
    parametros(s);
    s.execQuery();
    s.close();
}

}  // namespace

QString MarcasEntradasCompras::PreguntaDescontabiliza(const QString& Entrada) {
    return QStringLiteral(
               "Esta Ud. Seguro de Descontabilizar Factura, Borrar Asiento Contable\r"
               "y Anular Tesoreria de la Entrada: ") +
           Entrada;
}

QString MarcasEntradasCompras::ImpideDescontabilizar(const QString& Entrada, const QString& Periodo) {
    fb::TransactionGuard g(DMFactu().DataFactu);  // a read: rolled back on the way out
    return Impide(g.transaction(), Entrada.trimmed(), Periodo);
}

QString MarcasEntradasCompras::Descontabiliza(const QString& Entrada, const QString& Periodo,
                                              const TConceptos& Conceptos, const AnulaPagos& Pagos) {
    const QString entrada = Entrada.trimmed();
    QString rechazo;
    // The refusal is captured by reference. When Impide refuses, the lambda returns before any
    // statement that changes data, so nothing has been written.
    fb::runWrite(DMFactu().DataFactu, [&](fb::Transaction& tr) {
        rechazo = Impide(tr, entrada, Periodo);
        if (!rechazo.isEmpty()) return;
        // The same entry is passed as both the from and the to bound, so the procedure's range
        // covers this entry alone. Here Periodo is bound as text, whereas Impide binds it as an
        // integer year.
        Ejecuta(tr, {QStringLiteral("execute procedure prDesMarcaCompras( :InFacturaD, :InFacturaH, :InPeriodo )")},
                [&](fb::Statement& s) {
                    s.param(QStringLiteral("InFacturaD")).setString(entrada);
                    s.param(QStringLiteral("InFacturaH")).setString(entrada);
                    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
                });
        // Removes the entry's journal lines under the two concepts given, inside this transaction,
        // so a later failure rolls them back too.
        negocio::Diario(DMFactu().DataFactu)
            .DeshazFactura(tr, Periodo, entrada, Conceptos.FacturaRecibida, Conceptos.AbonoRecibido);
        // The caller's payable removal shares this transaction: if it throws, the marks and
        // journal changes above are undone with it.
        Pagos(tr, entrada, Periodo);
        // Only the self-employed rows of this entry and period that have a nonzero supplier code
        // are deleted.
        Ejecuta(tr,
                {QStringLiteral("delete from Autonomos"), QStringLiteral("where Orden = :InFactura"),
                 QStringLiteral("  and Periodo = :InPeriodo"), QStringLiteral("  and z(CodigoProveedor) <> 0")},
                [&](fb::Statement& s) {
                    s.param(QStringLiteral("InFactura")).setString(entrada);
                    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
                });
    });
    // Logged only when the un-posting went through. A refusal returns its message without logging.
    if (rechazo.isEmpty()) qCInfo(lcNegocio, "Entrada %s descontabilizada", qUtf8Printable(entrada));
    return rechazo;
}

void MarcasEntradasCompras::CierraEntrada(const QString& Entrada, const QString& Periodo) {
    // The period text gives the year, so the closing spans the whole of it: "2024" gives 1 Jan
    // 2024 to 31 Dec 2024.
    const int anio = FuncionesTexto::TextoToEntero(Periodo);
    // The daily closing's two steps for this entry alone, over the whole year.
    fb::runWrite(DMFactu().DataFactu, [&](fb::Transaction& tr) {
        CierreDiarioCompras::Cierra(tr, Periodo, Entrada, Entrada, QDate(anio, 1, 1), QDate(anio, 12, 31));
    });
}

bool MarcasEntradasCompras::Cobrada(double Documento) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringLiteral("select Cobrada from TotCompras where Documento = :InDocumento"));
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    // A missing totals row, a null Cobrada, or any value other than "Si" after trimming all read
    // as not paid.
    const bool si = !s.eof() && !s.field(0).isNull() && s.field(0).asString().trimmed() == QLatin1String("Si");
    s.close();
    return si;
}

QString MarcasEntradasCompras::PreguntaCobrada(const QString& Entrada, bool Marcar) {
    return (Marcar ? QStringLiteral("Esta Ud. Seguro de MARCAR el Documento ")
                   : QStringLiteral("Esta Ud. Seguro de DESMARCAR el Documento ")) +
           Entrada + QStringLiteral(" Como Cobrado ...");
}

void MarcasEntradasCompras::MarcaCobrada(double Documento, bool Marcar) {
    fb::runWrite(DMFactu().DataFactu, [&](fb::Transaction& tr) {
        Ejecuta(tr,
                {QStringLiteral("update TotCompras"),
                 Marcar ? QStringLiteral("set Cobrada = 'Si'") : QStringLiteral("set Cobrada = null"),
                 QStringLiteral("where Documento = :InDocumento")},
                [&](fb::Statement& s) { s.param(QStringLiteral("InDocumento")).setDouble(Documento); });
    });
}

// Groups the totals rows by period and entry, and sums Totales across the entry's documents.
// Header columns are taken with Max. The Cobrada filter applies to each totals row before
// grouping, so an entry with some documents marked paid lists only the sum of the others.
SentenciaSQL MarcasEntradasCompras::SentenciaPendientesPago() {
    SentenciaSQL q;
    q << QStringLiteral(
             "select C.Periodo, C.Entrada, Max( C.Codigo ) as Codigo, Max( C.Denominacion ) as Denominacion,")
      << QStringLiteral(
             "       Max( C.FechaFra ) as FechaFra, Sum( T.Totales ) as Totales, Max( C.FormaPago ) as FormaPago")
      << QStringLiteral("  from CabCompras C, TotCompras T") << QStringLiteral(" where C.Documento = T.Documento")
      << QStringLiteral("   and C.Entrada is not null and C.Entrada <> ''")
      << QStringLiteral("   and coalesce( T.Cobrada, '' ) <> 'Si'") << QStringLiteral("Group by C.Periodo, C.Entrada")
      << QStringLiteral("Order by C.Periodo, C.Entrada");
    return q;
}

MarcasEntradasCompras::TMarcas MarcasEntradasCompras::Marcas(double Documento) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(
        QStringLiteral("select ListadaFactura, DocumentoCerrado, Contabilizada, Cobrada from TotCompras"
                       " where Documento = :InDocumento"));
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    TMarcas m;
    if (!s.eof()) {
        const auto si = [&s](int i) {
            return !s.field(i).isNull() && s.field(i).asString().trimmed() == QLatin1String("Si");
        };
        // The order here follows the columns of the select: ListadaFactura, DocumentoCerrado,
        // Contabilizada, Cobrada.
        m = {si(0), si(1), si(2), si(3)};
    }
    s.close();
    return m;
}

MarcasEntradasCompras::TMarcas MarcasEntradasCompras::Marcas(const TTotalesCompras& t) {
    const auto si = [](const QString& v) { return v.trimmed() == QLatin1String("Si"); };
    return {si(t.ListadaFactura), si(t.DocumentoCerrado), si(t.Contabilizada), si(t.Cobrada)};
}

bool MarcasEntradasCompras::TienePagos(const QString& Entrada, const QDate& FechaFra) {
    // A blank entry or an invalid date answers false without querying.
    if (Entrada.trimmed().isEmpty() || !FechaFra.isValid()) return false;
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select z(sum( Pagado )) from Tesoreria"),
                         QStringLiteral("where EmitidoRecibido = 'Recibido'"),
                         QStringLiteral("  and Factura = :InFactura"), QStringLiteral("  and FechaFra = :InFechaFra")});
    s.param(QStringLiteral("InFactura")).setString(Entrada.trimmed());
    // The date is bound as a timestamp at midnight of that day.
    s.param(QStringLiteral("InFechaFra")).setDateTime(QDateTime(FechaFra, QTime(0, 0)));
    s.execQuery();
    // A missing row, a null sum, or a zero sum all mean no payments.
    const bool pagos = !s.eof() && !s.field(0).isNull() && s.field(0).asDouble() != 0;
    s.close();
    return pagos;
}

QString MarcasEntradasCompras::PreguntaAbre(const QString& Entrada) {
    return QStringLiteral("Factura ") + Entrada.trimmed() + QStringLiteral(" ya Cerrada Ud. Desea Abrirla de Nuevo ") +
           QStringLiteral(" ...");
}

void MarcasEntradasCompras::AbreEntrada(const QString& Entrada, const QDate& FechaFra) {
    const QString entrada = Entrada.trimmed();
    const QDateTime fecha(FechaFra, QTime(0, 0));
    fb::runWrite(DMFactu().DataFactu, [&](fb::Transaction& tr) {
        // The entry bounds the procedure's range at both ends, and so does the single invoice
        // date.
        Ejecuta(tr,
                {QStringLiteral("execute procedure PrAbreDocumentosCompras( :InFacturaD, :InFacturaH, :InFechaD, "
                                ":InFechaH )")},
                [&](fb::Statement& s) {
                    s.param(QStringLiteral("InFacturaD")).setString(entrada);
                    s.param(QStringLiteral("InFacturaH")).setString(entrada);
                    s.param(QStringLiteral("InFechaD")).setDateTime(fecha);
                    s.param(QStringLiteral("InFechaH")).setDateTime(fecha);
                });
    });
    qCInfo(lcNegocio, "Entrada %s abierta de nuevo", qUtf8Printable(entrada));
}

bool MarcasEntradasCompras::AbreSiSigueCerrada(double Documento, const QString& Entrada, const QDate& FechaFra) {
    // Marcas reads in a fresh transaction, so it sees what the reopening just committed.
    if (!Marcas(Documento).Cerrado) return false;
    AbreEntrada(Entrada, FechaFra);
    return true;
}

namespace {

// Appends one report column bound to the data source. The width is narrowed to quint16.
void Columna(IBQReportGet& l, FuenteDatos* f, const QString& campo, const QString& titulo, TTipoPicture picture,
             int ancho, bool acumula = false) {
    TGetCampoReport& c = l.GetCamposReport.Add();
    c.Titulo = titulo;
    c.ListaCampos = campo;
    c.ListaFuente = f;
    c.Ancho = static_cast<quint16>(ancho);
    c.SetTipoPicture(picture);
    c.Acumula = acumula;
}

}  // namespace

void MarcasEntradasCompras::ListaPendientesPago(const std::function<bool(IBQReportGet&)>& EligeSalida) {
    TIBDataGet& tem = DMFactu().FTemCabCompras;
    // The reading object lives until the function returns, so it spans the printing below.
    const LecturaListado lectura(tem, SentenciaPendientesPago());
    FuenteDatos fuente;
    fuente.setDataSet(&tem);
    IBQReportGet listado;
    listado.DataSource = &fuente;
    listado.Empresa = TAp().NombreEmpresa;
    listado.Periodo = TAp().Periodo;
    listado.TituloListado = kTituloPendientes;
    Columna(listado, &fuente, QStringLiteral("Entrada"), QStringLiteral("Entrada"), tpSinPicture, 8);
    Columna(listado, &fuente, QStringLiteral("CODIGO"), QStringLiteral("Código"), tpCliPro, 6);
    Columna(listado, &fuente, QStringLiteral("DENOMINACION"), QStringLiteral("Denominación"), tpSinPicture, 40);
    Columna(listado, &fuente, QStringLiteral("FECHAFRA"), QStringLiteral("Fecha"), tpSinPicture, 9);
    // Totales is the only column marked to accumulate.
    Columna(listado, &fuente, QStringLiteral("Totales"), QStringLiteral("Totales"), tpEuros, 14, true);
    Columna(listado, &fuente, QStringLiteral("Formapago"), QStringLiteral("F.Pago"), tpSinPicture, 6);
    // With no callback, or when the callback returns false, nothing is printed.
    if (!EligeSalida || !EligeSalida(listado)) return;
    // Rewinds the dataset so the print starts from its first row.
    tem.first();
    listado.Imprime();
    // Graphical output is then sent to the current user's terminal.
    if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
}
