/*
 * Implements the listing helpers on top of shell::EjecutaComando. Imprime wraps Comando, which
 * builds the listing inside the command, so a failure anywhere in preparing, choosing the output
 * or printing is logged and shown by that one command. The filter helpers work only when the data
 * module has an application object, and they log their failures. The range searches fill a
 * PeticionBusqueda, pass it to the form's BuscadorGeneral, and return the chosen result as text
 * for montaje::PonBuscado.
 */
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"

#include <QLoggingCategory>
#include <QWidget>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace listados {

namespace {

constexpr quint8 kBusquedaArticulos = 2;
constexpr quint8 kBusquedaProveedores = 3;

}  // namespace

void PonEmpresa(IBQReportGet& Listado) {
    Listado.PonBaseDatos(&DMFactu().DataFactu);
    Listado.Empresa = TAp().NombreEmpresa;
    Listado.Periodo = TAp().Periodo;
}

bool Comando(Categoria Cat, const char* Nombre, const std::function<bool(IBQReportGet&)>& Ejecucion,
             const QString& Error) {
    return shell::EjecutaComando(
        Cat, Nombre,
        [&] {
            // Each run gets a new listing. It lives only inside the command's lambda, so Ejecucion
            // must not keep a reference to it.
            IBQReportGet listado;
            if (!Ejecucion(listado)) return false;
            // The listing goes to the user's terminal only after a successful run, and only when
            // it is graphic.
            if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
            return true;
        },
        shell::AvisoComando(Error));
}

bool Imprime(Categoria Cat, const char* Nombre, const std::function<void(IBQReportGet&)>& Prepara,
             const EleccionSalida& Elige, QWidget* Ventana, const QString& Error) {
    return Comando(
        Cat, Nombre,
        [&](IBQReportGet& listado) {
            {
                // This inner block ends the first hourglass before the output is asked, so the
                // choice is made under the normal cursor.
                CursorEspera espera;
                Prepara(listado);
            }
            // With no chooser, or when the user declines, nothing is printed and the command
            // returns false.
            if (!Elige || !Elige(listado)) return false;
            if (Ventana) Ventana->repaint();
            CursorEspera espera;
            // The listing is already prepared, so the run handed to Ejecuta only accepts it.
            return Ejecuta(listado, [](IBQReportGet&) { return true; });
        },
        Error);
}

void RecuperaFiltros(Categoria Cat, const core::ComponentesFormulario& Formulario) {
    TIBAplicacion* ap = DMFactu().Aplicacion.get();
    // Without an application object nothing is read and nothing is logged; GuardaFiltros does the
    // same.
    if (!ap) return;
    try {
        TProcesosGenerales(*ap, TAp().NombreUsuario).RecuperaFiltros(Formulario);
    } catch (const std::exception& e) {
        // Last run's filters are only a convenience: the form opens on its defaults.
        qCWarning(Cat, "Filtros de %s sin recuperar: %s", qUtf8Printable(Formulario.Nombre), e.what());
    }
}

void GuardaFiltros(Categoria Cat, const core::ComponentesFormulario& Formulario) {
    TIBAplicacion* ap = DMFactu().Aplicacion.get();
    if (!ap) return;
    try {
        TProcesosGenerales(*ap, TAp().NombreUsuario).GuardaFiltros(Formulario);
    } catch (const std::exception& e) {
        // The run is done; only the memory of its filters is lost.
        qCWarning(Cat, "Filtros de %s sin guardar: %s", qUtf8Printable(Formulario.Nombre), e.what());
    }
}

std::optional<QString> BuscaProveedor(const BuscadorGeneral& Busca, qint32 Inicio) {
    if (!Busca) return std::nullopt;
    PeticionBusqueda p;
    p.TipoBusqueda = kBusquedaProveedores;
    p.ProveedorBusqueda = Inicio;
    const std::optional<ResultadoBusqueda> r = Busca(p);
    if (!r) return std::nullopt;
    // A non-zero EnteroBusqueda wins over ProveedorBusqueda. For example, 0 and 125 give "125",
    // while 40 and 125 give "40".
    return QString::number(r->EnteroBusqueda ? r->EnteroBusqueda : r->ProveedorBusqueda);
}

std::optional<QString> BuscaArticulo(const BuscadorGeneral& Busca, const QString& Codigo) {
    if (!Busca) return std::nullopt;
    PeticionBusqueda p;
    p.TipoBusqueda = kBusquedaArticulos;
    p.CodigoBusqueda = Codigo.trimmed();
    const std::optional<ResultadoBusqueda> r = Busca(p);
    if (!r) return std::nullopt;
    return QString(r->CodigoBusqueda);
}

montaje::BuscaRango RangoArticulo(const BuscadorGeneral& Busca) {
    // Busca is captured by reference, so the returned function must not outlive the
    // BuscadorGeneral it was given.
    return [&Busca](TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
        if (const auto codigo = BuscaArticulo(Busca, Campo->text())) montaje::PonBuscado(Desde, Hasta, Campo, *codigo);
    };
}

montaje::BuscaRango RangoProveedor(const BuscadorGeneral& Busca, bool DesdeInicio) {
    return [&Busca, DesdeInicio](TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
        // The start code is parsed from the searched bound, or from Desde when DesdeInicio is set.
        // PonBuscado runs only when a supplier was chosen.
        const qint32 inicio = FuncionesTexto::TextoToEntero((DesdeInicio ? Desde : Campo)->text());
        if (const auto codigo = BuscaProveedor(Busca, inicio)) montaje::PonBuscado(Desde, Hasta, Campo, *codigo);
    };
}

}  // namespace listados
