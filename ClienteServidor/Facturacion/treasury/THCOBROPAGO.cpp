#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"

THCOBROPAGO::THCOBROPAGO(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("HCOBROPAGO")); }

THCOBROPAGO::~THCOBROPAGO() = default;
