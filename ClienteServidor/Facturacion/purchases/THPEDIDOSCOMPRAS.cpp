#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

THPEDIDOSCOMPRAS::THPEDIDOSCOMPRAS(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HPEDIDOSCOMPRAS"));
    setWindowTitle(QStringLiteral("Introducción Pedidos Compras"));
}

THPEDIDOSCOMPRAS::~THPEDIDOSCOMPRAS() = default;

void THPEDIDOSCOMPRAS::CargaPedidos() {}
void THPEDIDOSCOMPRAS::CargaPresupuestos() {}
double THPEDIDOSCOMPRAS::DocumentoActual() const { return 0; }
const QStringList& THPEDIDOSCOMPRAS::EntradasMenu() {
    static const QStringList e;
    return e;
}
void THPEDIDOSCOMPRAS::VerLineas() {}
void THPEDIDOSCOMPRAS::AAjustarParrila() {}
bool THPEDIDOSCOMPRAS::FormKeyDown(int) { return false; }
bool THPEDIDOSCOMPRAS::FormClose() { return true; }
void THPEDIDOSCOMPRAS::closeEvent(QCloseEvent* e) { e->accept(); }
void THPEDIDOSCOMPRAS::keyPressEvent(QKeyEvent* e) { QWidget::keyPressEvent(e); }

void RegistraTHPEDIDOSCOMPRAS() {
    RegistroFormularios::instancia().RegistraForma<THPEDIDOSCOMPRAS>(QStringLiteral("THPEDIDOSCOMPRAS"));
}
