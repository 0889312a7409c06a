// One row of a stored document design (table DisenosDocumentos), the names under which the
// designer stores its object kinds and page parts, and the page coordinates of a placed object.
//
// Canvas coordinates: the designer's page grid has its top-left corner at canvas point (20, 20),
// the vertical ruler at x = 1. A field, text or picture counts by its grid cell (Linea, Columna,
// Ancho in character columns); a box by its four edges in pixels.
#pragma once

#include <QRect>
#include <QString>

#include "IBObjetos/print/IBObjetoDisenos.h"  // TTipoParte
#include "IBObjetos/print/TIBReportDocGet.h"  // TTipoObjeto

struct FilaDiseno {
    qint64 Primario = 0;  // 0 until stored
    QString Genero;
    qint32 Formato = 0;
    QString Documento;
    QString Parte;
    QString Objeto;
    QString TablaFuente;
    QString Texto;
    qint32 Linea = 0;
    qint32 Columna = 0;
    qint32 Ancho = 0;
    QString NombreCampo;
    QString Decimales;
    QString FontName;
    qint32 FontSize = 0;
    QString FontStyle;
    QString EpsonAncho;
    QString EpsonEstilo;
    QString TipoPicture;
    QString Grafico;
    qint32 Arriba = 0;
    qint32 Izquierda = 0;
    qint32 Abajo = 0;
    qint32 Derecha = 0;
    QString CuadroEstilo;
    qint32 CuadroLapiz = 0;
    qint32 CuadroSombra = 0;
    QString CuadroColor;
    QString Justificado;
    QString Color;
    QString Denominacion;
    QString CambiaIva;

    bool EsItem() const;    // Parte "Configuracion"
    bool EsCuadro() const;  // Objeto "Cuadro"
    // Every column but Primario equal.
    bool MismoContenido(const FilaDiseno& otra) const;
};

class NombresDiseno {
public:
    // "Campo Tabla", "Texto", "Grafico", "Cuadro", "GraficoSoloPantalla"; an unknown name is a field.
    static QString ObjetoToNombre(TTipoObjeto tipo);
    static TTipoObjeto NombreToObjeto(const QString& nombre);
    // "Cabeceras", "Lineas", "Pie"; any other text is the header.
    static QString ParteToNombre(TTipoParte parte);
    static TTipoParte NombreToParte(const QString& nombre);
    static bool EsEtiqueta(const QString& documento);  // "EtiArticulo", "EtiCliente"
};

class GeometriaDiseno {
public:
    static constexpr int Margen = 20;    // the page grid's corner on the canvas
    static constexpr int Regla = 1;      // the vertical ruler's left edge
    static constexpr int AltoObjeto = 16;

    // Where a field, text or picture row goes on the canvas: its cell, Ancho columns wide, 16 high.
    static QRect RectObjeto(qint32 linea, qint32 columna, qint32 ancho, int anchoColumna, int altoLinea);
    // Where a box row goes: its four edges.
    static QRect RectCuadro(const FilaDiseno& fila);
    // The stored edges of a canvas rectangle: Arriba = top - 20, Izquierda = left - 1,
    // Abajo = Arriba + height, Derecha = Izquierda + width.
    static void PonBordes(FilaDiseno& fila, const QRect& canvas);
    // The cell a canvas top-left point falls in (from 1), and a width in columns rounded half to even.
    static qint32 LineaEn(int y, int altoLinea);
    static qint32 ColumnaEn(int x, int anchoColumna);
    static qint32 AnchoEn(int ancho, int anchoColumna);
    // A canvas rectangle snapped to the grid (top and left down to their cell, width to whole
    // columns), with the cell it lands in.
    struct Ajuste {
        QRect Rect;
        qint32 Fila = 0;
        qint32 Columna = 0;
        qint32 Anchura = 0;
    };
    static Ajuste AjustaRect(const QRect& canvas, int anchoColumna, int altoLinea);
};
