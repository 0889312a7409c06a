// The utilities window: every tool is a page of its own, the tabs never show, and Esc answers
// Cancel on the pages that take no other meaning for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "ClienteServidor/Facturacion/utilidades/PestanaDocumento.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

TEST(VentanaVarios, PaginasConSusNombresYPestanasOcultas) {
    THVARIOSFACTURACION v;
    EXPECT_EQ(v.PVariosFacturacion->count(), 15);
    EXPECT_TRUE(v.PVariosFacturacion->tabBar()->isHidden());
    for (const char* nombre : {"TabCalendario", "TabCambioCodigos", "TabEscaner", "TabRecibos", "TabRepuestos"})
        EXPECT_NE(v.PVariosFacturacion->findChild<QWidget*>(QLatin1String(nombre)), nullptr) << nombre;
    EXPECT_EQ(THVARIOSFACTURACION::Instancia(), &v);
}

TEST(VentanaVarios, EscCancela) {
    THVARIOSFACTURACION v;
    v.Muestra(v.TabDocumento);
    v.show();
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_EQ(v.result(), int(QDialog::Rejected));
    EXPECT_FALSE(v.isVisible());
}
