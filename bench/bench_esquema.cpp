// What building a company database costs: CreaBaseDatosEmpresa from nothing (tables from their
// declarations, parameters, starting data, server objects, administrator user), against the
// engine alone replaying the same work: the DDL statements the run sent (captured through the
// schema's statement observer and the script component) executed one by one on Firebird's bare
// object API, each committed, and the rows the run left, inserted again with one prepared
// statement per table in one transaction. Prints the times of a few runs and their ratio.
// Start build/bench/bench_esquema by hand; ctest does not run it.
#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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

namespace {

constexpr int kVueltas = 3;

Firebird::IMaster* master() { return Firebird::fb_get_master_interface(); }

struct Captura {
    QStringList ddl;
    std::vector<std::pair<QString, std::vector<std::vector<fb::Value>>>> filas;  // table, rows
    std::vector<QStringList> columnas;
    qint64 ms = 0;
};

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
        std::fprintf(stderr, "La creación falló: %s\n", ctx.UltimoFallo ? qUtf8Printable(ctx.UltimoFallo->texto()) : "");
        std::exit(1);
    }
    if (captura) {
        // The generators are made by their own pass, which runs no statement on a new database's behalf.
        fb::Attachment& db = ctx.DataFactu;
        fb::Transaction tr(&db);
        fb::Statement s(&db, &tr);
        s.setSql("select rdb$generator_name from rdb$generators where coalesce( rdb$system_flag, 0 ) = 0");
        for (s.execQuery(); !s.eof(); s.next()) captura->ddl << "create generator " + s.field(0).asString().trimmed();
        s.close();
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
    {
        fb::Attachment crea;
        crea.setDatabaseName(ruta);
        crea.setCredentials(cred.user, cred.password);
        crea.createDatabase();
        crea.disconnect();
    }
    Firebird::ThrowStatusWrapper st(master()->getStatus());
    Firebird::IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, cred.user.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_password, cred.password.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(&st, isc_dpb_sql_dialect, 1);
    Firebird::IProvider* prov = master()->getDispatcher();
    Firebird::IAttachment* att = prov->attachDatabase(&st, ruta.toUtf8().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    prov->release();
    for (const QString& sql : c.ddl) {
        const QByteArray texto = sql.toUtf8();
        Firebird::ITransaction* tra = att->startTransaction(&st, 0, nullptr);
        try {
            att->execute(&st, tra, 0, texto.constData(), 1, nullptr, nullptr, nullptr, nullptr);
            tra->commit(&st);
        } catch (const Firebird::FbException& e) {
            char msg[512];
            master()->getUtilInterface()->formatStatus(msg, sizeof msg, e.getStatus());
            std::fprintf(stderr, "Sentencia rechazada al reproducir: %s\n%s\n", msg, texto.constData());
            tra->rollback(&st);
        }
    }
    att->detach(&st);
    st.dispose();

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
    return t.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    QTemporaryDir propia;
    qputenv("DALMURO_DIR", propia.path().toLocal8Bit());
    if (!qEnvironmentVariableIsSet("DALMURO_DATOS_INICIALES"))
        qputenv("DALMURO_DATOS_INICIALES", QDir(app.applicationDirPath() + "/../bin/datos").absolutePath().toLocal8Bit() + "/");
    if (!qEnvironmentVariableIsSet("DALMURO_PALABRA_PASO_INICIAL")) qputenv("DALMURO_PALABRA_PASO_INICIAL", "a");
    core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());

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
