/*
 * Builds the rate listing's query and columns, and the text of each rate cell. Sentencia picks the
 * view and code column from the source type and adds the code, family, visibility and name
 * filters; Abre opens a dataset on it. Definicion sets up the columns whose cell functions read
 * the current row of that dataset, and the rate cells go through TextoCelda, which may add VAT or
 * replace the rate by a bill-of-materials sum. The VAT lookup and the sum run their own short
 * transactions for each cell they fill.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ListadoTarifas.h"

#include <QRegularExpression>

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

// Twenty 'Z' characters serve as the upper bound of a code or family range left empty.
const QString ListadoTarifas::Tope = QString(20, QLatin1Char('Z'));

// Only an empty text is replaced: "" becomes the twenty Z, while a text of blanks is returned as
// it is.
QString ListadoTarifas::CompletaTope(const QString& texto) { return texto.isEmpty() ? Tope : texto; }

QString ListadoTarifas::Vista(Tipo t) {
    switch (t) {
        case Tipo::Productos: return QStringLiteral("VProducto");
        case Tipo::Materiales: return QStringLiteral("VMaterial");
        // Articulos leaves the switch and takes the return below, which is also where any value
        // outside the three cases would end.
        case Tipo::Articulos: break;
    }
    return QStringLiteral("VArticulos");
}

QString ListadoTarifas::ColumnaCodigo(Tipo t) {
    switch (t) {
        case Tipo::Productos: return QStringLiteral("CodigoProducto");
        case Tipo::Materiales: return QStringLiteral("CodigoMaterial");
        case Tipo::Articulos: break;
    }
    return QStringLiteral("CodigoArticulos");
}

SentenciaSQL ListadoTarifas::Sentencia(const Filtro& f) {
    const QString codigo = ColumnaCodigo(f.Origen);
    SentenciaSQL s;
    s << QStringLiteral("select * from ") + Vista(f.Origen);
    // Only articles are filtered by period; products and materials reuse the parameter names
    // InCodigoArticulosD and InCodigoArticulosH against their own code column.
    if (f.Origen == Tipo::Articulos) {
        s << QStringLiteral(" where Periodo = :InPeriodo")
          << QStringLiteral("   and CodigoArticulos >= :InCodigoArticulosD")
          << QStringLiteral("   and CodigoArticulos <= :InCodigoArticulosH");
        s.Parametro(QStringLiteral("InPeriodo"), fb::Value(f.Periodo));
    } else {
        s << QStringLiteral(" where ") + codigo + QStringLiteral(" >= :InCodigoArticulosD")
          << QStringLiteral("   and ") + codigo + QStringLiteral(" <= :InCodigoArticulosH");
    }
    // The stored family is trimmed by TrimM before the comparison, while the bounds are bound as
    // the caller passed them.
    s << QStringLiteral("   and TrimM(Familia) >= :InFamiliaD")
      << QStringLiteral("   and TrimM(Familia) <= :InFamiliaH") << QStringLiteral("   and TrimM( Visible ) <> 'No'")
      << QStringLiteral("   and TrimM( Obsoleto ) <> 'Si'") << QStringLiteral("   and TrimM( Imprimir ) <> 'No'");
    s.Parametro(QStringLiteral("InCodigoArticulosD"), fb::Value(f.ArticuloD));
    s.Parametro(QStringLiteral("InCodigoArticulosH"), fb::Value(f.ArticuloH));
    s.Parametro(QStringLiteral("InFamiliaD"), fb::Value(f.FamiliaD));
    s.Parametro(QStringLiteral("InFamiliaH"), fb::Value(f.FamiliaH));
    // A name of only blanks adds no filter; any other name is bound untrimmed, so its spaces take
    // part in the containing match.
    if (!f.Denominacion.trimmed().isEmpty()) {
        s << QStringLiteral("   and Denominacion containing :InDenominacion");
        s.Parametro(QStringLiteral("InDenominacion"), fb::Value(f.Denominacion));
    }
    switch (f.Ordenado) {
        // Ordering by code uses the same code column as the range filter for the chosen type.
        case Orden::Codigo: s << QStringLiteral("   order by ") + codigo; break;
        case Orden::Familia: s << QStringLiteral("   order by Familia"); break;
        case Orden::Denominacion: s << QStringLiteral("   order by Denominacion"); break;
    }
    return s;
}

void ListadoTarifas::Abre(TIBDataGet& datos, const Filtro& f) {
    // NuevaSelect comes before the statement is assigned, and the dataset opens only once it holds
    // the new text and parameters.
    datos.NuevaSelect();
    AsignaSentencia(datos, Sentencia(f));
    datos.open();
}

listados::Definicion ListadoTarifas::Definicion(fb::Attachment& db, const fb::DataSet& fila, Tipo t, const Opciones& o,
                                                const QString& empresa) {
    using listados::Columna;
    listados::Definicion d;
    d.Titulo = QStringLiteral("LISTADO TARIFAS DE ") + empresa.toUpper();
    d.TamanoLetra = static_cast<quint16>(o.TamanoLetra);
    d.Pijama = o.Pijama;
    d.Cuadricula = o.Cuadricula;
    d.Columnas.emplace_back(ColumnaCodigo(t), QStringLiteral("Código"), tpSinPicture, 10);
    // Marcas[0] is the Familia tick; Marcas[1] to Marcas[8] tick Tarifa1 to Tarifa8.
    if (o.Marcas[0]) d.Columnas.emplace_back(QStringLiteral("Familia"), QStringLiteral("Familia"), tpSinPicture, 10);
    // The name in capitals, whatever case it was typed in.
    d.Columnas.emplace_back(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 50, true,
                            false, [&fila] {
                                const fb::Field* f = fila.findField(QStringLiteral("Denominacion"));
                                return f ? f->asString().toUpper() : QString();
                            });
    for (int n = 1; n <= 8; ++n) {
        if (!o.Marcas[static_cast<size_t>(n)]) continue;
        const QString nombre = QStringLiteral("Tarifa%1").arg(n);
        // db and fila are captured by reference and the options by value; a null rate starts as
        // empty text before TextoCelda adjusts it.
        d.Columnas.emplace_back(nombre, nombre, tpEuros, 10, true, false, [&db, &fila, t, o, nombre] {
            const fb::Field* f = fila.findField(nombre);
            QString valor = f && !f->isNull() ? f->asString() : QString();
            TextoCelda(db, fila, t, o, nombre, valor);
            return valor;
        });
    }
    return d;
}

int ListadoTarifas::NumeroTarifa(const QString& titulo) {
    // The title is trimmed before matching: " TARIFA3 " gives 3, while "Tarifa9" and "Tarifa10"
    // give 0.
    static const QRegularExpression tarifa(QStringLiteral("^tarifa([1-8])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = tarifa.match(titulo.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

double ListadoTarifas::ConIva(double tarifa, double iva) {
    // Only the VAT part is rounded: 10.00 at 21 gives 2.10 of VAT and 12.10 in all; the rate
    // itself is added unrounded.
    return tarifa + FuncionesTexto::Redondea(iva * tarifa / 100.0, 2);
}

std::optional<double> ListadoTarifas::SumaEscandallo(fb::Attachment& db, const QString& producto, int n) {
    if (n < 1 || n > 8) return std::nullopt;
    const QString tarifa = QStringLiteral("Tarifa%1").arg(n);
    fb::TransactionGuard guard(db);
    fb::Statement s(&db, &guard.transaction());
    s.setSql(QStringList{
        QStringLiteral("select Sum( AR.%1 * ES.Unidades ) as %1 from Articulos AR, Escandallos Es").arg(tarifa),
        QStringLiteral(" where ES.Articulo = AR.CodigoArticulos"), QStringLiteral("   and ES.Producto = :InProducto")});
    s.param(QStringLiteral("InProducto")).setString(producto);
    s.execQuery();
    // No row at all gives 0.
    const double suma = s.eof() ? 0.0 : s.field(0).asDouble();
    s.close();
    // The read is committed at once, so each rate cell of each product runs and ends its own
    // transaction.
    guard.commit();
    return suma;
}

double ListadoTarifas::IvaArticulo(fb::Attachment& db, const QString& codigo) {
    fb::TransactionGuard guard(db);
    fb::Statement s(&db, &guard.transaction());
    s.setSql(
        QStringList{QStringLiteral("select Iva from Articulos"), QStringLiteral(" where CodigoArticulos = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setString(codigo);
    s.execQuery();
    // Iva is stored as text and converted with TextoToReal; an unknown article gives 0.
    const double iva = s.eof() ? 0.0 : FuncionesTexto::TextoToReal(s.field(0).asString());
    s.close();
    guard.commit();
    return iva;
}

void ListadoTarifas::TextoCelda(fb::Attachment& db, const fb::DataSet& fila, Tipo t, const Opciones& o,
                                const QString& titulo, QString& valor) {
    const int n = NumeroTarifa(titulo);
    // Columns that are not rates keep the text they came with.
    if (n == 0) return;
    if (t == Tipo::Productos && o.SumaMateriales) {
        const fb::Field* producto = fila.findField(QStringLiteral("CodigoProducto"));
        if (!producto) return;
        // Since n is already 1 to 8, the sum always has a value and replaces the cell; a row
        // without CodigoProducto keeps the cell unchanged.
        if (const auto suma = SumaEscandallo(db, producto->asString(), n)) valor = fb::Value(*suma).asString();
        return;
    }
    // The laboratory views stop at rate 6: the later rates print blank.
    const fb::Field* campo = fila.findField(QStringLiteral("Tarifa%1").arg(n));
    if (!campo) {
        valor.clear();
        return;
    }
    // Without VAT the cell is the stored rate as text, empty when null.
    valor = campo->isNull() ? QString() : campo->asString();
    if (!o.AplicarIva) return;
    double iva = 0;
    // The VAT comes from the row's own Iva column when there is one, otherwise from the article of
    // the row's CodigoArticulos, and is 0 when the row has neither.
    if (const fb::Field* f = fila.findField(QStringLiteral("Iva")))
        iva = FuncionesTexto::TextoToReal(f->asString());
    else if (const fb::Field* a = fila.findField(QStringLiteral("CodigoArticulos")))
        iva = IvaArticulo(db, a->asString());  // a product takes its own article's VAT
    valor = fb::Value(ConIva(campo->asFloat(), iva)).asString();
}
