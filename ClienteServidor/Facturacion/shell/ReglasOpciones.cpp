// The option rules of the main window, applied on every activation in their order: which main
// menu is the window's, which items and touch buttons show, and the laboratory block.
#include <QGuiApplication>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"

namespace {

bool Si(const QString& valor) { return valor == QStringLiteral("Si"); }

// The switches the menu tables and the rules name, by item name.
QString Opcion(const QString& nombre, bool& conocida) {
    // Items the menus read through the configuration cache rather than a loaded switch.
    if (nombre == QStringLiteral("RegistroLV")) {
        conocida = true;
        return DMFactu().SacaItemConfiguracion(nombre);
    }
    const OpcionesVentas& v = OpVentas();
    const OpcionesModulos& m = OpModulos();
    const TRegistroAp& ap = TAp();
    const std::map<QString, QString> opciones{
        {"PresupuestoCV", v.PresupuestoCV},
        {"DiscoCV", v.DiscoCV},
        {"MensajeriaCV", v.MensajeriaCV},
        {"VehiculoCV", v.VehiculoCV},
        {"PantallaTactilCV", v.PantallaTactilCV},
        {"AridosCV", v.AridosCV},
        {"EstudiosCV", v.EstudiosCV},
        {"AzulejoCV", v.AzulejoCV},
        {"ProformaCV", v.ProformaCV},
        {"ReservaCV", v.ReservaCV},
        {"ReparacionCV", v.ReparacionCV},
        {"ParqueInfantilCV", v.ParqueInfantilCV},
        {"BarcoCV", v.BarcoCV},
        {"AutoVentaCV", v.AutoVentaCV},
        {"Fideliza", v.Fideliza},
        {"ReferenciaClienteCV", v.ReferenciaClienteCV},
        {"MontajePR", m.MontajePR},
        {"TrabajoParcialPR", m.TrabajoParcialPR},
        {"TextilTX", m.TextilTX},
        {"ProduccionPR", m.ProduccionPR},
        {"MoldesCeramicosPR", m.MoldesCeramicosPR},
        {"OperarioPR", m.OperarioPR},
        {"MaterialLineaFA", m.MaterialLineaFA},
        {"ProductoLineaFA", m.ProductoLineaFA},
        {"PistolaScanerFA", m.PistolaScanerFA},
        {"Peluqueria", ap.Peluqueria},
        {"Cunicultor", ap.Cunicultor},
        // The edition byte read as a switch, for the rows that depend on it.
        {"EdicionCompleta", ap.EdicionCompleta == 1 ? QStringLiteral("Si") : QStringLiteral("No")},
    };
    const auto i = opciones.find(nombre);
    conocida = i != opciones.end();
    return conocida ? i->second : QString();
}

void Muestra(EstadoMenus& e, const QStringList& items, bool visible) {
    for (const QString& i : items) e.MuestraItem(i, visible);
}

// Rule 7: the laboratory edition. Its loads and checks run on every activation; a failure there
// must not leave the window without its menu, so it is logged and the rules go on.
void BloqueLaboratorio(TDMFactu& dm, EstadoMenus& e) {
    try {
        dm.CargaParametrosProtesis();
    } catch (const std::exception& ex) {
        qCWarning(lcShell, "Reglas de opciones: no se cargaron los parámetros del laboratorio: %s", ex.what());
    }
    e.PonMenu(QStringLiteral("MMenuKestrima"));
    if (qGuiApp)
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    // The laboratory's sales switches, over what Configuracion holds, in memory only.
    OpcionesVentas& v = OpVentas();
    for (auto* s : {&v.VehiculoLV, &v.AgenciaTTeCV, &v.CambioCV, &v.DivisaCV, &v.ZonaVentaCV, &v.ReferenciaClienteCV,
                    &v.CentroCosteCV})
        *s = QStringLiteral("No");
    for (auto* s : {&v.RepresentanteCV, &v.FormaPagoCV, &v.DescuentoArticuloLV}) *s = QStringLiteral("Si");
    try {
        DMProcesosConta().CompruebaAvisosAgenda();
    } catch (const std::exception& ex) {
        // Reminders are a courtesy: the menu is built without them.
        qCWarning(lcShell, "Reglas de opciones: no se comprobaron los avisos de la agenda: %s", ex.what());
    }
    if (!Si(OpModulos().TrabajoParcialPR)) Muestra(e, {"MTrabajosParciales", "MAlbaranarOrdenes"}, false);
}

}  // namespace

QString ValorOpcionMenu(const QString& nombre) {
    bool conocida = false;
    const QString valor = Opcion(nombre, conocida);
    if (!conocida) qCWarning(lcShell, "Opción de menú desconocida: %s", qUtf8Printable(nombre));
    return valor;
}

void AplicaReglasOpciones(TDMFactu& dm, EstadoMenus& e, bool PrimeraActivacion) {
    const OpcionesVentas& v = OpVentas();
    const OpcionesModulos& m = OpModulos();
    const TRegistroAp& ap = TAp();

    // The quotes of chapters and models replace the plain quotes item (the orders menu's rule).
    if (PrimeraActivacion && Si(v.PresupuestoCV)) e.MuestraItem("MPresupuestosVentas", false);
    e.HabilitaItem("AlmacenesBarra", ap.NumeroAlmacenes != 0);
    e.MuestraItem("MEspecialDiscos", Si(v.DiscoCV));
    e.MuestraItem("MVentasMensajeria", Si(v.MensajeriaCV));
    e.MuestraItem("MMontajeReferencia", Si(m.MontajePR));
    e.PonMenu("MMenuFacturacion");
    if (ap.EdicionCompleta == 1) BloqueLaboratorio(dm, e);
    if (Si(v.VehiculoCV)) e.MuestraItem("MVehiculos", true);
    if (Si(m.TextilTX)) Muestra(e, {"CuadreCajaDiario", "MTarjetasClientes"}, true);
    if (Si(v.PantallaTactilCV)) {
        e.MuestraBotonesTactiles(true);
        if (e.AnchoPantalla() == 1024) e.DesplazaBotonesTactiles();
    }
    if (ap.PerfilUsuario == QStringLiteral("Fichaje")) e.BotonesFichaje();
    if (Si(v.AridosCV)) e.MuestraItem("VentasAridos", true);
    if (Si(v.EstudiosCV)) e.MuestraItem("MEstudios", true);
    if (!Si(v.AzulejoCV)) e.MuestraItem("MAzulejo", false);
    if (!Si(v.ProformaCV)) e.MuestraItem("MProformas", false);
    if (!Si(v.ReservaCV)) e.MuestraItem("MReservas", false);
    if (!Si(v.PresupuestoCV))
        Muestra(e,
                {"MPartida", "MModelo", "MEpigrafe", "MPaquete", "MArticuloPresupuesto", "MPresupuestoModelo",
                 "MRallaPresupuesto"},
                false);
    if (!Si(v.ReparacionCV)) e.MuestraItem("MOrdenesReparacion", false);
    if (!Si(v.ParqueInfantilCV)) e.MuestraItem("MChicos", false);
    e.MuestraItem(Si(m.ProduccionPR) ? "MProyectos" : "MProduccion", false);
    e.MuestraItem(Si(m.MoldesCeramicosPR) ? "MProyectos" : "MMoldesCeramicos", false);
    if (!Si(v.BarcoCV)) e.MuestraItem("MBarco", false);
    if (Si(v.AutoVentaCV)) e.MuestraAutoVenta(true);
    // The trade menus: the last one switched on wins.
    if (Si(ap.Peluqueria)) e.PonMenu("MMenuPeluqueria");
    if (Si(ap.Cunicultor)) e.PonMenu("MMenuCunicultor");
    if (Si(v.ReparacionCV)) e.PonMenu("MMenuReparacion");
    if (Si(v.PantallaTactilCV)) {
        e.MuestraItem("MFacturarTicketsCliente", true);
        // The long message interval of touch stations belongs to the message timer, which the
        // calendar module does not hold yet.
        qCInfo(lcShell, "Reglas de opciones: sin temporizador de mensajes al que dar 70000000 ms");
        e.MuestraItem("MControlTicketsEliminados", true);
    }
    if (ap.Periodo != QStringLiteral("2010"))
        Muestra(e, {"MCAMBIOSEMESTRE1", "MCAMBIOSEMESTRE3", "MCAMBIOSEMESTRE4"}, false);
    if (!Si(v.Fideliza)) e.MuestraItem("MFidelizar", false);
    if (!Si(m.OperarioPR)) Muestra(e, {"MAsignarOperario", "MEstadisticaOperario"}, false);
    if (Si(ap.Peluqueria)) e.TituloBoton("SBConfeccionMenus", "Clientes");
}
