/*
 * Imports a data collector's count file in two passes over the same parsed lines. LeeLineas reads
 * the file once. A read-only pass then checks every quantity with LeeCantidad and every code with
 * Busca, and writes the rejected-codes file. Only when nothing was rejected does a write pass look
 * each article up again and insert one RegulaStocks row per differing count. The rows share a
 * count document whose number is taken on the first difference. Busca and PreparaBusqueda share
 * one SQL text, so both passes match codes the same way.
 */
#include "ClienteServidor/Facturacion/negocio/stock/ImportacionColector.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/stock/MovimientosStock.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString ImportacionColector::kExplicacion = QStringLiteral("Regulación Stocks via Metrologic");
const QString ImportacionColector::kHecho = QStringLiteral("Operación Realizada Satisfactoriamente ...");
const QString ImportacionColector::kErrorAbriendo = QStringLiteral("Error Abriendo Fichero ");
const QString ImportacionColector::kFiltro = QStringLiteral("Metrologic (*.txt *.TXT)");

namespace {

struct LineaColector {
    QString Codigo;  // the first piece, exactly as read
    QString Cantidad;
};

struct ArticuloContado {
    QString Codigo, Denominacion;
    double Stock = 0;
};

// The lines that count: not blank, with a comma; each cut to its first 255 characters.
std::vector<LineaColector> LeeLineas(QFile& f) {
    std::vector<LineaColector> r;
    const QByteArray todo = f.readAll();
    // Splitting on '\n' and dropping a trailing '\r' reads files with either Unix or Windows line
    // ends.
    for (QByteArray b : todo.split('\n')) {
        if (b.endsWith('\r')) b.chop(1);
        // The bytes are read as Latin-1, and the 255-character cut comes before the comma test, so
        // a comma past that point does not count.
        const QString linea = QString::fromLatin1(b).left(255);
        if (linea.trimmed().isEmpty() || !linea.contains(QLatin1Char(','))) continue;
        const QStringList p = linea.split(QLatin1Char(','));
        // Only the first two pieces are used; any further commas and what follows them are
        // ignored, and a line ending in a comma gives an empty quantity, which LeeCantidad
        // refuses.
        r.push_back({p.value(0), p.value(1)});
    }
    return r;
}

// The same code is bound to all four code parameters, so it matches the article code or any of its
// three bar codes; only the first row found is used.
std::optional<ArticuloContado> Busca(fb::Statement& s, const QString& Codigo, const QString& Periodo) {
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    for (const char* p : {"InCodigoArticulos1", "InCodigoArticulos2", "InCodigoArticulos3", "InCodigoArticulos4"})
        s.param(QLatin1String(p)).setString(Codigo);
    s.execQuery();
    std::optional<ArticuloContado> a;
    if (!s.eof()) {
        // Field 0 is St.CodigoStocks, 1 UnidadesA and 2 Denominacion, as PreparaBusqueda selects
        // them; a null stock counts as 0 and a null name as empty.
        a = ArticuloContado{s.field(0).asString().trimmed(),
                            s.field(2).isNull() ? QString() : s.field(2).asString().trimmed(),
                            s.field(1).isNull() ? 0 : s.field(1).asDouble()};
    }
    // Closing after each lookup lets the same prepared statement run again for the next line.
    s.close();
    return a;
}

void PreparaBusqueda(fb::Statement& s) {
    // Stocks rows are joined to their article for the period, so an article without a stock row in
    // that period is not found.
    s.setSql(QStringList{QStringLiteral(
                             "select St.CodigoStocks, St.UnidadesA, Ar.Denominacion from Stocks St, Articulos Ar"),
                         QStringLiteral(" where St.Periodo = :InPeriodo"),
                         QStringLiteral("   and St.CodigoStocks = Ar.CodigoArticulos"),
                         QStringLiteral("   and (    Ar.CodigoArticulos = :InCodigoArticulos1"),
                         QStringLiteral("         or Ar.Barras = :InCodigoArticulos2"),
                         QStringLiteral("         or Ar.Barras1 = :InCodigoArticulos3"),
                         QStringLiteral("         or Ar.Barras2 = :InCodigoArticulos4 )")});
}

}  // namespace

QString ImportacionColector::FicheroRechazos() {
    // The settings are read from the shared folder's "Dalmuro.Ini", in the INI format the access
    // layer supplies.
    QSettings ini(core::Carpetas::compartidos() + QStringLiteral("Dalmuro.Ini"), fb::IniFile::format());
    const QString f = ini.value(QStringLiteral("Stock/FicheroCodigosMalos")).toString().trimmed();
    return f.isEmpty() ? core::Carpetas::temporal() + QStringLiteral("CodigosMalos.Txt") : f;
}

bool ImportacionColector::LeeCantidad(const QString& Texto, double& Cantidad) {
    // Whole units; a point only between groups of three digits, never as a decimal point.
    static const QRegularExpression forma(QStringLiteral("^-?(\\d+|\\d{1,3}(\\.\\d{3})+)$"));
    const QString t = Texto.trimmed();
    if (!forma.match(t).hasMatch()) return false;
    Cantidad = FuncionesTexto::TextoToReal(t);
    return true;
}

TRecuentoColector ImportacionColector::Importa(const QString& Fichero, const QString& Periodo,
                                               const QString& FechaTrabajo, qint32 Usuario) const {
    TRecuentoColector r;
    r.FicheroRechazos = FicheroRechazos();
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) throw negocio::Rechazo(kErrorAbriendo + Fichero);
    const std::vector<LineaColector> lineas = LeeLineas(f);
    f.close();

    // First pass: every code must be found and every quantity read, or nothing is imported.
    QByteArray rechazados;
    {
        fb::Attachment& db = m_.DMFactu().DataFactu;
        // The lookups of the first pass run inside this block's guard, which ends before the
        // rejected-codes file is written.
        fb::TransactionGuard g(db);
        fb::Statement s(&db, &g.transaction());
        PreparaBusqueda(s);
        for (const LineaColector& l : lineas) {
            double q = 0;
            if (!LeeCantidad(l.Cantidad, q) || !Busca(s, l.Codigo, Periodo)) {
                // The code is written as read, untrimmed, one per CRLF line; a line can be
                // rejected for its quantity or its code alike.
                rechazados += l.Codigo.toLatin1() + "\r\n";
                r.Rechazos = true;
            }
        }
    }
    QFile malos(r.FicheroRechazos);
    // The file is truncated and written even when nothing was rejected, so a clean run leaves it
    // empty rather than holding an earlier run's codes.
    if (!malos.open(QIODevice::WriteOnly | QIODevice::Truncate) || malos.write(rechazados) != rechazados.size())
        throw negocio::Rechazo(kErrorAbriendo + r.FicheroRechazos);
    malos.close();
    if (r.Rechazos) return r;

    const QDate fecha = MovimientosStock::FechaCorta(FechaTrabajo);
    // The document series is the period's last character, for example "6" for "2026".
    const QString serie = Periodo.right(1);
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        // Resetting here means that, should the lambda run again, counts and document start from
        // zero.
        r.Filas = 0;
        r.Documento.clear();
        fb::Statement s(t.database(), &t);
        PreparaBusqueda(s);
        fb::Statement ins(t.database(), &t);
        ins.setSql(QStringList{
            QStringLiteral("insert into RegulaStocks( Primario, Almacen, Fecha, FechaRegulaStocks, Documento,"),
            QStringLiteral("                          Articulo, Denominacion, Explicacion, Movimiento, UpUsuario, "
                           "Periodo, Actuales, Resultado )"),
            QStringLiteral(
                "values( Gen_ID( GeRegulaStocks, 1 ), :InAlmacen, :InFecha, :InFechaRegulaStocks, :InDocumento,"),
            QStringLiteral("                         :InArticulo, :InDenominacion, :InExplicacion, :InMovimiento, "
                           ":InUpUsuario, :InPeriodo, :InActuales, :InResultado )")});
        for (const LineaColector& l : lineas) {
            double q = 0;
            // The result is not checked again because the first pass already refused any file with
            // an unreadable quantity.
            LeeCantidad(l.Cantidad, q);
            // Each row moves the stock at once: a later count of the same article compares with it.
            const std::optional<ArticuloContado> a = Busca(s, l.Codigo, Periodo);
            // A count equal to the stock writes nothing, and the document number is taken only on
            // the first difference, so a file with no differences leaves Documento empty and Filas
            // at 0.
            if (!a || q == a->Stock) continue;
            if (r.Documento.isEmpty())
                r.Documento =
                    MovimientosStock::TomaSiguiente(t, MovimientosStock::Documento::Regulacion, serie, Periodo);
            ins.param(QStringLiteral("InAlmacen")).setInteger(0);
            // An invalid working date stores null in both date columns; otherwise
            // FechaRegulaStocks holds day and month, "1503" for 15 March.
            ins.param(QStringLiteral("InFecha")).setValue(fecha.isValid() ? fb::Value(fecha) : fb::Value::null());
            ins.param(QStringLiteral("InFechaRegulaStocks"))
                .setValue(fecha.isValid() ? fb::Value(fecha.toString(QStringLiteral("ddMM"))) : fb::Value::null());
            ins.param(QStringLiteral("InDocumento")).setString(r.Documento);
            ins.param(QStringLiteral("InArticulo")).setString(a->Codigo);
            ins.param(QStringLiteral("InDenominacion")).setString(a->Denominacion.left(50));
            ins.param(QStringLiteral("InExplicacion")).setString(kExplicacion);
            // The movement is the count minus the stock, for example a count of 8 against a stock
            // of 10 moves -2.
            ins.param(QStringLiteral("InMovimiento")).setDouble(q - a->Stock);
            ins.param(QStringLiteral("InUpUsuario")).setInteger(Usuario);
            ins.param(QStringLiteral("InPeriodo")).setString(Periodo);
            ins.param(QStringLiteral("InActuales")).setDouble(a->Stock);
            ins.param(QStringLiteral("InResultado")).setDouble(q);
            ins.execQuery();
            ins.close();
            ++r.Filas;
        }
    });
    // The log line records the file, the document and the rows written.
    qCInfo(lcNegocio, "Recuento del colector %s: documento %s, %d filas", qUtf8Printable(Fichero),
           qUtf8Printable(r.Documento), r.Filas);
    return r;
}
