/*
 * Keeps a table's declared indices in a collection that owns each through a unique pointer;
 * Declara fills one made by Add, and Assign rebuilds the list from another.
 */
#include "IBObjetos/core/TIBIndiceGet.h"

QString TIBIndiceGet::DisplayName() const {
    return NombreIndice.isEmpty() ? QStringLiteral("TIBIndiceGet") : NombreIndice;
}

TIBIndiceGet& TIBIndicesGet::Add() {
    items_.push_back(std::make_unique<TIBIndiceGet>());
    return *items_.back();
}

void TIBIndicesGet::Delete(int i) { items_.erase(items_.begin() + i); }

TIBIndiceGet& TIBIndicesGet::Declara(const QString& nombre, const QString& campos, TTipoIndice tipo,
                                     bool claveUnica) {
    TIBIndiceGet& i = Add();
    i.NombreIndice = nombre;
    i.CamposIndice = campos;
    i.ClaveUnica = claveUnica;
    i.TipoIndice = tipo;
    return i;
}

void TIBIndicesGet::Assign(const TIBIndicesGet& otro) {
    // A self-copy returns early, since clearing first would leave nothing to copy.
    if (&otro == this) return;
    items_.clear();
    for (const auto& i : otro.items_) Add().Assign(*i);
}
