// Numbering, existence checks, next codes and names of the production module.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The period condition is appended last, after the series condition.
QStringList ConPeriodo(const QStringList& lineas) {
    return lineas + QStringList{QStringLiteral("  and Periodo = :InPeriodo")};
}

}  // namespace

// For example, with series "A" and no matching rows, Max yields nothing and the answer is
// "A00000". With "A00041" as the highest, that value is returned. The caller adds one in both
// cases.
QString TDMProdu::UltimoNumero(TIBDataGet& Conjunto, const QStringList& Lineas, const QString& Serie) {
    QString ultimo;
    try {
        Conjunto.PreparaSQL();
        fb::TransactionGuard lectura(Conjunto.TRSQLInterno);  // a read: rolled back on the way out
        fb::Statement& s = Conjunto.IBSQLInterno;
        s.setSql(Lineas);
        s.param(QStringLiteral("InSerie")).setString(Serie);
        // Only lists built with ConPeriodo carry InPeriodo; for them the working period comes from
        // TAp.
        if (s.hasParam(QStringLiteral("InPeriodo"))) s.param(QStringLiteral("InPeriodo")).setString(TAp().Periodo);
        s.execQuery();
        const QString maximo = s.eof() ? QString() : s.field(0).asString();
        ultimo = maximo.isEmpty() ? Serie + QStringLiteral("00000") : maximo;
    } catch (const fb::Error& e) {
        // Empty: the caller proposes no number.
        qCWarning(lcModulos) << "Último número de" << Serie << "sin leer:" << e.message();
        // Anything assigned before the error is cleared, so the caller always receives either a
        // complete number or empty text.
        ultimo.clear();
    }
    return ultimo;
}

QString TDMProdu::UltimoInOrden(const QString& Serie) {
    return UltimoNumero(FProduccion,
                        {QStringLiteral("select Max( InOrden ) From Produccion"),
                         QStringLiteral("where InOrden starting with :InSerie")},
                        Serie);
}

QString TDMProdu::UltimoExOrden(const QString& Serie) {
    return UltimoNumero(FProduccion,
                        {QStringLiteral("select Max( ExOrden ) From Produccion"),
                         QStringLiteral("where ExOrden starting with :InSerie")},
                        Serie);
}

QString TDMProdu::UltimoPartePro(const QString& Serie) {
    return UltimoNumero(FPartesPro,
                        {QStringLiteral("select Max( Parte ) From PartesPro"),
                         QStringLiteral("where Parte starting with :InSerie")},
                        Serie);
}

QString TDMProdu::UltimaSalidaTerceros(const QString& Serie) {
    return UltimoNumero(FCabTerceros,
                        ConPeriodo({QStringLiteral("select Max( Salida ) From CabTerceros"),
                                    QStringLiteral("where Salida starting with :InSerie")}),
                        Serie);
}

QString TDMProdu::UltimaEntradaTerceros(const QString& Serie) {
    return UltimoNumero(FCabTerceros,
                        ConPeriodo({QStringLiteral("select Max( Entrada ) From CabTerceros"),
                                    QStringLiteral("where Entrada starting with :InSerie")}),
                        Serie);
}

// Errors are caught here, but the answer then counts the number as taken.
bool TDMProdu::ExisteNumero(TIBDataGet& Conjunto, const QStringList& Lineas, const QString& Parametro,
                            const QString& Numero) {
    bool existe = true;  // a failed lookup must not let a duplicate number through
    try {
        Conjunto.PreparaSQL();
        fb::TransactionGuard lectura(Conjunto.TRSQLInterno);  // a read: rolled back on the way out
        fb::Statement& s = Conjunto.IBSQLInterno;
        s.setSql(Lineas);
        s.param(Parametro).setString(Numero);
        s.execQuery();
        // Any row at all means the number is taken; the rows are not looked at.
        existe = !s.eof();
    } catch (const fb::Error& e) {
        qCWarning(lcModulos) << "Existencia del número" << Numero << "sin comprobar:" << e.message();
        existe = true;
    }
    return existe;
}

bool TDMProdu::ExisteSalidaTerceros(const QString& Salida) {
    return ExisteNumero(FCabTerceros,
                        {QStringLiteral("Select Salida From CabTerceros"), QStringLiteral("Where Salida = :InSalida")},
                        QStringLiteral("InSalida"), Salida);
}

bool TDMProdu::ExisteEntradaTerceros(const QString& Entrada) {
    return ExisteNumero(FCabTerceros,
                        {QStringLiteral("Select Entrada From CabTerceros"),
                         QStringLiteral("Where Entrada = :InEntrada")},
                        QStringLiteral("InEntrada"), Entrada);
}

// Returns CodigoFormato itself when found, since field 0 is that column.
qint32 TDMProdu::ExisteFormatoPro(qint32 CodigoFormato, qint32 Cliente) {
    // Errors reach the caller, with the transaction ended.
    FFormatosPro.PreparaSQL();
    fb::TransactionGuard lectura(FFormatosPro.TRSQLInterno);
    fb::Statement& s = FFormatosPro.IBSQLInterno;
    s.setSql(QStringList{QStringLiteral("Select CodigoFormato, Cliente from FormatosPro"),
                         QStringLiteral("Where CodigoFormato = :InCodigoFormato"),
                         QStringLiteral("  and Cliente = :InCliente")});
    s.param(QStringLiteral("InCodigoFormato")).setInteger(CodigoFormato);
    s.param(QStringLiteral("InCliente")).setInteger(Cliente);
    s.execQuery();
    return s.eof() ? 0 : s.field(0).asInteger();
}

// This method has no catch, so errors reach the caller. Max returns one row even on an empty
// table, and that row's value goes to asInteger. The eof case stands for 0, so a highest code of 7
// gives 8.
qint32 TDMProdu::SiguienteCodigo(TIBDataGet& Conjunto, const QString& Linea) {
    Conjunto.PreparaSQL();
    fb::TransactionGuard lectura(Conjunto.TRSQLInterno);
    fb::Statement& s = Conjunto.IBSQLInterno;
    s.setSql(Linea);
    s.execQuery();
    const qint32 maximo = s.eof() ? 0 : s.field(0).asInteger();
    s.close();
    // Unlike the other lookups, this one ends its transaction with a commit.
    lectura.commit();
    return maximo + 1;
}

qint32 TDMProdu::UltimaLineaPro() {
    return SiguienteCodigo(FLineasPro, QStringLiteral("Select Max( CodigoLinea ) From LineasPro"));
}

qint32 TDMProdu::UltimaMaquinaPro() {
    return SiguienteCodigo(FMaquinasPro, QStringLiteral("Select Max( CodigoMaquina ) From MaquinasPro"));
}

// Errors reach the caller. An absent code gives empty text, and the name is read by column name,
// not by position.
QString TDMProdu::SacaNombre(TIBDataGet& Conjunto, const QStringList& Lineas, qint32 Codigo) {
    Conjunto.PreparaSQL();
    fb::TransactionGuard lectura(Conjunto.TRSQLInterno);  // a read: rolled back on the way out
    fb::Statement& s = Conjunto.IBSQLInterno;
    s.setSql(Lineas);
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.execQuery();
    return s.eof() ? QString() : s.field(QStringLiteral("Denominacion")).asString();
}

QString TDMProdu::SacaNombreLineaPro(qint32 Codigo) {
    return SacaNombre(FLineasPro,
                      {QStringLiteral("Select CodigoLinea, Denominacion from LineasPro"),
                       QStringLiteral("Where CodigoLinea = :InCodigo")},
                      Codigo);
}

QString TDMProdu::SacaNombreMaquinaPro(qint32 Codigo) {
    return SacaNombre(FMaquinasPro,
                      {QStringLiteral("Select CodigoMaquina, Denominacion from MaquinasPro"),
                       QStringLiteral("Where CodigoMaquina = :InCodigo")},
                      Codigo);
}
