// A new user's first day on a new company, by keys and mouse only: the program's main window, the
// login dialog, the menus, the customer, supplier and article cards, a delivery note of two lines
// typed in the sales grid, the invoicing run and the invoice printed to PDF through the output
// dialog. The PDF must show what the database holds. Every dialog runs its own loop as on a screen;
// the test answers it as a person would, with the keys and the mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <deque>
#include <functional>

#include "ClienteServidor/Facturacion/FormasPrograma.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THPROVEEDORES.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/Programa.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/ClienteServidor/Facturacion/programa/PruebaPrograma.h"
#include "tests/support/PersonaPrueba.h"

namespace {

using namespace pruebas;

class EmpresaPrimerDiaVentas : public PruebaPrograma {
protected:
    void SetUp() override {
        Prepara(QTime(12, 0));
        PreparaPdf(QStringLiteral("FacturaPrimerDia"));
    }

    void PulsaMenu(const QString& superior, const QString& item) { pruebas::PulsaMenu(*ventana, superior, item); }
    template <class T>
    T* Hija() {
        return pruebas::Hija<T>(*ventana->AreaMdi);
    }
    // The masters list's navigator button for a new card.
    static QAbstractButton* Nuevo(THCONSULTAS& c) { return c.NFicheros->Boton(TIBNavegador::bnNuevo); }

    QStringList recorridas;
};

TEST_F(EmpresaPrimerDiaVentas, DelLoginAlPdfDeLaFactura) {
    // What a new company brings: the standard designs and the first user's warehouse.
    EXPECT_GT(Numero("select count(*) from DisenosDocumentos where Genero = 'Ventas' and Documento = 'Factura'"), 0);
    EXPECT_EQ(Texto("select Almacen from Usuarios where CodigoUsuarios = 1"), "1");
    // The company's own data, as the new-company step leaves it.
    const std::map<QString, QString> emisor{{"NombreEmpresa", "Talleres Ribera SL"},
                                            {"NifEmpresa", "B12345674"},
                                            {"DireccionEmpresa", "Avenida del Puerto 45"},
                                            {"PostalEmpresa", "46023"},
                                            {"PoblacionEmpresa", "Valencia"},
                                            {"ProvinciaEmpresa", "Valencia"}};
    for (const auto& [item, valor] : emisor)
        empresa.ejecuta(
            QString("update or insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '%1', "
                    "'%2' ) matching( Usuario, CodigoItem )")
                .arg(item, valor));
    // The company in the server folder, where the program looks on its first start.
    empresa.db().disconnect();
    ASSERT_TRUE(QFile::copy(empresa.ruta(), core::Carpetas::datos() + "EMPRESA26.FDB"));
    // The standard menu, as the program's first notice tells the user to choose; the modules as
    // the program makes them.
    {
        QSettings ini(TDMFactu::FicheroIniSistema(), fb::IniFile::format());
        ini.setValue("System/EdicionCompleta", "0");
    }
    modulos = std::make_unique<ModulosDatos>(Programa::TituloAplicacion());
    ventana = std::make_unique<THMENUFACTURACION>();
    ventana->resize(1024, 738);
    ventana->show();

    Persona persona;
    // The login: the password typed and Enter.
    persona.Cuando("THPALABRAPASO", [](QWidget* w) {
        auto* d = static_cast<THPALABRAPASO*>(w);
        Escribe(d->EPalabraPaso, "a");
        QTest::keyClick(d->EPalabraPaso, Qt::Key_Return);
    });
    ASSERT_TRUE(ventana->FormActivate()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_FALSE(persona.Pendiente()) << "el login no se mostró";
    EXPECT_EQ(TAp().CodigoUsuario, 1);
    EXPECT_EQ(ventana->MenuActual(), "MMenuFacturacion");
    QApplication::processEvents();
    EXPECT_FALSE(pruebas::Captura(*ventana, "PrimerDiaVentana").isEmpty());
    mensajes->limpia();

    // The customer: the masters list from the menu, a new card from its navigator.
    PulsaMenu("Ventas", "Clientes");
    THCONSULTAS* consultas = Hija<THCONSULTAS>();
    ASSERT_NE(consultas, nullptr) << mensajes->textos().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(NuevaFicha<THCLIENTES>(
        persona, Nuevo(*consultas),
        [](THCLIENTES& f) {
            EscribeCuenta(f, "1", "430000001", "Reformas Levante SL", "B98765432");
            Escribe(f.EDireccion, "Calle Mayor 12");
            Escribe(f.ECodigoPostal, "46001");
            QTest::keyClick(f.ECodigoPostal, Qt::Key_Tab);
            Escribe(f.EPoblacion, "Valencia");
        },
        20000));
    EXPECT_TRUE(persona.inesperadas.isEmpty()) << persona.inesperadas.join(" | ").toStdString() << " | "
                                               << mensajes->textos().join(" | ").toStdString();
    const QString cliente = Texto("select CodigoCuentas from Cuentas where Denominacion = 'Reformas Levante SL'");
    ASSERT_FALSE(cliente.isEmpty()) << mensajes->textos().join(" | ").toStdString();
    const QString numeroCliente = Texto("select Codigo from Cuentas where CodigoCuentas = '" + cliente + "'");
    // The first customer of the firm, as typed: number 1 on account 430000001.
    EXPECT_EQ(cliente, "430000001");
    EXPECT_EQ(numeroCliente, "1");
    EXPECT_EQ(Texto("select Nif from Cuentas where CodigoCuentas = '" + cliente + "'"), "B98765432");

    // The supplier, the same way from the purchases menu.
    PulsaMenu("Compras", "Proveedores");
    consultas = Hija<THCONSULTAS>();
    ASSERT_NE(consultas, nullptr);
    ASSERT_NO_FATAL_FAILURE(NuevaFicha<THPROVEEDORES>(persona, Nuevo(*consultas), [](THPROVEEDORES& f) {
        EscribeCuenta(f, "1", "400000001", "Suministros del Turia SA", "A46103834");
    }));
    const QString proveedor = Texto("select CodigoCuentas from Cuentas where Denominacion = 'Suministros del Turia SA'");
    ASSERT_FALSE(proveedor.isEmpty()) << mensajes->textos().join(" | ").toStdString();
    const QString numeroProveedor = Texto("select Codigo from Cuentas where CodigoCuentas = '" + proveedor + "'");

    // Two articles of that supplier, each with its price.
    PulsaMenu("Existencias", "Articulos");
    consultas = Hija<THCONSULTAS>();
    ASSERT_NE(consultas, nullptr);
    const struct {
        const char* codigo;
        const char* nombre;
        const char* precio;
    } articulos[] = {{"TOR6", "Tornillo hexagonal 6 mm", "0,35"}, {"PLA40", "Placa anclaje 40 mm", "12,75"}};
    for (const auto& a : articulos) {
        SCOPED_TRACE(a.codigo);
        ASSERT_NO_FATAL_FAILURE(NuevaFicha<THARTICULOS>(persona, Nuevo(*consultas), [&, a](THARTICULOS& f) {
            Escribe(f.ECodigo, a.codigo);
            QTest::keyClick(f.ECodigo, Qt::Key_Tab);
            Escribe(f.EDenominacion, a.nombre);
            QTest::keyClick(f.EDenominacion, Qt::Key_Tab);
            Escribe(f.ETarifas.first(), a.precio);
            QTest::keyClick(f.ETarifas.first(), Qt::Key_Tab);
            QTest::mouseClick(f.BAvPag1, Qt::LeftButton);
            Escribe(f.EProveedor1, numeroProveedor);
            QTest::keyClick(f.EProveedor1, Qt::Key_Tab);
        }));
        EXPECT_EQ(Texto(QString("select Denominacion from Articulos where CodigoArticulos = '%1'").arg(a.codigo)),
                  a.nombre)
            << mensajes->textos().join(" | ").toStdString();
    }
    mensajes->limpia();

    // The delivery note on the sales screen: a header and two lines typed in the grids with Enter.
    PulsaMenu("Ventas", "Albaranes y Facturas");
    auto* ventas = Hija<QWidget>();
    for (QMdiSubWindow* s : ventana->AreaMdi->subWindowList())
        if (s->widget()->inherits("THALBARANESFACTURAS")) ventas = s->widget();
    ASSERT_NE(ventas, nullptr);
    ASSERT_TRUE(ventas->inherits("THALBARANESFACTURAS"));
    auto* cab = ventas->findChild<TIBGridGet*>("BCabVentas");
    auto* lin = ventas->findChild<TIBGridGet*>("BLinVentas");
    auto* navegador = ventas->findChild<TIBNavegador*>("NDocumentos");
    ASSERT_TRUE(cab && lin && navegador);
    QTest::mouseClick(cab->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    cab->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(cab, Qt::Key_Insert);
    ASSERT_TRUE(cab->Insertando()) << mensajes->textos().join(" | ").toStdString();
    RecorreFila(*cab, {{"ALBARAN", "A"}, {"CODIGO", numeroCliente}, {"FECHADOCUMENTO", "0503"}}, QString(), &recorridas);
    ASSERT_FALSE(cab->Editando()) << mensajes->textos().join(" | ").toStdString();
    const QString documento = Texto("select max( Documento ) from CabVentas");
    ASSERT_FALSE(documento.isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(Texto("select Cliente from CabVentas where Documento = " + documento), cliente);
    // A customer like any other, not the counter customer: its name on the header, on screen and stored.
    ASSERT_TRUE(cab->DataSource() && cab->DataSource()->dataSet());
    EXPECT_EQ(cab->DataSource()->dataSet()->fieldByName("Denominacion").asString().trimmed(), "Reformas Levante SL");
    EXPECT_EQ(Texto("select Denominacion from CabVentas where Documento = " + documento), "Reformas Levante SL");
    const QString albaran = Texto("select Albaran from CabVentas where Documento = " + documento);
    EXPECT_TRUE(albaran.startsWith('A')) << albaran.toStdString();

    const struct {
        const char* articulo;
        const char* unidades;
    } lineas[] = {{"TOR6", "250"}, {"PLA40", "4"}};
    for (const auto& l : lineas) {
        SCOPED_TRACE(l.articulo);
        recorridas.clear();
        if (!lin->Insertando()) {
            lin->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(lin, Qt::Key_Insert);
        }
        ASSERT_TRUE(lin->Insertando()) << mensajes->textos().join(" | ").toStdString();
        // The last column's Enter saves the line and opens the next one.
        RecorreFila(*lin, {{"ARTICULO", l.articulo}, {"UNIDADES", l.unidades}}, "PARADA", &recorridas);
    }
    if (lin->Editando()) QTest::keyClick(lin->EditorCelda(), Qt::Key_Escape);
    EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = " + documento), 2)
        << mensajes->textos().join(" | ").toStdString();

    // The invoicing run from its form: the series and the date typed, then "Procesar".
    mensajes->limpia();
    persona.Cuando("THFACTURARALBARANESVENTAS", [](QWidget* w) {
        auto* f = static_cast<THFACTURARALBARANESVENTAS*>(w);
        Escribe(f->Serie, "F");
        Escribe(f->EFechaFactura, "0503");
        QTest::mouseClick(f->FBProcesar, Qt::LeftButton);
        QTest::mouseClick(f->FBVolver, Qt::LeftButton);
    });
    persona.Siempre("THCONFIRMARFACTURACIONVENTAS", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    PulsaMenu("Ventas", "Facturar Albaranes");
    ASSERT_TRUE(Espera([&] { return !persona.Pendiente() && !QApplication::activeModalWidget(); }));
    const QString factura = Texto("select Factura from CabVentas where Documento = " + documento);
    ASSERT_FALSE(factura.isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_TRUE(mensajes->textos().contains("1 Facturas Creadas ")) << mensajes->textos().join(" | ").toStdString();

    // The invoice printed from the sales screen, to PDF through the output dialog.
    mensajes->limpia();
    PulsaMenu("Ventas", "Albaranes y Facturas");
    const QString pdf = FuncionesFicheros::MisDocumentos() + "/FacturaPrimerDia.pdf";
    QFile::remove(pdf);
    // The cash-customer question ("Facturas Contado") is for the counter customer only; should it
    // come, it is noted and answered so that the print goes on and the rest is still checked.
    persona.Siempre("THCONTADO", [](QWidget* w) {
        if (auto* ok = w->findChild<QPushButton*>("BOk")) QTest::mouseClick(ok, Qt::LeftButton);
    });
    persona.Cuando("TSETUPIMPRESORA", [](QWidget* w) {
        auto* d = static_cast<TSETUPIMPRESORA*>(w);
        d->KPdf->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d->KPdf, Qt::Key_Space);
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    QTest::mouseClick(navegador->Boton(TIBNavegador::bnImprimir), Qt::LeftButton);
    ASSERT_TRUE(Espera([&] { return !persona.Pendiente() && !QApplication::activeModalWidget(); }, 20000))
        << persona.vistas.join(" | ").toStdString() << " / " << persona.inesperadas.join(" | ").toStdString() << " / "
        << mensajes->textos().join(" | ").toStdString() << " / "
        << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "-");
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString() << " | " << mensajes->textos().join(" | ").toStdString();
    EXPECT_TRUE(persona.inesperadas.isEmpty()) << persona.inesperadas.join(" | ").toStdString();
    EXPECT_FALSE(persona.vistas.contains("THCONTADO")) << persona.vistas.join(" | ").toStdString();
    EXPECT_EQ(Numero("select count(*) from Contado"), 0);
    EXPECT_EQ(Texto("select Denominacion from CabVentas where Documento = " + documento), "Reformas Levante SL");

    // The sales screen and the quotes screen as the user sees them on this first day.
    ventas->resize(1010, 640);
    EXPECT_FALSE(pruebas::Captura(*ventana, "PrimerDiaVentas").isEmpty());
    PulsaMenu("Pedidos", "Presupuestos Ventas");
    QWidget* presupuestos = nullptr;
    ASSERT_TRUE(Espera([&] {
        for (QMdiSubWindow* s : ventana->AreaMdi->subWindowList())
            if (s->widget()->inherits("THPEDIDOSVENTAS")) presupuestos = s->widget();
        return presupuestos != nullptr;
    })) << mensajes->textos().join(" | ").toStdString();
    EXPECT_FALSE(pruebas::Captura(*ventana, "PrimerDiaPresupuestos").isEmpty());

    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf, true);
    std::printf("%s\n", qPrintable(texto));
    // Issuer, customer, the two lines, the VAT and the total, as the database holds them.
    const auto Contiene = [&texto](const QString& que) {
        return texto.contains(que) ? ::testing::AssertionSuccess()
                                   : ::testing::AssertionFailure() << "falta \"" << que.toStdString() << "\"";
    };
    for (const char* item : {"NombreEmpresa", "NifEmpresa", "DireccionEmpresa", "PoblacionEmpresa"})
        EXPECT_TRUE(Contiene(Texto(QString("select ValorItem from Configuracion where Usuario = 'SYSDBA' and "
                                           "CodigoItem = '%1'")
                                       .arg(item))));
    // The customer: its number as the header holds it, its name and tax id as its card holds them.
    EXPECT_EQ(Texto("select Codigo from CabVentas where Documento = " + documento), numeroCliente);
    EXPECT_TRUE(QRegularExpression("Cliente\\s+" + numeroCliente + "\\b").match(texto).hasMatch());
    EXPECT_TRUE(Contiene(Texto("select Denominacion from CabVentas where Documento = " + documento)));
    EXPECT_TRUE(Contiene(Texto("select Nif from Cuentas where CodigoCuentas = '" + cliente + "'")));
    EXPECT_FALSE(texto.contains("CONTADO"));
    EXPECT_TRUE(Contiene(factura));
    for (const char* orden : {"min", "max"}) {
        const QString linea = QString(" from LinVentas where Primario = ( select %1( Primario ) from LinVentas where "
                                      "Documento = %2 )")
                                  .arg(orden, documento);
        EXPECT_TRUE(Contiene(Texto("select Denominacion" + linea)));
        EXPECT_TRUE(Contiene(Importe(Numero("select Precio" + linea))));
        EXPECT_TRUE(Contiene(Importe(Numero("select Importe" + linea))));
    }
    const QString tot = " from TotVentas where Documento = " + documento;
    for (int clase = 1; clase <= 3; ++clase) {
        const double base = Numero(QString("select Base%1").arg(clase) + tot);
        if (base == 0) continue;
        EXPECT_TRUE(Contiene(Importe(base)));
        EXPECT_TRUE(Contiene(Importe(Numero(QString("select Iva%1").arg(clase) + tot))));
    }
    EXPECT_TRUE(Contiene(Importe(Numero("select Totales" + tot))));
    // The page as a picture, for a person to look at.
    QTemporaryDir carpeta;
    const QStringList paginas = pruebas::PdfAPng(pdf, carpeta.path(), 80);
    ASSERT_EQ(paginas.size(), 1);
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("PrimerDiaFactura.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(paginas.first(), captura));
}

}  // namespace
