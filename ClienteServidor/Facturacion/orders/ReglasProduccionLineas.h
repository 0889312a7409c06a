// The production line and machine of an order line: what a typed number asks for, and the look-up
// of the code in its table with the number bound as a parameter.
#pragma once

#include <QString>

class TDMFactu;

namespace pedidos {

enum class TTablaProduccion { Linea, Maquina };

// What the check does with the typed number.
enum class TAccionProduccion {
    Busca,         // a code: looked up in its table
    Deja,          // 0 on a product line: left as it is
    AbreBusqueda,  // anything else: the generic search chooses one
};

class ReglasProduccionLineas {
public:
    explicit ReglasProduccionLineas(TDMFactu& factu);

    static TAccionProduccion Accion(int numero, int tipoProductoLinea);
    // The line's column, the search kind and the warning of each table.
    static QString Columna(TTablaProduccion t);
    static int TipoBusqueda(TTablaProduccion t);
    static QString NoEncontrada(TTablaProduccion t);

    // True when the table has the code. A failed read is thrown: the caller refuses the value.
    bool Existe(TTablaProduccion t, int codigo);

private:
    TDMFactu& factu_;
};

}  // namespace pedidos
