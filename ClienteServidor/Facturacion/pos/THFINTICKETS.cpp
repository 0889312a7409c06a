#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"

#include <QStackedWidget>
#include <QVBoxLayout>

THFINTICKETS::THFINTICKETS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HFINTICKETS"));
    setWindowTitle(QStringLiteral("Pantalla Final de Ticket"));
    PFinTickets = new QStackedWidget(this);
    PFinTickets->setObjectName(QStringLiteral("PFinTickets"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(PFinTickets);
    MontaPaginasClientes();
    MontaPaginasCocina();
}

THFINTICKETS::~THFINTICKETS() = default;

void THFINTICKETS::PreparaCobro(const TPreparacionFin&, TCobroTicket&) {}

void THFINTICKETS::ModoNumerico(const QString&) {}

QString THFINTICKETS::NumeroTecleado() const { return {}; }

void THFINTICKETS::ModoNumerico() {}
void THFINTICKETS::ModoDocumento() {}
void THFINTICKETS::ModoOtros() {}
void THFINTICKETS::ModoTratamientos() {}
void THFINTICKETS::ModoPeluqueria() {}
void THFINTICKETS::ModoCamareros() {}
void THFINTICKETS::PreparaPagoMixto(const QString&) {}
void THFINTICKETS::MuestraPagina(QWidget* Pagina) { PFinTickets->setCurrentWidget(Pagina); }
