// What the goods-receipt screen's extra-data page shows of a purchase header: the names of its
// coded columns and its supplier's address, bank and contact. One read, rolled back; a failed
// read throws, a code with no row gives an empty name.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/ServicioModulos.h"

struct TCabeceraCompras;

struct TDatosExtraCompras {
    // " Extras Cabeceras "
    QString Representante, Divisa, AgenciaTTe, Almacen, CentroCoste, FormaPago, Gasto;
    QString FechaFactura, FechaAlbaran;  // "dd/mm/yy"
    double Ajuste = 0;
    // " Extras Proveedor "
    QString Direccion, Poblacion, Provincia, Telefonos, Contacto, NombreComercial, DireccionEnvio, PoblacionEnvio,
        Banco, CtaCte;
};

class DatosExtraCompras : public negocio::ServicioModulos<DatosExtraCompras> {
public:
    using ServicioModulos::ServicioModulos;

    // The header's cost centre, or the current line's when the header has none (0: no line).
    TDatosExtraCompras Lee(const TCabeceraCompras& Cabecera, qint32 CentroCosteLinea);
};
