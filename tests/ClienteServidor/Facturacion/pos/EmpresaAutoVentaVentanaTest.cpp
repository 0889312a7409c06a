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
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The keyboard as the salesman would use it: it types the text the test left and confirms.
QString gTecleado;
class TecladoPrueba : public QDialog {
public:
    using QDialog::QDialog;
    int exec() override {
        Entorno().TextoTeclado = gTecleado;
        return QDialog::Accepted;
    }
};

class EmpresaAutoVentaVentana : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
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

}  // namespace
