// Sample data for benchmarks and large-volume checks: articles with varied Spanish names, codes,
// families, bar codes and rates; customers; and sales documents with their lines, saved with every
// trigger of the company database on (stock, totals, counters), so the counters add up as if the
// program had saved them. Rows come from their number alone: article i always has the same code,
// name and bar code, so a caller knows what exists (a middle code, a common word) without reading.
// Prepared statements reused with bound values, one transaction per batch.
#pragma once

#include <QString>
#include <QStringList>

namespace fb {
class Attachment;
}

namespace generador {

struct Opciones {
    QString Periodo = QStringLiteral("2026");
    int Lote = 10000;          // rows per transaction
    int LineasDocumento = 10;  // sales lines per document
};

// Rows written and the time they took.
struct Avance {
    qint64 Filas = 0;
    qint64 Nanos = 0;
    double Segundos() const { return Nanos / 1e9; }
    double FilasPorSegundo() const { return Nanos > 0 ? Filas * 1e9 / Nanos : 0.0; }
};

// Article number i (1-based).
QString CodigoArticulo(qint64 i);        // seven digits, so that text order is number order
QString DenominacionArticulo(qint64 i);  // upper case, at most 50 characters, Latin-1 letters
QString FamiliaArticulo(qint64 i);
QString BarrasArticulo(qint64 i);  // an EAN-13 of Spain with its check digit
// Words that start the names, each roughly one article in fifty ("TORNILLO", "AZULEJO", ...):
// in name order they lie together.
const QStringList& PalabrasComunes();
// Words that follow the first, each in roughly one article in forty ("GALVANIZADO", ...): in name
// order they are spread over the whole table.
const QStringList& PalabrasRepartidas();

// Customer number c (1-based): its account and name.
QString CuentaCliente(int c);
QString DenominacionCliente(int c);

// Articles desde..hasta (both included), each with its stock row of the period.
Avance GeneraArticulos(fb::Attachment& db, qint64 desde, qint64 hasta, const Opciones& o = {});
// Customers desde..hasta as accounts 430.
Avance GeneraClientes(fb::Attachment& db, int desde, int hasta, const Opciones& o = {});
// Sales lines over articles 1..articulos and customers 1..clientes, in documents of
// o.LineasDocumento lines after the last document and line there are. Rows counts the lines.
Avance GeneraVentas(fb::Attachment& db, qint64 lineas, qint64 articulos, int clientes, const Opciones& o = {});

// Grows a company database to hold `articulos` articles and `lineas` sales lines (and the
// customers they need), adding only what it lacks, with the database's forced writes off while it
// writes (a benchmark's database is made again if the machine stops half-way) and on again after.
// Prints what it added and how fast to stdout when `informa`. Rows counts every row it added.
Avance GeneraEmpresa(fb::Attachment& db, qint64 articulos, qint64 lineas, const Opciones& o = {}, bool informa = true);

// How many customers a volume of sales lines gets: one per 200 lines, at least 50.
int ClientesPara(qint64 lineas);

}  // namespace generador
