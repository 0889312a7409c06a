// A new user's whole road on a new company, by keys and mouse only, from the program's first start:
// the set-up the program's own messages ask for (a payment method, the cash customer, a seller, the
// counter's series on the warehouse card), a delivery note invoiced and printed to PDF, a goods
// receipt and its invoice, a counter ticket charged and the day closed, and the customer's bill
// collected in part and then in full. Nothing is written to the database by the test; SQL only
// reads the rows at the end of each step. The standard menu is still chosen by writing the ini.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "ClienteServidor/Facturacion/FormasPrograma.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THPROVEEDORES.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/purchases/THFACTURARALBARANESCOMPRAS.h"
#include "ClienteServidor/Facturacion/sales/THDATOSTESORERIA.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/Programa.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "IBObjetos/core/Carpetas.h"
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
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/ClienteServidor/Facturacion/programa/PruebaPrograma.h"
#include "tests/support/PersonaPrueba.h"

namespace {

using namespace pruebas;

class EmpresaSegundoDia : public PruebaPrograma {
protected:
    void SetUp() override {
        Prepara(QTime(10, 0));
        PreparaPdf(QStringLiteral("FacturaSegundoDia"));
    }
    // What the program said since the last look, for a failure's text.
    std::string Dicho() const {
        return (mensajes->textos().join(" | ") + " / " + persona.inesperadas.join(" | ")).toStdString();
    }

    void Menu(const QStringList& ruta) { PulsaMenu(*ventana, ruta); }
    template <class T>
    T* Hija() {
        return pruebas::Hija<T>(*ventana->AreaMdi);
    }
    static QAbstractButton* Nuevo(THCONSULTAS& c) { return c.NFicheros->Boton(TIBNavegador::bnNuevo); }

    // A field of a card typed by its column, on its page.
    static void EscribeCampo(QWidget& forma, const QString& columna, const QString& texto) {
        QWidget* campo = CampoDe(forma, columna);
        ASSERT_NE(campo, nullptr) << columna.toStdString();
        MuestraPaginaDe(campo);
        Escribe(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    // A code-table card of the Tablas hub: the table chosen from its menu strip, the card opened
    // from the navigator (new or the current row), typed and saved from its "Fin" page.
    void FichaTabla(const QString& tabla, int boton, const std::function<void(FichaFamilia&)>& teclea) {
        Menu({"General", "Tablas"});
        THTABLAS* tablas = Hija<THTABLAS>();
        ASSERT_NE(tablas, nullptr) << Dicho();
        ASSERT_NO_FATAL_FAILURE(EligeProceso(*tablas->CMTablas, tabla)) << Dicho();
        persona.Cuando("FichaFamilia", [teclea](QWidget* w) {
            auto* f = static_cast<FichaFamilia*>(w);
            teclea(*f);
            MuestraPaginaDe(f->BGrabar);
            QTest::mouseClick(f->BGrabar, Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(PulsaBoton(tablas->NTablas->Boton(boton)));
        ASSERT_TRUE(EsperaCalma(persona)) << tabla.toStdString() << ": " << Dicho();
        tablas->parentWidget()->close();
    }

    // The steps of the day, each on from where the one before left the company.
    void PrimerArranque();
    void Fichas();
    void Tablas();
    void AlbaranFacturadoYPdf();
    void EntradaYFacturaCompras();
    void TicketYCierreDiario();
    void CobroParcialYTotal();

    Persona persona;
    QString cliente, contado, proveedor, factura, documento;
};

void EmpresaSegundoDia::PrimerArranque() {
    // The company the program builds on its first start, in the server folder where it looks.
    empresa.db().disconnect();
    ASSERT_TRUE(QFile::copy(empresa.ruta(), core::Carpetas::datos() + "EMPRESA26.FDB"));
    // The standard menu. The first start's notice tells the user to write this line into the
    // workstation's ini by hand; no window of the program offers the choice yet.
    {
        QSettings ini(TDMFactu::FicheroIniSistema(), fb::IniFile::format());
        ini.setValue("System/EdicionCompleta", "0");
    }
    modulos = std::make_unique<ModulosDatos>(Programa::TituloAplicacion());
    ventana = std::make_unique<THMENUFACTURACION>();
    ventana->resize(1024, 738);
    ventana->show();
    persona.Cuando("THPALABRAPASO", [](QWidget* w) {
        auto* d = static_cast<THPALABRAPASO*>(w);
        Escribe(d->EPalabraPaso, "a");
        QTest::keyClick(d->EPalabraPaso, Qt::Key_Return);
    });
    ASSERT_TRUE(ventana->FormActivate()) << Dicho();
    ASSERT_EQ(ventana->MenuActual(), "MMenuFacturacion");
    mensajes->limpia();
}

void EmpresaSegundoDia::Fichas() {
    // A payment method of one receipt at 30 days, for the customer who pays by bill.
    ASSERT_NO_FATAL_FAILURE(FichaTabla("Formas Pago", TIBNavegador::bnNuevo, [](FichaFamilia& f) {
        EscribeCampo(f, "CodigoFormasPago", "2");
        EscribeCampo(f, "Denominacion", "Recibo 30 días");
        EscribeCampo(f, "Dia01", "30");
        EscribeCampo(f, "Tanto01", "100");
    }));
    EXPECT_EQ(Texto("select Denominacion from FormasPago where CodigoFormasPago = 2"), "Recibo 30 días") << Dicho();

    Menu({"Ventas", "Clientes"});
    THCONSULTAS* consultas = Hija<THCONSULTAS>();
    ASSERT_NE(consultas, nullptr) << Dicho();
    // The customer who pays by bill, and the counter's cash customer.
    const struct {
        const char *codigo, *contable, *nombre, *nif, *forma;
    } clientes[] = {{"1", "430000001", "Reformas Levante SL", "B98765432", "Recibo 30 días"},
                    {"2", "430000002", "Clientes Contado", "", "Contado"}};
    for (const auto& c : clientes) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NO_FATAL_FAILURE(NuevaFicha<THCLIENTES>(
            persona, Nuevo(*consultas),
            [c](THCLIENTES& f) {
                EscribeCuenta(f, c.codigo, c.contable, c.nombre, c.nif);
                QWidget* forma = CampoDe(f, "FormaPago");
                ASSERT_NE(forma, nullptr);
                MuestraPaginaDe(forma);
                auto* combo = qobject_cast<QComboBox*>(forma);
                ASSERT_NE(combo, nullptr);
                EligeEnLista(*combo, c.forma);
                QTest::keyClick(combo, Qt::Key_Tab);
            },
            20000));
    }
    cliente = Texto("select CodigoCuentas from Cuentas where Denominacion = 'Reformas Levante SL'");
    contado = Texto("select CodigoCuentas from Cuentas where Denominacion = 'Clientes Contado'");
    ASSERT_EQ(cliente, "430000001") << Dicho();
    ASSERT_EQ(contado, "430000002") << Dicho();
    EXPECT_EQ(Texto("select FormaPago from Cuentas where CodigoCuentas = '430000001'"), "2") << Dicho();
    EXPECT_EQ(Texto("select FormaPago from Cuentas where CodigoCuentas = '430000002'"), "1") << Dicho();

    Menu({"Compras", "Proveedores"});
    consultas = Hija<THCONSULTAS>();
    ASSERT_NE(consultas, nullptr);
    ASSERT_NO_FATAL_FAILURE(NuevaFicha<THPROVEEDORES>(persona, Nuevo(*consultas), [](THPROVEEDORES& f) {
        EscribeCuenta(f, "1", "400000001", "Suministros del Turia SA", "A46103834");
    }));
    proveedor = Texto("select CodigoCuentas from Cuentas where Denominacion = 'Suministros del Turia SA'");
    ASSERT_EQ(proveedor, "400000001") << Dicho();

    Menu({"Existencias", "Articulos"});
    consultas = Hija<THCONSULTAS>();
    ASSERT_NE(consultas, nullptr);
    const struct {
        const char *codigo, *nombre, *precio;
    } articulos[] = {{"TOR6", "Tornillo hexagonal 6 mm", "0,35"}, {"PLA40", "Placa anclaje 40 mm", "12,75"}};
    for (const auto& a : articulos) {
        SCOPED_TRACE(a.codigo);
        ASSERT_NO_FATAL_FAILURE(NuevaFicha<THARTICULOS>(persona, Nuevo(*consultas), [a](THARTICULOS& f) {
            Escribe(f.ECodigo, a.codigo);
            QTest::keyClick(f.ECodigo, Qt::Key_Tab);
            Escribe(f.EDenominacion, a.nombre);
            QTest::keyClick(f.EDenominacion, Qt::Key_Tab);
            Escribe(f.ETarifas.first(), a.precio);
            QTest::keyClick(f.ETarifas.first(), Qt::Key_Tab);
            QTest::mouseClick(f.BAvPag1, Qt::LeftButton);
            Escribe(f.EProveedor1, "1");
            QTest::keyClick(f.EProveedor1, Qt::Key_Tab);
        }));
        EXPECT_EQ(Texto(QString("select Denominacion from Articulos where CodigoArticulos = '%1'").arg(a.codigo)),
                  a.nombre)
            << Dicho();
    }
    for (QMdiSubWindow* s : ventana->AreaMdi->subWindowList()) s->close();
    mensajes->limpia();
}

void EmpresaSegundoDia::Tablas() {
    // The counter's seller.
    ASSERT_NO_FATAL_FAILURE(FichaTabla("Representantes", TIBNavegador::bnNuevo, [](FichaFamilia& f) {
        EscribeCampo(f, "CodigoRepresentantes", "1");
        EscribeCampo(f, "Denominacion", "Lucia Mostrador");
    }));
    EXPECT_EQ(Texto("select Denominacion from Representantes where CodigoRepresentantes = 1"), "Lucia Mostrador")
        << Dicho();
    // The user's warehouse 1, as the counter's messages ask: its ticket and invoice series and the
    // cash customer's account.
    ASSERT_NO_FATAL_FAILURE(FichaTabla("Almacenes", TIBNavegador::bnModificar, [this](FichaFamilia& f) {
        EscribeCampo(f, "SerieTicketTPV", "T");
        EscribeCampo(f, "SerieFacturaTPV", "M");
        EscribeCampo(f, "CuentaTPV", contado);
    }));
    EXPECT_EQ(Texto("select SerieTicketTPV || '|' || SerieFacturaTPV || '|' || CuentaTPV from Almacenes where "
                    "CodigoAlmacenes = '1'"),
              "T|M|" + contado)
        << Dicho();
    mensajes->limpia();
}

void EmpresaSegundoDia::AlbaranFacturadoYPdf() {
    Menu({"Ventas", "Albaranes y Facturas"});
    QWidget* ventas = HijaDeClase(*ventana->AreaMdi, "THALBARANESFACTURAS");
    ASSERT_NE(ventas, nullptr) << Dicho();
    auto* cab = ventas->findChild<TIBGridGet*>("BCabVentas");
    auto* lin = ventas->findChild<TIBGridGet*>("BLinVentas");
    auto* navegador = ventas->findChild<TIBNavegador*>("NDocumentos");
    ASSERT_TRUE(cab && lin && navegador);
    QTest::mouseClick(cab->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    cab->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(cab, Qt::Key_Insert);
    ASSERT_TRUE(cab->Insertando()) << Dicho();
    RecorreFila(*cab, {{"ALBARAN", "A"}, {"CODIGO", "1"}, {"FECHADOCUMENTO", "0503"}}, QString());
    ASSERT_FALSE(cab->Editando()) << Dicho();
    documento = Texto("select max( Documento ) from CabVentas where Cliente = '" + cliente + "'");
    ASSERT_FALSE(documento.isEmpty()) << Dicho();
    const struct {
        const char *articulo, *unidades;
    } lineas[] = {{"TOR6", "250"}, {"PLA40", "4"}};
    for (const auto& l : lineas) {
        SCOPED_TRACE(l.articulo);
        if (!lin->Insertando()) {
            lin->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(lin, Qt::Key_Insert);
        }
        ASSERT_TRUE(lin->Insertando()) << Dicho();
        RecorreFila(*lin, {{"ARTICULO", l.articulo}, {"UNIDADES", l.unidades}}, "PARADA");
    }
    if (lin->Editando()) QTest::keyClick(lin->EditorCelda(), Qt::Key_Escape);
    ASSERT_EQ(Numero("select count(*) from LinVentas where Documento = " + documento), 2) << Dicho();

    // The invoicing run.
    mensajes->limpia();
    persona.Cuando("THFACTURARALBARANESVENTAS", [](QWidget* w) {
        auto* f = static_cast<THFACTURARALBARANESVENTAS*>(w);
        Escribe(f->Serie, "F");
        Escribe(f->EFechaFactura, "0503");
        QTest::mouseClick(f->FBProcesar, Qt::LeftButton);
        QTest::mouseClick(f->FBVolver, Qt::LeftButton);
    });
    persona.Siempre("THCONFIRMARFACTURACIONVENTAS", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    Menu({"Ventas", "Facturar Albaranes"});
    ASSERT_TRUE(EsperaCalma(persona)) << Dicho();
    factura = Texto("select Factura from CabVentas where Documento = " + documento);
    ASSERT_FALSE(factura.isEmpty()) << Dicho();

    // The invoice printed to PDF from the sales screen.
    mensajes->limpia();
    Menu({"Ventas", "Albaranes y Facturas"});
    const QString pdf = FuncionesFicheros::MisDocumentos() + "/FacturaSegundoDia.pdf";
    QFile::remove(pdf);
    persona.Cuando("TSETUPIMPRESORA", [](QWidget* w) {
        auto* d = static_cast<TSETUPIMPRESORA*>(w);
        d->KPdf->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d->KPdf, Qt::Key_Space);
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    QTest::mouseClick(navegador->Boton(TIBNavegador::bnImprimir), Qt::LeftButton);
    ASSERT_TRUE(EsperaCalma(persona, 20000)) << Dicho();
    EXPECT_TRUE(QFile::exists(pdf)) << Dicho();
    ventas->parentWidget()->close();
}

void EmpresaSegundoDia::EntradaYFacturaCompras() {
    mensajes->limpia();
    Menu({"Compras", "Albaranes y Entradas"});
    auto* compras = Hija<THALBARANESENTRADAS>();
    ASSERT_NE(compras, nullptr) << Dicho();
    QTableWidget* cab = compras->BCabCompras;
    const int fila = cab->rowCount() - 1;
    ASSERT_NO_FATAL_FAILURE(TecleaCelda(*cab, fila, compras->ColumnaCabecera("Codigo"), "1"));
    ASSERT_NO_FATAL_FAILURE(TecleaCelda(*cab, fila, compras->ColumnaCabecera("FechaDocumento"), "0503"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(Espera([&] { return Numero("select count(*) from CabCompras") == 1; }, 3000)) << Dicho();
    EXPECT_EQ(Texto("select Proveedor from CabCompras"), proveedor);

    QTableWidget* lin = compras->BLinCompras;
    ASSERT_NO_FATAL_FAILURE(TecleaCelda(*lin, 0, compras->ColumnaLinea("Articulo"), "PLA40"));
    ASSERT_NO_FATAL_FAILURE(TecleaCelda(*lin, 0, compras->ColumnaLinea("Unidades"), "10"));
    ASSERT_NO_FATAL_FAILURE(TecleaCelda(*lin, 0, compras->ColumnaLinea("Precio"), "7,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(Espera([&] { return Numero("select count(*) from LinCompras") == 1; }, 3000)) << Dicho();
    EXPECT_EQ(Numero("select Importe from LinCompras"), 75) << Dicho();
    compras->parentWidget()->close();

    // Its invoice: the purchase invoicing run with its series and date.
    mensajes->limpia();
    persona.Cuando("THFACTURARALBARANESCOMPRAS", [](QWidget* w) {
        auto* f = static_cast<THFACTURARALBARANESCOMPRAS*>(w);
        Escribe(f->Serie, "E");
        Escribe(f->EFechaEntrada, "0503");
        QTest::mouseClick(f->FBProcesar, Qt::LeftButton);
        QTest::mouseClick(f->FBVolver, Qt::LeftButton);
    });
    persona.Siempre("THCONFIRMARFACTURACIONCOMPRAS", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    Menu({"Compras", "Facturar Albaranes"});
    ASSERT_TRUE(EsperaCalma(persona)) << Dicho();
    EXPECT_FALSE(Texto("select Entrada from CabCompras").isEmpty()) << Dicho();
}

void EmpresaSegundoDia::TicketYCierreDiario() {
    mensajes->limpia();
    // The counter: an article typed and Enter, Escape to charge, the amount handed over and the
    // ticket validated; Escape on the empty counter closes it. The end-of-ticket window runs inside
    // the counter's Escape, so the counter is answered in one go.
    persona.Cuando("THMOSTRADOR", [](QWidget* w) {
        auto* m = static_cast<THMOSTRADOR*>(w);
        Escribe(m->EArticulo, "TOR6");
        QTest::keyClick(m->EArticulo, Qt::Key_Return);
        QTest::keyClicks(m->EArticulo, "PLA40");
        QTest::keyClick(m->EArticulo, Qt::Key_Return);
        Captura(*m, "SegundoDiaMostrador");
        QTest::keyClick(m->EArticulo, Qt::Key_Escape);
        if (m->isVisible()) QTest::keyClick(m->EArticulo, Qt::Key_Escape);
    });
    persona.Cuando("THFINTICKETS", [](QWidget* w) {
        auto* f = static_cast<THFINTICKETS*>(w);
        EXPECT_FALSE(f->EImporte->text().trimmed().isEmpty());
        Captura(*f, "SegundoDiaFinTicket");
        Escribe(f->EEntrega, "20");
        QTest::keyClick(f->EEntrega, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Menu({"Ventas", "Ventas Mostrador", "Introducciones"});
    const bool calma = EsperaCalma(persona, 30000);
    persona.Olvida();
    ASSERT_TRUE(calma) << Dicho();
    ASSERT_EQ(Numero("select count(*) from CabVentas where Ticket is not null"), 1) << Dicho();
    EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = ( select max( Documento ) from CabVentas "
                     "where Ticket is not null )"),
              2)
        << Dicho();

    // The daily closing: the counter's closing window, its general page, the tickets assigned up
    // to the day it proposes.
    mensajes->limpia();
    persona.Cuando("THCIERREDIARIOVENTAS", [](QWidget* w) {
        auto* c = static_cast<THCIERREDIARIOVENTAS*>(w);
        MuestraPaginaDe(c->BCierreDiaAnterior);
        // The day it proposes: today, from six in the morning on.
        EXPECT_EQ(c->DiaCierre->date(), QDate(2026, 3, 5));
        QTest::mouseClick(c->BCierreDiaAnterior, Qt::LeftButton);
        QTest::mouseClick(c->BSalir, Qt::LeftButton);
    });
    Menu({"Ventas", "Pagos Mostrador"});
    ASSERT_TRUE(EsperaCalma(persona, 20000)) << Dicho();
    EXPECT_FALSE(Texto("select Factura from CabVentas where Ticket is not null").isEmpty()) << Dicho();
}

void EmpresaSegundoDia::CobroParcialYTotal() {
    // The invoice's bill: 30 days after the invoice, for its whole total.
    const double total = Numero("select Totales from TotVentas where Documento = " + documento);
    ASSERT_GT(total, 0);
    ASSERT_EQ(Numero("select count(*) from Tesoreria where Factura = '" + factura + "' and Tercero = '" + cliente + "'"),
              1)
        << "sin recibo de la factura " << factura.toStdString() << ": " << Dicho();
    EXPECT_EQ(Numero("select Cobro from Tesoreria where Factura = '" + factura + "'"), total);
    EXPECT_EQ(Numero("select count(*) from Tesoreria where Factura = '" + factura + "' and Vencimiento = '2026-04-04'"),
              1);

    // Collections: the pending bills searched, 50,00 collected in part, the rest in full.
    const auto Cobra = [&](const char* boton, const QString& importe) {
        persona.Cuando("THCOBROPAGO", [boton](QWidget* w) {
            auto* f = static_cast<THCOBROPAGO*>(w);
            QTest::mouseClick(f->BBuscarCobros, Qt::LeftButton);
            f->BCobroPendiente->setFocus(Qt::MouseFocusReason);
            if (QString(boton) == "ToolButton4") QTest::keyClick(f->BCobroPendiente, Qt::Key_Space);
            // The treasury-data dialog runs inside the click; then the window is left.
            QTest::mouseClick(f->findChild<QToolButton*>(boton), Qt::LeftButton);
            if (f->isVisible()) QTest::keyClick(f, Qt::Key_Escape);
        });
        persona.Cuando("THDATOSTESORERIA", [importe](QWidget* w) {
            auto* d = static_cast<THDATOSTESORERIA*>(w);
            Escribe(d->EFecha, "05/03/26");
            Escribe(d->ETesoreria, "570000001");
            if (!importe.isEmpty()) Escribe(d->ECobradoPagado, importe);
            QTest::mouseClick(d->BOk, Qt::LeftButton);
        });
        Menu({"Ventas", "Cobros"});
        const bool calma = EsperaCalma(persona, 20000);
        persona.Olvida();
        return calma;
    };
    mensajes->limpia();
    ASSERT_TRUE(Cobra("BCobroParcial", "50")) << Dicho();
    EXPECT_EQ(Numero("select sum( Cobrado ) from Tesoreria where Factura = '" + factura + "'"), 50) << Dicho();
    mensajes->limpia();
    ASSERT_TRUE(Cobra("ToolButton4", QString())) << Dicho();
    EXPECT_DOUBLE_EQ(Numero("select sum( Cobrado ) from Tesoreria where Factura = '" + factura + "'"), total)
        << Dicho();
    EXPECT_EQ(Numero("select count(*) from Tesoreria where Factura = '" + factura + "' and Cobrado is null"), 0);
}

// Off until the road runs through: the "General" menu does not open on its click, and the
// customer's bill comes only with the posting window, which is not built yet.
TEST_F(EmpresaSegundoDia, DISABLED_DelPrimerArranqueAlCobroDelRecibo) {
    ASSERT_NO_FATAL_FAILURE(PrimerArranque());
    ASSERT_NO_FATAL_FAILURE(Fichas());
    // Each step below goes on from the company as the one before left it; a step that fails says
    // why and the next still runs, so that one run shows every step the user is stopped at.
    Tablas();
    AlbaranFacturadoYPdf();
    EntradaYFacturaCompras();
    TicketYCierreDiario();
    CobroParcialYTotal();
}

}  // namespace
