// The login's rules that need no company: the till test, the dates of the VAT notice, and the
// notice itself.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "ClienteServidor/Facturacion/shell/ReglasLogin.h"
#include "ClienteServidor/Facturacion/shell/THMONITOR.h"
#include "tests/ClienteServidor/Facturacion/shell/LoginPrueba.h"

namespace {

TEST(Login, CajaDelPuestoYDelUsuario) {
    struct Caso {
        int puesto;
        int usuario;
        const char* nivel;
        bool admitida;
    };
    const Caso casos[] = {
        {0, 2, "Cajero", true},  // no till on the workstation: anybody
        {0, 0, "", true},
        {2, 2, "Cajero", true},
        {3, 2, "Cajero", false},         // a cashier of another till
        {3, 0, "Cajero", false},         // a user of no till on a till workstation
        {3, 2, "Administrador", true},   // the administrator belongs to every till
        {3, 2, "administrador", false},  // the profile is compared as written
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CajaAdmitida(c.puesto, c.usuario, c.nivel), c.admitida)
            << c.puesto << " " << c.usuario << " " << c.nivel;
}

TEST(Login, FechasDelAvisoDeIva) {
    struct Caso {
        bool aceptado;
        const char* perfil;
        QDate hoy;
        bool aviso;
    };
    const Caso casos[] = {
        {true, "Administrador", QDate(2012, 8, 30), false},
        {true, "Administrador", QDate(2012, 8, 31), true},
        {true, "Administrador", QDate(2012, 9, 3), true},
        {true, "Administrador", QDate(2012, 9, 5), true},
        {true, "Administrador", QDate(2012, 9, 6), false},
        {true, "Administrador", QDate(2012, 9, 10), false},
        {false, "Administrador", QDate(2012, 9, 10), true},  // after a refusal: the whole month
        {false, "Administrador", QDate(2012, 9, 30), true},
        {false, "Administrador", QDate(2012, 10, 1), false},
        {false, "Administrador", QDate(2012, 8, 30), false},
        {true, "Cajero", QDate(2012, 9, 3), false},
        {false, "", QDate(2012, 9, 10), false},
        {true, "Administrador", QDate(2013, 9, 3), false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AvisoIvaPendiente(c.aceptado, c.perfil, c.hoy), c.aviso)
            << c.aceptado << " " << c.perfil << " " << c.hoy.toString("dd/MM/yy").toStdString();
}

TEST(Login, ElAvisoEsDeSoloLecturaYEscapeLoCierra) {
    THMONITOR monitor;
    EXPECT_EQ(monitor.windowTitle(), "Mensajes del Sistema");
    EXPECT_TRUE(monitor.Texto->isReadOnly());
    const QString texto = monitor.Texto->toPlainText();
    EXPECT_TRUE(texto.contains("31/08"));
    monitor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    monitor.grab().save(pruebas::CarpetaCapturasLogin() + "/Monitor.png");
    monitor.Texto->setFocus();
    QTest::keyClicks(monitor.Texto, "borrado");
    EXPECT_EQ(monitor.Texto->toPlainText(), texto);
    QTest::keyClick(monitor.Texto, Qt::Key_Escape);
    EXPECT_FALSE(monitor.isVisible());
}

}  // namespace
