// What the counter's menu entry asks before the counter screen opens: whether there are families
// enough for the touch pages, and the work lines that no ticket owns, cleared.
#pragma once

namespace fb {
class Attachment;
}

namespace AperturaMostrador {

// The article families that make touch pages (the blank one and "Z" left out).
int CuentaFamilias(fb::Attachment& db);
// Removes the work lines left without a ticket document.
void BorraLineasSinDocumento(fb::Attachment& db);

}  // namespace AperturaMostrador
