// A touch page of article buttons: one picture button per article, 90 x 70, its caption under it
// (the first 30 characters of the name, bold, two lines), laid out in rows across the page. The
// complements and the additives pages are built on it; a touch reports the button's index (its Tag)
// with the article.
#pragma once

#include <QImage>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/Complementos.h"

class QLabel;
class TCanvasButton;

class PaginaBotonesArticulos : public QScrollArea {
public:
    explicit PaginaBotonesArticulos(QWidget* parent = nullptr);

    // The article's picture; unset: the "FotoArtic" picture of the picture store.
    std::function<QImage(const QString& Codigo)> Foto;
    // A touch on a button: its index and its article.
    std::function<void(int Tag, const TArticuloPagina& Articulo)> AlPulsar;

    // The page's buttons, replacing the ones before.
    void Monta(const std::vector<TArticuloPagina>& Articulos);
    const std::vector<TArticuloPagina>& Articulos() const { return articulos_; }
    const std::vector<TCanvasButton*>& Botones() const { return botones_; }
    const std::vector<QLabel*>& Etiquetas() const { return etiquetas_; }
    // Presses the button of that index as a touch would.
    void Pulsa(int Tag);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Coloca();

    QWidget* lienzo_ = nullptr;
    std::vector<TArticuloPagina> articulos_;
    std::vector<TCanvasButton*> botones_;
    std::vector<QLabel*> etiquetas_;
};
