/*
 * Serves the small reads shared by the ticket prints. The field readers return empty text or 0
 * instead of failing when the set is closed, empty, lacks the field or holds null. The table item
 * and the telesales fields are separate single-value queries through filas::LeeTexto. Reabre and
 * Rebobina get the work sets ready before another pass or copy.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/LecturasTicket.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace LecturasTicket {

QString Texto(const fb::DataSet& ds, const QString& campo) {
    // The field is looked up only on an active, non-empty set, so a closed set or one without rows
    // gives nothing.
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(campo) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

double Numero(const fb::DataSet& ds, const QString& campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(campo) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

bool EsSi(const QString& Valor) { return Valor.trimmed() == QLatin1String("Si"); }

QString ItemMesa(fb::Attachment& Db, const fb::DataSet& Cabecera) {
    // Example: Mesa 7 reads the item "MESATACTIL07", and Mesa 123 reads "MESATACTIL123", since the
    // padding only adds zeros.
    const int mesa = static_cast<int>(Numero(Cabecera, QStringLiteral("Mesa")));
    return filas::LeeTexto(Db,
                           {QStringLiteral("select ValorItem from Configuracion"),
                            QStringLiteral(" where CodigoItem = :InCodigoItem")},
                           {{QStringLiteral("InCodigoItem"),
                             fb::Value(QStringLiteral("MESATACTIL") + QString::number(mesa).rightJustified(2, u'0'))}});
}

bool CampoTeleventa(fb::Attachment& Db, const QString& Campo, const fb::DataSet& Cabecera, QVariant& Valor) {
    static const QStringList campos{QStringLiteral("NOMBRETELEVENTA"), QStringLiteral("DIRECCIONTELEVENTA"),
                                    QStringLiteral("POBLACIONTELEVENTA"), QStringLiteral("TELEFONOTELEVENTA")};
    static const QStringList columnas{QStringLiteral("Nombre"), QStringLiteral("Direccion"),
                                      QStringLiteral("Poblacion"), QStringLiteral("Telefono")};
    // The two lists match by position. For example, "POBLACIONTELEVENTA" is at index 2 and selects
    // Poblacion from Chicos. The match is case-sensitive.
    const qsizetype i = campos.indexOf(Campo);
    if (i < 0) return false;
    const qint64 chico = static_cast<qint64>(Numero(Cabecera, QStringLiteral("Chico")));
    // A header whose Chico is 0 or negative gives empty text without running a query.
    Valor = chico > 0 ? filas::LeeTexto(Db,
                                        {QStringLiteral("select ") + columnas.at(i) + QStringLiteral(" from Chicos"),
                                         QStringLiteral(" where CodigoChico = :InCodigoChico")},
                                        {{QStringLiteral("InCodigoChico"), fb::Value(chico)}})
                      : QString();
    return true;
}

void Reabre(TIBDataGet& Datos, const SentenciaSQL& Sentencia) {
    Datos.close();
    // The old transaction is rolled back before the sentence is assigned, so the reopen does not
    // carry over the earlier read.
    if (Datos.transaction()) fb::rollbackQuietly(*Datos.transaction());
    AsignaSentencia(Datos, Sentencia);
    Datos.open();
}

void Rebobina(FuenteDatos& Fuente) {
    // Does nothing when the source has no set or the set is closed.
    if (fb::DataSet* ds = Fuente.dataSet(); ds && ds->active()) ds->first();
}

}  // namespace LecturasTicket
