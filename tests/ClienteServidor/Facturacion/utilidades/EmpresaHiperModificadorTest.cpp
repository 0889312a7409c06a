// The SQL console on a copy of the template company: a select shows its rows, an update runs once
// and stays uncommitted until "Graba Transacción" (or goes with "Cancela Transacción"), the rows
// print as a listing to PDF under the title asked, a database error leaves the grid empty,
// closing rolls back and keeps the statement in "Temporal.SQL" and on the clipboard, and the last
// failed statement of the datasets and ".SQL" files load into the statement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/utilidades/ConsolaSQL.h"
#include "ClienteServidor/Facturacion/utilidades/THHIPERMODIFICADOR.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

const char* const kSeleccion =
    "select CodigoFormasPago, Denominacion\nfrom FormasPago\nwhere CodigoFormasPago >= 900\n"
    "order by CodigoFormasPago";

class EmpresaHiperModificador : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Periodo = "2026";
        TAp().NombreEmpresa = "EMPRESA DE PRUEBAS";
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        empresa.ejecuta(
            "insert into FormasPago (CodigoFormasPago, Denominacion, Dia01) values (901, 'GIRO PRUEBA NOVENTA', 10)");
        empresa.ejecuta(
            "insert into FormasPago (CodigoFormasPago, Denominacion, Dia01) values (902, 'PAGARE PRUEBA CIENTO', 20)");
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // What a second station reads, committed work only.
    QString Denominacion(int codigo) {
        return empresa.texto(
            QStringLiteral("select Denominacion from FormasPago where CodigoFormasPago = %1").arg(codigo));
    }
    static QStringList Filas(TIBDataGet& d) {
        QStringList r;
        if (!d.active()) return r;
        for (d.first(); !d.eof(); d.next()) r << d.field(0).asString() + "|" + d.field(1).asString();
        d.first();
        return r;
    }
};

}  // namespace

TEST_F(EmpresaHiperModificador, SeleccionaActualizaGrabaDeshaceEImprime) {
    THHIPERMODIFICADOR f;
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.windowTitle(), "Hiper Modificador");
    EXPECT_EQ(QApplication::focusWidget(), f.SQL);
    EXPECT_EQ(f.PHiperModificador->currentWidget(), f.TVista);

    // Ctrl+E runs what is typed; the rows show, the work stays open.
    f.SQL->setPlainText(kSeleccion);
    QTest::keyClick(f.SQL, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(f.FHiperModificador().active());
    EXPECT_EQ(f.FHiperModificador().selectSql.size(), 4);
    EXPECT_EQ(Filas(f.FHiperModificador()), (QStringList{"901|GIRO PRUEBA NOVENTA", "902|PAGARE PRUEBA CIENTO"}));
    EXPECT_EQ(f.BHiperModificacion->Columns.Count(), 2);
    EXPECT_EQ(f.BHiperModificacion->model()->rowCount(), 2);
    EXPECT_TRUE(f.Consola().TransaccionActiva());
    pruebas::Captura(f, "HiperModificador");

    // The rows print as a listing, under the title the user gives.
    if (pruebas::Hay("pdftotext")) {
        f.PHiperModificador->setCurrentWidget(f.TImpresion);
        EXPECT_EQ(f.LHiperModificador->DataSource, f.SHiperModificador);
        EXPECT_EQ(f.LHiperModificador->CamposDeListado->count(), 2);
        QStringList preguntas;
        EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
            d.KPdf->setChecked(true);
            return int(QDialog::Accepted);
        };
        EntornoImp().PideTexto = [&](const QString& titulo, const QString& pregunta, QString& valor) {
            preguntas << titulo + "|" + pregunta + "|" + valor;
            valor = pregunta == "Titulo" ? "FORMAS DE PAGO DE PRUEBA" : "Hiper";
            return true;
        };
        EntornoImp().AbreFichero = [](const QString&) { return true; };
        f.LHiperModificador->Procesar();
        EXPECT_EQ(preguntas.value(0), "Listado|Titulo|Titulo Listado");
        const QString pdf = FuncionesFicheros::MisDocumentos() + "/Hiper.pdf";
        ASSERT_TRUE(QFile::exists(pdf));
        const QString texto = pruebas::PdfATexto(pdf);
        for (const char* t : {"FORMAS DE PAGO DE PRUEBA", "EMPRESA DE PRUEBAS", "GIRO PRUEBA NOVENTA",
                              "PAGARE PRUEBA CIENTO", "901", "902"})
            EXPECT_TRUE(texto.contains(QLatin1String(t))) << t << "\n" << texto.toStdString();
        // Pictures of the printing page and of the listing's page, for a person to look at.
        pruebas::Captura(f, "HiperModificadorImprimir");
        if (pruebas::Hay("pdftoppm")) {
            const QStringList paginas = pruebas::PdfAPng(pdf, empresa.carpeta().ruta(), 80);
            ASSERT_FALSE(paginas.isEmpty());
            const QString destino = pruebas::CarpetaCapturas() + "/HiperModificadorPdf.png";
            QFile::remove(destino);
            QFile::copy(paginas.first(), destino);
        }
        f.LHiperModificador->BSalir->click();
        EXPECT_EQ(f.PHiperModificador->currentWidget(), f.TVista);
    }

    // An update runs once and is seen by nobody else until it is committed.
    f.SQL->setPlainText(
        "update FormasPago set Denominacion = 'CAMBIADA', Dia01 = Dia01 + 1\nwhere CodigoFormasPago = 901");
    f.BExecQuery->click();
    EXPECT_TRUE(f.Consola().TransaccionActiva());
    EXPECT_EQ(Denominacion(901), "GIRO PRUEBA NOVENTA");
    f.IBBoton2->click();
    EXPECT_FALSE(f.Consola().TransaccionActiva());
    f.SQL->setPlainText(kSeleccion);
    f.BExecQuery->click();
    EXPECT_EQ(Filas(f.FHiperModificador()).value(0), "901|GIRO PRUEBA NOVENTA");

    f.SQL->setPlainText(
        "update FormasPago set Denominacion = 'CAMBIADA', Dia01 = Dia01 + 1\nwhere CodigoFormasPago = 901");
    f.BExecQuery->click();
    f.IBBoton1->click();
    EXPECT_FALSE(f.Consola().TransaccionActiva());
    EXPECT_FALSE(f.FHiperModificador().active());
    EXPECT_EQ(Denominacion(901), "CAMBIADA");
    EXPECT_EQ(empresa.numero("select Dia01 from FormasPago where CodigoFormasPago = 901"), 11);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// A statement the database refuses: its message, an empty grid, nothing left open; before any run
// the commit does nothing and the printing page has no rows to list.
TEST_F(EmpresaHiperModificador, UnErrorSeMuestraYDejaLaRejillaVacia) {
    THHIPERMODIFICADOR f;
    f.IBBoton1Click();
    f.IBBoton2Click();
    f.PHiperModificador->setCurrentWidget(f.TImpresion);
    EXPECT_EQ(f.LHiperModificador->DataSource, nullptr);
    EXPECT_FALSE(f.Consola().TransaccionActiva());
    EXPECT_TRUE(mensajes->textos().isEmpty());
    f.PHiperModificador->setCurrentWidget(f.TVista);

    f.SQL->setPlainText(kSeleccion);
    f.BExecQueryClick();
    ASSERT_EQ(f.BHiperModificacion->model()->rowCount(), 2);
    f.SQL->setPlainText("select * fromm FormasPago");
    f.BExecQueryClick();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().first().contains("Token unknown")) << mensajes->textos().first().toStdString();
    EXPECT_FALSE(f.FHiperModificador().active());
    EXPECT_EQ(f.BHiperModificacion->Columns.Count(), 0);
    EXPECT_EQ(f.BHiperModificacion->model()->rowCount(), 0);
    EXPECT_FALSE(f.Consola().TransaccionActiva());

    // A constraint broken: the table named, and the work before it in the same transaction gone.
    mensajes->limpia();
    f.SQL->setPlainText("update FormasPago set Denominacion = 'PERDIDA' where CodigoFormasPago = 902");
    f.BExecQueryClick();
    f.SQL->setPlainText("insert into FormasPago (CodigoFormasPago, Denominacion) values (901, 'REPETIDA')");
    f.BExecQueryClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Error de Relación FORMASPAGO"});
    EXPECT_EQ(f.BHiperModificacion->model()->rowCount(), 0);
    f.IBBoton1Click();
    EXPECT_EQ(Denominacion(902), "PAGARE PRUEBA CIENTO");
}

// Closing without "Graba Transacción": nothing of the work stays, the statement is kept in
// "Temporal.SQL" and on the clipboard, each line ended by CR LF.
TEST_F(EmpresaHiperModificador, CerrarDeshaceYGuardaLaSentencia) {
    const QString sentencia = "update FormasPago set Denominacion = 'CAMBIADA'\nwhere CodigoFormasPago = 902";
    {
        THHIPERMODIFICADOR f;
        f.show();
        QApplication::setActiveWindow(&f);
        f.SQL->setPlainText(sentencia);
        f.BExecQueryClick();
        ASSERT_TRUE(f.Consola().TransaccionActiva());
        QTest::keyClick(f.SQL, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.Consola().TransaccionActiva());
    }
    EXPECT_EQ(Denominacion(902), "PAGARE PRUEBA CIENTO");
    QFile temporal(ConsolaSQL::FicheroTemporal());
    ASSERT_TRUE(temporal.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(temporal.readAll()), sentencia + "\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "update FormasPago set Denominacion = 'CAMBIADA'\r\nwhere CodigoFormasPago = 902\r\n");

    // An empty statement empties the file and leaves the clipboard alone.
    {
        THHIPERMODIFICADOR f;
        f.reject();
    }
    temporal.close();
    ASSERT_TRUE(temporal.open(QIODevice::ReadOnly));
    EXPECT_TRUE(temporal.readAll().isEmpty());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("update FormasPago"));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// "Ultimo Error" loads the statement a dataset failed to open with; a file that is not there is
// reported and the statement stays. "Abre" loads a ".SQL" file the same way.
TEST_F(EmpresaHiperModificador, ElUltimoErrorYLosFicherosCarganLaSentencia) {
    QFile::remove(ConsolaSQL::FicheroUltimoError());
    THHIPERMODIFICADOR f;
    f.SQL->setPlainText("select 1 from rdb$database");
    f.BUltimoErrorClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"No se puede abrir " + ConsolaSQL::FicheroUltimoError()});
    EXPECT_EQ(f.SQL->toPlainText(), "select 1 from rdb$database");

    TIBDataGet roto(&DMFactu().DataFactu);
    roto.Loaded();
    roto.NombreTabla = "FormasPago";
    roto.NuevaSelect();
    roto.selectSql << "select * from FormasPago"
                   << "where NoHay = 1";
    roto.Abre();
    mensajes->limpia();
    f.BUltimoErrorClick();
    EXPECT_EQ(f.SQL->toPlainText(), "select * from FormasPago\nwhere NoHay = 1");
    EXPECT_TRUE(mensajes->textos().isEmpty());

    const QString fichero = empresa.carpeta().ruta() + "/Consulta.SQL";
    QFile sql(fichero);
    ASSERT_TRUE(sql.open(QIODevice::WriteOnly));
    sql.write("select Denominacion\r\nfrom FormasPago\r\n");
    sql.close();
    f.EligeFichero = [&](QWidget*) { return fichero; };
    f.BSAbrirClick();
    EXPECT_EQ(f.SQL->toPlainText(), "select Denominacion\nfrom FormasPago");
    f.EligeFichero = [](QWidget*) { return QString(); };  // the dialog cancelled
    f.BSAbrirClick();
    EXPECT_EQ(f.SQL->toPlainText(), "select Denominacion\nfrom FormasPago");
}

// The main menu opens the console for a user with the right.
TEST_F(EmpresaHiperModificador, ElMenuAbreLaConsola) {
    RegistraTHHIPERMODIFICADOR();
    TAp().PerfilUsuario = "Administrador";
    DespachoMenu despacho(DMFactu(), nullptr);
    QString titulo;
    despacho.MuestraModal = [&](QWidget* w) {
        titulo = w->windowTitle();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", "HiperModificador1"));
    EXPECT_EQ(titulo, "Hiper Modificador");
}
