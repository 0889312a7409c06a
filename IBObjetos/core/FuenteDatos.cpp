/*
 * Holds the linked dataset and relays its four notifications, moving every connection when the
 * dataset is swapped.
 */
#include "IBObjetos/core/FuenteDatos.h"

#include "IBObjetos/db/DataSet.h"

FuenteDatos::FuenteDatos(QObject* parent) : QObject(parent) {}

FuenteDatos::~FuenteDatos() = default;

void FuenteDatos::setDataSet(fb::DataSet* ds) {
    // Linking the same dataset again changes nothing and emits no signal.
    if (ds == ds_) return;
    // Every connection from the old dataset to this link goes, so its notifications stop reaching
    // the controls.
    if (ds_) disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    if (ds) {
        connect(ds, &fb::DataSet::stateChanged, this, &FuenteDatos::stateChanged);
        connect(ds, &fb::DataSet::scrolled, this, &FuenteDatos::scrolled);
        connect(ds, &fb::DataSet::fieldChanged, this, &FuenteDatos::fieldChanged);
        connect(ds, &fb::DataSet::dataChanged, this, &FuenteDatos::dataChanged);
    }
    emit dataSetChanged();
}
