/*
 * Checks stored floating amounts that core::EsImporteValido refuses, before a recalculation works
 * from them. Revisa selects every column of the rows of one table that match one key and throws
 * fb::Error built by core::MensajeImporte at the first refused value. The text naming the place
 * comes from a callback that reads the current row. CompruebaImportesDocumentoVentas checks the
 * CabVentas header, then each LinVentas line by its Primario. CompruebaImportesArticulo checks the
 * article's rows in LinVentas, LinCompras and RegulaStocks. Every query runs in the caller's
 * transaction t, which nothing here commits or rolls back.
 */
#include "ClienteServidor/Facturacion/negocio/comun/ImportesAlmacenados.h"

#include <functional>
#include <vector>

#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace negocio {

namespace {

// Empty when the row has no such column or it is null, so a missing Articulo only drops the part
// of the message that names it.
QString Texto(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// The rows of Tabla whose Columna is Valor (names fixed in this file, never typed), each checked
// whole; Donde names the row refused.
void Revisa(fb::Transaction& t, const char* Tabla, const char* Columna, const fb::Value& Valor,
            const std::function<QString(const fb::DataSet&)>& Donde) {
    fb::DataSet ds(t.database(), &t);
    // Table and column are spliced into the statement text, so only the literal names given in
    // this file may reach it; the key itself goes as a parameter.
    ds.selectSql = QStringList{QStringLiteral("select * from %1").arg(QLatin1String(Tabla)),
                               QStringLiteral(" where %1 = :InValor").arg(QLatin1String(Columna))};
    ds.param(QStringLiteral("InValor")).setValue(Valor);
    // The isEmpty test keeps an empty result from being stepped at all.
    for (ds.open(); !ds.isEmpty() && !ds.eof(); ds.next()) {
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const fb::Field& f = ds.field(i);
            // Only Float fields are checked; nulls and fields of any other type pass. The first
            // refused field ends the scan, so any later bad values in the same row, or in later
            // rows, are not reported.
            if (f.type() != fb::FieldType::Float || f.isNull() || core::EsImporteValido(f.asFloat())) continue;
            // Read before closing: a closed dataset's fields hold nothing.
            const QString mensaje = core::MensajeImporte(Donde(ds), f.name(), f.asFloat());
            // The dataset is closed before the throw, so no cursor stays open in t while the
            // exception unwinds.
            ds.close();
            throw fb::Error(mensaje);
        }
    }
    ds.close();
}

// The number the user knows the document by.
QString NumeroDocumento(fb::Transaction& t, double Documento) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringLiteral("select Factura, Albaran, Ticket from CabVentas where Documento = :InDocumento"));
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    QString numero;
    // The loop stops at eof (no such document), after the three columns, or at the first non-empty
    // value. For example, a null Factura and an Albaran of 'A12' give 'A12'.
    for (int i = 0; !s.eof() && i < 3 && numero.isEmpty(); ++i)
        numero = s.field(i).isNull() ? QString() : s.field(i).asString().trimmed();
    s.close();
    // Falls back to the internal key with no decimals; for example, 1234.0 gives '1234'.
    return numero.isEmpty() ? QString::number(Documento, 'f', 0) : numero;
}

}  // namespace

void CompruebaImportesDocumentoVentas(fb::Transaction& t, double Documento) {
    const fb::Value clave(Documento);
    // Built once and captured by reference in every callback below, so the header's message and
    // each line's message begin alike.
    const QString documento = QStringLiteral("Documento ") + NumeroDocumento(t, Documento);
    Revisa(t, "CabVentas", "Documento", clave, [&](const fb::DataSet&) { return documento; });
    // linea counts from 1 in Primario order and the callback reads it by reference, so the message
    // gives the line's position on screen rather than its key.
    int linea = 0;
    // Lines in the order the screen shows them, so that the number given is the one the user sees.
    fb::DataSet ds(t.database(), &t);
    ds.selectSql = QStringList{QStringLiteral("select Primario from LinVentas where Documento = :InDocumento"),
                               QStringLiteral(" order by Primario")};
    ds.param(QStringLiteral("InDocumento")).setDouble(Documento);
    std::vector<double> primarios;
    // The keys are collected and this dataset is closed before any Revisa runs, so each check
    // opens its own dataset with no other cursor of this function still open.
    for (ds.open(); !ds.isEmpty() && !ds.eof(); ds.next()) primarios.push_back(ds.field(0).asFloat());
    ds.close();
    for (double p : primarios) {
        ++linea;
        Revisa(t, "LinVentas", "Primario", fb::Value(p), [&](const fb::DataSet& l) {
            const QString articulo = Texto(l, "Articulo");
            return documento + QStringLiteral(", Línea %1").arg(linea) +
                   (articulo.isEmpty() ? QString() : QStringLiteral(" (") + articulo + QLatin1Char(')'));
        });
    }
}

void CompruebaImportesArticulo(fb::Transaction& t, const QString& Articulo) {
    const QString articulo = QStringLiteral("Artículo ") + Articulo.trimmed();
    const fb::Value codigo(Articulo);
    const auto enDocumento = [&](const char* cabecera) {
        // The inner lambda holds articulo and t by reference; both outlive the Revisa calls below.
        // cabecera is compared as text to choose how the document is numbered.
        return [&articulo, cabecera, &t](const fb::DataSet& l) {
            QString numero = QString::number(l.fieldByName(QStringLiteral("Documento")).asFloat(), 'f', 0);
            // Only sales lines look up the user's number; purchase lines show the Documento key
            // with no decimals.
            if (QLatin1String(cabecera) == QLatin1String("CabVentas"))
                numero = NumeroDocumento(t, l.fieldByName(QStringLiteral("Documento")).asFloat());
            return articulo + QStringLiteral(", Documento ") + numero;
        };
    };
    Revisa(t, "LinVentas", "Articulo", codigo, enDocumento("CabVentas"));
    Revisa(t, "LinCompras", "Articulo", codigo, enDocumento("CabCompras"));
    // Regularisation rows name no document, only the article.
    Revisa(t, "RegulaStocks", "Articulo", codigo,
           [&](const fb::DataSet&) { return articulo + QStringLiteral(", Regularización"); });
}

}  // namespace negocio
