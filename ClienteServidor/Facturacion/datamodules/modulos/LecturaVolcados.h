// Reading the record text dumps, shared by the readers of the data modules and the invoice reader
// of the business layer (which writes through the sales documents service): the lines of a file
// split into items, an item's value as its column takes it, and the master records a dump brings.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"

class TIBDataGet;
namespace fb {
class Transaction;
class Value;
}  // namespace fb

namespace volcados {

// A table of a dump: the prefix of its columns' aliases and the dataset declaring them.
struct TablaVolcado {
    const char* prefijo;
    TIBDataGet* conjunto;
};

struct Item {
    QString prefijo;  // upper case
    QString campo;
    QString valor;
};
using Linea = std::vector<Item>;

// How one item goes into its column.
struct Enlace {
    bool recorta = false;  // values trimmed
    int decimales = -1;    // floating values rounded to these decimals
    QStringList enteros;   // always taken as integers
};

// Reads every line of the file, passing the readable ones (and their line numbers) on and
// counting and listing the others in r. A file that cannot be opened throws.
void RecorreFichero(const QString& fichero, const std::vector<TablaVolcado>& tablas, TDMProcesos::TResultadoCarga& r,
                    const std::function<void(const Linea&, int)>& trata);
// The value of the item of that table and column; empty when the line has none.
QString Valor(const Linea& l, const char* prefijo, const QString& campo);
// The item's text as the column of d takes it (numbers, dates, texts; an empty date is null).
fb::Value ValorColumna(const TIBDataGet& d, const Item& i, const Enlace& e = {});

// Whether the account or article exists, read in tr when given (it then sees what tr wrote).
bool ExisteCuenta(const QString& codigo, fb::Transaction* tr = nullptr);
bool ExisteArticulo(const QString& codigo, fb::Transaction* tr = nullptr);
// An account or article of the file: inserted when new; when it exists, overwritten with the
// file's values or, without Sobrescribe, left as it is. In tr when given, else committed at once.
void GrabaMaestro(TIBDataGet& d, const Linea& l, const char* prefijo, const QString& clave, bool existe,
                  bool sobrescribe, const Enlace& e = {}, fb::Transaction* tr = nullptr);

}  // namespace volcados
