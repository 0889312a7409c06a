// The counter's payments page: cash taken out of the till during the day, entered with the keypad
// on the payments grid instead of the ticket lines.
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/pos/TecladoTactil.h"

namespace {

QTableWidgetItem* Celda(const QString& Texto, bool Derecha = false) {
    auto* c = new QTableWidgetItem(Texto);
    if (Derecha) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

}  // namespace

void THMOSTRADOR::SPPagosClick() {
    if (PRejillas->currentWidget() != TabPagos) {
        try {
            CargaPagosCaja();
        } catch (const std::exception& e) {
            Error(QStringLiteral("Error al Cargar Pagos ..."), e);
            return;
        }
        TabTeclado->BNuevo->setText(QStringLiteral("Observaciones"));
        if (!PPaginas->isTabVisible(0)) TabTeclado->Tag = PPaginas->currentIndex();
        PPaginas->setTabVisible(0, true);
        PPaginas->setCurrentIndex(0);
        PRejillas->setCurrentWidget(TabPagos);
        BPagos->setFocus();
        if (PagoActual >= 0) BPagos->setCurrentCell(PagoActual, 0);
        return;
    }
    TabTeclado->BNuevo->setText(QStringLiteral("Nuevo"));
    PPaginas->setTabVisible(0, false);
    PRejillas->setCurrentWidget(TabLineasVisual);
    if (PPaginas->count() > 1) PPaginas->setCurrentIndex(1);
}

void THMOSTRADOR::PintaPagosCaja() {
    BPagos->setRowCount(0);
    BPagos->setRowCount(int(PagosCaja.size()));
    for (int i = 0; i < int(PagosCaja.size()); ++i) {
        const TPagoCaja& p = PagosCaja[size_t(i)];
        BPagos->setItem(i, 0, Celda(p.Observaciones));
        BPagos->setItem(i, 1, Celda(QString::number(p.Importe, 'f', 2).replace('.', ','), true));
    }
    if (PagoActual >= 0) BPagos->setCurrentCell(PagoActual, 0);
}
