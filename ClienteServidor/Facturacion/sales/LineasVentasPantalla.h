// The line grid of the sales document screen: what a line takes from its article and tariff, the
// check of each column as it is left, the key and counter-account given before a line is posted,
// what follows a post (expiry dates, bills of materials, lots) and when a new line is refused. The
// rules themselves are ReglasLineasVentas', ReglasPreciosVentas' and ReglasEnvasesLinea'.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"
#include "IBObjetos/db/Reintentos.h"

class CabeceraVentasPantalla;
class PantallaVentas;
class QWidget;

namespace ventas {
class ReglasPreciosVentas;
class ReglasEnvasesLinea;
}  // namespace ventas

class LineasVentasPantalla {
public:
    LineasVentasPantalla(PantallaVentas& p, CabeceraVentasPantalla& cabecera);
    ~LineasVentasPantalla();

    // Assigns the line grid's events to the handlers below.
    void Conecta();

    void BLinVentasAlValidarCampo(const QString& Campo, int ValorEntero, const QString& ValorString);
    void BLinVentasAntesValidarRegistro();
    void BLinVentasAlValidarRegistro();
    bool BLinVentasAlInsertar();  // false: the new line is refused
    // In studies mode the line is changed in the studies dialog; false: the grid does not edit it.
    bool BLinVentasAlEditar();
    void BLinVentasAlCancelar();
    void BLinVentasEnter();
    // A line typed with VAT-inclusive prices shows that price again while it is edited.
    void BLinVentasDespuesEditar();

    // The article column with the typed code (empty: the search opens); false when refused.
    bool ValidaArticulo(const QString& Codigo);
    // The location column: "BUSCA" opens the location search.
    void ValidaUbicacion(const QString& Texto);
    // The customer-reference search of a line (restricted to the header's customer).
    void BuscaReferenciaLinea();
    // The lot window for the line's article; OK writes Lote and FechaLote.
    void BuscaLote();

    // Cost level 1 to 3 of UNIDADESA..C: a value of 0 opens the production-line search.
    void ValidaNivelCoste(int nivel, double valor);
    // A line's customer reference: its notes, name, price and reduced VAT; false when not found.
    bool ValidaReferenciaLinea(qint32 codigo);
    // The operator column: 0 opens the accounts search; false when refused.
    bool ValidaOperario(qint32 operario);
    // The lines of the current product line's bill of materials, added to the document: each
    // component's units times the product's units (decimals kept); with the product unpriced,
    // each component priced from its own tariff of the product line's number.
    void DesarrollaEscandallo();
    // A component line priced from the component's tariff 1 to 8 (price, VAT, discount with
    // DescuentoArticuloLV, net of VAT with prices typed with VAT); any other tariff leaves it.
    void PonPrecioTarifaComponente(ventas::TLineaVentas& l, const QString& componente, int tarifa);
    // Posts the line being typed, again while another workstation holds the rows it touches.
    void GrabaLinea();

    // The searches the grid opens, by kind (2 articles, 37 vehicles, 44 accounts, 47 locations,
    // 74 production lines): the chosen row, nothing on a cancel. Tests put their own here.
    BuscadorGeneral AbreBusqueda;
    // The bill-of-materials kind of search (THBUSCARCOMPUESTO); 1 when chosen.
    std::function<int()> AbreBusquedaCompuesta;
    // Expiry dates of a posted line (line key, article); tests put their own here.
    std::function<void(double primario, const QString& articulo)> AbreCaducidades;
    fb::WritePolicy Politica;

    ventas::ReglasLineasVentas& Reglas() { return *reglas_; }
    ventas::TClienteLinea ClienteLinea() const;
    ventas::TCabeceraLinea CabeceraLinea() const;

private:
    // The current line into plain values and back, with the amount worked out again.
    ventas::TLineaVentas Linea() const;
    void PonLinea(const ventas::TLineaVentas& l, bool recalcula = false);
    void Recalcula();
    void Rechaza(const QString& texto = QString());
    bool Nueva() const;
    void MuestraStock(const ventas::TArticuloLinea& a);
    void ConvierteFactor(const QString& factor);
    void AvisosStock(double unidades);
    void CargaPrecioTarifa(const QString& texto, int numero);
    // Whether the document's lines may be changed: refused (after the warning), closed but let
    // through, or open.
    enum class Modificacion { Rehusada, Cerrado, Abierto };
    Modificacion DocumentoModificable() const;
    // The studies dialog on the current line, prepared by that method; the grid's own action is
    // then refused (false).
    bool AbreEstudios(const char* modo);
    // Step 2 of the before-post: the new line's key; 0 after the error box.
    double NuevaClave();

    PantallaVentas& p_;
    CabeceraVentasPantalla& cabecera_;
    std::unique_ptr<ventas::ReglasLineasVentas> reglas_;
    std::unique_ptr<ventas::ReglasPreciosVentas> precios_;
    std::unique_ptr<ventas::ReglasEnvasesLinea> envases_;
    bool errorAntesGrabar_ = false;  // the before-post failed: the line is not posted
    double entreLineas_ = 0;         // the in-between key of the line being posted
};
