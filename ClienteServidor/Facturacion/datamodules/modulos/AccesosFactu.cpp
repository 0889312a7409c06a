// Access rights: a fixed table of option names and the profile levels each one allows.
#include <QDateTime>
#include <initializer_list>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/AccesosFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBFunciones.h"

namespace {

// Levels of the profiles, as NombreToPerfil gives them.
constexpr unsigned Niveles(std::initializer_list<int> niveles) {
    // Sets bit n for each level n. For example, Niveles({0, 1, 2, 4}) = 1 + 2 + 4 + 16 = 23. A
    // level must be below 32 for the shift to be defined.
    unsigned m = 0;
    for (int n : niveles) m |= 1u << n;
    return m;
}
// Sets bits 0 up to ultimo. For example, Hasta(2) = (2 << 2) - 1 = 7, which allows levels 0, 1 and
// 2.
constexpr unsigned Hasta(int ultimo) { return (2u << ultimo) - 1; }
// Hasta(10) = 2047, the levels 0 to 10. Only "Mensajes" has exactly this mask, so it is the one
// option an unknown profile is allowed.
constexpr unsigned kTodos = Hasta(10);

struct Derecho {
    const char16_t* opcion;
    unsigned niveles;
};

// Each entry pairs an option name with the mask of profile levels that may use it. For example,
// Hasta(4) | Niveles({7, 10}) allows levels 0 to 4, 7 and 10.
const Derecho kDerechos[] = {
    {u"Usuarios", Niveles({0, 1})},
    {u"Diseño Documentos", Niveles({0, 1})},
    {u"Configuración Sistema", Niveles({0, 1})},
    {u"Sincronización Sistema", Niveles({0, 1})},
    {u"BloqueoFecha", Niveles({0, 1})},
    {u"LiberaFecha", Niveles({0, 1})},
    {u"Datos Empresa", Niveles({0, 1})},
    {u"Anula Version", Niveles({0, 1})},

    {u"FacturacionPeriodica", Hasta(2)},
    {u"ModificaVentasCerrada", Hasta(2)},
    {u"ModificaComprasCerrada", Hasta(2)},
    {u"ListadoSumasYSaldos", Hasta(2)},
    {u"Explotacion", Hasta(2)},
    {u"BalanceAutonomos", Hasta(2)},
    {u"Amortizaciones", Hasta(2)},
    {u"Importacion", Hasta(2)},
    {u"CuentasAnuales", Hasta(2)},
    {u"Nueva Empresa", Hasta(2)},
    {u"Norma43", Hasta(2)},
    {u"PreciosEspeciales", Hasta(2)},
    {u"ProyeccionRepresentantes", Hasta(2)},
    {u"ComisionesRepresentantes", Hasta(2)},
    {u"EspecialCentrosCoste", Hasta(2)},
    {u"Estadísticas Fichajes", Hasta(2)},
    {u"Calendario Laboral", Hasta(2)},
    {u"Diario Incidencia", Hasta(2)},
    {u"ControlTicketsEliminados", Hasta(2)},

    {u"Apuntes", Hasta(3)},
    {u"LiquidacionIva", Hasta(3)},
    {u"ListadoRegistroIva", Hasta(3)},
    {u"EnlaceContable", Hasta(3)},
    {u"ListadoMayoresDiario", Hasta(3)},

    {u"Empresas", Niveles({0, 1, 2, 4})},
    {u"HiperModificador", Niveles({0, 1, 2, 4})},
    {u"TesoreriaExtractos", Niveles({0, 1, 2, 4})},
    {u"EspecialCréditoYCaución", Niveles({0, 1, 2, 4})},
    {u"EspecialRiesgoCliente", Niveles({0, 1, 2, 4})},
    {u"Terceros", Niveles({0, 1, 2, 4})},
    {u"Tarifas", Niveles({0, 1, 2, 4})},

    {u"FacturarAlbaranesCompras", Hasta(4)},
    {u"ListadoDocumentosCompras", Hasta(4)},
    {u"Comunicaciones", Hasta(4)},
    {u"FacturarAlbaranesVentas", Hasta(4)},
    {u"ListadoDocumentosVentas", Hasta(4)},
    {u"ListadoTabularesDocumentosVentas", Hasta(4)},
    {u"CierreDiarioFacturacion", Hasta(4)},
    {u"Articulos Ventas", Hasta(4)},
    {u"EstadisticaNivel", Hasta(4)},
    {u"Extractos", Hasta(4)},
    {u"CobroPago", Hasta(4)},
    {u"Tesoreria", Hasta(4)},
    {u"DiarioCaja", Hasta(4)},
    {u"ProcesadorTextos", Hasta(4)},
    {u"HojasCalculo", Hasta(4)},
    {u"GeneraTarifas", Hasta(4)},
    {u"DesHacerFacturacion", Hasta(4)},
    {u"CorreosElectronicos", Hasta(4)},

    {u"Copia Seguridad", Niveles({0, 1, 2, 3, 5})},
    {u"Restaura Copia", Niveles({0, 1, 2, 3, 5})},
    {u"Tablas", Niveles({0, 1, 2, 3, 10})},
    {u"Estadísticas Producción", Niveles({0, 1, 2, 7, 10})},
    {u"Cambio Periodo", Hasta(5)},
    {u"AlbaranesAridos", Hasta(4) | Niveles({8})},
    {u"Tratamientos", Hasta(4) | Niveles({8})},
    {u"Modifica Fichaje", Niveles({0, 1, 2, 3, 7, 10})},

    {u"Ofertas Presupuestos", Hasta(5) | Niveles({10})},
    {u"Presupuestos Ventas", Hasta(5) | Niveles({10})},
    {u"Facturas Proforma", Hasta(5) | Niveles({10})},
    {u"Reservas", Hasta(5) | Niveles({10})},

    {u"ListadoTabularesDocumentosCompras", Hasta(4) | Niveles({7, 10})},
    {u"RegulaStocks", Hasta(4) | Niveles({7, 10})},
    {u"Articulos Compras", Hasta(4) | Niveles({7, 10})},
    {u"Inventario", Hasta(4) | Niveles({7, 10})},

    {u"Mantenimiento OrdenesPro", Niveles({0, 1, 2, 3, 5, 7, 10})},
    {u"Pedidos Ventas", Hasta(5) | Niveles({7, 10})},

    {u"Ficheros", Hasta(4) | Niveles({7, 8, 10})},
    {u"AlbaranesEntradas", Hasta(4) | Niveles({7, 8, 10})},
    {u"Consumos de Producción", Hasta(4) | Niveles({7, 8, 10})},
    {u"Productos Acabados", Hasta(4) | Niveles({7, 8, 10})},
    {u"Seguimiento Producción", Hasta(4) | Niveles({7, 8, 10})},
    {u"CodigosMoldes", Hasta(4) | Niveles({7, 8, 10})},

    {u"Articulos Pedidos", Hasta(4) | Niveles({7, 9, 10})},
    {u"Pedidos Compras", Hasta(5) | Niveles({7, 8, 10})},
    {u"AlbaranesFacturas", Hasta(4) | Niveles({6, 7, 8, 10})},
    {u"Fichar Producción", Hasta(4) | Niveles({7, 8, 9, 10})},
    {u"Mensajes", kTodos},
};

// The level of a profile name, or -1 for a text that is none of the profiles. NombreToPerfil
// answers 0 for an unknown name, which is the administrator's level.
int NivelDe(const QString& perfil) {
    const int nivel = TIBFunciones::NombreToPerfil(perfil);
    // Upper-casing lets "administrador" in any case keep level 0.
    if (nivel == 0 && perfil.toUpper() != QStringLiteral("ADMINISTRADOR")) return -1;
    return nivel;
}

}  // namespace

bool AccesosFactu::TieneAcceso(const QString& Perfil, const QString& Opcion) const {
    // The empty option is answered before the profile is looked at, so even an unknown profile
    // passes.
    if (Opcion.isEmpty()) return true;
    // Only the first 255 characters of the profile name are used.
    const int nivel = NivelDe(Perfil.left(255));
    bool acceso = false;
    // The loop checks every entry and never breaks, so if a name appeared twice, any one entry
    // allowing the level would grant access. Example: level 3 with "Apuntes" (mask 15) gives (15
    // >> 3) & 1 = 1, so access is granted. Level 3 with "FacturacionPeriodica" (mask 7) gives 0,
    // so it is refused.
    for (const Derecho& d : kDerechos) {
        // The comparison is exact and case-sensitive. A differently written option such as
        // "usuarios" matches no entry and stays refused.
        if (Opcion != QStringView(d.opcion)) continue;
        // An unknown profile only gets what every profile gets.
        if (nivel < 0 ? d.niveles == kTodos : (d.niveles >> nivel) & 1u) acceso = true;
    }
    // An option that matches no entry leaves acceso false.
    return acceso;
}

void AccesosFactu::PintaBarraEstado(QStringList& Barra) const {
    while (Barra.size() < 6) Barra.append(QString());
    // "hh" without an AM/PM marker gives the 24-hour clock, for example "05/03/24 17:08:09".
    Barra[1] = core::Reloj::ahora().toString(QStringLiteral("dd/MM/yy hh:mm:ss"));
    Barra[3] = TAp().PerfilUsuario;
    Barra[5] = TAp().NombreUsuario;
}
