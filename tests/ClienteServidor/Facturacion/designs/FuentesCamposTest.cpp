// The sources a field of a design may take its value from, per genre, document and page part.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/designs/FuentesCampos.h"

namespace {

// One row covers several documents of a genre that share the same expected sources; an empty list
// means that part offers none.
struct CasoFuentes {
    const char* genero;
    std::vector<const char*> documentos;
    QStringList cabecera;  // also the footer's
    QStringList lineas;
};

}  // namespace

// Lookup is by exact genre and document. Lowercase "ventas", an empty document and a document of
// another genre all give empty lists, and a purchase receipt has a line source but no header
// source.
TEST(FuentesCampos, CadaGeneroYDocumentoOfreceSusFuentesPorParte) {
    const std::vector<CasoFuentes> casos = {
        {"Ventas", {"Factura", "Albaran", "Orden", "Ticket"}, {"TemCabVentas"}, {"TemLinVentas"}},
        {"Ventas", {"Recibo"}, {"TemRecibosVentas"}, {"TemRecibosVentas"}},
        {"Ventas",
         {"Pedido", "Presupuesto", "OrdenReparacion", "Proforma"},
         {"TemCabPedidosVentas"},
         {"TemLinPedidosVentas"}},
        {"Ventas", {"OrdenProduccion"}, {"TemCabOrdenPro"}, {"TemLinOrdenPro"}},
        {"Ventas", {"EtiArticulo"}, {"EtiArticulo"}, {}},
        {"Ventas", {"EtiCliente"}, {"EtiCliente"}, {}},
        {"Compras", {"Factura", "Albaran"}, {"TemCabCompras"}, {"TemLinCompras"}},
        {"Compras", {"Recibo"}, {}, {"TemRecibosCompras"}},
        {"Compras", {"Pedido", "Presupuesto"}, {"TemCabPedidosCompras"}, {"TemLinPedidosCompras"}},
        {"Compras", {"Talón", "Pagaré"}, {"TesoreriaPagos"}, {"TesoreriaPagos"}},
        {"Compras", {"CartaPago"}, {"TemCabCartaPago"}, {"TemLinCartaPago"}},
        {"Compras", {"EtiArticulo"}, {"EtiArticulo"}, {}},
        {"Compras", {"Orden"}, {}, {"TemLinVentas"}},
        {"Compras", {"Tercero"}, {"TemCabTercero"}, {"TemLinTercero"}},
        {"Generico", {"Carta347"}, {"TemCarta347"}, {"TemCarta347"}},
        // Documents the table does not name, and a genre's documents under another genre.
        {"Ventas", {"Talón", "CartaPago", "Tercero", "Carta347", "Declaracion", "ventas", ""}, {}, {}},
        {"Compras", {"Ticket", "EtiCliente", "OrdenProduccion", "Proforma"}, {}, {}},
        {"Generico", {"Factura", "Declaracion"}, {}, {}},
        {"ventas", {"Factura"}, {}, {}},
    };
    // Every document of every case is checked for header, footer and body, and SCOPED_TRACE names
    // the genre and document of any failure.
    for (const CasoFuentes& c : casos) {
        for (const char* documento : c.documentos) {
            // fromUtf8 keeps the accents of "Talón" and "Pagaré" as the table spells them.
            const QString g = QString::fromUtf8(c.genero), d = QString::fromUtf8(documento);
            SCOPED_TRACE(std::string(c.genero) + " / " + documento);
            // QStringList equality also compares order, so the order in which Fuentes lists its
            // sources is checked too.
            EXPECT_EQ(FuentesCampos::Fuentes(g, d, tpCabecera), c.cabecera);
            EXPECT_EQ(FuentesCampos::Fuentes(g, d, tpPie), c.cabecera);
            EXPECT_EQ(FuentesCampos::Fuentes(g, d, tpLinea), c.lineas);
        }
    }
}
