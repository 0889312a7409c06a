/*
 * Quotes a value as an SQL string literal and doubles each single quote inside it, so it's becomes
 * 'it''s'.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TextoSQL.h"

QString TextoSQL(const QString& valor) {
    QString doblado = valor;
    doblado.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doblado + QLatin1Char('\'');
}
