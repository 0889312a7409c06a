/*
 * A modal dialog asks for a ticket number and a period and hands both back. The constructor builds
 * the fields and buttons, then calls FormCreate to fill the period list. OK goes through BOkClick,
 * which checks the number before accepting. Volver rejects without touching any output.
 */
#include "ClienteServidor/Facturacion/pos/THPIDETICKET.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/ui/TIBEditGet.h"

THPIDETICKET::THPIDETICKET(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THPIDETICKET"));
    setWindowTitle(QStringLiteral("Petición de Ticket"));
    // The form row gives the caption; the field draws none of its own.
    ETicket = new TIBEditGet(this, tpSerie);
    ETicket->setObjectName(QStringLiteral("ETicket"));
    CPeriodo = new QComboBox(this);
    CPeriodo->setObjectName(QStringLiteral("CPeriodo"));
    CPeriodo->setEditable(false);
    BOk = new QPushButton(QStringLiteral("Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setDefault(true);
    BVolver = new QPushButton(QStringLiteral("Volver"), this);
    BVolver->setObjectName(QStringLiteral("BVolver"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Ticket"), ETicket);
    campos->addRow(QStringLiteral("Periodo"), CPeriodo);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BOk);
    botones->addWidget(BVolver);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos);
    todo->addLayout(botones);

    connect(BOk, &QPushButton::clicked, this, &THPIDETICKET::BOkClick);
    connect(BVolver, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

// Offers the trimmed period and, when it reads as a whole number, the number one below it: " 25 "
// gives {"25", "24"}. A period that does not parse gives only itself, trimmed.
QStringList THPIDETICKET::Periodos(const QString& Periodo) {
    bool ok = false;
    const int ano = Periodo.trimmed().toInt(&ok);
    if (!ok) return {Periodo.trimmed()};
    return {Periodo.trimmed(), QString::number(ano - 1)};
}

void THPIDETICKET::FormCreate() {
    CPeriodo->clear();
    CPeriodo->addItems(Periodos(TAp().Periodo));
    // The first item is always the current period, so that is the default.
    CPeriodo->setCurrentIndex(0);
}

void THPIDETICKET::BOkClick() {
    // The field asks for a number: an empty one keeps the dialog open.
    if (ETicket->text().trimmed().isEmpty()) {
        ETicket->setFocus();
        return;
    }
    // Both outputs are cut to the widths the header gives, six and four characters. Only the
    // ticket is also copied to the data module; the period stays in the dialog.
    TicketBusqueda = ETicket->text().trimmed().left(6);
    PeriodoBusqueda = CPeriodo->currentText().left(4);
    DMFactu().TicketBusqueda = TicketBusqueda;
    accept();
}
