// Purchase sample data for the benchmarks: suppliers and pending purchase delivery notes with their
// lines, saved with every trigger of the company database on (totals per VAT class, stock,
// warehouse, last purchase price), so the counters add up as if the purchases service had saved
// them. Rows come from their number alone, as the rest of the generator's.
#pragma once

#include <QString>

#include "bench/generador/GeneradorDatos.h"

namespace fb {
class Attachment;
}

namespace generador {

// Supplier number p (1-based): its account (400 and six digits) and name.
QString CuentaProveedor(int p);
QString DenominacionProveedor(int p);

// Suppliers desde..hasta as accounts 400, Codigo p.
Avance GeneraProveedores(fb::Attachment& db, int desde, int hasta, const Opciones& o = {});

// `notas` pending delivery notes of series "A" (no entry) with `lineasNota` lines each, after the
// last document, note number and line there are, over articles 1..articulos and suppliers
// 1..proveedores in turn; each supplier's notes alternate between payment methods 1 and 2. The
// key generators of the headers and lines are moved past the keys written, so that the program's
// saves afterwards take free keys. Rows counts the lines.
Avance GeneraCompras(fb::Attachment& db, int notas, int lineasNota, qint64 articulos, int proveedores,
                     const Opciones& o = {});

}  // namespace generador
