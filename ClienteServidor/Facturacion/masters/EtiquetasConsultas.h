// The label the masters hub's navigator shows for the list on show.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace consultas {

// What the label reads for the list kind (TipoConsulta); nothing for the kinds that leave it as it
// was (29, 56 and any kind without a label of its own). Articles read "Almacen" or "Servicios" in
// the hairdresser's trade (TipoArticuloServicio 0 or 1); the ceramic-moulds products say which
// sub-kind they are (TipoProductoMolde 1 materials, 2 operations).
std::optional<QString> EtiquetaConsulta(quint8 TipoConsulta, quint8 VerObsoletos, bool Peluqueria,
                                        quint8 TipoArticuloServicio, quint8 TipoProductoMolde);

}  // namespace consultas
