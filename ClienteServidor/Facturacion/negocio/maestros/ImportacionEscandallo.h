// A product's bill of materials added from the rows of a spreadsheet (the masters hub's "Cargar
// Escandallo Mechanical"): each row names a component article and its units as the sheet holds them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace fb {
class Attachment;
}

namespace ImportacionEscandallo {

// A row of the sheet to import: the component (column D) and its units (column B) as read.
struct Linea {
    int Fila = 0;
    QString Articulo;
    QString Unidades;
};

struct Resultado {
    bool ProductoExiste = false;
    int Anadidas = 0;
    QStringList NoExisten;  // the components skipped, as read
};

// Adds the lines to the product's bill of materials (lines already there stay) in one
// transaction. A product without a name in Articulos adds nothing. A component without a name is
// skipped, told through NoExiste as it is met, and the import goes on. Units that are a number
// but no amount ("Importe Incorrecto ...", naming the row) and database failures (units that are
// no number) reach the caller as fb::Error and nothing is added.
Resultado Importa(fb::Attachment& Db, const QString& Producto, const std::vector<Linea>& Lineas,
                  const std::function<void(const QString& Articulo)>& NoExiste = {});

}  // namespace ImportacionEscandallo
