// The below-minimum and replenishment run, without the window: the articles to buy again, either
// those whose real stock (on hand plus pending to receive minus pending to serve) is below their
// limit, or those sold in a date range, listed or turned into purchase orders, one per supplier.
// Each supplier's order (its number, header and lines) is one transaction: a failure leaves no
// header without its lines, and the orders of the suppliers before it stay.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class TIBDataGet;
namespace fb {
class Attachment;
}

enum class TReglaBajoMinimos { BajoMinimos, Reposicion };

// What the standard page holds when "Procesar" is pressed.
struct TCondicionesBajoMinimos {
    QString ArticuloD, ArticuloH, FamiliaD, FamiliaH, ReferenciaD, ReferenciaH;
    qint32 CodigoD = 0, CodigoH = 99999;
    TReglaBajoMinimos Regla = TReglaBajoMinimos::BajoMinimos;
    QString Serie;        // one letter: the series of the orders written
    QString FechaPedido;  // "dd/mm" (or "ddmm") of the working period
    QDate VentasD, VentasH;  // sales range of the replenishment

    // Empty "to" text fields reach to the end.
    void CompletaRangos();
};

// One article to order, whichever rule chose it.
struct TFilaBajoMinimos {
    qint32 Proveedor = 0;
    QString Articulo, Denominacion;
    double Unidades = 0, Precio = 0, Descuento = 0, Iva = 0;
    QString TipoIva;  // "1" to "5", or empty
};

struct TResultadoBajoMinimos {
    int PedidosCreados = 0;
    QStringList Pedidos;  // the numbers written, in supplier order
    int Lineas = 0;
    QString Error;        // the message of a failure; the orders before it stay
};

// What the orders take from the company and the workstation.
struct TContextoBajoMinimos {
    QString Periodo;
    qint32 Almacen = 0;  // the user's warehouse with several, else 0
    double Iva[5] = {0, 0, 0, 0, 0};
    static TContextoBajoMinimos DelPrograma();
};

namespace PedidosBajoMinimos {

extern const QString kRevise;      // "Revise datos ..."
extern const QString kErrorVista;  // "Vista Articulos Bajo Minimos ... "
extern const QString kCreados;     // " Pedidos Creados ..."

// The refusal of an order run before anything is read; empty when it may go.
QString Valida(const TCondicionesBajoMinimos& c, const QString& Periodo);

// The selection of the rule, in supplier and article order; codes and bounds are parameters.
SentenciaSQL Seleccion(const TCondicionesBajoMinimos& c, const QString& Periodo);
// The selection opened on a listing's dataset.
void AbreListado(TIBDataGet& Destino, const TCondicionesBajoMinimos& c, const QString& Periodo);
// The listing's read ended, printed or not.
void CierraListado(TIBDataGet& Destino);
// The rows of the selection as the orders take them. A failed read throws.
std::vector<TFilaBajoMinimos> Filas(fb::Attachment& db, const TCondicionesBajoMinimos& c,
                                    const TContextoBajoMinimos& x);

// The orders: the selection read, then one transaction per supplier. Articles without a supplier
// get an order of their own under code 0. The first supplier that fails stops the run, with its
// reason in Error.
TResultadoBajoMinimos Genera(fb::Attachment& db, const TCondicionesBajoMinimos& c, const TContextoBajoMinimos& x);
// The same over rows already read, grouped by supplier as they come.
TResultadoBajoMinimos GeneraFilas(fb::Attachment& db, const std::vector<TFilaBajoMinimos>& Filas,
                                  const TCondicionesBajoMinimos& c, const TContextoBajoMinimos& x);

// The supplier's name the listing shows beside its code; empty when it has none. A failed read
// throws.
QString NombreProveedor(fb::Attachment& db, qint32 Codigo);

// The VAT class of a rate: the last of the company's five rates it equals, else empty.
QString TipoIva(double Iva, const double (&Tasas)[5]);

}  // namespace PedidosBajoMinimos
