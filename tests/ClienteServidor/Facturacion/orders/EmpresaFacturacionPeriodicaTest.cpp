// The month-mask run on a company copy: which items a month picks, the instalment and VAT class
// rules, the documents the run writes (headers, lines, totals by the database's rules, numbers of
// the series, the price update), a document the database refuses, and a failure half-way that
// leaves nothing.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodica.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/orders/EmpresaFacturacionPeriodicaPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"

namespace {

using pruebas::PeriodicosPrueba;

// Fixture over PeriodicosPrueba, whose Cliente, Articulo and Periodico seed the company copy,
// whose Filtro gives the starting filter each test then narrows, and whose empresa and periodo
// reach that copy and its period.
class EmpresaFacturacionPeriodicaTest : public PeriodicosPrueba {
protected:
    // The Texto of the items the selection brings, in its order.
    QStringList Seleccionados(const TFiltroPeriodicos& f) {
        // Runs the text FacturacionPeriodica::Seleccion builds for the filter, in a transaction of
        // its own on the data attachment, so the test reads exactly the rows the run would select.
        fb::Attachment& db = DMFactu().DataFactu;
        fb::TransactionGuard g(db);
        fb::Statement s(&db, &g.transaction());
        AsignaSentencia(s, FacturacionPeriodica::Seleccion(f));
        s.execQuery();
        QStringList r;
        // Texto is trimmed so that a padded column compares equal to short names like P1; rows
        // keep the query's order and duplicates are not removed here.
        for (; !s.eof(); s.next()) r << s.field(QStringLiteral("Texto")).asString().trimmed();
        return r;
    }
};

// Selection and simulation for one run date, checked against one table of filters. The
// 12-character mask has one character per month, a month of 0 ignores the mask, and the simulated
// total adds units × price less discount over the selected items.
TEST_F(EmpresaFacturacionPeriodicaTest, MascaraDeMesesEligeLosPeriodicos) {
    // Cliente's fifth and sixth arguments are the sub cost and agent the cases filter on: customer
    // 1 has 0 and 7, customer 2 has 3 and 8.
    Cliente("430000001", 1, "Uno", "No", 0, 7);
    Cliente("430000002", 2, "Dos", "No", 3, 8);
    Articulo("CUOTA", "CUOTA MANTENIMIENTO");
    Articulo("OTRO", "OTRO SERVICIO");
    // Run date 15/03: March is character 3.
    Periodico(1, 1, "CUOTA", "P1", "001000000000", "Mensual", 1, 10);
    // Periodico takes code, customer, article, text, mask, type, units and price, then discount,
    // warehouse, start and end; P2's mask has no month set, so only a month of 0 brings it.
    Periodico(2, 1, "CUOTA", "P2", "000000000000", "Mensual", 1, 20);
    // P3 appears in no case: its end falls before the run date, whatever its mask or the type
    // asked for.
    Periodico(3, 1, "CUOTA", "P3", "111111111111", "Trimestral", 1, 40, 0, 0, "", "03-14");  // ended the day before
    Periodico(4, 1, "OTRO", "P4", "001001001001", "Trimestral", 1, 80, 0, 0, "", "03-15");   // ends on the run date
    // P5 starts after the run date yet is still selected, with month 0 and with January, the first
    // character of its mask; 2 units at 100 less 50 % give its 100.
    Periodico(5, 2, "CUOTA", "P5", "110000000000", "Anual", 2, 100, 50, 0, "09-01");          // starts ahead
    Periodico(6, 2, "OTRO", "P6", "001000000000", "Mensual", 1, 1000, 0, 1);                   // warehouse 1
    struct Caso {
        const char* nombre;
        int mes;
        const char* tipo;
        qint64 clienteD, clienteH;
        const char *articuloD, *articuloH;
        qint64 almacen, representante, subCoste;
        std::set<QString> items;
        std::optional<double> total;
    };
    // Each case sets month (0 for any), type, customer and article ranges, then warehouse, agent
    // and sub cost, where 0 leaves that filter open; empty to twenty Z's spans every article.
    // March gives 10 + 80 + 1000 = 1090. April selects nothing, since only the ended P3 has a 1
    // there, so there is no total. Agent 7 totals 10 + 20 + 80 = 110, customer 1's items, while
    // the list still holds customer 2's.
    const Caso casos[] = {
        {"cualquiera, sin tipo", 0, "Sin Tipo", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", 0, 0, 0,
         {"P1", "P2", "P4", "P5", "P6"}, 10 + 20 + 80 + 100 + 1000},
        {"marzo", 3, "Sin Tipo", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", 0, 0, 0, {"P1", "P4", "P6"}, 1090},
        {"enero", 1, "Sin Tipo", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", 0, 0, 0, {"P5"}, 100},
        {"abril: nadie", 4, "Sin Tipo", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", 0, 0, 0, {}, std::nullopt},
        {"tipo trimestral", 0, "Trimestral", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", 0, 0, 0, {"P4"}, 80},
        {"cliente 2", 0, "Sin Tipo", 2, 2, "", "ZZZZZZZZZZZZZZZZZZZZ", 0, 0, 0, {"P5", "P6"}, 1100},
        {"articulos OTRO", 0, "Sin Tipo", 1, 99999, "OTRO", "OTRO", 0, 0, 0, {"P4", "P6"}, 1080},
        {"almacen 1", 0, "Sin Tipo", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", 1, 0, 0, {"P6"}, 1000},
        {"sub coste 3", 0, "Sin Tipo", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", 0, 0, 3, {"P5", "P6"}, 1100},
        // The agent filters the simulation only.
        {"representante 7", 0, "Sin Tipo", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", 0, 7, 0,
         {"P1", "P2", "P4", "P5", "P6"}, 110},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from a fresh Filtro(), so no setting of one case carries into the next.
        TFiltroPeriodicos f = Filtro();
        f.Mes = c.mes;
        f.Tipo = c.tipo;
        f.ClienteD = c.clienteD;
        f.ClienteH = c.clienteH;
        f.ArticuloD = c.articuloD;
        f.ArticuloH = c.articuloH;
        f.Almacen = c.almacen;
        f.Representante = c.representante;
        f.SubCoste = c.subCoste;
        const QStringList s = Seleccionados(f);
        // Compared as sets, so the selection's order is not checked; the raw list is printed on
        // failure.
        EXPECT_EQ(std::set<QString>(s.begin(), s.end()), c.items) << s.join(',').toStdString();
        const std::optional<double> total = FacturacionPeriodica::SimulaPeriodicos(f);
        // ASSERT rather than EXPECT, so a missing total is never dereferenced below.
        ASSERT_EQ(total.has_value(), c.total.has_value());
        if (total) {
            EXPECT_DOUBLE_EQ(*total, *c.total);
        }
    }
    // Without a total the label ends with its colon and space and no amount.
    EXPECT_EQ(FacturacionPeriodica::TextoSimulacion(std::nullopt), "Total Facturación Seleccionada: ");
    // "#" digits: no trailing zeros, no decimal point for a whole amount.
    EXPECT_EQ(FacturacionPeriodica::TextoSimulacion(1234.5), "Total Facturación Seleccionada: 1.234,5");
    // Two decimals at most, rounded: 1234.567 gives 1.234,57, with a dot between thousands and a
    // comma before the decimals.
    EXPECT_EQ(FacturacionPeriodica::TextoSimulacion(1234.567), "Total Facturación Seleccionada: 1.234,57");
    EXPECT_EQ(FacturacionPeriodica::TextoSimulacion(1030), "Total Facturación Seleccionada: 1.030");
}

// The instalment number shown for each type and the VAT class code for each rate, then the
// instalment the selection itself computes.
TEST_F(EmpresaFacturacionPeriodicaTest, CuotasYClasesDeIva) {
    struct Cuota {
        const char* tipo;
        std::optional<qint64> cuota;
        qint64 mostrada;
    };
    // The table fits integer division by the type's months plus one: Trimestral 3 gives 3 / 3 + 1
    // = 2, Semestral 7 gives 7 / 6 + 1 = 2, Anual 13 gives 13 / 12 + 1 = 2. A missing instalment
    // counts as 0, so Trimestral gives 1; Mensual and an unlisted type such as Dia 5 keep the
    // number as it is, Mensual giving 0 when it is missing.
    const Cuota cuotas[] = {{"Mensual", 3, 3},    {"Trimestral", 3, 2}, {"Trimestral", 6, 3}, {"Semestral", 7, 2},
                            {"Anual", 3, 1},      {"Anual", 13, 2},     {"Mensual", std::nullopt, 0},
                            {"Trimestral", std::nullopt, 1}, {"Dia 5", 4, 4}};
    for (const Cuota& c : cuotas)
        EXPECT_EQ(FacturacionPeriodica::CuotaMostrada(c.tipo, c.cuota), c.mostrada) << c.tipo;

    // With Iva4 and Iva5 at 0 only the first three classes are left: 21, 10 and 4 give 1, 2 and 3,
    // while 7 and 0 find no class and give an empty string, 0 even though Iva4 and Iva5 are 0.
    TAp().Iva4 = 0;
    TAp().Iva5 = 0;
    const std::pair<double, const char*> ivas[] = {{21, "1"}, {10, "2"}, {4, "3"}, {0, ""}, {7, ""}};
    for (const auto& [iva, tipo] : ivas) EXPECT_EQ(FacturacionPeriodica::TipoIvaPeriodico(iva), tipo) << iva;
    // The last match wins.
    TAp().Iva4 = 4;
    // A rate of 4 now matches both class 3 and class 4, and class 4 is returned.
    EXPECT_EQ(FacturacionPeriodica::TipoIvaPeriodico(4), "4");

    // The instalment the selection reads: months from the start's month to the run's, plus one.
    Cliente("430000001", 1, "Uno");
    Articulo("CUOTA", "CUOTA MANTENIMIENTO");
    // P1 starts in January and the run is in March, so its instalment is 3 − 1 + 1 = 3; P2 has no
    // start and its Cuota is null.
    Periodico(1, 1, "CUOTA", "P1", "111111111111", "Mensual", 1, 10, 0, 0, "01-20");
    Periodico(2, 1, "CUOTA", "P2", "111111111111", "Mensual", 1, 10);
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    AsignaSentencia(s, FacturacionPeriodica::Seleccion(Filtro()));
    s.execQuery();
    std::map<QString, QString> cuota;
    // A null Cuota is stored as "null" so that it can be told apart from an empty text.
    for (; !s.eof(); s.next())
        cuota[s.field(QStringLiteral("Texto")).asString().trimmed()] =
            s.field(QStringLiteral("Cuota")).isNull() ? "null" : s.field(QStringLiteral("Cuota")).asString();
    EXPECT_EQ(cuota["P1"], "3");
    EXPECT_EQ(cuota["P2"], "null");
}

// One March run that writes five invoices, then a second run of delivery notes for customer 1; the
// checks read headers, lines, totals and the items' prices back from the database.
TEST_F(EmpresaFacturacionPeriodicaTest, FacturarEscribeLosDocumentos) {
    Cliente("430000001", 1, "Uno");
    // The "Si" of customer 2 comes back as RecEquivalencia 1 on F00043, its first invoice, against
    // 0 on customer 1's F00042.
    Cliente("430000002", 2, "Dos", "Si");
    Cliente("430000003", 3, "Tres");
    // Articulo's third and fourth arguments are the VAT rate and the counterpart account: 21 gives
    // class 1, 4 gives class 3, and the account lands in ContraPartida.
    Articulo("CUOTA", "CUOTA MANTENIMIENTO", "21", "705000001");
    Articulo("LIBRO", "LIBRO", "4", "705000002");
    Articulo("ALQ", "ALQUILER LOCAL", "21", "705000003", "Si");
    Articulo("ASES", "ASESORIA", "21", "705000004", "Si");
    // One invoice for customer 1 (two lines), two for customer 2 (two references), two for
    // customer 3 (two warehouses).
    Periodico(1, 1, "CUOTA", "P1", "001000000000", "Mensual", 2, 50, 10, 0, "01-10");
    Periodico(2, 1, "LIBRO", "P2", "001000000000", "Mensual", 3, 10);
    // P3 and P4 differ only in the last argument, 1 and 2, which splits customer 2 into two
    // invoices.
    Periodico(3, 2, "ALQ", "P3", "001000000000", "Mensual", 1, 100, 0, 0, "", "", 1);
    Periodico(4, 2, "ASES", "P4", "001000000000", "Mensual", 1, 200, 0, 0, "", "", 2);
    // P5 and P6 are in warehouses 1 and 2, which splits customer 3; P5's start, 12-15, lies in
    // December of the year before.
    Periodico(5, 3, "CUOTA", "P5", "001000000000", "Trimestral", 1, 30, 0, 1, "12-15", "", 0, -1);
    Periodico(6, 3, "CUOTA", "P6", "001000000000", "Mensual", 1, 40, 0, 2);
    // Not this month.
    Periodico(7, 3, "CUOTA", "P7", "010000000000", "Mensual", 1, 40);
    // Raised 10 % by the price update: changed more than 360 days before the run.
    empresa.ejecuta(QString("update Periodicos set FechaCambioPrecio = '%1-01-01' where CodigoPeriodicos = 2")
                        .arg(periodo.toInt() - 1));
    // IPC 10 raises item 2's price from 10 to 11, since its price last changed more than 360 days
    // before the run.
    TAp().IPC = 10;
    // With RetencionCV on, the rent rate 19 and the professional rate 15 go to the ALQ and ASES
    // lines.
    OpVentas().RetencionCV = QString("Si");
    TAp().RetencionProfesionales = 15;
    TAp().RetencionAlquileres = 19;
    // F00041 exists in the period: the run goes on from it.
    empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Factura) values (90, '%1', 'F00041')").arg(periodo));

    TFiltroPeriodicos f = Filtro();
    f.Mes = 3;
    f.Observaciones = "MARZO";
    // The filter keeps Filtro's run date, 15 March, so only items with a 1 in the third mask
    // character are invoiced; Observaciones is appended to each line's text, as P1 MARZO shows.
    const TResultadoPeriodica r = FacturacionPeriodica::FacturaPeriodicos(f);
    EXPECT_TRUE(r.Errores.isEmpty()) << r.Errores.join('\n').toStdString();
    EXPECT_EQ(r.Documentos, 5);
    // Numbering goes on from F00041, the highest in the period, so the five invoices take F00042
    // to F00046.
    EXPECT_EQ(r.Numeros, (QStringList{"F00042", "F00043", "F00044", "F00045", "F00046"}));

    // Headers.
    const auto cab = [&](const QString& factura, const char* columna) {
        return empresa.texto(QString("select %1 from CabVentas where Factura = '%2' and Periodo = '%3'")
                                 .arg(columna, factura, periodo));
    };
    EXPECT_EQ(cab("F00042", "Codigo"), "1");
    EXPECT_EQ(cab("F00042", "Cliente"), "430000001");
    EXPECT_EQ(cab("F00042", "Denominacion"), "Uno");
    // FechaDocumento holds the run date as day and month, 1503, while FechaFra holds the full date
    // in the period's year.
    EXPECT_EQ(cab("F00042", "FechaDocumento"), "1503");
    EXPECT_EQ(cab("F00043", "RecEquivalencia"), "1");
    EXPECT_EQ(cab("F00042", "FormaPago"), "2");
    EXPECT_EQ(cab("F00042", "RecEquivalencia"), "0");
    EXPECT_EQ(empresa.texto(QString("select extract(day from FechaFra) || '/' || extract(month from FechaFra) || '/' || "
                                    "extract(year from FechaFra) from CabVentas where Factura = 'F00042'")),
              "15/3/" + periodo);
    // Customer 3 has code 3 and two invoices, one per warehouse.
    EXPECT_EQ(empresa.numero(QString("select count(*) from CabVentas where Codigo = 3 and Periodo = '%1'").arg(periodo)), 2);
    // An invoice run writes no delivery-note number on any header.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Albaran is not null"), 0);

    // Lines of the first invoice.
    const auto lin = [&](const char* articulo, const char* columna) {
        return empresa.texto(QString("select L.%1 from LinVentas L join CabVentas C on C.Documento = L.Documento "
                                     "where C.Factura = 'F00042' and L.Articulo = '%2'")
                                 .arg(columna, articulo));
    };
    // P1 started on 10 January, so in March its instalment is 3; the description adds it after "Nº
    // Cuota:".
    EXPECT_EQ(lin("CUOTA", "Denominacion"), "CUOTA MANTENIMIENTO Nº Cuota: 3");
    EXPECT_EQ(lin("CUOTA", "Texto"), "P1 MARZO");
    // Numbers read as numbers: the text of a double column is written with a decimal comma.
    const auto linN = [&](const char* articulo, const char* columna) {
        return empresa.numero(QString("select L.%1 from LinVentas L join CabVentas C on C.Documento = L.Documento "
                                      "where C.Factura = 'F00042' and L.Articulo = '%2'")
                                  .arg(columna, articulo));
    };
    // 2 units at 55 give 110, and the 10 % discount leaves 99; 21 % of that is the 20.79 of VAT.
    EXPECT_DOUBLE_EQ(linN("CUOTA", "Importe"), 99);  // 55 after the index, less 10 %
    EXPECT_DOUBLE_EQ(linN("CUOTA", "CuotaIva"), 20.79);
    EXPECT_EQ(lin("CUOTA", "TipoIva"), "1");
    EXPECT_EQ(lin("CUOTA", "ContraPartida"), "705000001");
    EXPECT_EQ(lin("LIBRO", "Denominacion"), "LIBRO");  // no start: no instalment
    // 11 is 10 raised by the 10 % index; 3 units make 33, and 4 % VAT on it is 1.32.
    EXPECT_DOUBLE_EQ(linN("LIBRO", "Precio"), 11);  // raised by the index
    EXPECT_EQ(lin("LIBRO", "TipoIva"), "3");
    // The raised price is written back to the item itself.
    EXPECT_EQ(empresa.numero("select Precio from Periodicos where CodigoPeriodicos = 2"), 11);
    // Every item of the customer goes up once, and is marked with the run date.
    EXPECT_EQ(empresa.numero("select Precio from Periodicos where CodigoPeriodicos = 1"), 55);
    // Only P1 and P2, both customer 1's, carry a change date in March; customer 2's P3 keeps 100.
    EXPECT_EQ(empresa.numero("select count(*) from Periodicos where extract(month from FechaCambioPrecio) = 3"), 2);
    EXPECT_EQ(empresa.numero("select Precio from Periodicos where CodigoPeriodicos = 3"), 100);
    // Withholding: rent and professional rates by the article's name.
    EXPECT_EQ(empresa.numero("select TantoRetencion from LinVentas where Articulo = 'ALQ'"), 19);
    EXPECT_EQ(empresa.numero("select TantoRetencion from LinVentas where Articulo = 'ASES'"), 15);
    // 15 % of ASES's 200 is 30.
    EXPECT_EQ(empresa.numero("select Retencion from LinVentas where Articulo = 'ASES'"), 30);
    // The quarterly item started in December of the year before: 4th month, 2nd quarter.
    EXPECT_EQ(empresa.texto("select Denominacion from LinVentas where Texto starting with 'P5'"),
              "CUOTA MANTENIMIENTO Nº Cuota: 2");

    // Totals through the database's rules: 99 + 20.79 and 33 + 1.32.
    EXPECT_NEAR(empresa.numero("select T.Totales from TotVentas T join CabVentas C on C.Documento = T.Documento "
                               "where C.Factura = 'F00042'"),
                99 + 20.79 + 33 + 1.32, 0.001);

    // Run again as delivery notes: new documents of the note series, no invoice number.
    f.Factura = false;
    // Factura false writes delivery notes of series A; the customer range keeps only customer 1.
    f.Serie = "A";
    f.ClienteD = f.ClienteH = 1;
    const TResultadoPeriodica a = FacturacionPeriodica::FacturaPeriodicos(f);
    // No note of series A exists yet, so the first one is A00001.
    EXPECT_EQ(a.Numeros, QStringList{"A00001"});
    // The note has no invoice number and is dated in FechaAlb, on day 15 like the run date.
    EXPECT_EQ(empresa.texto("select Factura from CabVentas where Albaran = 'A00001'"), "");
    EXPECT_EQ(empresa.texto("select extract(day from FechaAlb) from CabVentas where Albaran = 'A00001'"), "15");
}

// A document the database refuses is dropped with all its lines, while the other customers'
// documents are written.
TEST_F(EmpresaFacturacionPeriodicaTest, UnDocumentoRechazadoSaleEntero) {
    Cliente("430000001", 1, "Uno");
    Cliente("430000002", 2, "Dos");
    Cliente("430000003", 3, "Tres");
    Articulo("CUOTA", "CUOTA MANTENIMIENTO");
    Articulo("MALO", "RECHAZADO");
    Periodico(1, 1, "CUOTA", "P1", "111111111111", "Mensual", 1, 10);
    Periodico(2, 2, "CUOTA", "P2", "111111111111", "Mensual", 1, 20);
    Periodico(3, 2, "MALO", "P3", "111111111111", "Mensual", 1, 30);
    Periodico(4, 3, "CUOTA", "P4", "111111111111", "Mensual", 1, 40);
    // The exception and trigger make any LinVentas insert for article MALO fail, which hits
    // customer 2's second line.
    empresa.ejecuta("create exception EPRUEBAPERIODICOS 'fallo inyectado'");
    empresa.ejecuta(
        "create trigger TRPRUEBAPERIODICOS for LinVentas active before insert position 99 as begin "
        "if (new.Articulo = 'MALO') then exception EPRUEBAPERIODICOS; end");
    // The run uses a connection made after the trigger exists, with the parameters prepared again.
    Conecta();
    PreparaParametros();
    const TResultadoPeriodica r = FacturacionPeriodica::FacturaPeriodicos(Filtro());
    // Exactly one error, carrying the exception's text.
    ASSERT_EQ(r.Errores.size(), 1);
    EXPECT_TRUE(r.Errores[0].contains("fallo inyectado")) << r.Errores[0].toStdString();
    // Customer 2's document is left out whole, and its number goes to the next one.
    EXPECT_EQ(r.Numeros, (QStringList{"F00001", "F00002"}));
    // Customer 2's CUOTA line goes with the refused MALO line: no header for code 2 remains.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Codigo = 2"), 0);
    // Two lines remain, one for customer 1 and one for customer 3.
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas"), 2);
    // F00002 goes to customer 3, the number customer 2 would have taken.
    EXPECT_EQ(empresa.texto("select Codigo from CabVentas where Factura = 'F00002'"), "3");
}

// The whole run is one unit: a failure at the second document undoes the first, and bad filters
// are refused before any work.
TEST_F(EmpresaFacturacionPeriodicaTest, UnFalloAMitadNoCambiaNada) {
    Cliente("430000001", 1, "Uno");
    Cliente("430000002", 2, "Dos");
    Articulo("CUOTA", "CUOTA MANTENIMIENTO");
    Periodico(1, 1, "CUOTA", "P1", "111111111111", "Mensual", 1, 10);
    Periodico(2, 2, "CUOTA", "P2", "111111111111", "Mensual", 1, 20);
    // Every item last changed price two years before, so IPC 10 would raise customer 1's 10 to 11
    // if the run kept anything.
    empresa.ejecuta(QString("update Periodicos set FechaCambioPrecio = '%1-01-01'").arg(periodo.toInt() - 2));
    TAp().IPC = 10;
    // The series runs out at the second document.
    empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Factura) values (90, '%1', 'F99998')").arg(periodo));
    // Falla runs the call, catches its failure and returns whether it failed and with what
    // message.
    const pruebas::TFalloRun r = pruebas::Falla([&] { FacturacionPeriodica::FacturaPeriodicos(Filtro()); });
    EXPECT_TRUE(r.Fallo);
    EXPECT_FALSE(r.Mensaje.isEmpty());
    // Only the seeded F99998 header is left; the first document, numbered F99999, is gone along
    // with its line.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 1);
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas"), 0);
    // Nor the price update.
    EXPECT_EQ(empresa.numero("select Precio from Periodicos where CodigoPeriodicos = 1"), 10);
    // The undone run leaves no VFF row in NumerosCuentas.
    EXPECT_EQ(empresa.numero("select count(*) from NumerosCuentas where Clase = 'VFF'"), 0);

    // Refusals before anything runs.
    TFiltroPeriodicos f = Filtro();
    // An empty document date is refused by FacturaPeriodicos itself, which fails with the date
    // message.
    f.FechaDocumento = "";
    EXPECT_EQ(pruebas::Falla([&] { FacturacionPeriodica::FacturaPeriodicos(f); }).Mensaje, "Formato Fecha Incorrecto ... ");
    // 31 February is not a date, so Valida returns the date message.
    f.FechaDocumento = "31/02";
    EXPECT_EQ(FacturacionPeriodica::Valida(f), "Formato Fecha Incorrecto ... ");
    f = Filtro();
    // A series of only a blank counts as missing.
    f.Serie = " ";
    EXPECT_EQ(FacturacionPeriodica::Valida(f), "Obligatorio Serie Factura ... ");
}

}  // namespace
