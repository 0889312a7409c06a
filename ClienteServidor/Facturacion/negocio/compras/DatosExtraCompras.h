// What the goods-receipt screen's extra-data page shows of a purchase header: the names of its
// coded columns and its supplier's address, bank and contact. One read, rolled back; a failed
// read throws, a code with no row gives an empty name.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

struct TCabeceraCompras;
namespace fb {
class Transaction;
}

// The supplier's address, contact and bank, as the purchase screens' extra pages show them.
struct TProveedorExtraCompras {
    QString Direccion, Poblacion, Provincia, Telefonos, Contacto, NombreComercial, DireccionEnvio, PoblacionEnvio,
        Banco, CtaCte;
};

struct TDatosExtraCompras : TProveedorExtraCompras {
    // " Extras Cabeceras "
    QString Representante, Divisa, AgenciaTTe, Almacen, CentroCoste, FormaPago, Gasto;
    QString FechaFactura, FechaAlbaran;  // "dd/mm/yy"
    double Ajuste = 0;
};

class DatosExtraCompras : public negocio::ServicioModulos<DatosExtraCompras> {
public:
    using ServicioModulos::ServicioModulos;

    // The header's cost centre, or the current line's when the header has none (0: no line).
    TDatosExtraCompras Lee(const TCabeceraCompras& Cabecera, qint32 CentroCosteLinea);

    // The parts the purchase-order screen's page shares, read in the caller's transaction: the
    // name of a code of one of the program's code tables (empty when no row has it) and the
    // supplier's block (empty when the supplier is not there).
    static QString NombreCodigo(fb::Transaction& t, const char* Tabla, const char* Clave, qint32 Codigo);
    static TProveedorExtraCompras LeeProveedor(fb::Transaction& t, qint32 Codigo);
};
