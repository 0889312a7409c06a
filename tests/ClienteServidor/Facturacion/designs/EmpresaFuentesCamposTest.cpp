// The fields a design's field dialog offers: the column names of each source's print query, as
// the company database reports them.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/designs/FuentesCampos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaFuentesCampos : public pruebas::ConModulosEmpresa {};

// Every name of `buscados` is among `campos`.
::testing::AssertionResult Contiene(const QStringList& campos, const QStringList& buscados) {
    for (const QString& b : buscados)
        if (!campos.contains(b))
            return ::testing::AssertionFailure() << b.toStdString() << " falta en " << campos.join(' ').toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(EmpresaFuentesCampos, LasFuentesDeVentasDanLasColumnasDeSusConsultas) {
    const QStringList cabecera = FuentesCampos::Campos("TemCabVentas");
    EXPECT_TRUE(Contiene(cabecera, {"FACTURA", "ALBARAN", "PEDIDO", "CLIENTE", "DENOMINACION", "NIF", "BASE1",
                                    "TOTALES", "LIQUIDO"}));
    EXPECT_EQ(cabecera.first(), "FACTURA");  // in the order of the query
    EXPECT_TRUE(Contiene(FuentesCampos::Campos("TemLinVentas"),
                         {"FACTURA", "ARTICULO", "DENOMINACION", "UNIDADES", "PRECIO", "IMPORTE", "TOTAL"}));
    EXPECT_TRUE(mensajes->mensajes.empty());
}

// Each source of the sources table builds and prepares, with the lines the designer adds. The
// purchase receipts take the payments' grouping, without which the server refuses the sums.
TEST_F(EmpresaFuentesCampos, CadaFuenteDaSusCampos) {
    for (const char* fuente :
         {"TemCabVentas",    "TemLinVentas",      "TemRecibosVentas",     "TemCabPedidosVentas",  "TemLinPedidosVentas",
          "EtiArticulo",     "EtiCliente",        "TemCabOrdenPro",       "TemLinOrdenPro",       "TemCabCompras",
          "TemLinCompras",   "TemRecibosCompras", "TemCabPedidosCompras", "TemLinPedidosCompras", "TesoreriaPagos",
          "TemCabCartaPago", "TemLinCartaPago",   "TemCarta347",          "TemCabTercero",        "TemLinTercero"}) {
        SCOPED_TRACE(fuente);
        EXPECT_TRUE(FuentesCampos::Consulta(fuente).has_value());
        EXPECT_FALSE(FuentesCampos::Campos(fuente).isEmpty());
    }
    EXPECT_EQ(FuentesCampos::Campos("TemRecibosCompras"), FuentesCampos::Campos("TesoreriaPagos"));
    EXPECT_TRUE(FuentesCampos::Campos("TemRecibosCompras").contains("IMPORTELETRASA"));
    EXPECT_TRUE(mensajes->mensajes.empty());
}

// A source that is not known, or a query the server refuses, lists nothing and shows nothing;
// the connection goes on serving.
TEST_F(EmpresaFuentesCampos, UnaConsultaQueNoAbreNoDaCamposNiMensaje) {
    EXPECT_FALSE(FuentesCampos::Consulta("TemInventada").has_value());
    EXPECT_TRUE(FuentesCampos::Campos("TemInventada").isEmpty());
    EXPECT_TRUE(FuentesCampos::Campos("").isEmpty());
    SentenciaSQL rota;
    rota << "Select Codigo From TablaQueNoExiste";
    EXPECT_TRUE(FuentesCampos::Columnas(rota).isEmpty());
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_FALSE(FuentesCampos::Campos("TemLinVentas").isEmpty());
}
