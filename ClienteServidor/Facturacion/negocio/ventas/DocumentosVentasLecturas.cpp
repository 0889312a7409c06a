// The reads the sales screen's commands make of a stored document, each in a read of its own
// that it rolls back; a failed read throws.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

std::vector<double> DocumentosVentas::ClavesDesde(double Documento, double Primario) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard lectura(db);  // a read: rolled back on the way out
    fb::Statement q(&db, &lectura.transaction());
    q.setSql(QStringList{QStringLiteral("select Primario from LinVentas"), QStringLiteral("where Primario >= :InPrimario"),
                         QStringLiteral("  and Documento = :InDocumento"), QStringLiteral("  order by Primario")});
    q.param(QStringLiteral("InPrimario")).setDouble(Primario);
    q.param(QStringLiteral("InDocumento")).setDouble(Documento);
    std::vector<double> claves;
    for (q.execQuery(); !q.eof(); q.next()) claves.push_back(q.field(0).asDouble());
    return claves;
}

// The invoice and delivery-note numbers of a header in the given period whose lines carry the
// delivery note, or nothing when none match. The query has no order by, so when several lines or
// headers match, the database decides which row comes first. Only that first row is used.
std::optional<DocumentosVentas::TCabeceraAlbaranLinea> DocumentosVentas::CabeceraDeAlbaranLinea(const QString& Albaran,
                                                                                                const QString& Periodo) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard lectura(db);  // a read: rolled back on the way out
    fb::Statement q(&db, &lectura.transaction());
    q.setSql(QStringList{QStringLiteral("select CV.Factura, CV.Albaran from CabVentas CV, LinVentas LV"),
                         QStringLiteral(" where CV.Documento = LV.Documento"), QStringLiteral("   and LV.Albaran = :InAlbaran"),
                         QStringLiteral("   and CV.Periodo = :InPeriodo")});
    q.param(QStringLiteral("InAlbaran")).setString(Albaran);
    q.param(QStringLiteral("InPeriodo")).setString(Periodo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    // Both numbers are trimmed of surrounding spaces before they go into the result.
    TCabeceraAlbaranLinea c{q.field(0).asString().trimmed(), q.field(1).asString().trimmed()};
    q.close();
    return c;
}

// The left join still finds a header that has no TotVentas row. Contabilizada and DocumentoCerrado
// are then read from null columns. Nothing is returned only when the header itself is absent.
std::optional<DocumentosVentas::TEstadoCabecera> DocumentosVentas::EstadoCabecera(double Documento) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard lectura(db);  // a read: rolled back on the way out
    fb::Statement q(&db, &lectura.transaction());
    q.setSql(QStringList{QStringLiteral("select CV.Factura, CV.FechaFra, CV.Periodo,"),
                         QStringLiteral("       TV.Contabilizada, TV.DocumentoCerrado"), QStringLiteral("  from CabVentas CV"),
                         QStringLiteral("  left join TotVentas TV on TV.Documento = CV.Documento"),
                         QStringLiteral(" where CV.Documento = :InDocumento")});
    q.param(QStringLiteral("InDocumento")).setDouble(Documento);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TEstadoCabecera e;
    e.Factura = q.field(0).asString().trimmed();
    // A null invoice date leaves FechaFra as TEstadoCabecera gives it by default.
    if (!q.field(1).isNull()) e.FechaFra = q.field(1).asDate();
    e.Periodo = q.field(2).asString().trimmed();
    e.Contabilizada = q.field(3).asString().trimmed();
    e.DocumentoCerrado = q.field(4).asString().trimmed();
    q.close();
    return e;
}
