// "Pantalla Final de Ticket": the touch window that closes a ticket (payment, clerk, document kind,
// customer, cash customer, drawer) and, in its other modes, the counter's small dialogs (keypad,
// kitchen, waiters, treatments, hairdresser lines). Its pages are switched by the code alone.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ContadoProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ClientesFinTicket.h"
#include "ClienteServidor/Facturacion/negocio/FicheroContado.h"
#include "ClienteServidor/Facturacion/negocio/ImpresionCocina.h"

#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/ContratosTeleventa.h"

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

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
    // ---- (end)
    // ---- private: customers (fintickets-clientes)
public:
    // Until the window's core declares them (the same names and meanings there).
    quint8 TipoDocumento = 0;  // 0 ticket, 1 invoice, 2 delivery note, 3 ticket made out to a customer
    quint8 ModoSeleccion = 1;  // 1 marks the open ticket's rows, 0 rewrites an invoice's customer, 3 only returns
    quint8 ModoTarjetas = 0;   // 1: opened for member-card maintenance
    QString FiltroClientes;
    qint32 MesaActual = 0;  // 0 bar, 1 to 99 a table, above 100 a telesales order
    ContadoProcesos::TDatosContado ContadoDocumento;

private:
    void MuestraPaginaClientes(QWidget* Pagina);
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
