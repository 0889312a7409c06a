#include "IBObjetos/ui/EntornoUI.h"

#include "IBObjetos/core/Reloj.h"

namespace {
EntornoUI& unico() {
    static EntornoUI e;
    return e;
}
}  // namespace

EntornoUI& EntornoUI::instancia() { return unico(); }

void EntornoUI::reinicia() { unico() = EntornoUI(); }

QString EntornoUI::AnioTrabajo() const {
    if (Periodo.trimmed().size() == 4) return Periodo.trimmed();
    return QString::number(core::Reloj::hoy().year());
}
