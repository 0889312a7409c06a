// The line grid of the sales document screen: what a line takes from its article and tariff, the
// check of each column as it is left, the key and counter-account given before a line is posted,
// what follows a post (expiry dates, bills of materials, lots) and when a new line is refused. The
// rules themselves are ReglasLineasVentas', ReglasPreciosVentas' and ReglasEnvasesLinea'.
#pragma once

#include <QString>

class CabeceraVentasPantalla;
class PantallaVentas;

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
    void BLinVentasAlCancelar();
    void BLinVentasAlBorrarFila();
    void BLinVentasEnter();

    // The article column with the typed code (empty: the search opens); false when refused.
    bool ValidaArticulo(const QString& Codigo);
    // The location column: "BUSCA" opens the location search.
    void ValidaUbicacion(const QString& Texto);
    // The customer-reference search of a line (restricted to the header's customer).
    void BuscaReferenciaLinea();
    // The lot window for the line's article; OK writes Lote and FechaLote.
    void BuscaLote();

private:
    PantallaVentas& p_;
    CabeceraVentasPantalla& cabecera_;
};
