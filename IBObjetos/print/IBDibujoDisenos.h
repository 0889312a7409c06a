// A box or a line placed on the designer's page, with or without a shadow, and four handles
// that resize it. The shadows are two black strips on the box's parent, right and below it.
#pragma once

#include <QColor>

#include "IBObjetos/print/IBObjetoDisenos.h"
#include "IBObjetos/print/IBShape.h"

class TIBDibujoDisenos : public TIBShape {
    Q_OBJECT
public:
    static constexpr int LadoMinimo = 7;  // a box never gets narrower or lower than this

    explicit TIBDibujoDisenos(QWidget* parent = nullptr);
    ~TIBDibujoDisenos() override;

    TTipoCuadro TipoCuadro() const { return tipoCuadro_; }
    void PonTipoCuadro(TTipoCuadro valor);
    int Lapiz = 1;
    int Sombra() const { return sombra_; }
    void PonSombra(int valor);  // shadow thickness in pixels
    QColor Color{Qt::white};
    TTipoParte Parte = tpCabecera;

    quint8 EstadoCuadro = 1;  // 0 once a handle is released, 1 while one is held
    quint8 Seleccion = 1;     // as for the field object

    void MuestraAsas();
    void ColocaAsas();
    TAsaDisenos* Asa(TLadoAsa lado) const { return asas_.Asa(lado); }
    TIBShape* SombraDerecha() const { return sombraDerecha_; }
    TIBShape* SombraAbajo() const { return sombraAbajo_; }
    // Chooses the figure for the kind and places or hides the shadows; every paint does it.
    void AplicaTipoCuadro();

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void RatonAsa(TAsaDisenos& asa, QMouseEvent& event);

    TTipoCuadro tipoCuadro_ = tcNinguno;
    int sombra_ = 1;
    QPointer<TIBShape> sombraDerecha_;
    QPointer<TIBShape> sombraAbajo_;
    TAsasDisenos asas_;
};
