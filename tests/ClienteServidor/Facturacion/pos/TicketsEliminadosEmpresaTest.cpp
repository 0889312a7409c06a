// The deletion log browsed newest first, its zero document date shown empty, the navigator only
// with the grid focused, and its rows pruned after one confirmation by a profile with the right;
// without it the service refuses whatever calls it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsEliminados.h"
#include "ClienteServidor/Facturacion/pos/THTICKETSELIMINADOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Three deletion-log rows deleted on 14 March 10:00, 15 March 09:00 and 13 March 22:00, so newest
// first shows Primario 2, 1, 3; row 2 has the zero document date and row 3 none.
class EmpresaTicketsEliminados : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        const char* filas[] = {
            "1, 'T00007', '2026-03-14', 4, '2026-03-14 10:00:00', 3, 'CANA', 'Caña', 1, 1.5, 0",
            "2, null, '1858-11-17', 4, '2026-03-15 09:00:00', 3, 'TAPA', 'Tapa', 1, 3, 10",
            "3, null, null, 5, '2026-03-13 22:00:00', 1, 'CAFE', 'Café', 1, 1.2, 0",
        };
        for (const char* f : filas)
            empresa.ejecuta(QString::fromUtf8("insert into Borrados( Primario, Ticket, FechaDoc, IUsuario, FechaBorrado, "
                                              "Caja, Articulo, Denominacion, Unidades, Precio, Descuento ) values( %1 )")
                                .arg(QString::fromUtf8(f)));
        // The Administrador profile is allowed to prune the log, so the first test's deletion goes
        // through.
        TAp().PerfilUsuario = "Administrador";
    }
    // Remaining keys ascending and comma-separated, e.g. "1,2,3" before any deletion.
    QString Quedan() { return empresa.texto("select list( cast( Primario as integer ) ) from ( select Primario from Borrados order by 1 )"); }
};

TEST_F(EmpresaTicketsEliminados, SeVeElRegistroYSeBorranLasFilasElegidas) {
    THTICKETSELIMINADOS w;
    // A direct-connection invoke runs CargaBorrados at once, so the grid is filled before the
    // checks; the call by name needs it to be a slot or invokable.
    QMetaObject::invokeMethod(&w, "CargaBorrados", Qt::DirectConnection);
    w.show();
    ASSERT_EQ(w.BTicketsEliminados->rowCount(), 3);
    // Newest deletion first; the zero date and no date both show empty.
    EXPECT_EQ(w.BTicketsEliminados->item(0, 5)->text(), "TAPA");
    EXPECT_EQ(w.BTicketsEliminados->item(0, 1)->text(), "");
    EXPECT_EQ(w.BTicketsEliminados->item(1, 1)->text(), "14/03/26");
    EXPECT_EQ(w.BTicketsEliminados->item(2, 1)->text(), "");
    // Column 8 is the price: TAPA's 3 shown with two decimals and a comma.
    EXPECT_EQ(w.BTicketsEliminados->item(0, 8)->text(), "3,00");
    EXPECT_EQ(w.BTicketsEliminados->horizontalHeaderItem(3)->text(), "Fecha Bor.");
    EXPECT_FALSE(pruebas::Captura(w, QStringLiteral("tickets_eliminados")).isEmpty());

    // The navigator moves only the focused grid.
    w.NUltimo->setFocus();
    // With the focus on the button rather than the grid, the last-row button leaves the current
    // row at 0.
    w.NUltimo->click();
    EXPECT_EQ(w.BTicketsEliminados->currentRow(), 0);
    // The window is activated so the grid can really take focus, and the wait confirms it before
    // the navigator is used.
    w.activateWindow();
    w.BTicketsEliminados->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BTicketsEliminados->hasFocus(); }));
    w.NUltimo->click();
    EXPECT_EQ(w.BTicketsEliminados->currentRow(), 2);
    w.NAnterior->click();
    EXPECT_EQ(w.BTicketsEliminados->currentRow(), 1);

    // Declined: nothing goes. Accepted once: both selected rows go.
    w.BTicketsEliminados->selectRow(0);
    // Rows 0 and 2 are TAPA and CAFE, Primario 2 and 3, so only 1 remains after the accepted
    // delete.
    w.BTicketsEliminados->selectionModel()->select(w.BTicketsEliminados->model()->index(2, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(w.BTicketsEliminados, Qt::Key_Delete);
    EXPECT_EQ(Quedan(), "1,2,3");
    // Clearing the recorded messages makes the count below cover this delete alone: one question
    // for two rows.
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Si};
    QTest::keyClick(w.BTicketsEliminados, Qt::Key_Delete);
    EXPECT_EQ(mensajes->textos().size(), 1);
    EXPECT_EQ(Quedan(), "1");
    EXPECT_EQ(w.BTicketsEliminados->rowCount(), 1);
}

TEST_F(EmpresaTicketsEliminados, SinElDerechoNoSeBorraNada) {
    EXPECT_TRUE(TicketsEliminados::Autorizado("Gerencia"));
    EXPECT_FALSE(TicketsEliminados::Autorizado("Jefe Tienda"));
    // Called directly with a profile lacking the right, the service throws fb::Error and the log
    // keeps all three rows.
    EXPECT_THROW(TicketsEliminados::BorraRegistros(empresa.db(), "Venta Mostrador", {1, 2}), fb::Error);
    EXPECT_EQ(Quedan(), "1,2,3");

    TAp().PerfilUsuario = "Venta Mostrador";
    THTICKETSELIMINADOS w;
    w.CargaBorrados();
    w.BTicketsEliminados->setCurrentCell(0, 0);
    // The window reads the profile from TAp; the delete shows only the refusal, with no
    // confirmation question before it.
    w.NBorrar->click();
    EXPECT_EQ(mensajes->textos(), QStringList{TicketsEliminados::kNoAutorizado});
    EXPECT_EQ(Quedan(), "1,2,3");
}

}  // namespace
