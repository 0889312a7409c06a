// The ticket print's rules without a database: design format by the first line, the ticket
// printer, copies, the VAT-rate texts of the second part of a period and the printed line values.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"

namespace {

TEST(ImpresionTicketReglas, FormatoPorLaPrimeraLineaEImpresoraDeTickets) {
    EXPECT_EQ(ImpresionTicket::FormatoTicket("ABONO", "ABONO", "ACUENTA"), 2);
    EXPECT_EQ(ImpresionTicket::FormatoTicket("ACUENTA ", "ABONO", "ACUENTA"), 3);
    EXPECT_EQ(ImpresionTicket::FormatoTicket("CANA", "ABONO", "ACUENTA"), 1);
    // An article code left empty in the options is no return article.
    EXPECT_EQ(ImpresionTicket::FormatoTicket("", "", ""), 1);

    const QStringList impresoras{"Laser", "TicketeraW Barra", "Ticket Cocina", "HP"};
    EXPECT_EQ(ImpresionTicket::ImpresoraTicket(impresoras), 1);  // "TicketeraW" wins whatever the order
    EXPECT_EQ(ImpresionTicket::ImpresoraTicket({"ticket uno", "Laser", "TICKET dos"}), 2);
    EXPECT_EQ(ImpresionTicket::ImpresoraTicket({"Laser", "HP"}), -1);

    // A delivery note twice; a ticket once, or twice with copies, never three times.
    EXPECT_EQ(ImpresionTicket::Impresiones(true, 1), 2);
    EXPECT_EQ(ImpresionTicket::Impresiones(false, 0), 1);
    EXPECT_EQ(ImpresionTicket::Impresiones(false, 1), 1);
    EXPECT_EQ(ImpresionTicket::Impresiones(false, 5), 2);
}

TEST(ImpresionTicketReglas, SoloLosTextosDeTipoDeIvaCambianEnElSegundoTramo) {
    struct Caso {
        const char* texto;
        int tramo;
        const char* impreso;
    };
    const Caso casos[] = {
        {"16", 2, "18"},
        {"7", 2, "8"},
        {"7 %", 2, "8 %"},
        {"IVA 7%", 2, "IVA 8%"},
        {"Tipo 7 % y 16 %", 2, "Tipo 8 % y 16 %"},
        {"160616", 2, "160616"},       // six characters holding "16": not a rate
        {"1997", 2, "1997"},           // a year, short, holding "7"
        {"17%", 2, "17%"},             // another rate
        {"Total 2,7 %", 2, "Total 2,7 %"},  // a decimal, not the rate 7
        {"16", 1, "16"},
        {"", 2, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ImpresionTicket::TextoTramo(QString::fromUtf8(c.texto), c.tramo), QString::fromUtf8(c.impreso))
            << c.texto;
}

TEST(ImpresionTicketReglas, ValoresDeLineaLibreAmpliadaYDeRegalo) {
    const auto valor = [](const char* campo, const char* articulo, const char* textos, const char* ampliacion,
                          bool regalo) {
        return ImpresionTicket::ValorLinea(campo, QStringLiteral("propio"), articulo, QStringLiteral("Linea"), textos,
                                           ampliacion, regalo)
            .toString();
    };
    EXPECT_EQ(valor("Denominacion", "$", "Servicio de mesa", "", false), "Servicio de mesa");
    EXPECT_EQ(valor("DENOMINACION", "$", "  ", "", false), "propio");
    EXPECT_EQ(valor("Articulo", "$", "x", "", false), "");
    EXPECT_EQ(valor("Articulo", "CANA", "x", "", false), "propio");
    EXPECT_EQ(valor("Denominacion", "CANA", "", "Caña de barril 33 cl", false), "Caña de barril 33 cl");
    for (const char* oculto : {"Importe", "PrecioIvaIncluido", "Total", "DescuentoLinea", "CuotaIva"}) {
        EXPECT_EQ(valor(oculto, "CANA", "", "", true), ImpresionTicket::kEstrellas) << oculto;
        EXPECT_EQ(valor(oculto, "CANA", "", "", false), "propio") << oculto;
    }
    EXPECT_EQ(valor("Unidades", "CANA", "", "", true), "propio");
}

}  // namespace
