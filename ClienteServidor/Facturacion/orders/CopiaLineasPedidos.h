// Copying order lines into the process's line clipboard and pasting them into the current
// document: each pasted line gets a new key and the current header; an article line takes the
// current customer's VAT and price; budget items take their units from the header's measures; in a
// quote from a model a product line gives way to its components. A model's lines reach the
// clipboard the same way before they are pasted. Rows keep a "|" inside a value; rows of another
// grid layout are refused whole; a paste is all or none.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"

class LineasPedidosPantalla;
class TDMFactu;
class TDMPedidos;
namespace fb {
class DataSet;
}

namespace pedidos {

class CopiaLineasPedidos {
public:
    CopiaLineasPedidos(PantallaPedidos& p, LineasPedidosPantalla& lineas);

    // The lines at those bookmarks, in that order, become the clipboard.
    void CopiaLineas(const QList<int>& marcas);
    // The clipboard appended to the current document in one transaction; the lines are read again
    // on the last one. Rows of another layout are refused before anything is written (thrown, with
    // the system's message); any failure undoes the whole paste and is passed on. The number of
    // lines kept. `modelo`: the rows come from a model; `opcionales`: budget items take their own
    // price and the second VAT rate. Non-empty `textosCabecera` become the header's Texto1 to
    // Texto3 in the same transaction.
    int PegaLineas(bool modelo, bool opcionales, const QStringList& textosCabecera = {});

    // The lines of the model's header (by key) as clipboard rows of the lines dataset's layout, and
    // its Texto1 to Texto3; false when no header has that model number.
    bool LeeModelo(const QString& modelo, QStringList& filas, QStringList& textos);

    // The units of a budget-item line from the header's measures by the item's measure kind
    // ("Metros", "Cañas", "Cenefa", "Coronación"); other kinds keep `unidades`.
    static double UnidadesPartida(const QString& multiplicador, double unidadesPresupuesto, double unidades,
                                  double aCuenta1, double aCuenta2, double aCuenta5);

    // The budget-item lines pasted into a quote from a model, whose master text is to be copied.
    struct TTextoPendiente {
        QString Partida;
        double Primario = 0;
    };
    const QList<TTextoPendiente>& TextosPendientes() const { return textos_; }

private:
    void Reprecia(fb::DataSet& ds);
    void Partida(PedidosVentas::TrabajoLineas& t, fb::DataSet& ds, bool opcionales);
    int AnadeComponentes(PedidosVentas::TrabajoLineas& t, fb::DataSet& ds);

    PantallaPedidos& p_;
    LineasPedidosPantalla& lineas_;
    QList<TTextoPendiente> textos_;
};

}  // namespace pedidos
