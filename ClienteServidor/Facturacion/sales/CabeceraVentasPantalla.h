// The header grid of the sales document screen: who may edit a header, the check of each column as
// it is left, what choosing a customer fills in, and what is completed before a header is posted.
// The rules themselves are ReglasCabeceraVentas'; this part reads the grid and writes it back.
#pragma once

#include <QString>

class PantallaVentas;

class CabeceraVentasPantalla {
public:
    explicit CabeceraVentasPantalla(PantallaVentas& p);
    ~CabeceraVentasPantalla();

    // Assigns the header grid's events to the handlers below.
    void Conecta();

    // The handlers (true or nothing: the grid goes on; a refusal sets the grid's Valid and message).
    bool BCabVentasAlEditar();
    void BCabVentasAlValidarCampo(const QString& Campo, int ValorEntero, const QString& ValorString);
    void BCabVentasAntesValidarRegistro();
    void BCabVentasAlCogerColumna(const QString& Campo);

    // The customer of the header: code 0 opens the search; refused (false) as the grid shows it.
    bool ValidaCliente(int Codigo);
    // Reads the header's customer into the screen's state and, on a new header, into the header.
    void CargaCliente();
    // The header's payment method and its medium into the screen's state.
    void CargaFormaPago();

private:
    PantallaVentas& p_;
};
