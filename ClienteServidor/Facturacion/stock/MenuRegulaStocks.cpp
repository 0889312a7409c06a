#include "ClienteServidor/Facturacion/stock/MenuRegulaStocks.h"

#include <QApplication>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/stock/OperacionesRegulaStocks.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace MenuRegulaStocks {

namespace {

bool Confirma(const QString& texto) {
    return core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::OkCancel) == core::Respuesta::Ok;
}

// One command: the hourglass while it runs, its failure shown once.
template <class F>
bool Comando(const char* nombre, F&& f) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const bool r = f();
        QApplication::restoreOverrideCursor();
        return r;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        qCWarning(lcStock) << nombre << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    return false;
}

OperacionesRegulaStocks::TContextoRegula Contexto() {
    return {TAp().Periodo, core::Reloj::hoy(), TAp().CodigoUsuario, TAp().NumeroAlmacenes != 0};
}

}  // namespace

bool PonCeroNegativos() {
    if (!Confirma(OperacionesRegulaStocks::PreguntaCeroNegativos())) return false;
    return Comando("Poner a cero los stocks negativos:", [] {
        return !OperacionesRegulaStocks::PonCeroNegativos(DMFactu().DataFactu, Contexto()).Documento.isEmpty();
    });
}

bool PonCeroTodos() {
    if (!Confirma(OperacionesRegulaStocks::PreguntaCeroTodos())) return false;
    const bool escrito = Comando("Poner a cero todos los stocks:", [] {
        OperacionesRegulaStocks::PonCeroTodos(DMFactu().DataFactu, Contexto());
        return true;
    });
    if (escrito) core::mensaje(core::TipoMensaje::Aviso, OperacionesRegulaStocks::TextoAcabado());
    return escrito;
}

void ListaInventario(const QString& Documento, bool PorFamilia, const EleccionSalida& Elige) {
    if (!Confirma(OperacionesRegulaStocks::PreguntaInventario(Documento))) return;
    Comando("Inventario de la regularización:", [&] {
        IBQReportGet l;
        OperacionesRegulaStocks::PreparaInventario(l, DMFactu().DataFactu, Documento, TAp().Periodo, TAp().NombreEmpresa,
                                                   PorFamilia);
        QApplication::restoreOverrideCursor();
        bool sale = false;
        if (Elige) {
            sale = Elige(l);
        } else {
            l.SeleccionaSalida();
            sale = !l.Cancelado();
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (sale) l.Imprime();
        return sale;
    });
}

void AjustaInicialesSiguiente(const QString& Documento) {
    if (!Confirma(OperacionesRegulaStocks::PreguntaIniciales(Documento))) return;
    Comando("Iniciales del año siguiente:", [&] {
        OperacionesRegulaStocks::AjustaInicialesSiguiente(DMFactu().DataFactu, TAp().Periodo, Documento);
        return true;
    });
}

}  // namespace MenuRegulaStocks
