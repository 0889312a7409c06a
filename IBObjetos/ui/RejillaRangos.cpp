/*
 * Builds the captioned range rows of a filter page on a grid, with the headings on row 0 and each
 * new row below the last.
 */
#include "IBObjetos/ui/RejillaRangos.h"

#include <QGridLayout>
#include <QLabel>

namespace montaje {

RejillaRangos::RejillaRangos(QGridLayout* Rejilla, QWidget* Padre) : g(Rejilla) {
    g->addWidget(new QLabel(QStringLiteral("Desde"), Padre), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta"), Padre), 0, 2);
}

void RejillaRangos::Fila(const QString& Titulo, QWidget* Desde, QWidget* Hasta) {
    // Rows are numbered from 1 and the counter goes up once per call.
    montaje::Fila(g, n_++, Titulo, Desde, Hasta, true);
}

}  // namespace montaje
