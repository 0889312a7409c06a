/*
 * Reads, saves and lists the movements of table Bancos for one treasury account. Apuntes runs the
 * select that SentenciaApuntes builds and maps each row into a TApunte. CalculaSaldo runs the
 * balance procedure and commits, so the Saldo that a later Apuntes reads follows the chosen kind
 * of date. Graba checks a movement, then inserts it with a key from PrNuevoBanco or updates it by
 * key, in one committed transaction. PreparaListado reuses SentenciaApuntes, so the listing takes
 * the rows and order of a load. Each database method opens its own guard on DMFactu().DataFactu,
 * and only CalculaSaldo and Graba commit.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/CuentasCorrientes.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ConsultaListadoTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FilasTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace {

// A null column gives an invalid QDate, so a TApunte date that was never set reads as invalid
// rather than as some default day.
QDate Fecha(const fb::Statement& q, const char* campo) {
    const fb::Value& v = q.field(QString::fromLatin1(campo));
    return v.isNull() ? QDate() : v.asDate();
}

// These helpers are the write-side mirror of Fecha: an invalid date or an empty text is stored as
// SQL null, not as a value, so Graba never writes empty strings.
fb::Value FechaONulo(const QDate& d) { return d.isValid() ? fb::Value(d) : fb::Value(); }
fb::Value TextoONulo(const QString& t) { return t.isEmpty() ? fb::Value() : fb::Value(t); }

}  // namespace

// Only VBanco codes that start with one of the listed prefixes are returned, ordered by code. The
// read goes through FilasTesoreria::CodigosYNombres on the invoicing database.
std::vector<CuentasCorrientes::TBanco> CuentasCorrientes::Bancos() {
    std::vector<TBanco> b;
    for (auto& [codigo, nombre] :
         FilasTesoreria::CodigosYNombres(m_.DMFactu().DataFactu,
                                         {QStringLiteral("select CodigoBanco, Denominacion from VBanco"),
                                          QStringLiteral("where CodigoBanco starting with '570'"),
                                          QStringLiteral("   or CodigoBanco starting with '571'"),
                                          QStringLiteral("   or CodigoBanco starting with '521'"),
                                          QStringLiteral("   or CodigoBanco starting with '574'"),
                                          QStringLiteral("   or CodigoBanco starting with '572'"),
                                          QStringLiteral("   or CodigoBanco starting with '5201'"),
                                          QStringLiteral(" order by CodigoBanco")}))
        b.push_back({codigo, nombre});
    return b;
}

// columna is the date column the load follows. Carga::Primario maps to nullptr, so that load gets
// no date filter and is ordered by key alone. Example: Valor with a valid Desde.Fecha gives "where
// Tesoreria = :CodigoBanco and FechaValor is not null and FechaValor >= :InFecha order by
// FechaValor, Primario".
SentenciaSQL CuentasCorrientes::SentenciaApuntes(const QString& Banco, Carga c, const TDesde& Desde) {
    SentenciaSQL s;
    s << QStringLiteral("select * from Bancos") << QStringLiteral("where Tesoreria = :CodigoBanco");
    s.Parametro(QStringLiteral("CodigoBanco"), Banco);
    const char* columna = c == Carga::Emision      ? "FechaEmision"
                          : c == Carga::CargoAbono ? "FechaCA"
                          : c == Carga::Valor      ? "FechaValor"
                                                   : nullptr;
    // Only the charge/credit and value loads drop rows whose date is null. An issue-date load adds
    // no such clause and keeps them.
    if (c == Carga::CargoAbono || c == Carga::Valor)
        s << QStringLiteral("and %1 is not null").arg(QLatin1String(columna));
    // A Desde.Primario of 0 means from the first movement. It is honoured only on the by-key load;
    // every dated load ignores it.
    if (c == Carga::Primario && Desde.Primario != 0) {
        s << QStringLiteral(" and Primario >= :InPrimario");
        s.Parametro(QStringLiteral("InPrimario"), fb::Value(Desde.Primario));
    }
    // Desde.Fecha is ignored on the by-key load, because columna is null there.
    if (columna && Desde.Fecha.isValid()) {
        s << QStringLiteral(" and %1 >= :InFecha").arg(QLatin1String(columna));
        s.Parametro(QStringLiteral("InFecha"), fb::Value(Desde.Fecha));
    }
    // Primario breaks ties between movements of the same date, so the order of a load is the same
    // on every read.
    s << (columna ? QStringLiteral("order by %1, Primario").arg(QLatin1String(columna))
                  : QStringLiteral("order by Primario"));
    return s;
}

std::vector<CuentasCorrientes::TApunte> CuentasCorrientes::Apuntes(const QString& Banco, Carga c, const TDesde& Desde) {
    // This is a read only: the guard is never committed.
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Statement q(&m_.DMFactu().DataFactu, &g.transaction());
    AsignaSentencia(q, SentenciaApuntes(Banco, c, Desde));
    std::vector<TApunte> r;
    for (q.execQuery(); !q.eof(); q.next()) {
        TApunte a;
        a.Primario = filas::Numero(q, "Primario");
        a.Tesoreria = filas::Texto(q, "Tesoreria");
        a.FechaEmision = Fecha(q, "FechaEmision");
        a.FechaCA = Fecha(q, "FechaCA");
        a.FechaValor = Fecha(q, "FechaValor");
        a.Concepto = static_cast<qint32>(filas::Numero(q, "Concepto"));
        a.Factura = FilasTesoreria::TextoGuardado(q, "Factura");
        a.Observaciones = FilasTesoreria::TextoGuardado(q, "Observaciones");
        a.Importe = filas::Numero(q, "Importe");
        a.MedioPago = filas::Texto(q, "MedioPago");
        a.Documento = FilasTesoreria::TextoGuardado(q, "Documento");
        a.Vencimiento = Fecha(q, "Vencimiento");
        a.Contabilizado = FilasTesoreria::TextoGuardado(q, "Contabilizado");
        // Saldo is whatever the balance procedure last stored. It matches this load's date order
        // only after CalculaSaldo has run for the same kind of date.
        a.Saldo = filas::Numero(q, "Saldo");
        r.push_back(std::move(a));
    }
    q.close();
    return r;
}

// The procedure takes the date kind as the enum's number in text: Emision "1", CargoAbono "2",
// Valor "3". The commit lets the next Apuntes, which opens its own transaction, see the new
// balances.
void CuentasCorrientes::CalculaSaldo(const QString& Banco, TipoFecha t) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Statement q(&m_.DMFactu().DataFactu, &g.transaction());
    q.setSql(QStringLiteral("execute procedure PrCalculaSaldoBancos( :InTesoreria, :InTipoFecha )"));
    q.param(QStringLiteral("InTesoreria")).setString(Banco);
    q.param(QStringLiteral("InTipoFecha")).setString(QString::number(static_cast<int>(t)));
    q.execQuery();
    q.close();
    g.commit();
}

// The list is built once, on the first call. Valida compares a trimmed MedioPago against it
// exactly, so a movement must carry one of these spellings.
const QStringList& CuentasCorrientes::MediosPago() {
    static const QStringList medios{QStringLiteral("Recibo"),     QStringLiteral("Otros"),
                                    QStringLiteral("Talón"),      QStringLiteral("Pagaré"),
                                    QStringLiteral("Efectivo"),   QStringLiteral("Transferen"),
                                    QStringLiteral("Letra Acep"), QStringLiteral("Carta Pago"),
                                    QStringLiteral("Giro"),       QStringLiteral("Confirming"),
                                    QStringLiteral("Efectivo M"), QStringLiteral("Tarjeta Cr"),
                                    QStringLiteral("Norma 34"),   QStringLiteral("Vale Devolución")};
    return medios;
}

// The stored form is the first ten characters, trimmed. For example, "Tarjeta Crédito" becomes
// "Tarjeta Cr" and "Letra Aceptada" becomes "Letra Acep", both spellings MediosPago accepts.
QString CuentasCorrientes::MedioAlmacenado(const QString& Medio) { return Medio.left(10).trimmed(); }

// The issue date is checked first, so a movement missing both its date and a valid medium gets
// only the date message. No database access is made here.
QString CuentasCorrientes::Valida(const TApunte& a) {
    if (!a.FechaEmision.isValid()) return QStringLiteral("Obligatorio Fecha Emisión ...");
    if (!MediosPago().contains(a.MedioPago.trimmed())) return QStringLiteral("Medio Pago No Valido ...");
    return {};
}

// Only the first row is read. No matching concept gives an empty name.
QString CuentasCorrientes::NombreConcepto(qint32 Concepto) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Statement q(&m_.DMFactu().DataFactu, &g.transaction());
    q.setSql(QStringList{QStringLiteral("select Denominacion from Conceptos"),
                         QStringLiteral(" where CodigoConceptos = :InConcepto")});
    q.param(QStringLiteral("InConcepto")).setInteger(Concepto);
    q.execQuery();
    const QString nombre = q.eof() ? QString() : filas::Texto(q, "Denominacion");
    q.close();
    return nombre;
}

// Both checks throw Rechazo before any transaction is opened, so a refused movement writes
// nothing. The Tesoreria check runs only after Valida passes.
double CuentasCorrientes::Graba(const TApunte& a) {
    const QString fallo = Valida(a);
    if (!fallo.isEmpty()) throw Rechazo(fallo.toStdString());
    if (a.Tesoreria.trimmed().isEmpty()) throw Rechazo("Seleccione una cuenta de tesorería ...");
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    double primario = a.Primario;
    fb::Statement s(tr.database(), &tr);
    // A key of 0 marks a new movement. Its key is drawn from PrNuevoBanco inside the same
    // transaction as the insert, so the key and the row are committed together.
    if (primario == 0) {
        fb::Statement clave(tr.database(), &tr);
        clave.setSql(QStringLiteral("select Cod from PrNuevoBanco"));
        clave.execQuery();
        primario = clave.field(0).asDouble();
        clave.close();
        s.setSql(QStringList{
            QStringLiteral("insert into Bancos( Primario, Tesoreria, FechaEmision, FechaCA, FechaValor, Concepto,"),
            QStringLiteral(
                "       Factura, Observaciones, Importe, MedioPago, Documento, Vencimiento, Contabilizado )"),
            QStringLiteral(
                "values( :InPrimario, :InTesoreria, :InFechaEmision, :InFechaCA, :InFechaValor, :InConcepto,"),
            QStringLiteral(
                "       :InFactura, :InObservaciones, :InImporte, :InMedioPago, :InDocumento, :InVencimiento,"),
            QStringLiteral("       :InContabilizado )")});
    } else {
        s.setSql(QStringList{QStringLiteral("update Bancos set Tesoreria = :InTesoreria,"),
                             QStringLiteral("       FechaEmision = :InFechaEmision, FechaCA = :InFechaCA,"),
                             QStringLiteral("       FechaValor = :InFechaValor, Concepto = :InConcepto,"),
                             QStringLiteral("       Factura = :InFactura, Observaciones = :InObservaciones,"),
                             QStringLiteral("       Importe = :InImporte, MedioPago = :InMedioPago,"),
                             QStringLiteral("       Documento = :InDocumento, Vencimiento = :InVencimiento,"),
                             QStringLiteral("       Contabilizado = :InContabilizado"),
                             QStringLiteral(" where Primario = :InPrimario")});
    }
    // One parameter set serves both statements. In the update, InPrimario is the key in the where
    // clause, not a column that is set.
    s.param(QStringLiteral("InPrimario")).setDouble(primario);
    s.param(QStringLiteral("InTesoreria")).setString(a.Tesoreria.trimmed());
    s.param(QStringLiteral("InFechaEmision")).setValue(FechaONulo(a.FechaEmision));
    s.param(QStringLiteral("InFechaCA")).setValue(FechaONulo(a.FechaCA));
    s.param(QStringLiteral("InFechaValor")).setValue(FechaONulo(a.FechaValor));
    // A concept of 0 is stored as null, like the empty texts and invalid dates.
    s.param(QStringLiteral("InConcepto")).setValue(a.Concepto ? fb::Value(a.Concepto) : fb::Value());
    s.param(QStringLiteral("InFactura")).setValue(TextoONulo(a.Factura));
    s.param(QStringLiteral("InObservaciones")).setValue(TextoONulo(a.Observaciones));
    // The amount is rounded to two decimals before it is stored.
    s.param(QStringLiteral("InImporte")).setDouble(FuncionesTexto::Redondea(a.Importe, 2));
    s.param(QStringLiteral("InMedioPago")).setString(a.MedioPago.trimmed());
    s.param(QStringLiteral("InDocumento")).setValue(TextoONulo(a.Documento));
    s.param(QStringLiteral("InVencimiento")).setValue(FechaONulo(a.Vencimiento));
    s.param(QStringLiteral("InContabilizado")).setValue(TextoONulo(a.Contabilizado));
    s.execQuery();
    g.commit();
    // The key is returned for both inserts and updates, so the caller learns the key given to a
    // new movement.
    return primario;
}

// Blank text returns empty without a query. The match is a prefix ("starting with"), and among
// several matches the lowest key wins.
QString CuentasCorrientes::CompletaObservaciones(const QString& Texto) {
    if (Texto.trimmed().isEmpty()) return {};
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Statement q(&m_.DMFactu().DataFactu, &g.transaction());
    q.setSql(QStringList{QStringLiteral("select first 1 Observaciones from Bancos"),
                         QStringLiteral(" where Observaciones starting with :InObservaciones"),
                         QStringLiteral(" order by Primario")});
    q.param(QStringLiteral("InObservaciones")).setString(Texto);
    q.execQuery();
    const QString r = q.eof() ? QString() : FilasTesoreria::TextoGuardado(q, "Observaciones");
    q.close();
    // A stored observation that is blank counts as no match.
    return r.trimmed().isEmpty() ? QString() : r;
}

void CuentasCorrientes::PreparaListado(IBQReportGet& l, fb::Attachment& Db, const QString& Banco,
                                       const QString& Denominacion, double SaldoAnterior, const QString& Empresa,
                                       const QString& Periodo, Carga c) {
    // The listing uses SentenciaApuntes with a default Desde, so it covers the whole account
    // whatever start the screen's load used.
    ConsultaListadoTesoreria::Prepara(l, Db, SentenciaApuntes(Banco, c));
    l.OrientacionPapel = opPortrait;
    l.TamanoLetra = 7;
    l.TituloListado = QStringLiteral("LISTADO CUENTAS CORRIENTES");
    l.Empresa = Empresa;
    l.Periodo = Periodo;
    // Columns are cleared first, so nothing remains from an earlier listing on the same object.
    l.GetCamposReport.Clear();
    using ConsultaListadoTesoreria::Columna;
    Columna(l, "FechaEmision", "Fec.Emision", tpDate, 8);
    Columna(l, "FechaCA", "Fec.C/A", tpDate, 8);
    Columna(l, "FechaValor", "Fec.Valor", tpDate, 8);
    Columna(l, "Concepto", "CC", tpEntero, 2);
    Columna(l, "Factura", "Factura", tpSerie, 6);
    Columna(l, "Observaciones", "Observaciones", tpSinPicture, 30);
    Columna(l, "MedioPago", "Mediopago", tpSinPicture, 10);
    Columna(l, "Documento", "Documento", tpSinPicture, 10);
    Columna(l, "Vencimiento", "Vto.", tpDate, 8);
    Columna(l, "Importe", "Importe", tpEuros, 10);
    Columna(l, "Saldo", "Saldo", tpEuros, 12);
    l.MuestraColumnas();
    // No subtotal callback is set, so this listing has no subtotal breaks.
    l.SubTotal = nullptr;
    l.CondicionesA = QStringList{QStringLiteral("Banco: "), Banco, Denominacion, QStringLiteral("Saldo Anterior: "),
                                 fb::formatNumber(SaldoAnterior, QStringLiteral("###,###,##0.00"))};
    l.CondicionesB.clear();
}

// The select asks for a null key, so open yields an empty set. Anade then appends the one blank
// row that the code is written into. Nothing is posted here.
void CuentasCorrientes::PreparaConceptoNuevo(TIBDataGet& Conceptos, qint32 Codigo) {
    Conceptos.NuevaSelect();
    Conceptos.selectSql =
        QStringList{QStringLiteral("Select * From Conceptos"), QStringLiteral("where CodigoConceptos is null"),
                    QStringLiteral("order by CodigoConceptos")};
    Conceptos.open();
    Conceptos.Anade();
    Conceptos.fieldByName(QStringLiteral("CodigoConceptos")).setValue(fb::Value(qint64(Codigo)));
}
