// The pieces the print-query builders share: select items written as data ({expression, alias},
// optionally over a numbered range), the trailing comma rule, the "Si" test of the switches, the
// working period's parameter and the instalment columns of a document.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

struct SentenciaSQL;

// One select item of a print query. With an alias the entry is "expression as alias, "; without
// one the expression is the entry as it stands (a piece of an item spread over several entries,
// or a plain column with its comma). With a range, "%1" in both takes each number from Desde to
// Hasta, one entry per number.
struct ColumnaImpresion {
    const char* Expresion;
    const char* Alias = nullptr;
    int Desde = 0;
    int Hasta = -1;
};

void AnadeColumnas(QStringList& Lista, std::initializer_list<ColumnaImpresion> Columnas);

// When the last entry ends in a comma (blanks aside), that comma and the blanks after it go.
void QuitaComaFinal(QStringList& Lista);

// A switch is on only when it holds exactly "Si".
inline bool EsSi(const QString& Valor) { return Valor == QLatin1String("Si"); }

// The working period as ":InPeriodo", the name every period condition of the builders uses.
void ParametroPeriodo(SentenciaSQL& Sentencia);

// Whose instalments a document has: receivables of an issued invoice, payables of a received one.
enum class Cartera { Emitidos, Recibidos };

// The amount and due date of the first four instalments of the document numbered by the column
// Documento in the working period (":InPeriodo"), in pairs: Importe1, Vencimiento1, ...
void AnadePlazos(QStringList& Lista, Cartera Tipo, const char* Documento);
