/*
 * Edits the values of a label design through copies. Presenta keeps the given values in etiqueta_
 * and fills six number boxes and two lists. Valores reads the controls into a new ValoresEtiqueta
 * and falls back to etiqueta_ for a list that has no current item. Edita runs Presenta, the
 * caller's show function and Valores in that order. "Grabar" and cancel only accept or reject; the
 * caller's values change only when Edita returns true.
 */
#include "ClienteServidor/Facturacion/designs/THPROPIEDADETIQUETA.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/designs/ControlesPropiedades.h"
#include "ClienteServidor/Facturacion/designs/PapelesDiseno.h"

using namespace ControlesPropiedades;

THPROPIEDADETIQUETA::THPROPIEDADETIQUETA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HPROPIEDADETIQUETA"));
    setWindowTitle(QStringLiteral("Propiedades Etiqueta"));

    UFormato = Numero(this, "UFormato", 100);
    UHorizontal = Numero(this, "UHorizontal", 2000);
    UVertical = Numero(this, "UVertical", 100);
    ULinea = Numero(this, "ULinea", 100);
    UColumna = Numero(this, "UColumna", 100);
    UMargen = Numero(this, "UMargen", 100);
    CPapelImpresora = Lista(this, "CPapelImpresora", PapelesDiseno::PapelesEtiqueta());
    // The first paper and the first bar code are chosen in advance; the Elige calls in Presenta
    // then replace these choices.
    CPapelImpresora->setCurrentIndex(0);
    CCodigoBarras = Lista(this, "CCodigoBarras", PapelesDiseno::CodigosBarras());
    CCodigoBarras->setCurrentIndex(0);
    CreaBotones(*this, BOk, BCancelar);

    auto* numeros = new QGridLayout;
    int c = 0;
    // Each title goes in row 0 and its box in row 1 of the same column, which advances per pair:
    // Formato in column 0 through Margen in column 5.
    for (const auto& [titulo, control] : {std::pair{QStringLiteral("Formato"), UFormato},
                                          {QStringLiteral("Horizontales"), UHorizontal},
                                          {QStringLiteral("Verticales"), UVertical},
                                          {QStringLiteral("Lineas"), ULinea},
                                          {QStringLiteral("Columnas"), UColumna},
                                          {QStringLiteral("Margen"), UMargen}}) {
        auto* l = new QLabel(titulo, this);
        // The buddy lets the label's shortcut move focus to its box.
        l->setBuddy(control);
        numeros->addWidget(l, 0, c);
        numeros->addWidget(control, 1, c++);
    }

    auto* listas = new QGridLayout;
    PonFila(*listas, QStringLiteral("Papel"), CPapelImpresora);
    PonFila(*listas, QStringLiteral("Código Barras"), CCodigoBarras);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(numeros);
    raiz->addSpacing(6);
    raiz->addLayout(listas);
    raiz->addSpacing(6);
    raiz->addLayout(Botones(BOk, BCancelar));

    connect(BOk, &QPushButton::clicked, this, &THPROPIEDADETIQUETA::BOkClick);
}

THPROPIEDADETIQUETA::~THPROPIEDADETIQUETA() = default;

void THPROPIEDADETIQUETA::Presenta(const ValoresEtiqueta& etiqueta) {
    // This copy is the fallback that Valores uses for a list left without a choice.
    etiqueta_ = etiqueta;
    UFormato->setValue(etiqueta.Formato);
    UHorizontal->setValue(etiqueta.Horizontal);
    UVertical->setValue(etiqueta.Vertical);
    ULinea->setValue(etiqueta.Linea);
    UColumna->setValue(etiqueta.Columna);
    UMargen->setValue(etiqueta.Margen);
    Elige(*CPapelImpresora, FuncionesImpresion::PapelToNombre(etiqueta.Papel));
    Elige(*CCodigoBarras, etiqueta.CodigoBarras);
}

ValoresEtiqueta THPROPIEDADETIQUETA::Valores() const {
    ValoresEtiqueta v;
    v.Formato = UFormato->value();
    v.Horizontal = UHorizontal->value();
    v.Vertical = UVertical->value();
    v.Linea = ULinea->value();
    v.Columna = UColumna->value();
    v.Margen = UMargen->value();
    // The paper goes back through its name, so the list items must be names that NombreToPapel
    // understands; with no item chosen, the given paper is kept.
    v.Papel = CPapelImpresora->currentIndex() < 0 ? etiqueta_.Papel
                                                  : FuncionesImpresion::NombreToPapel(CPapelImpresora->currentText());
    // The bar code is the item text itself, or the given one when no item is chosen.
    v.CodigoBarras = CCodigoBarras->currentIndex() < 0 ? etiqueta_.CodigoBarras : CCodigoBarras->currentText();
    return v;
}

void THPROPIEDADETIQUETA::BOkClick() { accept(); }

void THPROPIEDADETIQUETA::BCancelarClick() { reject(); }

bool THPROPIEDADETIQUETA::Edita(QWidget* padre, ValoresEtiqueta& etiqueta,
                                const std::function<bool(THPROPIEDADETIQUETA&)>& muestra) {
    // The dialog lives on the stack and is destroyed when Edita returns, so muestra must not keep
    // a reference to it.
    THPROPIEDADETIQUETA d(padre);
    d.Presenta(etiqueta);
    // On false the caller's etiqueta is left exactly as passed.
    if (!muestra(d)) return false;
    etiqueta = d.Valores();
    return true;
}
