// Expiry dates of a document line on a copy of the template company: each side sees only its own
// rows in expiry order, a new row takes its key, line, article and side, a failed insert leaves no
// row, and the dialog loads, closes on Escape and stores a row the grid posts.
#include <gtest/gtest.h>

#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CaducidadesLinea.h"
#include "ClienteServidor/Facturacion/sales/THFECHASCADUCIDAD.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::FilasTexto;

class EmpresaCaducidades : public pruebas::ConModulosEmpresa {
protected:
    FilasTexto Todas() {
        return pruebas::TextosConPunto(empresa.db(), "select PrimarioLinea, CodigoArticulos, Tipo, cast( FechaCaducidad as date ),"
                                                     " Compras, Ventas from Caducidad order by Primario");
    }
};

TEST_F(EmpresaCaducidades, CadaLadoVeSusFilasPorFechaYClave) {
    CaducidadesLinea reglas(*modulos);
    const QDateTime marzo(QDate(2026, 3, 1), QTime(0, 0)), enero(QDate(2026, 1, 15), QTime(0, 0));
    const qint64 v1 = reglas.Anade(7, CaducidadesLinea::Venta, "A1", marzo, 2);
    const qint64 v2 = reglas.Anade(7, CaducidadesLinea::Venta, "A1", enero, 3);
    const qint64 v3 = reglas.Anade(7, CaducidadesLinea::Venta, "A1", marzo, 1);
    reglas.Anade(7, CaducidadesLinea::Compra, "A1", enero, 10);
    reglas.Anade(8, CaducidadesLinea::Venta, "A1", enero, 4);
    EXPECT_LT(v1, v2);

    const auto ventas = reglas.Filas(7, CaducidadesLinea::Venta);
    ASSERT_EQ(ventas.size(), 3u);
    EXPECT_EQ(ventas[0].Primario, v2);
    EXPECT_EQ(ventas[1].Primario, v1);
    EXPECT_EQ(ventas[2].Primario, v3);
    EXPECT_EQ(ventas[0].Ventas, 3);
    EXPECT_EQ(ventas[0].Compras, 0);
    const auto compras = reglas.Filas(7, CaducidadesLinea::Compra);
    ASSERT_EQ(compras.size(), 1u);
    EXPECT_EQ(compras[0].Compras, 10);
    EXPECT_TRUE(reglas.Filas(9, CaducidadesLinea::Venta).empty());

    // Each row carries its line, article and side; the other side's quantity stays empty.
    EXPECT_EQ(Todas()[3], "7|A1|C|15/01/26|10|null");
    EXPECT_EQ(Todas()[0], "7|A1|V|01/03/26|null|2");

    reglas.Borra(v1);
    EXPECT_EQ(reglas.Filas(7, CaducidadesLinea::Venta).size(), 2u);
}

TEST_F(EmpresaCaducidades, UnaFilaQueFallaNoDejaNada) {
    CaducidadesLinea reglas(*modulos);
    // The next key is taken already: the insert fails after the key was drawn.
    const qint64 clave = reglas.Anade(7, CaducidadesLinea::Venta, "A1", QDateTime(QDate(2026, 3, 1), QTime()), 1);
    empresa.ejecuta(QString("insert into Caducidad( Primario, PrimarioLinea, Tipo ) values( %1, 99, 'V' )").arg(clave + 1));
    const auto antes = Todas();
    EXPECT_THROW(reglas.Anade(7, CaducidadesLinea::Venta, "A1", QDateTime(QDate(2026, 4, 1), QTime()), 1), fb::Error);
    EXPECT_EQ(Todas(), antes);
}

TEST_F(EmpresaCaducidades, ElDialogoCargaElLadoYGuardaLaFilaNueva) {
    CaducidadesLinea(*modulos).Anade(7, CaducidadesLinea::Compra, "A1", QDateTime(QDate(2026, 1, 15), QTime()), 10);
    THFECHASCADUCIDAD dialogo(*modulos);
    dialogo.CargaCaducidades(7, CaducidadesLinea::Venta, "A1");
    TIBDataGet& c = modulos->DMTablas().FCaducidad;
    EXPECT_TRUE(c.active());
    EXPECT_TRUE(c.isEmpty());  // the purchase row does not show on the sales side
    EXPECT_TRUE(dialogo.BCaducidad->Columns.Items(1)->ReadOnly);
    EXPECT_FALSE(dialogo.BCaducidad->Columns.Items(2)->ReadOnly);

    c.append();
    c.fieldByName("FechaCaducidad").setValue(fb::Value(QDateTime(QDate(2026, 5, 1), QTime())));
    c.fieldByName("Ventas").setValue(fb::Value(4.0));
    dialogo.BCaducidadAntesValidarRegistro();
    c.Graba();
    EXPECT_EQ(Todas().back(), "7|A1|V|01/05/26|null|4");
    pruebas::Captura(dialogo, "THFECHASCADUCIDAD");

    // Escape while editing cancels; a second one closes.
    c.append();
    EXPECT_TRUE(dialogo.FormKeyDown(Qt::Key_Escape));
    EXPECT_EQ(c.state(), fb::DataSetState::Browse);
    dialogo.show();
    EXPECT_TRUE(dialogo.FormKeyDown(Qt::Key_Escape));
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(Todas().size(), 2u);
}

}  // namespace
