// The sales screen's lines dataset as the service ends its work: many lines changed or deleted in
// one go, what the grid left kept or undone.
#include <algorithm>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "IBObjetos/db/DataSet.h"

void DocumentosVentas::CambiaLineas(fb::DataSet& Lineas, const std::function<void(fb::Transaction&)>& Trabajo,
                                    double primario) {
    negocio::TrabajoEnLineas(Lineas, Trabajo, primario);
}

void DocumentosVentas::BorraLineas(fb::DataSet& Lineas, QList<int> Marcas) {
    // From the last row back, so that a deletion does not move the rows still to delete.
    std::sort(Marcas.begin(), Marcas.end(), std::greater<int>());
    CambiaLineas(Lineas, [&](fb::Transaction&) {
        for (const int marca : Marcas) {
            Lineas.gotoBookmark(marca);
            Lineas.remove();
        }
    });
}

void DocumentosVentas::ConfirmaLineas(fb::DataSet& Lineas) { negocio::ConfirmaRetenida(Lineas); }

void DocumentosVentas::DeshazLineas(fb::DataSet& Lineas) { negocio::DeshazRetenida(Lineas); }
