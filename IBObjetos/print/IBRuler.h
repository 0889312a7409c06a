// The designer's rulers around the page: a horizontal one (THFrRUL) above or below it and a
// vertical one (TVFrRUL) beside it, in centimetres, inches, printer columns or printer lines.
// Light widgets; what they draw is also given as plain ticks and labels so it can be checked.
#pragma once

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <vector>

enum TUnitOfMeasure : quint8 { umCentimetres, umInches, umLineasImpresora, umColumnasImpresora };
enum THZPosition : quint8 { posBottom, posTop };
enum TVTPosition : quint8 { posRight, posLeft };
// Alignment of a control in its parent.
enum TAlign : quint8 { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A label of a ruler: the text's top-left corner and the text.
struct TRotuloRegla {
    QPoint Punto;
    QString Texto;
    bool operator==(const TRotuloRegla&) const = default;
};

// What a ruler draws. Each tick runs from P1 up to, but not including, P2, as a pen moved to P1
// and drawn to P2 leaves it.
struct TDibujoRegla {
    std::vector<QLine> Marcas;
    std::vector<TRotuloRegla> Rotulos;
};

// What both rulers share: the background, the frame, the ratio and the alignment in the parent.
class TIBRegla : public QWidget {
    Q_OBJECT
public:
    QColor Color() const { return color_; }
    void PonColor(const QColor& valor);
    // Pixels of one printer column or line. A plain field: the page grid sets it and repaints.
    int Ratio = 16;

    // What the ruler draws at a screen resolution of `pixelesPorPulgada`.
    virtual TDibujoRegla Dibujo(int pixelesPorPulgada) const = 0;

protected:
    TIBRegla(QWidget* parent, const QColor& color);
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    virtual int PixelesPorPulgada() const = 0;
    void PonAlineacion(TAlign valor);
    TAlign Alineacion() const { return align_; }

private:
    void Alinea();

    QColor color_;
    TAlign align_ = alNone;
    QWidget* vigilado_ = nullptr;
};

class THFrRUL : public TIBRegla {
    Q_OBJECT
public:
    explicit THFrRUL(QWidget* parent = nullptr);

    // Only none, top and bottom are taken; any other value leaves the alignment as it was.
    TAlign AlignHRuler() const { return Alineacion(); }
    void PonAlignHRuler(TAlign valor);
    THZPosition Position() const { return position_; }
    void PonPosition(THZPosition valor);
    TUnitOfMeasure UnitOfMeasure() const { return unit_; }
    void PonUnitOfMeasure(TUnitOfMeasure valor);

    TDibujoRegla Dibujo(int pixelesPorPulgada) const override;

protected:
    int PixelesPorPulgada() const override { return logicalDpiX(); }

private:
    THZPosition position_ = posTop;
    TUnitOfMeasure unit_ = umColumnasImpresora;
};

class TVFrRUL : public TIBRegla {
    Q_OBJECT
public:
    explicit TVFrRUL(QWidget* parent = nullptr);

    // Only none, left and right are taken; any other value leaves the alignment as it was.
    TAlign AlignVRuler() const { return Alineacion(); }
    void PonAlignVRuler(TAlign valor);
    TVTPosition Position() const { return position_; }
    void PonPosition(TVTPosition valor);
    TUnitOfMeasure UnitOfMeasure() const { return unit_; }
    void PonUnitOfMeasure(TUnitOfMeasure valor);

    TDibujoRegla Dibujo(int pixelesPorPulgada) const override;

protected:
    int PixelesPorPulgada() const override { return logicalDpiY(); }

private:
    TVTPosition position_ = posRight;
    TUnitOfMeasure unit_ = umLineasImpresora;
};
