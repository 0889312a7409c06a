// The lines of a van sale: the article found by code or bar code, the price of a tariff, of the
// customer's special prices or of the customer's last sale, the net price of a VAT-inclusive one,
// the VAT class, and the line grid's work on many lines (a discount for all, paste, an article of
// the route added). Every typed code reaches SQL as a parameter. A failed read throws.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class DocumentosVentas;
class ModulosDatos;
class TIBDataGet;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

// The company switches the line rules read.
struct TOpcionesLineaAutoVenta {
    bool IvaIncluido = false, DescuentoArticulo = false, DescuentoCliente = false, ReferenciaCliente = false,
         Vehiculo = false, Cambio = false, Aridos = false, Canon = false, Retencion = false;
    int DecimalesPrecio = 2;  // of MascaraPrecioLV
    std::array<double, 5> Iva{};
    double RetencionProfesionales = 0;
    // Read from the option and company records of a set of modules, or of the program's.
    static TOpcionesLineaAutoVenta De(const ModulosDatos& Modulos);
    static TOpcionesLineaAutoVenta DelPrograma();
};

// The article row a line is priced from.
struct TArticuloAutoVenta {
    QString Codigo, Denominacion, Ventas, NombreUnidades;
    bool Producto = false, Retencion = false, StockPiezas = false;
    std::array<double, 9> Tarifa{}, Dto{};
    double Canon = 0, Iva = 0, UnidadesA = 0, Minimos = 0, PrecioUltimaC = 0;
};

// A price found for a line; a value left empty does not change the line.
struct TPrecioAutoVenta {
    std::optional<double> Precio, Descuento, PrecioPorte, PrecioDivisa;
};

// What a special price is looked up by.
struct TClavePrecioEspecial {
    qint32 Cliente = 0;
    QString Articulo;
    qint32 Referencia = 0;
    qint32 Vehiculo = 0;
    double Cambio = 1;  // the header's exchange rate
};

namespace AutoVentaLineas {

inline constexpr const char* kIvaNoDefinido = "Iva NO Definido ...";
inline constexpr const char* kErrorTarifas = " Error Cargando Precio Tarifas ...";
inline constexpr const char* kErrorIvaIncluido = "Error Calculando Precio Iva Incluido ...";
inline constexpr const char* kErrorGrabando = " Error Grabando Lineas Ventas ...";
inline constexpr const char* kPreguntaDescuento = "Descuento para todas las Lineas ...";

// The article whose code, Barras, Barras1 or Barras2 is Codigo, with its stock figures of the
// period (of the warehouse with several); none when no article has it.
std::optional<TArticuloAutoVenta> CargaArticulo(fb::Attachment& db, const QString& Codigo, const QString& Periodo,
                                                int NumeroAlmacenes, qint32 Almacen);

// The customer's special price of the article (the reference's, falling back to the customer's own
// when that gives 0 with references on); nothing found gives an empty price.
TPrecioAutoVenta PrecioEspecial(fb::Attachment& db, const TClavePrecioEspecial& c, const TOpcionesLineaAutoVenta& o);

// The price of tariff n of the article: 1 to 8 its prices (and discounts with the article discount
// switch), 9 the special price, 10 the last purchase price, any other nothing. With the customer
// discount switch every tariff but 9 takes the customer's commercial discount.
TPrecioAutoVenta PrecioTarifa(const TArticuloAutoVenta& a, int n, const TOpcionesLineaAutoVenta& o, double DtoComercial,
                              const std::function<TPrecioAutoVenta()>& Especial);

// The customer's last price of the article (VAT-inclusive with IvaIncluido); none without one.
std::optional<double> UltimoPrecioCliente(fb::Attachment& db, const QString& Articulo, qint32 Codigo, bool IvaIncluido);

// The net price of a VAT-inclusive one, for a line of VAT class TipoIva ("1" to "5"; any other
// leaves it), rounded to the price's decimals.
double PrecioSinIva(double PrecioIvaIncluido, const QString& TipoIva, const TOpcionesLineaAutoVenta& o);

// The VAT class of a rate: "1" to "5" by the company rates, "0" for 0, the later match winning;
// no match keeps Actual.
QString AsignaTipoIva(double Iva, const QString& Actual, const std::array<double, 5>& Tipos);
// A rate is valid when it is 0 or one of the company rates.
bool ValidaIva(double Iva, const std::array<double, 5>& Tipos);

// The reduced-VAT flag of a customer reference; none when the reference is not there.
std::optional<QString> IvaReducidoReferencia(fb::Attachment& db, qint32 Referencia);
// The article's sales account; empty when none.
QString CuentaVentasArticulo(fb::Attachment& db, const QString& Articulo);

// ---- Work on the window's line dataset, all or none, then the lines kept and read again.
// Every line of the document takes the discount and its amounts again.
void DescuentoTodas(DocumentosVentas& Ventas, TIBDataGet& Lineas, double Descuento,
                    const std::function<void(fb::DataSet&)>& CalculaLinea);
// The selected rows as copied lines: the text of every field in field order joined by "|".
QStringList CopiaLineas(fb::DataSet& Lineas, const QList<int>& Marcas);
// The copied lines appended to the document Documento: each takes a new key; a non-zero value at
// position 24 is a price whose article is the one named at position 39.
void PegaLineas(DocumentosVentas& Ventas, TIBDataGet& Lineas, double Documento, const QStringList& Copiadas,
                const std::function<void(fb::DataSet&)>& CalculaLinea);
// The route article Codigo added as a line of tariff 1 with one unit; false when the article is not
// there (hidden or obsolete).
bool AnadeArticuloRuta(DocumentosVentas& Ventas, TIBDataGet& Lineas, double Documento, const QString& Codigo,
                       const QString& Periodo, const std::array<double, 5>& Tipos,
                       const std::function<void(fb::DataSet&)>& CalculaLinea);

}  // namespace AutoVentaLineas
