// The header grid of the sales document screen: who may edit a header, the check of each column as
// it is left, what choosing a customer fills in, and what is completed before a header is posted.
// The rules themselves are ReglasCabeceraVentas'; this part reads the grid and writes it back.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class PantallaVentas;
class ReglasCabeceraVentas;
struct TCampoCabecera;
namespace fb {
class DataSet;
class Field;
}  // namespace fb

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
    // The post of the header (the grid's AlPost): a new one takes its key and free numbers in the
    // same transaction as its row; a failure throws and leaves the header as typed, in insert.
    void GrabaCabecera();

    // The customer of the header: code 0 opens the search; refused (false) as the grid shows it.
    bool ValidaCliente(int Codigo);
    // Reads the header's customer into the screen's state and, on a new header, into the header.
    void CargaCliente();
    // The header's payment method and its medium into the screen's state.
    void CargaFormaPago();
    // Choice of the VAT nature of an export document (1 to 9) into the header's Exportacion.
    void EligeNaturalezaIva();

    // The generic search on the request, shown modally with the search text given: the chosen
    // row, nothing on a cancel. Tests put their own here.
    std::function<std::optional<ResultadoBusqueda>(const PeticionBusqueda& Peticion, const QString& Texto)>
        AbreBusqueda;
    // The list of VAT natures; empty: none chosen. Tests put their own here.
    std::function<QString()> EligeNaturaleza;
    // The generic search of a kind on the header's request: the chosen row, nothing on a cancel;
    // the screen's own commands use it too.
    std::optional<ResultadoBusqueda> Busca(int tipo, const QString& texto = QString());

private:
    ReglasCabeceraVentas& Reglas();
    fb::DataSet& Cabecera() const;
    fb::Field* Campo(const QString& nombre) const;  // null when the table lacks it
    QString Texto(const QString& nombre) const;
    qint32 Entero(const QString& nombre) const;
    void Pon(const QString& nombre, const QString& valor);
    void PonEntero(const QString& nombre, qint64 valor);
    void PonReal(const QString& nombre, double valor);
    bool Mostrada(const QString& nombre) const;  // the header grid shows the column
    bool Insertando() const;
    void Rechaza(const TCampoCabecera& r);
    // Reads the customer; false when there is none of that code (or it could not be read).
    bool LeeCliente();
    void ValidaCodigo(const QString& Columna, qint32 Codigo);
    void ValidaNumero(const QString& Columna);
    void ValidaReferencia(qint32 Codigo);
    void ValidaVehiculo(qint32 Codigo);
    void ValidaShipper(const QString& Columna, qint32 Codigo);
    void ValidaExportacion();

    PantallaVentas& p_;
    std::unique_ptr<ReglasCabeceraVentas> reglas_;
};
