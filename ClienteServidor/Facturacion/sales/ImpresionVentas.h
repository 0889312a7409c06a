// The rules of printing a sales document, without its window: who may print it, the design's
// format number, when printing collects a counter sale (the sales service reads the print header).
#pragma once

#include <QString>

class ImpresionVentas {
public:
    // The warning that refuses the print ("Usuario NO AUTORIZADO ...", "Operación NO AUTORIZADA
    // ..."); empty when it may go on.
    static QString Autorizacion(const QString& Factura, const QString& Albaran, const QString& Perfil);

    // The design's format: the customer's delivery-note or invoice format, 0 taken as 1; a load
    // note prints format 5; an invoice's own header format, when set, wins.
    static int Formato(bool Factura, int FormatoFactura, int FormatoAlbaran, bool NotaDeCarga,
                       int FormatoFacturaCabecera);

    // What the print says when the company has no design for the document and format: where
    // to make or import one.
    static QString SinDiseno(bool Factura, int Formato);

    // Whether printing an invoice collects it at the counter: only on its first print with
    // payment methods on; the print command for "Efectivo Mostrador", the collect command
    // (mode 1) for any counter medium.
    static bool CobraAlImprimir(int Modo, bool Listada, bool FormaPagoCV, const QString& MedioPago);
};
