// The lookups of the master-tables module. Each runs on the private statement of its dataset and
// ends that statement's transaction on every path. No row is an answer; a failed read throws, for
// the command that asked to show.
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The first column of a one-value lookup on conjunto's private statement; emptied when no row
// matches, left as it was when the read fails.
void LeeTexto(TIBDataGet& conjunto, const QStringList& sql, const QString& parametro, int codigo, QString& resultado) {
    conjunto.PreparaSQL();
    fb::TransactionGuard lectura(conjunto.TRSQLInterno);
    conjunto.IBSQLInterno.setSql(sql);
    conjunto.IBSQLInterno.param(parametro).setInteger(codigo);
    conjunto.IBSQLInterno.execQuery();
    resultado = conjunto.IBSQLInterno.eof() ? QString() : conjunto.IBSQLInterno.field(0).asString();
}

}  // namespace

bool TDMTablas::ExisteMatricula(const QString& matricula) {
    bool existe = false;
    FVehiculo.PreparaSQL();
    fb::TransactionGuard lectura(FVehiculo.TRSQLInterno);
    FVehiculo.IBSQLInterno.setSql(QStringList{QStringLiteral("Select CodigoFlota From Vehiculo"),
                                              QStringLiteral("Where Matricula = :InMatricula")});
    FVehiculo.IBSQLInterno.param(QStringLiteral("InMatricula")).setString(matricula);
    FVehiculo.IBSQLInterno.execQuery();
    if (!FVehiculo.IBSQLInterno.eof()) existe = TIBFunciones::VarToReal(FVehiculo.IBSQLInterno.field(0)) != 0;
    return existe;
}

void TDMTablas::SacaDenominacionReferencia(int referencia, QString& resultado) {
    LeeTexto(FReferenciasClientes,
             {QStringLiteral("select Denominacion from ReferenciasClientes"),
              QStringLiteral("where CodigoReferenciasClientes = :InReferencia")},
             QStringLiteral("InReferencia"), referencia, resultado);
}

void TDMTablas::SacaNombreChico(int chico, QString& resultado) {
    LeeTexto(FChicos,
             {QStringLiteral("select Nombre from Chicos"), QStringLiteral("where CodigoChico = :InCodigoChico")},
             QStringLiteral("InCodigoChico"), chico, resultado);
}

void TDMTablas::UltimaInformacion(const QString& serie, QString& resultado) {
    // The numbering pattern: the highest order of the series, or the series and "00000".
    // A failed read throws: "00000" would start the series again.
    FInformacion.PreparaSQL();
    fb::TransactionGuard lectura(FInformacion.TRSQLInterno);
    FInformacion.IBSQLInterno.clear();
    FInformacion.IBSQLInterno.setSql(QStringList{QStringLiteral("select Max( Orden ) From Informacion"),
                                                 QStringLiteral("where Orden starting with :InSerie")});
    FInformacion.IBSQLInterno.param(QStringLiteral("InSerie")).setString(serie);
    FInformacion.IBSQLInterno.execQuery();
    QString maximo;
    if (!FInformacion.IBSQLInterno.eof()) maximo = FInformacion.IBSQLInterno.field(0).asString();
    resultado = maximo.isEmpty() ? serie + QStringLiteral("00000") : maximo;
}
