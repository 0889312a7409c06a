/*
 * Registers the design forms: the documents form through its own file's function, then THAGRUPAPDF
 * under its class name, built with the parent widget the registry passes.
 */
#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"

#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/print/THAGRUPAPDF.h"

Q_LOGGING_CATEGORY(lcDisenos, "dalmuro.disenos")

void RegistraFormasDisenos() {
    RegistraTHDOCUMENTOS();
    RegistroFormularios::instancia().Registra(QStringLiteral("THAGRUPAPDF"),
                                              [](QWidget* padre) -> QWidget* { return new THAGRUPAPDF(padre); });
}
