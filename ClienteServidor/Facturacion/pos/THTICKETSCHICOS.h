// "Tiquets Parque Infantil": the desk of the children's play park. The day's park tickets with
// bracelet, child, entry and exit times and the child's photo; new and changed tickets through the
// park ticket window, the pick-up of a child (F12), the search by ticket, bracelet or name, and the
// print of the selected ticket. One instance, shown without blocking the main window.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsParque.h"

class QComboBox;
class QDateEdit;
class QDialog;
class QLabel;
class QStatusBar;
class QTableWidget;
class QToolButton;

class THTICKETSCHICOS : public QWidget {
    Q_OBJECT
public:
    explicit THTICKETSCHICOS(QWidget* parent = nullptr);

    // ---- handlers
    void Recarga(const QString& Situa = QString());
    void NuevoClick();
    void EditaClick();
    void BuscarClick();
    void CBuscarIntro();
    void ImprimeClick();
    void BRecogeChicoClick();
    void DCalendarioChange();
    void FilaCambiada();

    // The ticket of the selected row; empty when none.
    QString TicketSeleccionado() const;

    // Hooks a test replaces: the text asked for the search (none when cancelled), how the park
    // ticket window is run (its modal result) and the print of a ticket (printed or not).
    std::function<std::optional<QString>()> PideTexto;
    std::function<int(QDialog&)> EjecutaTicket;
    std::function<bool(const QString& Ticket)> ImprimeTicket;

    QDateEdit* DCalendario = nullptr;
    QTableWidget* BCabVentas = nullptr;
    QLabel* CGrafico = nullptr;
    QComboBox* CBuscar = nullptr;
    QToolButton *NPrimero = nullptr, *NAnterior = nullptr, *NSiguiente = nullptr, *NUltimo = nullptr,
                *NInsertar = nullptr, *NEditar = nullptr, *NBuscar = nullptr, *NImprimir = nullptr;
    QToolButton* BRecogeChico = nullptr;
    QStatusBar* BEstado = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Mueve(int Fila);
    void AbreTicket(bool Nuevo);
    std::vector<TicketsParque::TFilaParque> filas_;
};
