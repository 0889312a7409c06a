// "Articulos Compras": the statistics of purchased articles (totals by dates or by months, per
// article, family, supplier or agent) and the detail of the purchase lines on the first page; the
// lines of one supplier delivery-note number ("Matrícula") on the second. The tabs are hidden: the
// process menu turns the pages. Statements and runs are EstadisticaComprasArticulos' and
// DetalleLineasCompras'; the form gathers the choices and prints.
#pragma once

#include <QDialog>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/compras/DetalleLineasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/EstadisticaComprasArticulos.h"
#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/ui/RangosListado.h"

class IBQReportGet;
class QAction;
class TIBBoton;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;

class TLARTICULOSCOMPRAS : public QDialog {
    Q_OBJECT
public:
    explicit TLARTICULOSCOMPRAS(QWidget* parent = nullptr);
    ~TLARTICULOSCOMPRAS() override;

    TIBMenuCombo* MCTabularesCompras = nullptr;
    QAction *ArticulosCompras = nullptr, *ArticulosMatriculas = nullptr;
    TIBPaginaControlGet* PArticulosCompras = nullptr;
    QWidget *TabArticulosCompras = nullptr, *TabArticulosCamion = nullptr;

    // The first page.
    TIBEditGet *EArticuloD = nullptr, *EArticuloH = nullptr, *EFamiliaD = nullptr, *EFamiliaH = nullptr,
               *EReferenciaD = nullptr, *EReferenciaH = nullptr, *ECodigoProveedorD = nullptr,
               *ECodigoProveedorH = nullptr, *EFechaD = nullptr, *EFechaH = nullptr;
    TIBXComboGet *CRepresentantes = nullptr, *CAlmacenes = nullptr, *COrden = nullptr, *CAgrupar = nullptr,
                 *CColumnas = nullptr, *CTipo = nullptr, *CReferenciaCliente = nullptr, *CSubTotal = nullptr;
    TIBBoton *FBProcesar = nullptr, *FBVolver = nullptr;

    // The second page.
    TIBEditGet *MArticuloD = nullptr, *MArticuloH = nullptr, *MFamiliaD = nullptr, *MFamiliaH = nullptr,
               *MCodigoD = nullptr, *MCodigoH = nullptr, *MFechaD = nullptr, *MFechaH = nullptr;
    TIBXComboGet* MMatricula = nullptr;
    TIBBoton *BProcesarMatricula = nullptr, *IBBoton2 = nullptr;

    // The searches and the output choice this form opens; tests put their own. A search gives the
    // chosen row, nothing on a cancel; the date picker leaves its day and month in the shared
    // FechaBusqueda and answers whether one was chosen; the output choice answers false on a cancel.
    BuscadorGeneral AbreBusqueda;
    std::function<bool()> AbreFecha;
    std::function<bool(IBQReportGet&)> EligeSalida;

    // What the first page asks for, its empty fields given their defaults where the user sees them.
    EstadisticaComprasArticulos::TPeticion Peticion();
    // What the second page asks for, likewise.
    DetalleLineasCompras::TFiltroMatricula FiltroMatricula();

    // Handlers, callable without the window on screen.
    void FormCreate();
    void FBProcesarClick();
    void BProcesarMatriculaClick();
    void MMatriculaEnter();
    void ArticulosComprasExecute();
    void ArticulosMatriculasExecute();

private:
    QWidget* CreaPaginaCompras();
    QWidget* CreaPaginaCamion();
    void CargaAlmacenes();
    void CargaRepresentantes();
    void CargaReferenciasClientes();
    void ConfirmaFiltros();
    // The date picker's day and month into the searched date bound.
    montaje::BuscaRango FechaBuscada() const;
    core::ComponentesFormulario Componentes() const;
    void GuardaFiltros();

    bool conRepresentante_ = false;
    bool conReferenciaCliente_ = false;
};
