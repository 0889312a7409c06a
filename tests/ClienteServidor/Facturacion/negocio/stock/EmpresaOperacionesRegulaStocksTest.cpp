// Zeroing stock, the inventory of a counted document and next year's initial stock, on a company
// copy: the rows written as one document of series "0", the counters the triggers leave, and a
// failure half-way that writes nothing.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/negocio/stock/OperacionesRegulaStocks.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/ClienteServidor/Facturacion/negocio/stock/StockPrueba.h"

namespace {

using namespace OperacionesRegulaStocks;

class EmpresaOperacionesRegulaStocks : public pruebas::ConStockEmpresa {
protected:
    void SetUp() override {
        ConStockEmpresa::SetUp();
        Almacen(1, "Central");
        Almacen(2, "Tienda");
        Articulo("RG01");
        // An empty but non-null QString makes Articulo store '' instead of the default "Articulo
        // RG02". The zeroing test then expects the written line to read "Denominacion Vacia" for
        // this article.
        Articulo("RG02", "F1", 1, "", "");  // no description
        Articulo("RG03");
        // The global counters make RG01 and RG02 negative (-3 and -1.5) and RG03 positive, so
        // zeroing the negatives must pick exactly two articles.
        Stock("RG01", -3);
        Stock("RG02", -1.5);
        Stock("RG03", 4);
        // RG01 and RG02 have a single warehouse row, at 0 in warehouse 1. RG03 is split 1 + 3 = 4
        // over both warehouses, which matches its global figure.
        Multi("RG01", 1, 0);
        Multi("RG02", 1, 0);
        Multi("RG03", 1, 1);
        Multi("RG03", 2, 3);
    }
    // The context is the period, today's date, user 7 (the tests expect UpUsuario "7") and the
    // varios flag. With true, lines carry real warehouses; with false, the tests expect warehouse
    // 0.
    TContextoRegula Contexto(bool varios) const {
        return {periodo, core::Reloj::hoy(), 7, varios};
    }
    // Reads one column of the article's regulation rows as text. The default almacen of -1 leaves
    // out the warehouse filter, and any value from 0 up adds it.
    QString Col(const QString& columna, const QString& articulo, int almacen = -1) {
        QString sql = QString("select %1 from RegulaStocks where Articulo = '%2'").arg(columna, articulo);
        if (almacen >= 0) sql += QString(" and Almacen = %1").arg(almacen);
        return empresa.texto(sql);
    }
    // Receives the printed inventory PDF and is removed together with the fixture.
    QTemporaryDir carpeta;
};

// Each movement is the negation of the global stock (-3 gives +3, -1.5 gives +1.5), booked in
// warehouse 1. All lines share the first number of series "0".
TEST_F(EmpresaOperacionesRegulaStocks, CeroNegativosUnDocumentoSerieCero) {
    const TResultadoCero r = PonCeroNegativos(empresa.db(), Contexto(true));
    EXPECT_EQ(r.Lineas, 2);
    EXPECT_EQ(r.Documento, "000001");
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks where Documento = '000001'"), 2);
    struct Caso {
        const char* articulo;
        double movimiento;
        const char* denominacion;
    };
    for (const Caso& c : {Caso{"RG01", 3, "Articulo RG01"}, Caso{"RG02", 1.5, "Denominacion Vacia"}}) {
        SCOPED_TRACE(c.articulo);
        EXPECT_DOUBLE_EQ(empresa.numero(QString("select Movimiento from RegulaStocks where Articulo = '%1'").arg(c.articulo)),
                         c.movimiento);
        EXPECT_EQ(Col("Almacen", c.articulo), "1");
        EXPECT_EQ(Col("Denominacion", c.articulo), c.denominacion);
        EXPECT_EQ(Col("Explicacion", c.articulo), "Poner a Cero Todos los stocks NEGATIVOS");
        EXPECT_EQ(Col("UpUsuario", c.articulo), "7");
        EXPECT_DOUBLE_EQ(Global(c.articulo), 0);
        EXPECT_DOUBLE_EQ(EnAlmacen(c.articulo, 1), c.movimiento) << "warehouse 1 gains what was missing";
    }
    // RG03 has +4 and is not negative, so it gets no line.
    EXPECT_EQ(Col("count(*)", "RG03"), "0");
    // Nothing left to zero: no document at all.
    EXPECT_TRUE(PonCeroNegativos(empresa.db(), Contexto(true)).Documento.isEmpty());
}

// Lines follow the per-warehouse figures. RG03 gets -1 in warehouse 1 and -3 in warehouse 2. RG01
// and RG02 sit at 0 in their only warehouse row, so they get no line even though their globals are
// negative.
TEST_F(EmpresaOperacionesRegulaStocks, CeroTodosPorAlmacenOGlobal) {
    const TResultadoCero varios = PonCeroTodos(empresa.db(), Contexto(true));
    EXPECT_EQ(varios.Lineas, 2) << "one line per article and warehouse with stock";
    // The cast to integer makes the movement compare as the text "-1" rather than a decimal form.
    EXPECT_EQ(Col("cast( Movimiento as integer )", "RG03", 1), "-1");
    EXPECT_EQ(Col("cast( Movimiento as integer )", "RG03", 2), "-3");
    EXPECT_DOUBLE_EQ(EnAlmacen("RG03", 1), 0);
    EXPECT_DOUBLE_EQ(EnAlmacen("RG03", 2), 0);
    EXPECT_EQ(Col("Explicacion", "RG03", 1), "Poner a Cero Todos los stocks");
}

// The inserted January movement of 6, with RG03's initial stock at 0, gives 6. The expected line
// is -6, not the stored 4 negated, and it is booked to warehouse 0.
TEST_F(EmpresaOperacionesRegulaStocks, CeroTodosUnAlmacenRecalculaYSoloMueveGlobales) {
    // The stored figures are stale: the recomputation from the movements gives the truth.
    empresa.ejecuta(QString("insert into RegulaStocks( Primario, Documento, Articulo, Almacen, Movimiento, Periodo, "
                            "Fecha ) values( Gen_ID( GeRegulaStocks, 1 ), 'A00001', 'RG03', 0, 6, '%1', '%1-01-10' )")
                        .arg(periodo));
    const TResultadoCero r = PonCeroTodos(empresa.db(), Contexto(false));
    EXPECT_EQ(empresa.texto(QString("select Almacen from RegulaStocks where Documento = '%1' and Articulo = 'RG03'")
                                .arg(r.Documento)),
              "0");
    EXPECT_DOUBLE_EQ(empresa.numero(QString("select Movimiento from RegulaStocks where Documento = '%1' and Articulo = "
                                            "'RG03'").arg(r.Documento)),
                     -6);
    for (const char* a : {"RG01", "RG02", "RG03"}) EXPECT_DOUBLE_EQ(Global(a), 0) << a;
    // Warehouse 2 keeps the 3 it was seeded with.
    EXPECT_DOUBLE_EQ(EnAlmacen("RG03", 2), 3) << "warehouse 0 matches no warehouse row";
}

// The trigger at position 9 raises only for RG02. The expected empty table and RG01 still at -3
// show that the earlier line, and its counter update, were undone with the rest.
TEST_F(EmpresaOperacionesRegulaStocks, FalloAMitadNoEscribeNada) {
    // A trigger that refuses the second line: the first must not stay.
    empresa.ejecuta("create exception ExPruebaCero 'fallo de prueba'");
    empresa.ejecuta("create trigger TrPruebaCero for RegulaStocks active before insert position 9 as begin "
                    "if ( new.Articulo = 'RG02' ) then exception ExPruebaCero; end");
    EXPECT_ANY_THROW(PonCeroNegativos(empresa.db(), Contexto(true)));
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks"), 0);
    EXPECT_DOUBLE_EQ(Global("RG01"), -3);
}

TEST_F(EmpresaOperacionesRegulaStocks, InventarioDeUnaRegulacionEInicialesSiguientes) {
    const QString siguiente = FuncionesFechas::AnoSiguiente(periodo);
    // Next year's initials are seeded at 99, so the checks below show they are overwritten and not
    // added to.
    for (const char* a : {"RG01", "RG02", "RG03"})
        empresa.ejecuta(QString("update or insert into Stocks( CodigoStocks, Periodo, UnidadesI ) values( '%1', '%2', 99 ) "
                                "matching( CodigoStocks, Periodo )")
                            .arg(QLatin1String(a), siguiente));
    // Writes a counted result in warehouse 0 for the working period. The chained arg calls fill %1
    // and %2, then %3, then %4 in order.
    auto cuenta = [&](const char* doc, const char* art, double resultado) {
        empresa.ejecuta(QString("insert into RegulaStocks( Primario, Documento, Articulo, Almacen, Resultado, Periodo ) "
                                "values( Gen_ID( GeRegulaStocks, 1 ), '%1', '%2', 0, %3, '%4' )")
                            .arg(QLatin1String(doc), QLatin1String(art))
                            .arg(resultado)
                            .arg(periodo));
    };
    cuenta("C00001", "RG01", 10);
    cuenta("C00001", "RG02", 0);  // counted as 0: left out of the listing
    cuenta("C00001", "RG03", 2.5);
    // The second count lists only RG03, so RG01 is absent from it.
    cuenta("C00002", "RG03", 1);

    // The PDF check runs only where the pdftotext tool is present.
    if (pruebas::Hay("pdftotext")) {
        IBQReportGet l;
        PreparaInventario(l, empresa.db(), "C00001", periodo, "Empresa de Prueba", false);
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = carpeta.filePath("inv.pdf");
        l.Imprime();
        const QString t = pruebas::PdfATexto(l.Pdf().FileName);
        EXPECT_TRUE(t.contains("LISTADO INVENTARIO"));
        EXPECT_TRUE(t.contains("RG01"));
        EXPECT_FALSE(t.contains("RG02")) << t.toStdString();
        // 10 at 2 and 2,5 at 2: 12,50 units worth 25,00.
        EXPECT_TRUE(t.contains(QRegularExpression("12,50\\s+25,00"))) << t.toStdString();
    }

    auto inicial = [&](const char* a) {
        return empresa.numero(QString("select UnidadesI from Stocks where CodigoStocks = '%1' and Periodo = '%2'")
                                  .arg(QLatin1String(a), siguiente));
    };
    // The second call on the same document must give 10 again, not 20, and must replace the seeded
    // 99.
    AjustaInicialesSiguiente(empresa.db(), periodo, "C00001");
    AjustaInicialesSiguiente(empresa.db(), periodo, "C00001");
    EXPECT_DOUBLE_EQ(inicial("RG01"), 10);
    EXPECT_DOUBLE_EQ(inicial("RG03"), 2.5) << "the same twice";
    // Adjusting from C00002 takes RG03's 1. RG01, which that count does not list, goes to 0.
    AjustaInicialesSiguiente(empresa.db(), periodo, "C00002");
    EXPECT_DOUBLE_EQ(inicial("RG01"), 0) << "absent from the other document";
    EXPECT_DOUBLE_EQ(inicial("RG03"), 1);
}

}  // namespace
