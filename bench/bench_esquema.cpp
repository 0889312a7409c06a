// What building a company database costs: CreaBaseDatosEmpresa from nothing (tables from their
// declarations, parameters, starting data, server objects, administrator user), against the
// engine alone replaying the same work: the DDL statements the run sent (captured through the
// schema's statement observer and the script component, in the order it sent them) executed one by
// one on Firebird's bare object API, each committed, with forced writes off until the end as the
// run has them, and the rows the run left, inserted again with one prepared statement per table
// in one transaction before the first server object. The replay must run every statement, or it
// stops. Prints the times of a few runs and their ratio.
// Start build/bench/bench_esquema by hand; ctest does not run it.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ClienteServidor/Facturacion/catalogo/Catalogo.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "bench/ReproduceSentencias.h"

namespace {

constexpr int kVueltas = 3;

struct Captura {
    QStringList ddl;
    std::vector<std::pair<QString, std::vector<std::vector<fb::Value>>>> filas;  // table, rows
    std::vector<QStringList> columnas;
    qint64 ms = 0;
    qsizetype finTablas = 0;  // the first statement past the tables, their keys and indices
};

bool DeTablas(const QString& sql) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(create\\s+(table|(unique\\s+)?(asc\\w*\\s+|desc\\w*\\s+)?index)|alter\\s+table)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// One full creation; with captura, also what the engine-alone run needs.
qint64 CreaEmpresa(Captura* captura) {
    QTemporaryDir dir;
    esquema::ContextoEsquema ctx;
    ctx.ServidorInterBase = dir.path();
    if (captura) esquema::ObservadorSentencias() = [captura](const QString& s) { captura->ddl << s; };
    QElapsedTimer t;
    t.start();
    const bool hecho = esquema::CreaBaseDatosEmpresa(ctx, "BENCH.FDB");
    const qint64 ms = t.elapsed();
    esquema::ObservadorSentencias() = nullptr;
    if (!hecho) {
        std::fprintf(stderr, "La creación falló: %s\n",
                     ctx.UltimoFallo ? qUtf8Printable(ctx.UltimoFallo->texto()) : "");
        std::exit(1);
    }
    if (captura) {
        while (captura->finTablas < captura->ddl.size() && DeTablas(captura->ddl[captura->finTablas]))
            ++captura->finTablas;
        fb::Attachment& db = ctx.DataFactu;
        fb::Transaction tr(&db);
        for (const catalogo::DeclaracionTabla* d : catalogo::Todas()) {
            fb::Statement q(&db, &tr);
            q.setSql(QString("select * from ") + d->nombre);
            std::vector<std::vector<fb::Value>> filas;
            QStringList columnas;
            for (q.execQuery(); !q.eof(); q.next()) filas.push_back(q.row());
            for (const fb::Column& c : q.columns()) columnas << c.name.trimmed();
            q.close();
            if (filas.empty()) continue;
            captura->filas.emplace_back(QString::fromLatin1(d->nombre), std::move(filas));
            captura->columnas.push_back(columnas);
        }
        tr.commit();
    }
    ctx.DataFactu.disconnect();
    return ms;
}

// The engine alone: the captured DDL on the bare API, then the rows.
qint64 Reproduce(const Captura& c) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("REPLAY.FDB");
    const fb::Credentials cred = fb::Credentials::administrator();
    QElapsedTimer t;
    t.start();
    // The tables, their rows, then the server objects: as the run loads its data before any trigger exists.
    bench::Ejecuta(ruta, c.ddl.mid(0, c.finTablas), true);

    fb::Attachment db;
    db.setDatabaseName(ruta);
    db.setCredentials(cred.user, cred.password);
    db.connect();
    for (size_t i = 0; i < c.filas.size(); ++i) {
        const QStringList& cols = c.columnas[i];
        QStringList marcas;
        for (const QString& col : cols) marcas << ":" + col;
        fb::Transaction tr(&db);
        fb::Statement s(&db, &tr);
        s.setSql("insert into " + c.filas[i].first + "( " + cols.join(", ") + " ) values( " + marcas.join(", ") + " )");
        s.prepare();
        for (const auto& fila : c.filas[i].second) {
            for (int k = 0; k < cols.size(); ++k) s.param(cols[k]) = fila[static_cast<size_t>(k)];
            s.execQuery();
        }
        tr.commit();
    }
    db.disconnect();
    bench::Ejecuta(ruta, c.ddl.mid(c.finTablas), false);
    bench::Termina(ruta);
    return t.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir propia;
    bench::PreparaEntornoEsquema(propia.path());

    Captura captura;
    CreaEmpresa(&captura);
    size_t filas = 0;
    for (const auto& t : captura.filas) filas += t.second.size();
    std::printf("Capturado: %lld sentencias DDL, %zu filas en %zu tablas\n", static_cast<long long>(captura.ddl.size()),
                filas, captura.filas.size());

    std::vector<qint64> empresa, motor;
    for (int i = 0; i < kVueltas; ++i) {
        empresa.push_back(CreaEmpresa(nullptr));
        motor.push_back(Reproduce(captura));
    }
    std::sort(empresa.begin(), empresa.end());
    std::sort(motor.begin(), motor.end());
    const qint64 me = empresa[kVueltas / 2], mm = motor[kVueltas / 2];
    std::printf("CreaBaseDatosEmpresa:     mediana %lld ms (mín %lld, máx %lld)\n", static_cast<long long>(me),
                static_cast<long long>(empresa.front()), static_cast<long long>(empresa.back()));
    std::printf("Motor solo (misma obra):  mediana %lld ms (mín %lld, máx %lld)\n", static_cast<long long>(mm),
                static_cast<long long>(motor.front()), static_cast<long long>(motor.back()));
    std::printf("Relación empresa/motor:   %.2f\n", mm > 0 ? double(me) / double(mm) : 0.0);
    return 0;
}
