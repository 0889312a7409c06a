/*
 * Edits one placed box or line of a design in place. Prepara keeps a pointer to the box and copies
 * its kind, part, pen, shadow and colour into the controls. BColorClick changes only the dialog's
 * Color through the EligeColor hook. BOkClick is the only step that writes back into the box, so
 * Prepara must come first and the box must still exist when "Grabar" is pressed.
 */
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESCUADROS.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/designs/ControlesPropiedades.h"
#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"
#include "IBObjetos/print/IBDibujoDisenos.h"

using namespace ControlesPropiedades;

THPROPIEDADESCUADROS::THPROPIEDADESCUADROS(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("HPROPIEDADESCUADROS"));
    setWindowTitle(QStringLiteral("Propiedades Cuadros en Diseño Documentos"));
    // The default hook opens the Qt colour dialog preset with the current colour; it overwrites
    // color and returns true only for a valid choice, so a cancel leaves color as it was.
    EligeColor = [](QWidget* padre, QColor& color) {
        const QColor elegido = QColorDialog::getColor(color, padre, QStringLiteral("Color"));
        if (elegido.isValid()) color = elegido;
        return elegido.isValid();
    };

    CTipoCuadro = Lista(this, "CTipoCuadro", Tipos());
    // A first choice for a dialog never prepared; Prepara replaces it, with -1 (no item) for a
    // tcNinguno box or a kind whose name is not in Tipos.
    CTipoCuadro->setCurrentIndex(0);
    CParte = Lista(this, "CParte", Partes());
    ULapiz = Numero(this, "ULapiz", 100);
    USombra = Numero(this, "USombra", 100);
    BColor = new QPushButton(QStringLiteral("Color"), this);
    BColor->setObjectName(QStringLiteral("BColor"));
    CreaBotones(*this, BOk, BCancelar);

    auto* g = new QGridLayout;
    PonFila(*g, QStringLiteral("Tipo"), CTipoCuadro);
    PonFila(*g, QStringLiteral("Parte"), CParte);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addLayout(Numeros({{QStringLiteral("Lapiz"), ULapiz}, {QStringLiteral("Sombra"), USombra}}, BColor));
    raiz->addSpacing(6);
    raiz->addLayout(Botones(BOk, BCancelar));

    connect(BColor, &QPushButton::clicked, this, &THPROPIEDADESCUADROS::BColorClick);
    connect(BOk, &QPushButton::clicked, this, &THPROPIEDADESCUADROS::BOkClick);
}

THPROPIEDADESCUADROS::~THPROPIEDADESCUADROS() = default;

QStringList THPROPIEDADESCUADROS::Tipos() {
    return {QStringLiteral("RectoSinSombra"),   QStringLiteral("RectoConSombra"),  QStringLiteral("RedondoSinSombra"),
            QStringLiteral("RedondoConSombra"), QStringLiteral("LineaHorizontal"), QStringLiteral("LineaVertical")};
}

// The enumeration numbers the kinds in another order: the item goes by the kind's name.
int THPROPIEDADESCUADROS::IndiceTipo(TTipoCuadro tipo) {
    // tcNinguno maps to -1 at once; any other kind is matched by its name, e.g. a kind named
    // "LineaHorizontal" gives 4, and a name not in the list gives -1 from indexOf.
    return tipo == tcNinguno ? -1 : Tipos().indexOf(FuncionesImpresion::CuadroToNombre(tipo));
}

TTipoCuadro THPROPIEDADESCUADROS::TipoIndice(int indice) {
    const QStringList tipos = Tipos();
    // Index 2 gives NombreToCuadro("RedondoSinSombra"); -1, 6 or any higher index gives tcNinguno.
    return indice >= 0 && indice < tipos.size() ? FuncionesImpresion::NombreToCuadro(tipos[indice]) : tcNinguno;
}

void THPROPIEDADESCUADROS::Prepara(TIBDibujoDisenos& cuadro) {
    cuadro_ = &cuadro;
    CTipoCuadro->setCurrentIndex(IndiceTipo(cuadro.TipoCuadro()));
    Elige(*CParte, NombresDiseno::ParteToNombre(cuadro.Parte));
    ULapiz->setValue(cuadro.Lapiz);
    // The colour dialog will start from the box's own colour.
    USombra->setValue(cuadro.Sombra());
    Color = cuadro.Color;
}

void THPROPIEDADESCUADROS::BColorClick() {
    const QPoint antes = pos();
    // The dialog moves to a fixed screen position while the colour dialog is open, and returns to
    // where it was afterwards whether or not a colour was chosen.
    move(550, 300);
    QColor elegido = Color;
    // The hook works on a copy, so a cancel or an unset hook leaves Color untouched.
    if (EligeColor && EligeColor(this, elegido)) Color = elegido;
    move(antes);
}

void THPROPIEDADESCUADROS::BOkClick() {
    if (cuadro_) {
        TIBDibujoDisenos& c = *cuadro_;
        // A box of no known kind keeps it while none is picked.
        if (CTipoCuadro->currentIndex() >= 0) c.PonTipoCuadro(TipoIndice(CTipoCuadro->currentIndex()));
        c.Parte = ParteElegida(*CParte);
        c.Lapiz = ULapiz->value();
        c.PonSombra(USombra->value());
        // An invalid Color, as on a dialog never prepared, leaves the box's colour as it was.
        if (Color.isValid()) c.Color = Color;
        c.update();
    }
    accept();
}
