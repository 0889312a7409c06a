// A counter line from what the cashier typed or scanned: the article found by its code or one of
// its three bar codes (the typed text is always a bound value), and the price rule of the line
// (till tariff, discotheque and table tariffs, tariff discount, promotion, canon, VAT class, press
// on Sundays, menus), the net price of a VAT-inclusive one and the weight read from the scale.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"

namespace fb {
class Attachment;
}

struct TArticuloTicket {
    bool Encontrado = false;
    QString Codigo, Denominacion, Producto, Promocion, Familia, Obs4, Estadistica;
    double Tarifa[9] = {};
    double Dto[9] = {};
    double Iva = 0, Canon = 0, PrecioPromocion = 0, PrecioTarifaActiva = 0;
    double UnidadesA = 0, Minimos = 0, PrecioUltimaC = 0;
};

// What the price rule reads of the till and the company.
struct TReglasPrecio {
    int TarifaActiva = 0;       // the till's default tariff; 1 to 8 are applied
    // With the till on "Articulo" (TarifaActiva 0): the tariff a sale to the till's customer
    // takes (ClientesVentas::TarifaPropuesta), 9 with that customer's special price of the
    // article when there is one, 10 the last purchase price.
    int TarifaCliente = 0;
    std::optional<double> PrecioEspecial;
    bool Disco = false;         // DiscoCV
    bool DescuentoTPV = false;  // the tariff's discount goes to the line
    bool TarifaVisible = true;  // TarifaTPV not "No"
    bool Tactil = false;        // PantallaTactilCV
    bool Canon = false;         // CanonLV
    bool ModoMesas = false;
    int MesaActual = 0;
    QString NombreMesa;   // the table object's name (table mode, tables 1 to 99)
    QString TarifaBoton;  // caption of the tariff button (tables above 100)
    QString Periodo;
    int TramoPeriodo = 0;
    QString FamiliaPrensa;  // empty: no press family
    QDate FechaTicket;      // the calendar day of the ticket
    QString PaginaActiva;   // caption of the active touch page
    double Iva[5] = {};     // the company's rates Iva1 to Iva5
};

namespace LineaTicket {

// The article whose code or bar code (Barras, Barras1, Barras2) is the text; with warehouses
// (numeroAlmacenes > 0) the minimum and current units of the user's warehouse. Not found:
// Encontrado false. A failed read throws.
TArticuloTicket BuscaArticulo(fb::Attachment& db, const QString& codigo, const QString& periodo, int numeroAlmacenes,
                              int almacen);

// Fills the line from the found article by the rule (code, description, tariff, price, discount,
// promotion, canon, VAT and its class, dish order). The amounts are left to CalculaLinea.
void AplicaArticulo(TLineaTicket& linea, const TArticuloTicket& a, const TReglasPrecio& r);

// The VAT class of a rate: the highest class of Iva1..Iva5 with that rate; none: actual.
QString TipoIva(double iva, const double (&tipos)[5], const QString& actual);

// Net price from the VAT-inclusive price p at the line's class rate, rounded to decimales.
void PrecioSinIva(TLineaTicket& linea, double p, int decimales, const double (&tipos)[5]);

// Importe, CuotaIva, Total and TotalIvaIncluido of the line by the company's line rule.
void CalculaLinea(TLineaTicket& linea);

// The settings a work line's amounts are worked out with: the sales lines', in cents when the
// company has no amount decimals.
LineasFactu::TAjustesLinea AjustesTrabajo();
// The amounts of any line with Unidades, Precio, Descuento, Canon, PrecioIvaIncluido and Iva as the
// work table's own recompute gives them.
template <class Linea>
LineasFactu::TLineaImportes ImportesTrabajo(const Linea& l, const LineasFactu::TAjustesLinea& a) {
    LineasFactu::TLineaImportes i;
    i.Unidades = l.Unidades;
    i.Precio = l.Precio;
    i.Descuento = l.Descuento;
    i.Canon = l.Canon;
    i.PrecioIvaIncluido = l.PrecioIvaIncluido;
    i.Iva = l.Iva;
    LineasFactu::ImportesLineaTicket(i, a);
    return i;
}
// Those amounts written into the line's own Importe, CuotaIva, Total and TotalIvaIncluido.
template <class Linea>
void PonImportesTrabajo(Linea& l, const LineasFactu::TAjustesLinea& a) {
    const LineasFactu::TLineaImportes i = ImportesTrabajo(l, a);
    l.Importe = i.Importe;
    l.CuotaIva = i.CuotaIva;
    l.Total = i.Total;
    l.TotalIvaIncluido = i.TotalIvaIncluido;
}

// The special price of the article in the line's size (promotion applied); none: unchanged.
void PrecioEspecialTalla(fb::Attachment& db, TLineaTicket& linea);

// The scale's order and the weight in its answer: the six characters from the fourth, in ten
// thousandths, rounded to decimales; 0 when the answer holds no weight.
inline const QString kOrdenBascula = QStringLiteral("98000001\r\n");
double PesoRespuesta(const QString& respuesta, int decimales);
// The bar code of the article marks it as weighed (Barras 1 to 998).
bool ArticuloPesado(fb::Attachment& db, const QString& codigo);

}  // namespace LineaTicket
