// "Petición de Ticket": the number and period of an earlier ticket, for the counter to take its
// prices or lines. On OK the ticket goes to the data module's TicketBusqueda and, with its
// period, to the dialog's own outputs; "Volver" leaves both as they were.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;
class TIBEditGet;

class THPIDETICKET : public QDialog {
    Q_OBJECT
public:
    explicit THPIDETICKET(QWidget* parent = nullptr);

    // The two periods offered: the current one and the one before.
    static QStringList Periodos(const QString& Periodo);

    void FormCreate();
    void BOkClick();

    TIBEditGet* ETicket = nullptr;
    QComboBox* CPeriodo = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BVolver = nullptr;

    QString TicketBusqueda;   // up to 6 characters
    QString PeriodoBusqueda;  // up to 4 characters
};
