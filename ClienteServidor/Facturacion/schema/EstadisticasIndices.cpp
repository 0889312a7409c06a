#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace esquema {

namespace {

// Dialect 1 has no quoted names: a name from the engine's own catalogue goes into the text only
// when it is a plain one.
bool NombreSimple(const QString& nombre) {
    static const QRegularExpression simple(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    return simple.match(nombre).hasMatch();
}

struct Tabla {
    QStringList sinMedir;  // never measured
    QStringList medidos;
    // Rows at the last measure: one over the smallest selectivity of its indices, exact for a
    // unique index and otherwise no more than the rows there were; 0 when unknown.
    qint64 filasMedidas = 0;
    bool exacto = false;  // a unique index measured them
};

// The rows of the table, counted no further than tope.
qint64 CuentaHasta(fb::Attachment& db, const QString& tabla, qint64 tope) {
    fb::TransactionGuard tr(db);
    fb::Statement s(&db, &tr.transaction());
    s.setSql(QStringLiteral("select count(*) from ( select first %1 1 as Fila from %2 )").arg(tope).arg(tabla));
    s.execQuery();
    const qint64 n = s.eof() ? 0 : s.field(0).asInt64();
    s.close();
    tr.commit();
    return n;
}

// Every table counted by one statement: a start asks about a hundred tables, and a statement each
// costs more than the counting. When it fails, each table on its own, so that one unreadable table
// leaves the others measured.
QHash<QString, qint64> Cuenta(fb::Attachment& db, const QStringList& orden, const QHash<QString, qint64>& topes) {
    QHash<QString, qint64> filas;
    QStringList partes;
    QStringList nombres;
    for (const QString& nombre : orden) {
        if (!topes.contains(nombre)) continue;
        partes << QStringLiteral("select %1, count(*) from ( select first %2 1 as Fila from %3 )")
                      .arg(nombres.size())
                      .arg(topes.value(nombre))
                      .arg(nombre);
        nombres << nombre;
    }
    if (nombres.isEmpty()) return filas;
    try {
        fb::TransactionGuard tr(db);
        fb::Statement s(&db, &tr.transaction());
        // A statement holds at most 255 streams, two per table here.
        constexpr int kPorSentencia = 50;
        for (int desde = 0; desde < partes.size(); desde += kPorSentencia) {
            s.setSql(partes.mid(desde, kPorSentencia).join(QStringLiteral(" union all ")));
            for (s.execQuery(); !s.eof(); s.next())
                filas.insert(nombres.value(static_cast<int>(s.field(0).asInt64())), s.field(1).asInt64());
            s.close();
        }
        tr.commit();
        return filas;
    } catch (const fb::Error& e) {
        qCWarning(lcEsquema) << "No se pudieron contar las filas de las tablas juntas:" << e.message();
    }
    filas.clear();
    for (const QString& nombre : nombres) {
        try {
            filas.insert(nombre, CuentaHasta(db, nombre, topes.value(nombre)));
        } catch (const fb::Error& e) {
            qCWarning(lcEsquema) << "No se pudieron contar las filas de" << nombre << ":" << e.message();
        }
    }
    return filas;
}

// The pointer pages of every table: each one lists the data pages of some tens of thousands of
// rows, so their number follows the table's size without reading a row.
QHash<QString, qint64> PaginasPuntero(fb::Attachment& db) {
    QHash<QString, qint64> paginas;
    fb::TransactionGuard tr(db);
    fb::Statement s(&db, &tr.transaction());
    s.setSql(
        QStringLiteral("select r.RDB$RELATION_NAME, count(*) from RDB$PAGES p "
                       "join RDB$RELATIONS r on r.RDB$RELATION_ID = p.RDB$RELATION_ID "
                       "where p.RDB$PAGE_TYPE = 4 group by r.RDB$RELATION_NAME"));
    for (s.execQuery(); !s.eof(); s.next()) paginas.insert(s.field(0).asString().trimmed(), s.field(1).asInt64());
    s.close();
    tr.commit();
    return paginas;
}

// The pointer pages each large table had when its indices were last measured, kept as one
// company item ("TABLA=páginas,..."). A database without the company items (a bare one) keeps
// nothing: its large tables are measured at every call.
class RegistroPaginas {
public:
    explicit RegistroPaginas(fb::Attachment& db) : db_(db) {
        fb::TransactionGuard tr(db_);
        fb::Statement s(&db_, &tr.transaction());
        s.setSql(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'CONFIGURACION'"));
        s.execQuery();
        hayTabla_ = s.field(0).asInt64() > 0;
        s.close();
        if (hayTabla_) {
            s.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                                 QStringLiteral(" where Usuario = 'SYSDBA' and CodigoItem = :InItem")});
            s.param(QStringLiteral("InItem")).setString(kItem);
            s.execQuery();
            const QString valor = s.eof() ? QString() : s.field(0).asString();
            s.close();
            for (const QString& par : valor.split(QLatin1Char(','), Qt::SkipEmptyParts))
                paginas_.insert(par.section(QLatin1Char('='), 0, 0).trimmed(),
                                par.section(QLatin1Char('='), 1, 1).trimmed().toLongLong());
        }
        tr.commit();
    }
    qint64 Paginas(const QString& tabla) const { return paginas_.value(tabla); }
    void Anota(const QString& tabla, qint64 paginas) {
        if (paginas_.value(tabla) == paginas) return;
        paginas_.insert(tabla, paginas);
        cambiado_ = true;
    }
    void Graba() {
        if (!cambiado_ || !hayTabla_) return;
        QStringList pares;
        for (auto it = paginas_.cbegin(); it != paginas_.cend(); ++it)
            pares << it.key() + QLatin1Char('=') + QString::number(it.value());
        pares.sort();
        try {
            fb::TransactionGuard tr(db_);
            fb::Statement s(&db_, &tr.transaction());
            s.setSql(
                QStringList{QStringLiteral("update or insert into Configuracion( Usuario, CodigoItem, ValorItem )"),
                            QStringLiteral("       values( 'SYSDBA', :InItem, :InValor )"),
                            QStringLiteral("       matching( Usuario, CodigoItem )")});
            s.param(QStringLiteral("InItem")).setString(kItem);
            s.param(QStringLiteral("InValor")).setString(pares.join(QLatin1Char(',')));
            s.execQuery();
            tr.commit();
        } catch (const fb::Error& e) {
            // Not noted: the next start measures those tables once more.
            qCWarning(lcEsquema) << "No se pudo anotar el tamaño de las tablas medidas:" << e.message();
        }
    }

private:
    static inline const QString kItem = QStringLiteral("TABLASMEDIDAS");
    fb::Attachment& db_;
    QHash<QString, qint64> paginas_;
    bool hayTabla_ = false;
    bool cambiado_ = false;
};

bool Mide(fb::Attachment& db, const QString& indice, const QString& tabla) {
    try {
        fb::TransactionGuard tr(db);
        fb::Statement s(&db, &tr.transaction());
        s.setSql(QStringLiteral("set statistics index ") + indice);
        s.execQuery();
        tr.commit();
        return true;
    } catch (const fb::Error& e) {
        // Statistics only guide the optimiser: the index is measured again on a later start.
        qCWarning(lcEsquema) << "No se pudo medir el índice" << indice << "de" << tabla << ":" << e.message();
        return false;
    }
}

}  // namespace

int MideIndicesSinEstadistica(fb::Attachment& db, qint64 filasVigiladas) {
    QHash<QString, Tabla> tablas;
    QStringList orden;  // tables in catalogue order, so that a run is repeatable
    {
        fb::TransactionGuard tr(db);
        fb::Statement s(&db, &tr.transaction());
        s.setSql(
            QStringLiteral("select RDB$INDEX_NAME, RDB$RELATION_NAME, coalesce(RDB$STATISTICS, 0), "
                           "coalesce(RDB$UNIQUE_FLAG, 0) from RDB$INDICES "
                           "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and coalesce(RDB$INDEX_INACTIVE, 0) = 0 "
                           "order by RDB$RELATION_NAME, RDB$INDEX_NAME"));
        for (s.execQuery(); !s.eof(); s.next()) {
            const QString indice = s.field(0).asString().trimmed();
            const QString tabla = s.field(1).asString().trimmed();
            const double selectividad = s.field(2).asDouble();
            const bool unico = s.field(3).asInt64() == 1;
            if (!NombreSimple(indice) || !NombreSimple(tabla)) {
                qCWarning(lcEsquema) << "Índice sin medir, por su nombre:" << indice << "de" << tabla;
                continue;
            }
            if (!tablas.contains(tabla)) orden << tabla;
            Tabla& t = tablas[tabla];
            if (selectividad <= 0) {
                t.sinMedir << indice;
                continue;
            }
            t.medidos << indice;
            // One over a selectivity is the number of distinct keys the index held when measured.
            t.filasMedidas = std::max(t.filasMedidas, std::llround(1.0 / selectividad));
            t.exacto = t.exacto || unico;
        }
        s.close();
        tr.commit();
    }

    // What each table is counted up to: twice its rows when last measured, to see it grew
    // (kFilasVigiladas when that figure is only a floor, to see it became large), or one row, to see an index never
    // measured has something to measure. Large tables are not counted: their pointer pages are compared with those
    // noted when they were measured.
    const QHash<QString, qint64> paginas = PaginasPuntero(db);
    RegistroPaginas registro(db);
    const auto grande = [&](const QString& nombre, const Tabla& t) {
        return t.filasMedidas >= filasVigiladas || registro.Paginas(nombre) > 0;
    };
    QHash<QString, qint64> topes;
    for (const QString& nombre : orden) {
        const Tabla& t = tablas[nombre];
        if (t.filasMedidas > 0 && !grande(nombre, t))
            topes.insert(nombre, (t.exacto ? 2 * t.filasMedidas : std::max(2 * t.filasMedidas, filasVigiladas)) + 1);
        else if (!t.sinMedir.isEmpty())
            topes.insert(nombre, 1);
    }
    const QHash<QString, qint64> filas = Cuenta(db, orden, topes);

    int medidos = 0;
    for (const QString& nombre : orden) {
        const Tabla& t = tablas[nombre];
        QStringList aMedir;
        bool anota = false;
        if (grande(nombre, t)) {
            // A large table is known by its pointer pages: doubled since its last measure, or
            // never noted, it is measured again.
            const qint64 ahora = paginas.value(nombre);
            const qint64 antes = registro.Paginas(nombre);
            if (antes == 0 || ahora >= 2 * antes) aMedir = t.medidos + t.sinMedir;
            anota = !aMedir.isEmpty();  // the pages noted stay those of the last measure
        } else if (filas.contains(nombre)) {
            const qint64 n = filas.value(nombre);
            anota = n >= filasVigiladas;
            // A floor of the rows says nothing of growth below kFilasVigiladas: such a table keeps
            // its measure until it is large.
            if (t.filasMedidas > 0 && (t.exacto ? n > 2 * t.filasMedidas : n >= filasVigiladas)) {
                aMedir = t.medidos + t.sinMedir;
            } else if (n > 0) {  // an empty table measures as never measured: it waits for a later start
                aMedir = t.sinMedir;
            }
        }
        bool todos = !aMedir.isEmpty();
        for (const QString& indice : aMedir) {
            if (Mide(db, indice, nombre))
                ++medidos;
            else
                todos = false;
        }
        if (anota && (todos || aMedir.isEmpty())) registro.Anota(nombre, paginas.value(nombre));
    }
    registro.Graba();
    if (medidos > 0) qCInfo(lcEsquema) << "Índices medidos de nuevo:" << medidos;
    return medidos;
}

}  // namespace esquema
