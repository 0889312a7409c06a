// What the amount tests share, at the server and on the services' roads alike: the numbers that
// are no amounts, the rows those roads write read back as a second station would, and a write of
// one number bound as a parameter, as the program binds it.
#pragma once

#include <QString>
#include <vector>

#include "tests/support/FilasPrueba.h"

namespace fb {
class Attachment;
}

namespace pruebas {

struct ImporteMalo {
    const char* que;
    double valor;
};
// A NaN, both infinities, 1e300 and more digits than a double keeps.
const std::vector<ImporteMalo>& ImportesMalos();

// Every row of the sales documents, their lines and totals, the stock and the sales orders.
FilasTexto FotoImportes(fb::Attachment& db);

// One statement with its :V bound to the value, committed; a refused one throws with nothing kept.
void ConValor(fb::Attachment& db, const QString& sql, double valor);

}  // namespace pruebas
