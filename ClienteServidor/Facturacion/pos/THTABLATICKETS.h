// The list of written tickets of the counter ("TablaTickets"): one month of the period, of the
// user's till when he has one, and the after-sale operations on its rows: reprint, invoicing,
// reopening, protected deletion, vouchers and advances, change of number, renumbering into another
// series, assignment to a customer, clearing the printed mark, change of date. The rows come from
// the ticket list service, the prints from the ticket print service and the work on the open
// ticket from the counter screen that opened the list; the page holds no SQL.
#pragma once

#include <QString>
#include <QStringList>
#include <QDialog>
#include <functional>
#include <memory>

#include "IBObjetos/core/FuenteDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "IBObjetos/core/TIBDataGet.h"

class ImpresionTicket;
class QComboBox;
class QPushButton;
class TIBGridGet;

class THTABLATICKETS : public QDialog {
    Q_OBJECT
public:
    explicit THTABLATICKETS(QWidget* parent = nullptr);
    ~THTABLATICKETS() override;

    // ---- state
    int MesTablaTickets = 1;
    QString TicketActual;
    qint32 CajaUsuario = 0;  // 0: every till
    ImpresionTicket& Impresion() { return *impresion_; }

    // ---- commands (each shows its own message on failure)
    void CargaTablaTickets(const QString& Desde);
    void BAnteriorMesClick();
    void BSiguienteMesClick();
    void BMesClick();
    void BProcesarClick();
    void Visualizar();
    // "Facturar" and "Facturar Ticket": the row's ticket made an invoice, the list reloaded from it.
    void Facturar();
    void CambiaNumeroTicket();
    void QuitarMarca();
    void RenumeraTicket();
    void CambiaFechaTicket();     // Ctrl+M
    void CambiaFechaTickets();    // several rows
    // Ctrl+B: a ticket of the period found by the generic search, its month shown from it.
    void BuscarTicket();
    // "Recuperar": the row's ticket reopened on the counter.
    void Recuperar();
    // "Recuperar Ticket": one row reopened, several rows given a new date.
    void BRecuperarClick();
    // "Borrar Ticket" and the Delete key: the row's ticket deleted under the deletion key.
    void BorraTicketProtegido();
    // "Asigna Ticket a Cliente" (refused for an invoiced ticket) and "Asignar a Cliente" (not).
    void AsignaTicketCliente(bool CompruebaFactura);
    // The voucher and advance entries and the invitation, on the row's ticket.
    void AplicaValeDevolucion();
    void RecuperaEntregaACuenta();
    void NuevoValeDevolucion();
    void NuevoCompensaValeDevolucion();
    void Invitacion();

    // The ticket of the current row; empty when there is none.
    QString TicketFila() const;
    int Filas() const;
    static QString NombreMesMayusculas(int Mes);

    // The counter screen's conversion of a ticket into an invoice, set by the screen that opens the list.
    std::function<void(const QString& Ticket)> FacturaTicket;
    // Input boxes (title, prompt, value); false when cancelled. Tests answer them.
    std::function<bool(const QString&, const QString&, QString&)> PideTexto;
    // The deletion key, masked (title, prompt, value); tests answer it.
    std::function<bool(const QString&, const QString&, QString&)> PideClave;
    // The generic search; tests answer it.
    BuscadorGeneral BuscaGeneral;
    // The customer chosen in the end-of-ticket window's customer page; false when cancelled.
    std::function<bool(const QString& Ticket, QString& Cliente)> EligeCliente;

    // What the counter screen does with the row's ticket on its open ticket; each shows its own
    // messages. Unset: the entry says it is not available here.
    std::function<bool(const QString& Ticket)> RecuperaTicket;  // true: reopened, the list closes
    std::function<void(const QString& Ticket, double Documento)> AplicaVale, RecuperaEntrega;
    std::function<void(double Totales)> NuevoVale;
    std::function<void(const QString& Ticket)> CompensaVale;
    qint32 FormaPagoInvitacion = 0;  // the counter's invitation payment method

    TIBDataGet XTablaTickets;
    FuenteDatos STablaTickets;
    TIBGridGet* BTablaTickets = nullptr;
    QPushButton *BAnteriorMes = nullptr, *BSiguienteMes = nullptr, *BMes = nullptr;
    QComboBox* COpcionTicket = nullptr;
    QPushButton *BProcesar = nullptr, *BQuitarMarca = nullptr, *BRecuperar = nullptr, *BFacturar = nullptr,
                *BBorrar = nullptr, *BAsignarCliente = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool pideClave(bool tactil, QString& clave);
    bool noDisponible(bool hay, const QString& entrada);
    QString campoFila(const char* campo) const;
    bool cargada_ = false;
    bool pide(const QString& titulo, const QString& texto, QString& valor);
    QStringList ticketsSeleccionados();
    void vaAFila(int fila);

    std::unique_ptr<ImpresionTicket> impresion_;
};
