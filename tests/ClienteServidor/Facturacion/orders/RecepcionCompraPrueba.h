// A purchase order of a known supplier ready to receive: three lines (a tile by the square metre
// with part of it marked received, a tile by the piece with nothing marked, and a box article
// marked received whole), each with second units, and a goods receipt of the period to add lines to.
#pragma once

#include <QString>

#include "tests/support/ModulosPrueba.h"

namespace pruebas {

class ConPedidoCompra : public ConModulosEmpresa {
protected:
    static constexpr double kPedido = 700001;
    static constexpr double kRecepcion = 600001;  // receipt "R00001" of the period
    void SetUp() override;

    double Numero(const QString& sql) { return empresa.numero(sql); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    // Everything a run could touch, as one text to compare before and after.
    QString Foto();
    // A database refusal of the receipt line of Articulo, raised by a trigger.
    void RechazaLineaDe(const char* Articulo);
};

}  // namespace pruebas
