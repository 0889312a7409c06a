// Amounts that are no numbers on the sales services' roads: a whole document, an order, and the
// recalculation of a document or an article that meets one stored before the checks. Each refused
// with "Importe Incorrecto ..." naming the line, the database as it was.
#include <gtest/gtest.h>

#include <QtNumeric>
#include <array>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/comun/ImportesAlmacenados.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/RecalculoDocumentoVentas.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ImportesPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaImportesVentas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                " values( 'A1', 'Uno', 'Si', '%1' )")
                            .arg(periodo));
    }
    // Every row the sales and order roads write.
    pruebas::FilasTexto Foto() { return pruebas::FotoImportes(empresa.db()); }
    static void EsperaMensaje(const std::function<void()>& accion, const QString& donde) {
        try {
            accion();
            ADD_FAILURE() << "aceptado";
        } catch (const fb::Error& e) {
            // Column names come as the engine or the declaration spells them.
            EXPECT_TRUE(
                e.message().startsWith(QString::fromUtf8("Importe Incorrecto ...\n") + donde, Qt::CaseInsensitive))
                << e.message().toStdString();
        }
    }
    QString periodo;
};

TEST_F(EmpresaImportesVentas, UnDocumentoEnteroConUnImporteMaloNoGrabaNada) {
    DocumentosVentas ventas(*modulos);
    const pruebas::FilasTexto antes = Foto();
    double TLineaDocumentoVentas::*campos[] = {&TLineaDocumentoVentas::Unidades, &TLineaDocumentoVentas::Precio,
                                               &TLineaDocumentoVentas::Descuento, &TLineaDocumentoVentas::Iva};
    for (const pruebas::ImporteMalo& m : pruebas::ImportesMalos()) {
        for (auto campo : campos) {
            SCOPED_TRACE(m.que);
            TDocumentoVentas d;
            d.Periodo = periodo;
            d.Codigo = 1;
            d.Albaran = "A00001";
            d.Lineas = {{"A1", "Uno", "2", 21, 1, 10, 0}, {"A1", "Dos", "2", 21, 2, 5, 0}};
            d.Lineas[1].*campo = m.valor;
            EsperaMensaje([&] { ventas.GrabaDocumento(d); }, QString::fromUtf8("Línea 2 (A1), "));
            EXPECT_EQ(Foto(), antes);
        }
    }
    // Each amount fits, their product does not.
    TDocumentoVentas d;
    d.Periodo = periodo;
    d.Codigo = 1;
    d.Lineas = {{"A1", "Uno", "2", 21, 1e10, 1e10, 0}};
    EsperaMensaje([&] { ventas.GrabaDocumento(d); }, QString::fromUtf8("Línea 1 (A1), "));
    EXPECT_EQ(Foto(), antes);
}

TEST_F(EmpresaImportesVentas, UnPedidoConUnImporteMaloNoGrabaNada) {
    PedidosVentas pedidos(*modulos);
    const pruebas::FilasTexto antes = Foto();
    for (const pruebas::ImporteMalo& m : pruebas::ImportesMalos()) {
        SCOPED_TRACE(m.que);
        PedidosVentas::TPedido p;
        p.Cabecera = {{"Pedido", fb::Value(QStringLiteral("B00041"))}, {"Codigo", fb::Value(qint64(1))}};
        p.Lineas = {{{"Articulo", fb::Value(QStringLiteral("A1"))}, {"Unidades", fb::Value(2.0)}},
                    {{"Articulo", fb::Value(QStringLiteral("A1"))}, {"Precio", fb::Value(m.valor)}}};
        EsperaMensaje([&] { pedidos.Graba(p); }, QString::fromUtf8("Línea 2, Precio"));
        EXPECT_EQ(Foto(), antes);
    }
}

// A database written before the checks: a NaN in a line, which the line triggers spread to the
// totals and the stock. The recalculation tells which document, line and article hold it, and
// changes nothing.
TEST_F(EmpresaImportesVentas, LaRecalculacionEncuentraElNaNGuardado) {
    const TDocumentoGrabado g = DocumentosVentas(*modulos).GrabaDocumento(TDocumentoVentas{
        periodo, 1, 1, "A00001", QDate(), 0, {{"A1", "Uno", "2", 21, 1, 10, 0}, {"A1", "Dos", "2", 21, 2, 5, 0}}});
    for (const char* tabla : {"LinVentas", "TotVentas", "Stocks"})
        empresa.ejecuta(QString("alter table %1 drop constraint IMPORTES_%2").arg(tabla, QString(tabla).toUpper()));
    pruebas::ConValor(empresa.db(),
                      "update LinVentas set Precio = :V where Denominacion = 'Dos' and Documento = " +
                          QString::number(g.Documento, 'f', 0),
                      qQNaN());
    const pruebas::FilasTexto antes = Foto();
    const std::array<double, 5> tasas{4, 21, 10, 0, 0};
    EsperaMensaje([&] { RecalculoDocumentoVentas(*modulos).RecalculaTotales(g.Documento, tasas); },
                  QString::fromUtf8("Documento A00001, Línea 2 (A1), Precio: no es un número"));
    EXPECT_EQ(Foto(), antes);
    EsperaMensaje(
        [&] {
            fb::TransactionGuard t(empresa.db());
            negocio::CompruebaImportesArticulo(t.transaction(), "A1");
        },
        QString::fromUtf8("Artículo A1, Documento A00001, Precio: no es un número"));
    // With the line put right, the recalculation rebuilds the totals the NaN had spoilt.
    empresa.ejecuta("update LinVentas set Precio = 5 where Denominacion = 'Dos'");
    RecalculoDocumentoVentas(*modulos).RecalculaTotales(g.Documento, tasas);
    EXPECT_DOUBLE_EQ(empresa.numero("select Importes from TotVentas where Documento = " +
                                    QString::number(g.Documento, 'f', 0)),
                     20);
}

}  // namespace
