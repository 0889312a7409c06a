// The sales screen's lines dataset as the service ends its work: many lines changed in one go,
// what the grid left kept or undone.
#include <functional>

#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/db/DataSet.h"

void DocumentosVentas::CambiaLineas(fb::DataSet& Lineas, const std::function<void(fb::Transaction&)>& Trabajo,
                                    double primario) {
    negocio::TrabajoEnLineas(Lineas, Trabajo, primario);
}

void DocumentosVentas::ConfirmaLineas(fb::DataSet& Lineas) { negocio::ConfirmaRetenida(Lineas); }

void DocumentosVentas::DeshazLineas(fb::DataSet& Lineas) { negocio::DeshazRetenida(Lineas); }
