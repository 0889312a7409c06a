// The row a grid has typed, handed to its family's service as plain values: the screen posts
// nothing itself. The service writes it in its own transaction and the screen reads the list again.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "IBObjetos/db/Value.h"

class TIBDataGet;
namespace fb {
class DataSet;
class Statement;
}  // namespace fb

namespace negocio {

// Asked when a window closes on a row being typed: the user keeps it (saved) or drops it.
extern const QString kGrabarCambios;

struct ValorColumna {
    QString Columna;
    fb::Value Valor;
};

struct FilaTecleada {
    bool Nueva = false;
    // A new row: every declared column; an edited one: the declared columns it changes (all of
    // them when Todas was asked for).
    std::vector<ValorColumna> Valores;
    // The key as it was read (an edited row), or as it was given (a new one).
    fb::Value Clave;

    // The value of a column of the row, null when it is not among the values.
    fb::Value Valor(const QString& Columna) const;
    void Pon(const QString& Columna, const fb::Value& v);

    // "( A, B ) values( :A, :B )" for an insert, "A = :A, B = :B" for an update, and the values bound
    // to those parameters. The names are the declared ones the row was taken with.
    QString ColumnasInsercion() const;
    QString Asignaciones() const;
    void Liga(fb::Statement& s) const;
};

// The declared data columns of a data module's table.
QStringList ColumnasDeclaradas(const TIBDataGet& Tabla);

// The dataset's row in insert or edit, once the controls bound to it have written what they hold,
// as a post would have them do. Only the Declaradas columns are taken (the select may bring
// others); ClaveColumna is the key. Throws fb::Error when the dataset is not editing.
FilaTecleada FilaDe(fb::DataSet& d, const QStringList& Declaradas, const QString& ClaveColumna, bool Todas);

// After a service wrote the row: the typed row is dropped, the list read again and the cursor put
// on the row whose ClaveColumna is Clave when it is there (false when it is not).
bool ReleeEn(fb::DataSet& d, const QString& ClaveColumna, const fb::Value& Clave);

// Closes a window's list and rolls back its transaction: the list only read, its saves went through
// the service. Never throws; a failure is logged.
void CierraLectura(fb::DataSet& d) noexcept;

}  // namespace negocio
