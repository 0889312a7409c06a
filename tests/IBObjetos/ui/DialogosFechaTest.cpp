// The date picker and the from/to date dialog, driven with keys and clicks; their results come
// back through EntornoUI.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/THFECHAS.h"

namespace {

// Gives every test the same starting world: a recording message service reachable through msg, a
// reset EntornoUI, a clock fixed at 5 March 2013 10:00 and Periodo "2013". TearDown undoes each of
// these, so nothing leaks into the next test.
class DialogoFecha : public ::testing::Test {
protected:
    void SetUp() override {
        // msg only borrows the pointer, because ownership moves to ServicioMensajes on the next
        // line. It is used only between SetUp and TearDown, where the service is replaced by
        // nullptr.
        auto p = std::make_unique<core::RegistroMensajes>();
        msg = p.get();
        core::ServicioMensajes::instala(std::move(p));
        EntornoUI::reinicia();
        // The fixed clock makes "today" 05/03/13, which the selector shows when it opens.
        core::Reloj::fija(QDateTime(QDate(2013, 3, 5), QTime(10, 0)));
        // The from/to dialog expects its empty-field defaults to be 01/01/13 to 31/12/13 and
        // refuses a 2012 date with this period set.
        Entorno().Periodo = "2013";
    }
    void TearDown() override {
        core::ServicioMensajes::instala(nullptr);
        EntornoUI::reinicia();
        core::Reloj::libera();
    }

    // The window is shown, made active and given focus so that synthetic keys reach the intended
    // field. Without an active window QApplication::focusWidget() can stay null, and the focus
    // checks below would fail.
    static void Muestra(QDialog& dialogo, QWidget* foco) {
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        dialogo.activateWindow();
        foco->setFocus();
    }

    core::RegistroMensajes* msg = nullptr;
};

}  // namespace

// Pressing OK with nothing changed accepts today's date. The date is written as "0503" (day and
// month), as "050313" (day, month and two-digit year), and as separate year, month and day
// numbers.
TEST_F(DialogoFecha, SelectorEmpiezaHoyYDevuelveLaFechaElegida) {
    THBUSCARFECHA f;
    EXPECT_EQ(f.windowTitle(), "Buscar y Seleccionar Fecha");
    EXPECT_EQ(f.Calendario->selectedDate(), QDate(2013, 3, 5));
    EXPECT_EQ(f.EFecha->text(), "05/03/13");
    EXPECT_EQ(f.BCalendario->text(), "Marzo");
    Muestra(f, f.BOk);
    QTest::mouseClick(f.BOk, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Entorno().FechaBusqueda, "0503");
    EXPECT_EQ(Entorno().FechaCompletaBusqueda, "050313");
    EXPECT_EQ(Entorno().AnoDecodificado, 2013);
    EXPECT_EQ(Entorno().MesDecodificado, 3);
    EXPECT_EQ(Entorno().DiaDecodificado, 5);
}

// Return on a typed date moves the calendar to it. An impossible day leaves the calendar on the
// fixed date: there is no 31 April, and there is no 29 February in 2013. The eight-digit form
// "29022024" is read with its full year.
TEST_F(DialogoFecha, SelectorMueveElCalendarioConLaFechaTecleada) {
    struct Caso {
        const char* tecleado;
        QDate calendario;
        const char* mes;
    };
    const Caso casos[] = {
        {"311213", QDate(2013, 12, 31), "Diciembre"},
        {"31/01/99", QDate(1999, 1, 31), "Enero"},
        {"310413", QDate(2013, 3, 5), "Marzo"},    // no such day: the calendar stays
        {"290213", QDate(2013, 3, 5), "Marzo"},
        {"29022024", QDate(2024, 2, 29), "Febrero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // A new dialog for each case, so one case's selection cannot carry into the next.
        THBUSCARFECHA f;
        Muestra(f, f.EFecha);
        // setText puts the text in without typing it; the second loop types it key by key instead.
        f.EFecha->setText(c.tecleado);
        QTest::keyClick(f.EFecha, Qt::Key_Return);
        EXPECT_EQ(f.Calendario->selectedDate(), c.calendario);
        EXPECT_EQ(f.BCalendario->text(), c.mes);
    }
    // A click on the month's name accepts too; a year of the last century keeps its century.
    const std::pair<const char*, int> aceptadas[] = {{"311213", 2013}, {"310199", 1999}};
    for (const auto& [tecleado, anio] : aceptadas) {
        SCOPED_TRACE(tecleado);
        THBUSCARFECHA f;
        Muestra(f, f.EFecha);
        f.EFecha->clear();
        QTest::keyClicks(f.EFecha, tecleado);
        QTest::keyClick(f.EFecha, Qt::Key_Return);
        // The month button accepts the dialog. FechaCompletaBusqueda comes back exactly as typed,
        // and "310199" decodes to 1999.
        QTest::mouseClick(f.BCalendario, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(Entorno().FechaCompletaBusqueda, tecleado);
        EXPECT_EQ(Entorno().AnoDecodificado, anio);
    }
}

TEST_F(DialogoFecha, SelectorEscDejaLosResultados) {
    // These values are set beforehand so that any write by the dialog would show.
    Entorno().FechaBusqueda = "0101";
    Entorno().AnoDecodificado = 2001;
    THBUSCARFECHA f;
    Muestra(f, f.EFecha);
    QTest::keyClick(f.EFecha, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Entorno().FechaBusqueda, "0101");
    EXPECT_EQ(Entorno().AnoDecodificado, 2001);
}

// Calls BOkClick directly with pairs of dates. Empty fields become the whole year of Periodo,
// formatted to the picture: dd/mm/yy for tpFecha6, dd/mm for tpFecha4. A refusal shows one
// message, keeps the dialog open and unanswered, writes nothing, and may move focus to the bad
// field. For example, "290213" fails because 2013 has no 29 February, so focus goes to EFechaH.
TEST_F(DialogoFecha, DesdeHastaAlConfirmar) {
    struct Caso {
        TTipoPicture picture;
        const char* desde;
        const char* hasta;
        const char* mensaje;  // nullptr: accepted
        const char* desdeDevuelta;
        const char* hastaDevuelta;
        const char* foco;     // field that has the focus after a refusal
    };
    const Caso casos[] = {
        {tpFecha6, "", "", nullptr, "01/01/13", "31/12/13", nullptr},
        {tpFecha4, "", "", nullptr, "01/01", "31/12", nullptr},
        {tpFecha6, "150313", "300613", nullptr, "15/03/13", "30/06/13", nullptr},
        {tpFecha4, "1503", "2902", nullptr, "15/03", "29/02", nullptr},
        {tpFecha6, "150612", "", "Periodo Incorrecto ...", nullptr, nullptr, nullptr},
        {tpFecha6, "010113", "290213", "Fecha No Valida ...", nullptr, nullptr, "EFechaH"},
        {tpFecha6, "3104", "300613", "Fecha No Valida ...", nullptr, nullptr, "EFechaD"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " - " + c.hasta);
        // The messages are cleared and "antes" is stored before each case, so a refusal can be
        // told apart from a write.
        msg->limpia();
        Entorno().FechaDesdeBusqueda = "antes";
        Entorno().FechaHastaBusqueda = "antes";
        THFECHAS f;
        EXPECT_EQ(f.windowTitle(), "Fechas");
        // Only the other picture is set; the cases take tpFecha6 as what a new THFECHAS starts
        // with.
        if (c.picture != tpFecha6) f.PonTipoPicture(c.picture);
        Muestra(f, f.EFechaD);
        f.EFechaD->setText(c.desde);
        f.EFechaH->setText(c.hasta);
        f.BOkClick();
        if (c.mensaje) {
            EXPECT_EQ(msg->textos(), QStringList{c.mensaje});
            EXPECT_TRUE(f.isVisible());
            // 0 is what result() holds before the dialog is answered, and it equals
            // QDialog::Rejected.
            EXPECT_EQ(f.result(), 0);
            EXPECT_EQ(Entorno().FechaDesdeBusqueda, "antes");
            if (c.foco) {
                EXPECT_EQ(QApplication::focusWidget()->objectName(), c.foco);
            }
        } else {
            EXPECT_TRUE(msg->mensajes.empty()) << msg->textos().join('|').toStdString();
            EXPECT_EQ(f.result(), QDialog::Accepted);
            EXPECT_EQ(Entorno().FechaDesdeBusqueda, c.desdeDevuelta);
            EXPECT_EQ(Entorno().FechaHastaBusqueda, c.hastaDevuelta);
        }
    }
}

// Return in the first field moves the focus to the second. A real click on OK gives the same
// formatted result as BOkClick.
TEST_F(DialogoFecha, DesdeHastaConTeclasYClicEnOk) {
    THFECHAS f;
    Muestra(f, f.EFechaD);
    QTest::keyClicks(f.EFechaD, "010313");
    QTest::keyClick(f.EFechaD, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.EFechaH);
    QTest::keyClicks(f.EFechaH, "310313");
    QTest::mouseClick(f.BOk, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Entorno().FechaDesdeBusqueda, "01/03/13");
    EXPECT_EQ(Entorno().FechaHastaBusqueda, "31/03/13");
}

// Unlike the selector, Escape here clears both results, even though they held values before.
TEST_F(DialogoFecha, DesdeHastaCanceladoVaciaAmbas) {
    Entorno().FechaDesdeBusqueda = "01/01/13";
    Entorno().FechaHastaBusqueda = "31/12/13";
    THFECHAS f;
    Muestra(f, f.EFechaD);
    QTest::keyClicks(f.EFechaD, "010313");
    QTest::keyClick(f.EFechaD, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Entorno().FechaDesdeBusqueda, "");
    EXPECT_EQ(Entorno().FechaHastaBusqueda, "");
}
