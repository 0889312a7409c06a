/*
 * Builds the masters hub's list statements as SentenciaSQL objects. Each one adds a select line,
 * then a "where" line, then a start condition whose value is bound through Parametro rather than
 * written into the text, then filter lines, and ends with an "Order By" line. Acota clamps a typed
 * account to a ledger's range using text comparison. Comunes adds the visibility and
 * chart-of-accounts filters and the order line shared by customers and suppliers. LineasObsoleto
 * chooses between the obsolete rows and the current ones.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/SentenciasConsultas.h"

namespace consultas {

namespace {

// Text comparison, as the account codes sort in the database.
QString Acota(const QString& Cuenta, const QString& Mayor, const QString& Tope) {
    // QString::compare compares UTF-16 code units case-sensitively. So for customers, "43000001"
    // stays, while "5", "4400" and an empty text all fall back to "4300": the first two sort after
    // "43999999" and the empty text sorts before "4300".
    if (QString::compare(Cuenta, Mayor) < 0 || QString::compare(Cuenta, Tope) > 0) return Mayor;
    return Cuenta;
}

// The lines the customers and suppliers lists share after their first condition.
void Comunes(SentenciaSQL& s, bool Laboratorio, const QString& Periodo) {
    // The laboratory edition shows hidden and obsolete accounts. Every other edition drops them
    // here.
    if (!Laboratorio) {
        s << QStringLiteral("  and TrimM( Visible ) <> 'No' ") << QStringLiteral("  and TrimM( Obsoleto ) <> 'Si' ");
    }
    // Periods are compared as text. "2007" gets only this line and "2008" only the next. A text
    // sorting strictly between them, such as "20071", gets both.
    if (QString::compare(Periodo, QStringLiteral("2008")) < 0) s << QStringLiteral("  and TrimM( PlanGeneral ) <> 'N'");
    if (QString::compare(Periodo, QStringLiteral("2007")) > 0) s << QStringLiteral("  and TrimM( PlanGeneral ) <> 'V'");
    // Lines are appended in call order, so the order line must come after every filter.
    s << QStringLiteral("Order By Codigo");
}

// With Obsoletos set, only obsolete rows pass; otherwise only rows not marked 'Si'.
void LineasObsoleto(SentenciaSQL& s, bool Obsoletos) {
    s << (Obsoletos ? QStringLiteral("  and TrimM( Obsoleto ) = 'Si'")
                    : QStringLiteral("  and TrimM( Obsoleto ) <> 'Si'"));
}

}  // namespace

QString CuentaInicioClientes(const QString& Cuenta) {
    // A code such as "4400" sorts after "43999999" and comes back as "4300".
    return Acota(Cuenta, QStringLiteral("4300"), QStringLiteral("43999999"));
}

// The upper bound is "40009999", not 40999999: an account of ledger "4001" on starts again at "4000".
QString CuentaInicioProveedores(const QString& Cuenta) {
    return Acota(Cuenta, QStringLiteral("4000"), QStringLiteral("40009999"));
}

// The start value is an integer compared with Codigo. It is widened to qint64 for fb::Value.
SentenciaSQL SentenciaClientes(bool Laboratorio, qint32 Desde, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("Select * From Cuentas");
    // Customers and clinics on one line: the paging adds its boundary to the line holding "where",
    // which must not split the "or".
    if (Laboratorio)
        s << QStringLiteral("where (    TipoCuenta = 'CLI'        or TipoCuenta = 'ILC')");
    else
        s << QStringLiteral("where TipoCuenta = 'CLI'");
    s << QStringLiteral("  and Codigo >= :") + kDesdeCodigo;
    s.Parametro(kDesdeCodigo, fb::Value(static_cast<qint64>(Desde)));
    Comunes(s, Laboratorio, Periodo);
    return s;
}

SentenciaSQL SentenciaProveedores(bool Laboratorio, qint32 Desde, const QString& Periodo) {
    SentenciaSQL s;
    // Unlike the customers list, the supplier type is trimmed before it is compared.
    s << QStringLiteral("Select * From Cuentas") << QStringLiteral("where TrimM( TipoCuenta ) = 'PRO'")
      << QStringLiteral("  and Codigo >= :") + kDesdeCodigo;
    s.Parametro(kDesdeCodigo, fb::Value(static_cast<qint64>(Desde)));
    Comunes(s, Laboratorio, Periodo);
    return s;
}

// Any other kind adds no product filter and so lists every article with a name.
SentenciaSQL SentenciaArticulos(quint8 TipoConsulta, const QString& Desde, bool Obsoletos) {
    SentenciaSQL s;
    s << QStringLiteral("Select * From Articulos") << QStringLiteral("where Denominacion is not null")
      << QStringLiteral("  and CodigoArticulos >= :") + kDesdeArticulo;
    s.Parametro(kDesdeArticulo, fb::Value(Desde));
    switch (TipoConsulta) {
        case 29:
        case 76: s << QStringLiteral("  and ( Producto = 'Si' or Producto = 'Pn' )"); break;
        case 64: s << QStringLiteral("  and Producto = 'Pa'"); break;
        case 65: s << QStringLiteral("  and Producto = 'Ep'"); break;
        default: break;
    }
    // The obsolete filter follows the kind filter. The order line is always last.
    LineasObsoleto(s, Obsoletos);
    s << QStringLiteral("Order By CodigoArticulos");
    return s;
}

// The obsolete list does not filter on Visible. The current list also drops hidden tiles.
SentenciaSQL SentenciaAzulejos(const QString& Desde, bool Obsoletos) {
    SentenciaSQL s;
    s << QStringLiteral("select * from VAzulejo") << QStringLiteral(" where Denominacion is not null")
      << QStringLiteral("   and CodigoArticulos >= :") + kDesdeArticulo;
    s.Parametro(kDesdeArticulo, fb::Value(Desde));
    if (Obsoletos) {
        s << QStringLiteral("   and TrimM( Obsoleto ) = 'Si'");
    } else {
        s << QStringLiteral("   and TrimM( Obsoleto ) <> 'Si'") << QStringLiteral("   and TrimM( Visible ) <> 'No'");
    }
    s << QStringLiteral("Order By CodigoArticulos");
    return s;
}

SentenciaSQL SentenciaAgenda() {
    SentenciaSQL s;
    s << QStringLiteral("Select * From VAgenda") << QStringLiteral("Order By Denominacion");
    return s;
}

SentenciaSQL SentenciaLaboratorio(ListaLaboratorio Lista, const QString& Desde, bool Obsoletos) {
    struct Vista {
        ListaLaboratorio lista;
        const char* vista;
        const char* campo;
    };
    // Each list maps to its view and to the code column used for the start condition and the
    // order.
    static constexpr Vista kVistas[] = {
        {ListaLaboratorio::Pacientes, "VPaciente", "CodigoPaciente"},
        {ListaLaboratorio::Clinicas, "VClinica", "CodigoClinica"},
        {ListaLaboratorio::Doctores, "VDoctor", "CodigoDoctor"},
        {ListaLaboratorio::Materiales, "VMaterial", "CodigoMaterial"},
        {ListaLaboratorio::Productos, "VProducto", "CodigoProducto"},
    };
    QString vista, campo;
    for (const Vista& v : kVistas)
        if (v.lista == Lista) {
            vista = QLatin1String(v.vista);
            campo = QLatin1String(v.campo);
        }
    SentenciaSQL s;
    s << QStringLiteral("Select * From ") + vista << QStringLiteral("where Denominacion is not null");
    // For materials the obsolete filter sits before the start condition. For products it comes
    // after it, at the next-but-three line.
    if (Lista == ListaLaboratorio::Materiales) LineasObsoleto(s, Obsoletos);
    s << QStringLiteral("  and ") + campo + QStringLiteral(" >= :") + kDesdeLaboratorio;
    s.Parametro(kDesdeLaboratorio, fb::Value(Desde));
    // coalesce makes a null Obsoleto count as not obsolete, so those clinics stay in the list.
    if (Lista == ListaLaboratorio::Clinicas) s << QStringLiteral("  and coalesce( Obsoleto,'' ) <> 'Si' ");
    if (Lista == ListaLaboratorio::Productos) LineasObsoleto(s, Obsoletos);
    s << QStringLiteral("Order By ") + campo;
    return s;
}

}  // namespace consultas
