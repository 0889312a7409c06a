// The inventory listings form "Inventario": one page at a time of the page control PInventario,
// chosen by the menu entry that opens it. Its inventory page lists the stock of a range of
// articles, now or between dates, for all warehouses or one; the run is InventarioStock's.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/stock/InventarioStock.h"

class IBQReportGet;
class QLabel;
class QWidget;
class TIBBoton;
class TIBEditGet;
class TIBPaginaControlGet;
class TIBXComboGet;

class TLINVENTARIO : public QDialog {
    Q_OBJECT
public:
    explicit TLINVENTARIO(QWidget* parent = nullptr);
    ~TLINVENTARIO() override;

    // The generic search run modally; THBUSCARGENERAL by default.
    BuscadorGeneral Busca;
    // The date picker run modally; true on OK (the day and month left in the UI environment).
    std::function<bool()> AbreFecha;
    // The output chosen for the listing; false when cancelled. The output dialog by default.
    std::function<bool(IBQReportGet&)> EligeSalida;

    QLabel* Etiqueta = nullptr;
    TIBPaginaControlGet* PInventario = nullptr;
    QWidget* TObligatorios = nullptr;
    TIBEditGet *EArticuloD = nullptr, *EArticuloH = nullptr, *EFamiliaD = nullptr, *EFamiliaH = nullptr;
    TIBEditGet *EReferenciaD = nullptr, *EReferenciaH = nullptr;
    TIBEditGet *ECodigoProveedorD = nullptr, *ECodigoProveedorH = nullptr, *EFechaD = nullptr, *EFechaH = nullptr;
    TIBXComboGet *COrden = nullptr, *CAgrupar = nullptr, *CComplejo = nullptr, *CAlmacenes = nullptr;
    TIBXComboGet *CUnidades = nullptr, *CColumnas = nullptr;
    TIBXComboGet *CFormatoAZ = nullptr, *CCalidadAZ = nullptr, *CColorAZ = nullptr, *CTipoAZ = nullptr;
    TIBBoton *FBProcesar = nullptr, *FBVolver = nullptr;
    // The other pages of the form, each with its own fields and runs.
    class PaginasEtiquetas* Etiquetas = nullptr;
    class PaginasPreciosColaboradores* PreciosColaboradores = nullptr;
    // The run number of the last inventory run.
    qint32 UsuarioInventario = 0;

    void FormCreate();
    void FBProcesarClick();
    void CargaAlmacenes();
    void CargaAtributosAzulejo();
    // The choices of the page as the run takes them.
    InventarioStock::TFiltroInventario Filtro() const;

private:
    void CreaControles();
    void GuardaFiltros();
    void RecuperaFiltros();

    std::vector<qint32> codigosAlmacenes_;
    bool azulejo_ = false;
};
