// The serial-number trace and the purchases-only lot listing on a company copy: which sales and
// purchase lines each range finds, in which order, what the serial column prints, and the two
// listings read from their PDFs.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadoLotesSoloCompras.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListadoNumerosSerie.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture with two articles, suppliers 7 and 9, two sales lines and two purchase lines whose
// serials sit in the NumeroSerie field or in the free text.
class EmpresaNumerosSerie : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Every row below is inserted in the period TAp reports, the one the listings read.
        periodo = TAp().Periodo;
        for (const char* a : {"AZ01", "AZ02"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( '%1', "
                                    "'Articulo %1', '%2' )")
                                .arg(QLatin1String(a), periodo));
        for (int proveedor : {7, 9})
            empresa.ejecuta(QString("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '40000000%1', "
                                    "%1, 'Proveedor %1' )")
                                .arg(proveedor));
        // Sales: a delivery note not invoiced whose serial is typed as free text, and an invoice.
        Venta(1, "A00001", "", 3, "2026-02-10", "2026-02-10", "AZ01", "", "  SN-100  ");
        // Invoiced on 20/02; the same SN-200 is in both the field and the text.
        Venta(2, "A00002", "F00001", 5, "2026-02-11", "2026-02-20", "AZ02", "SN-200", "SN-200");
        // Purchases: an entered invoice of the same serial, and a delivery note whose free text
        // has a leading space.
        Compra(11, "B00001", "E00001", 7, "2026-01-15", "2026-01-31", "AZ02", "SN-200", "", "L1");
        // Delivery note of supplier 9 with lot L2 and " SN-300" in the text, leading space kept.
        Compra(12, "B00002", "", 9, "2026-02-05", "2026-02-05", "AZ01", "", " SN-300", "L2");
    }

    // One header and one line per sale, both keyed by doc, at one unit.
    void Venta(int doc, const char* alb, const char* fra, int cliente, const char* fAlb, const char* fFra,
               const char* art, const char* serie, const char* texto) {
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Factura, Codigo, Denominacion, "
                                "FechaAlb, FechaFra ) values( %1, '%2', '%3', '%4', %5, 'Cliente %5', '%6', '%7' )")
                            .arg(doc)
                            .arg(periodo, alb, fra)
                            .arg(cliente)
                            .arg(fAlb, fFra));
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, "
                                "Unidades, TotalUnidades, NumeroSerie, Texto ) values( %1, %1, '%2', '%3', "
                                "'Articulo %3', 1, 1, '%4', '%5' )")
                            .arg(doc)
                            .arg(periodo, art, serie, texto));
    }
    // One header and one line per purchase, two units, with a lot.
    void Compra(int doc, const char* alb, const char* entrada, int proveedor, const char* fAlb, const char* fFra,
                const char* art, const char* serie, const char* texto, const char* lote) {
        empresa.ejecuta(QString("insert into CabCompras( Documento, Periodo, Albaran, Entrada, Codigo, Proveedor, "
                                "Denominacion, FechaAlb, FechaFra ) values( %1, '%2', '%3', '%4', %5, '4000000%5', "
                                "'Proveedor %5', '%6', '%7' )")
                            .arg(doc)
                            .arg(periodo, alb, entrada)
                            .arg(proveedor, 2, 10, QChar('0'))
                            .arg(fAlb, fFra));
        empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, "
                                "Unidades, TotalUnidades, NumeroSerie, Texto, Lote ) values( %1, %1, '%2', '%3', "
                                "'Articulo %3', 2, 2, '%4', '%5', '%6' )")
                            .arg(doc)
                            .arg(periodo, art, serie, texto, lote));
    }

    // Wide ranges over the year; the serial range "A" to "ZZZ" leaves out " SN-300", since a space
    // sorts before "A".
    static ListadoNumerosSerie::Rangos Todo() {
        ListadoNumerosSerie::Rangos r;
        r.ArticuloH = "ZZZZZZZZZZZZ";
        r.FechaD = QDate(2026, 1, 1);
        r.FechaH = QDate(2026, 12, 31);
        r.ClienteH = r.ProveedorH = 999999999;
        r.NumeroSerieD = "A";
        r.NumeroSerieH = "ZZZ";
        return r;
    }
    // Each row as "Tipo Albaran Factura dd/mm", in the statement's order.
    QStringList Filas(const ListadoNumerosSerie::Rangos& r) {
        // The shared dataset is closed first because it may still be open with an earlier
        // statement.
        TIBDataGet& d = modulos->DMProdu().FTemLinTerceros;
        d.close();
        AsignaSentencia(d, ListadoNumerosSerie::Sentencia(r));
        d.open();
        QStringList filas;
        for (d.first(); !d.eof(); d.next())
            filas << QString("%1 %2 %3 %4")
                         .arg(d.fieldByName("Tipo").asString(), d.fieldByName("Albaran").asString().trimmed(),
                              d.fieldByName("Factura").asString().trimmed(),
                              d.fieldByName("Fecha").asDateTime().date().toString("dd/MM"));
        d.close();
        return filas;
    }
    // The listing calls the given callback with its report; the callback sends it to a PDF in the
    // company folder without launching a viewer and returns true, then the PDF is read back as
    // text.
    QString Pdf(const QString& nombre, std::function<void(std::function<bool(IBQReportGet&)>)> lista) {
        QString fichero;
        lista([&](IBQReportGet& l) {
            fichero = empresa.carpeta().fichero(nombre);
            l.TipoImpresora = tiWindows;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = fichero;
            l.Pdf().AutoLaunch = false;
            return true;
        });
        return pruebas::PdfATexto(fichero);
    }

    QString periodo;
};

TEST_F(EmpresaNumerosSerie, RangosDeSeriesPorCampoYPorTexto) {
    ListadoNumerosSerie::Rangos r = Todo();
    // Purchases first; the sales line found through its serial field and its text is listed once.
    const QStringList todas = Filas(r);
    ASSERT_EQ(todas.size(), 3) << todas.join(", ").toStdString();
    EXPECT_EQ(todas[0], "C B00001 E00001 31/01");  // entered: by its invoice date
    EXPECT_TRUE(todas.contains("V A00001  10/02"));
    EXPECT_TRUE(todas.contains("V A00002 F00001 20/02"));

    // The sales text "  SN-100  " is found once trimmed.
    r.NumeroSerieD = r.NumeroSerieH = "SN-100";  // only the trimmed free text of the delivery note
    EXPECT_EQ(Filas(r), QStringList{"V A00001  10/02"});
    // The purchase text " SN-300" is not trimmed, so only the range with the space finds it.
    r.NumeroSerieD = r.NumeroSerieH = "SN-300";  // a purchase text is compared untrimmed
    EXPECT_TRUE(Filas(r).isEmpty());
    r.NumeroSerieD = r.NumeroSerieH = " SN-300";
    EXPECT_EQ(Filas(r), QStringList{"C B00002  05/02"});

    // Each kind keeps to its own code range.
    r = Todo();
    // Supplier 9 drops B00001 (supplier 7); B00002 is supplier 9 but out of the serial range;
    // sales ignore the supplier range.
    r.ProveedorD = r.ProveedorH = 9;
    QStringList ventas = Filas(r);
    ventas.sort();  // within a kind the server's order
    EXPECT_EQ(ventas, (QStringList{"V A00001  10/02", "V A00002 F00001 20/02"}));
    r = Todo();
    // Client 99 drops both sales (clients 3 and 5), leaving the purchase.
    r.ClienteD = r.ClienteH = 99;
    EXPECT_EQ(Filas(r), QStringList{"C B00001 E00001 31/01"});
    r = Todo();
    // Ending on 31/01 drops the February sales; the entry stays by its invoice date.
    r.FechaH = QDate(2026, 1, 31);
    EXPECT_EQ(Filas(r), QStringList{"C B00001 E00001 31/01"});
}

TEST_F(EmpresaNumerosSerie, ColumnaDelNumeroDeSerie) {
    using ListadoNumerosSerie::TextoNumeroSerie;
    struct Caso {
        const char *tipo, *texto, *serie, *desde, *hasta, *impreso;
    };
    const Caso casos[] = {
        {"V", "  SN-100  ", "", "SN-100", "SN-100", "SN-100"},  // a sales text is compared trimmed
        {"C", " SN-300", "", "SN-300", "SN-300", ""},           // a purchase text as it stands
        {"C", " SN-300", "", " SN-300", " SN-300", " SN-300"},
        {"V", "Reparado", "SN-200", "SN-200", "SN-200", "SN-200"},
        {"C", "sn-150", "SN-150", "SN-100", "SN-200", "SN-150"},  // case counts
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoNumeroSerie(c.tipo, c.texto, c.serie, c.desde, c.hasta), c.impreso) << c.texto;
}

TEST_F(EmpresaNumerosSerie, ListadoNumerosSerieEnPdf) {
    // Skipped where the pdftotext tool is missing, since the PDF cannot be read back as text.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    ListadoNumerosSerie::Rangos r = Todo();
    r.NumeroSerieD = r.NumeroSerieH = "SN-100";
    const QString texto = Pdf("series.pdf", [&](auto elige) {
        ListadoNumerosSerie::Lista(*modulos, r, {{"Articulos: ", "", "ZZZZZZZZZZZZ"}, {"Clientes: ", "0", "999999999"}},
                                   elige);
    });
    EXPECT_TRUE(texto.contains(ListadoNumerosSerie::kTitulo)) << texto.toStdString();
    EXPECT_TRUE(texto.contains("A00001"));
    EXPECT_TRUE(texto.contains("SN-100"));  // the free text shown as the serial number
    EXPECT_FALSE(texto.contains("A00002"));
}

TEST_F(EmpresaNumerosSerie, LotesSoloComprasPorCodigoDeProveedor) {
    ListadoLotesSoloCompras::Rangos r;
    // The range matches Codigo 7, not the account 400000007.
    r.ProveedorD = r.ProveedorH = 7;  // the supplier's code, not its account
    r.ArticuloH = r.LoteH = "ZZZZ";
    r.FechaD = QDate(2026, 1, 1);
    r.FechaH = QDate(2026, 12, 31);
    TIBDataGet& d = modulos->DMProdu().FTemLinTerceros;
    const auto filas = [&] {
        d.close();
        AsignaSentencia(d, ListadoLotesSoloCompras::Sentencia(r));
        d.open();
        QStringList f;
        for (d.first(); !d.eof(); d.next())
            f << d.fieldByName("Tipo").asString() + " " + d.fieldByName("Documento").asString().trimmed() + " " +
                     d.fieldByName("Lote").asString().trimmed();
        d.close();
        // Sorted because only the set of rows is compared.
        f.sort();
        return f;
    };
    EXPECT_EQ(filas(), QStringList{"E E00001 L1"});
    r.ProveedorD = 0;
    r.ProveedorH = 999999999;
    // The delivery note has no entry number, hence "A  L2".
    EXPECT_EQ(filas(), (QStringList{"A  L2", "E E00001 L1"}));
    // The entry's invoice date 31/01 and the note's 05/02 both fall after 30/01.
    r.FechaH = QDate(2026, 1, 30);  // the entry goes by its invoice date, 31/01
    EXPECT_TRUE(filas().isEmpty());

    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    r.FechaH = QDate(2026, 12, 31);
    const QString texto = Pdf("lotes.pdf", [&](auto elige) {
        ListadoLotesSoloCompras::Lista(r, {"Fechas: ", "01/01/26", "31/12/26"}, {"Lote: ", "", "ZZZZ"}, elige);
    });
    EXPECT_TRUE(texto.contains(ListadoLotesSoloCompras::kTitulo)) << texto.toStdString();
    // Each PDF row shows the document, its date and the supplier's code.
    EXPECT_TRUE(texto.contains(QRegularExpression("E E00001 +31/01/26 +7 "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("A +05/02/26 +9 "))) << texto.toStdString();
}

}  // namespace
