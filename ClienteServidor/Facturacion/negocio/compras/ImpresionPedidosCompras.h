// Printing a purchase order or quote with its stored "Compras" design, and the header totals per
// VAT class that are worked out and written before every print. The printer's events are set here:
// free-text lines print their text, the header and footer their moment of printing, the footer the
// sums of square metres, pieces, kilos, linear metres, boxes and pallets of the document.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/print/TIBReportDocGet.h"

// The document the screen prints, as its current header holds it.
struct TDocumentoImpresionPedidoCompras {
    double Documento = 0;
    QString Pedido, Presupuesto;
    qint32 FormatoFactura = 0;  // the supplier's; 0 prints with format 1
    // An order that also carries a quote number prints as an order.
    bool EsPedido() const { return !Pedido.trimmed().isEmpty(); }
    // The design's document kind: 2 order, 15 quote.
    quint8 Tipo() const { return EsPedido() ? 2 : 15; }
};

// The header totals as written into CabPedidosCompras.
struct TTotalesPedidoCompras {
    double TotalUnidades = 0, TotalImporte = 0, TotalIva = 0, Total = 0;
    double Base1 = 0, Iva1 = 0, Base2 = 0, Iva2 = 0, BaseExenta = 0;
};

// The footer's sums of one document.
struct TPiePedidoCompras {
    double SumaMetros = 0, SumaPiezas = 0, SumaKilos = 0, SumaML = 0, SumaCajas = 0, SumaPalets = 0;
};

class ImpresionPedidosCompras : public negocio::ServicioModulos<ImpresionPedidosCompras> {
public:
    explicit ImpresionPedidosCompras(ModulosDatos& Modulos);
    ~ImpresionPedidosCompras();
    ImpresionPedidosCompras(const ImpresionPedidosCompras&) = delete;
    ImpresionPedidosCompras& operator=(const ImpresionPedidosCompras&) = delete;

    TIBReportDocGet RDocumento;
    FuenteDatos STemCabPedidosCompras, STemLinPedidosCompras;

    // The totals of the document from its lines, written into its header in one transaction.
    // Base1/Iva1 and Base2/Iva2 are the lines of VAT classes 1 and 2 that carry a VAT amount, at
    // the company's rates; BaseExenta the lines of class 0 without VAT; Total adds these and every
    // other line with its VAT, so that no class is left out of it. Throws fb::Error.
    TTotalesPedidoCompras RecalculaTotales(double Documento);

    // The footer sums of the document. A failed read throws.
    TPiePedidoCompras Pie(double Documento);

    // Opens the print header and lines of the document and loads its design ("Compras", the
    // supplier's format, order or quote). False when no design exists: nothing is printed then.
    // Throws fb::Error.
    bool Prepara(const TDocumentoImpresionPedidoCompras& d);

private:
    void CambioCabecera();
    TPiePedidoCompras pie_;
};
