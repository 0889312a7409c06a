// "Buscar Fichas": a card searched by card number, name or mobile (the first field filled gives
// the only condition). On "Si" the card number found (empty when none matched) is in Encontrada;
// with all three fields empty nothing is searched and Encontrada stays empty.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;

class THBUSCARFICHAS : public QDialog {
    Q_OBJECT
public:
    explicit THBUSCARFICHAS(QWidget* parent = nullptr);

    void BSiNoSiClick();

    QLineEdit *ETarjeta = nullptr, *EDenominacion = nullptr, *EMovil = nullptr;
    QToolButton *SpeedButton32 = nullptr, *SpeedButton1 = nullptr, *SpeedButton6 = nullptr;
    QPushButton *BSiNoSi = nullptr, *BSiNoNo = nullptr;

    std::optional<QString> Encontrada;
};
