// The range rows of a listing page laid from a table: each bound made under its name with the
// row's picture and range role and put in the form's member, the caption leading to the "from"
// bound, the row's search reached from both bounds with the bound it was asked from, a lone
// control across both columns, and the tab order running down the table into the buttons.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

QWidget* En(QGridLayout* g, int fila, int columna) {
    QLayoutItem* i = g->itemAtPosition(fila, columna);
    return i ? i->widget() : nullptr;
}

TEST(RangosListado, TablaDeFilasCamposBusquedasYTabulacion) {
    QWidget padre;
    auto* g = new QGridLayout(&padre);
    auto* orden = montaje::Lista(&padre, "COrden", {QStringLiteral("Codigo")});
    auto* procesar = new QPushButton(&padre);
    TIBEditGet *articuloD = nullptr, *articuloH = nullptr, *codigoD = nullptr, *codigoH = nullptr;
    std::vector<std::vector<TIBEditGet*>> buscados;
    montaje::FilaRango articulos = montaje::Textos(QStringLiteral("Articulos"), {"EArticuloD", &articuloD},
                                                   {"EArticuloH", &articuloH},
                                                   montaje::OpcionesCampo().Largo(20), QStringLiteral("ZZZ"),
                                                   [&](TIBEditGet* d, TIBEditGet* h, TIBEditGet* c) {
                                                       buscados.push_back({d, h, c});
                                                   });
    montaje::FilaRango codigos{QStringLiteral("Código"), {"ECodigoD", &codigoD}, {"ECodigoH", &codigoH}, tpCliProInt};
    codigos.ConPeticion = false;
    const int siguiente = montaje::MontaRangos(
        &padre, g, 1, {articulos, codigos, montaje::FilaControl(QStringLiteral("Orden"), orden)}, {procesar});

    EXPECT_EQ(siguiente, 4);
    ASSERT_TRUE(articuloD && articuloH && codigoD && codigoH);
    EXPECT_EQ(articuloD->objectName(), QStringLiteral("EArticuloD"));
    EXPECT_EQ(codigoH->objectName(), QStringLiteral("ECodigoH"));
    EXPECT_EQ(articuloD->TipoPeticion, tpDesde);
    EXPECT_EQ(articuloH->TipoPeticion, tpHasta);
    EXPECT_EQ(codigoD->TipoPeticion, tpSinPeticion);
    EXPECT_EQ(codigoH->TipoPicture, tpCliProInt);
    EXPECT_EQ(articuloH->maxLength(), 20);

    // Captions lead to the "from" bound; the lone control spans both columns.
    auto* titulo = qobject_cast<QLabel*>(En(g, 2, 0));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), QStringLiteral("Código"));
    EXPECT_EQ(titulo->buddy(), codigoD);
    EXPECT_EQ(En(g, 1, 1), articuloD);
    EXPECT_EQ(En(g, 1, 2), articuloH);
    int fila, columna, filas, columnas;
    g->getItemPosition(g->indexOf(orden), &fila, &columna, &filas, &columnas);
    EXPECT_EQ((std::vector<int>{fila, columna, filas, columnas}), (std::vector<int>{3, 1, 1, 2}));

    // The search is the row's from either bound; a row without one has none.
    articuloH->AlBuscar(articuloH);
    articuloD->AlBuscar(articuloD);
    EXPECT_EQ(buscados, (std::vector<std::vector<TIBEditGet*>>{{articuloD, articuloH, articuloH},
                                                               {articuloD, articuloH, articuloD}}));
    EXPECT_FALSE(codigoD->AlBuscar);

    // Only the "to" bound reaches to the end when left empty.
    if (articuloD->OnExit) articuloD->OnExit(articuloD);
    articuloH->OnExit(articuloH);
    EXPECT_TRUE(articuloD->text().isEmpty());
    EXPECT_EQ(articuloH->text(), QStringLiteral("ZZZ"));

    // The focus chain also runs through the controls' own parts: the next of ours is what counts.
    const std::vector<QWidget*> esperado{articuloD, articuloH, codigoD, codigoH, orden, procesar};
    const auto siguienteNuestro = [&esperado](QWidget* w) {
        do w = w->nextInFocusChain();
        while (std::find(esperado.begin(), esperado.end(), w) == esperado.end());
        return w;
    };
    for (size_t i = 1; i < esperado.size(); ++i) EXPECT_EQ(siguienteNuestro(esperado[i - 1]), esperado[i]) << i;
}

TEST(RangosListado, FechaBuscadaSoloSiSeElige) {
    TIBEditGet campo;
    campo.setText(QStringLiteral("01/01"));
    bool elige = false;
    const std::function<bool()> abre = [&] {
        Entorno().FechaBusqueda = QStringLiteral("3112");
        return elige;
    };
    const montaje::BuscaRango busca =
        montaje::BuscaFecha(abre, [](TIBEditGet*) { return montaje::FechaBuscada(Entorno().FechaBusqueda, QStringLiteral("26")); });
    busca(&campo, &campo, &campo);
    EXPECT_EQ(campo.text(), QStringLiteral("01/01"));
    elige = true;
    busca(&campo, &campo, &campo);
    EXPECT_EQ(campo.text(), QStringLiteral("31/12/26"));
}

}  // namespace
