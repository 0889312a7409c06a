/*
 * Builds the statements of the wildcard-line screen and reads the purchase costs of an article.
 * AbreLineas picks the select by whether both dates were given and binds the period and the
 * advance article, plus the two dates only when both are present. It then opens the dataset.
 * ComprasArticulo runs SelectCompras in a read transaction and turns each row into texts.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/LineasComodinVentas.h"

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ventas::comodin {

namespace {

// Every column comes back as text: null as empty, a date-time as its date alone in dd/MM/yy form,
// anything else trimmed.
QString Texto(const fb::Statement& q, const char* campo) {
    const fb::Value& v = q.field(QLatin1String(campo));
    if (v.isNull()) return {};
    if (v.isDateTime()) return v.asDateTime().date().toString(QStringLiteral("dd/MM/yy"));
    return v.asString().trimmed();
}

}  // namespace

bool FiltraFechas(const QString& FechaD, const QString& FechaH) {
    // Blank after trimming counts as missing, so "  " for either date turns the date filter off.
    return !FechaD.trimmed().isEmpty() && !FechaH.trimmed().isEmpty();
}

QStringList SelectLineas(bool conFechas) {
    QStringList s{QStringLiteral("select LV.Primario, LV.Documento, LV.Articulo, LV.Denominacion,"),
                  QStringLiteral("       LV.Unidades, LV.Precio, LV.Descuento, LV.Importe, "),
                  QStringLiteral("       LV.UltimaCompra"),
                  QStringLiteral("  from LinVentas LV, CabVentas CV"),
                  QStringLiteral(" where CV.Documento = LV.Documento "),
                  QStringLiteral("   and (    LV.Articulo containing '$' "),
                  QStringLiteral("         or LV.Denominacion containing '$' ) "),
                  QStringLiteral("   and CV.Periodo = :InPeriodo "),
                  QStringLiteral("   and LV.Articulo <> :InAnticipo "),
                  QStringLiteral("   and z( LV.TotalUnidades ) <> 0 ")};
    // The two date conditions are appended only with both dates. This keeps the placeholders in
    // the text in step with the parameters AbreLineas binds.
    if (conFechas) s << QStringLiteral(" and CV.FechaFra >= :InFechaD ") << QStringLiteral(" and CV.FechaFra <= :InFechaH ");
    return s;
}

void AbreLineas(TIBDataGet& lineas, const QString& periodo, const QString& anticipo, const QString& FechaD,
                const QString& FechaH) {
    const bool fechas = FiltraFechas(FechaD, FechaH);
    // Closed before its select text changes, so the new statement and parameters take effect when
    // it is reopened.
    lineas.close();
    lineas.selectSql = SelectLineas(fechas);
    lineas.param(QStringLiteral("InPeriodo")).setString(periodo);
    lineas.param(QStringLiteral("InAnticipo")).setString(anticipo);
    if (fechas) {
        // The dates go as trimmed texts; nothing here converts them.
        lineas.param(QStringLiteral("InFechaD")).setString(FechaD.trimmed());
        lineas.param(QStringLiteral("InFechaH")).setString(FechaH.trimmed());
    }
    lineas.open();
}

QStringList SelectCabecera() {
    return {QStringLiteral("select Albaran, Factura, FechaAlb, "), QStringLiteral("       FechaFra, Codigo, Denominacion"),
            QStringLiteral("  from CabVentas"), QStringLiteral(" where Documento = :InDocumento")};
}

QStringList SelectCompras() {
    return {QStringLiteral("select CC.Albaran, CC.FechaAlb, CC.Entrada, CC.FechaFra,"),
            QStringLiteral("       CC.Codigo, CC.Denominacion, LC.Denominacion as Articulo, "),
            QStringLiteral("       round( LC.Importe / LC.TotalUnidades, 2 ) as Precio"),
            QStringLiteral("  from CabCompras CC, LinCompras LC"),
            QStringLiteral(" where CC.Documento = LC.Documento"),
            QStringLiteral("   and z(LC.TotalUnidades) <> 0 "),
            QStringLiteral("   and LC.Articulo = :InArticulo")};
}

std::vector<CompraArticulo> ComprasArticulo(fb::Attachment& db, const QString& articulo) {
    std::vector<CompraArticulo> compras;
    fb::TransactionGuard lectura(db);  // a read: rolled back on the way out
    fb::Statement q(&db, &lectura.transaction());
    q.setSql(SelectCompras());
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.execQuery();
    for (; !q.eof(); q.next()) {
        // Precio is the line amount over its units, rounded to 2 decimals. A null becomes empty;
        // otherwise it is formatted with the #####0.00 pattern.
        const fb::Value& precio = q.field(QStringLiteral("Precio"));
        // The values follow the field order of CompraArticulo, so any change to that struct's
        // members must be matched here.
        compras.push_back({precio.isNull() ? QString() : fb::formatNumber(precio.asDouble(), QStringLiteral("#####0.00")),
                           Texto(q, "Albaran"), Texto(q, "FechaAlb"), Texto(q, "Entrada"), Texto(q, "FechaFra"),
                           Texto(q, "Codigo"), Texto(q, "Denominacion"), Texto(q, "Articulo")});
    }
    q.close();
    return compras;
}

}  // namespace ventas::comodin
