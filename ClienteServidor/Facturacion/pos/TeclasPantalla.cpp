/*
 * Shared helpers for the touch windows' keypads: Aplica applies one key to the typed text, and
 * PonFilas builds a grid of key buttons, each reporting its own text to the caller's callback.
 */
#include "ClienteServidor/Facturacion/pos/TeclasPantalla.h"

#include <QGridLayout>
#include <QPushButton>

#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"

namespace TeclasPantalla {

// For example, "12" with kBorra gives "1" and with "3" gives "123"; chop on an empty text leaves
// it empty.
QString Aplica(const QString& Texto, const QString& Tecla) {
    QString t = Texto;
    if (Tecla == kBorra)
        t.chop(1);
    else
        t += Tecla;
    return t;
}

void PonFilas(QGridLayout* Rejilla, QWidget* Padre, const std::vector<QStringList>& Filas, int Alto,
              QObject* Receptor, const std::function<void(const QString&)>& Pulsada) {
    for (int f = 0; f < int(Filas.size()); ++f)
        for (int c = 0; c < Filas[size_t(f)].size(); ++c) {
            const QString t = Filas[size_t(f)].at(c);
            QPushButton* b = PiezasVentana::Boton(Padre, "", t, Alto);
            b->setObjectName(QStringLiteral("Tecla") + t);
            b->setFocusPolicy(Qt::NoFocus);
            Rejilla->addWidget(b, f, c);
            QObject::connect(b, &QPushButton::clicked, Receptor, [Pulsada, t] { Pulsada(t); });
        }
}

}  // namespace TeclasPantalla
