// The old VAT-rate texts of the delivery-note and purchase-order printers: in rate stage 2 of the
// period a design text that is only a rate, "16" or "7" with its percent sign, prints the new
// rate; codes and numbers that merely hold those digits print as designed. The serving window's
// delivery notes, the sales documents and the purchase orders print through the same rule.
#include <gtest/gtest.h>

#include <QVariant>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionPedidosCompras.h"
#include "ClienteServidor/Facturacion/orders/ImpresionAlbaranesServir.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTextosIvaImpresion : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        tramo = TAp().TramoPeriodo;
    }
    void TearDown() override {
        TAp().TramoPeriodo = tramo;
        ConModulosEmpresa::TearDown();
    }
    quint8 tramo = 0;
};

TEST_F(EmpresaTextosIvaImpresion, SoloLosTextosQueSonUnTipo) {
    ImpresionAlbaranesServir albaranes(nullptr);
    ImpresionPedidosCompras pedidos(*modulos);
    TIBReportDocGet ventas;
    ImpresionDocumentoVentas documento(ventas);
    documento.Conecta();
    const std::pair<const char*, TIBReportDocGet*> impresoras[] = {{"albaranes servidos", &albaranes.RDocumento},
                                                                   {"pedidos compras", &pedidos.RDocumento},
                                                                   {"ventas", &ventas}};
    // stage, design text -> printed
    const struct {
        int tramo;
        const char *texto, *impreso;
    } casos[] = {
        {2, "16%", "18%"}, {2, "7 %", "8 %"},   {2, "7", "8"},     {2, "17%", "17%"},
        {2, "A7", "A7"},   {2, "Nº 7", "Nº 7"}, {2, "716", "716"}, {2, "IVA 16%", "IVA 16%"},
        {1, "16%", "16%"}, {0, "7%", "7%"},
    };
    for (const auto& [nombre, r] : impresoras) {
        ASSERT_TRUE(r->AlPintarTexto) << nombre;
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(nombre) + " " + c.texto);
            TAp().TramoPeriodo = static_cast<quint8>(c.tramo);
            QVariant v = QString::fromUtf8(c.texto);
            TFuenteCampo fuente;
            r->AlPintarTexto(*r, v, fuente);
            EXPECT_EQ(v.toString(), QString::fromUtf8(c.impreso));
        }
        // A value that is no text is left as it came.
        TAp().TramoPeriodo = 2;
        QVariant numero = 7;
        TFuenteCampo fuente;
        r->AlPintarTexto(*r, numero, fuente);
        EXPECT_EQ(numero, QVariant(7)) << nombre;
    }
}

}  // namespace
