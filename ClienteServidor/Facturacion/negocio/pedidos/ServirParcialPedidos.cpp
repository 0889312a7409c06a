/*
 * Helpers for serving an order in part. They check and propose typed quantities, build the
 * statements for the lines grid, and set up the purchase-order status dataset filtered by sales
 * order number. They hold no state; the screen supplies the values and the datasets.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirParcialPedidos.h"

#include "IBObjetos/db/DataSet.h"

#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ServirParcialPedidos {

namespace {

// Purchase-order headers joined to their lines. Both callers append one more "and" condition, so
// the text must end on the where clause.
QStringList EstadoPedido() {
    return {QStringLiteral("select CC.Pedido,"),
            QStringLiteral("       CC.FechaPedido,"),
            QStringLiteral("       CC.FechaEntregaPedido,"),
            QStringLiteral("       CC.Codigo,"),
            QStringLiteral("       CC.Denominacion,"),
            QStringLiteral("       LC.Articulo,"),
            QStringLiteral("       LC.Denominacion as NombreArticulo,"),
            QStringLiteral("       LC.Unidades,"),
            QStringLiteral("       LC.Pedidas"),
            QStringLiteral("  from CabPedidosCompras CC,"),
            QStringLiteral("       LinPedidosCompras LC"),
            QStringLiteral(" where CC.Documento = LC.Documento")};
}

}  // namespace

QString TextoSinNumero() { return QStringLiteral("Imposible Servir Presupuesto o Proforma ..."); }
QString TextoMayorQuePendientes() { return QStringLiteral("Servidas Mayor que Pendientes ..."); }
QString TextoTemporales() {
    return QStringLiteral("Parece que Tiene ARTICULOS TEMPORALES, Desea Ud. SERVIR EL PEDIDO IGUALMENTE ...");
}

// True when any of the order, proforma or reservation numbers is non-blank. Only a document with
// none of them cannot be served.
bool PuedeServirse(const QString& Pedido, const QString& Proforma, const QString& Reserva) {
    return !Pedido.trimmed().isEmpty() || !Proforma.trimmed().isEmpty() || !Reserva.trimmed().isEmpty();
}

// Equal is allowed: 5 served of 5 units is valid, 6 of 5 is not.
bool ServidasValidas(double Servidas, double Unidades) { return !(Servidas > Unidades); }

// Zero means nothing typed yet: Servidas 0 of Unidades 12 proposes 12, while Servidas 5 stays 5.
double PropuestaServidas(double Servidas, double Unidades) { return Servidas == 0 ? Unidades : Servidas; }

// APedir is dropped when nothing is ordered from the supplier: with PedidasProveedor 0 the
// proposal is Unidades.
double PropuestaAPedir(double APedir, double PedidasProveedor, double Unidades) {
    return PedidasProveedor == 0 ? Unidades : APedir;
}

QStringList SentenciaLineas() {
    return {QStringLiteral("select * from LinPedidosVentas"), QStringLiteral(" where Documento = :Documento"),
            QStringLiteral(" order by Primario")};
}

QStringList SentenciaLineasSinArticulo() {
    return {QStringLiteral("select * from LinPedidosVentas"), QStringLiteral(" where Documento = :Documento"),
            QStringLiteral("   and TrimM( Articulo ) = ''"), QStringLiteral(" order by Primario")};
}

// Only the titles "Denominación" (with its accent) and "Articulo" sort the lines. Any other title
// gives an empty list.
QStringList SentenciaLineasPorTitulo(const QString& Titulo) {
    QString orden;
    if (Titulo == QStringLiteral("Denominación")) orden = QStringLiteral(" order by Denominacion");
    else if (Titulo == QLatin1String("Articulo")) orden = QStringLiteral(" order by Articulo");
    if (orden.isEmpty()) return {};
    return {QStringLiteral("select * from LinPedidosVentas"), QStringLiteral(" where Documento = :Documento"), orden};
}

// True when some line has a '$' in its article or name and a non-zero Z(Unidades). The check reads
// in its own transaction.
bool HayArticulosTemporales(fb::Attachment& Db, double Documento) {
    fb::TransactionGuard lectura(Db);
    const auto f = filas::Consulta(lectura.transaction(),
                                   {QStringLiteral("select Documento from LinPedidosVentas"),
                                    QStringLiteral(" where Documento = :InDocumento"),
                                    QStringLiteral("   and (    Articulo containing '$' "),
                                    QStringLiteral("         or Denominacion containing '$' )"),
                                    QStringLiteral("   and Z(Unidades ) <> 0")},
                                   {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
    return !f.empty();
}

SentenciaSQL SentenciaEstadoPedido(const QString& Pedido) {
    SentenciaSQL s;
    s << EstadoPedido() << QStringLiteral("   and CC.PedidoVentas = :InPedido");
    s.Parametro(QStringLiteral("InPedido"), fb::Value(Pedido));
    return s;
}

// "CC.Documento is null" never meets the join's equality, so the dataset gets the status columns
// with no rows.
SentenciaSQL SentenciaEstadoVacia() {
    SentenciaSQL s;
    s << EstadoPedido() << QStringLiteral("   and CC.Documento is null");
    return s;
}

void PreparaEstado(fb::DataSet& Estado) { AsignaSentencia(Estado, SentenciaEstadoVacia()); }

// The dataset is closed before its statement is replaced, then opened on the given order's rows.
void AbreEstado(fb::DataSet& Estado, const QString& Pedido) {
    Estado.close();
    AsignaSentencia(Estado, SentenciaEstadoPedido(Pedido));
    Estado.open();
}

}  // namespace ServirParcialPedidos
