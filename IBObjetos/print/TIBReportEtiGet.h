// The label printer: a stored label design loaded into one collection of items, with the sheet
// settings (labels across and down, label line and column, paper, bar code, margin). The label
// screens fill it through the design loader, give it the records to print, let the user choose
// the output (SeleccionaSalida) and print (Imprime): one label per record and copy, several across
// a row and several rows down a page, on the preview, a printer, a label printer (one label per
// page), or as text lines with printer codes to a matrix printer's port or a file.
#pragma once

#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "IBObjetos/print/TBarcodeEsp.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TiposImpresion.h"

class FuenteDatos;
class TLienzo;

// One printed element of a label: the data-set field or fixed text of one label line.
class TGetCampoEtiqueta {
public:
    TGetCampoEtiqueta();

    quint16 Linea = 0;    // label line, from 1
    quint16 Columna = 0;  // start column within the label, in characters
    quint16 Ancho = 0;    // width in characters
    QString Nombre;
    QString Texto;  // fixed text: when not empty it replaces the field's value
    TTipoJustificado Justificado = tjIzquierda;
    TFuenteCampo Fuente;          // graphic output; "Courier New", 9 points by default
    QString ListaCamposEtiqueta;  // the data-set field printed
    FuenteDatos* ListaFuente = nullptr;
    QString ListaNombreFuente;
    TCoordenadas Coordenadas;
    TTipoObjeto TipoObjeto = toCampo;
    TEpsonAncho EpsonAncho = eaNormal;    // matrix output
    TEpsonEstilo EpsonEstilo = esNormal;  // matrix output

    TTipoPicture TipoPicture() const { return tipoPicture_; }
    // A numeric picture from euros to four decimals also right-justifies the item.
    void SetTipoPicture(TTipoPicture picture);

    // Nombre, or the item kind's name when it has none.
    QString DisplayName() const;
    // Copies the name only, as the designer's collections do.
    void Assign(const TGetCampoEtiqueta& otro) { Nombre = otro.Nombre; }

private:
    TTipoPicture tipoPicture_ = tpSinPicture;
};

class TIBReportEtiGet {
public:
    TIBReportEtiGet();
    ~TIBReportEtiGet();
    TIBReportEtiGet(const TIBReportEtiGet&) = delete;
    TIBReportEtiGet& operator=(const TIBReportEtiGet&) = delete;

    FuenteDatos* TablaEtiqueta = nullptr;  // the records to print
    TGetCampos<TGetCampoEtiqueta> GetCamposEtiqueta;

    quint16 EtiquetaHorizontal = 3;  // labels across a row
    quint16 EtiquetaVertical = 9;    // rows of labels per page
    // Plain ints, so that long labels and wide sheets never wrap.
    int EtiquetaLinea = 0;        // text lines of one label
    int EtiquetaColumna = 0;      // width of one label in characters (distance between origins)
    quint16 Margen = 0;           // left margin in characters, graphic output only
    quint16 ColumnasPagina = 88;  // characters across the page, for the graphic character width
    quint16 LineaPagina = 64;     // set from the paper at every run
    TPapelImpresora PapelImpresora = piA4;
    TTipoSalida TipoSalida = tsImpresora;
    TTipoImpresora TipoImpresora = tiWindows;
    QString CodigoBarras;  // symbology name of the bar-code fields; at most 255 characters
    bool Fichero = false;  // matrix output to NombreFichero instead of the printer's port
    QString NombreFichero;
    bool Pantalla = false;  // kept for the designs; nothing reads it

    // Every label line about to be drawn (graphic output): its field name and its text, which the
    // handler may change.
    std::function<void(TIBReportEtiGet& sender, const QString& campo, QString& valor)> AlPintarCampo;
    // Once per record; the handler calls PonCopias.
    std::function<void(TIBReportEtiGet& sender)> AlCargarNumeroCopias;
    std::function<void(TIBReportEtiGet& sender)> CancelarLinea;  // never fired

    // Copies the items' names only (each item's Assign).
    void SetGetCamposEtiqueta(const TGetCampos<TGetCampoEtiqueta>& campos);
    void SetCodigoBarras(const QString& codigo) { CodigoBarras = codigo.left(255); }

    // The output dialog; a cancel makes the next Imprime do nothing.
    void SeleccionaSalida();
    // The labels of the records from the current one to the end.
    void Imprime();
    // The copies of the current record; for AlCargarNumeroCopias handlers.
    void PonCopias(qint16 copias) { copias_ = copias; }

    bool Cancelado() const { return cancelado_; }
    // Graphic metrics of the last run, in page units.
    int AnchoCaracter() const { return anchoCaracter_; }
    int AltoLinea() const { return altoLinea_; }
    // The bar-code component of the bar-code fields, as the last label left it.
    const TBarcodeEsp& Barras() const { return barras_; }
    // Where "Barras.Ini" is read from; empty: the program's folder.
    QString CarpetaBarras;

private:
    // One line of one label position of the row being filled.
    struct LineaEtiqueta {
        QString Texto;
        int Columna = 0;
        int Ancho = 0;
        std::optional<TFuenteCampo> Fuente;
        TEpsonAncho EpsonAncho = eaNormal;
        TEpsonEstilo EpsonEstilo = esNormal;
        TTipoJustificado Justificado = tjDerecha;
        TTipoPicture TipoPicture = tpSinPicture;
        QString Campo;
    };

    struct Ejecucion;
    // The matrix line builder: items at their columns, codes not counted as width.
    class ComponeLinea {
    public:
        void Limpia() { items_.clear(); }
        void Inserta(int columna, const QString& inicio, const QString& texto, const QString& fin);
        QString Compone() const;

    private:
        struct Item {
            int columna;
            QString texto;  // start codes, text and end codes
        };
        std::vector<Item> items_;
    };

    // Labels across as the run lays them: a sheet set to none still takes one.
    int PorFila() const { return std::max<int>(1, EtiquetaHorizontal); }
    void limpiaBuffer();
    void llenaPosicion(int posicion);
    void imprimeFila(Ejecucion& e, int fila);
    void imprimeLineaGrafica(Ejecucion& e, const LineaEtiqueta& l, int p, int fila, int n);
    void dibujaBarras(Ejecucion& e, const QString& texto, int izquierda, int arriba);
    void calculaMedidas();
    int copiasDelRegistro();
    void leeBarrasIni(Ejecucion& e) const;

    // [position][line], grown to the sheet's labels across and lines of a label.
    std::vector<std::vector<LineaEtiqueta>> buffer_;
    ComponeLinea compone_;
    TBarcodeEsp barras_;
    int posicion_ = 0;  // labels placed in the row being filled
    int fila_ = 0;      // rows printed on the current page
    int copias_ = 1;
    int impresoraGuardada_ = -1;
    bool cancelado_ = false;
    int anchoPagina_ = 827;
    int altoPagina_ = 1169;
    int anchoCaracter_ = 0;
    int altoLinea_ = 0;
};
