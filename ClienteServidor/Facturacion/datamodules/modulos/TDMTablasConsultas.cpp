// The lookups of the master-tables module. Each runs on the private statement of its dataset and
// ends that statement's transaction on every path; a database error gives the lookup's safe
// answer instead of reaching the caller.
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The first column of a one-value lookup on conjunto's private statement; the result is left as
// it was when the lookup fails, and emptied when no row matches.
void LeeTexto(TIBDataGet& conjunto, const QStringList& sql, const QString& parametro, int codigo, QString& resultado) {
    try {
        conjunto.PreparaSQL();
        fb::TransactionGuard lectura(conjunto.TRSQLInterno);
        conjunto.IBSQLInterno.setSql(sql);
        conjunto.IBSQLInterno.param(parametro).setInteger(codigo);
        conjunto.IBSQLInterno.execQuery();
        resultado = conjunto.IBSQLInterno.eof() ? QString() : conjunto.IBSQLInterno.field(0).asString();
    } catch (const fb::Error& e) {
        qCWarning(lcModulos) << "Consulta de" << conjunto.NombreTabla << codigo << "sin leer:" << e.what();
    }
}

}  // namespace

bool TDMTablas::ExisteMatricula(const QString& matricula) {
    bool existe = false;
    try {
        FVehiculo.PreparaSQL();
        fb::TransactionGuard lectura(FVehiculo.TRSQLInterno);
        FVehiculo.IBSQLInterno.setSql(QStringList{QStringLiteral("Select CodigoFlota From Vehiculo"),
                                                  QStringLiteral("Where Matricula = :InMatricula")});
        FVehiculo.IBSQLInterno.param(QStringLiteral("InMatricula")).setString(matricula);
        FVehiculo.IBSQLInterno.execQuery();
        if (!FVehiculo.IBSQLInterno.eof()) existe = TIBFunciones::VarToReal(FVehiculo.IBSQLInterno.field(0)) != 0;
    } catch (const fb::Error& e) {
        qCWarning(lcModulos) << "Matrícula" << matricula << "sin comprobar:" << e.what();
        existe = false;
    }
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
    resultado = serie + QStringLiteral("00000");
    try {
        FInformacion.PreparaSQL();
        fb::TransactionGuard lectura(FInformacion.TRSQLInterno);
        FInformacion.IBSQLInterno.clear();
        FInformacion.IBSQLInterno.setSql(QStringList{QStringLiteral("select Max( Orden ) From Informacion"),
                                                     QStringLiteral("where Orden starting with :InSerie")});
        FInformacion.IBSQLInterno.param(QStringLiteral("InSerie")).setString(serie);
        FInformacion.IBSQLInterno.execQuery();
        if (!FInformacion.IBSQLInterno.eof()) {
            const QString maximo = FInformacion.IBSQLInterno.field(0).asString();
            if (!maximo.isEmpty()) resultado = maximo;
        }
    } catch (const fb::Error& e) {
        qCWarning(lcModulos) << "Última información de la serie" << serie << "sin leer:" << e.what();
    }
}
