// The closing printout of the cash count: the text form written to a device file equals a file
// written by hand (condensed print, the printer's code page, amounts cut to their widths); the
// port follows the printer's name; the optional sections come and go with their switches; the
// graphic form read back from a PDF.
#include <gtest/gtest.h>

#include <QFile>
#include <QPdfWriter>

#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresoraProcesos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionCierreCaja.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/RutasPrueba.h"

namespace {

// Reads a whole file and returns an empty array when it cannot be opened. The expected file is
// checked non-empty before comparing, so a missing file fails the test instead of being compared
// as empty.
QByteArray lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds one closing with every optional section filled: payments, vouchers, extra summary, meals
// and bases. Each test takes a fresh copy and changes only what its case needs.
DatosCierreCaja datos() {
    DatosCierreCaja d;
    d.Empresa = {QStringLiteral("Panadería Peña"), QStringLiteral("B12345678"), QStringLiteral("Calle Mayor 1"),
                 QStringLiteral("Soria"),          QStringLiteral("42001"),     QString()};
    d.Caja = 2;
    d.Dia = QDate(2026, 3, 10);
    d.Hora = QTime(21, 5, 9);
    FiguraArqueo& f = d.Figura;
    // The sales figure has eight digits before the decimals, so the graphic form must print it as
    // "12.345.678,90".
    f.Ventas = 12345678.90;
    f.VentasCaja = 45.58;
    f.Tarjetas = 39.20;
    f.ChequeGourmet = 8.47;
    f.ACuenta = 5.45;
    f.Prendas = 3;
    f.Tickets = 7;
    f.Pagos = 60;
    f.SaldoInicial = 100;
    f.DebeCaja = 96.91;
    f.QuedaCaja = 100;
    f.Descuadre = -3.09;
    f.Retirado = 50;
    f.DiaSiguiente = 50;
    // Bases and Ivas keep five slots in the order of TiposIva. Only slots 0 and 2 (21% and 10%)
    // carry figures, so the PDF shows "Base 21%" and "Base 10%" but never "Base 10,5%".
    f.Bases = {100, 0, 20, 0, 0};
    f.Ivas = {21, 0, 2, 0, 0};
    d.TiposIva = {21, 10.5, 10, 4, 0};
    d.HayArticuloAbono = true;
    d.Vales = {3.63};
    // The names include ñ and €, which the text printout must carry through the printer's code
    // page.
    d.Pagos = {{QStringLiteral("Panadería"), 10},
               {QStringLiteral("Hielo 5€ bolsa grande"), 20},
               {QStringLiteral("Gas"), 30}};
    d.ResumenExtra = true;
    d.VentasFormas = {{QStringLiteral("Efectivo Mostrador"), 17.55}, {QStringLiteral("Tarjeta Crédito"), 1234.20}};
    d.Comidas = {12.10, 38.12, 39.33};
    return d;
}

}  // namespace

TEST(ImpresionCierreCaja, TextoIgualAlEscritoAMano) {
    pruebas::CarpetaPrueba carpeta;
    const QString puerto = carpeta.fichero(QStringLiteral("ticketera.prn"));
    SalidaCierre s;
    s.Impresora = QStringLiteral("Ticketera barra");
    s.Puerto = puerto;
    const QByteArray esperado =
        lee(pruebas::Fuentes() + QStringLiteral("tests/ClienteServidor/Facturacion/pos/ImpresionCierreCaja.prn"));
    ASSERT_FALSE(esperado.isEmpty());
    // Twice: the second printout empties the file first.
    for (int vez = 0; vez < 2; ++vez) {
        const ResultadoCierre r = ImpresionCierreCaja::Imprime(datos(), s, nullptr);
        EXPECT_TRUE(r.Impreso);
        // Terminal false means the closing went to the port file and not to the relay file.
        EXPECT_FALSE(r.Destino.Terminal);
        EXPECT_EQ(lee(puerto), esperado) << vez;
    }
}

TEST(ImpresionCierreCaja, DestinoPorNombreDeImpresora) {
    struct Caso {
        const char* impresora;
        const char* puerto;
        QString salida;
        bool terminal;
    };
    // A printer whose name marks it as a terminal writes to this relay file whatever its port; the
    // last case expects exactly that.
    const QString relevo = ImpresoraProcesos::FicheroRelevo();
    // An empty port falls back to "LPT1:" and a given port is kept. A "com" number in the printer
    // name, in any case, overrides the port. With "COM1 y COM3" the first one wins.
    for (const Caso& c : {Caso{"Ticketera", "", QStringLiteral("LPT1:"), false},
                          Caso{"Ticketera", "USB001:", QStringLiteral("USB001:"), false},
                          Caso{"Epson en com2", "USB001:", QStringLiteral("COM2:"), false},
                          Caso{"COM1 y COM3", "LPT1:", QStringLiteral("COM1:"), false},
                          Caso{"Terminal de barra", "LPT1:", relevo, true}}) {
        const DestinoCierre d = ImpresionCierreCaja::Destino(QLatin1String(c.impresora), QLatin1String(c.puerto));
        EXPECT_EQ(d.Salida, c.salida) << c.impresora;
        EXPECT_EQ(d.Terminal, c.terminal) << c.impresora;
    }
    // Two names match "ticketeraw" regardless of case, and the later one is returned. With no
    // match, the second argument comes back.
    EXPECT_EQ(ImpresionCierreCaja::ImpresoraGrafica({"TicketeraW 1", "Laser", "ticketeraw 2", "Otra"}, "Laser"),
              QStringLiteral("ticketeraw 2"));
    EXPECT_EQ(ImpresionCierreCaja::ImpresoraGrafica({"Laser", "Otra"}, "Laser"), QStringLiteral("Laser"));
}

TEST(ImpresionCierreCaja, SeccionesSegunConfiguracion) {
    struct Caso {
        const char* que;
        std::function<void(DatosCierreCaja&)> cambia;
        QStringList estan, faltan;
    };
    // Prefixing the condensed-print character checks where a condensed line begins, not merely
    // that the words appear somewhere.
    const QString ch15 = QString(QLatin1Char(ImpresionCierreCaja::kCondensado));
    // With several warehouses, the company line gains the warehouse name and the till and tax-id
    // lines go. Dropping both the payments and the credit-note article removes the payments and
    // vouchers sections. Emptying only Vales still prints the vouchers heading.
    const std::vector<Caso> casos = {
        {"textil",
         [](DatosCierreCaja& d) { d.ResumenExtra = false; },
         {"PAGOS A PROVEEDORES"},
         {"RESUMEN EXTRA VENTAS", "Albaranes: "}},
        {"varios almacenes",
         [](DatosCierreCaja& d) {
             d.VariosAlmacenes = true;
             d.NombreAlmacen = QStringLiteral("Centro");
         },
         {ch15 + "Panadería Peña Centro"},
         {"Numero Caja", ch15 + "B12345678"}},
        {"sin pagos ni vales",
         [](DatosCierreCaja& d) {
             d.Pagos.clear();
             d.HayArticuloAbono = false;
         },
         {"RESUMEN EXTRA VENTAS"},
         {"PAGOS A PROVEEDORES", "VALES DEVOLUCION A ENTREGAR"}},
        {"vales sin devoluciones", [](DatosCierreCaja& d) { d.Vales.clear(); }, {"VALES DEVOLUCION A ENTREGAR"}, {}},
    };
    for (const Caso& c : casos) {
        DatosCierreCaja d = datos();
        c.cambia(d);
        // LineasTexto gives the printout as lines without opening any device, so sections are
        // checked with no port involved.
        const QString texto = ImpresionCierreCaja::LineasTexto(d).join('\n');
        for (const QString& t : c.estan) EXPECT_TRUE(texto.contains(t)) << c.que << ": " << t.toStdString();
        for (const QString& t : c.faltan) EXPECT_FALSE(texto.contains(t)) << c.que << ": " << t.toStdString();
    }
}

TEST(ImpresionCierreCaja, GraficaEnPdf) {
    // The PDF is read back through the pdftotext tool, so the test is skipped where that tool is
    // not installed.
    if (!pruebas::Hay(QStringLiteral("pdftotext"))) GTEST_SKIP() << "sin pdftotext";
    pruebas::CarpetaPrueba carpeta;
    const QString pdf = carpeta.fichero(QStringLiteral("cuadre.pdf"));
    DatosCierreCaja d = datos();
    d.VerComidas = true;
    d.ResumenBases = true;
    {
        // Scoped so the writer is destroyed, which finishes the PDF file, before pdftotext reads
        // it.
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QSizeF(80, 400), QPageSize::Millimeter));
        w.setPageMargins(QMarginsF(2, 2, 2, 2));
        ImpresionCierreCaja::Dibuja(d, w);
    }
    const QString texto = pruebas::PdfATexto(pdf);
    // Both sides are simplified, so line breaks and runs of spaces in the extracted text do not
    // matter. "12,10" and "39,33" are the first and last of Comidas.
    for (const char* t :
         {"CUADRE CAJA DEL DIA 10/03/26 21:05:09", "Numero Caja 2", "12.345.678,90", "Total Almuerzo", "12,10",
          "Total Cena", "39,33", "Total Cheque Go", "Caja - Pagos - Saldo Inicial:", "-14,42", "RESUMEN BASES",
          "Base 21%", "Iva 21%", "Base 10%", "PAGOS A PROVEEDORES", "Hielo 5€ bolsa", "30,00"})
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(t).simplified())) << t << "\n" << texto.toStdString();
    // The graphic form has no total of the payments, no vouchers and no extra summary.
    for (const char* t : {"TOTAL", "VALES DEVOLUCION", "RESUMEN EXTRA", "Base 10,5%"})
        EXPECT_FALSE(texto.contains(QLatin1String(t))) << t;
}
