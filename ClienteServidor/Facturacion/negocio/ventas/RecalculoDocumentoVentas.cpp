/*
 * Recalculates one sales document by walking its LinVentas rows in a dataset. For each line, a
 * callback supplied by the caller may change it; its amounts are then recomputed with TDMFactu and
 * it is posted. RecorreLineas is the shared walk and uses the caller's transaction. CambiaLineas,
 * CambiaTarifa, AjustaIva and RecalculaTotales each open a TransactionGuard on DataFactu, walk the
 * lines and commit only at the end. AjustaIva and RecalculaTotales then rewrite the TotVentas row
 * and run PrCalculaTotalesVentas inside that same transaction.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/RecalculoDocumentoVentas.h"

#include <map>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ImportesAlmacenados.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Runs the server's totals procedure inside the caller's transaction, so its result commits, or is
// lost, together with the rest of the work.
void CalculaTotales(fb::Transaction& tr, double Documento) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringLiteral("execute procedure PrCalculaTotalesVentas( :InDocumento )"));
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    s.close();
}

// A line's VAT class as the line triggers read it: empty is 0.
int Clase(const fb::DataSet& ds) {
    // QString::toInt also gives 0 for text that is not a number, so such a line counts as class 0.
    const QString t = ds.fieldByName(QStringLiteral("TipoIva")).asString().trimmed();
    return t.isEmpty() ? 0 : t.toInt();
}

}  // namespace

void RecalculoDocumentoVentas::RecorreLineas(fb::Transaction& tr, double Documento,
                                             const std::function<bool(fb::DataSet&)>& cambia) {
    TDMFactu& dm = m_.DMFactu();
    // A NaN kept in a line would go on into every amount worked out from it: it is told instead.
    negocio::CompruebaImportesDocumentoVentas(tr, Documento);
    fb::DataSet ds(tr.database(), &tr);
    ds.selectSql = QStringList{QStringLiteral("select * from LinVentas"), QStringLiteral(" where Documento = :InDocumento"),
                               QStringLiteral(" order by Primario")};
    ds.generateStatements(QStringLiteral("LinVentas"));
    ds.param(QStringLiteral("InDocumento")).setDouble(Documento);
    ds.open();
    ds.fetchAllRows();
    // The isEmpty test turns a document with no lines into a no-op; each line is put in edit
    // before the callback, so the callback only has to set fields.
    for (ds.first(); !ds.isEmpty() && !ds.eof(); ds.next()) {
        ds.edit();
        if (!cambia(ds)) {
            // A line the callback leaves alone is cancelled rather than posted, so its amounts are
            // not recomputed.
            ds.cancel();
            continue;
        }
        // The amounts are worked out again after the callback's changes and checked before the
        // post; a failed check throws out of the loop, and the lines posted so far exist only in
        // the uncommitted transaction.
        dm.CalculaLineaVentas(ds);
        core::CompruebaImportesFila(ds, core::LineaDe(ds));
        ds.post();
    }
    ds.close();
}

void RecalculoDocumentoVentas::CambiaLineas(double Documento, const std::function<bool(fb::DataSet&)>& cambia) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    RecorreLineas(g.transaction(), Documento, cambia);
    g.commit();
}

void RecalculoDocumentoVentas::CambiaTarifa(double Documento, int Tarifa) {
    // Tariff 3, for instance, sets field Tarifa to "3", Precio from Tarifa3 and Descuento from
    // Dto3; outside 1 to 8 every line is still recalculated and posted.
    const bool conTarifa = Tarifa >= 1 && Tarifa <= 8;
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    // One statement serves every line: its parameter is set again and the statement is closed
    // after each line so that it can run again.
    fb::Statement articulo(tr.database(), &tr);
    articulo.setSql(QStringList{QStringLiteral("select Tarifa1, Tarifa2, Tarifa3, Tarifa4,"),
                                QStringLiteral("       Tarifa5, Tarifa6, Tarifa7, Tarifa8,"),
                                QStringLiteral("       Dto1, Dto2, Dto3, Dto4,"),
                                QStringLiteral("       Dto5, Dto6, Dto7, Dto8 from Articulos"),
                                QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
    RecorreLineas(tr, Documento, [&](fb::DataSet& ds) {
        // Text lines carry what was typed on them: no tariff prices them.
        if (!conTarifa || ds.fieldByName(QStringLiteral("Articulo")).asString().contains(QLatin1Char('$'))) return true;
        articulo.param(QStringLiteral("InCodigoArticulos")).setString(ds.fieldByName(QStringLiteral("Articulo")).asString());
        articulo.execQuery();
        // An article code that is not in Articulos leaves the line's tariff, price and discount
        // unchanged.
        if (!articulo.eof()) {
            ds.fieldByName(QStringLiteral("Tarifa")).setString(QString::number(Tarifa));
            ds.fieldByName(QStringLiteral("Precio")).setFloat(articulo.field(QStringLiteral("Tarifa%1").arg(Tarifa)).asDouble());
            ds.fieldByName(QStringLiteral("Descuento")).setFloat(articulo.field(QStringLiteral("Dto%1").arg(Tarifa)).asDouble());
        }
        articulo.close();
        return true;
    });
    g.commit();
}

void RecalculoDocumentoVentas::AjustaIva(double Documento, double Reducido, double General) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    // The rates are captured by value; lines whose class is neither "1" nor "2" keep their Iva but
    // are still recalculated.
    RecorreLineas(tr, Documento, [Reducido, General](fb::DataSet& ds) {
        const QString tipo = ds.fieldByName(QStringLiteral("TipoIva")).asString().trimmed();
        if (tipo == QLatin1String("1")) ds.fieldByName(QStringLiteral("Iva")).setFloat(Reducido);
        if (tipo == QLatin1String("2")) ds.fieldByName(QStringLiteral("Iva")).setFloat(General);
        return true;
    });
    fb::Statement s(tr.database(), &tr);
    // The totals row's rates are set after the lines are posted and before the procedure runs, so
    // the procedure sees both the new rates and the new lines.
    s.setSql(QStringList{QStringLiteral("update TotVentas"), QStringLiteral("   set TIva1 = :InIva1, TIva2 = :InIva2"),
                         QStringLiteral(" where Documento = :InDocumento")});
    s.param(QStringLiteral("InIva1")).setDouble(Reducido);
    s.param(QStringLiteral("InIva2")).setDouble(General);
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    s.close();
    CalculaTotales(tr, Documento);
    g.commit();
}

void RecalculoDocumentoVentas::RecalculaTotales(double Documento, const std::array<double, 5>& TasasEmpresa) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    // What each class adds up to, and the rate of its last line, as the triggers leave them.
    double importes[6] = {};
    std::map<int, double> tasas;
    double retencion = 0, ivaIncluido = 0, divisa = 0;
    // This first pass posts every line, recalculating it, and gives class "2" to any line with no
    // class whose rate is 18 or 21, so the sums below count that line under class 2.
    RecorreLineas(tr, Documento, [&](fb::DataSet& ds) {
        fb::Field& tipo = ds.fieldByName(QStringLiteral("TipoIva"));
        const fb::Field& iva = ds.fieldByName(QStringLiteral("Iva"));
        if (tipo.asString().trimmed().isEmpty() && !iva.isNull() && (iva.asFloat() == 18 || iva.asFloat() == 21))
            tipo.setString(QStringLiteral("2"));
        return true;
    });
    {
        // A second dataset, with no generated statements, reads the lines back as posted, in key
        // order.
        fb::DataSet ds(tr.database(), &tr);
        ds.selectSql = QStringList{QStringLiteral("select TipoIva, Importe, Iva, Retencion, TotalIvaIncluido, ImporteDivisa"),
                                   QStringLiteral("  from LinVentas"), QStringLiteral(" where Documento = :InDocumento"),
                                   QStringLiteral(" order by Primario")};
        ds.param(QStringLiteral("InDocumento")).setDouble(Documento);
        for (ds.open(); !ds.isEmpty() && !ds.eof(); ds.next()) {
            const int k = Clase(ds);
            // A line whose class falls outside 0 to 5 adds nothing to the class amounts, but it
            // still adds to the withholding, VAT-inclusive and currency sums.
            if (k >= 0 && k <= 5) importes[k] += ds.fieldByName(QStringLiteral("Importe")).asFloat();
            // Each line overwrites its class's rate, so the last line in key order wins: class 1
            // lines at 10 and then 4 leave 4.
            if (k >= 1 && k <= 5) tasas[k] = ds.fieldByName(QStringLiteral("Iva")).asFloat();
            retencion += ds.fieldByName(QStringLiteral("Retencion")).asFloat();
            ivaIncluido += ds.fieldByName(QStringLiteral("TotalIvaIncluido")).asFloat();
            divisa += ds.fieldByName(QStringLiteral("ImporteDivisa")).asFloat();
        }
        ds.close();
    }
    QStringList sets;
    // The SET list names Importe0 to Importe5 and TIva1 to TIva5, matching the amounts and rates
    // gathered above.
    for (int k = 0; k <= 5; ++k) sets << QStringLiteral("Importe%1 = :InImporte%1").arg(k);
    for (int k = 1; k <= 5; ++k) sets << QStringLiteral("TIva%1 = :InTIva%1").arg(k);
    sets << QStringLiteral("Retencion = :InRetencion") << QStringLiteral("TotalIvaIncluido = :InTotalIvaIncluido")
         << QStringLiteral("ImporteDivisa = :InImporteDivisa");
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("update TotVentas"), QStringLiteral("   set ") + sets.join(QStringLiteral(",\n       ")),
                         QStringLiteral(" where Documento = :InDocumento")});
    for (int k = 0; k <= 5; ++k) s.param(QStringLiteral("InImporte%1").arg(k)).setDouble(importes[k]);
    for (int k = 1; k <= 5; ++k) {
        const auto t = tasas.find(k);
        // A class with no lines takes the company rate at index k - 1: class 3 without lines takes
        // TasasEmpresa[2].
        s.param(QStringLiteral("InTIva%1").arg(k)).setDouble(t != tasas.end() ? t->second : TasasEmpresa[k - 1]);
    }
    s.param(QStringLiteral("InRetencion")).setDouble(retencion);
    s.param(QStringLiteral("InTotalIvaIncluido")).setDouble(ivaIncluido);
    s.param(QStringLiteral("InImporteDivisa")).setDouble(divisa);
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    s.close();
    CalculaTotales(tr, Documento);
    g.commit();
}
