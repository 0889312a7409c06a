/*
 * Implements the look-ups and helpers shared by the transfer and stock-count documents. The two
 * document kinds share series numbering through NumeracionSeries, reached by mapping the enum to a
 * numbered column: ResuelveNumero reads the last number in a read of its own, while TomaSiguiente
 * reads and takes the number on the caller's transaction. The warehouse, user, operator and colour
 * checks all go through Hay, which binds one parameter and reports the first row. The remaining
 * free functions only parse text into a textile code or a date.
 */
#include "ClienteServidor/Facturacion/negocio/stock/MovimientosStock.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace MovimientosStock {

namespace {

// Traspase maps to the transfer column, and any other value, that is Regulacion, maps to the
// regulation column of the given period.
NumeracionSeries::ColumnaNumerada Columna(Documento d, const QString& Periodo) {
    return NumeracionSeries::DeDocumento(d == Documento::Traspase ? NumeracionSeries::Documento::Traspase
                                                                  : NumeracionSeries::Documento::Regulacion,
                                         Periodo);
}

// The first row of a read of its own, rolled back on the way out; false when there is none.
bool Hay(fb::Attachment& db, const QStringList& Sql, const QString& Parametro, const fb::Value& Valor,
         QStringList* Campos = nullptr) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(Sql);
    s.param(Parametro).setValue(Valor);
    s.execQuery();
    // eof right after execQuery means no row. Campos is filled only when a row exists, and a null
    // becomes an empty string so that positions still match the columns.
    const bool hay = !s.eof();
    if (hay && Campos)
        for (int i = 0; i < s.fieldCount(); ++i)
            *Campos << (s.field(i).isNull() ? QString() : s.field(i).asString().trimmed());
    s.close();
    return hay;
}

}  // namespace

// Every Consultas read opens its own transaction on the DataFactu attachment of the data module
// reached through m_.
fb::Attachment& Consultas::Db() const { return m_.DMFactu().DataFactu; }

QString Consultas::ResuelveNumero(Documento d, const QString& Tecleado, const QString& Periodo) const {
    const QString t = Tecleado.trimmed();
    // Blank typed text comes back empty without any look-up.
    if (t.isEmpty()) return t;
    // Characters 2 to 6 read as the number 0 (the letter alone, or zeros) ask for the next one.
    if (FuncionesTexto::TextoToEntero(t.mid(1, 5)) != 0) return t;
    // For example "B00" has a zero middle and asks for the successor of the last B number, while
    // "B12" is returned as "B12".
    return FuncionesTexto::SiguienteDocumento(Ultimo(d, t.left(1), Periodo));
}

QString Consultas::Ultimo(Documento d, const QString& Serie, const QString& Periodo) const {
    // Only the first character of Serie selects the series.
    return NumeracionSeries::Ultimo(Db(), Columna(d, Periodo), Serie.left(1));
}

QString TomaSiguiente(fb::Transaction& Tr, Documento d, const QString& Serie, const QString& Periodo) {
    fb::Attachment& db = *Tr.database();
    const NumeracionSeries::ColumnaNumerada c = Columna(d, Periodo);
    // Unlike Consultas::Ultimo, the last number is read through Tr itself, so both the read and
    // TomaNumero's claim on the successor run in the caller's transaction.
    return NumeracionSeries::TomaNumero(db, Tr, c,
                                        FuncionesTexto::SiguienteDocumento(
                                            NumeracionSeries::Ultimo(db, Tr, c, Serie.left(1))));
}

TArticuloStock Consultas::BuscaArticulo(const QString& Codigo, bool PorBarras) const {
    TArticuloStock a;
    const QString c = Codigo.trimmed();
    // A blank code returns Encontrado false without querying.
    if (c.isEmpty()) return a;
    fb::Attachment& db = Db();
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    QStringList sql{QStringLiteral("Select CodigoArticulos, Denominacion, Producto From Articulos"),
                    QStringLiteral("Where CodigoArticulos = :InCodigo1")};
    // With PorBarras the same trimmed code is bound to four separate parameters, one for each OR
    // branch, so a match on any bar code counts.
    if (PorBarras)
        sql << QStringLiteral("   or Barras = :InCodigo2") << QStringLiteral("   or Barras1 = :InCodigo3")
            << QStringLiteral("   or Barras2 = :InCodigo4");
    s.setSql(sql);
    s.param(QStringLiteral("InCodigo1")).setString(c);
    if (PorBarras)
        for (const char* p : {"InCodigo2", "InCodigo3", "InCodigo4"}) s.param(QLatin1String(p)).setString(c);
    s.execQuery();
    if (!s.eof()) {
        a.Encontrado = true;
        a.Codigo = s.field(0).asString().trimmed();
        a.Denominacion = s.field(1).isNull() ? QString() : s.field(1).asString().trimmed();
        // Producto is true only when the column trims to exactly "Si"; a null or any other text
        // gives false.
        a.Producto = !s.field(2).isNull() && s.field(2).asString().trimmed() == QLatin1String("Si");
    }
    s.close();
    return a;
}

bool Consultas::ExisteAlmacen(qint32 Almacen) const {
    return Hay(Db(),
               {QStringLiteral("select CodigoAlmacenes from Almacenes"),
                QStringLiteral("where CodigoAlmacenes = :InAlmacen")},
               QStringLiteral("InAlmacen"), fb::Value(qint64(Almacen)));
}

QString Consultas::NombreAlmacen(qint32 Almacen) const {
    QStringList c;
    if (!Hay(Db(),
             {QStringLiteral("select Denominacion from Almacenes"),
              QStringLiteral("where CodigoAlmacenes = :InAlmacen")},
             QStringLiteral("InAlmacen"), fb::Value(qint64(Almacen)), &c))
        return {};
    return c.value(0);
}

bool Consultas::ExisteUsuario(qint32 Usuario) const {
    return Hay(Db(),
               {QStringLiteral("Select CodigoUsuarios From Usuarios"),
                QStringLiteral("Where CodigoUsuarios = :InUsuario")},
               QStringLiteral("InUsuario"), fb::Value(qint64(Usuario)));
}

bool Consultas::ExisteOperario(qint32 Operario) const {
    // Zero, negatives and anything above six digits are rejected before querying. For example, 42
    // builds the account "465000042".
    if (Operario <= 0 || Operario > 999999) return false;
    const QString cuenta = QStringLiteral("465") + QStringLiteral("%1").arg(Operario, 6, 10, QLatin1Char('0'));
    QStringList c;
    if (!Hay(Db(),
             {QStringLiteral("select CodigoCuentas from Cuentas"), QStringLiteral("where CodigoCuentas = :InOperario")},
             QStringLiteral("InOperario"), fb::Value(cuenta), &c))
        return false;
    // The stored account is checked again: characters 4 to 9 must equal Operario, so "465000042"
    // gives "000042", which is 42.
    return c.value(0).mid(3, 6).toInt() == Operario;
}

// For example "465000042" gives "00042", which is 42; text that is not a number gives 0.
qint32 OperarioDeCuenta(const QString& Cuenta) { return Cuenta.trimmed().mid(4, 5).toInt(); }

bool Consultas::ExisteColor(const QString& Color) const {
    const QString c = Color.trimmed();
    // A blank colour is false without querying.
    if (c.isEmpty()) return false;
    return Hay(Db(), {QStringLiteral("Select Codigo from VColor"), QStringLiteral("Where Codigo = :InCodigo")},
               QStringLiteral("InCodigo"), fb::Value(c));
}

TCodigoTextil PartidoTextil(const QString& Texto, int AnchoCodigo, int AnchoTalla, int AnchoColor) {
    TCodigoTextil r;
    r.Articulo = Texto;
    // The length must equal the three widths exactly. Otherwise Partido stays false and Articulo
    // holds the whole text. With widths 6, 2 and 3, "ART001XLBLU" splits into "ART001", "XL" and
    // "BLU".
    if (AnchoCodigo <= 0 || Texto.size() != AnchoCodigo + AnchoTalla + AnchoColor) return r;
    r.Partido = true;
    r.Articulo = Texto.left(AnchoCodigo);
    r.Talla = Texto.mid(AnchoCodigo, AnchoTalla);
    r.Color = Texto.mid(AnchoCodigo + AnchoTalla, AnchoColor);
    return r;
}

QDate FechaDiaMes(const QString& DiaMes, const QString& Periodo) {
    QString d = DiaMes;
    d.remove(QLatin1Char('/'));
    d = d.trimmed();
    if (d.size() != 4) return {};
    // "15/03" becomes "1503", which is day 15 of month 3 in year Periodo.toInt(). A day and month
    // that do not form a date, or a period that is not numeric, give an invalid QDate.
    return QDate(Periodo.toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

QDate FechaCorta(const QString& Fecha) {
    // Text that does not match the format gives an invalid date, which is returned unchanged.
    QDate d = QDate::fromString(Fecha.trimmed(), QStringLiteral("dd/MM/yy"));
    // Two-digit years are of this century.
    if (d.isValid() && d.year() < 2000) d = d.addYears(100);
    return d;
}

}  // namespace MovimientosStock
