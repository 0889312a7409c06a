// The engine plans with each index's selectivity, and it measures it only when the index is
// made. Every index of a company is made on an empty table, so until something measures it
// again the plans treat a table of a million rows as if it had none (a search on articles then
// reads and sorts the whole stock table). This measures the indices that were never measured on
// a table that now holds rows; once measured they are left alone.
#pragma once

namespace fb {
class Attachment;
}

namespace esquema {

// The number of indices measured. A failure on one index is logged and the rest go on; a
// failure to read the catalogue throws fb::Error.
int MideIndicesSinEstadistica(fb::Attachment& db);

}  // namespace esquema
