// The credit note of a sales invoice end to end: "Abonar Factura" of the sales screen writes the
// dump, the serving window's credit page takes the series and date as a user types them, and the
// sales screen opens at the new credit note; closing or failing makes nothing and says no success.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using pruebas::FilasTexto;

// The serving window shown as the sales screen opens it; `teclea` is what the user does there.
class AbonoPrueba : public THALBARANARPEDIDOS {
public:
    // The sales screen gets this window through the form registry in Abona; teclea stands for what
    // the user does in it.
    explicit AbonoPrueba(std::function<void(AbonoPrueba&)> teclea) : teclea_(std::move(teclea)) {}
    // The override replaces the modal loop. The result is reset, the window is shown and events
    // are processed so the open page and focus settle, then the user's actions run and the result
    // they set goes back to the sales screen.
    int exec() override {
        setResult(0);
        show();
        QApplication::processEvents();
        pagina = PAlbaranarPedidos->currentWidget()->objectName();
        teclea_(*this);
        // Records whether the actions closed the window before it is hidden here regardless.
        abierta = isVisible();
        hide();
        return result();
    }
    // Static, so a test can read them after the sales screen has dropped the window; every exec
    // overwrites them.
    static inline QString pagina;
    static inline bool abierta = false;

private:
    std::function<void(AbonoPrueba&)> teclea_;
};

class EmpresaAbonoVentas : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        InsertaCliente(7, "Siete");
        InsertaArticulo("AZ01", "Azulejo blanco", 10);
        // The third argument is the invoice number, so series A already holds A00001 to A00003 and
        // the credit note is expected as A00004.
        for (int i = 1; i <= 3; ++i) InsertaCabecera(1000 + i, QString("B0000%1").arg(i), QString("A0000%1").arg(i), 7);
        InsertaCabecera(2001, "A00001", "F00001", 7);
        InsertaLinea(2001, 1, "AZ01", 3, 10);
        // The generators are set above the seeded rows, so new lines and headers get fresh keys,
        // with headers above 3000.
        empresa.ejecuta("set generator GeLinVentas to 100");
        empresa.ejecuta("set generator GeCabVentas to 3000");
        empresa.ejecuta("update CabVentas set FechaFra = '2026-03-02' where Documento = 2001");
        m().FacturaActual = QStringLiteral("F00001");
        f().AbreCabecerasFactura();
        ASSERT_EQ(m().FCabVentas.fieldByName("Factura").asString().trimmed(), "F00001");
        // The dump file is removed, so the check in CerrarOEscNoHacenNada that it exists shows
        // this run wrote it.
        QFile::remove(TDMProcesos::FicheroVolcado(QStringLiteral("UnaFactura.Txt")));
    }
    TDMFactu& m() { return modulos->DMFactu(); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    FilasTexto Filas(const QString& sql) { return pruebas::TextosConPunto(empresa.db(), sql); }
    // The registration is temporary and scoped to this call, so only this trigger builds an
    // AbonoPrueba. If several actions share the text, the last one wins; ASSERT_NE returns from
    // Abona only.
    void Abona(std::function<void(AbonoPrueba&)> teclea) {
        RegistroFormularios::Temporal servir("THALBARANARPEDIDOS",
                                             [teclea](QWidget*) { return new AbonoPrueba(teclea); });
        QAction* abonar = nullptr;
        for (QAction* a : f().actions())
            if (a->text() == "Abonar Factura") abonar = a;
        ASSERT_NE(abonar, nullptr);
        abonar->trigger();
    }
    // The series and the date typed, each field left with Enter, then "Genera" pressed.
    static void Teclea(AbonoPrueba& w, const QString& serie, const QString& fecha) {
        QTest::keyClicks(w.ASerieAbono, serie);
        QTest::keyClick(w.ASerieAbono, Qt::Key_Return);
        QTest::keyClicks(w.AFechaAbono, fecha);
        QTest::keyClick(w.AFechaAbono, Qt::Key_Return);
        QTest::mouseClick(w.BGeneraAbono, Qt::LeftButton);
    }
    // The number of sales headers, used to show that nothing was created.
    int Cabeceras() { return Texto("select count(*) from CabVentas").toInt(); }
};

TEST_F(EmpresaAbonoVentas, AbonoDeUnaFactura) {
    QString serieTecleada;
    Abona([&serieTecleada](AbonoPrueba& w) {
        // With the application inactive there may be no focus widget at all, so either state is
        // accepted.
        EXPECT_TRUE(w.ASerieAbono->hasFocus() || !QApplication::focusWidget());
        EXPECT_TRUE(w.ASerieAbono->text().isEmpty());
        // Only one series character gets in.
        QTest::keyClicks(w.ASerieAbono, "AB");
        serieTecleada = w.ASerieAbono->text();
        // The series is cleared so the typed run below starts empty.
        w.ASerieAbono->clear();
        pruebas::Captura(w, QStringLiteral("THALBARANARPEDIDOS_abono"));
        // As a user types: the series, Enter, the date, Enter, and Enter on "Genera".
        w.activateWindow();
        w.ASerieAbono->setFocus();
        // "A" then Enter moves focus to the date, and "1503" then Enter moves it to Genera; the
        // date field shows "15/03".
        for (const char* tecleado : {"A", "1503"}) {
            QTest::keyClicks(QApplication::focusWidget(), tecleado);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        EXPECT_EQ(QApplication::focusWidget(), w.BGeneraAbono);
        EXPECT_EQ(w.AFechaAbono->text(), "15/03");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(AbonoPrueba::pagina, "TabAbonarVentas");
    EXPECT_EQ(serieTecleada, "A");
    EXPECT_FALSE(AbonoPrueba::abierta);
    EXPECT_EQ(mensajes->textos(), (QStringList{"Esta Ud. Seguro de Generar Abono de la Factura F00001",
                                               "Operación Ocurrida Satisfactoriamente ..."}))
        << mensajes->textos().join(" | ").toStdString();
    // The expected date's year is the last two characters of the working period.
    const std::string yy = TAp().Periodo.right(2).toStdString();
    // The invoice date is formatted in SQL as dd/mm/yy so it can be compared as text, e.g.
    // "15/03/26" for a period ending in 26.
    EXPECT_EQ(Filas("select Factura, FechaDocumento, lpad( extract( day from FechaFra ), 2, '0' ) || '/' || "
                    "lpad( extract( month from FechaFra ), 2, '0' ) || '/' || "
                    "substring( cast( extract( year from FechaFra ) as varchar(4) ) from 3 for 2 ), Codigo "
                    "from CabVentas where Documento > 2001"),
              FilasTexto{"A00004|1503|15/03/" + yy + "|7"});
    // The single line is negated: 3 units become -3 and the amount 30 becomes -30, at the same
    // price of 10.
    EXPECT_EQ(Filas("select LV.Articulo, LV.Unidades, LV.Precio, LV.Importe from LinVentas LV, CabVentas CV "
                    "where LV.Documento = CV.Documento and CV.Factura = 'A00004'"),
              FilasTexto{"AZ01|-3|10|-30"});
    // The invoice itself is untouched, and the screen is at the credit note.
    EXPECT_EQ(Filas("select Unidades, Importe from LinVentas where Documento = 2001"), FilasTexto{"3|30"});
    EXPECT_EQ(m().FCabVentas.fieldByName("Factura").asString().trimmed(), "A00004");
}

TEST_F(EmpresaAbonoVentas, CerrarOEscNoHacenNada) {
    const int antes = Cabeceras();
    // Escape first, then a click on IBBoton3; each run must leave only the confirmation question
    // behind.
    for (bool escape : {true, false}) {
        mensajes->limpia();
        Abona([escape](AbonoPrueba& w) {
            QTest::keyClicks(w.ASerieAbono, "A");
            if (escape) QTest::keyClick(w.ASerieAbono, Qt::Key_Escape);
            else QTest::mouseClick(w.IBBoton3, Qt::LeftButton);
        });
        EXPECT_FALSE(AbonoPrueba::abierta) << escape;
        EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Generar Abono de la Factura F00001"}) << escape;
    }
    EXPECT_EQ(Cabeceras(), antes);
    // The dump stays written; the screen stays on the invoice.
    EXPECT_TRUE(QFile::exists(TDMProcesos::FicheroVolcado(QStringLiteral("UnaFactura.Txt"))));
    EXPECT_EQ(m().FCabVentas.fieldByName("Factura").asString().trimmed(), "F00001");
}

// Each entry pairs the last message with the window's visibility, where 1 means still open.
TEST_F(EmpresaAbonoVentas, SinSerieOFechaNoSeGenera) {
    const int antes = Cabeceras();
    QStringList vistos;
    Abona([this, &vistos](AbonoPrueba& w) {
        // Nothing typed, then only the series, then a day that does not exist: told, still open.
        QTest::mouseClick(w.BGeneraAbono, Qt::LeftButton);
        vistos << mensajes->textos().last() + "|" + QString::number(w.isVisible());
        QTest::keyClicks(w.ASerieAbono, "A");
        QTest::mouseClick(w.BGeneraAbono, Qt::LeftButton);
        vistos << mensajes->textos().last() + "|" + QString::number(w.isVisible());
        // "3102" is the 31st of February, which the date check still rejects as no date.
        QTest::keyClicks(w.AFechaAbono, "3102");
        QTest::mouseClick(w.BGeneraAbono, Qt::LeftButton);
        vistos << mensajes->textos().last() + "|" + QString::number(w.isVisible());
        QTest::keyClick(w.AFechaAbono, Qt::Key_Escape);
    });
    EXPECT_EQ(vistos, (QStringList{"Introduzca Serie Abono ...|1", "Introduzca Fecha Abono ...|1",
                                   "Introduzca Fecha Abono ...|1"}));
    EXPECT_EQ(Cabeceras(), antes);
    EXPECT_FALSE(mensajes->textos().contains("Operación Ocurrida Satisfactoriamente ..."));
}

// The trigger refuses exactly A00004, the number this credit note would get.
TEST_F(EmpresaAbonoVentas, GeneracionQueFallaNoCierraConOk) {
    const int antes = Cabeceras();
    const int lineas = Texto("select count(*) from LinVentas").toInt();
    empresa.ejecuta("create exception ExPruebaAbono 'Fallo de prueba'");
    // The credit note's header is refused by the database.
    empresa.ejecuta("create trigger TrPruebaAbono for CabVentas before insert as begin "
                    "if (new.Factura = 'A00004') then exception ExPruebaAbono; end");
    Abona([](AbonoPrueba& w) { Teclea(w, "A", "1503"); });
    EXPECT_FALSE(AbonoPrueba::abierta);
    const QStringList t = mensajes->textos();
    EXPECT_FALSE(t.contains("Operación Ocurrida Satisfactoriamente ..."));
    // At least the confirmation question and a message for the failure.
    EXPECT_GE(t.size(), 2);
    EXPECT_EQ(m().FCabVentas.fieldByName("Factura").asString().trimmed(), "F00001");
    // The line count is unchanged as well, so no line of the refused credit note remains.
    EXPECT_EQ(Texto("select count(*) from LinVentas").toInt(), lineas);
    EXPECT_EQ(Cabeceras(), antes);
}

}  // namespace
