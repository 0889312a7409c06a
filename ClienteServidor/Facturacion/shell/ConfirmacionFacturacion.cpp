/*
 * Gives the invoicing confirmation dialogs their shared parts: a yes/no question, a navigator
 * whose delete calls RecuperaActual, the recover-all button and the layout that sets both above
 * the list. Subclasses call CreaNavegador and CreaBoton before Coloca, which places Button1. The
 * keypad's minus reaches FormKeyDown both from the dialog and, through an event filter, from the
 * list.
 */
#include "ClienteServidor/Facturacion/shell/ConfirmacionFacturacion.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {

bool MenosTeclado(int Tecla, Qt::KeyboardModifiers Modificadores) {
    // Only the keypad's minus counts. The minus on the main keyboard lacks KeypadModifier and
    // passes on.
    return Tecla == Qt::Key_Minus && (Modificadores & Qt::KeypadModifier);
}

}  // namespace

TConfirmacionFacturacion::TConfirmacionFacturacion(QWidget* parent) : QDialog(parent) {}

bool TConfirmacionFacturacion::Confirma(const QString& Texto) {
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Confirmacion, Texto, core::Botones::OkCancel);
    // Either Ok or Si counts as yes; any other answer is no.
    return r == core::Respuesta::Ok || r == core::Respuesta::Si;
}

TIBNavegador* TConfirmacionFacturacion::CreaNavegador(const char* Nombre) {
    auto* n = new TIBNavegador(this);
    n->setObjectName(QString::fromLatin1(Nombre));
    n->AlBorrar = [this](QObject*) { RecuperaActual(); };
    return n;
}

void TConfirmacionFacturacion::CreaBoton() {
    Button1 = new TIBBoton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("Recuperar el Documento Completo"));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TConfirmacionFacturacion::Coloca(TIBNavegador* Navegador, QWidget* Lista) {
    // The list would take the keypad's "-" for itself: the form sees it first.
    Lista->installEventFilter(this);
    auto* l = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Navegador);
    arriba->addWidget(Button1);
    arriba->addStretch(1);
    l->addLayout(arriba);
    l->addWidget(Lista, 1);
    resize(820, 420);
}

void TConfirmacionFacturacion::FormKeyDown(int Tecla, Qt::KeyboardModifiers Modificadores) {
    if (Tecla == Qt::Key_Escape) {
        reject();
        return;
    }
    if (MenosTeclado(Tecla, Modificadores)) RecuperaActual();
}

void TConfirmacionFacturacion::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape || MenosTeclado(e->key(), e->modifiers())) {
        FormKeyDown(e->key(), e->modifiers());
        return;
    }
    // Keys other than Escape and the keypad's minus keep the dialog's default handling.
    QDialog::keyPressEvent(e);
}

bool TConfirmacionFacturacion::eventFilter(QObject* Objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (MenosTeclado(k->key(), k->modifiers())) {
            FormKeyDown(k->key(), k->modifiers());
            // Returning true keeps the key from the list. Escape is not taken here and goes on to
            // the list.
            return true;
        }
    }
    return QDialog::eventFilter(Objeto, e);
}
