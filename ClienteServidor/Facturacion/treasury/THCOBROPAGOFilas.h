// The collections window's reading of its lists' current row, shared by its sources.
#pragma once

#include <QString>

#include "IBObjetos/db/DataSet.h"

namespace cobropago {

// The amounts of the lists as the window shows them.
inline const QString kFormatoImporte = QStringLiteral("###,###,##0.00");

inline bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }

// The list opened again on the bill it was on, its amounts formatted.
inline void Abre(fb::DataSet& d, double Primario) {
    d.open();
    for (const char* campo : {"COBRO", "PAGO"})
        if (fb::Field* f = d.findField(QLatin1String(campo))) f->displayFormat = kFormatoImporte;
    if (Primario != 0) d.locate(QStringLiteral("PRIMARIO"), fb::Value(Primario));
}

// A column of the current row; empty or 0 without a row or a value.
inline QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

inline double Numero(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0;
}

}  // namespace cobropago
