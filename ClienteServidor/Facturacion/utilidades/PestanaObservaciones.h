// The treasury bill's explanation: a memo on the column Explicacion of the treasury dataset, which
// the treasury form has on the bill. "Grabar" hands the text to the row and closes with OK (the
// opener saves); "Volver" and Esc leave the row as it was.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class EnlaceCampo;
class FuenteDatos;
class QPlainTextEdit;
class TIBBoton;

class PestanaObservaciones : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaObservaciones(THVARIOSFACTURACION& Forma);

    FuenteDatos* STesoreria = nullptr;
    QPlainTextEdit* EExplicacion = nullptr;
    TIBBoton* BGrabar = nullptr;
    TIBBoton* BVolver = nullptr;

    void BGrabarClick();
    void BVolverClick();
    void Activada() override;

private:
    void Carga();
    void Escribe();

    EnlaceCampo* enlace_ = nullptr;
    bool cargando_ = false;
    bool tecleado_ = false;  // typed since the column was last loaded
};
