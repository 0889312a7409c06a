// The header grid of the sales order screen: the check of each column as it is left, numbers
// proposed per kind and series and kept unique, the customer load, what a new header receives and
// what runs before and after its post. The plain rules are ReglasCabeceraPedidos'.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class PantallaPedidos;
class ReglasCabeceraPedidos;
struct TCampoCabecera;
namespace fb {
class DataSet;
class Field;
}  // namespace fb

class CabeceraPedidosPantalla {
public:
    explicit CabeceraPedidosPantalla(PantallaPedidos& p);
    ~CabeceraPedidosPantalla();

    // Assigns the header grid's events to the handlers.
    void Conecta();

    // Reads the header's customer into the screen's state and, on a new header, into the header.
    void CargaCliente();

    // The generic search on the request, shown modally with the search text given: the chosen
    // row, nothing on a cancel. Tests put their own here.
    std::function<std::optional<ResultadoBusqueda>(const PeticionBusqueda& Peticion, const QString& Texto)>
        AbreBusqueda;
    // The customer card on a new account row with that code, modally; true when it closed with OK.
    // Tests put their own here.
    std::function<bool(qint32 Codigo)> AbreAltaCliente;

    // The grid's handlers (a refusal sets the grid's Valid and message).
    void BCabPedidosVentasAlValidarCampo(const QString& Campo, int ValorEntero, const QString& ValorString);
    void BCabPedidosVentasAlCogerColumna(const QString& Campo);
    void BCabPedidosVentasAlInsertar();
    void BCabPedidosVentasDespuesInsertar();
    void BCabPedidosVentasAlEditar();
    void BCabPedidosVentasDespuesEditar();
    void BCabPedidosVentasAntesValidarRegistro();
    // The post: a new header takes its key and free numbers in the same transaction as its row, and
    // a failure throws with the header left as typed, in insert; an edited one is written again
    // while another workstation holds the row.
    void BCabPedidosVentasAlPost();
    void BCabPedidosVentasAlValidarRegistro();
    void BCabPedidosVentasEnter();

    // The customer column: code 0 opens the search; false when refused.
    bool ValidaCliente(int Codigo);
    // A customer code that does not exist: refused unless the user creates the customer.
    bool AltaCliente();

private:
    ReglasCabeceraPedidos& Reglas();
    fb::DataSet& Cabecera() const;
    fb::Field* Campo(const QString& nombre) const;  // null when the table lacks it
    QString Texto(const QString& nombre) const;
    qint32 Entero(const QString& nombre) const;
    void Pon(const QString& nombre, const QString& valor);  // an empty text stores null
    void PonEntero(const QString& nombre, qint64 valor);
    void PonReal(const QString& nombre, double valor);
    bool Mostrada(const QString& nombre) const;  // the header grid shows the column
    bool TieneColumna(const QString& nombre) const;
    bool Insertando() const;
    bool Editando() const;
    void Rechaza(const TCampoCabecera& r);
    std::optional<ResultadoBusqueda> Busca(const PeticionBusqueda& peticion, const QString& texto = QString());
    std::optional<ResultadoBusqueda> Busca(int tipo, const QString& texto = QString());
    void ValidaNumero(const QString& Columna);
    void ValidaCodigo(const QString& Columna, const QString& Codigo);
    void ValidaReferencia(qint32 Codigo);
    void ValidaVehiculo(qint32 Codigo);
    void ValidaFecha();
    void PonBusqueda();
    void GrabaNueva();
    void GrabaEditada();

    PantallaPedidos& p_;
    std::unique_ptr<ReglasCabeceraPedidos> reglas_;
    bool nueva_ = false;  // the last post stored a new header
};
