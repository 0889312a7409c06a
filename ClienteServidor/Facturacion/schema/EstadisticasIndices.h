// The engine plans with each index's selectivity, and it measures it only when the index is
// made. Every index of a company is made on an empty table, so until something measures it
// again the plans treat a table of a million rows as if it had none (a search on articles then
// reads and sorts the whole stock table). The same happens, more quietly, to an index measured
// while its table was small: a company grows from a few rows, and the numbers of its first days
// mislead the plans of a large table.
//
// This measures, at each connection, the indices never measured on a table that now holds rows,
// and every index of a table that has more than doubled since it was last measured. One over an
// index's selectivity is the number of distinct keys it held when measured: the rows then, for a
// unique index, and no more than them otherwise. A small table with a unique index is counted up
// to twice that many rows to see whether it grew; one without is measured again only once it
// reaches kFilasVigiladas rows. A table
// of kFilasVigiladas rows or more is never counted (a start would read it whole): its pointer
// pages, which the catalogue lists, are compared with those it had when measured, noted in the
// company item "TABLASMEDIDAS".
#pragma once

namespace fb {
class Attachment;
}

namespace esquema {

// Below this many rows at its last measure, a table is counted to see whether it grew; from this
// many on, its pointer pages are compared.
inline constexpr long long kFilasVigiladas = 20000;

// The number of indices measured. A failure on one index is logged and the rest go on; a
// failure to read the catalogue throws fb::Error.
int MideIndicesSinEstadistica(fb::Attachment& db, long long filasVigiladas = kFilasVigiladas);

}  // namespace esquema
