// A shape the user can place on a map: a label under it, a large number in its middle, dragged
// with the mouse or a finger and resized with four small handles. The table map makes one per
// table and decides when it may move (Movible), what Caption and Etiqueta say and what a click does.
// The handles and the label live on the object's parent, beside the object, and belong to it;
// they hide and show with it. OnMouseDown and OnMouseMove are the object's own (dragging): the
// map uses OnClick, OnDblClick and OnMouseUp.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

#include "IBObjetos/ui/TIBShapeEspecial.h"

class TIBObjetoUbicacion : public TIBShapeEspecial {
    Q_OBJECT
public:
    explicit TIBObjetoUbicacion(QWidget* parent = nullptr);
    ~TIBObjetoUbicacion() override;

    QString Etiqueta() const { return etiqueta_; }
    void PonEtiqueta(const QString& valor);  // at most 255 characters are kept

    bool Movible = false;
    bool ManejadoresOcultos = true;
    bool Redimensionando = false;
    qint16 PulsacionX = 0;
    qint16 PulsacionY = 0;

    enum Manejador { ManejadorIzquierdo, ManejadorDerecho, ManejadorSuperior, ManejadorInferior };
    TIBShapeEspecial* Manejadores(Manejador m) const { return manejadores_[m]; }
    QLabel* LEtiqueta() const { return etiquetaLabel_; }  // null until the first paint
    QColor Color() const { return color_; }

    void ColocaManejadores();
    void OcultaManejadores();
    // Where a handle goes for the object's current geometry, in the parent's coordinates.
    QPoint PosicionManejador(Manejador m) const;

    // The owner drawing of the caption: the number centred on a box of the object's colour.
    void DibujaTexto(QObject* sender);

protected:
    void paintEvent(QPaintEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ColocaEtiqueta();
    void ManejadorPulsado(bool pulsado);
    void ManejadorMovido(Manejador m, QPoint pos);
    void ObjetoPulsado(QPoint pos);
    void ObjetoMovido(QPoint pos, Qt::MouseButtons botones, Qt::KeyboardModifiers teclas);
    void PonManejadorPadre(TIBShapeEspecial* m);

    QString etiqueta_;
    QColor color_;
    QPointer<TIBShapeEspecial> manejadores_[4];
    QPointer<QLabel> etiquetaLabel_;
};

// The screen cursor (an application-wide override) as the placed objects set it while resizing.
namespace cursorpantalla {
Qt::CursorShape Actual();           // Qt::ArrowCursor when none is set
void Pon(Qt::CursorShape forma);    // Qt::ArrowCursor takes the set one away
}  // namespace cursorpantalla
