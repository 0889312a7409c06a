// The day statistics: the meal period of each ticket hour, the till's ticket sales split into
// them, and the article rows of the day (every till, invoices by invoice date, text lines left out).
#include <gtest/gtest.h>

#include "tests/ClienteServidor/Facturacion/pos/ArqueoCajaFixture.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EstadisticaCierre.h"

TEST(EstadisticaCierre, PeriodoPorHora) {
    struct Caso {
        const char* hora;
        PeriodoComida periodo;
    };
    for (const Caso& c :
         {Caso{"9:59", PeriodoComida::Almuerzo}, Caso{"6:00", PeriodoComida::Almuerzo},
          Caso{"12:59", PeriodoComida::Almuerzo}, Caso{"13:00", PeriodoComida::Comida},
          Caso{"17:59", PeriodoComida::Comida}, Caso{"", PeriodoComida::Comida}, Caso{"18:00", PeriodoComida::Cena},
          Caso{"23:59", PeriodoComida::Cena}, Caso{"0:30", PeriodoComida::Cena}, Caso{"5:59", PeriodoComida::Cena},
          Caso{"ab", PeriodoComida::Ninguno}, Caso{"24", PeriodoComida::Ninguno}})
        EXPECT_EQ(EstadisticaCierre::Clasifica(QLatin1String(c.hora)), c.periodo) << c.hora;
}

namespace {

class EmpresaEstadisticaCierre : public pruebas::DiaDosCajas {};

}  // namespace

TEST_F(EmpresaEstadisticaCierre, ComidasDeLaCaja) {
    ticket(1, Mostrador, 1.00, "9:59");
    ticket(1, Mostrador, 2.00, "");
    EstadisticaCierre e(DMFactu().DataFactu);
    const ComidasDia t = e.Comidas(dia, 1);
    // With VAT whatever the switch: 9:15 and 9:59; 13:05, 14:30, 13:00 and no hour; 21:00, 0:30 and 18:00.
    EXPECT_DOUBLE_EQ(t.Almuerzo, 12.10 + 1.21);
    EXPECT_DOUBLE_EQ(t.Comida, 5.45 + 24.20 + 8.47 + 2.42);
    EXPECT_DOUBLE_EQ(t.Cena, 6.66 + 36.30 - 3.63);
    const ComidasDia otra = e.Comidas(dia, 2);
    EXPECT_DOUBLE_EQ(otra.Almuerzo, 121.00 + 60.50);
    EXPECT_DOUBLE_EQ(otra.Comida + otra.Cena, 0);
}

TEST_F(EmpresaEstadisticaCierre, ArticulosDelDia) {
    empresa.ejecuta(
        QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                "TotalUnidades, Precio, Importe, Total) values (900, 1, '%1', null, 'Ticket T00001 de Fecha 10/03', "
                "0, 0, 0, 0, 0)")
            .arg(periodo));
    EstadisticaCierre e(DMFactu().DataFactu);
    for (const bool iva : {false, true}) {
        const std::vector<FilaEstadisticaArticulo> filas = e.EstadisticaArticulos(dia, iva);
        double importe = 0;
        for (const FilaEstadisticaArticulo& f : filas) {
            EXPECT_NE(f.Denominacion.left(6), QStringLiteral("Ticket"));
            importe += f.Importe;
        }
        // Every line of the day's documents of both tills, invoices included; the day before left out.
        // Each row is rounded to cents, so two invoice rows may differ by a cent in all.
        EXPECT_NEAR(importe,
                    empresa.numero(QString("select sum(%1) from LinVentas LV join CabVentas CV on CV.Documento = "
                                           "LV.Documento where CV.FechaTic = '%2' or CV.FechaFra = '%2'")
                                       .arg(iva ? "Total" : "Importe", dia.toString(Qt::ISODate))),
                    0.011);
        // One row per article and price: the advance and ten prices of "CANA".
        EXPECT_EQ(filas.size(), 11u) << iva;
    }
}
