/*
 * Records drawing calls as steps on a page, replays them on any Qt paint device, and measures text
 * the way the replay will draw it. A TLienzo appends one TTrazo per call to the TPagina it points
 * at, carrying the font, pen and brush current at that moment. TDocumentoImpreso owns the pages in
 * a deque, starts each one and repoints its canvas at it. PintaPaginaEn walks a page's steps in
 * order, drawing texts in device units and everything else in page units, for the preview, images,
 * printers and PDFs. Guarda and Carga write and read the same steps with QDataStream in a fixed
 * field order.
 */
#include "IBObjetos/print/TLienzo.h"

#include "IBObjetos/print/PintadoPagina.h"

#include <QDataStream>
#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Texts are measured on a device of the page's resolution, so that a measure in page units is
// what the painting will use on any device.
const QImage& dispositivoMedida() {
    // The image is built once, on first use. Only its resolution matters: it is 100 dots per inch,
    // so one device pixel is one page unit. With UnidadesPorPulgada = 100, dots per metre is
    // qRound(100 / 0.0254) = 3937.
    static const QImage imagen = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int ppm = qRound(impresion::UnidadesPorPulgada / 0.0254);
        i.setDotsPerMeterX(ppm);
        i.setDotsPerMeterY(ppm);
        return i;
    }();
    return imagen;
}

}  // namespace

// A size of zero or less is replaced by 1 point, so the font always gets a positive size.
QFont FuenteQt(const TFuenteLienzo& f, double puntos) {
    QFont q(f.Name);
    q.setPointSizeF(puntos > 0 ? puntos : 1);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setStrikeOut(f.StrikeOut);
    // Unhinted, so that a text measures the same on the page, the screen and the PDF.
    q.setHintingPreference(QFont::PreferNoHinting);
    // A Courier name also asks for a typewriter style hint. If that family is missing, the
    // substitute Qt picks is then still fixed-pitch.
    q.setStyleHint(f.Name.contains(QLatin1String("Courier"), Qt::CaseInsensitive)
                       ? QFont::TypeWriter
                       : QFont::AnyStyle);
    return q;
}

namespace {

QRectF rectF(const TRect& r) { return QRectF(r.Left, r.Top, r.Width(), r.Height()); }

// Qt::NoPen gives an empty pen and ignores colour and width. A width of zero or less becomes 0,
// which Qt draws as a cosmetic one-pixel line at any scale. Miter joins keep box corners square.
QPen penQt(const TLapiz& l) {
    if (l.Style == Qt::NoPen) return QPen(Qt::NoPen);
    QPen p(l.Color);
    p.setWidthF(l.Width <= 0 ? 0 : l.Width);
    p.setStyle(l.Style);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

QBrush brushQt(const TBrocha& b) {
    if (b.Style == Qt::NoBrush) return QBrush(Qt::NoBrush);
    return QBrush(b.Color, b.Style);
}

// The tag and version head a saved page file, and Carga refuses a file whose tag or version
// differs.
constexpr quint32 kMagia = 0x444D5047;  // "DMPG"
constexpr quint16 kVersion = 1;

// Each coordinate is written as a fixed 32-bit integer, so the layout does not depend on the
// platform's int. The reader takes them back in the same order: left, top, right, bottom.
QDataStream& operator<<(QDataStream& s, const TRect& r) {
    return s << qint32(r.Left) << qint32(r.Top) << qint32(r.Right) << qint32(r.Bottom);
}
QDataStream& operator>>(QDataStream& s, TRect& r) {
    qint32 l, t, rr, b;
    s >> l >> t >> rr >> b;
    r = TRect{l, t, rr, b};
    return s;
}
QDataStream& operator<<(QDataStream& s, const TFuenteLienzo& f) {
    return s << f.Name << f.Size << f.Color << f.Bold << f.Italic << f.Underline << f.StrikeOut;
}
QDataStream& operator>>(QDataStream& s, TFuenteLienzo& f) {
    return s >> f.Name >> f.Size >> f.Color >> f.Bold >> f.Italic >> f.Underline >> f.StrikeOut;
}
// Fields go out in a fixed order that operator>> must read back exactly. The kind is written as 8
// bits, and pen width, styles and radii as 32 bits, so every step has the same layout on every
// build. A field added to one operator must be added to the other at the same place.
QDataStream& operator<<(QDataStream& s, const TTrazo& t) {
    s << quint8(t.clase) << t.caja << t.origen << t.fin << t.texto << t.fuente;
    s << t.lapiz.Color << qint32(t.lapiz.Width) << qint32(t.lapiz.Style);
    s << t.brocha.Color << qint32(t.brocha.Style);
    s << t.puntos << t.imagen << qint32(t.radioX) << qint32(t.radioY) << t.recorta;
    return s;
}
// Reads into fixed-width temporaries first and only then casts them to the enum and int members,
// mirroring the widths operator<< wrote.
QDataStream& operator>>(QDataStream& s, TTrazo& t) {
    quint8 clase;
    qint32 ancho, estilo, estiloBrocha, rx, ry;
    s >> clase >> t.caja >> t.origen >> t.fin >> t.texto >> t.fuente;
    s >> t.lapiz.Color >> ancho >> estilo;
    s >> t.brocha.Color >> estiloBrocha;
    s >> t.puntos >> t.imagen >> rx >> ry >> t.recorta;
    t.clase = static_cast<TTrazo::Clase>(clase);
    t.lapiz.Width = ancho;
    t.lapiz.Style = static_cast<Qt::PenStyle>(estilo);
    t.brocha.Style = static_cast<Qt::BrushStyle>(estiloBrocha);
    t.radioX = rx;
    t.radioY = ry;
    return s;
}

}  // namespace

// An empty name keeps the default name, and a size of zero or less becomes 9 points. The colour
// int holds red in its low byte: c = 0x0000FF00 gives red 0, green 255, blue 0.
TFuenteLienzo TFuenteLienzo::DeCampo(const TFuenteCampo& fuente) {
    TFuenteLienzo f;
    if (!fuente.Name.isEmpty()) f.Name = fuente.Name;
    f.Size = fuente.Size > 0 ? fuente.Size : 9;
    const int c = fuente.Color;
    f.Color = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    f.Bold = fuente.Style.testFlag(efNegrita);
    f.Italic = fuente.Style.testFlag(efItalica);
    f.Underline = fuente.Style.testFlag(efSubRayado);
    f.StrikeOut = fuente.Style.testFlag(efTachado);
    return f;
}

// Only Texto steps count, in recording order, not in order of position on the page.
QStringList TPagina::Textos() const {
    QStringList textos;
    for (const TTrazo& t : Trazos)
        if (t.clase == TTrazo::Texto) textos << t.texto;
    return textos;
}

// A text is in the band when its origin's y is at least arriba and less than abajo. stable_sort
// keeps texts with equal x in recording order, so two texts both at x = 100 come out as they were
// drawn.
QStringList TPagina::TextosEntre(int arriba, int abajo) const {
    std::vector<const TTrazo*> elegidos;
    for (const TTrazo& t : Trazos)
        if (t.clase == TTrazo::Texto && t.origen.y() >= arriba && t.origen.y() < abajo)
            elegidos.push_back(&t);
    std::stable_sort(elegidos.begin(), elegidos.end(),
                     [](const TTrazo* a, const TTrazo* b) { return a->origen.x() < b->origen.x(); });
    QStringList textos;
    for (const TTrazo* t : elegidos) textos << t->texto;
    return textos;
}

// Measured ten times larger: small sizes are rounded to whole pixels, which would make a line of
// text some units longer than the PDF draws it.
constexpr double kAumentoMedida = 10.0;

// Enough for the texts of a few pages of a listing; past it the widths are measured afresh.
constexpr qsizetype kAnchosGuardados = 8192;

namespace {

// The characters a formatted figure is made of. Their shaped width is the sum of their advances
// and of the kerning of each pair (no ligature joins them), which is measured once per font: the
// figures of a listing are nearly all different texts, and shaping each took a tenth of its
// layout.
constexpr char16_t kCifras[16] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',
                                  u'8', u'9', u'.', u',', u'-', u'+', u' ', u'%'};
// Marks a character outside kCifras, both in the lookup table and as the result of indiceCifra.
constexpr int kSinCifra = -1;

// Maps a UTF-16 unit to its index in kCifras through a 128-entry table built once. Units of 128
// and above, and ASCII characters not listed, give kSinCifra. For example, '7' gives 7 and '%'
// gives 15.
int indiceCifra(char16_t c) {
    static const auto tabla = [] {
        std::array<qint8, 128> t;
        t.fill(kSinCifra);
        for (int i = 0; i < 16; ++i) t[kCifras[i]] = qint8(i);
        return t;
    }();
    return c < 128 ? tabla[c] : kSinCifra;
}

// Long enough for any figure; longer texts are shaped.
constexpr qsizetype kLargoCifras = 48;

}  // namespace

// NaN marks a value not yet measured. A real advance or kerning may be zero or negative, so
// neither could serve as the marker.
TLienzo::Cifras::Cifras() {
    std::fill(std::begin(avance), std::end(avance), std::numeric_limits<double>::quiet_NaN());
    for (auto& fila : par) std::fill(std::begin(fila), std::end(fila), std::numeric_limits<double>::quiet_NaN());
}

TLienzo::Medidas::Medidas() = default;
// A copy keeps nothing. Its metrics are null, so its first metricas() call rebuilds them for its
// own Font, and it shares no pointer into the source's tables.
TLienzo::Medidas::Medidas(const Medidas&) {}
// Assignment clears instead of copying. fuente is left as it is, but the null metrics force
// metricas() to rebuild anyway.
TLienzo::Medidas& TLienzo::Medidas::operator=(const Medidas&) {
    metricas.reset();
    anchos.clear();
    cifras = nullptr;
    tablas.clear();
    return *this;
}
TLienzo::Medidas::~Medidas() = default;

// The tables of the fonts a listing switches between (lines, totals, headers).
constexpr size_t kTablasCifras = 6;

// Rebuilds only when Font differs from the font last measured. The new metrics are taken on the
// 100-per-inch image at ten times the size. The width cache is emptied, since its widths belong to
// the old font. cifras is pointed at this font's figure table, found by font or created. When six
// tables are held, the first one created is dropped before a seventh font is added.
const QFontMetricsF& TLienzo::metricas() const {
    if (!medidas_.metricas || !(medidas_.fuente == Font)) {
        medidas_.metricas = std::make_unique<QFontMetricsF>(FuenteQt(Font, Font.Size * kAumentoMedida),
                                                            &dispositivoMedida());
        medidas_.fuente = Font;
        medidas_.anchos.clear();
        auto& tablas = medidas_.tablas;
        auto t = std::find_if(tablas.begin(), tablas.end(), [this](const auto& e) { return e.first == Font; });
        if (t == tablas.end()) {
            if (tablas.size() >= kTablasCifras) tablas.erase(tablas.begin());
            tablas.emplace_back(Font, std::make_unique<Cifras>());
            t = tablas.end() - 1;
        }
        medidas_.cifras = t->second.get();
    }
    return *medidas_.metricas;
}

// Sums per-character advances plus per-pair kerning, filling each table entry on first use. For
// "1.5" the width is avance(1) + avance(.) + par[1][.] + avance(5) + par[.][5]. Here par[b][a] is
// the width of the two-character string minus both advances. The result is still at the tenfold
// measuring size.
double TLienzo::anchoCifras(const QString& texto) const {
    constexpr double kNo = std::numeric_limits<double>::quiet_NaN();
    if (texto.isEmpty() || texto.size() > kLargoCifras) return kNo;
    int indices[kLargoCifras];
    for (qsizetype i = 0; i < texto.size(); ++i)
        if ((indices[i] = indiceCifra(texto[i].unicode())) == kSinCifra) return kNo;
    const QFontMetricsF& m = metricas();
    Cifras& c = *medidas_.cifras;
    auto avance = [&](int i) {
        if (std::isnan(c.avance[i])) c.avance[i] = m.horizontalAdvance(QString(QChar(kCifras[i])));
        return c.avance[i];
    };
    double ancho = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int a = indices[i];
        ancho += avance(a);
        if (i == 0) continue;
        const int b = indices[i - 1];
        if (std::isnan(c.par[b][a])) {
            const QChar dos[2] = {QChar(kCifras[b]), QChar(kCifras[a])};
            c.par[b][a] = m.horizontalAdvance(QString(dos, 2)) - avance(b) - avance(a);
        }
        ancho += c.par[b][a];
    }
    return ancho;
}

// Figures come from the summed tables, divided back by the tenfold enlargement. Other texts are
// looked up in the per-font cache and measured once. metricas() runs before the lookup, so a
// change of font empties the cache first and no width of the old font is returned. At 8192 entries
// the cache is emptied whole.
double TLienzo::TextWidthF(const QString& texto) const {
    const double cifras = anchoCifras(texto);
    if (!std::isnan(cifras)) return cifras / kAumentoMedida;
    const QFontMetricsF& m = metricas();
    const auto i = medidas_.anchos.constFind(texto);
    if (i != medidas_.anchos.cend()) return i.value();
    const double ancho = m.horizontalAdvance(texto) / kAumentoMedida;
    if (medidas_.anchos.size() >= kAnchosGuardados) medidas_.anchos.clear();
    medidas_.anchos.insert(texto, ancho);
    return ancho;
}

// Rounded to whole page units; for example, a width of 12.5 gives 13.
int TLienzo::TextWidth(const QString& texto) const { return qRound(TextWidthF(texto)); }

// The text is not used: every string gets the font's line height, taken as the metrics height
// divided by ten and rounded.
int TLienzo::TextHeight(const QString&) const { return qRound(metricas().height() / kAumentoMedida); }

// Built in its place on the page: a listing records over a million steps, and a step built aside
// and moved in costs as much again.
TTrazo* TLienzo::nuevo(TTrazo::Clase clase) {
    // Without a page nothing is recorded and null comes back, so every drawing call below does
    // nothing. The pointer stays valid only until the next step is added, because the vector may
    // reallocate; each caller fills it at once.
    if (!pagina_) return nullptr;
    TTrazo& t = pagina_->Trazos.emplace_back();
    t.clase = clase;
    return &t;
}

// The box is the text's measured width and line height from (x, y). recorta stays false, so on
// replay the box only bounds the brush fill behind the text. Example: width 40.4 and height 15 at
// (100, 200) give Rect(100, 200, 140, 215).
void TLienzo::TextOut(int x, int y, const QString& texto) {
    TTrazo* t = nuevo(TTrazo::Texto);
    if (!t) return;
    t->origen = QPoint(x, y);
    t->texto = texto;
    t->fuente = Font;
    t->brocha = Brush;
    t->caja = Rect(x, y, x + TextWidth(texto), y + TextHeight(texto));
}

// Unlike TextOut, the box is taken as given and may differ from the text's extent; recorta makes
// the replay clip the text to it.
void TLienzo::TextRect(const TRect& caja, int x, int y, const QString& texto) {
    TTrazo* t = nuevo(TTrazo::Texto);
    if (!t) return;
    t->origen = QPoint(x, y);
    t->texto = texto;
    t->fuente = Font;
    t->brocha = Brush;
    t->caja = caja;
    t->recorta = true;
}

// The current position moves even without a page, so a later LineTo still starts from here.
void TLienzo::LineTo(int x, int y) {
    if (TTrazo* t = nuevo(TTrazo::Linea)) {
        t->origen = pos_;
        t->fin = QPoint(x, y);
        t->lapiz = Pen;
    }
    pos_ = QPoint(x, y);
}

// Shared by the box-shaped figures. The radii are read only when a RectanguloRedondo is replayed.
void TLienzo::figura(TTrazo::Clase clase, const TRect& caja, int radioX, int radioY) {
    TTrazo* tr = nuevo(clase);
    if (!tr) return;
    tr->caja = caja;
    tr->lapiz = Pen;
    tr->brocha = Brush;
    tr->radioX = radioX;
    tr->radioY = radioY;
}

void TLienzo::Rectangle(int l, int t, int r, int b) { figura(TTrazo::Rectangulo, Rect(l, t, r, b)); }

void TLienzo::RoundRect(int l, int t, int r, int b, int anchoEsquina, int altoEsquina) {
    figura(TTrazo::RectanguloRedondo, Rect(l, t, r, b), anchoEsquina, altoEsquina);
}

void TLienzo::Ellipse(int l, int t, int r, int b) { figura(TTrazo::Elipse, Rect(l, t, r, b)); }

void TLienzo::Polygon(const QPolygon& puntos) {
    TTrazo* tr = nuevo(TTrazo::Poligono);
    if (!tr) return;
    tr->puntos = puntos;
    tr->lapiz = Pen;
    tr->brocha = Brush;
}

void TLienzo::FillRect(const TRect& caja) {
    TTrazo* tr = nuevo(TTrazo::Relleno);
    if (!tr) return;
    tr->caja = caja;
    tr->brocha = Brush;
}

// One image pixel becomes one page unit: a 50x20 image drawn at (10, 10) fills Rect(10, 10, 60,
// 30).
void TLienzo::Draw(int x, int y, const QImage& imagen) {
    StretchDraw(Rect(x, y, x + imagen.width(), y + imagen.height()), imagen);
}

void TLienzo::StretchDraw(const TRect& caja, const QImage& imagen) {
    TTrazo* tr = nuevo(TTrazo::Imagen);
    if (!tr) return;
    tr->caja = caja;
    tr->imagen = imagen;
}

// The colour travels in the step's pen; the replay fills a one-unit square with it.
void TLienzo::Pixel(int x, int y, const QColor& color) {
    TTrazo* tr = nuevo(TTrazo::Punto);
    if (!tr) return;
    tr->origen = QPoint(x, y);
    tr->lapiz.Color = color;
}

// ---- the document

TDocumentoImpreso::TDocumentoImpreso(QSize tamano) : tamano_(tamano) {}

void TDocumentoImpreso::PonTamano(QSize tamano) { tamano_ = tamano; }

// The canvas is detached as well, so it never points at a freed page. Drawing on it records
// nothing until NuevaPagina or Canvas starts a page.
void TDocumentoImpreso::Limpia() {
    paginas_.clear();
    lienzo_.PonPagina(nullptr);
}

TPagina& TDocumentoImpreso::NuevaPagina() {
    // A page usually holds what the one before held: room for as much, not grown step by step.
    const size_t previos = paginas_.empty() ? 0 : paginas_.back().Trazos.size();
    // The deque keeps earlier pages in place, so pointers to them, the canvas's included, stay
    // valid as pages are added.
    TPagina& p = paginas_.emplace_back();
    p.Trazos.reserve(previos);
    p.Tamano = tamano_;
    lienzo_.PonPagina(&p);
    return p;
}

TLienzo& TDocumentoImpreso::Canvas() {
    // Ensures a page exists, so the first use of the canvas starts the first page.
    if (paginas_.empty()) NuevaPagina();
    return lienzo_;
}

void TDocumentoImpreso::PintaPagina(QPainter& painter, int i, double escala) const {
    PintaPaginaEn(painter, Pagina(i), escala);
}

// factor converts page units to device pixels and applies the zoom. On a 600 dpi PDF at escala 1
// it is 6, so x = 100 lands at pixel 600. The painter's state is saved and restored, so the caller
// gets its transform, pen and clipping back.
void PintaPaginaEn(QPainter& painter, const TPagina& pagina, double escala) {
    const double ppp = painter.device()->logicalDpiY();
    const double factor = ppp / impresion::UnidadesPorPulgada * escala;
    painter.save();
    painter.scale(factor, factor);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Texts are drawn in device units at the device's own size, so that no rounding of a small
    // font size makes them wider than they were measured; fonts are points of the device, so the
    // scale above would count them twice. The rest is drawn in page units.
    const QTransform aPagina = painter.transform();
    // ajuste turns a font's point size into the size to use at the device's own scale. With no
    // earlier transform on the painter it equals escala, so a 9-point font at zoom 2 is drawn at
    // 18 points.
    const double ajuste = aPagina.m22() * impresion::UnidadesPorPulgada / ppp;
    bool enDispositivo = false;
    bool hayFuente = false;
    TFuenteLienzo fuenteActual;
    double ascenso = 0;
    // Returns from device units to page units and drops any text clip. It runs before every
    // non-text step, so figures are neither clipped nor drawn unscaled.
    auto aUnidadesPagina = [&] {
        if (!enDispositivo) return;
        painter.setClipping(false);
        painter.setTransform(aPagina);
        enDispositivo = false;
    };
    for (const TTrazo& t : pagina.Trazos) {
        if (t.clase != TTrazo::Texto) {
            aUnidadesPagina();
            hayFuente = false;  // figures change the pen the texts' colour was set on
        }
        switch (t.clase) {
        case TTrazo::Texto: {
            if (!enDispositivo) {
                painter.setTransform(QTransform());
                enDispositivo = true;
            }
            // The painter now has the identity transform, so the box and the origin are mapped
            // into device units by hand.
            const QRectF caja = aPagina.mapRect(rectF(t.caja));
            if (t.recorta)
                painter.setClipRect(caja);
            else
                painter.setClipping(false);
            if (t.brocha.Style != Qt::NoBrush) painter.fillRect(caja, brushQt(t.brocha));
            // The font is set only when it differs from the previous text's font, or after a
            // figure has changed the pen.
            if (!hayFuente || !(t.fuente == fuenteActual)) {
                painter.setFont(FuenteQt(t.fuente, t.fuente.Size * ajuste));
                painter.setPen(t.fuente.Color);
                // The ascent is measured on the device itself, in the units drawText uses there.
                ascenso = QFontMetricsF(painter.font(), painter.device()).ascent();
                fuenteActual = t.fuente;
                hayFuente = true;
            }
            const QPointF origen = aPagina.map(QPointF(t.origen));
            // drawText places the baseline, so adding the ascent turns the recorded top-left point
            // into it.
            painter.drawText(QPointF(origen.x(), origen.y() + ascenso), t.texto);
            break;
        }
        case TTrazo::Linea:
            painter.setPen(penQt(t.lapiz));
            painter.drawLine(t.origen, t.fin);
            break;
        case TTrazo::Rectangulo:
            painter.setPen(penQt(t.lapiz));
            painter.setBrush(brushQt(t.brocha));
            // Right and bottom lie outside the box, so the outline is drawn one unit short:
            // Rect(0, 0, 10, 10) is drawn as QRectF(0, 0, 9, 9).
            painter.drawRect(QRectF(t.caja.Left, t.caja.Top, t.caja.Width() - 1, t.caja.Height() - 1));
            break;
        case TTrazo::RectanguloRedondo:
            painter.setPen(penQt(t.lapiz));
            painter.setBrush(brushQt(t.brocha));
            // The recorded corner sizes are the width and height of the corner ellipse, while
            // drawRoundedRect takes radii, so a corner width of 20 becomes a radius of 10.
            painter.drawRoundedRect(
                QRectF(t.caja.Left, t.caja.Top, t.caja.Width() - 1, t.caja.Height() - 1),
                t.radioX / 2.0, t.radioY / 2.0);
            break;
        case TTrazo::Elipse:
            painter.setPen(penQt(t.lapiz));
            painter.setBrush(brushQt(t.brocha));
            painter.drawEllipse(QRectF(t.caja.Left, t.caja.Top, t.caja.Width() - 1, t.caja.Height() - 1));
            break;
        case TTrazo::Poligono:
            painter.setPen(penQt(t.lapiz));
            painter.setBrush(brushQt(t.brocha));
            painter.drawPolygon(t.puntos);
            break;
        case TTrazo::Imagen:
            painter.drawImage(rectF(t.caja), t.imagen);
            break;
        case TTrazo::Punto:
            painter.fillRect(QRectF(t.origen.x(), t.origen.y(), 1, 1), t.lapiz.Color);
            break;
        case TTrazo::Relleno:
            painter.fillRect(rectF(t.caja), brushQt(t.brocha));
            break;
        }
    }
    painter.restore();
}

// The picture is the page size times ppp/100, at least 1 pixel each way. An A4 page is 827 x 1169
// at 100 ppp and 1654 x 2338 at 200 ppp. The dots per metre give the painter a logical DPI of ppp,
// which PintaPaginaEn scales by.
QImage TDocumentoImpreso::Imagen(int i, int ppp) const {
    const TPagina& pagina = Pagina(i);
    const double factor = double(ppp) / impresion::UnidadesPorPulgada;
    QImage imagen(qMax(1, qRound(pagina.Tamano.width() * factor)),
                  qMax(1, qRound(pagina.Tamano.height() * factor)), QImage::Format_RGB32);
    const int ppm = qRound(ppp / 0.0254);
    imagen.setDotsPerMeterX(ppm);
    imagen.setDotsPerMeterY(ppm);
    imagen.fill(Qt::white);
    QPainter painter(&imagen);
    PintaPagina(painter, i);
    return imagen;
}

// Converts page units to inches. ExactMatch keeps a custom page at its exact size instead of
// matching it to a nearby standard size.
QPageSize TamanoPagina(const TPagina& pagina) {
    return QPageSize(QSizeF(pagina.Tamano.width() / double(impresion::UnidadesPorPulgada),
                            pagina.Tamano.height() / double(impresion::UnidadesPorPulgada)),
                     QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

// Margins are zeroed and the first page's size is set before begin(), so the first page already
// has them. Each later page gets its size before newPage(), so pages of different sizes come out
// right. Returns false on an empty list or when begin, newPage or end fails.
bool PintaPaginas(QPagedPaintDevice& dispositivo, const std::vector<const TPagina*>& paginas) {
    if (paginas.empty()) return false;
    dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0));
    dispositivo.setPageSize(TamanoPagina(*paginas.front()));
    QPainter painter;
    if (!painter.begin(&dispositivo)) return false;
    for (size_t i = 0; i < paginas.size(); ++i) {
        if (i > 0) {
            dispositivo.setPageSize(TamanoPagina(*paginas[i]));
            if (!dispositivo.newPage()) return false;
        }
        PintaPaginaEn(painter, *paginas[i]);
    }
    return painter.end();
}

bool TDocumentoImpreso::Pinta(QPagedPaintDevice& dispositivo, int desde, int hasta) const {
    if (PageCount() == 0) return false;
    // A negative or too large hasta means the last page, and desde is clamped between 0 and hasta.
    // With 10 pages, (3, -1) paints pages 3 to 9 and (12, 5) paints only page 5.
    if (hasta < 0 || hasta >= PageCount()) hasta = PageCount() - 1;
    desde = std::clamp(desde, 0, hasta);
    std::vector<const TPagina*> paginas;
    for (int i = desde; i <= hasta; ++i) paginas.push_back(&Pagina(i));
    return PintaPaginas(dispositivo, paginas);
}

bool TDocumentoImpreso::EscribePdf(const QString& fichero, QString* error) const {
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        return false;
    };
    // Written aside and moved in place, so that a failure never leaves half a file under the name.
    QSaveFile destino(fichero);
    if (!destino.open(QIODevice::WriteOnly)) return falla(destino.errorString());
    {
        // The writer lives in this block, so it is destroyed, finishing the PDF in the save file,
        // before commit() moves the file into place.
        QPdfWriter pdf(&destino);
        // At 600 dots per inch, PintaPaginaEn scales page units by 6 on this device.
        pdf.setResolution(600);
        pdf.setTitle(Titulo);
        pdf.setCreator(QStringLiteral("Dalmuro"));
        if (PageCount() == 0) {
            QPainter vacio(&pdf);  // a PDF needs one page, even blank
        } else if (!Pinta(pdf)) {
            // The file already under the name is left untouched.
            destino.cancelWriting();
            return falla(QStringLiteral("No se pudo dibujar el documento"));
        }
    }
    if (!destino.commit()) return falla(destino.errorString());
    return true;
}

// The layout is: tag, version, default page size, title and page count, then for each page its
// size, its step count and its steps. The stream version is pinned so the encoding of strings,
// colours, images and polygons stays fixed; Carga pins the same one. The old file is replaced only
// when the stream had no error and commit() succeeded.
bool TDocumentoImpreso::Guarda(const QString& fichero, QString* error) const {
    QSaveFile f(fichero);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_0);
    s << kMagia << kVersion << tamano_ << Titulo << quint32(paginas_.size());
    for (const TPagina& p : paginas_) {
        s << p.Tamano << quint32(p.Trazos.size());
        for (const TTrazo& t : p.Trazos) s << t;
    }
    if (s.status() != QDataStream::Ok || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

// Reads into locals and a fresh deque, and the loops stop at the first stream error. A short or
// damaged file therefore leaves the current pages, size and title untouched.
bool TDocumentoImpreso::Carga(const QString& fichero, QString* error) {
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        return false;
    };
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return falla(f.errorString());
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 magia = 0, paginas = 0;
    quint16 version = 0;
    QSize tamano;
    QString titulo;
    s >> magia >> version;
    // Any other tag or version is refused before anything else is read.
    if (magia != kMagia || version != kVersion)
        return falla(QStringLiteral("El fichero no es un listado guardado"));
    s >> tamano >> titulo >> paginas;
    std::deque<TPagina> leidas;
    for (quint32 i = 0; i < paginas && s.status() == QDataStream::Ok; ++i) {
        TPagina& p = leidas.emplace_back();
        quint32 trazos = 0;
        s >> p.Tamano >> trazos;
        for (quint32 j = 0; j < trazos && s.status() == QDataStream::Ok; ++j) {
            TTrazo t;
            s >> t;
            p.Trazos.push_back(std::move(t));
        }
    }
    if (s.status() != QDataStream::Ok) return falla(QStringLiteral("El fichero está dañado"));
    // Only a whole file replaces what the preview holds.
    tamano_ = tamano;
    Titulo = titulo;
    paginas_ = std::move(leidas);
    // The canvas is pointed at the last loaded page, or detached when the file held none, so
    // further drawing lands on that page.
    lienzo_.PonPagina(paginas_.empty() ? nullptr : &paginas_.back());
    return true;
}
