// "Edición Articulos Multi Almacenes": the initial units and the replenishment limits of one
// warehouse row of an article, opened by the per-warehouse grid. "Procesar" saves them for the
// working period (ReglasMultiAlmacen) and closes with OK; a failure is shown and the dialog stays
// open with what was typed.
#pragma once

#include <QDialog>

class QLineEdit;
class TIBBoton;
class TIBEditGet;

class THARTICULOSMULTIALMACENESEDICION : public QDialog {
    Q_OBJECT
public:
    explicit THARTICULOSMULTIALMACENESEDICION(QWidget* parent = nullptr);

    // The warehouse number of the row.
    qint32 Almacen = 0;

    QLineEdit* ECodigo = nullptr;
    QLineEdit* EDenominacion = nullptr;
    QLineEdit* EBarras = nullptr;
    QLineEdit* EReferencia = nullptr;
    QLineEdit* EAlmacen = nullptr;
    TIBEditGet* EIniciales = nullptr;
    TIBEditGet* EMinimos = nullptr;
    TIBEditGet* EMaximos = nullptr;
    TIBEditGet* ELimite = nullptr;
    TIBBoton* BProcesar = nullptr;
    TIBBoton* BClose = nullptr;

    // The save; true when saved (the dialog then closes with OK).
    bool FBProcesarClick();
};

void RegistraTHARTICULOSMULTIALMACENESEDICION();
