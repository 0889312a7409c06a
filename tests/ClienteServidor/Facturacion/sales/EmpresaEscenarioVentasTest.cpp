// A sale from start to end through the screen as the user goes: a delivery note for a customer
// created from the header's code, three lines typed by article code (one of them an article created
// on the spot from the line), then the invoice number by series letter and the first print. The
// database is then read back: the document's totals from its lines at the company's rates, the
// stock each article lost, the invoice's receivables and its printed mark.
#include <gtest/gtest.h>

#include <QTimer>
#include <cmath>
#include <map>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/ClienteServidor/Facturacion/sales/TecleoRejillaPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

class EmpresaEscenarioVentas : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        // The company's VAT rates as the program's start reads them; lines priced from the
        // customer's tariff and headers with a payment method. Then the screen on them.
        DMFactu().CargaTiposIva();
        modulos->OpVentas().TarifaLV = QStringLiteral("Si");
        modulos->OpVentas().FormaPagoCV = QStringLiteral("Si");
        CreaFormulario();
        impresoras = pruebas::ImpresionPrueba(QStringLiteral("DocumentoVenta"), [](TSETUPIMPRESORA& d) {
            d.PulsaOk();
            return d.result();
        });
        ASSERT_TRUE(pruebas::ImportaDisenosVentas(pruebas::DatosPrueba()));
        // The sales and purchases accounts, the usual supplier and two articles of the shop at the
        // company's first two VAT classes, with stock on hand.
        empresa.ejecuta(
            "update or insert into Cuentas( CodigoCuentas, Denominacion )"
            " values( '700000001', 'Ventas de mercaderias' ) matching( CodigoCuentas )");
        empresa.ejecuta(
            "update or insert into Cuentas( CodigoCuentas, Denominacion )"
            " values( '600000001', 'Compras de mercaderias' ) matching( CodigoCuentas )");
        empresa.ejecuta(
            "update or insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
            " values( '400000001', 1, 'PRO', 'Suministros Levante SA' ) matching( CodigoCuentas )");
        const auto articulo = [this](const char* codigo, const char* nombre, const char* clase, double iva,
                                     double tarifa) {
            empresa.ejecuta(
                QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock, TipoIva, Iva,"
                        " Tarifa1, Ventas, Compras ) values( '%1', '%2', '%3', 'Si', '%4', '%5', %6,"
                        " '700000001', '600000001' )")
                    .arg(codigo, nombre, TAp().Periodo, clase)
                    .arg(iva)
                    .arg(tarifa));
        };
        articulo("AZ01", "Azulejo blanco", "2", TAp().Iva2, 12.35);
        articulo("TUBO", "Tubo de cobre", "1", TAp().Iva1, 3.17);
        empresa.ejecuta("update Stocks set UnidadesA = 100 where CodigoStocks in ( 'AZ01', 'TUBO' )");
        // Payment by two bills at 30 and 60 days.
        empresa.ejecuta(
            "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01, Tanto02,"
            " Dia02 ) values( 2, 'Giro 30-60', 'Recibo', 50, 30, 50, 60 )");
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConPantallaVentas::TearDown();
    }

    TIBDataGet& Cab() { return DMFactu().FCabVentas; }
    TIBDataGet& Lin() { return DMFactu().FLinVentas; }

    // Leaves the column with the text typed: the grid's own check and then the screen's handler.
    bool Teclea(TIBGridGet& grid, fb::DataSet& ds, const char* columna, const QString& texto) {
        return pruebas::TecleaEnEditor(grid, ds, columna, texto, *mensajes);
    }

    double Numero(const QString& sql) { return empresa.numero(sql); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }

    ImpresorasPrueba* impresoras = nullptr;
};

TEST_F(EmpresaEscenarioVentas, AlbaranFacturaEImpresionDeClienteYArticuloNuevos) {
    // The customer card and the article card as the user fills them, saved with their OK button.
    int fichasCliente = 0, fichasArticulo = 0;
    RegistroFormularios::Temporal clientes("THCLIENTES", [&](QWidget* padre) -> QWidget* {
        auto* c = new THCLIENTES(padre);
        QTimer::singleShot(0, c, [&, c] {
            ++fichasCliente;
            c->ECodigo->setText("501");
            c->ECodigoContable->setText("430000501");
            DMFactu().FCuentas.fieldByName("Denominacion").setString("Reformas Ribera SL");
            c->CTarifa->setCurrentIndex(c->CTarifa->findText("1"));
            DMFactu().FCuentas.fieldByName("FormaPago").setInteger(2);
            c->BOkClick();
            if (c->isVisible()) c->reject();
        });
        return c;
    });
    RegistroFormularios::Temporal articulos("THARTICULOS", [&](QWidget* padre) -> QWidget* {
        auto* a = new THARTICULOS(padre);
        QTimer::singleShot(0, a, [&, a] {
            ++fichasArticulo;
            TIBDataGet& art = DMFactu().FArticulos;
            art.fieldByName("Denominacion").setString("Grifo monomando");
            art.fieldByName("Tarifa1").setFloat(48.9);
            art.fieldByName("Ventas").setString("700000001");
            art.fieldByName("Compras").setString("600000001");
            a->CIva->setCurrentIndex(2);  // the company's second class
            a->BOkClick();
            if (a->isVisible()) a->reject();
        });
        return a;
    });

    // The delivery note: series letter, the unknown customer created from its code, the date.
    TIBGridGet& cab = *f().BCabVentas;
    TIBGridGet& lin = *f().BLinVentas;
    f().AbreCabecerasAlbaran();
    cab.InsertaLinea();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Insert);
    ASSERT_TRUE(Teclea(cab, Cab(), "Albaran", "A"));
    ASSERT_TRUE(Teclea(cab, Cab(), "Codigo", "501"));
    EXPECT_EQ(fichasCliente, 1);
    EXPECT_EQ(Cab().fieldByName("Cliente").asString().trimmed(), "430000501");
    EXPECT_EQ(Cab().fieldByName("Denominacion").asString().trimmed(), "Reformas Ribera SL");
    ASSERT_TRUE(Teclea(cab, Cab(), "FechaDocumento", "0503"));
    cab.GrabaRegistro();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Browse) << mensajes->textos().join(" | ").toStdString();
    const QString documento = Cab().fieldByName("Documento").asString();
    const QString albaran = Cab().fieldByName("Albaran").asString().trimmed();
    ASSERT_FALSE(documento.isEmpty());
    EXPECT_TRUE(albaran.startsWith('A') && albaran.size() == 6) << albaran.toStdString();

    // Three lines by code, priced from the tariff; the third article does not exist yet.
    const struct {
        const char* codigo;
        const char* unidades;
        double precio;
    } lineas[] = {{"AZ01", "12", 12.35}, {"TUBO", "7.5", 3.17}, {"GRIFO1", "2", 48.9}};
    int grabadas = 0;
    for (const auto& l : lineas) {
        SCOPED_TRACE(l.codigo);
        // After a post the grid opens the next line by itself.
        if (Lin().state() != fb::DataSetState::Insert) lin.InsertaLinea();
        ASSERT_EQ(Lin().state(), fb::DataSetState::Insert) << mensajes->textos().join(" | ").toStdString();
        ASSERT_TRUE(Teclea(lin, Lin(), "Articulo", l.codigo));
        EXPECT_DOUBLE_EQ(Lin().fieldByName("Precio").asFloat(), l.precio);
        ASSERT_TRUE(Teclea(lin, Lin(), "Unidades", l.unidades));
        lin.GrabaRegistro();
        ASSERT_EQ(Numero("select count(*) from LinVentas where Documento = " + documento), ++grabadas)
            << mensajes->textos().join(" | ").toStdString();
    }
    if (Lin().state() == fb::DataSetState::Insert) lin.CancelaEdicion();
    EXPECT_EQ(fichasArticulo, 1);
    EXPECT_EQ(Texto("select Denominacion from Articulos where CodigoArticulos = 'GRIFO1'"), "Grifo monomando");

    // The invoice: the delivery note's header edited, its number taken from the series letter.
    ASSERT_TRUE(Cab().locate("Documento", fb::Value(documento.toDouble())));
    cab.EditaLinea();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Edit) << mensajes->textos().join(" | ").toStdString();
    ASSERT_TRUE(Teclea(cab, Cab(), "Factura", "F"));
    const QString factura = Cab().fieldByName("Factura").asString().trimmed();
    EXPECT_TRUE(factura.startsWith('F') && factura.size() == 6) << factura.toStdString();
    ASSERT_TRUE(Teclea(cab, Cab(), "FechaDocumento", "0503"));
    cab.GrabaRegistro();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Browse) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(Texto("select Factura from CabVentas where Documento = " + documento), factura);

    // Printed once: the design on paper, the receivables made.
    ASSERT_TRUE(Cab().locate("Documento", fb::Value(documento.toDouble())));
    mensajes->limpia();
    f().NDocumentos->AlImprimir(f().NDocumentos);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    const QString impreso = impresoras->Trabajos.back().textos.join('\n');
    EXPECT_TRUE(impreso.contains("Reformas Ribera SL")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("Grifo monomando")) << impreso.toStdString();

    // The totals are the lines' sums at the company's rates (12 x 12.35, 7.5 x 3.17, 2 x 48.9).
    const QString tot = " from TotVentas where Documento = " + documento;
    const double base2 = 148.2 + 97.8, base1 = 23.78;
    const double iva2 = std::round(base2 * TAp().Iva2) / 100, iva1 = std::round(base1 * TAp().Iva1) / 100;
    EXPECT_NEAR(Numero("select sum( Importe ) from LinVentas where Documento = " + documento), base1 + base2, 0.005);
    EXPECT_NEAR(Numero("select Importes" + tot), base1 + base2, 0.005);
    EXPECT_NEAR(Numero("select Base1" + tot), base1, 0.005);
    EXPECT_NEAR(Numero("select Base2" + tot), base2, 0.005);
    EXPECT_NEAR(Numero("select Iva1" + tot), iva1, 0.005);
    EXPECT_NEAR(Numero("select Iva2" + tot), iva2, 0.005);
    const double total = base1 + base2 + iva1 + iva2;
    EXPECT_NEAR(Numero("select Totales" + tot), total, 0.005);
    EXPECT_EQ(Texto("select ListadaFactura" + tot), "Si");

    // Each article's stock of the period went down by its units.
    const std::map<QString, double> inicial{{"AZ01", 100}, {"TUBO", 100}, {"GRIFO1", 0}};
    const std::map<QString, double> vendidas{{"AZ01", 12}, {"TUBO", 7.5}, {"GRIFO1", 2}};
    for (const auto& [articulo, unidades] : vendidas) {
        SCOPED_TRACE(articulo.toStdString());
        EXPECT_DOUBLE_EQ(Numero(QString("select UnidadesA from Stocks where CodigoStocks = '%1' and Periodo = '%2'")
                                    .arg(articulo, TAp().Periodo)),
                         inicial.at(articulo) - unidades);
    }

    // The receivables of the invoice: its two bills, adding up to its total.
    const QString recibos =
        QString(" from RecibosTesoreria where Factura = '%1' and EmitidoRecibido = 'Emitido'").arg(factura);
    EXPECT_EQ(Numero("select count(*)" + recibos), 2);
    EXPECT_NEAR(Numero("select sum( Importe )" + recibos), total, 0.005);

    // The screen opened again on the invoice, for a look.
    CreaFormulario();
    DMFactu().FacturaActual = factura;
    f().AbreCabecerasFactura();
    f().RefrescaTotales();
    f().resize(1280, 760);
    EXPECT_FALSE(pruebas::Captura(f(), "EscenarioVentas").isEmpty());
}

}  // namespace
