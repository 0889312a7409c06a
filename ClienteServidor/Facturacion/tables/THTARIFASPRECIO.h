// The family rate prices card "Mantenimiento Tarifas Precio": name and family on top, the nine
// sale prices, the last purchase price and the supplier on "General", the save on "Fin". One row
// of the shared family rates dataset that the caller has put into insert or edit.
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

class TIBBoton;

class THTARIFASPRECIO : public FichaFamilia {
    Q_OBJECT
public:
    explicit THTARIFASPRECIO(QWidget* parent = nullptr);

    // The generic search run modally: the chosen row, nothing on a cancel. THBUSCARGENERAL by default.
    BuscadorGeneral BuscaProveedor;

    // The family field is the card's code field: the callers enable and focus it.
    TIBGet* EFamilia = nullptr;
    QWidget* TGeneral = nullptr;
    TIBGet* EPrecio[9] = {};
    TIBGet* EPrecioUC = nullptr;
    TIBGet* EProveedor = nullptr;
    TIBBoton* BAvPag = nullptr;

    // Ctrl+B on the supplier: the search from the typed code; the chosen code into the field.
    void EProveedorAlBuscar();

    QString CodigoGrabacion() override;
    bool Valida() override;
    PasosGrabacion Pasos() override;
};
