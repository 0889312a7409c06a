// What the serve page of the sales-order screen checks and reads: the units to serve against those
// pending, the temporary articles that make the user confirm a delivery note, the line orders of
// the page and the purchase-order lines already raised for the order (its status page).
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}

namespace fb {
class DataSet;
}

namespace ServirParcialPedidos {

QString TextoSinNumero();           // "Imposible Servir Presupuesto o Proforma ..."
QString TextoMayorQuePendientes();  // "Servidas Mayor que Pendientes ..."
QString TextoTemporales();          // the question before serving temporary articles

// A document can be served when it has an order, proforma or reservation number.
bool PuedeServirse(const QString& Pedido, const QString& Proforma, const QString& Reserva);
// Units to serve above those pending are refused; equal pass.
bool ServidasValidas(double Servidas, double Unidades);
// What the line proposes as it enters edit: the pending units where nothing is set yet.
double PropuestaServidas(double Servidas, double Unidades);
double PropuestaAPedir(double APedir, double PedidasProveedor, double Unidades);

// The line statements of the page: every line of the header in key order, only those without an
// article, or ordered by the column of a title ("Denominación" or "Articulo"; empty for others).
QStringList SentenciaLineas();
QStringList SentenciaLineasSinArticulo();
QStringList SentenciaLineasPorTitulo(const QString& Titulo);

// Whether the order has lines of temporary articles ("$" in code or name) with units. A failed
// read throws.
bool HayArticulosTemporales(fb::Attachment& Db, double Documento);

// The purchase-order lines raised for the sales order Pedido; the query that gives none before
// the first use.
SentenciaSQL SentenciaEstadoPedido(const QString& Pedido);
SentenciaSQL SentenciaEstadoVacia();
// The status list set to list nothing; and opened on the lines raised for Pedido.
void PreparaEstado(fb::DataSet& Estado);
void AbreEstado(fb::DataSet& Estado, const QString& Pedido);

}  // namespace ServirParcialPedidos
