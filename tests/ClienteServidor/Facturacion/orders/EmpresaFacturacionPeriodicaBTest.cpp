// The next-charge-date run on a company copy: which items are due, their total, the documents the
// run writes (headers and lines column by column), the dates moved on, a repeated run, items
// without a periodicity, the month name, and a failure half-way that leaves nothing.
#include <gtest/gtest.h>

#include <set>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodicaB.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/orders/EmpresaFacturacionPeriodicaBPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"

namespace {

class EmpresaFacturacionPeriodicaBTest : public pruebas::PeriodicosBPrueba {
protected:
    // Runs the selection query that FacturacionPeriodicaB::Seleccion builds for the filter, inside
    // a transaction of its own, and returns the Texto of each selected item. Values are trimmed so
    // they compare with the plain names in the test cases, and a set makes the comparison ignore
    // order.
    std::set<QString> Seleccionados(const TFiltroPeriodicosB& f) {
        fb::Attachment& db = DMFactu().DataFactu;
        fb::TransactionGuard g(db);
        fb::Statement s(&db, &g.transaction());
        AsignaSentencia(s, FacturacionPeriodicaB::Seleccion(f));
        s.execQuery();
        std::set<QString> r;
        for (; !s.eof(); s.next()) r.insert(s.field(QStringLiteral("Texto")).asString().trimmed());
        return r;
    }

    // One column of the line of an article in a document.
    QString Linea(const QString& numero, const char* articulo, const char* columna) {
        // Matches either the invoice or the delivery note number, so the same helper reads lines
        // after an invoicing run and after a delivery note run.
        return empresa.texto(QString("select L.%1 from LinVentas L join CabVentas C on C.Documento = L.Documento "
                                     "where (C.Factura = '%2' or C.Albaran = '%2') and L.Articulo = '%3'")
                                 .arg(columna, numero, articulo));
    }
    // Numeric twin of Linea. It takes the same query and reads the column as a number for the
    // EXPECT_DOUBLE_EQ checks.
    double LineaN(const QString& numero, const char* articulo, const char* columna) {
        return empresa.numero(QString("select L.%1 from LinVentas L join CabVentas C on C.Documento = L.Documento "
                                      "where (C.Factura = '%2' or C.Albaran = '%2') and L.Articulo = '%3'")
                                  .arg(columna, numero, articulo));
    }
};

TEST_F(EmpresaFacturacionPeriodicaBTest, VencidosActivosYSuTotal) {
    Cliente("430000001", 1, "Uno");
    Cliente("430000002", 2, "Dos");
    Articulo("CUOTA", "CUOTA MANTENIMIENTO");
    Articulo("OTRO", "OTRO SERVICIO");
    // With the default limit of 15/03 the selected items are B1, B4 and B5. B2 is one day late, B3
    // is inactive and B6 has no next date.
    PeriodicoB(1, 1, "CUOTA", "B1", 1, "03-15", 1, 10);       // due on the limit date
    PeriodicoB(2, 1, "CUOTA", "B2", 1, "03-16", 1, 20);       // one day after
    PeriodicoB(3, 2, "CUOTA", "B3", 1, "02-01", 1, 40, 0, "No");  // not active
    // B4 is 2 units at 50 less a discount of 10, which gives 90. That is the amount counted in the
    // totals below.
    PeriodicoB(4, 2, "CUOTA", "B4", 3, "01-01", 2, 50, 10, "");   // no flag counts as active
    PeriodicoB(5, 2, "OTRO", "B5", 1, "03-10", 1, 100);
    PeriodicoB(6, 2, "OTRO", "B6", 1, "", 1, 1000);           // never charged: no next date
    struct Caso {
        const char* nombre;
        qint64 clienteD, clienteH;
        const char *articuloD, *articuloH, *tope;
        std::set<QString> items;
        std::optional<double> total;
    };
    const QString aa = periodo.right(2);
    // Totals traced: 10 + 90 + 100 = 200 at 15/03. Moving the limit to 16/03 adds B2 for 220, and
    // 14/03 drops B1 for 190. Customer 2 alone is B4 + B5 = 190. Even 31/12 never reaches B3
    // (inactive) or B6 (no next date).
    const Caso casos[] = {
        {"todo al 15/03", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", "15/03/", {"B1", "B4", "B5"}, 10 + 90 + 100},
        {"al 16/03", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", "16/03/", {"B1", "B2", "B4", "B5"}, 220},
        {"al 14/03", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", "14/03/", {"B4", "B5"}, 190},
        {"cliente 2", 2, 2, "", "ZZZZZZZZZZZZZZZZZZZZ", "15/03/", {"B4", "B5"}, 190},
        {"articulo OTRO", 1, 99999, "OTRO", "OTRO", "15/03/", {"B5"}, 100},
        {"al 31/12", 1, 99999, "", "ZZZZZZZZZZZZZZZZZZZZ", "31/12/", {"B1", "B2", "B4", "B5"}, 220},
        {"nada", 3, 9, "", "ZZZZZZZZZZZZZZZZZZZZ", "15/03/", {}, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TFiltroPeriodicosB f = FiltroB();
        f.ClienteD = c.clienteD;
        f.ClienteH = c.clienteH;
        f.ArticuloD = c.articuloD;
        f.ArticuloH = c.articuloH;
        // The limit is built as "dd/mm/" plus the two last digits of the period's year, the same
        // form FiltroB uses.
        f.FechaTope = c.tope + aa;
        EXPECT_EQ(Seleccionados(f), c.items);
        const std::optional<double> total = FacturacionPeriodicaB::SimulaPeriodicosB(f);
        ASSERT_EQ(total.has_value(), c.total.has_value());
        if (total) {
            EXPECT_DOUBLE_EQ(*total, *c.total);
        }
    }
}

TEST_F(EmpresaFacturacionPeriodicaBTest, FacturarUnDocumentoPorClienteYMueveLasFechas) {
    Cliente("430000001", 1, "Uno");
    // Customer 2 has equivalence surcharge, so its header below shows RecEquivalencia 1 and
    // customer 1's shows 0.
    Cliente("430000002", 2, "Dos", "Si");
    Cliente("430000003", 3, "Tres");
    Articulo("CUOTA", "CUOTA MANTENIMIENTO", "21", "705000001");
    Articulo("LIBRO", "LIBRO", "4", "705000002");
    // Only ALQ has the article withholding flag. This is why LIBRO's line gets rate 0 and the rent
    // line gets 19.
    Articulo("ALQ", "ALQUILER LOCAL", "21", "705000003", "Si");
    // Customer 2 is read first from the table but comes second: documents go in customer order.
    PeriodicoB(1, 2, "ALQ", "ALQUILER NAVE", 1, "03-01", 1, 100);
    // Monthly item due 31 January, 2 × 50 less 10 = 90, with PonerMes so its description gets a
    // month name.
    PeriodicoB(2, 1, "CUOTA", "CUOTA MES", 1, "01-31", 2, 50, 10, "Si", "Si");
    // Quarterly item: its next date moves three months, from 15 March to 15 June.
    PeriodicoB(3, 1, "LIBRO", "SUSCRIPCION", 3, "03-15", 3, 10);
    PeriodicoB(4, 1, "CUOTA", "NO VENCE", 1, "03-16", 1, 999);
    // No periodicity: left out and counted, its dates untouched; customer 3 gets no document.
    PeriodicoB(5, 3, "CUOTA", "SIN PM", 0, "03-01", 1, 5);
    PeriodicoB(6, 3, "CUOTA", "PM NULO", -1, "03-01", 1, 5);
    // Withholding is switched on here; the shared parameters leave it off.
    OpVentas().RetencionCV = QString("Si");
    TAp().RetencionAlquileres = 19;
    // The professional rate is set to a different value, so the 19 read back proves the rent rate
    // was chosen.
    TAp().RetencionProfesionales = 15;
    // An existing invoice F00041 in series F makes this run number its documents from F00042.
    empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Factura) values (90, '%1', 'F00041')").arg(periodo));

    TFiltroPeriodicosB f = FiltroB();
    f.Factura = true;
    f.Serie = "F";
    const TResultadoPeriodicaB r = FacturacionPeriodicaB::FacturaPeriodicosB(f);
    EXPECT_EQ(r.Documentos, 2);
    // The two omitted items are 5 (periodicity 0) and 6 (null periodicity).
    EXPECT_EQ(r.Omitidos, 2);
    EXPECT_EQ(r.Numeros, (QStringList{"F00042", "F00043"}));
    EXPECT_EQ(FacturacionPeriodicaB::TextoFinal(r),
              "2 Creados Satisfactoriamente ...\n2 Periódicos Sin Periodicidad No Facturados ...");

    // Headers, column by column.
    const auto cab = [&](const QString& factura, const char* columna) {
        return empresa.texto(QString("select %1 from CabVentas where Factura = '%2' and Periodo = '%3'")
                                 .arg(columna, factura, periodo));
    };
    struct Cabecera {
        const char* factura;
        const char *codigo, *cliente, *nombre, *recargo;
    };
    for (const Cabecera& c : {Cabecera{"F00042", "1", "430000001", "Uno", "0"},
                              Cabecera{"F00043", "2", "430000002", "Dos", "1"}}) {
        SCOPED_TRACE(c.factura);
        EXPECT_EQ(cab(c.factura, "Codigo"), c.codigo);
        EXPECT_EQ(cab(c.factura, "Cliente"), c.cliente);
        EXPECT_EQ(cab(c.factura, "Denominacion"), c.nombre);
        EXPECT_EQ(cab(c.factura, "RecEquivalencia"), c.recargo);
        EXPECT_EQ(cab(c.factura, "FormaPago"), "2");
        // The document date is stored as "ddmm" with no slash: "15/03" becomes "1503".
        EXPECT_EQ(cab(c.factura, "FechaDocumento"), "1503");
        EXPECT_EQ(cab(c.factura, "Albaran"), "");
        EXPECT_EQ(cab(c.factura, "Almacen"), "");
        EXPECT_EQ(cab(c.factura, "extract(day from FechaFra) || '/' || extract(month from FechaFra) || '/' || "
                                 "extract(year from FechaFra)"),
                  "15/3/" + periodo);
    }
    // Customer 3 has only items without periodicity, so no header carries its code.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Codigo = 3"), 0);

    // Lines: two on the first document, one on the second.
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas L join CabVentas C on C.Documento = L.Documento "
                             "where C.Factura = 'F00042'"),
              2);
    EXPECT_EQ(Linea("F00042", "CUOTA", "Denominacion"), "CUOTA MES ABRIL");  // PonerMes, dated March
    EXPECT_EQ(Linea("F00042", "CUOTA", "Texto"), "CUOTA MES");
    EXPECT_DOUBLE_EQ(LineaN("F00042", "CUOTA", "Unidades"), 2);
    EXPECT_DOUBLE_EQ(LineaN("F00042", "CUOTA", "Precio"), 50);
    EXPECT_DOUBLE_EQ(LineaN("F00042", "CUOTA", "Descuento"), 10);
    EXPECT_DOUBLE_EQ(LineaN("F00042", "CUOTA", "Importe"), 90);
    // The article's 21 is written with IVA type 1 and LIBRO's 4 with type 3, following the
    // Iva1..Iva5 slots set in PreparaParametros.
    EXPECT_DOUBLE_EQ(LineaN("F00042", "CUOTA", "Iva"), 21);
    // Worked value: 21 % of 90 is 18.90. For LIBRO, 3 × 10 = 30 at 4 % gives 1.20.
    EXPECT_DOUBLE_EQ(LineaN("F00042", "CUOTA", "CuotaIva"), 18.9);
    EXPECT_EQ(Linea("F00042", "CUOTA", "TipoIva"), "1");
    // The counterpart account comes from the article's sales account.
    EXPECT_EQ(Linea("F00042", "CUOTA", "ContraPartida"), "705000001");
    EXPECT_EQ(Linea("F00042", "CUOTA", "Periodo"), periodo);
    EXPECT_EQ(Linea("F00042", "LIBRO", "Denominacion"), "SUSCRIPCION");
    EXPECT_EQ(Linea("F00042", "LIBRO", "TipoIva"), "3");
    EXPECT_DOUBLE_EQ(LineaN("F00042", "LIBRO", "TantoRetencion"), 0);
    // Withholding by the item's text: a rent.
    EXPECT_DOUBLE_EQ(LineaN("F00043", "ALQ", "TantoRetencion"), 19);
    // The rent line is 1 × 100 at 19 %, so the withheld amount is also 19.
    EXPECT_DOUBLE_EQ(LineaN("F00043", "ALQ", "Retencion"), 19);
    // Totals by the database's rules: 90 + 18.90 and 30 + 1.20.
    EXPECT_NEAR(empresa.numero("select T.Totales from TotVentas T join CabVentas C on C.Documento = T.Documento "
                               "where C.Factura = 'F00042'"),
                90 + 18.9 + 30 + 1.2, 0.001);

    // Dates moved one period on; the last charge is the old next one.
    const QString a = periodo;
    EXPECT_EQ(FechaItem(2, "FechaUltCargo"), "31/01/" + a);
    // A monthly step from 31 January lands on the last day of February, 28 here.
    EXPECT_EQ(FechaItem(2, "FechaSigCargo"), "28/02/" + a);
    EXPECT_EQ(FechaItem(3, "FechaSigCargo"), "15/06/" + a);
    EXPECT_EQ(FechaItem(1, "FechaSigCargo"), "01/04/" + a);
    // Item 4 was after the limit, so neither of its dates moves.
    EXPECT_EQ(FechaItem(4, "FechaSigCargo"), "16/03/" + a);
    EXPECT_EQ(FechaItem(4, "FechaUltCargo"), "");
    EXPECT_EQ(FechaItem(5, "FechaSigCargo"), "01/03/" + a);
    EXPECT_EQ(FechaItem(5, "FechaUltCargo"), "");

    // Again with the same limit, as delivery notes: only the item still behind is charged.
    const TResultadoPeriodicaB s = FacturacionPeriodicaB::FacturaPeriodicosB(FiltroB());
    // With no delivery note of series A yet, numbering starts at A00001.
    EXPECT_EQ(s.Numeros, QStringList{"A00001"});
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas L join CabVentas C on C.Documento = L.Documento "
                             "where C.Albaran = 'A00001'"),
              1);
    EXPECT_EQ(Linea("A00001", "CUOTA", "Texto"), "CUOTA MES");
    EXPECT_EQ(empresa.texto("select Factura from CabVentas where Albaran = 'A00001'"), "");
    // A delivery note keeps its date in FechaAlb and leaves the invoice number empty.
    EXPECT_EQ(empresa.texto("select extract(day from FechaAlb) from CabVentas where Albaran = 'A00001'"), "15");
    EXPECT_EQ(FechaItem(2, "FechaUltCargo"), "28/02/" + a);
    // The step starts from the stored 28 February, so it gives 28 March and not the 31st.
    EXPECT_EQ(FechaItem(2, "FechaSigCargo"), "28/03/" + a);
    // A third run finds nothing due.
    const TResultadoPeriodicaB t = FacturacionPeriodicaB::FacturaPeriodicosB(FiltroB());
    EXPECT_EQ(t.Documentos, 0);
    // The four headers are the inserted F00041, the two invoices and the delivery note.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 4);
}

TEST_F(EmpresaFacturacionPeriodicaBTest, NombreDelMesSiguiente) {
    struct Caso {
        bool ponerMes;
        int mes;
        const char* esperado;
    };
    // The month named is the one after the given month. December wraps to ENERO. The text is
    // trimmed either way, and with ponerMes false it is returned alone.
    for (const Caso& c : {Caso{true, 11, "CUOTA DICIEMBRE"}, Caso{true, 3, "CUOTA ABRIL"},
                          Caso{true, 12, "CUOTA ENERO"}, Caso{false, 11, "CUOTA"}})
        EXPECT_EQ(FacturacionPeriodicaB::DenominacionLinea(" CUOTA ", c.ponerMes, c.mes), c.esperado) << c.mes;

    Cliente("430000001", 1, "Uno");
    Articulo("CUOTA", "CUOTA MANTENIMIENTO");
    // Item due 1 November, run dated 20/11: month 11, so its line is named DICIEMBRE.
    PeriodicoB(1, 1, "CUOTA", "CUOTA", 1, "11-01", 1, 10, 0, "Si", "Si");
    TFiltroPeriodicosB f = FiltroB();
    f.FechaDocumento = "20/11";
    f.FechaTope = "20/11/" + periodo.right(2);
    const TResultadoPeriodicaB r = FacturacionPeriodicaB::FacturaPeriodicosB(f);
    EXPECT_EQ(empresa.texto("select Denominacion from LinVentas"), "CUOTA DICIEMBRE");
    // "20/11" is stored as "2011" in the same "ddmm" form as above.
    EXPECT_EQ(empresa.texto("select FechaDocumento from CabVentas"), "2011");
}

TEST_F(EmpresaFacturacionPeriodicaBTest, UnFalloAMitadNoGrabaNada) {
    Cliente("430000001", 1, "Uno");
    Cliente("430000002", 2, "Dos");
    Articulo("CUOTA", "CUOTA MANTENIMIENTO");
    Articulo("MALO", "RECHAZADO");
    PeriodicoB(1, 1, "CUOTA", "B1", 1, "03-01", 1, 10);
    PeriodicoB(2, 2, "CUOTA", "B2", 1, "03-01", 1, 20);
    // Customer 2's second line uses the article the trigger below refuses. Customer 1's document,
    // made first in customer order, must vanish with it.
    PeriodicoB(3, 2, "MALO", "B3", 1, "03-01", 1, 30);
    empresa.ejecuta("create exception EPRUEBAPERIODICOSB 'fallo inyectado'");
    // The trigger raises the exception on any insert of a MALO line, so the run fails after some
    // rows have already been written.
    empresa.ejecuta(
        "create trigger TRPRUEBAPERIODICOSB for LinVentas active before insert position 99 as begin "
        "if (new.Articulo = 'MALO') then exception EPRUEBAPERIODICOSB; end");
    Conecta();
    // Parameters are set again after Conecta, so the run sees the same rates and options as the
    // other tests.
    PreparaParametros();
    // The series' lock row is made once, outside the run, on purpose; numbers are not.
    const QString numerosSql = "select count(*) from NumerosCuentas where Clase not starting with 'VL'";
    const double numeros = empresa.numero(numerosSql);
    // Falla runs the invoicing and records whether it failed and with what message.
    const pruebas::TFalloRun r = pruebas::Falla([&] { FacturacionPeriodicaB::FacturaPeriodicosB(FiltroB()); });
    EXPECT_TRUE(r.Fallo);
    EXPECT_TRUE(r.Mensaje.contains("fallo inyectado")) << r.Mensaje.toStdString();
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas"), 0);
    // No item got a last charge date and item 1's next date is unchanged, so the date updates were
    // undone together with the documents.
    EXPECT_EQ(empresa.numero("select count(*) from Periodicos where FechaUltCargo is not null"), 0);
    EXPECT_EQ(FechaItem(1, "FechaSigCargo"), "01/03/" + periodo);
    EXPECT_EQ(empresa.numero(numerosSql), numeros);

    // Refusals before anything runs.
    struct Rechazo {
        const char *fecha, *serie, *tope, *mensaje;
    };
    const QString aa = periodo.right(2);
    const std::string tope = ("15/03/" + aa).toStdString();
    // Each row gives the message Valida returns. A blank series counts as missing, 31/02 is not a
    // real date, and a limit must be a full valid day, month and year.
    const Rechazo rechazos[] = {
        {"", "A", tope.c_str(), "Formato Fecha Incorrecto ... "},
        {"31/02", "A", tope.c_str(), "Formato Fecha Incorrecto ... "},
        {"15/03", " ", tope.c_str(), "Obligatorio Serie Factura ... "},
        {"15/03", "A", "", "Formato Fecha Incorrecto ... "},
        {"15/03", "A", "  /  /  ", "Formato Fecha Incorrecto ... "},
        {"15/03", "A", "32/01/26", "Formato Fecha Incorrecto ... "},
        {"15/03", "A", "15/13/26", "Formato Fecha Incorrecto ... "},
        {"15/03", "A", "1503", "Formato Fecha Incorrecto ... "},
    };
    for (const Rechazo& c : rechazos) {
        TFiltroPeriodicosB f = FiltroB();
        f.FechaDocumento = c.fecha;
        f.Serie = c.serie;
        f.FechaTope = c.tope;
        EXPECT_EQ(FacturacionPeriodicaB::Valida(f), c.mensaje) << c.fecha << "|" << c.serie << "|" << c.tope;
        // The run itself reports the same validation message as a refusal, not as a failure.
        const pruebas::TFalloRun r = pruebas::Falla([&] { FacturacionPeriodicaB::FacturaPeriodicosB(f); });
        EXPECT_TRUE(r.Rechazo);
        EXPECT_EQ(r.Mensaje, c.mensaje);
    }
    // A two-digit year is read as 20yy, and 29 February is accepted in a leap year.
    EXPECT_EQ(FacturacionPeriodicaB::FechaTope("29/02/28"), QDate(2028, 2, 29));
    // Six digits without slashes are accepted as ddmmyy. This contrasts with the four-digit "1503"
    // refused above.
    EXPECT_EQ(FacturacionPeriodicaB::FechaTope("150326"), QDate(2026, 3, 15));
    // None of the refusals wrote a document.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
}

}  // namespace
