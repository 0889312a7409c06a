// "Listado Documentos Compras": purchase entries and delivery notes printed in batches with their
// stored designs (the main page), and the promissory notes or cheques of purchase receipts with
// the design of a bank (the "Pagarés" page). The runs are ImpresionDocumentosCompras'; the form
// gathers the ranges and choices.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionDocumentosCompras.h"

class QAction;
class QLabel;
class TIBBoton;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;

class TLDOCUMENTOSCOMPRAS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int TipoDocumento READ TipoDocumento WRITE PonTipoDocumento)
public:
    explicit TLDOCUMENTOSCOMPRAS(QWidget* parent = nullptr);
    ~TLDOCUMENTOSCOMPRAS() override;

    // The generic search; THBUSCARGENERAL by default.
    BuscadorGeneral Busca;
    // The date picker: true when a date was chosen (left in the shared FechaBusqueda and
    // FechaCompletaBusqueda).
    std::function<bool()> AbreFecha;

    // The runs and their printers; tests set its output choice.
    ImpresionDocumentosCompras Impresion;

    TIBPaginaControlGet* PListaDocumentosCompras = nullptr;
    QWidget *TEntradasAlbaranesPedidos = nullptr, *TRecibos = nullptr;
    QLabel* Etiqueta = nullptr;
    TIBMenuCombo* MCListadosCompras = nullptr;
    QAction *EntradasAlbaranesPedidos = nullptr, *Recibos = nullptr;
    TIBEditGet *EPedidoD = nullptr, *EPedidoH = nullptr, *EAlbaranD = nullptr, *EAlbaranH = nullptr,
               *EEntradaD = nullptr, *EEntradaH = nullptr, *ECodigoD = nullptr, *ECodigoH = nullptr,
               *EFechaD = nullptr, *EFechaH = nullptr;
    TIBXComboGet *COrden = nullptr, *CListado = nullptr, *CAlmacenes = nullptr;
    TIBBoton *FBProcesar = nullptr, *FBVolver = nullptr;
    // Promissory notes.
    TIBEditGet *CEntradaD = nullptr, *CEntradaH = nullptr, *CCodigoD = nullptr, *CCodigoH = nullptr,
               *CFechaD = nullptr, *CFechaH = nullptr;
    TIBXComboGet* CBancos = nullptr;
    TIBBoton *BProcesarPagares = nullptr, *IBBoton2 = nullptr;

    int TipoDocumento() const { return tipo_; }
    // 1 delivery notes, 2 entries, 3 receipts: greys the ranges the kind does not use and fills
    // the order choices.
    void PonTipoDocumento(int Tipo);

    TFiltroDocumentosCompras Filtro() const;
    TFiltroPagares FiltroPagares() const;

    void FBProcesarClick();
    void BProcesarPagaresClick();
    void EntradasAlbaranesPedidosExecute();
    void RecibosExecute();

private:
    QWidget* CreaPrincipal();
    QWidget* CreaPagares();
    void LeeOpcionesLineas();
    void CargaAlmacenesBancos();
    void RecuperaFiltros();
    void GuardaFiltros();

    int tipo_ = 0;
};
