// A sales document saved whole through the modules' routine: the header and every line with its
// amounts, the counters the triggers keep; and the same save while another workstation holds an
// article's stock row, which runs again instead of failing.
#include "ClienteServidor/Facturacion/datamodules/modulos/GrabaDocumentoVentas.h"

#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

class EmpresaGrabaDocumentoVentasTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        for (const char* a : {"A1", "A2"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                    " values( '%1', 'Artículo %1', 'Si', '2026' )")
                                .arg(a));
        Arranca();
        TAp().Periodo = "2026";
    }

    static TDocumentoVentas Documento() {
        TDocumentoVentas d;
        d.Periodo = "2026";
        d.Codigo = 1;
        d.Albaran = "000001";
        d.FechaAlb = QDate(2026, 3, 5);
        // Listed with A2 first, so the lines go in another order than their keys.
        d.Lineas = {{"A2", "Segundo", "1", 21, 3, 2.5, 0},
                    {"A1", "Primero", "2", 10, 2, 10, 10},
                    {"A2", "Segundo", "1", 21, 1, 4, 0}};
        return d;
    }

    // Small amounts only: the text comes in the system's format, with a decimal comma.
    double Numero(const QString& sql) { return Columna(sql).value(0).replace(',', '.').toDouble(); }
};

TEST_F(EmpresaGrabaDocumentoVentasTest, CabeceraYLineasEnterasConSusContadores) {
    const TDocumentoGrabado g = GrabaDocumentoVentas(DMProcesos(), Documento());
    EXPECT_EQ(g.Grabacion.attempts, 1);
    const QString doc = QString::number(g.Documento, 'f', 0);
    EXPECT_EQ(Columna("select Albaran from CabVentas where Documento = " + doc), QStringList{"000001"});
    // Keys in the document's order; amounts worked out by the line rules.
    EXPECT_EQ(Columna(
                  "select TrimM( Denominacion ) || '|' || Articulo || '|' || cast( Importe * 100 as integer ) || '|'"
                  " || cast( CuotaIva * 100 as integer ) from LinVentas where Documento = " +
                  doc + " order by Primario"),
              (QStringList{"Segundo|A2|750|158", "Primero|A1|1800|180", "Segundo|A2|400|84"}));
    EXPECT_DOUBLE_EQ(Numero("select Importes from TotVentas where Documento = " + doc), 29.5);
    EXPECT_DOUBLE_EQ(Numero("select UnidadesV from Stocks where CodigoStocks = 'A2' and Periodo = '2026'"), 4);
    EXPECT_DOUBLE_EQ(Numero("select UnidadesV from Stocks where CodigoStocks = 'A1' and Periodo = '2026'"), 2);
}

TEST_F(EmpresaGrabaDocumentoVentasTest, OtroPuestoConElStockBloqueadoYSeGrabaAlRepetir) {
    // Another workstation in the middle of a sale of A1.
    fb::Attachment otro;
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    auto bloqueo = std::make_unique<fb::TransactionGuard>(otro, fb::Transaction::defaultParams());
    {
        fb::Statement s(&otro, &bloqueo->transaction());
        s.setSql("update Stocks set UnidadesV = Z( UnidadesV ) + 5 where CodigoStocks = 'A1' and Periodo = '2026'");
        s.execQuery();
    }
    fb::WritePolicy p;
    p.params = fb::Transaction::defaultParams();  // no wait: the conflict shows at once
    p.pause = [&](std::chrono::milliseconds) {
        if (!bloqueo->finished()) bloqueo->commit();
    };
    const TDocumentoGrabado g = GrabaDocumentoVentas(DMProcesos(), Documento(), p);
    EXPECT_EQ(g.Grabacion.conflicts, 1);
    EXPECT_EQ(g.Grabacion.attempts, 2);
    const QString doc = QString::number(g.Documento, 'f', 0);
    EXPECT_EQ(Columna("select count(*) from CabVentas").value(0), "1");
    EXPECT_EQ(Columna("select count(*) from LinVentas where Documento = " + doc).value(0), "3");
    EXPECT_DOUBLE_EQ(Numero("select UnidadesV from Stocks where CodigoStocks = 'A1' and Periodo = '2026'"), 7);
    EXPECT_DOUBLE_EQ(Numero("select Importes from TotVentas where Documento = " + doc), 29.5);
}

}  // namespace
