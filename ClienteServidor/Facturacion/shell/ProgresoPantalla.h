// The progress window of the long schema runs, on screen: the caption, the step's text and the bar
// that the runs give through the progress seam, with the hourglass while a window is open. Each
// call lets pending events run, so that the window is painted while the run goes on in the one
// user-interface thread. A window opened inside another (a run inside the first start) shows in
// the same window and gives it back when it closes, so the screen never goes blank between runs.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/schema/Progreso.h"

class QLabel;
class QProgressBar;
class QWidget;

class ProgresoPantalla : public esquema::Progreso {
public:
    ProgresoPantalla();
    ~ProgresoPantalla() override;

    void Abre(const QString& titulo, int maximo) override;
    void PonTexto(const QString& texto) override;
    void Avanza() override;
    void Cierra() override;

    // The window itself, for screenshots and tests.
    QWidget* ventana() const { return ventana_.get(); }
    QString texto() const;
    int posicion() const;
    int maximo() const;

private:
    struct Estado {
        QString titulo;
        int maximo = 0;
        int posicion = 0;
    };
    void Muestra();

    std::vector<Estado> abiertas_;
    std::unique_ptr<QWidget> ventana_;
    QLabel* texto_ = nullptr;
    QProgressBar* barra_ = nullptr;
};
