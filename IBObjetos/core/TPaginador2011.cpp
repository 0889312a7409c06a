// The later pager's own rules over the older pager's probe and ranges.
#include "IBObjetos/core/TPaginador2011.h"

#include "IBObjetos/db/DataSet.h"

TPaginador2011::TPaginador2011(QObject* parent) : TPaginador(parent) {}

bool TPaginador2011::Navegando() const {
    const fb::DataSet* ds = dataSet();
    return ds && ds->state() == fb::DataSetState::Browse;
}

void TPaginador2011::Recarga(bool alFinal) {
    // The range parameters are still set on the statement: closing and opening reads it again.
    fb::DataSet* ds = dataSet();
    ds->close();
    ds->open();
    if (alFinal)
        ds->last();
    else
        ds->first();
}

void TPaginador2011::Siguiente() {
    if (!Navegando()) return;
    fb::DataSet* ds = dataSet();
    ds->next();
    if (ds->eof()) PaginaSiguiente();
}

void TPaginador2011::Anterior() {
    if (!Navegando()) return;
    fb::DataSet* ds = dataSet();
    ds->prior();
    if (ds->bof()) PaginaAnterior();
}

void TPaginador2011::PaginaSiguiente() {
    if (!Navegando() || !Preparado()) return;
    const fb::Value inicio = InicioPagina();
    const fb::Value fin = FinPagina();
    TPaginador::PaginaSiguiente();
    // Nothing after this range: the older pager leaves the dataset at its end.
    if (dataSet()->active() && InicioPagina() == inicio && FinPagina() == fin) Recarga(false);
}

void TPaginador2011::PaginaAnterior() {
    if (!Navegando() || !Preparado()) return;
    const fb::Value inicio = InicioPagina();
    const fb::Value fin = FinPagina();
    TPaginador::PaginaAnterior();
    if (dataSet()->active() && InicioPagina() == inicio && FinPagina() == fin) Recarga(true);
}

void TPaginador2011::Primero() {
    if (!Navegando()) return;
    TPaginador::Primero();
    dataSet()->first();
}

void TPaginador2011::Ultimo() {
    fb::DataSet* ds = dataSet();
    if (!ds || !ds->active()) return;
    TPaginador::Ultimo();
    if (ds->active()) ds->last();
}
