/*
 * Works out a price without VAT from a price with VAT at the rate chosen in the combo. Enter in
 * the price-with-VAT field runs the calculation through an event filter. Ok stores the chosen rate
 * (1-based) and the net price in EntornoUI. Volver closes without storing anything.
 */
#include "IBObjetos/ui/THPRECIOIVA.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/Calculadora.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

THPRECIOIVA::THPRECIOIVA(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Calculo Iva"));
    const EntornoUI& entorno = Entorno();

    CIvas = new TIBXComboGet(this);
    CIvas->setObjectName(QStringLiteral("CIvas"));
    CIvas->Etiqueta = QStringLiteral("TipoIva");
    CIvas->Loaded();
    CIvas->Limpia();
    for (double tipo : entorno.TiposIva) CIvas->addItem(TextoFlotante(tipo));
    const int clase = entorno.IvaDefecto;
    // A default rate of 1 to 5 selects index 0 to 4, so 3 selects index 2. Any other value falls
    // back to index 2.
    CIvas->setCurrentIndex(clase >= 1 && clase <= 5 ? clase - 1 : 2);

    const TTipoPicture precio = PictureDecimales(entorno.DecimalImporteLV);
    EPrecioConIva = new TIBEditGet(this, precio, QStringLiteral("Precio CON Iva"));
    EPrecioConIva->setObjectName(QStringLiteral("EPrecioConIva"));
    EPrecioSinIva = new TIBEditGet(this, precio, QStringLiteral("Precio SIN Iva"));
    EPrecioSinIva->setObjectName(QStringLiteral("EPrecioSinIva"));
    EResultado = new TIBEditGet(this, tpEuros, QStringLiteral("Resultado "));
    EResultado->setObjectName(QStringLiteral("EResultado"));
    // The filter watches only the price-with-VAT field, where Enter starts the calculation.
    EPrecioConIva->installEventFilter(this);

    auto* ok = new TIBBoton(this);
    ok->setText(QStringLiteral("Ok"));
    ok->setObjectName(QStringLiteral("BOk"));
    BOk = ok;
    auto* volver = new TIBBoton(this);
    volver->setText(QStringLiteral("Volver"));
    volver->setObjectName(QStringLiteral("BVolver"));
    BVolver = volver;

    // The captions sit left of their controls, so the rows leave them room.
    auto fila = [](QWidget* control) {
        auto* f = new QHBoxLayout;
        f->addSpacing(110);
        f->addWidget(control);
        f->addStretch();
        return f;
    };
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(fila(CIvas));
    capas->addLayout(fila(EPrecioConIva));
    capas->addLayout(fila(EPrecioSinIva));
    capas->addLayout(fila(EResultado));
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(BOk);
    pie->addWidget(BVolver);
    capas->addLayout(pie);

    connect(BOk, &QPushButton::clicked, this, &THPRECIOIVA::BOkClick);
    connect(BVolver, &QPushButton::clicked, this, &QDialog::reject);
}

// The count of decimals is added to tpDecimal, so 3 gives tpDecimal + 3. Counts outside 0 to 6
// fall back to tpDecimal2.
TTipoPicture THPRECIOIVA::PictureDecimales(int decimales) {
    if (decimales < 0 || decimales > 6) return tpDecimal2;
    return TTipoPicture(tpDecimal + decimales);
}

void THPRECIOIVA::CalculaPrecioSinIva() {
    const double tipo = TIBFunciones::TextoToReal(CIvas->currentText());
    // A rate of zero or below leaves both result fields as they were.
    if (tipo <= 0) return;
    // A rate of 21 gives a factor of 1.21, so a price of 121 gives 100 without VAT.
    const double factor = (tipo + 100) / 100;
    EPrecioSinIva->PonValor(EPrecioConIva->Valor() / factor);
    // The price with VAT that the net price, rounded as shown, gives back.
    EResultado->PonValor(factor * EPrecioSinIva->Valor());
}

void THPRECIOIVA::BOkClick() {
    EntornoUI& entorno = Entorno();
    // The index is stored 1-based, the same numbering IvaDefecto uses in the constructor.
    entorno.IvaDevuelto = CIvas->currentIndex() + 1;
    // The net price is read from the field as it stands. It is not worked out again here, so if
    // Enter was never pressed, whatever the field holds is returned.
    entorno.PrecioSinIvaDevuelto = TIBFunciones::TextoToReal(EPrecioSinIva->text());
    accept();
}

bool THPRECIOIVA::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == EPrecioConIva && evento->type() == QEvent::KeyPress) {
        const auto* e = static_cast<QKeyEvent*>(evento);
        // Worked out before the field confirms its text and moves on.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) CalculaPrecioSinIva();
    }
    // The event is not consumed, so the field still receives Enter after the calculation.
    return QDialog::eventFilter(objeto, evento);
}
