/*
 * Builds and opens what printing a sales document reads. The header and line statements start from
 * the base builders of TDMFactu. The invoice or delivery-note filter, the GROUP BY and the ORDER
 * BY are appended, and numbers and period are bound as parameters. Grouping and ordering name
 * select columns by their numbers, which Posiciones finds in the statement's lines, so any item
 * added to the select must go in before those numbers are taken. Errors collect in a single string
 * that empties the statement, and AbreLineas then falls back to a query with no rows. The
 * remaining functions are single-value lookups through filas::LeeValor.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ConsultasImpresionVentas.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ConsultasImpresionVentas {

using filas::LeeValor;

namespace {

// When either discount option is on, Descuento joins the grouping, so lines that differ only in
// discount are not summed together.
bool ConDescuento() { return EsSi(OpVentas().DescuentoArticuloLV) || EsSi(OpVentas().DescuentoClienteLV); }

// The 1-based positions of the first select entries naming each column; the base builders write
// one select item per entry, so these are column numbers. A column not there is an error.
QString Posiciones(const QStringList& Lineas, const QStringList& Columnas, QString& Error) {
    // Example: if PosicionesEnLista gives "3" for Articulo and "5" for Precio, the result is
    // "3,5". A missing column is skipped, so the clause is still built from the rest, and only the
    // first missing column is recorded in Error.
    QStringList r;
    for (const QString& c : Columnas) {
        const QString p = FuncionesTexto::PosicionesEnLista(c, Lineas);
        if (p.isEmpty()) {
            if (Error.isEmpty()) Error = QStringLiteral("falta la columna %1").arg(c);
            continue;
        }
        r << p;
    }
    return r.join(u',');
}

// An extra select item right after the first, so that the later positions keep their order.
void AnadeTrasSelect(SentenciaSQL& s, const QStringList& Items) {
    // Inserting from the last item back to the first, always at index 1, keeps the items in their
    // given order. For {A, B}, B goes in first and A then lands before it. Every later entry
    // shifts by Items.size(), which is why callers run this before agrupa and ordena.
    for (int i = Items.size() - 1; i >= 0; --i) s.Lineas.insert(1, Items[i]);
}

}  // namespace

// With Factura the rows group by period and invoice; otherwise by period, delivery note, invoice,
// ticket and order, giving one row per delivery note.
SentenciaSQL Cabecera(TDMFactu& dm, bool Factura, const QString& Numero, const QString& Periodo) {
    SentenciaSQL s =
        dm.MontaSQLCabeceraVentas(Factura ? TDMFactu::CabeceraVentas::Factura : TDMFactu::CabeceraVentas::Documento);
    if (Factura) {
        s << QStringLiteral(" and C.Factura = :InFacturaImpresion") << QStringLiteral(" and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, C.Factura") << QStringLiteral("Order by C.Periodo, C.Factura");
        s.Parametro(QStringLiteral("InFacturaImpresion"), Numero);
    } else {
        s << QStringLiteral(" and Albaran = :InAlbaranImpresion") << QStringLiteral(" and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, Albaran, Factura, Ticket, Pedido")
          << QStringLiteral("Order by C.Periodo, Albaran");
        s.Parametro(QStringLiteral("InAlbaranImpresion"), Numero);
    }
    // The builder may already carry the period (instalments); the same value either way.
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    return s;
}

SentenciaSQL Lineas(TDMFactu& dm, const QString& Factura, const QString& Albaran, const QString& Acumular,
                    const QString& OrdenarLineas, QString* Error, bool OrdenTipoArticulo) {
    // Trimming makes a blank-only number count as empty and compares the option texts without
    // surrounding spaces.
    const QString factura = Factura.trimmed();
    const QString albaran = Albaran.trimmed();
    const QString acumular = Acumular.trimmed();
    const QString ordenar = OrdenarLineas.trimmed();
    // The lambdas capture error by reference, so a column missing in any grouping or order is seen
    // at the end.
    QString error;
    SentenciaSQL s;
    // The invoice filter is appended after any AnadeTrasSelect and before agrupa or ordena, so the
    // WHERE line sits before the GROUP BY and ORDER BY clauses.
    const auto condicion = [&](SentenciaSQL& q) {
        q << QStringLiteral("  and C.Factura = :InFacturaImpresion");
        q.Parametro(QStringLiteral("InFacturaImpresion"), factura);
    };
    // The clause is appended even when Posiciones fails; the filled error then discards the whole
    // statement.
    const auto agrupa = [&](SentenciaSQL& q, const QStringList& columnas) {
        const QString p = Posiciones(q.Lineas, columnas, error);
        q << QStringLiteral("Group by %1").arg(p);
    };
    const auto ordena = [&](SentenciaSQL& q, const QStringList& columnas) {
        const QString p = Posiciones(q.Lineas, columnas, error);
        q << QStringLiteral("Order by %1").arg(p);
    };
    const auto descuento = [](QStringList columnas) {
        if (ConDescuento()) columnas << QStringLiteral("Descuento");
        return columnas;
    };

    // An invoice number wins over a delivery-note number when both are given.
    if (!factura.isEmpty()) {
        // Without accumulation, an OrdenarLineas value not listed adds no ORDER BY. "Tipo
        // Articulo" orders by type and note date only when OrdenTipoArticulo is set.
        if (acumular == QLatin1String("No Acumular")) {
            s = dm.MontaSQLLineasVentas();
            condicion(s);
            if (ordenar == QLatin1String("Fecha Lineal"))
                ordena(s, {"FechaLineal"});
            else if (ordenar == QLatin1String("Orden Natural"))
                ordena(s, {"AlbaranCabecera", "Primario"});
            else if (ordenar == QLatin1String("Albaran Linea + Fecha Lineal"))
                ordena(s, {"AlbaranLinea", "FechaLineal"});
            else if (ordenar == QLatin1String("Articulo"))
                ordena(s, {"Articulo"});
            else if (ordenar == QStringLiteral("Fecha Albarán"))
                ordena(s, {"FechaAlb", "AlbaranCabecera", "Primario"});
            else if (ordenar == QLatin1String("Tipo Articulo") && OrdenTipoArticulo)
                s << QStringLiteral("Order by A.Tipo, C.FechaAlb");
        } else if (acumular == QLatin1String("Por Articulo") && EsSi(OpVentas().AridosCV)) {
            // This branch is taken only when AridosCV is on: TipoFactura joins the grouping, so
            // each invoice type sums apart, and the order names C.TipoFactura as it stands in a
            // select entry.
            s = dm.MontaSQLLineasAcumuladas();
            condicion(s);
            agrupa(s, descuento({"Articulo", "TipoFactura", "Factura", "Precio"}));
            ordena(s, {"Articulo", "C.TipoFactura"});
        } else if (acumular == QLatin1String("Por Articulo")) {
            s = dm.MontaSQLLineasAcumuladas();
            // The plain article branch, reached when AridosCV is off or the earlier branch did not
            // match.
            const bool contenedor = EsSi(OpVentas().ContenedorLV);
            // The accumulated builder has no container columns: they go in front so that a
            // container's lines sum apart.
            if (contenedor)
                AnadeTrasSelect(s, {QStringLiteral("L.Contenedor as Contenedor, "),
                                    QStringLiteral("L.Precinto as Precinto, ")});
            condicion(s);
            if (contenedor) {
                // With the container items present, Contenedor and Precinto head the grouping, so
                // each container's lines are summed per article and price.
                agrupa(s, descuento({"Contenedor", "Precinto", "Articulo", "Factura", "Precio"}));
                ordena(s, {"Contenedor", "Articulo"});
            } else {
                agrupa(s, descuento({"Articulo", "Factura", "Precio"}));
                ordena(s, {"Articulo"});
            }
        } else if (acumular == QLatin1String("Por Vehiculo")) {
            // Per vehicle of the delivery notes, then article and price: only this invoice's lines.
            s = dm.MontaSQLLineasAcumuladas();
            // MatriculaCabecera is added to the select before grouping, so its position is counted
            // like any other column.
            AnadeTrasSelect(s, {QStringLiteral("C.Matricula as MatriculaCabecera, ")});
            condicion(s);
            QStringList columnas{"MatriculaCabecera", "Articulo", "Factura", "Precio"};
            // With AridosCV on, C.TipoFactura also splits the vehicle groups by invoice type.
            if (EsSi(OpVentas().AridosCV)) columnas << QStringLiteral("C.TipoFactura");
            agrupa(s, descuento(columnas));
            ordena(s, {"MatriculaCabecera", "Articulo"});
        } else if (acumular == QLatin1String("Por Fecha, Referencia")) {
            s = dm.MontaSQLLineasReferenciaFecha();
            condicion(s);
            agrupa(s, descuento({"FechaLineal", "Referencia", "Textos", "Factura", "Precio"}));
            ordena(s, {"FechaLineal", "Referencia"});
        } else if (acumular == QLatin1String("Por Referencia")) {
            s = dm.MontaSQLLineasReferencia();
            condicion(s);
            agrupa(s, descuento({"Referencia", "Factura", "Precio"}));
            ordena(s, {"Referencia"});
        } else if (acumular == QLatin1String("Por Albaran")) {
            // Delivery-note, ticket and family totals group without a discount column and append
            // no ORDER BY.
            s = dm.MontaSQLLineasAlbaran();
            condicion(s);
            agrupa(s, {"Factura", "Albaran", "FechaAlb"});
        } else if (acumular == QLatin1String("Por Ticket")) {
            s = dm.MontaSQLLineasDenominacion();
            condicion(s);
            agrupa(s, {"Factura", "Denominacion"});
        } else if (acumular == QLatin1String("Por Familia")) {
            // Lines with a family are grouped, then a UNION adds the lines without one. The second
            // statement gets its own copy of the invoice filter and parameter before it is
            // appended.
            s = dm.MontaSQLLineasFamilia();
            condicion(s);
            agrupa(s, {"Factura", "Familia"});
            s << QStringLiteral("union");
            SentenciaSQL sin = dm.MontaSQLLineasSinFamilia();
            condicion(sin);
            s << sin;
        } else {
            // An Acumular value outside the list builds nothing; an empty one is reported as
            // "(vacío)".
            error = QStringLiteral("Acumular: %1").arg(acumular.isEmpty() ? QStringLiteral("(vacío)") : acumular);
        }
    } else if (!albaran.isEmpty()) {
        // A delivery note prints its lines ungrouped, by line date when asked and otherwise by
        // L.Primario.
        s = dm.MontaSQLLineasVentas();
        s << QStringLiteral("  and C.Albaran = :InAlbaranImpresion");
        s.Parametro(QStringLiteral("InAlbaranImpresion"), albaran);
        if (ordenar == QLatin1String("Fecha Lineal"))
            ordena(s, {"FechaLineal"});
        else
            s << QStringLiteral("Order by L.Primario");
    } else {
        // Neither number: the columns of the lines, no row.
        s = dm.MontaSQLLineasVentas();
        // The always-false condition keeps the select's columns while returning no rows.
        s << QStringLiteral("  and 1 = 0");
    }
    // Messages from Posiciones get the options as context. For example, Acumular "Por Referencia"
    // with Precio missing gives "Acumular: Por Referencia, Ordenar:  (falta la columna Precio)".
    // An unknown Acumular message already starts with "Acumular" and is left as it is.
    if (!error.isEmpty()) {
        if (!error.startsWith(QLatin1String("Acumular")))
            error = QStringLiteral("Acumular: %1, Ordenar: %2 (%3)").arg(acumular, ordenar, error);
        if (Error) *Error = error;
        return {};
    }
    // Error is cleared on success so the caller never keeps a stale message.
    if (Error) Error->clear();
    return s;
}

// Closing and rolling back the dataset's own transaction before reassigning makes the reopen read
// the header afresh.
void AbreCabecera(TDMFactu& dm, TIBDataGet& tem, bool Factura, const QString& Numero, const QString& Periodo) {
    tem.close();
    if (tem.transaction()) fb::rollbackQuietly(*tem.transaction());
    AsignaSentencia(tem, Cabecera(dm, Factura, Numero, Periodo));
    tem.open();
}

// No transaction handling: the lines dataset is closed, given the statement and opened in whatever
// transaction it already has.
void AbreLineas(fb::DataSet& lin, const SentenciaSQL& s) {
    lin.close();
    AsignaSentencia(lin, s);
    lin.open();
}

// On error the second call has empty numbers, so it builds the "1 = 0" query and the dataset opens
// on the right columns with no rows; the error text is still returned.
QString AbreLineas(TDMFactu& dm, fb::DataSet& lin, const QString& Factura, const QString& Albaran,
                   const QString& Acumular, const QString& OrdenarLineas, bool OrdenTipoArticulo) {
    QString error;
    SentenciaSQL s = Lineas(dm, Factura, Albaran, Acumular, OrdenarLineas, &error, OrdenTipoArticulo);
    // The print entry refuses such options first; any other caller prints no lines.
    if (!error.isEmpty()) s = Lineas(dm, QString(), QString(), Acumular, QString());
    AbreLineas(lin, s);
    return error;
}

// A missing row or a null ValorItem both give an empty string.
QString ValorConfiguracion(fb::Attachment& db, const QString& CodigoItem) {
    const fb::Value v = LeeValor(db,
                                 {QStringLiteral("select ValorItem from Configuracion"),
                                  QStringLiteral("where CodigoItem = :InCodigo")},
                                 {{QStringLiteral("InCodigo"), fb::Value(CodigoItem)}});
    return v.isNull() ? QString() : v.asString();
}

// Idioma 1 reads DenIngles and 2 reads DenFrances; any other value returns empty without querying.
QString NombreArticuloIdioma(fb::Attachment& db, const QString& Articulo, int Idioma) {
    // Only English and French names are kept; other languages print the Spanish description.
    const QString columna = Idioma == 1   ? QStringLiteral("DenIngles")
                            : Idioma == 2 ? QStringLiteral("DenFrances")
                                          : QString();
    if (columna.isEmpty()) return QString();
    return filas::Texto(LeeValor(db,
                                 {QStringLiteral("select %1 from Articulos").arg(columna),
                                  QStringLiteral("where CodigoArticulos = :InArticulo")},
                                 {{QStringLiteral("InArticulo"), fb::Value(Articulo)}}));
}

QString NombreFamilia(fb::Attachment& db, const QString& Familia) {
    return filas::Texto(LeeValor(db,
                                 {QStringLiteral("select Denominacion from TarifasFamilia"),
                                  QStringLiteral("where Familia = :InFamilia")},
                                 {{QStringLiteral("InFamilia"), fb::Value(Familia)}}));
}

QString NombreArticulo(fb::Attachment& db, const QString& Articulo) {
    const fb::Value v = LeeValor(db,
                                 {QStringLiteral("select Denominacion from Articulos"),
                                  QStringLiteral("where CodigoArticulos = :InArticulo")},
                                 {{QStringLiteral("InArticulo"), fb::Value(Articulo)}});
    return v.isNull() ? QString() : v.asString();
}

QString NombreReferencia(fb::Attachment& db, int Referencia) {
    return filas::Texto(LeeValor(db,
                                 {QStringLiteral("select Denominacion from ReferenciasClientes"),
                                  QStringLiteral("where CodigoReferenciasClientes = :InReferencia")},
                                 {{QStringLiteral("InReferencia"), fb::Value(qint64(Referencia))}}));
}

// Expresion is placed into the select as written and may use C and T. The left join still gives a
// row for a note that has no TotVentas, with T's columns null.
double ValorCabeceraAlbaran(fb::Attachment& db, const QString& Expresion, const QString& Albaran,
                            const QString& Periodo) {
    const fb::Value v =
        LeeValor(db,
                 {QStringLiteral("select %1 from CabVentas C").arg(Expresion),
                  QStringLiteral("left join TotVentas T on T.Documento = C.Documento"),
                  QStringLiteral("where C.Albaran = :InAlbaran"), QStringLiteral("  and C.Periodo = :InPeriodo")},
                 {{QStringLiteral("InAlbaran"), fb::Value(Albaran)},
                  {QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
    return filas::Numero(v);
}

// The invoice number is tried first, then the delivery note; with both blank the function returns
// 0 without querying. Condicion is appended raw, so it must start with "and".
double SumaDocumento(fb::Attachment& db, const QString& Factura, const QString& Albaran, const QString& Expresion,
                     const QString& Condicion, const QString& Periodo) {
    QString columna, numero;
    if (!Factura.trimmed().isEmpty()) {
        columna = QStringLiteral("C.Factura");
        numero = Factura.trimmed();
    } else if (!Albaran.trimmed().isEmpty()) {
        columna = QStringLiteral("C.Albaran");
        numero = Albaran.trimmed();
    } else {
        return 0;
    }
    QStringList sql{QStringLiteral("select Sum( %1 ) from LinVentas L, CabVentas C").arg(Expresion),
                    QStringLiteral("where C.Documento = L.Documento"),
                    QStringLiteral("  and %1 = :InNumero").arg(columna),
                    QStringLiteral("  and C.Periodo = :InPeriodo")};
    if (!Condicion.isEmpty()) sql << Condicion;
    const fb::Value v =
        LeeValor(db, sql,
                 {{QStringLiteral("InNumero"), fb::Value(numero)}, {QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
    return filas::Numero(v);
}

// A guard transaction of its own holds the read. The check is true only when a row exists and its
// Formato, converted by TextoToEntero, equals the one asked for.
bool HayDiseno(fb::Attachment& db, const QString& Genero, const QString& Documento, int Formato) {
    fb::TransactionGuard lectura(db);
    fb::Statement q(&db, &lectura.transaction());
    q.setSql(QStringList{QStringLiteral("select Formato from DisenosDocumentos"),
                         QStringLiteral(" where Formato = :InFormato"), QStringLiteral("   and Genero = :InGenero"),
                         QStringLiteral("   and Documento = :InDocumento")});
    q.param(QStringLiteral("InFormato")).setInteger(Formato);
    q.param(QStringLiteral("InGenero")).setString(Genero);
    q.param(QStringLiteral("InDocumento")).setString(Documento);
    q.execQuery();
    const bool hay = !q.eof() && FuncionesTexto::TextoToEntero(q.field(0).asString()) == Formato;
    q.close();
    return hay;
}

// The Riesgo column of VClientes for that code, converted by filas::Numero.
double RiesgoCliente(fb::Attachment& db, qint32 Codigo) {
    return filas::Numero(
        LeeValor(db, {QStringLiteral("select Riesgo from VClientes"), QStringLiteral("where Codigo = :InCodigo")},
                 {{QStringLiteral("InCodigo"), fb::Value(Codigo)}}));
}

}  // namespace ConsultasImpresionVentas
