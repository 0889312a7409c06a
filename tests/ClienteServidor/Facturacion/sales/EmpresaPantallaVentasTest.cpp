// The sales document screen on a copy of the template company: its creation, the header list by
// invoice, lines and totals following the header, Esc by where the focus is, and closing while the
// special-price column is shown.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DeshacerFacturacion.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// The form with its print routine counted instead of run.
class FormaContada : public THALBARANESFACTURAS {
public:
    using THALBARANESFACTURAS::THALBARANESFACTURAS;
    // Counts calls of the print routine in place of printing.
    int impresiones = 0;

protected:
    // Escape on the lines would print, so the Escape tests can check it by this count.
    void ImprimeDesdeLineas() override { ++impresiones; }
};

// Tests of the sales screen; f() is the form the fixture creates.
class EmpresaPantallaVentasTest : public pruebas::ConPantallaVentas {
protected:
    // Three invoices and a delivery note not invoiced, each with lines.
    void Documentos() {
        InsertaCliente(7, "Siete");
        // All lines use this article, and each line amount is units times price.
        InsertaArticulo("AZ01", "Azulejo blanco 20x20", 12.5);
        InsertaCabecera(2001, "A00001", "F00001", 7);
        InsertaCabecera(2002, "A00002", "F00002", 7);
        InsertaCabecera(2003, "A00003", "F00003", 7);
        // A delivery note with no invoice, which the list by invoice leaves out.
        InsertaCabecera(2004, "A00004", "", 7);
        // Amounts per invoice: F00001 2 x 12.5 = 25; F00002 10 + 3 x 11 = 43; F00003 4 x 9.5 + 100
        // + 6 x 2.25 = 151.5.
        InsertaLinea(2001, 1, "AZ01", 2, 12.5);
        InsertaLinea(2002, 2, "AZ01", 1, 10);
        InsertaLinea(2002, 3, "AZ01", 3, 11);
        InsertaLinea(2003, 4, "AZ01", 4, 9.5);
        InsertaLinea(2003, 5, "AZ01", 1, 100);
        InsertaLinea(2003, 6, "AZ01", 6, 2.25);
    }
    TDMFactu& m() { return modulos->DMFactu(); }
    // Trimmed, so comparisons ignore padding spaces in the field.
    QString Cab(const char* campo) { return m().FCabVentas.fieldByName(QLatin1String(campo)).asString().trimmed(); }

    // Creates a new counting form through the fixture each time it is called and keeps a pointer
    // to it in contada_.
    FormaContada& Contada() {
        CreaFormulario([this] {
            contada_ = new FormaContada(ContextoPantalla(*modulos));
            return contada_;
        });
        return *contada_;
    }
    // The form on screen and active, so that the focus is real.
    void Muestra() {
        f().show();
        f().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f()));
    }
    void Foco(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        // Processes pending events so the focus change has taken effect before it is asserted.
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    FormaContada* contada_ = nullptr;
};

TEST_F(EmpresaPantallaVentasTest, CreaLosControlesConSusNombres) {
    // Each control must exist under its object name.
    for (const char* nombre : {"NDocumentos",
                               "CEstadoDocumento",
                               "SBFiltarDocumentos",
                               "SBCobrarDocumento",
                               "SPObservaciones",
                               "SBBuscarReferencias",
                               "SBInsertar",
                               "PCabVentas",
                               "BCabVentas",
                               "PLineas",
                               "TLineas",
                               "TExtra",
                               "TRecibos",
                               "TabNaviera",
                               "BLinVentas",
                               "EDenominacionArticulo",
                               "ETextoLinea",
                               "EActuales",
                               "EMinimos",
                               "PPie",
                               "BRecibos",
                               "MCAlbaranesFacturas"})
        EXPECT_NE(f().findChild<QWidget*>(QLatin1String(nombre)), nullptr) << nombre;
    EXPECT_EQ(f().windowTitle(), "Introducción Albaranes Facturas Ventas");
    EXPECT_EQ(f().PLineas->currentWidget(), f().TLineas);
    EXPECT_EQ(f().CEstadoDocumento->count(), 6);
    // Of the 6 document states, the second one is selected when the screen opens.
    EXPECT_EQ(f().CEstadoDocumento->currentIndex(), 1);
    EXPECT_TRUE(f().RDocumento->ProteccionDatos);
    EXPECT_EQ(m().FLinVentas.TipoTransaccion, ttNone);
    // Lines and totals are both details of the sales header dataset.
    EXPECT_EQ(m().FLinVentas.master(), &m().FCabVentas);
    EXPECT_EQ(m().FTotVentas.master(), &m().FCabVentas);
    for (const char* campo : {"IMPORTES", "BASE0", "BASE3", "IVA1", "RE3", "TOTALES", "LIQUIDO", "TOTALDIVISA"})
        EXPECT_TRUE(f().CamposPie.contains(QLatin1String(campo))) << campo;
    EXPECT_EQ(f().EtiquetasPie.value("BASE0")->text(), "Iva Exento");
    // The label of the second VAT rate comes from TituloIvaPie with the configured Iva2 and 18.
    EXPECT_EQ(f().EtiquetasPie.value("BASE2")->text(), THALBARANESFACTURAS::TituloIvaPie(TAp().Iva2, 18));
    EXPECT_TRUE(f().MCAlbaranesFacturas->Items.contains("Ajustar Iva 21-10"));
    // Any message shown fails the test and is printed joined with "|".
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

// The registry makes the screen with the context of the set the test made: the modules its parts
// work on are that set's own.
TEST_F(EmpresaPantallaVentasTest, ElRegistroLaHaceConElContextoDelJuego) {
    // Deleting the fixture's form clears Instancia(), so the registry below creates a fresh one.
    delete &f();
    ASSERT_EQ(THALBARANESFACTURAS::Instancia(), nullptr);
    RegistraTHALBARANESFACTURAS();
    // The registry creates the screen by class name. The unique_ptr deletes it at the end of the
    // test.
    std::unique_ptr<QWidget> w(RegistroFormularios::instancia().Crea(QStringLiteral("THALBARANESFACTURAS")));
    auto* forma = qobject_cast<THALBARANESFACTURAS*>(w.get());
    ASSERT_NE(forma, nullptr);
    EXPECT_EQ(&forma->Contexto().Factu(), &modulos->DMFactu());
    EXPECT_EQ(&forma->Contexto().Procesos(), &modulos->DMProcesos());
    EXPECT_EQ(&forma->Contexto().Conjuntos().FCabVentas, &modulos->DMFactu().FCabVentas);
}

TEST_F(EmpresaPantallaVentasTest, AjusteIva2012SoloEnEsePeriodo) {
    const QStringList menu{"Ver Lineas", "Ajuste Iva 2012", "Ajustar Iva 21-10"};
    // "Ajuste Iva 2012" is kept only for period 2012; every other entry is kept for any period.
    EXPECT_EQ(THALBARANESFACTURAS::EntradasMenuSegunPeriodo(menu, "2012"), menu);
    for (const char* periodo : {"2011", "2013", "2026"})
        EXPECT_EQ(THALBARANESFACTURAS::EntradasMenuSegunPeriodo(menu, periodo),
                  (QStringList{"Ver Lineas", "Ajustar Iva 21-10"}))
            << periodo;
    // The form's own menu lacks that entry, as it would for any period other than 2012.
    EXPECT_FALSE(f().MCAlbaranesFacturas->Items.contains("Ajuste Iva 2012"));
}

TEST_F(EmpresaPantallaVentasTest, AbreEnLaFacturaPedidaOEnLaUltima) {
    Documentos();
    const struct {
        const char* factura;
        const char* albaran;
        const char* esperada;  // Factura, or Albaran when the list goes by delivery note
        const char* columna;
    } casos[] = {{"F00002", "", "F00002", "Factura"},
                 {"", "", "F00003", "Factura"},
                 {"F00009", "", "", "Factura"},
                 {"", "A00004", "A00004", "Albaran"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.factura) + "/" + c.albaran);
        m().FacturaActual = QLatin1String(c.factura);
        m().AlbaranActual = QLatin1String(c.albaran);
        f().AbreCabecerasFactura();
        ASSERT_TRUE(m().FCabVentas.active());
        // An empty expected value marks the case where the list must be empty.
        if (*c.esperada == 0) {
            EXPECT_TRUE(m().FCabVentas.isEmpty());
            continue;
        }
        EXPECT_EQ(Cab(c.columna), QLatin1String(c.esperada));
    }
    // The list starts at the invoice asked for and goes on in order; the delivery note without
    // invoice is not in it.
    m().FacturaActual = QStringLiteral("F00001");
    f().AbreCabecerasFactura();
    QStringList facturas;
    // Walks the headers from the first and records each invoice.
    for (m().FCabVentas.first(); !m().FCabVentas.eof(); m().FCabVentas.next()) facturas << Cab("Factura");
    EXPECT_EQ(facturas, (QStringList{"F00001", "F00002", "F00003"}));
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

TEST_F(EmpresaPantallaVentasTest, LineasYTotalesSiguenALaCabecera) {
    Documentos();
    m().FacturaActual = QStringLiteral("F00001");
    f().AbreCabecerasFactura();
    f().RefrescaTotales();
    const struct {
        const char* factura;
        int lineas;
        double importe;
    } esperados[] = {{"F00001", 1, 25}, {"F00002", 2, 43}, {"F00003", 3, 151.5}};
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.factura);
        ASSERT_EQ(Cab("Factura"), QLatin1String(e.factura));
        TIBDataGet& lin = m().FLinVentas;
        // Moves to the last line before counting the lines.
        lin.last();
        EXPECT_EQ(lin.recordCount(), e.lineas);
        double suma = 0;
        for (lin.first(); !lin.eof(); lin.next()) {
            EXPECT_EQ(lin.fieldByName("Documento").asInteger(), m().FCabVentas.fieldByName("Documento").asInteger());
            suma += lin.fieldByName("Importe").asFloat();
        }
        EXPECT_DOUBLE_EQ(suma, e.importe);
        ASSERT_TRUE(m().FTotVentas.active());
        // Totals are matched to the header only when there is a totals row.
        if (!m().FTotVentas.isEmpty()) {
            EXPECT_EQ(m().FTotVentas.fieldByName("Documento").asInteger(),
                      m().FCabVentas.fieldByName("Documento").asInteger());
        }
        // Moves to the next header, which the lines and totals follow for the next case.
        m().FCabVentas.next();
    }
}

TEST_F(EmpresaPantallaVentasTest, EstadoDocumentoDeLosTotales) {
    Documentos();
    // Marks document 2002 as posted and collected before its totals are read.
    empresa.ejecuta("update TotVentas set Contabilizada = 'Si', Cobrada = 'Si' where Documento = 2002");
    m().FacturaActual = QStringLiteral("F00002");
    f().AbreCabecerasFactura();
    f().RefrescaTotales();
    auto* modelo = qobject_cast<QStandardItemModel*>(f().CEstadoDocumento->model());
    ASSERT_NE(modelo, nullptr);
    QStringList valores;
    // Items 1 to 5 carry their Yes/No value in UserRole; item 0 carries none.
    for (int i = 1; i < 6; ++i) valores << modelo->item(i)->data(Qt::UserRole).toString();
    EXPECT_EQ(valores, (QStringList{"No", "No", "Si", "Si", "No"}));
    EXPECT_FALSE(modelo->item(0)->data(Qt::UserRole).isValid());
}

TEST_F(EmpresaPantallaVentasTest, EscapeSegunDondeEsta) {
    Documentos();
    m().FacturaActual = QStringLiteral("F00002");
    const struct {
        const char* caso;
        const char* peluqueria;
        const char* foco;  // "lineas", "cabecera" or "estado"
        bool cabeceraEditada;
        int impresiones;
        bool cierra;
    } casos[] = {
        {"estado vuelve", "No", "estado", false, 0, false},
        {"cabecera editada cancela", "No", "cabecera", true, 0, false},
        {"cabecera cierra", "No", "cabecera", false, 0, true},
        {"lineas imprime", "No", "lineas", false, 1, false},
        {"lineas peluqueria vuelve", "Si", "lineas", false, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // TAp() is shared, so this setting is put back to "No" after the loop.
        TAp().Peluqueria = QLatin1String(c.peluqueria);
        // Each case works on a new form.
        FormaContada& forma = Contada();
        forma.AbreCabecerasFactura();
        Muestra();
        QWidget* foco = QLatin1String(c.foco) == QLatin1String("lineas")     ? static_cast<QWidget*>(forma.BLinVentas)
                        : QLatin1String(c.foco) == QLatin1String("cabecera") ? static_cast<QWidget*>(forma.BCabVentas)
                                                                             : forma.CEstadoDocumento;
        Foco(foco);
        // Puts the header in Edit, so Escape has an edit to cancel.
        if (c.cabeceraEditada) m().FCabVentas.edit();
        // Through the key preview, as the user presses it.
        const QPointer<FormaContada> viva(&forma);
        // Sent to the focused widget, so the form sees the key as a user press would deliver it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        // In every case the header ends in Browse, whether it was edited or not.
        EXPECT_EQ(m().FCabVentas.state(), fb::DataSetState::Browse);
        if (c.cierra) {
            // Closed, and freed by itself.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(viva.isNull());
        } else {
            EXPECT_EQ(forma.impresiones, c.impresiones);
            EXPECT_TRUE(forma.isVisible());
            // After Escape, focus always goes back to the header grid.
            EXPECT_EQ(QApplication::focusWidget(), forma.BCabVentas);
            // Hidden before the next case shows its own form.
            forma.hide();
        }
    }
    TAp().Peluqueria = QStringLiteral("No");
}

TEST_F(EmpresaPantallaVentasTest, EscapeEnOtraPaginaVuelveALineas) {
    for (QWidget* pagina : {f().TExtra, f().TRecibos, f().TabNaviera}) {
        f().PLineas->setCurrentWidget(pagina);
        // FormKeyDown reports Escape as handled on every other page and returns to the lines page.
        EXPECT_TRUE(f().FormKeyDown(Qt::Key_Escape));
        EXPECT_EQ(f().PLineas->currentWidget(), f().TLineas);
    }
}

TEST_F(EmpresaPantallaVentasTest, NoCierraConPrecioBVisible) {
    // The column is added first if the grid has none.
    if (f().BLinVentas->IndiceColumna("PrecioB") < 0) {
        f().BLinVentas->Columns.Add("PRECIOB", "Precio B");
        f().BLinVentas->RefrescaColumnas();
    }
    f().BLinVentas->MuestraColumna("PrecioB");
    Muestra();
    mensajes->limpia();
    // With the special-price column shown, close is refused and only the warning is shown.
    EXPECT_FALSE(f().close());
    EXPECT_TRUE(FormularioVivo());
    EXPECT_TRUE(f().isVisible());
    EXPECT_EQ(mensajes->textos(), QStringList{"Precio Especial Activado ..."});

    f().BLinVentas->OcultaColumna("PrecioB");
    // Once the column is hidden, the form closes.
    EXPECT_TRUE(f().close());
    EXPECT_FALSE(f().isVisible());
}

TEST_F(EmpresaPantallaVentasTest, AltaArticuloSinFichaNoDejaLaLineaValida) {
    // The first question is answered Cancel and the second Ok.
    mensajes->respuestas = {core::Respuesta::Cancel, core::Respuesta::Ok};
    QString codigo = "NUEVO1";
    EXPECT_FALSE(f().AltaArticuloInexistente(codigo));  // declined
    RegistroFormularios::Temporal sinFicha("THARTICULOS", {});
    // With THARTICULOS taken out of the registry, an accepted new article has no card to open.
    RegistroFormularios::instancia().Quita("THARTICULOS");
    EXPECT_FALSE(f().AltaArticuloInexistente(codigo));  // accepted, but the card is not there
    const QStringList textos = mensajes->textos();
    // Only the first and third texts are checked: the question and the not-available notice.
    ASSERT_GE(textos.size(), 3);
    EXPECT_EQ(textos[0], "Articulo No Existe, Desea Ud. darlo de Alta ...");
    EXPECT_EQ(textos[2], RegistroFormularios::TextoNoDisponible("THARTICULOS"));
    // The typed code stays as it was when no article is created.
    EXPECT_EQ(codigo, "NUEVO1");
}

// The open screen shows what the invoicing run did to the delivery note on it, and what its undo
// did, without a refresh by hand; a header being typed keeps what was typed.
TEST_F(EmpresaPantallaVentasTest, ElProcesoDeFacturacionSeVeEnLaPantallaAbierta) {
    // Customer 7, with the invoicing settings the run reads.
    empresa.ejecuta(
        "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, JuntaAlbaranes, "
        "JuntaReferencias, PermitirAlbaran, TipoFacturacion) "
        "values ('430000007', 7, 'CLI', 'Siete', 'No', 'Si', 'Si', '0')");
    // Two delivery notes of customer 7, A00001 and A00002, dated March 1 of the current period and
    // not yet invoiced.
    for (int doc : {3001, 3002})
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, FechaAlb, Codigo, Cliente, "
                                "FormaPago, Denominacion, Almacen) "
                                "values (%1, '%2', 'A0000%3', '%2-03-01', 7, '430000007', 1, 'Siete', 1)")
                            .arg(doc)
                            .arg(TAp().Periodo)
                            .arg(doc - 3000));
    // Reads note 3001's invoice number straight from the database.
    const QString enBase = "select trim(coalesce(Factura, '')) from CabVentas where Documento = 3001";
    m().FacturaActual = QString();
    m().AlbaranActual = QStringLiteral("A00001");
    f().AbreCabecerasFactura();
    ASSERT_EQ(Cab("Documento"), "3001");
    ASSERT_EQ(Cab("Factura"), "");

    TFiltroFacturacion filtro;
    filtro.Serie = "F";
    filtro.FechaFactura = "15/03";
    // Invoices series F on 15/03; two invoices are expected, one for each note.
    const TResultadoFacturacion r = FacturacionAlbaranes::ProcesaFacturacion(filtro);
    ASSERT_EQ(r.Facturas, 2);
    // The same note, now with its invoice number, as the database has it.
    EXPECT_EQ(Cab("Documento"), "3001");
    EXPECT_TRUE(r.Numeros.contains(Cab("Factura"))) << Cab("Factura").toStdString();
    EXPECT_EQ(Cab("Factura"), empresa.texto(enBase));

    // The undo of that invoice takes the number off the screen too.
    DeshacerFacturacion::CambiaMarcas(DMFactu().DataFactu, {3001}, 1);
    DeshacerFacturacion::DeshacerFacturas(DMFactu().DataFactu, TAp().Periodo, 1);
    EXPECT_EQ(empresa.texto(enBase), "");
    EXPECT_EQ(Cab("Documento"), "3001");
    EXPECT_EQ(Cab("Factura"), "");

    // A header being typed is not read again under the user's hands.
    TIBDataGet& cab = m().FCabVentas;
    // Puts the header in Edit with typed text before invoicing runs again.
    cab.edit();
    cab.fieldByName("Denominacion").setString("Tecleado");
    ASSERT_NO_THROW(FacturacionAlbaranes::ProcesaFacturacion(filtro));
    EXPECT_EQ(cab.state(), fb::DataSetState::Edit);
    EXPECT_EQ(Cab("Denominacion"), "Tecleado");
    // The database now has an invoice number, while the screen keeps the typed header.
    EXPECT_NE(empresa.texto(enBase), "");
    // Leaves Edit so the form ends in Browse.
    cab.cancel();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

TEST_F(EmpresaPantallaVentasTest, CapturaConDocumento) {
    Documentos();
    m().FacturaActual = QStringLiteral("F00003");
    f().AbreCabecerasFactura();
    f().RefrescaTotales();
    // A fixed size before the screen capture.
    f().resize(1280, 760);
    const QString fichero = pruebas::Captura(f(), "PantallaVentas");
    EXPECT_FALSE(fichero.isEmpty());
}

}  // namespace
