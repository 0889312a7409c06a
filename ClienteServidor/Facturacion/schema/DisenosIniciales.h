// The standard designs a company starts with: the sales invoice, delivery note, order, quote,
// receipt and ticket designs and the purchase entry, delivery note, order, quote, cheque and promissory
// note, shipped as ".for" files in
// the data folder. A new company gets them all; the
// version adjustment adds each one whose kind of document (genre and document, any format) has no
// design yet, so that a user's own designs are never replaced.
#pragma once

#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"

namespace fb {
class Attachment;
}

namespace esquema {

// A shipped standard design: its file and the kind of document it is for.
struct DisenoInicial {
    QString Fichero;
    QString Genero;
    QString Documento;
};
// The standard designs, in the order they go in.
const std::vector<DisenoInicial>& DisenosEstandarIniciales();

// Stores each standard design whose genre has no design of its document, under the key written
// in its file (only those files are read). A missing or unreadable file, or one with a bad record
// or another kind, throws fb::Error and leaves the designs stored before it in place. Answers the
// keys stored.
std::vector<ClaveDiseno> CreaDisenosEstandar(fb::Attachment& db);

}  // namespace esquema
