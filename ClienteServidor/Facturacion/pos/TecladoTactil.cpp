/*
 * Builds the touch keyboard: the value field with Texto and Nuevo on top, three letter rows and a
 * space bar, a numeric pad, and a column of action buttons. Every letter, digit and editing key is
 * connected to PulsaTecla, which replaces EValor's text with the result of AplicaTecla for that
 * key's token. Texto, Nuevo, Precio, Unidades, Varios and Volver are only created and placed here,
 * with no connections.
 */
#include "ClienteServidor/Facturacion/pos/TecladoTactil.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Keys never take the focus, so pressing them leaves it where it was; the font is a fixed 13-pixel
// bold.
QPushButton* Tecla(QWidget* padre, const QString& texto, int ancho, int alto) {
    auto* b = new QPushButton(texto, padre);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(ancho, alto);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QFont f = b->font();
    f.setPixelSize(13);
    f.setBold(true);
    b->setFont(f);
    return b;
}

}  // namespace

// The special tokens are checked before anything is appended. For example, "AB" with "<-" gives
// "A", an empty value stays empty, "B#" empties the value, and " #" appends a space.
QString TTecladoTactil::AplicaTecla(const QString& valor, const QString& tecla) {
    if (tecla == kBorra) return valor.left(valor.size() - 1);
    if (tecla == kVacia) return QString();
    if (tecla == kEspacio) return valor + QLatin1Char(' ');
    // Reached by the blank first key of the bottom letter row, whose text " " trims to nothing.
    if (tecla.trimmed().isEmpty()) return valor;  // the blank key
    return valor + tecla;
}

void TTecladoTactil::PulsaTecla(const QString& tecla) { EValor->setText(AplicaTecla(EValor->text(), tecla)); }

TTecladoTactil::TTecladoTactil(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabTeclado"));
    auto* raiz = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;

    auto* arriba = new QHBoxLayout;
    EValor = new QLineEdit(this);
    EValor->setObjectName(QStringLiteral("EValor"));
    EValor->setFocusPolicy(Qt::ClickFocus);  // not in the tab order
    QFont f = EValor->font();
    f.setPixelSize(16);
    f.setBold(true);
    EValor->setFont(f);
    EValor->setMinimumSize(249, 28);
    arriba->addWidget(EValor, 1);
    BTexto = Tecla(this, QStringLiteral("Texto"), 79, 67);
    BNuevo = Tecla(this, QStringLiteral("Nuevo"), 81, 67);
    arriba->addWidget(BTexto);
    arriba->addWidget(BNuevo);
    izquierda->addLayout(arriba);

    auto conecta = [this](QPushButton* b, const QString& tecla) {
        connect(b, &QPushButton::clicked, this, [this, tecla] { PulsaTecla(tecla); });
    };
    // The bottom row begins with a blank key that AplicaTecla ignores, which offsets Z to the
    // right.
    const QStringList filas[3] = {
        {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"},
        {"A", "S", "D", "F", "G", "H", "J", "K", "L", QStringLiteral("Ñ")},
        {" ", "Z", "X", "C", "V", "B", "N", "M"}};
    for (int r = 0; r < 3; ++r) {
        auto* fila = new QHBoxLayout;
        if (r == 1) fila->addSpacing(8);  // the middle row sits half a key to the right
        for (const QString& letra : filas[r]) {
            QPushButton* b = Tecla(this, letra, 40, 35);
            conecta(b, letra);
            fila->addWidget(b);
        }
        // The wider backspace key closes the bottom letter row.
        if (r == 2) {
            QPushButton* b = Tecla(this, kBorra, 87, 35);
            conecta(b, kBorra);
            fila->addWidget(b);
        }
        fila->addStretch();
        izquierda->addLayout(fila);
    }
    auto* espacio = new QHBoxLayout;
    // The space bar has no caption and sends the kEspacio token rather than a plain space.
    QPushButton* SPEspacio = Tecla(this, QString(), 341, 33);
    SPEspacio->setObjectName(QStringLiteral("SPEspacio"));
    conecta(SPEspacio, kEspacio);
    espacio->addSpacing(36);
    espacio->addWidget(SPEspacio);
    espacio->addStretch();
    izquierda->addLayout(espacio);
    raiz->addLayout(izquierda);

    auto* numeros = new QGridLayout;
    const char* const digitos[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", ",", "B"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const QString texto = QString::fromLatin1(digitos[r][c]);
            QPushButton* b = Tecla(this, texto, 60, 50);
            // The keypad's "B" sends kVacia so it empties the field; the letter B on the keyboard
            // still appends "B". The "," key appends a comma.
            conecta(b, texto == QLatin1String("B") ? kVacia : texto);
            numeros->addWidget(b, r, c);
        }
    raiz->addLayout(numeros);

    auto* acciones = new QVBoxLayout;
    BPrecio = Tecla(this, QStringLiteral("Precio"), 107, 49);
    BUnidades = Tecla(this, QStringLiteral("Unidades"), 107, 49);
    BVarios = Tecla(this, QStringLiteral("Varios"), 107, 49);
    JvXPButton2 = Tecla(this, QStringLiteral("Volver"), 107, 49);
    for (QPushButton* b : {BPrecio, BUnidades, BVarios, JvXPButton2}) acciones->addWidget(b);
    raiz->addLayout(acciones);
    raiz->addStretch();
}
