// A sales order of a known customer ready to serve: three lines (a tile with part of it marked as
// served, a tube ordered under an old code and served under its budget-item code, and a free-text
// line without units), the company's VAT rates loaded and stock on hand.
#pragma once

#include <QString>

#include "tests/support/ModulosPrueba.h"

namespace pruebas {

class ConPedidoServir : public ConModulosEmpresa {
protected:
    static constexpr double kPedido = 900001;
    void SetUp() override;

    double Numero(const QString& sql) { return empresa.numero(sql); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    // Everything a run could touch, as one text to compare before and after.
    QString Foto();
};

}  // namespace pruebas
