#include "ClienteServidor/Facturacion/shell/ProgresoPantalla.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// No cancel button and no closing: a run stopped half-way would leave the database half done.
class VentanaProgreso : public QWidget {
public:
    VentanaProgreso() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

}  // namespace

ProgresoPantalla::ProgresoPantalla() : ventana_(std::make_unique<VentanaProgreso>()) {
    auto* capa = new QVBoxLayout(ventana_.get());
    texto_ = new QLabel;
    texto_->setMinimumWidth(360);
    barra_ = new QProgressBar;
    barra_->setTextVisible(false);
    capa->addWidget(texto_);
    capa->addWidget(barra_);
}

ProgresoPantalla::~ProgresoPantalla() {
    // Installed for the program's life, it may outlive the application object, and a widget
    // cannot: the system takes the window back at exit.
    if (!QCoreApplication::instance()) {
        (void)ventana_.release();
        return;
    }
    // A run that never closed its windows must not leave the hourglass behind.
    for (size_t i = 0; i < abiertas_.size(); ++i) QApplication::restoreOverrideCursor();
}

void ProgresoPantalla::Abre(const QString& titulo, int maximo) {
    const bool nueva = abiertas_.empty();
    abiertas_.push_back(Estado{titulo, maximo, 0});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (nueva) {
        texto_->clear();
        ventana_->adjustSize();
        if (const QScreen* pantalla = QGuiApplication::primaryScreen())
            ventana_->move(pantalla->availableGeometry().center() - ventana_->rect().center());
        ventana_->show();
    }
    Muestra();
}

void ProgresoPantalla::PonTexto(const QString& texto) {
    if (abiertas_.empty()) return;
    texto_->setText(texto);
    Muestra();
}

void ProgresoPantalla::Avanza() {
    if (abiertas_.empty()) return;
    Estado& e = abiertas_.back();
    if (e.posicion < e.maximo) ++e.posicion;
    Muestra();
}

void ProgresoPantalla::Cierra() {
    if (abiertas_.empty()) return;
    abiertas_.pop_back();
    QApplication::restoreOverrideCursor();
    // The outer window takes its caption and bar back; the text stays the last step shown.
    if (!abiertas_.empty()) {
        Muestra();
        return;
    }
    ventana_->hide();
    // Gone from the screen before whatever the program does next.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ProgresoPantalla::texto() const { return texto_->text(); }

int ProgresoPantalla::posicion() const { return abiertas_.empty() ? 0 : abiertas_.back().posicion; }

int ProgresoPantalla::maximo() const { return abiertas_.empty() ? 0 : abiertas_.back().maximo; }

void ProgresoPantalla::Muestra() {
    const Estado& e = abiertas_.back();
    ventana_->setWindowTitle(e.titulo);
    // Without a maximum the bar only shows that something is going on.
    barra_->setRange(0, e.maximo);
    barra_->setValue(e.posicion);
    // Painted now, and nothing the user clicks reaches a window in the middle of a run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
