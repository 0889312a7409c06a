// The numbering of an order's budget items, which its print shows beside each item.
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

void PedidosVentas::NumeraPartidas(double Documento) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement lee(&db, &g.transaction());
    fb::Statement pon(&db, &g.transaction());
    pon.setSql(QStringList{QStringLiteral("update LinPedidosVentas set VariosA = :InVariosA"),
                           QStringLiteral("where Primario = :InPrimario")});
    lee.setSql(QStringList{QStringLiteral("select Primario, Partida from LinPedidosVentas"),
                           QStringLiteral("where Documento = :InDocumento"), QStringLiteral("order by Primario")});
    lee.param(QStringLiteral("InDocumento")).setDouble(Documento);
    lee.execQuery();
    int numero = 0;
    while (!lee.eof()) {
        // A Partida of only spaces counts as none and takes no number.
        const bool partida = !lee.field(1).isNull() && !lee.field(1).asString().trimmed().isEmpty();
        if (partida)
            pon.param(QStringLiteral("InVariosA")).setString(QString::number(++numero));
        else
            pon.param(QStringLiteral("InVariosA")).setNull();
        pon.param(QStringLiteral("InPrimario")).setDouble(lee.field(0).asDouble());
        pon.execQuery();
        // The update is closed after each run, before its parameters are set for the next line.
        pon.close();
        lee.next();
    }
    lee.close();
    g.commit();
}
