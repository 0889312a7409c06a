// "Ticket Parque": one ticket of the children's play park, new or changed, opened only by the park
// tickets list. The child is a card of Chicos (chosen by code or in the children's search), with
// its photo; the ticket is saved through the park service.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsParque.h"

class QLabel;
class QLineEdit;
class QPushButton;

class THTICKETPARQUE : public QDialog {
    Q_OBJECT
public:
    explicit THTICKETPARQUE(QWidget* parent = nullptr);

    quint8 Modo = 0;  // 0 new ticket, 1 existing ticket

    // ---- presets
    void NuevoTicket();
    // False (with the message shown) when the ticket is not in the period.
    bool CargaTicket(const QString& Ticket);

    // ---- handlers
    void ECodigoExit();
    void FBProcesarClick();

    // The children's search; by default the generic search on the cards. The code chosen, none
    // when cancelled.
    std::function<std::optional<qint32>()> BuscaChico;

    QLineEdit *ECodigo = nullptr, *ENombre = nullptr, *EDireccion = nullptr, *ETelefono = nullptr, *EMovil = nullptr,
              *EPulsera = nullptr, *EHoraEntrada = nullptr, *EHoraSalida = nullptr, *EEntrega = nullptr,
              *EDNIEntrega = nullptr, *ERetira = nullptr, *EDNIRetira = nullptr, *EConcepto = nullptr,
              *EPrecio = nullptr;
    QLabel *CFoto = nullptr, *LTicket = nullptr;
    QPushButton *FBProcesar = nullptr, *FBVolver = nullptr;

    // The child's stored photo (kind "Chicos", described by the card code); null when it has none.
    static QPixmap FotoChico(qint32 Chico);

    // The ticket as the fields hold it.
    TicketsParque::TTicketParque Ticket() const;

private:
    std::optional<TicketsParque::TTicketParque> cargado_;
    QString elegido_;  // the code whose card is showing, so that leaving the field twice reads once
};
