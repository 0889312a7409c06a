// Two pages of the inventory form: the price history of articles ("Precios Articulos") and the
// stock held by collaborators ("Colaboradores"). The inventory form adds the pages to its page
// control; the collaborators are read when the pages are made; the listings are TablasPreciosArticulos' and
// StockColaboradores'.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/stock/StockColaboradores.h"
#include "ClienteServidor/Facturacion/negocio/stock/TablasPreciosArticulos.h"
#include "ClienteServidor/Facturacion/stock/CamposListadosStock.h"

class QWidget;
class TIBBoton;
class TIBEditGet;
class TIBXComboGet;

class PaginasPreciosColaboradores : public QObject {
    Q_OBJECT
public:
    explicit PaginasPreciosColaboradores(QWidget* Formulario);
    ~PaginasPreciosColaboradores() override;

    QWidget *TabPreciosArticulos, *TabColaboradores;

    TIBEditGet *PArticuloD, *PArticuloH, *PFamiliaD, *PFamiliaH, *PReferenciaD, *PReferenciaH, *PCodigoD, *PCodigoH,
        *PFechaD, *PFechaH;
    TIBXComboGet* CComprasVentas;
    TIBBoton *PProcesar, *PCerrar;

    TIBEditGet *CArticuloD, *CArticuloH, *CFamiliaD, *CFamiliaH, *CBarras2D, *CBarras2H, *CFechaD, *CFechaH;
    TIBXComboGet* CColaboradores;
    TIBBoton *CProcesar, *CCerrar;

    CamposListadosStock::Ventanas Ventanas;

    // "Todos" and every collaborator by code; a failed read leaves "Todos" and says so.
    void LlenaColaboradores();
    TablasPreciosArticulos::TFiltro FiltroPrecios() const;
    StockColaboradores::TFiltro FiltroColaboradores() const;

    void PProcesarClick();
    void CProcesarClick();

private:
    QWidget* CreaPrecios();
    QWidget* CreaColaboradores();
    void Cierra();

    QWidget* formulario_;
    // The pages, freed here while no form has taken them.
    std::vector<QPointer<QWidget>> paginas_;
};
