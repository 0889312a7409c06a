// The cards' shared field routines: the tax-identifier check, what a typed code means, the country
// list file (the shipped one and made-up ones), the bank check digits and IBAN, and the look-ups
// from earlier customers and suppliers on a copy of the template company.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

#include "ClienteServidor/Facturacion/negocio/maestros/RutinasCuenta.h"
#include "IBObjetos/print/ComandosPdf.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/RutasPrueba.h"

using namespace RutinasCuenta;

namespace {

// The cases show that '.', '-' and '/' are stripped before any check. Eight digits alone get their
// control letter appended, and a wrong letter gives Letra. Fewer than eight characters give
// Longitud. A text beginning with a letter is checked as a CIF. Only separators leave nothing and
// give Vacio.
TEST(RutinasCuenta, CompruebaNifLimpiaCompletaYRechaza) {
    const struct {
        const char* tecleado;
        ResultadoNif resultado;
        const char* escrito;
    } casos[] = {
        {"12.345.678-Z", ResultadoNif::Correcto, "12345678Z"},
        {"12345678A", ResultadoNif::Letra, "12345678A"},
        {"1234567", ResultadoNif::Longitud, "1234567"},
        {"12/345/6", ResultadoNif::Longitud, "123456"},
        {"12345678", ResultadoNif::Correcto, "12345678Z"},  // the letter appended
        {"01234567", ResultadoNif::Correcto, "01234567L"},  // a leading 0 is still a person
        {"12345670", ResultadoNif::Correcto, "12345670Y"},  // a trailing 0 gets its letter
        {"1234A678Z", ResultadoNif::Letra, "1234A678Z"},    // a letter inside: no control letter
        {"B12345674", ResultadoNif::Correcto, "B12345674"},
        {"B-1234567-5", ResultadoNif::Cif, "B12345675"},
        {"X1234567L", ResultadoNif::Cif, "X1234567L"},  // the company path, as the card does it
        {".-/", ResultadoNif::Vacio, ""},
    };
    for (const auto& c : casos) {
        const ComprobacionNif r = CompruebaNif(c.tecleado);
        EXPECT_EQ(r.Resultado, c.resultado) << c.tecleado;
        EXPECT_EQ(r.Texto, c.escrito) << c.tecleado;
    }
    EXPECT_EQ(MensajeNif(ResultadoNif::Longitud), "Longitud NIF Erroneo ...");
    EXPECT_EQ(MensajeNif(ResultadoNif::Letra), "Letra Nif Erronea ...");
    EXPECT_EQ(MensajeNif(ResultadoNif::Cif), "Cif Erroneo ...");
    EXPECT_TRUE(MensajeNif(ResultadoNif::Correcto).isEmpty());
    // A French or Italian identifier counts as exempt, while a Spanish one does not.
    EXPECT_TRUE(NifExento("FR12345678901"));
    EXPECT_TRUE(NifExento("IT12345678901"));
    EXPECT_FALSE(NifExento("ES12345678Z"));
}

TEST(RutinasCuenta, CodigosTecleados) {
    const struct {
        const char* tecleado;
        const char* mayor;
        const char* completa;
    } casos[] = {
        {"", "4300", ""},
        {"0", "4300", ""},
        {"000000000", "4300", ""},
        {"4310", "4310", ""},
        {"43001", "", "430000001"},
        {"4300123", "", "430000123"},
        {"430000456", "", "430000456"},
        {"43", "", ""},
    };
    for (const auto& c : casos) {
        // With default ledger "4300", an empty or all-zero text means that ledger. Four digits
        // name the ledger itself. Five to nine digits expand to a full account: for "43001", the
        // first four digits "4300" are followed by "1" padded to five digits, giving "430000001".
        // Two digits yield neither.
        const CodigoCuentaTecleado r = InterpretaCodigoCuenta(c.tecleado, "4300");
        EXPECT_EQ(r.Mayor, c.mayor) << c.tecleado;
        EXPECT_EQ(r.Completa, c.completa) << c.tecleado;
    }
    EXPECT_TRUE(NumeroVacio(""));
    EXPECT_TRUE(NumeroVacio("0"));
    EXPECT_FALSE(NumeroVacio("27"));
    EXPECT_EQ(CuentaPeluqueria("4300", 27), "430000027");
    // Only the low five digits of the number are kept: 123456 becomes 23456, appended to "4000" to
    // give "400023456".
    EXPECT_EQ(CuentaPeluqueria("4000", 123456), "400023456");
}

TEST(RutinasCuenta, DigitosDeControlEIban) {
    // The usual example of a Spanish account and its IBAN.
    EXPECT_EQ(DigitosControl("2100", "0418", "0200051332"), "45");
    EXPECT_EQ(Iban("2100", "0418", "45", "0200051332"), "ES9121000418450200051332");
    // An empty or blank account number gives empty control digits instead of a computed value.
    EXPECT_EQ(DigitosControl("2100", "0418", ""), "");
    EXPECT_EQ(DigitosControl("2100", "0418", "  "), "");
    EXPECT_EQ(Iban("", "", "", ""), "");
}

// Writes the lines with CRLF endings, including after the last line, encoded by `CodificaWindows`.
// It returns the path even if opening failed; the failed open is recorded only as a non-fatal
// expectation.
QString Escribe(const pruebas::CarpetaPrueba& carpeta, const QString& nombre, const QStringList& lineas) {
    QFile f(carpeta.fichero(nombre));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ComandosPdf::CodificaWindows(lineas.join("\r\n") + "\r\n"));
    return f.fileName();
}

TEST(RutinasCuenta, ListaDePaises) {
    pruebas::CarpetaPrueba carpeta;
    // Columns 5-6 the code, 16-65 the name; the rest of the line is not read.
    const QString fichero = Escribe(carpeta, "CodigosPaises.Txt",
                                    {"250 FR xxxxxxxxFRANCIA", "724 ES         ESPAÑA   ", "",
                                     "999 ZZ         ESPACIO EXTERIOR DE PRUEBA QUE SE CORTA EN LA COLUMNA 65XXXX"});
    // From the first line, columns 5-6 give "FR" and column 16 onward gives "FRANCIA". Trailing
    // spaces are trimmed, the blank line is skipped, and the long name is cut to its 50
    // characters. Each item reads "NAME,CODE".
    const QStringList paises = LeePaises(fichero);
    ASSERT_EQ(paises,
              (QStringList{"FRANCIA,FR", "ESPAÑA,ES", "ESPACIO EXTERIOR DE PRUEBA QUE SE CORTA EN LA COLU,ZZ"}));
    // The last item containing "ESPA" is the one preselected.
    EXPECT_EQ(IndicePaisPorDefecto(QStringList{QString()} + paises), 3);
    EXPECT_EQ(IndicePaisPorDefecto({"", "FRANCIA,FR", "Alemania,DE"}), 0);
    EXPECT_EQ(IndicePaisPorDefecto({"", "FRANCIA,FR", "espaÑa,ES"}), 2);

    QString pais, codigo;
    PartePais("ESPAÑA,ES", pais, codigo);
    EXPECT_EQ(pais, "ESPAÑA");
    EXPECT_EQ(codigo, "ES");
    PartePais("", pais, codigo);
    EXPECT_EQ(pais, "");
    EXPECT_EQ(codigo, "");

    // A missing file throws `std::runtime_error`, and its message names the file.
    try {
        LeePaises(carpeta.fichero("NoEsta.Txt"));
        ADD_FAILURE() << "un fichero que falta no da error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("NoEsta.Txt")) << e.what();
    }
}

TEST(RutinasCuenta, ElFicheroDePaisesQueLlevaElPrograma) {
    // The variable is saved and restored right after `FicheroPaises`, so the test data folder it
    // points to affects only this call and not later tests.
    const QByteArray antes = qgetenv("DALMURO_DATOS_INICIALES");
    qputenv("DALMURO_DATOS_INICIALES", QFile::encodeName(pruebas::DatosPrueba()));
    const QString fichero = FicheroPaises();
    qputenv("DALMURO_DATOS_INICIALES", antes);
    ASSERT_TRUE(fichero.endsWith("/CodigosPaises.Txt")) << fichero.toStdString();
    const QStringList paises = LeePaises(fichero);

    // Every country of ISO 3166-1 once, each name free of the "," that separates the code.
    EXPECT_EQ(paises.size(), 249);
    QSet<QString> codigos;
    for (const QString& p : paises) {
        const QStringList partes = p.split(',');
        ASSERT_EQ(partes.size(), 2) << p.toStdString();
        EXPECT_FALSE(partes[0].isEmpty()) << p.toStdString();
        EXPECT_EQ(partes[0], partes[0].toUpper()) << p.toStdString();
        EXPECT_TRUE(QRegularExpression("^[A-Z]{2}$").match(partes[1]).hasMatch()) << p.toStdString();
        codigos.insert(partes[1]);
    }
    // Counting the distinct codes separately from the list size shows that no code repeats.
    EXPECT_EQ(codigos.size(), 249);
    for (const char* p : {"ESPAÑA,ES", "FRANCIA,FR", "ALEMANIA,DE", "PORTUGAL,PT", "ITALIA,IT", "REINO UNIDO,GB"})
        EXPECT_TRUE(paises.contains(QString::fromUtf8(p))) << p;
    const QStringList lista = QStringList{QString()} + paises;
    // In the shipped list the default rule settles on "ESPAÑA,ES".
    EXPECT_EQ(lista.at(IndicePaisPorDefecto(lista)), "ESPAÑA,ES");
}

// Earlier customers and suppliers on a copy of the template company.
class EmpresaRutinasCuenta : public ::testing::Test {
protected:
    // Three accounts are in ledger 4300, one in 4400 and one supplier in 4000. Two pairs share a
    // NIF across ledgers, which lets the same-ledger rule be checked.
    void SetUp() override {
        Alta("430000901", "ANA", "12345678Z", "46001", "VALENCIA", "VALENCIA", "ESPAÑA", "RUTA NORTE");
        Alta("430000902", "BERTA", "B12345674", "46001", "", "", "", "RUTA NORTE");
        Alta("430000903", "CARLOS", "", "03001", "ALICANTE", "ALICANTE", "", "  ");
        Alta("440000904", "DELIA", "12345678Z", "", "", "", "", "");
        Alta("400000905", "PROVEEDOR", "B12345674", "08001", "BARCELONA", "BARCELONA", "ESPAÑA", "PORTES PAGADOS");
    }
    void Alta(const char* cuenta, const char* nombre, const char* nif, const char* postal, const char* poblacion,
              const char* provincia, const char* pais, const char* obs4) {
        empresa.ejecuta(QString("insert into Cuentas( CodigoCuentas, Denominacion, Nif, Postal, Poblacion, Provincia, "
                                "Pais, Obs4 ) values( '%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8' )")
                            .arg(cuenta, nombre, nif, postal, poblacion, provincia, QString::fromUtf8(pais), obs4));
    }
    pruebas::EmpresaPrueba empresa;
};

TEST_F(EmpresaRutinasCuenta, NifRepetidoEnElMismoMayor) {
    fb::Attachment& db = empresa.db();
    // A NIF already held by another account in the same ledger of the view is a duplicate, but the
    // account's own row is excluded. B12345674 is held only in 4300, so it is no duplicate for
    // 440000999, while 12345678Z is, because 440000904 holds it.
    EXPECT_TRUE(NifDuplicado(db, Vista::Clientes, "430000999", "12345678Z"));
    EXPECT_FALSE(NifDuplicado(db, Vista::Clientes, "430000901", "12345678Z"));  // its own
    EXPECT_FALSE(NifDuplicado(db, Vista::Clientes, "430000999", "87654321X"));
    // Another ledger of the view does not count.
    EXPECT_FALSE(NifDuplicado(db, Vista::Clientes, "440000999", "B12345674"));
    EXPECT_TRUE(NifDuplicado(db, Vista::Clientes, "440000999", "12345678Z"));
    EXPECT_TRUE(NifDuplicado(db, Vista::Proveedores, "400000999", "B12345674"));
    EXPECT_FALSE(NifDuplicado(db, Vista::Proveedores, "400000999", "12345678Z"));
    // A typed text goes in as a value, quotes and all.
    EXPECT_FALSE(NifDuplicado(db, Vista::Clientes, "4300' or ''='", "x' or Nif <> '"));
}

TEST_F(EmpresaRutinasCuenta, DireccionesDeFichasAnteriores) {
    fb::Attachment& db = empresa.db();
    EXPECT_EQ(PoblacionDePostal(db, Vista::Clientes, "46001"), "VALENCIA");
    EXPECT_EQ(PoblacionDePostal(db, Vista::Clientes, "03001"), "ALICANTE");
    // Each look-up searches only its own view, so a postal code held only by a supplier finds
    // nothing among customers.
    EXPECT_EQ(PoblacionDePostal(db, Vista::Clientes, "08001"), "");  // a supplier's only
    EXPECT_EQ(PoblacionDePostal(db, Vista::Proveedores, "08001"), "BARCELONA");
    EXPECT_EQ(PoblacionDePostal(db, Vista::Clientes, "99999"), "");
    EXPECT_EQ(ProvinciaDePoblacion(db, Vista::Clientes, "ALICANTE"), "ALICANTE");
    EXPECT_EQ(PaisDeProvincia(db, Vista::Clientes, "VALENCIA"), "ESPAÑA");
    // The only ALICANTE row has a blank country, so the look-up finds nothing rather than
    // returning that blank.
    EXPECT_EQ(PaisDeProvincia(db, Vista::Clientes, "ALICANTE"), "");  // only blank found
    EXPECT_EQ(PaisDeProvincia(db, Vista::Proveedores, "BARCELONA"), "ESPAÑA");
    EXPECT_EQ(PoblacionDePostal(db, Vista::Clientes, "' or '"), "");

    const QStringList clientes = ValoresAnterioresObs4(db, Vista::Clientes);
    ASSERT_FALSE(clientes.isEmpty());
    // The list starts with one empty entry. After it come distinct values: "RUTA NORTE", held by
    // two customers, appears once, and the blank "  " of CARLOS adds no further empty entry.
    EXPECT_EQ(clientes.first(), "");
    EXPECT_TRUE(clientes.contains("RUTA NORTE"));
    EXPECT_EQ(clientes.count("RUTA NORTE"), 1);
    EXPECT_FALSE(clientes.contains("PORTES PAGADOS"));
    EXPECT_FALSE(clientes.mid(1).contains(""));
    EXPECT_TRUE(ValoresAnterioresObs4(db, Vista::Proveedores).contains("PORTES PAGADOS"));
}

}  // namespace
