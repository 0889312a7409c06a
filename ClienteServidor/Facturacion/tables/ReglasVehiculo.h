// The rules of the vehicle card without its window: the vehicle types offered, the customer of
// the vehicle ("Propio" for the firm's own), the counter-sale customer of a boat, the safety flags
// of the moorings mode and the save steps on the family save, which hands the saved vehicle back
// through TDMFactu's search fields. Each refusal has told the user already.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "ClienteServidor/Facturacion/tables/GrabacionFamilia.h"

class TDMFactu;
class TDMProcesos;
class TIBDataGet;

class ReglasVehiculo {
public:
    // The eight safety columns of a boat, in the order of their selectors.
    static const std::array<QString, 8> CamposSeguridad;

    ReglasVehiculo(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& vehiculos);

    // The moorings mode: the flags come from the record and are written back at the save; the
    // counter-sale customer stands in for an empty one.
    bool ModoAmarres = false;
    // The selectors' texts ("Si" or "No"), in the order of CamposSeguridad. A new vehicle is
    // saved with them; an existing one only in moorings mode, where they were loaded from it, so
    // that flags the user never saw stay as stored.
    std::array<QString, 8> Seguridad;

    // The choices of the vehicle-type selector: the item's value split at every comma.
    static QStringList TiposVehiculo(const QString& valor);
    // The same from the company item TipoVehiculoCV (user "sysdba"); none when it cannot be read.
    QStringList LeeTiposVehiculo();

    // The flags of the current record into Seguridad ("Si" only where the column holds "Si").
    void CargaSeguridad();

    // Leaving a customer field with its text: empty or "-1" is the firm's own vehicle ("Propio",
    // no customer); another code takes the customer's name, and one without a name is refused
    // ("Cliente No Valido ...", false).
    bool PonCliente(const QString& texto);
    // The counter-sale customer: the one whose account is the company's CtaTpvCV; 0 when none.
    qint32 ClienteContado();

    // The checks and preparations of "Grabar": the plate; in moorings mode an empty customer
    // becomes the counter-sale one; the search fields are set for the caller.
    bool Valida();
    // The fleet code the save starts from (0 for a new vehicle).
    QString Codigo() const;
    // The steps of the family save: a new vehicle's code from the server's generator, the flags,
    // the reselection and the list from the saved code on, both with the code as a parameter.
    PasosGrabacion Pasos();
    // After the save: the fleet code and the plate left for the caller.
    void Grabado(const QString& codigo);

private:
    void EscribeSeguridad(TIBDataGet& conjunto, bool alta) const;

    TDMFactu& dm_;
    TDMProcesos& procesos_;
    TIBDataGet& vehiculos_;
    QString matricula_;
};
