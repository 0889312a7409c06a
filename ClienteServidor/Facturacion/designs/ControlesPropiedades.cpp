/*
 * Builds the widgets and layouts shared by the designer's property dialogs, and sends the "Font"
 * button to a font window chosen by the paper. The namespace's free functions create combo boxes,
 * bounded spin boxes, labelled grid rows, a strip of numbers with a button, and the save/cancel
 * pair. A dialog must call CreaBotones after creating its other buttons so that those buttons lose
 * auto-default. EleccionFuentes holds two replaceable callables, and Elige picks one by the
 * paper's font group and reports whether a font was applied, the choice was cancelled, or nothing
 * happened.
 */
#include "ClienteServidor/Facturacion/designs/ControlesPropiedades.h"

#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"
#include "ClienteServidor/Facturacion/designs/THFUENTESMATRICIALES.h"

namespace ControlesPropiedades {

QString TituloObjeto(const QString& caption) { return caption == QStringLiteral("Nuevo ...") ? QString() : caption; }

QStringList Partes() { return {QStringLiteral("Cabeceras"), QStringLiteral("Lineas"), QStringLiteral("Pie")}; }

QStringList Justificados() {
    return {QStringLiteral("Izquierda"), QStringLiteral("Derecha"), QStringLiteral("Centro"),
            QStringLiteral("Espaciado")};
}

QComboBox* Lista(QWidget* padre, const char* nombre, const QStringList& elementos) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->addItems(elementos);
    return c;
}

QSpinBox* Numero(QWidget* padre, const char* nombre, int maximo) {
    auto* n = new QSpinBox(padre);
    n->setObjectName(QLatin1String(nombre));
    n->setRange(0, maximo);
    n->setAlignment(Qt::AlignRight);
    return n;
}

// findText gives -1 for a missing text, and index -1 leaves the box with no current item.
void Elige(QComboBox& lista, const QString& texto) { lista.setCurrentIndex(lista.findText(texto)); }

void PonFila(QGridLayout& rejilla, const QString& etiqueta, QWidget* control) {
    auto* l = new QLabel(etiqueta, control->parentWidget());
    l->setBuddy(control);
    // Worked case: the first call finds count 0 and uses row 0; rowCount is then 1, so the second
    // call uses row 1.
    const int fila = rejilla.count() == 0 ? 0 : rejilla.rowCount();  // an empty grid still counts one row
    rejilla.addWidget(l, fila, 0);
    rejilla.addWidget(control, fila, 1);
    rejilla.setColumnStretch(1, 1);
}

// Headings go on row 0 and spin boxes on row 1, one column each. With three numbers they take
// columns 0 to 2, the empty column 3 stretches, and the button sits in column 4.
QLayout* Numeros(std::initializer_list<std::pair<QString, QSpinBox*>> numeros, QPushButton* boton) {
    auto* g = new QGridLayout;
    int c = 0;
    for (const auto& [titulo, control] : numeros) {
        auto* l = new QLabel(titulo, control->parentWidget());
        l->setBuddy(control);
        g->addWidget(l, 0, c);
        g->addWidget(control, 1, c++);
    }
    g->setColumnStretch(c, 1);
    g->addWidget(boton, 1, c + 1);
    return g;
}

QLayout* Numeros(QSpinBox* columna, QSpinBox* fila, QSpinBox* anchura, QPushButton* fuente) {
    return Numeros({{QStringLiteral("Columna"), columna},
                    {QStringLiteral("Fila"), fila},
                    {QStringLiteral("Tamaño"), anchura}},
                   fuente);
}

QLayout* Botones(QPushButton* ok, QPushButton* cancelar) {
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(ok);
    h->addWidget(cancelar);
    return h;
}

void CreaBotones(QDialog& dialogo, QPushButton*& ok, QPushButton*& cancelar) {
    ok = new QPushButton(QStringLiteral("Grabar"), &dialogo);
    ok->setObjectName(QStringLiteral("BOk"));
    cancelar = new QPushButton(QStringLiteral("Cancelar"), &dialogo);
    cancelar->setObjectName(QStringLiteral("BCancelar"));
    // Enter saves; the other buttons of a dialog open windows and are never the default.
    ok->setDefault(true);
    // findChildren only sees buttons that already exist, so any button added after this call keeps
    // its auto-default.
    for (QPushButton* b : dialogo.findChildren<QPushButton*>())
        if (b != ok && b != cancelar) b->setAutoDefault(false);
    // Only cancel is connected here; the dialog connects "Grabar" itself.
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
}

TTipoParte ParteElegida(const QComboBox& lista) { return NombresDiseno::NombreToParte(lista.currentText()); }

TTipoJustificado JustificadoElegido(const QComboBox& lista) {
    return FuncionesImpresion::NombreToJustificado(lista.currentText());
}

}  // namespace ControlesPropiedades

EleccionFuentes::EleccionFuentes()
    : EligeFuente([](QWidget* padre, QFont& fuente) {
          bool ok = false;
          const QFont elegida = QFontDialog::getFont(&ok, fuente, padre, QStringLiteral("Fuente"));
          if (ok) fuente = elegida;
          return ok;
      }),
      MuestraMatricial([](THFUENTESMATRICIALES& d) { return d.exec() == QDialog::Accepted; }) {}

EleccionFuentes::Resultado EleccionFuentes::Elige(QDialog& dialogo, TIBObjetoDisenos& objeto, TPapelImpresora papel,
                                                  QFont& fuente) const {
    switch (GrupoFuentesPapel(papel)) {
        case GrupoFuentes::Windows: {
            // The old position is kept so the dialog returns to it whether the font window is
            // accepted or cancelled.
            const QPoint antes = dialogo.pos();
            dialogo.move(550, 300);
            QFont elegida = fuente;
            const bool ok = EligeFuente(&dialogo, elegida);
            dialogo.move(antes);
            // The copy follows the object, so a later cancel keeps the font chosen now.
            if (ok) fuente = elegida;
            // This runs on cancel too, so the object is given `fuente` again, which is the preset
            // or the last accepted choice.
            objeto.setFont(fuente);
            return ok ? Resultado::Aplicada : Resultado::Cancelada;
        }
        case GrupoFuentes::Matricial: {
            // The dot-matrix dialog is parented to the property dialog and lives only for this
            // call; Prepara runs before it is shown.
            THFUENTESMATRICIALES matricial(objeto, &dialogo);
            matricial.Prepara();
            return MuestraMatricial(matricial) ? Resultado::Aplicada : Resultado::Cancelada;
        }
        // Papers with no font group fall through to Resultado::Nada, with no window and no change.
        case GrupoFuentes::Ninguno: break;
    }
    return Resultado::Nada;
}
