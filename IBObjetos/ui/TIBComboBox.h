// The list of the process-menu combo: entries can only be chosen, never typed. It remembers the
// last key it processed, so that stepping through the entries with the arrows only shows them
// while a click on the dropped-down list or Enter runs the entry.
#pragma once

#include <QComboBox>

class TIBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TIBComboBox(QWidget* parent = nullptr);

    // The last key as it left the key handling: Enter, Up, Down, or 0 for any other (and after
    // the list is dropped down). Qt key codes.
    int UltimaTecla = 0;

    void showPopup() override;

signals:
    // The user asked to run the entry shown (Enter, a click on the list): whoever holds the
    // combo runs it.
    void EntradaElegida(const QString& texto);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void Cambio(int indice);
    void Ejecuta();
};
