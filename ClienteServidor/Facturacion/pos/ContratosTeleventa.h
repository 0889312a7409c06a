// What the telesales page asks of the windows of other areas that it opens through the form
// registry: the touch card editor THTELEVENTAS and the numeric page of THFINTICKETS.
#pragma once

#include <QString>

// THTELEVENTAS: set up before it is shown modally; on Yes (accepted) it has saved the card
// (Televenta::GrabaFicha) and gives its code and card number.
class TContratoTeleVentas {
public:
    virtual ~TContratoTeleVentas() = default;
    // A new card, the telephone preset (may be empty); the code proposed and locked.
    virtual void NuevaFicha(const QString& Telefono) = 0;
    // An existing card by its code; with Bloqueada the code and the card number are locked.
    virtual void ModificaFicha(qint32 CodigoChico, bool Bloqueada) = 0;
    virtual qint32 CodigoFicha() const = 0;
    virtual QString TarjetaFicha() const = 0;
};

// THFINTICKETS.ModoNumerico: the numeric keypad page; on OK the number typed.
class TContratoNumerico {
public:
    virtual ~TContratoNumerico() = default;
    virtual void ModoNumerico(const QString& Etiqueta) = 0;
    virtual QString NumeroTecleado() const = 0;
};
