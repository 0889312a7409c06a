// A table's ticket paid in two parts: every unit set aside as pending, units brought back one touch
// at a time (each article once on the split page, however many lines it has), the first part
// written while the unpaid units stay open with no amount, the rest paid and written; leaving the
// mode refused while units are being paid; and the open ticket a split of a written ticket leaves.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/DesdobleTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::LineaTrabajoPrueba;

class EmpresaLineasDesdoble : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonClienteContado(empresa);
        for (const char* a : {"CANA", "TAPA", "$"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Iva, Periodo )"
                                    " values( '%1', 'Articulo %1', '10', '%2' )")
                                .arg(QString::fromLatin1(a), periodo));
        id.DocumentoActual = 500;
        id.MesaActual = 5;
        id.Caja = 3;
        id.ModoMesas = true;
        id.PantallaTactil = true;
        // Two lines of the same article and one of another at table 5; a line of another table.
        pruebas::PonLinea(empresa, 500, {"CANA", "Caña", 1, 2, 10}, 3, 5);
        pruebas::PonLinea(empresa, 500, {"TAPA", "Tapa", 2, 4, 10}, 3, 5);
        pruebas::PonLinea(empresa, 500, {"CANA", "Caña", 2, 2, 10}, 3, 5);
        pruebas::PonLinea(empresa, 501, {"CANA", "Caña", 4, 2, 10}, 3, 6);
    }
    QString Filas(const QString& donde) {
        QStringList r;
        const QString sql =
            "select Articulo || ':' || cast( Unidades as integer ) || '/' || cast( RestaUnidades as "
            "integer ) || '=' || cast( Importe as numeric( 9, 2 ) ) from Tickets where " +
            donde + " order by Primario";
        for (int i = 0;; ++i) {
            const QString f = empresa.texto(sql + QString(" rows %1 to %1").arg(i + 1));
            if (f.isEmpty()) break;
            r << f;
        }
        return r.join(' ');
    }
    double Pagando() {
        const double t[5] = {10, 21, 4, 0, 0};
        return TicketAbierto::Totales(empresa.db(), id, t).TotalIvaIncluido;
    }
    std::vector<double> Claves() {
        std::vector<double> r;
        for (const TLineaResta& l : DesdobleTicket::Lineas(empresa.db(), id)) r.push_back(l.Primario);
        return r;
    }
    double Pasa(const char* articulo) {
        return DesdobleTicket::PasaUnidadResta(empresa.db(), DesdobleTicket::Lineas(empresa.db(), id),
                                               QString::fromLatin1(articulo), 5);
    }
    TTicketGrabado Escribe() {
        TPuestoTicket p = pruebas::PuestoPrueba(periodo);
        p.CarpetaTemporal = empresa.carpeta().ruta();
        TTicketAbierto t;
        t.DocumentoActual = 500;
        t.Mesa = 5;
        t.FechaHoraTicket = QDateTime(QDate(2026, 3, 15), QTime(13, 0));
        TCobroTicket c;
        c.EstadoCobro = 0;
        c.FormaPagoCobro = 1;
        return EscrituraTicket::GrabaTicket(empresa.db(), p, t, c);
    }

    QString periodo;
    TIdentidadTicket id;
};

TEST_F(EmpresaLineasDesdoble, MesaPagadaEnDosPartes) {
    ASSERT_EQ(Claves().size(), 3u);  // only the table's lines
    const std::vector<TArticuloResta> botones = DesdobleTicket::ArticulosResta(empresa.db(), id);
    ASSERT_EQ(botones.size(), 2u);
    EXPECT_EQ(botones[0].Denominacion, "Articulo " + botones[0].Codigo);

    DesdobleTicket::PasaUnidadesAResta(empresa.db(), Claves());
    EXPECT_EQ(Filas("Mesa = 5"), "CANA:0/1=0.00 TAPA:0/2=0.00 CANA:0/2=0.00");
    EXPECT_EQ(Filas("Mesa = 6"), "CANA:4/0=8.00");
    EXPECT_DOUBLE_EQ(Pagando(), 0);
    EXPECT_TRUE(DesdobleTicket::PuedeSalir(empresa.db(), id));

    // Three touches on an article with two pending units: the third finds none.
    EXPECT_NE(Pasa("TAPA"), 0);
    EXPECT_TRUE(DesdobleTicket::QuedanUnidades(DesdobleTicket::Lineas(empresa.db(), id), "TAPA"));
    EXPECT_NE(Pasa("TAPA"), 0);
    EXPECT_FALSE(DesdobleTicket::QuedanUnidades(DesdobleTicket::Lineas(empresa.db(), id), "TAPA"));
    EXPECT_EQ(Pasa("TAPA"), 0);
    // The first line of the article is emptied before the next one is touched.
    EXPECT_NE(Pasa("CANA"), 0);
    EXPECT_NE(Pasa("CANA"), 0);
    EXPECT_EQ(Filas("Mesa = 5"), "CANA:1/0=2.00 TAPA:2/0=8.00 CANA:1/1=2.00");
    EXPECT_NEAR(Pagando(), 13.20, 0.005);
    EXPECT_FALSE(DesdobleTicket::PuedeSalir(empresa.db(), id));  // "Acabe el Ticket ..."

    // The part paid is written; the unpaid unit stays open with nothing to pay.
    const TTicketGrabado primera = Escribe();
    ASSERT_TRUE(primera.Grabado());
    EXPECT_EQ(primera.Lineas, 3);
    EXPECT_EQ(Filas("Mesa = 5"), "CANA:0/1=0.00");
    EXPECT_DOUBLE_EQ(Pagando(), 0);
    EXPECT_TRUE(DesdobleTicket::PuedeSalir(empresa.db(), id));

    // The rest is the second part.
    EXPECT_NE(Pasa("CANA"), 0);
    EXPECT_NEAR(Pagando(), 2.20, 0.005);
    const TTicketGrabado segunda = Escribe();
    ASSERT_TRUE(segunda.Grabado());
    EXPECT_NE(segunda.TicketActual, primera.TicketActual);
    EXPECT_EQ(Filas("Mesa = 5"), "");
    EXPECT_DOUBLE_EQ(empresa.numero(
                         "select sum( LV.TotalUnidades ) from LinVentas LV, CabVentas CV where CV.Documento = "
                         "LV.Documento and CV.Ticket = '" +
                         segunda.TicketActual + "'"),
                     1);
    EXPECT_EQ(Filas("Mesa = 6"), "CANA:4/0=8.00");
}

TEST_F(EmpresaLineasDesdoble, UnidadesDeVueltaAlSalir) {
    DesdobleTicket::PasaUnidadesAResta(empresa.db(), Claves());
    DesdobleTicket::RecuperaUnidadesResta(empresa.db(), Claves());
    EXPECT_EQ(Filas("Mesa = 5"), "CANA:1/0=2.00 TAPA:2/0=8.00 CANA:2/0=4.00");
    EXPECT_NEAR(Pagando(), 15.40, 0.005);
}

TEST_F(EmpresaLineasDesdoble, TicketAbiertoDeUnPagoDesdoblado) {
    TTasasIva tasas;
    tasas.Iva[0] = 21;
    tasas.Iva[1] = 10;
    const double p = DesdobleTicket::AbreTicketDesdoblado(empresa.db(), {600, 0, 3, 0}, 10, tasas);
    ASSERT_GT(p, 0);
    EXPECT_EQ(empresa.texto("select TrimM( Articulo ) || '|' || TrimM( Denominacion ) || '|' || cast( Unidades as "
                            "integer ) || '|' || cast( Precio as numeric( 9, 2 ) ) || '|' || cast( TotalIvaIncluido "
                            "as numeric( 9, 2 ) ) || '|' || TipoIva || '|' || Caja || '|' || Mesa from Tickets where "
                            "Documento = 600"),
              "$|Cambio Forma Pago|1|9.09|10.00|2|3|0");
}

}  // namespace
