// The counter-sale screen "Ventas Mostrador" on a keyboard station: the open ticket's lines typed
// or scanned into the line grid and priced by the till's rules, the totals by VAT class, the
// clock, the cash accounts of a scale counter, and the keys of the counter. The reads and writes
// are the open-ticket services'; the charge, the printing and the ticket lists are other windows,
// opened through the form registry.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/MensajesPDA.h"
#include "ClienteServidor/Facturacion/negocio/PagosMixtosTicket.h"
#include "ClienteServidor/Facturacion/negocio/TicketAbierto.h"
#include "ClienteServidor/Facturacion/negocio/TicketAbiertoConfiguracion.h"

class QAction;
class THTABLATICKETS;
class QFormLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QToolButton;

class THMOSTRADOR : public QDialog {
    Q_OBJECT
public:
    explicit THMOSTRADOR(QWidget* parent = nullptr);
    ~THMOSTRADOR() override;

    // Whether tickets can be made here; the first fault is told.
    Q_INVOKABLE bool CompruebaConfiguracion();

    // ---- The open ticket.
    void PreparaTicket();
    void CargaLineasTicket();
    void CalculaTotalesTicket();
    int CuentaLineasTicket(qint64 documento);
    // Article text typed or scanned into a new line: looked up, priced and written; false when
    // the article is refused (the text stays in the entry).
    bool ValidaArticuloLinea(const QString& valor);
    // The price rule on the line from its article (code or bar code in Articulo).
    bool CargaArticuloLinea(TLineaTicket& linea, bool nueva);
    // The current line's units or price changed by the cashier.
    bool CambiaUnidades(int fila, double unidades);
    bool CambiaPrecio(int fila, double precio);
    // Delete key on a line: the reopened-ticket marker is refused.
    bool BorraLinea(int fila);
    // Cash account of a scale counter (1 to 5).
    void SeleccionaCuenta(int cuenta);
    // The charge of the open ticket through the end-of-ticket window; true when it was written.
    bool CobraTicket();
    // The written ticket of the period made a credit invoice and an invoice in the screen's series,
    // the buyer's data asked and the invoice printed; its number, empty when nothing was made.
    QString ConvierteTicketFactura(const QString& Ticket);
    // The last charge's summary: handed over, change, total.
    void MuestraResumenCobro(const TResumenCobro& r);
    // Escape on the line grid.
    void EscapeTickets();
    // F7: the recovery key asked masked; true when it was right (the ticket list then opens).
    bool PideClaveRecuperacion();

    // ---- State the other counter windows read.
    TIdentidadTicket Identidad;
    TConfiguracionMostrador Configuracion;
    double DocumentoRecuperado = 0;
    QString TicketBusqueda;  // the ticket last chosen in a search
    std::vector<TLineaTicket> Lineas;
    TTotalesTicket Totales;
    double EActuales = 0, EMinimos = 0;

    // What tests and the stations without a window put in place of the dialogs.
    std::function<bool(const QString& titulo, const QString& etiqueta, QString& valor)> PideClave;
    std::function<bool(const QString& titulo, const QString& etiqueta, QString& valor)> PideTexto;
    // Writes back a reopened ticket over its sales document; wired where reopening is built.
    std::function<void()> RegrabaTicket;

    // ---- touch pages, keypad and keyboard, navigation (tactil)
    // ---- (end)
    // ---- keypad lines, special lines, split payment, complements, additives, kits (lineas)
    // ---- (end)
    // ---- table map, diners, kitchen charging (mesas)
    // ---- (end)
    // ---- reopening, protected deletion, handheld messages (vida)
    // The written ticket of the period brought back into the open ticket (asked first; refused
    // while the open ticket is itself a reopened one, or when invoiced or closed). From the list a
    // current line naming a written document refuses it too. True when it was reopened.
    bool RecuperaTicket(const QString& Ticket, bool DesdeLista = false);
    QString FechaTicketRecuperado;
    // "Borrar todos los Tickets RECUPERADOS": this till's reopened work lines thrown away.
    void BorrartodoslosTicketsRecuperadosExecute();
    // A line of the open ticket deleted under the deletion key: with a key it is cancelled by a
    // counter-line; a touch station without one takes off a unit or the line, logged.
    void BorraLineaProtegida(int fila);
    // The pending handheld requests, kept by whoever owns the main window; null: none.
    std::vector<TMensajePDA>* MensajesPDA = nullptr;
    // Answers the first pending request of the table label (nothing when there is none).
    bool DevuelveMensajePDA(const QString& EtiquetaMesa);
    // The ticket list opened from the counter, wired to the open ticket.
    void ConectaTablaTickets(THTABLATICKETS& Lista, const QString& Titulo);
    // ---- (end)
    // ---- telesales, customer cards, loyalty (tele)
    // ---- (end)
    // ---- process-menu items (resto)
    // ---- (end)

    // Controls.
    QLabel *LTitulo = nullptr, *LCuentas = nullptr, *LDenominacion = nullptr;
    QToolButton* MCMostrador = nullptr;
    QStackedWidget* PTickets = nullptr;
    QTableWidget* BTickets = nullptr;
    QLineEdit* EArticulo = nullptr;
    QLineEdit *EImportes = nullptr, *ETotal = nullptr, *ETotalIvaIncluido = nullptr;
    QLineEdit* ECuotasIva[5] = {};
    QLabel* LCuotasIva[5] = {};
    QLineEdit *EFecha = nullptr, *EHora = nullptr, *EAlmacen = nullptr, *ESerieFacturaTPV = nullptr,
              *ESerieTicketTPV = nullptr, *ESerieAbonoFra = nullptr, *EUltimoTicket = nullptr;
    QLineEdit *EActualesCampo = nullptr, *EMinimosCampo = nullptr;
    QLineEdit *MEntregaResumen = nullptr, *MCambioResumen = nullptr, *MTotalResumen = nullptr;
    QFormLayout* PanelTotales = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* Cuenta[5] = {};
    QAction *AbrirCajon = nullptr, *ArticulosPrecios = nullptr, *TablaDeTickets = nullptr, *BuscarTicket = nullptr,
            *RenumeraTicket = nullptr, *Cobrar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void CreaControles();
    void CreaAcciones();
    void MuestraLineas();
    void MuestraFila(int fila);
    void MuestraTotales();
    void Timer1Timer();
    bool PuedeCerrar();
    void AbreForma(const QString& clase, const QString& titulo);
    TReglasPrecio Reglas() const;
    bool GuardaLinea(TLineaTicket& linea);
    void Error(const QString& texto, const std::exception& e);

    bool cerrando_ = false;
    bool cargando_ = false;
};

void RegistraTHMOSTRADOR();
