#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

void TDMVistas::SacaEstadisticasDocumento(const QString& factura, const QString& albaran, QString& resultado,
                                          const QString& periodo) {
    resultado.clear();
    fb::Statement& s = VAzulejo.IBSQLInterno;
    QString lista;
    // A failed read throws: the print command shows it rather than print an empty figure.
    VAzulejo.PreparaSQL();
    fb::TransactionGuard lectura(*s.transaction());
    QStringList sql{QStringLiteral("select distinct Estadistica from Articulos AR, LinVentas LV, CabVentas CV"),
                    QStringLiteral("where AR.CodigoArticulos = LV.Articulo"),
                    QStringLiteral("  and LV.Documento = CV.Documento")};
    // The invoice wins when both numbers are given.
    sql << (factura.isEmpty() ? QStringLiteral("  and CV.Albaran = :InAlbaran")
                              : QStringLiteral("  and CV.Factura = :InFactura"));
    sql << QStringLiteral("  and CV.Periodo = :InPeriodo");
    s.setSql(sql);
    if (factura.isEmpty())
        s.param(QStringLiteral("InAlbaran")).setString(albaran);
    else
        s.param(QStringLiteral("InFactura")).setString(factura);
    s.param(QStringLiteral("InPeriodo")).setString(periodo);
    for (s.execQuery(); !s.eof(); s.next()) {
        // An article without a code adds nothing, not an empty place between commas.
        const QString codigo = s.field(0).asString().trimmed().left(255);
        if (!codigo.isEmpty()) lista += QLatin1Char(',') + codigo;
    }
    // The leading comma goes; a printed footer has room for 100 characters.
    resultado = lista.mid(1, 100);
}

void TDMVistas::DataModuleCreate(TDMFactu& factu) {
    factu.PreparaDataSet(VCuentas);
    // Updating or deleting a row of the view addresses the account itself.
    const QString clave = QStringLiteral("where CodigoCuentas = :Old_CodigoCuentas");
    if (!VCuentas.modifySql.isEmpty()) VCuentas.modifySql << clave;
    VCuentas.deleteSql = QStringList{QStringLiteral("Delete From Cuentas"), clave};
}
