// From an invoice to its bills on a company copy: the receipts the print makes, the posting's pass
// into Tesoreria for each kind of payment method, the note of the treasury window naming the step
// each invoice still waits for (sales and purchases), and a bill collected in part and in full in
// the collections window and then read in the customers' statement.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/compras/MarcasEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/PasoTesoreria.h"
#include "ClienteServidor/Facturacion/sales/THDATOSTESORERIA.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/ClienteServidor/Facturacion/treasury/ExtractosTesoreriaPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

using pruebas::FilasTexto;
using P = PasoTesoreria::Falta;

class EmpresaPasoTesoreria : public pruebas::ConExtractosTesoreria {
protected:
    void SetUp() override {
        ConExtractosTesoreria::SetUp();
        periodo = TAp().Periodo;
        empresa.ejecuta(
            "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01 )"
            " values( 30, 'Recibo 30 dias', 'Recibo', 100, 30 )");
        empresa.ejecuta(
            "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01 )"
            " values( 31, 'Contado Mostrador', 'Efectivo Mostrador', 100, 0 )");
        empresa.ejecuta(
            "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01, Prevision )"
            " values( 32, 'Sin Prevision', 'Recibo', 100, 0, 'No' )");
    }

    // A sales invoice of the period dated 10 February, of customer `cliente`, with its total.
    void Factura(int documento, const QString& factura, int cliente, const QString& formaPago, double total) {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Factura, Albaran, Codigo, Cliente, "
                                "Denominacion, FechaFra, FechaAlb, FormaPago, Almacen) values (%1, '%2', '%3', "
                                "'B%1', %4, '43000000%4', 'CLIENTE %4', '%2-02-10', '%2-02-10', %5, 1)")
                            .arg(documento)
                            .arg(periodo, factura)
                            .arg(cliente)
                            .arg(formaPago.isEmpty() ? QStringLiteral("null") : formaPago));
        empresa.ejecuta(QString("update TotVentas set Totales = %1, Liquido = %1, "
                                "Contabilizada = 'No' where Documento = %2")
                            .arg(total)
                            .arg(documento));
    }
    // A purchase entry of supplier `proveedor` with its total.
    void Entrada(int documento, const QString& entrada, int proveedor, const QString& formaPago, double total) {
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, Entrada, FechaFra, SuFecha, "
                                "SuFactura, Codigo, Denominacion, FormaPago, Almacen) values (%1, '%2', "
                                "'C%1', '%3', '%2-02-12', '%2-02-11', 'SU-%1', %4, 'PROVEEDOR %4', "
                                "%5, 1)")
                            .arg(documento)
                            .arg(periodo, entrada)
                            .arg(proveedor)
                            .arg(formaPago.isEmpty() ? QStringLiteral("null") : formaPago));
        empresa.ejecuta(QString("update TotCompras set Totales = %1, Liquido = %1 where Documento = %2")
                            .arg(total)
                            .arg(documento));
    }
    // The receipts as the print makes them (a counter method pays the whole on account).
    void Recibos(const QString& factura, int cliente, int formaPago, double total) {
        const bool mostrador = formaPago == 31;
        empresa.ejecuta(QString("execute procedure PrActualizaRecibosVentas( '%1', '%2', %3, %4, '%1-02-10', %5, 1, "
                                "%6 )")
                            .arg(periodo, factura)
                            .arg(mostrador ? 0 : total)
                            .arg(formaPago)
                            .arg(cliente)
                            .arg(mostrador ? total : 0));
    }
    void RecibosCompra(const QString& entrada, int proveedor, int formaPago, double total) {
        empresa.ejecuta(QString("execute procedure PrActualizaRecibosCompras( '%1', '%2', %3, %4, '%1-02-12', %5, 1, "
                                "'SU', '%1-02-11' )")
                            .arg(periodo, entrada)
                            .arg(total)
                            .arg(formaPago)
                            .arg(proveedor));
    }
    std::vector<std::pair<QString, P>> Pasos() {
        std::vector<std::pair<QString, P>> r;
        for (const auto& f : PasoTesoreria::Pendientes(empresa.db(), periodo))
            r.emplace_back((f.Compra ? "C " : "V ") + f.Factura, f.Paso);
        return r;
    }
    FilasTexto Efectos(const QString& factura) {
        return pruebas::TextosConPunto(
            empresa.db(),
            QString("select Cobro, Cobrado, Vencimiento - FechaFra, Tesoreria, CodigoCuenta from Tesoreria "
                    "where Factura = '%1' and EmitidoRecibido = 'Emitido' order by NumeroRecibo")
                .arg(factura));
    }

    // The statement of customers 1 to 9 of that side and kind, printed to PDF and read as text.
    QString Extracto(const char* lado, const char* tipo, const QString& nombre) {
        THTESORERIAEXTRACTOS w;
        w.CCobroPago->setCurrentText(QString::fromLatin1(lado));
        w.CTipo->setCurrentText(QString::fromLatin1(tipo));
        w.ECodigoD->setText("1");
        w.ECodigoH->setText("9");
        const QString pdf = Pdf(nombre);
        APdf(w, pdf);
        EXPECT_TRUE(w.BProcesarClick()) << mensajes->textos().join('\n').toStdString();
        return pruebas::PdfATexto(pdf);
    }

    QString periodo;
};

// Each payment method, from the print's receipts to the bills the posting's pass leaves.
TEST_F(EmpresaPasoTesoreria, CadaFormaDePagoSuEfecto) {
    const struct {
        const char* factura;
        const char* formaPago;
        P antes;        // the step named before the print
        P impresa;      // and after it
        FilasTexto efectos;
    } casos[] = {
        // 30 days, 100 %: one bill for the whole total, due 30 days after the invoice, to collect.
        {"F00001", "30", P::SinRecibos, P::SinContabilizar, {"121|null|30|null|430000001"}},
        // Paid at the counter: the bill is collected on the company's cash at once.
        {"F00002", "31", P::SinRecibos, P::SinContabilizar, {"121|121|0|570000001|430000001"}},
        // No payment method, or one kept out of the forecast: no receipt ever becomes a bill.
        {"F00003", "", P::SinFormaPago, P::SinFormaPago, {}},
        {"F00004", "32", P::FormaPagoSinTesoreria, P::FormaPagoSinTesoreria, {}},
    };
    int documento = 100;
    for (const auto& c : casos) Factura(++documento, c.factura, 1, c.formaPago, 121);
    const auto paso = [&](const char* factura) {
        for (const auto& [f, p] : Pasos())
            if (f == QString("V ") + factura) return std::optional<P>(p);
        return std::optional<P>();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.factura);
        EXPECT_EQ(paso(c.factura), c.antes);
        if (QString(c.formaPago) != "") Recibos(c.factura, 1, QString(c.formaPago).toInt(), 121);
        EXPECT_EQ(paso(c.factura), c.impresa);
        PasoTesoreria::FacturaVentas(empresa.db(), periodo, c.factura, "570000001", false);
        // Twice: the second pass neither doubles a bill nor collects it again.
        PasoTesoreria::FacturaVentas(empresa.db(), periodo, c.factura, "570000001", false);
        EXPECT_EQ(Efectos(c.factura), c.efectos);
        if (!c.efectos.empty()) {
            EXPECT_EQ(paso(c.factura), std::nullopt);
        }
    }
}

// Purchases: receipts are made from the payment method and pass to treasury when the entry is
// closed; the note says so until then. The note's text names each step and where it is taken.
TEST_F(EmpresaPasoTesoreria, ElAvisoNombraElPasoQueFalta) {
    Factura(201, "F00011", 2, "", 50);
    Factura(202, "F00012", 2, "30", 60);
    Entrada(301, "E00021", 1, "", 70);
    Entrada(302, "E00022", 1, "30", 80);
    Entrada(303, "E00023", 1, "30", 90);
    Recibos("F00012", 2, 30, 60);
    RecibosCompra("E00023", 1, 30, 90);
    EXPECT_EQ(Pasos(), (std::vector<std::pair<QString, P>>{{"V F00011", P::SinFormaPago},
                                                           {"V F00012", P::SinContabilizar},
                                                           {"C E00021", P::SinFormaPago},
                                                           {"C E00022", P::SinRecibos},
                                                           {"C E00023", P::SinCerrar}}));
    EXPECT_EQ(PasoTesoreria::Aviso(PasoTesoreria::Pendientes(empresa.db(), periodo)),
              "Facturas sin Efectos en Tesoreria: F00011 sin Forma de Pago (columna FP de la Cabecera Ventas); "
              "F00012 sin Contabilizar (Enlace Contable pasa sus Recibos a Tesoreria)\n"
              "Entradas sin Efectos en Tesoreria: E00021 sin Forma de Pago (Cabecera Compras); E00022 sin Recibos "
              "(Configuracion, Cabeceras Compras: FormaPago Si, y Grabar o Imprimir); E00023 sin Cerrar (Imprimir "
              "con Lista y Cierra Documento Compra, o Cierre Diario Compras)");

    // The entry printed and closed: its payable is in Tesoreria and the note forgets it.
    empresa.ejecuta("update TotCompras set ListadaFactura = 'Si' where Documento = 303");
    MarcasEntradasCompras::CierraEntrada("E00023", periodo);
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Pago, Vencimiento - SuFecha, CodigoCuenta from Tesoreria "
                                      "where Factura = 'E00023' and EmitidoRecibido = 'Recibido'"),
              FilasTexto({"90|30|400000001"}));
    EXPECT_EQ(Pasos().size(), 4u);

    // More than three invoices of one step are counted, not listed.
    for (int i = 0; i < 4; ++i) Factura(210 + i, QString("F0002%1").arg(i), 3, "", 10);
    EXPECT_TRUE(PasoTesoreria::Aviso(PasoTesoreria::Pendientes(empresa.db(), periodo))
                    .startsWith("Facturas sin Efectos en Tesoreria: 5 sin Forma de Pago"));
    EXPECT_EQ(PasoTesoreria::Aviso({}), "");
}

// The treasury window tells what is missing; once passed, the bill is collected in part and then
// in full in the collections window, and the customers' statement has nothing left pending.
TEST_F(EmpresaPasoTesoreria, DelaFacturaAlCobroYAlExtracto) {
    RegistraFormasTesoreria();
    DMTeso().PrimarioBusqueda = 0;
    Factura(401, "F00031", 1, "30", 121);
    Recibos("F00031", 1, 30, 121);

    THTESORERIA t;
    t.AnchoPantalla = 1280;
    t.CargaTesoreria();
    EXPECT_FALSE(t.LPasos->isHidden());
    EXPECT_TRUE(t.LPasos->text().contains("F00031 sin Contabilizar (Enlace Contable")) << t.LPasos->text().toStdString();
    EXPECT_TRUE(t.Tesoreria().isEmpty());

    PasoTesoreria::FacturaVentas(empresa.db(), periodo, "F00031", "570000001", false);
    t.CargaTesoreria();
    EXPECT_TRUE(t.LPasos->isHidden());
    ASSERT_FALSE(t.Tesoreria().isEmpty());
    EXPECT_EQ(t.Tesoreria().fieldByName("Factura").asString().trimmed(), "F00031");
    EXPECT_EQ(t.Tesoreria().fieldByName("Cobro").asFloat(), 121);
    t.resize(1280, 600);
    EXPECT_FALSE(pruebas::Captura(t, "tesoreria").isEmpty());
    t.hide();

    // "Cobros" for the invoice: 40 of 121 first, then the rest.
    std::unique_ptr<THCOBROPAGO> c(
        qobject_cast<THCOBROPAGO*>(RegistroFormularios::instancia().Crea(QStringLiteral("THCOBROPAGO"))));
    ASSERT_TRUE(c);
    c->findChild<TIBMenuCombo*>(QStringLiteral("MCCobroPago"))->EjecutaAccion(QStringLiteral("Cobros"));
    for (const char* n : {"EFacturaCobroD", "EFacturaCobroH"}) c->findChild<QLineEdit*>(n)->setText("F00031");
    c->BBuscarCobros->click();
    ASSERT_EQ(c->XCobrosPendientes->fieldByName("COBRO").asFloat(), 121);
    const auto responde = [&](const QString& importe) {
        c->EjecutaDatos = [this, importe](THDATOSTESORERIA& d) {
            d.EFecha->setText("15/03/" + periodo.right(2));
            d.ETesoreria->setText("572000001");
            if (!importe.isEmpty()) d.ECobradoPagado->setText(importe);
            return d.BOkClick();
        };
    };
    mensajes->limpia();
    responde("40");
    c->BCobroParcial->click();
    EXPECT_EQ(mensajes->textos(), QStringList({CobrosPagos::kCobroParcialGenerado}));
    EXPECT_EQ(pruebas::TextosConPunto(
                  empresa.db(), "select Cobro, Cobrado from Tesoreria where Factura = 'F00031' order by Primario"),
              FilasTexto({"40|40", "81|null"}));
    // The customers' statement has the 81 still pending of the customer.
    if (pruebas::Hay("pdftotext")) {
        const QString texto = Extracto("Cobro", "Todos", "extracto");
        EXPECT_TRUE(texto.contains("EXTRACTOS TESORERIA VENTAS")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("CLIENTE 1")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(Euros(81))) << texto.toStdString();
    }

    c->BCobroPendiente->setFocus();
    QTest::keyClick(c->BCobroPendiente, Qt::Key_Space);
    responde("");
    c->ToolButton4->click();
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Cobro, Cobrado, Tesoreria, TipoCobro from Tesoreria "
                                      "where Factura = 'F00031' order by Primario"),
              FilasTexto({"40|40|572000001|MA", "81|81|572000001|MA"}));
    EXPECT_EQ(empresa.numero("select sum( Z(Cobro) - Z(Cobrado) ) from Tesoreria where Factura = 'F00031'"), 0);
    c.reset();
}

}  // namespace
