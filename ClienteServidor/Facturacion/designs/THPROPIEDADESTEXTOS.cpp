/*
 * Edits a placed text object in place. Prepara keeps the object, the design's paper and the
 * object's font, then fills the controls; BOkClick writes part, text, cell and alignment back.
 * BFuenteClick passes the object, paper and font to EleccionFuentes, and for any result but Nada
 * it ends the dialog without BOkClick, so edits in the other boxes are lost.
 */
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESTEXTOS.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"
#include "IBObjetos/print/IBObjetoDisenos.h"

using namespace ControlesPropiedades;

THPROPIEDADESTEXTOS::THPROPIEDADESTEXTOS(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("HPROPIEDADESTEXTOS"));
    setWindowTitle(QStringLiteral("Propiedades Textos"));

    CParte = Lista(this, "CParte", Partes());
    ETitulo = new QLineEdit(this);
    ETitulo->setObjectName(QStringLiteral("ETitulo"));
    // The edit holds at most LargoTexto characters, so setText in Prepara cuts a longer text
    // short, and BOkClick then stores the shortened text.
    ETitulo->setMaxLength(LargoTexto);
    ETitulo->setMinimumWidth(280);
    CJustificado = Lista(this, "CJustificado", Justificados());
    UColumna = Numero(this, "UColumna", 132);
    UFila = Numero(this, "UFila", 100);
    UAnchura = Numero(this, "UAnchura", 132);
    BFuente = new QPushButton(QStringLiteral("Font"), this);
    BFuente->setObjectName(QStringLiteral("BFuente"));
    CreaBotones(*this, BOk, BCancelar);

    auto* g = new QGridLayout;
    PonFila(*g, QStringLiteral("Parte"), CParte);
    PonFila(*g, QStringLiteral("Texto"), ETitulo);
    PonFila(*g, QStringLiteral("Justificado"), CJustificado);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addLayout(Numeros(UColumna, UFila, UAnchura, BFuente));
    raiz->addSpacing(6);
    raiz->addLayout(Botones(BOk, BCancelar));

    connect(BFuente, &QPushButton::clicked, this, &THPROPIEDADESTEXTOS::BFuenteClick);
    connect(BOk, &QPushButton::clicked, this, &THPROPIEDADESTEXTOS::BOkClick);
}

THPROPIEDADESTEXTOS::~THPROPIEDADESTEXTOS() = default;

void THPROPIEDADESTEXTOS::Prepara(TIBObjetoDisenos& objeto, const ContextoDiseno& contexto) {
    objeto_ = &objeto;
    Papel = contexto.Papel;
    Fuente = objeto.font();
    Elige(*CParte, NombresDiseno::ParteToNombre(objeto.Parte));
    Elige(*CJustificado, FuncionesImpresion::JustificadoToNombre(objeto.Justificado));
    UColumna->setValue(objeto.Columna);
    UFila->setValue(objeto.Fila);
    UAnchura->setValue(objeto.Anchura);
    // The shown text is the object's text passed through TituloObjeto; BOkClick stores whatever
    // the edit holds, as it stands.
    ETitulo->setText(TituloObjeto(objeto.text()));
}

void THPROPIEDADESTEXTOS::BFuenteClick() {
    // Before Prepara there is no object, so the button does nothing.
    if (!objeto_) return;
    const EleccionFuentes::Resultado r = Fuentes.Elige(*this, *objeto_, Papel, Fuente);
    if (r == EleccionFuentes::Resultado::Nada) return;
    // Aplicada closes the dialog as accepted, and any other result but Nada closes it as rejected;
    // in both cases the other boxes are not written.
    done(r == EleccionFuentes::Resultado::Aplicada ? QDialog::Accepted : QDialog::Rejected);
}

void THPROPIEDADESTEXTOS::BOkClick() {
    if (objeto_) {
        TIBObjetoDisenos& o = *objeto_;
        o.Parte = ParteElegida(*CParte);
        o.setText(ETitulo->text());
        o.Columna = UColumna->value();
        o.Fila = UFila->value();
        o.Anchura = UAnchura->value();
        o.Justificado = JustificadoElegido(*CJustificado);
    }
    accept();
}
