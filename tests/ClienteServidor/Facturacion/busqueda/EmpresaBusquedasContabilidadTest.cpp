// The accounting and treasury queries of the search on a company copy: every branch runs on the
// server and pages as it reads in one go; the journal by account, invoice and amount over the
// working year and the one before; the self-employed book by day and month; pending receivables
// and payables by kind; the bank book by amount and date; and no typed text ever reaching a
// statement's text.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedasContabilidadPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/CorpusInyeccion.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::Construye;
using pruebas::Entrada;

// Apuntes passes a field's index in this list as the search position, so the order matters:
// "Extracto" is 0, "Factura" 1, "Importe" 2. A name missing from the list would give indexOf's -1.
const QStringList kCamposApunte = {"Extracto",
                                   "Factura",
                                   "Importe",
                                   "Asiento",
                                   "Fecha",
                                   "Observaciones",
                                   "Extracto Año Anterior",
                                   "Factura Año Anterior",
                                   "Importe Año Anterior"};
// Same role as kCamposApunte for the self-employed book: "Orden" is 0, "Código Proveedor" 1,
// "Fecha" 2.
const QStringList kCamposAutonomos = {"Orden", "Código Proveedor", "Fecha", "Documento", "Observaciones"};

// Seeds its rows straight into the company copy with ejecuta, then reads them back through the
// builders, so each expected list depends only on the rows a test writes.
class EmpresaBusquedasContabilidadTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base SetUp runs first so that empresa is ready before the accounts are written
        // through it.
        ConModulosEmpresa::SetUp();
        // periodo is the working year from TAp. Tests reach two years back by applying AnoAnterior
        // once more to anterior, which gives rows that no journal search should return.
        periodo = TAp().Periodo;
        anterior = TIBFunciones::AnoAnterior(periodo);
        // The accounts the journal and treasury rows point at.
        for (const char* cuenta : {"430000001", "430000002", "400000001", "700000001"})
            empresa.ejecuta(QString("update or insert into Cuentas (CodigoCuentas, Denominacion) values ('%1', "
                                    "'Cuenta %1') matching (CodigoCuentas)")
                                .arg(cuenta));
    }

    // Builds the statement once and reads the column over every row. When the catalogue marks the
    // query as paged, it also reads it page by page and expects the same list in the same order. A
    // mismatch is a non-fatal expectation that prints the statement, and the full read is still
    // returned.
    QStringList Lee(const QString& conjunto, const EntradaConsulta& e, const QString& campo) {
        const SentenciaSQL s = Construye(conjunto, e);
        const QStringList todas = pruebas::Lee(empresa.db(), s, campo);
        if (pruebas::ConsultaDe(conjunto).Paginada) {
            EXPECT_EQ(pruebas::LeePaginando(empresa.db(), s, campo), todas) << s.Lineas.join('\n').toStdString();
        }
        return todas;
    }

    QStringList Apuntes(const QString& campo, const QString& t) {
        // Journal searches always read the "Primario" column, so expected lists are row keys.
        return Lee("XApunte", Entrada(static_cast<int>(kCamposApunte.indexOf(campo)), campo, t), "Primario");
    }

    // Writes one journal row. The chained arg calls fill %1 in both places with primario, so
    // primario 5 gives key 5, Asiento "000005" and Observaciones "Apunte 5". Fecha is fixed, and
    // the dates that matter are fechaAsiento and the row's Periodo.
    void Apunte(int primario, const QString& periodoApunte, const QString& codigo, const QString& fechaAsiento,
                double debe, double haber, const QString& factura = "", int concepto = 0) {
        empresa.ejecuta(QString("insert into Apuntes (Primario, Asiento, Codigo, Fecha, Concepto, Factura, Debe, "
                                "Haber, Observaciones, FechaAsiento, Periodo) values (%1, '%2', '%3', '0101', %4, "
                                "'%5', %6, %7, 'Apunte %1', '%8', '%9')")
                            .arg(primario)
                            .arg(primario, 6, 10, QChar('0'))
                            .arg(codigo)
                            .arg(concepto)
                            .arg(factura)
                            .arg(debe)
                            .arg(haber)
                            .arg(fechaAsiento)
                            .arg(periodoApunte));
    }

    QString periodo, anterior;
};

// For each set, field index and text, a builder error is recorded as a failure. A statement with
// no lines is skipped, and any other statement must run on the server without throwing.
TEST_F(EmpresaBusquedasContabilidadTest, CadaRamaCorreEnElServidorYPaginaComoLeeEntera) {
    // Every field with a text and, where an empty box is a case of its own, without one.
    const struct {
        const char* conjunto;
        QStringList campos;
        QStringList textos;
        // The search kind handed to Entrada with each set; XTesoreria appears twice because kinds
        // 11 and 30 select different rows.
        quint8 tipo;
    } casos[] = {
        {"XApunte", kCamposApunte, {"430000001", "000001", "12,5"}, 38},
        {"XAutonomo", kCamposAutonomos, {"", "1503"}, 42},
        {"XTesoreria", {"Importe", "Factura", "Código"}, {"", "1.234,50"}, 11},
        {"XTesoreria", {"Importe", "Factura", "Código"}, {"", "1.234,50"}, 30},
        {"XApuntesBanco", {"Importe", "Fecha Emisión", "Fecha Cargo Abono", "Fecha Valor"}, {"", "010226"}, 43},
        {"XGastoIngreso", {"Código", "Denominación"}, {"", "6"}, 46},
        {"XConceptos", {"Denominación", "Código"}, {"", "1"}, 35},
        {"XGastoAutonomo", {"Denominación", "Código"}, {"", "1"}, 41},
    };
    for (const auto& c : casos) {
        for (int i = 0; i < c.campos.size(); ++i) {
            for (const QString& t : c.textos) {
                SCOPED_TRACE(QString("%1 %2 '%3'").arg(c.conjunto, c.campos[i], t).toStdString());
                EntradaConsulta e = Entrada(i, c.campos[i], t, c.tipo);
                SentenciaSQL s;
                try {
                    s = Construye(c.conjunto, e);
                } catch (const ErrorBusqueda& error) {
                    // Only the date and amount fields refuse a text, and not these.
                    ADD_FAILURE() << error.Mensaje.toStdString();
                    continue;
                }
                if (s.Lineas.isEmpty()) continue;  // the journal's account or amount read as 0
                EXPECT_NO_THROW(Lee(c.conjunto, e, "Denominacion")) << s.Lineas.join('\n').toStdString();
            }
        }
    }
}

// Rows 1 and 5 are in the working year and rows 2 and 6 in the year before. Row 3 is two years
// back and row 4 is on another account; neither should ever appear.
TEST_F(EmpresaBusquedasContabilidadTest, ApuntesPorCuentaEnElAnoYElAnterior) {
    const QString dos = TIBFunciones::AnoAnterior(anterior);
    Apunte(1, periodo, "430000001", "2026-02-01", 100, 0);
    Apunte(2, anterior, "430000001", "2025-06-01", 0, 50);
    Apunte(3, dos, "430000001", "2024-06-01", 10, 0);
    Apunte(4, periodo, "430000002", "2026-01-01", 10, 0);
    Apunte(5, periodo, "430000001", "2026-01-15", 20, 0);
    Apunte(6, anterior, "430000001", "2025-03-01", 30, 0);

    // By year, entry date and key: the year before first.
    EXPECT_EQ(Apuntes("Extracto", "430000001"), QStringList({"6", "2", "5", "1"}));
    // The year-before field keeps only rows 6 and 2, again in entry date order.
    EXPECT_EQ(Apuntes("Extracto Año Anterior", "430000001"), QStringList({"6", "2"}));
    // A text that reads as 0 is no search at all.
    for (const char* t : {"", "abc", "0"})
        EXPECT_TRUE(Construye("XApunte", Entrada(0, "Extracto", t)).Lineas.isEmpty()) << t;
}

// Row 2 has the amount in Haber, so a match on either side counts. Row 3 differs by one cent, and
// row 4 is two years back.
TEST_F(EmpresaBusquedasContabilidadTest, ApuntesPorImporteComoLeeLosImportesElSistema) {
    Apunte(1, periodo, "430000001", "2026-01-01", 1234.5, 0);
    Apunte(2, anterior, "400000001", "2025-01-01", 0, 1234.5);
    Apunte(3, periodo, "430000001", "2026-01-02", 1234.51, 0);
    Apunte(4, TIBFunciones::AnoAnterior(anterior), "430000001", "2024-01-01", 1234.5, 0);

    // Dots group thousands and the comma is the decimal mark, so "1.234,50" and "1234,5" both read
    // as 1234.5. Rows 2 and 1 come back with the year before first.
    EXPECT_EQ(Apuntes("Importe", "1.234,50"), QStringList({"2", "1"}));
    EXPECT_EQ(Apuntes("Importe", "1234,5"), QStringList({"2", "1"}));
    EXPECT_EQ(Apuntes("Importe Año Anterior", "1.234,50"), QStringList({"2"}));
    EXPECT_TRUE(Construye("XApunte", Entrada(2, "Importe", "")).Lineas.isEmpty());
    EXPECT_THROW(Construye("XApunte", Entrada(2, "Importe", "mil")), ErrorBusqueda);
}

// The four invoice concepts are set to 1 to 4. Row 1 (concept 1) and row 3 (concept 4) match, row
// 2 with concept 9 does not, and row 4 is only reachable through the year-before field.
TEST_F(EmpresaBusquedasContabilidadTest, ApuntesPorFacturaSoloConLosConceptosDeFacturas) {
    TAp().FacturaEmitida = 1;
    TAp().FacturaRecibida = 2;
    TAp().AbonoEmitido = 3;
    TAp().AbonoRecibido = 4;
    Apunte(1, periodo, "430000001", "2026-01-01", 100, 0, "000007", 1);
    Apunte(2, periodo, "700000001", "2026-01-01", 0, 100, "000007", 9);
    Apunte(3, periodo, "430000001", "2026-01-01", 0, 100, "000007", 4);
    Apunte(4, anterior, "430000001", "2025-01-01", 100, 0, "000007", 1);

    EXPECT_EQ(Apuntes("Factura", "000007"), QStringList({"1", "3"}));
    EXPECT_EQ(Apuntes("Factura Año Anterior", "000007"), QStringList({"4"}));
    // The concepts are values of the statement, not part of its text.
    const SentenciaSQL s = Construye("XApunte", Entrada(1, "Factura", "000007"));
    // Concept 4 is one of the values searched for, so its absence from the text shows it travels
    // as a value.
    EXPECT_FALSE(s.Lineas.join(' ').contains("= 4"));
}

// Only FechaAutonomos carries the real date; Fecha is a fixed placeholder in every row.
TEST_F(EmpresaBusquedasContabilidadTest, AutonomosPorDiaYMesCadaUnoPorSuLado) {
    const struct {
        int primario;
        const char* fecha;
    } filas[] = {{1, "2026-02-10"}, {2, "2026-03-15"}, {3, "2026-04-20"}, {4, "2026-05-14"}, {5, "2026-12-31"}};
    for (const auto& f : filas)
        empresa.ejecuta(QString("insert into Autonomos (Primario, Orden, Fecha, FechaAutonomos, CodigoProveedor, "
                                "Periodo) values (%1, '%2', '0000', '%3', %1, '%4')")
                            .arg(f.primario)
                            .arg(f.primario, 6, 10, QChar('0'))
                            .arg(f.fecha)
                            .arg(periodo));
    auto por = [&](const QString& campo, const QString& t) {
        return Lee("XAutonomo", Entrada(static_cast<int>(kCamposAutonomos.indexOf(campo)), campo, t), "Primario");
    };
    // Day and month are compared each on its own side. Day 15 or later and month 3 or later keeps
    // rows 2, 3 and 5. Row 4 is later in the year but falls on day 14, so it is left out.
    EXPECT_EQ(por("Fecha", "15/03"), QStringList({"2", "3", "5"}));
    EXPECT_EQ(por("Fecha", "1503"), QStringList({"2", "3", "5"}));
    EXPECT_EQ(por("Fecha", ""), QStringList({"1", "2", "3", "4", "5"}));
    // The supplier code is an exact match, while Orden lists from the typed number on: "000004"
    // gives rows 4 and 5.
    EXPECT_EQ(por("Código Proveedor", "4"), QStringList({"4"}));
    EXPECT_EQ(por("Orden", "000004"), QStringList({"4", "5"}));
    // An impossible date or a supplier with letters is the search's own message.
    for (const char* t : {"31/02", "32/01", "15/13", "ab", "1"})
        EXPECT_THROW(Construye("XAutonomo", Entrada(2, "Fecha", t)), ErrorBusqueda) << t;
    EXPECT_THROW(Construye("XAutonomo", Entrada(1, "Código Proveedor", "12a")), ErrorBusqueda);
}

// Kind 11 reads receivables still owed and kind 30 payables still owed. Row 2 is fully collected
// and row 4 fully paid, so neither is found. Row 5 is only partly collected, so it stays pending.
TEST_F(EmpresaBusquedasContabilidadTest, CobrosYPagosPendientesPorClase) {
    const char* filas[] = {
        "1, '000001', 1234.5, 0, 0, 0, 'Emitido', '430000001'",        // pending receivable
        "2, '000002', 1234.5, 1234.5, 0, 0, 'Emitido', '430000001'",   // collected
        "3, '000003', 0, 0, 1234.5, 0, 'Recibido', '400000001'",       // pending payable
        "4, '000004', 0, 0, 1234.5, 1234.5, 'Recibido', '400000001'",  // paid
        "5, '000005', 80, 20, 0, 0, 'Emitido', '430000002'",           // partly collected
    };
    for (const char* f : filas)
        empresa.ejecuta(QString("insert into Tesoreria (Primario, Factura, Cobro, Cobrado, Pago, Pagado, "
                                "EmitidoRecibido, CodigoCuenta) values (%1)")
                            .arg(f));
    auto por = [&](quint8 tipo, int posicion, const QString& t) {
        QStringList l = Lee("XTesoreria", Entrada(posicion, "", t, tipo), "Primario");
        // Sorted because these expectations check membership, not the builder's order.
        l.sort();
        return l;
    };
    EXPECT_EQ(por(11, 0, "1.234,50"), QStringList({"1"}));
    EXPECT_EQ(por(30, 0, "1.234,50"), QStringList({"3"}));
    // The invoice search lists from "000001" on, which picks up row 5 as well as row 1.
    EXPECT_EQ(por(11, 1, "000001"), QStringList({"1", "5"}));
    EXPECT_EQ(por(30, 1, ""), QStringList({"3"}));
    EXPECT_EQ(por(11, 2, "430000002"), QStringList({"5"}));
    EXPECT_THROW(Construye("XTesoreria", Entrada(0, "Importe", "uno", 11)), ErrorBusqueda);
}

// Each row's three dates are set apart so that each date field picks a different row.
TEST_F(EmpresaBusquedasContabilidadTest, LibroDeBancosPorImporteYFechas) {
    const char* filas[] = {"1, 1234.5, '2026-02-01', '2026-02-03', '2026-02-05'",
                           "2, -50, '2026-01-15', '2026-03-01', '2026-01-20'",
                           "3, 10, '2026-03-01', '2026-01-02', '2026-03-02'"};
    for (const char* f : filas)
        empresa.ejecuta(
            QString("insert into Bancos (Primario, Importe, FechaEmision, FechaCA, FechaValor) values (%1)").arg(f));
    auto por = [&](int posicion, const QString& t) {
        return Lee("XApuntesBanco", Entrada(posicion, "", t), "Primario");
    };
    EXPECT_EQ(por(0, "1.234,50"), QStringList({"1"}));
    EXPECT_EQ(por(0, "-50"), QStringList({"2"}));
    // An empty box lists every row in emission date order: row 2, then 1, then 3.
    EXPECT_EQ(por(0, ""), QStringList({"2", "1", "3"}));
    EXPECT_EQ(por(1, "01/02/26"), QStringList({"1", "3"}));
    EXPECT_EQ(por(2, "010326"), QStringList({"2"}));
    EXPECT_EQ(por(3, "02/03/2026"), QStringList({"3"}));
    // Only day and month are given here, and only row 3's emission falls on or after that day.
    EXPECT_EQ(por(1, "0202"), QStringList({"3"}));  // day and month: the working year
    // Rejected in turn: an impossible day, single-digit parts, words, and an amount typed into a
    // date field.
    for (const char* t : {"31/02/26", "1/2/26", "mañana", "1.234,50"})
        EXPECT_THROW(Construye("XApuntesBanco", Entrada(1, "Fecha Emisión", t)), ErrorBusqueda) << t;
    EXPECT_THROW(Construye("XApuntesBanco", Entrada(0, "Importe", "1,2,3")), ErrorBusqueda);
}

TEST_F(EmpresaBusquedasContabilidadTest, ConceptosGastosYCuentasDeGastoIngreso) {
    // Concept codes 11 to 13 get the names C, B and A, and expense codes 1 to 3 likewise. This
    // makes code order and name order run opposite.
    for (int i = 1; i <= 3; ++i) {
        empresa.ejecuta(QString("insert into Conceptos (CodigoConceptos, Denominacion) values (%1, 'Concepto %2')")
                            .arg(10 + i)
                            .arg(QChar('A' + 3 - i)));
        empresa.ejecuta(QString("insert into Gastos (CodigoGasto, Denominacion) values (%1, 'Gasto %2')")
                            .arg(i)
                            .arg(QChar('A' + 3 - i)));
    }
    // An empty box lists every concept by code; a code from that one on, and a number.
    QStringList todos = Lee("XConceptos", Entrada(0, "Denominación", ""), "CodigoConceptos");
    // Other concepts may already exist, so the check is ascending order plus containment rather
    // than an exact list.
    for (int i = 1; i < todos.size(); ++i) EXPECT_LT(todos[i - 1].toInt(), todos[i].toInt());
    for (const char* codigo : {"11", "12", "13"}) EXPECT_TRUE(todos.contains(codigo)) << codigo;
    QStringList conceptos = Lee("XConceptos", Entrada(1, "Código", "12"), "CodigoConceptos");
    EXPECT_TRUE(conceptos.startsWith("12")) << conceptos.join(',').toStdString();
    EXPECT_FALSE(conceptos.contains("11"));
    // "concepto c" finds "Concepto C", so the name match ignores case.
    EXPECT_EQ(Lee("XConceptos", Entrada(0, "Denominación", "concepto c"), "CodigoConceptos"), QStringList({"11"}));
    EXPECT_THROW(Construye("XConceptos", Entrada(1, "Código", "doce")), ErrorBusqueda);
    // Expense codes by the start of the name, in name order.
    EXPECT_EQ(Lee("XGastoAutonomo", Entrada(0, "Denominación", "Gasto"), "CodigoGasto"), QStringList({"3", "2", "1"}));
    // "asto" finds nothing because the name must start with the text; "Gasto" returns codes 3, 2,
    // 1, in name order A, B, C.
    EXPECT_TRUE(Lee("XGastoAutonomo", Entrada(0, "Denominación", "asto"), "CodigoGasto").isEmpty());
    // No field chosen yet: nothing to run.
    EXPECT_TRUE(Construye("XGastoIngreso", Entrada(-1, "", "6")).Lineas.isEmpty());
}

// Every field of every set is fed each text from the injection corpus. The builder must either
// refuse with its own error or produce a statement without the typed text, and any non-empty
// statement must still run.
TEST_F(EmpresaBusquedasContabilidadTest, NingunTextoTecleadoEntraEnLaSentencia) {
    const struct {
        const char* conjunto;
        QStringList campos;
        quint8 tipo;
    } campos[] = {
        {"XApunte", kCamposApunte, 38},
        {"XAutonomo", kCamposAutonomos, 42},
        {"XTesoreria", {"Importe", "Factura", "Código"}, 11},
        {"XTesoreria", {"Importe", "Factura", "Código"}, 30},
        {"XApuntesBanco", {"Importe", "Fecha Emisión", "Fecha Cargo Abono", "Fecha Valor"}, 43},
        {"XGastoIngreso", {"Código", "Denominación"}, 46},
        {"XConceptos", {"Denominación", "Código"}, 35},
        {"XGastoAutonomo", {"Denominación", "Código"}, 41},
    };
    for (const auto& c : campos) {
        for (int i = 0; i < c.campos.size(); ++i) {
            for (const QString& t : pruebas::CorpusInyeccion()) {
                // Only the first 20 characters go into the trace to keep the failure message
                // readable.
                SCOPED_TRACE(QString("%1 %2 '%3'").arg(c.conjunto, c.campos[i], t.left(20)).toStdString());
                SentenciaSQL s;
                try {
                    s = Construye(c.conjunto, Entrada(i, c.campos[i], t, c.tipo));
                } catch (const ErrorBusqueda&) {
                    continue;  // the search's own message
                }
                EXPECT_TRUE(pruebas::SinTextoTecleado(s, t));
                if (!s.Lineas.isEmpty()) {
                    EXPECT_NO_THROW(pruebas::Lee(empresa.db(), s, "Denominacion"));
                }
            }
        }
    }
}

}  // namespace
