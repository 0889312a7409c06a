/*
 * Builds the statement of each tables-hub page from an InicioTablas value. SentenciaTabla switches
 * on the numeric page kind. Most kinds go through Lista, which requires a non-null name column,
 * starts at the code column with the value bound as kDesde, and orders by that code. The accounts
 * page goes through Cuentas, which adds edition, visibility and chart filters. The production
 * formats, article roots and stored graphics are built inline with their own parameters. A kind
 * with no case returns a default-constructed statement.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/SentenciasTablas.h"

namespace tablas {

namespace {

// The common shape: all rows of the table whose Nombre is set, from the start value on, in code
// order.
SentenciaSQL Lista(const QString& Select, const QString& Nombre, const QString& Codigo, const fb::Value& Desde,
                   const QStringList& Mas = {}) {
    // Lines are appended in order: select, name condition, start condition, any extra lines from
    // Mas, then the order line. Extra filters therefore land before the ordering.
    SentenciaSQL s;
    s << Select << QStringLiteral("where ") + Nombre + QStringLiteral(" is not null")
      << QStringLiteral("  and ") + Codigo + QStringLiteral(" >= :") + kDesde;
    // Mas defaults to an empty list, which adds no lines.
    s << Mas;
    s << QStringLiteral("Order By ") + Codigo;
    // The start value is bound under kDesde, the same name the start condition line refers to.
    s.Parametro(kDesde, Desde);
    return s;
}

// Integer start values from the hand-over fields are widened to qint64 for fb::Value.
fb::Value Entero(qint32 n) { return fb::Value(static_cast<qint64>(n)); }

// The accounts page starts at CuentaBusqueda, compared as text with CodigoCuentas.
SentenciaSQL Cuentas(const InicioTablas& in, bool Obsoletas) {
    SentenciaSQL s;
    s << QStringLiteral("Select * From Cuentas CU") << QStringLiteral("where Denominacion is not null")
      << QStringLiteral("  and CodigoCuentas >= :") + kDesde;
    s.Parametro(kDesde, fb::Value(in.Cuenta));
    // With Obsoletas set, only hidden or obsolete accounts are listed. Otherwise, an edition that
    // is not complete lists only visible current accounts, and the complete edition gets no
    // visibility filter.
    if (Obsoletas) {
        s << QStringLiteral("  and (    TrimM(Visible) = 'No'")
          << QStringLiteral("        or TrimM(Obsoleto) = 'Si' )");
    } else if (!in.Completa) {
        s << QStringLiteral("  and TrimM(Visible) <> 'No'") << QStringLiteral("  and TrimM(Obsoleto) <> 'Si'");
    }
    // Text comparison, as the periods sort.
    if (QString::compare(in.Periodo, QStringLiteral("2008")) < 0)
        s << QStringLiteral("  and TrimM( PlanGeneral ) <> 'N'");
    else
        s << QStringLiteral("  and TrimM( PlanGeneral ) <> 'V'");
    s << QStringLiteral("Order By CodigoCuentas");
    return s;
}

}  // namespace

// Mode 1 gives "X" and mode 2 gives "Q". Mode 0 and every other value give "W".
QString LetraGraficos(quint8 Modo) {
    switch (Modo) {
        case 1: return QStringLiteral("X");
        case 2: return QStringLiteral("Q");
        default: return QStringLiteral("W");
    }
}

// Most pages use Denominacion as the column that must be non-null.
SentenciaSQL SentenciaTabla(int Tipo, const InicioTablas& in, bool Obsoletas) {
    const QString denominacion = QStringLiteral("Denominacion");
    switch (Tipo) {
        case 1:
            return Lista(QStringLiteral("Select * From FormasPago"), denominacion, QStringLiteral("CodigoFormasPago"),
                         Entero(in.Entero));
        case 35:
            return Lista(QStringLiteral("Select * From Conceptos"), denominacion, QStringLiteral("CodigoConceptos"),
                         Entero(in.Entero));
        case 9:
            return Lista(QStringLiteral("select * from Almacenes"), denominacion, QStringLiteral("CodigoAlmacenes"),
                         Entero(in.Entero));
        case 10:
        case 53:
            // The agents page is the only Lista page with an extra filter; it drops hidden agents.
            return Lista(QStringLiteral("select * from Representantes"), denominacion,
                         QStringLiteral("CodigoRepresentantes"), Entero(in.Entero),
                         {QStringLiteral("  and TrimM( Visible ) <> 'No' ")});
        case 13:
            return Lista(QStringLiteral("select * from Usuarios"), denominacion, QStringLiteral("CodigoUsuarios"),
                         Entero(in.Entero));
        case 15:
        case 16:
            // Family rates require a non-null Familia rather than a Denominacion.
            return Lista(QStringLiteral("select * from TarifasFamilia"), QStringLiteral("Familia"),
                         QStringLiteral("CodigoTarifa"), Entero(in.Entero));
        case 20:
            return Lista(QStringLiteral("Select * From CentrosCoste"), denominacion,
                         QStringLiteral("CodigoCentrosCoste"), Entero(in.Entero));
        case 21:
            return Lista(QStringLiteral("Select * From ZonasVenta"), denominacion, QStringLiteral("CodigoZonasVentas"),
                         Entero(in.Entero));
        case 22:
            return Lista(QStringLiteral("Select * From Divisas"), denominacion, QStringLiteral("CodigoDivisas"),
                         Entero(in.Entero));
        case 23:
            return Lista(QStringLiteral("Select * From AgenciasTTe"), denominacion, QStringLiteral("CodigoAgenciasTTe"),
                         Entero(in.Entero));
        case 8: return Cuentas(in, Obsoletas);
        case 74:
            return Lista(QStringLiteral("Select * From LineasPro"), denominacion, QStringLiteral("CodigoLinea"),
                         Entero(in.Entero));
        case 75:
            return Lista(QStringLiteral("select * from MaquinasPro"), denominacion, QStringLiteral("CodigoMaquina"),
                         Entero(in.Entero));
        // The production formats take two start values, the format code and the customer, both
        // bound as integers. Rows are ordered by customer first.
        case 78: {
            SentenciaSQL s;
            s << QStringLiteral("Select * From FormatosPro") << QStringLiteral("where Denominacion is not null")
              << QStringLiteral("  and CodigoFormato >= :") + kDesde
              << QStringLiteral("  and Cliente >= :") + kDesdeCliente
              << QStringLiteral("Order By Cliente, CodigoFormato");
            s.Parametro(kDesde, Entero(in.Entero));
            s.Parametro(kDesdeCliente, Entero(in.Cliente));
            return s;
        }
        // Format, colour and quality pages start from text values and share the column name
        // Codigo.
        case 32:
            return Lista(QStringLiteral("Select * From VFormato"), QStringLiteral("Formato"), QStringLiteral("Codigo"),
                         fb::Value(in.Formato));
        case 34:
            return Lista(QStringLiteral("Select * From VColor"), QStringLiteral("Color"), QStringLiteral("Codigo"),
                         fb::Value(in.Color));
        case 33:
            return Lista(QStringLiteral("Select * From VCalidad"), QStringLiteral("Calidad"), QStringLiteral("Codigo"),
                         fb::Value(in.Calidad));
        // The article roots page selects only code and name. It keeps codes whose length equals
        // RaizArticulo and starts at Modelo.
        case 31: {
            SentenciaSQL s;
            s << QStringLiteral("Select CodigoArticulos, ") << QStringLiteral("       Denominacion")
              << QStringLiteral(" From Articulos") << QStringLiteral("where CodigoArticulos is not null")
              << QStringLiteral("  and strlen( CodigoArticulos ) = :") + kRaiz
              << QStringLiteral("  and CodigoArticulos >= :") + kDesde << QStringLiteral("Order By CodigoArticulos");
            s.Parametro(kRaiz, fb::Value(in.Raiz));
            s.Parametro(kDesde, fb::Value(in.Modelo));
            return s;
        }
        // The banks page starts from the same CuentaBusqueda text used by the accounts page.
        case 36:
            return Lista(QStringLiteral("Select * From VBanco"), denominacion, QStringLiteral("CodigoBanco"),
                         fb::Value(in.Cuenta));
        case 37:
        case 86:
            return Lista(QStringLiteral("Select * from vehiculo"), denominacion, QStringLiteral("CodigoFlota"),
                         Entero(in.Entero));
        case 40:
            return Lista(QStringLiteral("Select * from MaestroCuentas"), denominacion, QStringLiteral("CodigoMaestro"),
                         Entero(in.Entero));
        // The expenses page starts from GastoBusqueda, not from EnteroBusqueda.
        case 41:
            return Lista(QStringLiteral("Select * from Gastos"), denominacion, QStringLiteral("CodigoGasto"),
                         Entero(in.Gasto));
        // Remunerations start from CodigoCuentasBusqueda, compared with the CodigoCuentas column.
        case 44:
            return Lista(QStringLiteral("Select * from VRemuneraciones"), denominacion, QStringLiteral("CodigoCuentas"),
                         fb::Value(in.CodigoCuenta));
        // The graphics page has no start value. It filters on the mode's letter and orders by
        // class and primary.
        case 49: {
            SentenciaSQL s;
            s << QStringLiteral("Select * ") << QStringLiteral("  from Graficos")
              << QStringLiteral("where TipoGrafico = :") + kTipoGrafico
              << QStringLiteral("Order By ClaseA, ClaseB, Primario");
            s.Parametro(kTipoGrafico, fb::Value(LetraGraficos(in.ModoGraficos)));
            return s;
        }
        // The children's page requires a non-null Nombre.
        case 71:
            return Lista(QStringLiteral("select * from Chicos"), QStringLiteral("Nombre"),
                         QStringLiteral("CodigoChico"), Entero(in.Entero));
        case 80:
            return Lista(QStringLiteral("Select * from NuevoPlan"), denominacion, QStringLiteral("Codigo"),
                         Entero(in.Entero));
        case 82:
            return Lista(QStringLiteral("Select * from TipoIncidencia"), denominacion,
                         QStringLiteral("CodigoTipoIncidencia"), Entero(in.Entero));
        case 83:
            return Lista(QStringLiteral("Select * from AreaIncidencia"), denominacion,
                         QStringLiteral("CodigoAreaIncidencia"), Entero(in.Entero));
        // A kind not listed above yields an empty statement.
        default: return {};
    }
}

}  // namespace tablas
