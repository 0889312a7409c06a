// Goods out to third parties on a company copy: the numbers of the goods-out and goods-in series,
// the names of the codes, the returns of a line and of a document, the copied-lines text and the
// listing of what has not come back, read from its PDF.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/stock/SalidasTerceros.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using S = SalidasTerceros;

// Fixture on a company copy with supplier accounts 7 and 9, customer accounts 3 and 5, and article
// AZ01 of the current period. Cabecera and Linea write goods-out headers and lines straight into
// CabTerceros and LinTerceros, so each test builds only the rows it reads back.
class EmpresaSalidasTerceros : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The period is read once from TAp, so every row inserted here and by the helpers belongs
        // to the period the code under test works in.
        periodo = TAp().Periodo;
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '400000007', 7, 'Talleres Siete' )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '400000009', 9, 'Pulidos Nueve' )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000003', 3, 'Cliente Tres' )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000005', 5, 'Cliente Cinco' )");
        // NombreArticulo finds this row's name, "Azulejo blanco", later on.
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'AZ01', 'Azulejo "
            "blanco', '" +
            periodo + "' )");
    }

    // Writes a header named "Prov <code>" in the fixture period when per is empty; the
    // two-argument arg fills %4 with the date and %5 with the period.
    void Cabecera(int documento, const QString& salida, int proveedor, const QString& fecha, const QString& per = {}) {
        empresa.ejecuta(QString("insert into CabTerceros( Documento, Salida, Codigo, Denominacion, FechaSalida, "
                                "Periodo ) values( %1, '%2', %3, 'Prov %3', '%4', '%5' )")
                            .arg(documento)
                            .arg(salida)
                            .arg(proveedor)
                            .arg(fecha, per.isEmpty() ? periodo : per));
    }
    // entradas is pasted into the SQL without quotes, so "null" stores a null and "1" stores the
    // number one.
    void Linea(int primario, int documento, const QString& articulo, int cliente, double unidades,
               const QString& entradas) {
        empresa.ejecuta(QString("insert into LinTerceros( Primario, Documento, Articulo, Denominacion, Cliente, "
                                "Nombre, Unidades, Entradas, Periodo ) values( %1, %2, '%3', 'Art %3', %4, 'Cli "
                                "%4', %5, %6, '%7' )")
                            .arg(primario)
                            .arg(documento)
                            .arg(articulo)
                            .arg(cliente)
                            .arg(unidades)
                            .arg(entradas, periodo));
    }

    // Shared by SetUp, Cabecera and Linea.
    QString periodo;
};

TEST_F(EmpresaSalidasTerceros, NumerosDeLasSeries) {
    S s(modulos->DMProdu());
    // No document of the series yet: the letter alone draws the first number.
    EXPECT_EQ(s.ValidaNumero(S::Serie::Salida, "S", true, "").Valor, "S00001");
    // A lower-case letter followed by zeros also draws the first number, and the result comes back
    // upper-cased.
    EXPECT_EQ(s.ValidaNumero(S::Serie::Salida, "s00000", true, "").Valor, "S00001");
    Cabecera(1, "S00004", 7, "2026-03-01");
    Cabecera(2, "S00009", 7, "2025-03-01", "2025");  // another period: not the period's highest
    // Only document 1 holds a goods-in number, E00002, which the Entrada cases below draw from and
    // collide with.
    empresa.ejecuta("update CabTerceros set Entrada = 'E00002' where Documento = 1");

    // One ValidaNumero call: the series, the typed value, whether the record is new, the value
    // before an edit, then the expected validity, value and message.
    struct Caso {
        S::Serie serie;
        const char* valor;
        bool nuevo;
        const char* anterior;
        bool valido;
        const char* resultado;
        QString mensaje;
    };
    // Worked numbers: "S" draws S00005 because the highest number of this period is S00004, since
    // S00009 lies in 2025. S00009 is still refused as taken. An empty Entrada is valid and stays
    // empty, while an empty Salida is refused. "E" draws E00003 from E00002.
    const Caso casos[] = {
        {S::Serie::Salida, "S", true, "", true, "S00005", ""},
        {S::Serie::Salida, "", true, "", false, "", S::kObligatorioSalida},
        {S::Serie::Salida, "S00004", true, "", false, "", S::kSalidaExiste},
        {S::Serie::Salida, "S00009", true, "", false, "", S::kSalidaExiste},  // taken in any period
        {S::Serie::Salida, "S00004", false, "S00004", true, "S00004", ""},    // unchanged on an edit
        {S::Serie::Salida, "S00004", false, "S00003", false, "", S::kSalidaExiste},
        {S::Serie::Salida, "S00007", true, "", true, "S00007", ""},
        {S::Serie::Entrada, "", true, "", true, "", ""},
        {S::Serie::Entrada, "E", true, "", true, "E00003", ""},
        {S::Serie::Entrada, "E00002", true, "", false, "", S::kEntradaExiste},
    };
    for (const Caso& c : casos) {
        const S::Numero n = s.ValidaNumero(c.serie, c.valor, c.nuevo, c.anterior);
        EXPECT_EQ(n.Valido, c.valido) << c.valor;
        // The value is compared only on valid cases; refused ones are judged by their message.
        if (c.valido) {
            EXPECT_EQ(n.Valor, c.resultado) << c.valor;
        }
        // Valid cases expect an empty message.
        EXPECT_EQ(n.Mensaje, c.mensaje) << c.valor;
    }
    // Two workstations took the same number: the save moves on to the next free one.
    Cabecera(3, "S00005", 9, "2026-03-02");
    // S00004 and S00005 are both taken, so the search moves to S00006; S00008 is free, so it is
    // kept as it is.
    EXPECT_EQ(s.NumeroLibre(S::Serie::Salida, "S00004"), "S00006");
    EXPECT_EQ(s.NumeroLibre(S::Serie::Salida, "S00008"), "S00008");
}

TEST_F(EmpresaSalidasTerceros, FechasNombresYComodines) {
    // The short date is day then month, with no year; FechaCompleta adds the year back.
    EXPECT_EQ(S::FechaCorta(QDate(2026, 3, 5)), "0503");
    EXPECT_EQ(S::FechaCompleta("0503", "2026"), QDate(2026, 3, 5));
    // 31 February has no day in the calendar, so the QDate comes back invalid.
    EXPECT_FALSE(S::FechaCompleta("3102", "2026").isValid());
    // The supplier is found by its account code, 7, and returns that account's name.
    EXPECT_EQ(S::NombreProveedor(7), std::optional<QString>("Talleres Siete"));
    EXPECT_EQ(S::NombreProveedor(3), std::nullopt);  // a customer is no supplier
    EXPECT_EQ(S::NombreCliente(3), std::optional<QString>("Cliente Tres"));
    // No account carries code 77.
    EXPECT_EQ(S::NombreCliente(77), std::nullopt);
    EXPECT_EQ(S::NombreArticulo("AZ01"), std::optional<QString>("Azulejo blanco"));
    // A code holding quotes and an "or" clause finds no article.
    EXPECT_EQ(S::NombreArticulo("x' or '1'='1"), std::nullopt);
    // These three cases show the wildcard is a "$" article code, or a name that contains "$".
    EXPECT_TRUE(S::EsComodin("$", ""));
    EXPECT_TRUE(S::EsComodin("AZ01", "Varios $"));
    EXPECT_FALSE(S::EsComodin("AZ01", "Azulejo"));
}

TEST_F(EmpresaSalidasTerceros, EntradasDeLineaYDeDocumento) {
    Cabecera(1, "S00001", 7, "2026-03-01");
    Linea(11, 1, "AZ01", 3, 5, "null");
    Linea(12, 1, "AZ02", 3, 2, "null");
    Linea(13, 1, "AZ03", 5, 4, "1");
    Cabecera(2, "S00002", 7, "2026-03-01");
    Linea(21, 2, "AZ01", 3, 8, "null");

    S::EntraLinea(11, QDate(2026, 3, 9));
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Primario, Entradas, FechaEntrada from LinTerceros order by Primario"),
              (pruebas::FilasTexto{"11|5|09/03/26", "12|null|null", "13|1|null", "21|null|null"}));
    S::EntraDocumento(1, QDate(2026, 3, 10));
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Primario, Entradas, FechaEntrada from LinTerceros order by Primario"),
              (pruebas::FilasTexto{"11|5|10/03/26", "12|2|10/03/26", "13|4|10/03/26", "21|null|null"}));
}

TEST_F(EmpresaSalidasTerceros, TextoDeLineaCopiada) {
    Cabecera(1, "S00001", 7, "2026-03-01");
    Linea(11, 1, "AZ01", 3, 5, "null");
    TIBDataGet& l = modulos->DMProdu().FLinTerceros;
    l.close();
    l.selectSql = QStringList{"select * from LinTerceros where Primario = 11"};
    l.open();
    // The text holds 14 '|'-separated fields: 0 Primario, 2 Articulo (padded, hence trimmed), 4
    // Unidades, 8 Cliente and 9 Nombre.
    const QStringList partes = S::TextoLinea(l).split('|');
    ASSERT_EQ(partes.size(), 14);
    EXPECT_EQ(partes[0], "11");
    EXPECT_EQ(partes[2].trimmed(), "AZ01");
    EXPECT_EQ(partes[4], "5");
    EXPECT_EQ(partes[8], "3");
    EXPECT_EQ(partes[9].trimmed(), "Cli 3");
    // The shared dataset is closed so it is not left open on this one-row query.
    l.close();
}

TEST_F(EmpresaSalidasTerceros, ListadoDeLoPendiente) {
    // The PDF check needs pdftotext on the path.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    Cabecera(1, "S00001", 9, "2026-03-01");
    Linea(11, 1, "AZ01", 5, 5, "5");     // all back: not listed
    Linea(12, 1, "AZ02", 5, 5, "null");  // nothing back: listed
    // Only 1 of 4 has come back, so the line is listed.
    Linea(13, 1, "AZ03", 3, 4, "1");
    Cabecera(2, "S00002", 7, "2026-03-02");
    Linea(21, 2, "AZ04", 4, 2, "null");
    Cabecera(3, "S00003", 7, "2026-06-01");  // outside the dates, with all its lines
    Linea(31, 3, "AZ05", 3, 2, "null");

    // Every range is wide except the dates, January to March 2026. That keeps documents 1 and 2,
    // whose lines with something outstanding are 12, 13 and 21.
    S::Filtro f;
    f.SalidaD = "000001";
    f.SalidaH = "Z99999";
    f.FechaD = QDate(2026, 1, 1);
    f.FechaH = QDate(2026, 3, 31);
    f.ProveedorH = f.ClienteH = 999999999;
    f.ArticuloH = "ZZZZZZZZZZZZZZZ";
    // Runs SentenciaListado in the given order on FTemLinTerceros and returns the trimmed article
    // codes in row order.
    const auto articulos = [&](S::Orden o) {
        f.Ordenado = o;
        TIBDataGet& d = modulos->DMProdu().FTemLinTerceros;
        d.close();
        AsignaSentencia(d, S::SentenciaListado(f));
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) r << d.fieldByName("Articulo").asString().trimmed();
        d.close();
        return r;
    };
    EXPECT_EQ(articulos(S::Orden::Salida).size(), 3);
    // Ordered by customer: 3 (AZ03), 4 (AZ04), 5 (AZ02).
    EXPECT_EQ(articulos(S::Orden::Cliente), (QStringList{"AZ03", "AZ04", "AZ02"}));
    // Ordered by supplier, document 2 of supplier 7 comes before document 1 of supplier 9.
    EXPECT_EQ(articulos(S::Orden::Proveedor).first(), "AZ04");

    f.Ordenado = S::Orden::Articulo;
    QString pdf;
    // The two triples are the condition lines printed on the listing. The callback sends the
    // output to a PDF in the company folder without opening it, and returns true so the print goes
    // ahead.
    S::Lista(f, {"Salidas:", "000001", "Z99999"}, {"Articulos:", "", "ZZZZZZZZZZZZZZZ"}, [&](IBQReportGet& l) {
        pdf = empresa.carpeta().fichero("terceros.pdf");
        l.TipoImpresora = tiWindows;
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Pdf().AutoLaunch = false;
        return true;
    });
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains(S::kTituloListado)) << texto.toStdString();
    // Only the pending lines inside the dates are printed; AZ01 has fully come back and AZ05 is
    // out of range.
    for (const char* a : {"AZ02", "AZ03", "AZ04"}) EXPECT_TRUE(texto.contains(a)) << a;
    for (const char* a : {"AZ01", "AZ05"}) EXPECT_FALSE(texto.contains(a)) << a;
    // The "to" value of the Salidas condition is printed on the listing.
    EXPECT_TRUE(texto.contains("Z99999"));
}

}  // namespace
