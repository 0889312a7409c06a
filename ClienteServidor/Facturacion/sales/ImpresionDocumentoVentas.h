// The answers a sales document gives its document printer while it prints: the line query of each
// document, the copies, the header, line and footer fields, the heading and closing lines and the
// data-protection notice. One object per printer; the sales document screen, the invoicing form and
// the serving window each bind their own printer to one, the last two switching off through
// Reglas what they do not do and hooking their own steps into the header change.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class TIBReportDocGet;
struct TFuenteCampo;
class TGetCampoLinea;
namespace fb {
class DataSet;
}

class ImpresionDocumentoVentas {
public:
    explicit ImpresionDocumentoVentas(TIBReportDocGet& r);

    // Assigns the printer's events to the handlers.
    void Conecta();

    // ---- the line query (the sales service's ConsultasImpresionVentas::Lineas)
    // The refusal shown for such a value.
    static QString MensajeOpcionNoValida(const QString& Motivo);
    // The query of the header row in the print data with the loaded design's options; false with
    // the refusal shown (nothing is printed then).
    bool CompruebaOpciones();

    // ---- handlers (Sender is the printer)
    void AlCambioCabecera();
    void AlCargarNumeroCopias();
    void AlPintarCabecera(const QString& Campo, QVariant& Value);
    void AlProteccionDatos();
    void AlEspaciar(bool& Espaciar);
    void AlPintarTexto(QVariant& Value);
    void AlPintarLineas(const QString& Campo, QVariant& Value);
    void LineaVirtualAntesLineas();
    void LineaVirtualDespuesLineas();
    void AlPintarPie(const QString& Campo, QVariant& Value);

    // ---- plain rules the handlers use
    // The name of an article in language 1 (English) or 2 (French); any other language, or an
    // article without that name, keeps Spanish: empty result.
    static QString NombreArticuloIdioma(const QString& Articulo, int Idioma);
    // Whether a tax identifier is a private person's (first character 1 to 9 or X).
    static bool NifParticular(const QString& Nif);
    // Fixed texts of the second tranche of 2012 that are a rate: "16" becomes "18", "7" becomes "8".
    static QString TextoTramo(const QString& Texto, int TramoPeriodo);
    // A bank account with its middle hidden: first five, "***", the two from the ninth.
    static QString CuentaEnmascarada(const QString& Cuenta);
    // The touch-screen table's name from its configuration item; "BARRA" without one.
    static QString NombreMesa(int Mesa);

    // What the handlers keep during one print run; the print entry and the line query reset it.
    QString UltimoAlbaranImpreso = QStringLiteral("x");
    QString AlbaranEnCurso = QStringLiteral("x");
    int UltimaReferenciaImpresa = 0;
    QString UltimoContenedorImpreso = QStringLiteral("x");
    // The screen's "ColorLV" flag (size and tone in the description).
    bool ColorLV = false;
    // The print entry's reset after the design is loaded.
    void Reinicia();

    // What a printing form does differently; the screen keeps every rule on.
    struct TReglas {
        bool NombreMesa = true;          // header: touch-screen table name
        bool Embarque = true;            // header: shipper and consignee fields
        bool TextosEnModelo = true;      // line: a "$" line's text also in Modelo
        bool DenominacionSin = true;     // line: DenominacionSin follows the "$" rules
        bool AvisaErrorLinea = true;     // line: a failing rule says which field
        bool OrdenTipoArticulo = false;  // query: "Tipo Articulo" orders by type and note date
        bool IdiomaCabecera = false;     // line: the language is the customer's (header row), not the line's
        bool FuentesSinCopia = false;    // headings and closing lines: the design field's own font, left plain
        bool NetoAntesBruto = false;     // container subtotals: net weight first, both from the header
        bool PaletsDecimales = false;    // container subtotals: pallets keep their decimals
        bool EpigrafeOrden = true;       // heading: "Or" prints "Orden " headings
        bool PoblacionPostalRecortada = true;  // header: PoblacionPostal trimmed
    } Reglas;
    // Run first in every header change (the invoicing form marks the invoice and reloads the design).
    std::function<void()> AntesCambioCabecera;

private:
    fb::DataSet* Cabecera() const;
    fb::DataSet* Lineas() const;
    bool DisenoTieneCabecera(const QString& Nombre) const;
    TGetCampoLinea* CampoEpigrafe(bool SoloDenominacion);
    void CierreAlbaran();
    void CierreContenedor();
    double SumaAlbaran(const QString& Expresion, const QString& Condicion = QString()) const;

    TIBReportDocGet& r_;
};
