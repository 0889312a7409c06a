// The family save on a copy of the template company, on the warehouses table: a new row raised
// past the numbers another workstation took meanwhile, a change, and a post the database refuses
// (a test trigger) which leaves the row being inserted or edited with what was typed and nothing
// written.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/tables/GrabacionFamilia.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Estado = fb::DataSetState;

// Each test starts from a warehouses table holding only codes 1, 2, 3 and 5 and a nameless 10, so
// the gap at 4, the free codes from 6 on and a starting count of five are known.
class EmpresaGrabacionFamilia : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from Almacenes");
        for (int n : {1, 2, 3, 5})
            pruebas::InsertaFila(empresa.db(), "Almacenes",
                                 {{"CodigoAlmacenes", n}, {"Denominacion", "ALMACEN " + QString::number(n)}});
        // A row without a name stays out of the reopened list.
        pruebas::InsertaFila(empresa.db(), "Almacenes", {{"CodigoAlmacenes", 10}});
    }

    TIBDataGet& Almacenes() { return DMTablas().FAlmacenes; }

    // The steps handed to the save: the key field, how a taken code is moved on, and the
    // statements that reselect the saved row and rebuild the list from it.
    static PasosGrabacion Pasos() {
        PasosGrabacion p;
        p.campoClave = "CodigoAlmacenes";
        p.libera = [](const QString& c) {
            // The typed code is raised one at a time until no warehouse has it. For example, a
            // typed 7 with 7 and 8 already taken gives 9.
            qint32 n = FuncionesTexto::TextoToEntero(c);
            while (DMFactu().ExisteAlmacen(n)) ++n;
            return QString::number(n);
        };
        // Both statements ignore their argument and take the code through the InCodigo parameter
        // rather than having it spliced into the text.
        p.reseleccion = [](const QString&) {
            return QStringList{"Select * From Almacenes", "where CodigoAlmacenes = :InCodigo"};
        };
        p.reposicion = [](const QString&) {
            return QStringList{"Select * From Almacenes", "where Denominacion is not null",
                               "  and CodigoAlmacenes >= :InCodigo", "Order By CodigoAlmacenes"};
        };
        return p;
    }

    void Alta(const QString& codigo, const QString& nombre) {
        Almacenes().close();
        // No row has a null code, so this opens an empty dataset to append into. The new row is
        // left in insert state, unsaved, for the test to hand to the save.
        Almacenes().selectSql = {"Select * From Almacenes", "where CodigoAlmacenes is null"};
        Almacenes().Abre();
        Almacenes().Anade();
        Almacenes().fieldByName("CodigoAlmacenes").setString(codigo);
        Almacenes().fieldByName("Denominacion").setString(nombre);
        Almacenes().fieldByName("Poblacion").setString("ELCHE");
    }
    void Cambio(int codigo, const QString& nombre) {
        Almacenes().close();
        Almacenes().selectSql = {"Select * From Almacenes", "where CodigoAlmacenes = " + QString::number(codigo)};
        Almacenes().Abre();
        // A fatal assertion inside this void helper only returns from the helper, so a missing
        // code leaves the caller running on an empty dataset.
        ASSERT_FALSE(Almacenes().isEmpty());
        Almacenes().Modifica();
        Almacenes().fieldByName("Denominacion").setString(nombre);
    }
    pruebas::FilasTexto Filas() {
        return pruebas::Textos(empresa.db(),
                               "select CodigoAlmacenes, Denominacion, Poblacion from Almacenes order by 1");
    }
    // The list the save leaves: the codes of its rows in order.
    QStringList Lista() {
        QStringList l;
        // The bookmark is restored after the walk, so later checks still read the row the save
        // left current, as in the change test, which reads the code after the list.
        const int b = Almacenes().bookmark();
        for (Almacenes().first(); !Almacenes().eof(); Almacenes().next())
            l << Almacenes().fieldByName("CodigoAlmacenes").asString();
        Almacenes().gotoBookmark(b);
        return l;
    }
};

// The typed 7 collides with rows inserted after the new row was prepared. The save must move it to
// the first free code, 9, and still report success without any message.
TEST_F(EmpresaGrabacionFamilia, UnAltaSeGrabaPasadosLosCodigosQueTomoOtroPuesto) {
    Alta("7", "NUEVO");
    // Another workstation takes 7 and 8 between the exit of the code and the save.
    empresa.ejecuta("insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 7, 'OTRO 7' )");
    empresa.ejecuta("insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 8, 'OTRO 8' )");

    GrabacionFamilia g(Almacenes(), Pasos());
    ASSERT_EQ(g.Graba("7"), GrabacionFamilia::Resultado::Grabado);
    EXPECT_EQ(g.Guardado(), "9");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(Filas(),
              (pruebas::FilasTexto{"1|ALMACEN 1|null", "2|ALMACEN 2|null", "3|ALMACEN 3|null", "5|ALMACEN 5|null",
                                   "7|OTRO 7|null", "8|OTRO 8|null", "9|NUEVO|ELCHE", "10|null|null"}));
    // The list stands on the saved row, the rows before it read too, and leaves out the row
    // without a name.
    EXPECT_EQ(Almacenes().state(), Estado::Browse);
    EXPECT_EQ(Almacenes().fieldByName("CodigoAlmacenes").asString(), "9");
    EXPECT_EQ(Lista(), (QStringList{"1", "2", "3", "5", "7", "8", "9"}));
}

TEST_F(EmpresaGrabacionFamilia, UnCambioSeEscribeSobreSuFila) {
    Cambio(3, "TERCERO");
    Almacenes().fieldByName("Poblacion").setString("NOVELDA");
    GrabacionFamilia g(Almacenes(), Pasos());
    ASSERT_EQ(g.Graba("3"), GrabacionFamilia::Resultado::Grabado);
    EXPECT_EQ(g.Guardado(), "3");
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Denominacion, Poblacion from Almacenes where CodigoAlmacenes = 3"),
              (pruebas::FilasTexto{"TERCERO|NOVELDA"}));
    // Still five rows: the change updated code 3 in place instead of adding a row.
    EXPECT_EQ(empresa.numero("select count(*) from Almacenes"), 5);
    EXPECT_EQ(Lista(), (QStringList{"1", "2", "3", "5"}));
    EXPECT_EQ(Almacenes().fieldByName("CodigoAlmacenes").asString(), "3");
}

// The trigger refuses only the name FALLA, so the same row saves once it is renamed. Each case
// compares the whole table against a snapshot taken before it.
TEST_F(EmpresaGrabacionFamilia, UnPostRechazadoDejaLaFilaConLoTecleadoYNadaGrabado) {
    empresa.ejecuta("create exception ExPrueba 'Rechazado por la prueba'");
    empresa.ejecuta(
        "create trigger TrPruebaAlmacenes for Almacenes before insert or update as "
        "begin if ( new.Denominacion = 'FALLA' ) then exception ExPrueba; end");
    struct Caso {
        const char* nombre;
        bool alta;
        Estado estado;
    };
    // Insert and edit run as separate cases because a refused post must leave the dataset in
    // whichever of the two states it was in.
    for (const Caso& c : {Caso{"alta", true, Estado::Insert}, Caso{"cambio", false, Estado::Edit}}) {
        SCOPED_TRACE(c.nombre);
        const auto antes = Filas();
        mensajes->limpia();
        if (c.alta)
            Alta("4", "FALLA");
        else
            Cambio(2, "FALLA");
        Almacenes().fieldByName("Poblacion").setString("PETRER");

        GrabacionFamilia g(Almacenes(), Pasos());
        EXPECT_EQ(g.Graba(c.alta ? "4" : "2"), GrabacionFamilia::Resultado::Fallo);
        // Guardado stays empty when nothing was saved, unlike the final code it returns after a
        // success.
        EXPECT_TRUE(g.Guardado().isEmpty());
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
        EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Rechazado por la prueba"))
            << mensajes->mensajes[0].texto.toStdString();
        // The card can stay open on what was typed; nothing reached the database.
        EXPECT_EQ(Almacenes().state(), c.estado);
        EXPECT_EQ(Almacenes().fieldByName("CodigoAlmacenes").asString(), c.alta ? "4" : "2");
        EXPECT_EQ(Almacenes().fieldByName("Denominacion").asString(), "FALLA");
        EXPECT_EQ(Almacenes().fieldByName("Poblacion").asString(), "PETRER");
        EXPECT_EQ(Filas(), antes);

        // Put right, the same row saves.
        Almacenes().fieldByName("Denominacion").setString("BIEN");
        // The same GrabacionFamilia object is used again after its failure, so a failed Graba
        // leaves it able to save.
        EXPECT_EQ(g.Graba(c.alta ? "4" : "2"), GrabacionFamilia::Resultado::Grabado);
        EXPECT_EQ(empresa.texto("select Denominacion from Almacenes where CodigoAlmacenes = " +
                                QString(c.alta ? "4" : "2")),
                  "BIEN");
    }
}

// The dataset is only browsing, with no inserted or edited row, so Graba has nothing to post and
// returns Fallo. The count of five shows no row was written.
TEST_F(EmpresaGrabacionFamilia, SinFilaPendienteNoGraba) {
    Almacenes().close();
    Almacenes().selectSql = {"Select * From Almacenes"};
    Almacenes().Abre();
    GrabacionFamilia g(Almacenes(), Pasos());
    EXPECT_EQ(g.Graba("1"), GrabacionFamilia::Resultado::Fallo);
    EXPECT_EQ(empresa.numero("select count(*) from Almacenes"), 5);
}

TEST(GrabacionFamilia, EntrecomillaDoblaLasComillas) {
    EXPECT_EQ(GrabacionFamilia::Entrecomilla("12"), "'12'");
    // Each single quote is doubled and the result is wrapped in quotes. The trailing quote of
    // O'Neil' becomes a doubled pair followed by the closing quote, and an empty string gives just
    // two quotes.
    EXPECT_EQ(GrabacionFamilia::Entrecomilla("O'Neil'"), "'O''Neil'''");
    EXPECT_EQ(GrabacionFamilia::Entrecomilla(""), "''");
}

}  // namespace
