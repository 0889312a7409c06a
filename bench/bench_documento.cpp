// A 20-line invoice from a design (built in memory as the loader builds it from
// DisenosDocumentos) to PDF through the document printer, against Qt drawing the same texts
// straight into a QPdfWriter. Each reports the time per invoice.
#include <benchmark/benchmark.h>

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
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TRolePDF.h"

namespace {

// Number of invoice lines the execute block inserts, and so the number of rows filas_ ends up
// holding.
constexpr int kLineas = 20;

template <class T>
T& Item(TGetCampos<T>& campos, int linea, int columna, int ancho, const QString& nombre, const QString& fuente = {}) {
    T& c = campos.Add();
    c.Linea = static_cast<quint16>(linea);
    c.Columna = static_cast<quint16>(columna);
    c.Ancho = static_cast<quint16>(ancho);
    c.Nombre = nombre;
    c.ListaNombreFuente = fuente;
    c.Coordenadas.Izquierda = static_cast<qint16>(columna * 9);
    c.Coordenadas.Derecha = static_cast<qint16>((columna + ancho) * 9);
    c.Coordenadas.Arriba = static_cast<qint16>(linea * 18);
    c.Coordenadas.Abajo = static_cast<qint16>(linea * 18 + 18);
    return c;
}

template <class T>
T& Texto(TGetCampos<T>& campos, int linea, int columna, int ancho, const QString& texto) {
    T& c = Item(campos, linea, columna, ancho, QStringLiteral("Texto"));
    c.TipoObjeto = toTexto;
    c.Textos = texto;
    return c;
}

// One embedded database with an invoice, and the printer with its design, for the whole program.
class BancoDocumento {
public:
    // Builds everything once: the variable points at the temporary directory, the printer
    // environment is reset to ImpresorasPrueba, then the database is created, filled, opened into
    // data sets and described by the design.
    BancoDocumento() {
        qputenv("DALMURO_DIR", dir_.path().toLocal8Bit());
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        const fb::Credentials c = fb::Credentials::administrator();
        db_.setDatabaseName(dir_.filePath("DOCUMENTO.FDB"));
        db_.setCredentials(c.user, c.password);
        db_.createDatabase();
        ejecuta("create table CABECERAS (DOCUMENTO varchar(10), NOMBRE varchar(40), DIRECCION varchar(40))");
        ejecuta("create table LINEAS (ORDEN integer, ARTICULO varchar(15), DENOMINACION varchar(40), "
                "CANTIDAD double precision, PRECIO double precision, IMPORTE double precision)");
        ejecuta("create table PIES (BASE double precision, IVA double precision, TOTAL double precision)");
        ejecuta("insert into CABECERAS values ('A00001', 'Distribuciones Norte SL', 'Calle Mayor 12, Bilbao')");
        // For i from 1 to kLineas inserts order i, article 'ART'||i, quantity i, price 1.25 and
        // amount i*1.25; i = 3 gives ART3, 3, 1.25, 3.75.
        ejecuta(QString("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                        "insert into LINEAS values (:i, 'ART' || :i, 'Tornillo de ' || :i || ' mm', :i, 1.25, :i * 1.25); "
                        "i = i + 1; end end")
                    .arg(kLineas));
        // Footer values match the lines: 1.25 times (1+…+20) = 1.25 × 210 = 262.5 as base, 262.5 ×
        // 0.21 = 55.125 shown as 55.13, and 262.5 + 55.13 = 317.63.
        ejecuta("insert into PIES values (262.5, 55.13, 317.63)");

        // A single transaction stays started for the object's whole life, because the three data
        // sets opened next run inside it.
        tr_ = std::make_unique<fb::Transaction>(&db_);
        tr_->start();
        cab_ = conjunto("TemCabVentas", "select * from CABECERAS");
        lin_ = conjunto("TemLinVentas", "select * from LINEAS order by ORDEN");
        pie_ = conjunto("TemPieVentas", "select * from PIES");
        fCab_.setDataSet(cab_.get());
        fLin_.setDataSet(lin_.get());
        fPie_.setDataSet(pie_.get());

        // Header fields read from the "Cab" source, line fields from "Lin" and footer fields from
        // "Pie", matching the three FuenteDatos set just above.
        auto& r = documento_;
        r.TablaCabecera = &fCab_;
        r.TablaLinea = &fLin_;
        r.TablaPie = &fPie_;
        auto& titulo = Texto(r.GetCamposCabecera, 1, 5, 30, "FACTURA");
        titulo.Fuente.Name = "Arial";
        titulo.Fuente.Size = 14;
        titulo.Fuente.Style = efNegrita;
        Item(r.GetCamposCabecera, 3, 5, 40, "Nombre", "Cab");
        Item(r.GetCamposCabecera, 4, 5, 40, "Direccion", "Cab");
        Item(r.GetCamposCabecera, 3, 70, 10, "Documento", "Cab");
        Texto(r.GetCamposCabecera, 13, 2, 10, "Codigo");
        Texto(r.GetCamposCabecera, 13, 14, 30, "Descripcion");
        Texto(r.GetCamposCabecera, 13, 46, 8, "Cantidad");
        Texto(r.GetCamposCabecera, 13, 56, 8, "Precio");
        Texto(r.GetCamposCabecera, 13, 68, 8, "Importe");
        // Item first gives the frame top 18 and bottom 36; these are then overridden to 10 and 90,
        // so the frame spans 27 to 783 across and 10 to 90 down, the rectangle the direct version
        // draws.
        auto& cuadro = Item(r.GetCamposCabecera, 1, 3, 84, "Cuadro");
        cuadro.TipoObjeto = toCuadro;
        cuadro.Coordenadas.PintaCuadro = tcRectoSinSombra;
        cuadro.Coordenadas.Arriba = 10;
        cuadro.Coordenadas.Abajo = 90;
        Item(r.GetCamposLinea, 15, 2, 10, "Articulo", "Lin");
        Item(r.GetCamposLinea, 15, 14, 30, "Denominacion", "Lin");
        Item(r.GetCamposLinea, 15, 46, 8, "Cantidad", "Lin").SetTipoPicture(tpDecimal2);
        Item(r.GetCamposLinea, 15, 56, 8, "Precio", "Lin").SetTipoPicture(tpDecimal3);
        Item(r.GetCamposLinea, 15, 64, 12, "Importe", "Lin").SetTipoPicture(tpEuros);
        Texto(r.GetCamposPie, 45, 40, 10, "Base");
        Item(r.GetCamposPie, 45, 64, 12, "Base", "Pie").SetTipoPicture(tpEuros);
        Texto(r.GetCamposPie, 46, 40, 10, "IVA");
        Item(r.GetCamposPie, 46, 64, 12, "Iva", "Pie").SetTipoPicture(tpEuros);
        Texto(r.GetCamposPie, 47, 40, 10, "TOTAL");
        Item(r.GetCamposPie, 47, 64, 12, "Total", "Pie").SetTipoPicture(tpEuros);
        Item(r.GetCamposPie, 49, 5, 80, "ImporteLetrasA", "Pie");
        r.TipoSalida = tsPDF;
        // Every Imprime call, here and in the benchmark, writes over this one file.
        r.Pdf().FileName = dir_.filePath("factura.pdf");

        // What the printer draws, gathered once for the straight Qt version.
        r.Imprime();
        // Rewinds the line data set, whose position the Imprime call just above may have moved,
        // before copying each row as text.
        lin_->first();
        for (; !lin_->eof(); lin_->next()) {
            QStringList fila;
            for (const char* campo : {"ARTICULO", "DENOMINACION", "CANTIDAD", "PRECIO", "IMPORTE"})
                fila << lin_->fieldByName(campo).asString();
            filas_.push_back(fila);
        }
    }

    TIBReportDocGet& documento() { return documento_; }
    const std::vector<QStringList>& filas() const { return filas_; }
    QString fichero(const QString& nombre) const { return dir_.filePath(nombre); }

private:
    void ejecuta(const QString& sql) {
        fb::Transaction t(&db_);
        fb::Statement s(&db_, &t);
        s.setParamCheck(false);  // ":i" is the block's own variable
        s.setSql(sql);
        s.execQuery();
        t.commit();
    }
    std::unique_ptr<fb::DataSet> conjunto(const QString& nombre, const QString& sql) {
        auto ds = std::make_unique<fb::DataSet>(&db_, tr_.get());
        ds->setObjectName(nombre);
        ds->selectSql = QStringList{sql};
        ds->open();
        return ds;
    }

    // Members are destroyed in reverse order, so the document goes before its data sources and
    // data sets, those before the transaction, and the attachment and temporary directory last.
    QTemporaryDir dir_;
    fb::Attachment db_;
    std::unique_ptr<fb::Transaction> tr_;
    std::unique_ptr<fb::DataSet> cab_, lin_, pie_;
    FuenteDatos fCab_, fLin_, fPie_;
    TIBReportDocGet documento_;
    std::vector<QStringList> filas_;
};

// The function-local static builds the bench on its first use and both benchmarks share it, so
// setup time is counted in neither.
BancoDocumento& Banco() {
    static BancoDocumento banco;
    return banco;
}

// Each iteration prints the whole invoice to PDF; a false Terminado afterwards marks the run as
// failed instead of timing an unfinished print.
void BM_FacturaDisenoAPdf(benchmark::State& state) {
    TIBReportDocGet& r = Banco().documento();
    for (auto _ : state) {
        r.Imprime();
        if (!r.Terminado) state.SkipWithError("la factura no se imprimió");
    }
}
BENCHMARK(BM_FacturaDisenoAPdf)->Unit(benchmark::kMillisecond);

// The same texts at the same places, drawn by Qt alone.
void BM_FacturaQtDirecto(benchmark::State& state) {
    BancoDocumento& banco = Banco();
    const QString fichero = banco.fichero("directo.pdf");
    for (auto _ : state) {
        // A new writer is made on each pass, so the PDF setup cost is timed as it is in the
        // printer path.
        QPdfWriter pdf(fichero);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(100);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        // drawText places text on its baseline, so 14 is added to turn y into the top of an
        // 18-unit line cell.
        const auto texto = [&p](int x, int y, const QString& t, const QFont& f) {
            p.setFont(f);
            p.drawText(QPoint(x, y + 14), t);
        };
        QFont courier("Courier New");
        courier.setPointSizeF(9);
        QFont arial("Arial");
        arial.setPointSizeF(14);
        arial.setBold(true);
        // Width 756 and height 80 come from the design frame: 783 − 27 and 90 − 10.
        p.drawRect(27, 10, 756, 80);
        texto(45, 18, "FACTURA", arial);
        texto(45, 54, "Distribuciones Norte SL", courier);
        texto(45, 72, "Calle Mayor 12, Bilbao", courier);
        texto(630, 54, "A00001", courier);
        // Rows start at 15 × 18 = 270, the line-section row, and step 18 per row; the x values 18,
        // 126, 414, 504 and 576 are columns 2, 14, 46, 56 and 64 times 9.
        int y = 270;
        for (const char* t : {"Codigo", "Descripcion", "Cantidad", "Precio", "Importe"}) texto(18, 234, t, courier);
        for (const QStringList& fila : banco.filas()) {
            texto(18, y, fila[0], courier);
            texto(126, y, fila[1], courier);
            texto(414, y, fila[2], courier);
            texto(504, y, fila[3], courier);
            texto(576, y, fila[4], courier);
            y += 18;
        }
        // Footer rows 45 to 47 become y 810, 828 and 846, and column 40 becomes x 360.
        texto(360, 810, "Base", courier);
        texto(576, 810, "262,50", courier);
        texto(360, 828, "IVA", courier);
        texto(576, 828, "55,13", courier);
        texto(360, 846, "TOTAL", courier);
        texto(576, 846, "317,63", courier);
        texto(45, 882, "-TRESCIENTOS DIECISIETE EUROS CON SESENTA Y TRES CENTIMOS.----", courier);
        // Ending the painter inside the loop finishes writing the PDF, so that work is counted in
        // each iteration's time.
        p.end();
    }
}
BENCHMARK(BM_FacturaQtDirecto)->Unit(benchmark::kMillisecond);

}  // namespace
