// The dataset's statement kit: private statements and transactions for one-off work, parameter
// texts and diagnostic dumps.
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"

// Commits whatever transaction the statement was on, binds it to tr, commits tr if still active
// and starts it again, so the statement comes back with empty text on a freshly started
// transaction; callers set the text next. Pending work on the old transaction is saved, not
// dropped.
void TIBDataGet::PreparaInterno(fb::Statement& s, fb::Transaction& tr, fb::Attachment* db) {
    // A dataset that was never Loaded still gets a working kit on its own database.
    if (!s.database() && db) s.setDatabase(db);
    if (!tr.database() && db) tr.setDatabase(db);
    // If s was already on tr, this commit ends tr, and the check below then finds it inactive.
    if (s.transaction() && s.transaction()->active()) s.transaction()->commit();
    s.setTransaction(&tr);
    if (tr.active()) tr.commit();
    tr.start();
    s.clear();
}

// Readies the dataset for new select lines: it closes the dataset, commits the current transaction
// and restarts it (or TRPropia instead), then empties selectSql for the caller to refill.
void TIBDataGet::NuevaSelect() {
    LimpiaPartes();
    close();
    fb::Transaction* tr = transaction();
    if (tr && tr->active()) tr->commit();
    // TRPropia replaces the current transaction only when it is attached to a database.
    if (TRPropia.database()) {
        setTransaction(&TRPropia);
        tr = &TRPropia;
    }
    if (tr) {
        // Needed when the switch to TRPropia happened: that transaction may still be active from
        // earlier use.
        if (tr->active()) tr->commit();
        tr->start();
    }
    selectSql.clear();
}

void TIBDataGet::PreparaSQL() { PreparaInterno(IBSQLInterno, TRSQLInterno, database()); }

void TIBDataGet::PreparaSQL2() { PreparaInterno(IBSQLInterno2, TRSQLInterno2, database()); }

// Same sequence as PreparaInterno, but for the query statement, whose text lives in selectSql.
void TIBDataGet::PreparaQuery() {
    if (!IBQueryInterno.database() && database()) IBQueryInterno.setDatabase(database());
    if (!TRQueryInterno.database() && database()) TRQueryInterno.setDatabase(database());
    if (IBQueryInterno.transaction() && IBQueryInterno.transaction()->active())
        IBQueryInterno.transaction()->commit();
    IBQueryInterno.setTransaction(&TRQueryInterno);
    if (TRQueryInterno.active()) TRQueryInterno.commit();
    TRQueryInterno.start();
    IBQueryInterno.selectSql.clear();
}

// Commits the transaction IBSQLInterno is on at the moment, which after TransaccionSQL2 is
// TRSQLInterno2.
void TIBDataGet::ConfirmaSQL() {
    if (IBSQLInterno.transaction() && IBSQLInterno.transaction()->active()) IBSQLInterno.transaction()->commit();
}

void TIBDataGet::ConfirmaQuery() {
    if (IBQueryInterno.transaction() && IBQueryInterno.transaction()->active())
        IBQueryInterno.transaction()->commit();
}

void TIBDataGet::TransaccionSQL() { IBSQLInterno.setTransaction(&TRSQLInterno); }

// Moves IBSQLInterno, not IBSQLInterno2, onto the second transaction.
void TIBDataGet::TransaccionSQL2() { IBSQLInterno.setTransaction(&TRSQLInterno2); }

void TIBDataGet::ListaCamposAlias(const QString& tabla, const QString& alias, QStringList& lista) {
    // Both go into the statement as names: only plain identifiers are accepted.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identificador.match(tabla).hasMatch() || !identificador.match(alias).hasMatch())
        throw fb::Error(QStringLiteral("Nombre de tabla no válido: ") + tabla);
    {
        // Own transaction and statement in a block, so both are gone before IBSQLInterno is
        // touched; only the column description is needed, hence first 1 and a rollback.
        fb::Transaction t(database());
        fb::Statement s(database(), &t);
        s.setSql(QStringLiteral("select first 1 * from ") + tabla);
        s.execQuery();
        for (const fb::Column& c : s.columns())
            lista << alias + QLatin1Char('.') + c.alias + QStringLiteral(" AS ") + alias +
                         QLatin1Char('_') + c.alias + QLatin1Char(',');
        s.close();
        t.rollback();
    }
    // Also closes the internal statement and rolls back its transaction, discarding any
    // uncommitted work on it.
    IBSQLInterno.close();
    if (IBSQLInterno.transaction() && IBSQLInterno.transaction()->active())
        IBSQLInterno.transaction()->rollback();
}

namespace {

struct Pieza {
    QString nombre;
    QString valor;
};

// "CV_Documento|12#CV_Serie|A" -> pieces of name and value.
std::vector<Pieza> Piezas(const QString& texto) {
    // Empty pieces ("##") are skipped; only the first '|' splits, so a value may hold more bars,
    // and a piece without one gets an empty value.
    std::vector<Pieza> piezas;
    for (const QString& p : texto.split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
        const qsizetype barra = p.indexOf(QLatin1Char('|'));
        if (barra < 0)
            piezas.push_back({p, QString()});
        else
            piezas.push_back({p.left(barra), p.mid(barra + 1)});
    }
    return piezas;
}

bool DelPrefijo(const Pieza& p, const QString& prefijo) {
    // Only the first two characters count, case-insensitive: "cv_Serie" matches prefix "CV".
    return p.nombre.left(2).toUpper() == prefijo.left(2).toUpper();
}

}  // namespace

void TIBDataGet::AsignaParametros(const QString& prefijo, const QString& texto) {
    // The parameter name drops three characters (prefix and separator): "CV_Documento" sets
    // Documento as text; a repeated name keeps the last value.
    for (const Pieza& p : Piezas(texto))
        if (DelPrefijo(p, prefijo)) IBSQLInterno.param(p.nombre.mid(3)).setString(p.valor);
}

void TIBDataGet::AsignaParametrosReales(const QString& prefijo, const QString& texto,
                                        const QString& parametro) {
    for (const Pieza& p : Piezas(texto)) {
        // Only the first piece whose stripped name equals parametro (case-insensitive) is set, as
        // a real; no match sets nothing.
        if (!DelPrefijo(p, prefijo) || p.nombre.mid(3).toUpper() != parametro.toUpper()) continue;
        IBSQLInterno.param(p.nombre.mid(3)).setDouble(FuncionesTexto::TextoToReal(p.valor));
        return;
    }
}

QString TIBDataGet::ValorDeLista(const QString& nombre, const QString& texto) {
    // Matches the whole name case-insensitively and returns the first value; an absent name and an
    // empty value both give an empty text.
    for (const Pieza& p : Piezas(texto))
        if (p.nombre.toUpper() == nombre.toUpper()) return p.valor;
    return QString();
}

void TIBDataGet::VuelcaSQL() {
    QFile f(core::Carpetas::temporal() + QStringLiteral("A.sql"));
    // The dump is written only if A.sql already exists in the temporary folder; each call
    // overwrites it.
    if (!f.exists()) return;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    QTextStream out(&f);
    for (const QString& l : selectSql) out << l << '\n';
}
