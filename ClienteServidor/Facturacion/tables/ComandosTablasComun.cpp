/*
 * Holds the switches and the scope guards the tables-hub commands share. FuenteMuda blocks a data
 * source's signals for its lifetime and then restores the earlier state. It emits dataChanged only
 * if it was the guard that blocked them, so nested guards notify once, at the outermost.
 * FilaPendiente cancels a dataset left in Insert or Edit when its scope ends, after the card has
 * closed.
 */
#include "ClienteServidor/Facturacion/tables/ComandosTablasComun.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"

namespace comandostablas {

bool PantallaTactil() { return OpVentas().PantallaTactilCV == QLatin1String("Si"); }

bool EdicionCompleta() { return TAp().EdicionCompleta != 0; }

QString Titulo(const QString& texto) { return DMFactu().MontaTitulo(texto); }

FuenteMuda::FuenteMuda(FuenteDatos* fuente) : fuente_(fuente) {
    if (fuente_) bloqueada_ = fuente_->blockSignals(true);
}

FuenteMuda::~FuenteMuda() {
    // Through the QPointer, a source destroyed while muted makes the destructor do nothing.
    if (!fuente_) return;
    fuente_->blockSignals(bloqueada_);
    if (!bloqueada_) emit fuente_->dataChanged();
}

FilaPendiente::~FilaPendiente() {
    if (!conjunto_) return;
    const fb::DataSetState s = conjunto_->state();
    if (s != fb::DataSetState::Insert && s != fb::DataSetState::Edit) return;
    qCWarning(lcTablas, "La ficha dejó %s a medias: se cancela la fila pendiente",
              qUtf8Printable(conjunto_->NombreTabla));
    try {
        conjunto_->Cancela();
    } catch (const std::exception& e) {
        // A destructor: nothing may leave it, and the row was never posted.
        qCWarning(lcTablas, "No se pudo cancelar la fila de %s: %s", qUtf8Printable(conjunto_->NombreTabla), e.what());
    }
}

}  // namespace comandostablas
