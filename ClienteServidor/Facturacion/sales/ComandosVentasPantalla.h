// The navigator of the sales document screen: moves, insert, edit, search, and printing, which
// checks who may print, asks for the cash customer's data, rebuilds an invoice's receivables on its
// first print, collects counter sales, prints the customer's design and marks the document printed.
// Also the footer view of an invoice gathering several delivery notes.
#pragma once

#include <QString>

class CabeceraVentasPantalla;
class LineasVentasPantalla;
class PantallaVentas;

class ComandosVentasPantalla {
public:
    ComandosVentasPantalla(PantallaVentas& p, CabeceraVentasPantalla& cabecera, LineasVentasPantalla& lineas);
    ~ComandosVentasPantalla();

    // Assigns the navigator's events to the handlers below.
    void Conecta();

    void NDocumentosAlPrimero();
    void NDocumentosAlAnterior();
    void NDocumentosAlSiguiente();
    void NDocumentosAlUltimo();
    void NDocumentosAlInsertar();
    void NDocumentosAlEditar();
    void NDocumentosAlBuscar();
    void NDocumentosAlImprimir();

    // Mode 0 from the print command and Esc in the lines, 1 from the collect command.
    void ImprimeDocumento(int Modo);
    // An invoice made of several headers: the footer shows the whole invoice until OK.
    void CompruebaFacturaAgrupada();
    void EnlazaPieFactura();
    void EnlazaPieDocumento();
    // Mark the delivery note or the invoice of the period as printed.
    void MarcaAlbaranListado(const QString& Albaran);
    void MarcaFacturaListada(const QString& Factura);
    // Collects the current document at the counter.
    void CobraDocumento();
    // Formats above 20: the list form.
    void ImprimeListaFormato(int Formato);

private:
    PantallaVentas& p_;
    CabeceraVentasPantalla& cabecera_;
    LineasVentasPantalla& lineas_;
};
