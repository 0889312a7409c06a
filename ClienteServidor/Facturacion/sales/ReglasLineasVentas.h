// What a sales line takes from its article: name, tariff price and discount, VAT rate and class,
// counter-account, units data and withholding; the unit conversions and checks of a line. Plain
// values in and out, so that the line grid only copies columns to and from these.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ArticulosLineaVentas.h"

struct OpcionesVentas;
class QWidget;
namespace fb {
class DataSet;
}

namespace ventas {

// The customer of the header as the lines need it.
struct TClienteLinea {
    qint32 Codigo = 0;
    int Tarifa = 0;         // tariff number
    QString LetraTarifa;    // first character of the customer's tariff, "R" for agent prices
    int DtoComercial = 0;   // commercial discount, a whole number
    int Idioma = 0;         // 1 English, 2 French names
    QString TipoIvaCuenta;  // VAT type of the account: "Rd" reduced, "Ex" exempt
};

// The header values the lines depend on.
struct TCabeceraLinea {
    QDate Fecha;                // invoice date, else the delivery-note date
    qint32 Almacen = 0;         // warehouse, with several
    qint32 Referencia = 0;      // customer reference
    qint32 Vehiculo = 0;        // vehicle code
    bool IvaReducido = false;   // the reference carries reduced VAT
    QString CtaVentasUsuario;   // the user's sales account, replaces the article's
    double Cambio = 1;          // exchange rate of a document in a foreign currency
    qint32 Representante = 0;   // the agent, for tariff "R"
};

// The columns of LinVentas that these rules read or write.
struct TLineaVentas {
    QString Articulo, Denominacion, Texto, Visible, Contrapartida;
    QString Tarifa;  // "1" to "10", or empty
    double Precio = 0, Descuento = 0;
    std::optional<double> Iva;  // empty: no rate (exempt customer)
    QString TipoIva;
    double TantoRetencion = 0, Canon = 0, UltimaCompra = 0;
    QString Factor;
    double Unidades = 0, TotalUnidades = 0, MetrosCuadrados = 0, Cajas = 0, Piezas = 0, Palets = 0, Peso = 0;
    QString Lote, Registro;
    QString Vehiculo;  // a plate
    qint32 Operario = 0;
    double Importe = 0;
    // The pricing columns.
    double PrecioA = 0, PrecioB = 0, PrecioDivisa = 0, PrecioPorte = 0, PrecioIvaIncluido = 0, PrecioConIva = 0;
    double DtoCascada[5] = {};
    QString Talla, Color, Tono, Partida;
    qint32 Proveedor = 0;
    double UnidadesA = 0, UnidadesB = 0, UnidadesC = 0;
    QString FechaLote;
    QString Referencia;  // the customer reference of the line, as typed
    double Primario = 0;  // the line key, 0 until first posted

    // The line as the lines dataset holds it, and back (only the columns the dataset has).
    static TLineaVentas DeConjunto(const fb::DataSet& ds);
    void AlConjunto(fb::DataSet& ds) const;
};

// The company rates of classes 1 to 5.
struct TTiposIva {
    double Iva[5] = {};
    static TTiposIva DeEmpresa();  // from the company record
};

class ReglasLineasVentas {
public:
    ReglasLineasVentas(TDMFactu& factu, const OpcionesVentas& opciones);

    // --- plain rules ---

    // Up to 31 August 2012 the rates 21 and 10 were 18 and 8.
    static double IvaEnFecha(double iva, const QDate& fecha);
    // The VAT class of a rate, a later match winning; a rate that matches nothing keeps `actual`.
    static QString ClaseIva(double iva, const TTiposIva& tipos, const QString& actual);
    // A rate other than 0 must be one of the company's or one of 8 and 18.
    static bool IvaDefinido(double iva, const TTiposIva& tipos);
    // The "Mts." and "Pzs." conversions of the factor column; other factors leave the line.
    static void ConvierteUnidades(TLineaVentas& l, const TArticuloLinea& a);
    // The line amount as the lines dataset works it out.
    static void CalculaImporte(TLineaVentas& l, const TDMFactu::TAjustesLinea& ajustes);

    // --- with the database ---

    // The article of a code or of any of its three bar codes; nothing when there is none or the
    // read failed (logged).
    std::optional<TArticuloLinea> LeeArticulo(const QString& codigo, const QString& periodo, qint32 almacen);

    // The article typed in the line: refused (false) with the system's message when it does not
    // exist and no article is created by `alta` (the screen's offer to add it; may be empty). On
    // success the line takes the article's data; `nueva` also takes price, VAT and units.
    using AltaArticulo = std::function<bool(const QString& codigo)>;
    bool ValidaArticulo(TLineaVentas& l, const QString& codigo, const TClienteLinea& cliente,
                        const TCabeceraLinea& cabecera, bool nueva, const AltaArticulo& alta = {});
    // Steps 2 to 9 of reading an article into the line (the article already read). `nueva`: price
    // and VAT are taken (a new line or another article); `insertando`, when given, says whether the
    // line is being inserted (the customer's last price goes only there), else `nueva` says it.
    void AplicaArticulo(TLineaVentas& l, const TArticuloLinea& a, const TClienteLinea& cliente,
                        const TCabeceraLinea& cabecera, bool nueva, std::optional<bool> insertando = {});

    // Price and discount of tariff t (1 to 10): the article's tariff, 9 the customer's special
    // price, 10 the last purchase price; then the family rate when TarifaFamiliaLV is on, and the
    // article's and the customer's discounts. False after an error box.
    bool CargaPrecioTarifa(TLineaVentas& l, int t, const TArticuloLinea& a, const TClienteLinea& cliente,
                           const TCabeceraLinea& cabecera);
    // The tariff column validated with `texto`: "R" in any case the agent's price by quantity, "H"
    // a price from the sales extract (`padre` for its window), a number its tariff price. False
    // when refused, after the system's message.
    bool PrecioPorTarifa(TLineaVentas& l, const QString& texto, const TArticuloLinea& a,
                         const TClienteLinea& cliente, const TCabeceraLinea& cabecera, bool nueva,
                         QWidget* padre = nullptr);

    // The VAT check of the rate column: false after the warning.
    bool ValidaIva(double iva) const;

    // --- checks of single columns (ReglasComprobacionesLinea.cpp) ---

    // A typed plate must exist: false after "Matrícula No Valida ...". The empty cell (the vehicle
    // search) belongs to the screen.
    bool ValidaVehiculoLinea(TLineaVentas& l, const QString& matricula);
    // A non-zero operator must be account "465" and its number in six digits: false after the
    // warning "Operario No Valido ..", also for 0 (what the accounts search left when nothing fit).
    bool ValidaOperario(TLineaVentas& l, qint32 operario);
    // The counter-account a line is saved with: its own, else the article's, else the company's
    // default; the user's sales account wins over all of them.
    QString ContrapartidaLinea(const TLineaVentas& l, const TCabeceraLinea& cabecera);

    const TArticuloLinea& UltimoArticulo() const { return ultimo_; }
    const TTiposIva& Tipos() const { return tipos_; }
    void PonTipos(const TTiposIva& t) { tipos_ = t; }

private:
    TDMFactu& factu_;
    const OpcionesVentas& op_;
    TTiposIva tipos_;
    TArticuloLinea ultimo_;
};

}  // namespace ventas
