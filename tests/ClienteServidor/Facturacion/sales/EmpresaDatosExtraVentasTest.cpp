// The information pages of the sales screen and the header grid's events on a copy of the template
// company: the names of the header's codes and the customer's data, the invoice's receipts, the
// checks after a header is saved and the refused insert in a closed period.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DatosExtraVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/DatosExtraVentasPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

// Fixture for the sales screen opened on invoice F00001 of customer 7. SetUp fills every customer
// field that the extra page composes, then gives the header two lines. It opens the header browse
// on that invoice and keeps the extra-data page widget in d for the tests to read.
class EmpresaDatosExtraVentas : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        InsertaCliente(7, "Siete");
        // Each column set here shows up in a composed field of the extra page. FormaPago = 1 is
        // the customer's own payment method, which FormaPagoDelAviso expects back from
        // FormaPagoCliente.
        empresa.ejecuta("update Cuentas set ClaveVia = 'C/', Direccion = 'Mayor', Numero = '12', Postal = '46001', "
                        "Poblacion = 'Valencia', Provincia = 'Valencia', Telefono = '961', Movil = '600', Fax = '962', "
                        "Contacto = 'Ana', NombreComercial = 'Siete SL', DirEnvio = 'Puerto 3', PobEnvio = 'Sagunto', "
                        "NombreBanco = 'Banco Uno', CuentaBanco = '0001234567', EntidadBanco = '2100', "
                        "SucursalBanco = '0001', DigitoControl = '55', FormaPago = 1 where Codigo = 7");
        InsertaArticulo("AZ01", "Azulejo blanco", 12.5);
        // Document 2001 on customer 7 carrying invoice F00001, which the header browse is later
        // opened on.
        InsertaCabecera(2001, "A00001", "F00001", 7);
        InsertaLinea(2001, 1, "AZ01", 2, 12.5);
        InsertaLinea(2001, 2, "AZ01", 1, 10);
        // FacturaActual must be set before AbreCabecerasFactura, because that is the invoice the
        // browse is opened on; the assertion below checks it landed there.
        m().FacturaActual = QStringLiteral("F00001");
        f().AbreCabecerasFactura();
        ASSERT_EQ(m().FCabVentas.fieldByName("Factura").asString().trimmed(), "F00001");
        // The page is looked up among the form's children; every field check goes through d, so
        // SetUp stops here if it is absent.
        d = f().findChild<DatosExtraVentasPantalla*>();
        ASSERT_NE(d, nullptr);
    }
    TDMFactu& m() { return modulos->DMFactu(); }
    // Records a failure naming the missing field and returns an empty text, so the test goes on to
    // the remaining checks.
    QString Campo(const char* nombre) {
        TIBGet* e = d->CampoExtra(QLatin1String(nombre));
        EXPECT_NE(e, nullptr) << nombre;
        return e ? e->text() : QString();
    }
    // Matches the action's caption exactly and returns the first match, or nullptr when no action
    // has that caption.
    QAction* Accion(const QString& caption) {
        for (QAction* a : f().actions())
            if (a->text() == caption) return a;
        return nullptr;
    }
    DatosExtraVentasPantalla* d = nullptr;
};

TEST_F(EmpresaDatosExtraVentas, DatosExtraConSusNombres) {
    // All codes 0: no name; the customer's data composed.
    empresa.ejecuta("update CabVentas set Representante = 0, Colaborador = 0, Divisa = 0, ZonaVenta = 0, "
                    "FormaPago = 0, AgenciaTTe = 0, Almacen = 0, CentroCoste = 0, ReferenciaCliente = 0 "
                    "where Documento = 2001");
    // The update went straight to the database, so the open dataset must be refreshed before the
    // page can show it.
    m().FCabVentas.refresh();
    Accion("Extras Cabeceras")->trigger();
    EXPECT_EQ(f().PLineas->currentWidget(), f().TExtra);
    for (const char* nombre : {"ENombreRepresentante", "ENombreColaborador", "ENombreDivisa", "ENombreZonaVenta",
                               "EFormaPago", "ENombreAgenciaTTe", "ENombreAlmacen", "ENombreCentroCoste",
                               "ENombreReferenciaCliente"})
        EXPECT_EQ(Campo(nombre), "") << nombre;
    // Composed as ClaveVia, a space, Direccion, a comma and Numero: "C/" + " " + "Mayor" + ", " +
    // "12".
    EXPECT_EQ(Campo("EDireccion"), "C/ Mayor, 12");
    // Postal and Poblacion joined by a space: "46001" + " " + "Valencia".
    EXPECT_EQ(Campo("EPoblacion"), "46001 Valencia");
    EXPECT_EQ(Campo("EProvincia"), "Valencia");
    // Telefono, Movil and Fax joined by spaces, in that order.
    EXPECT_EQ(Campo("ETelefonos"), "961 600 962");
    EXPECT_EQ(Campo("EContacto"), "Ana");
    EXPECT_EQ(Campo("ENombreComercial"), "Siete SL");
    EXPECT_EQ(Campo("EDireccionEnvio"), "Puerto 3");
    EXPECT_EQ(Campo("EPoblacionEnvio"), "Sagunto");
    EXPECT_EQ(Campo("EBanco"), "Banco Uno");
    // CuentaBanco, then EntidadBanco and SucursalBanco run together ("2100" + "0001" =
    // "21000001"), then DigitoControl, separated by spaces.
    EXPECT_EQ(Campo("ECtaCte"), "0001234567 21000001 55");
    // Customer code 7 shown as the nine-digit account 430000007.
    EXPECT_EQ(Campo("ECodigoCuentas"), "430000007");

    // With codes: the names of each table.
    empresa.ejecuta("insert into Representantes (CodigoRepresentantes, Denominacion) values (3, 'Pepe')");
    empresa.ejecuta("insert into Representantes (CodigoRepresentantes, Denominacion) values (4, 'Luis')");
    empresa.ejecuta("insert into ZonasVenta (CodigoZonasVentas, Denominacion) values (2, 'Levante')");
    empresa.ejecuta("update CabVentas set Representante = 3, Colaborador = 4, ZonaVenta = 2, FormaPago = 1, "
                    "Pedido = 'P1' where Documento = 2001");
    m().FCabVentas.refresh();
    // Leaving for the lines and coming back checks that the page is filled again with the
    // refreshed codes, not left as it was.
    Accion("Ver Lineas")->trigger();
    EXPECT_EQ(f().PLineas->currentWidget(), f().TLineas);
    Accion("Extras Cabeceras")->trigger();
    EXPECT_EQ(Campo("ENombreRepresentante"), "Pepe");
    EXPECT_EQ(Campo("ENombreColaborador"), "Luis");
    EXPECT_EQ(Campo("ENombreZonaVenta"), "Levante");
    // Payment method 1 already has a name in the template company, so only a non-empty name is
    // checked.
    EXPECT_FALSE(Campo("EFormaPago").isEmpty());
    EXPECT_EQ(Campo("EPedido"), "P1");
    pruebas::Captura(f(), "ventas_datos_extra");

    // While a line is being typed the command does nothing.
    Accion("Ver Lineas")->trigger();
    // With the line dataset in edit, both page commands are expected to do nothing, so the lines
    // page stays current.
    m().FLinVentas.edit();
    Accion("Extras Cabeceras")->trigger();
    Accion("Extras Forma Pago")->trigger();
    EXPECT_EQ(f().PLineas->currentWidget(), f().TLineas);
    // Cancelling puts the lines back in browse before the check that the ignored commands raised
    // no message.
    m().FLinVentas.cancel();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaDatosExtraVentas, RecibosDeLaFactura) {
    // Every receipt is written in the application's current period.
    const QString p = TAp().Periodo;
    int n = 1;
    // Only the two issued receipts of F00001 with a receipt number are expected. Receipt 3 is
    // received, receipt 4 belongs to another invoice, and the last has a null number, written
    // unquoted so it is stored as SQL null.
    for (const auto& [factura, emitido, recibo, importe] :
         {std::tuple{"F00001", "Emitido", "2", "60"}, std::tuple{"F00001", "Emitido", "1", "40"},
          std::tuple{"F00001", "Recibido", "3", "5"}, std::tuple{"F00002", "Emitido", "4", "7"},
          std::tuple{"F00001", "Emitido", "null", "9"}})
        empresa.ejecuta(QString("insert into RecibosTesoreria (Primario, Factura, EmitidoRecibido, NumeroRecibo, "
                                "Importe, Periodo) values (%1, '%2', '%3', %4, %5, '%6')")
                            .arg(n++)
                            .arg(factura, emitido, recibo, importe, p));
    Accion("Extras Forma Pago")->trigger();
    EXPECT_EQ(f().PLineas->currentWidget(), f().TRecibos);
    TIBDataGet& r = m().FRecibosTesoreria;
    ASSERT_TRUE(r.active());
    std::vector<std::string> vistos;
    for (r.first(); !r.eof(); r.next())
        vistos.push_back(r.fieldByName("NumeroRecibo").asString().toStdString() + "|" +
                         QString::number(r.fieldByName("Importe").asFloat()).toStdString());
    // The receipts come back ordered by receipt number, although number 2 was inserted before
    // number 1.
    EXPECT_EQ(vistos, (std::vector<std::string>{"1|40", "2|60"}));
    pruebas::Captura(f(), "ventas_recibos");
}

TEST_F(EmpresaDatosExtraVentas, ComprobacionesTrasGrabarLaCabecera) {
    std::vector<std::pair<double, double>> repreciados;
    // The repricing is replaced by a recorder, so each call only notes the document and the new
    // rate.
    d->RecalculaDivisa = [&repreciados](double documento, double cambio) { repreciados.emplace_back(documento, cambio); };
    TIBGridGet* g = f().BCabVentas;
    ASSERT_TRUE(g->AlValidarRegistro);

    // The rate changed since the edit began: the lines are repriced; unchanged, they are not.
    f().Estado.Anteriores.Cambio = 1;
    empresa.ejecuta("update CabVentas set Cambio = 1.25, Divisa = 2 where Documento = 2001");
    m().FCabVentas.refresh();
    g->AlValidarRegistro(g);
    ASSERT_EQ(repreciados.size(), 1u);
    EXPECT_EQ(repreciados[0], std::make_pair(2001.0, 1.25));
    // A second check with nothing changed since the first adds no further call.
    g->AlValidarRegistro(g);
    EXPECT_EQ(repreciados.size(), 1u);

    // The payment method differs from the customer's: warned when FormaPagoCV asks so.
    OpVentas().FormaPagoCV = QStringLiteral("Si");
    empresa.ejecuta("update CabVentas set FormaPago = 2 where Documento = 2001");
    m().FCabVentas.refresh();
    g->AlValidarRegistro(g);
    EXPECT_EQ(mensajes->textos(),
              QStringList{"Recuerde que las Formas de Pago del Cliente es diferente a la del Documento ..."});
    mensajes->limpia();
    OpVentas().FormaPagoCV = QStringLiteral("No");
    g->AlValidarRegistro(g);
    EXPECT_TRUE(mensajes->textos().isEmpty());

    // With the vehicle screen: opened on the first vehicle at least the header's.
    empresa.ejecuta("insert into Vehiculo (CodigoFlota, Denominacion) values (3, 'Camion tres')");
    empresa.ejecuta("insert into Vehiculo (CodigoFlota, Denominacion) values (8, 'Camion ocho')");
    empresa.ejecuta("update CabVentas set Vehiculo = 5 where Documento = 2001");
    m().FCabVentas.refresh();
    OpVentas().PantallaVehiculoCV = QStringLiteral("Si");
    QString visto;
    // While vehiculo is alive, the form registered as THVEHICULO is built by this factory. Its
    // exec records the title, the current vehicle code and whether the vehicle dataset is in edit
    // (1) or not (0), and returns Rejected.
    RegistroFormularios::Temporal vehiculo("THVEHICULO", [&visto](QWidget*) {
        struct Vehiculo : QDialog {
            QString* visto;
            int exec() override {
                const TIBDataGet& v = DMTablas().FVehiculo;
                *visto = windowTitle() + "|" + v.fieldByName("CodigoFlota").asString() + "|" +
                         QString::number(int(v.state() == fb::DataSetState::Edit));
                return QDialog::Rejected;
            }
        };
        auto* v = new Vehiculo;
        v->visto = &visto;
        return v;
    });
    g->AlValidarRegistro(g);
    EXPECT_EQ(visto, "Datos Vehiculos ...|8|1");
    // After the dialog is rejected, the vehicle dataset is expected back in browse, not left in
    // edit.
    EXPECT_EQ(DMTablas().FVehiculo.state(), fb::DataSetState::Browse);
}

TEST_F(EmpresaDatosExtraVentas, InsercionEnPeriodoCerradoYPunteroDeLinea) {
    // With the accounts closed, inserting a header is refused with a message, and the header
    // dataset never leaves browse.
    f().Estado.CierreContable = QStringLiteral("Si");
    f().BCabVentas->InsertaLinea();
    EXPECT_EQ(mensajes->textos(), QStringList{"Contabilidad CERRADA ..."});
    EXPECT_EQ(m().FCabVentas.state(), fb::DataSetState::Browse);

    mensajes->limpia();
    m().FLinVentas.first();
    // On the first line, the command reports "1" as a message.
    Accion("Ver Puntero Linea")->trigger();
    EXPECT_EQ(mensajes->textos(), QStringList{"1"});
}

TEST_F(EmpresaDatosExtraVentas, FormaPagoDelAviso) {
    // The warning is given only when the option is "Si" and the two payment codes differ.
    EXPECT_TRUE(ventas::AvisaFormaPago("Si", 2, 1));
    EXPECT_FALSE(ventas::AvisaFormaPago("Si", 1, 1));
    EXPECT_FALSE(ventas::AvisaFormaPago("No", 2, 1));
    EXPECT_EQ(ventas::FormaPagoCliente(empresa.db(), 7), 1);
    // A customer code with no row gives 0.
    EXPECT_EQ(ventas::FormaPagoCliente(empresa.db(), 99), 0);
}

// The header saved through its grid with a new exchange rate: the lines with a currency price follow
// it (price = currency price / rate), a line without one keeps its price, and the totals follow.
TEST_F(EmpresaDatosExtraVentas, CambioGrabadoRepreciaLasLineasDeDivisa) {
    empresa.ejecuta("update LinVentas set PrecioDivisa = 10 where Documento = 2001 and Primario = 1");
    empresa.ejecuta("update LinVentas set PrecioDivisa = 0 where Documento = 2001 and Primario = 2");
    empresa.ejecuta("update CabVentas set Cambio = 1.2, Divisa = 2 where Documento = 2001");
    m().FCabVentas.refresh();
    // The remembered rate equals the stored 1.2, so the only change seen is the edit to 1.5 below.
    f().Estado.Anteriores.Cambio = 1.2;
    TIBDataGet& cab = m().FCabVentas;
    cab.edit();
    cab.fieldByName("Cambio").setFloat(1.5);
    // What the grid's save runs: the post, then the checks after a header is saved.
    f().Cabecera().GrabaCabecera();
    f().BCabVentas->AlValidarRegistro(f().BCabVentas);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(cab.state(), fb::DataSetState::Browse);
    // 10 / 1.5 = 6.666…, stored rounded to 6.67.
    EXPECT_DOUBLE_EQ(empresa.numero("select Precio from LinVentas where Primario = 1"), 6.67);
    // The amount uses the rounded price: 2 × 6.67 = 13.34.
    EXPECT_DOUBLE_EQ(empresa.numero("select Importe from LinVentas where Primario = 1"), 13.34);
    EXPECT_DOUBLE_EQ(empresa.numero("select Precio from LinVentas where Primario = 2"), 10);
    EXPECT_DOUBLE_EQ(empresa.numero("select Importes from TotVentas where Documento = 2001"), 23.34);
}

}  // namespace
