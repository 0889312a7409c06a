// The sales documents service on a company: numbers proposed from the period's series and rows
// written with keys drawn from the key procedures.
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"

#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaDocumentosVentas : public pruebas::ConModulosEmpresa {};

TEST_F(EmpresaDocumentosVentas, ProponeElSiguienteDeLaSerieDelPeriodo) {
    DocumentosVentas ventas(*modulos);
    const QString periodo = TAp().Periodo;
    // The text lines' article, which the template company lacks.
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( '$', 'Texto' )");
    EXPECT_EQ(ventas.ProponeNumero(NumeracionSeries::Albaran, "B", periodo), "B00001");
    fb::TransactionGuard t(modulos->DMFactu().DataFactu);
    const double doc = ventas.InsertaCabecera(
        t, {{"Periodo", fb::Value(periodo)}, {"Albaran", fb::Value(QStringLiteral("B00007"))}, {"Codigo", fb::Value(qint64(1))}});
    ventas.InsertaLinea(t, {{"Documento", fb::Value(doc)}, {"Articulo", fb::Value(QStringLiteral("$"))}});
    t.commit();
    EXPECT_GT(doc, 0);
    EXPECT_EQ(ventas.ProponeNumero(NumeracionSeries::Albaran, "B", periodo), "B00008");
    EXPECT_EQ(empresa.numero(QString("select count(*) from LinVentas where Documento = %1").arg(doc, 0, 'f', 0)), 1);
}

}  // namespace
