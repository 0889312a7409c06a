/*
 * Serves the customer-risk files on RiesgoCliente: the list query, the series a typed number asks
 * for, the next number of a series, and completing a row before post. New keys come from
 * SPNuevoRiesgoCliente in the process module's transaction, which is committed at once. Numbering
 * takes the series' lock in the dataset's own transaction, so the lock lasts until that
 * transaction ends, and SueltaCerrojo releases it by rolling back retaining. Customer and currency
 * names are read in short transactions of their own.
 */
#include "ClienteServidor/Facturacion/negocio/ExpedientesRiesgo.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "ClienteServidor/Facturacion/negocio/CerrojoNumeracion.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString ExpedientesRiesgo::kDivisaNoValida = QStringLiteral("Divisa No Valida");

namespace {

// The lock row of a series' files.
QString ClaseCerrojo(QChar Serie) { return QStringLiteral("RC") + Serie; }

// Read in the given transaction, so rows it has already written count; an empty series gives Serie
// followed by "00000".
QString Maximo(fb::Attachment& db, fb::Transaction& tr, QChar Serie) {
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{QStringLiteral("select Max( Expediente  ) From RiesgoCliente"),
                         QStringLiteral("where Expediente starting with :InSerie")});
    s.param(QStringLiteral("InSerie")).setString(QString(Serie));
    s.execQuery();
    const QString maximo = s.eof() || s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
    s.close();
    return maximo.isEmpty() ? QString(Serie) + QStringLiteral("00000") : maximo;
}

// The name is column 1 of the first row. A code with no row gives nullopt, so callers can tell it
// from an empty name.
std::optional<QString> Nombre(const QStringList& sql, qint32 Codigo) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(sql);
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.execQuery();
    std::optional<QString> r;
    if (!s.eof()) r = s.field(1).asString().trimmed();
    s.close();
    return r;
}

}  // namespace

// Only rows with a nonzero customer are listed, in Primario order, from InPrimario on; that
// parameter starts at 0.
SentenciaSQL ExpedientesRiesgo::SentenciaLista() {
    SentenciaSQL s;
    s << QStringLiteral("select * ") << QStringLiteral("  from RiesgoCliente") << QStringLiteral("where z(Cliente) <> 0")
      << QStringLiteral("/*starter at*/ and Primario >= :InPrimario") << QStringLiteral("Order By Primario");
    s.Parametro(QStringLiteral("InPrimario"), fb::Value(0.0));
    return s;
}

// A blank value is read as "000000". A series is returned only when characters 2 to 6 read as the
// integer 0: "B00000" gives 'B', while "B00012" gives nullopt.
std::optional<QChar> ExpedientesRiesgo::SeriePedida(const QString& Valor) {
    const QString v = Valor.trimmed().isEmpty() ? QStringLiteral("000000") : Valor.trimmed();
    if (FuncionesTexto::TextoToEntero(v.mid(1, 5)) != 0) return std::nullopt;
    return v.at(0);
}

// Read without the series' lock, so the result is only a proposal.
QString ExpedientesRiesgo::SiguienteExpediente(QChar Serie) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    return FuncionesTexto::SiguienteDocumento(Maximo(db, g.transaction(), Serie));
}

// On insert, the key is taken and committed before the row posts, so it is spent even if the post
// fails. When Numerado is set, the series is the number's first character, or '0' when the number
// is blank. The next number is computed under the lock, in the dataset's transaction.
void ExpedientesRiesgo::CompletaFila(TIBDataGet& Ficheros, bool Numerado) {
    if (Ficheros.state() == fb::DataSetState::Insert) {
        TDMProcesosConta& procesos = DMProcesosConta();
        fb::TransactionGuard g(procesos.TrProcesosConta);
        procesos.SPNuevoRiesgoCliente.ExecProc();
        const fb::Value clave = procesos.SPNuevoRiesgoCliente.Salida(QStringLiteral("COD"));
        g.commit();
        Ficheros.fieldByName(QStringLiteral("Primario")).setValue(clave);
    }
    if (!Numerado) return;
    fb::Field& expediente = Ficheros.fieldByName(QStringLiteral("Expediente"));
    const QString actual = expediente.asString().trimmed();
    const QChar serie = actual.isEmpty() ? QLatin1Char('0') : actual.at(0);
    fb::Attachment& db = DMFactu().DataFactu;
    // Crea is called on the database before the lock is taken in the row's transaction.
    CerrojoNumeracion::Crea(db, ClaseCerrojo(serie), 0);
    fb::Transaction& tr = *Ficheros.transaction();
    // The lock must be taken in the transaction that will post the row, so that transaction is
    // started here if idle.
    if (!tr.active()) tr.start();
    // Held until the post's commit: another workstation numbering the series meets it.
    CerrojoNumeracion::Toma(db, tr, ClaseCerrojo(serie), 0);
    const QString siguiente = FuncionesTexto::SiguienteDocumento(Maximo(db, tr, serie));
    // The field is written only when the number changes.
    if (siguiente != actual) expediente.setString(siguiente);
}

// Rolling back retaining undoes the transaction's work, the lock included, but keeps the
// transaction for the dataset; nothing happens when there is none or it is idle.
void ExpedientesRiesgo::SueltaCerrojo(TIBDataGet& Ficheros) {
    fb::Transaction* tr = Ficheros.transaction();
    if (tr && tr->active()) tr->rollbackRetaining();
}

std::optional<QString> ExpedientesRiesgo::NombreCliente(qint32 Codigo) {
    return Nombre({QStringLiteral("select Codigo, Denominacion from VClientes"), QStringLiteral(" where Codigo = :InCodigo")},
                  Codigo);
}

std::optional<QString> ExpedientesRiesgo::NombreDivisa(qint32 Codigo) {
    return Nombre({QStringLiteral("Select CodigoDivisas, Denominacion From Divisas"),
                   QStringLiteral("Where CodigoDivisas = :InCodigo")},
                  Codigo);
}
