/*
 * Stateless helpers for the remittance bank-data dialog. Bancos reads every VBanco row ordered by
 * code. Numero, FechaValida and Rechazo only check typed text and never touch the database.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/DatosRemesa.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/tesoreria/FilasTesoreria.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString DatosRemesa::kFechaNoValida = QStringLiteral("Fecha No Valida ...");
const QString DatosRemesa::kDatosIncorrectos = QStringLiteral("Datos Incorrectos ...");

std::vector<DatosRemesa::Banco> DatosRemesa::Bancos(fb::Attachment& Db) {
    std::vector<Banco> r;
    for (auto& [codigo, nombre] :
         FilasTesoreria::CodigosYNombres(Db, {QStringLiteral("select CodigoBanco, Denominacion from VBanco"),
                                              QStringLiteral("order by CodigoBanco")}))
        r.push_back({codigo, nombre});
    return r;
}

// Examples: " 12 " gives 12, while "12a" and "" give 0.
qint32 DatosRemesa::Numero(const QString& Texto) {
    bool ok = false;
    const qint32 n = Texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Slashes and spaces are removed and exactly six characters must remain. PonBarrasFecha then puts
// the slashes back before EsFecha judges the date.
bool DatosRemesa::FechaValida(const QString& Texto) {
    QString f = Texto;
    f.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return f.size() == 6 && FuncionesFechas::EsFecha(FuncionesFechas::PonBarrasFecha(f));
}

QString DatosRemesa::Rechazo(const QString& Fecha, const QString& Tesoreria) {
    QString f = Fecha;
    f.remove(QLatin1Char('/'));
    // A date field holding only slashes, or a blank account, is rejected as incorrect data before
    // the date itself is checked.
    if (f.trimmed().isEmpty() || Tesoreria.trimmed().isEmpty()) return kDatosIncorrectos;
    if (!FechaValida(Fecha)) return kFechaNoValida;
    return QString();
}
