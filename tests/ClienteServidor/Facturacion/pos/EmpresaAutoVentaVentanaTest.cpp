// The van sales window driven by its buttons: the route customers, a new sale filled with the last
// document's lines, the quantity buttons, an article of the route added, the discount for all lines,
// copy and paste, the route saved; and a closed period refusing every change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THAUTOVENTA.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The keyboard as the salesman would use it: it types the text the test left and confirms.
QString gTecleado;
int gTeclados = 0;  // how many times the keyboard came up
QStringList gCola;  // texts typed one keyboard after another
class TecladoPrueba : public QDialog {
public:
    using QDialog::QDialog;
    int exec() override {
        ++gTeclados;
        if (!gCola.isEmpty()) {
            Entorno().TextoTeclado = gCola.takeFirst();
            return QDialog::Accepted;
        }
        // Nothing left to type: the salesman closes it.
        if (gTecleado.isNull()) return QDialog::Rejected;
        Entorno().TextoTeclado = gTecleado;
        return QDialog::Accepted;
    }
};

class EmpresaAutoVentaVentana : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        gTecleado = QString();
        gTeclados = 0;
        gCola.clear();
        periodo = TAp().Periodo;
        TAp().FechaTrabajo = "05/03/26";
        TAp().Iva1 = 21;
        TAp().Iva2 = 10;
        DMFactu().FacturaBusqueda = QString();
        DMFactu().AlbaranBusqueda = QString();
        empresa.ejecuta("update or insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 2, 'Recibo', 'Recibo' )");
        for (const auto& c : {std::pair{"1", "Bar Pepe"}, std::pair{"2", "Casa Luis"}})
            empresa.ejecuta(QString("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Tipo, FormaPago, "
                                    "Direccion, Poblacion, Periodo ) values( '43000000%1', %1, 'CLI', '%2', 'R1', 2, "
                                    "'Calle Mayor %1', 'Villanueva', '%3' )")
                                .arg(QLatin1String(c.first), QString::fromUtf8(c.second), periodo));
        for (const auto& a : {std::tuple{"CAFE", "Café molido", "5"}, std::tuple{"AGUA", "Agua 1,5", "0.6"}})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa1, Stock, Visible, "
                                    "Obsoleto, Periodo ) values( '%1', '%2', '21', %3, 'Si', 'Si', 'No', '%4' )")
                                .arg(QLatin1String(std::get<0>(a)), QString::fromUtf8(std::get<1>(a)),
                                     QLatin1String(std::get<2>(a)), periodo));
        // Casa Luis's last delivery note: 3 coffees at 5 with 10 % off.
        empresa.ejecuta("insert into CabVentas( Documento, Periodo, Codigo, Cliente, Albaran, FormaPago ) values( 700001, '" +
                        periodo + "', 2, '430000002', 'A00001', 2 )");
        empresa.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Unidades, Tarifa, "
                        "Precio, Descuento, Iva, TipoIva ) values( 700001, 700001, '" + periodo +
                        "', 'CAFE', 'Café molido', 3, '1', 5, 10, 21, '1' )");
    }

    double lineas(const QString& condicion) {
        return empresa.numero("select count(*) from LinVentas L join CabVentas C on C.Documento = L.Documento where "
                              "C.Albaran = '000001' and " + condicion);
    }
    static void pulsa(QPushButton* b) {
        ASSERT_TRUE(b->isEnabled());
        b->click();
        QApplication::processEvents();
    }
    static bool buscaFila(fb::DataSet& d, const char* campo, const QString& valor) {
        return d.locate(QLatin1String(campo), fb::Value(valor));
    }

    RegistroFormularios::Temporal teclado{"THTECLADOAUTOVENTA", [](QWidget* p) { return new TecladoPrueba(p); }};
    QString periodo;
};

TEST_F(EmpresaAutoVentaVentana, VentaNuevaCantidadesArticuloDescuentoYPegar) {
    RegistraTHAUTOVENTA();
    ASSERT_TRUE(RegistroFormularios::instancia().Existe("THAUTOVENTA"));
    THAUTOVENTA w;
    EXPECT_EQ(w.windowTitle(), "Auto Ventas");
    EXPECT_EQ(QString(OpVentas().AutoVentaCV), "No");
    w.MuestraClientesRuta();
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.PAutoVenta->currentWidget(), w.TabClientesRuta);
    fb::DataSet& clientes = DMVistas().VClientes;
    EXPECT_EQ(clientes.recordCount(), 2);  // an empty route lists every customer
    pruebas::Captura(w, "autoventa_clientes");

    // The customer filter typed on the keyboard.
    gTecleado = "Luis";
    pulsa(w.SpeedButton24);
    ASSERT_EQ(clientes.recordCount(), 1);
    EXPECT_EQ(clientes.fieldByName("DENOMINACION").asString().trimmed(), "Casa Luis");
    EXPECT_EQ(w.EDireccion->text(), "Calle Mayor 2");

    // A new sale: delivery note 000001 of series "0" with the coffee line, no discount.
    pulsa(w.SpeedButton20);
    EXPECT_EQ(w.PAutoVenta->currentWidget(), w.TabAutoVenta);
    EXPECT_EQ(w.RejillaActiva(), w.BLinVentas);
    // Entering the lines keeps the document's payment method and its medium.
    EXPECT_EQ(w.FormaPagoCliente, 2);
    EXPECT_EQ(w.MedioPagoCliente, "Recibo");
    EXPECT_EQ(empresa.texto("select Albaran || '|' || Codigo from CabVentas where Albaran = '000001'"), "000001|2");
    EXPECT_EQ(lineas("L.Articulo = 'CAFE' and L.Unidades = 3 and z(L.Descuento) = 0"), 1);
    TIBDataGet& l = DMFactu().FLinVentas;
    ASSERT_EQ(l.recordCount(), 1);

    // "+ 5" and "- 10" on the line: 3 + 5 - 10 = -2, kept with its amount.
    pulsa(w.SpeedButton36);
    pulsa(w.SpeedButton34);
    EXPECT_EQ(lineas("L.Unidades = -2 and L.Importe = -10"), 1);
    EXPECT_DOUBLE_EQ(empresa.numero("select T.Importes from TotVentas T join CabVentas C on C.Documento = T.Documento "
                                    "where C.Albaran = '000001'"),
                     -10);
    // They do nothing while the header grid has the focus.
    w.BCabVentas->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(w.RejillaActiva(), w.BCabVentas);
    pulsa(w.SpeedButton19);
    EXPECT_EQ(lineas("L.Unidades = -2"), 1);

    // The line list button on the lines opens the route articles; water added at tariff 1.
    w.BLinVentas->setFocus();
    QApplication::processEvents();
    pulsa(w.SpeedButton1);
    EXPECT_EQ(w.PAutoVenta->currentWidget(), w.TabArticulosRuta);
    ASSERT_TRUE(buscaFila(DMVistas().VArticulos, "CODIGOARTICULOS", "AGUA"));
    pulsa(w.SpeedButton32);
    EXPECT_EQ(w.PAutoVenta->currentWidget(), w.TabAutoVenta);
    EXPECT_EQ(lineas("L.Articulo = 'AGUA' and L.Unidades = 1 and L.Precio = 0.6 and L.TipoIva = '1'"), 1);

    // 5 % for every line, typed with a point.
    w.DescuentoTodasLineas("5.5");
    EXPECT_EQ(lineas("L.Descuento = 5.5"), 2);
    EXPECT_NEAR(empresa.numero("select sum(L.Importe) from LinVentas L join CabVentas C on C.Documento = L.Documento "
                               "where C.Albaran = '000001'"),
                -8.88, 1e-9);

    // Copy the water line and paste it: a new line with its own key.
    ASSERT_TRUE(buscaFila(l, "ARTICULO", "AGUA"));
    w.CopiaLineas();
    ASSERT_EQ(w.BLinVentas->LineasCopiadas.size(), 1);
    w.PegaLineas();
    EXPECT_EQ(lineas("L.Articulo = 'AGUA'"), 2);
    EXPECT_EQ(empresa.numero("select count(distinct L.Primario) from LinVentas L join CabVentas C on C.Documento = "
                             "L.Documento where C.Albaran = '000001'"),
              3);
    pruebas::Captura(w, "autoventa_lineas");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join("\n").toStdString();
    w.close();
    EXPECT_EQ(QString(OpVentas().AutoVentaCV), "Si");
}

TEST_F(EmpresaAutoVentaVentana, PeriodoCerradoRehusaCambios) {
    empresa.ejecuta("insert into Configuracion( CodigoItem, ValorItem, Usuario ) values( 'CIERRE" + periodo + "', 'Si', 'SYSDBA' )");
    DMFactu().AlbaranBusqueda = "A00001";
    THAUTOVENTA w;
    w.show();
    EXPECT_EQ(w.PeriodoCerrado, "Si");
    ASSERT_EQ(DMFactu().FLinVentas.recordCount(), 1);
    w.BLinVentas->setFocus();
    QApplication::processEvents();
    mensajes->respuestas = {core::Respuesta::Ok};
    pulsa(w.SpeedButton19);
    EXPECT_EQ(mensajes->textos().value(0), "Contabilidad CERRADA ...");
    w.DescuentoTodasLineas("10");
    EXPECT_EQ(empresa.numero("select Unidades * 100 + Descuento from LinVentas where Primario = 700001"), 310);
    // Nor an insert of a header or a line through the grids.
    w.BCabVentas->CancelaAccion = false;
    w.BCabVentas->AlInsertar(w.BCabVentas);
    EXPECT_TRUE(w.BCabVentas->CancelaAccion);
    w.BLinVentas->CancelaAccion = false;
    w.BLinVentas->AlEditar(w.BLinVentas);
    EXPECT_TRUE(w.BLinVentas->CancelaAccion);
}

TEST_F(EmpresaAutoVentaVentana, CambioDeRutaSeGuardaYCierra) {
    THAUTOVENTA w;
    EXPECT_EQ(w.LeeRutaVenta(), "Ruta ");
    EXPECT_EQ(w.PAutoVenta->currentWidget(), w.TabCambioRuta);
    w.show();
    w.ARuta->setText("R1");
    pruebas::Captura(w, "autoventa_ruta");
    pulsa(w.SpeedButton14);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(empresa.texto("select ValorItem from Configuracion where CodigoItem = 'RUTASVENTA' and Usuario = 'SYSDBA'"), "R1");
}

// The header's columns checked as the salesman leaves them: the date (and a settled VAT period),
// the warehouse and the payment method with their searches, the delivery-note number by series
// and an invoice number that another document has.
TEST_F(EmpresaAutoVentaVentana, CabeceraCompruebaColumnas) {
    empresa.ejecuta("update or insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 2, 'Furgoneta' )");
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Codigo, Cliente, Factura, FormaPago ) values( 700002, '" +
                    periodo + "', 2, '430000002', 'F00003', 2 )");
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Codigo, Cliente, Factura, FormaPago ) values( 700003, '" +
                    periodo + "', 1, '430000001', 'F00004', 2 )");
    const int ano = periodo.trimmed().toInt() < 100 ? periodo.trimmed().toInt() + 2000 : periodo.trimmed().toInt();
    core::Reloj::fija(QDateTime(QDate(ano, 7, 15), QTime(9, 0)));
    TAp().FacturaEmitida = 1;
    TAp().NoControlaIva = "No";
    DMFactu().AlbaranBusqueda = "A00001";
    THAUTOVENTA w;
    std::vector<int> buscadas;
    w.BuscaGeneral = [&buscadas](const PeticionBusqueda& p) {
        buscadas.push_back(p.TipoBusqueda);
        ResultadoBusqueda r;
        r.EnteroBusqueda = 2;
        return std::optional<ResultadoBusqueda>(r);
    };
    TIBDataGet& c = DMFactu().FCabVentas;
    ASSERT_EQ(c.fieldByName("ALBARAN").asString().trimmed(), "A00001");
    ASSERT_TRUE(w.PermiteEditarCabecera());
    c.edit();
    struct Caso {
        const char* campo;
        int entero;
        const char* valor;
        core::Respuesta respuesta;  // to the VAT question, when asked
        bool valido;
        const char* texto;   // the grid's message
        const char* queda;   // what the column holds afterwards (null: not checked)
    } casos[] = {
        {"FECHADOCUMENTO", 0, "3102", core::Respuesta::Ok, false, "Fecha Incorrecta ...", nullptr},
        {"FECHADOCUMENTO", 0, "1507", core::Respuesta::Ok, true, "", nullptr},
        {"FECHADOCUMENTO", 0, "1501", core::Respuesta::Cancel, false, "", nullptr},
        {"FECHADOCUMENTO", 0, "1501", core::Respuesta::Ok, true, "", nullptr},
        {"ALMACEN", 0, "", core::Respuesta::Ok, true, "", "2"},
        {"ALMACEN", 99, "99", core::Respuesta::Ok, false,
         "Almacen No Valido\nLos Almacenes se Dan de Alta en Tablas → Almacenes ...", nullptr},
        {"FORMAPAGO", 0, "", core::Respuesta::Ok, true, "", "2"},
        {"FORMAPAGO", 77, "77", core::Respuesta::Ok, false, "Forma de Pago No Valida", nullptr},
        {"ALBARAN", 0, "A", core::Respuesta::Ok, true, "", "A00002"},
        {"ALBARAN", 0, "A00001", core::Respuesta::Ok, true, "", "A00001"},
        // The customer's own invoice takes the delivery note in; another customer's is refused.
        {"FACTURA", 0, "F00003", core::Respuesta::Ok, true, "", "F00003"},
        {"FACTURA", 0, "F00004", core::Respuesta::Ok, false, "Distinto Código Cliente ...", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.campo) + " " + k.valor);
        mensajes->limpia();
        mensajes->respuestas = {k.respuesta};
        w.BCabVentas->Valid = true;
        w.BCabVentas->MensajeValidacion.clear();
        c.fieldByName(k.campo).setString(k.valor);
        w.ValidaCampoCabecera(k.campo, k.entero, k.valor);
        EXPECT_EQ(w.BCabVentas->Valid, k.valido);
        EXPECT_EQ(w.BCabVentas->MensajeValidacion, QString::fromUtf8(k.texto));
        if (k.queda) {
            EXPECT_EQ(c.fieldByName(k.campo).asString().trimmed(), k.queda);
        }
        if (QString(k.valor) == "1501") {
            EXPECT_EQ(mensajes->textos(), QStringList{"Periodo de Iva ya Liquidado, desea Ud Continuar Igualmente ..."});
        }
        if (k.campo == std::string("ALBARAN")) c.fieldByName("ALBARAN").setString("A00001");
    }
    EXPECT_EQ(buscadas, (std::vector<int>{9, 1}));
    EXPECT_EQ(w.FormaPagoCliente, 2);
    EXPECT_EQ(w.MedioPagoCliente, "Recibo");
    c.cancel();
    core::Reloj::libera();
}

// A posted invoice: a user without the right is refused, one with it is asked and may go on.
TEST_F(EmpresaAutoVentaVentana, FacturaContabilizadaSoloConDerecho) {
    empresa.ejecuta("update TotVentas set Contabilizada = 'Si' where Documento = 700001");
    DMFactu().AlbaranBusqueda = "A00001";
    THAUTOVENTA w;
    w.show();
    TIBDataGet& c = DMFactu().FCabVentas;
    ASSERT_EQ(c.fieldByName("DOCUMENTO").asFloat(), 700001);
    struct Caso {
        const char* perfil;  // "Jefe Contable" has the right, "Jefe Tienda" not
        core::Respuesta respuesta;
        bool edita;
        core::TipoMensaje tipo;
        const char* inicio;
    } casos[] = {
        {"Jefe Tienda", core::Respuesta::Ok, false, core::TipoMensaje::Error,
         "Factura Bloqueada, Usuario no Autorizado a Modificar ..."},
        {"Jefe Contable", core::Respuesta::Cancel, false, core::TipoMensaje::Confirmacion,
         "Factura Actualmente Contabilizada o con Cobros en Circulación"},
        {"Jefe Contable", core::Respuesta::Ok, true, core::TipoMensaje::Confirmacion,
         "Factura Actualmente Contabilizada o con Cobros en Circulación"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.perfil));
        TAp().PerfilUsuario = QLatin1String(k.perfil);
        mensajes->limpia();
        mensajes->respuestas = {k.respuesta};
        w.BCabVentas->setFocus();
        QApplication::processEvents();
        w.BCabVentas->EditaLinea();
        EXPECT_EQ(c.state() == fb::DataSetState::Edit, k.edita);
        ASSERT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join(" | ").toStdString();
        EXPECT_EQ(mensajes->mensajes[0].tipo, k.tipo);
        EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith(QString::fromUtf8(k.inicio)));
        if (c.state() != fb::DataSetState::Browse) w.BCabVentas->CancelaEdicion();
    }
}

// At the counter an invoice whose customer does not pay cash asks to take it in cash.
TEST_F(EmpresaAutoVentaVentana, MostradorPideEfectivoEnFactura) {
    empresa.ejecuta("update or insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 5, 'Contado', "
                    "'Efectivo Mostrador' )");
    OpVentas().FormaPagoCV = "Si";
    TAp().PerfilUsuario = "Venta Mostrador";
    DMFactu().AlbaranBusqueda = "A00001";
    THAUTOVENTA w;
    TIBDataGet& c = DMFactu().FCabVentas;
    struct Caso {
        const char* factura;
        core::Respuesta respuesta;
        bool pregunta;
        int formaPago;
    } casos[] = {{"F00009", core::Respuesta::Ok, true, 5}, {"F00009", core::Respuesta::Cancel, true, 2}, {"", core::Respuesta::Ok, false, 2}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.factura) + (k.respuesta == core::Respuesta::Ok ? " Ok" : " Cancel"));
        mensajes->limpia();
        mensajes->respuestas = {k.respuesta};
        c.insert();
        if (*k.factura) c.fieldByName("FACTURA").setString(k.factura);
        else c.fieldByName("ALBARAN").setString("A00007");
        c.fieldByName("CODIGO").setInteger(2);
        w.ValidaCampoCabecera("CODIGO", 2, "2");
        EXPECT_EQ(c.fieldByName("CLIENTE").asString().trimmed(), "430000002");
        EXPECT_EQ(c.fieldByName("DENOMINACION").asString().trimmed(), "Casa Luis");
        EXPECT_EQ(c.fieldByName("FORMAPAGO").asInteger(), k.formaPago);
        EXPECT_EQ(w.FormaPagoCliente, k.formaPago);
        EXPECT_EQ(mensajes->textos().size(), k.pregunta ? 1 : 0);
        if (k.pregunta) {
            EXPECT_TRUE(mensajes->textos()[0].startsWith(
                "La Forma de Pago de este Cliente no se correponde con Forma de Pago EFECTIVO MOSTRADOR"));
        }
        c.cancel();
    }
}

// Line entry: the article code completed from the current articles as digits are typed, and the
// text and piece columns shown for the articles that want them.
TEST_F(EmpresaAutoVentaVentana, LineaCompletaCodigoYColumnasTextoYPieza) {
    for (const auto& a : {std::tuple{"1000", "Tornillo viejo", "Si", "No"}, std::tuple{"1001", "Tornillo", "No", "No"},
                          std::tuple{"2000", "Portes $ Madrid", "No", "No"}, std::tuple{"3000", "Tablero", "No", "Si"}})
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa1, Visible, Obsoleto, "
                                "StockPiezas, Periodo ) values( '%1', '%2', '21', 1, 'Si', '%3', '%4', '%5' )")
                            .arg(QLatin1String(std::get<0>(a)), QLatin1String(std::get<1>(a)), QLatin1String(std::get<2>(a)),
                                 QLatin1String(std::get<3>(a)), periodo));
    OpVentas().BuscaCodigosLV = "Si";
    OpVentas().TextosLV = "No";
    TAp().Denominaciones = "No";
    DMFactu().AlbaranBusqueda = "A00001";
    THAUTOVENTA w;
    w.show();
    TIBGridGet* g = w.BLinVentas;
    TIBDataGet& l = DMFactu().FLinVentas;
    EXPECT_FALSE(g->EsColumnaVisible("TEXTO"));
    EXPECT_FALSE(g->EsColumnaVisible("PIEZANUMERO"));
    g->setFocus();
    QApplication::processEvents();
    g->InsertaLinea();
    QApplication::processEvents();
    ASSERT_EQ(l.state(), fb::DataSetState::Insert);
    auto* editor = qobject_cast<QLineEdit*>(g->EditorCelda());
    ASSERT_NE(editor, nullptr);
    // "1": the obsolete 1000 is passed over; the rest of 1001 is offered selected.
    QTest::keyClick(editor, Qt::Key_1);
    EXPECT_EQ(editor->text(), "1001");
    EXPECT_EQ(editor->selectedText(), "001");
    EXPECT_EQ(l.fieldByName("ARTICULO").asString().trimmed(), "1001");
    EXPECT_EQ(l.fieldByName("DENOMINACION").asString().trimmed(), "Tornillo");

    auto valida = [&](const char* campo, const QString& valor) {
        l.fieldByName(campo).setString(valor);
        double d = 0;
        g->Valid = true;
        g->AlValidarCampo(g, campo, d, 0, valor);
        return g->Valid;
    };
    // A "$" in the name asks for a text; with names from the text every article does, filled in.
    EXPECT_TRUE(valida("ARTICULO", "2000"));
    EXPECT_TRUE(g->EsColumnaVisible("TEXTO"));
    EXPECT_TRUE(l.fieldByName("TEXTO").asString().trimmed().isEmpty());
    g->OcultaColumna("TEXTO");
    TAp().Denominaciones = "Si";
    EXPECT_TRUE(valida("ARTICULO", "1001"));
    EXPECT_TRUE(g->EsColumnaVisible("TEXTO"));
    EXPECT_EQ(l.fieldByName("TEXTO").asString().trimmed(), "Tornillo");
    pruebas::Captura(w, "autoventa_texto");
    // The text typed names the line (40 characters), and the column goes away again.
    EXPECT_TRUE(valida("TEXTO", "Tornillo inoxidable de cabeza plana para madera dura"));
    EXPECT_EQ(l.fieldByName("DENOMINACION").asString(), "Tornillo inoxidable de cabeza plana para");
    EXPECT_FALSE(g->EsColumnaVisible("TEXTO"));
    // An article kept by pieces shows the piece column until it is left.
    EXPECT_TRUE(valida("ARTICULO", "3000"));
    EXPECT_TRUE(g->EsColumnaVisible("PIEZANUMERO"));
    g->AlDejarColumna(g, "PIEZANUMERO");
    EXPECT_FALSE(g->EsColumnaVisible("PIEZANUMERO"));
    g->CancelaEdicion();
    TAp().Denominaciones = "No";
}

// The header list in pages: the last page when no number is asked for, moving back to the start
// of the period, and the counter tickets left out on every page.
TEST_F(EmpresaAutoVentaVentana, ListaDeCabecerasPorPaginas) {
    for (int i = 2; i <= 150; ++i)
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Codigo, Cliente, Albaran, Ticket, FormaPago ) "
                                "values( %1, '%2', 1, '430000001', 'A%3', '%4', 2 )")
                            .arg(700000 + i)
                            .arg(periodo)
                            .arg(i, 5, 10, QLatin1Char('0'))
                            .arg(i == 150 ? "T00001" : ""));
    OpVentas().NoVerTicketsCV = "Si";
    THAUTOVENTA w;
    TIBDataGet& c = DMFactu().FCabVentas;
    DMFactu().FacturaBusqueda = QString();
    DMFactu().AlbaranBusqueda = QString();
    w.CargaCabecerasAlbaran();
    EXPECT_EQ(c.fieldByName("ALBARAN").asString().trimmed(), "A00149");
    EXPECT_FALSE(c.TopePrimero.isEmpty());
    c.Primero();
    EXPECT_EQ(c.fieldByName("ALBARAN").asString().trimmed(), "A00001");
    c.Ultimo();
    EXPECT_EQ(c.fieldByName("ALBARAN").asString().trimmed(), "A00149");
    DMFactu().AlbaranBusqueda = "A00100";
    w.CargaCabecerasAlbaran();
    EXPECT_EQ(c.fieldByName("ALBARAN").asString().trimmed(), "A00100");
    OpVentas().NoVerTicketsCV = "No";
}

// A line typed cell by cell: each cell entered brings up the keyboard, and what is typed there
// goes into the cell and moves on; closing the keyboard leaves the line open.
TEST_F(EmpresaAutoVentaVentana, LineaTecleadaCeldaACelda) {
    DMFactu().AlbaranBusqueda = "A00001";
    THAUTOVENTA w;
    w.show();
    TIBGridGet* g = w.BLinVentas;
    TIBDataGet& l = DMFactu().FLinVentas;
    g->setFocus();
    QApplication::processEvents();
    gCola = {"AGUA", "4"};
    g->InsertaLinea();
    // The first cell's keyboard from its button; the next ones come up by themselves.
    pulsa(w.SpeedButton2);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    ASSERT_EQ(l.state(), fb::DataSetState::Insert);
    EXPECT_EQ(gTeclados, 3);  // article, units, and the tariff's closed unused
    EXPECT_EQ(l.fieldByName("ARTICULO").asString().trimmed(), "AGUA");
    EXPECT_EQ(l.fieldByName("DENOMINACION").asString().trimmed(), "Agua 1,5");
    EXPECT_DOUBLE_EQ(l.fieldByName("UNIDADES").asFloat(), 4);
    ASSERT_TRUE(g->GrabaLinea());
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas where Documento = 700001 and Articulo = 'AGUA' and "
                             "Unidades = 4"),
              1);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join("\n").toStdString();
}

}  // namespace
