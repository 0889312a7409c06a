// The standard designs a company starts with: the invoice, delivery note, order, quote, receipt and
// ticket designs shipped as ".for" files in the data folder. A new company gets them all; the
// version adjustment adds each one whose kind of document (genre and document, any format) has no
// design yet, so that a user's own designs are never replaced.
#pragma once

#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"

namespace fb {
class Attachment;
}

namespace esquema {

// The shipped files of the standard designs, in the order they go in.
const QStringList& FicherosDisenosEstandar();

// Stores each standard design under the key written in its file when its genre has no design of
// that document. A missing or unreadable file, or one with a bad record, throws fb::Error and
// leaves the designs stored before it in place. Answers the keys stored.
std::vector<ClaveDiseno> CreaDisenosEstandar(fb::Attachment& db);

}  // namespace esquema
