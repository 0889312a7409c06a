// Paging over one key column with a start marker. Key values travel as parameters only (the page
// range and the probe's boundary), so that any key, apostrophes included, leaves the SQL alone.
#include "IBObjetos/core/TPaginador.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kMarca = QStringLiteral("/*STARTER AT*/");
const QString kDesde = QStringLiteral("InParametro0D");
const QString kHasta = QStringLiteral("InParametro0H");
// The probe's bounds, never in the page.
const QString kCota = QStringLiteral("InParametro0C");
const QString kCotaDesde = QStringLiteral("InParametro0L");
// Marks the range lines of null keys, which carry no range parameter to know them by.
const QString kLineaPagina = QStringLiteral(" /*PAGINA*/");

// The column list of an ORDER BY line ("Order By Pedido" -> "Pedido").
QString ColumnasOrden(const QString& linea) {
    static const QRegularExpression re(QStringLiteral("^\\s*order\\s+by\\s+(.*)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(linea);
    return m.hasMatch() ? m.captured(1).trimmed() : linea.trimmed().mid(9).trimmed();
}

int Busca(const QStringList& lineas, const QString& palabra, bool ultima) {
    int hallada = -1;
    for (int i = 0; i < lineas.size(); ++i) {
        if (!lineas[i].toUpper().contains(palabra)) continue;
        hallada = i;
        if (!ultima) break;
    }
    return hallada;
}

// A probe column is named without its table's alias.
QString SinAlias(const QString& columna) { return columna.mid(columna.lastIndexOf(QLatin1Char('.')) + 1).trimmed(); }

QString SinNulos(const QString& clave) { return QStringLiteral("and ") + clave + QStringLiteral(" is not null"); }

// The lowest value a column of this type holds, null when there is none to give. A probe with no
// range on its key may be planned on a natural scan and a sort of the whole list; "key >= lowest"
// keeps every non-null key and lets the engine walk the key's index, as the page statement does.
// Texts compare ignoring trailing blanks, so that the empty text lies at or below any text (control
// characters included) under the character sets and collations of the schema.
fb::Value Minimo(const fb::Column& c) {
    switch (c.fieldType()) {
        case fb::FieldType::String: return fb::Value(QStringLiteral(""));
        case fb::FieldType::SmallInt: return fb::Value(qint64(std::numeric_limits<qint16>::min()));
        case fb::FieldType::Integer: return fb::Value(qint64(std::numeric_limits<qint32>::min()));
        case fb::FieldType::BigInt: return fb::Value(std::numeric_limits<qint64>::min());
        case fb::FieldType::Float:
            if (c.scale < 0) {
                // A scaled integer: its lowest stored number, exact in a double for 16 and 32 bits.
                if (c.length == 2) return fb::Value(std::numeric_limits<qint16>::min() * std::pow(10.0, c.scale));
                if (c.length == 4) return fb::Value(std::numeric_limits<qint32>::min() * std::pow(10.0, c.scale));
                return fb::Value();
            }
            return fb::Value(c.length == 4 ? double(-std::numeric_limits<float>::max())
                                           : -std::numeric_limits<double>::max());
        case fb::FieldType::Date:
        case fb::FieldType::DateTime: return fb::Value(QDateTime(QDate(1, 1, 1), QTime(0, 0)));
        case fb::FieldType::Time: return fb::Value(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        case fb::FieldType::Boolean: return fb::Value(false);
        default: return fb::Value();
    }
}

}  // namespace

TPaginador::TPaginador(QObject* parent) : FuenteDatos(parent) {}

TPaginador::~TPaginador() {
    // The transaction's end closes the statement's cursor too.
    fb::rollbackQuietly(TRIBSQL);
}

QString TPaginador::OrdenDescendente(const QString& lineaOrden) {
    const QString columnas = ColumnasOrden(lineaOrden);
    if (!columnas.contains(QLatin1Char(','))) return QStringLiteral("order by ") + columnas + QStringLiteral(" desc");
    QStringList partes;
    for (const QString& c : columnas.split(QLatin1Char(','))) partes << c.trimmed() + QStringLiteral(" desc");
    return QStringLiteral("order by ") + partes.join(QStringLiteral(", "));
}

bool TPaginador::Listo() const {
    const fb::DataSet* ds = dataSet();
    return ds && ds->active() && !lineaOrden_.isEmpty();
}

void TPaginador::PonGuardados(fb::Statement& s) const {
    // Every saved parameter the statement still has: one used only by the marker is gone from the
    // paged statement, one used elsewhere as well keeps its value there.
    for (const Parametro& p : guardados_)
        if (s.hasParam(p.nombre)) s.param(p.nombre).setValue(p.valor);
}

void TPaginador::Prepara() {
    fb::DataSet* ds = dataSet();
    if (!ds) throw fb::Error(QStringLiteral("El paginador no tiene conjunto de datos"));
    ds->close();
    IBSQL.setDatabase(ds->database());
    TRIBSQL.setDatabase(ds->database());
    IBSQL.setTransaction(&TRIBSQL);

    // The parameters as the form left them, before the statement changes under them.
    guardados_.clear();
    ds->hasParam(kDesde);  // brings the statement up to date with the lines
    fb::Statement& sel = ds->selectStatement();
    for (int i = 0; i < sel.paramCount(); ++i) {
        const fb::Param& p = sel.paramAt(i);
        if (p.name().compare(kDesde, Qt::CaseInsensitive) == 0 || p.name().compare(kHasta, Qt::CaseInsensitive) == 0)
            continue;
        guardados_.push_back({p.name(), p.value()});
    }

    QStringList lineas = ds->selectSql;
    marca_.clear();
    const int m = Busca(lineas, kMarca, true);
    if (m >= 0) marca_ = lineas.takeAt(m).trimmed();
    // A statement prepared before keeps its page lines: drop them so that they are not doubled.
    for (int i = lineas.size() - 1; i >= 0; --i) {
        const QString up = lineas[i].toUpper();
        if (up.contains(QLatin1Char(':') + kDesde.toUpper()) || up.contains(QLatin1Char(':') + kHasta.toUpper()) ||
            up.contains(kLineaPagina.trimmed()))
            lineas.removeAt(i);
    }

    const int from = Busca(lineas, QStringLiteral("FROM"), false);
    int orden = Busca(lineas, QStringLiteral("ORDER BY"), true);
    if (from < 0 || orden < 0 || orden < from)
        throw fb::Error(QStringLiteral("Para paginar, la sentencia necesita sus líneas FROM y ORDER BY"));
    int where = Busca(lineas, QStringLiteral("WHERE"), true);
    if (where < from || where > orden) {
        // The page conditions are "and" lines: give them a WHERE to follow.
        lineas.insert(orden, QStringLiteral("where 1 = 1"));
        where = orden++;
    }
    lineasFrom_ = lineas.mid(from, where - from);
    lineasWhere_ = lineas.mid(where, orden - where);
    lineaOrden_ = lineas[orden];

    // The key is the column the marker starts from; without a marker, the one the order sorts on.
    QString condicionMarca;
    if (!marca_.isEmpty()) {
        condicionMarca = marca_.mid(marca_.toUpper().indexOf(kMarca) + kMarca.size()).trimmed();
        if (condicionMarca.startsWith(QLatin1String("and "), Qt::CaseInsensitive))
            condicionMarca = condicionMarca.mid(4).trimmed();
    }
    clave_ = condicionMarca.section(QLatin1Char('>'), 0, 0).trimmed().toUpper();
    if (!condicionMarca.contains(QLatin1Char('>')) || clave_.isEmpty())
        clave_ = ColumnasOrden(lineaOrden_)
                     .section(QLatin1Char(','), 0, 0)
                     .trimmed()
                     .section(QLatin1Char(' '), 0, 0)
                     .toUpper();

    inicio_ = fin_ = fb::Value();
    const bool hay = Sondea(condicionMarca.isEmpty() ? QString() : QStringLiteral("and ") + condicionMarca, false,
                            nullptr, inicio_, fin_, nullptr, condicionMarca.isEmpty());
    nulos_ = hay && inicio_.isNull();

    lineas.removeAt(orden);
    lineasBase_ = lineas;
    Reabre(false);
}

QStringList TPaginador::LineasPagina() const {
    if (!nulos_)
        return {QStringLiteral("and ") + clave_ + QStringLiteral(" >= :") + kDesde,
                QStringLiteral("and ") + clave_ + QStringLiteral(" <= :") + kHasta};
    // A comparison never holds for a null key: the rows without one are asked for by name.
    if (fin_.isNull()) return {QStringLiteral("and ") + clave_ + QStringLiteral(" is null") + kLineaPagina};
    return {QStringLiteral("and (") + clave_ + QStringLiteral(" is null or ") + clave_ + QStringLiteral(" <= :") +
            kHasta + QStringLiteral(")") + kLineaPagina};
}

int TPaginador::SondeaUnaVez(const QString& condicion, bool descendente, const fb::Value* valor,
                             const CotaSondeo& cota, fb::Value& primero, fb::Value& ultimo) {
    // Forwards from the start with no range on the key: the lowest value of its type is a range
    // that leaves out only the null keys, so it serves when there are none or they are left out.
    const bool sinRango = !descendente && !valor && cota.desde.isNull() && cota.hasta.isNull() &&
                          ((condicion.isEmpty() && !HayClavesNulas()) || condicion == SinNulos(clave_));
    const QString columnas = ColumnasOrden(lineaOrden_);
    fb::rollbackQuietly(TRIBSQL);
    // A read: leaving, however it ends, rolls it back.
    fb::TransactionGuard lectura(TRIBSQL);
    const auto prepara = [&](bool conMinimo) {
        IBSQL.clear();
        QStringList l;
        l << QStringLiteral("select first ") + QString::number(std::max(1, Registros)) << columnas << lineasFrom_
          << lineasWhere_;
        if (!condicion.isEmpty()) l << condicion;
        if (!cota.desde.isNull() || conMinimo)
            l << QStringLiteral("and ") + clave_ + QStringLiteral(" >= :") + kCotaDesde;
        if (!cota.hasta.isNull()) l << QStringLiteral("and ") + clave_ + QStringLiteral(" <= :") + kCota;
        l << QStringLiteral("group by ") + columnas << (descendente ? OrdenDescendente(lineaOrden_) : lineaOrden_);
        IBSQL.setSql(l);
        PonGuardados(IBSQL);
    };
    const auto columnaClave = [&] {
        const int k = IBSQL.fieldIndex(SinAlias(clave_));
        return k < 0 ? 0 : k;
    };
    prepara(sinRango);
    if (valor) IBSQL.param(kDesde).setValue(*valor);
    if (!cota.desde.isNull()) IBSQL.param(kCotaDesde).setValue(cota.desde);
    if (!cota.hasta.isNull()) IBSQL.param(kCota).setValue(cota.hasta);
    if (sinRango) {
        // The key's type is known once the statement is prepared (asking for the parameter does it).
        fb::Value minimo;
        if (IBSQL.hasParam(kCotaDesde) && columnaClave() < IBSQL.fieldCount())
            minimo = Minimo(IBSQL.columns()[static_cast<size_t>(columnaClave())]);
        if (minimo.isNull())
            prepara(false);
        else
            IBSQL.param(kCotaDesde).setValue(minimo);
    }
    IBSQL.execQuery();
    const int k = columnaClave();
    if (!IBSQL.eof()) primero = IBSQL.field(k);
    int n = 0;
    while (!IBSQL.eof()) {
        ultimo = IBSQL.field(k);
        ++n;
        IBSQL.next();
    }
    IBSQL.close();
    lectura.rollback();
    return n;
}

bool TPaginador::HayClavesNulas() {
    fb::rollbackQuietly(TRIBSQL);
    fb::TransactionGuard lectura(TRIBSQL);
    IBSQL.clear();
    QStringList l;
    l << QStringLiteral("select first 1 1") << lineasFrom_ << lineasWhere_
      << QStringLiteral("and ") + clave_ + QStringLiteral(" is null");
    IBSQL.setSql(l);
    PonGuardados(IBSQL);
    IBSQL.execQuery();
    const bool hay = !IBSQL.eof();
    IBSQL.close();
    lectura.rollback();
    return hay;
}

bool TPaginador::Sondea(const QString& condicion, bool descendente, const fb::Value* valor, fb::Value& primero,
                        fb::Value& ultimo, int* grupos, bool acotable) {
    int n = -1;
    if (acotable && !descendente && Cota) {
        CotaSondeo cota = Cota(valor);
        if (valor) cota.desde = fb::Value();
        // A probe that found a whole page under the upper bound found the same keys as one without
        // it; from the start, the rows without a key (first of all) lie outside it, unless the
        // lower bound leaves them out.
        if (!cota.hasta.isNull() && (valor || !cota.desde.isNull() || !HayClavesNulas())) {
            n = SondeaUnaVez(condicion, descendente, valor, cota, primero, ultimo);
            if (n < std::max(1, Registros)) n = -1;
        }
        // The lower bound alone is enough: nothing of the statement lies below it.
        if (n < 0 && !cota.desde.isNull())
            n = SondeaUnaVez(condicion, descendente, valor, CotaSondeo{cota.desde, fb::Value()}, primero, ultimo);
    }
    if (n < 0) n = SondeaUnaVez(condicion, descendente, valor, CotaSondeo(), primero, ultimo);
    if (grupos) *grupos = n;
    const bool hay = n > 0;
    if (!hay) primero = ultimo = fb::Value();
    return hay;
}

void TPaginador::Reabre(bool alFinal) {
    fb::DataSet* ds = dataSet();
    ds->close();
    ds->selectSql = lineasBase_ + LineasPagina();
    ds->selectSql << lineaOrden_;
    ds->hasParam(kDesde);  // brings the statement up to date with the lines
    fb::Statement& sel = ds->selectStatement();
    PonGuardados(sel);
    if (sel.hasParam(kDesde)) sel.param(kDesde).setValue(inicio_);
    if (sel.hasParam(kHasta)) sel.param(kHasta).setValue(fin_);
    ds->open();
    if (alFinal) ds->last();
}

void TPaginador::Siguiente() {
    fb::DataSet* ds = dataSet();
    if (!ds || !ds->active()) return;
    ds->next();
    if (ds->eof()) PaginaSiguiente();
}

void TPaginador::Anterior() {
    fb::DataSet* ds = dataSet();
    if (!ds || !ds->active()) return;
    ds->prior();
    if (ds->bof()) PaginaAnterior();
}

void TPaginador::PaginaSiguiente() {
    if (!Listo()) return;
    fb::Value a, b;
    const bool conFin = !fin_.isNull();
    // After a page of null keys only, the next starts at the first key there is.
    const QString condicion = conFin   ? QStringLiteral("and ") + clave_ + QStringLiteral(" > :") + kDesde
                              : nulos_ ? SinNulos(clave_)
                                       : QString();
    if (!Sondea(condicion, false, conFin ? &fin_ : nullptr, a, b, nullptr, conFin)) return;
    inicio_ = a;
    fin_ = b;
    nulos_ = inicio_.isNull();
    Reabre(false);
}

void TPaginador::PaginaAnterior() {
    if (!Listo() || nulos_ || inicio_.isNull()) return;
    fb::Value a, b;
    int grupos = 0;
    const bool hay =
        Sondea(QStringLiteral("and ") + clave_ + QStringLiteral(" < :") + kDesde, true, &inicio_, a, b, &grupos);
    if (grupos < std::max(1, Registros)) {
        // The page reaches the start: the rows without a key, if any, come with it.
        fb::Value n1, n2;
        const bool conNulos = Sondea(QStringLiteral("and ") + clave_ + QStringLiteral(" is null"), false, nullptr, n1, n2);
        if (!hay && !conNulos) return;
        fin_ = hay ? a : fb::Value();
        inicio_ = fb::Value();
        nulos_ = conNulos;
        if (!conNulos) inicio_ = b;
        Reabre(true);
        return;
    }
    fin_ = a;  // the nearest key below the page
    inicio_ = b;
    nulos_ = false;
    Reabre(true);
}

void TPaginador::Primero() {
    if (!Listo()) return;
    const bool hay = Sondea(QString(), false, nullptr, inicio_, fin_, nullptr, true);
    nulos_ = hay && inicio_.isNull();
    Reabre(false);
}

void TPaginador::Ultimo() {
    if (!Listo()) return;
    const bool hay = Sondea(QString(), true, nullptr, fin_, inicio_);
    nulos_ = hay && inicio_.isNull();
    Reabre(true);
}
