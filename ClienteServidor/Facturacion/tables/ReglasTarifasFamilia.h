// What the two family rate cards (percentages and prices) share: both keep rows of TarifasFamilia
// on the shared dataset, refuse a row without a name or a family, take a new key from
// PrNuevoTarifasFamilia and reopen the list from the saved key.
#pragma once

#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/tables/GrabacionFamilia.h"

class TIBDataGet;

namespace tarifasfamilia {

extern const QString NombreIncorrecto;     // "Nombre Tarifa InCorrecto ..."
extern const QString FamiliaIncorrecta;    // "Familia Tarifas InCorrecta ..."
extern const QString ProveedorIncorrecto;  // "Código Proveedor InCorrecto ..."

// The row's key as the save starts from it ("0" for a new row).
QString Codigo(const TIBDataGet& tarifas);
// The save steps: a new row under the next generator value, an existing one read again by key.
PasosGrabacion Pasos();
// Whether a supplier has that code; nothing when the look-up failed (logged).
std::optional<bool> ExisteProveedor(qint32 codigo);

}  // namespace tarifasfamilia
