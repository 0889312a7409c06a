// The later pager on a small embedded table: its ranges, the reload at either end of the data,
// the starting line and the moves refused outside browse state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "IBObjetos/core/TPaginador2011.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

using Fila = std::pair<QString, int>;  // key and sub-key
using Filas = std::vector<Fila>;

class TPaginador2011Test : public ::testing::Test {
protected:
    void SetUp() override {
        b.ejecuta("create table Claves (Clave varchar(10), Sub integer, Visible char(2))");
        ds = std::make_unique<fb::DataSet>(&b.db(), &tr);
        pag.setDataSet(ds.get());
    }

    void Carga(const Filas& filas) {
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql("insert into Claves values (:Clave, :Sub, 'Si')");
        for (const Fila& f : filas) {
            s.param("Clave").setString(f.first);
            s.param("Sub").setInteger(f.second);
            s.execQuery();
        }
        t.commit();
    }

    void Sentencia(const QString& orden, const QString& inicio = QString()) {
        ds->selectSql = QStringList{"select Clave, Sub", "  from Claves", " where Clave is not null"};
        if (!inicio.isEmpty()) ds->selectSql << inicio;
        ds->selectSql << "   and Visible = 'Si'" << orden;
    }

    Fila Actual() const { return {ds->fieldByName("Clave").asString(), ds->fieldByName("Sub").asInteger()}; }

    // The rows of the loaded range; the dataset is left where it stood.
    Filas Rango() {
        const int donde = ds->recNo();
        Filas r;
        for (ds->first(); !ds->eof(); ds->next()) r.push_back(Actual());
        ds->setRecNo(donde);
        return r;
    }

    pruebas::BaseDatosPrueba b;
    fb::Transaction tr{&b.db()};
    std::unique_ptr<fb::DataSet> ds;
    TPaginador2011 pag;
};

}  // namespace

TEST_F(TPaginador2011Test, RangosDeClavesDistintasYRecargaEnLosExtremos) {
    Carga({{"A", 1}, {"A", 2}, {"B", 1}, {"C", 1}, {"D", 1}});
    Sentencia("order by Clave");
    pag.Registros = 2;
    pag.AbrePagina();
    // Two distinct keys a range, every row of a key in it.
    EXPECT_EQ(Rango(), (Filas{{"A", 1}, {"A", 2}, {"B", 1}}));
    EXPECT_EQ(Actual(), (Fila{"A", 1}));

    pag.Siguiente();
    pag.Siguiente();
    EXPECT_EQ(Actual(), (Fila{"B", 1}));
    pag.Siguiente();  // past the last row: the next range, on its first row
    EXPECT_EQ(Rango(), (Filas{{"C", 1}, {"D", 1}}));
    EXPECT_EQ(Actual(), (Fila{"C", 1}));

    pag.Siguiente();
    EXPECT_EQ(Actual(), (Fila{"D", 1}));
    pag.Siguiente();  // nothing after: the same range again, on its first row
    EXPECT_EQ(Rango(), (Filas{{"C", 1}, {"D", 1}}));
    EXPECT_EQ(Actual(), (Fila{"C", 1}));

    pag.Anterior();  // before the first row: the range before, on its last row
    EXPECT_EQ(Rango(), (Filas{{"A", 1}, {"A", 2}, {"B", 1}}));
    EXPECT_EQ(Actual(), (Fila{"B", 1}));

    ds->first();
    pag.Anterior();  // nothing before: the same range again, on its last row
    EXPECT_EQ(Rango(), (Filas{{"A", 1}, {"A", 2}, {"B", 1}}));
    EXPECT_EQ(Actual(), (Fila{"B", 1}));
}

TEST_F(TPaginador2011Test, DosCamposDeOrdenCuentanParesYElRangoVaSobreElPrimero) {
    // The probe counts distinct (Clave, Sub) pairs, but the range is on Clave alone: a range whose
    // last pair is (A, 2) holds every row of A and nothing of B.
    Carga({{"A", 1}, {"A", 2}, {"B", 1}, {"C", 1}, {"C", 2}});
    Sentencia("order by Clave, Sub");
    pag.Registros = 2;
    pag.AbrePagina();
    EXPECT_EQ(Rango(), (Filas{{"A", 1}, {"A", 2}}));
    EXPECT_EQ(ds->selectSql.mid(ds->selectSql.size() - 3),
              (QStringList{"and CLAVE >= :InParametro0D", "and CLAVE <= :InParametro0H", "order by Clave, Sub"}));

    pag.PaginaSiguiente();
    EXPECT_EQ(Rango(), (Filas{{"B", 1}, {"C", 1}, {"C", 2}}));

    pag.Ultimo();  // reversed on both fields: the two greatest pairs are both of C
    EXPECT_EQ(Rango(), (Filas{{"C", 1}, {"C", 2}}));
    EXPECT_EQ(Actual(), (Fila{"C", 2}));

    pag.PaginaAnterior();
    EXPECT_EQ(Rango(), (Filas{{"A", 1}, {"A", 2}, {"B", 1}}));
    EXPECT_EQ(Actual(), (Fila{"B", 1}));
}

TEST_F(TPaginador2011Test, LineaDeInicioSirveSoloAlAbrir) {
    Carga({{"F0010", 1}, {"F0050", 1}, {"F0099", 1}, {"F0100", 1}, {"F0150", 1}, {"F0200", 1}, {"F0250", 1}});
    // The starting line may stand among the conditions, not only last.
    Sentencia("order by Clave", "/*STARTER AT*/ and Clave >= 'F0100'");
    pag.Registros = 2;
    pag.AbrePagina();
    EXPECT_EQ(Rango(), (Filas{{"F0100", 1}, {"F0150", 1}}));
    EXPECT_FALSE(ds->selectSql.join('\n').contains("starter", Qt::CaseInsensitive));
    EXPECT_TRUE(ds->selectSql.contains("   and Visible = 'Si'"));

    pag.Anterior();  // the rows before the start are still reachable
    EXPECT_EQ(Rango(), (Filas{{"F0050", 1}, {"F0099", 1}}));

    pag.Primero();
    EXPECT_EQ(Rango(), (Filas{{"F0010", 1}, {"F0050", 1}}));
    EXPECT_EQ(Actual(), (Fila{"F0010", 1}));

    // A start beyond every key: an empty range, and the way back still works.
    Sentencia("order by Clave", "/*starter at*/ and Clave >= 'G'");
    pag.AbrePagina();
    EXPECT_TRUE(ds->active());
    EXPECT_TRUE(Rango().empty());
    pag.Ultimo();
    EXPECT_EQ(Rango(), (Filas{{"F0200", 1}, {"F0250", 1}}));
}

TEST_F(TPaginador2011Test, FueraDeConsultaLasMovidasNoHacenNada) {
    Carga({{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}});
    Sentencia("order by Clave");
    pag.Registros = 2;
    pag.AbrePagina();
    ds->last();
    ds->append();  // a line being entered at the end of the range
    ASSERT_EQ(ds->state(), fb::DataSetState::Insert);
    for (auto op : {&TPaginador2011::Siguiente, &TPaginador2011::Anterior, &TPaginador2011::PaginaSiguiente,
                    &TPaginador2011::PaginaAnterior, &TPaginador2011::Primero}) {
        (pag.*op)();
        EXPECT_EQ(ds->state(), fb::DataSetState::Insert);
    }
    ds->cancel();
    EXPECT_EQ(Rango(), (Filas{{"A", 1}, {"B", 1}}));

    // Closed: nothing opens it again.
    ds->close();
    for (auto op : {&TPaginador2011::Siguiente, &TPaginador2011::Anterior, &TPaginador2011::PaginaSiguiente,
                    &TPaginador2011::PaginaAnterior, &TPaginador2011::Primero, &TPaginador2011::Ultimo})
        (pag.*op)();
    EXPECT_FALSE(ds->active());
}

// A bound for the probe forwards only saves reading: whatever the upper one says (right, too low,
// too high, none), the pages are the ones without it, the rows without a key first of all; a lower
// bound leaves out what lies below it.
TEST_F(TPaginador2011Test, LaCotaDelSondeoNoCambiaLasPaginas) {
    Carga({{"A", 1}, {"A", 2}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}, {"F", 1}});
    const QStringList claves{"A", "B", "C", "D", "E", "F"};
    using Cota = TPaginador::CotaSondeo;
    // The second key after the one given, as a provider that reads the words would give it.
    const auto justa = [&](const fb::Value* desde) -> Cota {
        const int i = desde ? static_cast<int>(claves.indexOf(desde->asString())) + 1 : 0;
        return {fb::Value(), i + 1 < claves.size() ? fb::Value(claves[i + 1]) : fb::Value()};
    };
    const std::vector<std::pair<const char*, std::function<Cota(const fb::Value*)>>> cotas{
        {"justa", justa},
        {"baja", [](const fb::Value*) { return Cota{fb::Value(), fb::Value(QStringLiteral("A"))}; }},
        {"alta", [](const fb::Value*) { return Cota{fb::Value(), fb::Value(QStringLiteral("ZZ"))}; }},
        {"ninguna", [](const fb::Value*) { return Cota{}; }}};
    const auto paginas = [&] {
        std::vector<Filas> r;
        ds->selectSql = QStringList{"select Clave, Sub", "  from Claves", " where Visible = 'Si'", "order by Clave"};
        pag.AbrePagina();
        for (int i = 0; i < 6; ++i) {
            r.push_back(Rango());
            pag.PaginaSiguiente();
        }
        return r;
    };
    std::vector<Filas> esperadas;
    for (const bool nulos : {false, true}) {
        if (nulos) b.ejecuta("insert into Claves values (null, 9, 'Si')");
        pag.Registros = 2;
        pag.Cota = nullptr;
        esperadas = paginas();
        ASSERT_EQ(esperadas.front().front().second, nulos ? 9 : 1);
        for (const auto& [nombre, cota] : cotas) {
            SCOPED_TRACE(std::string(nombre) + (nulos ? ", con claves nulas" : ""));
            int llamadas = 0;
            pag.Cota = [&, c = cota](const fb::Value* desde) {
                ++llamadas;
                return c(desde);
            };
            EXPECT_EQ(paginas(), esperadas);
            EXPECT_GT(llamadas, 0);
        }
    }
    // From the start under a lower bound of B: the first page is B and C, and moves on from there.
    pag.Cota = [](const fb::Value* desde) {
        return desde ? Cota{} : Cota{fb::Value(QStringLiteral("B")), fb::Value(QStringLiteral("C"))};
    };
    const std::vector<Filas> desdeB = paginas();
    EXPECT_EQ(desdeB.front(), (Filas{{"B", 1}, {"C", 1}}));
    EXPECT_EQ(desdeB[1], esperadas[2]);
    pag.Cota = nullptr;
}
