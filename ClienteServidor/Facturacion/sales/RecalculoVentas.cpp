#include "ClienteServidor/Facturacion/sales/RecalculoVentas.h"

#include <map>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ventas {

namespace {

void Ejecuta(fb::Transaction& tr, const QStringList& sql, double Documento) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(sql);
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    s.close();
}

void CalculaTotales(fb::Transaction& tr, double Documento) {
    Ejecuta(tr, {QStringLiteral("execute procedure PrCalculaTotalesVentas( :InDocumento )")}, Documento);
}

// A line's VAT class as the line triggers read it: empty is 0.
int Clase(const fb::DataSet& ds) {
    const QString t = ds.fieldByName(QStringLiteral("TipoIva")).asString().trimmed();
    return t.isEmpty() ? 0 : t.toInt();
}

}  // namespace

void RecorreLineasDocumento(fb::Transaction& tr, double Documento, const std::function<bool(fb::DataSet&)>& cambia) {
    TDMFactu& dm = DMFactu();
    fb::DataSet ds(tr.database(), &tr);
    ds.selectSql = QStringList{QStringLiteral("select * from LinVentas"), QStringLiteral(" where Documento = :InDocumento"),
                               QStringLiteral(" order by Primario")};
    ds.generateStatements(QStringLiteral("LinVentas"));
    ds.param(QStringLiteral("InDocumento")).setDouble(Documento);
    ds.open();
    ds.fetchAllRows();
    for (ds.first(); !ds.isEmpty() && !ds.eof(); ds.next()) {
        ds.edit();
        if (!cambia(ds)) {
            ds.cancel();
            continue;
        }
        dm.CalculaLineaVentas(ds);
        ds.post();
    }
    ds.close();
}

void RecalculaPreciosDivisa(double Documento, double Cambio) {
    // No rate to divide by: every price stays.
    if (Cambio == 0) return;
    fb::TransactionGuard g(DMFactu().DataFactu);
    RecorreLineasDocumento(g.transaction(), Documento, [Cambio](fb::DataSet& ds) {
        TLineaVentas l;
        l.PrecioDivisa = ds.fieldByName(QStringLiteral("PrecioDivisa")).asFloat();
        if (l.PrecioDivisa == 0) return false;
        l.Precio = ds.fieldByName(QStringLiteral("Precio")).asFloat();
        ReglasPreciosVentas::CalculaPrecioDivisa(l, Cambio);
        ds.fieldByName(QStringLiteral("Precio")).setFloat(l.Precio);
        return true;
    });
    g.commit();
}

void RecalculaLineas(double Documento, const std::function<void(TLineaVentas&)>& carga) {
    fb::TransactionGuard g(DMFactu().DataFactu);
    RecorreLineasDocumento(g.transaction(), Documento, [&carga](fb::DataSet& ds) {
        TLineaVentas l = TLineaVentas::DeConjunto(ds);
        if (carga) carga(l);
        l.AlConjunto(ds);
        return true;
    });
    g.commit();
}

void AjustaIva(double Documento, double Reducido, double General) {
    fb::TransactionGuard g(DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    RecorreLineasDocumento(tr, Documento, [Reducido, General](fb::DataSet& ds) {
        const QString tipo = ds.fieldByName(QStringLiteral("TipoIva")).asString().trimmed();
        if (tipo == QLatin1String("1")) ds.fieldByName(QStringLiteral("Iva")).setFloat(Reducido);
        if (tipo == QLatin1String("2")) ds.fieldByName(QStringLiteral("Iva")).setFloat(General);
        return true;
    });
    fb::Statement s(tr.database(), &tr);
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

void PonIvaExento(double Documento) {
    fb::TransactionGuard g(DMFactu().DataFactu);
    RecorreLineasDocumento(g.transaction(), Documento, [](fb::DataSet& ds) {
        ds.fieldByName(QStringLiteral("Iva")).setFloat(0);
        ds.fieldByName(QStringLiteral("TipoIva")).setString(QStringLiteral("0"));
        return true;
    });
    g.commit();
}

void RecalculaTotales(double Documento) {
    fb::TransactionGuard g(DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    // What each class adds up to, and the rate of its last line, as the triggers leave them.
    double importes[6] = {};
    std::map<int, double> tasas;
    double retencion = 0, ivaIncluido = 0, divisa = 0;
    RecorreLineasDocumento(tr, Documento, [&](fb::DataSet& ds) {
        fb::Field& tipo = ds.fieldByName(QStringLiteral("TipoIva"));
        const fb::Field& iva = ds.fieldByName(QStringLiteral("Iva"));
        if (tipo.asString().trimmed().isEmpty() && !iva.isNull() && (iva.asFloat() == 18 || iva.asFloat() == 21))
            tipo.setString(QStringLiteral("2"));
        return true;
    });
    {
        fb::DataSet ds(tr.database(), &tr);
        ds.selectSql = QStringList{QStringLiteral("select TipoIva, Importe, Iva, Retencion, TotalIvaIncluido, ImporteDivisa"),
                                   QStringLiteral("  from LinVentas"), QStringLiteral(" where Documento = :InDocumento"),
                                   QStringLiteral(" order by Primario")};
        ds.param(QStringLiteral("InDocumento")).setDouble(Documento);
        for (ds.open(); !ds.isEmpty() && !ds.eof(); ds.next()) {
            const int k = Clase(ds);
            if (k >= 0 && k <= 5) importes[k] += ds.fieldByName(QStringLiteral("Importe")).asFloat();
            if (k >= 1 && k <= 5) tasas[k] = ds.fieldByName(QStringLiteral("Iva")).asFloat();
            retencion += ds.fieldByName(QStringLiteral("Retencion")).asFloat();
            ivaIncluido += ds.fieldByName(QStringLiteral("TotalIvaIncluido")).asFloat();
            divisa += ds.fieldByName(QStringLiteral("ImporteDivisa")).asFloat();
        }
        ds.close();
    }
    const TRegistroAp& ap = TAp();
    const double empresa[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    QStringList sets;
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
        s.param(QStringLiteral("InTIva%1").arg(k)).setDouble(t != tasas.end() ? t->second : empresa[k - 1]);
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

}  // namespace ventas
