// The periodic invoicing company copy with next-charge-date items: the item writer and the
// page's values the run tests start from.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodicaB.h"
#include "tests/ClienteServidor/Facturacion/orders/EmpresaFacturacionPeriodicaPrueba.h"

namespace pruebas {

class PeriodicosBPrueba : public PeriodicosPrueba {
protected:
    // A style-B item; dates are "mm-dd" of the period, empty for none; activo and ponerMes
    // empty for null, periodicidad below 0 for null.
    void PeriodicoB(int codigo, int cliente, const QString& articulo, const QString& texto, int periodicidad,
                    const QString& sigCargo, double unidades, double precio, double descuento = 0,
                    const QString& activo = "Si", const QString& ponerMes = "No") {
        const auto fecha = [&](const QString& mmdd) {
            return mmdd.isEmpty() ? QString("null") : QString("'%1-%2'").arg(periodo, mmdd);
        };
        const auto texto2 = [](const QString& t) { return t.isEmpty() ? QString("null") : "'" + t + "'"; };
        empresa.ejecuta(QString("insert into Periodicos (CodigoPeriodicos, Cliente, Articulo, Texto, PeriodicidadMes, "
                                "Activo, Fecha1Cargo, FechaSigCargo, PonerMes, Unidades, Precio, Descuento) "
                                "values (%1, %2, '%3', '%4', %5, %6, '%7-01-01', %8, %9, %10, %11, %12)")
                            .arg(codigo)
                            .arg(cliente)
                            .arg(articulo, texto)
                            .arg(periodicidad < 0 ? QString("null") : QString::number(periodicidad))
                            .arg(texto2(activo), periodo, fecha(sigCargo), texto2(ponerMes))
                            .arg(unidades)
                            .arg(precio)
                            .arg(descuento));
    }

    // Delivery notes of series A dated 15 March, everything due by 15 March.
    TFiltroPeriodicosB FiltroB() const {
        TFiltroPeriodicosB f;
        f.FechaDocumento = "15/03";
        f.Serie = "A";
        f.FechaTope = "15/03/" + periodo.right(2);
        return f;
    }

    // "dd/mm/yyyy" of a date column of one item.
    QString FechaItem(int codigo, const char* columna) {
        return empresa.texto(QString("select lpad(extract(day from %1), 2, '0') || '/' || "
                                     "lpad(extract(month from %1), 2, '0') || '/' || extract(year from %1) "
                                     "from Periodicos where CodigoPeriodicos = %2")
                                 .arg(columna)
                                 .arg(codigo));
    }
};

}  // namespace pruebas
