#include "ClienteServidor/Facturacion/masters/PiezasFichaArticulo.h"

#include <QColor>
#include <QPalette>
#include <QStringList>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"

namespace PiezasFichaArticulo {

void EnlazaStocks(TIBDataGet& Stocks, TIBDataGet& Articulos, const QString& Periodo) {
    Stocks.close();
    Stocks.selectSql =
        QStringList{QStringLiteral("select * from Stocks"), QStringLiteral("where CodigoStocks = :CodigoArticulos"),
                    QStringLiteral("  and Periodo = :InPeriodo")};
    Stocks.setMaster(&Articulos);
    Stocks.param(QStringLiteral("InPeriodo")).setString(Periodo);
    Stocks.Abre();
}

void DesconectaCampo(TIBGet& Campo) {
    Campo.PonDataSource(nullptr);
    Campo.clear();
    QPalette p = Campo.palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));  // silver
    Campo.setPalette(p);
}

}  // namespace PiezasFichaArticulo
