// What repainting a room of placed objects costs: 100 tables (hatched rectangles with their
// number and label, as the table map shows them) and 100 gradient-filled figures, each room
// painted whole offscreen. Prints the median and the 95th percentile in milliseconds per room
// (the aim for the table states is under 50). Start build/bin/bench_formas by hand; BENCH_VECES
// sets the number of paints.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "IBObjetos/ui/TIBObjetoUbicacion.h"

namespace {

const int kVeces = std::getenv("BENCH_VECES") ? std::atoi(std::getenv("BENCH_VECES")) : 200;

void Mide(const char* nombre, QWidget& sala, const std::function<void(int)>& cambia) {
    QImage img(sala.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    for (int v = 0; v < kVeces; ++v) {
        cambia(v);
        QElapsedTimer t;
        t.start();
        QPainter p(&img);
        sala.render(&p);
        p.end();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s p50 %.2f ms  p95 %.2f ms  (%d veces)\n", nombre, ms[ms.size() / 2],
                ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], kVeces);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget sala;
    sala.resize(1280, 900);
    std::vector<TIBObjetoUbicacion*> mesas;
    for (int i = 0; i < 100; ++i) {
        auto* m = new TIBObjetoUbicacion(&sala);
        m->setGeometry(10 + (i % 10) * 125, 10 + (i / 10) * 88, 90, 60);
        m->PonEtiqueta(QStringLiteral("Mesa %1").arg(i + 1));
        mesas.push_back(m);
    }
    sala.show();
    app.processEvents();
    const QColor estados[] = {QColor(0, 128, 128), QColor(200, 0, 0), QColor(0, 160, 0)};
    Mide("100 mesas con su estado", sala, [&](int v) {
        for (int i = 0; i < 100; ++i) {
            mesas[i]->PonBrush(QBrush(estados[(i + v) % 3], Qt::DiagCrossPattern));
            mesas[i]->PonCaption(QString::number((i + v) % 7));
        }
    });
    for (int i = 0; i < 100; ++i) {
        mesas[i]->PonShape(TIBShapeEspecialType(i % NumFigurasShapeEspecial));
        mesas[i]->PonBrush(QBrush(QColor(255, 220, 0)));
        mesas[i]->PonGradientColor(QColor(0, 0, 200));
        mesas[i]->PonFillDirection(TjvFillDirection(i % NumDireccionesGradiente));
        mesas[i]->PonGradient(true);
    }
    Mide("100 figuras con gradiente", sala, [](int) {});
    return 0;
}
