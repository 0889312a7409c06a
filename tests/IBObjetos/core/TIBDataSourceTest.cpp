// Paging over the order keys on a real (embedded) database: an accounts table of a few hundred
// rows with text keys, some keys on several rows, one key with an apostrophe, and rows a where
// line with a parameter leaves out.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBDataSource.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

struct Cuenta {
    int primario;
    QString codigo;
    int nivel;
};

class TIBDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        b.ejecuta("create table Cuentas (Primario integer not null primary key, Codigo varchar(10), "
                  "Nombre varchar(40), Nivel integer)");
        b.ejecuta("create index XCuentasCodigo on Cuentas (Codigo)");
        int primario = 0;
        for (int i = 0; i < 250; ++i) {
            const QString codigo = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
            const int filas = i % 25 == 7 ? 4 : 1;  // some keys on four rows
            for (int f = 0; f < filas; ++f) cuentas.push_back({++primario, codigo, i % 30 == 11 ? 2 : 1});
        }
        cuentas.push_back({++primario, "C100'X", 1});  // between C100 and C101
        cuentas.push_back({++primario, "C100'X", 1});
        Inserta(cuentas);

        d = std::make_unique<TIBDataGet>(&b.db());
        d->Loaded();
        d->NombreTabla = "Cuentas";
        fuente.setDataSet(d.get());
    }

    void Inserta(const std::vector<Cuenta>& filas) {
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql("insert into Cuentas values (:Primario, :Codigo, :Nombre, :Nivel)");
        for (const Cuenta& c : filas) {
            s.param("Primario").setInteger(c.primario);
            s.param("Codigo").setString(c.codigo);
            s.param("Nombre").setString("Cuenta " + c.codigo);
            s.param("Nivel").setInteger(c.nivel);
            s.execQuery();
        }
        t.commit();
    }

    // The accounts of level 1, by key (rows of one key in any order).
    std::vector<Cuenta> NivelUno() const {
        std::vector<Cuenta> r;
        for (const Cuenta& c : cuentas)
            if (c.nivel == 1) r.push_back(c);
        std::stable_sort(r.begin(), r.end(), [](const Cuenta& a, const Cuenta& b) { return a.codigo < b.codigo; });
        return r;
    }

    void SentenciaNivel(const QString& inicio = QString()) {
        d->NuevaSelect();
        d->selectSql << "select * from Cuentas C" << "where C.Nivel = :InNivel" << "and C.Nombre <> ''";
        if (!inicio.isEmpty()) d->selectSql << inicio;
        d->selectSql << "Order By C.Codigo";
        // With its starting line the statement cannot be prepared: the parameters go through the
        // data source.
        if (inicio.isEmpty())
            d->param("InNivel").setInteger(1);
        else
            fuente.PonParametro("InNivel", 1);
    }

    QString Codigo() const { return d->fieldByName("Codigo").asString(); }
    int Primario() const { return d->fieldByName("Primario").asInteger(); }

    std::vector<QString> CodigosPagina() {
        std::vector<QString> r;
        for (d->first(); !d->eof(); d->next()) r.push_back(Codigo());
        return r;
    }

    // Steps until the record stops changing; the rows seen, in the order seen.
    std::vector<int> Recorre(const std::function<void()>& paso) {
        std::vector<int> vistos{Primario()};
        for (int i = 0; i < 2000; ++i) {
            paso();
            if (Primario() == vistos.back()) break;
            vistos.push_back(Primario());
        }
        return vistos;
    }

    // Each expected row seen once, keys in order.
    void CompruebaRecorrido(std::vector<int> vistos, const std::vector<Cuenta>& esperadas, bool haciaAtras) {
        if (haciaAtras) std::reverse(vistos.begin(), vistos.end());
        std::vector<QString> claves;
        for (int p : vistos) claves.push_back(cuentas[static_cast<size_t>(p - 1)].codigo);
        EXPECT_TRUE(std::is_sorted(claves.begin(), claves.end()));
        std::vector<int> esperados;
        for (const Cuenta& c : esperadas) esperados.push_back(c.primario);
        std::sort(vistos.begin(), vistos.end());
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(vistos, esperados);
    }

    pruebas::BaseDatosPrueba b;
    std::vector<Cuenta> cuentas;  // primario n at n - 1
    std::unique_ptr<TIBDataGet> d;
    TIBDataSource fuente;
};

}  // namespace

TEST_F(TIBDataSourceTest, LeeLaSentenciaYElInicioSoloRestringeLaPrimeraPagina) {
    SentenciaNivel("startting at C.Codigo >= :InDesde");
    fuente.PonParametro("InDesde", "C100'X");
    d->FilasPagina = 6;
    fuente.Prepara();

    EXPECT_EQ(fuente.Tabla(), "Cuentas C");
    EXPECT_EQ(fuente.Claves(), QStringList{"C.Codigo"});
    EXPECT_EQ(fuente.LineasWhere(), (QStringList{"where C.Nivel = :InNivel", "and C.Nombre <> ''"}));
    EXPECT_TRUE(fuente.CondicionesInicio().isEmpty());  // used by the first page, then forgotten
    EXPECT_EQ(fuente.TamanoClave(), 5);

    // The first page begins at the key with the apostrophe, which stays out of the SQL text.
    EXPECT_EQ(CodigosPagina(), (std::vector<QString>{"C100'X", "C100'X", "C102", "C103", "C104", "C105"}));
    EXPECT_TRUE(d->selectSql.contains("and C.Codigo >= :InDesde"));
    EXPECT_FALSE(d->selectSql.join("\n").contains("C100"));

    // Going back pages on keys alone: the rows just before the starting key.
    d->first();
    fuente.Anterior();
    EXPECT_EQ(Codigo(), "C100");
    EXPECT_TRUE(d->eof());  // on the last record
    EXPECT_EQ(CodigosPagina(), (std::vector<QString>{"C095", "C096", "C097", "C098", "C099", "C100"}));
    EXPECT_FALSE(d->selectSql.join("\n").contains("InDesde"));

    // Forward again, past the starting key's page, on keys alone too.
    d->last();
    fuente.Siguiente();
    EXPECT_EQ(Codigo(), "C100'X");
    EXPECT_EQ(CodigosPagina().back(), "C105");
}

TEST_F(TIBDataSourceTest, UnaClaveDeCientoCincuentaFilasSubeFilasPagina) {
    std::vector<Cuenta> mas;
    const int n = static_cast<int>(cuentas.size());
    for (int i = 1; i <= 149; ++i) mas.push_back({n + i, "C000", 1});        // C000 on 150 rows
    for (int i = 150; i <= 269; ++i) mas.push_back({n + i, "C001", 1});      // C001 on 121
    Inserta(mas);

    d->NuevaSelect();
    d->selectSql << "select * from Cuentas" << "Order By Codigo";
    d->FilasPagina = 100;
    fuente.Prepara();
    EXPECT_EQ(fuente.TamanoClave(), 151);
    EXPECT_EQ(d->FilasPagina, 151);
    EXPECT_TRUE(fuente.LineasWhere().isEmpty());
    // No where lines: the page conditions open their own WHERE, and a key's rows stay together.
    EXPECT_TRUE(d->selectSql.join("\n").contains("where Codigo >= :FTopeArriba"));
    d->last();
    EXPECT_EQ(d->recordCount(), 150 + 121);  // the first 151 rows reach into C001: all of it
}

TEST_F(TIBDataSourceTest, SiguienteRecorreTodoUnaVezYAlFinalMuestraLaUltimaPagina) {
    SentenciaNivel();
    d->FilasPagina = 13;  // the last step finds 4 rows: fewer than the key size, more than one
    fuente.Prepara();
    EXPECT_EQ(Codigo(), "C000");
    // The where line's parameter holds on every page, not only on the first.
    CompruebaRecorrido(Recorre([&] { fuente.Siguiente(); }), NivelUno(), false);

    // Past the end: fewer rows than the key size, the last page again, on its last record.
    const int ultimo = Primario();
    fuente.Siguiente();
    EXPECT_EQ(Primario(), ultimo);
    EXPECT_TRUE(d->eof());
    std::vector<QString> esperadas;
    const std::vector<Cuenta> todas = NivelUno();
    for (size_t i = todas.size() - 13; i < todas.size(); ++i) esperadas.push_back(todas[i].codigo);
    EXPECT_EQ(CodigosPagina(), esperadas);
}

TEST_F(TIBDataSourceTest, AnteriorRecorreTodoHaciaAtrasDesdeLaUltimaPagina) {
    SentenciaNivel();
    d->FilasPagina = 7;
    fuente.Prepara();
    fuente.Ultimo();
    EXPECT_TRUE(d->eof());
    EXPECT_EQ(Codigo(), "C249");
    CompruebaRecorrido(Recorre([&] { fuente.Anterior(); }), NivelUno(), true);
    EXPECT_EQ(Codigo(), "C000");

    // A next page only at the end, a previous page only at the beginning.
    d->next();
    const int aqui = Primario();
    fuente.PaginaSiguiente();
    fuente.PaginaAnterior();
    EXPECT_EQ(Primario(), aqui);
}

TEST_F(TIBDataSourceTest, TresClavesSeComparanColumnaAColumna) {
    // Run together as one text, ("A", "Z") would sort after ("AB", "A"); column by column it
    // comes first, as the ORDER BY has it.
    b.ejecuta("create table Trabajos (Id integer, Grupo varchar(5), Sub varchar(5), Parte varchar(5))");
    const char* grupos[] = {"A", "AB", "B", "BA"};
    const char* subs[] = {"A", "Z", "ZZ"};
    const char* partes[] = {"1", "10", "2"};
    std::vector<std::array<QString, 3>> filas;
    {
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql("insert into Trabajos values (:Id, :Grupo, :Sub, :Parte)");
        int id = 0;
        for (const char* g : grupos)
            for (const char* su : subs)
                for (const char* p : partes) {
                    s.param("Id").setInteger(++id);
                    s.param("Grupo").setString(g);
                    s.param("Sub").setString(su);
                    s.param("Parte").setString(p);
                    s.execQuery();
                    filas.push_back({g, su, p});
                }
        t.commit();
    }
    std::sort(filas.begin(), filas.end());

    d->NuevaSelect();
    d->selectSql << "select * from Trabajos T" << "Order By T.Grupo, T.Sub, T.Parte";
    d->FilasPagina = 5;
    fuente.Prepara();
    EXPECT_EQ(fuente.Claves(), (QStringList{"T.Grupo", "T.Sub", "T.Parte"}));

    auto clave = [&] {
        return std::array<QString, 3>{d->fieldByName("Grupo").asString(), d->fieldByName("Sub").asString(),
                                      d->fieldByName("Parte").asString()};
    };
    std::vector<std::array<QString, 3>> adelante{clave()};
    for (int i = 0; i < 200; ++i) {
        fuente.Siguiente();
        if (clave() == adelante.back()) break;
        adelante.push_back(clave());
    }
    EXPECT_EQ(adelante, filas);

    std::vector<std::array<QString, 3>> atras{clave()};
    for (int i = 0; i < 200; ++i) {
        fuente.Anterior();
        if (clave() == atras.back()) break;
        atras.push_back(clave());
    }
    std::reverse(atras.begin(), atras.end());
    EXPECT_EQ(atras, filas);
}

TEST_F(TIBDataSourceTest, TablaSinAliasClaveUnicaYSentenciaSinOrden) {
    b.ejecuta("create table Iva (Tipo varchar(2))");
    b.ejecuta("insert into Iva values ('1')");
    d->NuevaSelect();
    d->selectSql << "select * from Iva" << "Order By Tipo";
    fuente.Prepara();
    EXPECT_EQ(fuente.Tabla(), "Iva");  // a short table name is not an alias
    EXPECT_EQ(d->fieldByName("Tipo").asString(), "1");

    // Keys a unique index covers hold one row each: the key size comes without counting.
    d->NuevaSelect();
    d->selectSql << "select * from Cuentas C" << "Order By C.Codigo, C.Primario";
    d->FilasPagina = 1;
    fuente.Prepara();
    EXPECT_EQ(fuente.TamanoClave(), 2);
    EXPECT_EQ(d->FilasPagina, 2);

    d->NuevaSelect();
    d->selectSql << "select * from Cuentas";
    EXPECT_THROW(fuente.Prepara(), fb::Error);
}

TEST(TIBDataSource, CorteFecha) {
    struct Caso {
        fb::Value entrada, salida;
    };
    const QDateTime cuando(QDate(2024, 1, 5), QTime(10, 30));
    const Caso casos[] = {
        {fb::Value("05/01/24 10:30:00"), fb::Value("05/01/24")},
        {fb::Value("05/01/2024"), fb::Value("05/01/2024")},  // a four-digit year stays whole
        {fb::Value("05/01/24"), fb::Value("05/01/24")},
        {fb::Value("C100'X"), fb::Value("C100'X")},
        {fb::Value(cuando), fb::Value(cuando)},  // typed values keep their time
        {fb::Value(12), fb::Value(12)},
    };
    for (const Caso& c : casos) EXPECT_EQ(TIBDataSource::CorteFecha(c.entrada), c.salida) << qPrintable(c.entrada.asString());
}

// 200,000 rows: the first page (Prepara) and the next page, 100 rows each, all fetched, should
// take well under 50 ms, and as long on a table ten times smaller. Paged on the primary key the
// key size needs no counting; paged on a code with two rows each, Prepara counts the rows of every
// key once (a whole-table read), and the first page reopened (Primero) shows what a page costs.
// Ascending and descending indices on both, since Firebird serves a descending order only from a
// descending index.
TEST(TIBDataSourceBanco, DISABLED_PrimeraYSiguientePagina) {
    pruebas::BaseDatosPrueba b;
    for (const int filas : {20000, 200000}) {
        const QString tabla = QStringLiteral("Grande%1").arg(filas);
        b.ejecuta(QStringLiteral("create table %1 (Numero integer not null primary key, Codigo varchar(10), "
                                 "Importe double precision)").arg(tabla));
        b.ejecuta(QStringLiteral("execute block as declare k integer = 0; begin "
                                 "while (k < %1) do begin "
                                 "insert into %2 values (:k, lpad(cast(:k / 2 as integer), 8, '0'), :k); "
                                 "k = k + 1; end end")
                      .arg(filas)
                      .arg(tabla));
        b.ejecuta(QStringLiteral("create index X%1 on %1 (Codigo)").arg(tabla));
        b.ejecuta(QStringLiteral("create descending index XD%1 on %1 (Codigo)").arg(tabla));
        b.ejecuta(QStringLiteral("create descending index XN%1 on %1 (Numero)").arg(tabla));

        for (const QString clave : {"Numero", "Codigo"}) {
            TIBDataGet d(&b.db());
            d.Loaded();
            TIBDataSource fuente;
            fuente.setDataSet(&d);
            d.NuevaSelect();
            d.selectSql << "select * from " + tabla + " G" << "where G.Importe >= 0"
                        << "startting at G." + clave + " >= :InDesde" << "Order By G." + clave;
            if (clave == "Numero")
                fuente.PonParametro("InDesde", filas / 2);
            else
                fuente.PonParametro("InDesde", QStringLiteral("%1").arg(filas / 4, 8, 10, QLatin1Char('0')));
            QElapsedTimer t;
            auto mide = [&](auto&& paso) {
                t.restart();
                paso();
                d.last();  // the whole page fetched
                EXPECT_GE(d.recordCount(), 100);
                return t.nsecsElapsed() / 1e6;
            };
            const double prepara = mide([&] { fuente.Prepara(); });
            const double siguiente = mide([&] { fuente.PaginaSiguiente(); });
            d.first();
            const double anterior = mide([&] { fuente.PaginaAnterior(); });
            const double ultima = mide([&] { fuente.Ultimo(); });
            const double primera = mide([&] { fuente.Primero(); });
            std::printf("TIBDataSource, %6d filas, por %s: Prepara %.1f ms, primera pagina %.1f ms, siguiente %.1f ms, "
                        "anterior %.1f ms, ultima %.1f ms\n",
                        filas, qPrintable(clave), prepara, primera, siguiente, anterior, ultima);
            if (clave == "Numero") {
                EXPECT_LT(prepara, 50);
            }
            EXPECT_LT(primera, 50);
            EXPECT_LT(siguiente, 50);
        }
    }
}
