// Paging a TIBDataGet over its order keys. The bounds are compared column by column in the
// order's sense ("k1 > :a or (k1 = :a and k2 >= :a2)") rather than as one text of the keys run
// together: joined texts sort differently from the columns ("A"+"Z" after "AB"+"A") and would
// lose or repeat rows, numbers and dates would compare as texts, and no index could serve the
// probe. Every value goes in as a parameter.
#include "IBObjetos/core/TIBDataSource.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"

namespace {

const QString kArriba = QStringLiteral("FTopeArriba");
const QString kAbajo = QStringLiteral("FTopeAbajo");
const QString kInicio = QStringLiteral("STARTTING AT");

// The parameter of key column i for a bound ("FTopeArriba", "FTopeArriba2", ...).
QString NombreTope(const QString& parametro, int i) { return i == 0 ? parametro : parametro + QString::number(i + 1); }

bool EsDePagina(const QString& nombre) {
    return nombre.startsWith(kArriba, Qt::CaseInsensitive) || nombre.startsWith(kAbajo, Qt::CaseInsensitive);
}

// Holds the controls' signals back while a page is rebuilt; they catch up once at the end.
class Congelado {
public:
    explicit Congelado(fb::DataSet* ds) : ds_(ds) { ds_->disableControls(); }
    ~Congelado() { ds_->enableControls(); }
    Congelado(const Congelado&) = delete;
    Congelado& operator=(const Congelado&) = delete;

private:
    fb::DataSet* ds_;
};

}  // namespace

TIBDataSource::TIBDataSource(QObject* parent) : FuenteDatos(parent) {}

TIBDataSource::~TIBDataSource() {
    try {
        sonda_.close();
    } catch (const std::exception& e) {
        // Nothing else to do while being destroyed.
        qCWarning(lcCore, "Error al cerrar la consulta de páginas: %s", e.what());
    }
}

void TIBDataSource::setDataSet(TIBDataGet* ds) { FuenteDatos::setDataSet(ds); }

TIBDataGet* TIBDataSource::dataGet() const { return qobject_cast<TIBDataGet*>(dataSet()); }

fb::Value TIBDataSource::CorteFecha(const fb::Value& v) {
    if (!v.isString()) return v;
    const QString t = v.asString();
    // Only the time goes: a four-digit year ("05/01/2024") stays whole.
    if (t.size() > 8 && t[2] == QLatin1Char('/') && t[5] == QLatin1Char('/') && t.contains(QLatin1Char(' ')))
        return fb::Value(t.section(QLatin1Char(' '), 0, 0));
    return v;
}

void TIBDataSource::PonParametro(const QString& nombre, const fb::Value& valor) {
    const QString n = nombre.toUpper();
    for (Parametro& p : dados_)
        if (p.nombre == n) {
            p.valor = valor;
            return;
        }
    dados_.push_back({n, valor});
}

fb::Transaction& TIBDataSource::Transaccion() {
    TIBDataGet* ds = dataGet();
    if (!ds->transaction()) {
        if (!ds->database()) throw fb::Error(QStringLiteral("El conjunto de datos no tiene base de datos"));
        ds->setTransaction(&ds->database()->defaultTransaction());
    }
    return *ds->transaction();
}

void TIBDataSource::LeeSentencia(const QStringList& lineas) {
    lineaSelect_.clear();
    tabla_.clear();
    lineasWhere_.clear();
    condicionesInicio_.clear();
    lineaOrden_.clear();
    claves_.clear();

    bool enSelect = false, enInicio = false, enOrden = false, enWhere = true;
    for (int i = 0; i < lineas.size(); ++i) {
        const QString& linea = lineas[i];
        const QString up = linea.toUpper();
        const bool select = up.contains(QLatin1String("SELECT"));
        const bool inicio = up.contains(kInicio);
        const bool orden = up.contains(QLatin1String("ORDER"));
        const bool where = up.contains(QLatin1String("WHERE"));

        if (select)
            enSelect = true;
        else if (inicio || orden || where)
            enSelect = false;
        if (enSelect && lineaSelect_.isEmpty()) lineaSelect_ = linea;

        if (inicio)
            enInicio = true;
        else if (select || orden || where)
            enInicio = false;
        if (enInicio && !(inicio && linea.trimmed().startsWith(QLatin1String("/*")))) {  // not one put out before
            // Kept as written: upper-casing it would change the values of any literal in it.
            condicionesInicio_ << (inicio ? QStringLiteral("and ") +
                                                linea.mid(up.indexOf(kInicio) + kInicio.size()).trimmed()
                                          : linea);
        }

        if (orden)
            enOrden = true;
        else if (select || inicio || where)
            enOrden = false;
        if (enOrden && lineaOrden_.isEmpty()) lineaOrden_ = linea;

        if (i == 0) continue;
        if (inicio || orden)
            enWhere = false;
        else if (up.contains(QLatin1String("AND ")) || up.contains(QLatin1String("OR ")))
            enWhere = true;
        if (enWhere) lineasWhere_ << linea;
    }

    const QStringList palabras = lineaSelect_.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (!palabras.isEmpty()) {
        const QString ultima = palabras.last();
        const bool alias = ultima.size() <= 3 && palabras.size() >= 2 &&
                           palabras[palabras.size() - 2].compare(QLatin1String("FROM"), Qt::CaseInsensitive) != 0;
        tabla_ = alias ? palabras[palabras.size() - 2] + QLatin1Char(' ') + ultima : ultima;
    }

    QString orden = lineaOrden_;
    orden.remove(QLatin1Char(','));
    const QStringList palabrasOrden = orden.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    claves_ = palabrasOrden.mid(2, 3);
}

void TIBDataSource::Prepara() {
    TIBDataGet* ds = dataGet();
    if (!ds) throw fb::Error(QStringLiteral("La fuente de datos no tiene conjunto de datos"));
    ds->close();

    auto vivo = [](const QString& l) {
        return l.toUpper().contains(kInicio) && !l.trimmed().startsWith(QLatin1String("/*"));
    };

    // The parameters as the form left them on the dataset, then those it gave here. A statement
    // with a live starting line cannot be prepared, so it had none the form could set.
    guardados_.clear();
    if (std::none_of(ds->selectSql.cbegin(), ds->selectSql.cend(), vivo)) {
        ds->hasParam(kArriba);  // brings the statement up to date with the lines
        fb::Statement& sel = ds->selectStatement();
        for (int i = 0; i < sel.paramCount(); ++i) {
            const fb::Param& p = sel.paramAt(i);
            if (!EsDePagina(p.name())) guardados_.push_back({p.name().toUpper(), p.value()});
        }
    }

    // A statement paged before keeps its page lines: drop them so that they are not doubled.
    QStringList lineas;
    for (const QString& l : ds->selectSql) {
        const QString up = l.toUpper();
        if (!up.contains(QLatin1Char(':') + kArriba.toUpper()) && !up.contains(QLatin1Char(':') + kAbajo.toUpper()))
            lineas << l;
    }
    LeeSentencia(lineas);
    if (lineaSelect_.isEmpty() || claves_.isEmpty())
        throw fb::Error(
            QStringLiteral("Para paginar, la sentencia necesita su línea SELECT ... FROM y su línea ORDER BY"));
    for (QString& l : lineas)
        if (vivo(l)) l = QStringLiteral("/*") + l + QStringLiteral("*/");
    ds->selectSql = lineas;

    for (const Parametro& p : dados_) {
        auto it = std::find_if(guardados_.begin(), guardados_.end(),
                               [&](const Parametro& g) { return g.nombre == p.nombre; });
        if (it != guardados_.end())
            it->valor = p.valor;
        else
            guardados_.push_back(p);
    }

    MideClave();
    AbrePagina(true);
}

void TIBDataSource::PonGuardados(fb::Statement& s) const {
    // Set on every statement that has them, not only on the first page: a parameter of the where
    // lines left empty on the next page would empty the page.
    for (const Parametro& p : guardados_)
        if (s.hasParam(p.nombre)) s.param(p.nombre).setValue(CorteFecha(p.valor));
}

void TIBDataSource::PonTope(fb::Statement& s, const QString& parametro, const Tope& t) const {
    for (int i = 0; i < claves_.size(); ++i) {
        const QString nombre = NombreTope(parametro, i);
        if (s.hasParam(nombre)) s.param(nombre).setValue(t[static_cast<size_t>(i)]);
    }
}

QString TIBDataSource::Condicion(const QString& op, const QString& parametro) const {
    // (k1, k2, k3) op (a1, a2, a3) in the order's sense, led by a plain bound on the first column
    // so that an index on it serves.
    const int n = static_cast<int>(claves_.size());
    const QString estricto = op.left(1);
    auto param = [&](int i) { return QStringLiteral(":") + NombreTope(parametro, i); };
    QString resto = claves_[n - 1] + QLatin1Char(' ') + op + QLatin1Char(' ') + param(n - 1);
    for (int i = n - 2; i >= 0; --i)
        resto = claves_[i] + QLatin1Char(' ') + estricto + QLatin1Char(' ') + param(i) + QStringLiteral(" or (") +
                claves_[i] + QStringLiteral(" = ") + param(i) + QStringLiteral(" and ") + resto + QLatin1Char(')');
    if (n == 1) return QStringLiteral("and ") + resto;
    return QStringLiteral("and ") + claves_[0] + QLatin1Char(' ') + estricto + QStringLiteral("= ") + param(0) +
           QStringLiteral(" and (") + resto + QLatin1Char(')');
}

QStringList TIBDataSource::Unidas(const QStringList& condiciones) const {
    QStringList l = lineasWhere_;
    for (const QString& c : condiciones) {
        const bool primera = l.isEmpty();
        l << (primera && c.startsWith(QLatin1String("and "), Qt::CaseInsensitive) ? QStringLiteral("where ") + c.mid(4)
                                                                                  : c);
    }
    return l;
}

QString TIBDataSource::OrdenClaves(bool descendente) const {
    if (!descendente) return QStringLiteral("ORDER BY ") + claves_.join(QStringLiteral(", "));
    QStringList l;
    for (const QString& c : claves_) l << c + QStringLiteral(" DESC");
    return QStringLiteral("ORDER BY ") + l.join(QStringLiteral(", "));
}

bool TIBDataSource::ClavesUnicas() {
    // The columns of each active unique index (the primary key's included) of the table.
    sonda_.setSql(QStringList{"select i.RDB$INDEX_NAME, s.RDB$FIELD_NAME",
                              "  from RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME",
                              " where i.RDB$RELATION_NAME = :InTabla and i.RDB$UNIQUE_FLAG = 1",
                              "   and coalesce( i.RDB$INDEX_INACTIVE, 0 ) = 0 and i.RDB$EXPRESSION_BLR is null"});
    sonda_.param(QStringLiteral("InTabla")).setString(tabla_.section(QLatin1Char(' '), 0, 0).toUpper());
    sonda_.execQuery();
    QHash<QString, QSet<QString>> indices;
    while (!sonda_.eof()) {
        indices[sonda_.field(0).asString().trimmed()].insert(sonda_.field(1).asString().trimmed());
        sonda_.next();
    }
    sonda_.close();
    QSet<QString> claves;
    for (const QString& c : claves_) claves.insert(c.mid(c.lastIndexOf(QLatin1Char('.')) + 1).trimmed().toUpper());
    for (const QSet<QString>& columnas : std::as_const(indices))
        if (claves.contains(columnas)) return true;
    return false;
}

void TIBDataSource::MideClave() {
    TIBDataGet* ds = dataGet();
    fb::Transaction& tr = Transaccion();
    tr.startIfNeeded();
    sonda_.setDatabase(ds->database());
    sonda_.setTransaction(&tr);
    // Keys that a unique index covers hold one row each: no need to count the whole table.
    if (ClavesUnicas()) {
        tamanoClave_ = 2;
        if (ds->FilasPagina < tamanoClave_) ds->FilasPagina = tamanoClave_;
        return;
    }
    QStringList l;
    l << QStringLiteral("SELECT FIRST 1 ") + claves_.join(QLatin1Char(',')) +
             QStringLiteral(", count( * ) as NumeroPagina from ") + tabla_;
    l << lineasWhere_;
    l << QStringLiteral("GROUP BY ") + claves_.join(QLatin1Char(','));
    l << QStringLiteral("ORDER BY ") + QString::number(claves_.size() + 1) + QStringLiteral(" desc");
    sonda_.setSql(l);
    PonGuardados(sonda_);
    sonda_.execQuery();
    const qint64 mayor = sonda_.eof() ? 0 : sonda_.field(QStringLiteral("NumeroPagina")).asInt64();
    sonda_.close();
    tamanoClave_ = static_cast<int>(mayor) + 1;
    if (ds->FilasPagina < tamanoClave_) ds->FilasPagina = tamanoClave_;
}

int TIBDataSource::Sondea(const QStringList& condiciones, const QString& orden, const QString& parametro,
                          const Tope* valor, Tope& primera, Tope& ultima) {
    TIBDataGet* ds = dataGet();
    fb::Transaction& tr = Transaccion();
    tr.startIfNeeded();
    sonda_.setDatabase(ds->database());
    sonda_.setTransaction(&tr);
    QStringList l;
    l << QStringLiteral("SELECT FIRST ") + QString::number(std::max(1, ds->FilasPagina)) + QLatin1Char(' ') +
             claves_.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + tabla_;
    l << Unidas(condiciones) << orden;
    sonda_.setSql(l);
    PonGuardados(sonda_);
    if (valor) PonTope(sonda_, parametro, *valor);
    sonda_.execQuery();
    int n = 0;
    primera = ultima = Tope();
    while (!sonda_.eof()) {
        Tope fila;
        for (int i = 0; i < claves_.size(); ++i) fila[static_cast<size_t>(i)] = sonda_.field(i);
        if (n == 0) primera = fila;
        ultima = fila;
        ++n;
        sonda_.next();
    }
    sonda_.close();
    return n;
}

void TIBDataSource::Reabre(const QStringList& condiciones, const Tope& arriba, const Tope* abajo, bool alFinal) {
    TIBDataGet* ds = dataGet();
    ds->close();
    fb::Transaction& tr = Transaccion();
    if (tr.active()) tr.commit();
    tr.start();

    QStringList cond = condiciones;
    cond << Condicion(QStringLiteral(">="), kArriba);
    if (abajo) cond << Condicion(QStringLiteral("<="), kAbajo);
    ds->selectSql = QStringList{lineaSelect_} + Unidas(cond) + QStringList{lineaOrden_};
    ds->hasParam(kArriba);  // brings the statement up to date with the lines
    fb::Statement& sel = ds->selectStatement();
    PonGuardados(sel);
    PonTope(sel, kArriba, arriba);
    if (abajo) PonTope(sel, kAbajo, *abajo);
    arriba_ = arriba;
    if (abajo) abajo_ = *abajo;
    ds->open();
    if (alFinal) ds->last();
}

void TIBDataSource::AbrePagina(bool primera) {
    TIBDataGet* ds = dataGet();
    Congelado congelado(ds);
    fb::Transaction& tr = Transaccion();
    if (tr.active()) tr.commit();
    tr.start();
    Tope a, b;
    Sondea(condicionesInicio_, OrdenClaves(false), QString(), nullptr, a, b);
    Reabre(primera ? condicionesInicio_ : QStringList(), a, &b, false);
    condicionesInicio_.clear();
}

void TIBDataSource::Primero() {
    if (!dataGet() || claves_.isEmpty()) return;
    AbrePagina(true);
}

void TIBDataSource::Siguiente() {
    TIBDataGet* ds = dataGet();
    if (!ds || !ds->active()) return;
    ds->next();
    if (ds->eof()) PaginaSiguiente();
}

void TIBDataSource::Anterior() {
    TIBDataGet* ds = dataGet();
    if (!ds || !ds->active()) return;
    ds->prior();
    if (ds->bof()) PaginaAnterior();
}

void TIBDataSource::PaginaSiguiente() {
    TIBDataGet* ds = dataGet();
    if (!ds || !ds->active() || !ds->eof() || claves_.isEmpty()) return;
    Tope a, b;
    const int n = Sondea({Condicion(QStringLiteral(">"), kArriba)}, OrdenClaves(false), kArriba, &abajo_, a, b);
    if (n < tamanoClave_) {
        Ultimo();
        // The rows after the old page are the last n of the last page: stand on the first of them,
        // so that stepping record by record skips none.
        if (n > 1) ds->moveBy(-(n - 1));
        return;
    }
    Reabre({}, a, &b, false);
}

void TIBDataSource::PaginaAnterior() {
    TIBDataGet* ds = dataGet();
    if (!ds || !ds->active() || !ds->bof() || claves_.isEmpty()) return;
    Tope a, b;  // nearest row first: a is the new bottom, b the new top
    const int n = Sondea({Condicion(QStringLiteral("<"), kArriba)}, OrdenClaves(true), kArriba, &arriba_, a, b);
    if (n < tamanoClave_) {
        Primero();
        if (n > 1) ds->moveBy(n - 1);  // on the row just before the old page
        return;
    }
    Reabre({}, b, &a, true);
}

void TIBDataSource::Ultimo() {
    if (!dataGet() || claves_.isEmpty()) return;
    Tope a, b;  // last row first: a is the bottom, b the top
    Sondea({}, OrdenClaves(true), QString(), nullptr, a, b);
    abajo_ = a;
    Reabre({}, b, nullptr, true);
}
