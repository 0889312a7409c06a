// "Tickets Manuales": a sale rung up without articles. Each amount typed on the keypad becomes a
// "Varios" line of a work document of the window's own; the two save keys write the lines as a
// counter ticket, take the payment in the end-of-ticket window and (F10) print it.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsManuales.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class THTICKETSMANUALES : public QDialog {
    Q_OBJECT
public:
    explicit THTICKETSMANUALES(QWidget* parent = nullptr);
    ~THTICKETSMANUALES() override;

    // The opener's preset: the lines page, the amount focused, the lines loaded.
    Q_INVOKABLE void ModoTickets();
    void CargaLineas();
    void CalculaTotal();
    void BorraLineas();
    // The save; false when it failed (shown) or there was nothing to save.
    bool GrabaTicket(const TPagoManual* Pago);
    // Printing of the last saved ticket.
    void ImprimeTicket();

    // The keys.
    void PulsaDigito(const QString& Tecla);
    void SBTeclaMasClick();
    void SBBorrarClick();
    void SBGrabarTicketClick();
    void SBGrabarImprimirTicketClick();

    qint64 Documento = 0;
    QString NumeroTicket;
    // The cash given and change the end-of-ticket window leaves, and its payment method and clerk.
    TCobroTicket Cobro;

    // The end-of-ticket window for the amount; true when it closed with OK (Cobro filled).
    std::function<bool(double Total)> VentanaPago;
    // The ticket printing.
    std::function<void(const QString& Ticket)> Impresion;

    QStackedWidget* PTickets = nullptr;
    QWidget* TabTickets = nullptr;
    QTableWidget* BTickets = nullptr;
    QLineEdit* ENumerico = nullptr;
    QLineEdit* ETotal = nullptr;
    std::vector<QPushButton*> Digitos;  // 0 to 9
    QPushButton *SpeedButton26 = nullptr, *SpeedButton29 = nullptr, *SpeedButton27 = nullptr,
                *SBTeclaMas = nullptr, *SpeedButton4 = nullptr, *SpeedButton6 = nullptr, *SBBorrar = nullptr,
                *SBGrabarTicket = nullptr, *SBGrabarImprimirTicket = nullptr, *SBSalida = nullptr;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
    void closeEvent(QCloseEvent* Evento) override;
    void reject() override;

private:
    void ActivaGrabar(bool Activo);
    void Mueve(int Paso);
    bool HayLineas() const { return !lineas_.empty(); }

    std::unique_ptr<TicketsManuales> servicio_;
    std::vector<TLineaTicket> lineas_;
    double total_ = 0;
};
