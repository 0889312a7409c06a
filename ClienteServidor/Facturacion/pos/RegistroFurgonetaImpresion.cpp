// The van keyboard and search, the daily menu and the purchase day closing in the form registry.
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THBUSCARAUTOVENTA.h"
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOCOMPRAS.h"
#include "ClienteServidor/Facturacion/pos/THCONFECCIONMENUS.h"
#include "ClienteServidor/Facturacion/pos/THTECLADOAUTOVENTA.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

// Registers the four forms, each under its class name. Each factory builds a new form with the
// parent the registry passes, so every opening by name creates a fresh instance.
void RegistraFurgonetaImpresion() {
    RegistroFormularios& r = RegistroFormularios::instancia();
    r.Registra(QStringLiteral("THTECLADOAUTOVENTA"), [](QWidget* p) { return new THTECLADOAUTOVENTA(p); });
    r.Registra(QStringLiteral("THBUSCARAUTOVENTA"), [](QWidget* p) { return new THBUSCARAUTOVENTA(p); });
    r.Registra(QStringLiteral("THCONFECCIONMENUS"), [](QWidget* p) { return new THCONFECCIONMENUS(p); });
    r.Registra(QStringLiteral("THCIERREDIARIOCOMPRAS"), [](QWidget* p) { return new THCIERREDIARIOCOMPRAS(p); });
}
