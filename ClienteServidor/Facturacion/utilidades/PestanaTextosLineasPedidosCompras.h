// The texts, prices and discounts used before in the purchase-order lines of one article
// (CodigoBusqueda), optionally only those containing the window's filter text. Enter on a row
// hands its price, discount and text back through the search fields and closes with OK; Ctrl+B
// asks for a new filter; Esc closes with Cancel.
#pragma once

#include <QStringList>
#include <memory>

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class FuenteDatos;
class TIBDataGet;
class TIBGridGet;
namespace fb {
class Transaction;
class TransactionGuard;
}  // namespace fb

class PestanaTextosLineasPedidosCompras : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaTextosLineasPedidosCompras(THVARIOSFACTURACION& Forma);
    ~PestanaTextosLineasPedidosCompras() override;

    // The statement of the list for the filter given (empty: no filter).
    static QStringList SentenciaTextos(const QString& Filtro);

    std::unique_ptr<fb::Transaction> TTextos;
    std::unique_ptr<TIBDataGet> FTextos;
    FuenteDatos* STextos = nullptr;
    TIBGridGet* BTextos = nullptr;

    // Opens the list of the article in CodigoBusqueda with the window's filter; a database error
    // is shown and leaves the list empty.
    void CargaTextosPedidosCompras();
    // The current row's price, discount (empty counts 0) and text into the search fields, and
    // the window closes with OK. Nothing without a row.
    void Elige();
    // Asks for the filter text; a text given becomes the filter and the list reloads.
    void PideFiltro();

    bool Tecla(int Tecla, Qt::KeyboardModifiers Shift) override;
    bool Buscar(QWidget* Control) override;
    void Activada() override;

private:
    std::unique_ptr<fb::TransactionGuard> lectura_;  // the list's read, ended when it reloads or goes
};
