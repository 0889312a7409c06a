// From the order to the printed invoice on a company copy: an order and a reservation for two
// customers, each served first in part and then in full into delivery notes, the notes invoiced by
// one run, and the first invoice printed to PDF through the sales screen. Plain SQL reads back the
// notes, their totals at the company's rates, the stock each article lost, the orders' counters and
// the invoice's receivables; the PDF's text must show what the database holds.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirPedidoVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

double R2(double v) { return std::round(v * 100) / 100; }
// The VAT of a base at a rate in percent, to the cent (exact on halves such as 61.75 at 21).
double Cuota(double base, double tanto) { return std::round(base * tanto) / 100; }

// One order line as the test writes it, and what the two servings take of it.
struct LineaPedido {
    const char* articulo;
    const char* nombre;
    const char* clase;  // TipoIva
    double iva;
    double unidades;
    double precio;
    double descuento;
    double parcial;  // Servidas for the partial serving
    double primario = 0;
};

class EmpresaEscenarioPedidos : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        // The company's VAT rates as the start reads them; notes with a payment method, so that the
        // invoice's first print makes its receivables.
        DMFactu().CargaTiposIva();
        modulos->OpVentas().FormaPagoCV = QStringLiteral("Si");
        pruebas::ImpresionPrueba(QStringLiteral("FacturaEscenario"), [this](TSETUPIMPRESORA& d) {
            d.KPdf->setChecked(aPdf);
            d.PulsaOk();
            return d.result();
        });
        ASSERT_TRUE(pruebas::ImportaDisenosVentas(pruebas::DatosPrueba()));

        empresa.ejecuta(
            "update or insert into Almacenes (CodigoAlmacenes, Denominacion) values (1, 'Central') "
            "matching (CodigoAlmacenes)");
        empresa.ejecuta(
            "insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01, Tanto02, Dia02)"
            " values (2, 'Giro 30-60', 'Recibo', 50, 30, 50, 60)");
        for (const auto& [codigo, nombre] :
             std::map<int, QString>{{501, "Reformas Ribera SL"}, {502, "Azulejos Turia SL"}})
            empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago,"
                                    " Tarifa, PermitirAlbaran, JuntaAlbaranes, JuntaReferencias, FormatoFactura,"
                                    " FormatoAlbaran, Riesgo) values ('430000%1', %1, 'CLI', '%2', 2, '1', 'Si', 'Si',"
                                    " 'Si', 1, 1, 0)")
                                .arg(codigo)
                                .arg(nombre));
        for (const LineaPedido* l : {&az01, &tubo, &grifo}) {
            empresa.ejecuta(
                QString("insert into Articulos (CodigoArticulos, Denominacion, Periodo, Stock, TipoIva, Iva,"
                        " Tarifa1) values ('%1', '%2', '%3', 'Si', '%4', %5, %6)")
                    .arg(l->articulo, l->nombre, TAp().Periodo, l->clase)
                    .arg(l->iva)
                    .arg(l->precio));
            // A new warehouse row starts at zero whatever it is given: the stock in hand set after.
            empresa.ejecuta(QString("insert into MultiAlmacen (Articulo, Almacen, Periodo) values ('%1', 1, '%2')")
                                .arg(l->articulo, TAp().Periodo));
            empresa.ejecuta(QString("update MultiAlmacen set Actuales = 100 where Articulo = '%1' and Almacen = 1")
                                .arg(l->articulo));
        }
        empresa.ejecuta("update Stocks set UnidadesA = 100 where CodigoStocks in ('AZ01', 'TUBO', 'GRIFO')");
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConPantallaVentas::TearDown();
    }

    // An order saved through the orders service, header and lines together; units go where the
    // order screen puts them for the kind (orders count in TotalUnidades, reservations in
    // UnidadesReserva).
    double Pedido(const QString& numero, bool reserva, int cliente, std::vector<LineaPedido*> lineas) {
        const QString cuenta = QString("430000%1").arg(cliente);
        PedidosVentas::TPedido p;
        p.Cabecera = {{reserva ? "Reserva" : "Pedido", fb::Value(numero)},
                      {"Codigo", fb::Value(qint64(cliente))},
                      {"Cliente", fb::Value(cuenta)},
                      {"Denominacion", fb::Value(Texto("select Denominacion from Cuentas where CodigoCuentas = '" +
                                                       cuenta + "'"))},
                      {"Almacen", fb::Value(qint64(1))},
                      {"FormaPago", fb::Value(qint64(2))}};
        for (LineaPedido* l : lineas) {
            p.Lineas.push_back({{"Articulo", fb::Value(QString::fromLatin1(l->articulo))},
                                {"Denominacion", fb::Value(QString::fromLatin1(l->nombre))},
                                {"TipoIva", fb::Value(QString::fromLatin1(l->clase))},
                                {"Iva", fb::Value(l->iva)},
                                {"Unidades", fb::Value(l->unidades)},
                                {"TotalUnidades", fb::Value(reserva ? 0.0 : l->unidades)},
                                {"UnidadesReserva", fb::Value(reserva ? l->unidades : 0.0)},
                                {"Precio", fb::Value(l->precio)},
                                {"Descuento", fb::Value(l->descuento)},
                                {"Importe", fb::Value(R2(l->unidades * l->precio * (100 - l->descuento) / 100))},
                                {"Visible", fb::Value(QStringLiteral("Si"))},
                                {"Facturable", fb::Value(QStringLiteral("Si"))}});
        }
        const PedidosVentas::TGrabado g = PedidosVentas(*modulos).Graba(p);
        EXPECT_EQ(reserva ? g.Numeros.Reserva : g.Numeros.Pedido, numero);
        // The keys are drawn in the order the lines are given.
        for (size_t i = 0; i < lineas.size(); ++i)
            lineas[i]->primario = Numero(QString("select Primario from LinPedidosVentas where Documento = %1"
                                                 " order by Primario rows %2 to %2")
                                             .arg(g.Documento, 0, 'f', 0)
                                             .arg(i + 1));
        return g.Documento;
    }

    TResultadoServir Sirve(double documento, const char* tipo) {
        TCondicionesServir c;
        c.Serie = QStringLiteral("A");
        c.FechaAlbaran = QStringLiteral("05/03");
        c.Tipo = QString::fromLatin1(tipo);
        c.FormaPago = 2;
        return ServirPedidoVentas::DelPrograma().GeneraAlbaranVenta(documento, c);
    }

    double Numero(const QString& sql) { return empresa.numero(sql); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    QString Linea(const LineaPedido& l, const char* columnas) {
        return Texto(
            QString("select %1 from LinPedidosVentas where Primario = %2").arg(columnas).arg(l.primario, 0, 'f', 0));
    }
    // What a note holds: its lines as "article units importe" in key order.
    QStringList LineasAlbaran(const QString& albaran) {
        QStringList l;
        const int n =
            int(Numero("select count(*) from LinVentas l join CabVentas c on c.Documento = l.Documento"
                       " where c.Albaran = '" +
                       albaran + "' and c.Periodo = '" + TAp().Periodo + "'"));
        for (int i = 0; i < n; ++i)
            l << Texto(
                QString("select trim(l.Articulo) || ' ' || cast(l.Unidades as numeric(9,2)) || ' ' ||"
                        " cast(l.Importe as numeric(9,2)) from LinVentas l join CabVentas c on c.Documento ="
                        " l.Documento where c.Albaran = '%1' and c.Periodo = '%2' order by l.Primario rows %3 to %3")
                    .arg(albaran, TAp().Periodo)
                    .arg(i + 1));
        return l;
    }

    // Order 1 for customer 501, the reservation for 502.
    bool aPdf = false;  // the output dialog answered with PDF rather than the printer
    LineaPedido az01{"AZ01", "Azulejo blanco", "2", 21, 12, 12.35, 0, 5};
    LineaPedido tubo{"TUBO", "Tubo de cobre", "1", 10, 7.5, 3.20, 0, 0};
    LineaPedido grifo{"GRIFO", "Grifo monomando", "2", 21, 4, 48.90, 10, 1};
    LineaPedido az01r{"AZ01", "Azulejo blanco", "2", 21, 20, 12.35, 0, 8};
};

TEST_F(EmpresaEscenarioPedidos, PedidoYReservaServidosFacturadosEImpresos) {
    const double pedido = Pedido("P00001", false, 501, {&az01, &tubo});
    const double reserva = Pedido("R00001", true, 502, {&grifo, &az01r});
    const auto stock = [&](const char* columna, const char* articulo) {
        return Numero(QString("select %1 from Stocks where CodigoStocks = '%2' and Periodo = '%3'")
                          .arg(columna, articulo, TAp().Periodo));
    };
    // What the orders keep pending and reserved before anything is served.
    EXPECT_DOUBLE_EQ(stock("PendientesServir", "AZ01"), 12);
    EXPECT_DOUBLE_EQ(stock("Reservadas", "AZ01"), 20);

    // ---- Partial serving: only the lines with units to serve, each into one note per order.
    for (const LineaPedido* l : {&az01, &tubo, &grifo, &az01r})
        empresa.ejecuta(QString("update LinPedidosVentas set Servidas = %1 where Primario = %2")
                            .arg(l->parcial)
                            .arg(l->primario, 0, 'f', 0));
    const TResultadoServir p1 = Sirve(pedido, "Parcial");
    const TResultadoServir r1 = Sirve(reserva, "Parcial");
    EXPECT_EQ(p1.Albaran, "A00001");
    EXPECT_EQ(r1.Albaran, "A00002");
    EXPECT_EQ(LineasAlbaran("A00001"), QStringList{"AZ01 5.00 61.75"});
    EXPECT_EQ(LineasAlbaran("A00002"), (QStringList{"GRIFO 1.00 44.01", "AZ01 8.00 98.80"}));
    // The order lines keep what is left, nothing marked to serve.
    EXPECT_EQ(Linea(az01, "cast(Unidades as numeric(9,2)) || ' ' || cast(Servidas as numeric(9,2))"), "7.00 0.00");
    EXPECT_EQ(Linea(tubo, "cast(Unidades as numeric(9,2)) || ''"), "7.50");
    EXPECT_EQ(Linea(grifo, "cast(Unidades as numeric(9,2)) || ' ' || cast(UnidadesReserva as numeric(9,2))"),
              "3.00 3.00");
    EXPECT_DOUBLE_EQ(stock("PendientesServir", "AZ01"), 7);
    EXPECT_DOUBLE_EQ(stock("Reservadas", "AZ01"), 12);
    EXPECT_DOUBLE_EQ(stock("Reservadas", "GRIFO"), 3);
    // The order and the reservation still have units to serve: neither is finished.
    for (double d : {pedido, reserva})
        EXPECT_NE(Texto(QString("select coalesce( Pendiente, 0 ) from CabPedidosVentas where Documento = %1")
                            .arg(d, 0, 'f', 0)),
                  "1");

    // ---- Full serving: the rest of every line.
    const TResultadoServir p2 = Sirve(pedido, "Completo");
    const TResultadoServir r2 = Sirve(reserva, "Completo");
    EXPECT_EQ(p2.Albaran, "A00003");
    EXPECT_EQ(r2.Albaran, "A00004");
    EXPECT_EQ(LineasAlbaran("A00003"), (QStringList{"AZ01 7.00 86.45", "TUBO 7.50 24.00"}));
    EXPECT_EQ(LineasAlbaran("A00004"), (QStringList{"GRIFO 3.00 132.03", "AZ01 12.00 148.20"}));
    // Nothing said but the new notes' numbers.
    EXPECT_EQ(mensajes->textos().filter("Albarán Corresponde").size(), mensajes->textos().size())
        << mensajes->textos().join(" | ").toStdString();
    for (const LineaPedido* l : {&az01, &tubo, &grifo, &az01r}) {
        SCOPED_TRACE(l->articulo);
        // Zeroed, the units served last kept as ordered.
        EXPECT_EQ(Linea(*l,
                        "cast(Unidades as numeric(9,2)) || ' ' || cast(TotalUnidades as numeric(9,2)) || ' ' ||"
                        " cast(UnidadesReserva as numeric(9,2)) || ' ' || cast(Servidas as numeric(9,2))"),
                  "0.00 0.00 0.00 0.00");
        EXPECT_DOUBLE_EQ(
            Numero(QString("select Pedidas from LinPedidosVentas where Primario = %1").arg(l->primario, 0, 'f', 0)),
            l->unidades - l->parcial);
    }
    for (double d : {pedido, reserva})
        EXPECT_EQ(Texto(QString("select Pendiente from CabPedidosVentas where Documento = %1").arg(d, 0, 'f', 0)), "1");
    // The notes know their order and each line its order line.
    EXPECT_EQ(Numero("select count(*) from CabVentas where Pedido = 'P00001'"), 2);
    EXPECT_EQ(Numero("select count(*) from LinVentas where LineaPedido in (" +
                     QString("%1, %2, %3, %4")
                         .arg(az01.primario, 0, 'f', 0)
                         .arg(tubo.primario, 0, 'f', 0)
                         .arg(grifo.primario, 0, 'f', 0)
                         .arg(az01r.primario, 0, 'f', 0) +
                     ")"),
              7);

    // Stock: in hand down and sold up by what was served, in the period and in the warehouse; the
    // orders' pending and reserved counters back to nothing.
    const std::map<QString, double> servidas{{"AZ01", 32}, {"TUBO", 7.5}, {"GRIFO", 4}};
    for (const auto& [articulo, unidades] : servidas) {
        SCOPED_TRACE(articulo.toStdString());
        const QByteArray a = articulo.toLatin1();
        EXPECT_DOUBLE_EQ(stock("UnidadesA", a.constData()), 100 - unidades);
        EXPECT_DOUBLE_EQ(stock("UnidadesV", a.constData()), unidades);
        EXPECT_DOUBLE_EQ(stock("coalesce(PendientesServir, 0)", a.constData()), 0);
        EXPECT_DOUBLE_EQ(stock("coalesce(Reservadas, 0)", a.constData()), 0);
        EXPECT_DOUBLE_EQ(
            Numero(QString("select Actuales from MultiAlmacen where Articulo = '%1' and Almacen = 1").arg(articulo)),
            100 - unidades);
    }

    // ---- The invoicing run: one invoice per customer, holding both of its notes.
    TFiltroFacturacion filtro;
    filtro.Serie = QStringLiteral("F");
    filtro.FechaFactura = QStringLiteral("31/03");
    ASSERT_EQ(FacturacionAlbaranes::Valida(filtro), QString());
    const TResultadoFacturacion run = FacturacionAlbaranes::ProcesaFacturacion(filtro);
    EXPECT_EQ(run.Facturas, 2);
    EXPECT_EQ(run.Numeros, (QStringList{"F00001", "F00002"}));
    const std::map<QString, QString> facturaDe{{"A00001", "F00001"},
                                               {"A00003", "F00001"},
                                               {"A00002", "F00002"},
                                               {"A00004", "F00002"}};
    for (const auto& [albaran, factura] : facturaDe) {
        SCOPED_TRACE(albaran.toStdString());
        const QString donde = " from CabVentas where Albaran = '" + albaran + "'";
        EXPECT_EQ(Texto("select Factura || ' ' || FechaDocumento" + donde), factura + " 3103");
        EXPECT_EQ(Numero("select extract(year from FechaFra) * 10000 + extract(month from FechaFra) * 100 +"
                         " extract(day from FechaFra)" +
                         donde),
                  TAp().Periodo.toInt() * 10000 + 331);
    }
    // Nothing left to invoice: a second run makes none.
    const TResultadoFacturacion otra = FacturacionAlbaranes::ProcesaFacturacion(filtro);
    EXPECT_EQ(otra.Facturas, 0);

    // Each note's totals are its lines' at the company's rates.
    for (const auto& [albaran, factura] : facturaDe) {
        SCOPED_TRACE(albaran.toStdString());
        const QString lin = "from LinVentas l join CabVentas c on c.Documento = l.Documento where c.Albaran = '" +
                            albaran + "' and l.TipoIva = ";
        const double base1 = Numero("select coalesce(sum(l.Importe), 0) " + lin + "'1'");
        const double base2 = Numero("select coalesce(sum(l.Importe), 0) " + lin + "'2'");
        const QString tot =
            " from TotVentas t join CabVentas c on c.Documento = t.Documento where c.Albaran = '" + albaran + "'";
        EXPECT_NEAR(Numero("select Base1" + tot), base1, 0.005);
        EXPECT_NEAR(Numero("select Base2" + tot), base2, 0.005);
        EXPECT_NEAR(Numero("select Iva1" + tot), Cuota(base1, TAp().Iva1), 0.005);
        EXPECT_NEAR(Numero("select Iva2" + tot), Cuota(base2, TAp().Iva2), 0.005);
        EXPECT_NEAR(Numero("select Totales" + tot), base1 + base2 + Cuota(base1, TAp().Iva1) + Cuota(base2, TAp().Iva2),
                    0.005);
    }

    // ---- The first invoice printed from the sales screen, on paper: its receivables are made and
    // it is marked printed. Then to PDF.
    CreaFormulario();
    DMFactu().FacturaActual = QStringLiteral("F00001");
    f().AbreCabecerasFactura();
    const QString pdf = TIBFunciones::MisDocumentos() + "/FacturaEscenario.pdf";
    QFile::remove(pdf);
    mensajes->limpia();
    f().NDocumentos->AlImprimir(f().NDocumentos);
    // The screen's notice for an invoice gathered from several notes, and nothing else.
    EXPECT_EQ(mensajes->textos(), QStringList{" Factura con Totales ..."});
    const QString deFactura =
        " from TotVentas t join CabVentas c on c.Documento = t.Documento where c.Factura ="
        " 'F00001' and c.Periodo = '" +
        TAp().Periodo + "'";
    const double totales = Numero("select sum(t.Totales)" + deFactura);
    EXPECT_NEAR(totales,
                148.20 + 24.00 + Cuota(61.75, TAp().Iva2) + Cuota(86.45, TAp().Iva2) + Cuota(24.00, TAp().Iva1), 0.005);
    const QString recibos = " from RecibosTesoreria where Factura = 'F00001' and Periodo = '" + TAp().Periodo +
                            "' and EmitidoRecibido = 'Emitido'";
    EXPECT_EQ(Numero("select count(*)" + recibos), 2);
    EXPECT_NEAR(Numero("select sum(Importe)" + recibos), Numero("select sum(t.Liquido)" + deFactura), 0.005);
    EXPECT_NEAR(Numero("select sum(Importe)" + recibos), totales, 0.005);
    EXPECT_EQ(Numero("select count(*)" + deFactura + " and t.ListadaFactura = 'Si'"), 2)
        << Texto("select list(c.Albaran || '=' || coalesce(t.ListadaFactura, 'null'))" + deFactura).toStdString();
    // Tesoreria takes the receivables only when treasury is brought up to date, not on a print.
    EXPECT_EQ(Numero("select count(*) from Tesoreria where Factura = 'F00001'"), 0);

    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    aPdf = true;
    mensajes->limpia();
    f().NDocumentos->AlImprimir(f().NDocumentos);
    EXPECT_EQ(mensajes->textos(), QStringList{" Factura con Totales ..."});
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QString texto = pruebas::PdfATexto(pdf, true);
    const auto muestra = [&](const QString& que) {
        EXPECT_TRUE(texto.contains(que)) << que.toStdString() << " no está en:\n" << texto.toStdString();
    };
    muestra("Reformas Ribera SL");
    muestra("F00001");
    for (const char* n : {"Azulejo blanco", "Tubo de cobre"}) muestra(n);
    EXPECT_FALSE(texto.contains("Grifo monomando")) << "una línea de otro cliente en la factura";
    const auto importe = [](double v) { return fb::formatNumber(v, "#,##0.00"); };
    for (const char* l : {"61,75", "86,45", "24,00"}) muestra(l);
    // The VAT breakdown as the database holds it for the invoice, each class on its own row (base,
    // rate and VAT in that order), and the total.
    for (const auto& [clase, tanto] : std::map<int, double>{{1, TAp().Iva1}, {2, TAp().Iva2}}) {
        const QString fila =
            QRegularExpression::escape(importe(Numero(QString("select sum(t.Base%1)").arg(clase) + deFactura))) +
            "\\s+" + QRegularExpression::escape(importe(tanto)) + "\\s+" +
            QRegularExpression::escape(importe(Numero(QString("select sum(t.Iva%1)").arg(clase) + deFactura)));
        EXPECT_TRUE(texto.contains(QRegularExpression(fila))) << fila.toStdString() << " no está en:\n"
                                                              << texto.toStdString();
    }
    muestra(importe(totales));

    QTemporaryDir paginas;
    const QStringList pngs = pruebas::PdfAPng(pdf, paginas.path(), 80);
    ASSERT_FALSE(pngs.isEmpty());
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("EscenarioPedidosFactura.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(pngs.first(), captura));
}

}  // namespace
