// "Lista Documentos Ventas": the list-form printer of sales invoices whose format is above 20. A
// form never shown itself: it reads the invoice (PreparaFactura), keeps its design (designs of
// those formats are stored in a report format this program cannot read, so the built-in invoice
// design is always used), prepares the report's pages and shows them in the program's preview,
// from which the user prints them or saves them as a PDF.
#pragma once

#include <QDialog>
#include <memory>

#include "ClienteServidor/Facturacion/negocio/ventas/ListaFacturaVentas.h"

class TDocumentoImpreso;
class TREPORTPANTALLA;

class TLDOCUMENTOVENTA : public QDialog {
    Q_OBJECT
public:
    explicit TLDOCUMENTOVENTA(QWidget* padre = nullptr);
    ~TLDOCUMENTOVENTA() override;

    // Reads the invoice of the period: its header grouped over its delivery notes and the lines
    // of all of them. No document with that number: std::runtime_error with the user's message.
    void PreparaFactura(const QString& Factura, const QString& Periodo);
    // Looks for the stored design of Genero, Documento and Formato. One found cannot be read here
    // (it is logged) and the report keeps the built-in design. True when a row was found.
    bool CargaDisenoFastReport(const QString& Genero, const QString& Documento, int Formato);
    // Draws the prepared invoice on the report's pages; Limpia false keeps earlier pages.
    void PreparaInforme(bool Limpia = false);

    // The report's pages (GDocumentoVenta).
    const TDocumentoImpreso& GDocumentoVenta() const { return *informe_; }
    const DatosListaFactura& Datos() const { return datos_; }

    // Shows the prepared pages in the preview, modally; the form itself never appears.
    int exec() override;
    // The preview with the prepared pages and the button that saves them as a PDF; the caller
    // shows it (exec does).
    std::unique_ptr<TREPORTPANTALLA> CreaVista();
    // The PDF button's action: asks the file name and writes the pages; false when not written
    // (cancelled, or the failure told).
    static bool GuardaPdf(const TDocumentoImpreso& Paginas, QWidget* Padre);

private:
    std::unique_ptr<TDocumentoImpreso> informe_;
    DatosListaFactura datos_;
    bool preparada_ = false;
};

// Puts the form into the form registry.
void RegistraTLDOCUMENTOVENTA();
