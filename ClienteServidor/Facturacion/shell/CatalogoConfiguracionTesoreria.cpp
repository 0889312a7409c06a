// Page "Tesoreria": receivables, payables and remittances.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

// Every row stays in group 2, the only group given, under one frame: eight switches, then four
// text items.
std::vector<ItemConfiguracion> ItemsTesoreria() {
    FilasPagina f(QStringLiteral("TabTesoreria"), 2);
    f.marco(QStringLiteral(" Tesoreria "));
    f.interruptor("CancelaAutomaticoTesoreria", "Cancela Automático Tesoreria");
    f.interruptor("TesoreriaAutomaticaApuntes", "Tesoreria Automática Apuntes");
    f.interruptor("RiesgoBancario", "Riesgo Bancario");
    f.interruptor("VerAsientoTesoreria", "Ver Asientos Tesoreria");
    f.interruptor("ContabilizaRemesaPagos", "Contabiliza Remesa Pagos");
    f.interruptor("RemesaDiscoDuro", "Remesa Disco Duro");
    f.interruptor("FacturaProveedorTE", "FacturaProveedor");
    f.interruptor("QuitaBicTE", "Quita Bic");
    f.texto("PagareAdelantadoTE", "Pagarés Ad.");
    // Only the two "Efecto Ant." fields carry a pattern, and it is the same nine-place one.
    // PagareAdelantadoTE and ControlAcreedorSEPA take none.
    f.texto("CobroEfectoAntiguoTE", "Cobro Efecto Ant.", "#########");
    f.texto("PagoEfectoAntiguoTE", "Pago Efecto Ant.", "#########");
    f.texto("ControlAcreedorSEPA", "Control AC. SEPA");
    return f.filas;
}

}  // namespace parametros
