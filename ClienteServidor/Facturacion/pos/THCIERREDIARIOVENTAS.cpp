#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"

THCIERREDIARIOVENTAS::THCIERREDIARIOVENTAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HCIERREDIARIOVENTAS"));
    MontaPaginasCaja();
}

THCIERREDIARIOVENTAS::~THCIERREDIARIOVENTAS() = default;
