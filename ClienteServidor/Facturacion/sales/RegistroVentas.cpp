/*
 * Defines the sales logging category and registers the sales forms: most through their own
 * Registra functions, and THCAMBIALOTES directly in the form registry under its name, with a
 * factory.
 */
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/sales/THCAMBIALOTES.h"
#include "ClienteServidor/Facturacion/sales/THESTUDIOS.h"
#include "ClienteServidor/Facturacion/sales/TLDOCUMENTOVENTA.h"
#include "ClienteServidor/Facturacion/sales/THVERLINEASARTICULOCOMODIN.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

Q_LOGGING_CATEGORY(lcVentas, "dalmuro.ventas")

void RegistraFormasVentas() {
    RegistraTHALBARANESFACTURAS();
    RegistraTHESTUDIOS();
    RegistraTHOBSERVACIONES();
    RegistraTHSALIDASFILTRO();
    RegistraTHVENTANATEXTOS();
    RegistraTHDATOSTESORERIA();
    RegistraTHANTICIPOSPEDIDOS();
    RegistraTLDOCUMENTOVENTA();
    RegistraTHVERLINEASARTICULOCOMODIN();
    // The factory returns null while ModulosDatos has no instance, so the form is built only once
    // the data modules exist.
    RegistroFormularios::instancia().Registra(QStringLiteral("THCAMBIALOTES"), [](QWidget* padre) -> QWidget* {
        ModulosDatos* modulos = ModulosDatos::instancia();
        return modulos ? new THCAMBIALOTES(*modulos, padre) : nullptr;
    });
}
