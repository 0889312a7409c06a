// The goods-receipt screen's keys on a company copy, as a user types: a new header goes column by
// column and is saved by whichever key ends it, a refused save says why and keeps the typing, Esc
// on a typed row asks before anything is dropped, a line in edit survives a click on the headers,
// and the invoicing run's entry number shows on the open screen at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/purchases/THFACTURARALBARANESCOMPRAS.h"
#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTeclasEntradasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        RegistraFormasCompras();
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) "
                                "values ('400000001', 1, 'PRO', 'Proveedor Uno', '%1')")
                            .arg(periodo));
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                " values( 'A1', 'Tornillo', 'Si', '%1' )")
                            .arg(periodo));
    }

    // A delivery note of supplier 1 without lines, as a run or another workstation leaves it.
    void Nota(int Documento, const QString& Albaran) {
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, FechaAlb, Codigo, Proveedor, "
                                "Denominacion, FormaPago, Almacen) values (%1, '%2', '%3', '%2-03-01', 1, "
                                "'400000001', 'Proveedor Uno', 0, 1)")
                            .arg(Documento)
                            .arg(periodo, Albaran));
    }

    static QWidget* Editor(QTableWidget* t) {
        for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Types into the current cell as a user does: the first key opens the editor, the rest go to it;
    // the cell stays open.
    static void Escribe(QTableWidget* t, const QString& texto) {
        t->setFocus();
        QTest::keyClicks(t, texto.left(1));
        QWidget* e = Editor(t);
        ASSERT_NE(e, nullptr) << "no editor opened";
        QTest::keyClicks(e, texto.mid(1));
    }
    // A key where the user has it: the open cell, else the grid.
    static void Pulsa(QTableWidget* t, Qt::Key tecla, const QString& texto = {}) {
        QWidget* e = Editor(t);
        QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QKeyEvent s(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(e ? e : t, &p);
        QApplication::sendEvent(e ? e : t, &s);
        QCoreApplication::processEvents();
    }
    // The new header typed by keys from its first visible number column: the number's series,
    // Enter up to the supplier's column, the supplier, all with the cell left open.
    void TecleaCabecera(THALBARANESENTRADAS& f, const QString& Codigo) {
        QTableWidget* cab = f.BCabCompras;
        const int fila = cab->rowCount() - 1;
        const int numero = f.ColumnaCabecera(cab->isColumnHidden(f.ColumnaCabecera("Albaran")) ? "Entrada" : "Albaran");
        cab->setFocus();
        cab->setCurrentCell(fila, numero);
        Escribe(cab, "A");
        for (int i = 0; i < 10 && cab->currentColumn() != f.ColumnaCabecera("Codigo"); ++i) Pulsa(cab, Qt::Key_Return);
        ASSERT_EQ(cab->currentColumn(), f.ColumnaCabecera("Codigo")) << "Enter did not walk the columns";
        if (!Codigo.isEmpty()) Escribe(cab, Codigo);
    }
    int Filas(const char* tabla) { return empresa.numero(QString("select count(*) from %1").arg(tabla)); }

    QString periodo;
};

TEST_F(EmpresaTeclasEntradasTest, LaCabeceraNuevaSeGrabaConLaTeclaQueLaTermina) {
    THALBARANESENTRADAS f;
    f.AjustaPantalla();  // the columns of a new company's options
    f.show();
    QTableWidget* cab = f.BCabCompras;
    const auto hastaElFinal = [&](Qt::Key tecla, const QString& texto) {
        const int antes = Filas("CabCompras");
        for (int i = 0; i < cab->columnCount() && Filas("CabCompras") == antes && mensajes->mensajes.empty(); ++i)
            Pulsa(cab, tecla, texto);
    };
    struct Caso {
        const char* como;
        std::function<void()> termina;
    };
    const Caso casos[] = {
        {"Intro", [&] { hastaElFinal(Qt::Key_Return, "\r"); }},
        {"+", [&] { hastaElFinal(Qt::Key_Plus, "+"); }},
        {"Fin", [&] { Pulsa(cab, Qt::Key_End); }},
        {"Abajo", [&] { Pulsa(cab, Qt::Key_Down); }},
        {"Clic en otra fila",
         [&] {
             QTest::mouseClick(cab->viewport(), Qt::LeftButton, {}, cab->visualItemRect(cab->item(0, f.ColumnaCabecera("Codigo"))).center());
             QCoreApplication::processEvents();
         }},
    };
    int hechas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        mensajes->limpia();
        TecleaCabecera(f, "1");
        c.termina();
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
        ++hechas;
        EXPECT_EQ(Filas("CabCompras"), hechas);
        EXPECT_EQ(empresa.numero("select count(*) from CabCompras where Codigo = 1 and Proveedor = '400000001'"
                                 " and coalesce( Albaran, Entrada ) starting with 'A'"),
                  hechas);
        EXPECT_FALSE(f.TrabajoPendiente());
        EXPECT_EQ(cab->rowCount(), hechas + 1);  // the saved headers and the row for the next one
    }
    pruebas::Captura(f, "THALBARANESENTRADAS_TeclasCabecera");
}

TEST_F(EmpresaTeclasEntradasTest, UnaCabeceraRechazadaDiceElPorqueYGuardaLoTecleado) {
    THALBARANESENTRADAS f;
    f.AjustaPantalla();
    f.show();
    QTableWidget* cab = f.BCabCompras;
    // No supplier typed: the save says so at the row's end.
    TecleaCabecera(f, QString());
    Pulsa(cab, Qt::Key_End);
    EXPECT_EQ(mensajes->textos(), QStringList{"Proveedor No Existe ..."});
    EXPECT_EQ(Filas("CabCompras"), 0);
    EXPECT_TRUE(f.TrabajoPendiente());
    EXPECT_EQ(cab->currentRow(), cab->rowCount() - 1);

    // A supplier but the number emptied: the number is asked for.
    mensajes->limpia();
    Escribe(cab, "1");
    const int numero = f.ColumnaCabecera(cab->isColumnHidden(f.ColumnaCabecera("Albaran")) ? "Entrada" : "Albaran");
    Pulsa(cab, Qt::Key_Tab);  // Tab goes back a column at a time, up to the number
    for (int i = 0; i < 10 && cab->currentColumn() != numero; ++i) Pulsa(cab, Qt::Key_Tab);
    ASSERT_EQ(cab->currentColumn(), numero);
    EXPECT_EQ(cab->item(cab->currentRow(), f.ColumnaCabecera("Codigo"))->text(), "1");
    Escribe(cab, " ");
    Pulsa(cab, Qt::Key_Down);
    EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8("Albarán o Entrada Obligatorios ...")});
    EXPECT_EQ(Filas("CabCompras"), 0);
    EXPECT_EQ(cab->item(cab->currentRow(), f.ColumnaCabecera("Codigo"))->text(), "1");
}

TEST_F(EmpresaTeclasEntradasTest, EscConLoTecleadoPreguntaGrabarDescartarOQuedarse) {
    Nota(101, "A00001");
    struct Caso {
        bool linea;
        core::Respuesta respuesta;
        int cabeceras, lineas;  // rows after the answer
        bool pendiente;
    };
    const Caso casos[] = {
        {false, core::Respuesta::Cancel, 1, 0, true},
        {false, core::Respuesta::No, 1, 0, false},
        {false, core::Respuesta::Si, 2, 0, false},
        {true, core::Respuesta::Cancel, 2, 0, true},
        {true, core::Respuesta::No, 2, 0, false},
        {true, core::Respuesta::Si, 2, 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.linea) * 10 + int(c.respuesta));
        THALBARANESENTRADAS f;
        f.AjustaPantalla();
        f.show();
        QTableWidget* t = c.linea ? f.BLinCompras : f.BCabCompras;
        if (c.linea) {
            f.BCabCompras->setCurrentCell(0, 0);
            t->setFocus();
            t->setCurrentCell(0, f.ColumnaLinea("Articulo"));
            Escribe(t, "A1");
        } else {
            TecleaCabecera(f, "1");
        }
        // Esc with the cell still open: what it holds counts as typed.
        mensajes->limpia();
        mensajes->respuestas = {c.respuesta};
        Pulsa(t, Qt::Key_Escape);
        EXPECT_EQ(mensajes->textos(), QStringList{core::TextoPreguntaSalida()});
        EXPECT_EQ(Filas("CabCompras"), c.cabeceras);
        EXPECT_EQ(Filas("LinCompras"), c.lineas);
        EXPECT_EQ(f.TrabajoPendiente(), c.pendiente);
        EXPECT_TRUE(f.isVisible());
        if (c.pendiente) {
            const int col = c.linea ? f.ColumnaLinea("Articulo") : f.ColumnaCabecera("Codigo");
            EXPECT_EQ(t->item(t->currentRow(), col)->text(), c.linea ? "A1" : "1");
        }
        // Nothing typed any more: Esc goes on as it always did, with no question.
        if (c.pendiente) {
            mensajes->respuestas = {core::Respuesta::No};
            Pulsa(t, Qt::Key_Escape);
        }
    }
    EXPECT_EQ(empresa.texto("select Articulo from LinCompras"), "A1");
}

TEST_F(EmpresaTeclasEntradasTest, UnaLineaEnEdicionNoSePierdeAlPulsarLasCabeceras) {
    Nota(101, "A00001");
    Nota(102, "A00002");
    THALBARANESENTRADAS f;
    f.AjustaPantalla();
    f.show();
    QTableWidget *cab = f.BCabCompras, *lin = f.BLinCompras;
    const auto clicCabecera = [&](int fila) {
        QTest::mouseClick(cab->viewport(), Qt::LeftButton, {}, cab->visualItemRect(cab->item(fila, f.ColumnaCabecera("Codigo"))).center());
        QCoreApplication::processEvents();
    };
    ASSERT_EQ(f.DocumentoActual(), 102);  // the list opens on its last document
    // An unknown article answered Cancel: the screen stays on its header with the typing.
    lin->setFocus();
    lin->setCurrentCell(0, f.ColumnaLinea("Articulo"));
    Escribe(lin, "ZZ");
    mensajes->respuestas = {core::Respuesta::Cancel};
    clicCabecera(0);
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe, Desea Ud. darlo de Alta ..."});
    EXPECT_EQ(f.DocumentoActual(), 102);
    EXPECT_EQ(lin->item(0, f.ColumnaLinea("Articulo"))->text(), "ZZ");
    EXPECT_EQ(Filas("LinCompras"), 0);

    // A known article with its units still in the open cell: saved in its own document first.
    mensajes->limpia();
    lin->setCurrentCell(0, f.ColumnaLinea("Articulo"));
    Escribe(lin, "A1");
    lin->setCurrentCell(0, f.ColumnaLinea("Unidades"));
    Escribe(lin, "4");
    clicCabecera(0);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(empresa.texto("select cast( Documento as integer ) || '|' || Articulo || '|' || cast( Unidades as integer ) from "
                            "LinCompras"),
              "102|A1|4");
    EXPECT_EQ(f.DocumentoActual(), 101);
}

TEST_F(EmpresaTeclasEntradasTest, LaEntradaDeLaFacturacionSeVeEnLaPantallaAbierta) {
    Nota(101, "A00001");
    Nota(102, "A00002");
    OpCompras().FormaPagoCC = QString("No");
    THALBARANESENTRADAS f;
    f.AjustaPantalla();
    f.show();
    QTableWidget* cab = f.BCabCompras;
    const int entrada = f.ColumnaCabecera("Entrada");
    const auto facturar = [&](const QString& fecha) {
        THFACTURARALBARANESCOMPRAS d;
        d.ModoConfirmacion = ConfirmacionCompras::Ninguna;
        for (auto [e, texto] : {std::pair{d.Serie, QString("E")}, {d.EFechaEntrada, fecha}}) {
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, texto);
        }
        QTest::mouseClick(d.FBProcesar, Qt::LeftButton);
    };
    ASSERT_EQ(cab->item(0, entrada)->text(), "");
    facturar("1503");
    EXPECT_EQ(empresa.texto("select Entrada from CabCompras where Documento = 101"), "E00001");
    EXPECT_EQ(cab->item(0, entrada)->text(), "E00001");
    EXPECT_EQ(cab->item(1, entrada)->text(), "E00001");
    EXPECT_EQ(f.DocumentoActual(), 102);  // the same document stays current

    // A header being typed is not read over: the number shows at the next refresh.
    empresa.ejecuta("update CabCompras set Entrada = null where Documento = 102");
    f.CargaDocumentos(102);
    Nota(103, "A00003");
    TecleaCabecera(f, "1");
    const int fila = cab->currentRow();
    facturar("1603");
    EXPECT_EQ(empresa.texto("select Entrada from CabCompras where Documento = 103"), "E00002");
    EXPECT_TRUE(f.TrabajoPendiente());
    // The typed code is in its cell, or still in the cell's open editor.
    QString tecleado = cab->item(fila, f.ColumnaCabecera("Codigo"))->text();
    for (QLineEdit* e : cab->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) tecleado = e->text();
    EXPECT_EQ(tecleado.toStdString(), "1");
    pruebas::Captura(f, "THALBARANESENTRADAS_EntradaFacturada");
}

}  // namespace
