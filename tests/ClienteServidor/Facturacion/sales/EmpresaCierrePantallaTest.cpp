// Closing the sales document screen: typed work is saved or dropped only after the question, and what the
// screen's datasets hold uncommitted is rolled back, never committed, on close and when the form is
// freed without closing; only a command (Esc on a line being typed) saves it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"

namespace {

class EmpresaCierrePantalla : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        InsertaCliente(7, "Siete");
        InsertaArticulo("AZ01", "Azulejo blanco 20x20", 12.5);
        InsertaCabecera(2001, "A00001", "F00001", 7);
        // Numbered past what the line numbering hands out, so that a line saved here does not meet it.
        InsertaLinea(2001, 9001, "AZ01", 2, 12.5);
        Abre();
    }
    // The form on the invoice, on screen.
    void Abre() {
        CreaFormulario();
        m().FacturaActual = QStringLiteral("F00001");
        f().AbreCabecerasFactura();
        f().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
        mensajes->limpia();
    }
    TDMFactu& m() { return modulos->DMFactu(); }
    TIBDataGet& Cab() { return m().FCabVentas; }
    TIBDataGet& Lin() { return m().FLinVentas; }
    double Numero(const QString& sql) { return empresa.numero(sql); }
    // A row written in the lines' transaction and not committed, as a command that failed half-way
    // leaves it.
    void LineaSinConfirmar(int primario) {
        fb::Transaction& t = *Lin().transaction();
        if (!t.active()) t.start();
        fb::Statement q(t.database(), &t);
        q.setSql(
            "insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, Precio, "
            "PrecioA, Importe, Iva, TipoIva) values (:InPrimario, 2001, :InPeriodo, 'AZ01', 'Articulo AZ01', 5, "
            "12.5, 12.5, 62.5, 21, '2')");
        q.param("InPrimario").setInteger(primario);
        q.param("InPeriodo").setString(TAp().Periodo);
        q.execQuery();
        q.close();
    }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
};

// Closing with typing asks: Si saves it through the grid's own save (a refused save keeps the
// window), No drops it, Cancelar keeps the window with what was typed. Nothing typed: no question.
TEST_F(EmpresaCierrePantalla, CierreConTecleoGrabaDescartaOSeQueda) {
    const QString pregunta = PantallaDocumento::PreguntaCierre();
    enum class Trabajo { Nada, LineaVacia, CeldaTecleada, CampoLinea, Cabecera };
    using R = core::Respuesta;
    const struct {
        const char* caso;
        Trabajo trabajo;
        const char* celda;  // typed in the line's article cell
        R respuesta;
        bool pregunta, cierra;
        int lineas;            // lines of the invoice stored afterwards
        const char* suPedido;  // the header's stored SuPedido afterwards
    } casos[] = {
        {"nada pendiente", Trabajo::Nada, "", R::Cancel, false, true, 1, ""},
        {"linea abierta por la rejilla, sin teclear", Trabajo::LineaVacia, "", R::Cancel, false, true, 1, ""},
        {"celda tecleada sin pasar al campo, Cancelar", Trabajo::CeldaTecleada, "AZ0", R::Cancel, true, false, 1, ""},
        {"celda tecleada sin pasar al campo, No", Trabajo::CeldaTecleada, "AZ0", R::No, true, true, 1, ""},
        {"celda tecleada sin pasar al campo, Si", Trabajo::CeldaTecleada, "AZ01", R::Si, true, true, 2, ""},
        {"celda con un articulo que no existe, Si", Trabajo::CeldaTecleada, "ZZ99", R::Si, true, false, 1, ""},
        {"linea con un campo cambiado, Cancelar", Trabajo::CampoLinea, "", R::Cancel, true, false, 1, ""},
        {"linea con un campo cambiado, No", Trabajo::CampoLinea, "", R::No, true, true, 1, ""},
        {"cabecera editada, Cancelar", Trabajo::Cabecera, "", R::Cancel, true, false, 1, ""},
        {"cabecera editada, No", Trabajo::Cabecera, "", R::No, true, true, 1, ""},
        {"cabecera editada, Si", Trabajo::Cabecera, "", R::Si, true, true, 1, "PED-77"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (!FormularioVivo()) Abre();
        TIBGridGet& lin = *f().BLinVentas;
        TIBGridGet& cab = *f().BCabVentas;
        switch (c.trabajo) {
            case Trabajo::Nada: break;
            case Trabajo::LineaVacia: lin.InsertaLinea(); break;
            case Trabajo::CeldaTecleada: {
                lin.setFocus();
                lin.InsertaLinea();
                lin.SetSelectedIndex(lin.IndiceColumna("Articulo"));
                QApplication::processEvents();
                QWidget* editor = lin.EditorCelda();
                ASSERT_NE(editor, nullptr);
                QTest::keyClicks(editor, c.celda);
                ASSERT_EQ(lin.TextoEditor(), c.celda);
                break;
            }
            case Trabajo::CampoLinea:
                lin.InsertaLinea();
                Lin().fieldByName("Unidades").setFloat(3);
                break;
            case Trabajo::Cabecera:
                cab.EditaLinea();
                Cab().fieldByName("SuPedido").setString("PED-77");
                break;
        }
        mensajes->limpia();
        mensajes->respuestas = {c.respuesta};
        const bool cerrada = f().close();
        EXPECT_EQ(cerrada, c.cierra);
        if (c.pregunta) {
            ASSERT_FALSE(mensajes->mensajes.empty());
            EXPECT_EQ(mensajes->mensajes[0].texto, pregunta);
            EXPECT_EQ(mensajes->mensajes[0].botones, core::Botones::SiNoCancel);
            // Only a refused save says more.
            if (c.respuesta != R::Si || c.cierra) {
                EXPECT_EQ(mensajes->textos(), QStringList{pregunta});
            }
        } else {
            EXPECT_EQ(mensajes->textos(), QStringList{});
        }
        if (!c.cierra) {
            // Kept open with what was typed still there.
            ASSERT_TRUE(FormularioVivo());
            EXPECT_TRUE(f().TrabajoPendiente());
            if (c.trabajo == Trabajo::CeldaTecleada) {
                EXPECT_EQ(lin.Editando() ? lin.TextoEditor().trimmed() : QString(), c.celda);
            } else if (c.trabajo == Trabajo::CampoLinea) {
                EXPECT_DOUBLE_EQ(Lin().fieldByName("Unidades").asFloat(), 3);
            } else {
                EXPECT_EQ(Cab().fieldByName("SuPedido").asString(), "PED-77");
            }
            // Dropped by hand, so that the next case starts clean.
            mensajes->respuestas = {R::No};
            EXPECT_TRUE(f().close());
        } else {
            EXPECT_EQ(Cab().state(), fb::DataSetState::Browse);
            EXPECT_EQ(Lin().state(), fb::DataSetState::Browse);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(FormularioVivo());
        EXPECT_EQ(THALBARANESFACTURAS::Instancia(), nullptr);
        // What was stored: the saved typing, and nothing of the dropped one.
        EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 2001"), c.lineas);
        EXPECT_EQ(Texto("select coalesce(SuPedido, '') from CabVentas where Documento = 2001").trimmed(), c.suPedido);
        if (c.lineas == 2) {
            EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 2001 and Articulo = 'AZ01'"), 2);
            empresa.ejecuta("delete from LinVentas where Documento = 2001 and Primario <> 9001");
        }
        if (*c.suPedido) empresa.ejecuta("update CabVentas set SuPedido = null where Documento = 2001");
    }
}

// A row a command wrote in the lines' transaction and never committed (as one that failed half-way
// leaves it) is not made permanent by the close, nor by freeing the form at program end.
TEST_F(EmpresaCierrePantalla, LoNoConfirmadoSeDeshaceAlCerrarYAlLiberar) {
    for (const bool cerrando : {true, false}) {
        SCOPED_TRACE(cerrando ? "cierre" : "liberada sin cerrar");
        if (!FormularioVivo()) Abre();
        LineaSinConfirmar(99);
        if (cerrando) {
            EXPECT_TRUE(f().close());
            EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            delete &f();
        }
        EXPECT_FALSE(FormularioVivo());
        EXPECT_EQ(Numero("select count(*) from LinVentas where Primario = 99"), 0);
        EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 2001"), 1);
        // The dataset stays open for the next screen.
        EXPECT_TRUE(Lin().active());
    }
}

// Esc on a line being typed is the command that saves: the typing, once the user drops it, goes and
// what the lines' transaction held is committed, the lines open again.
TEST_F(EmpresaCierrePantalla, EscEnLineaTecleadaGrabaLoQueLaTransaccionTenia) {
    LineaSinConfirmar(98);
    f().BLinVentas->InsertaLinea();
    Lin().fieldByName("Unidades").setFloat(3);
    mensajes->respuestas = {core::Respuesta::No};
    ASSERT_TRUE(f().FormKeyDown(Qt::Key_Escape));
    EXPECT_EQ(Lin().state(), fb::DataSetState::Browse);
    EXPECT_TRUE(Lin().active());
    EXPECT_EQ(Numero("select count(*) from LinVentas where Primario = 98"), 1);
    EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 2001"), 2);
    EXPECT_EQ(mensajes->textos(), QStringList{PantallaDocumento::PreguntaCierre()});
}

}  // namespace
