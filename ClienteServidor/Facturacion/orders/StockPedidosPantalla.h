// The read-only aids around the order lines: the line's texts beside the article's name, the
// stock fields of the tiles page, the page "Datos Extra", and the figures of the last
// minimum-stock check. Owned by the form, which fills them (StockPedidosPantalla.cpp).
#pragma once

#include <QMap>
#include <QObject>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/pedidos/StockPedidos.h"

class QGroupBox;
class QLineEdit;
class THPEDIDOSVENTAS;

class PanelStockPedidos : public QObject {
    Q_OBJECT
public:
    // Lays its fields into the form's pages.
    explicit PanelStockPedidos(THPEDIDOSVENTAS& f);

    QLineEdit* ELineasTexto = nullptr;
    QLineEdit *EStockB = nullptr, *EServirB = nullptr, *ERecibirB = nullptr, *EReservadasB = nullptr,
              *EVirtualB = nullptr;
    QGroupBox *GBCabecera = nullptr, *GBCliente = nullptr;
    QMap<QString, QLineEdit*> CamposExtra;  // the page's fields by name

    // The last minimum check's figures (all 0 when the article had no stock row).
    pedidos::TMinimosArticulo Minimos;

    // Empties every stock field.
    void VaciaStock();
    // The below-minimum purchase form with the check's figures; tests put their own.
    std::function<void(const pedidos::TMinimosArticulo&)> AbreBajoMinimos;

private:
    void CreaNombreArticulo(THPEDIDOSVENTAS& f);
    void CreaStockAzulejo(THPEDIDOSVENTAS& f);
    void CreaPaginaExtra(THPEDIDOSVENTAS& f);
};
