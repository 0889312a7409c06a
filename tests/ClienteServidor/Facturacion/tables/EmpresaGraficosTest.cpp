// The stored-files card on a copy of the template company: a new row of each kind with and
// without a file, a change that keeps or replaces the contents, the two refusals and a refused
// post that keep the card open with what was typed, the list starting at the saved row, and its
// picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasGraficos.h"
#include "ClienteServidor/Facturacion/tables/THGRAFICOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Estado = fb::DataSetState;

class EmpresaGraficos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Emptying the table and setting GeGraficos to 69 is what lets every test expect its first
        // new row to get Primario 70.
        empresa.ejecuta("delete from Graficos");
        empresa.ejecuta("set generator GeGraficos to 69");
        // Row 3 is the only row left, so the later counts of 2 and 1 rows mean row 3 plus at most
        // one new row; EnElRegistroYEnPantalla opens this row for editing.
        pruebas::InsertaFila(empresa.db(), "Graficos",
                             {{"Primario", 3},
                              {"TipoGrafico", "W"},
                              {"ClaseA", "CARTAS"},
                              {"ClaseB", "CLIENTES"},
                              {"Descripcion", "BIENVENIDA"}});
        // The .Xls name matches the "*.Xls" filter that a mode 1 card asks the chooser for, and
        // Contenido later compares the stored contents against the bytes written here.
        fichero = dir.filePath("Presupuesto.Xls");
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("PK\x03\x04 hoja", 11));
    }
    void TearDown() override {
        // The card is released before the base class tears the company down, because the card
        // works on the module's FGraficos.
        ficha.reset();
        ConModulosEmpresa::TearDown();
    }

    // The one dataset that both the card and the assertions read, so the state and field checks
    // see what the card left behind.
    TIBDataGet& Graficos() { return DMFactu().FGraficos; }
    // As the hub opens it: its kind set first, then a new row or the row put into edit.
    THGRAFICOS& Abre(int modo, double primario = -1) {
        // Closes FGraficos, starts its transaction if it is not active, and reopens it on no rows
        // (Primario is null) or on the one row with that key. Abre(1) gives mode 1 in insert;
        // Abre(1, 70) gives an edit of row 70.
        TIBDataGet& g = Graficos();
        g.close();
        if (!g.transaction()->active()) g.transaction()->start();
        g.selectSql = QStringList{QStringLiteral("Select * From Graficos"),
                                  primario < 0 ? QStringLiteral("where Primario is null")
                                               : QStringLiteral("where Primario = %1").arg(primario)};
        g.open();
        ficha = std::make_unique<THGRAFICOS>();
        // The mode is set on the new card before the dataset enters insert or edit, so the card
        // sees its kind when the row changes state.
        ficha->setProperty("ModoGraficos", modo);
        elegidos = 0;
        // Every call to the chooser is counted, and the filter it was given is recorded; it
        // answers with whatever path the test put in aElegir.
        ficha->EligeFichero = [this](QWidget*, const QString& extension) {
            ++elegidos;
            ultimaExtension = extension;
            return aElegir;
        };
        if (primario < 0)
            g.insert();
        else
            g.edit();
        return *ficha;
    }
    // Writes straight into the dataset field, as typing into the card would.
    void Pon(const char* campo, const QString& valor) { Graficos().fieldByName(QLatin1String(campo)).setString(valor); }
    // Reads Grafico from the database rather than from the dataset, and gives an empty array when
    // no row has that key.
    QByteArray Contenido(double primario) {
        const auto filas =
            pruebas::Filas(empresa.db(),
                           QStringLiteral("select Grafico from Graficos where Primario = %1").arg(primario));
        return filas.empty() ? QByteArray() : filas.front().front().asBytes();
    }

    QTemporaryDir dir;
    QString fichero;
    QString aElegir;
    QString ultimaExtension;
    int elegidos = 0;
    std::unique_ptr<THGRAFICOS> ficha;
};

TEST_F(EmpresaGraficos, HojaNuevaSinFichero) {
    THGRAFICOS& f = Abre(1);
    Pon("ClaseA", "PRESUPUESTOS");
    Pon("Descripcion", "OBRA NUEVA");
    // Saving in mode 1 must store TipoGrafico "X", the user code and working date from TAp, and no
    // contents or file name.
    f.BGrabarClick();
    ASSERT_TRUE(f.Guardada());
    EXPECT_EQ(f.Reglas().Guardado(), 70);
    const auto filas = pruebas::Filas(empresa.db(),
                                      "select TipoGrafico, Usuario, Fecha, Grafico, ClaseA, "
                                      "NombreFichero from Graficos where Primario = 70");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0].asString().trimmed(), "X");
    EXPECT_EQ(filas[0][1].asInteger(), TAp().CodigoUsuario);
    // The stored date is compared through its dd/MM/yy text against the text of FechaTrabajo.
    EXPECT_EQ(filas[0][2].asDateTime().date().toString("dd/MM/yy"), QString(TAp().FechaTrabajo));
    EXPECT_TRUE(filas[0][3].isNull() || filas[0][3].asBytes().isEmpty());
    EXPECT_TRUE(filas[0][5].isNull());
    // The list of spreadsheets starts at the saved row.
    EXPECT_EQ(Graficos().state(), Estado::Browse);
    EXPECT_EQ(Graficos().fieldByName("Primario").asFloat(), 70);
}

TEST_F(EmpresaGraficos, FicheroCargadoYGuardadoAlCambiar) {
    aElegir = fichero;
    THGRAFICOS& f = Abre(1);
    Pon("ClaseA", "PRESUPUESTOS");
    Pon("Descripcion", "CON FICHERO");
    f.BCargarClick();
    // In mode 1 the chooser is asked for "*.Xls".
    EXPECT_EQ(ultimaExtension, "*.Xls");
    f.BGrabarClick();
    ASSERT_TRUE(f.Guardada());
    EXPECT_EQ(Contenido(70), QByteArray("PK\x03\x04 hoja", 11));

    // A change without a file keeps the contents and the key.
    THGRAFICOS& g = Abre(1, 70);
    Pon("Descripcion", "CON FICHERO II");
    g.BGrabarClick();
    ASSERT_TRUE(g.Guardada());
    EXPECT_EQ(g.Reglas().Guardado(), 70);
    EXPECT_EQ(Contenido(70), QByteArray("PK\x03\x04 hoja", 11));
    EXPECT_EQ(empresa.texto("select Descripcion from Graficos where Primario = 70"), "CON FICHERO II");
    // Two rows, row 3 and row 70, show that the edit changed row 70 and did not insert a new one.
    EXPECT_EQ(empresa.numero("select count(*) from Graficos"), 2);

    // A file that cannot be read changes nothing.
    aElegir = dir.filePath("NoEsta.Xls");
    THGRAFICOS& h = Abre(1, 70);
    h.BCargarClick();
    h.BGrabarClick();
    EXPECT_EQ(Contenido(70), QByteArray("PK\x03\x04 hoja", 11));
}

TEST_F(EmpresaGraficos, VistasSQLNoCarganFichero) {
    aElegir = fichero;
    THGRAFICOS& f = Abre(2);
    f.show();
    // In mode 2 the load button is disabled, and even a direct BCargarClick never reaches the
    // chooser, so elegidos stays 0.
    EXPECT_FALSE(f.BCargar->isEnabled());
    f.BCargarClick();
    EXPECT_EQ(elegidos, 0);
    Pon("ClaseA", "VISTAS");
    Pon("Descripcion", "VENTAS POR MES");
    f.BGrabarClick();
    ASSERT_TRUE(f.Guardada());
    // Mode 2 stores TipoGrafico "Q".
    EXPECT_EQ(empresa.texto("select TipoGrafico from Graficos where Primario = 70"), "Q");
}

TEST_F(EmpresaGraficos, RehusosDejanLaFichaAbierta) {
    struct Caso {
        const char* carpeta;
        const char* descripcion;
        const char* mensaje;
    };
    // An empty description is refused before an empty folder is checked for; each case expects
    // exactly one message.
    const Caso casos[] = {{"CARTAS", "", "Descripción InCorrecta ..."}, {"", "CARTA", "Carpeta InCorrecta ..."}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        THGRAFICOS& f = Abre(0);
        // Messages are cleared after the card opens, so only the messages from the save are
        // compared.
        mensajes->limpia();
        Pon("ClaseA", c.carpeta);
        Pon("Descripcion", c.descripcion);
        f.BGrabarClick();
        EXPECT_FALSE(f.Guardada());
        EXPECT_EQ(mensajes->textos(), QStringList{c.mensaje});
        EXPECT_EQ(Graficos().state(), Estado::Insert);
    }
    // The database refuses the row: nothing is stored and the typed row is there to correct.
    empresa.ejecuta("create exception ExGraficoPrueba 'Documento rechazado'");
    // The trigger raises the exception only on insert and only for the description RECHAZADO, so
    // any other insert in this test is unaffected.
    empresa.ejecuta(
        "create trigger TrGraficoPrueba for Graficos before insert as begin "
        "if (new.Descripcion = 'RECHAZADO') then exception ExGraficoPrueba; end");
    THGRAFICOS& f = Abre(0);
    mensajes->limpia();
    Pon("ClaseA", "CARTAS");
    Pon("Descripcion", "RECHAZADO");
    f.BGrabarClick();
    EXPECT_FALSE(f.Guardada());
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Documento rechazado"));
    EXPECT_EQ(Graficos().state(), Estado::Insert);
    EXPECT_EQ(Graficos().fieldByName("Descripcion").asString().trimmed(), "RECHAZADO");
    // The count is still 1, only row 3, so nothing was stored.
    EXPECT_EQ(empresa.numero("select count(*) from Graficos"), 1);
    // Escape drops it.
    f.reject();
    EXPECT_EQ(Graficos().state(), Estado::Browse);
}

TEST_F(EmpresaGraficos, EnElRegistroYEnPantalla) {
    RegistraTHGRAFICOS();
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THGRAFICOS"));
    THGRAFICOS& f = Abre(0, 3);
    f.setWindowTitle("Modificando Documento ...");
    // The card is opened in edit on row 3 with the title the hub gives it; the test only requires
    // the capture to be non-empty.
    EXPECT_FALSE(pruebas::Captura(f, "Graficos").isEmpty());
}

}  // namespace
