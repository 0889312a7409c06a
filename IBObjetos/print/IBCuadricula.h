// The designer's page: sized for a paper kind, it turns the paper's columns and lines into the
// pixel size of one character cell, hands that size to the two rulers, can dot the grid, and carries
// the two draggable markers of the first and the last detail row of the document.
#pragma once

#include <QPointer>
#include <vector>

#include "IBObjetos/core/FuncionesImpresion.h"
#include "IBObjetos/print/IBRuler.h"
#include "IBObjetos/print/IBShape.h"

class QLabel;

// Page height in pixels, columns and lines of a paper kind.
struct TMedidasPapel {
    int AltoPagina = 0;
    int Columnas = 0;
    int Filas = 0;
};

class TIBCuadricula : public TIBShape {
    Q_OBJECT
public:
    static constexpr int AnchoPagina = 827;  // the page keeps the width it is created with

    explicit TIBCuadricula(QWidget* parent = nullptr);
    ~TIBCuadricula() override;

    bool Rejilla() const { return rejilla_; }
    void PonRejilla(bool valor);
    quint16 Filas() const { return filas_; }
    void PonFilas(quint16 valor);
    quint16 Columnas() const { return columnas_; }
    void PonColumnas(quint16 valor);
    TPapelImpresora PapelImpresora() const { return papel_; }
    void PonPapelImpresora(TPapelImpresora valor);
    TVFrRUL* Vertical() const { return vertical_; }
    void PonVertical(TVFrRUL* regla);
    THFrRUL* Horizontal() const { return horizontal_; }
    void PonHorizontal(THFrRUL* regla);

    quint16 AnchoColumna = 9;  // pixels of one printer column
    quint16 AltoLinea = 23;    // pixels of one printer line
    int AltoPagina() const { return altoPagina_; }

    // Markers of the first and last detail row (16 by 16), and the dotted lines across the page
    // at their top + 7. The designer stores the markers' tops.
    QLabel* const MarcadorPrimera;
    QLabel* const MarcadorUltima;
    TIBShape* const LineaPrimera;
    TIBShape* const LineaUltima;

    // Size of a paper kind; piCustom gives zeros (the page keeps what it has).
    static TMedidasPapel MedidasPapel(TPapelImpresora papel);
    // Sizes the page for its paper and sets the cell size and the rulers' ratio; every paint does it.
    void DimensionaPagina();
    // Puts the markers and their companions on the grid's parent the first time the page paints.
    void ColocaMarcadores();
    // The printer column and line that hold a pixel of the page.
    int ColumnaEn(int x) const;
    int LineaEn(int y) const;
    // A marker top snapped to the nearest grid line.
    int TopAjustado(int top) const;

    void AjustaPrimera();
    void AjustaUltima();
    void MuestraGuias(int x, int y);
    void OcultaGuias();
    TIBShape* GuiaHorizontal() const { return guiaH_; }
    TIBShape* GuiaVertical() const { return guiaV_; }
    QLabel* Pista() const { return pista_; }
    QLabel* RotuloPrimera() const { return rotuloPrimera_; }
    QLabel* RotuloUltima() const { return rotuloUltima_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    void SigueMarcador(QLabel* marcador, int top);
    void Ajusta(QLabel* marcador);
    TIBShape* LineaDe(QLabel* marcador) const;
    QLabel* RotuloDe(QLabel* marcador) const;

    bool rejilla_ = false;
    quint16 filas_ = 50;
    quint16 columnas_ = 88;
    TPapelImpresora papel_ = piA4;
    int altoPagina_ = 1169;
    QPointer<TVFrRUL> vertical_;
    QPointer<THFrRUL> horizontal_;
    QLabel* const rotuloPrimera_;
    QLabel* const rotuloUltima_;
    QLabel* const pista_;
    TIBShape* const guiaH_;
    TIBShape* const guiaV_;
    // The companions live on the grid's parent; the grid deletes those its parent has not.
    std::vector<QPointer<QWidget>> companeros_;
};
