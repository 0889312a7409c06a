// What the forms and data modules rely on from the utility components and the dataset, beyond
// each component's own tests: the forms of call they use and the results they build on.
#include <gtest/gtest.h>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TFunciones2011.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

using F = TIBFunciones;

// SacaValor takes the item-th piece (counting from 1) of text split at "|" and drops the blanks
// around it: item 2 of " 7|Norte " is "Norte".
TEST(ServiciosUsados, SacaValorSeparaPorBarraSinDecirlo) {
    struct Caso {
        const char* texto;
        int item;
        const char* esperado;
    };
    // The search window hands back the chosen row's columns joined by "|".
    const Caso casos[] = {
        {"430000001|Garcia, Ana|Madrid", 1, "430000001"},
        {"430000001|Garcia, Ana|Madrid", 2, "Garcia, Ana"},
        {"430000001|Garcia, Ana|Madrid", 3, "Madrid"},
        {" 7|Norte ", 2, "Norte"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(F::SacaValor(c.texto, c.item), c.esperado) << c.texto << " " << c.item;
        // A separator of QChar(0) means the default one, so both forms of the call must agree.
        EXPECT_EQ(F::SacaValor(c.texto, c.item), F::SacaValor(c.texto, c.item, QChar(0)));
    }
    EXPECT_EQ(F::SacaValor("a;b", 2, ';'), "b");
}

TEST(ServiciosUsados, PosicionesParaOrdenarYAgruparPorColumna) {
    struct Caso {
        const char* nombres;
        QStringList lineas;
        const char* esperado;
    };
    const QStringList select = {"Select Cliente, Nombre,", "Sum(Total) as Total", "From CabVentas"};
    const Caso casos[] = {
        {"Cliente,Total", select, "1,2"},
        {"cliente,TOTAL", select, "1,2"},        // letter case ignored
        {"Cliente,Zona,Total", select, "1,2"},   // a name in no line adds nothing
        {"a, b", {"xa", "b", "x b"}, "1,3"},     // each name as written, its blank included
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(F::PosicionesEnLista(c.nombres, c.lineas), c.esperado) << c.nombres;
        EXPECT_EQ(F::PosicionesEnStringList(c.nombres, c.lineas), c.esperado) << c.nombres;
    }
}

// After the series letters the counter has five digits: "A00041" gives "A00042", and a bare "A",
// "", "0" or "000000" starts the series at 1.
TEST(ServiciosUsados, NumeracionDeDocumentosYCodigos) {
    struct Caso {
        const char* dado;
        const char* siguiente;
    };
    // A series with no document yet, in every way the callers pass it.
    for (Caso c : {Caso{"A00000", "A00001"}, Caso{"A", "A00001"}, Caso{"", "000001"},
                   Caso{"0", "000001"}, Caso{"000000", "000001"}, Caso{"A00041", "A00042"}}) {
        EXPECT_EQ(F::SiguienteDocumento(c.dado), c.siguiente) << c.dado;
        EXPECT_EQ(TFunciones2011::SiguienteDocumento(c.dado), c.siguiente) << c.dado;
    }
    // Past 99999 the twin throws ErrorSerieAgotada instead of widening the number.
    EXPECT_THROW(TFunciones2011::SiguienteDocumento("A99999"), F::ErrorSerieAgotada);
    EXPECT_EQ(F::SiguienteDocumentoSerie("V00100037"), "V00100038");
    EXPECT_EQ(F::FormateaDocumento("4300123"), "430000123");
    EXPECT_EQ(F::CompletaDocumento("4300123"), "430000123");
    // The production codes: a counter at its maximum comes back as zeros; the caller looks further.
    EXPECT_EQ(F::SiguienteCodigo("CL0041", 2, 4), "CL0042");
    EXPECT_EQ(F::SiguienteCodigo("CL", 2, 4), "CL0001");
    EXPECT_EQ(F::SiguienteCodigo("CL9999", 2, 4), "CL0000");
}

// The twin reads numbers with "." for thousands and "," for decimals: "1.000x" is 1000, the
// trailing letter ignored, and "1.234,5" is 1234.5. A missing file's size is -1.
TEST(ServiciosUsados, ElGemeloDaLoMismo) {
    EXPECT_EQ(TFunciones2011::Reemplaza("15/03", "/", ""), "1503");
    EXPECT_EQ(TFunciones2011::SeparaCadena("a||b", '|'), QStringList({"a", "", "b"}));
    EXPECT_EQ(TFunciones2011::TextoToEntero("1.000x"), 1000);
    EXPECT_DOUBLE_EQ(TFunciones2011::TextoToReal("1.234,5"), 1234.5);
    EXPECT_EQ(TFunciones2011::Derecha("0005", 2), "05");
    EXPECT_EQ(TFunciones2011::AnoAnterior("2026"), "2025");
    EXPECT_EQ(TFunciones2011::MisCompartidos(), F::MisCompartidos());
    EXPECT_EQ(TFunciones2011::Tamano("no-existe.zzz"), -1);
}

namespace {

// SetUp installs a message recorder, so a test can check that nothing was reported. It then fills
// Lineas with two rows and declares each column's type, which sets the masks the tests read. msg
// points at the recorder the service now owns.
class ServiciosUsadosDataGet : public ::testing::Test {
protected:
    void SetUp() override {
        auto p = std::make_unique<core::RegistroMensajes>();
        msg = p.get();
        core::ServicioMensajes::instala(std::move(p));
        b.ejecuta("create table Lineas (Primario integer not null primary key, Codigo varchar(6), "
                  "Unidades integer, Importe double precision, Precio double precision, "
                  "Cuenta varchar(9))");
        b.ejecuta("insert into Lineas values (1, 'A00001', 1234, 1234.5, 0.125, '430000001')");
        b.ejecuta("insert into Lineas values (2, 'A00002', 0, 0, 2, '430000002')");
        d = std::make_unique<TIBDataGet>(&b.db());
        d->setObjectName("FLineas");
        d->Loaded();
        d->NombreTabla = "Lineas";
        d->IBCamposGet.Declara("Primario", tpEntero, 10, "", true);
        d->IBCamposGet.Declara("Codigo", tpSerie);
        d->IBCamposGet.Declara("Unidades", tpEntero);
        d->IBCamposGet.Declara("Importe", tpEuros);
        d->IBCamposGet.Declara("Precio", tpDecimal4);
        d->IBCamposGet.Declara("Cuenta", tpCtaDetalle);
    }
    void TearDown() override {
        // The dataset is destroyed first, while the recorder is still installed; only then is the
        // service emptied.
        d.reset();
        core::ServicioMensajes::instala(nullptr);
    }

    // Reads through the test database rather than the dataset, so it shows only what was
    // committed; "<nada>" stands for no row.
    QString Vista(const QString& sql) { return b.primerValor(sql); }

    pruebas::BaseDatosPrueba b;
    core::RegistroMensajes* msg = nullptr;
    std::unique_ptr<TIBDataGet> d;
};

}  // namespace

// The edit mask is the display mask without its grouping commas. Values show with Spanish
// separators: 1234.5 under "#,###,##0.00" is "1.234,50".
TEST_F(ServiciosUsadosDataGet, LasColumnasNumericasTomanLaMascaraDeSuPicture) {
    d->NuevaSelect();
    d->selectSql << "Select * From Lineas" << "Order By Primario";
    d->Abre();
    ASSERT_TRUE(d->active());
    struct Caso {
        const char* campo;
        const char* display;
        const char* edicion;
        const char* textoFila1;
    };
    const Caso casos[] = {
        {"Unidades", "###,###,###", "#########", "1.234"},
        {"Importe", "#,###,##0.00", "######0.00", "1.234,50"},
        {"Precio", "##,###,##0.0000", "#######0.0000", "0,1250"},
        {"Primario", "###,###,###", "#########", "1"},
        // Text columns keep their plain text, whatever their picture's mask.
        {"Cuenta", "", "", "430000001"},
        {"Codigo", "", "", "A00001"},
    };
    for (const Caso& c : casos) {
        const fb::Field& f = d->fieldByName(c.campo);
        EXPECT_EQ(f.displayFormat, c.display) << c.campo;
        EXPECT_EQ(f.editFormat, c.edicion) << c.campo;
        EXPECT_EQ(f.displayText(), c.textoFila1) << c.campo;
    }
    // An integer mask of "#" alone shows nothing for zero, as the grids always did.
    d->next();
    EXPECT_EQ(d->fieldByName("Unidades").displayText(), "");
    EXPECT_EQ(d->fieldByName("Importe").displayText(), "0,00");
}

// A mask set with PonFormatoCampo survives a new select and open. Its edit form again drops the
// commas: "###,##0.00" becomes "#####0.00".
TEST_F(ServiciosUsadosDataGet, UnFormatoPuestoSeConservaAlReabrir) {
    d->NuevaSelect();
    d->selectSql << "Select * From Lineas";
    d->Abre();
    d->PonFormatoCampo("###,##0.00", "Precio");
    EXPECT_EQ(d->fieldByName("Precio").displayFormat, "###,##0.00");
    d->NuevaSelect();
    d->selectSql << "Select * From Lineas";
    d->Abre();
    EXPECT_EQ(d->fieldByName("Precio").displayFormat, "###,##0.00");
    EXPECT_EQ(d->fieldByName("Precio").editFormat, "#####0.00");
    // Opened by the base operation, as a data source does, the columns get their masks too.
    TIBDataGet otro(&b.db());
    otro.Loaded();
    otro.IBCamposGet.Declara("Importe", tpEuros);
    otro.NuevaSelect();
    otro.selectSql << "Select Importe From Lineas";
    otro.open();
    EXPECT_EQ(otro.fieldByName("Importe").displayFormat, "#,###,##0.00");
}

// Abre runs a text that is not a select inside the dataset's transaction. The insert is seen only
// after the commit, and the delete only after the next NuevaSelect commits it.
TEST_F(ServiciosUsadosDataGet, AbreEjecutaUnaSentenciaQueNoEsSelect) {
    d->NuevaSelect();
    d->selectSql << "insert into Lineas (Primario, Codigo) values (3, 'A00003')";
    d->Abre();
    EXPECT_TRUE(msg->textos().isEmpty()) << msg->textos().join("\n").toStdString();
    d->transaction()->commit();
    EXPECT_EQ(Vista("select Codigo from Lineas where Primario = 3"), "A00003");

    d->NuevaSelect();
    d->selectSql << "delete from Lineas where Primario = 3";
    d->Abre();
    d->NuevaSelect();  // commits what the previous text did
    EXPECT_EQ(Vista("select Codigo from Lineas where Primario = 3"), "<nada>");
}

// The internal statement, between PreparaSQL and ConfirmaSQL, must leave the open set and its
// cursor on row 2. Sum(Importe) for both rows is 1234.5 + 0, read back as "1234,5". Field names
// match in any letter case ("MAXIMO").
TEST_F(ServiciosUsadosDataGet, LaSentenciaInternaNoTocaElConjuntoQueSeMuestra) {
    d->NuevaSelect();
    d->selectSql << "Select * From Lineas" << "Order By Primario";
    d->Abre();
    d->next();
    ASSERT_EQ(d->fieldByName("Primario").asInteger(), 2);

    d->PreparaSQL();
    d->IBSQLInterno.addLine("select Sum(Importe) as Total, Max(Precio) as Maximo,");
    d->IBSQLInterno.addLine("  Min(Codigo) as Primero from Lineas where Primario > :InDesde");
    d->IBSQLInterno.param("InDesde").setInteger(0);
    d->IBSQLInterno.execQuery();
    EXPECT_EQ(d->IBSQLInterno.field("Total").asString(), "1234,5");
    EXPECT_EQ(d->IBSQLInterno.field("MAXIMO").asString(), "2");
    EXPECT_EQ(d->IBSQLInterno.field("Primero").asString(), "A00001");
    d->ConfirmaSQL();

    EXPECT_TRUE(d->active());
    EXPECT_EQ(d->fieldByName("Primario").asInteger(), 2);
}

// MontaInsert comes before Abre so that Graba can insert. Columns never given stay null, which the
// coalesce turns into -1.
TEST_F(ServiciosUsadosDataGet, UnaFilaNuevaDejaNulasLasColumnasNoDadas) {
    d->NuevaSelect();
    d->selectSql << "Select * From Lineas" << "Order By Primario";
    d->MontaInsert();
    d->Abre();
    d->Nuevo();
    d->fieldByName("Primario").setInteger(9);
    d->fieldByName("Codigo").setString("B00001");
    d->Graba();
    EXPECT_TRUE(msg->textos().isEmpty());
    EXPECT_EQ(Vista("select Codigo from Lineas where Primario = 9"), "B00001");
    EXPECT_EQ(Vista("select coalesce(Importe, -1) from Lineas where Primario = 9"), "-1");
}
