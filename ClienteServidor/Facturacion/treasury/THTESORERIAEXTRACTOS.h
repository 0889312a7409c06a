// "Extractos Tesoreria": the treasury statements of customers and suppliers, the customer-risk
// page, the credit-and-surety listing and the lists of pending collections and payments, one page
// each; the presets of its openers choose the page. The SQL and the listings are the services'
// (ExtractosTesoreria, RiesgoClientes, PendientesTesoreria); the window gathers the fields.
// Opened modally through the form registry, which makes it on each opening and frees it on closing.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/PendientesTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/RiesgoClientes.h"

class IBQReportGet;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TIBEditGet;

class THTESORERIAEXTRACTOS : public QDialog {
    Q_OBJECT
public:
    explicit THTESORERIAEXTRACTOS(QWidget* parent = nullptr);

    // Hooks that tests replace: the output dialog (false: cancelled, nothing printed), the
    // generic search (nothing on a cancel) and the calendar (the day chosen, "ddmmyy").
    std::function<bool(IBQReportGet&)> EligeSalida;
    BuscadorGeneral AbreBusqueda;
    std::function<QString()> AbreFecha;

    // ---- presets of the openers
    Q_INVOKABLE void ModoCreditoCaucion();
    Q_INVOKABLE void ModoCobros();
    Q_INVOKABLE void ModoPagos();
    // The risk page of a customer against its granted risk; the caller shows the window.
    Q_INVOKABLE void CalculaRiesgoCliente(double Otorgado, int Codigo);

    // ---- commands; each tells its own failure. False when nothing was printed.
    bool BProcesarClick();
    bool ExtractoCobros();
    bool ExtractoPagos();
    bool ExtractoAnual();
    bool BProcesarEspeicalCreditoYCaucionClick();
    bool BListaCobrosClick();
    bool ListaCobros();
    bool ListaPagos();

    // Searches and Enter defaults of the range fields.
    void BuscaCodigo(TIBEditGet* Campo, TIBEditGet* Hasta, bool Clientes);
    void BuscaFecha(TIBEditGet* Campo, bool ConAno);

    // The pending lists' filter as the page holds it.
    PendientesTesoreria::TFiltro FiltroPendientes() const;
    // The credit-and-surety ranges as the page holds them; throws on a date that is no day.
    RiesgoClientes::TRangoCaucion RangoCaucion() const;
    // The figures the risk page shows.
    const RiesgoClientes::TRiesgoCliente& Riesgo() const { return riesgo_; }

    quint8 TipoLista = 0;  // 0: pending collections, 1: pending payments

    QLabel* EtiquetaTesoreria = nullptr;
    QComboBox* MCTesoreriaExtractos = nullptr;
    QTabWidget* PTesoreriaExtractos = nullptr;
    QWidget *TObligatorios = nullptr, *TabCreditoYCaucion = nullptr, *TabRiesgoCliente = nullptr,
            *TabCobrosPagos = nullptr;
    // Statements.
    QComboBox *CCobroPago = nullptr, *CTipo = nullptr;
    TIBEditGet *ECodigoD = nullptr, *ECodigoH = nullptr;
    QPushButton *BProcesar = nullptr, *BCerrar = nullptr;
    // Credit and surety.
    TIBEditGet *EFacturaD = nullptr, *EFacturaH = nullptr, *EClienteD = nullptr, *EClienteH = nullptr,
               *EFechaD = nullptr, *EFechaH = nullptr, *EDiasD = nullptr, *EDiasH = nullptr;
    QPushButton *BProcesarEspeicalCreditoYCaucion = nullptr, *IBBoton2 = nullptr;
    // Customer risk.
    QLineEdit *ETotalCobrosAct = nullptr, *ETotalCobrosAnt = nullptr, *ETotalCobradoAct = nullptr,
              *ETotalCobradoAnt = nullptr, *ETotalPendienteAct = nullptr, *ETotalPendienteAnt = nullptr,
              *ERiesgoAct = nullptr, *ERiesgoAnt = nullptr, *EPendienteContabilizarAct = nullptr,
              *EPendienteContabilizarAnt = nullptr, *EAlbaranesAct = nullptr, *EAlbaranesAnt = nullptr,
              *ETotalActual = nullptr, *ETotalAnterior = nullptr, *EOtorgado = nullptr, *ERiesgo = nullptr;
    QPushButton* IBBoton1 = nullptr;
    // Pending lists.
    TIBEditGet *EFechaFacturaD = nullptr, *EFechaFacturaH = nullptr, *EFacturaCPD = nullptr, *EFacturaCPH = nullptr,
               *ETerceroD = nullptr, *ETerceroH = nullptr, *EVencimientoD = nullptr, *EVencimientoH = nullptr,
               *ETesoreriaCPD = nullptr, *ETesoreriaCPH = nullptr;
    QComboBox *CFormaPago = nullptr, *CMedioPago = nullptr, *COrden = nullptr, *CRepresentantes = nullptr,
              *CPagares = nullptr;
    QPushButton *BListaCobros = nullptr, *BCancelaCobros = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormCreate();
    QWidget* CreaObligatorios();
    QWidget* CreaCreditoYCaucion();
    QWidget* CreaRiesgoCliente();
    QWidget* CreaCobrosPagos();
    void Modo(const QString& Nombre, QWidget* Pagina);
    void MuestraRiesgo();
    // Runs a listing: prepared by the service, the output dialog, the print and the relay.
    bool Lista(const char* Que, const std::function<void(IBQReportGet&)>& Prepara);
    // Enter in a pending-lists range field: its default when empty.
    bool DefectoIntro(TIBEditGet* Campo);

    RiesgoClientes::TRiesgoCliente riesgo_;
};

void RegistraTHTESORERIAEXTRACTOS();
