/*
 * Maps a list kind to the navigator's label through one switch; only kinds 2 and 76 look at the
 * other arguments.
 */
#include "ClienteServidor/Facturacion/masters/EtiquetasConsultas.h"

namespace consultas {

std::optional<QString> EtiquetaConsulta(quint8 TipoConsulta, quint8 VerObsoletos, bool Peluqueria,
                                        quint8 TipoArticuloServicio, quint8 TipoProductoMolde) {
    switch (TipoConsulta) {
        case 0: return QStringLiteral("Clientes");
        case 2:
            // In the hairdresser's trade, TipoArticuloServicio 0 or 1 takes priority over
            // VerObsoletos: kind 2 with Peluqueria true, TipoArticuloServicio 1 and VerObsoletos 1
            // gives "Servicios". Any other value falls back to the obsolete or plain article
            // label.
            if (Peluqueria && TipoArticuloServicio == 0) return QStringLiteral("Almacen");
            if (Peluqueria && TipoArticuloServicio == 1) return QStringLiteral("Servicios");
            return VerObsoletos == 1 ? QStringLiteral("Articulos Obsoletos") : QStringLiteral("Articulos");
        case 3: return QStringLiteral("Proveedores");
        case 4: return QStringLiteral("Articulos Almacenes");
        case 12: return QStringLiteral("Precios Mensajeria");
        // Several labels end with a space; they are returned as written.
        case 17: return QStringLiteral("Precios Especiales Clientes ");
        case 18: return QStringLiteral("Articulos Periodicos ");
        case 19: return QStringLiteral("Referencias Clientes ");
        case 45: return QStringLiteral("Multi Códigos ");
        case 48: return QStringLiteral("Azulejos ");
        case 50: return QStringLiteral("Pacientes ");
        case 51: return QStringLiteral("Clinicas ");
        case 52: return QStringLiteral("Doctores ");
        case 54: return QStringLiteral("Materiales ");
        case 55: return QStringLiteral("Productos ");
        case 64: return QStringLiteral("Partidas");
        case 65: return QStringLiteral("Epigrafes ");
        case 76:
            // Any TipoProductoMolde other than 1 or 2 gives the plain "Productos", the same label
            // as kind 55.
            if (TipoProductoMolde == 1) return QStringLiteral("Productos Materiales");
            if (TipoProductoMolde == 2) return QStringLiteral("Productos Operaciones");
            return QStringLiteral("Productos");
        case 77: return QStringLiteral("Agenda ");
        // nullopt tells the caller to leave the label as it is.
        default: return std::nullopt;
    }
}

}  // namespace consultas
