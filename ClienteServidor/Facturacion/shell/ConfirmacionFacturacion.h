// The dialog that follows an invoicing run, as sales and purchases share it: a navigator and
// "Recuperar el Documento Completo" over the list of the documents the run made. The keypad's "-"
// gives the current note back, the button every listed note, Escape closes.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class TIBNavegador;

class TConfirmacionFacturacion : public QDialog {
    Q_OBJECT
public:
    explicit TConfirmacionFacturacion(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;

    // The current note back out of its document, asked first.
    virtual void RecuperaActual() = 0;
    // Every listed note back, asked first.
    virtual void Button1Click() = 0;
    void FormKeyDown(int Tecla, Qt::KeyboardModifiers Modificadores);

    // The user's yes to Texto.
    static bool Confirma(const QString& Texto);

protected:
    // The navigator named Nombre, whose delete is RecuperaActual; the caller sets its moves.
    TIBNavegador* CreaNavegador(const char* Nombre);
    void CreaBoton();
    // Navigator and button over Lista; the form sees the list's keys first.
    void Coloca(TIBNavegador* Navegador, QWidget* Lista);

    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* Objeto, QEvent* e) override;
};
