/*
 * Fills the form registry that RegistroFormularios::instancia() returns, so that a form can be
 * opened later by its class name. A few shared windows are registered here directly, and the
 * search through a factory of its own. Users, parameters and each program area then register their
 * own forms through their Registra functions. A form opened by name must have been registered by
 * the time it is opened.
 */
#include "ClienteServidor/Facturacion/FormasPrograma.h"

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "ClienteServidor/Facturacion/shell/THPARAMETROS.h"
#include "ClienteServidor/Facturacion/shell/THUSUARIOS.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/THCALCULADORA.h"

namespace {

// Registers Forma under the given class name through the registry's typed RegistraForma. The name
// goes in as a Latin-1 string, so it should keep to plain characters.
template <class Forma>
void Registra(const char* clase) {
    RegistroFormularios::instancia().RegistraForma<Forma>(QLatin1String(clase));
}

}  // namespace

void RegistraFormasPrograma() {
    // The menus and hubs open the search by name and hand over through the search fields.
    RegistroFormularios::instancia().Registra(QStringLiteral("THBUSCARGENERAL"), [](QWidget* padre) -> QWidget* {
        // SobreCampos is used instead of the plain constructor, so the window reads its request
        // from the data modules' search fields and writes the chosen result back to them when it
        // closes.
        return THBUSCARGENERAL::SobreCampos(padre);
    });
    Registra<THBUSCARFECHA>("THBUSCARFECHA");
    Registra<THCALCULADORA>("THCALCULADORA");
    Registra<THLISTADOTABLAS>("THLISTADOTABLAS");
    // Users and parameters, like the area groups after them, register through their own functions
    // rather than through the template.
    RegistraTHUSUARIOS();
    RegistraTHPARAMETROS();
    RegistraFormasMaestros();
    RegistraFormasDisenos();
    RegistraFormasVentas();
    RegistraFormasPedidos();
    RegistraFormasCompras();
    RegistraFormasStock();
    RegistraFormasPos();
    RegistraFormasTesoreria();
    RegistraFormasTablas();
    RegistraFormasPrecios();
    RegistraFormasUtilidades();
}
