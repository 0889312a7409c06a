// "Teclado AutoVenta": the van-sales on-screen keyboard. The caller sets the label and the text,
// shows it modally and, after "Ret." (result 1), reads the text from the screen environment's
// TextoTeclado; "ESC" (result 2) leaves that field as it was.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class THTECLADOAUTOVENTA : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOk = 1, kCancel = 2;

    explicit THTECLADOAUTOVENTA(QWidget* parent = nullptr);

    // Made through the form registry (so a test can stand in for it), shown modally and freed;
    // the modal result, or -1 when it could not be made.
    static int Teclea(QWidget* Padre, const QString& Etiqueta, const QString& Texto);

    Q_INVOKABLE void Prepara(const QString& Etiqueta, const QString& Texto);
    // A key's text appended to ETotal; "." types the decimal comma like ",".
    void PulsaTecla(const QString& Tecla);
    void BorraClick();
    void RetClick();
    void EscClick();

    QLabel* LEtiqueta = nullptr;
    QLineEdit* ETotal = nullptr;
    QPushButton* SPEspacio = nullptr;
    QPushButton *SPBorra = nullptr, *SPRet = nullptr, *SPEsc = nullptr;
    // Every touch button, in the order of the keyboard's rows.
    std::vector<QPushButton*> Teclas;

protected:
    void keyPressEvent(QKeyEvent* Evento) override;
};
