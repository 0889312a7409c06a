// The simplified invoice's fixed layout: centring on the paper width, the columns, the thanks
// line's height, free-text lines and amounts with thousands, and a real print to PDF.
#include <gtest/gtest.h>

#include <QPdfWriter>

#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicketSimplificada.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// One call of the drawing callback, kept as given: where a text was drawn and what it said.
struct Trazo {
    int x, y;
    QString texto;
};

// Every character 10 units wide, H = 20.
std::vector<Trazo> Dibuja(const DatosSimplificada& d, int* yGracias = nullptr) {
    // Draws with a line height of 20 and a width measure of ten units per character, so every
    // expected position below can be counted by hand; each draw is recorded in call order.
    std::vector<Trazo> trazos;
    const int y = ImpresionTicketSimplificada::Dibuja(
        d, 20, [](const QString& t) { return int(t.size()) * 10; },
        [&](int x, int y, const QString& t) { trazos.push_back({x, y, t}); });
    // The value Dibuja returns is the y of the thanks line, handed back only when the caller asks
    // for it.
    if (yGracias) *yGracias = y;
    return trazos;
}

// Finds the first draw of exactly that text, or null when none was drawn.
const Trazo* Busca(const std::vector<Trazo>& trazos, const QString& texto) {
    for (const Trazo& t : trazos)
        if (t.texto == texto) return &t;
    return nullptr;
}

TEST(ImpresionTicketSimplificada, DisposicionFija) {
    // An empty or zero paper width falls back to 550.
    EXPECT_EQ(ImpresionTicketSimplificada::AnchoPapel(""), 550);
    EXPECT_EQ(ImpresionTicketSimplificada::AnchoPapel("0"), 550);
    EXPECT_EQ(ImpresionTicketSimplificada::AnchoPapel("400"), 400);
    // Amounts use a dot for thousands and a comma for decimals, always with two decimals, and keep
    // the minus sign.
    EXPECT_EQ(ImpresionTicketSimplificada::Importe(1234.5), "1.234,50");
    EXPECT_EQ(ImpresionTicketSimplificada::Importe(-0.5), "-0,50");
    EXPECT_EQ(ImpresionTicketSimplificada::Importe(1234567), "1.234.567,00");

    DatosSimplificada d;
    d.Nombre = "BAR";  // 30 units wide
    d.Ticket = "T00042";
    d.Fecha = "14/05/26";
    d.Total = 1234.5;
    d.Lineas = {{"", "Caña", 2, 3}, {"Servicio de mesa", "$", 1, 1.5}, {"", "Tapa", 1, 1230}};
    int gracias = 0;
    std::vector<Trazo> t = Dibuja(d, &gracias);
    // Counted in lines of H = 20: 14 + 3 + 1 + 1 + 3 = 22, so 440.
    EXPECT_EQ(gracias, 22 * 20);  // 14H + 3 lines + H + H + 3H
    // Centred: half the 550 width less half of the 30 units "BAR" takes.
    EXPECT_EQ(Busca(t, "BAR")->x, 275 - 15);
    EXPECT_EQ(Busca(t, "BAR")->y, 20);
    EXPECT_EQ(Busca(t, "T00042")->x, 30 + 160);  // "Factura Simp.:  " is 16 characters
    EXPECT_EQ(Busca(t, "T00042")->y, 160);
    EXPECT_EQ(Busca(t, "Servicio de mesa")->x, 0);  // the free text, not its description
    // Right-aligned: the eight characters of "1.230,00" take 80 units, ending at 565.
    EXPECT_EQ(Busca(t, "1.230,00")->x, 565 - 80);
    EXPECT_EQ(Busca(t, "1.234,50")->y, 19 * 20);
    EXPECT_EQ(Busca(t, "GRACIAS POR SU VISITA")->y, gracias);

    d.AnchoPapel = 400;
    t = Dibuja(d);
    // With a 400 width the centre moves to 200.
    EXPECT_EQ(Busca(t, "BAR")->x, 200 - 15);
}

TEST(ImpresionTicketSimplificada, ImprimeEnPdf) {
    pruebas::CarpetaPrueba carpeta;
    const QString pdf = carpeta.fichero("simplificada.pdf");
    DatosSimplificada d;
    d.Nombre = QString::fromUtf8("Bar La Peña");
    d.Ticket = "T00042";
    d.Lineas = {{"", QString::fromUtf8("Caña"), 2, 3}};
    d.Total = 3;
    {
        // The inner scope destroys the writer before the file is read back as text.
        QPdfWriter escritor(pdf);
        escritor.setResolution(72);
        ImpresionTicketSimplificada::Imprime(escritor, d);
    }
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Bar La Peña"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("GRACIAS POR SU VISITA"));
    EXPECT_TRUE(texto.contains("3,00"));
}

}  // namespace
