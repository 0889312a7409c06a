// The columns of the purchase-order screen's grids: field, designed title and, for the header, the
// member of the service's struct it shows and takes back. The frame builds the grids from them and
// the header entry reads the typed row through them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/compras/PedidosCompras.h"

namespace ColumnasPedidosCompras {

struct Cabecera {
    const char* Campo;  // upper case, as the grid names it
    const char* Titulo;
    QString TCabeceraPedidoCompras::*Texto = nullptr;
    double TCabeceraPedidoCompras::*Real = nullptr;
    qint32 TCabeceraPedidoCompras::*Entero = nullptr;
};

struct Linea {
    const char* Campo;
    const char* Titulo;
};

const std::vector<Cabecera>& DeCabecera();
const std::vector<Linea>& DeLineas();
const Cabecera* BuscaCabecera(const QString& Campo);

// The text a header column shows for the struct's value (a 0 number shows empty).
QString Texto(const Cabecera& c, const TCabeceraPedidoCompras& x);
// The typed text put into the struct's member; false when a number column got no number.
bool Toma(const Cabecera& c, TCabeceraPedidoCompras& x, const QString& Texto);

// The pick lists of the header's TipoPorte and the line's Factor.
const QStringList& TiposPorte();
const QStringList& Factores();

}  // namespace ColumnasPedidosCompras
