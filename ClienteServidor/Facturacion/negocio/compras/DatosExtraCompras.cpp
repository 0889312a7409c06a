/*
 * Gathers what the extra-data page shows for a purchase header, all inside the one read
 * transaction that Lee opens. NombreCodigo turns a code into its name by querying a table and key
 * column given by the caller, with the code bound as a parameter. LeeProveedor folds the supplier
 * view's columns into display strings. Lee combines both with the header's dates and the
 * adjustment from the totals table. A missing row gives empty text or zero rather than an error;
 * only a disconnected database throws, before anything is read.
 */
#include "ClienteServidor/Facturacion/negocio/compras/DatosExtraCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// An invalid or null date gives an empty string; otherwise day, month and two-digit year are
// joined by slashes.
QString Fecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

}  // namespace

QString DatosExtraCompras::NombreCodigo(fb::Transaction& t, const char* Tabla, const char* Clave, qint32 Codigo) {
    // Table and key are the program's own; the code goes in as a parameter.
    const auto f = filas::Consulta(t,
                                   {QStringLiteral("select Denominacion"),
                                    QStringLiteral("  from ") + QLatin1String(Tabla),
                                    QStringLiteral(" where ") + QLatin1String(Clave) + QStringLiteral(" = :InCodigo")},
                                   {{QStringLiteral("InCodigo"), fb::Value(Codigo)}});
    // Only the first row counts; no row gives an empty name.
    return f.empty() ? QString() : f.front().T("DENOMINACION");
}

TProveedorExtraCompras DatosExtraCompras::LeeProveedor(fb::Transaction& t, qint32 Codigo) {
    TProveedorExtraCompras x;
    const auto p = filas::Consulta(
        t, {QStringLiteral("select * from VProveedores"), QStringLiteral(" where Codigo = :InCodigo")},
        {{QStringLiteral("InCodigo"), fb::Value(Codigo)}});
    if (p.empty()) return x;
    const filas::Fila& f = p.front();
    // Parts are joined with fixed separators and trimmed only at the ends, so an empty middle part
    // leaves its separators inside the text.
    x.Direccion = (f.T("CLAVEVIA") + QLatin1Char(' ') + f.T("DIRECCION") + QStringLiteral(", ") + f.T("NUMERO")).trimmed();
    x.Poblacion = (f.T("POSTAL") + QLatin1Char(' ') + f.T("POBLACION")).trimmed();
    x.Provincia = f.T("PROVINCIA");
    x.Telefonos = (f.T("TELEFONO") + QLatin1Char(' ') + f.T("MOVIL") + QLatin1Char(' ') + f.T("FAX")).trimmed();
    x.Contacto = f.T("CONTACTO");
    x.NombreComercial = f.T("NOMBRECOMERCIAL");
    x.DireccionEnvio = f.T("DIRENVIO");
    x.PoblacionEnvio = f.T("POBENVIO");
    x.Banco = f.T("NOMBREBANCO");
    // The account comes first, then entity and branch run together, then the control digit.
    x.CtaCte = (f.T("CUENTABANCO") + QLatin1Char(' ') + f.T("ENTIDADBANCO") + f.T("SUCURSALBANCO") + QLatin1Char(' ') +
                f.T("DIGITOCONTROL"))
                   .trimmed();
    return x;
}

TDatosExtraCompras DatosExtraCompras::Lee(const TCabeceraCompras& c, qint32 CentroCosteLinea) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    if (!db.connected()) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    fb::TransactionGuard lectura(db);
    fb::Transaction& t = lectura.transaction();
    const auto nombre = [&t](const char* tabla, const char* clave, qint32 codigo) {
        return NombreCodigo(t, tabla, clave, codigo);
    };
    TDatosExtraCompras x;
    // Fills the inherited supplier fields in one assignment, leaving the header names to the lines
    // below.
    static_cast<TProveedorExtraCompras&>(x) = LeeProveedor(t, c.Codigo);
    x.Representante = nombre("Representantes", "CodigoRepresentantes", c.Representante);
    x.Divisa = nombre("Divisas", "CodigoDivisas", c.Divisa);
    x.FormaPago = nombre("FormasPago", "CodigoFormasPago", c.FormaPago);
    x.AgenciaTTe = nombre("AgenciasTte", "CodigoAgenciasTte", c.AgenciaTTe);
    x.Almacen = nombre("Almacenes", "CodigoAlmacenes", c.Almacen);
    // A header cost centre of 0 falls back to the line's; when both are 0 no query runs and the
    // name stays empty.
    if (const qint32 centro = c.CentroCoste != 0 ? c.CentroCoste : CentroCosteLinea; centro != 0)
        x.CentroCoste = nombre("CentrosCoste", "CodigoCentrosCoste", centro);
    x.Gasto = nombre("Gastos", "CodigoGasto", c.Gasto);
    x.FechaFactura = Fecha(c.FechaFra);
    x.FechaAlbaran = Fecha(c.FechaAlb);
    // A header not yet saved has no key and so no totals row; when the row is missing, Ajuste also
    // stays 0.
    if (c.Documento > 0) {
        const auto a = filas::Consulta(t, {QStringLiteral("select Ajuste from TotCompras where Documento = :InDocumento")},
                                       {{QStringLiteral("InDocumento"), fb::Value(c.Documento)}});
        if (!a.empty()) x.Ajuste = a.front().N("AJUSTE");
    }
    return x;
}
