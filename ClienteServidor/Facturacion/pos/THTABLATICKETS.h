// The list of written tickets of the counter ("TablaTickets"): one month of the period, of the
// user's till when he has one, and the after-sale operations on its rows: reprint, change of
// number, renumbering into another series, clearing the printed mark, change of date. The rows
// come from the ticket list service and the prints from the ticket print service; the page holds
// no SQL.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"

class ImpresionTicket;
class QComboBox;
class QPushButton;
class TIBGridGet;

class THTABLATICKETS : public QWidget {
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

    // The ticket of the current row; empty when there is none.
    QString TicketFila() const;
    int Filas() const;
    static QString NombreMesMayusculas(int Mes);

    // The counter screen's conversion of a ticket into an invoice, set by the screen that opens the list.
    std::function<void(const QString& Ticket)> FacturaTicket;
    // Input boxes (title, prompt, value); false when cancelled. Tests answer them.
    std::function<bool(const QString&, const QString&, QString&)> PideTexto;

    TIBDataGet XTablaTickets;
    FuenteDatos STablaTickets;
    TIBGridGet* BTablaTickets = nullptr;
    QPushButton *BAnteriorMes = nullptr, *BSiguienteMes = nullptr, *BMes = nullptr;
    QComboBox* COpcionTicket = nullptr;
    QPushButton *BProcesar = nullptr, *BQuitarMarca = nullptr, *BRecuperar = nullptr, *BFacturar = nullptr;

private:
    bool pide(const QString& titulo, const QString& texto, QString& valor);
    QStringList ticketsSeleccionados();
    void vaAFila(int fila);

    std::unique_ptr<ImpresionTicket> impresion_;
};
