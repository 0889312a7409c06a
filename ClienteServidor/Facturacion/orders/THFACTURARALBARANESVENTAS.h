// The delivery-note invoicing form: its frame of pages (the main menu's presets pick one), the
// process menu, and the general page whose "Procesar" runs FacturacionAlbaranes. The other pages
// carry their captions only; their content comes with their own work.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListasFacturacion.h"
#include "ClienteServidor/Facturacion/shell/FormularioFacturacion.h"

class FuenteDatos;
class QLabel;
class TIBGridGet;
class ImpresionFacturas;
class TIBReportDocGet;
class QToolButton;
struct TFacturaParticular;
class PaginasDeshacerFacturacion;
class PaginasTicketsPeriodo;

class TIBDataGet;

namespace fb {
class DataSet;
}  // namespace fb

class THFACTURARALBARANESVENTAS : public TFormularioFacturacion {
    Q_OBJECT
public:
    explicit THFACTURARALBARANESVENTAS(QWidget* parent = nullptr);
    ~THFACTURARALBARANESVENTAS() override;

    TIBMenuCombo* MCFacturarAlbaranesVentas;
    QWidget *TabAlbaranesCarga, *TabDesHacerFacturacion, *TabAlbaranesBloqueados, *TabDeshacerTickets;
    QWidget *TClientes, *TAlbaranesPendientes, *TabTickets, *TabAlbaranesPendientesTactil, *TabAlfanumerico,
        *TabTicketAlbaran;

    // The general page, besides the shared ranges.
    TIBEditGet* EFechaFactura;
    TIBXComboGet *CTipoFacturacion, *CReferenciaCliente;
    QAction *Buscar, *RenumeraAlbaranes;

    // The per-customer pages (keyboard and touch), the on-screen keyboard and the touch choice page.
    FuenteDatos *SClientes, *SAlbaranes;
    std::unique_ptr<TIBDataGet> XClientes;
    TIBGridGet *BClientes, *BAlbaranesPendientes, *BAlbaranPendienteTactil;
    QWidget* PanelFlechas;
    QPushButton *BSelectCliente, *BitBtn2, *SpeedButton30, *SpeedButton31, *BitBtn3;
    QLabel *IBGet1, *IBGet2, *IBGet5, *IBGet6;
    TIBEditGet *EFechaFactura2, *EFactura, *ESerieTactil, *EFechaTactil, *EAlfaNumerico;
    QPushButton *BFacturar, *IBBoton1, *IBBoton2, *SpeedButton2, *SpeedButton23, *SpeedButton7, *SpeedButton6;
    QPushButton *Button34, *Button42, *SPEspacio, *JvXPButton1;
    QPushButton *JvXPButton2, *JvXPButton3, *JvXPButton4;
    // The name fragment typed on the on-screen keyboard for the customers list (the data module
    // has no field for it).
    QString NombreBusqueda;
    // The printer of the invoice made here, and its answers.
    std::unique_ptr<ImpresionFacturas> Impresion;
    TIBReportDocGet* RDocumento = nullptr;

    void CargaClientes();
    void CargaAlbaranesCliente();
    void FacturaAlbaranesCliente();
    void FacturaAlbaranesTactil();
    void LeeOpcionesImpresion();
    void ImprimeFacturaGenerada();
    void BFacturarClick();
    void IBBoton1Click();
    void IBBoton2Click();
    void SpeedButton2Click();
    // Space on a notes grid: the current row's mark, or each selected row's, flips.
    void MarcaAlbaranes(TIBGridGet* Rejilla);
    void BClientesDblClick();
    void PParticularChange();
    void BSelectClienteClick();
    void BitBtn2Click();
    void BitBtn3Click();
    void SpeedButton23Click();
    void JvXPButton2Click();
    void JvXPButton4Click();
    void TeclaAlfanumerica(const QString& Tecla);
    void Button42Click();
    void JvXPButton1Click();
    Q_INVOKABLE void ModoFacturarAlbaranesTactil();
    Q_INVOKABLE void ModoTicketAlbaran();
    // The customer of the current row of the list; empty without one.
    QString CuentaCliente() const;

    // The shared header as master of the shared lines while the form is open.
    FuenteDatos* SCabVentas;
    // The per-customer lists' dataset, with its own transaction.
    std::unique_ptr<TIBDataGet> XAlbaranes;

    QString ModoConfirmacion;  // item ConfirmacionCV
    bool ModoTickets = false;
    QString IncluirAlbaranes, OrdenarLineas, AcumularLineas;

    void CargaTiposFacturacion();
    void CargaOpcionesFacturacion();
    void CReferenciaClienteEnter();
    void LimpiaSeleccion();
    void FBProcesarClick();
    void FacturarParticularExecute();
    void BuscarExecute();
    void EFechaFacturaAlBuscar();

    // What the general page holds now.
    TFiltroFacturacion Filtro() const;
    // The run of "Procesar" after validation; its result, or nothing when it failed (the message shown).
    std::optional<TResultadoFacturacion> ProcesaFacturacion();

    // The undo pages (delivery notes, tickets), the load list and the notes control: their
    // content, loaders and commands (THFACTURARALBARANESVENTASDeshacer.cpp).
    void CreaPaginasDeshacer();
    PaginasDeshacerFacturacion& Deshacer() { return *deshacer_; }
    Q_INVOKABLE void CargaControlAlbaranes();
    Q_INVOKABLE void CargaFacturasDesde();
    Q_INVOKABLE void CargaTicketsFacturadosDesde();
    // Kind 0 invoice, 1 delivery note, 2 ticket, 14 invoice (after a search or an undo).
    Q_INVOKABLE void CargaDocumentosDesde(int Clase);

    // The customer's tickets page and the period page: content, loaders, moves and renumbering
    // (THFACTURARALBARANESVENTASTickets.cpp).
    void CreaPaginasTicketsPeriodo();
    PaginasTicketsPeriodo& TicketsPeriodo() { return *ticketsPeriodo_; }
    Q_INVOKABLE void CargaAlbaranesSinFacturar();
    Q_INVOKABLE void ModoFacturarTicketsCliente();
    void JvXPButton3Click();
    void RenumeraAlbaranesExecute();

    // The customer search this page opens; tests put their own. It gives the chosen row, nothing on
    // a cancel.
    BuscadorGeneral AbreBusquedaClientes;

    void done(int r) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    core::ComponentesFormulario Componentes() const override;

private:
    void CreaPaginas();
    QWidget* CreaPaginaGeneral();
    void CreaAcciones();
    void ConfirmaFacturas(const QStringList& Numeros);
    void EnlazaLineas();
    void RestauraLineas();
    void CreaPaginasParticular();
    QWidget* CreaTeclado();
    void ConectaParticular();
    bool TeclaParticular(QObject* Objeto, QKeyEvent* e);
    void Factura(const TFacturaParticular& Datos);
    void MueveFila(TIBGridGet* Rejilla, int Paso);
    void PestanasParticular(std::initializer_list<std::pair<QWidget*, bool>> Visibles);

    // The lines' link before the form took them, given back on closing.
    ListasFacturacion::TLineasPrestadas lineasPrestadas_;
    bool cerrada_ = false;
    PaginasDeshacerFacturacion* deshacer_ = nullptr;  // children of the form
    PaginasTicketsPeriodo* ticketsPeriodo_ = nullptr;
};
