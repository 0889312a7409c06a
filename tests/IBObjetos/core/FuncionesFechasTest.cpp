// Date and time texts: typed, shown, stored and SQL forms, the working-year completion and the
// month and period steps.
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "tests/support/CarpetaPrueba.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using D = FuncionesFechas;

struct Caso {
    const char* entrada;
    const char* esperado;
};

// PonBarrasFecha writes six digits as dd/mm/yy and four as dd/mm, and passes already slashed forms
// through unchanged. A five-digit, nine-digit or empty text gives an empty result rather than a
// guess.
TEST(FuncionesFechasTest, PonBarrasFechaDaLaFormaDeVista) {
    // Each row of Caso pairs the typed text with the expected result. The loop streams the input
    // as the failure message, so a broken row names itself.
    const Caso casos[] = {
        {"150324", "15/03/24"}, {"15/03/24", "15/03/24"}, {"15/03/2024", "15/03/2024"},
        {"1503", "15/03"},      {"290204", "28/02/04"},   {"290208", "29/02/08"},
        {"15032", ""},          {"", ""},                 {"123456789", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(D::PonBarrasFecha(c.entrada), c.esperado) << c.entrada;
}

// InvierteFecha puts the year first and the day last (15/03/24 gives 240315), so that plain text
// comparison follows date order. Eight digits with or without slashes give the same yyyymmdd text,
// and five digits give empty.
TEST(FuncionesFechasTest, InvierteFechaDaLaFormaQueOrdena) {
    const Caso casos[] = {
        {"15/03/24", "240315"}, {"1503", "0315"}, {"15032024", "20240315"},
        {"15/03/2024", "20240315"}, {"15032", ""}, {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(D::InvierteFecha(c.entrada), c.esperado) << c.entrada;
}

// EsFecha checks the day against the month only. 2902 passes because there is no year to refute
// it, while 3102, day 00 and month 13 fail. Texts of two characters or all blanks are refused.
TEST(FuncionesFechasTest, EsFechaMiraDiaYMesSinElAno) {
    const struct {
        const char* entrada;
        bool esperado;
    } casos[] = {
        {"3102", false},     {"3004", true},      {"2902", true},     {"31/04/24", false},
        {"123456789", true},  // other lengths pass unchecked
        {"12", false},       {"", false},         {"    ", false},    {"1513", false},
        {"0003", false},     {"15/03/24", true},  {"1 03", true},     {"150324", true},
    };
    for (const auto& c : casos) EXPECT_EQ(D::EsFecha(c.entrada), c.esperado) << c.entrada;
}

// CompletaFecha appends the last two digits of the working year, whether that year is given with
// two or four digits. A month past 12 rolls into the next year: 15/13 with 19 gives month 01 of
// 20, and 15/18 with 2024 gives month 06 of 25, while 15/19 gives empty. 29/02 survives only when
// the completed year is leap, and an already complete date ignores an empty year.
TEST(FuncionesFechasTest, CompletaFechaConElAnoDeTrabajo) {
    const struct {
        const char* fecha;
        const char* ano;
        const char* esperado;
    } casos[] = {
        {"15/03", "2024", "15/03/24"}, {"15/03", "24", "15/03/24"},
        {"15/13", "19", "15/01/20"},   {"15/18", "2024", "15/06/25"},
        {"29/02", "23", ""},           {"29/02", "24", "29/02/24"},
        {"31/04", "24", ""},           {"1503", "24", "15/03/24"},
        {"15/19", "24", ""},           {"15/03/24", "", "15/03/24"},
        // Past the old year tables: every month roll of a recent year has to work.
        {"31/12", "2030", "31/12/30"}, {"10/14", "2026", "10/02/27"},
        {"28/15", "99", ""},           // rolls into "00", no year of the calendar here
    };
    for (const auto& c : casos)
        EXPECT_EQ(D::CompletaFecha(c.fecha, c.ano), c.esperado) << c.fecha << " " << c.ano;
}

// CompletaFechaSQL completes the date as CompletaFecha does but writes the month first, including
// the roll: 15/13 with 2025 gives 01/15/26.
TEST(FuncionesFechasTest, CompletaFechaSQLPoneElMesDelante) {
    const struct {
        const char* fecha;
        const char* ano;
        const char* esperado;
    } casos[] = {
        {"15/03", "24", "03/15/24"},   {"15/03", "2024", "03/15/24"},
        {"15/13", "2025", "01/15/26"}, {"150324", "2030", "03/15/24"},  // six digits keep their year
        {"31/02", "24", "02/31/24"},   // not checked
    };
    for (const auto& c : casos)
        EXPECT_EQ(D::CompletaFechaSQL(c.fecha, c.ano), c.esperado) << c.fecha << " " << c.ano;
}

// Both functions keep the width of the year they are given: four digits stay four, and two digits
// wrap between 99 and 00. A trailing blank is dropped, and empty, non-numeric or three-digit years
// give empty.
TEST(FuncionesFechasTest, AnosSiguienteYAnteriorParaCualquierAno) {
    const struct {
        const char* ano;
        const char* siguiente;
        const char* anterior;
    } casos[] = {
        {"2000", "2001", "1999"}, {"2020", "2021", "2019"}, {"2024", "2025", "2023"},
        {"2099", "2100", "2098"}, {"1999", "2000", "1998"}, {"00", "01", "99"},
        {"09", "10", "08"},       {"20", "21", "19"},       {"26", "27", "25"},
        {"99", "00", "98"},       {"2026 ", "2027", "2025"},
        {"", "", ""},             {"abcd", "", ""},         {"202", "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(D::AnoSiguiente(c.ano), c.siguiente) << c.ano;
        EXPECT_EQ(D::AnoAnterior(c.ano), c.anterior) << c.ano;
    }
}

// AmpliaAno and SacaAno read a two-digit year as 20yy, so 24 becomes 2024, whether the date is
// slashed or six bare digits.
TEST(FuncionesFechasTest, AnosDeUnaFecha) {
    EXPECT_EQ(D::AmpliaAno("15/03/24"), "15/03/2024");
    EXPECT_EQ(D::SacaAno("15/03/24"), "2024");
    EXPECT_EQ(D::SacaAno("15/03/2024"), "2024");
    EXPECT_EQ(D::SacaAno("150326"), "2026");
}

// StrToDate takes two digits as the year itself, not 20yy: 29/02/24 is valid because year 24 is
// leap, and year 00 throws because QDate has no year zero. FechaCorta prints the last two digits
// for both year 2024 and year 24.
TEST(FuncionesFechasTest, StrToDateTomaLasDosCifrasComoElAnoMismo) {
    EXPECT_EQ(D::StrToDate("15/03/24"), QDate(24, 3, 15));
    EXPECT_EQ(D::StrToDate("15032024"), QDate(2024, 3, 15));
    EXPECT_EQ(D::StrToDate("29/02/24"), QDate(24, 2, 29));
    EXPECT_THROW(D::StrToDate("29/02/23"), FuncionesTexto::ErrorConversion);
    EXPECT_THROW(D::StrToDate("01/01/00"), FuncionesTexto::ErrorConversion);
    EXPECT_THROW(D::StrToDate("31/04/24"), FuncionesTexto::ErrorConversion);
    EXPECT_THROW(D::StrToDate("1503"), FuncionesTexto::ErrorConversion);
    EXPECT_EQ(D::FechaCorta(QDate(2024, 3, 5)), "05/03/24");
    EXPECT_EQ(D::FechaCorta(QDate(24, 3, 5)), "05/03/24");
}

// SumaMes lowers the day to the last day of the target month when the month is too short:
// 30/11/2024 plus 3 months gives 28/02/2025.
TEST(FuncionesFechasTest, SumaMesRebajaElDiaAlFinDeMes) {
    const struct {
        QDate fecha;
        int meses;
        QDate esperado;
    } casos[] = {
        {QDate(2024, 1, 31), 1, QDate(2024, 2, 28)},   // also in a leap year
        {QDate(2024, 3, 31), 1, QDate(2024, 4, 30)},
        {QDate(2024, 1, 30), 13, QDate(2025, 2, 28)},
        {QDate(2024, 11, 30), 3, QDate(2025, 2, 28)},
        {QDate(2024, 3, 15), 12, QDate(2025, 3, 15)},
        {QDate(2024, 12, 31), 1, QDate(2025, 1, 31)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(D::SumaMes(c.fecha, c.meses), c.esperado) << c.fecha.toString().toStdString();
}

// SumaPeriodos returns the end of the period reached after the given number of periods, counting
// the current one. 15/02 moves to the quarter's end 31/03, while 31/03, already an end, moves on
// to 30/06. Zero periods returns the date unchanged, an unknown periodicity gives empty, and an
// unreadable date throws.
TEST(FuncionesFechasTest, SumaPeriodosCuentaFinesDePeriodo) {
    const struct {
        const char* fecha;
        const char* periodicidad;
        int cuantos;
        const char* esperado;
    } casos[] = {
        {"15/02/24", "Trimestral", 1, "31/03/24"}, {"31/03/24", "Trimestral", 1, "30/06/24"},
        {"27/02/24", "Mensual", 1, "28/02/24"},    {"27/02/24", "Mensual", 2, "31/03/24"},
        {"28/02/24", "Mensual", 1, "31/03/24"},    // the 29th never counts
        {"150324", "Semestral", 2, "31/12/24"},    {"01/01/24", "Anual", 3, "31/12/26"},
        {"15/11/24", "Mensual", 3, "31/01/25"},    {"15/03/24", "Mensual", 0, "15/03/24"},
        {"15/03/24", "Quincenal", 1, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(D::SumaPeriodos(c.fecha, c.periodicidad, c.cuantos), c.esperado)
            << c.fecha << " " << c.periodicidad << " " << c.cuantos;
    EXPECT_THROW(D::SumaPeriodos("15032", "Mensual", 1), FuncionesTexto::ErrorConversion);
}

// NombreMes covers 1 to 12 and gives empty outside that range. IntToHora throws for minute 60 or
// hour 24 instead of wrapping.
TEST(FuncionesFechasTest, NombresDeMesHorasYFechaCuatroCifras) {
    EXPECT_EQ(D::NombreMes(1), "Enero");
    EXPECT_EQ(D::NombreMes(9), "Septiembre");
    EXPECT_EQ(D::NombreMes(12), "Diciembre");
    EXPECT_EQ(D::NombreMes(0), "");
    EXPECT_EQ(D::NombreMes(13), "");

    // Hora reads through core::Reloj, so fija pins it at 06:59 to show that only the hour is
    // returned. libera must follow so that later tests see the real clock again.
    core::Reloj::fija(QDateTime(QDate(2024, 1, 1), QTime(6, 59)));
    EXPECT_EQ(D::Hora(), 6);
    core::Reloj::libera();

    EXPECT_EQ(D::IntToHora(7, 5), QTime(7, 5));
    EXPECT_THROW(D::IntToHora(10, 60), FuncionesTexto::ErrorConversion);
    EXPECT_THROW(D::IntToHora(24, 0), FuncionesTexto::ErrorConversion);

    // PonFecha takes four digits as month then day and stores them as dd/mm. A text of any other
    // length, such as three digits, leaves Fecha empty.
    TFecha f;
    f.PonFecha("0315");
    EXPECT_EQ(f.Fecha, "15/03");
    f.PonFecha("031");
    EXPECT_EQ(f.Fecha, "");
}

// FechaFichero gives the modification date as dd/mm/yy, and a missing file gives empty. The file
// is closed after writing so the data is flushed before the time is set; setFileTime needs an open
// file, hence the second open.
TEST(FuncionesFechasTest, FechaFicheroDaLaFechaDeEscrituraOVacio) {
    pruebas::CarpetaPrueba carpeta;
    const QString nombre = carpeta.fichero("a.txt");
    QFile f(nombre);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2023, 7, 4), QTime(10, 0)),
                              QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(D::FechaFichero(nombre), "04/07/23");
    EXPECT_EQ(D::FechaFichero(carpeta.fichero("no-existe.txt")), "");
}

}  // namespace
