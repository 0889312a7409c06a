// Telesales orders and customer cards on the company: the order number from 101 on, drawn past a
// number another workstation is storing (and card codes likewise); the states of the orders; the
// deletion of an order with every line of its number; the card look-ups and list.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/mostrador/Televenta.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTeleventa : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from ReferenciasClientes");
        empresa.ejecuta("delete from Chicos");
    }
    void Ficha(int codigo, const QString& nombre, const QString& telefono, const QString& movil,
               const QString& tarjeta = "") {
        empresa.ejecuta(QString("insert into Chicos( CodigoChico, Nombre, Telefono, Movil, Direccion, Tarjeta )"
                                " values( %1, '%2', '%3', '%4', 'C/ Mayor 1', '%5' )")
                            .arg(codigo)
                            .arg(QString(nombre).replace("'", "''"), telefono, movil, tarjeta));
    }
    void Pedido(int codigo, const QString& certificacion = "") {
        empresa.ejecuta(QString("insert into ReferenciasClientes( CodigoReferenciasClientes, Certificacion )"
                                " values( %1, '%2' )")
                            .arg(codigo)
                            .arg(certificacion));
    }
    // Another workstation's attachment to the same company.
    void Conecta(fb::Attachment& otro) {
        otro.setDatabaseName(empresa.ruta());
        pruebas::credencialesPrueba(otro);
        otro.connect();
    }
};

TEST_F(EmpresaTeleventa, NumeroDelPedidoYDatosDeLaFicha) {
    Ficha(7, "Bartolomé Fernández-Gutiérrez", "950123456", "600111222");
    struct Caso {
        int existente;  // 0: none
        int esperado;
    };
    for (const Caso c : {Caso{0, 101}, Caso{50, 101}, Caso{100, 101}, Caso{250, 251}}) {
        empresa.ejecuta("delete from ReferenciasClientes");
        if (c.existente) Pedido(c.existente);
        EXPECT_EQ(Televenta::CreaPedido(empresa.db(), 7), c.esperado) << c.existente;
    }
    const QString w = " from ReferenciasClientes where CodigoReferenciasClientes = 251";
    EXPECT_EQ(empresa.numero("select Cliente" + w), 7);
    EXPECT_EQ(empresa.texto("select Movil" + w), "950123456");
    EXPECT_EQ(empresa.texto("select Responsable" + w), "Bartolomé Fernández-");  // the first 20
    EXPECT_EQ(empresa.texto("select Ubicacion1" + w), "C/ Mayor 1");
    EXPECT_THROW(Televenta::CreaPedido(empresa.db(), 99), std::exception);  // no such card
    EXPECT_EQ(empresa.numero("select count(*) from ReferenciasClientes"), 2);
}

TEST_F(EmpresaTeleventa, DosPuestosNuncaTomanElMismoNumero) {
    Ficha(5, "Ana", "1", "");
    Ficha(6, "Luis", "2", "");
    Pedido(101);
    // Another till in the middle of its own new order and new card, not committed yet.
    fb::Attachment otro;
    Conecta(otro);
    fb::TransactionGuard suya(otro);
    {
        fb::Statement s(&otro, &suya.transaction());
        s.setSql("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente ) values( 102, 5 )");
        s.execQuery();
        s.setSql("insert into Chicos( CodigoChico, Nombre ) values( 7, 'Otro puesto' )");
        s.execQuery();
    }
    EXPECT_EQ(Televenta::CreaPedido(empresa.db(), 6), 103);
    TFichaCliente nueva;
    nueva.CodigoChico = 5;  // taken: the next free one, past the other till's 7
    nueva.Nombre = "Eva";
    EXPECT_EQ(Televenta::GrabaFicha(empresa.db(), nueva, true), 8);
    suya.commit();
    EXPECT_EQ(empresa.numero("select count(distinct CodigoReferenciasClientes) from ReferenciasClientes"), 3);
    EXPECT_EQ(empresa.texto("select Nombre from Chicos where CodigoChico = 8"), "Eva");
    EXPECT_EQ(empresa.texto("select Nombre from Chicos where CodigoChico = 7"), "Otro puesto");
    EXPECT_EQ(Televenta::ProponeCodigoFicha(empresa.db()), 9);
    // A change keeps its code.
    nueva.CodigoChico = 8;
    nueva.Tarjeta = "T-8";
    EXPECT_EQ(Televenta::GrabaFicha(empresa.db(), nueva, false), 8);
    EXPECT_EQ(empresa.texto("select Tarjeta from Chicos where CodigoChico = 8"), "T-8");
}

TEST_F(EmpresaTeleventa, EstadosDeLosPedidos) {
    Pedido(101, "Si");  // no line: green again
    Pedido(102);        // goods: red
    Pedido(103);        // only its ticket line: yellow
    Pedido(40, "Si");   // a customer reference of another part keeps its own mark
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.5}, 3, 102);
    pruebas::PonLinea(empresa, 901, {"$", "Ticket nº T00012", 1, 0}, 3, 103);
    pruebas::PonLinea(empresa, 902, {"CANA", "Caña", 1, 1.5}, 3, 40);
    Televenta::RefrescaEstados(empresa.db());
    const std::vector<TPedidoTeleventa> p = Televenta::Pedidos(empresa.db());
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].Codigo, 40);
    EXPECT_EQ(p[0].Certificacion, "Si");
    EXPECT_EQ(p[1].Certificacion, "");
    EXPECT_EQ(p[2].Certificacion, "No");
    EXPECT_EQ(p[3].Certificacion, "Si");
    EXPECT_EQ(Televenta::EstadoDescripcion(QString("   ")), "");
}

TEST_F(EmpresaTeleventa, BorrarPedidoQuitaTodasSusLineas) {
    Pedido(101);
    Pedido(102);
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.5}, 3, 101);
    pruebas::PonLinea(empresa, 901, {"CANA", "Caña", 1, 1.5}, 4, 101);  // another document and till
    pruebas::PonLinea(empresa, 902, {"CANA", "Caña", 1, 1.5}, 3, 102);
    Televenta::BorraPedido(empresa.db(), 101);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 101"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 102"), 1);
    EXPECT_EQ(empresa.texto("select list( CodigoReferenciasClientes ) from ReferenciasClientes"), "102");
}

TEST_F(EmpresaTeleventa, BusquedaYListaDeFichas) {
    Ficha(1, "Ana O'Neill", "950000001", "600000001", "A-01");
    Ficha(2, "Luis", "950000002", "600000002", "B-02");
    Ficha(3, "Sin tarjeta", "950000003", "600000003", "");
    Ficha(4, "", "950000004", "600000004", "C-04");
    // By the mobile when the telephone does not match.
    ASSERT_TRUE(Televenta::BuscaTelefono(empresa.db(), "600000002"));
    EXPECT_EQ(Televenta::BuscaTelefono(empresa.db(), "600000002")->CodigoChico, 2);
    EXPECT_FALSE(Televenta::BuscaTelefono(empresa.db(), "999"));

    struct Caso {
        QString tarjeta, nombre, movil;
        std::optional<QString> esperado;
    };
    const Caso casos[] = {
        {"", "", "", std::nullopt},                   // nothing searched
        {"b-0", "ana", "", QString("B-02")},          // the card number first
        {"", "o'nei", "600000002", QString("A-01")},  // the name only, quote and case as typed
        {"", "", "0000002", QString("B-02")},
        {"zz", "", "", QString("")},  // no match
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Televenta::BuscaFicha(empresa.db(), c.tarjeta, c.nombre, c.movil), c.esperado)
            << c.tarjeta.toStdString() << "/" << c.nombre.toStdString();

    const std::vector<TFichaCliente> lista = Televenta::Fichas(empresa.db());
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].Tarjeta, "A-01");
    EXPECT_EQ(lista[1].Tarjeta, "B-02");
    Televenta::BorraFicha(empresa.db(), 2);
    EXPECT_EQ(empresa.numero("select count(*) from Chicos"), 3);
}

}  // namespace
