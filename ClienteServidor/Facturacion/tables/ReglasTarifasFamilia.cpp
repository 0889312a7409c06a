/*
 * Supplies what the family rate cards share: the refusal texts, the row's key as text, the save
 * steps for TarifasFamilia and a supplier look-up. Pasos fills a PasosGrabacion whose callbacks
 * the family save calls: completa fetches a new key only for an insert, reseleccion reads the row
 * back by key, and reposicion reopens the list from that key on. ExisteProveedor opens its own
 * read transaction on the billing attachment.
 */
#include "ClienteServidor/Facturacion/tables/ReglasTarifasFamilia.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace tarifasfamilia {

const QString NombreIncorrecto = QStringLiteral("Nombre Tarifa InCorrecto ...");
const QString FamiliaIncorrecta = QStringLiteral("Familia Tarifas InCorrecta ...");
const QString ProveedorIncorrecto = QStringLiteral("Código Proveedor InCorrecto ...");

QString Codigo(const TIBDataGet& tarifas) {
    // The key is read as a 64-bit integer and printed in decimal, e.g. 17 gives "17".
    return QString::number(tarifas.fieldByName(QStringLiteral("CodigoTarifa")).value().asInt64());
}

PasosGrabacion Pasos() {
    PasosGrabacion p;
    p.campoClave = QStringLiteral("CodigoTarifa");
    p.reseleccion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From TarifasFamilia"),
                           QStringLiteral("where CodigoTarifa = :InCodigo")};
    };
    p.completa = [](TIBDataGet&, bool alta, QString& codigo) {
        // An edited row keeps its key; only an insert runs the generator procedure.
        if (!alta) return;
        TDMProcesos& procesos = DMProcesos();
        procesos.Ejecuta(procesos.SPNuevoTarifasFamilia);
        // The procedure's COD output arrives as a double and is rounded to the nearest integer,
        // e.g. 41.9999 gives "42".
        codigo = QString::number(qRound64(procesos.SPNuevoTarifasFamilia.Salida(QStringLiteral("COD")).asDouble()));
    };
    p.reposicion = [](const QString&) {
        // Rows without a name are left out, and :InCodigo makes the list start at the saved key.
        return QStringList{QStringLiteral("Select * From TarifasFamilia"),
                           QStringLiteral("where Denominacion is not null"),
                           QStringLiteral("  and CodigoTarifa >= :InCodigo"), QStringLiteral("Order By CodigoTarifa")};
    };
    return p;
}

std::optional<bool> ExisteProveedor(qint32 codigo) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard lectura(db);
    fb::Statement s(&db, &lectura.transaction());
    s.setSql(
        QStringList{QStringLiteral("select Codigo from VProveedores"), QStringLiteral("where Codigo = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setInteger(codigo);
    s.execQuery();
    // Any returned row means the code exists; the statement is closed and the read transaction
    // rolled back, as nothing was written.
    const bool hay = !s.eof();
    s.close();
    lectura.rollback();
    return hay;
}

}  // namespace tarifasfamilia
