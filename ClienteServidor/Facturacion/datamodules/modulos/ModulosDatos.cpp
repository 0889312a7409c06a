/*
 * Holds the one set of data modules in a file-wide pointer and builds the modules in a fixed order
 * through crea. crea hands the set to each module whose constructor accepts ModulosDatos& and
 * records the module's name. The pointer is set before the first module is built, so a module's
 * constructor can reach the ones built earlier through the free accessors at the end of the file,
 * which all go through existentes. If a module throws, the ones already built are reset in reverse
 * order and the pointer is cleared before the error goes on; the destructor does the same.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"

#include <stdexcept>
#include <type_traits>

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDCalidad.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosCalendario.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTemporales.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"

namespace {
ModulosDatos* actual = nullptr;
}

template <class T>
void ModulosDatos::crea(std::unique_ptr<T>& modulo, const char* nombre) {
    // The choice is made at compile time, so a module without a ModulosDatos& constructor is built
    // with no arguments.
    if constexpr (std::is_constructible_v<T, ModulosDatos&>)
        modulo = std::make_unique<T>(*this);
    else
        modulo = std::make_unique<T>();
    // The name is appended only after make_unique returns, so a module whose constructor throws is
    // not listed.
    creados_ << QString::fromLatin1(nombre);
}

ModulosDatos::ModulosDatos(const QString& titulo)
    : Title(titulo),
      ap_(std::make_unique<TRegistroAp>()),
      opVentas_(std::make_unique<OpcionesVentas>()),
      opCompras_(std::make_unique<OpcionesCompras>()),
      opModulos_(std::make_unique<OpcionesModulos>()),
      formatos_(std::make_unique<FormatosNumericos>()) {
    // A second set throws here before touching actual, so the first one stays registered.
    if (actual) throw std::logic_error("Los módulos de datos ya están creados");
    // Visible from the start, so that each module can reach those created before it.
    actual = this;
    try {
        crea(dmFactu_, "DMFactu");
        crea(dmTablas_, "DMTablas");
        crea(dmTeso_, "DMTeso");
        crea(dmConta_, "DMConta");
        crea(dmPedidos_, "DMPedidos");
        crea(dmVistas_, "DMVistas");
        crea(dmProcesos_, "DMProcesos");
        crea(dmProcesosConta_, "DMProcesosConta");
        crea(dmTemporales_, "DMTemporales");
        crea(dmKestrima_, "DMKestrima");
        crea(dmDCalidad_, "DMDCalidad");
        crea(dmProdu_, "DMProdu");
        crea(dmProcesosCalendario_, "DMProcesosCalendario");
        crea(dmDatos_, "DMDatos");
    } catch (...) {
        destruye();
        actual = nullptr;
        throw;
    }
}

ModulosDatos::~ModulosDatos() {
    // The modules are reset while actual still points here, so a module's destructor can still
    // reach the modules built before it; the ones built after it are already gone, and their
    // accessors throw.
    destruye();
    actual = nullptr;
}

void ModulosDatos::destruye() {
    // This runs in the reverse of the creation order: DMDatos goes first and DMFactu goes last.
    dmDatos_.reset();
    dmProcesosCalendario_.reset();
    dmProdu_.reset();
    dmDCalidad_.reset();
    dmKestrima_.reset();
    dmTemporales_.reset();
    dmProcesosConta_.reset();
    dmProcesos_.reset();
    dmVistas_.reset();
    dmPedidos_.reset();
    dmConta_.reset();
    dmTeso_.reset();
    dmTablas_.reset();
    dmFactu_.reset();
}

// Null while no set exists, after a failed construction, and after destruction.
ModulosDatos* ModulosDatos::instancia() { return actual; }

void ModulosDatos::falta() { throw std::logic_error("Módulo de datos no creado"); }

namespace {
ModulosDatos& existentes() {
    // This checks only the set; each accessor then throws on its own if its module is missing. For
    // example, DMDatos() called from DMFactu's constructor finds actual set but dmDatos_ still
    // empty.
    if (!actual) throw std::logic_error("Módulos de datos no creados");
    return *actual;
}
}  // namespace

TDMFactu& DMFactu() { return existentes().DMFactu(); }
TDMTablas& DMTablas() { return existentes().DMTablas(); }
TDMTeso& DMTeso() { return existentes().DMTeso(); }
TDMConta& DMConta() { return existentes().DMConta(); }
TDMPedidos& DMPedidos() { return existentes().DMPedidos(); }
TDMVistas& DMVistas() { return existentes().DMVistas(); }
TDMProcesos& DMProcesos() { return existentes().DMProcesos(); }
TDMProcesosConta& DMProcesosConta() { return existentes().DMProcesosConta(); }
TDMTemporales& DMTemporales() { return existentes().DMTemporales(); }
TDMKestrima& DMKestrima() { return existentes().DMKestrima(); }
TDMDCalidad& DMDCalidad() { return existentes().DMDCalidad(); }
TDMProdu& DMProdu() { return existentes().DMProdu(); }
TDMProcesosCalendario& DMProcesosCalendario() { return existentes().DMProcesosCalendario(); }
TDMDatos& DMDatos() { return existentes().DMDatos(); }

// These need only the set, because the records are made in the initializer list before any module
// is built.
TRegistroAp& TAp() { return existentes().Ap(); }
OpcionesVentas& OpVentas() { return existentes().OpVentas(); }
OpcionesCompras& OpCompras() { return existentes().OpCompras(); }
OpcionesModulos& OpModulos() { return existentes().OpModulos(); }
FormatosNumericos& Formatos() { return existentes().Formatos(); }
