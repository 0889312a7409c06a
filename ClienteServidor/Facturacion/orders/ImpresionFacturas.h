// The invoicing form's own print of the invoice it has just made: the document printer bound to
// the shared print data, answering through the sales document's print answers with the form's
// differences switched on. The form marks the invoice listed when each copy is prepared (not on
// the tickets page) and lays out every copy from a freshly loaded design.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/print/TIBReportDocGet.h"

class ImpresionDocumentoVentas;

class ImpresionFacturas {
public:
    // EnTickets: whether the form shows its tickets page (an invoice made there is not marked).
    explicit ImpresionFacturas(std::function<bool()> EnTickets);
    ~ImpresionFacturas();

    TIBReportDocGet RDocumento;
    FuenteDatos STemCabVentas, STemLinVentas;
    // The customer's invoice format chosen by the print routine.
    int Formato = 1;

    // Prints the invoice of the current row of the shared sales header. A database error is shown
    // through the data module; nothing is printed when the user may not or no design exists.
    void ImprimeFacturaGenerada();

    // Before each copy: the listed mark, the design again.
    void AntesCambioCabecera();
    // The footer as the screen's, less the certification and statistics fields; the surface and
    // piece sums count only lines of their unit, and the VAT rates print even without VAT.
    void AlPintarPie(const QString& Campo, QVariant& Value);

    ImpresionDocumentoVentas& Respuestas() { return *respuestas_; }

private:
    void AbreCabecera(const QString& Factura);

    std::function<bool()> enTickets_;
    std::unique_ptr<ImpresionDocumentoVentas> respuestas_;
};
