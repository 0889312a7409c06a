// Page "Kestrima": the dental laboratory's codes, copies, print formats, series and options.
// Several components keep the older "Pr" ending of their names; the items are read without
// regard to case, so the stored names are those of the items.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

namespace {
// The lists save the chosen text, so the fifth entry saves "5".
const QStringList kNueve = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// DelUnoAl(29) gives "1" to "29"; a bound below 1 gives an empty list.
QStringList DelUnoAl(int ultimo) {
    QStringList l;
    for (int n = 1; n <= ultimo; ++n) l << QString::number(n);
    return l;
}
}  // namespace

std::vector<ItemConfiguracion> ItemsLaboratorio() {
    // Group 6 for every row: grupo() is never called on this page.
    FilasPagina f(QStringLiteral("TKestrima"), 6);
    // Built on each call, then used by the two format lists that offer 29 choices.
    const QStringList veintinueve = DelUnoAl(29);

    f.marco(QStringLiteral(" Códigos "), 0);
    f.texto("RaizClientesPR", "Raiz /Cadencia Códigos Clientes");
    f.texto("CadenciaClientesPR", "");
    f.texto("RaizAlmacenPR", "Raiz / Cadencia Códigos Almacen");
    f.texto("CadenciaAlmacenPR", "");

    // Left empty, one copy of each.
    f.marco(QStringLiteral(" Copias "), 0);
    // Without Control the default rule would give "ECopiasOrdenPR"; the component's name ends in
    // "Pr".
    f.texto("CopiasOrdenPR", "Copias Ordenes", QString(), "1").Control = QStringLiteral("ECopiasOrdenPr");
    f.texto("CopiasAlbaranPR", "Copias Albaranes / Declaraciones", QString(), "1").Control =
        QStringLiteral("ECopiasAlbaranPr");
    f.texto("CopiasDeclaracionPR", "", QString(), "1").Control = QStringLiteral("ECopiasDeclaracionPr");
    f.texto("CopiasFacturaPR", "Copias Facturas", QString(), "1").Control = QStringLiteral("ECopiasFacturaPr");

    f.marco(QStringLiteral(" Documentos "), 0);
    f.lista("DeclaracionPR", "Declaracion de Conformidad",
            {"Albarán + Declaración", "Factura + Declaración", "Declaración"})
        .Control = QStringLiteral("CDeclaracionPr");
    f.lista("ValoracionDocumentoPR", "Valoración Documentos", {"Materiales", "Productos"}).Control =
        QStringLiteral("CValoracionDocumentoPr");

    f.marco(QStringLiteral(" Formatos "), 1);
    f.lista("FormatoOrdenPR", "Formato Orden", veintinueve).Control = QStringLiteral("CFormatoOrdenPr");
    // No Control, so its component comes from the default rule: "CFormatoPresupuestoPR".
    f.lista("FormatoPresupuestoPR", "Formato Presupuesto( de ORDEN )", kNueve);
    f.lista("FormatoAlbaranPPR", "Formato Albarán P", veintinueve).Control = QStringLiteral("CFormatoAlbaranPPr");
    f.lista("FormatoAlbaranDPR", "Formato Albarán D", kNueve).Control = QStringLiteral("CFormatoAlbaranDPr");
    // The English delivery notes.
    f.marco(QStringLiteral(" Inglés "), 1);
    // Neither English format sets Control, so both use the default "C" plus item name.
    f.lista("FormatoAlbaranPIngPR", "Formato Albarán P", kNueve);
    f.lista("FormatoAlbaranDIngPR", "Formato Albarán D", kNueve);
    // No caption of its own: its frame names it.
    f.marco(QStringLiteral(" Formato Factura "), 1);
    f.lista("FormatoFacturaPR", "", kNueve).Control = QStringLiteral("CFormatoFacturaPr");

    f.marco(QStringLiteral(" Series "), 2);
    // The entries run "No", "Si", and the chosen text is saved, so their order does not change
    // what is stored.
    f.lista("RellenaHuecosPR", "Albarán Directo", {"No", "Si"});
    f.texto("SerieOrdenPR", "Serie Orden");
    f.texto("SerieAlbaranPR", "Serie Albarán");
    f.texto("SerieFacturaPR", "Serie Factura");

    f.marco(QStringLiteral(" Opciones "), 2);
    f.interruptor("ImprimirLiquidacionPR", "Imprimir Liquidación");
    f.lista("OrdenBusquedaPR", "Orden Búsqueda", {"Por Albarán", "Por Paciente", "Por Factura", "Por Orden"});
    f.lista("ConservaPacientesPR", "Conserva Pacientes", {"No", "Si"});
    f.interruptor("OperarioPR", "Operario");
    f.interruptor("TrabajoParcialPR", "TrabajoParcial");
    f.interruptor("DescuentoTramoPR", "Descuentos Tramos");
    // Rate picture with Directa encoding, so the value is saved as typed.
    f.texto("RetencionPR", "Retención", QStringLiteral("###,###,###.##"));

    f.marco(QStringLiteral(" Facturación "), 2);
    // The three billing choices are saved as the chosen text; the empty caption leaves the frame
    // title as its only label.
    f.lista("TipoFacturacionPR", "", {"Clínica", "Paciente", "Doctor"});
    return f.filas;
}

}  // namespace parametros
