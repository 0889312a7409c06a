// "Pantalla Final de Ticket": the touch window that closes a ticket (payment, clerk, document kind,
// customer, cash customer, drawer) and, in its other modes, the counter's small dialogs (keypad,
// kitchen, waiters, treatments, hairdresser lines). Its pages are switched by the code alone.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/ClientesFinTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FicheroContado.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionCocina.h"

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
    // "Tarjetas Clientes" of the main menu sets it to 1: the member-card page.
    Q_PROPERTY(int TarjetaCliente READ TarjetaCliente WRITE PonTarjetaCliente)
    int TarjetaCliente() const { return ModoTarjetas; }
    void PonTarjetaCliente(int Valor);
    void PreparaTarjetaCliente() override;

    // The customer list page, caption "Matenimiento de Clientes ".
    Q_INVOKABLE void ModoClientes();
    // The document-kind buttons: 0 "Ticket" closes; 1 "Factura", 2 "Albarán", 3 "Ticket Cliente"
    // go on to the customer list.
    void EligeDocumento(int Tipo);
    void CargaClientes();
    // The grid's current customer chosen ("Selección", double click), as ModoSeleccion says.
    void SeleccionaCliente();
    // The letter keyboard: a key's character appended ("<-" removes the last), and "Intro".
    void PulsaTecla(const QString& Tecla);
    void IntroAlfanumerico();
    // The cash-customer page: the tax number's stored data, "Cliente solo a Documento" and
    // "Guarda Cliente".
    void SalidaCif();
    void ClienteSoloDocumento();
    void GuardaCliente();
    // The member card of EBarras read into the fields, and saved.
    void LeeTarjeta();
    void GrabaTarjeta();
    // The customer of the counter's ticket list: the window opened through the form registry on its
    // customer list, only returning the code. False when cancelled or not available.
    static bool EligeClienteRegistrado(QWidget* Padre, qint32& Cliente);

    // The open ticket's work lines the choices mark.
    ClientesFinTicket::TFilasTicket FilasTicket;
    // Results: the customer chosen or created, a name handed back (member, cash customer).
    qint32 ClienteSeleccionado = 0;
    QString TextoDevuelto;
    // The touch notices of these pages (THMENSAJETACTIL by default).
    std::function<void(const QString&)> AvisoTactil;

    QPushButton *BTicket = nullptr, *BAlbaran = nullptr, *BFactura = nullptr, *BTicketCliente = nullptr,
                *BVolverDocumento = nullptr;
    QTableWidget* GClientes = nullptr;
    QPushButton *BAnteriorCliente = nullptr, *BSiguienteCliente = nullptr, *BBuscar = nullptr, *BSeleccion = nullptr,
                *BClienteContado = nullptr, *BCancelarClientes = nullptr;
    QLineEdit* EAlfaNumerico = nullptr;
    QLineEdit *ECifContado = nullptr, *EDenominacionContado = nullptr, *EDireccionContado = nullptr,
              *EPostalContado = nullptr, *EPoblacionContado = nullptr, *EProvinciaContado = nullptr,
              *EPaisContado = nullptr;
    QPushButton *BClienteTemporal = nullptr, *BGuardaCliente = nullptr, *BCerrarContado = nullptr;
    QLineEdit *EBarras = nullptr, *ECodigo = nullptr, *ESocio = nullptr, *EDireccion = nullptr, *EPoblacion = nullptr,
              *EPostal = nullptr, *ETelefono = nullptr, *EColegio = nullptr, *EFechaNacimiento = nullptr,
              *EMadrePadre = nullptr;
    QPushButton *BGrabarTarjeta = nullptr, *BVolverTarjeta = nullptr;
    // ---- (end)
    // ---- kitchen and bar printing, complements (fintickets-cocina)
    // The kitchen page; the caller sets MesaActual and EMesaActiva first.
    Q_INVOKABLE void ModoCocina();
    // Printer n's button: a notice to the kitchen computer when there is one, the note otherwise.
    void ImprimeCocina(int Impresora);
    void ImprimeNotaCocina(int Impresora);
    void EnviaMensajeCocina();
    // The page's table operations.
    void DesmarcaNotaCocina();
    void VerComplementos();
    void EliminaComplementos();
    void GrabaComplementosActuales();
    // The Tag of the sales module the original leaves: 9999 after "Cambio Mesa", 0 set by the caller.
    int TagFactu = 0;

    QLineEdit* EMesaActiva = nullptr;
    QPushButton* BImpresora[6] = {};
    QPushButton *BCambioMesa = nullptr, *BComplementos = nullptr, *BVerComplementos = nullptr,
                *BDesmarcarCocina = nullptr, *BVolverCocina = nullptr;
    QTableWidget* GComplementos = nullptr;
    QLineEdit* EComplemento[5] = {};
    QPushButton *BAnteriorComplemento = nullptr, *BSiguienteComplemento = nullptr,
                *BEliminarComplementos = nullptr, *BVolverComplementos = nullptr;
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
    QLabel* LTeclasFinal = nullptr;  // what Enter and Escape do on the payment page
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
private:
    void Avisa(const QString& Texto);
    ClientesFinTicket::TClienteLista ClienteFila() const;
    FicheroContado::TLineasContado LineasContado() const;
    std::vector<ClientesFinTicket::TClienteLista> clientes_;
    bool tarjetaCierre_ = false;  // opened by the closing's card prompt: a card read closes with OK
    // ---- (end)
    // ---- private: kitchen (fintickets-cocina)
    void MuestraComplementos(int Fila);
    std::vector<ImpresionCocina::TLineaCocina> complementos_;
    // ---- (end)
};
