// "Albaranes Facturas Filtro": narrows the documents a document screen browses by rewriting the
// select of the screen's shared header dataset and reopening it read-only. One page per caller
// (sales, orders, laboratory) and a list page for the sales and the orders matches. OK: the
// filter is in place; Cancel: the caller goes back to its own list.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/ventas/SentenciasFiltro.h"
#include "IBObjetos/core/ComponentesEntrada.h"

class FuenteDatos;
class QLabel;
class QPushButton;
class TIBDataGet;
class TIBEditGet;
class TIBGridGet;
class TIBPaginaControlGet;
class TIBXComboGet;

class THSALIDASFILTRO : public QDialog {
    Q_OBJECT
public:
    explicit THSALIDASFILTRO(QWidget* parent = nullptr);
    ~THSALIDASFILTRO() override;

    QLabel* Etiqueta;
    TIBPaginaControlGet* PFiltro;
    QWidget *TSalidas, *TPedidos, *TabFiltroKestrima, *TFiltro, *TFiltroPedidos;

    // Sales page.
    TIBEditGet *EFacturaD, *EFacturaH, *EAlbaranD, *EAlbaranH, *ECodigoD, *ECodigoH, *EFechaFacturaD,
        *EFechaFacturaH, *EFechaAlbaranD, *EFechaAlbaranH, *EImporteD, *EImporteH;
    TIBXComboGet *CListada, *CCerrada, *CPagada, *CContabilizada, *COrden;
    QPushButton *FBProcesar, *FBVolver, *BExtracto;

    // Orders page.
    TIBEditGet *EPedidoD, *EPedidoH, *EPresupuestoD, *EPresupuestoH, *EProformaD, *EProformaH, *EReservaD,
        *EReservaH, *EFechaPedidoD, *EFechaPedidoH, *EFechaEntregaD, *EFechaEntregaH, *ECodigoPedidoD,
        *ECodigoPedidoH, *EImportePedidoD, *EImportePedidoH;
    TIBXComboGet *COrdenPedido, *CEstadoPedido;
    QPushButton *FBProcesarPedidos, *FBVolverPedidos, *BExtractoPedidos;

    // Laboratory page.
    TIBEditGet *PFacturaD, *PFacturaH, *PAlbaranD, *PAlbaranH, *PFechaFacturaD, *PFechaFacturaH, *PFechaAlbaranD,
        *PFechaAlbaranH, *PClinicaD, *PClinicaH, *PDoctorD, *PDoctorH, *PPacienteD, *PPacienteH, *PArticuloD,
        *PArticuloH;
    QPushButton *BProcesarKestrima, *BVolverKestrima;

    // List pages, over the dialog's own datasets, each on a transaction of its own.
    std::unique_ptr<TIBDataGet> XCabVentas, XCabPedidosVentas;
    FuenteDatos *SXCabVentas, *SXCabPedidosVentas;
    TIBGridGet *BFiltro, *BFiltroPedidos;

    // What each page holds now.
    FiltroVentas ValoresVentas() const;
    FiltroPedidos ValoresPedidos() const;
    FiltroLaboratorio ValoresLaboratorio() const;

    // Rewrite and reopen the caller's header dataset; false, with the user told, when it failed.
    bool FiltraVentas();
    bool FiltraPedidos();
    bool FiltraLaboratorio();

    void FBProcesarClick();
    void BExtractoClick();
    void FBProcesarPedidosClick();
    void BExtractoPedidosClick();
    void BProcesarKestrimaClick();
    void FBVolverClick();
    void FBVolverPedidosClick();
    // Enter and Escape on a list page.
    void ListaIntro();
    void ListaEscape();

    // The searches the fields open; tests put their own. The generic searches of customers and of
    // the laboratory (50 patients, 51 clinics, 52 doctors) give the chosen row, nothing on a
    // cancel; the date picker is true when a date was chosen, left in the shared date fields.
    BuscadorGeneral AbreBusquedaClientes;
    std::function<bool()> AbreFecha;
    BuscadorGeneral AbreBusquedaLaboratorio;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* CreaPaginaVentas();
    QWidget* CreaPaginaPedidos();
    QWidget* CreaPaginaLaboratorio();
    QWidget* CreaPaginaLista(const char* nombre, TIBGridGet*& rejilla, FuenteDatos* fuente);
    void ConectaBusquedas();
    void BuscaCliente(TIBEditGet* campo, TIBEditGet* desde, TIBEditGet* hasta);
    void BuscaFecha(TIBEditGet* campo, bool conAno, TIBEditGet* hasta = nullptr);
    void BuscaLaboratorio(TIBEditGet* campo, int tipo, TIBEditGet* hasta);
    void SaleLaboratorio(TIBEditGet* campo);
    using Filtrado = std::function<void(TIBDataGet&, SentenciasFiltro::Apertura)>;
    bool Reabre(TIBDataGet& cabecera, const Filtrado& filtrado);
    void MuestraLista(TIBDataGet& lista, QWidget* pagina, TIBGridGet* rejilla);
    core::ComponentesFormulario Componentes() const;
    void GuardaFiltros();
    void FocoPagina();

    Filtrado ultima_;  // the last filter, for the list page
};
