// The sales document screen driven with keys and the mouse, as a user types on it: Esc and a click
// that leaves a typed header or line ask before dropping it, the order reference of a header, the
// current cell drawn, and a document typed whole that takes its customer's payment method, shows
// again in a new screen and stores its total with VAT to the cent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ClientesVentas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

using R = core::Respuesta;

class EmpresaTecleoVentas : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        empresa.ejecuta("insert into FormasPago (CodigoFormasPago, Denominacion) values (5, 'Recibo 30 dias')");
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago, "
                        "PermitirAlbaran) values ('430000007', 7, 'CLI', 'Siete', 5, 'Si')");
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, PermitirAlbaran) "
                        "values ('430000008', 8, 'CLI', 'Ocho sin forma de pago', 'Si')");
        InsertaArticulo("AZ01", "Azulejo blanco 20x20", 11.46);
        InsertaCabecera(2001, "A00001", "F00001", 7);
        InsertaLinea(2001, 9001, "AZ01", 2, 11.46);
    }

    TDMFactu& m() { return modulos->DMFactu(); }
    TIBDataGet& Cab() { return m().FCabVentas; }
    TIBDataGet& Lin() { return m().FLinVentas; }
    TIBGridGet& cab() { return *f().BCabVentas; }
    TIBGridGet& lin() { return *f().BLinVentas; }
    QString Texto(const QString& sql) { return empresa.texto(sql).trimmed(); }
    double Numero(const QString& sql) { return empresa.numero(sql); }

    // A new screen on the invoice, on screen and active so that the focus and the clicks are real.
    void Abre() {
        CreaFormulario();
        m().FacturaActual = QStringLiteral("F00001");
        m().AlbaranActual = QString();
        f().AbreCabecerasFactura();
        f().resize(1280, 760);
        f().show();
        f().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f()));
        mensajes->limpia();
    }
    void Foco(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    static QWidget* Enfocado() { return QApplication::focusWidget(); }
    static void Pulsa(int tecla) {
        QTest::keyClick(Enfocado(), static_cast<Qt::Key>(tecla));
        QApplication::processEvents();
    }
    // The open cell's text replaced by what is typed, key by key.
    static void Escribe(TIBGridGet& g, const QString& texto) {
        if (auto* e = qobject_cast<QLineEdit*>(g.EditorCelda())) e->selectAll();
        QTest::keyClicks(Enfocado(), texto);
    }
    static QString Columna(const TIBGridGet& g) {
        const fb::Field* c = g.SelectedField();
        return c ? c->name().toUpper() : QString();
    }
    // Enter column after column of the row being typed until the grid stands on that column; false
    // when the row ended (saved) or was refused on the way.
    bool HastaColumna(TIBGridGet& g, const QString& columna) {
        for (int i = 0; i < 80 && g.Editando(); ++i) {
            if (Columna(g) == columna) return true;
            Pulsa(Qt::Key_Return);
        }
        return g.Editando() && Columna(g) == columna;
    }
    // Into the header in hand by Enter, then onto the first number, typed anew.
    void EditaCabeceraTecleando(const QString& albaran) {
        Foco(&cab());
        Pulsa(Qt::Key_Return);
        ASSERT_TRUE(cab().Editando());
        ASSERT_EQ(Columna(cab()), "ALBARAN");
        Escribe(cab(), albaran);
        ASSERT_EQ(cab().TextoEditor(), albaran);
    }
    // A new line with an article typed in its cell, not yet confirmed.
    void LineaTecleando(const QString& articulo) {
        Foco(&lin());
        lin().InsertaLinea();
        lin().SetSelectedIndex(lin().IndiceColumna("Articulo"));
        QApplication::processEvents();
        ASSERT_NE(lin().EditorCelda(), nullptr);
        Foco(lin().EditorCelda());
        QTest::keyClicks(Enfocado(), articulo);
        ASSERT_EQ(lin().TextoEditor(), articulo);
    }
};

// Esc on a header or a line with something typed asks as the close does: Cancelar stays with the
// typing, No drops it, Si saves it. A line opened and left untouched goes unasked.
TEST_F(EmpresaTecleoVentas, EscapePreguntaAntesDeDejarLoTecleado) {
    const QString pregunta = PantallaDocumento::PreguntaCierre();
    const struct {
        const char* caso;
        bool cabecera;  // typed in the header (else in a new line)
        R respuesta;
        bool sigue;           // still being typed afterwards
        const char* albaran;  // the header's stored delivery note afterwards
        int lineas;           // lines of the document stored afterwards
    } casos[] = {
        {"cabecera, Cancelar", true, R::Cancel, true, "A00001", 1},
        {"cabecera, No", true, R::No, false, "A00001", 1},
        {"cabecera, Si", true, R::Si, false, "A00009", 1},
        {"linea, Cancelar", false, R::Cancel, true, "A00001", 1},
        {"linea, No", false, R::No, false, "A00001", 1},
        {"linea, Si", false, R::Si, false, "A00001", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Abre();
        if (c.cabecera)
            EditaCabeceraTecleando("A00009");
        else
            LineaTecleando("AZ01");
        TIBGridGet& g = c.cabecera ? cab() : lin();
        mensajes->limpia();
        mensajes->respuestas = {c.respuesta};
        Pulsa(Qt::Key_Escape);
        ASSERT_FALSE(mensajes->mensajes.empty());
        EXPECT_EQ(mensajes->mensajes[0].texto, pregunta);
        EXPECT_EQ(mensajes->mensajes[0].botones, core::Botones::SiNoCancel);
        EXPECT_TRUE(f().isVisible());
        if (c.sigue) {
            EXPECT_TRUE(g.Editando());
            EXPECT_EQ(g.TextoEditor(), c.cabecera ? "A00009" : "AZ01");
            mensajes->respuestas = {R::No};
            Pulsa(Qt::Key_Escape);
        }
        EXPECT_EQ(Cab().state(), fb::DataSetState::Browse);
        EXPECT_FALSE(f().TrabajoPendiente());
        EXPECT_EQ(Texto("select Albaran from CabVentas where Documento = 2001"), c.albaran);
        EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 2001"), c.lineas);
        empresa.ejecuta("delete from LinVentas where Documento = 2001 and Primario <> 9001");
        empresa.ejecuta("update CabVentas set Albaran = 'A00001' where Documento = 2001");
    }
    // Nothing typed: Esc drops the line the grid opened, unasked.
    Abre();
    Foco(&lin());
    lin().InsertaLinea();
    mensajes->limpia();
    Pulsa(Qt::Key_Escape);
    EXPECT_EQ(Lin().state(), fb::DataSetState::Browse);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

// A line being typed when the header grid is clicked is no longer dropped unasked: Cancelar keeps it
// (and the click moves nothing), No drops it, Si saves it.
TEST_F(EmpresaTecleoVentas, PulsarLaCabeceraConUnaLineaTecleadaPregunta) {
    const QString pregunta = PantallaDocumento::PreguntaCierre();
    const struct {
        const char* caso;
        R respuesta;
        bool sigue;
        int lineas;
    } casos[] = {
        {"Cancelar", R::Cancel, true, 1},
        {"No", R::No, false, 1},
        {"Si", R::Si, false, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Abre();
        LineaTecleando("AZ01");
        mensajes->limpia();
        mensajes->respuestas = {c.respuesta};
        const QRect celda = cab().visualRect(cab().model()->index(0, cab().IndiceColumna("Denominacion")));
        QTest::mouseClick(cab().viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(mensajes->textos().value(0), pregunta);
        if (c.sigue) {
            EXPECT_TRUE(lin().Editando());
            EXPECT_EQ(lin().TextoEditor(), "AZ01");
            EXPECT_TRUE(Enfocado() == &lin() || lin().isAncestorOf(Enfocado()));
            EXPECT_EQ(Cab().fieldByName("Documento").asInteger(), 2001);
            mensajes->respuestas = {R::No};
            Pulsa(Qt::Key_Escape);
        } else {
            EXPECT_FALSE(lin().Editando() && !lin().LineaNuevaIntacta());
        }
        f().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 2001"), c.lineas);
        empresa.ejecuta("delete from LinVentas where Documento = 2001 and Primario <> 9001");
    }
}

// The order a header comes from is an order that exists, or none: a number of no order is refused
// in its cell with a message and never stored.
TEST_F(EmpresaTecleoVentas, ElPedidoDeLaCabeceraEsUnoQueExiste) {
    empresa.ejecuta("insert into CabPedidosVentas (Documento, Pedido, Codigo, Cliente, Denominacion) "
                    "values (501, 'P00001', 7, '430000007', 'Siete')");
    const struct {
        const char* tecleado;
        bool valido;
        const char* guardado;
    } casos[] = {
        {"100000", false, ""},
        {"P00002", false, ""},
        {"P00001", true, "P00001"},
        {"", true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        Abre();
        Foco(&cab());
        Pulsa(Qt::Key_Return);
        ASSERT_TRUE(HastaColumna(cab(), "PEDIDO")) << mensajes->textos().join(" | ").toStdString();
        mensajes->limpia();
        Escribe(cab(), c.tecleado);
        if (!c.valido && QLatin1String(c.tecleado) == QLatin1String("100000")) {
            EXPECT_FALSE(pruebas::Captura(f(), "VentasPedidoTecleado").isEmpty());
        }
        Pulsa(Qt::Key_Return);
        if (c.valido) {
            EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
            // On to the end of the row, which saves it.
            for (int i = 0; i < 80 && cab().Editando(); ++i) Pulsa(Qt::Key_Return);
            EXPECT_FALSE(cab().Editando());
        } else {
            EXPECT_EQ(mensajes->textos(), QStringList{"Pedido No Valido"});
            EXPECT_TRUE(cab().Editando());
            EXPECT_EQ(Columna(cab()), "PEDIDO");
            mensajes->respuestas = {R::No};
            Pulsa(Qt::Key_Escape);
            EXPECT_FALSE(cab().Editando());
        }
        EXPECT_EQ(Texto("select coalesce(Pedido, '') from CabVentas where Documento = 2001"), c.guardado);
        empresa.ejecuta("update CabVentas set Pedido = null where Documento = 2001");
    }
}

// Browsing the header grid with the focus on it, its current cell is drawn as selected.
TEST_F(EmpresaTecleoVentas, LaCeldaActualDeLaCabeceraSeDibuja) {
    Abre();
    Foco(&cab());
    ASSERT_FALSE(cab().Editando());
    const QModelIndex actual = cab().currentIndex();
    ASSERT_TRUE(actual.isValid());
    const QImage imagen = cab().viewport()->grab().toImage();
    const QRect celda = cab().visualRect(actual);
    const QColor color = imagen.pixelColor(celda.center().x(), celda.top() + 2);
    // The style may shade the selection: near the highlight colour, not the plain background.
    const QColor resalte = cab().palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_LT(std::abs(color.red() - resalte.red()) + std::abs(color.green() - resalte.green()) +
                  std::abs(color.blue() - resalte.blue()),
              24);
    // Another cell of the row is not.
    const QRect otra = cab().visualRect(cab().model()->index(actual.row(), actual.column() + 1));
    EXPECT_NE(imagen.pixelColor(otra.center().x(), otra.top() + 2).rgb(), color.rgb());
    EXPECT_FALSE(pruebas::Captura(f(), "VentasCeldaActual").isEmpty());
}

// A delivery note typed whole with keys: the new header takes its customer's payment method with
// the column hidden, a customer without one is still a customer, both documents are listed by a
// screen opened afterwards, and the line's total with VAT is stored to the cent of its total.
TEST_F(EmpresaTecleoVentas, UnAlbaranTecleadoTomaLaFormaDePagoYSuTotalConIva) {
    const struct {
        int cliente;
        const char* formaPago;
    } casos[] = {{7, "5"}, {8, ""}};
    QStringList albaranes;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cliente);
        Abre();
        Foco(&cab());
        Pulsa(Qt::Key_Insert);
        ASSERT_TRUE(cab().Insertando());
        ASSERT_TRUE(HastaColumna(cab(), "ALBARAN"));
        Escribe(cab(), "A");
        Pulsa(Qt::Key_Return);
        ASSERT_TRUE(HastaColumna(cab(), "CODIGO")) << mensajes->textos().join(" | ").toStdString();
        Escribe(cab(), QString::number(c.cliente));
        Pulsa(Qt::Key_Return);
        for (int i = 0; i < 80 && cab().Editando(); ++i) Pulsa(Qt::Key_Return);
        ASSERT_FALSE(cab().Editando()) << mensajes->textos().join(" | ").toStdString();
        const QString documento = Cab().fieldByName("Documento").asString();
        albaranes << Cab().fieldByName("Albaran").asString().trimmed();
        // The header's save goes on to a new line.
        ASSERT_TRUE(lin().Insertando());
        bool tecleado = false;
        for (int i = 0; i < 80 && lin().Editando() && !(tecleado && lin().LineaNuevaIntacta()); ++i) {
            const QString col = Columna(lin());
            if (col == "ARTICULO" && !tecleado) {
                Escribe(lin(), "AZ01");
                tecleado = true;
            } else if (col == "UNIDADES") {
                Escribe(lin(), "6");
            } else if (col == "PRECIO") {
                Escribe(lin(), "11,46");
            }
            Pulsa(Qt::Key_Return);
        }
        ASSERT_TRUE(tecleado);
        Pulsa(Qt::Key_Escape);
        const QString donde = " where Documento = " + documento;
        EXPECT_EQ(Texto("select coalesce(cast(FormaPago as varchar(9)), '') from CabVentas" + donde), c.formaPago);
        EXPECT_EQ(Texto("select Codigo from CabVentas" + donde), QString::number(c.cliente));
        EXPECT_EQ(Numero("select count(*) from LinVentas" + donde), 1);
        EXPECT_DOUBLE_EQ(Numero("select Total from LinVentas" + donde), 83.20);
        EXPECT_DOUBLE_EQ(Numero("select TotalIvaIncluido from TotVentas" + donde), 83.20);
        f().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A screen opened afterwards (a restart, another workstation) lists both notes.
    CreaFormulario();
    m().FacturaActual = QString();
    m().AlbaranActual = albaranes.first();
    f().AbreCabecerasFactura();
    QStringList listados;
    for (Cab().first(); !Cab().eof(); Cab().next()) listados << Cab().fieldByName("Albaran").asString().trimmed();
    for (const QString& a : albaranes) EXPECT_TRUE(listados.contains(a)) << a.toStdString();
    // With the payment-method column in use, the customer without one is read all the same, not
    // taken for a customer to create.
    const auto sinForma = ClientesVentas::LeeCliente(m().DataFactu, 8, true);
    ASSERT_TRUE(sinForma.has_value());
    EXPECT_EQ(sinForma->Denominacion, "Ocho sin forma de pago");
    EXPECT_TRUE(sinForma->MedioPago.isEmpty());
}

}  // namespace
