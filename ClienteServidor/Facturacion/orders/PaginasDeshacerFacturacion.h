// The invoicing form's undo pages (delivery notes and tickets), the load list and the laboratory's
// notes control: their grids and buttons inside the form's pages, the lists' dataset and the
// handlers. The rules are DeshacerFacturacion's; here only the wiring.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class THFACTURARALBARANESVENTAS;
class FuenteDatos;
class IBQReportGet;
class QPushButton;
class TIBDataGet;
class TIBGridGet;

class PaginasDeshacerFacturacion : public QObject {
    Q_OBJECT
public:
    explicit PaginasDeshacerFacturacion(THFACTURARALBARANESVENTAS& Forma);
    ~PaginasDeshacerFacturacion() override;

    // The undo and load lists' dataset, with its own transaction.
    std::unique_ptr<TIBDataGet> XDocumentosCab;
    FuenteDatos *SDocumentos, *SVAlbaranPendiente;

    TIBGridGet *BDesHacerFacturacion, *BDesHacerTickets, *BAlbaranesCarga, *BBloqueoAlbaranes;
    QPushButton *BTBorrarFactura, *BTDesHacerFacturacion, *SpeedButton1, *SpeedButton4;
    QPushButton *BTDesHacerTickets, *BTDesHacerSeleccion;
    QPushButton *BImprimirAlbaranesCarga, *BDesHacerCarga;

    // The searches and the listing's output; tests put their own. The search gives the chosen
    // document's numbers, nothing on a cancel.
    BuscadorGeneral BuscaDocumentos;
    std::function<bool(IBQReportGet&)> EligeSalida;

    // Loaders.
    void CargaFacturasDesde();
    void CargaTicketsFacturadosDesde();
    void CargaDocumentosDesde(int Clase);
    void CargaControlAlbaranes();

    // Space on a list: the mark of the current row, or of each selected row, flips.
    void MarcaFacturaDesHacer() { Marca(BDesHacerFacturacion); }
    void MarcaTicketDesHacer() { Marca(BDesHacerTickets); }
    void MarcaAlbaranCarga() { Marca(BAlbaranesCarga); }

    void BTBorrarFacturaClick();
    void BTDesHacerTicketsClick();
    void BTDesHacerFacturacionClick();
    void BTDesHacerSeleccionClick();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void BDesHacerCargaClick();
    void BImprimirAlbaranesCargaClick();

    // The search of the page in front; false when none of these pages is.
    bool BuscarExecute();

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    ResultadoBusqueda buscado_;  // the numbers the lists start from: the last document searched here
    void CreaPaginaDeshacer();
    void CreaPaginaTickets();
    void CreaPaginaCarga();
    void CreaPaginaControl();
    // Abre reopens the list on the sentence of its page.
    void AbreDocumentos(const std::function<void(TIBDataGet&)>& Abre, bool AlFinal);
    void Marca(TIBGridGet* Rejilla);
    void Recarga(int Clase, TIBGridGet* Rejilla);

    THFACTURARALBARANESVENTAS& f_;
    bool controlAbierto_ = false;
};
