// Typed codes, accounts, invoices and ranges reach the statements' SQL as bound parameters: a
// value with a quote changes no statement text.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/tesoreria/ExtractosTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/PendientesTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/RiesgoClientes.h"

namespace {

// Each case builds one statement and names one parameter; the loop checks that the statement text
// carries none of the typed values and that the named parameter holds the value.
TEST(PendientesTesoreria, LoTecleadoVaEnParametros) {
    // If spliced into the text, this value would leave a quoted '1' in the statement, which the
    // loop looks for.
    const QString malo = "1' or '1'='1";
    PendientesTesoreria::TFiltro f;
    f.TesoreriaD = f.TesoreriaH = malo;
    f.FacturaD = f.FacturaH = malo;
    f.MedioPago = malo;
    // The date is typed as dd/mm/yy, and the statement reads it as 2026-01-01 in InFechaFacturaD.
    f.FechaFacturaD = "01/01/26";
    f.TerceroD = 7;
    RiesgoClientes::TRangoCaucion r;
    r.FacturaD = r.FacturaH = malo;
    r.ClienteD = 7;
    TDatosExtracto d;
    d.Periodo = "2026";
    d.CodigoD = 7;
    // The "anual" case expects InPeriodo3 to be 2023, three years before period 2026. The
    // "antiguedad" case expects InHace1 to be 2026-02-03, which is 30 days before 2026-03-05.
    const struct {
        const char* que;
        SentenciaSQL s;
        const char* parametro;
        fb::Value valor;
    } casos[] = {
        {"pendientes", PendientesTesoreria::Consulta(f, "2026"), "InTesoreriaD", fb::Value(malo)},
        {"pendientes factura", PendientesTesoreria::Consulta(f, "2026"), "InFacturaH", fb::Value(malo)},
        {"pendientes medio", PendientesTesoreria::Consulta(f, "2026"), "InMedioPago", fb::Value(malo)},
        {"pendientes tercero", PendientesTesoreria::Consulta(f, "2026"), "InTerceroD", fb::Value(qint64(7))},
        {"pendientes fecha", PendientesTesoreria::Consulta(f, "2026"), "InFechaFacturaD", fb::Value(QDate(2026, 1, 1))},
        {"caucion", RiesgoClientes::ConsultaCaucion(r), "InFacturaD", fb::Value(malo)},
        {"caucion cliente", RiesgoClientes::ConsultaCaucion(r), "InTerceroD", fb::Value(qint64(7))},
        {"cobros", ExtractosTesoreria::ConsultaCobros(7, 9), "InCodigoD", fb::Value(qint64(7))},
        {"pagos", ExtractosTesoreria::ConsultaPagos(7, 9), "InCodigoH", fb::Value(qint64(9))},
        {"anual", ExtractosTesoreria::ConsultaAnual(true, d), "InPeriodo3", fb::Value("2023")},
        {"antiguedad", RiesgoClientes::ConsultaAntiguedad(7, 9, QDate(2026, 3, 5)), "InHace1",
         fb::Value(QDate(2026, 2, 3))},
    };
    // SCOPED_TRACE puts the case name on any failure inside the loop.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const QString texto = c.s.Lineas.join('\n');
        EXPECT_FALSE(texto.contains("'1'")) << texto.toStdString();
        // Neither the period nor the typed date's year may be written into the text.
        EXPECT_FALSE(texto.contains("2026")) << texto.toStdString();
        // A leading space catches a spliced code 7, so a 7 inside another word does not fail the
        // test.
        EXPECT_FALSE(texto.contains(" 7")) << texto.toStdString();
        // Both sides go through asString, so a date or an integer compares by its text form.
        EXPECT_EQ(c.s.ValorParametro(c.parametro).asString(), c.valor.asString());
    }
}

// With no date and no third-party code typed, those parameters are bound as null and not left out.
TEST(PendientesTesoreria, SinFechaNiCodigoLosParametrosSonNulosYOrdenElegido) {
    PendientesTesoreria::TFiltro f;
    f.Ordenado = PendientesTesoreria::Orden::FechaEmision;
    const SentenciaSQL s = PendientesTesoreria::Consulta(f, "2026");
    for (const char* p : {"InFechaFacturaD", "InVencimientoH", "InTerceroD", "InTerceroH"})
        EXPECT_TRUE(s.ValorParametro(p).isNull()) << p;
    EXPECT_EQ(s.Lineas.last(), "  order by TE.FechaFra");
    // An empty account range adds no condition, so an empty string never narrows the account.
    EXPECT_FALSE(s.Lineas.join(' ').contains("TE.Tesoreria >="));  // no account range typed
    f.FechaFacturaD = "31/02/26";
    // 31/02/26 is no real day, so building the statement throws and no statement is returned.
    EXPECT_THROW(PendientesTesoreria::Consulta(f, "2026"), std::exception);
    // The period comes first, then the three years before it, newest first.
    EXPECT_EQ(ExtractosTesoreria::Anos("2026"), (QStringList{"2026", "2025", "2024", "2023"}));
}

}  // namespace
