/*
 * Keeps the credit-risk files of customer invoices in table RiesgoCliente. SentenciaLista and
 * SentenciaFiltro build the list statements, and AplicaFiltro swaps the filtered one onto the
 * dataset. A file is saved in steps: CompletaFila gives a new row its key, FicheroTecleado takes
 * the typed row, and GrabaFichero writes it in one transaction of its own. When numbering,
 * GrabaFichero takes the series lock and draws the number again from the highest stored, through
 * the same Maximo that SiguienteExpediente uses for its preview. Nombre serves both name lookups.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/ExpedientesRiesgo.h"

#include <QDateTime>
#include <QStringList>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/CerrojoNumeracion.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FilasTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

// kFechaNoCorrecta is the message SentenciaFiltro throws for a date that cannot be completed.
const QString ExpedientesRiesgo::kDivisaNoValida = QStringLiteral("Divisa No Valida");
const QString ExpedientesRiesgo::kFechaNoCorrecta = QStringLiteral("Fecha No Correcta ...");

namespace {

// The lock row of a series' files.
QString ClaseCerrojo(QChar Serie) { return QStringLiteral("RC") + Serie; }

// Reads the highest file number that starts with the series character, in the caller's
// transaction. When there is none, it returns the series plus "00000"; for example, series 'A'
// gives "A00000", which SiguienteDocumento then advances.
QString Maximo(fb::Attachment& db, fb::Transaction& tr, QChar Serie) {
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{QStringLiteral("select Max( Expediente  ) From RiesgoCliente"),
                         QStringLiteral("where Expediente starting with :InSerie")});
    s.param(QStringLiteral("InSerie")).setString(QString(Serie));
    s.execQuery();
    // Max over no matching rows yields one row holding null, so eof and null are both treated as
    // no number.
    const QString maximo = s.eof() || s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
    s.close();
    return maximo.isEmpty() ? QString(Serie) + QStringLiteral("00000") : maximo;
}

// Shared by both name lookups, each in a short read transaction of its own. The SQL must bind
// :InCodigo and select the name as its second column. Nothing is returned when no row matches.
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

SentenciaSQL ExpedientesRiesgo::SentenciaLista() {
    SentenciaSQL s;
    s << QStringLiteral("select * ") << QStringLiteral("  from RiesgoCliente")
      << QStringLiteral("where z(Cliente) <> 0") << QStringLiteral("/*starter at*/ and Primario >= :InPrimario")
      << QStringLiteral("Order By Primario");
    s.Parametro(QStringLiteral("InPrimario"), fb::Value(0.0));
    return s;
}

SentenciaSQL ExpedientesRiesgo::SentenciaFiltro(const TFiltroRiesgo& f, const QString& Periodo) {
    SentenciaSQL s;
    // Adds one bound range clause. The comparison follows the last letter of the parameter name:
    // "FacturaD" gives "Factura >= :InFacturaD", and "ExpedienteH" gives "Expediente <=
    // :InExpedienteH". A blank value is replaced by the default given in vacio.
    const auto texto = [&](const QString& columna, const QString& nombre, const QString& valor, const char* vacio) {
        s << QStringLiteral("   and %1 %2 :%3")
                 .arg(columna, nombre.endsWith(QLatin1Char('D')) ? QStringLiteral(">=") : QStringLiteral("<="),
                      QStringLiteral("In") + nombre);
        const QString v = valor.trimmed().isEmpty() ? QLatin1String(vacio) : valor.trimmed();
        s.Parametro(QStringLiteral("In") + nombre, fb::Value(v));
    };
    // A date pair is added only when both ends are typed. Each end is completed against the period
    // and bound at midnight. An end that cannot be completed throws kFechaNoCorrecta, and the
    // statement being built is lost.
    const auto fechas = [&](const QString& columna, const QString& nombre, const QString& d, const QString& h) {
        if (d.trimmed().isEmpty() || h.trimmed().isEmpty()) return;
        for (const auto& [sufijo, valor, op] : {std::tuple{"D", d, ">="}, std::tuple{"H", h, "<="}}) {
            const QDate dia = FechasCompras::Completa(valor.trimmed(), Periodo);
            if (!dia.isValid()) throw fb::Error(kFechaNoCorrecta);
            const QString parametro = QStringLiteral("In") + nombre + QLatin1String(sufijo);
            s << QStringLiteral("   and %1 %2 :%3").arg(columna, QLatin1String(op), parametro);
            s.Parametro(parametro, fb::Value(QDateTime(dia, QTime(0, 0))));
        }
    };
    // This line must come first because it holds the only "where". Every later clause starts with
    // "and".
    s << QStringLiteral("select * ") << QStringLiteral("  from RiesgoCliente")
      << QStringLiteral(" where Expediente >= :InExpedienteD");
    // The from-number is bound here rather than through texto because its clause is the "where"
    // line.
    s.Parametro(QStringLiteral("InExpedienteD"),
                fb::Value(f.ExpedienteD.trimmed().isEmpty() ? QStringLiteral("000001") : f.ExpedienteD.trimmed()));
    texto(QStringLiteral("Expediente"), QStringLiteral("ExpedienteH"), f.ExpedienteH, "Z99999");
    texto(QStringLiteral("Factura"), QStringLiteral("FacturaD"), f.FacturaD, "000001");
    texto(QStringLiteral("Factura"), QStringLiteral("FacturaH"), f.FacturaH, "Z99999");
    fechas(QStringLiteral("FechaFra"), QStringLiteral("FechaFactura"), f.FechaFacturaD, f.FechaFacturaH);
    // The customer range is used only when both ends are nonzero; one end alone adds nothing.
    if (f.ClienteD != 0 && f.ClienteH != 0) {
        s << QStringLiteral("   and Cliente >= :InClienteD") << QStringLiteral("   and Cliente <= :InClienteH");
        s.Parametro(QStringLiteral("InClienteD"), fb::Value(qint64(f.ClienteD)));
        s.Parametro(QStringLiteral("InClienteH"), fb::Value(qint64(f.ClienteH)));
    }
    fechas(QStringLiteral("VencimientoFra"), QStringLiteral("VtoFactura"), f.VtoFacturaD, f.VtoFacturaH);
    fechas(QStringLiteral("VencimientoFin1"), QStringLiteral("Vto1"), f.Vto1D, f.Vto1H);
    fechas(QStringLiteral("VencimientoFin2"), QStringLiteral("Vto2"), f.Vto2D, f.Vto2H);
    if (!f.Banco.trimmed().isEmpty()) {
        // The typed bank is trimmed and compared with the stored bank passed through TrimM.
        s << QStringLiteral("   and TrimM( Banco ) = :InBanco");
        s.Parametro(QStringLiteral("InBanco"), fb::Value(f.Banco.trimmed()));
    }
    fechas(QStringLiteral("FechaReembolso"), QStringLiteral("FechaReembolso"), f.FechaReembolsoD, f.FechaReembolsoH);
    // The paging marker and the key order go last, after every filter clause.
    s << QStringLiteral("/*starter at*/ and Primario >= :InPrimario") << QStringLiteral("Order By Primario");
    s.Parametro(QStringLiteral("InPrimario"), fb::Value(0.0));
    return s;
}

void ExpedientesRiesgo::AplicaFiltro(TIBDataGet& Riesgos, const TFiltroRiesgo& Filtro, const QString& Periodo) {
    // The statement is built before NuevaSelect, so a bad date throws while the dataset still
    // holds its old select.
    const SentenciaSQL s = SentenciaFiltro(Filtro, Periodo);
    Riesgos.NuevaSelect();
    AsignaSentencia(Riesgos, s);
}

// A blank value counts as "000000". The series character is returned only when characters 2 to 6
// read as 0: "B00000" gives 'B', "B00012" gives nothing, and a blank gives '0'.
std::optional<QChar> ExpedientesRiesgo::SeriePedida(const QString& Valor) {
    const QString v = Valor.trimmed().isEmpty() ? QStringLiteral("000000") : Valor.trimmed();
    if (FuncionesTexto::TextoToEntero(v.mid(1, 5)) != 0) return std::nullopt;
    return v.at(0);
}

// This is a preview only. The read transaction ends on return and reserves nothing, so
// GrabaFichero draws the number again when Numerado.
QString ExpedientesRiesgo::SiguienteExpediente(QChar Serie) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    return FuncionesTexto::SiguienteDocumento(Maximo(db, g.transaction(), Serie));
}

void ExpedientesRiesgo::CompletaFila(TIBDataGet& Ficheros) {
    // Only a row being inserted gets a key; an edited row keeps the key it was read with.
    if (Ficheros.state() != fb::DataSetState::Insert) return;
    TDMProcesosConta& procesos = DMProcesosConta();
    Ficheros.fieldByName(QStringLiteral("Primario")).setValue(claves::NuevaConfirmada(procesos.SPNuevoRiesgoCliente));
}

negocio::FilaTecleada ExpedientesRiesgo::FicheroTecleado(TIBDataGet& Ficheros) {
    return negocio::FilaDe(Ficheros, negocio::ColumnasDeclaradas(DMTeso().FRiesgoCliente), QStringLiteral("Primario"),
                           true);
}

QString ExpedientesRiesgo::GrabaFichero(negocio::FilaTecleada Fichero, bool Numerado) {
    fb::Attachment& db = DMFactu().DataFactu;
    const QString actual = Fichero.Valor(QStringLiteral("Expediente")).asString().trimmed();
    // The series is the first character of the typed number, or '0' when the number is blank.
    const QChar serie = actual.isEmpty() ? QLatin1Char('0') : actual.at(0);
    // Crea is called on the attachment before the save's transaction is opened. Toma then takes
    // the lock inside that transaction.
    if (Numerado) CerrojoNumeracion::Crea(db, ClaseCerrojo(serie), 0);
    fb::TransactionGuard g(db);
    if (Numerado) {
        // Held until the commit: another workstation numbering the series meets it.
        CerrojoNumeracion::Toma(db, g.transaction(), ClaseCerrojo(serie), 0);
        // The number is redrawn from the highest stored while the lock is held, and it replaces
        // whatever number the row carried.
        Fichero.Pon(QStringLiteral("Expediente"),
                    fb::Value(FuncionesTexto::SiguienteDocumento(Maximo(db, g.transaction(), serie))));
    }
    // If the write throws, commit is never reached, so the guard ends uncommitted.
    FilasTesoreria::EscribeFila(g.transaction(), QStringLiteral("RiesgoCliente"), Fichero);
    g.commit();
    // Returns the number as written, which differs from the typed one when it was redrawn.
    return Fichero.Valor(QStringLiteral("Expediente")).asString();
}

std::optional<QString> ExpedientesRiesgo::NombreCliente(qint32 Codigo) {
    return Nombre({QStringLiteral("select Codigo, Denominacion from VClientes"),
                   QStringLiteral(" where Codigo = :InCodigo")},
                  Codigo);
}

std::optional<QString> ExpedientesRiesgo::NombreDivisa(qint32 Codigo) {
    return Nombre({QStringLiteral("Select CodigoDivisas, Denominacion From Divisas"),
                   QStringLiteral("Where CodigoDivisas = :InCodigo")},
                  Codigo);
}
