/*
 * Binds a control to a named column through a FuenteDatos. PonFuente turns the source's signals
 * into datosCambiados, and ConectaDataSet relays the current dataset's updatingRecord as
 * actualizaRegistro. DataSet and Field are looked up again on each call rather than cached. Texto
 * and TextoEdicion read the column. EscribeTexto writes it after Modifica has put the dataset into
 * edit, which it does only when SoloLectura allows.
 */
#include "IBObjetos/ui/EnlaceCampo.h"

#include <QWidget>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"

// The control is the parent, so the link is destroyed with it.
EnlaceCampo::EnlaceCampo(QObject* control) : QObject(control) {}

EnlaceCampo::~EnlaceCampo() = default;

void EnlaceCampo::PonFuente(FuenteDatos* fuente) {
    // The same source again leaves the connections as they are and emits nothing.
    if (fuente == fuente_) return;
    // Only the source's connections are dropped here; the dataset's updatingRecord connection is
    // changed by ConectaDataSet.
    if (fuente_) disconnect(fuente_, nullptr, this, nullptr);
    fuente_ = fuente;
    if (fuente) {
        // On a new dataset, updatingRecord is followed on it before the controls reload.
        connect(fuente, &FuenteDatos::dataSetChanged, this, [this] {
            ConectaDataSet();
            emit datosCambiados();
        });
        connect(fuente, &FuenteDatos::stateChanged, this, &EnlaceCampo::datosCambiados);
        connect(fuente, &FuenteDatos::scrolled, this, &EnlaceCampo::datosCambiados);
        connect(fuente, &FuenteDatos::dataChanged, this, &EnlaceCampo::datosCambiados);
        connect(fuente, &FuenteDatos::fieldChanged, this, &EnlaceCampo::CampoCambiado);
        // A source that goes away leaves the control unbound rather than dangling.
        connect(fuente, &QObject::destroyed, this, [this] {
            ConectaDataSet();
            emit datosCambiados();
        });
    }
    // This also runs for a null source, which detaches the old dataset.
    ConectaDataSet();
    emit datosCambiados();
}

FuenteDatos* EnlaceCampo::Fuente() const { return fuente_; }

void EnlaceCampo::PonCampo(const QString& nombre) {
    if (nombre == campo_) return;
    campo_ = nombre;
    emit datosCambiados();
}

void EnlaceCampo::ConectaDataSet() {
    fb::DataSet* ds = fuente_ ? fuente_->dataSet() : nullptr;
    // While the dataset stays the same, its single connection is kept.
    if (ds == ds_) return;
    if (ds_) disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    // The source does not pass this one on: it must reach the control before the post reads the
    // fields, so it goes straight from the dataset.
    if (ds) connect(ds, &fb::DataSet::updatingRecord, this, &EnlaceCampo::actualizaRegistro);
}

void EnlaceCampo::CampoCambiado(int indice) {
    const fb::Field* f = Field();
    // A change in another column is ignored. With no column found, every change reloads; for
    // example, when bound to column 3, a change to column 5 is skipped.
    if (!f || f->index() == indice) emit datosCambiados();
}

fb::DataSet* EnlaceCampo::DataSet() const { return fuente_ ? fuente_->dataSet() : nullptr; }

TIBDataGet* EnlaceCampo::DataGet() const { return qobject_cast<TIBDataGet*>(DataSet()); }

fb::Field* EnlaceCampo::Field() const {
    fb::DataSet* ds = DataSet();
    if (!ds || campo_.isEmpty()) return nullptr;
    return ds->findField(campo_);
}

bool EnlaceCampo::Activo() const {
    const fb::DataSet* ds = DataSet();
    return ds && ds->active() && Field();
}

bool EnlaceCampo::Editando() const {
    const fb::DataSet* ds = DataSet();
    if (!ds) return false;
    return ds->state() == fb::DataSetState::Edit || ds->state() == fb::DataSetState::Insert;
}

namespace {
// The statement is held as lines. Joined and trimmed, lines of only blanks count as no statement.
bool TieneSentencia(const QStringList& sql) { return !sql.join(QString()).trimmed().isEmpty(); }
}  // namespace

bool EnlaceCampo::SoloLectura() const {
    const fb::Field* f = Field();
    if (!f || f->readOnly) return true;
    const fb::DataSet* ds = f->dataSet();
    // A column found by Field always comes from DataSet(), so its dataset is the one bound.
    if (!ds->active()) return true;
    if (const TIBDataGet* dg = DataGet(); dg && dg->SoloLectura) return true;
    // An edit of an empty dataset is an insert.
    if (ds->state() == fb::DataSetState::Insert || ds->isEmpty()) return !TieneSentencia(ds->insertSql);
    return !TieneSentencia(ds->modifySql);
}

void EnlaceCampo::BloqueaSiSoloLectura(QWidget* control) {
    // A control without a source or a column name is never locked.
    const bool bloquea = Fuente() && !Campo().isEmpty() && SoloLectura();
    // It acts only when the lock state changes, so repeated calls leave alone any enabling the
    // form did in between.
    if (bloquea == bloqueado_) return;
    bloqueado_ = bloquea;
    if (bloquea) {
        // WA_ForceDisabled marks a widget disabled on its own rather than through a parent.
        // Recording it means unlocking never enables a control the form had disabled.
        deshabilitadoPropio_ = control->testAttribute(Qt::WA_ForceDisabled);
        control->setEnabled(false);
    } else if (!deshabilitadoPropio_) {
        control->setEnabled(true);
    }
}

bool EnlaceCampo::Modifica() {
    if (Editando()) return true;
    fb::DataSet* ds = DataSet();
    // A browse that cannot be saved is never moved into edit.
    if (!ds || !ds->active() || SoloLectura()) return false;
    if (TIBDataGet* dg = DataGet())
        dg->Modifica();
    else
        ds->edit();
    // The result is the state after the attempt: a refused edit leaves browse and gives false.
    return Editando();
}

QString EnlaceCampo::Texto() const {
    const fb::Field* f = Field();
    if (!f || !f->dataSet()->active()) return QString();
    return f->displayText();
}

QString EnlaceCampo::TextoEdicion() const {
    const fb::Field* f = Field();
    if (!f || !f->dataSet()->active()) return QString();
    return f->editText();
}

void EnlaceCampo::EscribeTexto(const QString& t) {
    fb::Field* f = Field();
    // A column that cannot be written makes the call do nothing, with no error.
    if (!f || f->readOnly || !Modifica()) return;
    f->setString(t);
}
