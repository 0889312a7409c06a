// The company selection: the list of the server folder's companies, the search by name and the
// switch of the running program to the company chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THSELECCIONEMPRESA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/shell/CambiosSesionPrueba.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Where pictures of the forms go: DALMURO_CAPTURAS, else beside the test program.
QString CarpetaCapturas() {
    const QString propia = qEnvironmentVariable("DALMURO_CAPTURAS");
    return propia.isEmpty() ? QCoreApplication::applicationDirPath() : propia;
}

// The search looks only at the name column and returns the first row that contains the text,
// ignoring case. "empre" also matches "Taller Empresarial" but gets row 1, the earlier row.
// "ALFA12" appears only in the file column, so it gives -1. An empty text matches nothing.
TEST(SeleccionEmpresa, BuscaLaPrimeraFilaQueContieneElNombre) {
    const QList<QStringList> filas{{"Alfa Doce", "ALFA12.FDB", "0"},
                                   {"Empresa Uno", "EMPRESA26.FDB", "0"},
                                   {"Taller Empresarial", "TALLER12.FDB", "2"}};
    const struct {
        const char* texto;
        int fila;
    } casos[] = {{"empre", 1}, {"TALLER", 2}, {"a", 0}, {"sarial", 2}, {"zz", -1}, {"", -1}, {"ALFA12", -1}};
    // Streaming the case text names the failing entry in the gtest output.
    for (const auto& c : casos) EXPECT_EQ(THSELECCIONEMPRESA::BuscaFila(filas, c.texto), c.fila) << c.texto;
}

// The base fixture's company, EMPRESA26.FDB, is the one connected; these three files are added to
// the same folder.
class EmpresaSeleccion : public pruebas::ConEmpresasEnCarpeta {
protected:
    void SetUp() override {
        ConEmpresasEnCarpeta::SetUp();
        // ALFA12 is listed first and TALLER12 last; ALFA11 is ALFA's older period.
        CopiaEmpresa("ALFA11.FDB", "ALFA ONCE");
        CopiaEmpresa("ALFA12.FDB", "ALFA DOCE");
        CopiaEmpresa("TALLER12.FDB", "TALLER MECANICO");
    }

    // Gathers column c of every listed row in order; value(c) gives an empty string for a row that
    // is too short.
    static QStringList Columna(const THSELECCIONEMPRESA& s, int c) {
        QStringList l;
        for (const QStringList& f : s.Filas()) l << f.value(c);
        return l;
    }
};

// The rows are sorted by name, with one row per company. ALFA11 is dropped because ALFA12 is the
// later period of the same company.
TEST_F(EmpresaSeleccion, UnaFilaPorEmpresaConSuUltimoPeriodoYUnaSolaVez) {
    THSELECCIONEMPRESA s(dm());
    EXPECT_EQ(s.windowTitle(), "Empresas");
    EXPECT_TRUE(s.PrimeraVez);
    EXPECT_EQ(s.LEmpresas->rowCount(), 0);
    // Triggering the Empresas action fills the table and clears PrimeraVez. Before it the table is
    // empty.
    s.Empresas->trigger();

    EXPECT_FALSE(s.PrimeraVez);
    EXPECT_EQ(Columna(s, 1), (QStringList{"ALFA12.FDB", "EMPRESA26.FDB", "TALLER12.FDB"}));
    EXPECT_EQ(Columna(s, 0), (QStringList{"ALFA DOCE", "EMPRESA UNO", "TALLER MECANICO"}));
    EXPECT_EQ(s.LEmpresas->currentRow(), 0);
    // Listing the folder does not change the company the program is on.
    EXPECT_EQ(TAp().BaseDatos, "EMPRESA26.FDB");
    EXPECT_EQ(Conectada(), "EMPRESA26.FDB");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();

    // Once per window: a company added meanwhile waits for the next one.
    CopiaEmpresa("BETA12.FDB", "BETA");
    // PrimeraVez is already false, so this call leaves the three rows as they are. Only a new
    // window reads the folder again.
    s.EmpresasExecute();
    EXPECT_EQ(s.LEmpresas->rowCount(), 3);
    THSELECCIONEMPRESA otra(dm());
    otra.EmpresasExecute();
    EXPECT_EQ(Columna(otra, 0), (QStringList{"ALFA DOCE", "BETA", "EMPRESA UNO", "TALLER MECANICO"}));
}

TEST_F(EmpresaSeleccion, CtrlFBuscaPorParteDelNombre) {
    THSELECCIONEMPRESA s(dm());
    QStringList preguntas;
    QString respuesta;
    // PideTexto replaces the input dialog. When respuesta is null, the lambda hands back the
    // offered value unchanged.
    s.PideTexto = [&](const QString& titulo, const QString& etiqueta, const QString& valor) {
        preguntas << titulo + "/" + etiqueta + "/" + valor;
        return respuesta.isNull() ? valor : respuesta;  // null: cancelled
    };
    s.show();
    s.EmpresasExecute();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));

    respuesta = "mecan";
    QTest::keyClick(s.LEmpresas, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(s.LEmpresas->currentRow(), 2);
    // The prompt offers the current row's name as its starting value; row 0 was current before
    // Ctrl+F.
    EXPECT_EQ(preguntas, QStringList{"Empresas/Nombre Empresa/ALFA DOCE"});

    respuesta = "zzz";
    // "zzz" matches no row, so the current row stays where it was.
    s.LocalizaEmpresa();
    EXPECT_EQ(s.LEmpresas->currentRow(), 2);
    respuesta = QString();
    s.LocalizaEmpresa();
    EXPECT_EQ(s.LEmpresas->currentRow(), 2);
    EXPECT_EQ(preguntas.last(), "Empresas/Nombre Empresa/TALLER MECANICO");
    respuesta = "Empresa";
    // The search starts from the top rather than from the current row. From row 2, "Empresa" lands
    // on row 1, "EMPRESA UNO".
    s.BuscaEmpresa->trigger();
    EXPECT_EQ(s.LEmpresas->currentRow(), 1);
}

TEST_F(EmpresaSeleccion, EnterCambiaALaEmpresaElegida) {
    THSELECCIONEMPRESA s(dm());
    s.show();
    s.EmpresasExecute();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    s.grab().save(CarpetaCapturas() + "/SeleccionEmpresa.png");
    // Two Down presses move from row 0 to row 2, "TALLER MECANICO".
    QTest::keyClick(s.LEmpresas, Qt::Key_Down);
    QTest::keyClick(s.LEmpresas, Qt::Key_Down);
    ASSERT_EQ(s.LEmpresas->currentRow(), 2);
    QTest::keyClick(s.LEmpresas, Qt::Key_Return);

    EXPECT_EQ(Conectada(), "TALLER12.FDB");
    EXPECT_EQ(TAp().BaseDatos, "TALLER12.FDB");
    EXPECT_EQ(TAp().NombreEmpresa, "TALLER MECANICO");
    // The period is the one the program had.
    EXPECT_EQ(TAp().Periodo, "2026");
    EXPECT_EQ(mensajes->textos(), QStringList{"Empresa Cambiada con Exito, TALLER MECANICO Periodo 2026"});
    EXPECT_TRUE(s.windowTitle().startsWith("Menu Facturación y Almacen   TALLER MECANICO   2026"))
        << s.windowTitle().toStdString();
    EXPECT_TRUE(s.Cambiada);
    EXPECT_FALSE(s.isVisible());
    // The window hides with a Rejected result even after a switch; a caller learns of the switch
    // from Cambiada.
    EXPECT_EQ(s.result(), QDialog::Rejected);
    // The parameters are the new company's.
    EXPECT_EQ(dm().SacaItemConfiguracion("NombreEmpresa"), "TALLER MECANICO");
    EXPECT_FALSE(dm().FinAplicacion);
}

TEST_F(EmpresaSeleccion, DobleClicCambiaYEscapeCierraSinCambiar) {
    RegistraTHSELECCIONEMPRESA();
    QWidget* w = RegistroFormularios::instancia().Crea("THSELECCIONEMPRESA");
    // Unregistering after Crea leaves the created form alive; the test deletes it at the end.
    RegistroFormularios::instancia().Quita("THSELECCIONEMPRESA");
    auto* s = qobject_cast<THSELECCIONEMPRESA*>(w);
    ASSERT_NE(s, nullptr);
    s->show();
    s->EmpresasExecute();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    QTest::keyClick(s->LEmpresas, Qt::Key_Escape);
    EXPECT_FALSE(s->isVisible());
    EXPECT_FALSE(s->Cambiada);
    EXPECT_EQ(Conectada(), "EMPRESA26.FDB");
    EXPECT_TRUE(mensajes->textos().isEmpty());

    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    QWidget* vista = s->LEmpresas->viewport();
    // Aims at the file cell of row 0 (ALFA DOCE) in viewport coordinates, which the mouse events
    // need.
    const QPoint alfa = s->LEmpresas->visualItemRect(s->LEmpresas->item(0, 1)).center();
    QTest::mouseClick(vista, Qt::LeftButton, Qt::NoModifier, alfa);
    QTest::mouseDClick(vista, Qt::LeftButton, Qt::NoModifier, alfa);
    EXPECT_EQ(Conectada(), "ALFA12.FDB");
    EXPECT_EQ(mensajes->textos(), QStringList{"Empresa Cambiada con Exito, ALFA DOCE Periodo 2026"});
    delete s;
}

}  // namespace
