// "Pantalla Final de Ticket": the touch window that closes a ticket (payment, clerk, document kind,
// customer, cash customer, drawer) and, in its other modes, the counter's small dialogs (keypad,
// kitchen, waiters, treatments, hairdresser lines). Its pages are switched by the code alone.
#pragma once

#include <QDialog>
#include <QString>

#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/ContratosTeleventa.h"

class QStackedWidget;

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
    // ---- (end)
    // ---- kitchen and bar printing, complements (fintickets-cocina)
    // ---- (end)

private:
    // Pages built by the customers and kitchen areas, called from the constructor.
    void MontaPaginasClientes();
    void MontaPaginasCocina();

    // ---- private: window, payment page, small pages (fintickets)
    // ---- (end)
    // ---- private: customers (fintickets-clientes)
    // ---- (end)
    // ---- private: kitchen (fintickets-cocina)
    // ---- (end)
};
