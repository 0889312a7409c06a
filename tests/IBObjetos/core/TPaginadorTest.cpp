// Paging with a start marker on a real (embedded) database: a sales-orders table of a few hundred
// rows with text keys, some keys on several rows, one key with an apostrophe, and rows the
// statement's conditions leave out.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

struct Fila {
    QString pedido;
    int linea;
    bool conDocumento;
    double pendiente;
};

using Clave = std::pair<QString, int>;  // order and line: one row

class TPaginadorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server functions the statement calls, as small as the test needs them.
        b.ejecuta("create function z(x double precision) returns double precision as begin return coalesce(x, 0); end");
        b.ejecuta("create function TrimM(s varchar(255)) returns varchar(255) as begin return trim(s); end");
        b.ejecuta("create table CabPedidosVentas (Pedido varchar(10), Linea integer, Documento varchar(10), "
                  "Pendiente double precision)");
        b.ejecuta("create index XPedido on CabPedidosVentas (Pedido)");

        for (int i = 1; i <= 300; ++i) {
            const QString p = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
            const int lineas = i % 10 == 0 ? 3 : 1;  // every tenth order on three rows
            for (int l = 1; l <= lineas; ++l) filas.push_back({p, l, true, 0});
        }
        filas.push_back({"P0150'A", 1, true, 0});  // sorts between P0150 and P0151
        filas.push_back({"P0150'A", 2, true, 0});
        filas.push_back({"P0077", 2, false, 0});   // no document: left out
        filas.push_back({"P0078", 2, true, 5});    // still pending: left out
        filas.push_back({"P0400", 1, true, 7});    // left out, key of its own
        filas.push_back({"", 1, true, 0});         // blank order: left out

        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql("insert into CabPedidosVentas values (:Pedido, :Linea, :Documento, :Pendiente)");
        for (const Fila& f : filas) {
            s.param("Pedido").setString(f.pedido);
            s.param("Linea").setInteger(f.linea);
            if (f.conDocumento)
                s.param("Documento").setString("D");
            else
                s.param("Documento").setNull();
            s.param("Pendiente").setDouble(f.pendiente);
            s.execQuery();
        }
        t.commit();

        for (const Fila& f : filas)
            if (f.conDocumento && f.pendiente == 0 && !f.pedido.trimmed().isEmpty()) {
                incluidas.push_back({f.pedido, f.linea});
                claves.insert(f.pedido);
            }
        std::sort(incluidas.begin(), incluidas.end());

        ds = std::make_unique<fb::DataSet>(&b.db(), &tr);
        pag.setDataSet(ds.get());
    }

    // The sales-orders form's statement, with the marker given.
    void Sentencia(const QString& marca) {
        ds->selectSql = QStringList{"select *",
                                    "  from CabPedidosVentas",
                                    "where Documento is not null",
                                    "and z( Pendiente ) = 0",
                                    marca,
                                    "  and TrimM( Pedido ) <> '' ",
                                    "Order By Pedido"};
    }

    Clave Actual() const { return {ds->fieldByName("Pedido").asString(), ds->fieldByName("Linea").asInteger()}; }

    // The rows of the page, as the dataset holds them.
    std::vector<Clave> Pagina() {
        std::vector<Clave> r;
        for (ds->first(); !ds->eof(); ds->next()) r.push_back(Actual());
        return r;
    }

    // The distinct included keys from `desde` on, `n` of them.
    std::vector<QString> ClavesDesde(const QString& desde, int n) const {
        std::vector<QString> r;
        for (auto it = claves.lower_bound(desde); it != claves.end() && int(r.size()) < n; ++it) r.push_back(*it);
        return r;
    }

    static std::vector<QString> ClavesDe(const std::vector<Clave>& filas) {
        std::vector<QString> r;
        for (const Clave& c : filas)
            if (r.empty() || r.back() != c.first) r.push_back(c.first);
        return r;
    }

    std::vector<Clave> FilasDe(const std::vector<QString>& ks) const {
        std::vector<Clave> r;
        for (const Clave& c : incluidas)
            if (std::find(ks.begin(), ks.end(), c.first) != ks.end()) r.push_back(c);
        return r;
    }

    static std::vector<Clave> Ordenadas(std::vector<Clave> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    pruebas::BaseDatosPrueba b;
    fb::Transaction tr{&b.db()};
    std::vector<Fila> filas;
    std::vector<Clave> incluidas;  // the rows the statement selects, sorted
    std::set<QString> claves;      // their distinct keys
    std::unique_ptr<fb::DataSet> ds;
    TPaginador pag;
};

}  // namespace

TEST_F(TPaginadorTest, PreparaAbreEnLaMarcaYLasNoventaYNueveClavesSiguientes) {
    Sentencia("/*starter at*/ and Pedido >= 'P0120'");
    pag.Prepara();
    ASSERT_TRUE(ds->active());
    EXPECT_EQ(pag.Clave(), "PEDIDO");
    const std::vector<Clave> pagina = Pagina();
    const std::vector<QString> esperadas = ClavesDesde("P0120", 100);
    EXPECT_EQ(ClavesDe(pagina), esperadas);
    EXPECT_EQ(esperadas.front(), "P0120");
    EXPECT_EQ(esperadas.back(), "P0218");  // P0150'A is one of the hundred
    // Every row of each key is there, the three of P0120 and P0130 included.
    EXPECT_EQ(Ordenadas(pagina), FilasDe(esperadas));
    // The marker is gone and the page is a range between two parameters.
    EXPECT_FALSE(ds->selectSql.join("\n").contains("starter", Qt::CaseInsensitive));
    EXPECT_EQ(ds->selectSql.mid(ds->selectSql.size() - 3),
              (QStringList{"and PEDIDO >= :InParametro0D", "and PEDIDO <= :InParametro0H", "Order By Pedido"}));
}

TEST_F(TPaginadorTest, MarcaConParametroYClaveConApostrofo) {
    // The start comes as a parameter that only the marker uses: the paged statement no longer has
    // it, and the key with an apostrophe starts the page without touching the SQL.
    Sentencia("/*starter at*/ and Pedido >= :InPedido");
    ds->param("InPedido").setString("P0150'A");
    pag.Registros = 3;
    pag.Prepara();
    EXPECT_FALSE(ds->hasParam("InPedido"));
    EXPECT_EQ(ClavesDe(Pagina()), (std::vector<QString>{"P0150'A", "P0151", "P0152"}));
    EXPECT_EQ(pag.InicioPagina().asString(), "P0150'A");
    EXPECT_FALSE(ds->selectSql.join("\n").contains("P0150"));

    // Going back from it reaches the key just before, whose text is a prefix of it.
    ds->first();
    pag.Anterior();
    EXPECT_EQ(ClavesDe(Pagina()), (std::vector<QString>{"P0148", "P0149", "P0150"}));

    // Preparing again, on the statement already paged, keeps one range and the same page.
    pag.Prepara();
    EXPECT_EQ(ds->selectSql.join("\n").count(":InParametro0D"), 1);
    EXPECT_EQ(ClavesDe(Pagina()).front(), "P0001");  // no marker left: the first page
}

TEST_F(TPaginadorTest, SiguienteRecorreTodasLasFilasUnaVezYAlFinalSeQueda) {
    Sentencia("/*starter at*/ and Pedido >= 'P0290'");
    pag.Registros = 7;
    pag.Prepara();
    pag.Primero();  // the first page drops the marker's condition
    EXPECT_EQ(Actual().first, "P0001");

    std::vector<Clave> vistas{Actual()};
    std::map<QString, QString> paginaDe;  // key -> first key of the page it was shown on
    paginaDe[Actual().first] = pag.InicioPagina().asString();
    for (int pasos = 0; pasos < 1000; ++pasos) {
        pag.Siguiente();
        if (Actual() == vistas.back()) break;
        vistas.push_back(Actual());
        const QString inicio = pag.InicioPagina().asString();
        auto [it, nueva] = paginaDe.emplace(Actual().first, inicio);
        EXPECT_EQ(it->second, inicio) << "rows of key " << qPrintable(Actual().first) << " on two pages";
    }
    EXPECT_EQ(Ordenadas(vistas), incluidas);
    EXPECT_TRUE(std::is_sorted(vistas.begin(), vistas.end(),
                               [](const Clave& a, const Clave& b) { return a.first < b.first; }));
    // Past the last record: no further rows, the page and the record stay.
    const QString inicio = pag.InicioPagina().asString();
    pag.Siguiente();
    pag.PaginaSiguiente();
    EXPECT_EQ(pag.InicioPagina().asString(), inicio);
    EXPECT_EQ(Actual(), incluidas.back());
    EXPECT_EQ(ClavesDe(Pagina()).size(), claves.size() % 7 ? claves.size() % 7 : 7u);
}

TEST_F(TPaginadorTest, AnteriorRecorreHaciaAtrasDesdeLaUltimaPagina) {
    Sentencia("/*starter at*/ and Pedido >= 'P0100'");
    pag.Registros = 9;
    pag.Prepara();
    pag.Ultimo();
    // The last page: the last nine keys, standing on the last record.
    EXPECT_EQ(Actual(), incluidas.back());
    EXPECT_EQ(ClavesDe(Pagina()), std::vector<QString>(std::prev(claves.end(), 9), claves.end()));
    ds->last();
    std::vector<Clave> vistas{Actual()};
    for (int pasos = 0; pasos < 1000; ++pasos) {
        pag.Anterior();
        if (Actual() == vistas.back()) break;
        vistas.push_back(Actual());
    }
    std::reverse(vistas.begin(), vistas.end());
    EXPECT_EQ(Ordenadas(vistas), incluidas);
    EXPECT_EQ(vistas.front().first, "P0001");
    // Before the first record: nothing before it, the page stays.
    pag.PaginaAnterior();
    EXPECT_EQ(pag.InicioPagina().asString(), "P0001");
}

TEST_F(TPaginadorTest, ParametrosDeLaSentenciaSiguenEnTodasLasPaginas) {
    // A parameter of the where lines keeps its value on every page the probe finds.
    ds->selectSql = QStringList{"select *", "  from CabPedidosVentas", "where Documento is not null",
                                "and Pedido <> :InFuera", "/*starter at*/ and Pedido >= :InDesde", "Order By Pedido"};
    ds->param("InFuera").setString("P0005");
    ds->param("InDesde").setString("P0003");
    pag.Registros = 2;
    pag.Prepara();
    EXPECT_EQ(ClavesDe(Pagina()), (std::vector<QString>{"P0003", "P0004"}));
    pag.PaginaSiguiente();
    EXPECT_EQ(ClavesDe(Pagina()), (std::vector<QString>{"P0006", "P0007"}));
    pag.PaginaAnterior();
    EXPECT_EQ(ClavesDe(Pagina()), (std::vector<QString>{"P0003", "P0004"}));
    EXPECT_EQ(ds->fieldByName("Pedido").asString(), "P0004");  // on its last record
}

TEST_F(TPaginadorTest, SinMarcaPaginaSobreLaColumnaDelOrdenYCerradoNoHaceNada) {
    ds->selectSql = QStringList{"select Pedido, Linea", "from CabPedidosVentas", "Order By Pedido"};
    pag.Registros = 5;
    pag.Prepara();
    EXPECT_EQ(pag.Clave(), "PEDIDO");
    EXPECT_EQ(ClavesDe(Pagina()), (std::vector<QString>{"", "P0001", "P0002", "P0003", "P0004"}));

    ds->close();
    for (auto op : {&TPaginador::PaginaSiguiente, &TPaginador::PaginaAnterior, &TPaginador::Primero,
                    &TPaginador::Ultimo, &TPaginador::Siguiente, &TPaginador::Anterior})
        (pag.*op)();
    EXPECT_FALSE(ds->active());

    ds->selectSql = QStringList{"select * from CabPedidosVentas"};
    EXPECT_THROW(pag.Prepara(), fb::Error);
}

TEST_F(TPaginadorTest, FilasSinClaveSeVenAlPrincipioEnAmbosSentidos) {
    // Rows whose key is null sort first; a range of comparisons alone would never show them.
    b.ejecuta("insert into CabPedidosVentas values (null, 1, 'D', 0)");
    b.ejecuta("insert into CabPedidosVentas values (null, 2, 'D', 0)");
    ds->selectSql = QStringList{"select Pedido, Linea", "from CabPedidosVentas", "where Documento is not null",
                                "and z( Pendiente ) = 0", "Order By Pedido"};
    pag.Registros = 4;
    pag.Prepara();
    auto linea = [&] { return ds->fieldByName("Linea").asInteger(); };
    auto nulo = [&] { return ds->fieldByName("Pedido").isNull(); };
    ASSERT_TRUE(nulo());

    // Forwards from the start: every row once, the two without a key first.
    int filasVistas = 1, sinClave = 1;
    for (int pasos = 0; pasos < 2000; ++pasos) {
        const bool antesNulo = nulo();
        const int antes = linea();
        const QString antesClave = ds->fieldByName("Pedido").asString();
        pag.Siguiente();
        if (nulo() == antesNulo && linea() == antes && ds->fieldByName("Pedido").asString() == antesClave) break;
        ++filasVistas;
        if (nulo()) ++sinClave;
    }
    const int total = static_cast<int>(incluidas.size()) + 1 /* the blank order */ + 2;
    EXPECT_EQ(sinClave, 2);
    EXPECT_EQ(filasVistas, total);

    // Backwards from the end: the rows without a key are reached too.
    pag.Ultimo();
    int atras = 1;
    bool llegoANulos = false;
    for (int pasos = 0; pasos < 2000 && !llegoANulos; ++pasos) {
        const int antes = linea();
        const QString antesClave = ds->fieldByName("Pedido").asString();
        const bool antesNulo = nulo();
        pag.Anterior();
        if (nulo() == antesNulo && linea() == antes && ds->fieldByName("Pedido").asString() == antesClave) break;
        ++atras;
        llegoANulos = nulo();
    }
    EXPECT_TRUE(llegoANulos);
    EXPECT_EQ(atras, total - 1);  // stopped on the first null row reached: the other is before it

    // A page made of null keys only goes on to the first key there is.
    pag.Registros = 1;
    pag.Primero();
    EXPECT_TRUE(nulo());
    pag.PaginaSiguiente();
    EXPECT_FALSE(nulo());
    EXPECT_EQ(ds->fieldByName("Pedido").asString(), "");
    pag.PaginaAnterior();
    EXPECT_TRUE(nulo());
}

// Opening with no range on the key: the probe forwards from the start is bounded below by the
// lowest value of the key's type when no key is null, so that the engine walks the key's index. It
// must leave the pages as they were: every row once, in key order, the first page holding the
// first keys of an unbounded probe, for each type a key can have and the values at its very bottom.
TEST(TPaginador, SinRangoLasPaginasSonLasDeLaSentenciaEnteraParaCadaTipo) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        std::vector<QString> claves;  // SQL literals, "null" for a row without a key
    };
    const QString ctl = QStringLiteral("ascii_char(%1) || 'x'");
    const std::vector<Caso> casos = {
        {"vacia", "varchar(20)", {}},
        {"solo nulos", "varchar(20)", {"null", "null", "null"}},
        {"nulos y claves", "varchar(20)", {"'B'", "null", "'A'", "'A'", "null", "'C'", "''", "'D'"}},
        {"textos al fondo", "varchar(20)",
         {"'b'", "''", "' '", "'  a'", ctl.arg(1), ctl.arg(9), ctl.arg(31), "'a'", "'B'", "'Ñu'", "'A'"}},
        {"textos de largo fijo", "char(5)", {"'b'", "''", ctl.arg(1), "'a'", "' '", "'A'"}},
        {"textos sin acentos ni mayusculas", "varchar(20) collate ES_ES_CI_AI",
         {"'b'", "''", "'Á'", "'a'", ctl.arg(1), "'ñ'", "'N'", "'Z'", "'é'", "'E'"}},
        {"enteros", "integer", {"5", "-2147483648", "0", "-1", "2147483647", "5", "7", "3"}},
        {"enteros cortos", "smallint", {"-32768", "32767", "0", "-1", "2"}},
        {"numericos con decimales", "numeric(9,2)", {"-21474836.48", "0", "-0.01", "12.5", "-21474836.47"}},
        {"reales", "double precision", {"-1e300", "0", "-1.7976931348623157e308", "1e-300", "2.5", "-2.5"}},
        {"fechas", "date", {"'0001-01-01'", "'2026-12-16'", "'1900-02-28'", "'0001-01-02'", "'9999-12-31'"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::BaseDatosPrueba b;
        b.ejecuta(QStringLiteral("create table T (K %1, Fila integer)").arg(c.tipo));
        b.ejecuta("create index XK on T (K)");
        for (size_t i = 0; i < c.claves.size(); ++i)
            b.ejecuta(QStringLiteral("insert into T values (%1, %2)").arg(c.claves[i]).arg(i));

        // Each row's place in key order (nulls first, one place per distinct key), and the first
        // keys as the probe without any bound finds them.
        std::map<int, int> puesto;
        int primeras = 0;
        {
            fb::Transaction t(&b.db());
            fb::Statement s(&b.db(), &t);
            s.setSql("select Fila, dense_rank() over (order by K) from T");
            for (s.execQuery(); !s.eof(); s.next()) puesto[s.field(0).asInteger()] = s.field(1).asInteger();
            s.setSql("select first 2 K from T group by K order by K");
            for (s.execQuery(); !s.eof(); s.next()) ++primeras;
            t.rollback();
        }

        fb::Transaction tr(&b.db());
        fb::DataSet ds(&b.db(), &tr);
        TPaginador pag;
        pag.Registros = 2;
        pag.setDataSet(&ds);
        ds.selectSql = QStringList{"select K, Fila", "from T", "Order By K"};
        pag.Prepara();

        std::vector<int> vistas;  // places of the rows in the order shown
        std::set<int> filas;
        std::set<int> primeraPagina;
        for (int paginas = 0; paginas < 20; ++paginas) {
            std::vector<int> pagina;
            for (ds.first(); !ds.eof(); ds.next()) pagina.push_back(ds.fieldByName("Fila").asInteger());
            if (paginas == 0)
                for (int f : pagina) primeraPagina.insert(puesto[f]);
            if (paginas > 0 && (pagina.empty() || filas.count(pagina.front()))) break;  // the last page stays
            for (int f : pagina) {
                EXPECT_TRUE(filas.insert(f).second) << "fila " << f << " repetida";
                vistas.push_back(puesto[f]);
            }
            pag.PaginaSiguiente();
        }
        EXPECT_EQ(filas.size(), c.claves.size());
        EXPECT_TRUE(std::is_sorted(vistas.begin(), vistas.end()));
        std::set<int> esperada;
        for (int i = 1; i <= primeras; ++i) esperada.insert(i);
        EXPECT_EQ(primeraPagina, esperada);

        // Back to the start, it is the same first page.
        pag.Primero();
        std::set<int> otraVez;
        for (ds.first(); !ds.eof(); ds.next()) otraVez.insert(puesto[ds.fieldByName("Fila").asInteger()]);
        EXPECT_EQ(otraVez, esperada);
        ds.close();
        tr.rollback();
    }
}

TEST(TPaginador, OrdenDescendente) {
    EXPECT_EQ(TPaginador::OrdenDescendente("Order By Pedido"), "order by Pedido desc");
    EXPECT_EQ(TPaginador::OrdenDescendente("  Order By Fecha,Pedido "), "order by Fecha desc, Pedido desc");
}

// 200,000 orders on 100,000 keys: the first page and the next page (100 keys, 200 rows, all
// fetched) should each take well under 50 ms, and as long on a table ten times smaller (a key
// range, not an offset). The moves backwards read the key in descending order, which Firebird
// only serves from a descending index: they are timed without and with one.
TEST(TPaginadorBanco, DISABLED_PrimeraYSiguientePagina) {
    pruebas::BaseDatosPrueba b;
    for (const int claves : {10000, 100000}) {
        const QString tabla = QStringLiteral("Grande%1").arg(claves);
        b.ejecuta(QStringLiteral("create table %1 (Pedido varchar(10), Linea integer, Importe double precision)").arg(tabla));
        b.ejecuta(QStringLiteral("execute block as declare k integer = 0; begin "
                                 "while (k < %1) do begin "
                                 "insert into %2 values (lpad(cast(:k as varchar(10)), 8, '0'), 0, :k); "
                                 "insert into %2 values (lpad(cast(:k as varchar(10)), 8, '0'), 1, :k); "
                                 "k = k + 1; end end")
                      .arg(claves)
                      .arg(tabla));
        b.ejecuta(QStringLiteral("create index X%1 on %1 (Pedido)").arg(tabla));

        for (const bool descendente : {false, true}) {
            if (descendente) b.ejecuta(QStringLiteral("create descending index XD%1 on %1 (Pedido)").arg(tabla));
            fb::Transaction tr(&b.db());
            fb::DataSet ds(&b.db(), &tr);
            TPaginador pag;
            pag.setDataSet(&ds);
            ds.selectSql = QStringList{"select *", "from " + tabla, "where Importe >= 0",
                                       "/*starter at*/ and Pedido >= :InDesde", "Order By Pedido"};
            ds.param("InDesde").setString(QStringLiteral("%1").arg(claves / 2, 8, 10, QLatin1Char('0')));
            QElapsedTimer t;
            auto mide = [&](auto&& paso) {
                t.restart();
                paso();
                ds.last();  // the whole page fetched
                EXPECT_EQ(ds.recordCount(), 200);
                return t.nsecsElapsed() / 1e6;
            };
            const double primera = mide([&] { pag.Prepara(); });
            const double siguiente = mide([&] { pag.PaginaSiguiente(); });
            const double anterior = mide([&] { pag.PaginaAnterior(); });
            const double ultima = mide([&] { pag.Ultimo(); });
            std::printf("TPaginador, %6d filas, %s: primera pagina %.1f ms, siguiente %.1f ms, anterior %.1f ms, "
                        "ultima %.1f ms\n",
                        2 * claves, descendente ? "con indice descendente" : "indice ascendente    ", primera,
                        siguiente, anterior, ultima);
            EXPECT_LT(primera, 50);
            EXPECT_LT(siguiente, 50);
            ds.close();
            tr.commit();
        }
    }
}
