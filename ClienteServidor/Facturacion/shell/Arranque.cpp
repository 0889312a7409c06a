#include "ClienteServidor/Facturacion/shell/Arranque.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/Progreso.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"

void CreaEmpresaInicial(TDMFactu& dm) {
    esquema::ContextoEsquema ctx;
    ctx.ServidorInterBase = dm.ServidorInterBase;
    const QString fichero = "EMPRESA" + core::Reloj::hoy().toString("yy") + ".FDB";
    bool creada = false;
    {
        // One window from the first step to the last: the runs' own windows show inside it, and
        // the pauses between them never leave the screen empty.
        esquema::VentanaProgreso progreso(QStringLiteral("Ajustando Versión ..."), 0);
        creada = esquema::CreaBaseDatosEmpresa(ctx, fichero);
    }
    // The provisional file of a build under way or killed is no "*.fdb": never chosen.
    if (creada) dm.EligeBaseDatos();
}

bool PrimeraActivacion(TDMFactu& dm, QString& Titulo) {
    dm.LeeIniSistema();
    if (TAp().BaseDatos.isEmpty()) dm.EligeBaseDatos();
    if (TAp().BaseDatos.isEmpty()) CreaEmpresaInicial(dm);
    if (TAp().BaseDatos.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Ninguna Empresa Creada ...\nEjecute Configurador ..."));
        return false;
    }
    if (!dm.ConectaBaseDatos() || dm.FinAplicacion) return false;

    dm.Aplicacion->AbreConfiguracion();
    dm.CargaParametrosEmpresa();
    dm.CargaOpcionesVentas();
    dm.CargaOpcionesCompras();
    dm.CargaParametrosTextil();
    dm.CargaParametrosFabricacion();
    dm.Aplicacion->CierraConfiguracion();
    Titulo = dm.MontaTitulo(QStringLiteral("Menu General "));
    try {
        dm.AplicaCambioIva2012();
    } catch (const std::exception& e) {
        // Nothing of the change was kept and it runs again at the next start, but the user must
        // know that the rates in force are still the old ones.
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("No se ha podido aplicar el cambio de IVA de 2012:\n\n") +
                          QString::fromUtf8(e.what()));
    }
    dm.CargaAlmacenUsuario();
    dm.CargaParametrosProtesis();
    return !dm.FinAplicacion;
}
