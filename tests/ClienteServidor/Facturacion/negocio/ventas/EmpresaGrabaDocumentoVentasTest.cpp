// A sales document saved whole through the sales documents service: the header with its number and
// every line with its amounts, the counters the triggers keep; the same save while another
// workstation holds an article's stock row, which runs again instead of failing.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaGrabaDocumentoVentas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        for (const char* a : {"A1", "A2"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                    " values( '%1', 'Artículo %1', 'Si', '%2' )")
                                .arg(a, periodo));
    }

    TDocumentoVentas Documento() const {
        TDocumentoVentas d;
        d.Periodo = periodo;
        d.Codigo = 1;
        d.Albaran = "A00001";
        d.FechaAlb = QDate(2026, 3, 5);
        // Listed with A2 first, so the lines go in another order than their keys.
        d.Lineas = {{"A2", "Segundo", "1", 21, 3, 2.5, 0},
                    {"A1", "Primero", "2", 10, 2, 10, 10},
                    {"A2", "Segundo", "1", 21, 1, 4, 0}};
        return d;
    }

    double Vendidas(const char* articulo) {
        return empresa.numero(QString("select UnidadesV from Stocks where CodigoStocks = '%1' and Periodo = '%2'")
                                  .arg(QString::fromLatin1(articulo), periodo));
    }

    QString periodo;
};

TEST_F(EmpresaGrabaDocumentoVentas, CabeceraYLineasEnterasConSusContadoresYSuNumero) {
    DocumentosVentas ventas(*modulos);
    // A00001 is stored already: the document takes the next free one.
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Albaran ) values( 900001, '" + periodo +
                    "', 'A00001' )");
    const TDocumentoGrabado g = ventas.GrabaDocumento(Documento());
    EXPECT_EQ(g.Grabacion.attempts, 1);
    EXPECT_EQ(g.Albaran, "A00002");
    const QString doc = QString::number(g.Documento, 'f', 0);
    EXPECT_EQ(empresa.texto("select Albaran from CabVentas where Documento = " + doc), "A00002");
    // Keys in the document's order; amounts worked out by the line rules.
    QStringList lineas;
    fb::TransactionGuard t(empresa.db());
    fb::Statement s(&empresa.db(), &t.transaction());
    s.setSql("select TrimM( Denominacion ) || '|' || Articulo || '|' || cast( Importe * 100 as integer ) || '|'"
             " || cast( CuotaIva * 100 as integer ) from LinVentas where Documento = " +
             doc + " order by Primario");
    for (s.execQuery(); !s.eof(); s.next()) lineas << s.field(0).asString().trimmed();
    s.close();
    EXPECT_EQ(lineas, (QStringList{"Segundo|A2|750|158", "Primero|A1|1800|180", "Segundo|A2|400|84"}));
    EXPECT_DOUBLE_EQ(empresa.numero("select Importes from TotVentas where Documento = " + doc), 29.5);
    EXPECT_DOUBLE_EQ(Vendidas("A2"), 4);
    EXPECT_DOUBLE_EQ(Vendidas("A1"), 2);
    // The next document of the series is proposed after it.
    EXPECT_EQ(ventas.ProponeNumero(NumeracionSeries::Albaran, "A", periodo), "A00003");
}

TEST_F(EmpresaGrabaDocumentoVentas, OtroPuestoConElStockBloqueadoYSeGrabaAlRepetir) {
    // Another workstation in the middle of a sale of A1.
    fb::Attachment otro;
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    auto bloqueo = std::make_unique<fb::TransactionGuard>(otro, fb::Transaction::defaultParams());
    {
        fb::Statement s(&otro, &bloqueo->transaction());
        s.setSql("update Stocks set UnidadesV = Z( UnidadesV ) + 5 where CodigoStocks = 'A1' and Periodo = '" +
                 periodo + "'");
        s.execQuery();
    }
    fb::WritePolicy p;
    p.params = fb::Transaction::defaultParams();  // no wait: the conflict shows at once
    p.pause = [&](std::chrono::milliseconds) {
        if (!bloqueo->finished()) bloqueo->commit();
    };
    const TDocumentoGrabado g = DocumentosVentas(*modulos).GrabaDocumento(Documento(), p);
    EXPECT_EQ(g.Grabacion.conflicts, 1);
    EXPECT_EQ(g.Grabacion.attempts, 2);
    // The number of the attempt given up is not skipped.
    EXPECT_EQ(g.Albaran, "A00001");
    const QString doc = QString::number(g.Documento, 'f', 0);
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 1);
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas where Documento = " + doc), 3);
    EXPECT_DOUBLE_EQ(Vendidas("A1"), 7);
    EXPECT_DOUBLE_EQ(empresa.numero("select Importes from TotVentas where Documento = " + doc), 29.5);
    otro.disconnect();
}

}  // namespace
