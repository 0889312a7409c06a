// The code-table cards whose key is a whole number (warehouses, carriers, currencies, sales zones,
// cost centres): the next number proposed on leaving the code of a new row, a number in use
// refused, the name and code checks, and the save raised past the numbers other workstations took.
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

// The next free number of a key column and whether a code is taken, on the constant names of a
// table a card owns.
namespace codigostabla {
qint32 SiguienteCodigo(const QString& tabla, const QString& clave);
bool ExisteCodigo(const QString& tabla, const QString& clave, qint64 codigo);
bool ExisteTexto(const QString& tabla, const QString& clave, const QString& codigo);
}  // namespace codigostabla

class FichaCodigoEntero : public FichaFamilia {
    Q_OBJECT
public:
    struct Tabla {
        QString nombre;  // "Almacenes"
        QString clave;   // "CodigoAlmacenes"
        std::function<bool(qint32)> existe;
        std::function<qint32()> genera;
        QString yaExiste;             // the duplicate's message
        QString sinNombre;            // the empty name's message
        QString sinCodigo;            // the empty code's message
        bool codigoDelCampo = false;  // the code is the field's text read as a whole number
        bool inserta = false;         // a new row is inserted at the cursor (zones)
    };

    // A table's description; without existe a number is looked up in the key column, without
    // genera the next one is the column's highest plus one.
    static Tabla Describe(const char* tabla, const char* clave, const char* yaExiste, const char* sinNombre,
                          const char* sinCodigo, std::function<bool(qint32)> existe = {},
                          std::function<qint32()> genera = {});

    FichaCodigoEntero(TIBDataGet& conjunto, const QString& objeto, Tabla tabla, QWidget* parent = nullptr);

    // Leaving the code of a new row: 0 (or empty, or not a number) becomes the next number; a
    // positive number in use is refused with its message and gives false. Nothing while editing.
    bool CompruebaCodigo();

    // The code as the save takes it: the whole number, as decimal digits.
    QString CodigoGrabacion() override;
    bool Valida() override;
    PasosGrabacion Pasos() override;

protected:
    void SalidaCodigo() override;
    // Where a refusal of the name or the code takes the user: the page of the card's fields, or
    // none ("Fin" for the code).
    QWidget* PaginaDatos = nullptr;

    const Tabla tabla_;
};
