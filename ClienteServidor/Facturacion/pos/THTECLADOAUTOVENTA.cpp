// The van-sales keyboard: four rows of keys over the text being typed.
#include "ClienteServidor/Facturacion/pos/THTECLADOAUTOVENTA.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/ui/EntornoUI.h"

namespace {

// Each string is one row of keys: its index is the grid row and each character's position is its
// column. "Ñ" is split only after QString::fromUtf8, where it is one character. "ZXCVBNM.," has 9
// characters, so it fills columns 0 to 8 and leaves column 9 of row 3 free for the backspace key.
const char* const kFilas[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKLÑ", "ZXCVBNM.,"};

// A 64×64 key with a bold 16-point label. autoDefault is off, so no key becomes the dialog's
// default button.
QPushButton* Tecla(const QString& texto, const QString& nombre, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumSize(64, 64);
    b->setFocusPolicy(Qt::NoFocus);  // the typed text keeps the focus
    b->setAutoDefault(false);
    QFont f = b->font();
    f.setPointSize(16);
    f.setBold(true);
    b->setFont(f);
    return b;
}

}  // namespace

THTECLADOAUTOVENTA::THTECLADOAUTOVENTA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HTECLADOAUTOVENTA"));
    setWindowTitle(QStringLiteral("Teclado AutoVenta"));
    auto* v = new QVBoxLayout(this);
    LEtiqueta = new QLabel(this);
    LEtiqueta->setObjectName(QStringLiteral("LEtiqueta"));
    QFont fe = LEtiqueta->font();
    fe.setPointSize(16);
    fe.setBold(true);
    LEtiqueta->setFont(fe);
    ETotal = new QLineEdit(this);
    ETotal->setObjectName(QStringLiteral("ETotal"));
    QFont ft = ETotal->font();
    ft.setPointSize(20);
    ETotal->setFont(ft);
    v->addWidget(LEtiqueta);
    v->addWidget(ETotal);

    auto* rejilla = new QGridLayout;
    int fila = 0;
    for (const char* teclas : kFilas) {
        const QString t = QString::fromUtf8(teclas);
        for (int c = 0; c < t.size(); ++c) {
            const QString k = t.mid(c, 1);
            // The object name is "SP" plus the key, for example "SPQ". The two punctuation keys
            // are spelled out as "SPPunto" and "SPComa".
            auto* b = Tecla(k, QStringLiteral("SP") + (k == "." ? QStringLiteral("Punto")
                                                       : k == "," ? QStringLiteral("Coma")
                                                                  : k),
                            this);
            // k is captured by value, so each key types its own character.
            connect(b, &QPushButton::clicked, this, [this, k] { PulsaTecla(k); });
            rejilla->addWidget(b, fila, c);
            Teclas.push_back(b);
        }
        ++fila;
    }
    // The space key has no label. The bottom row 4 is split into ESC in columns 0–1, space in 2–7
    // and "Ret." in 8–9.
    SPEspacio = Tecla(QString(), QStringLiteral("SPEspacio"), this);
    SPBorra = Tecla(QStringLiteral("<-"), QStringLiteral("SPBorra"), this);
    SPRet = Tecla(QStringLiteral("Ret."), QStringLiteral("SPRet"), this);
    SPEsc = Tecla(QStringLiteral("ESC"), QStringLiteral("SPEsc"), this);
    rejilla->addWidget(SPBorra, 3, 9);
    rejilla->addWidget(SPEsc, 4, 0, 1, 2);
    rejilla->addWidget(SPEspacio, 4, 2, 1, 6);
    rejilla->addWidget(SPRet, 4, 8, 1, 2);
    // These keys are appended after the letter keys, so Teclas ends with backspace, ESC, space and
    // "Ret.".
    for (QPushButton* b : {SPBorra, SPEsc, SPEspacio, SPRet}) Teclas.push_back(b);
    v->addLayout(rejilla, 1);

    connect(SPEspacio, &QPushButton::clicked, this, [this] { PulsaTecla(QStringLiteral(" ")); });
    connect(SPBorra, &QPushButton::clicked, this, &THTECLADOAUTOVENTA::BorraClick);
    connect(SPRet, &QPushButton::clicked, this, &THTECLADOAUTOVENTA::RetClick);
    connect(SPEsc, &QPushButton::clicked, this, &THTECLADOAUTOVENTA::EscClick);
    resize(788, 565);
    move(0, 5);
}

int THTECLADOAUTOVENTA::Teclea(QWidget* Padre, const QString& Etiqueta, const QString& Texto) {
    QPointer<QWidget> w = RegistroFormularios::instancia().Crea(QStringLiteral("THTECLADOAUTOVENTA"), Padre);
    if (!w) return -1;
    const FormaEnUso<> enUso(w);
    if (!QMetaObject::invokeMethod(w, "Prepara", Qt::DirectConnection, Q_ARG(QString, Etiqueta),
                                   Q_ARG(QString, Texto))) {
        qCWarning(lcPos, "THTECLADOAUTOVENTA no tiene Prepara");
        return -1;
    }
    auto* d = qobject_cast<QDialog*>(w.data());
    return d ? d->exec() : -1;
}

void THTECLADOAUTOVENTA::Prepara(const QString& Etiqueta, const QString& Texto) {
    LEtiqueta->setText(Etiqueta);
    ETotal->setText(Texto);
    // end(false) puts the cursor after the preset text without selecting it.
    ETotal->setFocus();
    ETotal->end(false);
}

void THTECLADOAUTOVENTA::PulsaTecla(const QString& Tecla) {
    // The key is always added at the end of the text, wherever the cursor is. For example, "12"
    // followed by "." becomes "12,".
    ETotal->setText(ETotal->text() + (Tecla == QStringLiteral(".") ? QStringLiteral(",") : Tecla));
}

// The empty case chops 0 characters, so backspace on an empty field leaves it empty. "12," becomes
// "12".
void THTECLADOAUTOVENTA::BorraClick() { ETotal->setText(ETotal->text().chopped(ETotal->text().isEmpty() ? 0 : 1)); }

void THTECLADOAUTOVENTA::RetClick() {
    // At most 255 characters are stored. They are stored before done(), so the caller can read
    // them as soon as exec returns.
    Entorno().TextoTeclado = ETotal->text().left(255);
    done(kOk);
}

void THTECLADOAUTOVENTA::EscClick() { done(kCancel); }

void THTECLADOAUTOVENTA::keyPressEvent(QKeyEvent* Evento) {
    // A real keyboard works too: Enter confirms and Escape cancels like their keys.
    if (Evento->key() == Qt::Key_Return || Evento->key() == Qt::Key_Enter) {
        RetClick();
        return;
    }
    if (Evento->key() == Qt::Key_Escape) {
        EscClick();
        return;
    }
    QDialog::keyPressEvent(Evento);
}
