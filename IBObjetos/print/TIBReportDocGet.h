// The document printer: a stored design loaded into three collections of items (header, body
// lines, footer) with the page geometry and paper. Printing screens fill it through the design
// loader and feed it their header, line and totals datasets; the items say what to print where.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "IBObjetos/core/FuncionesImpresion.h"
#include "IBObjetos/core/TipoPicture.h"

class FuenteDatos;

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
    QString Name;
    int Size = 8;
    int Color = 0;  // 0x00BBGGRR, as designs store it
    TEstilosFuente Style;
};

// Position in pixels and, for boxes, how the box is drawn.
struct TCoordenadas {
    qint16 Izquierda = 0;
    qint16 Arriba = 0;
    qint16 Derecha = 0;
    qint16 Abajo = 0;
    qint16 Lapiz = 1;   // pen width
    qint16 Sombra = 0;  // shadow width
    TTipoCuadro PintaCuadro = tcNinguno;
};

// One printed element of a design.
class TGetCampo {
public:
    virtual ~TGetCampo() = default;

    quint16 Linea = 0;    // text line
    quint16 Columna = 0;  // text column
    quint16 Ancho = 0;    // width in characters
    QString Nombre;       // field name, or a special name of the printer
    QString Textos;       // fixed text, or picture reference of a graphic
    TTipoJustificado Justificado = tjIzquierda;
    TFuenteCampo Fuente;
    FuenteDatos* ListaFuente = nullptr;  // data source the value is read from
    QString ListaNombreFuente;           // name of that source's dataset
    TCoordenadas Coordenadas;
    TTipoObjeto TipoObjeto = toCampo;
    quint16 Decimales = 0;
    TEpsonAncho EpsonAncho = eaNormal;
    TEpsonEstilo EpsonEstilo = esNormal;

    TTipoPicture TipoPicture() const { return tipoPicture_; }
    // A numeric picture from euros to four decimals also right-justifies the item.
    void SetTipoPicture(TTipoPicture picture);

private:
    TTipoPicture tipoPicture_ = tpSinPicture;
};

class TGetCampoCabecera : public TGetCampo {
public:
    QString ListaCamposCabecera;  // the source's field chosen in the designer
};

class TGetCampoLinea : public TGetCampo {
public:
    QString ListaCamposLinea;
};

class TGetCampoPie : public TGetCampo {
public:
    QString ListaCamposPie;
};

// A collection of items; references to items stay valid until the collection is cleared.
template <class T>
class TGetCampos {
public:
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

class TIBReportDocGet {
public:
    TGetCampos<TGetCampoCabecera> GetCamposCabecera;
    TGetCampos<TGetCampoLinea> GetCamposLinea;
    TGetCampos<TGetCampoPie> GetCamposPie;

    quint16 LineasPagina = 66;
    quint16 ColumnasPagina = 80;
    quint16 Lineas1Cuerpo = 0;  // first and last text line of the body
    quint16 LineasUCuerpo = 0;
    quint16 Lineas1Pie = 0;     // first and last text line of the footer
    quint16 LineasUPie = 0;
    TPapelImpresora PapelImpresora = piA4;
    int AlturaPaginaPixels = 0;
    // Where free-text lines of the body print: a text column, and its place in pixels.
    quint16 ColumnaLineaVirtual = 0;
    qint16 ColumnaLineaVirtualPixels = 0;
    qint16 AnchoLineaVirtualPixels = 0;

    void PonColumnaLineaVirtual(quint16 columna) { ColumnaLineaVirtual = columna; }
};
