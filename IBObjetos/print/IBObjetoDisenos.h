// A field, text or picture placed on the designer's page: a label that knows its table, field,
// picture, justification, column, line, width in characters and matrix-printer attributes, with
// two side handles that change its width. Also the small black handle the placed items share.
#pragma once

#include <QBrush>
#include <QLabel>
#include <QPointer>
#include <array>
#include <functional>

#include "IBObjetos/core/FuncionesImpresion.h"
#include "IBObjetos/print/TIBReportDocGet.h"

enum TTipoParte : quint8 { tpCabecera, tpLinea, tpPie };
enum TEstadoComponente : quint8 { ecMarcado, ecNoMarcado };

// Which side of its item a handle sits on.
enum TLadoAsa : quint8 { laIzquierda, laDerecha, laArriba, laAbajo };

// A 5 by 5 black square on the item's parent. It hands its mouse to its item.
class TAsaDisenos : public QWidget {
    Q_OBJECT
public:
    TAsaDisenos(TLadoAsa lado, std::function<void(TAsaDisenos&, QMouseEvent&)> alRaton);
    const TLadoAsa Lado;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::function<void(TAsaDisenos&, QMouseEvent&)> alRaton_;
};

// The four handles of a placed item; they live on the item's parent and die with the item.
class TAsasDisenos {
public:
    explicit TAsasDisenos(const std::function<void(TAsaDisenos&, QMouseEvent&)>& alRaton);
    ~TAsasDisenos();
    TAsasDisenos(const TAsasDisenos&) = delete;
    TAsasDisenos& operator=(const TAsasDisenos&) = delete;

    TAsaDisenos* Asa(TLadoAsa lado) const { return asas_[lado]; }
    // Where the handles go around an item's geometry.
    static QPoint Posicion(TLadoAsa lado, const QRect& item);
    void Situa(const QRect& item);
    void PonPadre(QWidget* padre);  // only handles with no parent yet
    void Muestra(bool visibles);
    void AlFrente();
    // On the item's parent around its box: shown and in front when the item is selected, else
    // placed and hidden.
    void Coloca(QWidget* padre, const QRect& item, bool seleccionado);

private:
    std::array<QPointer<TAsaDisenos>, 4> asas_;
};

class TIBObjetoDisenos : public QLabel {
    Q_OBJECT
public:
    explicit TIBObjetoDisenos(QWidget* parent = nullptr);
    ~TIBObjetoDisenos() override;

    TTipoObjeto TipoObjeto = toCampo;
    QBrush Brocha;
    TTipoParte Parte = tpCabecera;
    TTipoPicture Picture = tpSinPicture;
    TTipoJustificado Justificado = tjIzquierda;
    int Columna = 0;
    int Fila = 0;
    int Anchura = 0;  // width in printer columns, worked out from the pixels on every paint
    TEstadoComponente Estado = ecNoMarcado;
    // Texts of at most 255 characters: a longer one is cut.
    QString Tabla() const { return tabla_; }
    void PonTabla(const QString& valor);
    QString Campo() const { return campo_; }
    void PonCampo(const QString& valor);
    QString EpsonAncho() const { return epsonAncho_; }  // "Normal", "Comprimido", "DobleAncho", "Proporcional"
    void PonEpsonAncho(const QString& valor);
    QString EpsonEstilo() const { return epsonEstilo_; }  // "Normal", "Negrita"
    void PonEpsonEstilo(const QString& valor);

    int AnchoColumna = 0;  // pixels of one printer column, given by the designer from the grid
    quint8 Seleccion = 1;  // 0 selected (handles shown), 1 not selected, 2 being dragged (grey frame)

    void MuestraAsas();
    void ColocaAsas();
    void TraeAlFrente();
    // round(width / AnchoColumna) when the column width is known.
    void ActualizaAnchura();
    TAsaDisenos* Asa(TLadoAsa lado) const { return asas_.Asa(lado); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RatonAsa(TAsaDisenos& asa, QMouseEvent& event);

    QString tabla_;
    QString campo_;
    QString epsonAncho_;
    QString epsonEstilo_;
    TAsasDisenos asas_;
};
