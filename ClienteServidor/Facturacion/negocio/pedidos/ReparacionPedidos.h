// What a new repair order starts with: the clock-in articles (family "Fichar") in code order, the
// observations of the vehicle's latest other order, and the task lines of each clock-in article's
// bill of materials. Reads only; the order screen writes the lines through the orders service.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class ReparacionPedidos : public negocio::ServicioModulos<ReparacionPedidos> {
public:
    using ServicioModulos::ServicioModulos;

    struct TLinea {
        QString Articulo, Texto, Visible;
    };
    // Each clock-in article as a line: its code and, as text, its name. A failed read throws.
    std::vector<TLinea> LineasFichaje();
    // Obs1 to Obs4 of the vehicle's latest order other than Documento; four empty texts when it
    // has none. A failed read throws.
    QStringList ObservacionesVehiculo(qint32 Vehiculo, double Documento);
    // The task lines of the clock-in articles, in their order: the rows of each one's bill of
    // materials (article, name as text, visibility) followed by a "$" separator line. A failed read
    // throws.
    std::vector<TLinea> LineasTareas(const QStringList& Articulos);
};
