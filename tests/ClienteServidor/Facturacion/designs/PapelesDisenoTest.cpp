// The paper tables of the designs: the lines and body-line caps a design gets when read, the grid
// component's size, what picking a paper in the page dialog proposes, and which documents get
// which dialog.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/designs/PapelesDiseno.h"

namespace {

// One stored page setup (line count, first and last body line) and what AplicaTopes leaves in it.
struct CasoTopes {
    TPapelImpresora papel;
    int filas, primera, ultima;                  // as stored
    int filasLeidas, primeraLeida, ultimaLeida;  // after the caps
};

// AplicaTopes rewrites its three arguments in place. The line count becomes the paper's own (A4
// 50, 11 inches 66) and the last body line is held under a cap (A4 70 → 66). Roll papers change
// only the count, and Custom changes nothing.
TEST(PapelesDiseno, AplicaTopesDaLasLineasYLimitaElCuerpo) {
    const CasoTopes casos[] = {
        {piA4, 99, 25, 70, 50, 25, 66},
        {piA4, 50, 25, 40, 50, 25, 40},
        {piFolio, 50, 70, 70, 50, 70, 66},  // only the last body line is capped
        {pi11Pulgadas, 50, 28, 80, 66, 28, 66},
        {pi12Pulgadas, 50, 28, 80, 72, 28, 72},
        {pi8_5Pulgadas, 50, 20, 60, 51, 20, 51},
        {pi8Pulgadas, 50, 20, 60, 48, 20, 48},
        {pi10Pulgadas, 50, 28, 61, 60, 28, 60},
        {pi6Pulgadas, 50, 20, 40, 36, 20, 36},
        {piA5, 50, 25, 40, 33, 25, 33},
        {piDeclaracionConformidad, 50, 28, 90, 80, 28, 80},
        {piMediaDensidad, 50, 28, 70, 60, 28, 60},
        {piRolloTicket, 50, 28, 90, 30, 28, 90},   // no caps
        {piRolloTicketW, 50, 28, 95, 80, 28, 95},  // no caps
        {piTalon, 50, 25, 40, 18, 10, 14},
        {piTalon, 50, 18, 18, 18, 18, 18},  // at the limit nothing moves
        {PiPagare, 50, 19, 12, 18, 10, 12},
        {piReciboNormalizado, 50, 25, 25, 24, 10, 18},
        {piReciboNormalizado, 50, 24, 24, 24, 24, 24},
        {piCustom, 77, 90, 95, 77, 90, 95},  // the previous page stays
    };
    // Copies keep the table's stored values intact; the paper's name labels any failing check.
    for (const auto& c : casos) {
        int filas = c.filas, primera = c.primera, ultima = c.ultima;
        // On Talón, Pagaré and the normalised receipt, a body line past the paper's line count is
        // reset to a fixed line rather than clamped. Talón's 25 and 40 become 10 and 14, and
        // Pagaré's 19 becomes 10, while values at the count, such as 18 and 18, stay.
        PapelesDiseno::AplicaTopes(c.papel, filas, primera, ultima);
        const QString papel = FuncionesImpresion::PapelToNombre(c.papel);
        EXPECT_EQ(filas, c.filasLeidas) << papel.toStdString();
        EXPECT_EQ(primera, c.primeraLeida) << papel.toStdString();
        EXPECT_EQ(ultima, c.ultimaLeida) << papel.toStdString();
    }
}

// The grid component is 850 wide for one group of papers and 827 for the rest. The height is the
// one given, except on 10 inches, where 1100 comes back as 1200.
TEST(PapelesDiseno, TamanoDelComponenteDeLaRejilla) {
    for (auto p : {piFolio, pi11Pulgadas, pi8_5Pulgadas, pi8Pulgadas, piReciboNormalizado, piTalon, PiPagare,
                   piRolloTicket, piDeclaracionConformidad, piMediaDensidad, piRolloTicketW})
        EXPECT_EQ(PapelesDiseno::AnchoComponente(p), 850) << FuncionesImpresion::PapelToNombre(p).toStdString();
    for (auto p : {piA4, pi12Pulgadas, pi10Pulgadas, pi6Pulgadas, piA5, piCustom})
        EXPECT_EQ(PapelesDiseno::AnchoComponente(p), 827) << FuncionesImpresion::PapelToNombre(p).toStdString();
    EXPECT_EQ(PapelesDiseno::AltoComponente(pi10Pulgadas, 1100), 1200);
    EXPECT_EQ(PapelesDiseno::AltoComponente(piA5, 484), 484);
    EXPECT_EQ(PapelesDiseno::AltoComponente(piA4, 1169), 1169);
}

// Papers measured in points (A4 1169, A5 484, the rest 1300) propose 88 columns and leave the line
// count free. Papers whose measure is their own line count propose 80 columns and lock the rows.
TEST(PapelesDiseno, PropuestaDelDialogoPorPapel) {
    struct Caso {
        TPapelImpresora papel;
        int medida, filas, columnas, primera, ultima;
        bool bloqueaFilas;
    };
    const Caso casos[] = {
        {piA4, 1169, 64, 88, 28, 50, false},
        {piA5, 484, 32, 88, 28, 30, false},
        {piFolio, 1300, 66, 88, 28, 50, false},
        {piDeclaracionConformidad, 1300, 80, 88, 28, 50, false},
        {piRolloTicketW, 1300, 80, 88, 28, 50, false},
        {piMediaDensidad, 1300, 70, 88, 28, 50, false},
        {pi12Pulgadas, 72, 72, 80, 28, 50, true},
        {pi11Pulgadas, 66, 66, 80, 28, 50, true},
        {pi10Pulgadas, 60, 60, 80, 28, 50, true},
        {pi8_5Pulgadas, 51, 51, 80, 20, 35, true},
        {pi8Pulgadas, 48, 48, 80, 20, 35, true},
        {pi6Pulgadas, 36, 36, 80, 20, 35, true},
        {piReciboNormalizado, 24, 24, 80, 10, 20, true},
        {piTalon, 24, 24, 80, 10, 20, true},
        {PiPagare, 24, 24, 80, 10, 20, true},
    };
    for (const auto& c : casos) {
        // Every paper in this table also proposes a measure change and locked columns; the roll
        // ticket is checked apart because it proposes neither.
        const auto p = PapelesDiseno::PropuestaDialogo(c.papel);
        SCOPED_TRACE(FuncionesImpresion::PapelToNombre(c.papel).toStdString());
        EXPECT_TRUE(p.CambiaMedida);
        EXPECT_EQ(p.Medida, c.medida);
        EXPECT_EQ(p.Filas, c.filas);
        EXPECT_EQ(p.Columnas, c.columnas);
        EXPECT_EQ(p.PrimeraLinea, c.primera);
        EXPECT_EQ(p.UltimaLinea, c.ultima);
        EXPECT_EQ(p.BloqueaFilas, c.bloqueaFilas);
        EXPECT_TRUE(p.BloqueaColumnas);
    }
    const auto rollo = PapelesDiseno::PropuestaDialogo(piRolloTicket);
    EXPECT_FALSE(rollo.CambiaMedida);
    EXPECT_FALSE(rollo.BloqueaFilas);
    EXPECT_FALSE(rollo.BloqueaColumnas);
    // The roll ticket's proposal carries no lines or columns at all, so a zero sum checks all four
    // values.
    EXPECT_EQ(rollo.Filas + rollo.Columnas + rollo.PrimeraLinea + rollo.UltimaLinea, 0);
}

// Every paper the dialogs offer is a stored name that reads back as itself (an accent lost in
// "Talón" or "Pagaré" would turn the paper into A4).
TEST(PapelesDiseno, LasListasSonNombresDePapelValidos) {
    // Both lists are checked, so any name added to either must be one NombreToPapel knows.
    for (const QStringList& lista : {PapelesDiseno::PapelesPagina(), PapelesDiseno::PapelesEtiqueta()})
        for (const QString& nombre : lista)
            EXPECT_EQ(FuncionesImpresion::PapelToNombre(FuncionesImpresion::NombreToPapel(nombre)), nombre)
                << nombre.toStdString();
    // The page list offers 16 papers but not Custom, and the label list 14 but not Talón. The
    // barcode list is pinned by its size and both ends.
    EXPECT_EQ(PapelesDiseno::PapelesPagina().size(), 16);
    EXPECT_FALSE(PapelesDiseno::PapelesPagina().contains(QStringLiteral("Custom")));
    EXPECT_EQ(PapelesDiseno::PapelesEtiqueta().size(), 14);
    EXPECT_FALSE(PapelesDiseno::PapelesEtiqueta().contains(QStringLiteral("Talón")));
    EXPECT_EQ(PapelesDiseno::CodigosBarras().size(), 23);
    EXPECT_EQ(PapelesDiseno::CodigosBarras().first(), QStringLiteral("bcCode_2_5_interleave"));
    EXPECT_EQ(PapelesDiseno::CodigosBarras().last(), QStringLiteral("bcCodeEAN128C"));
}

// Both dialog checks match exact names. "DeclaracionConformidad", lowercase "factura" and the
// empty string get neither dialog.
TEST(PapelesDiseno, DialogoSegunDocumento) {
    for (const char* d :
         {"Factura", "Albaran", "Pedido", "Ticket", "Presupuesto", "Recibo", "Talón", "Pagaré", "CartaPago", "Orden",
          "Carta347", "OrdenReparacion", "OrdenProduccion", "Tercero", "Proforma", "Declaracion"}) {
        // fromUtf8 decodes the accented "Talón" and "Pagaré" from this UTF-8 source;
        // QLatin1String, used below for plain ASCII names, would misread those bytes.
        EXPECT_TRUE(PapelesDiseno::TieneDialogoPagina(QString::fromUtf8(d))) << d;
        EXPECT_FALSE(PapelesDiseno::TieneDialogoEtiqueta(QString::fromUtf8(d))) << d;
    }
    for (const char* d : {"EtiArticulo", "EtiCliente"}) {
        EXPECT_FALSE(PapelesDiseno::TieneDialogoPagina(QLatin1String(d))) << d;
        EXPECT_TRUE(PapelesDiseno::TieneDialogoEtiqueta(QLatin1String(d))) << d;
    }
    for (const char* d : {"DeclaracionConformidad", "factura", ""}) {
        EXPECT_FALSE(PapelesDiseno::TieneDialogoPagina(QLatin1String(d))) << d;
        EXPECT_FALSE(PapelesDiseno::TieneDialogoEtiqueta(QLatin1String(d))) << d;
    }
}

}  // namespace
