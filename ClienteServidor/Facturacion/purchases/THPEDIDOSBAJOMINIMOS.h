// The below-minimum orders screen: its standard page runs the below-minimum or replenishment
// selection (PedidosBajoMinimos) as a listing or as purchase orders; the record-shop page prepares
// that proposal (PropuestaDisco) and opens its review; the supply-control page only shows one article's stock figures, filled
// by the sales-order screen. The tabs are hidden: the caller, the company option or the process
// menu picks the page.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/compras/PedidosBajoMinimos.h"
#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/print/ListadoTabla.h"
#include "IBObjetos/ui/RangosListado.h"

class IBQReportGet;
class QAction;
class QLabel;
class TIBBoton;
class TIBDataGet;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;
namespace fb {
class DataSet;
}

class THPEDIDOSBAJOMINIMOS : public QDialog {
    Q_OBJECT
public:
    explicit THPEDIDOSBAJOMINIMOS(QWidget* parent = nullptr);
    ~THPEDIDOSBAJOMINIMOS() override;

    QLabel* Etiqueta;
    TIBMenuCombo* MCPedidosBajoMinimos;
    QAction *PedidosBajoMinimos, *PedidosBajoMinimosEspecialDiscos;
    TIBPaginaControlGet* PPedidoBajoMinimo;
    QWidget *TPedidoNormal, *TPedidoDisco, *TabControlAprovisionamiento;

    // The standard page.
    TIBEditGet *EArticuloD, *EArticuloH, *EFamiliaD, *EFamiliaH, *EReferenciaD, *EReferenciaH, *ECodigoD, *ECodigoH,
        *ESeriePedido, *EFechaPedido, *EFechaD, *EFechaH;
    TIBXComboGet *CTipoPedido, *CPosicion;
    TIBBoton *FBProcesar, *FBVolver;

    // The record-shop page.
    TIBEditGet *BArticuloD, *BArticuloH, *BFamiliaD, *BFamiliaH, *BReferenciaD, *BReferenciaH, *BProveedorD,
        *BProveedorH, *EMes;
    TIBBoton *BProcesarDisco, *BCerrarDisco, *BUltimo;

    // The supply-control page.
    TIBEditGet *EActuales, *EMinimos, *EServir, *ERecibir, *EReales, *EFaltas;
    TIBBoton* BVolverAprovisionamiento;

    // The searches and the listing's output choice this form opens; tests put their own. A search
    // gives the chosen row, nothing on a cancel; the date picker leaves its day and month in the
    // shared FechaBusqueda and answers whether one was chosen; the output choice answers false on
    // a cancel.
    BuscadorGeneral AbreBusqueda;
    std::function<bool()> AbreFecha;
    std::function<bool(IBQReportGet&)> EligeSalida;

    // What the standard page holds, its still-empty "to" fields filled first.
    TCondicionesBajoMinimos Condiciones();

    // The listing of a rule as a table over the rows of Datos (a below-minimum row's supplier
    // name is read from it).
    static listados::Definicion DefinicionListado(TReglaBajoMinimos Regla, const fb::DataSet* Datos);

    // Handlers.
    void FormCreate();
    void FBProcesarClick();
    void BProcesarDiscoClick();
    void BUltimoClick();
    void PedidosBajoMinimosExecute();
    void PedidosBajoMinimosEspecialDiscosExecute();
    void CTipoPedidoEnter();
    void CTipoPedidoExit();
    void CPosicionEnter();
    void CPosicionExit();
    void EMesEnter();
    void EMesExit();

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    QWidget* CreaPaginaNormal();
    QWidget* CreaPaginaDisco();
    QWidget* CreaPaginaAprovisionamiento();
    // The date picker's day and month into the searched date, with the period's year when ConAnio.
    montaje::BuscaRango FechaBuscada(bool ConAnio) const;
    void Genera(const TCondicionesBajoMinimos& c);
    void Lista(const TCondicionesBajoMinimos& c);
    core::ComponentesFormulario Componentes() const;
    void GuardaFiltros();

    std::unique_ptr<TIBDataGet> XArticuloReposicion;
};
