#include "ClienteServidor/Facturacion/sales/TarifaDocumentoVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/RecalculoVentas.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ventas {

void CambiaTarifa(double Documento, int Tarifa) {
    const bool conTarifa = Tarifa >= 1 && Tarifa <= 8;
    fb::TransactionGuard g(DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    fb::Statement articulo(tr.database(), &tr);
    articulo.setSql(QStringList{QStringLiteral("select Tarifa1, Tarifa2, Tarifa3, Tarifa4,"),
                                QStringLiteral("       Tarifa5, Tarifa6, Tarifa7, Tarifa8,"),
                                QStringLiteral("       Dto1, Dto2, Dto3, Dto4,"),
                                QStringLiteral("       Dto5, Dto6, Dto7, Dto8 from Articulos"),
                                QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
    RecorreLineasDocumento(tr, Documento, [&](fb::DataSet& ds) {
        // Text lines carry what was typed on them: no tariff prices them.
        if (!conTarifa || ds.fieldByName(QStringLiteral("Articulo")).asString().contains(QLatin1Char('$'))) return true;
        articulo.param(QStringLiteral("InCodigoArticulos")).setString(ds.fieldByName(QStringLiteral("Articulo")).asString());
        articulo.execQuery();
        if (!articulo.eof()) {
            ds.fieldByName(QStringLiteral("Tarifa")).setString(QString::number(Tarifa));
            ds.fieldByName(QStringLiteral("Precio")).setFloat(articulo.field(Tarifa - 1).asDouble());
            ds.fieldByName(QStringLiteral("Descuento")).setFloat(articulo.field(Tarifa + 7).asDouble());
        }
        articulo.close();
        return true;
    });
    g.commit();
}

}  // namespace ventas
