// The park ticket window ending in the database: a new ticket (entry time from the clock, concept
// and price of the advance article, the child chosen by code or in the search), its number in the
// series "0", its header and line; and a changed ticket keeping its number, date and customer.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/THTICKETPARQUE.h"
#include "IBObjetos/core/Reloj.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Each test starts with no children, sale lines or sale headers, so the park series numbers from
// 000001, and with the clock fixed at 09:05 on 5 March 2026.
class EmpresaTicketParque : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The fixed clock gives the entry time "9:5", with hour and minute unpadded, and the
        // document date "0503", day then month, that the checks expect.
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(9, 5)));
        empresa.ejecuta("delete from Chicos");
        empresa.ejecuta("delete from LinVentas");
        empresa.ejecuta("delete from CabVentas");
        pruebas::PonClienteContado(empresa);
        // Update or insert keeps a single PARQUE article; its 12.10 with 21% VAT is a net 10.00,
        // as 12.10 / 1.21 = 10.
        empresa.ejecuta(
            "update or insert into Articulos( CodigoArticulos, Denominacion, Tarifa1, Iva ) values( 'PARQUE', "
            "'Entrada Parque', 12.10, 21 ) matching( CodigoArticulos )");
        empresa.ejecuta("insert into Chicos( CodigoChico, Nombre, Direccion, Telefono, Movil )"
                        " values( 3, 'Pablo', 'C/ Mar 3', '950333333', '633333333' )");
        // The advance article's name and Tarifa1 fill concept and price, and the TPV account
        // becomes the header's Cliente; with Iva2 at 21, the line's 21% is expected as TipoIva 2.
        OpVentas().ArticuloACuentaLV = "PARQUE";
        OpVentas().CtaTpvCV = "430000001";
        TAp().Iva2 = 21;
    }
    // The header's columns joined by '|': child, bracelet (Terapeutica), entry time (Contenedor),
    // pick-up time (Precinto, empty until collected), the four Obs fields for who delivers, who
    // collects and their IDs, then Cliente, FechaDocumento and Periodo.
    QString Cabecera(const QString& Ticket) {
        return empresa.texto(
            "select Chico || '|' || Terapeutica || '|' || Contenedor || '|' || Precinto || '|' || Obs1 || '|' || "
            "Obs2 || '|' || Obs3 || '|' || Obs4 || '|' || Cliente || '|' || FechaDocumento || '|' || Periodo "
            "from CabVentas where Ticket = '" + Ticket + "'");
    }
    // One column of the ticket's line, found through the shared Documento; each ticket here has a
    // single line.
    double Linea(const QString& Ticket, const char* Columna) {
        return empresa.numero(QString("select L.%1 from LinVentas L, CabVentas C where L.Documento = C.Documento"
                                      " and C.Ticket = '%2'")
                                  .arg(Columna, Ticket));
    }
};

TEST_F(EmpresaTicketParque, NuevoTicketYSuCambio) {
    QString numero;
    {
        THTICKETPARQUE w;
        // An empty optional stands for a cancelled search, so no dialog opens if the code is left
        // empty.
        w.BuscaChico = [] { return std::optional<qint32>(); };
        w.NuevoTicket();
        EXPECT_EQ(w.EHoraEntrada->text(), "9:5");
        EXPECT_EQ(w.EConcepto->text(), "Entrada Parque");
        EXPECT_EQ(w.EPrecio->text(), "12,10");
        EXPECT_TRUE(w.LTicket->text().isEmpty());
        w.ECodigo->setText("3");
        // Leaving the code field with 3 loads that child's card.
        w.ECodigoExit();
        EXPECT_EQ(w.ENombre->text(), "Pablo");
        EXPECT_EQ(w.EMovil->text(), "633333333");
        w.EPulsera->setText("P-17");
        w.EEntrega->setText("Madre");
        w.EDNIEntrega->setText("12345678Z");
        w.ERetira->setText("Padre");
        w.EDNIRetira->setText("87654321X");
        pruebas::Captura(w, "THTICKETPARQUE");
        w.FBProcesar->click();
        // A result of 1 is the accepted dialog; the number is read before the window goes out of
        // scope.
        EXPECT_EQ(w.result(), 1);
        numero = w.LTicket->text();
    }
    // The first park ticket of the period.
    EXPECT_EQ(numero, "000001");
    // With 3 as child, P-17 as bracelet and 9:5 as entry, Madre, Padre and both IDs fill Obs1 to
    // Obs4 in that order.
    EXPECT_EQ(Cabecera(numero), "3|P-17|9:5||Madre|Padre|12345678Z|87654321X|430000001|0503|" + TAp().Periodo);
    EXPECT_DOUBLE_EQ(Linea(numero, "Precio"), 10.0);
    EXPECT_DOUBLE_EQ(Linea(numero, "PrecioIvaIncluido"), 12.1);
    EXPECT_DOUBLE_EQ(Linea(numero, "Iva"), 21);
    EXPECT_DOUBLE_EQ(Linea(numero, "Importe"), 10.0);
    EXPECT_DOUBLE_EQ(Linea(numero, "TotalUnidades"), 1);
    // No ticket filter is needed, because only one sale line exists.
    EXPECT_EQ(empresa.texto("select L.TipoIva from LinVentas L, CabVentas C where L.Documento = C.Documento"),
              "2");

    // Changed later the same day: number, customer and dates stay.
    core::Reloj::fija(QDateTime(QDate(2026, 3, 6), QTime(11, 0)));
    {
        THTICKETPARQUE w;
        ASSERT_TRUE(w.CargaTicket(numero));
        // Modo 1 is the loaded-ticket mode the window takes after CargaTicket.
        EXPECT_EQ(w.Modo, 1);
        EXPECT_EQ(w.ENombre->text(), "Pablo");
        EXPECT_EQ(w.EEntrega->text(), "Madre");  // its own, not emptied by the child's choice
        EXPECT_EQ(w.EPrecio->text(), "12,10");
        w.EPulsera->setText("P-18");
        w.EConcepto->setText("Tarde");
        // 24,20 with VAT is a net 20.00, since 24.20 / 1.21 = 20.
        w.EPrecio->setText("24,20");
        w.FBProcesar->click();
        EXPECT_EQ(w.result(), 1);
    }
    EXPECT_EQ(Cabecera(numero), "3|P-18|9:5||Madre|Padre|12345678Z|87654321X|430000001|0503|" + TAp().Periodo);
    EXPECT_DOUBLE_EQ(Linea(numero, "Precio"), 20.0);
    EXPECT_DOUBLE_EQ(Linea(numero, "TotalIvaIncluido"), 24.2);
    EXPECT_EQ(empresa.texto("select L.Denominacion from LinVentas L"), "Tarde");
    // One header after the change: the ticket was rewritten, not added.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 1);

    // The next one takes the following number.
    THTICKETPARQUE w;
    w.NuevoTicket();
    w.ECodigo->setText("3");
    w.ECodigoExit();
    w.FBProcesar->click();
    EXPECT_EQ(w.LTicket->text(), "000002");
}

TEST_F(EmpresaTicketParque, CodigoVacioOInexistente) {
    THTICKETPARQUE w;
    int buscas = 0;
    w.BuscaChico = [&] {
        ++buscas;
        return std::optional<qint32>();  // the search cancelled
    };
    w.NuevoTicket();
    // Leaving an empty code opens the search once; when it is cancelled, code and name stay empty.
    w.ECodigoExit();
    EXPECT_EQ(buscas, 1);
    EXPECT_TRUE(w.ECodigo->text().isEmpty());
    EXPECT_TRUE(w.ENombre->text().isEmpty());
    // Chosen in the search.
    w.BuscaChico = [&] { return std::optional<qint32>(3); };
    w.ECodigoExit();
    EXPECT_EQ(w.ECodigo->text(), "3");
    EXPECT_EQ(w.ENombre->text(), "Pablo");
    // A code with no card empties the card's fields.
    w.ECodigo->setText("99");
    w.ECodigoExit();
    EXPECT_TRUE(w.ENombre->text().isEmpty());
    EXPECT_TRUE(w.ETelefono->text().isEmpty());
}

}  // namespace
