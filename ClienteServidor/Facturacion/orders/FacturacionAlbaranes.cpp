/*
 * Both members ignore their filter: Valida returns an empty string and ProcesaFacturacion returns
 * a value-initialised result.
 */
#include "ClienteServidor/Facturacion/orders/FacturacionAlbaranes.h"

QString FacturacionAlbaranes::Valida(const TFiltroFacturacion&) { return QString(); }

TResultadoFacturacion FacturacionAlbaranes::ProcesaFacturacion(const TFiltroFacturacion&) { return {}; }
