// The on-screen keypad and keyboard of the touch counter: every key works on the value field
// EValor (digits, the decimal comma, letters, space, "<-" and "B" to empty it). The buttons that
// consume the value ("Texto", "Nuevo", "Precio", "Unidades", "Varios" and the multiply key) are
// the counter's to wire.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

class TTecladoTactil : public QWidget {
    Q_OBJECT
public:
    explicit TTecladoTactil(QWidget* parent = nullptr);

    // What a key does to the field's text: its character appended, "<-" the last one removed,
    // "B" (the keypad's, not the letter) emptied, the blank key nothing.
    static QString AplicaTecla(const QString& valor, const QString& tecla);
    void PulsaTecla(const QString& tecla);

    QLineEdit* EValor = nullptr;
    QPushButton *BTexto = nullptr, *BNuevo = nullptr, *BPrecio = nullptr, *BUnidades = nullptr, *BVarios = nullptr,
                *JvXPButton2 = nullptr;
    int Tag = 0;  // the page that was active when the keyboard opened

    inline static const QString kBorra = QStringLiteral("<-");
    inline static const QString kVacia = QStringLiteral("B#");  // the keypad's "B"; the letter B appends
    inline static const QString kEspacio = QStringLiteral(" #");
};
