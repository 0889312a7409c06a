// The document printer: a stored design loaded into three collections of items (header, body
// lines, footer) with the page geometry and paper. Printing screens fill it through the design
// loader, feed it their header, line and totals datasets, choose the output and call Imprime;
// their handlers supply computed values, fonts, copies and free lines through the events.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "IBObjetos/core/FuncionesImpresion.h"
#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/print/TImprimeCadena.h"
#include "IBObjetos/print/TiposImpresion.h"

class FuenteDatos;
class QImage;
class TBarcodeEsp;
class TLienzo;
class TREPORTPANTALLA;
class TRolePDF;
namespace fb {
class DataSet;
}

// What an item draws.
enum TTipoObjeto : quint8 {
    toCampo = 0,                // a field of its data source
    toTexto = 1,                // a fixed text
    toGrafico = 2,              // a picture
    toCuadro = 3,               // a box or a line
    toGraficoSoloPantalla = 4,  // a picture shown on screen, never printed
};

// The font of an item; the printing engine turns it into its own font.
struct TFuenteCampo {
    QString Name = QStringLiteral("Courier New");
    int Size = 9;
    int Color = 0;  // 0x00BBGGRR, as designs store it
    TEstilosFuente Style;
};

// Position in pixels and, for boxes, how the box is drawn.
struct TCoordenadas {
    TTipoCuadro PintaCuadro = tcNinguno;
    qint16 Izquierda = 0;
    qint16 Arriba = 0;
    qint16 Derecha = 0;
    qint16 Abajo = 0;
    qint16 Lapiz = 0;   // pen width
    qint16 Sombra = 0;  // shadow width
};

// One printed element of a design.
class TGetCampo {
public:
    virtual ~TGetCampo() = default;

    quint16 Linea = 0;    // text line
    quint16 Columna = 0;  // text column
    QString Nombre;       // field name, or a special name of the printer
    quint16 Ancho = 0;    // width in characters
    QString Textos;       // fixed text, or picture reference of a graphic
    TTipoJustificado Justificado = tjIzquierda;
    TFuenteCampo Fuente;
    FuenteDatos* ListaFuente = nullptr;  // data source the value is read from
    QString ListaNombreFuente;           // name of that source's dataset
    TCoordenadas Coordenadas;
    TTipoObjeto TipoObjeto = toCampo;
    qint16 Decimales = 0;
    TEpsonAncho EpsonAncho = eaNormal;
    TEpsonEstilo EpsonEstilo = esNormal;

    TTipoPicture TipoPicture() const { return tipoPicture_; }
    // A numeric picture from euros to four decimals also right-justifies the item.
    void SetTipoPicture(TTipoPicture picture);
    void SetFuente(const TFuenteCampo& fuente) { Fuente = fuente; }
    // The designer copies items by name only.
    void Assign(const TGetCampo& otro) { Nombre = otro.Nombre; }
    QString DisplayName() const { return Nombre; }

private:
    TTipoPicture tipoPicture_ = tpSinPicture;
};

class TGetCampoCabecera : public TGetCampo {
public:
    QString ListaCamposCabecera;  // the source's field chosen in the designer
    bool PintaEtiqueta = false;   // the item's name printed to the left of its value
};

class TGetCampoLinea : public TGetCampo {
public:
    QString ListaCamposLinea;
};

class TGetCampoPie : public TGetCampo {
public:
    QString ListaCamposPie;
    quint16 Tag = 0;  // the designed Linea, while Windows ticket rolls move the footer
};

// A collection of items; references to items stay valid until the collection is cleared.
template <class T>
class TGetCampos {
public:
    TGetCampos() = default;
    TGetCampos(const TGetCampos& otra) { Assign(otra); }
    TGetCampos& operator=(const TGetCampos& otra) {
        if (this != &otra) Assign(otra);
        return *this;
    }
    // Item by item, each copied as the designer copies items (by name).
    void Assign(const TGetCampos& otra) {
        items_.clear();
        for (const auto& item : otra.items_) Add().Assign(*item);
    }
    void Clear() { items_.clear(); }
    T& Add() { return *items_.emplace_back(std::make_unique<T>()); }
    int Count() const { return static_cast<int>(items_.size()); }
    T& Items(int i) { return *items_.at(static_cast<size_t>(i)); }
    const T& Items(int i) const { return *items_.at(static_cast<size_t>(i)); }
    T& operator[](int i) { return Items(i); }
    const T& operator[](int i) const { return Items(i); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

using TGetCamposCabecera = TGetCampos<TGetCampoCabecera>;
using TGetCamposLinea = TGetCampos<TGetCampoLinea>;
using TGetCamposPie = TGetCampos<TGetCampoPie>;

// Declared relations of a design's data, filled by the forms; the run does not use them.
class TRelacionCabeceraPie {
public:
    QString Nombre;
    QString NombreTabla;  // up to 255 characters each
    QString CampoOrigen;
    QString CampoClave;
    void Assign(const TRelacionCabeceraPie& otra) { Nombre = otra.Nombre; }
};
class TRelacionLinea : public TRelacionCabeceraPie {};
using TRelacionesCabeceraPie = TGetCampos<TRelacionCabeceraPie>;
using TRelacionesLinea = TGetCampos<TRelacionLinea>;

class TIBReportDocGet {
public:
    TIBReportDocGet();
    ~TIBReportDocGet();
    TIBReportDocGet(const TIBReportDocGet&) = delete;
    TIBReportDocGet& operator=(const TIBReportDocGet&) = delete;

    // ---- published properties
    bool Pantalla = false;           // kept for the forms
    bool Fichero = false;            // a print file or a spreadsheet (set by the output choice)
    bool EsExcel = false;            // with Fichero: spreadsheet rows
    bool ImpresionWindows = true;    // kept for the forms
    QString NombreFichero;           // the print file; opened with its program after the run
    FuenteDatos* TablaCabecera = nullptr;  // one document per record
    FuenteDatos* TablaLinea = nullptr;     // lines of the current header (optional)
    FuenteDatos* TablaPie = nullptr;       // totals
    TGetCamposCabecera GetCamposCabecera;
    TGetCamposLinea GetCamposLinea;
    TGetCamposPie GetCamposPie;
    bool Cuadricula = false;
    quint16 LineasPagina = 64;
    quint16 ColumnasPagina = 88;
    quint16 Lineas1Cuerpo = 15;  // first and last text row of the body
    quint16 LineasUCuerpo = 39;
    quint16 Lineas1Pie = 40;     // first and last text row of the footer
    quint16 LineasUPie = 50;
    int Pagina = 1;
    bool PintaCeros = false;
    TRelacionesCabeceraPie RelacionesCabeceraPie;
    TRelacionesLinea RelacionesLinea;
    TPapelImpresora PapelImpresora = piA4;
    quint16 ColumnaLineaVirtual = 0;        // text column of free lines on matrix output
    quint16 ColumnaLineaVirtualPixels = 0;  // their left edge on graphic output
    TTipoSalida TipoSalida = tsImpresora;
    TTipoImpresora TipoImpresora = tiWindows;
    int Copias = 1;
    bool CuerpoInfinito = false;
    bool TicketComprimido = false;
    qint8 InterLinea = 0;
    bool PDFSilencioso = false;
    bool PDFForzado = false;
    bool PegaPie = false;
    bool SubTotales = false;
    bool ProteccionDatos = false;

    // ---- events
    using Evento = std::function<void(TIBReportDocGet& Sender)>;
    using EventoCampo = std::function<void(TIBReportDocGet& Sender, const QString& Campo, QVariant& Value)>;
    EventoCampo AlPintarCabecera;
    EventoCampo AlPintarLineas;
    EventoCampo AlPintarPie;
    std::function<void(TIBReportDocGet& Sender, QVariant& Value, TFuenteCampo& Fuente)> AlPintarTexto;
    std::function<void(TIBReportDocGet& Sender, QVariant& Value)> AlPintarGrafico;
    Evento CancelarLinea;
    Evento AlCambioCabecera;
    Evento AlCambioLinea;
    Evento AlCargarNumeroCopias;
    Evento LineaVirtualAntesLineas;
    Evento LineaVirtualDespuesLineas;
    std::function<void(TIBReportDocGet& Sender, bool& Espaciar)> AlEspaciar;
    Evento AlAcabarCadaDocumento;
    Evento AlProteccionDatos;

    // ---- public fields
    bool SalidaAutomatica = false;     // the output dialog accepts itself
    bool ConfigurarImpresora = false;  // accepting the dialog runs the print dialog first
    bool Cancelado = false;            // choice cancelled, or the run cancelled with Esc
    bool Terminado = false;            // the last run reached its end
    bool Impreso = false;              // the last run sent its output to a printer, port or file
    bool ImprimeLinea = true;          // cleared by CancelarLinea to skip the line
    bool ImprimeProteccion = false;    // set by AlProteccionDatos to print the text
    int NumeroCopia = 0;
    int PaginaActual = 0;
    int LineaActual = 1;  // wider than a byte, so that unbounded ticket bodies do not wrap
    quint16 PosicionY = 0;
    qint16 AnchoCaracter = 0;
    qint16 AltoLinea = 0;
    int AnchoPaginaPixels = 827;
    int AltoPaginaPixels = 1169;
    quint16 AnchoLineaVirtual = 0;
    bool AnchoLineaVirtualFijo = false;
    quint16 DesplazamientoLineaVirtual = 0;
    bool FuerzaSaltoPagina = false;
    QString TipoCodigoBarras;  // empty: 2 of 5 interleaved

    // ---- operations
    void SeleccionaSalida();
    void SeleccionaSalidaDirecta();
    void Imprime();
    // A free row in the body: mode 0 as it is, 3 spread to the box width.
    void ImprimeLineaVirtual(const QString& texto, int modo, const TFuenteCampo* fuente = nullptr);
    // A value under the line items of that name; mode 1 consumes a row.
    void ImprimeEnColumna(const QString& valor, const QString& campo, int modo,
                          const TFuenteCampo* fuente = nullptr);
    void PonColumnaLineaVirtual(quint16 columna) { ColumnaLineaVirtual = columna; }
    void AvanzaLinea();
    bool EsGrafico() const { return TipoSalida == tsGrafico; }
    bool HayLineaPrevia() const { return LineaActual != Lineas1Cuerpo; }
    void PonNegritaCampo(const QString& campo);
    void QuitaNegritaCampo(const QString& campo);
    // Position of the first line item of that name; -1 when none.
    int IndiceCampoLinea(const QString& campo) const;
    // A signature of points "x,y|x,y|..." drawn on the preview page at a text column and row.
    void PintaFirma(const QString& firma, int columna, int fila);
    // A barcode with its top-left corner at a pixel of the preview page.
    void PintaCodigoBarras(const QString& codigo, int x, int y);

    // The page geometry of a run (also worked out by Imprime).
    void CalculaGeometria();

    // ---- owned objects
    TImprimeCadena& ImprimeCadena() { return cadena_; }
    TRolePDF& Pdf() { return *pdf_; }
    TBarcodeEsp& CodigoBarras() { return *barras_; }
    // The preview form of the last run of a preview kind (kept until the next run).
    TREPORTPANTALLA* Vista() const { return vista_.get(); }

    // The data-protection texts, as matrix and graphic output print them.
    static QString TextoProteccionMatricial();
    static QString TextoProteccionGrafico();

private:
    enum class Parte { Cabecera, Linea, Pie };
    struct Estado;

    // the run
    bool iniciaSalida();
    void terminaSalida();
    void imprimeConLineas();
    void imprimeSinLineas();
    void compruebaEscape(bool conLineas);
    void paginaLlena();
    void finPagina();
    void pasoCabecera();
    void lineaCuerpo();
    void finCuerpo();
    void pie();
    void imprimeProteccion();
    void imprimeCampo(TGetCampo& campo, Parte parte);
    // "ImporteLetrasA" / "B": the amount in words cut by the width of the design's first line.
    QString importeEnLetras(const QString& parte, double importe);
    QVariant valorCampo(const TGetCampo& campo, Parte parte, fb::DataSet* ds) const;
    QString textoFormateado(const TGetCampo& campo, const QVariant& valor) const;
    void dibujaCampo(const TGetCampo& campo, Parte parte, const QString& texto, const TFuenteCampo& fuente);
    void piezaMatricial(const TGetCampo& campo, QString texto);
    void escribeFila();
    void escribeFilasEnBlanco(int hasta);
    void graficosCabecera();
    void graficosPie();
    void cuadricula();
    void cargaGrafico(const QString& ruta, const QString& error, const std::function<void(TLienzo&, const QImage&)>& pinta);
    void imprimeTicketWindows();
    void iniciaExcel();
    void terminaExcel();
    void limpiaBuffer();
    TLienzo* lienzo();
    void nuevaPaginaGrafica();
    fb::DataSet* conjunto(FuenteDatos* fuente) const;
    int primeraArribaLinea() const;

    TImprimeCadena cadena_;
    std::unique_ptr<TRolePDF> pdf_;
    std::unique_ptr<TBarcodeEsp> barras_;
    std::unique_ptr<TREPORTPANTALLA> vista_;
    std::unique_ptr<Estado> estado_;
    int impresoraInicial_ = -1;  // the printer the last choice found, restored after a run
    QString buffer_;             // the line buffer of print files and spreadsheets
};
