#include "ClienteServidor/Facturacion/pos/THAUTOVENTA.h"

THAUTOVENTA::THAUTOVENTA(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Auto Ventas")); }

THAUTOVENTA::~THAUTOVENTA() = default;
