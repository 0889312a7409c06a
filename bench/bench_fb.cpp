// What the database layer costs over Firebird's bare object API: 10,000 parameterised inserts
// (integer, varchar, double, timestamp) in one transaction, and a full read-back, through
// fb::Statement and fb::DataSet and straight on the API with our own message buffers. Each run gets
// a fresh table in one embedded database of the kind the system creates (dialect 1, ISO8859_1,
// connection UTF8). After the runs the ratios layer/raw are printed.
//
// The raw read-back comes twice: giving the caller the same Qt values the layer gives (the fair
// comparison), and leaving the values in the message (the floor).
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <ibase.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

constexpr int kFilas = 10000;
// Subtracting it turns a Qt Julian day into Firebird's day count: 2024-01-01 is Julian day
// 2460311, stored as 2460311 - 2400001 = 60310.
constexpr int kJulianDayOfMjdZero = 2400001;  // Firebird's day zero, 17/11/1858

// One row of the bench tables, in the column order of the insert and select statements.
struct Fila {
    int id;
    QString nombre;
    double importe;
    QDateTime fecha;
};

// The values every variant writes, made once so that no run pays for making them.
const std::vector<Fila>& filas() {
    // Built once, on the first call. Dates run over 366 days from 2024-01-01. Times step by 7919
    // ms: i = 2 gives 15838 ms. For i up to 9999 the product stays below 86,400,000, so the modulo
    // never wraps and the int never overflows.
    static const std::vector<Fila> f = [] {
        std::vector<Fila> v;
        v.reserve(kFilas);
        const QDate base(2024, 1, 1);
        for (int i = 0; i < kFilas; ++i)
            v.push_back({i + 1, QString("Artículo número %1 ñ").arg(i + 1), i * 1.25 + 0.01,
                         QDateTime(base.addDays(i % 366), QTime::fromMSecsSinceStartOfDay(i * 7919 % 86400000))});
        return v;
    }();
    return f;
}

Firebird::IMaster* master() { return Firebird::fb_get_master_interface(); }

// One database for the whole program, reached by the layer and by a bare attachment of its own.
class Banco {
public:
    Banco() {
        // The database lives inside the temporary directory, which is removed with it when Banco
        // is destroyed.
        ruta_ = dir_.filePath("BENCH.FDB");
        const fb::Credentials c = fb::Credentials::administrator();
        db_.setDatabaseName(ruta_);
        db_.setCredentials(c.user, c.password);
        // The layer creates the file; the bare attachment below can only open it after this.
        db_.createDatabase();

        Firebird::ThrowStatusWrapper st(master()->getStatus());
        Firebird::IXpbBuilder* dpb =
            master()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, c.user.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_password, c.password.toUtf8().constData());
        // The connection character set and the dialect match what the layer uses, so both paths
        // move the same bytes and the same types.
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 1);
        Firebird::IProvider* prov = master()->getDispatcher();
        // The DPB builder must outlive this call, because getBuffer hands out its internal buffer;
        // it is disposed right after.
        raw_ = prov->attachDatabase(&st, ruta_.toUtf8().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        prov->release();
        st.dispose();
    }

    ~Banco() {
        Firebird::ThrowStatusWrapper st(master()->getStatus());
        try {
            // The bare attachment is detached before the drop, because Firebird refuses to drop a
            // database that other attachments still hold.
            raw_->detach(&st);
        } catch (const Firebird::FbException&) {
            // If detach fails, the interface is still released so that it is not left alive.
            raw_->release();
        }
        st.dispose();
        try {
            db_.dropDatabase();
        } catch (const fb::Error& e) {
            // A failed drop is only printed, so the destructor never lets an exception escape.
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        }
    }

    fb::Attachment& db() { return db_; }
    Firebird::IAttachment* raw() { return raw_; }

    // A fresh, empty table for one run.
    QString nuevaTabla() {
        // Pre-increment makes the names BENCH1, BENCH2 and so on; each call gets a table no
        // earlier run has touched.
        const QString nombre = QString("BENCH%1").arg(++tablas_);
        fb::Transaction t(&db_);
        fb::Statement s(&db_, &t);
        s.setSql("create table " + nombre +
                 " (Id integer not null primary key, Nombre varchar(40), Importe double precision, Fecha timestamp)");
        s.execQuery();
        t.commit();
        return nombre;
    }

    // A fresh table holding every row, for the read-backs.
    QString tablaLlena() {
        const QString nombre = nuevaTabla();
        fb::Transaction t(&db_);
        fb::Statement s(&db_, &t);
        s.setSql("insert into " + nombre + " (Id, Nombre, Importe, Fecha) values (:Id, :Nombre, :Importe, :Fecha)");
        // One prepared statement is reused for every row; only the four parameters change between
        // executions.
        for (const Fila& f : filas()) {
            s.param("Id").setInteger(f.id);
            s.param("Nombre").setString(f.nombre);
            s.param("Importe").setDouble(f.importe);
            s.param("Fecha").setDateTime(f.fecha);
            s.execQuery();
        }
        t.commit();
        return nombre;
    }

private:
    // Declared first, so it is built before ruta_ needs it and destroyed after db_ has dropped the
    // database.
    QTemporaryDir dir_;
    QString ruta_;
    fb::Attachment db_;
    Firebird::IAttachment* raw_ = nullptr;
    // Count of tables made so far; nuevaTabla uses it to build the names.
    int tablas_ = 0;
};

// Points at main's Banco while the benchmarks run and is cleared before that object goes away.
// Every benchmark dereferences it.
Banco* banco = nullptr;

// Bare-API transaction with the layer's default parameters.
Firebird::ITransaction* empiezaRaw(Firebird::ThrowStatusWrapper& st) {
    Firebird::IXpbBuilder* tpb =
        master()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
    tpb->insertTag(&st, isc_tpb_read_committed);
    tpb->insertTag(&st, isc_tpb_rec_version);
    tpb->insertTag(&st, isc_tpb_nowait);
    // The TPB buffer is only needed for this call, so the builder is disposed as soon as the
    // transaction exists.
    Firebird::ITransaction* t = banco->raw()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    tpb->dispose();
    return t;
}

// Turns either kind of database exception into a skipped benchmark with its message, instead of
// ending the whole program.
template <typename F>
void protegido(benchmark::State& state, F f) {
    try {
        f();
    } catch (const fb::Error& e) {
        state.SkipWithError(qPrintable(e.message()));
    } catch (const Firebird::FbException& e) {
        char texto[1024];
        // Firebird's status vector is formatted into the fixed buffer, which bounds the message
        // length.
        master()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
        state.SkipWithError(texto);
    }
}

void BM_InsertStatement(benchmark::State& state) {
    protegido(state, [&] {
        for (auto _ : state) {
            // Table creation is DDL plus a commit and stays out of the timing. Each iteration
            // needs an empty table because Id is the primary key: inserting 1..10000 a second time
            // would fail.
            state.PauseTiming();
            const QString tabla = banco->nuevaTabla();
            state.ResumeTiming();
            // The transaction and statement are built inside the timing, as the raw variant times
            // its own prepare and metadata work.
            fb::Transaction t(&banco->db());
            fb::Statement s(&banco->db(), &t);
            s.setSql("insert into " + tabla + " (Id, Nombre, Importe, Fecha) values (:Id, :Nombre, :Importe, :Fecha)");
            for (const Fila& f : filas()) {
                s.param("Id").setInteger(f.id);
                s.param("Nombre").setString(f.nombre);
                s.param("Importe").setDouble(f.importe);
                s.param("Fecha").setDateTime(f.fecha);
                s.execQuery();
            }
            t.commit();
        }
    });
    // Reports rows per second next to the time.
    state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_InsertRaw(benchmark::State& state) {
    protegido(state, [&] {
        Firebird::ThrowStatusWrapper st(master()->getStatus());
        for (auto _ : state) {
            state.PauseTiming();
            const QByteArray sql =
                ("insert into " + banco->nuevaTabla() + " (Id, Nombre, Importe, Fecha) values (?, ?, ?, ?)").toUtf8();
            state.ResumeTiming();
            Firebird::ITransaction* t = empiezaRaw(st);
            // The 1 is the SQL dialect, matching the database.
            Firebird::IStatement* stmt = banco->raw()->prepare(&st, t, 0, sql.constData(), 1,
                                                              Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            Firebird::IMessageMetadata* meta = stmt->getInputMetadata(&st);
            // Byte offsets of each parameter's value and of its null indicator inside the message
            // buffer, read once per prepare.
            unsigned off[4], nul[4];
            for (unsigned i = 0; i < 4; ++i) {
                off[i] = meta->getOffset(&st, i);
                nul[i] = meta->getNullOffset(&st, i);
            }
            // Byte capacity of Nombre as the server reports it; longer UTF-8 text is cut to it
            // below.
            const unsigned maxNombre = meta->getLength(&st, 1);
            std::vector<unsigned char> buf(meta->getMessageLength(&st), 0);
            unsigned char* b = buf.data();
            // A zero indicator marks each parameter as not null, and no row changes it.
            for (unsigned i = 0; i < 4; ++i) std::memset(b + nul[i], 0, sizeof(short));
            for (const Fila& f : filas()) {
                const ISC_LONG id = f.id;
                std::memcpy(b + off[0], &id, sizeof id);
                const QByteArray nombre = f.nombre.toUtf8();
                const auto len = static_cast<unsigned short>(std::min<qsizetype>(nombre.size(), maxNombre));
                // A varchar travels as a 2-byte length followed by the bytes. "Artículo número 1
                // ñ" is 19 characters but 22 bytes in UTF-8, so len is 22.
                std::memcpy(b + off[1], &len, 2);
                std::memcpy(b + off[1] + 2, nombre.constData(), len);
                std::memcpy(b + off[2], &f.importe, sizeof f.importe);
                ISC_TIMESTAMP ts;
                ts.timestamp_date = static_cast<ISC_DATE>(f.fecha.date().toJulianDay() - kJulianDayOfMjdZero);
                // ISC_TIME counts tenths of a millisecond, so 15838 ms becomes 158380.
                ts.timestamp_time = static_cast<ISC_TIME>(f.fecha.time().msecsSinceStartOfDay()) * 10u;
                std::memcpy(b + off[3], &ts, sizeof ts);
                // The same buffer is rewritten and sent for every row; the insert has no output
                // message.
                stmt->execute(&st, t, meta, b, nullptr, nullptr);
            }
            meta->release();
            stmt->free(&st);
            t->commit(&st);
        }
        st.dispose();
    });
    state.SetItemsProcessed(state.iterations() * kFilas);
}

// Running totals that keep the reads from being optimised away; ids also proves completeness.
struct Suma {
    qint64 ids = 0, letras = 0, dias = 0;
    double importes = 0;
};

void comprueba(benchmark::State& state, const Suma& s) {
    benchmark::DoNotOptimize(s);
    // Ids 1..10000 sum to 10000 × 10001 / 2 = 50,005,000. Any other total means rows were lost or
    // read twice. Only this field is checked, because the others are summed differently by the
    // native variant.
    if (s.ids != qint64(kFilas) * (kFilas + 1) / 2) state.SkipWithError("lectura incompleta");
}

void BM_ReadStatement(benchmark::State& state) {
    protegido(state, [&] {
        // Filled before the timing loop starts, once per benchmark, so each read variant reads its
        // own table.
        const QString tabla = banco->tablaLlena();
        for (auto _ : state) {
            Suma suma;
            fb::Transaction t(&banco->db());
            fb::Statement s(&banco->db(), &t);
            s.setSql("select Id, Nombre, Importe, Fecha from " + tabla);
            for (s.execQuery(); !s.eof(); s.next()) {
                // Fields are looked up by name on every row, unlike the DataSet variant, which
                // resolves them once before the loop.
                suma.ids += s.field("Id").asInteger();
                suma.letras += s.field("Nombre").asString().size();
                suma.importes += s.field("Importe").asDouble();
                suma.dias += s.field("Fecha").asDateTime().date().day();
            }
            t.commit();
            comprueba(state, suma);
        }
    });
    state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_ReadDataSet(benchmark::State& state) {
    protegido(state, [&] {
        const QString tabla = banco->tablaLlena();
        for (auto _ : state) {
            Suma suma;
            fb::Transaction t(&banco->db());
            fb::DataSet ds(&banco->db(), &t);
            ds.selectSql = QStringList{"select Id, Nombre, Importe, Fecha from " + tabla};
            ds.open();
            // References are taken once after open and stay valid while the cursor moves, so the
            // loop does no name lookups.
            fb::Field& id = ds.fieldByName("Id");
            fb::Field& nombre = ds.fieldByName("Nombre");
            fb::Field& importe = ds.fieldByName("Importe");
            fb::Field& fecha = ds.fieldByName("Fecha");
            for (ds.first(); !ds.eof(); ds.next()) {
                suma.ids += id.asInteger();
                suma.letras += nombre.asString().size();
                suma.importes += importe.asFloat();
                suma.dias += fecha.asDateTime().date().day();
            }
            ds.close();
            t.commit();
            comprueba(state, suma);
        }
    });
    state.SetItemsProcessed(state.iterations() * kFilas);
}

// Reads every row on the bare API; withQt: hands out the same Qt values as the layer does.
template <bool withQt>
void readRaw(benchmark::State& state) {
    protegido(state, [&] {
        // The select is built once; only the prepare, cursor and fetches repeat per iteration.
        const QByteArray sql = ("select Id, Nombre, Importe, Fecha from " + banco->tablaLlena()).toUtf8();
        Firebird::ThrowStatusWrapper st(master()->getStatus());
        for (auto _ : state) {
            Suma suma;
            Firebird::ITransaction* t = empiezaRaw(st);
            Firebird::IStatement* stmt = banco->raw()->prepare(&st, t, 0, sql.constData(), 1,
                                                              Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
            unsigned off[4], nul[4];
            for (unsigned i = 0; i < 4; ++i) {
                off[i] = meta->getOffset(&st, i);
                nul[i] = meta->getNullOffset(&st, i);
            }
            // The vector is never resized, so b stays valid while every fetch overwrites the
            // buffer in place.
            std::vector<unsigned char> buf(meta->getMessageLength(&st), 0);
            const unsigned char* b = buf.data();
            // The select has no parameters, so no input metadata or message is passed; rows arrive
            // in the layout meta describes.
            Firebird::IResultSet* rs = stmt->openCursor(&st, t, nullptr, nullptr, meta, 0);
            // Each RESULT_OK is one row; the loop ends at the first other result, when no data is
            // left.
            while (rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK) {
                ISC_LONG id;
                unsigned short len;
                double importe;
                ISC_TIMESTAMP ts;
                std::memcpy(&id, b + off[0], sizeof id);
                std::memcpy(&len, b + off[1], 2);
                std::memcpy(&importe, b + off[2], sizeof importe);
                std::memcpy(&ts, b + off[3], sizeof ts);
                // A nonzero indicator means NULL. Only Nombre and Fecha are checked, because Id is
                // declared not null.
                const bool nulos = *reinterpret_cast<const short*>(b + nul[1]) || *reinterpret_cast<const short*>(b + nul[3]);
                if constexpr (withQt) {
                    const QString nombre =
                        nulos ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(b + off[1] + 2), len);
                    // The inverse of the insert conversion: day 60310 gives 2024-01-01, and 158380
                    // tenths of a millisecond give 15838 ms.
                    const QDateTime fecha(QDate::fromJulianDay(qint64(ts.timestamp_date) + kJulianDayOfMjdZero),
                                          QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)));
                    suma.letras += nombre.size();
                    suma.dias += fecha.date().day();
                } else {
                    suma.letras += nulos ? 0 : len;
                    // Adds raw day numbers instead of days of the month, so this total differs
                    // from the Qt variants and is not compared.
                    suma.dias += ts.timestamp_date;
                }
                suma.ids += id;
                suma.importes += importe;
            }
            rs->close(&st);
            meta->release();
            stmt->free(&st);
            t->commit(&st);
            comprueba(state, suma);
        }
        st.dispose();
    });
    state.SetItemsProcessed(state.iterations() * kFilas);
}

// The true instantiation builds QString and QDateTime values as the layer does; the false one
// leaves them in the message as the floor.
void BM_ReadRaw(benchmark::State& state) { readRaw<true>(state); }
void BM_ReadRawNative(benchmark::State& state) { readRaw<false>(state); }

// Fixed work per run, a few repetitions, the median kept.
void ajusta(benchmark::internal::Benchmark* b, int iteraciones) {
    // A fixed iteration count gives every repetition the same amount of work. Of the five
    // repetitions only the aggregates are reported, and the median is the figure Recogedor keeps.
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iteraciones)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Keeps each benchmark's median time while the console shows the usual table.
class Recogedor : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medianas;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && (r.aggregate_name == "median" || r.run_type == Run::RT_Iteration))
                medianas[r.run_name.function_name] = r.GetAdjustedRealTime();
        // Still forwards every run, so the console table is unchanged.
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// Inserts do 10,000 rows plus a commit per iteration and get 3 iterations; reads get 10.
BENCHMARK(BM_InsertStatement)->Apply([](benchmark::internal::Benchmark* b) { ajusta(b, 3); });
BENCHMARK(BM_InsertRaw)->Apply([](benchmark::internal::Benchmark* b) { ajusta(b, 3); });
BENCHMARK(BM_ReadStatement)->Apply([](benchmark::internal::Benchmark* b) { ajusta(b, 10); });
BENCHMARK(BM_ReadDataSet)->Apply([](benchmark::internal::Benchmark* b) { ajusta(b, 10); });
BENCHMARK(BM_ReadRaw)->Apply([](benchmark::internal::Benchmark* b) { ajusta(b, 10); });
BENCHMARK(BM_ReadRawNative)->Apply([](benchmark::internal::Benchmark* b) { ajusta(b, 10); });

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Arguments left over after Google Benchmark takes its flags end the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Built after the flags are parsed and kept for every run; its destructor drops the database
    // when main returns.
    Banco b;
    banco = &b;
    Recogedor informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();

    // Skips a pair when either median is missing, for example when a filter left one out. Layer
    // 300 ms over raw 100 ms prints 3.00x.
    auto ratio = [&](const char* que, const char* capa, const char* raw) {
        const auto c = informe.medianas.find(capa), r = informe.medianas.find(raw);
        if (c == informe.medianas.end() || r == informe.medianas.end() || r->second <= 0) return;
        std::printf("ratio %-28s %.2fx  (%.1f ms / %.1f ms)\n", que, c->second / r->second, c->second, r->second);
    };
    std::printf("\n");
    ratio("inserts:", "BM_InsertStatement", "BM_InsertRaw");
    ratio("read-back Statement:", "BM_ReadStatement", "BM_ReadRaw");
    ratio("read-back DataSet:", "BM_ReadDataSet", "BM_ReadRaw");
    ratio("read-back Statement/native:", "BM_ReadStatement", "BM_ReadRawNative");
    ratio("read-back DataSet/native:", "BM_ReadDataSet", "BM_ReadRawNative");
    // Cleared before b is destroyed, so the global never points at a dead object.
    banco = nullptr;
    return 0;
}
