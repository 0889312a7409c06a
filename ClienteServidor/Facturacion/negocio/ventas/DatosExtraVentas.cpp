/*
 * Fills the sales screen's information pages and runs its post-save checks. TCodigosCabecera::De
 * copies the code fields of the current header row. LeeDatosExtra turns those codes into names,
 * and the customer number into composed address, phone and bank texts, all inside one read
 * transaction that it rolls back. AbreRecibos and AbreVehiculos close a screen dataset, hand it a
 * new parameterised statement and reopen it, so each call replaces whatever that dataset showed
 * before. The last two functions are plain comparisons with no database access.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/DatosExtraVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ventas {

namespace {

// Reads a header code by field name. A field the dataset lacks gives 0 instead of throwing, which
// matches the struct's defaults.
qint32 Entero(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    return f ? static_cast<qint32>(f->asInteger()) : 0;
}

// The name of a code in its table; the table and key come from the fixed list below.
QString Nombre(fb::Attachment& db, fb::Transaction& tr, const char* tabla, const char* clave, qint32 codigo) {
    // The table and key names are pasted into the SQL text, so only the literal names passed by
    // LeeDatosExtra may reach here; the code itself is a bound parameter. A code with no row gives
    // an empty QString, and a found name is trimmed of padding.
    fb::Statement q(&db, &tr);
    q.setSql(QStringList{QStringLiteral("select Denominacion"), QStringLiteral("  from %1").arg(QLatin1String(tabla)),
                         QStringLiteral(" where %1 = :InCodigo").arg(QLatin1String(clave))});
    q.param(QStringLiteral("InCodigo")).setInteger(codigo);
    q.execQuery();
    const QString n = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return n;
}

}  // namespace

// With no active dataset or no current row, every code stays 0. Codigo 0 is then looked up like
// any other customer number.
TCodigosCabecera TCodigosCabecera::De(const fb::DataSet& c) {
    TCodigosCabecera r;
    if (!c.active() || c.isEmpty()) return r;
    r.Representante = Entero(c, "Representante");
    r.Colaborador = Entero(c, "Colaborador");
    r.Divisa = Entero(c, "Divisa");
    r.ZonaVenta = Entero(c, "ZonaVenta");
    r.FormaPago = Entero(c, "FormaPago");
    r.AgenciaTTe = Entero(c, "AgenciaTTe");
    r.Almacen = Entero(c, "Almacen");
    r.CentroCoste = Entero(c, "CentroCoste");
    r.ReferenciaCliente = Entero(c, "ReferenciaCliente");
    r.Codigo = Entero(c, "Codigo");
    return r;
}

TDatosExtra LeeDatosExtra(fb::Attachment& db, const TCodigosCabecera& c) {
    TDatosExtra d;
    // One guard-held transaction serves all ten lookups, so the names and the customer data come
    // from the same snapshot.
    fb::TransactionGuard g(db);
    fb::Transaction& tr = g.transaction();
    d.NombreRepresentante = Nombre(db, tr, "Representantes", "CodigoRepresentantes", c.Representante);
    d.NombreColaborador = Nombre(db, tr, "Representantes", "CodigoRepresentantes", c.Colaborador);
    d.NombreDivisa = Nombre(db, tr, "Divisas", "CodigoDivisas", c.Divisa);
    d.NombreZonaVenta = Nombre(db, tr, "ZonasVenta", "CodigoZonasVentas", c.ZonaVenta);
    d.FormaPago = Nombre(db, tr, "FormasPago", "CodigoFormasPago", c.FormaPago);
    d.NombreAgenciaTTe = Nombre(db, tr, "AgenciasTte", "CodigoAgenciasTte", c.AgenciaTTe);
    d.NombreAlmacen = Nombre(db, tr, "Almacenes", "CodigoAlmacenes", c.Almacen);
    d.NombreCentroCoste = Nombre(db, tr, "CentrosCoste", "CodigoCentrosCoste", c.CentroCoste);
    d.NombreReferenciaCliente = Nombre(db, tr, "ReferenciasClientes", "CodigoReferenciasClientes", c.ReferenciaCliente);

    fb::Statement q(&db, &tr);
    q.setSql(QStringList{QStringLiteral("select ClaveVia, "),
                         QStringLiteral("       Direccion, "),
                         QStringLiteral("       Numero, "),
                         QStringLiteral("       Postal, "),
                         QStringLiteral("       Poblacion, "),
                         QStringLiteral("       Provincia, "),
                         QStringLiteral("       Telefono, "),
                         QStringLiteral("       Movil, "),
                         QStringLiteral("       Fax, "),
                         QStringLiteral("       Contacto, "),
                         QStringLiteral("       NombreComercial, "),
                         QStringLiteral("       CodigoCuentas, "),
                         QStringLiteral("       DirEnvio, "),
                         QStringLiteral("       PobEnvio, "),
                         QStringLiteral("       NombreBanco, "),
                         QStringLiteral("       Cuentabanco, "),
                         QStringLiteral("       EntidadBanco, "),
                         QStringLiteral("       SucursalBanco, "),
                         QStringLiteral("       DigitoControl "),
                         QStringLiteral("  from VClientes"),
                         QStringLiteral(" where Codigo = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setInteger(c.Codigo);
    q.execQuery();
    // With no customer row, every customer text stays empty. With one, the texts are composed as
    // the page shows them: ClaveVia 'C/', Direccion 'Mayor' and Numero '5' give 'C/ Mayor, 5', and
    // Postal '28001' with Poblacion 'Madrid' gives '28001 Madrid'. Empty parts keep their
    // separators, so an empty Movil leaves two spaces inside Telefonos.
    if (!q.eof()) {
        const auto t = [&q](const char* campo) { return q.field(QLatin1String(campo)).asString().trimmed(); };
        d.Direccion = t("ClaveVia") + QLatin1Char(' ') + t("Direccion") + QStringLiteral(", ") + t("Numero");
        d.Poblacion = t("Postal") + QLatin1Char(' ') + t("Poblacion");
        d.Provincia = t("Provincia");
        d.Telefonos = t("Telefono") + QLatin1Char(' ') + t("Movil") + QLatin1Char(' ') + t("Fax");
        d.Contacto = t("Contacto");
        d.NombreComercial = t("NombreComercial");
        d.DireccionEnvio = t("DirEnvio");
        d.PoblacionEnvio = t("PobEnvio");
        d.Banco = t("NombreBanco");
        // The account text is the account number, a space, the entity and branch joined with no
        // separator, another space, then the check digits.
        d.CtaCte = t("CuentaBanco") + QLatin1Char(' ') + t("EntidadBanco") + t("SucursalBanco") + QLatin1Char(' ') +
                   t("DigitoControl");
        d.CodigoCuentas = t("CodigoCuentas");
    }
    q.close();
    // Nothing was written, so the transaction is rolled back rather than committed.
    g.rollback();
    return d;
}

void AbreRecibos(TIBDataGet& Recibos, const QString& Factura, const QString& Periodo) {
    // The dataset is closed before its transaction is touched. An active transaction is committed
    // through a guard and a new one is started, so the reopened list sees receipts committed since
    // the last open. With no transaction object, nothing is started here.
    Recibos.close();
    fb::Transaction* tr = Recibos.transaction();
    if (tr && tr->active()) {
        fb::TransactionGuard g(*tr);
        g.commit();
    }
    if (tr) tr->start();
    SentenciaSQL s;
    // Only numbered receipts issued for this invoice in this period are listed, in receipt-number
    // order.
    s << QStringLiteral("select * from RecibosTesoreria") << QStringLiteral(" where NumeroRecibo is not null")
      << QStringLiteral("   and Factura = :InFactura") << QStringLiteral("   and EmitidoRecibido = :InEmitido")
      << QStringLiteral("   and Periodo = :InPeriodo") << QStringLiteral(" order by NumeroRecibo");
    s.Parametro(QStringLiteral("InFactura"), fb::Value(Factura));
    s.Parametro(QStringLiteral("InEmitido"), fb::Value(QStringLiteral("Emitido")));
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    AsignaSentencia(Recibos, s);
    Recibos.open();
}

// Reads one value through filas::LeeValor, converts it with asInteger and narrows it to 32 bits.
qint32 FormaPagoCliente(fb::Attachment& db, qint32 Codigo) {
    return static_cast<qint32>(
        filas::LeeValor(db,
                        {QStringLiteral("select FormaPago from VClientes"), QStringLiteral("where Codigo = :InCodigo")},
                        {{QStringLiteral("InCodigo"), fb::Value(Codigo)}})
            .asInteger());
}

void AbreVehiculos(TIBDataGet& Vehiculos, qint64 Vehiculo) {
    Vehiculos.close();
    // Here startIfNeeded is used, instead of the commit-and-restart that AbreRecibos performs.
    if (fb::Transaction* tr = Vehiculos.transaction()) tr->startIfNeeded();
    SentenciaSQL s;
    // Lists named vehicles from fleet code Vehiculo upward. For example, Vehiculo 120 lists 120
    // and every higher code in order, so the chosen vehicle comes first when it exists.
    s << QStringLiteral("Select * from vehiculo") << QStringLiteral("where Denominacion is not null")
      << QStringLiteral("  and CodigoFlota >= :InVehiculo") << QStringLiteral("Order By CodigoFlota");
    s.Parametro(QStringLiteral("InVehiculo"), fb::Value(Vehiculo));
    AsignaSentencia(Vehiculos, s);
    Vehiculos.open();
}

// Both conditions must hold. With FormaPagoCV 'Si', document method 3 and customer method 5, it
// warns; equal methods, or a setting EsSi rejects, give no warning.
bool AvisaFormaPago(const QString& FormaPagoCV, qint32 DelDocumento, qint32 DelCliente) {
    return FuncionesTexto::EsSi(FormaPagoCV) && DelDocumento != DelCliente;
}

// The comparison is exact, so any difference counts as a change, and equal rates give false.
bool CambioModificado(double Anterior, double Actual) { return Anterior != Actual; }

}  // namespace ventas
