// The order screen's side of the development of product lines and of the line clipboard: the grid's
// copy and paste events, the model import of the option menu and the development the line grid
// asks for after posting a product line. Each command runs in one transaction; a failure is shown.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/orders/CopiaLineasPedidos.h"
#include "ClienteServidor/Facturacion/orders/DesarrolloProductos.h"

class THPEDIDOSVENTAS;

class DesarrolloPedidosPantalla : public QObject {
    Q_OBJECT
public:
    explicit DesarrolloPedidosPantalla(THPEDIDOSVENTAS& f);

    // Hooks the grid's copy and paste, the option-menu entries and the line grid's development.
    void Conecta();

    // The product line just posted developed on `nivel` levels.
    void Desarrolla(int nivel);
    void CopiaLineas();
    void PegaLineas(bool modelo, bool opcionales);
    // The model's header texts go with its lines, in the same transaction.
    void PegaLineas(bool modelo, bool opcionales, const QStringList& textosCabecera);
    void ImportaModelo(bool opcionales);

    pedidos::DesarrolloProductos& Desarrollo() { return desarrollo_; }
    pedidos::CopiaLineasPedidos& Copia() { return copia_; }

private:
    // The lines and the header in browse on a document.
    bool EnConsulta() const;

    THPEDIDOSVENTAS& f_;
    pedidos::DesarrolloProductos desarrollo_;
    pedidos::CopiaLineasPedidos copia_;
};
