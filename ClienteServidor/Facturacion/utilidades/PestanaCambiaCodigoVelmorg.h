// The grid where a new number is typed for every supplier or customer account ("Nuevo Código",
// the account's CodigoP); what the numbers are used for is the opener's to decide. Each row is
// saved as it is posted and the list reopened on it.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class FuenteDatos;
class TIBGridGet;

class PestanaCambiaCodigoVelmorg : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCambiaCodigoVelmorg(THVARIOSFACTURACION& Forma);

    TIBGridGet* BCambioVelmorg = nullptr;
    FuenteDatos* SCambioVelmorg = nullptr;

    // The shared accounts dataset, commit-retaining from now on, on the accounts whose code starts
    // with Inicio ("400" suppliers, "430" customers), by name.
    void AbreCuentas(const QString& Inicio);
    // The posted row saved, the list reopened and positioned on it again.
    void BCambioVelmorgAlPost();
    // A new number: empty, or up to six digits (it becomes the last six of the account code).
    static bool CodigoValido(const QString& Codigo);

    // Esc with a row being typed drops the typing; otherwise it closes the window.
    bool Tecla(int Tecla, Qt::KeyboardModifiers Shift) override;
};
