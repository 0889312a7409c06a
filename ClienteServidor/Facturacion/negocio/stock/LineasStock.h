// What the transfer and count services share about their lines: the readers of a line's columns,
// the optional values written, the statements of a save prepared once for every line of a
// transaction, the save in a writing transaction of its own and the deletion by key. The table's
// triggers move the stock counters; nothing here touches them.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"

#include "IBObjetos/db/Value.h"

class TProcedimiento;
namespace fb {
class Attachment;
class Statement;
class Transaction;
}  // namespace fb

namespace LineasStock {

// A column of the current row: null reads as empty text, 0 or an invalid date.
using filas::Numero;
using filas::Texto;
QDate Fecha(const fb::Statement& s, const char* Columna);

fb::Value TextoONulo(const QString& t);  // null when blank, else trimmed
fb::Value FechaONula(const QDate& d);
// The day and month as typed ("dd/mm" or "ddmm"), as stored: "ddmm".
QString DiaMes(const QString& Tecleado);

// The key procedure, the insert and the update of one table's lines inside a writing transaction,
// each prepared the first time it runs and reused by every following line: a transfer of a
// thousand lines prepares three statements, not two thousand. Both statements write Primario and
// Columnas, each bound as "In" followed by the column's name.
class Escritura {
public:
    Escritura(fb::Transaction& t, const TProcedimiento& Clave, const char* Tabla, const QStringList& Columnas,
              const QString& NoExiste);
    ~Escritura();
    Escritura(const Escritura&) = delete;
    Escritura& operator=(const Escritura&) = delete;

    // The statement that saves a line of key Primario: the insert when it is 0 (and Primario
    // then takes a new key), else the update. Its InPrimario is set; the caller sets the rest.
    fb::Statement& Sentencia(qint64& Primario);
    // Runs the statement Sentencia gave; an update that finds no line throws NoExiste.
    void Ejecuta();

private:
    struct Sentencias;
    std::unique_ptr<Sentencias> s_;
};

// Runs Trabajo in a writing transaction of its own on the company database Db (retried while
// another workstation holds the rows; a failure changes nothing).
void Escribe(fb::Attachment& Db, const std::function<void(fb::Transaction&)>& Trabajo);

// X saved by GrabaEn in a writing transaction of its own: X takes the keys and values saved only
// when the whole save went through; a retry starts again from what the caller gave.
template <class T, class F>
void Graba(fb::Attachment& Db, T& X, F&& GrabaEn) {
    T copia = X;
    Escribe(Db, [&](fb::Transaction& t) {
        copia = X;
        GrabaEn(t, copia);
    });
    X = copia;
}

// The lines of Tabla (a table name of the program) with these keys, deleted in one transaction.
void Borra(fb::Attachment& Db, const char* Tabla, const std::vector<qint64>& Primarios);

}  // namespace LineasStock
