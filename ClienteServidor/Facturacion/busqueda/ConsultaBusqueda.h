// The query of one entity of the generic search, kept as a table: branches chosen by the search
// field, each a list of lines. A line is literal text, optionally followed by one value that goes
// in as a bound parameter (never inside the text) and a literal tail; a line may hold only under a
// condition, or generate several lines (words). One builder turns the table into the statement.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/db/Value.h"

// What a builder reads when it runs.
struct EntradaConsulta {
    int Posicion = -1;         // the current entry of the search-field list; -1 when none
    QString Campo;             // its text
    QString T;                 // the search box's text, as the box left it
    QString S;                 // the search text (the box's text without the leading wildcard)
    bool Conteniendo = false;  // the user has left the search box at least once
    quint8 Tipo = 0;           // TipoBusqueda
    PeticionBusqueda Peticion;  // the caller's filters the query reads
    // The window's result: a query that finds a document by one of its numbers notes which.
    ResultadoBusqueda* Resultado = nullptr;
};

// A typed value the search cannot use: its message is the search's own, shown instead of running
// the query.
class ErrorBusqueda : public std::runtime_error {
public:
    explicit ErrorBusqueda(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), Mensaje(mensaje) {}
    QString Mensaje;
};

using CondicionConsulta = std::function<bool(const EntradaConsulta&)>;
using ValorConsulta = std::function<fb::Value(const EntradaConsulta&)>;

// One line of a statement. With a value, the line reads Texto + ":Pn" + Tras and the value is
// bound to Pn; without one, Texto alone. Genera, when set, replaces the line by what it adds.
struct LineaConsulta {
    QString Texto;
    ValorConsulta Valor;
    QString Tras;
    CondicionConsulta Si;  // empty: always
    std::function<void(const EntradaConsulta&, SentenciaSQL&)> Genera;
};

// One branch: it matches the current search field by position, or by text, and an optional
// condition. Named parameters written in the lines themselves (":InDenominacion") take their
// values from Parametros.
struct RamaConsulta {
    std::vector<int> Posiciones;  // empty with Textos empty: any field
    QStringList Textos;
    CondicionConsulta Si;
    std::vector<LineaConsulta> Lineas;
    std::vector<std::pair<QString, ValorConsulta>> Parametros;
};

// The query of one dataset of the search ("XClientes").
struct ConsultaBusqueda {
    QString Conjunto;
    std::vector<RamaConsulta> Ramas;  // the first that matches builds the statement
    // Paged through the keyset pager (the statement must then end in its ORDER BY line); off for
    // procedures, unions and grouped statements.
    bool Paginada = true;
};

// Builders of lines, for short tables.
LineaConsulta L(const QString& texto);
LineaConsulta L(const QString& texto, ValorConsulta valor, const QString& tras = QString());
LineaConsulta Si(CondicionConsulta condicion, LineaConsulta linea);

// The statement of the branch that matches; no branch gives an empty statement. Throws
// ErrorBusqueda when a value cannot be read as its column needs.
SentenciaSQL ConstruyeConsulta(const ConsultaBusqueda& consulta, const EntradaConsulta& entrada);

// Values most queries use.
namespace valores {
fb::Value TextoT(const EntradaConsulta& e);     // T as typed
fb::Value TextoS(const EntradaConsulta& e);     // S as typed
fb::Value EnteroT(const EntradaConsulta& e);    // T read as the system reads integers: invalid or empty is 0
// T as a whole number; letters get the search's own message. Thousands points are allowed.
fb::Value NumeroT(const EntradaConsulta& e);
// T as an amount, read as the system reads amounts ("1.234,50"); not an amount: the message.
fb::Value ImporteT(const EntradaConsulta& e);
fb::Value Periodo(const EntradaConsulta& e);    // the working year, "2026"
// The first n characters of T.
ValorConsulta PrimerosT(int n);
// A constant of the program.
ValorConsulta Constante(const fb::Value& v);
}  // namespace valores

// Conditions most queries use.
namespace condiciones {
bool TNoVacio(const EntradaConsulta& e);
bool SRecortadoNoVacio(const EntradaConsulta& e);
bool PeriodoAntes2008(const EntradaConsulta& e);
CondicionConsulta Tipo(std::initializer_list<int> tipos);
}  // namespace condiciones
