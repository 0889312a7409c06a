// The display and edit formats that a dataset's numeric columns take from their declared
// pictures, so that grids show amounts as "1.234,56" and data-aware fields key them by the
// same mask without any form having to ask.
#include "IBObjetos/core/TIBDataGet.h"

void TIBDataGet::FormatosColumnas() {
    if (!active()) return;
    for (const auto& c : IBCamposGet) {
        if (c->Mascara.isEmpty()) continue;
        fb::Field* f = findField(c->NombreCampo);
        if (!f || !f->displayFormat.isEmpty()) continue;
        switch (f->type()) {
            case fb::FieldType::Float: case fb::FieldType::SmallInt: case fb::FieldType::Integer:
            case fb::FieldType::BigInt:
                f->displayFormat = c->Mascara;
                f->editFormat = QString(c->Mascara).remove(QLatin1Char(','));
                break;
            default:
                break;
        }
    }
}
