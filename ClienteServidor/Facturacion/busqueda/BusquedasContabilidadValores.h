// Typed values of the accounting, treasury and production searches that a date column or a
// day-and-month condition needs: read strictly, so that a text the server could not take gets
// the search's own message instead of a server error.
#pragma once

#include <QDate>
#include <QString>

#include "ClienteServidor/Facturacion/busqueda/ConsultaBusqueda.h"

namespace valores {

// T as a date: ddmm (in the working year), ddmmyy or ddmmyyyy, with or without slashes. A
// two-digit year falls within fifty years of today, as the server reads it. Empty: the earliest
// day, so that a search "from" an empty date lists every row. Not a date: the message.
fb::Value FechaT(const EntradaConsulta& e);
QDate LeeFecha(const QString& texto, const QString& campo);

// The day and the month of T read as ddmm (slashes removed, anything after the month ignored);
// empty: 1 and 1. A day or month that cannot be: the message.
fb::Value DiaT(const EntradaConsulta& e);
fb::Value MesT(const EntradaConsulta& e);

// The working year's previous year, "2025" for "2026".
fb::Value PeriodoAnterior(const EntradaConsulta& e);

// A typed text as the statement compares it. The server reads a parameter as the column it meets,
// so a text longer than the column would be refused; a quoted text never was, it just matched
// nothing. The parameter is therefore given a width of its own (kAnchoTexto characters; a longer
// text is cut, which no column is wide enough to notice).
constexpr int kAnchoTexto = 1000;
QString ParametroTexto(const QString& nombre);  // "cast( :Nombre as varchar( 1000 ) )"
ValorConsulta Ajustado(ValorConsulta valor);    // the value cut to kAnchoTexto

}  // namespace valores

// A line that compares a typed text: antes + the parameter of its own width + tras.
LineaConsulta LTexto(const QString& antes, ValorConsulta valor, const QString& tras = QString());
