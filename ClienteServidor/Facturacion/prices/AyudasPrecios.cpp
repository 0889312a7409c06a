/*
 * Helpers shared by the price windows: an edit-state test, a listing column, a read-only field and
 * the print flow of a list. ImprimeLista runs the caller's prepara, stamps company and period,
 * asks eligeSalida, rewinds the list and prints. Any std::exception thrown along the way ends in
 * one log line and one error message.
 */
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"

#include <QLineEdit>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace AyudasPrecios {

bool EnEdicion(const TIBDataGet& d) {
    return d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit;
}

void Columna(IBQReportGet& l, FuenteDatos& f, const QString& campo, const QString& titulo, TTipoPicture picture,
             int ancho) {
    // The column keeps a pointer to f, so the source must outlive the printing of the listing.
    TGetCampoReport& c = l.GetCamposReport.Add();
    c.Titulo = titulo;
    c.ListaCampos = campo;
    c.ListaFuente = &f;
    c.Ancho = static_cast<quint16>(ancho);
    c.SetTipoPicture(picture);
}

QLineEdit* SoloLectura(QWidget* padre, const char* nombre) {
    // With a parent, Qt deletes the field together with it; with a null padre the caller owns it.
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

void ImprimeLista(TIBDataGet& lista, const std::function<void(IBQReportGet&)>& prepara,
                  const std::function<bool(IBQReportGet&)>& eligeSalida, const char* que) {
    try {
        IBQReportGet listado;
        prepara(listado);
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        // A missing eligeSalida counts as a cancel, the same as a false answer.
        if (!eligeSalida || !eligeSalida(listado)) return;
        // A list that is not active is left untouched.
        if (lista.active() && !EnEdicion(lista)) lista.first();
        listado.Imprime();
        if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcPrecios) << que << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

}  // namespace AyudasPrecios
