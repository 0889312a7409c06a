// The sales screen's grid layout command and the lot change of the current line.
#include <QAction>
#include <QHeaderView>
#include <exception>

#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/sales/THCAMBIALOTES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

bool TieneFoco(const TIBGridGet* rejilla, const QWidget* foco) {
    return rejilla && foco && (foco == rejilla || rejilla->isAncestorOf(foco));
}

}  // namespace

void THALBARANESFACTURAS::PreparaParrillas() {
    // The user arranges the columns by dragging the titles; Ctrl+G keeps the arrangement.
    for (TIBGridGet* g : {BCabVentas, BLinVentas})
        if (g) g->horizontalHeader()->setSectionsMovable(true);
    QAction* parrilla =
        AnadeAccion(QStringLiteral("RedimensionarParrilla"), [this] { RedimensionarParrillaExecute(); });
    parrilla->setObjectName(QStringLiteral("RedimensionarParrilla"));
    parrilla->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    AnadeAccion(QStringLiteral("Cambia Lote"), [this] { ACambiaLoteExecute(); })
        ->setObjectName(QStringLiteral("ACambiaLote"));
}

bool THALBARANESFACTURAS::RedimensionarParrillaExecute() {
    const QWidget* foco = focusWidget();
    TIBGridGet* rejilla = nullptr;
    QString clave;
    if (TieneFoco(BLinVentas, foco)) {
        rejilla = BLinVentas;
        clave = QStringLiteral("BVENTASLINVENTAS");
    } else if (TieneFoco(BCabVentas, foco)) {
        rejilla = BCabVentas;
        clave = QStringLiteral("BVENTASCABVENTAS");
    }
    // Only a stored layout is confirmed: with the focus elsewhere there is nothing to say.
    if (!rejilla) {
        qCInfo(lcVentas) << "Ajuste de parrilla pedido sin el foco en una parrilla";
        return false;
    }
    bool grabado = false;
    try {
        // What the user arranged becomes the grid's own columns; the store replaces the earlier row
        // in one transaction and tells the user either way.
        grabado = parrillas::Graba(*rejilla, clave);
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "No se pudo grabar el ajuste de parrilla" << clave << ":" << core::TextoExcepcion(e);
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    return grabado;
}

void THALBARANESFACTURAS::ACambiaLoteExecute() {
    const TIBDataGet& lineas = Contexto().Conjuntos().FLinVentas;
    const fb::Field* primario = lineas.active() && !lineas.isEmpty() ? lineas.findField(QStringLiteral("Primario")) : nullptr;
    if (!primario) return;
    const double linea = primario->asFloat();
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THCAMBIALOTES"), this, [linea](QDialog& d) {
        if (auto* lotes = qobject_cast<THCAMBIALOTES*>(&d)) lotes->CargaLotes(linea);
        else qCWarning(lcVentas, "THCAMBIALOTES registrado con otra ventana");
    });
}
