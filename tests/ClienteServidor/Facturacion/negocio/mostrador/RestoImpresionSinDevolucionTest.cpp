// Printing on the counter's raw ticket printer with the shipped design: the first ticket of a charge
// printed again without its return lines (none reaches the printer, the lines are put back exactly
// as they were), and a ticket of the laboratory edition, whose header names the ticket number
// otherwise, still prints its lines.
#include <gtest/gtest.h>

#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketeraPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

class RestoImpresionSinDevolucion : public pruebas::ConTicketera {
protected:
    // The station has the ticket printer only.
    RestoImpresionSinDevolucion() : ConTicketera(false) {}

    void SetUp() override {
        ConTicketera::SetUp();
        if (HasFatalFailure()) return;
        TAp().EdicionCompleta = 0;
        periodo = TAp().Periodo;
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values "
                        "('430000099', 99, 'CLI', 'Clientes Contado')");
        empresa.ejecuta(QString::fromUtf8("insert into Articulos (CodigoArticulos, Denominacion) values ('CANA', 'Caña')"));
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('ABONO', 'Abono')");
        // The sale of a charge paid partly with a return: a caña and a return line; then the
        // credit ticket the same charge wrote.
        Cabecera(1, "T00051");
        Linea(11, 1, "CANA", QString::fromUtf8("Caña"), 2, 1.5);
        Linea(12, 1, "ABONO", "DEVUELTO JERSEY", -1, 2);
        Cabecera(2, "T00052");
        Linea(21, 2, "ABONO", "Abono", 1, -1);
    }
    void TearDown() override {
        TAp().EdicionCompleta = 0;
        ConTicketera::TearDown();
    }
    void Cabecera(int doc, const QString& ticket) {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, FechaDocumento, Cliente, "
                                "Codigo, Denominacion, FormaPago, Caja, Almacen) values (%1, '%2', '%3', '%2-05-14', "
                                "'1405', '430000099', 99, 'Contado', 0, 1, 1)")
                            .arg(doc)
                            .arg(periodo, ticket));
    }
    void Linea(int primario, int doc, const QString& articulo, const QString& denominacion, double unidades,
               double precio) {
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, "
                                "Unidades, TotalUnidades, Precio, Importe, TipoIva, Iva, Visible) values (%1, %2, "
                                "'%3', '%4', '%5', %6, %6, %7, %8, '2', 10, 'Si')")
                            .arg(primario)
                            .arg(doc)
                            .arg(periodo, articulo, denominacion)
                            .arg(unidades)
                            .arg(precio)
                            .arg(unidades * precio));
    }
    // The lines of a document as stored: article, visible, units, total units, amount, total.
    QString Lineas(int doc) {
        return empresa.texto(QString("select list( TrimM( Articulo ) || ':' || coalesce( TrimM( Visible ), '' ) || ':' "
                                     "|| cast( coalesce( Unidades, 0 ) * 100 as integer ) || ':' || "
                                     "cast( coalesce( TotalUnidades, 0 ) * 100 as integer ) || ':' || "
                                     "cast( coalesce( Importe, 0 ) * 100 as integer ) || ':' || "
                                     "cast( coalesce( Total, 0 ) * 100 as integer ), ',' ) "
                                     "from ( select * from LinVentas where Documento = %1 order by Primario )")
                                 .arg(doc));
    }
    QByteArray Impreso() {
        QFile f(ticketera);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString periodo;
};

TEST_F(RestoImpresionSinDevolucion, LaVentaSaleSinLasLineasDeDevolucionYEstasVuelvenComoEran) {
    const QString antes = Lineas(1);
    const double totalAntes = empresa.numero("select Totales from TotVentas where Documento = 1");
    ASSERT_FALSE(antes.isEmpty());

    ImpresionTicket impresion;
    const ResultadoImpresionTicket r =
        impresion.ImprimeTicketSinDevolucion({"T00051", "T00052"}, {"1", "2"}, periodo, "ABONO");
    EXPECT_TRUE(r.Impreso);
    const QByteArray impreso = Impreso();
    // The caña's line and a total without the return.
    EXPECT_TRUE(impreso.contains("3,00")) << impreso.toStdString();
    EXPECT_FALSE(impreso.contains("DEVUELTO")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("3,30")) << impreso.toStdString();

    // The sale's lines and totals are what they were; the credit ticket was never touched.
    EXPECT_EQ(Lineas(1), antes);
    EXPECT_NEAR(empresa.numero("select Totales from TotVentas where Documento = 1"), totalAntes, 1e-9);
    EXPECT_EQ(Lineas(2).count("ABONO:Si"), 1);

    // With nothing to hide, or with nothing written, the call does no harm.
    EXPECT_FALSE(impresion.ImprimeTicketSinDevolucion({}, {}, periodo, "ABONO").Impreso);
    EXPECT_TRUE(impresion.ImprimeTicketSinDevolucion({"T00051"}, {"1"}, periodo, "NINGUNO").Impreso);
    EXPECT_EQ(Lineas(1), antes);
}

TEST_F(RestoImpresionSinDevolucion, EnLaEdicionDeLaboratorioElTicketImprimeSusLineas) {
    TAp().EdicionCompleta = 1;
    ImpresionTicket impresion;
    EXPECT_TRUE(impresion.ImprimeTicket(ImpresionTicket::Documento::Ticket, "T00051", periodo, true).Impreso);
    const QByteArray impreso = Impreso();
    EXPECT_TRUE(impreso.contains("DEVUELTO")) << impreso.toStdString();
}

}  // namespace
