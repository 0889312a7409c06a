/*
 * Binds a column to a choice among another dataset's rows. CargaLista walks the list dataset once,
 * filling the visible items from ListField and the parallel ListaCodigos from KeyField, so item i
 * and code i match. Carga selects the item whose code equals the column's value, and Elegido
 * writes the chosen code back through the field link. cargando_ keeps these from re-entering each
 * other while items are rebuilt or the index is set by code. The list reloads on every change of
 * the list source's dataset, state or data.
 */
#include "IBObjetos/ui/TIBDBSubeComboGet.h"

#include <QKeyEvent>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/EnlaceCampo.h"

TIBDBSubeComboGet::TIBDBSubeComboGet(QWidget* parent)
    : ComboGet(ComboGet::Opciones{}, parent), enlace_(new EnlaceCampo(this)) {
    // With no caption label by default, TextoEtiqueta reports none until PintaEtiqueta is set.
    PintaEtiqueta = false;
    connect(enlace_, &EnlaceCampo::datosCambiados, this, &TIBDBSubeComboGet::Carga);
    connect(this, &QComboBox::activated, this, &TIBDBSubeComboGet::Elegido);
}

void TIBDBSubeComboGet::PonDataSource(FuenteDatos* fuente) { enlace_->PonFuente(fuente); }
FuenteDatos* TIBDBSubeComboGet::DataSource() const { return enlace_->Fuente(); }
void TIBDBSubeComboGet::PonDataField(const QString& campo) { enlace_->PonCampo(campo); }
QString TIBDBSubeComboGet::DataField() const { return enlace_->Campo(); }

void TIBDBSubeComboGet::PonListSource(FuenteDatos* fuente) {
    if (lista_ == fuente) return;
    // Drops every connection from the old source to this combo, so a replaced source no longer
    // reloads the list.
    if (lista_) disconnect(lista_, nullptr, this, nullptr);
    lista_ = fuente;
    if (fuente) {
        connect(fuente, &FuenteDatos::dataSetChanged, this, &TIBDBSubeComboGet::CargaLista);
        connect(fuente, &FuenteDatos::stateChanged, this, &TIBDBSubeComboGet::CargaLista);
        connect(fuente, &FuenteDatos::dataChanged, this, &TIBDBSubeComboGet::CargaLista);
    }
    CargaLista();
}

void TIBDBSubeComboGet::Loaded() {
    CargaLista();
    CreaEtiqueta();
}

void TIBDBSubeComboGet::CargaLista() {
    if (cargando_) return;
    fb::DataSet* ds = lista_ ? lista_->dataSet() : nullptr;
    // An editing or inserting list dataset is left alone, and the items already loaded stay as
    // they are.
    if (ds && ds->active() && ds->state() != fb::DataSetState::Browse) return;  // moving would post
    cargando_ = true;
    // Both lists are emptied first. If either column is missing or the dataset is inactive, the
    // combo stays empty and Carga selects nothing.
    clear();
    ListaCodigos.clear();
    const fb::Field* clave = ds && ds->active() ? ds->findField(KeyField) : nullptr;
    const fb::Field* vista = ds && ds->active() ? ds->findField(ListField) : nullptr;
    if (clave && vista) {
        // Bound controls are not refreshed row by row, and the bookmark brings the list dataset
        // back to the row it was on.
        ds->disableControls();
        const int marca = ds->bookmark();
        for (ds->first(); !ds->eof(); ds->next()) {
            addItem(vista->displayText());
            ListaCodigos << clave->asString();
        }
        if (!ds->isEmpty()) ds->gotoBookmark(marca);  // an empty list has no row to go back to
        ds->enableControls();
    }
    cargando_ = false;
    // Once cargando_ is cleared, the column's value picks its item in the new list.
    Carga();
}

bool TIBDBSubeComboGet::TextoEtiqueta(QString& texto) const {
    if (!PintaEtiqueta) return false;
    texto = Etiqueta;
    if (texto.isEmpty()) {
        if (const TIBDataGet* dg = enlace_->DataGet()) {
            TDatosCampo datos;
            dg->DatosCampo(enlace_->Campo(), datos);
            texto = datos.Etiqueta;
        }
    }
    return true;
}

bool TIBDBSubeComboGet::TeclaAbajo(QKeyEvent* e) {
    if (e->key() == Qt::Key_Insert) {
        // The Insert key counts as handled even when no handler is set.
        if (ParaInsertar) ParaInsertar(this);
        return true;
    }
    return false;
}

void TIBDBSubeComboGet::Carga() {
    if (cargando_ || !enlace_->DataSet()) return;  // unbound: a plain list
    enlace_->BloqueaSiSoloLectura(this);
    cargando_ = true;
    const fb::Field* f = enlace_->Activo() ? enlace_->Field() : nullptr;
    // A code not in the list, a null column or an inactive dataset gives -1, an empty selection.
    // For example, codes {"A","B"} and a column holding "B" select item 1.
    setCurrentIndex(f && !f->isNull() ? ListaCodigos.indexOf(f->asString()) : -1);
    cargando_ = false;
}

void TIBDBSubeComboGet::Elegido(int indice) {
    // An index beyond ListaCodigos is ignored. The code is read before Carga can rebuild anything.
    if (cargando_ || indice < 0 || indice >= ListaCodigos.size() || !enlace_->DataSet()) return;
    const QString codigo = ListaCodigos.at(indice);
    if (!enlace_->Activo() || !enlace_->Modifica()) {
        Carga();
        return;
    }
    try {
        enlace_->EscribeTexto(codigo);
    } catch (const fb::Error& e) {
        // The field keeps its value and the combo shows it again.
        TIBFunciones::MensajeError(e.message());
        Carga();
    }
}
