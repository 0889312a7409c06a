// Paging benchmark: 200,000 documents on 100,000 invoice numbers in a private database. The first
// page and the next page must be on screen in the paged grid (TDBGrid2011 on TPaginador2011) and
// in the line grid (TIBGridGet on TIBDataSource) in under 50 ms each, from the paging call until
// the grid has painted them. The figures are printed on every run; the bound is asserted only
// with DALMURO_BANCO set, so that a loaded machine does not fail the suite, but the rows of every
// page are always checked.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBDataSource.h"
#include "IBObjetos/core/TPaginador2011.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TDBGrid2011.h"
#include "IBObjetos/ui/ModeloGrid.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

constexpr int kClaves = 100000;  // two documents each
constexpr double kLimiteMs = 50;

QString Factura(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// From the paging call until the grid has painted what it shows.
template <typename Paso>
double Mide(TIBGridGet& grid, Paso paso) {
    QElapsedTimer t;
    t.start();
    paso();
    grid.viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

QString Celda(const TIBGridGet& grid, int fila, int columna) {
    return grid.model()->data(grid.model()->index(fila, columna)).toString();
}

void Limite(const char* que, double ms) {
    if (qEnvironmentVariableIsSet("DALMURO_BANCO")) {
        EXPECT_LT(ms, kLimiteMs) << que;
    }
}

class PaginadoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        QElapsedTimer t;
        t.start();
        b.ejecuta("create table Documentos (Numero integer not null primary key, Factura varchar(10), "
                  "Denominacion varchar(40), Importe double precision)");
        // One block on the server: a client round trip per row would take minutes.
        b.ejecuta(QStringLiteral("execute block as declare k integer = 0; declare f varchar(10); begin "
                                 "while (k < %1) do begin "
                                 "f = lpad(cast(k as varchar(10)), 8, '0'); "
                                 "insert into Documentos values (2 * :k, :f, 'CLIENTE ' || :f, :k); "
                                 "insert into Documentos values (2 * :k + 1, :f, 'CLIENTE ' || :f, :k); "
                                 "k = k + 1; end end")
                      .arg(kClaves));
        b.ejecuta("create index XDocumentosFactura on Documentos (Factura)");
        std::printf("Tabla de %d documentos creada en %.1f s\n", 2 * kClaves, t.elapsed() / 1000.0);

        ventana.resize(900, 700);
        new QVBoxLayout(&ventana);
    }

    void Muestra(TIBGridGet& grid) {
        ventana.layout()->addWidget(&grid);
        ventana.show();
    }

    pruebas::BaseDatosPrueba b;
    QWidget ventana;
};

}  // namespace

TEST_F(PaginadoBanco, RejillaPaginadaPrimeraYSiguientePagina) {
    fb::Transaction tr(&b.db());
    fb::DataSet ds(&b.db(), &tr);
    TPaginador2011 pag;
    pag.setDataSet(&ds);
    TDBGrid2011 grid;
    grid.SetDataSource(&pag);
    grid.AnadeColumna("Factura", 80, "Factura");
    grid.AnadeColumna("Denominacion", 220, "Denominación");
    grid.AnadeColumna("Importe", 90, "Importe");
    Muestra(grid);

    ds.selectSql = QStringList{"select Numero, Factura, Denominacion, Importe", "  from Documentos",
                               " where Importe >= 0", "/*starter at*/ and Factura >= :InDesde", " order by Factura"};
    ds.param("InDesde").setString(Factura(kClaves / 2));

    const double primera = Mide(grid, [&] { pag.AbrePagina(); });
    ASSERT_EQ(grid.model()->rowCount(), 200);  // a hundred invoice numbers, two documents each
    EXPECT_EQ(Celda(grid, 0, 0), Factura(kClaves / 2));
    EXPECT_EQ(Celda(grid, 199, 0), Factura(kClaves / 2 + 99));

    const double siguiente = Mide(grid, [&] { pag.PaginaSiguiente(); });
    ASSERT_EQ(grid.model()->rowCount(), 200);
    EXPECT_EQ(Celda(grid, 0, 0), Factura(kClaves / 2 + 100));
    EXPECT_EQ(Celda(grid, 199, 0), Factura(kClaves / 2 + 199));

    const double ultima = Mide(grid, [&] { pag.Ultimo(); });
    EXPECT_EQ(Celda(grid, grid.model()->rowCount() - 1, 0), Factura(kClaves - 1));
    std::printf("TDBGrid2011 + TPaginador2011, %d filas: primera pagina %.1f ms, siguiente %.1f ms, ultima %.1f ms\n",
                2 * kClaves, primera, siguiente, ultima);
    Limite("primera pagina", primera);
    Limite("pagina siguiente", siguiente);
}

TEST_F(PaginadoBanco, RejillaDeLineasPrimeraYSiguientePagina) {
    TIBDataGet d(&b.db());
    d.Loaded();
    TIBDataSource fuente;
    fuente.setDataSet(&d);
    TIBGridGet grid;
    grid.SetDataSource(&fuente);
    grid.Columns.Add("Numero", "Número", 80);
    grid.Columns.Add("Factura", "Factura", 80);
    grid.Columns.Add("Denominacion", "Denominación", 220);
    Muestra(grid);

    d.NuevaSelect();
    d.selectSql << "select * from Documentos G" << "where G.Importe >= 0" << "startting at G.Numero >= :InDesde"
                << "Order By G.Numero";
    fuente.PonParametro("InDesde", kClaves);

    const double primera = Mide(grid, [&] { fuente.Prepara(); });
    const int filas = grid.model()->rowCount();
    ASSERT_EQ(filas, d.FilasPagina);
    EXPECT_EQ(Celda(grid, 0, 0).remove('.'), QString::number(kClaves));

    d.last();
    const double siguiente = Mide(grid, [&] { fuente.PaginaSiguiente(); });
    ASSERT_EQ(grid.model()->rowCount(), filas);
    EXPECT_EQ(Celda(grid, 0, 0).remove('.'), QString::number(kClaves + filas));

    std::printf("TIBGridGet + TIBDataSource, %d filas: primera pagina %.1f ms, siguiente %.1f ms\n", 2 * kClaves,
                primera, siguiente);
    Limite("primera pagina", primera);
    Limite("pagina siguiente", siguiente);
}

// The line grid on the whole table, without paging: the view fetches a page of rows as it needs
// them, so opening costs the first page only; moving to the last row brings the rest in.
TEST_F(PaginadoBanco, RejillaDeLineasSobreTodaLaTabla) {
    TIBDataGet d(&b.db());
    d.Loaded();
    FuenteDatos fuente;
    fuente.setDataSet(&d);
    TIBGridGet grid;
    grid.SetDataSource(&fuente);
    grid.Columns.Add("Numero", "Número", 80);
    grid.Columns.Add("Factura", "Factura", 80);
    grid.Columns.Add("Importe", "Importe", 100);
    Muestra(grid);

    d.NuevaSelect();
    d.selectSql << "select * from Documentos" << "Order By Numero";
    const double abre = Mide(grid, [&] { d.Abre(); });
    EXPECT_LT(grid.model()->rowCount(), 2 * kClaves);
    EXPECT_GE(grid.model()->rowCount(), ModeloGrid::FilasPorLectura);
    EXPECT_EQ(d.recordCount(), grid.model()->rowCount());  // nothing read beyond what is shown
    const double final = Mide(grid, [&] { d.last(); });
    ASSERT_EQ(grid.model()->rowCount(), 2 * kClaves);
    EXPECT_EQ(Celda(grid, 2 * kClaves - 1, 1), Factura(kClaves - 1));
    EXPECT_EQ(grid.currentIndex().row(), 2 * kClaves - 1);
    std::printf("TIBGridGet sin paginar, %d filas: abierta y pintada en %.1f ms, hasta la ultima en %.0f ms\n",
                2 * kClaves, abre, final);
    Limite("primera pagina sin paginar", abre);
}
