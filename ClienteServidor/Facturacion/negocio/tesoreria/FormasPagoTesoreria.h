// The payment methods as the treasury's windows and runs offer them: one read for all of them.
#pragma once

#include <QString>
#include <vector>

namespace fb {
class Attachment;
}

namespace FormasPagoTesoreria {

struct Forma {
    qint32 Codigo = 0;
    QString Denominacion, MedioPago, RecibeDocumento;
};

// Every method by code, texts trimmed. A failed read throws.
std::vector<Forma> Lee(fb::Attachment& Db);

}  // namespace FormasPagoTesoreria
