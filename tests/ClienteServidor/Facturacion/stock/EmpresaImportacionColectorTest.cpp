// The data collector's count on a company copy: codes and bar codes found, counts equal to the
// stock skipped, thousands points, a repeated article, unknown codes and quantities with a
// decimal point rejected into the rejected-codes file (its bytes against a file written by hand)
// with nothing imported, and a failure half-way leaving nothing behind.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "ClienteServidor/Facturacion/negocio/stock/ImportacionColector.h"
#include "ClienteServidor/Facturacion/stock/THREGULASTOCKS.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/IniFile.h"
#include "tests/ClienteServidor/Facturacion/stock/EmpresaStockPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// Fixture for the collector import on a company copy: the articles and stock built in SetUp are
// the starting figures every test's expected rows are traced from.
class EmpresaImportacionColectorTest : public pruebas::EmpresaStock {
protected:
    // ABC starts at 4 with warehouse 1 also at 4, XYZ (bar code 8400002) at 1, DEF at 5; GHI gets
    // no Global row, so a count of it reads 0 as its current stock.
    void SetUp() override {
        EmpresaStock::SetUp();
        Articulo("ABC");
        Articulo("XYZ", "8400002");
        Articulo("DEF");
        Articulo("GHI");
        Almacen("ABC", 1, 4);
        // After the warehouse rows, whose triggers may touch the stock row.
        Global("ABC", 4);
        Global("XYZ", 1);
        Global("DEF", 5);
    }
    QString Fichero(const QByteArray& contenido) {
        // The counter is incremented before use, so successive files in one test are
        // recuento1.txt, recuento2.txt and so on, and none overwrites another.
        const QString f = empresa.carpeta().fichero(QString("recuento%1.txt").arg(++ficheros_));
        QFile q(f);
        EXPECT_TRUE(q.open(QIODevice::WriteOnly));
        // The bytes go in as given, with no line-end translation, so the CR LF, bare LF and blank
        // lines of each case reach the importer exactly.
        q.write(contenido);
        return f;
    }
    TRecuentoColector Importa(const QString& fichero, const QString& fecha = "05/03/26") {
        // Imports as user 3; the default date "05/03/26" is what the first test checks as
        // FechaRegulaStocks '0503'.
        return ImportacionColector(*modulos).Importa(fichero, periodo, fecha, 3);
    }
    int ficheros_ = 0;
};

TEST_F(EmpresaImportacionColectorTest, CadaLineaDistintaDelStockEsUnaFilaDeUnSoloDocumento) {
    // Traced: ABC 4 to 10; the bar code resolves to XYZ, 1 to 3; blank, spaces-only and comma-less
    // lines are skipped, not rejected; ABC,1.250 is 1250 against the 10 just counted; DEF,5 equals
    // its stock and gives no row; GHI,12,5 keeps 12.
    const QString f = Fichero("ABC,10\r\n8400002,3\r\n\r\n   \r\nSINCOMA\r\nABC,1.250\r\nDEF,5\r\nGHI,12,5\r\n");
    const TRecuentoColector r = Importa(f);
    EXPECT_FALSE(r.Rechazos);
    EXPECT_EQ(r.Filas, 4);
    const QString serie = periodo.right(1);
    // The document is the period's last character followed by 00001.
    EXPECT_EQ(r.Documento, serie + "00001");
    // Rows ordered by Primario come out in file order, each as article, current, counted and
    // movement.
    EXPECT_EQ(empresa.texto(QString("select list( Articulo || ':' || cast( Actuales as integer ) || ':' || "
                                    "cast( Resultado as integer ) || ':' || cast( Movimiento as integer ), ',' ) "
                                    "from ( select * from RegulaStocks where Periodo = '%1' order by Primario )")
                                .arg(periodo)),
              "ABC:4:10:6,XYZ:1:3:2,ABC:10:1250:1240,GHI:0:12:12");
    // All four rows share one document, warehouse 0, the explanation, user 3 and the date given.
    EXPECT_EQ(empresa.numero(QString("select count(*) from RegulaStocks where Documento = '%1' and Almacen = 0 and "
                                     "Explicacion = 'Regulación Stocks via Metrologic' and UpUsuario = 3 and "
                                     "FechaRegulaStocks = '0503'")
                                 .arg(r.Documento)),
              4);
    // The last count of an article is its stock; warehouse 0 moves no warehouse counter.
    EXPECT_EQ(UnidadesA("ABC"), 1250);
    EXPECT_EQ(UnidadesA("XYZ"), 3);
    EXPECT_EQ(UnidadesA("DEF"), 5);
    EXPECT_EQ(Actuales("ABC", 1), 4);
    // The rejected-codes file is emptied at every import.
    QFile malos(r.FicheroRechazos);
    ASSERT_TRUE(malos.open(QIODevice::ReadOnly));
    EXPECT_TRUE(malos.readAll().isEmpty());
}

TEST_F(EmpresaImportacionColectorTest, UnCodigoDesconocidoOUnaCantidadConDecimalesNoImportanNada) {
    // NOEXISTE, ABC,12.5, "ZZ 9,3" and XYZ,1.25 are rejected; ABC,2 and 8400002,7 are valid, yet
    // one rejection keeps the whole file out.
    const QString f = Fichero("NOEXISTE,1\r\nABC,12.5\r\nZZ 9,3\r\nABC,2\r\nXYZ,1.25\r\n8400002,7\n");
    const TRecuentoColector r = Importa(f);
    EXPECT_TRUE(r.Rechazos);
    EXPECT_TRUE(r.Documento.isEmpty());
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks"), 0);
    // ABC keeps the 4 set in SetUp.
    EXPECT_EQ(UnidadesA("ABC"), 4);
    QFile malos(r.FicheroRechazos),
        golden(pruebas::Fuentes() + "tests/ClienteServidor/Facturacion/stock/ficheros/CodigosMalos.golden");
    ASSERT_TRUE(malos.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // XYZ,1.25: a point not followed by three digits is no thousands point.
    EXPECT_EQ(malos.readAll(), golden.readAll());
}

TEST_F(EmpresaImportacionColectorTest, LasCantidadesSoloSonUnidadesEnteras) {
    const struct {
        const char* texto;
        bool vale;
        double cantidad;
    } casos[] = {{"12", true, 12}, {" 7 ", true, 7},   {"1.250", true, 1250}, {"1.250.000", true, 1250000},
                 {"-3", true, -3}, {"12.5", false, 0}, {"1.25", false, 0},    {"1250.5", false, 0},
                 {"", false, 0},   {"abc", false, 0},  {".250", false, 0},    {"1234.567", false, 0}};
    for (const auto& c : casos) {
        double q = 0;
        EXPECT_EQ(ImportacionColector::LeeCantidad(c.texto, q), c.vale) << c.texto;
        if (c.vale) {
            // The value is compared only for accepted texts; after a refusal q is not checked.
            EXPECT_EQ(q, c.cantidad) << c.texto;
        }
    }
}

TEST_F(EmpresaImportacionColectorTest, UnFicheroEnBlancoNoEscribeNadaYAcaba) {
    const TRecuentoColector r = Importa(Fichero("\r\n  \r\n\r\n"));
    EXPECT_FALSE(r.Rechazos);
    EXPECT_EQ(r.Filas, 0);
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks"), 0);
    // A file that cannot be opened is a refusal the user reads, and writes nothing.
    const QString no = empresa.carpeta().fichero("no.txt");
    try {
        // A missing file throws negocio::Rechazo whose message is kErrorAbriendo followed by the
        // path.
        Importa(no, "");
        ADD_FAILURE() << "no refusal";
    } catch (const negocio::Rechazo& e) {
        EXPECT_EQ(e.message(), ImportacionColector::kErrorAbriendo + no);
    }

    // Through the screen: the refusal is the one message shown.
    THREGULASTOCKS s;
    // EligeFichero stands in for the file dialog and returns the path to import.
    s.EligeFichero = [no] { return no; };
    s.SBImportaMetrologicClick();
    // Exactly one message, so nothing else is shown after the refusal.
    EXPECT_EQ(mensajes->textos(), QStringList{ImportacionColector::kErrorAbriendo + no});
}

TEST_F(EmpresaImportacionColectorTest, UnaFilaQueFallaNoDejaNadaEscrito) {
    empresa.ejecuta("create exception ExPruebaColector 'Fallo de prueba'");
    // The trigger fails only on XYZ, the second row, so the ABC row already inserted must be
    // undone for the count below to be 0.
    empresa.ejecuta(
        "create trigger TrPruebaColector for RegulaStocks active before insert position 0 as "
        "begin if (new.Articulo = 'XYZ') then exception ExPruebaColector; end");
    const QString f = Fichero("ABC,10\r\n8400002,3\r\n");
    EXPECT_THROW(Importa(f), fb::Error);
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks"), 0);
    EXPECT_EQ(UnidadesA("ABC"), 4);

    // Through the screen: the failure is shown, not the success.
    THREGULASTOCKS s;
    s.EligeFichero = [f] { return f; };
    s.SBImportaMetrologicClick();
    ASSERT_EQ(mensajes->textos().size(), 1);
    // The screen reports the failure as a single message that is not kHecho.
    EXPECT_NE(mensajes->textos()[0], ImportacionColector::kHecho);
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks"), 0);
}

TEST_F(EmpresaImportacionColectorTest, LaPantallaImportaOMuestraLosRechazados) {
    THREGULASTOCKS s;
    QString mostrado;
    // MuestraRechazos receives the rejected-codes path instead of a message being shown.
    s.MuestraRechazos = [&](const QString& f) { mostrado = f; };
    s.EligeFichero = [this] { return Fichero("ABC,10\r\nNOEXISTE,1\r\n"); };
    s.SBImportaMetrologicClick();
    EXPECT_EQ(mostrado, ImportacionColector::FicheroRechazos());
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks"), 0);

    // A file with no rejection imports and shows kHecho, ABC going from 4 to 10.
    s.EligeFichero = [this] { return Fichero("ABC,10\r\n"); };
    s.SBImportaMetrologicClick();
    EXPECT_EQ(mensajes->textos(), QStringList{ImportacionColector::kHecho});
    EXPECT_EQ(UnidadesA("ABC"), 10);
    // A cancelled dialog does nothing.
    mensajes->limpia();
    s.EligeFichero = [] { return QString(); };
    s.SBImportaMetrologicClick();
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaImportacionColectorTest, ElFicheroDeRechazadosEsUnAjuste) {
    // With no setting, the rejected-codes file is CodigosMalos.Txt in the temporary folder.
    EXPECT_EQ(ImportacionColector::FicheroRechazos(), core::Carpetas::temporal() + "CodigosMalos.Txt");
    const QString propio = empresa.carpeta().fichero("malos.txt");
    {
        QSettings ini(core::Carpetas::compartidos() + "Dalmuro.Ini", fb::IniFile::format());
        ini.setValue("Stock/FicheroCodigosMalos", propio);
    }
    EXPECT_EQ(ImportacionColector::FicheroRechazos(), propio);
    const TRecuentoColector r = Importa(Fichero("NOEXISTE,1\r\n"));
    EXPECT_EQ(r.FicheroRechazos, propio);
    EXPECT_TRUE(QFile::exists(propio));
    QSettings ini(core::Carpetas::compartidos() + "Dalmuro.Ini", fb::IniFile::format());
    // The key is removed so later tests get the default path again.
    ini.remove("Stock/FicheroCodigosMalos");
}

}  // namespace
