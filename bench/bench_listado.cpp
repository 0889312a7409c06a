// The grouped listing to PDF and to a workbook: 10,000 rows in 50 groups with subtotals and
// totals, through the listing component, against Qt drawing the same texts straight into a
// QPdfWriter and libxlsxwriter writing the same cells. Each reports pages (or rows) per second.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <memory>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/LibroExcel.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TRolePDF.h"

namespace {

// Sets the number of rows inserted, and is also the row count used by both workbook benchmarks'
// rate counters.
constexpr int kFilas = 10000;

// One embedded database with the rows, and a listing over them, for the whole program.
class BancoListado {
public:
    BancoListado() {
        // Set before the print environment is reset, so anything that reads this variable during
        // the reset sees the temporary folder.
        qputenv("DALMURO_DIR", dir_.path().toLocal8Bit());
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        const fb::Credentials c = fb::Credentials::administrator();
        db_.setDatabaseName(dir_.filePath("LISTADO.FDB"));
        db_.setCredentials(c.user, c.password);
        db_.createDatabase();
        ejecuta("create table MOVIMIENTOS (GRUPO varchar(10), CODIGO varchar(10), NOMBRE varchar(40), "
                "FECHA varchar(8), IMPORTE double precision, CANTIDAD integer)");
        {
            fb::Transaction t(&db_);
            fb::Statement s(&db_, &t);
            s.setSql("insert into MOVIMIENTOS values (:Grupo, :Codigo, :Nombre, '01/02/26', :Importe, :Cantidad)");
            for (int i = 1; i <= kFilas; ++i) {
                // The group is i / 200 padded to three digits: i=199 gives "G000", i=200 gives
                // "G001", and i=10000 gives "G050".
                s.param("Grupo").setString(QString("G%1").arg(i / 200, 3, 10, QChar(u'0')));
                // Zero-padding to six digits makes string order match numeric order, e.g.
                // "C000009" sorts before "C000010", so "order by GRUPO, CODIGO" keeps insertion
                // order.
                s.param("Codigo").setString(QString("C%1").arg(i, 6, 10, QChar(u'0')));
                s.param("Nombre").setString(QString("Artículo número %1").arg(i));
                // For example, i=3 stores 3.76.
                s.param("Importe").setDouble(i * 1.25 + 0.01);
                s.param("Cantidad").setInteger(i % 17);
                // Every insert reuses the one prepared statement inside a single transaction,
                // which is committed once after the loop.
                s.execQuery();
            }
            t.commit();
        }
        // This transaction stays open for the fixture's lifetime. All rows are fetched up front,
        // so the benchmarks only call first() and never go back to the database for rows.
        tr_ = std::make_unique<fb::Transaction>(&db_);
        ds_ = std::make_unique<fb::DataSet>(&db_, tr_.get());
        ds_->selectSql = QStringList{"select * from MOVIMIENTOS order by GRUPO, CODIGO"};
        tr_->start();
        ds_->open();
        ds_->fetchAllRows();
        fuente_.setDataSet(ds_.get());

        listado_ = std::make_unique<IBQReportGet>();
        auto& l = *listado_;
        l.TituloListado = "Listado de Movimientos por Grupo";
        l.Empresa = "Empresa de Pruebas";
        l.DataSource = &fuente_;
        auto columna = [&](const char* campo, const char* titulo, TTipoPicture p, int ancho, bool acumula) {
            auto& c = l.GetCamposReport.Add();
            c.ListaCampos = campo;
            c.Titulo = titulo;
            c.SetTipoPicture(p);
            c.Ancho = static_cast<quint16>(ancho);
            c.Acumula = acumula;
            return &c;
        };
        columna("GRUPO", "Grupo", tpSinPicture, 6, false)->Repeticion = false;
        columna("CODIGO", "Codigo", tpSinPicture, 8, false);
        columna("NOMBRE", "Nombre", tpSinPicture, 30, false);
        columna("FECHA", "Fecha", tpSinPicture, 8, false);
        columna("IMPORTE", "Importe", tpEuros, 14, true);
        columna("CANTIDAD", "Cantidad", tpEntero, 8, true)->Media = true;
        // The callbacks capture this, so they read listado_ and ds_ when they are called. Each
        // subtotal value is the GRUPO of the current row.
        l.SubTotal = [this](QObject*) { listado_->ValorSubTotal = ds_->fieldByName("GRUPO").asString(); };
        // For example, with AnteriorSubTotal "G001" the label reads "Total G001".
        l.SubTotalTexto = [this](QObject*, QString& t) { t = "Total " + listado_->AnteriorSubTotal; };
    }
    // The body runs before any member is destroyed. Resetting the listing, then the dataset, then
    // its transaction releases everything that uses db_ before the database is dropped.
    ~BancoListado() {
        listado_.reset();
        ds_.reset();
        tr_.reset();
        try {
            db_.dropDatabase();
        } catch (const fb::Error& e) {
            // A failed drop is only reported, so no exception leaves the destructor.
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        }
    }

    IBQReportGet& listado() { return *listado_; }
    fb::DataSet& ds() { return *ds_; }
    QString fichero(const QString& nombre) const { return dir_.filePath(nombre); }

    // The texts of the PDF run, page by page, for the plain Qt baseline.
    std::vector<std::vector<std::pair<QPoint, QString>>> textos;

private:
    void ejecuta(const QString& sql) {
        fb::Transaction t(&db_);
        fb::Statement s(&db_, &t);
        s.setSql(sql);
        s.execQuery();
        t.commit();
    }

    QTemporaryDir dir_;
    fb::Attachment db_;
    std::unique_ptr<fb::Transaction> tr_;
    std::unique_ptr<fb::DataSet> ds_;
    FuenteDatos fuente_;
    std::unique_ptr<IBQReportGet> listado_;
};

BancoListado& banco() {
    // The function-local static is constructed on the first call and destroyed at program exit.
    // All four benchmarks share this one database and listing.
    static BancoListado b;
    return b;
}

void BM_ListadoPdf(benchmark::State& state) {
    auto& b = banco();
    auto& l = b.listado();
    int paginas = 0;
    for (auto _ : state) {
        // Deleting the previous command file and rewinding the dataset are kept out of the
        // measured time.
        state.PauseTiming();
        QFile::remove(EntornoImpresion::FicheroComandosPdf());
        b.ds().first();
        state.ResumeTiming();
        l.TipoImpresora = tiWindows;
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = b.fichero("listado.pdf");
        l.Pdf().AutoLaunch = false;
        l.Imprime();
        // Only the last iteration's page count is kept. The rate below multiplies it by the
        // iteration count.
        paginas = l.PaginasUltimaEjecucion();
    }
    // Keep the pages' texts for the baseline.
    b.textos.clear();
    // Reads the document left by the last Imprime. Only text strokes are copied, each with its
    // origin point.
    const auto& doc = l.Documento();
    for (int i = 0; i < doc.PageCount(); ++i) {
        auto& pagina = b.textos.emplace_back();
        for (const TTrazo& t : doc.Pagina(i).Trazos)
            if (t.clase == TTrazo::Texto) pagina.push_back({t.origen, t.texto});
    }
    state.counters["paginas"] = paginas;
    // kIsRate divides by the elapsed time. For example, 200 pages × 3 iterations in 1.5 s reports
    // 400 pages/s.
    state.counters["paginas_s"] = benchmark::Counter(double(paginas) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListadoPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same texts at the same places, drawn by Qt alone.
void BM_QtPdfMismosTextos(benchmark::State& state) {
    auto& b = banco();
    // textos is filled only by BM_ListadoPdf. It runs first in registration order, but if it is
    // filtered out, this benchmark is skipped with an error.
    if (b.textos.empty()) {
        state.SkipWithError("BM_ListadoPdf runs first");
        return;
    }
    QFont fuente("Arial");
    fuente.setPointSizeF(9);
    for (auto _ : state) {
        QPdfWriter pdf(b.fichero("qt.pdf"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // 100 dpi with zero margins makes the stored origins device coordinates on the page.
        pdf.setResolution(100);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        p.setFont(fuente);
        const QFontMetrics fm(fuente);
        for (size_t i = 0; i < b.textos.size(); ++i) {
            if (i > 0) pdf.newPage();
            // The stored origin is used as the top of the text, while drawText takes a baseline,
            // hence the added ascent.
            for (const auto& [punto, texto] : b.textos[i]) p.drawText(punto.x(), punto.y() + fm.ascent(), texto);
        }
        p.end();
    }
    state.counters["paginas_s"] = benchmark::Counter(double(b.textos.size()) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QtPdfMismosTextos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListadoXlsx(benchmark::State& state) {
    auto& b = banco();
    auto& l = b.listado();
    for (auto _ : state) {
        state.PauseTiming();
        // The open spreadsheet is closed and the temporary workbook deleted before timing resumes.
        EntornoImp().HojaCalculo().Cierra();
        QFile::remove(EntornoImpresion::LibroTemporal());
        b.ds().first();
        state.ResumeTiming();
        l.TipoSalidaImpresora = tsExcel;
        l.Imprime();
    }
    state.counters["filas_s"] = benchmark::Counter(double(kFilas) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListadoXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

// The data cells straight through libxlsxwriter.
void BM_LibxlsxwriterMismasCeldas(benchmark::State& state) {
    auto& b = banco();
    auto& ds = b.ds();
    const QByteArray fichero = b.fichero("directo.xlsx").toLocal8Bit();
    for (auto _ : state) {
        lxw_workbook* libro = workbook_new(fichero.constData());
        lxw_worksheet* hoja = workbook_add_worksheet(libro, "Hoja 001");
        // libxlsxwriter rows are zero-based, so the data starts on the sheet's third row.
        int fila = 2;
        for (ds.first(); !ds.eof(); ds.next(), ++fila) {
            // The first four columns are written as strings. IMPORTE and CANTIDAD are both written
            // as numbers read through asFloat.
            for (int c = 0; c < 4; ++c)
                worksheet_write_string(hoja, fila, lxw_col_t(c), ds.field(c).asString().toUtf8().constData(), nullptr);
            worksheet_write_number(hoja, fila, 4, ds.field(4).asFloat(), nullptr);
            worksheet_write_number(hoja, fila, 5, ds.field(5).asFloat(), nullptr);
        }
        // workbook_close writes the file and frees the workbook, so each iteration pays for the
        // full save.
        workbook_close(libro);
    }
    state.counters["filas_s"] = benchmark::Counter(double(kFilas) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LibxlsxwriterMismasCeldas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
