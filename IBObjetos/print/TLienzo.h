// The page model of every printing engine. Engines draw on a TLienzo with the calls of a printer
// canvas (texts in boxes, lines, boxes, ellipses, polygons, pictures); the canvas records them
// into a TPagina, and a TDocumentoImpreso holds the pages. The same recorded pages are then
// painted on the preview, a printer or a PDF, so that all three show the same thing.
//
// Coordinates are page units of 1/100 inch (an A4 page is 827 x 1169), integers as the engines
// compute them. Font sizes are points; a 72-point text is 100 units high.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

#include "IBObjetos/print/TIBReportDocGet.h"

class QFontMetricsF;
class QPainter;
class QPagedPaintDevice;

namespace impresion {
constexpr int UnidadesPorPulgada = 100;
constexpr int AnchoA4 = 827;
constexpr int AltoA4 = 1169;
}  // namespace impresion

// A rectangle as the engines give it: left, top, right and bottom; right and bottom are outside.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};
inline TRect Rect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }

struct TFuenteLienzo {
    QString Name = QStringLiteral("Courier New");
    double Size = 9;  // points
    QColor Color = Qt::black;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    // A design item's font (its colour is stored as 0x00BBGGRR).
    static TFuenteLienzo DeCampo(const TFuenteCampo& fuente);
    bool operator==(const TFuenteLienzo&) const = default;
};

struct TLapiz {
    QColor Color = Qt::black;
    int Width = 1;
    Qt::PenStyle Style = Qt::SolidLine;  // Qt::NoPen: nothing outlined
    bool operator==(const TLapiz&) const = default;
};

struct TBrocha {
    QColor Color = Qt::white;
    Qt::BrushStyle Style = Qt::SolidPattern;  // Qt::NoBrush: nothing filled, texts transparent
    bool operator==(const TBrocha&) const = default;
};

// One recorded drawing step.
struct TTrazo {
    enum Clase : quint8 { Texto, Linea, Rectangulo, RectanguloRedondo, Elipse, Poligono, Imagen,
                          Punto, Relleno };
    Clase clase = Texto;
    TRect caja;              // text clip box, figure box, picture box, filled box
    QPoint origen;           // text: top-left of the text; line: start; point: the point
    QPoint fin;              // line: end
    QString texto;
    TFuenteLienzo fuente;
    TLapiz lapiz;
    TBrocha brocha;
    QPolygon puntos;
    QImage imagen;
    int radioX = 0;          // rounded rectangle: corner ellipse
    int radioY = 0;
    bool recorta = false;    // text: clipped to caja (and caja filled when the brush is solid)
};

class TPagina {
public:
    QSize Tamano{impresion::AnchoA4, impresion::AltoA4};
    std::vector<TTrazo> Trazos;

    // For tests and the command file: the texts drawn, in order.
    QStringList Textos() const;
    // The texts drawn whose top lies within [arriba, abajo), ordered by x.
    QStringList TextosEntre(int arriba, int abajo) const;
};

// A canvas that records on one page. Its font, pen and brush apply to the calls that follow.
class TLienzo {
public:
    explicit TLienzo(TPagina* pagina = nullptr) : pagina_(pagina) {}
    void PonPagina(TPagina* pagina) { pagina_ = pagina; }
    TPagina* Pagina() const { return pagina_; }

    TFuenteLienzo Font;
    TLapiz Pen;
    TBrocha Brush;

    // Measures in page units, as the text will be drawn with Font.
    int TextWidth(const QString& texto) const;
    int TextHeight(const QString& texto) const;
    double TextWidthF(const QString& texto) const;

    // The text with its top-left at (x, y); a solid brush paints behind it.
    void TextOut(int x, int y, const QString& texto);
    // The text with its top-left at (x, y), clipped to the box; a solid brush fills the box first.
    void TextRect(const TRect& caja, int x, int y, const QString& texto);

    void MoveTo(int x, int y) { pos_ = QPoint(x, y); }
    void LineTo(int x, int y);
    void Rectangle(int l, int t, int r, int b);
    void RoundRect(int l, int t, int r, int b, int anchoEsquina, int altoEsquina);
    void Ellipse(int l, int t, int r, int b);
    void Polygon(const QPolygon& puntos);
    void FillRect(const TRect& caja);  // with the brush, no outline
    void Draw(int x, int y, const QImage& imagen);
    void StretchDraw(const TRect& caja, const QImage& imagen);
    void Pixel(int x, int y, const QColor& color);

private:
    // The advances of the characters of figures and the kerning of their pairs in one font, as
    // shaping gives them; NaN until first needed.
    struct Cifras {
        Cifras();
        double avance[16];
        double par[16][16];
    };
    // The metrics of the last font measured and the widths of the texts measured with it: a
    // listing measures the same few fonts and many equal texts on every line. The figures'
    // tables of the last few fonts are kept across changes of font. A copy starts empty.
    struct Medidas {
        Medidas();
        Medidas(const Medidas&);
        Medidas& operator=(const Medidas&);
        ~Medidas();
        TFuenteLienzo fuente;
        std::unique_ptr<QFontMetricsF> metricas;
        QHash<QString, double> anchos;
        Cifras* cifras = nullptr;  // the current font's, in `tablas`
        std::vector<std::pair<TFuenteLienzo, std::unique_ptr<Cifras>>> tablas;
    };
    const QFontMetricsF& metricas() const;
    // The width of a text of figures summed from its characters and pairs; NaN for other texts.
    double anchoCifras(const QString& texto) const;

    TTrazo* nuevo(TTrazo::Clase clase);  // null without a page
    void figura(TTrazo::Clase clase, const TRect& caja, int radioX = 0, int radioY = 0);
    TPagina* pagina_;
    QPoint pos_;
    mutable Medidas medidas_;
};

// The pages of one run.
class TDocumentoImpreso {
public:
    explicit TDocumentoImpreso(QSize tamano = QSize(impresion::AnchoA4, impresion::AltoA4));

    QSize Tamano() const { return tamano_; }
    void PonTamano(QSize tamano);  // for the pages still to come
    QString Titulo;

    void Limpia();
    // Starts a page; the canvas then draws on it.
    TPagina& NuevaPagina();
    int PageCount() const { return static_cast<int>(paginas_.size()); }
    const TPagina& Pagina(int i) const { return paginas_.at(static_cast<size_t>(i)); }
    TPagina& Pagina(int i) { return paginas_.at(static_cast<size_t>(i)); }
    // The canvas of the last page (a page is started when there is none).
    TLienzo& Canvas();

    // Paints page i on any paint device (widget, image, printer, PDF), scaled from page units to
    // the device's resolution; the painter must be active. `escala` multiplies (zoom).
    void PintaPagina(QPainter& painter, int i, double escala = 1.0) const;
    // Page i as a picture of `ppp` points per inch, white background.
    QImage Imagen(int i, int ppp = 100) const;
    // Pages desde to hasta (from 0, inclusive; -1: the last) on a paged device: PDF or printer.
    bool Pinta(QPagedPaintDevice& dispositivo, int desde = 0, int hasta = -1) const;
    // The whole document as a PDF file; false with the reason when it cannot be written.
    bool EscribePdf(const QString& fichero, QString* error = nullptr) const;

    // The program's own page file: what the preview saves and loads.
    bool Guarda(const QString& fichero, QString* error = nullptr) const;
    bool Carga(const QString& fichero, QString* error = nullptr);

private:
    QSize tamano_;
    std::deque<TPagina> paginas_;  // pages stay where they are while the run adds more
    TLienzo lienzo_;
};
