// The answers a sales document gives its document printer while it prints: the line query of each
// document, the copies, the header, line and footer fields, the heading and closing lines and the
// data-protection notice. One object per printer; the sales document screen, the invoicing form and
// the serving window each bind their own printer to one.
#pragma once

#include <QString>

class TIBReportDocGet;

class ImpresionDocumentoVentas {
public:
    explicit ImpresionDocumentoVentas(TIBReportDocGet& r);

    // Assigns the printer's events to the handlers.
    void Conecta();

    // What the handlers keep during one print run; the print entry and the line query reset it.
    QString UltimoAlbaranImpreso = QStringLiteral("x");
    QString AlbaranEnCurso = QStringLiteral("x");
    int UltimaReferenciaImpresa = 0;
    QString UltimoContenedorImpreso = QStringLiteral("x");
    // The screen's "ColorLV" flag (size and tone in the description).
    bool ColorLV = false;

private:
    TIBReportDocGet& r_;
};
