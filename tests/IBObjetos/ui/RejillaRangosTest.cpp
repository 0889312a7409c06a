// The grid of a filter page: the headings over the bounds, a captioned row a range with the
// caption leading to the first bound, a lone control across both columns.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "IBObjetos/ui/RejillaRangos.h"

namespace {

QString Texto(QGridLayout* g, int fila, int columna) {
    QLayoutItem* i = g->itemAtPosition(fila, columna);
    auto* l = i ? qobject_cast<QLabel*>(i->widget()) : nullptr;
    return l ? l->text() : QString();
}

TEST(RejillaRangos, CabecerasFilasYControlSoloEnDosColumnas) {
    QWidget padre;
    auto* g = new QGridLayout(&padre);
    montaje::RejillaRangos r(g, &padre);
    auto* desde = new QLineEdit(&padre);
    auto* hasta = new QLineEdit(&padre);
    auto* solo = new QLineEdit(&padre);
    r.Fila(QStringLiteral("Facturas"), desde, hasta);
    r.Fila(QStringLiteral("Banco"), solo);

    EXPECT_EQ(Texto(g, 0, 1), QStringLiteral("Desde"));
    EXPECT_EQ(Texto(g, 0, 2), QStringLiteral("Hasta"));
    EXPECT_EQ(Texto(g, 1, 0), QStringLiteral("Facturas"));
    EXPECT_EQ(qobject_cast<QLabel*>(g->itemAtPosition(1, 0)->widget())->buddy(), desde);
    EXPECT_EQ(g->itemAtPosition(1, 1)->widget(), desde);
    EXPECT_EQ(g->itemAtPosition(1, 2)->widget(), hasta);
    int fila, columna, filas, columnas;
    g->getItemPosition(g->indexOf(solo), &fila, &columna, &filas, &columnas);
    EXPECT_EQ((std::vector<int>{fila, columna, filas, columnas}), (std::vector<int>{2, 1, 1, 2}));
    EXPECT_EQ(r.Siguiente(), 3);
}

}  // namespace
