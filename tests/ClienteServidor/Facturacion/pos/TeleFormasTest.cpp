// The loyalty form and the counter's telesales page driven as a cashier would: a new card
// registered from its bar code, read back with its points and history, chosen or not; a
// telephone order taken with a new card, made the current table, listed with its state and
// deleted; the card list and its search.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Televenta.h"
#include "ClienteServidor/Facturacion/pos/THBUSCARFICHAS.h"
#include "ClienteServidor/Facturacion/pos/THFIDELIZA.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTeleFormas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from ReferenciasClientes");
        empresa.ejecuta("delete from Chicos");
        empresa.ejecuta(
            "update or insert into Articulos( CodigoArticulos, Denominacion ) values( '$', 'Varios' )"
            " matching( CodigoArticulos )");
    }
    void Teclea(QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, texto);
    }
    // A written ticket of the card with its points line.
    void Puntos(int documento, const char* ticket, qint32 tarjeta, double puntos) {
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Ticket, FechaTic, Fideliza ) values( %1, "
                                "'%2', '%3', '2026-03-1%4', %5 )")
                            .arg(documento)
                            .arg(TAp().Periodo, QLatin1String(ticket))
                            .arg(documento % 10)
                            .arg(tarjeta));
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Unidades,"
                                " TotalUnidades ) values( gen_id( GeLinVentas, 1 ), %1, '%2', '$', 'Puntos_Ticket', "
                                "%3, %3 )")
                            .arg(documento)
                            .arg(TAp().Periodo)
                            .arg(puntos));
    }
};

TEST_F(EmpresaTeleFormas, FidelizacionAltaLecturaPuntosEHistorico) {
    {
        // A bar code no card has: the data page, ready for the new card.
        THFIDELIZA f;
        f.show();
        Teclea(f.EBarras, "2000000000017");
        QTest::keyClick(f.EBarras, Qt::Key_Return);  // as a scanner ends the code
        ASSERT_EQ(f.PFideliza->currentWidget(), f.TabDatos);
        EXPECT_EQ(f.DBarras->text(), "2000000000017");
        Teclea(f.DDenominacion, "Carmen Ruiz");
        Teclea(f.DDireccion, "C/ Real 3");
        Teclea(f.DMovil, "600123123");
        pruebas::Captura(f, "THFIDELIZA-datos");
        mensajes->limpia();
        f.FBProcesar->click();
        EXPECT_EQ(mensajes->textos(), QStringList{"Registro Grabados Satisfactoriamente ..."});
        EXPECT_EQ(f.PFideliza->currentWidget(), f.TabFideliza);
        EXPECT_TRUE(f.DDireccion->text().isEmpty());
        f.BCancela->click();
        EXPECT_EQ(f.Tarjeta(), 0);
        EXPECT_EQ(DMFactu().ClienteBusqueda, 0);
    }
    const qint32 tarjeta = qint32(empresa.numero("select CodigoFideliza from Fideliza where Barras = '2000000000017'"));
    ASSERT_GT(tarjeta, 0);
    EXPECT_EQ(empresa.texto("select Direccion || '|' || Movil from Fideliza"), "C/ Real 3|600123123");
    Puntos(800001, "T00001", tarjeta, 10);
    Puntos(800002, "T00002", tarjeta, 5);
    Puntos(800003, "T00003", tarjeta, 7);

    // Read from the closing: its name and mobile, the points so far plus this ticket's.
    THFIDELIZA f;
    f.PuntosTicket = 1.5;
    f.show();
    EXPECT_FALSE(f.ETotalPuntos->isVisible());
    Teclea(f.EBarras, "2000000000017");
    QTest::keyClick(f.EBarras, Qt::Key_Return);  // as a scanner ends the code
    EXPECT_EQ(f.PFideliza->currentWidget(), f.TabFideliza);
    EXPECT_EQ(f.EDenominacion->text(), "Carmen Ruiz");
    EXPECT_EQ(f.EMovil->text(), "600123123");
    EXPECT_TRUE(f.ETotalPuntos->isVisible());
    EXPECT_EQ(f.ETotalPuntos->text(), "23,50");
    pruebas::Captura(f, "THFIDELIZA-tarjeta");
    f.BDatos->click();
    f.BHistorico->click();
    ASSERT_EQ(f.BHistoricoPuntos->rowCount(), 3);
    EXPECT_EQ(f.BHistoricoPuntos->item(2, 3)->text(), "22,00");
    pruebas::Captura(f, "THFIDELIZA-historico");
    f.IBBoton1->click();
    f.BVolver->click();
    f.BAplicar->click();
    EXPECT_EQ(f.Tarjeta(), tarjeta);
    EXPECT_EQ(DMFactu().ClienteBusqueda, tarjeta);
    EXPECT_EQ(THFIDELIZA::TextoPuntos(1234567.891), "1.234.567,89");
}

TEST_F(EmpresaTeleFormas, PedidoPorTelefonoConFichaNueva) {
    empresa.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Movil ) values( 120, 'viejo' )");
    empresa.ejecuta(
        "insert into Chicos( CodigoChico, Nombre, Telefono, Movil, Tarjeta ) values( 1, 'Luis', '950111111',"
        " '600111111', 'L-1' )");
    THMOSTRADOR m;
    QString pedido = "950999999";
    m.PideTelefono = [&](QString& t) {
        t = pedido;
        return true;
    };
    // The card editor of the telesales: saves the card as typed and gives its code.
    int editadas = 0;
    m.EditaFicha = [&](bool nueva, const QString& telefono, qint32& codigo, QString& tarjeta) {
        ++editadas;
        if (!nueva) return true;  // the card found, taken as it is
        TFichaCliente f;
        f.CodigoChico = Televenta::ProponeCodigoFicha(empresa.db());
        f.Nombre = "Marta";
        f.Telefono = telefono;
        f.Direccion = "Av. Sol 2";
        f.Tarjeta = "M-2";
        codigo = Televenta::GrabaFicha(empresa.db(), f, true);
        tarjeta = f.Tarjeta;
        return true;
    };
    m.BTeleVentaClick();
    ASSERT_EQ(m.PTickets->currentWidget(), m.TabTeleventa);
    ASSERT_EQ(m.BReferenciasClientes->rowCount(), 1);

    // Unknown telephone, "No" to the registration: no order.
    mensajes->respuestas = {core::Respuesta::No};
    m.BNuevoTeleVenta->click();
    EXPECT_EQ(editadas, 0);
    EXPECT_EQ(mensajes->textos().last(), "Teléfono de Cliente no encontrado Desea dar de Alta el Cliente ...");
    // "Si": the card is made and the order follows the highest number.
    mensajes->respuestas = {core::Respuesta::Si};
    m.BNuevoTeleVenta->click();
    EXPECT_EQ(editadas, 1);
    EXPECT_EQ(empresa.texto("select Responsable || '|' || Movil || '|' || Ubicacion1 from ReferenciasClientes"
                            " where CodigoReferenciasClientes = 121"),
              "Marta|950999999|Av. Sol 2");
    EXPECT_EQ(m.PedidoActual(), 121);
    // A known mobile opens the editor on its card.
    pedido = "600111111";
    m.BNuevoTeleVenta->click();
    EXPECT_EQ(editadas, 2);
    EXPECT_EQ(empresa.numero("select Cliente from ReferenciasClientes where CodigoReferenciasClientes = 122"), 1);

    // Goods on order 121, then the page again: its state drawn red, the empty one green.
    empresa.ejecuta(
        "insert into Tickets( Primario, Documento, Articulo, Denominacion, Mesa, Caja ) values("
        " gen_id( GeTickets, 1 ), 77, 'CANA', 'Caña', 121, 1 )");
    m.BTeleVentaClick();
    ASSERT_EQ(m.BReferenciasClientes->rowCount(), 3);
    EXPECT_EQ(m.BReferenciasClientes->item(1, 0)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(m.BReferenciasClientes->item(2, 2)->background().color(), QColor(0, 128, 0));
    EXPECT_EQ(m.BReferenciasClientes->item(1, 4)->background().style(), Qt::NoBrush);
    pruebas::Captura(m, "THMOSTRADOR-televenta");

    // "Ticket": the order becomes the current table.
    m.BReferenciasClientes->setCurrentCell(1, 0);
    m.BComidaTeleVenta->click();
    EXPECT_EQ(m.Identidad.MesaActual, 121);
    EXPECT_NE(m.PTickets->currentWidget(), m.TabTeleventa);
    m.BTeleVentaClick();
    EXPECT_EQ(m.PedidoActual(), 121);

    // "Borrar" asks; No keeps it, Si takes it with its lines.
    mensajes->respuestas = {core::Respuesta::No};
    m.BBorraTeleVenta->click();
    EXPECT_EQ(empresa.numero("select count(*) from ReferenciasClientes"), 3);
    mensajes->respuestas = {core::Respuesta::Si};
    m.BBorraTeleVenta->click();
    EXPECT_EQ(mensajes->textos().last(), "Esta Ud. Seguro de Borrar Pedido ...");
    EXPECT_EQ(empresa.numero("select count(*) from ReferenciasClientes where CodigoReferenciasClientes = 121"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 121"), 0);
    EXPECT_EQ(m.BReferenciasClientes->rowCount(), 2);

    // The cards: listed by card number; the search finds by name and positions the list.
    m.BFichasTeleventa->click();
    ASSERT_EQ(m.BFichas->rowCount(), 2);
    EXPECT_EQ(m.BFichas->item(0, 1)->text(), "L-1");
    m.BuscaFichas = [](QString& tarjeta) {
        tarjeta = "M-2";
        return true;
    };
    m.BBuscaFichas->click();
    EXPECT_EQ(m.BFichas->currentRow(), 1);
    pruebas::Captura(m, "THMOSTRADOR-fichas");
    mensajes->respuestas = {core::Respuesta::Si};
    m.BBorraFichas->click();
    EXPECT_EQ(mensajes->textos().last(), "Esta Ud. Seguro de Borrar la Ficha M-2 ...");
    EXPECT_EQ(empresa.numero("select count(*) from Chicos"), 1);
    m.BSalidaFichas->click();
    EXPECT_EQ(m.PTeleVenta->currentWidget(), m.TabPedidos);
}

TEST_F(EmpresaTeleFormas, BuscarFichas) {
    empresa.ejecuta("insert into Chicos( CodigoChico, Nombre, Movil, Tarjeta ) values( 1, 'Luis Gil', '600', 'L-1' )");
    THBUSCARFICHAS b;
    b.BSiNoSi->click();  // nothing typed: nothing searched
    EXPECT_FALSE(b.Encontrada.has_value());
    EXPECT_EQ(b.result(), QDialog::Accepted);
    THBUSCARFICHAS c;
    c.show();
    Teclea(c.EDenominacion, "gil");
    pruebas::Captura(c, "THBUSCARFICHAS");
    c.BSiNoSi->click();
    EXPECT_EQ(c.Encontrada, QString("L-1"));
}

}  // namespace
