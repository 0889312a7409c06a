// Paging through a large select: previous page, last page, first page, and their fallbacks.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdio>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

class TIBDataGetPaginado : public ::testing::Test {
protected:
    void SetUp() override {
        d = std::make_unique<TIBDataGet>(&b.db());
        d->Loaded();
        d->AlMover = [this](QObject*) { ++movidas; };
    }
    void TearDown() override { d.reset(); }

    // Clientes with codes prefijo + 0001 ... prefijo + n.
    void LlenaClientes(int n, const QString& prefijo = "C") {
        b.ejecuta("create table Clientes (Codigo varchar(12) not null primary key, Nombre varchar(40))");
        QString p = prefijo;
        p.replace("'", "''");
        b.ejecuta(QString("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                          "insert into Clientes values ('%2' || lpad(:i, 4, '0'), 'Nombre ' || :i); i = i + 1; "
                          "end end")
                      .arg(n)
                      .arg(p));
        d->NombreTabla = "Clientes";
        d->IBCamposGet.Declara("Codigo", tpSerie, 10, "", true);
        d->IBCamposGet.Declara("Nombre", tpSinPicture, 40);
    }

    // The list as the browsing forms open it: from a starting code on, ordered by code.
    void AbreDesde(const QString& codigo) {
        d->NuevaSelect();
        QString q = codigo;
        q.replace("'", "''");
        d->selectSql << "Select * From Clientes" << "where Nombre is not null"
                     << "  and Codigo >= '" + q + "'" << "Order By Codigo";
        d->AbrePaginado();
        ASSERT_TRUE(d->active());
    }

    QString Actual() { return d->fieldByName(d->CamposOrden.value(0, "Codigo")).asString(); }
    static QString C(int i, const QString& prefijo = "C") { return prefijo + QString("%1").arg(i, 4, 10, QChar('0')); }

    pruebas::BaseDatosPrueba b;
    std::unique_ptr<TIBDataGet> d;
    int movidas = 0;
};

}  // namespace

// A condition on the order field that bounds nothing is a filter: the pages keep it.
TEST_F(TIBDataGetPaginado, UnFiltroSobreElCampoDeOrdenSeConservaAlPaginar) {
    LlenaClientes(300);
    b.ejecuta("insert into Clientes values ('LARGO00001', 'Largo')");
    d->FilasPagina = 100;
    d->NuevaSelect();
    d->selectSql << "Select * From Clientes" << "where Nombre is not null"
                 << "  and Char_Length( Codigo ) = 5" << "  and Codigo >= 'C0251'" << "Order By Codigo";
    d->AbrePaginado();
    ASSERT_TRUE(d->active());
    EXPECT_EQ(d->ParteWhere, (QStringList{"where Nombre is not null", "  and Char_Length( Codigo ) = 5"}));
    d->Anterior();
    EXPECT_EQ(Actual(), C(250));
    d->last();
    EXPECT_EQ(Actual(), C(300));  // the long code stays out
}

TEST_F(TIBDataGetPaginado, AnteriorCargaLaPaginaPreviaYMuestraElRegistroDeAntes) {
    LlenaClientes(300);
    d->FilasPagina = 100;
    AbreDesde(C(251));
    EXPECT_EQ(d->ParteSelect, QStringList{"Select * From Clientes"});
    EXPECT_EQ(d->ParteWhere, QStringList{"where Nombre is not null"});  // the old boundary is dropped
    EXPECT_EQ(d->ParteOrden, QStringList{"Order By Codigo"});
    EXPECT_EQ(Actual(), C(251));
    d->GuardaTope();
    EXPECT_EQ(d->TopePrimero, C(251));

    d->Anterior();
    EXPECT_EQ(Actual(), C(250));
    EXPECT_EQ(d->FilasAtras, 100);
    EXPECT_EQ(d->TopePrimero, C(150));
    EXPECT_EQ(d->recNo(), 101);  // the page starts 100 rows before the record shown
    EXPECT_EQ(movidas, 1);
    EXPECT_EQ(d->selectSql[1], "where Nombre is not null and Codigo >= :InTopePrimero");
    d->Siguiente();
    EXPECT_EQ(Actual(), C(251));
    EXPECT_EQ(movidas, 2);

    d->first();
    EXPECT_EQ(Actual(), C(150));
    d->Retrocede();  // fires the event, then the previous page
    EXPECT_EQ(Actual(), C(149));
    EXPECT_EQ(d->TopePrimero, C(49));
}

TEST_F(TIBDataGetPaginado, ConPocasFilasAntesSeCargaElPrincipio) {
    LlenaClientes(300);
    struct Caso {
        int desde;
        int primeroDeLaPagina;  // 0: nothing before, nothing reloaded
    };
    const Caso casos[] = {{31, 1}, {101, 1}, {102, 1}, {103, 2}, {1, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desde);
        AbreDesde(C(c.desde));
        const QStringList antes = d->selectSql;
        movidas = 0;
        d->Anterior();
        if (c.primeroDeLaPagina == 0) {
            EXPECT_EQ(Actual(), C(1));
            EXPECT_EQ(d->selectSql, antes);
            EXPECT_EQ(movidas, 0);
            continue;
        }
        EXPECT_EQ(Actual(), C(c.desde - 1));
        EXPECT_EQ(d->recNo(), c.desde - c.primeroDeLaPagina);
        d->first();
        EXPECT_EQ(Actual(), C(c.primeroDeLaPagina));
    }
}

TEST_F(TIBDataGetPaginado, UltimoYPrimero) {
    LlenaClientes(300);
    AbreDesde(C(40));
    d->Ultimo();
    EXPECT_EQ(Actual(), C(300));
    EXPECT_EQ(d->recNo(), 100);  // the last page holds the last FilasPagina rows
    EXPECT_EQ(d->TopePrimero, C(201));
    EXPECT_EQ(movidas, 1);

    d->first();
    d->Anterior();
    EXPECT_EQ(Actual(), C(200));

    // The first page is the statement again without any boundary (nor the starting code).
    d->Primero();
    EXPECT_EQ(Actual(), C(1));
    EXPECT_EQ(d->selectSql, QStringList({"Select * From Clientes", "where Nombre is not null", "Order By Codigo"}));

    // The last page with a page size larger than the table.
    d->FilasPagina = 1000;
    d->Ultimo();
    EXPECT_EQ(Actual(), C(300));
    EXPECT_EQ(d->recNo(), 300);

    // Only in browse state.
    d->Modifica();
    d->Ultimo();
    d->Primero();
    d->Anterior();
    EXPECT_EQ(d->state(), fb::DataSetState::Edit);
    d->Cancela();
}

TEST_F(TIBDataGetPaginado, SinOrdenSoloSeMueveEnLoLeido) {
    LlenaClientes(150);
    d->NuevaSelect();
    d->selectSql << "Select * From Clientes" << "where Nombre is not null" << "  and Codigo >= 'C0050'";
    d->AbrePaginado();
    EXPECT_TRUE(d->ParteWhere.isEmpty());
    const QStringList antes = d->selectSql;
    d->Ultimo();
    EXPECT_EQ(d->fieldByName("Codigo").asString(), C(150));
    d->Primero();
    EXPECT_EQ(d->fieldByName("Codigo").asString(), C(50));
    d->Anterior();  // already at the first row: the conditions of the caller stay
    EXPECT_EQ(d->fieldByName("Codigo").asString(), C(50));
    EXPECT_EQ(d->selectSql, antes);
    EXPECT_EQ(d->recordCount(), 101);
}

TEST_F(TIBDataGetPaginado, ValoresConApostrofe) {
    LlenaClientes(300, "O'");
    AbreDesde(C(251, "O'"));
    d->Anterior();
    EXPECT_EQ(Actual(), C(250, "O'"));
    EXPECT_EQ(d->TopePrimero, C(150, "O'"));
    d->Ultimo();
    EXPECT_EQ(Actual(), C(300, "O'"));
    EXPECT_EQ(d->recNo(), 100);
}

TEST_F(TIBDataGetPaginado, DosCamposDeOrdenSiguenElOrdenCompleto) {
    b.ejecuta("create table Docs (Serie varchar(2), Numero integer, Importe double precision)");
    b.ejecuta("execute block as declare i integer = 1; begin while (i <= 150) do begin "
              "insert into Docs values ('A', :i, 1); insert into Docs values ('B', :i, 1); i = i + 1; end end");
    d->NombreTabla = "Docs";
    d->NuevaSelect();
    d->selectSql << "Select * From Docs" << "where Importe is not null" << "  and Serie >= 'B'"
                 << "Order By Serie, Numero";
    d->AbrePaginado();
    EXPECT_EQ(d->OrdenInverso, "Order By Serie desc, Numero desc");
    auto clave = [&] { return d->fieldByName("Serie").asString() + d->fieldByName("Numero").asString(); };
    EXPECT_EQ(clave(), "B1");
    d->Anterior();
    EXPECT_EQ(clave(), "A150");
    EXPECT_EQ(d->TopePrimero, "A");
    EXPECT_EQ(d->TopeSegundo, "50");
    d->Siguiente();
    EXPECT_EQ(clave(), "B1");  // rows of a later series with a smaller number stay in the page
    d->Ultimo();
    EXPECT_EQ(clave(), "B150");
    EXPECT_EQ(d->recNo(), 100);
}

// The last page is read from its boundary on: when it lies within one value of the first order
// field, the rows the engine reads for it are about a page (the boundary's probe backwards and the
// page itself), however many rows come before it; when it spans two values it still holds the
// last rows in order.
TEST_F(TIBDataGetPaginado, UltimoLeeSoloLaUltimaPagina) {
    b.ejecuta(
        "create table Docs (Serie varchar(2) not null, Numero integer not null, Importe double precision, "
        "primary key (Serie, Numero))");
    b.ejecuta("create descending index XDocsDesc on Docs (Serie, Numero)");
    b.ejecuta(
        "execute block as declare i integer = 1; begin while (i <= 3000) do begin "
        "insert into Docs values ('A', :i, 1); insert into Docs values ('B', :i, 1); i = i + 1; end end");
    b.ejecuta("set statistics index XDocsDesc");
    const auto leidas = [&] {
        return b
            .primerValor(
                "select sum(r.mon$record_idx_reads + r.mon$record_seq_reads) from mon$table_stats t "
                "join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id "
                "where t.mon$table_name = 'DOCS' and t.mon$stat_group = 1 and t.mon$stat_id = "
                "(select mon$stat_id from mon$attachments where mon$attachment_id = current_connection)")
            .toLongLong();
    };
    const auto clave = [&] { return d->fieldByName("Serie").asString() + d->fieldByName("Numero").asString(); };
    struct Caso {
        int ultimoB;          // the B rows kept: 1 .. ultimoB
        const char* primera;  // the first row of the last page
        bool leePagina;       // the engine reads about a page only
    };
    for (const Caso& c : {Caso{3000, "B2901", true}, Caso{30, "A2931", false}}) {
        SCOPED_TRACE(c.ultimoB);
        b.ejecuta(QStringLiteral("delete from Docs where Serie = 'B' and Numero > %1").arg(c.ultimoB));
        d->NombreTabla = "Docs";
        d->NuevaSelect();
        d->selectSql << "Select * From Docs"
                     << "where Importe is not null"
                     << "  and Serie >= 'A'"
                     << "Order By Serie, Numero";
        d->AbrePaginado();
        const qint64 antes = leidas();
        d->Ultimo();
        const qint64 filas = leidas() - antes;
        EXPECT_EQ(clave(), QStringLiteral("B%1").arg(c.ultimoB));
        EXPECT_EQ(d->recordCount(), 100);
        d->first();
        EXPECT_EQ(clave(), QString::fromLatin1(c.primera));
        // The probe's 100 rows backwards, the last row's value and the page's 100, with the few
        // the engine reads at the edges: far from the 6,000 of the table.
        if (c.leePagina) {
            EXPECT_LT(filas, 400) << "filas leídas por el motor";
        }
    }
}

TEST_F(TIBDataGetPaginado, PeriodoEnLasSentenciasRehechas) {
    b.ejecuta("create table CabCompras (Periodo varchar(2), Entrada varchar(6), Documento varchar(10))");
    b.ejecuta("execute block as declare i integer = 1; begin while (i <= 150) do begin "
              "insert into CabCompras values ('25', lpad(:i, 6, '0'), 'D'); "
              "insert into CabCompras values ('26', lpad(:i, 6, '0'), 'D'); i = i + 1; end end");
    d->NombreTabla = "CabCompras";
    d->Periodo = "26";
    d->NuevaSelect();
    d->selectSql << "select * from CabCompras" << "where Documento is not null" << "  and Entrada >= '000120'"
                 << "  and Periodo = '26'" << "Order By Periodo, Entrada";
    d->AbrePaginado();
    EXPECT_EQ(d->ParteWhere, QStringList{"where Documento is not null"});
    auto clave = [&] { return d->fieldByName("Periodo").asString() + "/" + d->fieldByName("Entrada").asString(); };
    EXPECT_EQ(clave(), "26/000120");
    d->Anterior();
    EXPECT_EQ(clave(), "26/000119");
    EXPECT_EQ(d->recNo(), 101);
    d->Primero();
    EXPECT_EQ(clave(), "26/000001");
    d->Ultimo();
    EXPECT_EQ(clave(), "26/000150");
}

// Not a test: how long the first page and the next page take as the table grows.
// Run with --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Tiempos*'.
TEST_F(TIBDataGetPaginado, DISABLED_TiemposDePaginaEnTablasGrandes) {
    LlenaClientes(0);
    int filas = 0;
    for (int objetivo : {20000, 200000}) {
        b.ejecuta(QString("execute block as declare i integer = %1; begin while (i <= %2) do begin "
                          "insert into Clientes values ('C' || lpad(:i, 7, '0'), 'Nombre ' || :i); i = i + 1; "
                          "end end")
                      .arg(filas + 1)
                      .arg(objetivo));
        filas = objetivo;
        auto mide = [](auto&& paso) {
            QElapsedTimer t;
            t.start();
            paso();
            return t.nsecsElapsed() / 1e6;
        };
        const double primera = mide([&] {
            d->NuevaSelect();
            d->selectSql << "Select * From Clientes" << "where Nombre is not null" << "  and Codigo >= ''"
                         << "Order By Codigo";
            d->AbrePaginado();
            d->moveBy(d->FilasPagina - 1);
        });
        const double siguiente = mide([&] { d->moveBy(d->FilasPagina); });
        const double ultima = mide([&] { d->Ultimo(); });
        d->first();
        const double anterior = mide([&] { d->Anterior(); });
        std::printf("%7d filas: primera página %.1f ms, siguiente %.1f ms, última %.1f ms, anterior %.1f ms\n",
                    filas, primera, siguiente, ultima, anterior);
        EXPECT_EQ(d->recNo(), 101);
    }
    // The probes read the order field backwards: a descending index lets the server walk it
    // instead of sorting the table.
    b.ejecuta("create descending index XClientesCodigoDesc on Clientes (Codigo)");
    d->Primero();
    QElapsedTimer t;
    t.start();
    d->Ultimo();
    const double ultima = t.nsecsElapsed() / 1e6;
    d->first();
    t.restart();
    d->Anterior();
    std::printf("%7d filas con índice descendente: última %.1f ms, anterior %.1f ms\n", filas, ultima,
                t.nsecsElapsed() / 1e6);
}
