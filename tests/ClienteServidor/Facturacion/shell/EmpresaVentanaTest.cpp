// The main window's first activation on a company in the workstation's server folder: the
// connection, the lock date's caption, the login (scripted), the period rows and the menus of the
// edition; the end when no company exists or the login ends it. Pictures of the window and of an
// open menu are left in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "ClienteServidor/Facturacion/shell/AvisoEdicion.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

QString CarpetaCapturas() {
    const QString propia = qEnvironmentVariable("DALMURO_CAPTURAS");
    return propia.isEmpty() ? QCoreApplication::applicationDirPath() : propia;
}

// The login as a user answers it: the first user, then each password of the list in turn.
EjecutorLogin Teclea(QStringList claves, int& vistos) {
    return [claves, &vistos](THPALABRAPASO& d) mutable {
        ++vistos;
        if (claves.isEmpty()) {
            d.BCancelarClick();
            return d.result();
        }
        d.CUsuarios->setCurrentIndex(0);
        d.EPalabraPaso->setText(claves.takeFirst());
        d.BOkClick();
        return d.result();
    };
}

class EmpresaVentana : public ::testing::Test {
protected:
    void SetUp() override {
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        EntornoUI::reinicia();
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        empresa.ejecuta("update Usuarios set Nivel = 'Administrador' where CodigoUsuarios = 1");
    }
    void TearDown() override {
        PonEjecutorLogin({});
        ventana.reset();
        modulos.reset();
        EntornoUI::reinicia();
        core::Reloj::libera();
    }
    // The template company as the one database of the server folder.
    void EmpresaEnCarpetaDatos() {
        empresa.db().disconnect();
        ASSERT_TRUE(QFile::copy(empresa.ruta(), core::Carpetas::datos() + "EMPRESA26.FDB"));
    }
    void Crea() {
        ventana.reset();
        modulos.reset();
        modulos = std::make_unique<ModulosDatos>();
        ventana = std::make_unique<THMENUFACTURACION>();
    }
    qint64 Cuenta(const QString& sql) {
        fb::Transaction t(&DMFactu().DataFactu);
        fb::Statement s(&DMFactu().DataFactu, &t);
        s.setSql(sql);
        s.execQuery();
        const qint64 n = s.field(0).asInt64();
        s.close();
        t.commit();
        return n;
    }

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
    std::unique_ptr<THMENUFACTURACION> ventana;
};

TEST_F(EmpresaVentana, PrimeraActivacionAbreLaEmpresaYMuestraLosMenus) {
    empresa.ejecuta(
        "insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'FECHABLOQUEOCONTABILIDAD', "
        "'1503')");
    // The background picture the company names.
    const QString fondo = empresa.carpeta().fichero("Fondo.png");
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(Qt::yellow);
    ASSERT_TRUE(imagen.save(fondo));
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'IMAGENFONDO', '" +
                    fondo + "')");
    // The year before has a balance row and this one none: the period check makes this year's.
    empresa.ejecuta(
        "insert into TotCuentas (CodigoTotCuentas, Periodo) select min(CodigoCuentas), '2025' from Cuentas");
    EmpresaEnCarpetaDatos();
    int vistos = 0;
    PonEjecutorLogin(Teclea({"a"}, vistos));
    Crea();
    ventana->show();
    ASSERT_TRUE(ventana->FormActivate()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(vistos, 1);
    // The first day: no reminder of a warehouse (the first user has warehouse 1), and once, since
    // the workstation names no edition, how to choose the standard menu instead of the laboratory's.
    EXPECT_EQ(mensajes->textos(), QStringList{TextoAvisoEdicion(DMFactu().FicheroIni())});
    EXPECT_EQ(ventana->PrimeraActivacion, 1);
    EXPECT_EQ(TAp().PerfilUsuario, "Administrador");
    EXPECT_TRUE(ventana->windowTitle().startsWith("Menu General ")) << ventana->windowTitle().toStdString();
    EXPECT_TRUE(ventana->windowTitle().endsWith("2026   05/03/26")) << ventana->windowTitle().toStdString();
    EXPECT_EQ(ventana->Accion("MMenuFacturacion", "MenuFechaBloqueo")->text(), "Fecha Bloqueo     15/03");
    EXPECT_EQ(ventana->Fondo().size(), QSize(40, 30));

    // The laboratory edition by default: its menu on the bar, with visible top menus.
    EXPECT_EQ(TAp().EdicionCompleta, 1);
    EXPECT_EQ(ventana->MenuActual(), "MMenuKestrima");
    QStringList visibles;
    for (QAction* a : ventana->menuBar()->actions())
        if (a->isVisible()) visibles << a->text();
    EXPECT_GE(visibles.size(), 3) << visibles.join(" | ").toStdString();

    const qint64 ahora = Cuenta("select count(*) from TotCuentas where Periodo = '2026'");
    const qint64 cuentas = Cuenta("select count(*) from Cuentas where CodigoCuentas < '900000000'");
    EXPECT_GT(cuentas, 0);
    EXPECT_EQ(ahora, cuentas);
    // A period found whole is remembered, so later starts do not count both periods again; another
    // period still is checked.
    EXPECT_EQ(Cuenta("select count(*) from Configuracion where CodigoItem = 'PERIODOSPREPARADOS'"
                     " and ValorItem = '2026'"),
              1);
    EXPECT_FALSE(CompruebaFilasPeriodo(DMFactu()));
    TAp().Periodo = "2025";
    EXPECT_TRUE(CompruebaFilasPeriodo(DMFactu()));
    EXPECT_EQ(Cuenta("select count(*) from Configuracion where CodigoItem = 'PERIODOSPREPARADOS'"
                     " and ValorItem = '2026,2025'"),
              1);
    TAp().Periodo = "2026";

    // An activation later (after a dialog) runs no start-up again.
    mensajes->limpia();
    ASSERT_TRUE(ventana->FormActivate());
    EXPECT_EQ(vistos, 1);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();

    // Pictures for a person: the window with its menus, and its first menu open.
    ventana->resize(1024, 700);
    QApplication::processEvents();
    const QString carpeta = CarpetaCapturas();
    ASSERT_TRUE(ventana->grab().save(carpeta + "/VentanaPrincipal.png"));
    QMenu* primero = nullptr;
    for (QAction* a : ventana->menuBar()->actions())
        if (a->isVisible() && a->menu()) {
            primero = a->menu();
            break;
        }
    ASSERT_NE(primero, nullptr);
    primero->popup(ventana->mapToGlobal(QPoint(10, 30)));
    QApplication::processEvents();
    EXPECT_TRUE(primero->grab().save(carpeta + "/VentanaPrincipalMenu.png"));
    primero->hide();
}

TEST_F(EmpresaVentana, ElLoginDecideSiElProgramaSigue) {
    EmpresaEnCarpetaDatos();
    struct Caso {
        const char* nombre;
        QStringList claves;  // an empty list answers "Cancelar"
        bool sigue;
        int vistos;
    };
    const Caso casos[] = {
        {"dos fallos y la buena", {"x", "y", "a"}, true, 3},
        {"tres fallos", {"x", "y", "z"}, false, 3},
        {"Cancelar", {}, false, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        int vistos = 0;
        PonEjecutorLogin(Teclea(c.claves, vistos));
        Crea();
        EXPECT_EQ(ventana->FormActivate(), c.sigue);
        EXPECT_EQ(vistos, c.vistos);
        // The menus only once somebody is in.
        bool alguno = false;
        for (QAction* a : ventana->menuBar()->actions()) alguno = alguno || a->isVisible();
        EXPECT_EQ(alguno, c.sigue);
    }
}

TEST_F(EmpresaVentana, SinEmpresaTerminaSinLogin) {
    int vistos = 0;
    PonEjecutorLogin(Teclea({"a"}, vistos));
    Crea();
    int creaciones = 0;
    ventana->CreaEmpresa = [&creaciones](TDMFactu&) { ++creaciones; };
    EXPECT_FALSE(ventana->FormActivate());
    EXPECT_EQ(creaciones, 1);
    EXPECT_EQ(vistos, 0);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_EQ(mensajes->mensajes[0].texto, TextoNingunaEmpresa());
    EXPECT_FALSE(DMFactu().DataFactu.connected());
}

}  // namespace
