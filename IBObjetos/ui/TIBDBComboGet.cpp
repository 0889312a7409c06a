#include "IBObjetos/ui/TIBDBComboGet.h"

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/EnlaceCampo.h"

TIBDBComboGet::TIBDBComboGet(QWidget* parent)
    : ComboGet(
          [] {
              ComboGet::Opciones o;
              o.etiquetaCrece = true;
              return o;
          }(),
          parent),
      enlace_(new EnlaceCampo(this)) {
    connect(enlace_, &EnlaceCampo::datosCambiados, this, &TIBDBComboGet::Carga);
    // Only the user's choice (keys, wheel, the dropped list) writes the column: items added or
    // removed by the form show the column's value again.
    connect(this, &QComboBox::activated, this, &TIBDBComboGet::Elegido);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TIBDBComboGet::Carga);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &TIBDBComboGet::Carga);
}

void TIBDBComboGet::PonDataSource(FuenteDatos* fuente) { enlace_->PonFuente(fuente); }
FuenteDatos* TIBDBComboGet::DataSource() const { return enlace_->Fuente(); }
void TIBDBComboGet::PonDataField(const QString& campo) { enlace_->PonCampo(campo); }
QString TIBDBComboGet::DataField() const { return enlace_->Campo(); }

void TIBDBComboGet::Loaded() { CreaEtiqueta(); }

void TIBDBComboGet::SeleccionaPrimero() {
    if (currentIndex() >= 0 || count() == 0) return;
    setCurrentIndex(0);
    Elegido(0);  // what the combo shows is what the column holds
}

bool TIBDBComboGet::TextoEtiqueta(QString& texto) const {
    if (!enlace_->DataSet()) return false;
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

void TIBDBComboGet::Carga() {
    if (!enlace_->DataSet()) return;  // unbound: a plain list
    enlace_->BloqueaSiSoloLectura(this);
    cargando_ = true;
    setCurrentIndex(enlace_->Activo() ? findText(enlace_->TextoEdicion(), Qt::MatchExactly) : -1);
    cargando_ = false;
}

void TIBDBComboGet::Elegido(int indice) {
    if (cargando_ || indice < 0 || !enlace_->DataSet()) return;
    // A column that cannot be edited keeps its value, and the combo shows it again.
    if (!enlace_->Activo() || !enlace_->Modifica()) {
        Carga();
        return;
    }
    try {
        enlace_->EscribeTexto(itemText(indice));
    } catch (const fb::Error& e) {
        // The field keeps its value and the combo shows it again.
        TIBFunciones::MensajeError(e.message());
        Carga();
    }
}
