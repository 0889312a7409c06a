// Receipt, payment, warehouse and label print queries on a company database: the column aliases
// the designs print by, every query accepted by the server with its callers' completions, and the
// rows that decide what is printed (which receipts, which customers, how many copies, the price
// with the article's VAT).
#include <gtest/gtest.h>

#include <map>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ConsultasPrueba.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Collapses every run of whitespace to one space and upper-cases the result, so a multi-line alias
// list can be compared with the single line that Alias returns, for example "ARTICULO
// DENOMINACION".
QString Normaliza(const char* nombres) { return QString(nombres).simplified().toUpper(); }
// The same normalisation as a std::string, which is the type that Alias returns for EXPECT_EQ.
std::string Lista(const char* nombres) { return Normaliza(nombres).toStdString(); }

// The aliases of the sales-receipt statement, in select order. The receipt test later reads
// IMPORTE, IMPORTELETRASA, DIAVENCIMIENTO and NOMBREFORMAPAGO by these names.
const char* const kRecibos =
    "FACTURA PERIODO CODIGO DENOMINACION DIRECCION POBLACION PROVINCIA PAIS NOMBREBANCO DIRECCIONBANCO "
    "POBLACIONBANCO CUENTABANCO ENTIDADBANCO SUCURSALBANCO DIGITOCONTROL NIF FECHAFRA VENCIMIENTO DIAVENCIMIENTO "
    "MESVENCIMIENTO ANOVENCIMIENTO IMPORTE NUMERORECIBO IMPORTELETRASA IMPORTELETRASB SELISTA CONTABILIZADO "
    "REMESADO PAGADO LISTADO TEXTO ALMACEN NOMBREFORMAPAGO";
// The aliases of the grouped treasury-payments statement. The grouping that Pagos appends covers
// only the first three of them.
const char* const kPagos =
    "GRUPO CODIGOCUENTAS VENCIMIENTO DENOMINACION TESORERIA MEDIOPAGO DIAEMISION MESEMISION ANOEMISION "
    "DIAVENCIMIENTO MESVENCIMIENTO ANOVENCIMIENTO IMPORTELETRASA IMPORTELETRASB PAGO";
// The article-label aliases up to the size and colour, which the textile variant swaps.
const char* const kEtiquetasArticulos =
    "CODIGO DENOMINACION BARRAS BARRAS1 BARRAS2 ALIAS DIBUJOCODIGO DIBUJOBARRAS DIBUJOBARRAS1 DIBUJOBARRAS2 "
    "REFERENCIA UBICACION OBS1 OBS2 OBS3 OBS4 CODIGOREFERENCIAPROVEEDOR PVP1 PVP2 PVP3 PVP4 PVP5 PVP6 PVP7 PVP8 "
    "PVPIVA1 PVPIVA2 PVPIVA3 PVPIVA4 PVPIVA5 PVPIVA6 PVPIVA7 PVPIVA8 PRECIOTARIFAACTIVA PRECIOTALLA LOTE Q PESO "
    "LOTEPRODUCCION FECHAPRODUCCION FECHACADUCIDAD DIBUJOLOTEPRODUCCION";
// %1 and %2 are filled by the test. In the plain setup both are empty. With textile and full
// edition, "CLINICA " goes directly before DENOMINACION and four more aliases follow
// NOMBRECOMERCIAL.
const char* const kEtiquetasClientes =
    "CODIGO DIBUJOCODIGOCUENTAS %1DENOMINACION DIRECCION POSTALPOBLACION TELEFONO FAX MOVIL OBS1 OBS2 OBS3 OBS4 "
    "CONTACTO NOMBRECOMERCIAL%2";
// %1 takes "COPIAS " in copy modes 0 and 1 and nothing in mode 2, so the copies alias sits just
// before TALLA or is absent.
const char* const kEtiquetasEntradas =
    "CODIGO DENOMINACION BARRAS BARRAS1 BARRAS2 DIBUJOCODIGO DIBUJOBARRAS DIBUJOBARRAS1 DIBUJOBARRAS2 REFERENCIA "
    "CODIGOREFERENCIAPROVEEDOR OBS1 OBS2 OBS3 OBS4 PVP1 PVP2 PVP3 PVP4 PVP5 PVP6 PVP7 PVP8 PRECIOTARIFAACTIVA "
    "PRECIOTALLA %1TALLA COLOR TALLAPELADA FECHAPRODUCCION LOTEPRODUCCION DIBUJOLOTEPRODUCCION FECHACADUCIDAD";
// Same scheme as the goods-receipt labels, with the optional "COPIAS " placed just before
// LOTEPRODUCCION.
const char* const kEtiquetasProduccion =
    "CODIGO DENOMINACION BARRAS BARRAS1 BARRAS2 DIBUJOCODIGO DIBUJOBARRAS DIBUJOBARRAS1 DIBUJOBARRAS2 REFERENCIA "
    "OBS1 OBS2 OBS3 OBS4 PVP1 PVP2 PVP3 PVP4 PVP5 PVP6 PVP7 PVP8 PRECIOTARIFAACTIVA Q PESO LOTE %1LOTEPRODUCCION "
    "DIBUJOLOTEPRODUCCION FECHAPRODUCCION FECHACADUCIDAD";

using Fila = pruebas::FilaConsulta;

// Every test starts from the plain variant: period 2026, no full edition, textile off and label
// count from receipt lines off. Each test switches on only what it checks.
class EmpresaConsultasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The inserted rows use period '2026'. Stock or lines of any other period, such as ART4's
        // 2025 stock, must stay out of the results.
        TAp().Periodo = QStringLiteral("2026");
        TAp().EdicionCompleta = 0;
        OpModulos().TextilTX = QStringLiteral("No");
        OpCompras().NumeroEtiquetasLC = QStringLiteral("No");
    }

    // The column aliases of the statement as prepared on the company database, joined into one
    // normalised string.
    std::string Alias(const SentenciaSQL& sql) { return pruebas::AliasDe(empresa.db(), sql); }
    // Runs the statement and returns each row keyed by its upper-case alias, as the
    // f.at("IMPORTE") lookups below rely on.
    std::vector<pruebas::FilaConsulta> Filas(const SentenciaSQL& sql) { return pruebas::FilasDe(empresa.db(), sql); }

    // The statements completed as their callers complete them.
    SentenciaSQL Recibos() {
        SentenciaSQL l = DMFactu().MontaSQLRecibosVentas();
        // The appended conditions start with "and", so the built statement has to end inside an
        // open where clause.
        return l << "and Factura >= 'A00001'"
                 << "and Tercero >= 1";
    }
    SentenciaSQL Pagos() {
        SentenciaSQL l = DMFactu().MontaSQLTesoreriaPagos();
        // The filter has to be appended before the Group By and Order by lines, because the
        // statement is built by appending lines in order.
        return l << "and T.NumeroRemesa = 1"
                 << "Group By Grupo, CodigoCuentas, Vencimiento"
                 << "Order by CodigoCuentas, Vencimiento";
    }
    SentenciaSQL Articulos() {
        SentenciaSQL l = DMFactu().MontaSQLEtiquetasArticulos();
        // The :InArticuloD and :InArticuloH parameters stay unbound here. FilasAbiertas binds them
        // before the rows are read.
        return l << "and A.CodigoArticulos >= :InArticuloD"
                 << "and A.CodigoArticulos <= :InArticuloH";
    }
    SentenciaSQL Clientes() {
        SentenciaSQL l = DMFactu().MontaSQLEtiquetasClientes();
        return l << "and Codigo >= :InClienteD"
                 << "and Codigo <= :InClienteH";
    }
    SentenciaSQL Entradas(qint16 copias) {
        // The copies mode goes straight to the builder. The tests use 0, 1 and 2, and only mode 2
        // drops the COPIAS column.
        SentenciaSQL l = DMFactu().MontaSQLEtiquetasEntradas(copias);
        return l << "and LC.Documento = 2"
                 << "order by Articulo, Talla";
    }
    SentenciaSQL Produccion(qint16 copias) {
        SentenciaSQL l = DMFactu().MontaSQLEtiquetasProduccion(copias);
        return l << "and Pr.ExOrden = 'O00001'"
                 << "and Extract( Year from FechaPro ) = 2026"
                 << "order by Articulo";
    }
    // The rows with the range parameters bound wide open.
    std::vector<Fila> FilasAbiertas(SentenciaSQL sql, const char* desde, const char* hasta, bool texto) {
        // For text ranges the bounds are an empty QString to "ZZZZZZZZ"; for numeric ranges they
        // are -1 to 999999999. Every code inserted by the tests falls inside either range, so any
        // row left out is excluded by the statement itself.
        sql.Parametro(desde, texto ? fb::Value(QString()) : fb::Value(-1));
        sql.Parametro(hasta, texto ? fb::Value("ZZZZZZZZ") : fb::Value(999999999));
        // The statement is taken by value, so binding these parameters never changes the caller's
        // copy.
        return Filas(sql);
    }

    // Goods receipt 2 of a supplier and sales document 9 of a customer, for their lines.
    void Documentos() {
        // Inserts supplier account 400000001 and customer account 430000001, both with Codigo 1.
        // It then adds purchase header 2 (entry E00001) and sales header 9 (invoice A00001), both
        // in period 2026. Lines inserted later refer to documents 2 and 9, and Entradas filters on
        // LC.Documento = 2.
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '400000001', 1, 'PROVEEDOR' )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000001', 1, 'CLIENTE' )");
        empresa.ejecuta(
            "insert into CabCompras( Documento, Periodo, Entrada, Albaran, NuestroPedido, Proveedor, "
            "Codigo, RecEquivalencia, FechaFra ) values( 2, '2026', 'E00001', 'R00001', '', '400000001', "
            "1, 1, '2026-03-01' )");
        empresa.ejecuta(
            "insert into CabVentas( Documento, Periodo, Factura, Albaran, Ticket, Pedido, Cliente, Codigo, "
            "FechaFra, FechaAlb ) values( 9, '2026', 'A00001', 'B00001', '', '', '430000001', 1, "
            "'2026-03-01', '2026-03-01' )");
    }
};

TEST_F(EmpresaConsultasTest, AliasDeCadaConsulta) {
    EXPECT_EQ(Alias(Recibos()), Lista(kRecibos));
    EXPECT_EQ(Alias(Pagos()), Lista(kPagos));
    const SentenciaSQL l = DMFactu().MontaSQLMultiAlmacen();
    // The warehouse statement gives only the article and its name.
    EXPECT_EQ(Alias(l), "ARTICULO DENOMINACION");
    // The warehouse dataset reads through the same statement.
    EXPECT_EQ(DMFactu().FMultiAlmacen.selectSql, l.Lineas);

    const std::string articulos = Lista(kEtiquetasArticulos);
    // In the plain setup the article labels end with size, colour and copies, in that order.
    EXPECT_EQ(Alias(Articulos()), articulos + " TALLA COLOR COPIAS");
    EXPECT_EQ(Alias(Clientes()), QString(kEtiquetasClientes).arg("", "").simplified().toStdString());
    const QString entradas = Normaliza(kEtiquetasEntradas);
    const QString produccion = Normaliza(kEtiquetasProduccion);
    // Modes 0 and 1 keep the COPIAS alias and mode 2 drops it, for both entry and production
    // labels.
    for (qint16 modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        const QString copias = modo == 2 ? QString() : QStringLiteral("COPIAS ");
        EXPECT_EQ(Alias(Entradas(modo)), QString(entradas).arg(copias).toStdString());
        EXPECT_EQ(Alias(Produccion(modo)), QString(produccion).arg(copias).toStdString());
    }
    OpCompras().NumeroEtiquetasLC = QStringLiteral("Si");
    // With label counts read from the receipt lines, mode 0 still returns a COPIAS column; only
    // its value changes, as CopiasDeLasEtiquetasDeEntrada shows.
    EXPECT_EQ(Alias(Entradas(0)), QString(entradas).arg("COPIAS ").toStdString());

    OpModulos().TextilTX = QStringLiteral("Si");
    TAp().EdicionCompleta = 1;
    // Textile together with full edition swaps the last pair to colour before size. Copies stays
    // last.
    EXPECT_EQ(Alias(Articulos()), articulos + " COLOR TALLA COPIAS");
    EXPECT_EQ(
        Alias(Clientes()),
        QString(kEtiquetasClientes).arg("CLINICA ", " TELEFONOA PADREMADRE COLEGIO FECHANACIMIENTO").toStdString());
}

TEST_F(EmpresaConsultasTest, RecibosEmitidosAunqueFalteLaFormaDePago) {
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000001', 1, 'CLIENTE' )");
    // A payment method no table row has, and a payable of the same invoice number.
    for (const char* r : {"(1, 'Emitido', 1, 999, 'A00001', '2026', 50, 1, '2026-04-07')",
                          "(2, 'Recibido', 1, 999, 'A00001', '2026', 60, 1, '2026-04-08')"})
        empresa.ejecuta(QStringLiteral("insert into RecibosTesoreria( Primario, EmitidoRecibido, Tercero, FormaPago, "
                                       "Factura, Periodo, Importe, NumeroRecibo, Vencimiento ) values %1")
                            .arg(r));
    // Two rows share invoice A00001 and customer 1. Only the 'Emitido' one, for 50, is expected.
    // The 'Recibido' row, for 60, must not appear.
    const std::vector<Fila> filas = Filas(Recibos());
    ASSERT_EQ(filas.size(), 1u);
    const Fila& f = filas.front();
    EXPECT_DOUBLE_EQ(f.at("IMPORTE").asDouble(), 50);
    // Both amount-in-words columns carry the number 50 itself, not text.
    EXPECT_DOUBLE_EQ(f.at("IMPORTELETRASA").asDouble(), 50);
    EXPECT_DOUBLE_EQ(f.at("IMPORTELETRASB").asDouble(), 50);
    // Vencimiento 2026-04-07 gives day "7". The value is trimmed before comparing.
    EXPECT_EQ(f.at("DIAVENCIMIENTO").asString().trimmed(), "7");
    // Payment method 999 has no table row, yet the receipt is still returned, with a null method
    // name instead of being dropped.
    EXPECT_TRUE(f.at("NOMBREFORMAPAGO").isNull());
}

TEST_F(EmpresaConsultasTest, EtiquetasDeArticulosPorStockDelPeriodoYConSuIva) {
    for (const char* a : {"('ART1', 'UNO', 100, '21')", "('ART2', 'DOS', 100, '10')", "('ART3', 'TRES', 100, '')",
                          "('ART4', 'CUATRO', 100, '21')"})
        empresa.ejecuta(
            QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Tarifa1, Iva ) values %1").arg(a));
    // ART4 has stock only in the year before. The opening units become the stock units.
    for (const char* s : {"('ART1', '2026', 3)", "('ART2', '2026', 1)", "('ART3', '2026', 2)", "('ART4', '2025', 5)"})
        empresa.ejecuta(QStringLiteral("insert into Stocks( CodigoStocks, Periodo, UnidadesI ) values %1").arg(s));

    // Maps article code to its copies and its first price with VAT, so the comparison does not
    // depend on row order.
    std::map<QString, std::pair<double, double>> etiquetas;
    for (const Fila& f : FilasAbiertas(Articulos(), "InArticuloD", "InArticuloH", true))
        etiquetas[f.at("CODIGO").asString().trimmed()] = {f.at("COPIAS").asDouble(), f.at("PVPIVA1").asDouble()};
    // The price with VAT uses each article's own rate; an article without rate has none.
    EXPECT_EQ(etiquetas, (std::map<QString, std::pair<double, double>>{{"ART1", {3, 121}},
                                                                       {"ART2", {1, 110}},
                                                                       {"ART3", {2, 100}}}));
}

TEST_F(EmpresaConsultasTest, EtiquetasTextilesPorTallaYColorCompradosMenosVendidos) {
    OpModulos().TextilTX = QStringLiteral("Si");
    empresa.ejecuta(
        "insert into Articulos( CodigoArticulos, Denominacion, Tarifa1, Iva ) values( 'ART1', 'UNO', 10, '21' )");
    // The opening stock is 0, so the copies come only from the bought and sold lines.
    empresa.ejecuta("insert into Stocks( CodigoStocks, Periodo, UnidadesI ) values( 'ART1', '2026', 0 )");
    Documentos();
    // Primario, size, colour and units of one receipt of the article.
    for (const char* l : {"1, 'M', 'RO', 4", "2, 'M', 'RO', 1", "3, 'L', 'AZ', 2"})
        empresa.ejecuta(QStringLiteral("insert into LinCompras( Primario, Talla, Color, TotalUnidades, Documento, "
                                       "Periodo, Articulo ) values( %1, 2, '2026', 'ART1' )")
                            .arg(l));
    empresa.ejecuta(
        "insert into LinVentas( Primario, Documento, Periodo, Articulo, Talla, Color, TotalUnidades ) "
        "values( 1, 9, '2026', 'ART1', 'M', 'RO', 7 )");

    // Rows are keyed by colour. Colour RO appears only with size M and AZ only with size L, so
    // each key is one size-and-colour row.
    std::map<QString, double> copias;
    for (const Fila& f : FilasAbiertas(Articulos(), "InArticuloD", "InArticuloH", true))
        copias[f.at("COLOR").asString().trimmed()] = f.at("COPIAS").asDouble();
    // One label row per size and colour bought; more sold than bought gives negative copies.
    EXPECT_EQ(copias, (std::map<QString, double>{{"RO", -2}, {"AZ", 2}}));
}

TEST_F(EmpresaConsultasTest, EtiquetasDeClientesConCodigo) {
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000001', 1, 'UNO' )");
    // Account 430000000 has Codigo 0. That code lies inside the -1 to 999999999 range, so only the
    // statement can leave it out.
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000000', 0, 'CERO' )");
    QStringList codigos;
    for (const Fila& f : FilasAbiertas(Clientes(), "InClienteD", "InClienteH", false)) {
        codigos << f.at("CODIGO").asString().trimmed();
        // Checked on each returned row, which here is only the row of customer 1.
        EXPECT_EQ(f.at("DIBUJOCODIGOCUENTAS").asString().trimmed(), "4300000010");
    }
    EXPECT_EQ(codigos, QStringList{"1"});
}

TEST_F(EmpresaConsultasTest, CopiasDeLasEtiquetasDeEntrada) {
    empresa.ejecuta(
        "insert into Articulos( CodigoArticulos, Denominacion, Referencia ) values( 'ART1', 'UNO', 'REF' )");
    Documentos();
    empresa.ejecuta(
        "insert into LinCompras( Primario, Documento, Periodo, Articulo, Talla, Color, TotalUnidades, "
        "NumeroEtiquetas ) values( 1, 2, '2026', 'ART1', 'M', 'RO', 4, 2 )");
    // Returns -1 when the statement does not give exactly one row, so a missing or duplicated row
    // fails visibly instead of reading a bad value.
    const auto copias = [&](qint16 modo) {
        const std::vector<Fila> filas = Filas(Entradas(modo));
        return filas.size() == 1 ? filas.front().at("COPIAS").asDouble() : -1.0;
    };
    // With 4 units received and NumeroEtiquetas 2 on the line, mode 0 gives 4 copies and mode 1
    // gives 1.
    EXPECT_EQ(copias(0), 4);  // one per unit received
    EXPECT_EQ(copias(1), 1);
    OpCompras().NumeroEtiquetasLC = QStringLiteral("Si");
    // Once label counts come from the receipt lines, mode 0 takes the line's NumeroEtiquetas value
    // of 2 instead of the unit count.
    EXPECT_EQ(copias(0), 2);
    const std::vector<Fila> filas = Filas(Entradas(1));
    ASSERT_EQ(filas.size(), 1u);
    // In mode 1 this column holds article code, reference and 1, separated by spaces.
    EXPECT_EQ(filas.front().at("CODIGOREFERENCIAPROVEEDOR").asString().trimmed(), "ART1 REF 1");
}

}  // namespace
