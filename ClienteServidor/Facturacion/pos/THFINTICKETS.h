// "Pantalla Final de Ticket": the touch window that closes a ticket (payment, clerk, document kind,
// customer, cash customer, drawer) and, in its other modes, the counter's small dialogs (keypad,
// kitchen, waiters, treatments, hairdresser lines). Its pages are switched by the code alone.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ContadoProcesos.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/ContratosTeleventa.h"

class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMoveEvent;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

class THFINTICKETS : public QDialog, public TContratoFinTickets, public TContratoNumerico {
    Q_OBJECT
public:
    explicit THFINTICKETS(QWidget* parent = nullptr);
    ~THFINTICKETS() override;

    // The page control and its sixteen pages; each area builds its own pages.
    QStackedWidget* PFinTickets = nullptr;
    QWidget* TabFinal = nullptr;
    QWidget* TabClientes = nullptr;
    QWidget* TabClientesMostrador = nullptr;
    QWidget* TabFormasPago = nullptr;
    QWidget* TabNumerico = nullptr;
    QWidget* TabDocumento = nullptr;
    QWidget* TabClientesFactura = nullptr;
    QWidget* TabAlfanumerico = nullptr;
    QWidget* TabCocina = nullptr;
    QWidget* TabComplementos = nullptr;
    QWidget* TabContado = nullptr;
    QWidget* TabOtros = nullptr;
    QWidget* TabPagoMixto = nullptr;
    QWidget* TabTratamientos = nullptr;
    QWidget* TabLineasPeluqueria = nullptr;
    QWidget* TabCamareros = nullptr;

    // ---- window, payment page, mixed payment, small pages (fintickets)
    void PreparaCobro(const TPreparacionFin& Preparacion, TCobroTicket& Cobro) override;
    void ModoNumerico(const QString& Etiqueta) override;
    QString NumeroTecleado() const override;
    // The keypad with no caption (the main form's till opening invokes it by name).
    Q_INVOKABLE void ModoNumerico();
    Q_INVOKABLE void ModoDocumento();
    Q_INVOKABLE void ModoOtros();
    Q_INVOKABLE void ModoTratamientos();
    Q_INVOKABLE void ModoPeluqueria();
    Q_INVOKABLE void ModoCamareros();
    // The mixed-payment page; with an invoice number its issued receipts are the starting split.
    Q_INVOKABLE void PreparaPagoMixto(const QString& Factura);
    // Shows one of the sixteen pages (the tabs are hidden: the code alone switches them).
    void MuestraPagina(QWidget* Pagina);

    // Set by the callers before the window is shown, or used between its pages.
    quint8 TipoDocumento = 0;  // 0 ticket, 1 invoice, 2 delivery note, 3 ticket made out to a customer
    quint8 ModoSeleccion = 1;  // 1 marks the open ticket's rows, 0 rewrites an invoice's customer, 3 only returns
    quint8 ModoTarjetas = 0;   // 1: opened for member-card maintenance
    QString FiltroClientes;
    qint32 MesaActual = 0;  // 0 bar, 1 to 99 a table, above 100 a telesales order
    ContadoProcesos::TDatosContado ContadoDocumento;
    // Drawer settings read at creation.
    QString AperturaCajonCV;  // 50
    QString PuertoCajonCV;    // 15
    // The counter's charge: what it was given and the state the window fills (null when the
    // window was not opened by the counter's closing; the results then go to DMFactu).
    TPreparacionFin Preparacion;
    TCobroTicket* Cobro = nullptr;
    // ---- (end)
    // ---- document kind, customers, cash customer, member cards (fintickets-clientes)
    // ---- (end)
    // ---- kitchen and bar printing, complements (fintickets-cocina)
    // ---- (end)

private:
    // Pages built by the customers and kitchen areas, called from the constructor.
    void MontaPaginasClientes();
    void MontaPaginasCocina();

    // ---- private: window, payment page, small pages (fintickets)
    void MontaPaginaFinal();
    void MontaPaginasPago();
    void MontaPaginasPequenas();
    void CargaFormasPago();
    // The window's size for the page in hand, kept centred on the screen.
    void Dimensiona(int Ancho, int Alto = 0);

    // Payment page.
    void EnviaTecla(int Tecla, const QString& Texto = QString());
    void SalidaEntrega();
    void EntradaDependiente();
    bool ValidaDependiente(bool PulsaGrabar);
    void BValidarClick();
    void BAparcarClick();
    void BVolverClick();
    void CFormaPagoIntro();
    QString FormaPagoActual() const;
    qint32 CodigoFormaPagoActual() const;
    double Importe() const;
    double Entrega() const;

    // Payment-method buttons, month-end customers, mixed payment.
    void EligeFormaPago(int Boton);
    void VuelveDeFormasPago();
    void CargaClientesMostrador();
    void EligeClienteMostrador();
    void CancelaClientesMostrador();
    void SalidaImportePagoMixto(int Parte);
    void AplicaPagoMixto();
    void CancelaPagoMixto();
    void ReiniciaPagoMixto();

    // Small pages.
    void TeclaNumerico(const QString& Tecla);
    void CargaOperarios(QListWidget* Lista);
    void TeclaPeluqueria(const QString& Tecla);
    void GrabaPeluqueria();
    void AbreCajonOtros();
    void AbreFormaRegistrada(const QString& Clase, const QString& Titulo);

public:
    // Payment page (TabFinal).
    QLineEdit *EImporte = nullptr, *EEntrega = nullptr, *ECambio = nullptr, *EDependiente = nullptr;
    QComboBox* CFormaPago = nullptr;
    QPushButton *BValidar = nullptr, *BVolver = nullptr, *BAparcar = nullptr, *BFormasPago = nullptr;
    // Payment-method buttons (TabFormasPago); the codes of the methods, parallel to CFormaPago.
    QToolButton* SBFormaPago[8] = {};
    QPushButton *BPagoMixto = nullptr, *BVolverFormasPago = nullptr;
    // Month-end customers (TabClientesMostrador).
    QTableWidget* GClientesMostrador = nullptr;
    QPushButton *BSubeClientesMostrador = nullptr, *BBajaClientesMostrador = nullptr,
                      *BCancelaClientesMostrador = nullptr;
    // Mixed payment (TabPagoMixto): six parts.
    QLineEdit* ETotalTicket = nullptr;
    QComboBox* CFormaPagoMixto[6] = {};
    QLineEdit *EImporteMixto[6] = {}, *EFechaMixto[6] = {};
    QPushButton* SBImporte[6] = {};
    QPushButton *BAplicarPagoMixto = nullptr, *BCancelarPagoMixto = nullptr;
    // Numeric page.
    QLabel* LNumerico = nullptr;
    QLineEdit* ENumerico = nullptr;
    // Other operations.
    QPushButton *BResumenOrdenPlatos = nullptr, *BAbrirCajon = nullptr, *BTicketsManuales = nullptr,
                      *BAplicarDescuento = nullptr, *BVolverOtros = nullptr;
    // Treatments.
    QTableWidget* GTratamientos = nullptr;
    QPushButton* BCerrarTratamientos = nullptr;
    // Hairdresser lines.
    QListWidget* LVOperarios = nullptr;
    QLineEdit *EOperarioPQ = nullptr, *EResultadoPQ = nullptr, *EDescuentoPQ = nullptr, *ETintePQ = nullptr;
    QPushButton *BDescuentoPQ = nullptr, *BTintePQ = nullptr, *BGrabarPQ = nullptr, *BCancelarPQ = nullptr;
    // Waiters.
    QListWidget* LVCamareros = nullptr;

    // 0 validated; 1 not fully paid or left with "Volver"; 2 clerk missing.
    quint8 EstadoFinTicket = 0;
    qint32 DependienteTicket = 0;

public slots:
    void reject() override;

protected:
    void done(int r) override;
    void closeEvent(QCloseEvent* Evento) override;
    void moveEvent(QMoveEvent* Evento) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    std::vector<qint32> codigosFormaPago_;
    std::vector<qint32> codigosMixto_;  // the six part lists share one list of codes
    QString numeroTecleado_;
    QString nombreDependiente_;  // the clerk's name the typed code became
    bool descuentoTicket_ = false;  // the keypad returns the ticket discount
    bool tactil_ = false;
    bool disco_ = false;
    bool centrando_ = false;
    // ---- (end)
    // ---- private: customers (fintickets-clientes)
    // ---- (end)
    // ---- private: kitchen (fintickets-cocina)
    // ---- (end)
};
