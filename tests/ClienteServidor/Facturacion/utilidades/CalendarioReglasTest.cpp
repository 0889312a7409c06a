// The calendar's rules that need no company: the due-dates week, the notes' Avisa values, the
// appointments' time key, and the appointment window on a schedule manager alone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosCalendario.h"
#include "ClienteServidor/Facturacion/utilidades/ManejadorAgenda.h"
#include "ClienteServidor/Facturacion/utilidades/ReglasCalendario.h"
#include "ClienteServidor/Facturacion/utilidades/THASUNTO.h"
#include "ClienteServidor/Facturacion/utilidades/VistasAgenda.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// Each case checks the range returned for a day: from the Sunday on or before it to the Sunday
// seven days later, so Saturday 7 March 2026 gives 1 to 8 March, and 31 December 2025 crosses into
// January.
TEST(ReglasCalendario, LaSemanaDeVencimientosVaDeDomingoADomingo) {
    struct Caso {
        QDate dia, desde, hasta;
    };
    const Caso casos[] = {
        {QDate(2026, 3, 8), QDate(2026, 3, 8), QDate(2026, 3, 15)},     // a Sunday: that Sunday to the next
        {QDate(2026, 3, 7), QDate(2026, 3, 1), QDate(2026, 3, 8)},      // a Saturday: six days back to the next day
        {QDate(2026, 3, 2), QDate(2026, 3, 1), QDate(2026, 3, 8)},      // a Monday
        {QDate(2025, 12, 31), QDate(2025, 12, 28), QDate(2026, 1, 4)},  // across the year
    };
    for (const Caso& c : casos) {
        QDate desde, hasta;
        ReglasCalendario::SemanaVencimientos(c.dia, desde, hasta);
        EXPECT_EQ(desde, c.desde) << c.dia.toString().toStdString();
        EXPECT_EQ(hasta, c.hasta) << c.dia.toString().toStdString();
        // In Qt dayOfWeek 7 is Sunday, so every start checked here is a Sunday.
        EXPECT_EQ(desde.dayOfWeek(), 7);
    }
}

// Pairs of typed and stored values: only "No", after trimming spaces, stores "No"; lower-case
// "no", empty text and any other text store "Si".
TEST(ReglasCalendario, AvisaSoloAdmiteSiONo) {
    const std::pair<const char*, const char*> casos[] = {{"Si", "Si"}, {"No", "No"},    {" No ", "No"}, {"X", "Si"},
                                                         {"", "Si"},   {"Quizá", "Si"}, {"no", "Si"}};
    for (const auto& [tecleado, guardado] : casos)
        EXPECT_EQ(ReglasCalendario::ValorAvisa(QString::fromUtf8(tecleado)), guardado) << tecleado;
}

TEST(ReglasCalendario, LaClaveHorariaSonLosSegundosDelDia) {
    // The key is hours and minutes in seconds: 10:30 gives 10*3600 + 30*60 = 37800.
    EXPECT_EQ(TDMProcesosCalendario::SegundosHora(QTime(10, 30)), 37800);
    EXPECT_EQ(TDMProcesosCalendario::SegundosHora(QTime(0, 0)), 0);
    // Seconds are dropped, so 23:59:59 counts as 23:59, that is 86340.
    EXPECT_EQ(TDMProcesosCalendario::SegundosHora(QTime(23, 59, 59)), 86340);  // whole minutes
    // An invalid time yields 0, the same key as midnight.
    EXPECT_EQ(TDMProcesosCalendario::SegundosHora(QTime()), 0);
    // Later is larger: the reminder's "due by now" comparison depends on it.
    EXPECT_LT(TDMProcesosCalendario::SegundosHora(QTime(9, 59)), TDMProcesosCalendario::SegundosHora(QTime(10, 0)));
    // TextoHora pads to hh:mm:ss; HoraDeTexto trims spaces, takes a one-digit hour with or without
    // seconds, and gives an invalid time for text it cannot read.
    EXPECT_EQ(ReglasCalendario::TextoHora(QTime(9, 5)), "09:05:00");
    EXPECT_EQ(ReglasCalendario::HoraDeTexto("9:05"), QTime(9, 5));
    EXPECT_EQ(ReglasCalendario::HoraDeTexto(" 10:30:00 "), QTime(10, 30));
    EXPECT_FALSE(ReglasCalendario::HoraDeTexto("10h").isValid());
}

// The appointment window over a manager and a day view, with the clock fixed and the boxes
// recorded.
class VentanaAsunto : public ::testing::Test {
protected:
    // Fixes the clock at 12:07:40 on 5 March 2026 and installs a recording message service, so the
    // window's defaults and refusals can be read back; the day view shows agenda ANA on that date.
    void SetUp() override {
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 7, 40)));
        auto r = std::make_unique<core::RegistroMensajes>();
        mensajes = r.get();
        core::ServicioMensajes::instala(std::move(r));
        vista.Agenda = "ANA";
        vista.PonFecha(QDate(2026, 3, 5));
    }
    // Installs a fresh message service and frees the clock so later tests see neither the fixed
    // time nor these messages.
    void TearDown() override {
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
        core::Reloj::libera();
    }

    core::RegistroMensajes* mensajes = nullptr;
    // Members are built in declaration order, so the manager exists before the view that is given
    // it.
    ManejadorAgenda manejador;
    VistaDiaria vista{manejador};
};

TEST_F(VentanaAsunto, UnaNuevaTomaLaSeleccionYSoloEntraConOk) {
    vista.SeleccionaFilas(5, 6);  // 10:30 to 11:30
    {
        // With a null appointment the window makes a new one: Add title, Creada true, reminder on
        // with 15 minutes, times taken from the selection.
        THASUNTO f(manejador, &vista, nullptr);
        EXPECT_EQ(f.windowTitle(), "Add Appointment");
        EXPECT_TRUE(f.Creada());
        EXPECT_EQ(f.StartDatePicker->date(), QDate(2026, 3, 5));
        EXPECT_EQ(f.StartTimePicker->time(), QTime(10, 30));
        EXPECT_EQ(f.EndTimePicker->time(), QTime(11, 30));
        EXPECT_TRUE(f.AlarmEnabledCheck->isChecked());
        EXPECT_EQ(f.AlarmAdvanceEdit->text(), "15");
        f.Edit1->setText("Visita");
        // Cancelling, together with the window's destruction at the end of the block, must leave
        // the manager with no appointments.
        f.BCancel->click();
    }
    EXPECT_TRUE(manejador.Citas().empty());  // Cancel drops what the window made

    THASUNTO f(manejador, &vista, nullptr);
    f.Edit1->setText("Reunión con el proveedor");
    // The reminder switched off stays off.
    f.AlarmEnabledCheck->setChecked(false);
    // OK writes the typed text, the selected times and the switched-off reminder onto the single
    // new appointment, marks it Modificada and gives it a 22-character identifier.
    f.BOk->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(manejador.Citas().size(), 1u);
    const CitaAgenda& c = *manejador.Citas().front();
    EXPECT_EQ(f.Cita(), &c);
    EXPECT_EQ(c.Agenda, "ANA");
    EXPECT_EQ(c.Inicio, QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    EXPECT_EQ(c.Fin, QDateTime(QDate(2026, 3, 5), QTime(11, 30)));
    EXPECT_EQ(c.Descripcion, "Reunión con el proveedor");
    EXPECT_FALSE(c.Alarma);
    EXPECT_EQ(c.Avance, 15);
    EXPECT_TRUE(c.Modificada);
    EXPECT_EQ(c.Identificador.size(), 22);
}

// With no selection the start is the current time cut to the minute, 12:07, and the end is 30
// minutes later, one row of the view.
TEST_F(VentanaAsunto, SinSeleccionEmpiezaAhoraYDuraUnaFila) {
    THASUNTO f(manejador, &vista, nullptr);
    EXPECT_EQ(f.StartTimePicker->time(), QTime(12, 7));
    EXPECT_EQ(f.EndTimePicker->time(), QTime(12, 37));
    EXPECT_EQ(f.EndDatePicker->date(), QDate(2026, 3, 5));
}

TEST_F(VentanaAsunto, UnAvanceQueNoEsEnteroOUnFinAnteriorSeRechazan) {
    // An existing appointment from 9:00 to 10:00 with advance 5 and no alarm, added to the manager
    // and handed to the window for editing.
    auto cita = ManejadorAgenda::Crea();
    cita->Agenda = "ANA";
    cita->Inicio = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    cita->Fin = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    cita->Descripcion = "Dentista";
    cita->Avance = 5;
    CitaAgenda& c = manejador.Anade(std::move(cita));

    THASUNTO f(manejador, &vista, &c);
    EXPECT_EQ(f.windowTitle(), "Edit Appointment");
    EXPECT_FALSE(f.AlarmEnabledCheck->isChecked());
    EXPECT_EQ(f.AlarmAdvanceEdit->text(), "5");
    f.Edit1->setText("Dentista y revisión");
    // A non-integer advance is refused with one message, then an end before the start is refused
    // too; neither refusal writes anything to the appointment.
    f.AlarmAdvanceEdit->setText("diez");
    EXPECT_FALSE(f.Acepta());
    EXPECT_EQ(mensajes->textos(), QStringList{"'diez' no es un valor entero válido"});
    f.AlarmAdvanceEdit->setText("10");
    f.EndTimePicker->setTime(QTime(8, 30));
    EXPECT_FALSE(f.Acepta());
    EXPECT_EQ(mensajes->textos().size(), 2);
    // Refused twice: the appointment is as it was.
    EXPECT_EQ(c.Descripcion, "Dentista");
    EXPECT_EQ(c.Avance, 5);
    EXPECT_FALSE(c.Modificada);

    f.EndTimePicker->setTime(QTime(10, 15));
    // Stepping up raises the advance from 10 to 11; with a valid end of 10:15, Acepta writes the
    // changes onto the same appointment without adding another.
    f.UpDown1Click(1);
    EXPECT_EQ(f.AlarmAdvanceEdit->text(), "11");
    EXPECT_TRUE(f.Acepta());
    EXPECT_EQ(c.Descripcion, "Dentista y revisión");
    EXPECT_EQ(c.Avance, 11);
    EXPECT_EQ(c.Fin.time(), QTime(10, 15));
    EXPECT_TRUE(c.Modificada);
    EXPECT_EQ(manejador.Citas().size(), 1u);

    // Stepping down from 0 leaves the advance at 0.
    f.AlarmAdvanceEdit->setText("0");
    f.UpDown1Click(-1);
    EXPECT_EQ(f.AlarmAdvanceEdit->text(), "0");
}

}  // namespace
